// The percentage calculations through their keys: the %Calc list and the
// menus its rows open, markup on cost and on price (sharing Cost and Price
// with breakeven), part of a total, percent change over periods with the
// real root of an odd number of periods, their failures and the reset.
#include "scenario.h"

namespace {

// Each prefix opens the %Calc list, moves to a row and presses INPUT to enter its menu. The
// trailing space matters: adjacent string literals are joined, so without it the last key would
// run into the first key of the case.
#define MARKUP_C "%Calc input "
#define MARKUP_P "%Calc down input "
#define PART "%Calc down down input "
// One step up from the first row wraps to the fourth and last, the same row that three steps down
// reach.
#define CHANGE "%Calc up input "

// List rows carry a name but no value, so their expected second text is empty; a number there
// shows that a row's menu is open.
const ScenarioCase LIST[] = {
    {"%Calc opens on Mkup. %C", MODE_CHAIN, "%Calc", "Mkup. %C", ""},
    {"the list", MODE_CHAIN, "%Calc down down down", "%Change", ""},
    {"INPUT opens a row's menu", MODE_CHAIN, MARKUP_C, "Cost", "0.00"},
    {"the markup on price", MODE_CHAIN, MARKUP_P "down down", "Mkup. %P", "0.00"},
    {"part of total", MODE_CHAIN, PART, "Total", "0.00"},
    {"percent change", MODE_CHAIN, CHANGE "up", "Nb Periods", "1.00"},
    {"ON goes back to the list, on the row", MODE_CHAIN, PART "ON", "Part %Tot.", ""},
    {"ON again leaves", MODE_CHAIN, "7 = " PART "ON ON", "", "7.00"},
    {"in RPN", MODE_RPN, PART "down", "Part", "0.00"},
};

// The rows run Cost, Price, markup, and "=" solves the row on display from the other two. With 80
// and 100 the gain is 20: 20/80 is 25 % on cost, 20/100 is 20 % on price. A zero cost leaves
// nothing to divide by.
const ScenarioCase MARKUP[] = {
    {"price from 25 % on cost", MODE_CHAIN, MARKUP_C "80 input down down 25 input up =", "Price", "100.00"},
    {"markup on cost", MODE_CHAIN, MARKUP_C "80 input down 100 input down =", "Mkup. %C", "25.00"},
    {"cost from the markup on cost", MODE_CHAIN, MARKUP_C "down 100 input down 25 input up up =", "Cost", "80.00"},
    {"the same pair on price", MODE_CHAIN, MARKUP_C "80 input down 100 input ON " MARKUP_P "down down =", "Mkup. %P",
     "20.00"},
    {"price from 20 % on price", MODE_CHAIN, MARKUP_P "80 input down down 20 input up =", "Price", "100.00"},
    {"cost from the markup on price", MODE_CHAIN, MARKUP_P "down 100 input down 20 input up up =", "Cost", "80.00"},
    {"Cost and Price are breakeven's", MODE_CHAIN, MARKUP_C "80 input ON ON BrkEven down", "Cost", "80.00"},
    {"a negative cost is refused", MODE_CHAIN, MARKUP_C "80 chs input", "ER: Invalid Input", ""},
    {"a negative markup is taken", MODE_CHAIN, MARKUP_C "down down 20 chs input", "Mkup. %C", "-20.00"},
    {"markup on a zero cost", MODE_CHAIN, MARKUP_C "down 100 input down =", "ER: X/0", ""},
};

// The rows run Total, Part, Part %Tot., so 50 of 200 gives 25 %. The failing case never enters a
// total, which leaves the divisor at 0.
const ScenarioCase PART_OF_TOTAL[] = {
    {"the percentage", MODE_CHAIN, PART "200 input down 50 input down =", "Part %Tot.", "25.00"},
    {"the part", MODE_CHAIN, PART "200 input down down 25 input up =", "Part", "50.00"},
    {"the total", MODE_CHAIN, PART "down 50 input down 25 input up up =", "Total", "200.00"},
    {"a total of 0", MODE_CHAIN, PART "down 50 input down =", "ER: X/0", ""},
};

// The rows run Old, New, %Change, Nb Periods, so "up" from Old reaches the periods and "down"
// returns. The rate is 100 ((New/Old)^(1/n) - 1): 121/100 over two periods has the root 1.1, hence
// 10 %. A negative ratio has a real root only for odd n: -0.3 - 1 gives -130 %. The last case
// stores 7 before the failing solve, then leaves the row and comes back to read it.
const ScenarioCase PERCENT_CHANGE[] = {
    {"one period", MODE_CHAIN, CHANGE "100 input down 121 input down =", "%Change", "21.00"},
    {"two periods", MODE_CHAIN, CHANGE "up 2 input down 100 input down 121 input down =", "%Change", "10.00"},
    {"the new value", MODE_CHAIN, CHANGE "up 2 input down 100 input down down 10 input up =", "New", "121.00"},
    {"the old value", MODE_CHAIN, CHANGE "up 2 input down down 121 input down 10 input up up =", "Old", "100.00"},
    // The real cube root of -0.027 is -0.3.
    {"three periods across zero", MODE_CHAIN, CHANGE "up 3 input down 1000 input down 27 chs input down =", "%Change",
     "-130.00"},
    {"two periods across zero", MODE_CHAIN,
     CHANGE "up 2 input down 1000 input down 27 chs input down =", "ER: Invalid Input", ""},
    {"from 0 to 0", MODE_CHAIN, CHANGE "down down =", "%Change", "0.00"},
    {"from 0", MODE_CHAIN, CHANGE "down 5 input down =", "ER: Invalid Input", ""},
    {"to 0", MODE_CHAIN, CHANGE "100 input down down =", "%Change", "-100.00"},
    {"no change copies", MODE_CHAIN, CHANGE "100 input down =", "New", "100.00"},
    {"Nb Periods above 0", MODE_CHAIN, CHANGE "up 0 input", "ER: Invalid Input", ""},
    {"Nb Periods has no \"=\"", MODE_CHAIN, CHANGE "up 2 input =", "Nb Periods", "2.00"},
    {"a fraction of a period fails the solve", MODE_CHAIN,
     CHANGE "up 1.5 input down 100 input down 121 input down =", "ER: Invalid Input", ""},
    {"and keeps the register", MODE_CHAIN, CHANGE "up 1.5 input down 100 input down 121 input down 7 input = up down",
     "%Change", "7.00"},
};

// Nb Periods goes back to 1, not 0, since its input accepts only values above 0.
const ScenarioCase RESET[] = {
    {"Reset opens on %Calc", MODE_CHAIN, CHANGE "Reset", "%Calc", ""},
    {"and returns to the menu", MODE_CHAIN, CHANGE "5 input Reset input", "Old", "0.00"},
    {"Nb Periods is 1", MODE_CHAIN, CHANGE "up 4 input Reset input", "Nb Periods", "1.00"},
    {"Cost is 0", MODE_CHAIN, MARKUP_C "80 input Reset input", "Cost", "0.00"},
    {"from the list", MODE_CHAIN, "%Calc Reset input", "Mkup. %C", ""},
    {"the message", MODE_CHAIN, "Reset down down down down down down down down input", "%Calc Reset", nullptr},
};

// A table runs only through its line here; a new case needs just a row in its table.
TEST(PercentApplication, List) { run_scenarios(LIST); }
TEST(PercentApplication, Markup) { run_scenarios(MARKUP); }
TEST(PercentApplication, PartOfTotal) { run_scenarios(PART_OF_TOTAL); }
TEST(PercentApplication, PercentChange) { run_scenarios(PERCENT_CHANGE); }
TEST(PercentApplication, Reset) { run_scenarios(RESET); }

}  // namespace
