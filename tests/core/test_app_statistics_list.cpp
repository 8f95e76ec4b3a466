// The statistics list editor through its keys: the cursor's walk and wraps,
// appending, Insert and Del, the labels of the three data modes and the
// frequency check, STO Data and RCL Data through Mem 0, a full pool, and
// deleting all data.
#include "scenario.h"

#include "data/data_pool.h"
#include "menus/menu.h"

namespace {

// Three items (1, 10), (2, 20), (3, 30); the cursor ends on Y(3).
#define LIST3 "Data 1 input 10 input down 2 input 20 input down 3 input 30 input "
// 50 items of two zeros: the whole pool.
#define FULL "99 STO 0 RCL Data "
// STO Mode numbers that set only the data mode: "1 Var" and "1 Freq".
#define ONE_VAR "20099 STO Mode "
#define ONE_FREQ "30099 STO Mode "
// Three Ups from the top of the Memory menu, wrapping at the first, reach the row whose value is
// the number of items. The cases use it to see the count without opening the editor.
#define STATS_ROW "Memory up up up "

// INPUT on an X moves on to its second value, but INPUT on a second value stays there. The
// position after the last item reads as 0 and belongs to the walk: from Y(1) of a one-item list
// Down goes to X(2), and Down again to X(1). An X stored alone already makes a whole item, with 0
// as its second value.
const ScenarioCase EDITING[] = {
    {"Data opens on X(1) of an empty list", MODE_CHAIN, "Data", "X(1)", "0.00"},
    {"storing into the empty position appends and moves on to Y", MODE_CHAIN, "Data 5 input", "Y(1)", "0.00"},
    {"the second value", MODE_CHAIN, "Data 5 input 7 input", "Y(1)", "7.00"},
    {"Down from the last item reaches the empty position", MODE_CHAIN, "Data 5 input 7 input down", "X(2)", "0.00"},
    {"Down from the empty position wraps to X(1)", MODE_CHAIN, "Data 5 input down down", "X(1)", "5.00"},
    {"Up from X(1) wraps to the empty position", MODE_CHAIN, "Data 5 input up up", "X(2)", "0.00"},
    {"a stored value is replaced", MODE_CHAIN, "Data 5 input up 6 input", "X(1)", "6.00"},
    {"INPUT completes the calculation first", MODE_CHAIN, "Data 2 + 3 input up", "X(1)", "5.00"},
    {"in RPN", MODE_RPN, "Data 2.5 chs input up", "X(1)", "-2.50"},
    {"the list stays when the editor is left", MODE_CHAIN, "Data 5 input 7 input ON Data down", "Y(1)", "7.00"},
    {"ON leaves the editor", MODE_CHAIN, "Data 5 input ON", "", "5.00"},
    {"Data opens on X(1) again", MODE_CHAIN, LIST3 "Data", "X(1)", "1.00"},
    {"the third item", MODE_CHAIN, LIST3 "up", "X(3)", "3.00"},
};

// The check applies to what is keyed as a frequency: whole numbers from 1 up. An X just appended
// still shows F as 0.00 until one is keyed. After a refusal the display holds the error, so "down
// up" leaves the item and comes back to show that the old 4 is still stored.
const ScenarioCase MODES[] = {
    {"1 Var labels the second value Y", MODE_CHAIN, ONE_VAR "Data 10 input", "Y(1)", "0.00"},
    {"1 Freq labels it F", MODE_CHAIN, ONE_FREQ "Data 10 input", "F(1)", "0.00"},
    {"a frequency", MODE_CHAIN, ONE_FREQ "Data 10 input 3 input", "F(1)", "3.00"},
    {"a fractional frequency is refused", MODE_CHAIN, ONE_FREQ "Data 10 input 1.5 input", "ER: Invalid Input", ""},
    {"a zero frequency is refused", MODE_CHAIN, ONE_FREQ "Data 10 input 0 input", "ER: Invalid Input", ""},
    {"a negative frequency is refused", MODE_CHAIN, ONE_FREQ "Data 10 input 2 chs input", "ER: Invalid Input", ""},
    {"a refused frequency keeps the old one", MODE_CHAIN, ONE_FREQ "Data 10 input 4 input 1.5 input down up", "F(1)",
     "4.00"},
    {"X takes any number in 1 Freq", MODE_CHAIN, ONE_FREQ "Data 0.5 chs input up", "X(1)", "-0.50"},
    {"2 Vars takes any second value", MODE_CHAIN, "Data 10 input 1.5 input", "Y(1)", "1.50"},
    {"the label follows a mode set in the editor", MODE_CHAIN, "Data 10 input " ONE_FREQ, "F(1)", nullptr},
};

// Both keys work on whole items and leave the cursor on an X, even when pressed on a second value.
// Insert on Y(3) makes a new item 3 and goes to X(3), so two Downs reach X(4), the old third item;
// a cursor left on Y(3) would end on Y(4).
const ScenarioCase INSERT_DELETE[] = {
    {"Del closes the gap", MODE_CHAIN, LIST3 "up up Del", "X(2)", "3.00"},
    {"Del of the first item", MODE_CHAIN, LIST3 "up up up up up Del", "X(1)", "2.00"},
    {"and its second value moved too", MODE_CHAIN, LIST3 "up up up up up Del down", "Y(1)", "20.00"},
    {"Del of the last item leaves the empty position", MODE_CHAIN, LIST3 "Del", "X(3)", "0.00"},
    {"Del on the empty position does nothing", MODE_CHAIN, LIST3 "down Del " STATS_ROW, "Stats", "3.00"},
    {"Insert puts two zeros at the cursor", MODE_CHAIN, LIST3 "up up up Insert", "X(2)", "0.00"},
    {"and moves the items from there on", MODE_CHAIN, LIST3 "up up up Insert down down", "X(3)", "2.00"},
    {"Insert on a second value inserts before its item", MODE_CHAIN, LIST3 "Insert down down", "X(4)", "3.00"},
    {"Insert on the empty position does nothing", MODE_CHAIN, LIST3 "down Insert " STATS_ROW, "Stats", "3.00"},
    {"Del in an empty list does nothing", MODE_CHAIN, "Data Del", "X(1)", "0.00"},
    {"Insert and Del belong to the editors", MODE_CHAIN, LIST3 "ON Del Insert " STATS_ROW, "Stats", "3.00"},
};

// Elements count from 0 through X and second value in turn: element e belongs to item e / 2 + 1,
// and an odd e is the second value. So 3 is Y(2), and storing there creates item 1 as two zeros.
// RCL extends the list in the same way: recalling element 5 leaves three items. Element 99 is the
// second value of item 50, the last pair of the pool.
const ScenarioCase INDIRECT[] = {
    {"STO Data stores through Mem 0", MODE_CHAIN, "3 STO 0 42 STO Data Data down down down", "Y(2)", "42.00"},
    {"the list grows to the item stored", MODE_CHAIN, "3 STO 0 42 STO Data " STATS_ROW, "Stats", "2.00"},
    {"element 0 is X(1)", MODE_CHAIN, "0 STO 0 9 STO Data Data", "X(1)", "9.00"},
    {"the fraction of Mem 0 is cut", MODE_CHAIN, "1.9 STO 0 9 STO Data Data down", "Y(1)", "9.00"},
    {"RCL Data recalls", MODE_CHAIN, "1 STO 0 7 STO Data 0 RCL Data", "", "7.00"},
    {"RCL Data beyond the list extends it", MODE_CHAIN, "5 STO 0 RCL Data " STATS_ROW, "Stats", "3.00"},
    {"with items of two zeros", MODE_CHAIN, "5 STO 0 8 RCL Data", "", "0.00"},
    {"STO Data keeps X", MODE_CHAIN, "0 STO 0 9 STO Data", "", "9.00"},
    {"a negative element number", MODE_CHAIN, "1 chs STO 0 RCL Data", "ER: insufficient Data", ""},
    {"element 100 lies beyond the pool", MODE_CHAIN, "100 STO 0 4 STO Data", "ER: insufficient Data", ""},
    {"element 99 is the last", MODE_CHAIN, "99 STO 0 4 STO Data " STATS_ROW, "Stats", "50.00"},
    {"RCL Data in RPN", MODE_RPN, "2 STO 0 6 STO Data 1 RCL Data", "", "6.00"},
};

// With 50 items there is no empty position, so the walk wraps directly between X(1) and Y(50). Del
// brings the position back as X(50), and storing 8 there uses it up again.
const ScenarioCase FULL_POOL[] = {
    {"the Memory row shows no free pair", MODE_CHAIN, FULL "Memory up", "Memory", "0.00"},
    {"Up from X(1) wraps to the last second value", MODE_CHAIN, FULL "Data up", "Y(50)", "0.00"},
    {"Down from there wraps to X(1)", MODE_CHAIN, FULL "Data up down", "X(1)", "0.00"},
    {"Insert finds no free pair", MODE_CHAIN, FULL "Data Insert", "ER: Insufficient Memory", ""},
    {"Del frees one", MODE_CHAIN, FULL "Data Del up", "X(50)", "0.00"},
    {"and it can be filled again", MODE_CHAIN, FULL "Data Del up 8 input", "Y(50)", "0.00"},
    {"no empty position beyond the full list", MODE_CHAIN, FULL "Data Del up 8 input down", "X(1)", "0.00"},
};

// LIST3 is valid after ONE_FREQ because its second values 10, 20 and 30 are whole numbers. The
// label Y(1) afterwards shows that the data mode was reset along with the list.
const ScenarioCase DELETE_ALL[] = {
    {"the Stats row counts the items", MODE_CHAIN, LIST3 STATS_ROW, "Stats", "3.00"},
    {"and asks before deleting them", MODE_CHAIN, LIST3 STATS_ROW "input", "Del.Data?", nullptr},
    {"Del.Data? empties the list", MODE_CHAIN, LIST3 STATS_ROW "input input Data", "X(1)", "0.00"},
    {"and sets 2 Vars again", MODE_CHAIN, ONE_FREQ LIST3 STATS_ROW "input input Data 5 input", "Y(1)", "0.00"},
    {"Reset in the editor opens on Stats", MODE_CHAIN, LIST3 "Reset", "Stats", "3.00"},
    {"and returns to the editor", MODE_CHAIN, LIST3 "Reset input input", "X(1)", "0.00"},
};

TEST(StatisticsList, Editing) { run_scenarios(EDITING); }
TEST(StatisticsList, DataModes) { run_scenarios(MODES); }
TEST(StatisticsList, InsertAndDelete) { run_scenarios(INSERT_DELETE); }
TEST(StatisticsList, StoAndRclThroughMem0) { run_scenarios(INDIRECT); }
TEST(StatisticsList, FullPool) { run_scenarios(FULL_POOL); }
TEST(StatisticsList, DeleteAll) { run_scenarios(DELETE_ALL); }

// The items land in the pool's top slots, the record's label follows the
// cursor, and a pool filled by the cash flows leaves no room to open on.
TEST(StatisticsList, PoolSlotsAndLabel) {
    Scenario s;
    s.keys(LIST3 "up");
    EXPECT_EQ(s.state.stat_count, 3);
    const BcdReal x3 = bcd_unpack(s.state.data_area[DATA_AREA_SLOTS - 5]);
    const BcdReal y3 = bcd_unpack(s.state.data_area[DATA_AREA_SLOTS - 6]);
    // 3 and 30 have the same leading digits, so hi is equal for both and the exponent of 1 is what
    // tells 30 from 3.
    EXPECT_EQ(x3.hi, 0x03000000u);
    EXPECT_EQ(y3.hi, 0x03000000u);
    EXPECT_EQ(y3.exponent, 1);
    EXPECT_STREQ(s.state.data_label, "X(3)");

    Scenario full;
    // The count alone claims all 50 pairs; no cash flow values are needed to make the pool full.
    full.state.cf_count = 50;
    full.keys("Data");
    EXPECT_EQ(full.top(), "ER: Insufficient Memory");
    EXPECT_TRUE(in_menu(full.state, MenuId::BASE));
    full.keys("ON 5 STO 0 RCL Data");
    EXPECT_EQ(full.top(), "ER: insufficient Data");  // the cash flows leave no element
    EXPECT_EQ(full.state.stat_count, 0);
}

// A cursor that the pool has left behind (the cash flows took the last
// free pair while the editor stood on the empty position) is read as the
// last position left: the label, the value and INPUT all go there.
TEST(StatisticsList, CursorLeftBehindByTheOtherList) {
    Scenario s;
    s.keys(LIST3 "down");
    ASSERT_STREQ(s.state.data_label, "X(4)");
    // Three items and 47 cash flows fill the 50 pairs, so position X(4) no longer exists.
    s.state.cf_count = 47;  // what STO CashFL through Mem 0 may do
    s.keys("8 input");
    // The 8 replaced the 30 in Y(3). Had it been appended as a fourth item, the two lists would
    // overlap in the pool.
    EXPECT_EQ(s.top(), "Y(3)");
    EXPECT_EQ(s.bottom(), "8.00");
    EXPECT_EQ(s.state.stat_count, 3);
    s.keys("down");
    EXPECT_EQ(s.top(), "X(1)");
}

}  // namespace
