#pragma once
// Private to the logarithms and powers: the kernel L(w) = -ln(1 - w) for
// 0 < w < 1. Pseudo-division strips factors (1 + 10^-j) from 1 - w, digit by
// digit of j, keeping the deficit d of (1 - d) scaled by 10^j; the counted
// digits qj then select the table entries Lj whose sum, plus the final
// deficit, is the logarithm.
#include "math_fixed.h"
#include "math_log_table.h"

namespace bcd_math {

// w = wm * 10^(we - 14) with 15 digits in wm; w >= 10^-6 (we >= -6).
// Leaves the final deficit (units in D15, scaled by 10^7) in d and the
// digits in q.
inline u64 log_pseudo_divide(u64 wm, std::int32_t we, int q[8]) {
    u64 d = wm;  // w * 10^j0 with the units in D15
    for (int j = -we - 1; j <= 7; ++j) {
        for (;;) {
            const u64 grown = d + shr_digits(d, j);  // d * (1 + 10^-j), scaled
            if (grown < kOne15) break;
            d = grown - kOne15;
            ++q[j];
        }
        if (j < 7) d *= 10;
    }
    return d;
}

// L(w) as a working value, negated when asked; w as for
// log_pseudo_divide but any w >= 10^-49999.
inline void log_kernel(u64 wm, std::int32_t we, bool negate, BcdReal& r) {
    bool inexact = true;
    if (we <= -7) {  // -ln(1 - w) = w / (1 - w/2) to within w^3/12
        put(negate, over_one_minus_half(wm, 14 - we, inexact), we - 14, true, r);
        return;
    }
    int q[8] = {};
    const u64 d = log_pseudo_divide(wm, we, q);
    int stop = -we - 1;
    while (stop < 7 && q[stop] == 0) ++stop;
    // The final deficit r becomes r / (1 - r/2), then the table entries are
    // added from j = 7 upward, one digit further up each time.
    u64 acc = static_cast<u64>(over_one_minus_half(d, 22, inexact));
    for (int j = 7; j >= stop; --j) {
        acc += static_cast<u64>(q[j]) * kLnTable[j];
        if (j > stop) acc /= 10;
    }
    put(negate, acc, -15 - stop, true, r);
}

// L(w) * 10^14 rounded, the form added to an exponent part n * ln 10.
inline u64 log_kernel_fixed(u64 wm, std::int32_t we) {
    if (we <= -7) {
        bool inexact = false;
        const u128 v = over_one_minus_half(wm, 14 - we, inexact);  // L * 10^(14 - we)
        const int drop = -we;
        if (drop > 17) return 0;
        return static_cast<u64>((v + 5 * p10w(drop - 1)) / p10w(drop));
    }
    int q[8] = {};
    u64 acc = log_pseudo_divide(wm, we, q);
    for (int j = 7; j >= 0; --j) {
        acc += static_cast<u64>(q[j]) * kLnTable[j];
        if (j > 0) acc /= 10;
    }
    return (acc + 5) / 10;  // the 16th digit rounds into the 15th
}

}  // namespace bcd_math
