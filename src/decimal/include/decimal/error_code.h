#pragma once
// The one numbering of calculator errors. 0 and 1 mean success (1 only
// records that a result lost digits); 2 and above are errors with an
// "ER:" message that reads the same in every display language.
#include <cstdint>

enum ErrorCode : std::uint8_t {
    ERR_NONE = 0,
    ERR_INEXACT = 1,
    ERR_UNDERFLOW = 2,
    ERR_OVERFLOW = 3,
    ERR_DIV_ZERO = 4,
    ERR_ZERO_DIV_ZERO = 5,
    ERR_INF_TIMES_ZERO = 6,
    ERR_INF_DIV_INF = 7,
    ERR_SQRT_NEG = 8,
    ERR_LN_ZERO = 9,
    ERR_LN_NEG = 10,
    ERR_FACT_NEG = 11,
    ERR_ATRIG_RANGE = 12,
    ERR_ONE_POW_INF = 13,
    ERR_NEG_POW_INF = 14,
    ERR_INF_POW_ZERO = 15,
    ERR_INF_POW_FRAC = 16,
    ERR_NEG_POW_FRAC = 17,
    ERR_OUT_OF_BOUNDS = 18,
    // 19 to 22 are reserved and never raised
    ERR_INVALID_PCYR = 23,
    ERR_INVALID_INPUT = 24,
    ERR_INVALID_IPCT = 25,
    ERR_NO_SOLUTION = 26,
    ERR_MANY_OR_NO_SOLUTIONS = 27,
    ERR_MANY_SOLUTIONS = 28,
    ERR_INVALID_N = 29,
    ERR_USER_ABORT = 30,
    ERR_INF_RESULT = 31,
    ERR_INSUFFICIENT_DATA = 32,
    ERR_NO_PAYBACK = 33,
    ERR_IRR0 = 34,
    ERR_IRR_NOT_UNIQUE = 35,
    ERR_STACK = 36,
    ERR_PARENTHESIS = 37,
    ERR_INSUFFICIENT_MEMORY = 38,
    ERR_NO_SOLUTION_FOUND = 39,
    ERR_BAD_GUESSES = 40,
    ERR_EXTREMUM_FOUND = 41,
    ERR_CONSTANT_FUNCTION = 42,
    ERR_POLE_FOUND = 43,
    ERR_GAP_FOUND = 44,
};

constexpr int ERR_LAST_WITH_TEXT = 44;

// A status is a failure exactly when it is 2 or above.
constexpr bool error_is_failure(int code) { return code >= ERR_INEXACT + 1; }

// Symbolic name of a code ("ERR_DIV_ZERO"), or "" for a code without one.
const char* error_name(int code);

// The "ER:" message of a code in the display's character set (0x9F infinity,
// 0x83 square root, 0xB4 superscript minus one); "" for codes 0, 1, 19..22
// and anything above 44. These texts are also the display-text table's
// entries -231 ... -273, which reads them from here.
const char* error_message(int code);
