// Error numbering, names and messages.
#include <gtest/gtest.h>

#include <cstring>

#include "decimal/error_code.h"

namespace {

TEST(ErrorCode, Messages) {
    struct Case {
        int code;
        const char* name;
        // A hex escape in a literal swallows all hex digits that follow it. The escapes below end
        // because a space, '*' or '(' comes next; a message with a digit or a letter from A to F
        // there needs its literal split in two.
        const char* message;
    } cases[] = {
        {0, "ERR_NONE", ""},
        {1, "ERR_INEXACT", ""},
        {2, "ERR_UNDERFLOW", "ER: Underflow"},
        {4, "ERR_DIV_ZERO", "ER: X/0"},
        {6, "ERR_INF_TIMES_ZERO", "ER: \x9F*0"},
        {8, "ERR_SQRT_NEG", "ER: \x83(x<0)"},
        {9, "ERR_LN_ZERO", "ER: LN(0)"},
        {12, "ERR_ATRIG_RANGE", "ER: Trig\xB4 x>1"},
        {18, "ERR_OUT_OF_BOUNDS", "ER: Out Of Bounds"},
        {19, "", ""},
        {22, "", ""},
        {23, "ERR_INVALID_PCYR", "ER: Invalid P,C/YR"},
        {28, "ERR_MANY_SOLUTIONS", "ER: Mainy Solutions"},
        {31, "ERR_INF_RESULT", "ER: \x9F Result"},
        {32, "ERR_INSUFFICIENT_DATA", "ER: insufficient Data"},
        {35, "ERR_IRR_NOT_UNIQUE", "ER: Unique solution to IRR Not Found"},
        {44, "ERR_GAP_FOUND", "ER: Gap found"},
        {45, "", ""},
        {200, "", ""},
        {255, "", ""},
        {-1, "", ""},
    };
    // Codes without an entry must give an empty string and not a null pointer, which EXPECT_STREQ
    // tells apart.
    for (const auto& c : cases) {
        EXPECT_STREQ(c.name, error_name(c.code)) << c.code;
        EXPECT_STREQ(c.message, error_message(c.code)) << c.code;
    }
}

TEST(ErrorCode, EveryRaisedCodeHasAMessageAndName) {
    for (int code = 2; code <= 44; ++code) {
        // Codes 19 to 22 lie inside the range but have no entry, so the prefix checks would fail
        // on their empty strings.
        if (code >= 19 && code <= 22) continue;
        EXPECT_EQ(0, std::strncmp("ER: ", error_message(code), 4)) << code;
        EXPECT_EQ(0, std::strncmp("ERR_", error_name(code), 4)) << code;
    }
}

TEST(ErrorCode, FailureStartsAtTwo) {
    EXPECT_FALSE(error_is_failure(ERR_NONE));
    EXPECT_FALSE(error_is_failure(ERR_INEXACT));
    // 2 and 44 are the two ends of the failure codes, while 0 and 1 both come with a usable
    // result.
    EXPECT_TRUE(error_is_failure(ERR_UNDERFLOW));
    EXPECT_TRUE(error_is_failure(ERR_GAP_FOUND));
}

}  // namespace
