// Quadratic least squares: the normal equations
//   sum_k (Σ x^(j+k)) p_k = Σ y·x^j   (j, k = 0, 1, 2)
// solved for p = (c, b, a) by Gaussian elimination with partial pivoting
// (the largest magnitude in the column becomes the pivot; ties keep the
// upper row) and back substitution, all in working precision.
//
// The equations are formed for x - h, h being the mean of X rounded to 12
// digits, and the coefficients are moved back to x afterwards. Far from
// zero the raw power sums would cancel almost every digit: for X = 2000 ...
// 2049 the raw system gives about two correct digits, the shifted one all
// twelve.
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "stat_pairs.h"
#include "stats/reg_fit.h"

namespace {

constexpr int N = 3;  // unknowns: the coefficients of x^0, x^1, x^2

ErrorCode fail(RegCoefficients& out, ErrorCode code) {
    out.a = out.b = out.c = statInvalidCarrying(code);
    return code;
}

bool divide(const BcdReal& x, const BcdReal& y, BcdReal& r) {
    return !error_is_failure(bcd_div_wp(x, y, r)) && bcd_is_finite(r);
}

// Whether the used X values take at least three different values: with
// fewer the normal equations are singular, which rounding can hide from the
// elimination.
bool three_distinct(const StatPairs& items, const bool* used) {
    int first = -1, second = -1;
    for (int k = 0; k < items.count; ++k) {
        if (!used[k]) continue;
        const BcdReal& x = items.first[k];
        if (first < 0) first = k;
        else if (bcd_equal(x, items.first[first])) continue;
        else if (second < 0) second = k;
        else if (!bcd_equal(x, items.first[second])) return true;
    }
    return false;
}

}  // namespace

ErrorCode regFitQuadratic(const StatData& data, RegCoefficients& out) {
    StatPairs items;
    stat_unpack(data, items);
    bool used[STAT_MAX_ITEMS];
    int n = 0;
    for (int k = 0; k < items.count; ++k) {
        used[k] = bcd_is_finite(items.first[k]) && bcd_is_finite(items.second[k]);
        n += used[k] ? 1 : 0;
    }
    if (n <= 2) return fail(out, ERR_INVALID_INPUT);
    if (!three_distinct(items, used)) return fail(out, ERR_NO_SOLUTION);

    BcdReal shift = BCD_ZERO, count;
    for (int k = 0; k < items.count; ++k)
        if (used[k]) bcd_add_wp(shift, items.first[k], shift);
    bcd_from_int(n, count);
    bcd_div_wp(shift, count, shift);
    bcd_round12(ERR_NONE, shift);

    BcdReal power[2 * N - 1] = {BCD_ZERO, BCD_ZERO, BCD_ZERO, BCD_ZERO, BCD_ZERO};  // Σ x^k
    BcdReal moment[N] = {BCD_ZERO, BCD_ZERO, BCD_ZERO};  // Σ y·x^j
    for (int k = 0; k < items.count; ++k) {
        if (!used[k]) continue;
        BcdReal x, xk = BCD_ONE, yx = items.second[k];
        bcd_sub_wp(items.first[k], shift, x);
        for (int p = 0; p < 2 * N - 1; ++p) {
            bcd_add_wp(power[p], xk, power[p]);
            if (p < N) {
                bcd_add_wp(moment[p], yx, moment[p]);
                bcd_mul_wp(yx, x, yx);
            }
            bcd_mul_wp(xk, x, xk);
        }
    }
    BcdReal m[N][N + 1];  // the augmented matrix
    for (int j = 0; j < N; ++j) {
        for (int k = 0; k < N; ++k) m[j][k] = power[j + k];
        m[j][N] = moment[j];
    }

    for (int col = 0; col < N; ++col) {
        int pivot = col;
        for (int row = col + 1; row < N; ++row)
            if (bcd_mag_less(m[pivot][col], m[row][col])) pivot = row;
        if (pivot != col)
            for (int k = 0; k <= N; ++k) {
                const BcdReal t = m[col][k];
                m[col][k] = m[pivot][k];
                m[pivot][k] = t;
            }
        for (int row = col + 1; row < N; ++row) {
            BcdReal factor, t;
            if (!divide(m[row][col], m[col][col], factor)) return fail(out, ERR_NO_SOLUTION);
            for (int k = col; k <= N; ++k) {
                bcd_mul_wp(factor, m[col][k], t);
                bcd_sub_wp(m[row][k], t, m[row][k]);
            }
        }
    }
    BcdReal p[N];
    for (int row = N - 1; row >= 0; --row) {
        BcdReal rest = m[row][N], t;
        for (int k = row + 1; k < N; ++k) {
            bcd_mul_wp(m[row][k], p[k], t);
            bcd_sub_wp(rest, t, rest);
        }
        if (!divide(rest, m[row][row], p[row])) return fail(out, ERR_NO_SOLUTION);
    }
    // a(x - h)² + b'(x - h) + c' = a x² + (b' - 2ah) x + ((ah - b')h + c')
    BcdReal ah, t;
    bcd_mul_wp(p[2], shift, ah);
    bcd_sub_wp(ah, p[1], t);
    bcd_mul_wp(t, shift, t);
    bcd_add_wp(t, p[0], p[0]);
    bcd_double(ah, ah);
    bcd_sub_wp(p[1], ah, p[1]);
    ErrorCode status = ERR_NONE;
    BcdReal* coefficient[N] = {&out.c, &out.b, &out.a};
    for (int k = 0; k < N; ++k) {
        bcd_round12(ERR_NONE, p[k]);
        if (!bcd_is_finite(p[k])) status = ERR_INF_RESULT;
    }
    if (status != ERR_NONE) return fail(out, status);
    for (int k = 0; k < N; ++k) *coefficient[k] = p[k];
    return ERR_NONE;
}
