#pragma once
// Private to the square root and the functions built on it: the first 15
// digits of a root, which the digit-by-digit method defines as
// floor(sqrt(N)) for the radicand scaled to 29 or 30 digits, found on
// binary words.
#include "math_fixed.h"

namespace bcd_math {

constexpr u64 isqrt_floor_const(u128 n) {
    u64 lo = 0, hi = ~u64{0};
    while (lo < hi) {  // the greatest r with r^2 <= n
        const u64 mid = lo + (hi - lo) / 2 + 1;
        if (static_cast<u128>(mid) * mid <= n) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

// sqrt(t) 2^61 for t in [1, 4) as cubics, one for each t in
// [i/64, (i+1)/64), i = 64..255: p(u) = c0 + u (a1 - u (a2 - u a3)) in the
// fraction u of the interval. Each cubic passes through the root's values
// at u = 0, 1/3, 2/3 and 1, which keeps it within 2^-34 of the root (the
// fourth derivative bounds the error of interpolation at four points).
struct RootCubics {
    u64 c0[256], a1[256], a2[256], a3[256];
    constexpr RootCubics() : c0{}, a1{}, a2{}, a3{} {
        for (int i = 64; i < 256; ++i) {
            // F_k = sqrt((i + k/3) / 64) 2^61 = sqrt((3i + k) 2^116 / 3)
            std::int64_t f[4] = {};
            for (int k = 0; k < 4; ++k)
                f[k] = static_cast<std::int64_t>(isqrt_floor_const((static_cast<u128>(3 * i + k) << 116) / 3));
            // forward differences, from the steps so that nothing overflows
            const std::int64_t s0 = f[1] - f[0], s1 = f[2] - f[1], s2 = f[3] - f[2];
            const std::int64_t d1 = s0, d2 = s1 - s0, d3 = s2 - 2 * s1 + s0;
            // F0 + 3u d1 + (9/2) u (u - 1/3) d2 + (9/2) u (u - 1/3) (u - 2/3) d3
            // = F0 + (3 d1 - 3/2 d2 + d3) u + (9/2) (d2 - d3) u^2 + (9/2) d3 u^3
            c0[i] = static_cast<u64>(f[0]);
            a1[i] = static_cast<u64>(3 * d1 - (3 * d2) / 2 + d3);
            a2[i] = static_cast<u64>(-(9 * (d2 - d3)) / 2);  // the curve bends down
            a3[i] = static_cast<u64>((9 * d3) / 2);
        }
    }
};
inline constexpr RootCubics kRootCubics{};

// The radicand of the digit-by-digit root of 15 digits m (binary) with
// exponent e: for an even e, 5m shifted one digit right, where an odd last
// digit loses half a unit (half_lost); for an odd e, 10m. Scaled to 29 or
// 30 digits, so that its root has 15.
inline u128 root_radicand(u64 m, std::int32_t e, bool& half_lost) {
    const bool odd = e & 1;
    half_lost = !odd && (m & 1);
    return static_cast<u128>(m) * P10[14 + odd] - (half_lost ? 5 * P10[13] : 0);
}

// sqrt(t / 2^62) 2^61 for 2^62 <= t < 2^64, within 2^-34, from its cubic.
inline u64 root_start(u64 t) {
    const unsigned i = static_cast<unsigned>(t >> 56);
    const u64 u = t << 8;  // the fraction of the interval
    const auto mul_high = [](u64 a, u64 b) { return static_cast<u64>((static_cast<u128>(a) * b) >> 64); };
    return kRootCubics.c0[i] +
           mul_high(u, kRootCubics.a1[i] - mul_high(u, kRootCubics.a2[i] - mul_high(u, kRootCubics.a3[i])));
}

// floor(sqrt(N)) for 10^28 - 10^14 < N < 10^30, and whether it is exact.
// The start is within 2^-34 of the root; one Newton step x -> (x + N/x) / 2
// (which squares the error and never falls below the root) leaves it at
// the root or one above, which its square settles.
inline u64 root_floor(u128 N, bool& exact) {
    const u64 high = static_cast<u64>(N >> 64);
    const int sh = (64 - __builtin_clzll(high) + 1) & ~1;  // even; leaves 62 to 64 bits
    u64 x = root_start(static_cast<u64>(N >> sh)) >> (30 - sh / 2);
    u64 rem;
    x = (x + div128(N, x, rem)) >> 1;
    const u128 q = static_cast<u128>(x) * x;
    const bool over = q > N;
    exact = (over ? q - 2 * x + 1 : q) == N;
    return x - over;
}

}  // namespace bcd_math
