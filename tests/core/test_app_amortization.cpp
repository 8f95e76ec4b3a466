// Amortization through its keys: the 30-year loan range by range, a range
// at payments 229-240 and the whole loan (the payments are as many as the
// user asked for: no count of them stops the schedule), a range past N,
// Begin mode, no rounding, the refused inputs, failures on the result rows,
// ON stopping a schedule, and the TVM reset from the menu. Expected values
// come from the schedule computed in exact decimals with cents rounded half
// up, outside the calculator.
#include "scenario.h"

#include "menus/menu.h"

namespace {

#define ALL "Mode 1 chs input ON "
// 360 payments of 1,264.14 at 6.5 % on 200,000.
#define LOAN "360 N 6.5 I/Yr 200000 PV 1264.14 chs PMT "
// The first year computed: the menu on Balance.
#define YEAR_1 LOAN "Amort down down "
#define FROM(start) LOAN "Amort down " start " input down "

const ScenarioCase MENU[] = {
    {"Amort opens on Nb Periods", MODE_CHAIN, LOAN "Amort", "Nb Periods", "12.00"},
    {"Start is 1", MODE_CHAIN, LOAN "Amort down", "Start", "1.00"},
    {"Up from Nb Periods is refused", MODE_CHAIN, LOAN "Amort up", "Nb Periods", "12.00"},
    {"Up from Balance goes back to Start", MODE_CHAIN, YEAR_1 "up", "Start", "1.00"},
    {"Amort starts again at payment 1", MODE_CHAIN, YEAR_1 "down down down ON Amort down", "Start", "1.00"},
    {"ON leaves the menu", MODE_CHAIN, "7 = Amort ON", "", "7.00"},
};

const ScenarioCase RANGES[] = {
    {"the first year: Balance", MODE_CHAIN, YEAR_1, "Balance", "197,764.50"},
    {"Principal", MODE_CHAIN, YEAR_1 "down", "Principal", "-2,235.50"},
    {"Interest", MODE_CHAIN, YEAR_1 "down down", "Interest", "-12,934.18"},
    {"Down from Interest starts the next range", MODE_CHAIN, YEAR_1 "down down down", "Start", "13.00"},
    {"the second year", MODE_CHAIN, YEAR_1 "down down down down", "Balance", "195,379.27"},
    {"its interest", MODE_CHAIN, YEAR_1 "down down down down down down", "Interest", "-12,784.45"},
    {"payments 229-240: Balance", MODE_CHAIN, FROM("229"), "Balance", "111,328.52"},
    {"payments 229-240: Principal", MODE_CHAIN, FROM("229") "down", "Principal", "-7,660.93"},
    {"payments 229-240: Interest", MODE_CHAIN, FROM("229") "down down", "Interest", "-7,508.75"},
    {"the whole loan in one range", MODE_CHAIN, LOAN "Amort 360 input down down", "Balance", "-4.58"},
    {"its interest", MODE_CHAIN, LOAN "Amort 360 input down down down down", "Interest", "-255,085.82"},
    {"past N the balance changes sign", MODE_CHAIN, FROM("355"), "Balance", "-7,693.03"},
    {"Principal past N", MODE_CHAIN, FROM("355") "down", "Principal", "-15,131.69"},
    {"Interest past N", MODE_CHAIN, FROM("355") "down down", "Interest", "-245.21"},
    {"no range starts past N", MODE_CHAIN, FROM("355") "down down down", "Interest", "-245.21"},
    {"nor right after it", MODE_CHAIN, LOAN "Amort 360 input down down down down down", "Interest", "-255,085.82"},
    {"in RPN", MODE_RPN, FROM("229"), "Balance", "111,328.52"},
};

const ScenarioCase ROUNDING[] = {
    {"Begin mode: the first payment has no interest", MODE_CHAIN, "Begin " LOAN "Amort 1 input down down down",
     "Principal", "-1,264.14"},
    {"and the balance", MODE_CHAIN, "Begin " LOAN "Amort 1 input down down", "Balance", "198,735.86"},
    // 200,000 x 6.5 % / 12 = 1,083.333...
    {"all digits: no rounding", MODE_CHAIN, ALL LOAN "Amort 1 input down down down down", "Interest",
     "-1,083.33333333"},
    {"all digits: the balance", MODE_CHAIN, ALL LOAN "Amort 1 input down down", "Balance", "199,819.193333"},
};

const ScenarioCase REFUSALS[] = {
    {"Nb Periods above N", MODE_CHAIN, LOAN "Amort 361 input", "ER: Invalid Input", ""},
    {"Nb Periods 0", MODE_CHAIN, LOAN "Amort 0 input", "ER: Invalid Input", ""},
    {"a fraction", MODE_CHAIN, LOAN "Amort 1.5 input", "ER: Invalid Input", ""},
    {"Start above N", MODE_CHAIN, LOAN "Amort down 400 input", "ER: Invalid Input", ""},
    {"a refused input keeps the register", MODE_CHAIN, LOAN "Amort down 400 input up down", "Start", "1.00"},
    {"no loan: nothing fits", MODE_CHAIN, "Amort 1 input", "ER: Invalid Input", ""},
    // A failure shows on each result row.
    {"P/YR zero", MODE_CHAIN, "IConv down down 0 input ON " YEAR_1, "Balance: ER: Invalid P,C/YR", ""},
    {"I/YR at -100", MODE_CHAIN, LOAN "100 chs I/Yr Amort down down down", "Principal: ER: Invalid I%", ""},
};

const ScenarioCase RESET[] = {
    {"Reset opens on TVM", MODE_CHAIN, YEAR_1 "Reset", "TVM", ""},
    {"the TVM reset leaves the menu too", MODE_CHAIN, YEAR_1 "Reset input", "TVMclr P/YR=12", nullptr},
    {"and puts Nb Periods back to 12", MODE_CHAIN, LOAN "Amort 6 input Reset input Amort", "Nb Periods", "12.00"},
    {"another reset returns to the menu", MODE_CHAIN, YEAR_1 "Reset down input", "Balance", "197,764.50"},
};

TEST(AmortizationApplication, Menu) { run_scenarios(MENU); }
TEST(AmortizationApplication, Ranges) { run_scenarios(RANGES); }
TEST(AmortizationApplication, Rounding) { run_scenarios(ROUNDING); }
TEST(AmortizationApplication, Refusals) { run_scenarios(REFUSALS); }
TEST(AmortizationApplication, Reset) { run_scenarios(RESET); }

// Only the user stops a schedule: ON held, or the abandon key waiting.
TEST(AmortizationApplication, UserStopsTheSchedule) {
    Scenario s;
    s.keys(LOAN "Amort down");
    s.host.hold(KEY_ON);
    s.keys("down");
    EXPECT_EQ(s.top(), "Balance: ER: User Abort");
    s.host.release(KEY_ON);
    s.keys("up down");
    EXPECT_EQ(s.top(), "Balance");
    EXPECT_EQ(s.bottom(), "197,764.50");

    Scenario t;
    t.keys(LOAN "Amort down");
    t.host.queue.push_back(KEY_ABANDON);
    t.keys("down down");
    EXPECT_EQ(t.top(), "Principal: ER: User Abort");
    EXPECT_TRUE(t.host.queue.empty());
}

// Outside the emulator a long schedule shows "ON->Stop" at its 200th
// payment and goes on; inside it, it just goes on.
TEST(AmortizationApplication, LongScheduleGoesOn) {
    for (bool hosted : {true, false}) {
        SCOPED_TRACE(hosted ? "hosted" : "not hosted");
        Scenario s;
        if (!hosted) flag_clear(s.state, FLAG_HOSTED);
        s.keys(LOAN "Amort 240 input down down");
        EXPECT_EQ(s.top(), "Balance");
        EXPECT_EQ(s.bottom(), "111,328.52");
        EXPECT_EQ(s.host.clock_rates.size(), hosted ? 0u : 1u);
    }
}

}  // namespace
