// The NPV and IRR menus through their keys: the worked examples, the
// results of a longer list against values computed outside the calculator
// (mpmath, 40 digits, from the definitions: NPV as the discounted sum of
// the flows, IRR as its root, MIRR and FMRR by their recipes), which
// inputs recompute what, the editor opening for a short list, and every
// error of the cash-flow failure table as the result rows show it.
#include "scenario.h"

#include "menus/menu.h"

namespace {

// All digits; three decimals.
#define ALL "12 STO Mode "
#define FIX3 "3 STO Mode "
// -1000, 300 three times, 500.
#define LIST_A "CashFL 1000 chs input down 300 input 3 input down 500 input "
// -1000, 500, -200, 900.
#define LIST_B "CashFL 1000 chs input down 500 input down 200 chs input down 900 input "
// Keys from the first row to each row: the NPV menu's from Inv. I%, the
// IRR menu's from IRR%.
#define NET_PV "down "
#define NET_FV "down down "
#define NET_US "down down down "
#define PAYBACK "down down down down "
#define DISCOUNTED "up up up "
#define TOTAL "up up "
#define PER_YEAR "up "
#define INV "down "
#define SAFE "down down "
#define MIRR "up up up "
// Inv. I% := 10 and Safe I% := 8, ending on MIRR%.
#define RATES_TO_MIRR INV "10 input down 8 input down "

const ScenarioCase WORKED_EXAMPLES[] = {
    {"-100, 110: IRR 10 %", MODE_CHAIN, ALL "CashFL 100 chs input down 110 input IRR", "IRR%", "10"},
    {"-100, 50, 80: payback 1.625 periods", MODE_CHAIN,
     FIX3 "CashFL 100 chs input down 50 input down 80 input NPV " PAYBACK, "Payback", "1.625"},
    {"totals summing to zero: IRR 0 without error", MODE_CHAIN, "CashFL 100 chs input down 50 input 2 input IRR",
     "IRR%", "0.00"},
    // Rates 10 % and 20 %: the search from 0 finds the first (to within the
    // last of the twelve digits).
    {"-100, 230, -132: the rate found from 0 is 10 %", MODE_CHAIN,
     "CashFL 100 chs input down 230 input down 132 chs input IRR", "IRR%", "10.00"},
    {"Net US at 0 % is NPV / N", MODE_CHAIN, LIST_A "NPV " NET_US, "Net US", "100.00"},
    {"Net PV at 0 % is the total", MODE_CHAIN, LIST_A "NPV " NET_PV, "Net PV", "400.00"},
};

const ScenarioCase NPV_RESULTS[] = {
    {"Net PV", MODE_CHAIN, ALL LIST_A "NPV 10 input " NET_PV, "Net PV", "87.5623249778"},
    {"Net FV", MODE_CHAIN, ALL LIST_A "NPV 10 input " NET_FV, "Net FV", "128.2"},
    {"Net US", MODE_CHAIN, ALL LIST_A "NPV 10 input " NET_US, "Net US", "27.6233570351"},
    {"Payback", MODE_CHAIN, ALL LIST_A "NPV 10 input " PAYBACK, "Payback", "3.2"},
    {"Discounted Payback", MODE_CHAIN, ALL LIST_A "NPV 10 input " DISCOUNTED, "Discounted Payback", "3.7436"},
    {"Total", MODE_CHAIN, ALL LIST_A "NPV 10 input " TOTAL, "Total", "400"},
    {"twelve periods a year", MODE_CHAIN, ALL LIST_A "NPV 12 input " PER_YEAR "12 input down down", "Net PV",
     "362.785734412"},
    {"the rate stays for the next visit", MODE_CHAIN, LIST_A "NPV 10 input ON NPV " NET_PV, "Net PV", "87.56"},
    {"Inv. I% of -100 is refused", MODE_CHAIN, LIST_A "NPV 100 chs input", "ER: Invalid Input", ""},
    {"just above -100 is taken", MODE_CHAIN, LIST_A "NPV 99.99 chs input", "Inv. I%", "-99.99"},
    {"a fractional #CF/Yr is refused", MODE_CHAIN, LIST_A "NPV " PER_YEAR "1.5 input", "ER: Invalid Input", ""},
    {"a #CF/Yr of 0 is refused", MODE_CHAIN, LIST_A "NPV " PER_YEAR "0 input", "ER: Invalid Input", ""},
    {"a result row takes no input", MODE_CHAIN, LIST_A "NPV " NET_PV "5 input", "Net PV", "400.00"},
    {"in RPN", MODE_RPN, LIST_A "NPV 10 input " NET_PV, "Net PV", "87.56"},
};

const ScenarioCase IRR_RESULTS[] = {
    {"IRR%", MODE_CHAIN, ALL LIST_A "IRR", "IRR%", "13.6636208443"},
    {"MIRR%", MODE_CHAIN, ALL LIST_A "IRR " RATES_TO_MIRR, "MIRR%", "12.3327067705"},
    {"FMRR% equals MIRR% when only the first flow is negative", MODE_CHAIN, ALL LIST_A "IRR " RATES_TO_MIRR "down",
     "FMRR%", "12.3327067705"},
    {"IRR% with two sign changes", MODE_CHAIN, ALL LIST_B "IRR", "IRR%", "8.2850379985"},
    {"MIRR% with a later negative flow", MODE_CHAIN, ALL LIST_B "IRR " RATES_TO_MIRR, "MIRR%", "8.70980561718"},
    {"FMRR% nets it against the flow before", MODE_CHAIN, ALL LIST_B "IRR " RATES_TO_MIRR "down", "FMRR%",
     "8.60287907893"},
    {"twelve periods a year", MODE_CHAIN, ALL LIST_A "IRR up 12 input down", "IRR%", "163.963450132"},
    {"Safe I% of -100 is refused", MODE_CHAIN, LIST_A "IRR " SAFE "100 chs input", "ER: Invalid Input", ""},
};

const ScenarioCase SHORT_LISTS[] = {
    {"NPV with an empty list opens the editor", MODE_CHAIN, "NPV", "CF(0)", "0.00"},
    {"IRR with one period opens the editor", MODE_CHAIN, "CashFL 5 input IRR", "CF(0)", "5.00"},
    {"one group counted twice is enough", MODE_CHAIN, "CashFL 5 input 2 input NPV", "Inv. I%", "0.00"},
    {"a count of zero does not count", MODE_CHAIN, "3 STO 0 0 STO CashFL NPV", "CF(0)", "0.00"},
    {"a list that cannot be summed opens the editor", MODE_CHAIN,
     "CashFL 5 input 2 input ON 1 STO 0 1.5 STO CashFL NPV", "CF(0)", "5.00"},
    // Deleting the list from the NPV menu returns to it, which opens the
    // editor; ON there must not lead back into the NPV menu.
    {"no loop back into NPV", MODE_CHAIN, LIST_A "NPV Memory up up up up input input ON", "", nullptr},
    {"no loop back into IRR", MODE_CHAIN, LIST_A "IRR Reset input input ON", "", nullptr},
};

// Inputs recompute what they should: a list changed through STO CashFL
// while a menu is open shows only after a recomputation.
const ScenarioCase RECOMPUTING[] = {
    {"results are kept while the list changes", MODE_CHAIN, LIST_A "NPV 0 STO 0 0 STO CashFL " TOTAL, "Total",
     "400.00"},
    {"Inv. I% recomputes every NPV result", MODE_CHAIN, LIST_A "NPV 0 STO 0 0 STO CashFL 0 input " TOTAL, "Total",
     "1,400.00"},
    {"#CF/Yr recomputes the NPV menu", MODE_CHAIN, LIST_A "NPV 0 STO 0 0 STO CashFL " PER_YEAR "1 input up", "Total",
     "1,400.00"},
    {"Safe I% does not recompute IRR%", MODE_CHAIN, LIST_A "IRR 1 STO 0 2 STO CashFL " SAFE "0 input up up", "IRR%",
     "13.66"},
    {"but MIRR%", MODE_CHAIN, ALL LIST_A "IRR 1 STO 0 2 STO CashFL " SAFE "0 input down", "MIRR%", "-6.88500849052"},
    // #CF(1) becomes 4: -1000, 300 four times, 500.
    {"#CF/Yr recomputes IRR%", MODE_CHAIN, LIST_A "IRR 3 STO 0 4 STO CashFL up 1 input down", "IRR%", "19.05"},
    // #CF(0) becomes 2: a loss whose amounts change sign once. Its rate
    // (-10.32 %) is the only one, but the sums do not prove it.
    {"#CF/Yr recomputes IRR% into an error", MODE_CHAIN, LIST_A "IRR 1 STO 0 2 STO CashFL up 1 input down",
     "IRR%: ER: Unique solution to IRR Not Fo", ""},
};

// Every failure of the cash-flow table, as its row shows it.
const ScenarioCase FAILURES[] = {
    {"all counts zero", MODE_CHAIN,
     LIST_A "NPV 1 STO 0 0 STO CashFL 3 STO 0 0 STO CashFL 5 STO 0 0 STO CashFL " PER_YEAR "1 input down down",
     "Net PV: ER: insufficient Data", ""},
    {"all counts zero in the payback", MODE_CHAIN,
     LIST_A "NPV 1 STO 0 0 STO CashFL 3 STO 0 0 STO CashFL 5 STO 0 0 STO CashFL " PER_YEAR "1 input up up up",
     "Payback: ER: insufficient Data", ""},
    {"the running value never changes sign", MODE_CHAIN, "CashFL 100 input down 50 input NPV " PAYBACK,
     "Payback: ER: No Payback", ""},
    {"and never turns at the discount rate either", MODE_CHAIN,
     "CashFL 100 chs input down 50 input 2 input NPV 10 input " DISCOUNTED, "Discounted Payback: ER: No Payback", ""},
    {"the cumulative sums never change sign", MODE_CHAIN, "CashFL 100 input down 50 input IRR", "IRR%: ER: No Solution",
     ""},
    {"one sign change, but the sums cross only backward: a negative rate is refused", MODE_CHAIN,
     "CashFL 100 input down 50 chs input down 40 chs input IRR", "IRR%: ER: Unique solution to IRR Not Fo", ""},
    {"several rates and a negative result: the line is cut to 39 characters", MODE_CHAIN,
     "CashFL 126 input down 225 chs input down 100 input IRR", "IRR%: ER: Unique solution to IRR Not Fo", ""},
    {"no negative flow for MIRR%", MODE_CHAIN, "CashFL 100 input down 50 input IRR " MIRR, "MIRR%: ER: X/0", ""},
    {"200 steps without a rate", MODE_CHAIN, "CashFL 100 input down 201 chs input down 102 input IRR",
     "IRR%: ER: User Abort", ""},
    {"no room for a new group", MODE_CHAIN, "99 STO 0 RCL Data CashFL", "ER: Insufficient Memory", ""},
    {"an element beyond the room", MODE_CHAIN, "99 STO 0 RCL Data 0 STO 0 RCL CashFL", "ER: insufficient Data", ""},
};

TEST(NpvIrr, WorkedExamples) { run_scenarios(WORKED_EXAMPLES); }
TEST(NpvIrr, NpvResults) { run_scenarios(NPV_RESULTS); }
TEST(NpvIrr, IrrResults) { run_scenarios(IRR_RESULTS); }
TEST(NpvIrr, ShortListsOpenTheEditor) { run_scenarios(SHORT_LISTS); }
TEST(NpvIrr, InputsRecompute) { run_scenarios(RECOMPUTING); }
TEST(NpvIrr, FailuresShowInTheirRows) { run_scenarios(FAILURES); }

// The long error line scrolls like every top line too wide for the display.
TEST(NpvIrr, LongErrorLineScrolls) {
    Scenario s;
    s.keys("CashFL 126 input down 225 chs input down 100 input IRR");
    EXPECT_NE(s.state.top_scroll, TOP_SCROLL_NONE);
}

// A rate at or below -100 % per period reaches the results only from a
// record the keys did not write (the inputs refuse it): every rate result
// then shows "ER: Invalid I%".
TEST(NpvIrr, RateAtMinus100FromTheRecord) {
    Scenario s;
    s.keys(LIST_A);
    s.state.cf_inv_rate = packed_small_int(-150);
    s.keys("NPV " NET_PV);
    EXPECT_EQ(s.top(), "Net PV: ER: Invalid I%");
    s.keys("ON NPV " DISCOUNTED);
    EXPECT_EQ(s.top(), "Discounted Payback: ER: Invalid I%");
    s.keys("up");  // the undiscounted payback needs no rate
    EXPECT_EQ(s.top(), "Payback");
    s.state.cf_inv_rate = PACKED_ZERO;
    s.state.cf_safe_rate = packed_small_int(-100);
    s.keys("IRR " MIRR);
    EXPECT_EQ(s.top(), "MIRR%: ER: Invalid I%");
}

// A key waiting to abandon, or ON held, stops the rate search at once.
TEST(NpvIrr, KeyStopsTheRateSearch) {
    Scenario s;
    s.keys(LIST_A);
    s.host.hold(KEY_ON);
    s.keys("IRR");
    EXPECT_EQ(s.top(), "IRR%: ER: User Abort");
    s.host.release(KEY_ON);
    s.keys("ON");
    s.host.queue.push_back(KEY_ABANDON);
    s.keys("IRR");
    EXPECT_EQ(s.top(), "IRR%: ER: User Abort");
    EXPECT_TRUE(s.host.queue.empty());  // the abandon key was taken
}

}  // namespace
