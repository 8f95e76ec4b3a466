// Amortization (Amort key): the loan of the TVM registers, range by range.
// "Nb Periods" payments from "Start" are split into principal and interest,
// with the balance after them; amounts are rounded to the FIX decimals.
// Moving down from "Start" computes the range; moving down from "Interest"
// goes on to the next range when it starts within N.
#include <cstddef>

#include "decimal/bcd_arith.h"
#include "finance/amortization.h"
#include "menus/menu.h"
#include "keyboard/interruptions.h"

namespace {

enum AmortRow : int { ROW_PERIODS, ROW_START, ROW_BALANCE, ROW_PRINCIPAL, ROW_INTEREST };

// The results, in the order of their rows.
constexpr int RESULT_BALANCE = 0;
constexpr int RESULT_PRINCIPAL = 1;
constexpr int RESULT_INTEREST = 2;

constexpr MenuVariable result_variable(int k) {
    return static_cast<MenuVariable>(offsetof(CalcState, results) + sizeof(PackedReal) * static_cast<std::size_t>(k));
}

// The range's first payment and its length: whole numbers from 1 to N.
bool store_range_value(CalcState& state, int row) {
    const BcdReal x = bcd_unpack(state.reg_x);
    const BcdReal n = bcd_unpack(state.tvm_n);
    if (!bcd_is_finite(x) || !bcd_is_integer(x) || !bcd_less(BCD_ZERO, x) || !bcd_is_finite(n) || bcd_less(n, x))
        return true;
    return store_positive_integer(state, row);
}

void compute_range(CalcState& state) {
    const PackedReal pyr = state.tvm_pyr;
    const TvmValues tvm{bcd_unpack(state.tvm_n),
                        bcd_unpack(state.tvm_iyr),
                        bcd_unpack(state.tvm_pv),
                        bcd_unpack(state.tvm_pmt),
                        bcd_unpack(state.tvm_fv),
                        bcd_unpack(pyr),
                        bcd_unpack(flag_test(state, FLAG_TVM_CANADA) ? state.tvm_cyr : pyr)};
    AmortResult result;
    // The payments are as many as the user asked for: only ON or the abandon
    // key ends them, never a count.
    const ErrorCode status =
        amortRange(bcd_unpack(state.amort_start), bcd_unpack(state.amort_periods), tvm, flag_test(state, FLAG_BEGIN),
                   fix_digits_get(state), user_interruption(state), result);
    // A failure shows on each result row as the row's label and the error.
    state.results[RESULT_BALANCE] = menu_result(result.balance, status);
    state.results[RESULT_PRINCIPAL] = menu_result(result.principal, status);
    state.results[RESULT_INTEREST] = menu_result(result.interest, status);
}

// Start + Nb Periods when the next range starts within N.
bool next_start(const CalcState& state, PackedReal& out) {
    BcdReal next;
    if (error_is_failure(bcd_add(bcd_unpack(state.amort_start), bcd_unpack(state.amort_periods), next)) ||
        !bcd_is_finite(next))
        return false;
    const BcdReal n = bcd_unpack(state.tvm_n);
    if (!bcd_is_finite(n) || bcd_less(n, next)) return false;
    out = bcd_pack(next);
    return true;
}

void move_to(CalcState& state, int row) {
    state.menu_item = static_cast<std::uint8_t>(row);
    if (state.op_top == -1) state.entry_state = ENTRY_MENU_VALUE;
}

// Up (direction 1) and Down (0) where they do more than move, or nothing.
bool amort_key(CalcState& state, int direction, bool* repeat) {
    const int row = state.menu_item;
    *repeat = false;
    if (direction == 1) return row == ROW_PERIODS;  // no wrapping to the results
    if (row == ROW_START) {
        compute_range(state);
        move_to(state, ROW_BALANCE);
        *repeat = true;
        return true;
    }
    if (row == ROW_INTEREST) {
        PackedReal next;
        if (next_start(state, next)) {
            state.amort_start = next;
            move_to(state, ROW_START);
            *repeat = true;
        }
        return true;
    }
    return false;
}

constexpr MenuRow AMORTIZATION_ROWS[] = {
    {.text = TextId::NB_PERIODS,
     .variable = MENU_VARIABLE(amort_periods),
     .get = get_variable,
     .input = store_range_value},
    {.text = TextId::START, .variable = MENU_VARIABLE(amort_start), .get = get_variable, .input = store_range_value},
    {.text = TextId::BALANCE, .variable = result_variable(RESULT_BALANCE), .get = get_variable},
    {.text = TextId::PRINCIPAL, .variable = result_variable(RESULT_PRINCIPAL), .get = get_variable},
    {.text = TextId::INTEREST, .variable = result_variable(RESULT_INTEREST), .get = get_variable},
};

// The schedule starts again at the first payment; until a range is
// computed the results show nothing (the registers are shared with other
// applications).
void amort_enter(CalcState& state, KeyCode) {
    state.amort_start = packed_small_int(1);
    state.results[RESULT_BALANCE] = state.results[RESULT_PRINCIPAL] = state.results[RESULT_INTEREST] = PACKED_NO_VALUE;
    menu_enter(state, MenuId::AMORTIZATION, false, true);
}

constexpr KeyCode AMORTIZATION_KEYS[] = {KEY_AMORT};

}  // namespace

const MenuTable AMORTIZATION_MENU{.kind = MenuKind::AMORTIZATION,
                                  .on_key = amort_key,
                                  .rows = AMORTIZATION_ROWS,
                                  .keys = AMORTIZATION_KEYS,
                                  .key_action = amort_enter};
