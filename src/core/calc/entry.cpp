/*
 * Keeps a number as it is keyed and turns it into a value or into the text of the number line. The
 * digits sit in edit_mantissa, four bits each with the last one keyed lowest, beside a digit
 * count, a count of fraction digits, an unsigned exponent, and flags for the signs and for an
 * exponent being keyed. The key functions change these fields; edit_value and edit_text only read
 * them. entry_state decides what a key acts on: outside ENTRY_KEYING a digit, radix or EEX key
 * starts a fresh entry, while backspace reopens the shown value as digits.
 */
#include "calc/entry.h"

#include "core/calc_state.h"
#include "calc/evaluation.h"
#include "state/record_ops.h"
#include "decimal/bcd_arith.h"

namespace {

constexpr int EXPONENT_LIMIT = 499;

// Three digits give 0xFFF. From 16 digits on the shift would reach the width of the word, which
// C++ leaves undefined, hence the separate case.
std::uint64_t digit_mask(int count) { return count >= 16 ? ~std::uint64_t{0} : (std::uint64_t{1} << (4 * count)) - 1; }

// Digits of the edit line that were keyed, clipped to what the word holds.
int keyed_digits(const CalcState& state) {
    return state.edit_digit_count > EDIT_MAX_DIGITS ? EDIT_MAX_DIGITS : state.edit_digit_count;
}

// Also true with no digit keyed, since the mask is then 0.
bool mantissa_is_zero(const CalcState& state) { return (state.edit_mantissa & digit_mask(keyed_digits(state))) == 0; }

// EDIT_NO_RADIX is distinct from 0, which means a radix mark with no digit after it yet.
bool radix_keyed(const CalcState& state) { return state.edit_fraction_digits != EDIT_NO_RADIX; }

// 0.05 is held as the digits 0, 0, 5 and gives 2; an all-zero line gives its whole digit count.
int leading_zero_digits(const CalcState& state) {
    const int n = keyed_digits(state);
    int zeros = 0;
    while (zeros < n && ((state.edit_mantissa >> (4 * (n - 1 - zeros))) & 0xF) == 0) ++zeros;
    return zeros;
}

// Starts a new number when the number line was showing something else.
void start_entry_if_needed(CalcState& state) {
    if (state.entry_state != ENTRY_KEYING) edit_clear(state, true);
}

// Turns the shown value back into an edit line so that it can be corrected.
void reopen_shown_value(CalcState& state) {
    PackedReal shown = display_value(state, false);
    BcdReal v = packed_is_finite(shown) ? bcd_unpack(shown) : BCD_ZERO;
    edit_clear(state, false);
    flag_assign(state, FLAG_NEGATIVE, bcd_is_negative(v));

    // The 12 stored digits D14..D3, right-aligned.
    const std::uint64_t digits = bcd_mantissa(v) >> 12;
    int significant = 0;
    if (digits != 0) {
        // Trailing zeros are dropped from the low end; the test for non-zero digits is what
        // guarantees that the loop stops.
        significant = EDIT_MAX_DIGITS;
        while (((digits >> (4 * (EDIT_MAX_DIGITS - significant))) & 0xF) == 0) --significant;
    }
    int e = bcd_is_zero(v) ? 0 : v.exponent;

    // The plain form of a number from 1E12 up needs 13 digits, one more than
    // the edit line holds, so those take the exponent form as well.
    if (e >= EDIT_MAX_DIGITS || e - significant < -EDIT_MAX_DIGITS) {
        // Small numbers come here when their leading zeros do not fit: 1.5E-11 would need 13
        // digits in plain form, 1E-11 just 12.
        flag_set(state, FLAG_EXPONENT);
        flag_assign(state, FLAG_EXP_NEGATIVE, e < 0);
        state.edit_exponent = static_cast<std::uint32_t>(e < 0 ? -e : e);
        state.edit_digit_count = static_cast<std::uint8_t>(significant);
        state.edit_fraction_digits = static_cast<std::uint8_t>(significant - 1);
        state.edit_mantissa = digits >> (4 * (EDIT_MAX_DIGITS - significant));
    } else {
        int count = significant;
        int leading_zeros = 0;
        if (e < 0) {
            // 0.05 has exponent -2 and one significant digit: two leading zeros, three digits in
            // all, two of them after the radix mark.
            leading_zeros = -e;
            count = significant - e;
            e = 0;
        } else if (e > 0 && count <= e) {
            // 1200 has exponent 3 and two significant digits, so four digits are taken and no
            // radix mark is needed.
            count = e + 1;  // the integer's trailing zeros become digits
        }
        // Zero has no significant digits but still reopens as a single 0.
        if (count < 1) count = 1;
        const int from_value = count - leading_zeros;  // digits taken from the value
        state.edit_digit_count = static_cast<std::uint8_t>(count);
        const int fraction = count - e - 1;
        state.edit_fraction_digits = fraction == 0 ? EDIT_NO_RADIX : static_cast<std::uint8_t>(fraction);
        state.edit_mantissa = from_value > 0 ? digits >> (4 * (EDIT_MAX_DIGITS - from_value)) : 0;
    }
    state.entry_state = ENTRY_KEYING;
}

}  // namespace

void edit_clear(CalcState& state, bool finish) {
    state_clear_edit_line(state);
    if (finish) {
        // This reads the old entry_state, so it has to come before the assignment below.
        if (state.entry_state != ENTRY_OPERATOR) calc_finish(state);
        state.entry_state = ENTRY_KEYING;
    }
}

void edit_digit(CalcState& state, int digit) {
    if (digit < 0 || digit > 9) return;
    start_entry_if_needed(state);
    if (flag_test(state, FLAG_EXPONENT)) {
        if (digit == 0 && state.edit_exponent == 0) return;
        // The limit applies to the exponent of the normalized value, not to the keyed one. After
        // 12 EEX 49, another 9 would make 1 + 499 = 500, so 49 is put back and the key has no
        // effect.
        const std::uint32_t before = state.edit_exponent;
        state.edit_exponent = before * 10 + static_cast<std::uint32_t>(digit);
        const int effective = edit_effective_exponent(state);
        if (effective > EXPONENT_LIMIT || effective < -EXPONENT_LIMIT) {
            state.edit_exponent = before;
        }
        return;
    }
    if (!radix_keyed(state) && digit == 0 && mantissa_is_zero(state) && state.edit_digit_count == 1) {
        return;  // a single leading zero is not repeated
    }
    if (state.edit_digit_count >= EDIT_MAX_DIGITS) return;
    state.edit_mantissa = (state.edit_mantissa << 4) | static_cast<std::uint64_t>(digit);
    if (radix_keyed(state)) ++state.edit_fraction_digits;
    ++state.edit_digit_count;
}

void edit_radix(CalcState& state) {
    start_entry_if_needed(state);
    if (flag_test(state, FLAG_EXPONENT) || radix_keyed(state)) return;
    // The 0 must go in before the radix is marked, or edit_digit would count it as a fraction
    // digit.
    if (state.edit_digit_count == 0) edit_digit(state, 0);
    state.edit_fraction_digits = 0;
}

void edit_eex(CalcState& state) {
    if (state.entry_state != ENTRY_KEYING || mantissa_is_zero(state)) {
        edit_clear(state, true);
        edit_digit(state, 1);  // EEX alone means 1 x 10^n
    }
    // A second EEX leaves the exponent keyed so far as it is.
    if (!flag_test(state, FLAG_EXPONENT)) {
        flag_set(state, FLAG_EXPONENT);
        state.edit_exponent = 0;
    }
}

// Once EEX has been keyed the sign key belongs to the exponent, and the sign of the mantissa stays
// as it was.
void edit_change_sign(CalcState& state) {
    if (flag_test(state, FLAG_EXPONENT)) {
        flag_assign(state, FLAG_EXP_NEGATIVE, !flag_test(state, FLAG_EXP_NEGATIVE));
    } else {
        flag_assign(state, FLAG_NEGATIVE, !flag_test(state, FLAG_NEGATIVE));
    }
}

bool edit_backspace(CalcState& state, bool* abandon) {
    if (state.entry_state != ENTRY_KEYING) {
        // This press only reopens the value; the next one removes its last digit.
        reopen_shown_value(state);
        return false;
    }
    const bool nothing_keyed =
        !flag_test(state, FLAG_EXPONENT | FLAG_NEGATIVE) && mantissa_is_zero(state) && !radix_keyed(state);
    if (nothing_keyed) {
        if (state.op_top != -1) {
            state.entry_state = ENTRY_OPERATOR;  // the pending operand shows again
        } else {
            state.entry_state = ENTRY_RESULT;
            if (abandon != nullptr) *abandon = true;
        }
        return false;
    }
    if (flag_test(state, FLAG_EXPONENT)) {
        // Undone from the right: E-25 becomes E-2, then E-, then E, and the next press removes the
        // E itself.
        if (state.edit_exponent != 0) state.edit_exponent /= 10;
        else if (flag_test(state, FLAG_EXP_NEGATIVE)) flag_clear(state, FLAG_EXP_NEGATIVE);
        else flag_clear(state, FLAG_EXPONENT);
    } else if (state.edit_fraction_digits == 0) {
        // The radix mark counts as a key of its own: 1.5 goes to "1." and then to "1". Testing
        // this before the digits keeps the 1 from going first.
        state.edit_fraction_digits = EDIT_NO_RADIX;
    } else if (state.edit_digit_count > 0) {
        state.edit_mantissa >>= 4;
        if (radix_keyed(state)) --state.edit_fraction_digits;
        --state.edit_digit_count;
    } else if (flag_test(state, FLAG_NEGATIVE)) {
        // The minus sign goes last, after the digits: -5, then -, then an empty line.
        flag_clear(state, FLAG_NEGATIVE);
    } else if (abandon != nullptr) {
        *abandon = true;
    }
    return true;
}

// The power of ten of the first non-zero digit. For 0.05 the three digits with two fraction digits
// give 0, and the two leading zeros bring it to -2. A zero mantissa contributes 0, leaving just
// the keyed exponent.
int edit_effective_exponent(const CalcState& state) {
    int e = 0;
    if (!mantissa_is_zero(state)) {
        const int n = keyed_digits(state);
        const int f = state.edit_fraction_digits;
        e = radix_keyed(state) ? n - f - 1 : n - 1;
        e -= leading_zero_digits(state);
    }
    const int keyed = static_cast<int>(state.edit_exponent > 9999 ? 9999 : state.edit_exponent);
    return flag_test(state, FLAG_EXP_NEGATIVE) ? e - keyed : e + keyed;
}

PackedReal edit_value(const CalcState& state) {
    // The return for zero also protects the loop after it, which shifts until a non-zero digit
    // arrives at the top and would never end on 0.
    std::uint64_t m = state.edit_mantissa & digit_mask(keyed_digits(state));
    if (m == 0) return PACKED_ZERO;  // no negative zero, whatever the sign flag
    while ((m >> 56) == 0) m <<= 4;  // first non-zero digit to D14
    BcdReal v{};
    v.kind = flag_test(state, FLAG_NEGATIVE) ? KIND_NEGATIVE : KIND_POSITIVE;
    v.exponent = edit_effective_exponent(state);
    bcd_set_mantissa(v, m);
    return bcd_pack(v);
}

std::size_t edit_text(const CalcState& state, char* out, std::size_t size) {
    if (size == 0) return 0;
    // The longest line is 23 characters: sign, 12 digits, 3 group marks, radix mark, E, its sign,
    // 3 exponent digits and the cursor.
    char buffer[EDIT_TEXT_SIZE + 8];
    std::size_t len = 0;
    const bool comma = flag_test(state, FLAG_DECIMAL_COMMA);
    const char radix_mark = comma ? ',' : '.';
    const char group_mark = comma ? '.' : ',';
    const bool grouping = flag_test(state, FLAG_THOUSANDS);

    if (flag_test(state, FLAG_NEGATIVE)) buffer[len++] = '-';
    const int n = keyed_digits(state);
    // Digits before the radix mark (all of them without one).
    int integer_digits = n;
    if (radix_keyed(state)) {
        integer_digits = n - state.edit_fraction_digits;
        if (integer_digits < 0) integer_digits = 0;
    }
    if (radix_keyed(state) && integer_digits == 0) buffer[len++] = radix_mark;
    for (int i = 0; i < n; ++i) {
        buffer[len++] = static_cast<char>('0' + ((state.edit_mantissa >> (4 * (n - 1 - i))) & 0xF));
        // Counts the integer digits still to come: in 1234567 a mark follows the 1 (6 left) and
        // the 4 (3 left). It is negative in the fraction, which is therefore not grouped.
        const int integer_after = integer_digits - 1 - i;
        if (grouping && integer_after > 0 && integer_after % 3 == 0) buffer[len++] = group_mark;
        if (radix_keyed(state) && i + 1 == integer_digits) buffer[len++] = radix_mark;
    }
    if (flag_test(state, FLAG_EXPONENT)) {
        buffer[len++] = 'E';
        if (flag_test(state, FLAG_EXP_NEGATIVE)) buffer[len++] = '-';
        // A zero exponent prints no digit, so the line ends in "E_" right after EEX.
        std::uint32_t e = state.edit_exponent > 999 ? 999 : state.edit_exponent;
        if (e >= 100) buffer[len++] = static_cast<char>('0' + e / 100);
        if (e >= 10) buffer[len++] = static_cast<char>('0' + e / 10 % 10);
        if (e >= 1) buffer[len++] = static_cast<char>('0' + e % 10);
    }
    buffer[len++] = '_';
    // Leaves room for the NUL; a smaller buffer loses the end of the line, cursor first. The
    // return for size 0 keeps size - 1 from wrapping around.
    if (len > size - 1) len = size - 1;
    for (std::size_t i = 0; i < len; ++i) out[i] = buffer[i];
    out[len] = '\0';
    return len;
}
