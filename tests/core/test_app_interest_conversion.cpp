// Interest conversion through its keys: nominal and effective rates both
// ways, continuous compounding, the compounding periods found by the root
// solver (its outcomes: a root, a pair with no solution, a pair where the
// solver finds no zero, a stop), the register it works on in each TVM mode,
// the refused inputs and the reset. Expected values: 100 ((1 + 0.12/12)^12
// - 1) and 100 (e^0.12 - 1) evaluated with mpmath; the periods that turn
// the 12-digit pair (12, 12.6825030132) into each other are 12.0000000005446.
#include "scenario.h"

namespace {

#define ALL "Mode 1 chs input ON "
#define CANADA "Mode up input ON "
#define NOMINAL "IConv "
#define EFFECTIVE "IConv down "
#define PERIODS "IConv down down "

const ScenarioCase MENU[] = {
    {"IConv opens on Nom. %", MODE_CHAIN, "IConv", "Nom. %", "0.00"},
    {"Eff. %", MODE_CHAIN, EFFECTIVE, "Eff. %", "0.00"},
    {"C/YR shows P/YR", MODE_CHAIN, "4 P/Yr " PERIODS, "C/YR", "4.00"},
    {"in TVM Canada it shows C/YR", MODE_CHAIN, CANADA "P/Yr down 2 input " PERIODS, "C/YR", "2.00"},
    {"Nom. % is I/YR", MODE_CHAIN, "7 I/Yr " NOMINAL, "Nom. %", "7.00"},
    {"and stores into it", MODE_CHAIN, NOMINAL "7 input ON RCL I/Yr", "I/YR =", "7.00"},
    {"C/YR stores into P/YR", MODE_CHAIN, PERIODS "4 input ON RCL P/Yr", "P/YR =", "4.00"},
    {"or into C/YR in TVM Canada", MODE_CHAIN, CANADA PERIODS "4 input ON P/Yr down", "C/YR", "4.00"},
    {"leaving P/YR", MODE_CHAIN, CANADA PERIODS "4 input ON P/Yr", "P/YR", "12.00"},
    {"C/YR 0 is continuous compounding", MODE_CHAIN, PERIODS "0 input", "C/YR", "0.00"},
};

const ScenarioCase RATES[] = {
    {"effective from nominal", MODE_CHAIN, ALL NOMINAL "12 input down =", "Eff. %", "12.6825030132"},
    {"continuous", MODE_CHAIN, ALL NOMINAL "12 input down down 0 input up =", "Eff. %", "12.7496851579"},
    {"nominal from effective", MODE_CHAIN, ALL EFFECTIVE "12.6825030132 input up =", "Nom. %", "12"},
    {"nominal from continuous", MODE_CHAIN, ALL EFFECTIVE "12.7496851579 input down 0 input up up =", "Nom. %", "12"},
    {"four a year in TVM Canada", MODE_CHAIN, ALL CANADA PERIODS "4 input up up 8 input down =", "Eff. %", "8.243216"},
    {"in RPN", MODE_RPN, ALL NOMINAL "12 input down =", "Eff. %", "12.6825030132"},
    {"the result is kept", MODE_CHAIN, ALL NOMINAL "12 input down = ON IConv down", "Eff. %", "12.6825030132"},
    {"a rate at -100 or below is refused", MODE_CHAIN, NOMINAL "100 chs input", "ER: Invalid Input", ""},
    {"above -100 is taken", MODE_CHAIN, NOMINAL "99.5 chs input", "Nom. %", "-99.50"},
    {"a negative C/YR is refused", MODE_CHAIN, PERIODS "1 chs input", "ER: Invalid Input", ""},
    {"a fractional C/YR is refused", MODE_CHAIN, PERIODS "2.5 input", "ER: Invalid Input", ""},
};

const ScenarioCase PERIODS_SOLVED[] = {
    {"C/YR from the pair", MODE_CHAIN, ALL NOMINAL "12 input down 12.6825030132 input down =", "C/YR", "12.0000000005"},
    {"stored into P/YR, not rounded", MODE_CHAIN, ALL NOMINAL "12 input down 12.6825030132 input down = ON RCL P/Yr",
     "P/YR =", "12.0000000005"},
    {"then the rates refuse it", MODE_CHAIN,
     NOMINAL "12 input down 12.6825030132 input down = up =", "ER: Invalid P,C/YR", ""},
    {"one period", MODE_CHAIN, NOMINAL "8 input down 8 input down =", "C/YR", "1.00"},
    {"negative rates", MODE_CHAIN, ALL NOMINAL "10 chs input down 9.6312109375 chs input down =", "C/YR", "4"},
    {"an effective rate below the nominal one", MODE_CHAIN, NOMINAL "12 input down 11 input down =", "ER: No Solution",
     ""},
    {"above the continuous one", MODE_CHAIN, NOMINAL "12 input down 12.75 input down =", "ER: No Solution", ""},
    {"rates of opposite signs", MODE_CHAIN, NOMINAL "12 input down 5 chs input down =", "ER: No Solution", ""},
    // The root lies near 5.9E9, where f is flat to the last digit: the
    // solver ends on an extremum.
    {"a root beyond the solver's reach", MODE_CHAIN,
     NOMINAL "12 input down 12.7496851578 input down =", "ER: No Solution", ""},
    {"a failure keeps the register", MODE_CHAIN, NOMINAL "12 input down 11 input down = up down", "C/YR", "12.00"},
};

const ScenarioCase RESET[] = {
    {"Reset opens on IConv", MODE_CHAIN, NOMINAL "Reset", "IConv", ""},
    {"and returns to the menu", MODE_CHAIN, NOMINAL "5 input Reset input", "Nom. %", "0.00"},
    {"Eff. % is 0", MODE_CHAIN, EFFECTIVE "5 input Reset input", "Eff. %", "0.00"},
    {"P/YR is 12", MODE_CHAIN, "4 P/Yr " PERIODS "Reset input", "C/YR", "12.00"},
    {"the message", MODE_CHAIN, "Reset down input", "IConv. Reset", nullptr},
};

TEST(InterestConversionApplication, Menu) { run_scenarios(MENU); }
TEST(InterestConversionApplication, Rates) { run_scenarios(RATES); }
TEST(InterestConversionApplication, PeriodsBySolver) { run_scenarios(PERIODS_SOLVED); }
TEST(InterestConversionApplication, Reset) { run_scenarios(RESET); }

// A key waiting stops the solver.
TEST(InterestConversionApplication, KeyWaitingStopsTheSolver) {
    Scenario s;
    s.keys(NOMINAL "12 input down 12.6825030132 input down");
    s.host.queue.push_back(KEY_5);
    s.keys("=");
    EXPECT_EQ(s.top(), "ER: User Abort");
    EXPECT_EQ(s.state.tvm_pyr.hi, packed_small_int(12).hi);
}

}  // namespace
