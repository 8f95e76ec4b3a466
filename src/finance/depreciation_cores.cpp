/*
 * Computes one year's depreciation, remaining depreciable value and book value by straight line,
 * sum of the years' digits or declining balance. Closed formulas give the requested year directly,
 * with no walk through earlier ones. Years count from 1, and invalid input returns before the
 * result is touched.
 */
#include "finance/depreciation.h"
#include "flows_math.h"

using namespace flows;

ErrorCode depSLYear(const BcdReal& cost, const BcdReal& salvage, const BcdReal& life, const BcdReal& year,
                    DepResult& out) {
    if (!is_positive(life)) return ERR_INVALID_INPUT;
    const BcdReal base = sub(cost, salvage);
    const BcdReal per_year = div(base, life);
    if (bcd_less_equal(year, life)) {
        const BcdReal taken = mul(per_year, year);
        out.depreciation = per_year;
        out.depreciable_value = sub(base, taken);
        out.book_value = sub(cost, taken);
        return ERR_NONE;
    }
    // past the life: what is left of a fractional last year, then nothing
    const BcdReal elapsed = sub(year, BCD_ONE);
    // With base 900 and life 4.5, a full year takes 200; year 5 has 4 years elapsed and gets 900 -
    // 800 = 100, year 6 gets nothing.
    out.depreciation = bcd_less(elapsed, life) ? sub(base, mul(per_year, elapsed)) : BCD_ZERO;
    out.depreciable_value = BCD_ZERO;
    out.book_value = salvage;
    return ERR_NONE;
}

ErrorCode depSoydYear(const BcdReal& cost, const BcdReal& salvage, const BcdReal& life, const BcdReal& year,
                      DepResult& out) {
    if (!bcd_is_finite(life) || bcd_less(life, BCD_ONE)) return ERR_INVALID_INPUT;
    if (bcd_less(life, year)) {
        out = DepResult{BCD_ZERO, salvage, BCD_ZERO};
        return ERR_NONE;
    }
    static constexpr BcdReal half{KIND_POSITIVE, -1, 0, 0x05000000u};
    const BcdReal base = sub(cost, salvage);
    // the depreciation of year k is unit * (L - k + 1); the first Y years
    // take unit Y (2L + 1 - Y)/2
    const BcdReal unit = div(add(base, base), mul(life, add(life, BCD_ONE)));
    out.depreciation = mul(unit, add(sub(life, year), BCD_ONE));
    // Base 900 over 5 years gives unit 60: year 2 takes 60 * 4 = 240, and the total is 60 * 2 *
    // 9/2 = 540, which is 300 + 240.
    const BcdReal taken = mul(mul(unit, year), mul(sub(add(add(life, life), BCD_ONE), year), half));
    out.depreciable_value = sub(base, taken);
    out.book_value = sub(cost, taken);
    return ERR_NONE;
}

namespace {

BcdReal whole_power(const BcdReal& u, const BcdReal& k) {
    BcdReal power = BCD_ONE;
    // Year 1 needs only powers 0 and 1, so a negative u never reaches bcd_pow from there.
    if (bcd_equal(k, BCD_ONE)) power = u;
    else if (!bcd_is_zero(k)) bcd_pow(u, k, power);
    return power;
}

// Depreciable value left after k years: max(0, C u^k - S).
BcdReal remaining(const BcdReal& cost, const BcdReal& salvage, const BcdReal& u, const BcdReal& k) {
    const BcdReal left = sub(mul(cost, whole_power(u, k)), salvage);
    return is_negative(left) ? BCD_ZERO : left;
}

}  // namespace

ErrorCode depDbYear(const BcdReal& cost, const BcdReal& salvage, const BcdReal& life, const BcdReal& year,
                    const BcdReal& factor, bool last_year_rule, DepResult& out) {
    if (!bcd_is_finite(life) || bcd_less(life, BCD_ONE) || !is_positive(factor)) return ERR_INVALID_INPUT;
    const BcdReal rate = div(shift10(factor, -2), life);
    const BcdReal u = sub(BCD_ONE, rate);
    // A rate above 1 makes u negative and its powers would alternate in sign; year 1 has already
    // taken the whole base, so later years get nothing.
    if (bcd_less(life, year) || (bcd_less(BCD_ONE, rate) && !bcd_less(year, from_int(2)))) {
        out = DepResult{BCD_ZERO, salvage, BCD_ZERO};
        return ERR_NONE;
    }
    const BcdReal before = sub(year, BCD_ONE);
    // The last year takes all that is left: cost 1000, salvage 0, life 5 and factor 200 give 129.6
    // in year 5, not 51.84.
    if (last_year_rule && bcd_equal(year, life)) {
        out = DepResult{remaining(cost, salvage, u, before), salvage, BCD_ZERO};
        return ERR_NONE;
    }
    const BcdReal left = remaining(cost, salvage, u, year);
    // Differencing two clamped values keeps the year that reaches salvage from taking more than
    // was left.
    out.depreciation = sub(remaining(cost, salvage, u, before), left);
    out.depreciable_value = left;
    out.book_value = add(left, salvage);
    return ERR_NONE;
}
