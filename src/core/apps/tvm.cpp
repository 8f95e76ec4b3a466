// Time value of money: the keys N, I/YR, PV, PMT and FV, N in years
// (*P/Yr), P/Yr, Begin and End, and the P/YR and C/YR menu that P/Yr opens
// in "TVM Canada" mode.
//
// A TVM key shows its register after RCL. Right after another TVM key, or
// with an operator waiting for its operand, it solves the register from the
// other four. Otherwise (a number keyed, or STO first) it stores the shown
// value. Either way the base display then shows the register's label with
// the value, which is the operand of whatever is keyed next.
#include <iterator>

#include "calc/evaluation.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "finance/tvm.h"
#include "menus/menu.h"
#include "texts/texts.h"
#include "keyboard/interruptions.h"

namespace {

bool canada(const CalcState& state) { return flag_test(state, FLAG_TVM_CANADA); }

// The registers as the engines take them: C/YR follows P/YR unless in
// "TVM Canada" mode.
TvmValues tvm_values(const CalcState& state) {
    const BcdReal pyr = bcd_unpack(state.tvm_pyr);
    return {bcd_unpack(state.tvm_n),
            bcd_unpack(state.tvm_iyr),
            bcd_unpack(state.tvm_pv),
            bcd_unpack(state.tvm_pmt),
            bcd_unpack(state.tvm_fv),
            pyr,
            canada(state) ? bcd_unpack(state.tvm_cyr) : pyr};
}

struct TvmKey {
    KeyCode code;
    PackedReal CalcState::*reg;
    TextId label;
};

constexpr TvmKey TVM_REGISTER_KEYS[] = {
    {KEY_N, &CalcState::tvm_n, TextId::N_IS},       {KEY_IYR, &CalcState::tvm_iyr, TextId::IYR_IS},
    {KEY_PV, &CalcState::tvm_pv, TextId::PV_IS},    {KEY_PMT, &CalcState::tvm_pmt, TextId::PMT_IS},
    {KEY_FV, &CalcState::tvm_fv, TextId::FV_IS},    {KEY_N_YEARS, &CalcState::tvm_n, TextId::N_IS},  // N in years
    {KEY_PYR, &CalcState::tvm_pyr, TextId::PYR_IS},  // "TVM Standard" mode
};

const TvmKey* register_key(KeyCode code) {
    for (const TvmKey& key : TVM_REGISTER_KEYS)
        if (key.code == code) return &key;
    return nullptr;
}

ErrorCode solve_register(CalcState& state, KeyCode code, BcdReal& out) {
    const TvmValues v = tvm_values(state);
    const bool begin = flag_test(state, FLAG_BEGIN);
    switch (code) {
        case KEY_IYR: return tvmSolveIYR(v, begin, quiet_interruption(state), out);
        case KEY_PV: return tvmSolvePV(v, begin, out);
        case KEY_PMT: return tvmSolvePMT(v, begin, out);
        case KEY_FV: return tvmSolveFV(v, begin, out);
        default: return tvmSolveN(v, begin, out);  // N, and N in years
    }
}

// The value a key shows of its register: *P/Yr shows N in years, rounded
// to 12 digits, while N itself stays in periods.
ErrorCode shown_value(const CalcState& state, const TvmKey& key, PackedReal& out) {
    out = state.*key.reg;
    if (key.code != KEY_N_YEARS) return ERR_NONE;
    BcdReal years;
    const ErrorCode status = bcd_div(bcd_unpack(state.tvm_n), bcd_unpack(state.tvm_pyr), years);
    if (error_is_failure(status)) return status;
    out = bcd_pack_result(years, status);
    return ERR_NONE;
}

// The label shows on the base display's first row only, so a TVM key
// pressed in a menu comes back there.
void to_base_display(CalcState& state) {
    menu_switch(state, MenuId::BASE);
    state.previous_menu = MENU_BASE;
}

void show(CalcState& state, const TvmKey& key, PackedReal value) {
    to_base_display(state);
    recall_value(state, value);
    set_message(state, key.label);
}

void show_register(CalcState& state, const TvmKey& key) {
    PackedReal value;
    const ErrorCode status = shown_value(state, key, value);
    if (error_is_failure(status)) {
        state.error = status;
        return;
    }
    show(state, key, value);
}

void solve(CalcState& state, const TvmKey& key) {
    BcdReal solved;
    const ErrorCode status = solve_register(state, key.code, solved);
    if (error_is_failure(status) || !bcd_is_finite(solved)) {
        state.error = error_is_failure(status) ? status : ERR_INF_RESULT;
        return;
    }
    state.*key.reg = bcd_pack(solved);
    // A solve stores too: the next TVM key solves, as after a store.
    flag_set(state, FLAG_TVM_SEQUENCE);
    state.pending_arith = PENDING_ARITH_NONE;
    show_register(state, key);
}

bool positive(const BcdReal& x) { return bcd_is_finite(x) && bcd_less(BCD_ZERO, x); }

// The register value that storing x gives, or the error that refuses it.
ErrorCode stored_value(const CalcState& state, const TvmKey& key, const BcdReal& x, BcdReal& out) {
    out = x;
    switch (key.code) {
        case KEY_N_YEARS: {
            const ErrorCode status = bcd_mul(x, bcd_unpack(state.tvm_pyr), out);
            if (error_is_failure(status) || !bcd_is_finite(out)) return ERR_INF_RESULT;
            return positive(out) ? ERR_NONE : ERR_INVALID_N;
        }
        case KEY_N: return positive(x) ? ERR_NONE : ERR_INVALID_N;
        case KEY_PYR: return positive(x) && bcd_is_integer(x) ? ERR_NONE : ERR_INVALID_PCYR;
        default: return ERR_NONE;
    }
}

void store(CalcState& state, const TvmKey& key) {
    if (state.entry_state == ENTRY_KEYING && !calc_enter(state)) {
        state.entry_state = ENTRY_MENU_VALUE;
        return;
    }
    // A menu row's value, shown anywhere but on the base display's first
    // row, is the value stored; it stays shown there as the operand.
    const bool row_value =
        state.entry_state == ENTRY_MENU_VALUE && !(in_menu(state, MenuId::BASE) && state.menu_item == 0);
    BcdReal x = bcd_unpack(display_value(state, false));
    if (!bcd_is_finite(x)) x = BCD_ZERO;
    BcdReal value;
    if (const ErrorCode status = stored_value(state, key, x, value); status != ERR_NONE) {
        state.error = status;
        return;
    }
    state.*key.reg = bcd_pack(value);
    flag_set(state, FLAG_TVM_SEQUENCE);
    to_base_display(state);
    if (row_value) {
        state.pending_arith = PENDING_ARITH_NONE;
        recall_value(state, bcd_pack(x));
    }
    set_message(state, key.label);
}

void tvm_key(CalcState& state, KeyCode code) {
    if (code == KEY_BEGIN || code == KEY_END) {
        flag_assign(state, FLAG_BEGIN, code == KEY_BEGIN);
        return;
    }
    if (code == KEY_PYR && canada(state)) {
        menu_enter(state, MenuId::TVM_PERIODS, false, true);
        return;
    }
    const TvmKey* key = register_key(code);
    if (key == nullptr) return;
    if (flag_test(state, FLAG_RCL)) {
        show_register(state, *key);  // after RCL and an operator (RPN), combined with X
        return;
    }
    if (!flag_test(state, FLAG_STO) && (flag_test(state, FLAG_TVM_SEQUENCE) || state.entry_state == ENTRY_OPERATOR)) {
        if (code == KEY_PYR) {
            // Nothing solves P/YR: it is shown.
            state.pending_arith = PENDING_ARITH_NONE;
            show_register(state, *key);
        } else {
            solve(state, *key);
        }
        return;
    }
    store(state, *key);
}

// P/YR and C/YR: positive integers. A new P/YR is the new C/YR too.
bool store_payments_per_year(CalcState& state, int row) {
    if (store_positive_integer(state, row)) return true;
    state.tvm_cyr = state.tvm_pyr;
    return false;
}

constexpr MenuRow TVM_PERIODS_ROWS[] = {
    {.text = TextId::PYR, .variable = MENU_VARIABLE(tvm_pyr), .get = get_variable, .input = store_payments_per_year},
    {.text = TextId::CYR, .variable = MENU_VARIABLE(tvm_cyr), .get = get_variable, .input = store_positive_integer},
};

constexpr KeyCode TVM_KEYS[] = {KEY_N, KEY_IYR, KEY_PV, KEY_PMT, KEY_FV, KEY_N_YEARS, KEY_PYR, KEY_BEGIN, KEY_END};
static_assert(std::size(TVM_KEYS) == std::size(TVM_REGISTER_KEYS) + 2);

// The reset: the registers of the calculation and of the amortization.
// P/YR and C/YR stay; a full reset starts them at 12.
void reset_tvm(CalcState& state) {
    state.tvm_n = state.tvm_iyr = state.tvm_pv = state.tvm_pmt = state.tvm_fv = PACKED_ZERO;
    flag_clear(state, FLAG_BEGIN);
    state.amort_periods = packed_small_int(12);
    state.amort_start = packed_small_int(1);
}

void start_periods_per_year(CalcState& state) {
    state.tvm_pyr = packed_small_int(12);
    state.tvm_cyr = packed_small_int(12);
}

// "TVMclr P/YR=" and P/YR in all digits with the radix mark in use.
void reset_message(CalcState& state) {
    char text[MESSAGE_SIZE];
    state_set_text(text, MESSAGE_SIZE, text_lookup(state, TextId::TVM_CLEARED));
    char number[24];
    const std::uint32_t mark = flag_test(state, FLAG_DECIMAL_COMMA) ? ',' : '.';
    const std::uint32_t chars = mark | std::uint32_t{'E'} << 16 | std::uint32_t{' '} << 24;
    const std::uint32_t limits = 12u | 15u << 8;
    if (bcd_format(bcd_unpack(state.tvm_pyr), number, chars, limits, BCD_FMT_ALL) == nullptr) number[0] = '\0';
    int at = 0;
    while (text[at] != '\0') ++at;
    for (int i = 0; number[i] != '\0' && at < MESSAGE_SIZE - 1; ++i) text[at++] = number[i];
    text[at] = '\0';
    set_message(state, text);
}

bool reset_row(CalcState& state, int) {
    reset_tvm(state);
    reset_message(state);
    menu_return(state);
    // The amortization and P/YR menus belong to TVM: leave them too.
    if (current_kind(state) == MenuKind::AMORTIZATION) menu_return(state);
    return false;
}

constexpr MenuKind RESET_FROM[] = {MenuKind::AMORTIZATION};

}  // namespace

const MenuTable TVM_PERIODS_MENU{.kind = MenuKind::AMORTIZATION,
                                 .rows = TVM_PERIODS_ROWS,
                                 .keys = TVM_KEYS,
                                 .key_action = tvm_key,
                                 .reset = {.clear = reset_tvm,
                                           .defaults = start_periods_per_year,
                                           .row = {.text = TextId::TVM, .input = reset_row},
                                           .opened_from = RESET_FROM}};
