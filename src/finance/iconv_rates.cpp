// Interest conversion: nominal and effective rates from each other, and the
// compounding periods that relate a given pair.
#include "decimal/bcd_arith.h"
#include "decimal/bcd_math.h"
#include "finance/interest_conversion.h"
#include "solver/solve_root.h"
#include "tvm_wp.h"

namespace {

bool valid_periods(const BcdReal& c) { return bcd_is_zero(c) || tvm_positive_integer(c); }

// f(c) = c ln(1 + n/c) - ln(1 + e); no value where the logarithm has none.
struct PeriodsProblem {
    BcdReal n;
    BcdReal log_effective;
    const Interruption* interruption;
};

void periods_equation(const BcdReal& c, void* context, BcdReal& f) {
    const auto& p = *static_cast<const PeriodsProblem*>(context);
    BcdReal per_period, log_growth;
    if (error_is_failure(bcd_div_wp(p.n, c, per_period)) || error_is_failure(bcd_ln1p(per_period, log_growth)) ||
        !bcd_is_finite(log_growth)) {
        f = BCD_PLUS_INF;
        return;
    }
    f = wp_sub(wp_mul(c, log_growth), p.log_effective);
}

int periods_progress(const BcdReal&, const BcdReal&, const BcdReal&, const BcdReal&, void* context, int count) {
    const auto& p = *static_cast<const PeriodsProblem*>(context);
    return p.interruption->stop_requested(count) ? 1 : 0;
}

}  // namespace

ErrorCode iconvNominal(const BcdReal& effective, const BcdReal& periods, BcdReal& nominal) {
    if (!valid_periods(periods)) return tvm_fail(ERR_INVALID_PCYR, nominal);
    BcdReal log_growth;
    if (const ErrorCode e = bcd_ln1p(wp_pow10(effective, -2), log_growth); error_is_failure(e))
        return tvm_fail(e, nominal);
    if (bcd_is_zero(periods)) return tvm_store(wp_pow10(log_growth, 2), nominal);
    BcdReal per_period, rate;
    bcd_div_wp(log_growth, periods, per_period);
    bcd_expm1(per_period, rate);
    return tvm_store(wp_pow10(wp_mul(periods, rate), 2), nominal);
}

ErrorCode iconvEffective(const BcdReal& nominal, const BcdReal& periods, BcdReal& effective) {
    if (!valid_periods(periods)) return tvm_fail(ERR_INVALID_PCYR, effective);
    const BcdReal n = wp_pow10(nominal, -2);
    BcdReal growth_minus_1;
    if (bcd_is_zero(periods)) {
        bcd_expm1(n, growth_minus_1);
    } else {
        BcdReal per_period, log_growth;
        bcd_div_wp(n, periods, per_period);
        if (const ErrorCode e = bcd_ln1p(per_period, log_growth); error_is_failure(e)) return tvm_fail(e, effective);
        bcd_expm1(wp_mul(periods, log_growth), growth_minus_1);
    }
    return tvm_store(wp_pow10(growth_minus_1, 2), effective);
}

ErrorCode iconvPeriods(const BcdReal& nominal, const BcdReal& effective, const Interruption& interruption,
                       BcdReal& periods) {
    PeriodsProblem problem{wp_pow10(nominal, -2), BCD_ZERO, &interruption};
    const BcdReal e = wp_pow10(effective, -2);
    // Compounding more often raises the effective rate from n (once a year)
    // toward e^n - 1 (continuously), for either sign of n.
    BcdReal continuous;
    bcd_expm1(problem.n, continuous);
    if (!bcd_is_finite(problem.n) || !bcd_is_finite(e) || bcd_less_equal(problem.n, BCD_MINUS_ONE) ||
        bcd_less_equal(e, BCD_MINUS_ONE) || bcd_less(e, problem.n) || bcd_less(continuous, e))
        return tvm_fail(ERR_NO_SOLUTION, periods);
    bcd_ln1p(e, problem.log_effective);
    const BcdReal twelve{KIND_POSITIVE, 1, 0, 0x01200000u};
    BcdReal r1, r2;
    const ErrorCode st = solve_root(BCD_ONE, twelve, periods_equation, periods_progress, &problem, r1, r2);
    if (st == ERR_USER_ABORT) return tvm_fail(ERR_USER_ABORT, periods);
    if (st == ERR_GAP_FOUND) {
        BcdReal mid;
        bcd_half(wp_add(r1, r2), mid);
        return tvm_store(mid, periods);
    }
    // f is continuous wherever it has a value, so a sign change that the
    // solver closes in on is a root, never a pole. Near a root of a flat f
    // (large c) the rounding of f is as large as its change over one unit of
    // the 12th digit, and |f| can grow over the last step by noise alone:
    // that bracket still holds the root.
    if (st != ERR_NONE && st != ERR_POLE_FOUND) return tvm_fail(ERR_NO_SOLUTION, periods);
    return tvm_store(r1, periods);
}
