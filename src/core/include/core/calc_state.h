#pragma once
// The calculator's whole working state: one 2048-byte record whose bytes are
// also the state file, so every field sits at a fixed offset (checked below)
// and multi-byte fields are little-endian. Numbers are stored as PackedReal.
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "decimal/bcd_real.h"
#include "decimal/packed_real.h"

static_assert(std::endian::native == std::endian::little,
              "the record's layout is little-endian and is saved byte for byte");

constexpr std::uint64_t STATE_VALID_MARKER = 0x12BC67D9FE3954AFull;
constexpr int STATE_SIZE = 2048;

constexpr int OP_STACK_SIZE = 13;
constexpr int VALUE_STACK_SIZE = 13;
constexpr int TOP_TEXT_SIZE = 40;
constexpr int BOTTOM_TEXT_SIZE = 24;
constexpr int MESSAGE_SIZE = 40;
constexpr int DATA_LABEL_SIZE = 8;
constexpr int POWER_ON_TEXT_SIZE = 8;  // up to 7 characters and the NUL
constexpr int DATA_AREA_SLOTS = 100;
constexpr int MEMORY_COUNT = 10;
constexpr int RESULT_COUNT = 10;
constexpr int PRGM_MEMORY_SIZE = 291;
constexpr int EDIT_MAX_DIGITS = 12;

// The text fields hold texts in the display's character set: codes from
// TEXT_FIRST_CODE up, which the font draws, and a NUL at the end; the first
// byte may be TEXT_INVERSE, which draws the line in inverse video.
constexpr unsigned char TEXT_FIRST_CODE = 32;
constexpr char TEXT_INVERSE = '\x01';

// Flag bits of CalcState::flags. Change them only through flag_set & co.
constexpr std::uint32_t FLAG_NEGATIVE = 0x1;
constexpr std::uint32_t FLAG_EXPONENT = 0x2;
constexpr std::uint32_t FLAG_EXP_NEGATIVE = 0x4;
constexpr std::uint32_t FLAG_RESERVED_3 = 0x8;  // drives indicator 631; the core never sets it
constexpr std::uint32_t FLAG_SHIFT = 0x10;
constexpr std::uint32_t FLAG_RCL = 0x20;
constexpr std::uint32_t FLAG_STO = 0x40;
constexpr std::uint32_t FLAG_DECIMAL_COMMA = 0x80;
constexpr std::uint32_t FLAG_THOUSANDS = 0x100;
constexpr std::uint32_t FLAG_TVM_SEQUENCE = 0x200;
constexpr std::uint32_t FLAG_MENU_VALUE = 0x400;
constexpr std::uint32_t FLAG_CAL_360 = 0x800;
constexpr std::uint32_t FLAG_DATE_DMY = 0x1000;
constexpr std::uint32_t FLAG_BEGIN = 0x2000;
constexpr std::uint32_t FLAG_ANNUAL = 0x4000;
constexpr std::uint32_t FLAG_OFF = 0x8000;
constexpr std::uint32_t FLAG_HOSTED = 0x10000;
constexpr std::uint32_t FLAG_LAST_SHIFTED = 0x20000;
constexpr std::uint32_t FLAG_TVM_CANADA = 0x40000;
constexpr std::uint32_t FLAG_RUNNING = 0x200000;
constexpr std::uint32_t FLAG_SOLVE = 0x400000;
constexpr std::uint32_t FLAG_DISPLAY_VALID = 0x800000;
constexpr std::uint32_t FLAG_REMOTE_KEY = 0x1000000;

// entry_state: where the number on the number line comes from.
constexpr std::uint8_t ENTRY_KEYING = 0;  // the edit line
constexpr std::uint8_t ENTRY_OPERAND = 1;  // top of value_stack, operators pending
constexpr std::uint8_t ENTRY_OPERATOR = 2;  // an operator waits for its right operand
constexpr std::uint8_t ENTRY_RESULT = 3;  // X
constexpr std::uint8_t ENTRY_MENU_VALUE = 4;  // the current menu item's value

// Two-operand operators: the bytes of op_stack and pending_arith, and the
// argument of apply_operator.
enum class Operator : std::uint8_t {
    ADD = 0,
    SUB = 1,
    NCR = 2,
    NPR = 3,
    MUL = 4,
    DIV = 5,
    POW = 6,
    EQUALS = 7,  // evaluates everything pending; never pushed
    OPEN = 8,  // "("
    CLOSE = 9,  // ")"; never pushed
    LE = 10,  // the comparisons of program tests
    LT = 11,
    GE = 12,
    GT = 13,
    EQ = 14,
    NE = 15,
};
constexpr int OPERATOR_COUNT = 16;
constexpr std::uint8_t operator_byte(Operator op) { return static_cast<std::uint8_t>(op); }

constexpr std::uint8_t PENDING_ARITH_NONE = 255;
constexpr std::uint8_t EDIT_NO_RADIX = 255;
constexpr std::uint16_t TOP_SCROLL_NONE = 0xFFFF;
constexpr std::uint16_t PRGM_STEP_NONE = 0xFFFF;

// op_mode values
constexpr std::uint8_t MODE_CHAIN = 0;
constexpr std::uint8_t MODE_ALGEBRAIC = 1;
constexpr std::uint8_t MODE_RPN = 2;

// fix_digits: the decimals shown, or FIX_ALL_DIGITS; FIX_DIGITS_DEFAULT after
// a full reset.
constexpr int FIX_ALL_DIGITS = -1;
constexpr int FIX_DIGITS_MAX = 11;
constexpr int FIX_DIGITS_DEFAULT = 2;

// language values: the Mode menu steps through the first LANGUAGE_COUNT;
// LANGUAGE_ENGLISH_ONLY, which no key selects, shows English everywhere.
constexpr std::uint8_t LANGUAGE_ENGLISH = 0;
constexpr std::uint8_t LANGUAGE_FRENCH = 1;
constexpr std::uint8_t LANGUAGE_GERMAN = 2;
constexpr std::uint8_t LANGUAGE_SPANISH = 3;
constexpr std::uint8_t LANGUAGE_COUNT = 4;
constexpr std::uint8_t LANGUAGE_ENGLISH_ONLY = 4;

// stat_mode values: how a statistics item's second value is read.
constexpr std::uint8_t STAT_MODE_TWO_VARS = 0;  // "2 Vars": the second value is Y
constexpr std::uint8_t STAT_MODE_ONE_VAR = 1;  // "1 Var": the second value is not used
constexpr std::uint8_t STAT_MODE_ONE_FREQ = 2;  // "1 Freq": the second value is X's frequency
constexpr std::uint8_t STAT_MODE_ONE_WEIGHT = 3;  // "1 Weight": X's weight; no key selects it

// contrast: from CONTRAST_MIN to CONTRAST_MAX, CONTRAST_DEFAULT after a full reset.
constexpr std::uint8_t CONTRAST_MIN = 1;
constexpr std::uint8_t CONTRAST_MAX = 15;
constexpr std::uint8_t CONTRAST_DEFAULT = 5;

// The keystroke programs: prgm_start holds the start of each and, last,
// the end of the bytes in use; prgm_current is a program's number, or
// PRGM_CURRENT_RUNNING while a program runs or waits to be continued (R/S).
constexpr int PROGRAM_COUNT = 10;
constexpr std::uint8_t PRGM_CURRENT_RUNNING = 255;

// current_menu / previous_menu hold a small menu index, pending_action a
// small action index; never a pointer (the slots are saved to disk). The
// catalogue (the core's menus) numbers them; 0 is the base menu and no action.
constexpr std::uint32_t MENU_BASE = 0;
constexpr std::uint32_t ACTION_NONE = 0;

// The no-value word: an invalid PackedReal shown for menu items without a value.
constexpr PackedReal PACKED_NO_VALUE = PACKED_INVALID;

struct CalcState {
    std::uint64_t validity_marker;
    std::uint32_t flags;  // only through flag_test / flag_set / flag_clear / flag_assign
    std::uint8_t edit_digit_count;
    std::uint8_t edit_fraction_digits;
    std::uint8_t reserved_14;
    std::uint8_t menu_item;
    std::uint8_t return_item;
    std::uint8_t data_index;
    std::uint8_t op_stack[OP_STACK_SIZE];
    std::int8_t value_top;
    std::int8_t op_top;
    std::uint8_t contrast;
    std::uint16_t top_scroll;
    char top_text[TOP_TEXT_SIZE];
    char bottom_text[BOTTOM_TEXT_SIZE];
    char message[MESSAGE_SIZE];
    std::uint8_t language;
    std::uint8_t pending_arith;
    std::uint8_t error;
    std::uint8_t entry_state;
    std::uint8_t saved_entry_state;
    std::uint8_t angle_mode;
    std::uint8_t op_mode;
    std::uint8_t stat_count;
    std::uint8_t cf_count;
    std::uint8_t depr_method;
    std::uint8_t stat_mode;
    std::uint8_t regression_model;
    char data_label[DATA_LABEL_SIZE];
    std::uint64_t edit_mantissa;
    std::uint32_t edit_exponent;
    std::uint32_t current_menu;
    std::uint32_t pending_action;
    std::uint32_t previous_menu;
    std::uint64_t rand_seed;
    char power_on_text[POWER_ON_TEXT_SIZE];
    PackedReal data_area[DATA_AREA_SLOTS];
    PackedReal math_argument;
    PackedReal value_stack[VALUE_STACK_SIZE];
    PackedReal fix_digits;  // -1 (all digits) or 0..11, as a number
    PackedReal reg_x;
    PackedReal reg_y;
    PackedReal reg_z;
    PackedReal reg_t;
    PackedReal mem[MEMORY_COUNT];
    PackedReal last_x;

    // Application registers.
    PackedReal tvm_n;
    PackedReal tvm_iyr;
    PackedReal tvm_pv;
    PackedReal tvm_pmt;
    PackedReal tvm_fv;
    PackedReal tvm_pyr;
    PackedReal tvm_cyr;
    PackedReal amort_periods;  // "Nb Periods"
    PackedReal amort_start;  // "Start"
    PackedReal iconv_eff;  // "Eff. %"
    PackedReal bond_settlement;
    PackedReal bond_maturity;
    PackedReal bond_price;
    PackedReal bond_yield;
    PackedReal bond_cpn;
    PackedReal bond_call;
    PackedReal date_1;
    PackedReal date_2;
    PackedReal date_days;  // "Days Between"
    PackedReal depr_cost;
    PackedReal depr_salvage;
    PackedReal depr_year;
    PackedReal depr_life;
    PackedReal depr_start;
    PackedReal depr_factor;
    PackedReal brk_fixed;
    PackedReal brk_cost;  // also the markup "Cost"
    PackedReal brk_price;  // also the markup "Price"
    PackedReal brk_profit;
    PackedReal brk_quantity;
    PackedReal cf_inv_rate;  // "Inv. I%"
    PackedReal cf_per_year;  // "#CF/Yr"
    PackedReal cf_safe_rate;  // "Safe I%"
    PackedReal pct_markup_price;  // "Mkup. %P"
    PackedReal pct_markup_cost;  // "Mkup. %C"
    PackedReal pct_old;
    PackedReal pct_new;
    PackedReal pct_change;
    PackedReal pct_periods;  // "Nb Periods"
    PackedReal pct_total;
    PackedReal pct_part;
    PackedReal pct_part_total;  // "Part %Tot."
    PackedReal pred_x;
    PackedReal pred_y;
    PackedReal bs_stock;
    PackedReal bs_strike;
    PackedReal bs_rate;  // "Risk Free%"
    PackedReal bs_time;  // "Time to Maturity"
    PackedReal bs_volatility;  // "Volatility %"
    PackedReal bs_dividend;  // "Dividend%"

    PackedReal results[RESULT_COUNT];
    std::uint8_t data_capacity;
    std::uint8_t prgm_current;
    std::uint8_t prgm_prefix;
    std::uint8_t reserved_1723;
    std::uint16_t prgm_step;
    std::uint16_t prgm_returns[4];
    std::uint16_t prgm_start[PROGRAM_COUNT + 1];
    std::uint8_t prgm_selected;
    std::uint8_t prgm_memory[PRGM_MEMORY_SIZE];
};

#define ZENTRA_CHECK_OFFSET(field, offset) static_assert(offsetof(CalcState, field) == (offset), #field " is misplaced")
ZENTRA_CHECK_OFFSET(validity_marker, 0);
ZENTRA_CHECK_OFFSET(flags, 8);
ZENTRA_CHECK_OFFSET(edit_digit_count, 12);
ZENTRA_CHECK_OFFSET(edit_fraction_digits, 13);
ZENTRA_CHECK_OFFSET(reserved_14, 14);
ZENTRA_CHECK_OFFSET(menu_item, 15);
ZENTRA_CHECK_OFFSET(return_item, 16);
ZENTRA_CHECK_OFFSET(data_index, 17);
ZENTRA_CHECK_OFFSET(op_stack, 18);
ZENTRA_CHECK_OFFSET(value_top, 31);
ZENTRA_CHECK_OFFSET(op_top, 32);
ZENTRA_CHECK_OFFSET(contrast, 33);
ZENTRA_CHECK_OFFSET(top_scroll, 34);
ZENTRA_CHECK_OFFSET(top_text, 36);
ZENTRA_CHECK_OFFSET(bottom_text, 76);
ZENTRA_CHECK_OFFSET(message, 100);
ZENTRA_CHECK_OFFSET(language, 140);
ZENTRA_CHECK_OFFSET(pending_arith, 141);
ZENTRA_CHECK_OFFSET(error, 142);
ZENTRA_CHECK_OFFSET(entry_state, 143);
ZENTRA_CHECK_OFFSET(saved_entry_state, 144);
ZENTRA_CHECK_OFFSET(angle_mode, 145);
ZENTRA_CHECK_OFFSET(op_mode, 146);
ZENTRA_CHECK_OFFSET(stat_count, 147);
ZENTRA_CHECK_OFFSET(cf_count, 148);
ZENTRA_CHECK_OFFSET(depr_method, 149);
ZENTRA_CHECK_OFFSET(stat_mode, 150);
ZENTRA_CHECK_OFFSET(regression_model, 151);
ZENTRA_CHECK_OFFSET(data_label, 152);
ZENTRA_CHECK_OFFSET(edit_mantissa, 160);
ZENTRA_CHECK_OFFSET(edit_exponent, 168);
ZENTRA_CHECK_OFFSET(current_menu, 172);
ZENTRA_CHECK_OFFSET(pending_action, 176);
ZENTRA_CHECK_OFFSET(previous_menu, 180);
ZENTRA_CHECK_OFFSET(rand_seed, 184);
ZENTRA_CHECK_OFFSET(power_on_text, 192);
ZENTRA_CHECK_OFFSET(data_area, 200);
ZENTRA_CHECK_OFFSET(math_argument, 1000);
ZENTRA_CHECK_OFFSET(value_stack, 1008);
ZENTRA_CHECK_OFFSET(fix_digits, 1112);
ZENTRA_CHECK_OFFSET(reg_x, 1120);
ZENTRA_CHECK_OFFSET(reg_y, 1128);
ZENTRA_CHECK_OFFSET(reg_z, 1136);
ZENTRA_CHECK_OFFSET(reg_t, 1144);
ZENTRA_CHECK_OFFSET(mem, 1152);
ZENTRA_CHECK_OFFSET(last_x, 1232);
ZENTRA_CHECK_OFFSET(tvm_n, 1240);
ZENTRA_CHECK_OFFSET(tvm_iyr, 1248);
ZENTRA_CHECK_OFFSET(tvm_pv, 1256);
ZENTRA_CHECK_OFFSET(tvm_pmt, 1264);
ZENTRA_CHECK_OFFSET(tvm_fv, 1272);
ZENTRA_CHECK_OFFSET(tvm_pyr, 1280);
ZENTRA_CHECK_OFFSET(tvm_cyr, 1288);
ZENTRA_CHECK_OFFSET(amort_periods, 1296);
ZENTRA_CHECK_OFFSET(amort_start, 1304);
ZENTRA_CHECK_OFFSET(iconv_eff, 1312);
ZENTRA_CHECK_OFFSET(bond_settlement, 1320);
ZENTRA_CHECK_OFFSET(bond_maturity, 1328);
ZENTRA_CHECK_OFFSET(bond_price, 1336);
ZENTRA_CHECK_OFFSET(bond_yield, 1344);
ZENTRA_CHECK_OFFSET(bond_cpn, 1352);
ZENTRA_CHECK_OFFSET(bond_call, 1360);
ZENTRA_CHECK_OFFSET(date_1, 1368);
ZENTRA_CHECK_OFFSET(date_2, 1376);
ZENTRA_CHECK_OFFSET(date_days, 1384);
ZENTRA_CHECK_OFFSET(depr_cost, 1392);
ZENTRA_CHECK_OFFSET(depr_salvage, 1400);
ZENTRA_CHECK_OFFSET(depr_year, 1408);
ZENTRA_CHECK_OFFSET(depr_life, 1416);
ZENTRA_CHECK_OFFSET(depr_start, 1424);
ZENTRA_CHECK_OFFSET(depr_factor, 1432);
ZENTRA_CHECK_OFFSET(brk_fixed, 1440);
ZENTRA_CHECK_OFFSET(brk_cost, 1448);
ZENTRA_CHECK_OFFSET(brk_price, 1456);
ZENTRA_CHECK_OFFSET(brk_profit, 1464);
ZENTRA_CHECK_OFFSET(brk_quantity, 1472);
ZENTRA_CHECK_OFFSET(cf_inv_rate, 1480);
ZENTRA_CHECK_OFFSET(cf_per_year, 1488);
ZENTRA_CHECK_OFFSET(cf_safe_rate, 1496);
ZENTRA_CHECK_OFFSET(pct_markup_price, 1504);
ZENTRA_CHECK_OFFSET(pct_markup_cost, 1512);
ZENTRA_CHECK_OFFSET(pct_old, 1520);
ZENTRA_CHECK_OFFSET(pct_new, 1528);
ZENTRA_CHECK_OFFSET(pct_change, 1536);
ZENTRA_CHECK_OFFSET(pct_periods, 1544);
ZENTRA_CHECK_OFFSET(pct_total, 1552);
ZENTRA_CHECK_OFFSET(pct_part, 1560);
ZENTRA_CHECK_OFFSET(pct_part_total, 1568);
ZENTRA_CHECK_OFFSET(pred_x, 1576);
ZENTRA_CHECK_OFFSET(pred_y, 1584);
ZENTRA_CHECK_OFFSET(bs_stock, 1592);
ZENTRA_CHECK_OFFSET(bs_strike, 1600);
ZENTRA_CHECK_OFFSET(bs_rate, 1608);
ZENTRA_CHECK_OFFSET(bs_time, 1616);
ZENTRA_CHECK_OFFSET(bs_volatility, 1624);
ZENTRA_CHECK_OFFSET(bs_dividend, 1632);
ZENTRA_CHECK_OFFSET(results, 1640);
ZENTRA_CHECK_OFFSET(data_capacity, 1720);
ZENTRA_CHECK_OFFSET(prgm_current, 1721);
ZENTRA_CHECK_OFFSET(prgm_prefix, 1722);
ZENTRA_CHECK_OFFSET(reserved_1723, 1723);
ZENTRA_CHECK_OFFSET(prgm_step, 1724);
ZENTRA_CHECK_OFFSET(prgm_returns, 1726);
ZENTRA_CHECK_OFFSET(prgm_start, 1734);
ZENTRA_CHECK_OFFSET(prgm_selected, 1756);
ZENTRA_CHECK_OFFSET(prgm_memory, 1757);
#undef ZENTRA_CHECK_OFFSET
static_assert(sizeof(CalcState) == STATE_SIZE);

// The window thread changes flags while the calculator thread works, so every
// change is one atomic read-modify-write of the 32-bit word.
inline bool flag_test(const CalcState& state, std::uint32_t mask) {
    return (std::atomic_ref<const std::uint32_t>(state.flags).load(std::memory_order_relaxed) & mask) != 0;
}
inline void flag_set(CalcState& state, std::uint32_t mask) {
    std::atomic_ref<std::uint32_t>(state.flags).fetch_or(mask, std::memory_order_relaxed);
}
inline void flag_clear(CalcState& state, std::uint32_t mask) {
    std::atomic_ref<std::uint32_t>(state.flags).fetch_and(~mask, std::memory_order_relaxed);
}
inline void flag_assign(CalcState& state, std::uint32_t mask, bool on) {
    if (on) flag_set(state, mask);
    else flag_clear(state, mask);
}

// fix_digits as an integer: -1 (all digits) or 0..11; anything else reads as 2.
int fix_digits_get(const CalcState& state);
void fix_digits_set(CalcState& state, int digits);

void state_start(CalcState& state);
void state_full_reset(CalcState& state, bool keep_hosted);
void state_reset_settings(CalcState& state);
void state_after_load(CalcState& state);

// Copies a NUL-terminated text into a text field, cutting it to fit.
void state_set_text(char* field, int size, const char* text);
