/*
 * Turns bond terms and a yield into a clean price, accrued interest and durations. The
 * calculations share one order: bond_setup checks the terms and places settlement in the coupon
 * schedule, bond_rate converts the yield with the frequency found there, and the formulas then
 * work on the setup and the periodic rate. Each step runs only if the one before it did not fail.
 * Values stay in working precision until the public functions pass them through finish.
 */
#include "bond_schedule.h"
#include "flows_math.h"
#include "flows_rate.h"
#include "finance/tvm.h"

namespace flows {

ErrorCode bond_setup(const BondTerms& bond, BondSetup& out) {
    BcdReal coupon_pct = bond.coupon_pct, call = bond.call;
    // A number that was read as a date is accepted here as the plain positive number with the same
    // digits.
    if (coupon_pct.kind == KIND_DATE) coupon_pct.kind = KIND_POSITIVE;
    if (call.kind == KIND_DATE) call.kind = KIND_POSITIVE;
    if (!bcd_is_finite(coupon_pct) || is_negative(coupon_pct) || !bcd_is_finite(call)) return ERR_INVALID_INPUT;
    const ErrorCode status =
        bondPeriod(bond.settlement, bond.maturity, bond.semi_annual, bond.day_first, bond.cal_360, out.period);
    if (error_is_failure(status)) return status;
    out.frequency = bond.semi_annual ? from_int(2) : BCD_ONE;
    out.coupon = bond.semi_annual ? div(coupon_pct, out.frequency) : coupon_pct;
    out.call = call;
    return ERR_NONE;
}

ErrorCode bond_rate(const BcdReal& yield_pct, const BcdReal& frequency, BcdReal& y) {
    static constexpr BcdReal minus_hundred{KIND_NEGATIVE, 2, 0, 0x01000000u};
    if (!bcd_is_finite(yield_pct)) return ERR_INVALID_INPUT;
    // The limit applies to the yearly yield. At two coupons a year a yield just above -100 gives y
    // just above -0.5, so 1 + y stays positive for the logarithm.
    if (bcd_less_equal(yield_pct, minus_hundred)) return ERR_INVALID_IPCT;
    return periodic_rate(yield_pct, frequency, y);
}

// V = cp + cp a_m + Call v^m at the next coupon date, discounted to
// settlement over the fraction DSC/E of a period: compound over whole
// periods, simple interest within the last one.
ErrorCode bond_clean_price(const BondSetup& bond, const BcdReal& y, BcdReal& price) {
    const BcdReal& cp = bond.coupon;
    const BcdReal& phi = bond.period.dsc_e;
    BcdReal dirty;
    if (bond.period.whole_periods == 0) {
        // Only the last coupon and the call value remain. With cp 3, call 100, y 0.04 and phi 0.5
        // this is 103 / 1.02 = 100.980392, and taking off the accrued 1.5 gives a clean price of
        // 99.480392.
        dirty = div(add(cp, bond.call), add(BCD_ONE, mul(y, phi)));
    } else {
        BcdReal ln1p_y = BCD_ZERO;
        if (!bcd_is_zero(y)) bcd_ln1p(y, ln1p_y);
        BcdReal v_m, minus_annuity;
        const ErrorCode status = tvmCompoundFactors(from_int(bond.period.whole_periods), y, true, v_m, minus_annuity);
        if (error_is_failure(status)) return status;
        // The second factor is the annuity with its sign reversed, so subtracting cp times it adds
        // the m later coupons to the one due at the next date.
        const BcdReal value = add(sub(cp, mul(cp, minus_annuity)), mul(bond.call, v_m));
        BcdReal discount;
        // Forms (1 + y)^-phi, which moves the value from the next coupon date back to settlement.
        bcd_exp(neg(mul(phi, ln1p_y)), discount);
        dirty = mul(value, discount);
    }
    // The seller's share of the running coupon, cp (1 - phi), comes off to give the clean price.
    price = sub(dirty, mul(cp, sub(BCD_ONE, phi)));
    return bcd_is_finite(price) ? ERR_NONE : ERR_OVERFLOW;
}

}  // namespace flows

using namespace flows;

ErrorCode bondPrice(const BondTerms& bond, const BcdReal& yield_pct, BcdReal& price, BcdReal* price_wp) {
    BondSetup setup;
    BcdReal y, result = BCD_ZERO;
    ErrorCode status = bond_setup(bond, setup);
    if (!error_is_failure(status)) status = bond_rate(yield_pct, setup.frequency, y);
    if (!error_is_failure(status)) status = bond_clean_price(setup, y, result);
    // price_wp is optional and takes the result before finish touches it, or a value marked with
    // the status after a failure.
    if (price_wp) *price_wp = error_is_failure(status) ? failed(status) : result;
    price = result;
    return finish(status, price);
}

ErrorCode bondAccrued(const BondTerms& bond, BcdReal& accrued) {
    BondSetup setup;
    const ErrorCode status = bond_setup(bond, setup);
    accrued = error_is_failure(status) ? BCD_ZERO : mul(setup.coupon, sub(BCD_ONE, setup.period.dsc_e));
    return finish(status, accrued);
}

namespace {

// Modified duration in years (see bondDurations).
ErrorCode modified_duration(const BondTerms& bond, const BcdReal& yield_pct, BcdReal& duration, BcdReal& one_plus_y) {
    BondSetup setup;
    BcdReal y;
    ErrorCode status = bond_setup(bond, setup);
    if (!error_is_failure(status)) status = bond_rate(yield_pct, setup.frequency, y);
    if (error_is_failure(status)) return status;
    one_plus_y = add(BCD_ONE, y);
    const BcdReal& cp = setup.coupon;
    const BcdReal& call = setup.call;
    const BcdReal& phi = setup.period.dsc_e;
    const BcdReal& f = setup.frequency;
    // Counts the coupon at the next date as well, so payment k of n falls k - 1 + phi periods
    // after settlement.
    const BcdReal n = from_int(setup.period.whole_periods + 1);
    BcdReal numerator, denominator;
    if (setup.period.whole_periods == 0) {
        // one payment left, priced with simple interest: -(1/P) dP/dy
        BcdReal price;
        status = bond_clean_price(setup, y, price);
        if (error_is_failure(status)) return status;
        const BcdReal simple = add(BCD_ONE, mul(y, phi));
        numerator = mul(add(call, cp), phi);
        denominator = mul(mul(mul(simple, simple), f), price);
    } else if (bcd_is_zero(y)) {
        // the cash-weighted mean time of the payments
        static constexpr BcdReal half{KIND_POSITIVE, -1, 0, 0x05000000u};
        // The coupon times sum to n (n - 1 + 2 phi) / 2. For n = 3 and phi = 0.5 they are 0.5, 1.5
        // and 2.5, in all 4.5 = 3 * 3 / 2.
        const BcdReal coupon_times = mul(mul(cp, n), mul(sub(add(n, add(phi, phi)), BCD_ONE), half));
        numerator = add(coupon_times, mul(call, sub(add(n, phi), BCD_ONE)));
        denominator = mul(add(mul(cp, n), call), f);
        // Without a coupon and a call value there is nothing to weight, so the duration is
        // reported as 0 instead of dividing by 0.
        if (bcd_is_zero(denominator)) {
            duration = BCD_ZERO;
            return ERR_NONE;
        }
    } else {
        BcdReal ln1p_y, growth, growth_less_one;
        bcd_ln1p(y, ln1p_y);
        // (1 + y)^n - 1 is taken from the pair directly; subtracting 1 from growth would cancel
        // most digits when y is small.
        bcd_exp_pair(mul(n, ln1p_y), &growth, &growth_less_one);
        if (!bcd_is_finite(growth)) return ERR_OVERFLOW;
        // Numerator and denominator are both scaled by y^2 (1 + y)^(n - 1 + phi). This clears the
        // divisions by y and the common discount factor, which is why y = 0 needs the branch
        // above.
        const BcdReal call_part = mul(mul(call, mul(y, y)), sub(add(n, phi), BCD_ONE));
        const BcdReal coupon_part = mul(cp, sub(mul(add(BCD_ONE, mul(y, phi)), growth_less_one), mul(n, y)));
        numerator = add(call_part, coupon_part);
        denominator = mul(mul(mul(y, one_plus_y), add(mul(cp, growth_less_one), mul(call, y))), f);
    }
    return bcd_div_wp(numerator, denominator, duration);
}

}  // namespace

ErrorCode bondDurations(const BondTerms& bond, const BcdReal& yield_pct, BondDurations& out) {
    BcdReal duration = BCD_ZERO, one_plus_y = BCD_ONE;
    const ErrorCode status = modified_duration(bond, yield_pct, duration, one_plus_y);
    out.modified = duration;
    // Formed from the unrounded duration, before finish is applied to either output.
    out.macaulay = mul(one_plus_y, duration);
    return combine(finish(status, out.modified), finish(status, out.macaulay));
}
