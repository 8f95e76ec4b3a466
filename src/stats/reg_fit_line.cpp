// Straight-line least squares on (u, v): s = Suv / Suu, t = v̄ - s·ū,
// r = Suv / sqrt(Suu·Svv), covariance = Suv / (m - 1), with the means and
// squared deviations from the two-pass summary and the cross products taken
// from the same means (with the same correction for their last digit).
#include <initializer_list>

#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"
#include "decimal/bcd_math.h"
#include "reg_line.h"

namespace {

void fail_all(RegLineFit& out, ErrorCode code) {
    out.slope = out.intercept = out.a = out.b = out.correlation = out.covariance = statFailed(code);
}

// A fit's output: rounded to 12 digits; a value beyond the largest number
// fails as the stored infinity would.
StatResult rounded(ErrorCode status, BcdReal v) {
    bcd_round12(status == ERR_INEXACT ? ERR_INEXACT : ERR_NONE, v);
    if (!bcd_is_finite(v)) return statFailed(ERR_INF_RESULT);
    return StatResult{v, ERR_NONE};
}

StatResult exp_of(const BcdReal& x) {
    BcdReal e;
    const ErrorCode status = bcd_exp(x, e);
    return rounded(status, e);
}

ErrorCode first_failure(const RegLineFit& f) {
    for (const StatResult* r : {&f.slope, &f.intercept, &f.a, &f.b, &f.correlation, &f.covariance})
        if (!statOk(*r)) return r->status;
    return ERR_NONE;
}

}  // namespace

ErrorCode reg_fit_transformed(const StatPairs& uv, int item_count, RegModel model, RegLineFit& out) {
    if (item_count < 2) {
        fail_all(out, ERR_INSUFFICIENT_DATA);
        return ERR_INSUFFICIENT_DATA;
    }
    constexpr unsigned WANT = STAT_WANT_MEAN | STAT_WANT_SSD;
    StatSummary su, sv;
    ErrorCode e = summary_of_pairs(uv, STAT_COLUMN_X, WANT, su);
    if (e == ERR_NONE) e = summary_of_pairs(uv, STAT_COLUMN_SECOND, WANT, sv);
    if (e != ERR_NONE) {
        fail_all(out, e);
        return e;
    }
    const BcdReal& u_mean = su.mean.value;
    const BcdReal& v_mean = sv.mean.value;
    BcdReal suu = su.ssd.value, svv = sv.ssd.value, suv = BCD_ZERO, u_drift = BCD_ZERO, v_drift = BCD_ZERO;
    int m = 0, first = -1;
    bool u_constant = true, v_constant = true;
    for (int k = 0; k < uv.count; ++k) {
        const BcdReal& u = uv.first[k];
        const BcdReal& v = uv.second[k];
        BcdReal du, dv, p;
        bcd_sub_wp(u, u_mean, du);
        bcd_sub_wp(v, v_mean, dv);
        bcd_mul_wp(du, dv, p);
        if (!bcd_is_finite(p)) continue;
        bcd_add_wp(suv, p, suv);
        bcd_add_wp(u_drift, du, u_drift);
        bcd_add_wp(v_drift, dv, v_drift);
        ++m;
        if (first < 0) {
            first = k;
        } else {
            u_constant = u_constant && bcd_equal(u, uv.first[first]);
            v_constant = v_constant && bcd_equal(v, uv.second[first]);
        }
    }
    if (m <= 1) {
        fail_all(out, ERR_INSUFFICIENT_DATA);
        return ERR_INSUFFICIENT_DATA;
    }
    BcdReal t, r;
    // the same correction as for the squared deviations: the means' last
    // digits add (Σdu)(Σdv)/m to the cross products
    bcd_from_int(m, t);
    bcd_mul_wp(u_drift, v_drift, r);
    bcd_div_wp(r, t, r);
    bcd_sub_wp(suv, r, suv);
    // Equal values have no spread at all, whatever the last digit of their
    // computed mean: the deviations are exactly zero.
    if (u_constant) suu = suv = BCD_ZERO;
    if (v_constant) svv = suv = BCD_ZERO;

    bcd_from_int(m - 1, t);
    const ErrorCode cs = bcd_div_wp(suv, t, r);
    out.covariance = rounded(cs, r);

    bcd_mul_wp(suu, svv, t);
    bcd_sqrt_wp(t, t);
    const ErrorCode rs = bcd_div_wp(suv, t, r);
    if (rs == ERR_ZERO_DIV_ZERO) out.correlation = StatResult{BCD_ONE, ERR_NONE};
    else if (error_is_failure(rs)) out.correlation = statFailed(rs);
    else out.correlation = rounded(rs, r);

    if (bcd_is_zero(suu)) {
        out.slope = out.intercept = out.a = out.b = statFailed(ERR_INSUFFICIENT_DATA);
        return ERR_INSUFFICIENT_DATA;
    }
    BcdReal s;
    const ErrorCode ss = bcd_div_wp(suv, suu, s);
    bcd_mul_wp(s, u_mean, t);
    const ErrorCode ts = bcd_sub_wp(v_mean, t, t);
    out.slope = rounded(ss, s);
    out.intercept = rounded(ts, t);
    out.a = model == REG_BASE_POWER ? exp_of(s) : out.slope;
    const bool exp_intercept = model == REG_EXPONENTIAL || model == REG_POWER || model == REG_BASE_POWER;
    out.b = exp_intercept ? exp_of(t) : out.intercept;
    return first_failure(out);
}

ErrorCode regFitLine(const StatData& data, RegModel model, RegLineFit& out) {
    if (model < REG_LINEAR || model >= REG_LINE_MODEL_COUNT) {
        fail_all(out, ERR_INVALID_INPUT);
        return ERR_INVALID_INPUT;
    }
    StatPairs items, uv;
    stat_unpack(data, items);
    RegColumns columns;
    columns.items = &items;
    reg_line_data(columns, model, uv);
    return reg_fit_transformed(uv, items.count, model, out);
}
