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

// sqrt(t) 2^62 at t = i/64 for i = 64..256 (t in [1, 4]), and the step
// to the next entry: chords of a concave curve, within 2^-15 below it.
struct RootChords {
    u64 start[256];
    u64 step[256];
    constexpr RootChords() : start{}, step{} {
        for (int i = 64; i < 256; ++i) {
            // sqrt(i / 64) 2^62 = sqrt(i 2^118)
            const u64 a = isqrt_floor_const(static_cast<u128>(i) << 118);
            const u64 b = isqrt_floor_const(static_cast<u128>(i + 1) << 118);
            start[i] = a;
            step[i] = b - a;
        }
    }
};
inline constexpr RootChords kRootChords{};

// The radicand of the digit-by-digit root of 15 digits m (binary) with
// exponent e: for an even e, 5m shifted one digit right, where an odd last
// digit loses half a unit (half_lost); for an odd e, 10m. Scaled to 29 or
// 30 digits, so that its root has 15.
inline u128 root_radicand(u64 m, std::int32_t e, bool& half_lost) {
    const bool odd = e & 1;
    half_lost = !odd && (m & 1);
    return static_cast<u128>(m) * P10[14 + odd] - (half_lost ? 5 * P10[13] : 0);
}

// floor(sqrt(N)) for 10^28 - 10^14 < N < 10^30, and whether it is exact.
// A table's chord puts the root within 2^-15; two of Newton's steps
// x -> (x + N/x) / 2 (each squares the error, and never falls below the
// root) leave it at the root or one above, which its square settles.
inline u64 root_floor(u128 N, bool& exact) {
    const u64 high = static_cast<u64>(N >> 64);
    const int sh = (64 - __builtin_clzll(high) + 1) & ~1;  // even; leaves 62 to 64 bits
    const u64 t = static_cast<u64>(N >> sh);
    const unsigned i = static_cast<unsigned>(t >> 56);
    const u64 start =
        kRootChords.start[i] + static_cast<u64>((static_cast<u128>(kRootChords.step[i]) * (t << 8)) >> 64);
    u64 x = start >> (31 - sh / 2);  // sqrt(t) 2^31 2^(sh/2)
    u64 rem;
    x = (x + div128(N, x, rem)) >> 1;
    x = (x + div128(N, x, rem)) >> 1;
    const u128 q = static_cast<u128>(x) * x;
    const bool over = q > N;
    exact = (over ? q - 2 * x + 1 : q) == N;
    return x - over;
}

}  // namespace bcd_math
