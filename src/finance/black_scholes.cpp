// blackScholes, and the volatility and dividend-yield estimates from the
// statistics data.
#include "finance/black_scholes.h"

#include "decimal/bcd_arith.h"
#include "decimal/bcd_math.h"
#include "decimal/bcd_status.h"
#include "prob/normal.h"
#include "stats/stat_summary.h"

namespace {

// The error code travels in the exponent field of an invalid value, so a price can carry its own
// reason for failing.
constexpr BcdReal invalid_carrying(ErrorCode code) { return BcdReal{KIND_INVALID, code, 0, 0}; }

// Both prices receive the code, even when only one of them could not be computed.
ErrorCode fail(ErrorCode code, BlackScholesPrices& out) {
    out.call = out.put = invalid_carrying(code);
    return code;
}

ErrorCode fail(ErrorCode code, BcdReal& out) {
    out = invalid_carrying(code);
    return code;
}

// x / 100 or x * 100: a percentage is a shift of the exponent.
BcdReal shifted(BcdReal x, int places) {
    // Invalid values are left alone because their exponent holds an error code, and a zero keeps
    // its exponent. For 5 with places = -2 the exponent goes from 0 to -2, giving 0.05 with the
    // same digits.
    if (bcd_is_finite(x) && !bcd_is_zero(x)) x.exponent += places;
    return x;
}

bool finite(const BlackScholesInputs& in) {
    return bcd_is_finite(in.stock) && bcd_is_finite(in.strike) && bcd_is_finite(in.rate) && bcd_is_finite(in.time) &&
           bcd_is_finite(in.volatility) && bcd_is_finite(in.dividend);
}

// Q(z) = P(Z > z) for the standard normal Z.
ErrorCode upper_tail(const BcdReal& z, BcdReal& q) { return normal_upper_tail(BCD_ZERO, BCD_ONE, z, q); }

// a * qa - b * qb, the shape of both prices.
ErrorCode price(const BcdReal& a, const BcdReal& qa, const BcdReal& b, const BcdReal& qb, BcdReal& out) {
    // Both products and the difference stay in working precision; only the final result is
    // rounded, so the subtraction does not magnify earlier rounding.
    BcdReal first, second;
    ErrorCode st = bcd_mul_wp(a, qa, first);
    st = status_chain(st, bcd_mul_wp(b, qb, second));
    st = status_chain(st, bcd_sub_wp(first, second, out));
    return status_round(st, out);
}

// The data's items through a column of values formed from them, written
// into a pool of the engines' form (second values 0).
struct FormedColumn {
    // Zero-initialised, which supplies the second values that add does not write.
    PackedReal pool[2 * STAT_MAX_ITEMS] = {};
    int count = 0;

    // Holds at most STAT_MAX_ITEMS values. The callers add no more than one for each item of their
    // input data.
    void add(const BcdReal& value) {
        constexpr int slots = 2 * STAT_MAX_ITEMS;
        pool[statFirstSlot(slots, count)] = bcd_pack(value);
        ++count;
    }
    StatData data() const { return statData(pool, 2 * STAT_MAX_ITEMS, count); }
};

// value * 100, rounded, from one output of statSummary.
ErrorCode percent_of(const StatResult& r, BcdReal& out) {
    // A failed statistic hands its status on as the result. Otherwise the shift to percent comes
    // before the rounding, and the rounding status is checked again because scaling by 100 can
    // push the exponent out of range.
    if (error_is_failure(r.status)) return fail(r.status, out);
    out = shifted(r.value, 2);
    const ErrorCode st = status_round(r.status, out);
    if (error_is_failure(st)) return fail(st, out);
    return st;
}

// Three prices give two returns, the fewest from which a sample standard deviation can be formed.
// The dividend estimate applies the same minimum.
constexpr int ESTIMATE_MIN_ITEMS = 3;

}  // namespace

ErrorCode blackScholes(const BlackScholesInputs& in, BlackScholesPrices& out) {
    if (!finite(in)) return fail(ERR_INVALID_INPUT, out);
    const BcdReal r = shifted(in.rate, -2);
    const BcdReal q = shifted(in.dividend, -2);
    const BcdReal sigma = shifted(in.volatility, -2);

    BcdReal log_ratio;
    // log_ratio first holds stock / strike and is then overwritten by its logarithm. The check
    // between the two keeps a failed quotient away from bcd_ln.
    ErrorCode st = bcd_div_wp(in.stock, in.strike, log_ratio);
    if (error_is_failure(st)) return fail(st, out);
    st = status_chain(st, bcd_ln(log_ratio, log_ratio));
    if (error_is_failure(st)) return fail(st, out);

    // d1 = (L + (r - q + sigma^2/2) T) / (sigma sqrt T), d2 = d1 - sigma sqrt T
    BcdReal root_t, spread, drift, half_variance, d1, d2;
    st = status_chain(st, bcd_sqrt_wp(in.time, root_t));
    if (error_is_failure(st)) return fail(st, out);
    // Worked example: stock 100, strike 100, rate 5, dividend 0, volatility 20, time 1. Here
    // spread is 0.2, half_variance 0.02, drift 0.05 + 0.02 = 0.07 and the logarithm 0, so d1 =
    // 0.35 and d2 = 0.15.
    st = status_chain(st, bcd_mul_wp(sigma, root_t, spread));
    st = status_chain(st, bcd_mul_wp(sigma, sigma, half_variance));
    st = status_chain(st, bcd_half(half_variance, half_variance));
    st = status_chain(st, bcd_sub_wp(r, q, drift));
    st = status_chain(st, bcd_add_wp(drift, half_variance, drift));
    st = status_chain(st, bcd_mul_wp(drift, in.time, drift));
    st = status_chain(st, bcd_add_wp(log_ratio, drift, d1));
    // spread is 0 when volatility or time is 0, so the status is looked at right after this
    // division, before d2 and the tails build on d1.
    st = status_chain(st, bcd_div_wp(d1, spread, d1));
    if (error_is_failure(st)) return fail(st, out);
    st = status_chain(st, bcd_sub_wp(d1, spread, d2));

    // S' = S e^(-qT), K' = K e^(-rT)
    BcdReal stock_now, strike_now, exponent;
    // exponent is used twice, first for the dividend discount of the stock and then for the
    // interest discount of the strike. Each discount factor is turned in place into the discounted
    // amount.
    st = status_chain(st, bcd_mul_wp(q, in.time, exponent));
    bcd_negate(exponent, exponent);
    st = status_chain(st, bcd_exp(exponent, stock_now));
    st = status_chain(st, bcd_mul_wp(in.stock, stock_now, stock_now));
    st = status_chain(st, bcd_mul_wp(r, in.time, exponent));
    bcd_negate(exponent, exponent);
    st = status_chain(st, bcd_exp(exponent, strike_now));
    st = status_chain(st, bcd_mul_wp(in.strike, strike_now, strike_now));
    if (error_is_failure(st)) return fail(st, out);

    // The call needs P(Z <= d), which by symmetry equals the upper tail at -d; the put needs the
    // upper tail at d itself. Each tail is computed directly, since 1 - Q would lose digits when
    // the result is small.
    BcdReal minus_d1, minus_d2, q_minus_d1, q_minus_d2, q_d1, q_d2;
    bcd_negate(d1, minus_d1);
    bcd_negate(d2, minus_d2);
    st = status_chain(st, upper_tail(minus_d1, q_minus_d1));
    st = status_chain(st, upper_tail(minus_d2, q_minus_d2));
    st = status_chain(st, upper_tail(d1, q_d1));
    st = status_chain(st, upper_tail(d2, q_d2));
    if (error_is_failure(st)) return fail(st, out);

    // Collected locally so that out is written once both prices exist. In the example the call is
    // about 10.45 and the put about 5.57.
    BlackScholesPrices prices;
    ErrorCode call_st = price(stock_now, q_minus_d1, strike_now, q_minus_d2, prices.call);
    if (error_is_failure(call_st)) return fail(call_st, out);
    ErrorCode put_st = price(strike_now, q_d2, stock_now, q_d1, prices.put);
    if (error_is_failure(put_st)) return fail(put_st, out);
    out = prices;
    return status_chain(st, status_chain(call_st, put_st));
}

// Takes the sample standard deviation of the relative changes between neighbouring prices, in
// percent. Prices 100, 110, 99 give returns 0.1 and -0.1, whose deviation is the root of 0.02, or
// 14.1421356237. The result belongs to the interval between the data items; it is not scaled to a
// year.
ErrorCode blackScholesVolatility(const StatData& data, BcdReal& volatility) {
    if (data.count < ESTIMATE_MIN_ITEMS) return fail(ERR_INSUFFICIENT_DATA, volatility);
    FormedColumn returns;
    BcdReal previous, second;
    statItem(data, 0, previous, second);
    for (int k = 1; k < data.count; ++k) {
        BcdReal price_k, ratio;
        statItem(data, k, price_k, second);
        if (!bcd_is_finite(previous) || !bcd_is_finite(price_k)) return fail(ERR_INVALID_INPUT, volatility);
        const ErrorCode st = bcd_div_wp(price_k, previous, ratio);
        if (error_is_failure(st)) return fail(st, volatility);
        bcd_sub_wp(ratio, BCD_ONE, ratio);
        returns.add(ratio);
        previous = price_k;
    }
    StatSummary summary;
    statSummary(returns.data(), STAT_COLUMN_X, STAT_WANT_SAMPLE_SD, summary);
    return percent_of(summary.sample_sd, volatility);
}

// Averages the ratio of second value (dividend paid) to first value (price) and returns it in
// percent. Payments 1, 2, 2 on prices 50, 40, 100 give 0.02, 0.05, 0.02 and so 3.
ErrorCode blackScholesDividend(const StatData& data, BcdReal& dividend) {
    if (data.count < ESTIMATE_MIN_ITEMS) return fail(ERR_INSUFFICIENT_DATA, dividend);
    FormedColumn yields;
    for (int k = 0; k < data.count; ++k) {
        BcdReal price_k, paid, ratio;
        statItem(data, k, price_k, paid);
        if (!bcd_is_finite(price_k) || !bcd_is_finite(paid)) return fail(ERR_INVALID_INPUT, dividend);
        const ErrorCode st = bcd_div_wp(paid, price_k, ratio);
        if (error_is_failure(st)) return fail(st, dividend);
        yields.add(ratio);
    }
    StatSummary summary;
    statSummary(yields.data(), STAT_COLUMN_X, STAT_WANT_MEAN, summary);
    return percent_of(summary.mean, dividend);
}
