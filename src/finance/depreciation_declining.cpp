#include "depreciation_common.h"
#include "flows_math.h"

namespace {

using namespace flows;

// Declining balance by calendar years. With the first year starting p into
// the calendar year (p > 0), year 1 takes q = 1 - p of a full year's
// depreciation and every later year the rate r = F/(100 L) of the book value
// B, the book value never falling below salvage: B_k = max(S, B_1 u^(k-1))
// with u = 1 - r. Years after the life take nothing.
struct DecliningBalance {
    const DepInputs& in;
    BcdReal p;
    BcdReal rate;
    BcdReal u;
    DepResult first;  // calendar year 1

    DecliningBalance(const DepInputs& inputs, const BcdReal& p_in) : in(inputs), p(p_in) {
        rate = div(shift10(in.factor, -2), in.life);
        u = sub(BCD_ONE, rate);
    }

    ErrorCode prepare() {
        if (bcd_is_zero(p)) return ERR_NONE;
        DepResult full;
        const ErrorCode status = depDbYear(in.cost, in.salvage, in.life, BCD_ONE, in.factor, false, full);
        if (error_is_failure(status)) return status;
        const BcdReal before_start = mul(p, full.depreciation);
        first.depreciation = sub(full.depreciation, before_start);
        first.depreciable_value = add(full.depreciable_value, before_start);
        first.book_value = add(full.book_value, before_start);
        return ERR_NONE;
    }

    // Book value after calendar year k >= 1 (p > 0).
    BcdReal book_after(const BcdReal& k) const {
        if (bcd_equal(k, BCD_ONE)) return first.book_value;
        if (!is_positive(u)) return in.salvage;
        BcdReal power;
        bcd_pow(u, sub(k, BCD_ONE), power);
        const BcdReal b = mul(first.book_value, power);
        return bcd_less(b, in.salvage) ? in.salvage : b;
    }

    // The values of calendar year k >= 1.
    ErrorCode year(const BcdReal& k, DepResult& out) const {
        if (bcd_is_zero(p)) return depDbYear(in.cost, in.salvage, in.life, k, in.factor, true, out);
        if (bcd_equal(k, BCD_ONE)) {
            out = first;
            return ERR_NONE;
        }
        if (bcd_less(in.life, k)) {
            BcdReal last;
            bcd_int_part(in.life, last);
            const BcdReal b = book_after(last);
            out = DepResult{BCD_ZERO, b, sub(b, in.salvage)};
            return ERR_NONE;
        }
        const BcdReal b = book_after(k);
        const BcdReal before = book_after(sub(k, BCD_ONE));
        out.depreciation = bcd_less(in.salvage, b) ? mul(before, rate) : sub(before, b);
        out.book_value = b;
        out.depreciable_value = sub(b, in.salvage);
        return ERR_NONE;
    }
};

ErrorCode check_inputs(const DepInputs& in, BcdReal& p) {
    ErrorCode status = dep_check(in);
    if (!error_is_failure(status) && (!bcd_is_finite(in.life) || bcd_less(in.life, BCD_ONE)))
        status = ERR_INVALID_INPUT;
    if (!error_is_failure(status) && !is_positive(in.factor)) status = ERR_INVALID_INPUT;
    if (!error_is_failure(status)) status = dep_start_month(in.start, p);
    return status;
}

// The crossover year is found by walking the calendar years, about a
// microsecond each: a schedule of more than this many years to walk (both
// Year and Life beyond it) is refused as invalid input, which keeps a key
// press near 10 ms at most instead of minutes for a Life of 1E9.
constexpr BcdReal kMostYearsWalked{KIND_POSITIVE, 4, 0, 0x01000000u};  // 10000

// Declining balance until the first year whose straight-line depreciation
// of the book value over the remaining life would be larger; from that
// year on, that straight line.
ErrorCode crossover(const DecliningBalance& db, const BcdReal& p, DepResult& out) {
    const DepInputs& in = db.in;
    if (bcd_less(kMostYearsWalked, in.year) && bcd_less(kMostYearsWalked, in.life)) return ERR_INVALID_INPUT;
    BcdReal book = in.cost, remaining_life = in.life;
    for (BcdReal k = BCD_ONE;; k = add(k, BCD_ONE)) {
        if (bcd_less(in.life, k)) return db.year(in.year, out);
        DepResult declining, straight;
        ErrorCode status = db.year(k, declining);
        if (error_is_failure(status)) return status;
        if (bcd_equal(k, BCD_ONE)) status = dep_straight_line_from(in.cost, in.salvage, in.life, BCD_ONE, p, straight);
        else status = depSLYear(book, in.salvage, remaining_life, BCD_ONE, straight);
        if (error_is_failure(status)) return status;
        if (bcd_less(declining.depreciation, straight.depreciation))
            return depSLYear(book, in.salvage, remaining_life, add(sub(in.year, k), BCD_ONE), out);
        if (bcd_equal(k, in.year)) {
            out = declining;
            return ERR_NONE;
        }
        book = declining.book_value;
        remaining_life = bcd_equal(k, BCD_ONE) ? sub(add(in.life, p), BCD_ONE) : sub(remaining_life, BCD_ONE);
    }
}

ErrorCode run(const DepInputs& in, bool with_crossover, DepResult& out) {
    BcdReal p;
    ErrorCode status = check_inputs(in, p);
    if (error_is_failure(status)) return status;
    DecliningBalance db(in, p);
    status = db.prepare();
    if (error_is_failure(status)) return status;
    if (bcd_is_zero(in.year)) {
        out = dep_before_start(in);
        return ERR_NONE;
    }
    return with_crossover ? crossover(db, p, out) : db.year(in.year, out);
}

}  // namespace

ErrorCode depDecliningBalance(const DepInputs& in, DepResult& out) { return dep_finish(run(in, false, out), in, out); }

ErrorCode depDbCrossover(const DepInputs& in, DepResult& out) { return dep_finish(run(in, true, out), in, out); }
