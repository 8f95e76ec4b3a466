// Square root. The digit-by-digit 5*M subtraction method yields the first
// 15 digits of the root, truncated, and a remainder that is zero exactly when
// the root is exact. That is floor(sqrt(N)) for the radicand N scaled to 29
// or 30 digits, which is found here with an integer Newton iteration; the
// digits and the status are the same.
#include "decimal/bcd_math.h"
#include "math_fixed.h"

namespace {

using namespace bcd_math;

constexpr u64 isqrt_ceil_const(u128 n) {
    u64 lo = 0, hi = u64{1} << 33;
    while (lo < hi) {  // the least r with r^2 >= n
        const u64 mid = lo + (hi - lo) / 2;
        if (static_cast<u128>(mid) * mid >= n) hi = mid;
        else lo = mid + 1;
    }
    return lo;
}

// ceil(sqrt((i + 1) 2^56)) for the leading byte i = 64..255 of a radicand
// normalized to 64 bits: a start at most 0.8 % above the root.
struct RootStart {
    u64 v[256];
    constexpr RootStart() : v{} {
        for (int i = 64; i < 256; ++i) v[i] = isqrt_ceil_const(static_cast<u128>(i + 1) << 56);
    }
};
constexpr RootStart kRootStart{};

// floor(sqrt(n)) for 10^28 <= n < 10^30 by Newton's iteration from above.
u64 isqrt(u128 n) {
    const u64 high = static_cast<u64>(n >> 64);
    const int bits = 128 - __builtin_clzll(high);
    const int shift = (bits - 63) & ~1;  // even, leaves 63 or 64 bits
    const u64 top = static_cast<u64>(n >> shift);
    u64 x = kRootStart.v[top >> 56] << (shift / 2);
    for (;;) {
        u64 rem;
        const u64 y = (x + div128(n, x, rem)) >> 1;
        if (y >= x) return x;
        x = y;
    }
}

}  // namespace

ErrorCode bcd_sqrt_wp(const BcdReal& x, BcdReal& r) {
    if (x.kind == KIND_INVALID || x.kind == KIND_PLUS_INF) {
        r = x;
        return ERR_NONE;
    }
    if (x.kind == KIND_NEGATIVE || x.kind == KIND_MINUS_INF) {
        r = BCD_INVALID;
        return ERR_SQRT_NEG;
    }
    if (!bcd::is_finite_kind(x.kind)) {
        r = BCD_INVALID;
        return ERR_NONE;
    }
    if (x.hi == 0) {
        r = BCD_ZERO;
        return ERR_NONE;
    }
    const u64 m = mant(x);
    const std::int32_t e = x.exponent;
    bool inexact = false;
    u128 n;
    if ((e & 1) == 0) {
        // 5*M shifted one digit right: an odd last digit loses half a unit.
        n = static_cast<u128>(m) * P10[14];
        if (m & 1) {
            n -= 5 * P10[13];
            inexact = true;
        }
    } else {
        n = static_cast<u128>(m) * P10[15];
    }
    const u64 root = isqrt(n);
    inexact |= static_cast<u128>(root) * root != n;
    bcd::write(r, KIND_POSITIVE, e >> 1, bcd::from_bin(root));
    return inexact ? ERR_INEXACT : ERR_NONE;
}

ErrorCode bcd_sqrt(const BcdReal& x, BcdReal& r) {
    const ErrorCode status = bcd_sqrt_wp(x, r);
    return bcd_round12(status, r);
}
