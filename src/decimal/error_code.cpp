/*
 * Turns a numeric error code into its identifier or its display text. Both lookups share a range
 * check, then index one constant table by the code itself.
 */
#include "decimal/error_code.h"

namespace {

struct ErrorText {
    const char* name;
    const char* message;  // display character set: 0x9F infinity, 0x83 root, 0xB4 superscript -1
};

// A row's position is its code, so rows must follow the numeric order of the ERR_ values; the
// empty rows keep later codes in place. A \x escape takes in every hex digit after it, so a 0-9 or
// A-F directly behind one needs a split literal.
constexpr ErrorText kErrors[ERR_LAST_WITH_TEXT + 1] = {
    {"ERR_NONE", ""},
    {"ERR_INEXACT", ""},
    {"ERR_UNDERFLOW", "ER: Underflow"},
    {"ERR_OVERFLOW", "ER: Overflow"},
    {"ERR_DIV_ZERO", "ER: X/0"},
    {"ERR_ZERO_DIV_ZERO", "ER: 0/0"},
    {"ERR_INF_TIMES_ZERO", "ER: \x9F*0"},
    {"ERR_INF_DIV_INF", "ER: \x9F/\x9F"},
    {"ERR_SQRT_NEG", "ER: \x83(x<0)"},
    {"ERR_LN_ZERO", "ER: LN(0)"},
    {"ERR_LN_NEG", "ER: LN(x<0)"},
    {"ERR_FACT_NEG", "ER: (x<0)!"},
    {"ERR_ATRIG_RANGE", "ER: Trig\xB4 x>1"},
    {"ERR_ONE_POW_INF", "ER: 1^\x9F"},
    {"ERR_NEG_POW_INF", "ER: (x<0)^\x9F"},
    {"ERR_INF_POW_ZERO", "ER: \x9F^0"},
    {"ERR_INF_POW_FRAC", "ER: \x9F^(Frac)"},
    {"ERR_NEG_POW_FRAC", "ER: (x<0)^(Frac)"},
    {"ERR_OUT_OF_BOUNDS", "ER: Out Of Bounds"},
    {"", ""},
    {"", ""},
    {"", ""},
    {"", ""},
    {"ERR_INVALID_PCYR", "ER: Invalid P,C/YR"},
    {"ERR_INVALID_INPUT", "ER: Invalid Input"},
    {"ERR_INVALID_IPCT", "ER: Invalid I%"},
    {"ERR_NO_SOLUTION", "ER: No Solution"},
    {"ERR_MANY_OR_NO_SOLUTIONS", "ER: Many or No Solutions"},
    {"ERR_MANY_SOLUTIONS", "ER: Mainy Solutions"},
    {"ERR_INVALID_N", "ER: Invalid N"},
    {"ERR_USER_ABORT", "ER: User Abort"},
    {"ERR_INF_RESULT", "ER: \x9F Result"},
    {"ERR_INSUFFICIENT_DATA", "ER: insufficient Data"},
    {"ERR_NO_PAYBACK", "ER: No Payback"},
    {"ERR_IRR0", "ER: Irr0"},
    {"ERR_IRR_NOT_UNIQUE", "ER: Unique solution to IRR Not Found"},
    {"ERR_STACK", "ER: Stack"},
    {"ERR_PARENTHESIS", "ER: Parenthesis"},
    {"ERR_INSUFFICIENT_MEMORY", "ER: Insufficient Memory"},
    {"ERR_NO_SOLUTION_FOUND", "ER: No Solution Found"},
    {"ERR_BAD_GUESSES", "ER: Bad Guesses"},
    {"ERR_EXTREMUM_FOUND", "ER: Extremum Found"},
    {"ERR_CONSTANT_FUNCTION", "ER: Constant Function"},
    {"ERR_POLE_FOUND", "ER: Pole Found"},
    {"ERR_GAP_FOUND", "ER: Gap found"},
};

// The code is a signed int, so a negative one must be stopped before it indexes ahead of the
// table.
bool has_entry(int code) { return code >= 0 && code <= ERR_LAST_WITH_TEXT; }

}  // namespace

const char* error_name(int code) { return has_entry(code) ? kErrors[code].name : ""; }

// ERR_NONE and ERR_INEXACT also give an empty string, so an empty message alone does not mark an
// unknown code.
const char* error_message(int code) { return has_entry(code) ? kErrors[code].message : ""; }
