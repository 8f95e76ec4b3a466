// The cash-flow list editor through its keys: the cursor's walk and wraps,
// appending, the count check, Insert and Del, STO CashFL and RCL CashFL
// through Mem 0 with the room the statistics leave, the pool filled from
// both ends, and deleting the list.
#include "scenario.h"

#include "data/data_pool.h"
#include "menus/menu.h"

namespace {

// Three groups (1 x1), (2 x2), (3 x3); the cursor ends on #CF(2).
#define LIST3 "CashFL 1 input down 2 input 2 input down 3 input 3 input "
// Up from the top of the Memory menu wraps to its end. The row shows the number of groups, so a
// scenario can read the length of the list without walking through it.
#define CASH_FLOW_ROW "Memory up up up up "
#define STATS_ROW "Memory up up up "

// INPUT on the empty position appends a group and moves on to its count, while INPUT on an
// existing amount replaces it and stays there. Each group has two stops, amount then count, so
// after "5 input" one up reaches CF(0) and a second wraps to the empty position CF(1). Counts must
// be whole and at least 1.
const ScenarioCase EDITING[] = {
    {"CashFL opens on CF(0) of an empty list", MODE_CHAIN, "CashFL", "CF(0)", "0.00"},
    {"storing into the empty position appends a group of count 1", MODE_CHAIN, "CashFL 100 chs input", "#CF(0)",
     "1.00"},
    {"a count", MODE_CHAIN, "CashFL 100 chs input 3 input", "#CF(0)", "3.00"},
    {"Down from the last group reaches the empty position", MODE_CHAIN, "CashFL 100 chs input down", "CF(1)", "0.00"},
    {"Down from the empty position wraps to CF(0)", MODE_CHAIN, "CashFL 100 chs input down down", "CF(0)", "-100.00"},
    {"Up from CF(0) wraps to the empty position", MODE_CHAIN, "CashFL 5 input up up", "CF(1)", "0.00"},
    {"an amount is replaced", MODE_CHAIN, LIST3 "up 2.5 input", "CF(2)", "2.50"},
    {"a count of zero is refused", MODE_CHAIN, "CashFL 5 input 0 input", "ER: Invalid Input", ""},
    {"a fractional count is refused", MODE_CHAIN, "CashFL 5 input 1.5 input", "ER: Invalid Input", ""},
    {"a negative count is refused", MODE_CHAIN, "CashFL 5 input 2 chs input", "ER: Invalid Input", ""},
    {"a refused count keeps the old one", MODE_CHAIN, "CashFL 5 input 4 input 1.5 input down up", "#CF(0)", "4.00"},
    {"in RPN", MODE_RPN, "CashFL 7 input 2 input up", "CF(0)", "7.00"},
    {"ON leaves the editor", MODE_CHAIN, LIST3 "ON", "", "3.00"},
};

// From #CF(2), "up up" stands on #CF(1) and a third up on CF(1). Del pressed on a count removes
// the whole group, amount included, and the cursor lands on the amount that moved into its place.
// After Insert at CF(1) the old amount 2 is found at CF(2). The empty position is not part of the
// list, so neither key changes the number of groups there.
const ScenarioCase INSERT_DELETE[] = {
    {"Del closes the gap", MODE_CHAIN, LIST3 "up up Del", "CF(1)", "3.00"},
    {"with the counts", MODE_CHAIN, LIST3 "up up Del down", "#CF(1)", "3.00"},
    {"Del of the last group leaves the empty position", MODE_CHAIN, LIST3 "Del", "CF(2)", "0.00"},
    {"Del on the empty position does nothing", MODE_CHAIN, LIST3 "down Del " CASH_FLOW_ROW, "Cash Flow", "3.00"},
    {"Insert puts a group of amount 0 at the cursor", MODE_CHAIN, LIST3 "up up up Insert", "CF(1)", "0.00"},
    {"with a count of 1", MODE_CHAIN, LIST3 "up up up Insert down", "#CF(1)", "1.00"},
    {"and moves the groups from there on", MODE_CHAIN, LIST3 "up up up Insert down down", "CF(2)", "2.00"},
    {"Insert on the empty position does nothing", MODE_CHAIN, LIST3 "down Insert " CASH_FLOW_ROW, "Cash Flow", "3.00"},
    {"Del of the only group", MODE_CHAIN, "CashFL 5 input Del", "CF(0)", "0.00"},
};

// Mem 0 holds an element number n: group n / 2, the amount for an even n and the count for an odd
// one. Element 3 is #CF(1) and makes a list of two groups; element 5 makes three. Recalling
// extends the list just as storing does. The pool holds 100 elements, so 99 is #CF(49). One
// statistics item takes two of them, which leaves 0 to 97 for the cash flows, or 49 groups.
const ScenarioCase INDIRECT[] = {
    {"STO CashFL stores a count through Mem 0", MODE_CHAIN, "3 STO 0 42 STO CashFL CashFL down down down", "#CF(1)",
     "42.00"},
    {"the list grows to the group stored", MODE_CHAIN, "3 STO 0 42 STO CashFL " CASH_FLOW_ROW, "Cash Flow", "2.00"},
    {"element 0 is CF(0)", MODE_CHAIN, "0 STO 0 9 STO CashFL CashFL", "CF(0)", "9.00"},
    {"RCL CashFL beyond the list extends it", MODE_CHAIN, "5 STO 0 RCL CashFL " CASH_FLOW_ROW, "Cash Flow", "3.00"},
    {"with groups of count 1", MODE_CHAIN, "5 STO 0 RCL CashFL", "", "1.00"},
    {"and amount 0", MODE_CHAIN, "4 STO 0 RCL CashFL", "", "0.00"},
    {"RCL CashFL of a stored amount", MODE_CHAIN, LIST3 "ON 2 STO 0 RCL CashFL", "", "2.00"},
    {"a negative element number", MODE_CHAIN, "1 chs STO 0 RCL CashFL", "ER: insufficient Data", ""},
    {"element 100 lies beyond the pool", MODE_CHAIN, "100 STO 0 4 STO CashFL", "ER: insufficient Data", ""},
    {"element 99 is the last", MODE_CHAIN, "99 STO 0 RCL CashFL CashFL up", "#CF(49)", "1.00"},
    {"the statistics take their room", MODE_CHAIN, "1 STO 0 RCL Data 98 STO 0 RCL CashFL", "ER: insufficient Data", ""},
    {"up to the last pair they leave", MODE_CHAIN, "1 STO 0 RCL Data 97 STO 0 RCL CashFL " CASH_FLOW_ROW, "Cash Flow",
     "49.00"},
    {"and the cash flows take theirs", MODE_CHAIN, "1 STO 0 RCL CashFL 98 STO 0 RCL Data", "ER: insufficient Data", ""},
};

// The pool filled from both ends: 50 cash flows, then 25 and 25.
#define CF50 "99 STO 0 RCL CashFL "
// Both recalls use the same 49 in Mem 0: elements 0 to 49 are 25 pairs for each list, together the
// whole pool.
#define HALVES "49 STO 0 RCL CashFL RCL Data "
// The Memory row counts free pairs. A full pool has no empty position, so Up from CF(0) lands on
// the last count instead of on a new group. An empty statistics list cannot even be opened then,
// whereas a list that already has entries opens and refuses only Insert. A pair released by one
// list is at once free for the other: 25 and 25 become 24 groups and 26 items, or the reverse.
const ScenarioCase SHARED_POOL[] = {
    {"50 cash flows leave no free pair", MODE_CHAIN, CF50 "Memory up", "Memory", "0.00"},
    {"and no room for a statistics item", MODE_CHAIN, CF50 "Data", "ER: Insufficient Memory", ""},
    {"nor a new group", MODE_CHAIN, CF50 "CashFL Insert", "ER: Insufficient Memory", ""},
    {"Up from CF(0) wraps to the last count", MODE_CHAIN, CF50 "CashFL up", "#CF(49)", "1.00"},
    {"25 and 25 fill the pool too", MODE_CHAIN, HALVES "Memory up", "Memory", "0.00"},
    {"the cash-flow editor finds no free pair", MODE_CHAIN, HALVES "CashFL Insert", "ER: Insufficient Memory", ""},
    {"nor does the statistics editor", MODE_CHAIN, HALVES "Data Insert", "ER: Insufficient Memory", ""},
    {"a deleted group makes room for an item", MODE_CHAIN, HALVES "CashFL Del Data Insert " STATS_ROW, "Stats",
     "26.00"},
    {"a deleted item makes room for a group", MODE_CHAIN, HALVES "Data Del CashFL up 5 input " CASH_FLOW_ROW,
     "Cash Flow", "26.00"},
};

// The first INPUT only asks and the second one deletes. Reset pressed in the editor leads to the
// same row, so both ways need the two presses. In the last case element 3 makes two statistics
// items, and they must survive.
const ScenarioCase DELETE_ALL[] = {
    {"the Cash Flow row counts the groups", MODE_CHAIN, LIST3 CASH_FLOW_ROW, "Cash Flow", "3.00"},
    {"and asks before deleting them", MODE_CHAIN, LIST3 CASH_FLOW_ROW "input", "Del.CF?", nullptr},
    {"Del.CF? empties the list and returns", MODE_CHAIN, LIST3 CASH_FLOW_ROW "input input", "CF(0)", "0.00"},
    {"Reset in the editor opens on Cash Flow", MODE_CHAIN, LIST3 "Reset", "Cash Flow", "3.00"},
    {"Del.CF? keeps the statistics", MODE_CHAIN, LIST3 "ON 3 STO 0 RCL Data CashFL Reset input input " STATS_ROW,
     "Stats", "2.00"},
};

TEST(CashFlowList, Editing) { run_scenarios(EDITING); }
TEST(CashFlowList, InsertAndDelete) { run_scenarios(INSERT_DELETE); }
TEST(CashFlowList, StoAndRclThroughMem0) { run_scenarios(INDIRECT); }
TEST(CashFlowList, PoolSharedWithTheStatistics) { run_scenarios(SHARED_POOL); }
TEST(CashFlowList, DeleteAll) { run_scenarios(DELETE_ALL); }

// The groups land in the pool's low slots, the statistics' in its top ones,
// the empty position has its group ready in the pool, and Del.CF? puts the
// registers back.
TEST(CashFlowList, PoolSlotsAndReset) {
    Scenario s;
    // Slots 6 and 7 belong to group 3, the amount at 2 * 3 and the count after it. The nines make
    // sure that the 0 and 1 found later were written by the editor and were not there from the
    // start.
    s.state.data_area[6] = s.state.data_area[7] = packed_small_int(9);
    s.keys(LIST3 "down");
    EXPECT_EQ(bcd_unpack(s.state.data_area[6]).hi, 0u);  // CF(3) := 0
    EXPECT_EQ(bcd_unpack(s.state.data_area[7]).hi, 0x01000000u);  // #CF(3) := 1
    // Preparing the empty position does not lengthen the list; group 3 would count only once an
    // amount is stored.
    EXPECT_EQ(s.state.cf_count, 3);
    // Element 0 of the statistics is X(1). Storing it must leave the cash flows at the other end
    // of the pool alone.
    s.keys("ON 0 STO 0 7 STO Data");
    EXPECT_EQ(s.state.cf_count, 3);
    EXPECT_EQ(bcd_unpack(s.state.data_area[4]).hi, 0x03000000u);  // CF(2)
    EXPECT_EQ(bcd_unpack(s.state.data_area[5]).hi, 0x03000000u);  // #CF(2)
    EXPECT_EQ(bcd_unpack(s.state.data_area[DATA_AREA_SLOTS - 1]).hi, 0x07000000u);  // X(1)
    // Values that differ from the reset ones, so that the checks below can tell a reset register
    // from an untouched one.
    s.state.cf_inv_rate = s.state.cf_safe_rate = s.state.cf_per_year = packed_small_int(5);
    s.keys("CashFL Reset input input");
    EXPECT_EQ(s.state.cf_count, 0);
    EXPECT_EQ(s.state.stat_count, 1);
    EXPECT_EQ(bcd_unpack(s.state.cf_inv_rate).hi, 0u);
    EXPECT_EQ(bcd_unpack(s.state.cf_safe_rate).hi, 0u);
    // This register goes back to 1, unlike the two rates, which go back to 0.
    EXPECT_EQ(bcd_unpack(s.state.cf_per_year).hi, 0x01000000u);
    EXPECT_TRUE(in_menu(s.state, MenuId::CASH_FLOW_LIST));
}

}  // namespace
