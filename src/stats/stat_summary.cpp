// Two passes: the first finds n and the sum, hence the mean; the second
// sums the squares and the squared deviations d = mean - q from that mean.
// The mean is only good to its 15th digit, and that error e adds n·e² to
// the squared deviations, which matters when the spread is tiny next to the
// values (data near 1E8 spread over 0.01); the second pass therefore also
// sums the deviations, which add up to n·e, and takes (Σd)²/n back off.
#include "stats/stat_summary.h"

#include "decimal/bcd_arith.h"
#include "decimal/bcd_math.h"
#include "stat_pairs.h"

namespace {

bool is_frequency(const BcdReal& f) {
    return bcd_is_finite(f) && bcd_is_integer(f) && f.kind != KIND_NEGATIVE && !bcd_is_zero(f);
}

bool is_used(const StatPairs& items, int k, StatColumn column) {
    if (!bcd_is_finite(items.first[k])) return false;
    return column == STAT_COLUMN_X || bcd_is_finite(items.second[k]);
}

// The column value q of item k (for the frequency column, X itself).
void column_value(const StatPairs& items, int k, StatColumn column, BcdReal& q) {
    switch (column) {
        case STAT_COLUMN_SECOND: q = items.second[k]; break;
        case STAT_COLUMN_XY: bcd_mul_wp(items.first[k], items.second[k], q); break;
        case STAT_COLUMN_X:
        case STAT_COLUMN_X_BY_FREQUENCY: q = items.first[k]; break;
    }
}

// Writes `r` into each output named in `wanted` (in the order of the fields).
void fill(StatSummary& out, unsigned wanted, const StatResult& r) {
    StatResult* fields[] = {&out.count,        &out.sum,    &out.sum_squares,     &out.mean,      &out.ssd,
                            &out.pop_variance, &out.pop_sd, &out.sample_variance, &out.sample_sd, &out.std_error};
    for (unsigned i = 0; i < sizeof fields / sizeof fields[0]; ++i)
        if (wanted & (1u << i)) *fields[i] = r;
}

void put(StatResult& field, const BcdReal& v) { field = StatResult{v, ERR_NONE}; }

constexpr unsigned WANT_SECOND_PASS = STAT_WANT_ALL & ~(STAT_WANT_COUNT | STAT_WANT_SUM | STAT_WANT_MEAN);
constexpr unsigned WANT_SAMPLE = STAT_WANT_SAMPLE_VARIANCE | STAT_WANT_SAMPLE_SD | STAT_WANT_STD_ERROR;

}  // namespace

ErrorCode summary_of_pairs(const StatPairs& items, StatColumn column, unsigned wanted, StatSummary& out) {
    wanted &= STAT_WANT_ALL;
    if (column < STAT_COLUMN_SECOND || column > STAT_COLUMN_XY) {
        fill(out, wanted, statFailed(ERR_INVALID_INPUT));
        return wanted ? ERR_INVALID_INPUT : ERR_NONE;
    }
    const bool weighted = column == STAT_COLUMN_X_BY_FREQUENCY;
    BcdReal n = BCD_ZERO, sum = BCD_ZERO, q, t;
    for (int k = 0; k < items.count; ++k) {
        if (!is_used(items, k, column)) continue;
        column_value(items, k, column, q);
        if (weighted) {
            if (!is_frequency(items.second[k])) {
                fill(out, wanted, statFailed(ERR_INVALID_INPUT));
                return wanted ? ERR_INVALID_INPUT : ERR_NONE;
            }
            bcd_mul_wp(q, items.second[k], t);
            bcd_add_wp(sum, t, sum);
            bcd_add_wp(n, items.second[k], n);
        } else {
            bcd_add_wp(sum, q, sum);
            bcd_add_wp(n, BCD_ONE, n);
        }
    }
    if (bcd_is_zero(n)) {
        fill(out, wanted, statFailed(ERR_INSUFFICIENT_DATA));
        return wanted ? ERR_INSUFFICIENT_DATA : ERR_NONE;
    }
    BcdReal mean;
    bcd_div_wp(sum, n, mean);
    if (wanted & STAT_WANT_COUNT) put(out.count, n);
    if (wanted & STAT_WANT_SUM) put(out.sum, sum);
    if (wanted & STAT_WANT_MEAN) put(out.mean, mean);
    if (!(wanted & WANT_SECOND_PASS)) return ERR_NONE;

    BcdReal squares = BCD_ZERO, ssd = BCD_ZERO, drift = BCD_ZERO, d, dd;
    for (int k = 0; k < items.count; ++k) {
        if (!is_used(items, k, column)) continue;
        column_value(items, k, column, q);
        bcd_mul_wp(q, q, t);
        bcd_sub_wp(mean, q, d);
        if (weighted) {
            bcd_mul_wp(t, items.second[k], t);
            bcd_mul_wp(d, items.second[k], dd);
            bcd_mul_wp(dd, d, d);
            bcd_add_wp(drift, dd, drift);
        } else {
            bcd_add_wp(drift, d, drift);
            bcd_mul_wp(d, d, d);
        }
        bcd_add_wp(squares, t, squares);
        bcd_add_wp(ssd, d, ssd);
    }
    bcd_mul_wp(drift, drift, drift);
    bcd_div_wp(drift, n, drift);
    bcd_sub_wp(ssd, drift, ssd);
    if (ssd.kind == KIND_NEGATIVE) ssd = BCD_ZERO;
    if (wanted & STAT_WANT_SUM_SQUARES) put(out.sum_squares, squares);
    if (wanted & STAT_WANT_SSD) put(out.ssd, ssd);
    if (wanted & (STAT_WANT_POP_VARIANCE | STAT_WANT_POP_SD)) {
        bcd_div_wp(ssd, n, t);
        if (wanted & STAT_WANT_POP_VARIANCE) put(out.pop_variance, t);
        bcd_sqrt_wp(t, t);
        if (wanted & STAT_WANT_POP_SD) put(out.pop_sd, t);
    }
    if (!(wanted & WANT_SAMPLE)) return ERR_NONE;
    if (bcd_equal(n, BCD_ONE)) {
        fill(out, wanted & WANT_SAMPLE, statFailed(ERR_INSUFFICIENT_DATA));
        return ERR_INSUFFICIENT_DATA;
    }
    BcdReal n1, variance, sd;
    bcd_sub_wp(n, BCD_ONE, n1);
    bcd_div_wp(ssd, n1, variance);
    bcd_sqrt_wp(variance, sd);
    if (wanted & STAT_WANT_SAMPLE_VARIANCE) put(out.sample_variance, variance);
    if (wanted & STAT_WANT_SAMPLE_SD) put(out.sample_sd, sd);
    if (wanted & STAT_WANT_STD_ERROR) {
        bcd_sqrt_wp(n, t);
        bcd_div_wp(sd, t, t);
        put(out.std_error, t);
    }
    return ERR_NONE;
}

ErrorCode statSummary(const StatData& data, StatColumn column, unsigned wanted, StatSummary& out) {
    StatPairs items;
    stat_unpack(data, items);
    return summary_of_pairs(items, column, wanted, out);
}
