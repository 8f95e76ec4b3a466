// The settings packed as the decimal digits of one integer (RCL Mode, STO
// Mode).
#include "settings/settings_number.h"

#include "core/calc_state.h"

namespace {

constexpr int SETTINGS_DIGITS = 12;
constexpr int FIX_ALL_DIGITS_RECALLED = 13;
constexpr int FIX_ALL_DIGITS_STORED = 12;

// Flags of digits 1 to 6 (digit 1 is the most significant).
constexpr std::uint32_t SETTING_FLAGS[6] = {FLAG_TVM_CANADA, FLAG_ANNUAL,        FLAG_CAL_360,
                                            FLAG_THOUSANDS,  FLAG_DECIMAL_COMMA, FLAG_DATE_DMY};

// A value outside 0 to 9 would not fit one decimal digit of the packed number, so it becomes 0,
// which number_to_settings reads as leaving that setting alone.
int digit_of(int n) { return n >= 0 && n <= 9 ? n : 0; }

}  // namespace

PackedReal settings_to_number(const CalcState& state) {
    int digits[SETTINGS_DIGITS];
    for (int i = 0; i < 6; ++i) digits[i] = flag_test(state, SETTING_FLAGS[i]) ? 2 : 1;
    digits[6] = digit_of(state.regression_model + 1);
    digits[7] = digit_of(state.stat_mode + 1);
    digits[8] = digit_of(state.angle_mode + 1);
    digits[9] = digit_of(state.op_mode + 1);
    const int fix = fix_digits_get(state);
    const int decimals = fix < 0 ? FIX_ALL_DIGITS_RECALLED : fix;
    digits[10] = decimals / 10;
    digits[11] = decimals % 10;

    // Twelve digits D14..D3 with the exponent 11; the first digit is never 0.
    std::uint64_t bcd = 0;
    // Each step shifts in one nibble, so the first digit ends up highest: 1, 2, 1 builds 0x121.
    for (int d : digits) bcd = bcd << 4 | static_cast<std::uint64_t>(d);
    return packed_from_parts(PACKED_KIND_POSITIVE, bcd, SETTINGS_DIGITS - 1);
}

void number_to_settings(CalcState& state, PackedReal v) {
    const BcdReal x = bcd_unpack(v);
    // Tested before any write, so a rejected number leaves the state untouched; the bounds also
    // keep count within 1 to 12 for the array below.
    if (!bcd_is_finite(x) || x.exponent < 0 || x.exponent > SETTINGS_DIGITS - 1) return;
    // Integer digits right-aligned into the twelve fields; missing ones are 0.
    int digits[SETTINGS_DIGITS] = {};
    const std::uint64_t mantissa = bcd_mantissa(x);
    const int count = x.exponent + 1;
    for (int i = 0; i < count; ++i) {
        // The leading mantissa digit sits in nibble 14, the next in nibble 13, and so on.
        const int d = static_cast<int>((mantissa >> (4 * (14 - i))) & 0xF);
        // The number 204 has count 3 and fills fields 9 to 11 with 2, 0, 4: op_mode becomes 1, the
        // decimals 4, and the other settings stay.
        digits[SETTINGS_DIGITS - count + i] = d;
    }

    const int decimals = digits[10] * 10 + digits[11];
    // Unlike the other fields, zeros count here: 00 sets no decimals.
    if (decimals <= 11) fix_digits_set(state, decimals);
    else if (decimals == FIX_ALL_DIGITS_STORED) fix_digits_set(state, -1);

    if (digits[9] >= 1 && digits[9] <= 3) state.op_mode = static_cast<std::uint8_t>(digits[9] - 1);
    if (digits[8] >= 1 && digits[8] <= 2) state.angle_mode = static_cast<std::uint8_t>(digits[8] - 1);
    if (digits[7] >= 1 && digits[7] <= 3) state.stat_mode = static_cast<std::uint8_t>(digits[7] - 1);
    if (digits[6] >= 1 && digits[6] <= 7) state.regression_model = static_cast<std::uint8_t>(digits[6] - 1);
    for (int i = 0; i < 6; ++i) {
        // A digit other than 1 or 2 leaves the flag as it is.
        if (digits[i] == 1) flag_clear(state, SETTING_FLAGS[i]);
        else if (digits[i] == 2) flag_set(state, SETTING_FLAGS[i]);
    }
}
