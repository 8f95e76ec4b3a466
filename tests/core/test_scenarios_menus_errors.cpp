// Errors in the menus: refused inputs, failing values of rows, stored
// failures shown with their row's label, error texts that stay English, and
// the next key clearing them.
#include "scenario.h"

#include "menus/menu.h"

namespace {

const ScenarioCase CASES[] = {
    {"a refused FIX", MODE_CHAIN, "Mode 13 input", "ER: Invalid Input", ""},
    {"the next key clears it and acts", MODE_CHAIN, "Mode 13 input down", "Degree", ""},
    {"the refused value is not stored", MODE_CHAIN, "Mode 13 input ON Mode", "FIX", "2.00"},
    {"a failing row in the hyperbolic list", MODE_CHAIN, "0.5 Math down input down down down down",
     "COSH\xB4: ER: Out Of Bounds", ""},
    {"inverse sine out of range", MODE_CHAIN, "2 Math input down", nullptr, ""},
    {"errors stay English in German", MODE_CHAIN, "Mode up up up up input input 1 / 0 =", "ER: X/0", ""},
    {"German labels", MODE_CHAIN, "Mode up up up up input input down", "Taggenau", ""},
    {"Spanish reset message", MODE_CHAIN, "Mode up up up up input input input ON Reset up up up up input", "Borr.Mem.",
     nullptr},
    {"an error inside a calculation in RPN keeps the menu", MODE_RPN, "Memory 1 enter 0 /", "ER: X/0", ""},
    {"and the next key shows the row again", MODE_RPN, "Memory 1 enter 0 / down", "Mem 2", "0.00"},
};

TEST(ScenariosMenusErrors, Table) { run_scenarios(CASES); }

TEST(ScenariosMenusErrors, StoredFailureShowsWithItsLabel) {
    Scenario s;
    s.state.mem[1] = PackedReal{ERR_NO_SOLUTION, 0x40000000u};
    s.keys("Memory");
    EXPECT_EQ(s.top(), "Mem 1: ER: No Solution");
    EXPECT_EQ(s.bottom(), "");
    s.keys("down up");  // shown again each time the row comes back
    EXPECT_EQ(s.top(), "Mem 1: ER: No Solution");
    s.state.language = 1;  // the error text stays English
    s.keys("down up");
    EXPECT_EQ(s.top(), "Mem 1: ER: No Solution");
}

TEST(ScenariosMenusErrors, RoundedResultsShowNoError) {
    Scenario s;
    s.keys("Mode 2 / 3 input");
    EXPECT_EQ(s.state.error, ERR_INVALID_INPUT);  // 0.67 is no number of decimals
    s.keys("3 Math down down down down");
    EXPECT_EQ(s.top(), "LOG");
    EXPECT_EQ(s.bottom(), "0.48");  // log 3 lost digits: still no error
}

}  // namespace
