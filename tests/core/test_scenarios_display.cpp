// Key sequences and the two display lines they leave: labels of the base
// menu's rows, error texts over a blank number line, values as displayed.
#include "scenario.h"

namespace {

const ScenarioCase CASES[] = {
    {"Down shows Ans 1 with X", MODE_CHAIN, "5 + 3 = down", "Ans 1", "8.00"},
    {"Ans 2 shows Y", MODE_CHAIN, "5 + 3 = down down", "Ans 2", "0.00"},
    {"back on the first row", MODE_CHAIN, "5 + 3 = down up", "", "8.00"},
    {"division by zero", MODE_CHAIN, "1 / 0 =", "ER: X/0", ""},
    {"root of a negative", MODE_CHAIN, "2 chs sqrt",
     "ER: \x83"
     "(x<0)",
     ""},
    {"the key after an error is performed", MODE_CHAIN, "1 / 0 = 7", "", "7_"},
    {"FIX 2 of 1/3", MODE_CHAIN, "1 / 3 =", nullptr, "0.33"},
    {"grouping while keying", MODE_CHAIN, "1234567.5", nullptr, "1,234,567.5_"},
    {"EEX alone keys the 1", MODE_CHAIN, "EEX 5", nullptr, "1E5_"},
    {"RPN result", MODE_RPN, "3 enter 4 +", nullptr, "7.00"},
};

TEST(ScenariosDisplay, Table) { run_scenarios(CASES); }

}  // namespace
