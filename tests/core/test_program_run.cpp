// Running programs: from the list and from bound keys, the ends of a run,
// loops with ISG and DSE, the six tests with GT and GF, labels and calls,
// R/S, PRINT and Disp, single steps, and a key stopping a program.
#include "scenario.h"

#include "programs/program_memory.h"

namespace {

// Keys a program into program 0 and returns to the list ("=" runs it).
#define PROGRAM(steps) "Macro input " steps " ON "

// In the expected bottom line a trailing "_" marks a number still being keyed, so "1_" shows that
// the run ended before the next digit was added; going on into a following 2 would give "12_". The
// STO and RCL case starts with 4 in memory 6, multiplies it by the keyed 3 and recalls 12.
const ScenarioCase RUNS[] = {
    {"= in the list runs the program", MODE_CHAIN, PROGRAM("2 + 3 =") "=", "", "5.00"},
    {"in RPN", MODE_RPN, PROGRAM("2 input 3 +") "=", "+", "5.00"},
    {"a bound key runs instead of keying", MODE_CHAIN, PROGRAM("up 7 down 2 * 3 =") "ON 7", "", "6.00"},
    {"unbound, the key keys again", MODE_CHAIN, PROGRAM("up 7 <- down 2 * 3 =") "ON 7", "", "7_"},
    {"an empty program runs nothing", MODE_CHAIN, "5 = Macro =", "", "5.00"},
    {"a run ends at the next program", MODE_CHAIN, PROGRAM("1") "down input 2 ON up =", "", "1_"},
    {"Stop ends it", MODE_CHAIN, PROGRAM("1 Stop 2") "=", "", "1_"},
    {"RTN without a call ends it", MODE_CHAIN, PROGRAM("1 RTN 2") "=", "", "1_"},
    {"a failing key ends it with its error", MODE_CHAIN, PROGRAM("1 / 0 = 5") "=", "ER: X/0", ""},
    {"a missing label", MODE_CHAIN, PROGRAM("1 Gto 4 4 2") "=", "ER: GTO", "1_"},
    {"PRINT shows its text", MODE_CHAIN, PROGRAM("5 PRINT input ON") "=", "Aa", "5_"},
    {"programs key STO and RCL arithmetic", MODE_CHAIN, "4 STO 6 " PROGRAM("3 STO * 6 RCL 6") "=", "", "12.00"},
};

// The counter reads as current value, then three decimals of final value, then an optional
// two-digit step. The body adds 1 to memory 2, so recalling it counts the passes. 1.010 loops
// until ISG reaches 11, which is past 10, and then skips the Gto: ten passes. 1.01002 goes 1, 3,
// 5, 7, 9 and stops at 11: five passes. 10.002 runs the body for 10 down to 3 and skips the Gto on
// reaching 2: eight passes.
const ScenarioCase LOOPS[] = {
    {"ISG 1.010 runs the body ten times", MODE_CHAIN,
     "1.010 STO 1 0 STO 2 " PROGRAM("Lbl 0 1 1 STO + 2 ISG 1 Gto 0 1 RCL 2") "=", "", "10.00"},
    {"and leaves the counter past its end", MODE_CHAIN,
     "1.010 STO 1 0 STO 2 " PROGRAM("Lbl 0 1 1 STO + 2 ISG 1 Gto 0 1 RCL 1") "=", "", "11.01"},
    {"ISG by two", MODE_CHAIN, "1.01002 STO 1 0 STO 2 " PROGRAM("Lbl 0 1 1 STO + 2 ISG 1 Gto 0 1 RCL 2") "=", "",
     "5.00"},
    {"DSE 5 counts to zero", MODE_CHAIN, "5 STO 1 0 STO 2 " PROGRAM("Lbl 0 1 1 STO + 2 DSE 1 Gto 0 1 RCL 2") "=", "",
     "5.00"},
    {"DSE down to a final value", MODE_CHAIN,
     "10.002 STO 1 0 STO 2 " PROGRAM("Lbl 0 1 1 STO + 2 DSE 1 Gto 0 1 RCL 2") "=", "", "8.00"},
};

// "a test b": GT jumps to Lbl 01 (keys 7) when true, else the program keys 5.
#define GT_TEST(a, test, b) PROGRAM(a " " test " " b " GT 0 1 5 Stop Lbl 0 1 7") "="
// Same layout as GT_TEST with the meaning reversed: 7 now means the test was false. The Stop is
// needed in both, since without it the fall-through path would run on past the label and key the 7
// as well.
#define GF_TEST(a, test, b) PROGRAM(a " " test " " b " GF 0 1 5 Stop Lbl 0 1 7") "="

// Each of the six comparisons appears once true and once false, and the four order tests include
// equal operands, the only place where < differs from <= and > from >=. In the algebraic case 2 +
// 3 must become 5 before the comparison; comparing just the 3 with 5 would give "5_". In the RPN
// cases the + or * after the test needs both operands still in place: 3 + 4 = 7 and 4 * 3 = 12.
const ScenarioCase TESTS[] = {
    {"3 = 3", MODE_CHAIN, GT_TEST("3", "?=", "3"), nullptr, "7_"},
    {"3 = 4", MODE_CHAIN, GT_TEST("3", "?=", "4"), nullptr, "5_"},
    {"3 != 4", MODE_CHAIN, GT_TEST("3", "?!=", "4"), nullptr, "7_"},
    {"3 != 3", MODE_CHAIN, GT_TEST("3", "?!=", "3"), nullptr, "5_"},
    {"3 < 4", MODE_CHAIN, GT_TEST("3", "?<", "4"), nullptr, "7_"},
    {"4 < 4", MODE_CHAIN, GT_TEST("4", "?<", "4"), nullptr, "5_"},
    {"4 <= 4", MODE_CHAIN, GT_TEST("4", "?<=", "4"), nullptr, "7_"},
    {"5 <= 4", MODE_CHAIN, GT_TEST("5", "?<=", "4"), nullptr, "5_"},
    {"4 >= 4", MODE_CHAIN, GT_TEST("4", "?>=", "4"), nullptr, "7_"},
    {"3 >= 4", MODE_CHAIN, GT_TEST("3", "?>=", "4"), nullptr, "5_"},
    {"5 > 4", MODE_CHAIN, GT_TEST("5", "?>", "4"), nullptr, "7_"},
    {"4 > 4", MODE_CHAIN, GT_TEST("4", "?>", "4"), nullptr, "5_"},
    {"GF jumps on false", MODE_CHAIN, GF_TEST("3", "?=", "4"), nullptr, "7_"},
    {"GF goes on on true", MODE_CHAIN, GF_TEST("3", "?=", "3"), nullptr, "5_"},
    {"the pending sum is completed first", MODE_ALGEBRAIC, GT_TEST("2 + 3", "?=", "5"), nullptr, "7_"},
    {"GT on a plain non-zero number", MODE_CHAIN, PROGRAM("2 GT 0 1 5 Stop Lbl 0 1 7") "=", nullptr, "7_"},
    {"GF on zero", MODE_CHAIN, PROGRAM("0 GF 0 1 5 Stop Lbl 0 1 7") "=", nullptr, "7_"},
    {"RPN: the test keeps Y and X, GT takes its result", MODE_RPN, PROGRAM("3 input 4 ?< GT 0 1 Stop Lbl 0 1 +") "=",
     nullptr, "7.00"},
    {"RPN: false", MODE_RPN, PROGRAM("4 input 3 ?< GT 0 1 * Stop Lbl 0 1 +") "=", nullptr, "12.00"},
};

// Lbl 01 .. Lbl 0n each call the next label; the deepest returns.
const ScenarioCase CALLS[] = {
    {"four calls deep", MODE_CHAIN,
     PROGRAM("Call 0 1 7 Stop Lbl 0 1 Call 0 2 RTN Lbl 0 2 Call 0 3 RTN Lbl 0 3 Call 0 4 RTN Lbl 0 4 RTN") "=", "",
     "7_"},
    {"a fifth call", MODE_CHAIN,
     PROGRAM("Call 0 1 7 Stop Lbl 0 1 Call 0 2 RTN Lbl 0 2 Call 0 3 RTN Lbl 0 3 Call 0 4 RTN Lbl 0 4 "
             "Call 0 5 RTN Lbl 0 5 RTN") "=",
     "ER: Call", nullptr},
    {"a call to a missing label", MODE_CHAIN, PROGRAM("Call 3 3 7") "=", "ER: GTO", nullptr},
    {"a label in another program", MODE_CHAIN, PROGRAM("Call 5 0 * 2 =") "down input Lbl 5 0 2 1 RTN ON up =", "",
     "42.00"},
};

// In the second case the 5 is still open for entry at the pause, so the 2 keyed by hand extends it
// to 52 and the resumed steps add 1, giving 53. In the last case the 5 is closed by "=" before the
// pause, and resuming after a visit to the list gives 5 + 1 = 6.
const ScenarioCase RUN_STOP[] = {
    {"R/S in a program pauses it", MODE_CHAIN, PROGRAM("5 R/S + 1 =") "=", "", "5_"},
    {"R/S goes on with the keys between", MODE_CHAIN, PROGRAM("5 R/S + 1 =") "= 2 rs", "", "53.00"},
    {"R/S with nothing waiting", MODE_CHAIN, "5 = rs", "", "5.00"},
    {"the editor's step is no place to go on from", MODE_CHAIN, PROGRAM("1 2") "ON rs", "", "0.00"},
    {"a paused program survives the list", MODE_CHAIN, PROGRAM("5 = R/S + 1 =") "= Macro down ON rs", "", "6.00"},
};

TEST(ProgramRun, Runs) { run_scenarios(RUNS); }
TEST(ProgramRun, Loops) { run_scenarios(LOOPS); }
TEST(ProgramRun, Tests) { run_scenarios(TESTS); }
// The first case must unwind all four levels through their RTNs before the 7 is keyed. In the case
// that crosses programs, the label supplies 21 and the return must land back in program 0, where *
// 2 makes 42.
TEST(ProgramRun, Calls) { run_scenarios(CALLS); }
TEST(ProgramRun, RunStop) { run_scenarios(RUN_STOP); }

TEST(ProgramRun, EndsWithNothingLeftToContinue) {
    Scenario s;
    s.keys(PROGRAM("1 Stop") "=");
    EXPECT_EQ(s.state.prgm_step, PRGM_STEP_NONE);
    EXPECT_FALSE(flag_test(s.state, FLAG_RUNNING));
    // Unlike Stop above, R/S must leave a step to resume from.
    s.keys(PROGRAM("5 R/S 1") "=");
    EXPECT_EQ(s.state.prgm_current, PRGM_CURRENT_RUNNING);
    EXPECT_NE(s.state.prgm_step, PRGM_STEP_NONE);
    // The full reset leaves nothing to go on from: R/S does nothing.
    s.keys("Reset up input input rs");
    EXPECT_EQ(s.state.prgm_step, PRGM_STEP_NONE);
    // Had rs resumed the paused run, the digit after R/S would have been keyed here.
    EXPECT_EQ(s.bottom(), "0.00");
}

// The loop has no exit of its own, so the keys call that starts it returns only because a key
// arrives in the middle of the run.
TEST(ProgramRun, AKeyStopsALoopAndIsNotPerformed) {
    Scenario s;
    // Memory 2 is zeroed first so that a non-zero value at the end proves the body ran.
    s.keys("0 STO 2 " PROGRAM("Lbl 0 1 1 STO + 2 Gto 0 1"));
    int checks = 0;
    // The hook is called whenever the queue is looked at. Comparing with == puts in exactly one
    // key, so an empty queue afterwards shows that the run consumed it.
    s.host.on_queue_check = [&checks](ScriptedHost& h) {
        if (++checks == 5000) h.queue.push_back(KEY_9);
    };
    s.keys("=");
    EXPECT_GE(checks, 5000);
    EXPECT_TRUE(s.host.queue.empty());
    EXPECT_FALSE(flag_test(s.state, FLAG_RUNNING));
    EXPECT_EQ(s.state.prgm_step, PRGM_STEP_NONE);
    EXPECT_EQ(s.bottom().find('9'), std::string::npos);  // the 9 was not keyed
    s.host.on_queue_check = nullptr;
    // How many passes fit before the key arrives is not fixed, so the sum is only checked to be
    // non-zero.
    s.keys("ON RCL 2");
    EXPECT_NE(s.bottom(), "0.00");
}

TEST(ProgramRun, DispPausesUnlessTheKeyCameFromTheTestInterface) {
    Scenario s;
    s.keys(PROGRAM("1 Disp 3 2"));
    s.keys("=");
    EXPECT_EQ(s.host.slept_ms, 600);
    // The 3 belongs to Disp and the 2 is the next key. It extends the 1, so the pause does not
    // close the number being entered.
    EXPECT_EQ(s.bottom(), "12_");
    s.host.slept_ms = 0;
    flag_set(s.state, FLAG_REMOTE_KEY);
    s.keys("ON Macro =");
    EXPECT_EQ(s.host.slept_ms, 0);
    EXPECT_EQ(s.bottom(), "12_");
    // A key during the pause ends it and stops the program.
    flag_clear(s.state, FLAG_REMOTE_KEY);
    // slept_ms adds up over sleeps and is still 0 from the run before; the exact match with 100
    // depends on that starting point.
    s.host.on_sleep = [](ScriptedHost& h) {
        if (h.slept_ms == 100) h.queue.push_back(KEY_5);
    };
    s.keys("ON Macro =");
    EXPECT_EQ(s.host.slept_ms, 100);
    EXPECT_TRUE(s.host.queue.empty());
    // Neither the program's 2 nor the 5 that was pressed has been added to the 1.
    EXPECT_EQ(s.bottom(), "1_");
}

TEST(ProgramRun, SingleSteps) {
    Scenario s;
    s.keys(PROGRAM("2 + 3 ="));
    s.keys("@108");  // from the list: the first step
    // The running flag stays set between single steps, not just while a step is performed.
    EXPECT_TRUE(flag_test(s.state, FLAG_RUNNING));
    EXPECT_EQ(s.bottom(), "2_");
    s.keys("@102");  // shows the next step without performing it
    EXPECT_EQ(s.bottom(), "2_");
    // Two steps, the + and the 3, which leaves just the "=" for rs.
    s.keys("@108 @108");
    EXPECT_EQ(s.bottom(), "3_");
    s.keys("rs");  // the rest at once
    EXPECT_EQ(s.bottom(), "5.00");
    EXPECT_FALSE(flag_test(s.state, FLAG_RUNNING));
    EXPECT_EQ(s.state.prgm_step, PRGM_STEP_NONE);
    // Stepping past the end ends the run.
    s.keys("Macro @108 @108 @108 @108 @108");
    // The program has four steps, so the fifth press finds nothing to perform and ends the run.
    EXPECT_FALSE(flag_test(s.state, FLAG_RUNNING));
    EXPECT_EQ(s.state.prgm_step, PRGM_STEP_NONE);
}

}  // namespace
