// The Rand key's generator: a multiplicative congruential generator on a
// 15-digit decimal state, and its seeding from X (STO Rand).
#include <cstring>

#include "calc/entry.h"
#include "calc/evaluation.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"

namespace {

constexpr std::uint64_t SEED_WHEN_ZERO = 0x3308353309995003ull;
constexpr std::uint64_t MULTIPLIER = 2851130928467ull;
constexpr std::uint64_t MODULUS = 1000000000000000ull;  // 10^15
constexpr std::uint64_t DIGITS_15 = 0x0FFFFFFFFFFFFFFFull;

std::uint64_t bcd_word_to_binary(std::uint64_t word, int digits) {
    std::uint64_t v = 0;
    for (int i = digits - 1; i >= 0; --i) v = v * 10 + ((word >> (4 * i)) & 0xF);
    return v;
}

std::uint64_t binary_to_bcd_word(std::uint64_t v, int digits) {
    std::uint64_t word = 0;
    for (int i = 0; i < digits; ++i) {
        word |= (v % 10) << (4 * i);
        v /= 10;
    }
    return word;
}

// s * MULTIPLIER mod 10^15, one multiplier digit at a time as the decimal
// hardware does it (every partial sum stays below 2^54).
std::uint64_t next_state(std::uint64_t s) {
    std::uint64_t sum = 0;
    std::uint64_t shifted = s % MODULUS;  // s * 10^i mod 10^15
    for (std::uint64_t m = MULTIPLIER; m != 0; m /= 10) {
        sum = (sum + (m % 10) * shifted) % MODULUS;
        shifted = (shifted % (MODULUS / 10)) * 10;
    }
    return sum;
}

// The sum of the record's first 255 words with every digit masked to 0..7:
// a seed that depends on everything the calculator holds.
std::uint64_t state_hash(const CalcState& state) {
    unsigned char bytes[sizeof(CalcState)];
    std::memcpy(bytes, &state, sizeof bytes);
    std::uint64_t sum = 0;
    for (int i = 0; i < 255; ++i) {
        std::uint64_t word;
        std::memcpy(&word, bytes + 8 * i, sizeof word);
        sum += word & 0x0777777777777777ull;
    }
    return sum;
}

}  // namespace

void push_random(CalcState& state) {
    std::uint64_t seed = state.rand_seed;
    if (seed == 0) seed = SEED_WHEN_ZERO;
    const std::uint64_t next = next_state(bcd_word_to_binary(seed & DIGITS_15, 15));
    state.rand_seed = binary_to_bcd_word(next, 15);

    // 0.d1...d12 from the leading 12 of the 15 digits.
    BcdReal v = BCD_ZERO;
    std::uint64_t m = state.rand_seed & ~std::uint64_t{0xFFF};
    if (m != 0) {
        int exponent = -1;
        while ((m >> 56) == 0) {
            m <<= 4;
            --exponent;
        }
        v.exponent = exponent;
        bcd_set_mantissa(v, m);
    }
    const PackedReal value = bcd_pack(v);

    if (state.op_mode == MODE_RPN) {
        if (state.entry_state == ENTRY_KEYING && !calc_enter(state)) return;
        push_value(state, value);
        return;
    }
    // A keyed number or a shown operand gives way to the random value.
    if (state.entry_state == ENTRY_KEYING) {
        if (state.op_top < 0) calc_finish(state);
        else state.entry_state = ENTRY_OPERATOR;
    } else if (state.entry_state == ENTRY_OPERAND) {
        pop_value(state);
    }
    push_value(state, value);
    if (!error_is_failure(state.error)) after_result(state);
}

void rand_seed_from(CalcState& state) {
    const BcdReal x = bcd_unpack(state.reg_x);
    std::uint64_t digits;
    int e;
    if (!bcd_is_finite(x) || bcd_is_zero(x)) {
        const std::uint64_t hash = state_hash(state);
        digits = hash & 0x0FFFFFFFFFFFF000ull;
        e = static_cast<int>(hash & 0xFFF);
        if (e >= 0x800) e -= 0x1000;  // a signed 12-bit number
    } else {
        digits = bcd_mantissa(x) & DIGITS_15;
        e = x.exponent;
    }
    if (e < 0) e += 1000;
    int n = e + 1;
    while (digits != 0 && n >= 500) {
        digits >>= 4;
        ++n;
    }
    // The low three digits become n's last two digits and a 1 (only 12 bits
    // of BCD(n) * 16 + 1 survive).
    const int last_two = ((n % 100) + 100) % 100;
    const std::uint64_t tail = ((bcd_bin_to_bcd8(static_cast<std::uint32_t>(last_two)) << 4) | 1) & 0xFFF;
    state.rand_seed = (digits & ~std::uint64_t{0xFFF}) | tail;
}
