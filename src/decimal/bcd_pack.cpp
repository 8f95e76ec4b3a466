#include "decimal/bcd_arith.h"
#include "bcd_finish.h"
#include "decimal/calendar.h"
#include "decimal/packed_real.h"

PackedReal bcd_pack(const BcdReal& x) {
    bcd::Raw v{x.kind, x.exponent, bcd::load_m(x)};
    bcd::round12_raw(ERR_NONE, v);  // leaves non-finite values alone
    // kinds 1 and -1 store as nibbles 0 and 9, every other kind as kind + 4
    const std::uint32_t nibble = v.kind == KIND_POSITIVE   ? 0u
                                 : v.kind == KIND_NEGATIVE ? 9u
                                                           : static_cast<std::uint32_t>(v.kind + 4);
    const std::uint64_t word = (static_cast<std::uint64_t>(nibble) << 60) |
                               (v.m & 0x0FFFFFFFFFFFF000ull) |  // D14..D3; D15 is 0 once rounded
                               (static_cast<std::uint32_t>(v.e) & 0xFFFu);
    return PackedReal{static_cast<std::uint32_t>(word), static_cast<std::uint32_t>(word >> 32)};
}

namespace {

// The kind each nibble stands for; KIND_INVALID for the nibbles packing
// never writes, and for the invalid nibble, whose word keeps its code.
// clang-format off
constexpr std::int32_t kKindOfNibble[16] = {
    KIND_POSITIVE, KIND_INVALID,  KIND_MINUS_INF, KIND_INVALID,   // 0 .. 3
    KIND_INVALID,  KIND_INVALID,  KIND_PLUS_INF,  KIND_DATE,      // 4 .. 7
    KIND_INVALID,  KIND_NEGATIVE, KIND_INVALID,   KIND_INVALID,   // 8 .. B
    KIND_INVALID,  KIND_INVALID,  KIND_INVALID,   KIND_INVALID,   // C .. F
};
// clang-format on

// Nibbles of the kinds that carry digits and an exponent as they stand:
// positive, date, negative.
constexpr unsigned kNumberNibbles = 1u << PACKED_KIND_POSITIVE | 1u << PACKED_KIND_DATE | 1u << PACKED_KIND_NEGATIVE;

BcdReal unpack_unusual(std::uint64_t word, std::int32_t exponent) {
    const std::uint64_t digits = word & 0x0FFFFFFFFFFFF000ull;
    const unsigned nibble = static_cast<unsigned>(word >> 60);
    if (nibble == PACKED_KIND_INVALID) return BcdReal{KIND_INVALID, exponent, 0, 0};
    const std::int32_t kind = kKindOfNibble[nibble];
    if (kind == KIND_INVALID || bcd::has_non_decimal_digit(digits)) return BCD_INVALID;
    BcdReal r;
    r.kind = kind;
    r.exponent = exponent;
    if ((digits >> 56) == 0 && bcd::is_finite_kind(kind)) {
        if (digits == 0) return BCD_ZERO;
        const int shift = bcd::leading_zero_digits(digits) - 1;  // D15 is 0
        bcd_set_mantissa(r, digits << (4 * shift));
        r.exponent = exponent - shift;
        return r;
    }
    bcd_set_mantissa(r, digits);
    return r;
}

}  // namespace

// The stored word comes from anywhere a state file has been, so the value
// it gives is always one the operations were built for: a word with a digit
// nibble above 9, or with a kind nibble that packing never writes, is
// invalid; an invalid word keeps only its error code; a zero is BCD_ZERO;
// digits without a leading digit are moved up to D14. The common word (a
// number or date with a leading digit and decimal digits) passes one test
// that needs no branch on its kind.
BcdReal bcd_unpack(PackedReal p) {
    const std::uint64_t word = packed_word(p);
    const std::uint64_t digits = word & 0x0FFFFFFFFFFFF000ull;
    const std::int32_t exponent = static_cast<std::int32_t>((word & 0xFFFu) ^ 0x800u) - 0x800;
    const unsigned nibble = static_cast<unsigned>(word >> 60);
    const bool number = (kNumberNibbles >> nibble) & 1;
    if (!number || (digits >> 56) == 0 || bcd::has_non_decimal_digit(digits)) [[unlikely]]
        return unpack_unusual(word, exponent);
    BcdReal r;
    bcd::write(r, kKindOfNibble[nibble], exponent, digits);
    return r;
}

bool packed_is_sound(PackedReal p) {
    const std::uint64_t word = packed_word(p);
    const std::uint64_t digits = word & 0x0FFFFFFFFFFFF000ull;
    if (bcd::has_non_decimal_digit(digits)) return false;
    const int exponent = packed_exponent(p);
    switch (word >> 60) {
        case PACKED_KIND_POSITIVE:
            if (word == 0) return true;  // the one zero
            [[fallthrough]];
        case PACKED_KIND_NEGATIVE: return (digits >> 56) != 0 && exponent >= -BCD_EXP_MAX && exponent <= BCD_EXP_MAX;
        case PACKED_KIND_DATE: {
            const BcdReal x = bcd_unpack(p);
            return x.kind == KIND_DATE && (date_is_valid(x, false) || date_is_valid(x, true));
        }
        case PACKED_KIND_PLUS_INF:
        case PACKED_KIND_MINUS_INF: return true;
        case PACKED_KIND_INVALID: return digits == 0 && exponent >= 0 && exponent <= ERR_LAST_WITH_TEXT;
        default: return false;
    }
}

PackedReal bcd_pack_result(const BcdReal& x, int status) {
    // Decide on the value as it will be stored: a working result beyond the
    // rounded range becomes an infinity only when it is rounded, and must
    // not slip into storage as one.
    bcd::Raw v{x.kind, x.exponent, bcd::load_m(x)};
    bcd::round12_raw(ERR_NONE, v);
    if (error_is_failure(status) && !bcd::is_finite_kind(v.kind))
        return PackedReal{static_cast<std::uint32_t>(status) & 0xFFFu, 0x40000000u};
    if (!error_is_failure(status) && bcd::is_inf_kind(v.kind)) return PackedReal{ERR_INF_RESULT, 0x40000000u};
    return bcd_pack(x);
}
