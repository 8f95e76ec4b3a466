// Time value of money through its keys: storing, solving and showing the
// five registers, N in years, P/YR in both TVM modes with the P/YR and C/YR
// menu, Begin mode, a zero rate, every error the solves report, and the
// TVM reset. Expected values come from the TVM equation evaluated at 40
// digits with mpmath, outside the calculator; the true value is given where
// the display rounds it.
#include "scenario.h"

#include "menus/menu.h"

namespace {

// All digits shown, then the 30-year loan: 360 payments at 6.5 %, 200,000
// borrowed, nothing left at the end.
#define ALL "Mode 1 chs input ON "
// Each number is stored by the key behind it. The last store leaves the sequence flag set, so a
// TVM key pressed next solves. PV is positive as money received, which makes the payment come out
// negative.
#define LOAN "360 N 6.5 I/Yr 200000 PV 0 FV "
// INPUT on the last Mode row toggles between the two TVM modes, so using these keys a second time
// goes back to TVM Standard.
#define CANADA "Mode up input ON "

// A solved value is stored to 12 digits and later solves start from it, which is where the small
// drift in the rate, N and PV comes from. *P/Yr pressed in sequence solves N as well, keeps it in
// periods and divides just for the display: 359.999999996 / 12 = 29.9999999997. With an operator
// waiting the solved payment becomes its operand: 5 + (-1264.14) = -1259.14.
const ScenarioCase MORTGAGE[] = {
    {"PMT solves", MODE_CHAIN, ALL LOAN "PMT", "PMT =", "-1,264.13604699"},  // -1264.136046986
    {"in FIX 2", MODE_CHAIN, LOAN "PMT", "PMT =", "-1,264.14"},
    {"in RPN", MODE_RPN, ALL LOAN "PMT", "PMT =", "-1,264.13604699"},
    // The stored payment has 12 digits; the rate that pays it exactly is
    // 6.50000000003096, so the last digit shows.
    {"I/YR back from the payment", MODE_CHAIN, ALL LOAN "PMT I/Yr", "I/YR =", "6.50000000003"},
    {"N back", MODE_CHAIN, ALL LOAN "PMT N", "N =", "359.999999996"},  // 359.999999996427
    {"PV back", MODE_CHAIN, ALL LOAN "PMT PV", "PV =", "200,000.000001"},  // 200000.000000644
    {"*P/Yr shows N in years", MODE_CHAIN, ALL LOAN "PMT *P/Yr", "N =", "29.9999999997"},
    {"N itself stays in periods", MODE_CHAIN, ALL LOAN "PMT *P/Yr RCL N", "N =", "359.999999996"},
    {"a key solves again and again", MODE_CHAIN, ALL LOAN "PMT PMT PMT", "PMT =", "-1,264.13604699"},
    {"the solved value is the operand", MODE_CHAIN, LOAN "PMT * 12 =", "", "-15,169.63"},
    {"in RPN too", MODE_RPN, LOAN "PMT 12 *", "*", "-15,169.63"},
    {"an operator waiting makes a TVM key solve", MODE_CHAIN, LOAN "5 + PMT =", "", "-1,259.14"},
    {"and the next TVM key solves too", MODE_CHAIN, LOAN "5 + PMT N", "N =", "360.00"},
};

// Keying a number ends the sequence, so the next TVM key stores even right after a solve. STO
// forces a store where the plain key would solve: "5 PV STO FV" puts 5 into FV. *P/Yr multiplies a
// stored number by P/YR, 30 * 12 = 360 periods, and divides when recalling. In a menu the TVM key
// takes the value of the current row, here the 2 of Mode's first row.
const ScenarioCase STORING[] = {
    {"a keyed number is stored and shown", MODE_CHAIN, "1000 PV", "PV =", "1,000.00"},
    {"and kept", MODE_CHAIN, "1000 PV 5 + 2 = RCL PV", "PV =", "1,000.00"},
    {"a number keyed after a solve is stored", MODE_CHAIN, LOAN "PMT 1000 PMT RCL PMT", "PMT =", "1,000.00"},
    {"a result is stored", MODE_CHAIN, "2 * 3 = PV RCL PV", "PV =", "6.00"},
    {"STO stores what is shown", MODE_CHAIN, LOAN "PMT 7 STO FV RCL FV", "FV =", "7.00"},
    {"STO before a TVM key in sequence stores", MODE_CHAIN, "5 PV STO FV RCL FV", "FV =", "5.00"},
    {"the stored value is the operand", MODE_CHAIN, "100 PV + 5 =", "", "105.00"},
    {"in RPN the keyed number is X", MODE_RPN, "100 PV 5 +", "+", "105.00"},
    {"a row's value is stored from a menu", MODE_CHAIN, "Mode PV", "PV =", "2.00"},
    {"and the base display shows it", MODE_CHAIN, "Mode PV RCL PV", "PV =", "2.00"},
    {"*P/Yr stores years as periods", MODE_CHAIN, "30 *P/Yr RCL N", "N =", "360.00"},
    {"RCL *P/Yr shows years", MODE_CHAIN, "30 *P/Yr 5 RCL *P/Yr", "N =", "30.00"},
    {"RCL in RPN with an operator combines", MODE_RPN, "100 PV 5 RCL + PV", nullptr, "105.00"},
};

// P/YR takes whole numbers from 1 up and starts at 12. It also sets the rate per period: 8 % with
// four payments is 2 % over 40 periods. In sequence the key shows P/YR and neither stores nor
// solves.
const ScenarioCase PAYMENTS_PER_YEAR[] = {
    {"P/Yr stores", MODE_CHAIN, "4 P/Yr", "P/YR =", "4.00"},
    {"four payments a year", MODE_CHAIN, ALL "4 P/Yr 40 N 8 I/Yr 10000 PV 0 FV PMT", "PMT =", "-365.557477973"},
    {"P/Yr in sequence shows", MODE_CHAIN, "12 N P/Yr", "P/YR =", "12.00"},
    {"RCL P/Yr", MODE_CHAIN, "4 P/Yr 7 RCL P/Yr", "P/YR =", "4.00"},
    {"a fraction is refused", MODE_CHAIN, "2.5 P/Yr", "ER: Invalid P,C/YR", ""},
    {"zero is refused", MODE_CHAIN, "0 P/Yr", "ER: Invalid P,C/YR", ""},
    {"and P/YR kept", MODE_CHAIN, "0 P/Yr 1 RCL P/Yr", "P/YR =", "12.00"},
};

// "TVM Canada": P/Yr opens the menu of P/YR and C/YR.
const ScenarioCase TVM_CANADA[] = {
    {"the Mode row", MODE_CHAIN, "Mode up", "TVM Standard", ""},
    {"switched", MODE_CHAIN, "Mode up input", "TVM Canada", ""},
    {"P/Yr opens the menu", MODE_CHAIN, CANADA "P/Yr", "P/YR", "12.00"},
    {"C/YR", MODE_CHAIN, CANADA "P/Yr down", "C/YR", "12.00"},
    {"P/YR stored through the menu is C/YR too", MODE_CHAIN, CANADA "P/Yr 4 input down", "C/YR", "4.00"},
    {"C/YR on its own", MODE_CHAIN, CANADA "P/Yr down 2 input up", "P/YR", "12.00"},
    {"a fraction is refused", MODE_CHAIN, CANADA "P/Yr down 2.5 input", "ER: Invalid Input", ""},
    {"zero is refused", MODE_CHAIN, CANADA "P/Yr 0 input", "ER: Invalid Input", ""},
    // Monthly payments, compounding twice a year: i = 1.03^(1/6) - 1.
    {"the payment", MODE_CHAIN, ALL CANADA "P/Yr down 2 input ON 300 N 6 I/Yr 100000 PV 0 FV PMT",
     "PMT =", "-639.806623677"},
    {"the rate back", MODE_CHAIN, ALL CANADA "P/Yr down 2 input ON 300 N 6 I/Yr 100000 PV 0 FV PMT I/Yr",
     "I/YR =", "6"},  // 6.00000000000435
    {"back in TVM Standard C/YR follows P/YR", MODE_CHAIN,
     ALL CANADA "P/Yr down 2 input ON Mode up input ON 300 N 6 I/Yr 100000 PV 0 FV PMT", "PMT =", "-644.301401486"},
    {"switching to Canada starts C/YR from P/YR", MODE_CHAIN, "4 P/Yr " CANADA "P/Yr down", "C/YR", "4.00"},
    {"a TVM key in the menu shows on the base display", MODE_CHAIN, CANADA "P/Yr 360 N", "N =", "360.00"},
    {"ON leaves the menu", MODE_CHAIN, "7 = " CANADA "P/Yr ON", "", "7.00"},
};

const ScenarioCase BEGIN_MODE[] = {
    {"the payment", MODE_CHAIN, ALL "Begin " LOAN "PMT", "PMT =", "-1,257.32553368"},  // -1257.3255336785
    {"the rate back", MODE_CHAIN, ALL "Begin " LOAN "PMT I/Yr", "I/YR =", "6.50000000001"},  // ...001154
    {"End mode again", MODE_CHAIN, ALL "Begin End " LOAN "PMT", "PMT =", "-1,264.13604699"},
};

// I/YR = 0: N = -(PV+FV)/PMT, PV = -(PMT N + FV), FV = -(PV + PMT N),
// PMT = -(PV+FV)/N.
const ScenarioCase ZERO_RATE[] = {
    {"N", MODE_CHAIN, "1000 PV 50 chs PMT 100 chs FV N", "N =", "18.00"},
    {"PV", MODE_CHAIN, "18 N 50 chs PMT 100 chs FV PV", "PV =", "1,000.00"},
    {"FV", MODE_CHAIN, "18 N 1000 PV 50 chs PMT FV", "FV =", "-100.00"},
    {"PMT", MODE_CHAIN, "18 N 1000 PV 100 chs FV PMT", "PMT =", "-50.00"},
};

// The iterated case solves 100 r^2 - 300 (r + 1) + 100 = 0, that is r^2 - 3r - 2 = 0, whose
// positive root is r = 3.56155, a rate of 256.155 %. With N counted as 1 the last case is -100 r -
// 10 + 120 = 0, so r = 1.1 and the rate is 10 %.
const ScenarioCase RATES[] = {
    // No payment: the closed form (-FV/PV)^(1/N) - 1.
    {"doubling in ten years", MODE_CHAIN, ALL "1 P/Yr 10 N 1 chs PV 2 FV I/Yr", "I/YR =", "7.17734625363"},
    // PV 100, PMT -300, FV 100: ends of opposite signs, iterated.
    {"two periods iterated", MODE_CHAIN, ALL "1 P/Yr 2 N 100 PV 300 chs PMT 100 FV I/Yr", "I/YR =", "256.155281281"},
    {"N just under one counts as one period", MODE_CHAIN, "1 P/Yr 0.999995 N 100 chs PV 10 chs PMT 120 FV I/Yr",
     "I/YR =", "10.00"},
};

// IConv accepts a P/YR or C/YR of 0, so the solves have to check both themselves. At 12 % a year,
// 1000 earns 10 a month: a payment of 10 never changes the balance and one of 5 lets it grow. At a
// zero rate 1000 and 50 would need N = -20. Same-signed ends can have two rates: r^2 - 3r + 1 = 0
// gives r = 2.618 and r = 0.382. Cases that leave out N or I/YR rely on both starting at 0.
const ScenarioCase ERRORS[] = {
    {"P/YR zero (through IConv)", MODE_CHAIN, "IConv down down 0 input ON " LOAN "PMT", "ER: Invalid P,C/YR", ""},
    {"C/YR zero (through IConv)", MODE_CHAIN, CANADA "IConv down down 0 input ON " LOAN "I/Yr", "ER: Invalid P,C/YR",
     ""},
    {"I/YR at -100", MODE_CHAIN, LOAN "100 chs I/Yr PMT", "ER: Invalid I%", ""},
    {"storing N = 0", MODE_CHAIN, "0 N", "ER: Invalid N", ""},
    {"storing a negative N", MODE_CHAIN, "12 N 5 chs N", "ER: Invalid N", ""},
    {"which keeps N", MODE_CHAIN, "12 N 5 chs N 1 RCL N", "N =", "12.00"},
    {"N in years of 0", MODE_CHAIN, "0 *P/Yr", "ER: Invalid N", ""},
    {"N in years past the largest number", MODE_CHAIN, "9.99E499 *P/Yr", "ER: \x9F Result", ""},
    {"the rate with N = 0", MODE_CHAIN, "100 chs PV 110 FV I/Yr", "ER: Invalid N", ""},
    {"the rate with N = 0.99999 and payments", MODE_CHAIN, "0.99999 N 100 chs PV 1 chs PMT 110 FV I/Yr",
     "ER: Invalid N", ""},
    {"the rate with N = 1E9 and payments", MODE_CHAIN, "1E9 N 100 chs PV 1 chs PMT 110 FV I/Yr", "ER: Invalid N", ""},
    {"N at a zero rate would be negative", MODE_CHAIN, "1000 PV 50 PMT N", "ER: Invalid Input", ""},
    {"N with no payment and no rate", MODE_CHAIN, "1000 PV 1000 chs FV N", "ER: Many or No Solutions", ""},
    {"N when interest equals the payments", MODE_CHAIN, "12 I/Yr 1000 PV 10 chs PMT N", "ER: Many or No Solutions", ""},
    {"N when interest outruns the payments", MODE_CHAIN, "12 I/Yr 1000 PV 5 chs PMT N", "ER: No Solution", ""},
    {"PMT over no periods, balanced", MODE_CHAIN, "6 I/Yr 1000 PV 1000 chs FV PMT", "ER: Many or No Solutions", ""},
    {"PMT over no periods", MODE_CHAIN, "6 I/Yr 1000 PV PMT", "ER: No Solution", ""},
    {"the rate of same-signed ends", MODE_CHAIN, "1 P/Yr 2 N 100 PV 300 chs PMT 400 FV I/Yr",
     "ER: Many or No Solutions", ""},
    {"the rate from nothing to nothing", MODE_CHAIN, "10 N I/Yr", "ER: Many or No Solutions", ""},
    {"the rate from nothing to something", MODE_CHAIN, "10 N 100 FV I/Yr", "ER: No Solution", ""},
    {"a failed solve keeps the register", MODE_CHAIN, "5 I/Yr 10 N 100 FV I/Yr RCL I/Yr", "I/YR =", "5.00"},
    {"FV past the largest number", MODE_CHAIN, "1 P/Yr 1E6 N 100 I/Yr 1 PV FV", "ER: Overflow", ""},
    {"FV rounding past the largest number", MODE_CHAIN, "1 P/Yr 1 N 10 I/Yr 9.99999999999E499 PV FV", "ER: \x9F Result",
     ""},
};

// The TVM reset clears the registers and Begin mode but not P/YR, which the answer line repeats.
// The IConv row below it puts C/YR back to 12. The last case gives P/YR 4 and C/YR 2 first, so
// that a reset touching both would be seen. Reset from the P/YR menu drops that menu, and INPUT
// then ends on the base display.
const ScenarioCase RESET[] = {
    {"the TVM row says so", MODE_CHAIN, LOAN "Reset input", "TVMclr P/YR=12", nullptr},
    {"the registers are 0", MODE_CHAIN, LOAN "Reset input RCL PV", "PV =", "0.00"},
    {"P/YR stays", MODE_CHAIN, "4 P/Yr Reset input", "TVMclr P/YR=4", nullptr},
    {"Begin mode ends", MODE_CHAIN, ALL "Begin Reset input " LOAN "PMT", "PMT =", "-1,264.13604699"},
    {"from the P/YR menu it opens on TVM", MODE_CHAIN, CANADA "P/Yr Reset", "TVM", ""},
    {"and goes back past the P/YR menu", MODE_CHAIN, CANADA "P/Yr Reset input", "TVMclr P/YR=12", nullptr},
    {"IConv resets C/YR in TVM Canada", MODE_CHAIN, CANADA "P/Yr down 4 input Reset down input P/Yr down", "C/YR",
     "12.00"},
    {"and leaves P/YR", MODE_CHAIN, CANADA "P/Yr 4 input down 2 input Reset down input P/Yr", "P/YR", "4.00"},
};

TEST(TvmApplication, Mortgage) { run_scenarios(MORTGAGE); }
TEST(TvmApplication, Storing) { run_scenarios(STORING); }
TEST(TvmApplication, PaymentsPerYear) { run_scenarios(PAYMENTS_PER_YEAR); }
TEST(TvmApplication, TvmCanada) { run_scenarios(TVM_CANADA); }
TEST(TvmApplication, BeginMode) { run_scenarios(BEGIN_MODE); }
TEST(TvmApplication, ZeroRate) { run_scenarios(ZERO_RATE); }
TEST(TvmApplication, Rates) { run_scenarios(RATES); }
// The rate accepts N = 0.999995 as one period but refuses 0.99999 when there are payments, so the
// limit lies between the two. Overflow while working and a result too large once rounded give
// different messages: 2^1000000 is the first, 1.1 * 9.99999999999E499 the second.
TEST(TvmApplication, Errors) { run_scenarios(ERRORS); }
TEST(TvmApplication, Reset) { run_scenarios(RESET); }

// The sequence flag: set by a store, kept by the TVM keys, cleared by any
// other key; it alone decides between storing and solving.
TEST(TvmApplication, SequenceFlag) {
    Scenario s;
    s.keys("360 N");
    EXPECT_TRUE(flag_test(s.state, FLAG_TVM_SEQUENCE));
    // FV solves here and keeps the flag; Begin is not a TVM key and clears it.
    s.keys("FV Begin");
    EXPECT_FALSE(flag_test(s.state, FLAG_TVM_SEQUENCE));
    s.keys("0 N");  // refused: the flag stays clear
    EXPECT_FALSE(flag_test(s.state, FLAG_TVM_SEQUENCE));
    EXPECT_EQ(s.top(), "ER: Invalid N");
}

// ON held or the abandon key waiting stops the rate iteration.
TEST(TvmApplication, UserAbortsTheRate) {
    Scenario s;
    // The payment has to be solved first. With PMT at 0 the rate would take the closed form, and
    // there would be no iteration to stop.
    s.keys(LOAN "PMT");
    // Held before I/Yr is pressed, so the solve finds ON down while it iterates.
    s.host.hold(KEY_ON);
    s.keys("I/Yr");
    EXPECT_EQ(s.top(), "ER: User Abort");
    s.host.release(KEY_ON);
    // The aborted solve has not touched the register, which still holds the 6.5 keyed with the
    // loan.
    s.keys("RCL I/Yr");
    EXPECT_EQ(s.bottom(), "6.50");

    // A second Scenario, so that the waiting key is tested with nothing left over from the held
    // ON.
    Scenario t;
    t.keys(LOAN "PMT");
    t.host.queue.push_back(KEY_ABANDON);
    t.keys("I/Yr");
    EXPECT_EQ(t.top(), "ER: User Abort");
    // The solve takes the key out of the queue; left there, it would act again as the next key
    // press.
    EXPECT_TRUE(t.host.queue.empty());
}

}  // namespace
