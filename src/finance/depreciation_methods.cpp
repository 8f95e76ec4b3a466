/*
 * Holds the input checks and output settling shared by the depreciation methods, and turns figures
 * per asset year into figures per calendar year. A month-based method goes through month_method,
 * which checks the inputs, gets p from the start month, lets blended mix two neighbouring asset
 * years and ends in dep_finish. Callers with their own p enter at dep_straight_line_from, and
 * depByMethod picks a method by its code.
 */
#include "depreciation_common.h"
#include "flows_math.h"

namespace flows {

// Salvage must lie between 0 and cost and year must be whole and not negative. Life need only be
// positive, so fractional lives pass and a method that needs whole years tests for them itself.
ErrorCode dep_check(const DepInputs& in) {
    if (!bcd_is_finite(in.cost) || !bcd_is_finite(in.salvage) || is_negative(in.salvage) ||
        bcd_less(in.cost, in.salvage))
        return ERR_INVALID_INPUT;
    if (!bcd_is_finite(in.year) || is_negative(in.year) || !bcd_is_integer(in.year)) return ERR_INVALID_INPUT;
    if (!is_positive(in.life)) return ERR_INVALID_INPUT;
    return ERR_NONE;
}

DepResult dep_before_start(const DepInputs& in) { return DepResult{BCD_ZERO, in.cost, sub(in.cost, in.salvage)}; }

// A failure overwrites all three outputs, so a core may return early without setting out.
// Otherwise the book value is rebuilt from the depreciable value once a negligible remainder is
// cleared and before anything is rounded, so an asset written off in full ends at its salvage.
ErrorCode dep_finish(ErrorCode status, const DepInputs& in, DepResult& out) {
    if (error_is_failure(status)) {
        out.depreciation = out.book_value = out.depreciable_value = failed(status);
        return status;
    }
    bcd_zero_if_negligible(out.depreciable_value, in.cost);
    out.book_value = add(out.depreciable_value, in.salvage);
    bcd_zero_if_negligible(out.book_value, in.cost);
    const ErrorCode d = finish(ERR_NONE, out.depreciation);
    const ErrorCode b = finish(ERR_NONE, out.book_value);
    const ErrorCode v = finish(ERR_NONE, out.depreciable_value);
    return combine(d, combine(b, v));
}

ErrorCode dep_start_month(const BcdReal& start, BcdReal& p) {
    static constexpr BcdReal thirteen{KIND_POSITIVE, 1, 0, 0x01300000u};
    static constexpr BcdReal twelve{KIND_POSITIVE, 1, 0, 0x01200000u};
    // A fractional month is accepted. Start 4 gives p = 3/12 = 0.25, and the limit of 13 keeps p
    // below 1.
    if (!bcd_is_finite(start) || start.kind == KIND_DATE || bcd_less(start, BCD_ONE) || !bcd_less(start, thirteen))
        return ERR_INVALID_INPUT;
    p = div(sub(start, BCD_ONE), twelve);
    return ERR_NONE;
}

namespace {

using Core = ErrorCode (*)(const BcdReal&, const BcdReal&, const BcdReal&, const BcdReal&, DepResult&);

// Calendar year Y takes q of asset year Y and p = 1 - q of asset year Y - 1.
// A straight line whose last asset year is short (fractional life) has its
// shares of the last calendar years stretched to cover exactly that year.
ErrorCode blended(Core core, bool straight_line, const BcdReal& cost, const BcdReal& salvage, const BcdReal& life,
                  const BcdReal& year, const BcdReal& p_in, DepResult& out) {
    if (bcd_is_zero(p_in)) return core(cost, salvage, life, year, out);
    BcdReal p = p_in, q = sub(BCD_ONE, p_in);
    // Previous starts as the untouched asset, so in year 1 the p share adds 0 and the balances
    // count down from cost.
    DepResult current, previous{BCD_ZERO, cost, sub(cost, salvage)};
    ErrorCode status = core(cost, salvage, life, year, current);
    if (error_is_failure(status)) return status;
    const BcdReal year_before = sub(year, BCD_ONE);
    if (!bcd_equal(year, BCD_ONE)) {
        status = core(cost, salvage, life, year_before, previous);
        if (error_is_failure(status)) return status;
    }
    BcdReal short_part;
    bcd_frac_part(life, short_part);
    if (straight_line && !bcd_is_zero(short_part) && bcd_less(life, year)) {
        if (bcd_less(year_before, life)) {
            // Life 5.5 with q = 0.25: the short asset year lasts 0.5, so calendar year 6 takes
            // 0.25/0.5 = half of it. A q above 0.5 would pass 1 and is capped there.
            q = div(q, short_part);
            if (bcd_less(BCD_ONE, q)) q = BCD_ONE;
        } else if (bcd_less(sub(year_before, BCD_ONE), life)) {
            if (bcd_less_equal(add(short_part, p), BCD_ONE)) {
                p = BCD_ZERO;
            } else {
                // Takes what the year before left of the short asset year: for life 5.5 and q =
                // 0.25, year 7 gets 1 - 0.5 = 0.5. When the short part and p fit within one year,
                // it was used up already and p is 0.
                const BcdReal stretched = div(q, short_part);
                p = bcd_less_equal(stretched, BCD_ONE) ? sub(BCD_ONE, stretched) : BCD_ZERO;
            }
        }
    }
    const BcdReal taken = mul(q, current.depreciation);
    out.depreciation = add(taken, mul(p, previous.depreciation));
    // Previous holds the balances at the end of asset year Y - 1, whose p share is already off
    // them, so only the current year's share is subtracted.
    out.depreciable_value = sub(previous.depreciable_value, taken);
    out.book_value = sub(previous.book_value, taken);
    return ERR_NONE;
}

ErrorCode month_method(Core core, bool straight_line, const DepInputs& in, DepResult& out) {
    ErrorCode status = dep_check(in);
    BcdReal p;
    if (!error_is_failure(status)) status = dep_start_month(in.start, p);
    if (!error_is_failure(status)) {
        // Year 0 must not reach blended, which would ask the core for year -1.
        if (bcd_is_zero(in.year)) out = dep_before_start(in);
        else status = blended(core, straight_line, in.cost, in.salvage, in.life, in.year, p, out);
    }
    return dep_finish(status, in, out);
}

}  // namespace

// Does no checks and no rounding: the caller runs dep_check, answers year 0 itself and passes the
// result to dep_finish.
ErrorCode dep_straight_line_from(const BcdReal& cost, const BcdReal& salvage, const BcdReal& life, const BcdReal& year,
                                 const BcdReal& p, DepResult& out) {
    return blended(depSLYear, true, cost, salvage, life, year, p, out);
}

}  // namespace flows

using namespace flows;

ErrorCode depStraightLine(const DepInputs& in, DepResult& out) { return month_method(depSLYear, true, in, out); }

ErrorCode depSoyd(const DepInputs& in, DepResult& out) { return month_method(depSoydYear, false, in, out); }

ErrorCode depByMethod(int method, const DepInputs& in, DepResult& out) {
    switch (method) {
        case DEP_STRAIGHT_LINE: return depStraightLine(in, out);
        case DEP_SOYD: return depSoyd(in, out);
        case DEP_DECLINING_BALANCE: return depDecliningBalance(in, out);
        case DEP_DB_CROSSOVER: return depDbCrossover(in, out);
        case DEP_FRENCH_SL: return depFrenchSL(in, out);
        case DEP_AMORT_F: return depAmortF(in, out);
        default: return dep_finish(ERR_INVALID_INPUT, in, out);
    }
}
