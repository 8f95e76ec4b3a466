#pragma once
// Depreciation engines: the depreciation of one year of an asset's life, the
// remaining book value and the remaining depreciable value, by six methods.
// Year 1 may start in any month (Start 1 <= Start < 13, fractions allowed),
// or for the two French methods on any date (Start is then a date in the
// current format).
//
// Every method checks Cost >= Salvage and a whole Year >= 0 (Year 0 gives
// the values before the first year: no depreciation, RDV = Cost - Salvage,
// RBV = Cost); a failure gives ERR_INVALID_INPUT in all three outputs (each
// written as an invalid value carrying the code). On success the three
// values are rounded to 12 digits, and RDV and RBV become 0 when they are
// negligible against Cost (below 10^-6 of it).
#include "decimal/bcd_real.h"

struct DepInputs {
    BcdReal cost;
    BcdReal salvage;
    BcdReal life;  // years; > 0, and a whole number >= 1 where a method needs it
    BcdReal year;  // the year asked for, counted from 1
    BcdReal start;  // month number of the start, or a date (French methods)
    BcdReal factor;  // declining-balance factor in percent (200 = double)
    bool day_first;  // date format of a start date
};

struct DepResult {
    BcdReal depreciation;  // of the year asked for
    BcdReal book_value;  // RBV, remaining book value after that year
    BcdReal depreciable_value;  // RDV, remaining depreciable value after that year
};

// The methods, in the order of the method setting.
enum DepMethod : int {
    DEP_STRAIGHT_LINE = 0,
    DEP_SOYD = 1,
    DEP_DECLINING_BALANCE = 2,
    DEP_DB_CROSSOVER = 3,
    DEP_FRENCH_SL = 4,
    DEP_AMORT_F = 5,
};
constexpr int DEP_METHOD_COUNT = 6;

ErrorCode depStraightLine(const DepInputs& in, DepResult& out);
ErrorCode depSoyd(const DepInputs& in, DepResult& out);
ErrorCode depDecliningBalance(const DepInputs& in, DepResult& out);
ErrorCode depDbCrossover(const DepInputs& in, DepResult& out);
ErrorCode depFrenchSL(const DepInputs& in, DepResult& out);
ErrorCode depAmortF(const DepInputs& in, DepResult& out);

// The method chosen by index (ERR_INVALID_INPUT outside 0..5).
ErrorCode depByMethod(int method, const DepInputs& in, DepResult& out);

// Whole-year cores: asset years with year 1 beginning with the asset
// (Start 1), unrounded. depDbYear's last year takes the whole remaining
// depreciable value only with last_year_rule.
ErrorCode depSLYear(const BcdReal& cost, const BcdReal& salvage, const BcdReal& life, const BcdReal& year,
                    DepResult& out);
ErrorCode depSoydYear(const BcdReal& cost, const BcdReal& salvage, const BcdReal& life, const BcdReal& year,
                      DepResult& out);
ErrorCode depDbYear(const BcdReal& cost, const BcdReal& salvage, const BcdReal& life, const BcdReal& year,
                    const BcdReal& factor, bool last_year_rule, DepResult& out);
