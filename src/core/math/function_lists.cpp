// The function lists of the Math key (kind 3). Each row shows its function
// of the value that was on display when the list opened (math_argument);
// choosing a row puts that value where the shown number was, in the manner
// of the operating mode, and the keys that use a value go on to act on it.
#include "calc/evaluation.h"
#include "core/key_codes.h"
#include "keyboard/keyboard.h"
#include "menus/menu.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_math.h"
#include "prob/distributions.h"
#include "keyboard/interruptions.h"

namespace {

// pi to twelve digits: 3.14159265359.
constexpr PackedReal PACKED_PI = packed_from_parts(PACKED_KIND_POSITIVE, 0x314159265359, 0);

BcdReal argument(const CalcState& state) { return bcd_unpack(state.math_argument); }

AngleMode angle(const CalcState& state) { return state.angle_mode == 0 ? ANGLE_RADIANS : ANGLE_DEGREES; }

PackedReal rounded(ErrorCode status, BcdReal& r) {
    if (!error_is_failure(status)) status = bcd_round12(status, r);
    return menu_result(r, status);
}

using Function = ErrorCode (*)(const BcdReal& x, BcdReal& r);
template <Function F>
PackedReal get_function(CalcState& state, int) {
    BcdReal r;
    const ErrorCode status = F(argument(state), r);
    return rounded(status, r);
}

using AngleFunction = ErrorCode (*)(const BcdReal& x, AngleMode mode, BcdReal& r);
template <AngleFunction F>
PackedReal get_angle_function(CalcState& state, int) {
    BcdReal r;
    const ErrorCode status = F(argument(state), angle(state), r);
    return rounded(status, r);
}

ErrorCode absolute(const BcdReal& x, BcdReal& r) {
    r = x;
    if (!bcd_is_finite(r)) return ERR_NONE;
    bcd_abs(r);
    return ERR_NONE;
}

PackedReal get_pi(CalcState&, int) { return PACKED_PI; }

bool open_trigonometry(CalcState& state, int) {
    menu_switch(state, MenuId::TRIGONOMETRY);
    return false;
}
bool open_hyperbolic(CalcState& state, int) {
    menu_switch(state, MenuId::HYPERBOLIC);
    return false;
}
bool open_probability(CalcState& state, int) {
    menu_switch(state, MenuId::PROBABILITY);
    return false;
}

// clang-format off
constexpr MenuRow MATH_ROWS[] = {
    {.text = TextId::TRIGONOMETRY, .input = open_trigonometry},
    {.text = TextId::HYPERBOLIC, .input = open_hyperbolic},
    {.text = TextId::PROBABILITY, .input = open_probability},
    {.text = TextId::ABS, .get = get_function<absolute>},
    {.text = TextId::LOG, .get = get_function<bcd_log10>},
    {.text = TextId::IP, .get = get_function<bcd_int_part>},
    {.text = TextId::FP, .get = get_function<bcd_frac_part>},
};

constexpr int PI_ROW = 0;
constexpr MenuRow TRIGONOMETRY_ROWS[] = {
    {.text = TextId::PI, .get = get_pi},
    {.text = TextId::ASIN, .get = get_angle_function<bcd_asin>},
    {.text = TextId::ACOS, .get = get_angle_function<bcd_acos>},
    {.text = TextId::ATAN, .get = get_angle_function<bcd_atan>},
};

constexpr MenuRow HYPERBOLIC_ROWS[] = {
    {.text = TextId::SINH, .get = get_function<bcd_sinh>},
    {.text = TextId::COSH, .get = get_function<bcd_cosh>},
    {.text = TextId::TANH, .get = get_function<bcd_tanh>},
    {.text = TextId::ASINH, .get = get_function<bcd_asinh>},
    {.text = TextId::ACOSH, .get = get_function<bcd_acosh>},
    {.text = TextId::ATANH, .get = get_function<bcd_atanh>},
};
// clang-format on

// The distributions' rows: functions of the argument and of one or two
// operands from the stack registers. Operand k is register k - 1 of X, Y, Z
// in RPN or with an operand or operator pending (entry states 1 and 2), and
// register k otherwise; the list itself runs in entry state 1, so there
// operand 1 is X and operand 2 is Y. A quantile at the end of its range
// (LTND' of 0 or 1, Student' of 0 or 1, F' of 1) is the largest finite value
// of its sign, which the row shows and a choice stores.
BcdReal operand(const CalcState& state, int k) {
    const PackedReal registers[] = {state.reg_x, state.reg_y, state.reg_z};
    const bool shifted =
        state.op_mode == MODE_RPN || state.entry_state == ENTRY_OPERAND || state.entry_state == ENTRY_OPERATOR;
    return bcd_unpack(registers[shifted ? k - 1 : k]);
}

PackedReal shown(ErrorCode status, const BcdReal& r) { return menu_result(r, status); }

PackedReal get_ltnd(CalcState& state, int) {
    BcdReal r;
    return shown(prob_ltnd(argument(state), r), r);
}
PackedReal get_ltnd_inverse(CalcState& state, int) {
    BcdReal r;
    return shown(prob_ltnd_inverse(argument(state), r), r);
}
PackedReal get_student(CalcState& state, int) {
    BcdReal r;
    return shown(prob_student(operand(state, 1), argument(state), r), r);
}
PackedReal get_student_inverse(CalcState& state, int) {
    BcdReal r;
    return shown(prob_student_inverse(operand(state, 1), argument(state), r), r);
}
// The chi-square functions run series whose length grows with their
// arguments. ON held, or the abandon code of the backspace key, stops them;
// keys typed ahead do not, so that a row chosen before them keeps its value.
PackedReal get_chi2(CalcState& state, int) {
    BcdReal r;
    return shown(prob_chi2(operand(state, 1), argument(state), abandon_interruption(), r), r);
}
PackedReal get_chi2_inverse(CalcState& state, int) {
    BcdReal r;
    return shown(prob_chi2_inverse(operand(state, 1), argument(state), abandon_interruption(), r), r);
}
// The numerator's degrees of freedom come from operand 2, the
// denominator's from operand 1.
PackedReal get_f(CalcState& state, int) {
    BcdReal r;
    return shown(prob_f(operand(state, 2), operand(state, 1), argument(state), r), r);
}
PackedReal get_f_inverse(CalcState& state, int) {
    BcdReal r;
    return shown(prob_f_inverse(operand(state, 2), operand(state, 1), argument(state), r), r);
}
// n from operand 2, the probability from operand 1, k the argument.
PackedReal get_binomial(CalcState& state, int) {
    BcdReal r;
    return shown(prob_binomial(operand(state, 2), operand(state, 1), argument(state), r), r);
}

// clang-format off
constexpr MenuRow PROBABILITY_ROWS[] = {
    {.text = TextId::LTND, .get = get_ltnd},
    {.text = TextId::LTND_INVERSE, .get = get_ltnd_inverse},
    {.text = TextId::STUDENT, .get = get_student},
    {.text = TextId::STUDENT_INVERSE, .get = get_student_inverse},
    {.text = TextId::CHI2, .get = get_chi2},
    {.text = TextId::CHI2_INVERSE, .get = get_chi2_inverse},
    {.text = TextId::F_DISTRIBUTION, .get = get_f},
    {.text = TextId::F_DISTRIBUTION_INVERSE, .get = get_f_inverse},
    {.text = TextId::BINOMIAL, .get = get_binomial},
};
// clang-format on

// Keys that choose the row and then act on its value as their operand.
bool uses_value(int code) {
    if (code >= 0 && code <= 5) return true;
    if (code >= 13 && code <= 16) return true;
    if (code >= 61 && code <= 64) return true;
    if (code >= 67 && code <= 70) return true;
    if (code >= 73 && code <= 76) return true;
    if (code >= 103 && code <= 106) return true;
    if (code >= 109 && code <= 112) return true;
    if (code >= 115 && code <= 118) return true;
    switch (code) {
        case 11:
        case 22:
        case 28:
        case 34:
        case 40:
        case 42:
        case 43:
        case 45:
        case 79:
        case 80:
        case 82:
        case 84:
        case 121:
        case 122:
        case 124: return true;
        default: return false;
    }
}

void leave_list(CalcState& state) {
    state.current_menu = state.previous_menu;
    state.menu_item = state.return_item;
    if (state.menu_item >= current_table(state).count()) state.menu_item = 0;
    state.previous_menu = MENU_BASE;
    state.entry_state = state.saved_entry_state;
}

bool is_rpn(const CalcState& state) { return state.op_mode == MODE_RPN; }

// Chooses the current row. True when the key ends here; false when a key
// that uses the value may go on with it.
bool choose(CalcState& state) {
    const MenuRow* row = current_row(state);
    if (row != nullptr && row->input != nullptr) {
        row->input(state, state.menu_item);
        return true;
    }
    const bool pi = in_menu(state, MenuId::TRIGONOMETRY) && state.menu_item == PI_ROW;
    const PackedReal v = display_value(state, false);
    const std::uint8_t saved = state.saved_entry_state;
    leave_list(state);
    if (error_is_failure(state.error) || !packed_is_number(v)) return true;

    if (is_rpn(state)) {
        if (saved == ENTRY_KEYING) {
            if (pi) {
                push_value(state, state.math_argument);
            } else {
                state.last_x = state.math_argument;
            }
        } else if (!pi) {
            pop_value(state);
            state.last_x = state.math_argument;
        }
        push_value(state, v);
        // The value chosen is the result now shown, whatever showed before.
        state.entry_state = ENTRY_RESULT;
        return false;
    }
    if (saved == ENTRY_KEYING) {
        state.entry_state = ENTRY_RESULT;
    } else if (saved == ENTRY_OPERAND) {
        pop_value(state);
    } else if (saved == ENTRY_OPERATOR && !pi) {
        while (op_pending(state) && top_op(state) == Operator::OPEN) pop_op(state);
        if (op_pending(state)) pop_op(state);
    }
    push_value(state, v);
    if (!error_is_failure(state.error)) after_result(state);
    return false;
}

bool step(CalcState& state, int direction) { return menu_step(state, direction); }

// The Math key opens the list on the value shown.
void math_key(CalcState& state, KeyCode) {
    state.math_argument = display_value(state, false);
    state.saved_entry_state = state.entry_state;
    state.previous_menu = state.current_menu;
    state.return_item = state.menu_item;
    state.entry_state = ENTRY_OPERAND;
    state.current_menu = menu_slot(MenuId::MATH);
    state.menu_item = 0;
}

constexpr KeyCode MATH_KEYS[] = {KEY_MATH};

}  // namespace

const MenuTable MATH_MENU{
    .kind = MenuKind::FUNCTION_LIST, .rows = MATH_ROWS, .keys = MATH_KEYS, .key_action = math_key};
const MenuTable TRIGONOMETRY_MENU{.kind = MenuKind::FUNCTION_LIST, .rows = TRIGONOMETRY_ROWS};
const MenuTable HYPERBOLIC_MENU{.kind = MenuKind::FUNCTION_LIST, .rows = HYPERBOLIC_ROWS};
const MenuTable PROBABILITY_MENU{.kind = MenuKind::FUNCTION_LIST, .rows = PROBABILITY_ROWS};

bool function_list_key(CalcState& state, KeyCode code) {
    if (current_kind(state) != MenuKind::FUNCTION_LIST) return false;
    switch (code) {
        case KEY_UP: repeat_while_held(state, step, 1, KEY_UP); return true;
        case KEY_DOWN: repeat_while_held(state, step, 0, KEY_DOWN); return true;
        case KEY_SHIFT: flag_set(state, FLAG_SHIFT); return true;
        case KEY_SHIFT_SHIFT: flag_clear(state, FLAG_SHIFT); return true;
        case KEY_OFF:
            flag_clear(state, FLAG_SHIFT);
            flag_set(state, FLAG_OFF);
            return true;
        case KEY_INPUT:
        case KEY_EQUALS: choose(state); return true;
        default: break;
    }
    if (code == KEY_ON && flag_test(state, FLAG_OFF)) {
        flag_clear(state, FLAG_OFF);
        return true;
    }
    if (uses_value(code)) return choose(state);
    leave_list(state);
    return true;
}
