// Floored modulo: the result has the sign of y.
#include "decimal/bcd_arith.h"
#include "bcd_finish.h"

namespace {

using bcd::u64;
using u128 = unsigned __int128;

u64 mul_mod(u64 a, u64 b, u64 n) { return static_cast<u64>(static_cast<u128>(a) * b % n); }

// 10^k mod n by squaring; k may be as large as the working exponent range allows.
u64 pow10_mod(std::int64_t k, u64 n) {
    u64 result = 1 % n;
    u64 base = 10 % n;
    while (k > 0) {
        if (k & 1) result = mul_mod(result, base, n);
        base = mul_mod(base, base, n);
        k >>= 1;
    }
    return result;
}

}  // namespace

// Digit-by-digit long division of X * 10^d by Y keeps every partial
// remainder below Y, so its final remainder is (X * 10^d) mod Y; that is
// computed here by modular powers instead of d rounds of subtraction.
ErrorCode bcd_mod(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    if (!bcd::is_finite_kind(x.kind) || !bcd::is_finite_kind(y.kind)) {
        r = BCD_INVALID;
        return ERR_NONE;
    }
    // x handed back as it stands is still a remainder, not a date.
    if (x.hi == 0 || y.hi == 0) {
        r = x;
        r.kind = bcd::plain_kind(x.kind);
        return ERR_NONE;
    }
    const bool signs_differ = (x.kind < 0) != (y.kind < 0);
    if (bcd_mag_less(x, y)) {
        if (signs_differ) return bcd_add_trunc(x, y, r);
        r = x;
        r.kind = bcd::plain_kind(x.kind);
        return ERR_NONE;
    }
    const u64 divisor = bcd::to_bin(bcd_mantissa(y));
    const std::int64_t d = static_cast<std::int64_t>(x.exponent) - y.exponent;
    u64 rem = mul_mod(bcd::to_bin(bcd_mantissa(x)) % divisor, pow10_mod(d, divisor), divisor);
    if (signs_differ && rem != 0) rem = divisor - rem;
    return bcd::finish_normalize(ERR_NONE, bcd::plain_kind(y.kind), bcd::from_bin(rem), y.exponent, r);
}
