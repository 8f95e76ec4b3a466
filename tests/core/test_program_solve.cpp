// SOLVE: a program as the equation, memory n as the variable and its one
// guess, the answer in memory n and X, the solver's failures, and the keys
// that end or stop it. The roots were computed with mpmath (sqrt(2) =
// 1.414213562373095..., the real root of x^3 - x - 1 = 1.324717957244746...).
#include <algorithm>

#include "scenario.h"

#include "decimal/packed_real.h"

namespace {

// Program 0 keyed, then back in the base display with all digits shown.
#define EQUATION(steps) "Mode 1 chs input ON Macro input " steps " ON ON "

const ScenarioCase SOLVE[] = {
    {"Mem 3 x Mem 3 - 2 from Mem 3 = 1", MODE_CHAIN, EQUATION("RCL 3 * RCL 3 - 2 =") "1 STO 3 solve 3", "",
     "1.41421356237"},
    {"the answer is in Mem 3 too", MODE_CHAIN, EQUATION("RCL 3 * RCL 3 - 2 =") "1 STO 3 solve 3 Memory down down",
     "Mem 3", "1.41421356237"},
    {"x^3 - x - 1", MODE_CHAIN, EQUATION("RCL 1 y^x 3 - RCL 1 - 1 =") "1 STO 1 solve 1", "", "1.32471795724"},
    {"in RPN", MODE_RPN, EQUATION("RCL 3 x^2 2 -") "1 STO 3 solve 3", nullptr, "1.41421356237"},
    {"a held-shift digit chooses too", MODE_CHAIN, EQUATION("RCL 3 * RCL 3 - 2 =") "1 STO 3 solve @117", "",
     "1.41421356237"},
    {"from the list: its program", MODE_CHAIN,
     EQUATION("5 =") "Macro down input RCL 3 * RCL 3 - 2 = ON 1 STO 3 solve 3", "", "1.41421356237"},
    {"a digit bound to a program still chooses", MODE_CHAIN, EQUATION("up 4 down RCL 4 * RCL 4 - 2 =") "solve 4", "",
     "1.41421356237"},
    {"STO and a bound digit store", MODE_CHAIN, EQUATION("up 4 down 7 =") "3 STO 4 RCL 4", "", "3"},
    {"a constant program", MODE_CHAIN, EQUATION("5 =") "solve 3", "ER: Constant Function", ""},
    {"gives 0", MODE_CHAIN, EQUATION("5 =") "solve 3 ON RCL 3", "", "0"},
    {"x^2 + 1 has no root", MODE_CHAIN, EQUATION("RCL 3 x^2 + 1 =") "solve 3", "ER: Extremum Found", ""},
    {"SOLVE shows itself", MODE_CHAIN, "solve", "SOLVE", nullptr},
    {"a key that is no digit ends it", MODE_CHAIN, "5 = solve + 1 =", "", "1.00"},
};

TEST(ProgramSolve, Equations) { run_scenarios(SOLVE); }

TEST(ProgramSolve, AKeyStopsAnEquationThatNeverEnds) {
    Scenario s;
    s.keys(EQUATION("Lbl 0 1 Gto 0 1") "2 STO 4");
    const PackedReal x = s.state.reg_x;
    int checks = 0;
    s.host.on_queue_check = [&checks](ScriptedHost& h) {
        if (++checks == 1000) h.queue.push_back(KEY_7);
    };
    s.keys("solve 4");
    EXPECT_EQ(s.top(), "ER: User Abort");
    EXPECT_TRUE(s.host.queue.empty());  // the 7 is not keyed
    EXPECT_FALSE(flag_test(s.state, FLAG_RUNNING));
    EXPECT_EQ(packed_word(s.state.reg_x), packed_word(x));  // X keeps its value
}

TEST(ProgramSolve, ALongSearchShowsTheStopPrompt) {
    Scenario s;
    s.keys(EQUATION("1 / RCL 3 =") "1 STO 3 solve 3");
    // 1/x from 1 runs away toward 1E499 in some three hundred steps. The
    // 200th look at the keyboard asks for the fast clock and shows
    // "ON->Stop"; inside the emulator the search still goes on to its end,
    // where SOLVE shows the last point.
    EXPECT_EQ(std::count(s.host.clock_rates.begin(), s.host.clock_rates.end(), 10000000u), 1);
    EXPECT_EQ(s.bottom(), "1.45989166621E499");
}

TEST(ProgramSolve, ProgramKeysNeedTheExtendedFeatures) {
    Scenario s;
    s.host.extended = false;
    s.keys("5 = Macro");
    EXPECT_EQ(s.bottom(), "5.00");  // the program list did not open
    s.keys("solve 3");
    EXPECT_FALSE(flag_test(s.state, FLAG_SOLVE));
    EXPECT_EQ(s.bottom(), "3_");  // the 3 is a digit
}

}  // namespace
