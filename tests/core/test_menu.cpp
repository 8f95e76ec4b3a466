// The menu machinery: the catalogue's tables, entering and leaving with the
// remembered menu, stepping through rows and the standard item handlers.
#include "scenario.h"

#include "calc/evaluation.h"
#include "menus/menu.h"
#include "texts/texts.h"

namespace {

// Slots are walked as plain numbers from 0 up to COUNT, with the slot in the trace so that a
// failure names its menu. The count and data checks are ASSERTs because the row loop below indexes
// the table.
TEST(Menu, CatalogueTablesAreWellFormed) {
    for (std::uint32_t m = 0; m < menu_slot(MenuId::COUNT); ++m) {
        const MenuTable& table = menu_table(menu_id(m));
        SCOPED_TRACE(m);
        EXPECT_GE(static_cast<int>(table.kind), 0);
        EXPECT_LE(static_cast<int>(table.kind), 24);
        ASSERT_GT(table.count(), 0);
        ASSERT_NE(table.rows.data(), nullptr);
        for (int r = 0; r < table.count(); ++r) {
            const MenuRow& row = table.rows[static_cast<std::size_t>(r)];
            // A row needs a name from one of two sources: a text index above 0 or a label of its
            // own.
            EXPECT_TRUE(text_index(row.text) > 0 || row.label != nullptr) << "row " << r;
            EXPECT_LE(text_index(row.text), TEXT_COUNT) << "row " << r;
            // A row that shows a register reads it through get_variable.
            if (row.variable != NO_VARIABLE) {
                EXPECT_NE(row.get, nullptr) << "row " << r;
            }
        }
    }
    // The comparison is by address: an id past the end must give the BASE table itself, not a copy
    // with equal rows. Both COUNT, the first bad id, and the largest 32-bit value are tried.
    EXPECT_EQ(&menu_table(MenuId::COUNT), &menu_table(MenuId::BASE));
    EXPECT_EQ(&menu_table(menu_id(0xFFFFFFFFu)), &menu_table(MenuId::BASE));
    EXPECT_EQ(menu_action(ActionId::NONE), nullptr);
    EXPECT_EQ(menu_action(ActionId::COUNT), nullptr);
    // Starts at 1 to pass over NONE; every slot below COUNT must have a handler.
    for (std::uint32_t a = 1; a < action_slot(ActionId::COUNT); ++a) EXPECT_NE(menu_action(action_id(a)), nullptr) << a;
}

// One run through several menus, each step relying on the state the one before it left. Rows are
// set by hand before entering, so that the saved return_item can be told from menu_item, which
// entering puts back to 0.
TEST(Menu, EnteringRemembersOnlyFromOtherKinds) {
    Scenario s;
    s.state.menu_item = 3;
    menu_enter(s.state, MenuId::SELF_TEST, true, true);
    EXPECT_EQ(s.state.previous_menu, MENU_BASE);
    EXPECT_EQ(s.state.return_item, 3);
    EXPECT_EQ(s.state.entry_state, ENTRY_MENU_VALUE);
    EXPECT_EQ(s.state.menu_item, 0);

    s.state.menu_item = 2;
    menu_enter(s.state, MenuId::MEMORY, true, true);
    EXPECT_EQ(s.state.previous_menu, menu_slot(MenuId::SELF_TEST));
    EXPECT_EQ(s.state.return_item, 2);
    // From the memory, Mode and reset menus nothing new is remembered.
    for (MenuId next : {MenuId::MODE, MenuId::RESET, MenuId::MEMORY}) {
        // The remember argument is true here too, yet SELF_TEST and row 2 must survive all three
        // entries. Otherwise a way back could lead from one of these menus into another of them.
        menu_enter(s.state, next, true, true);
        EXPECT_EQ(s.state.previous_menu, menu_slot(MenuId::SELF_TEST)) << menu_slot(next);
        EXPECT_EQ(s.state.return_item, 2) << menu_slot(next);
    }
    // The way back lands on the remembered row, and only once.
    menu_return(s.state);
    EXPECT_EQ(s.state.current_menu, menu_slot(MenuId::SELF_TEST));
    EXPECT_EQ(s.state.menu_item, 2);
    EXPECT_EQ(s.state.previous_menu, MENU_BASE);
    // The first return reset previous_menu to the base, so a second one ends at the base on row 0
    // instead of going to SELF_TEST again.
    menu_return(s.state);
    EXPECT_EQ(s.state.current_menu, MENU_BASE);
    EXPECT_EQ(s.state.menu_item, 0);
}

TEST(Menu, EnteringWithoutRememberKeepsThePreviousMenu) {
    Scenario s;
    menu_enter(s.state, MenuId::SELF_TEST, false, true);
    s.state.menu_item = 4;
    // This leaves SELF_TEST from row 4 with the third argument false, so previous_menu stays at
    // the base. In the test above, leaving the same menu with true recorded it.
    menu_enter(s.state, MenuId::MODE, false, true);
    EXPECT_EQ(s.state.previous_menu, MENU_BASE);
}

TEST(Menu, EnteringFinishesThePendingCalculation) {
    Scenario s;
    // No "=" is keyed, so the + and its operands are still pending when the menu opens. A top of
    // -1 means an empty stack; the result 5 itself is not checked.
    s.keys("2 + 3");
    menu_enter(s.state, MenuId::MEMORY, true, true);
    EXPECT_EQ(s.state.op_top, -1);
    EXPECT_EQ(s.state.value_top, -1);
}

TEST(Menu, StepWrapsAndStopsRepeatingAtTheEnds) {
    Scenario s;
    menu_enter(s.state, MenuId::SELF_TEST, false, true);  // six rows
    // Direction 0 goes down and 1 goes up. The result is false only when a step lands on the end
    // it was moving towards, which stops a held key there; a wrap returns true.
    EXPECT_TRUE(menu_step(s.state, 0));
    EXPECT_EQ(s.state.menu_item, 1);
    // Three steps from row 1 lead to row 4, so the next call is the one that reaches row 5.
    for (int i = 0; i < 3; ++i) menu_step(s.state, 0);
    EXPECT_FALSE(menu_step(s.state, 0));  // reached the last row
    EXPECT_EQ(s.state.menu_item, 5);
    EXPECT_TRUE(menu_step(s.state, 0));  // wrapped to the first
    EXPECT_EQ(s.state.menu_item, 0);
    EXPECT_TRUE(menu_step(s.state, 1));  // up from the first: the last
    EXPECT_EQ(s.state.menu_item, 5);
    s.state.menu_item = 1;
    // Row 0 is reached from row 1 going up, so this is an end and gives false; the wrap down onto
    // the same row gave true.
    EXPECT_FALSE(menu_step(s.state, 1));
    EXPECT_EQ(s.state.menu_item, 0);
}

TEST(Menu, SwitchKeepsTheWayBack) {
    Scenario s;
    s.keys("5 Math");
    // Taken from the state after the keys, so the test asks only that menu_switch leaves it alone,
    // whatever Math stored there.
    const std::uint32_t previous = s.state.previous_menu;
    menu_switch(s.state, MenuId::HYPERBOLIC);
    EXPECT_EQ(s.state.current_menu, menu_slot(MenuId::HYPERBOLIC));
    EXPECT_EQ(s.state.menu_item, 0);
    EXPECT_EQ(s.state.previous_menu, previous);
    EXPECT_EQ(s.state.entry_state, ENTRY_OPERAND);
}

TEST(Menu, ConfirmHoldsTheActionAndItsQuestion) {
    Scenario s;
    confirm(s.state, ActionId::DELETE_STATISTICS, TextId::ASK_DELETE_DATA);
    EXPECT_EQ(s.state.pending_action, action_slot(ActionId::DELETE_STATISTICS));
    EXPECT_STREQ(s.state.message, "Del.Data?");
    // The language is changed between the two calls, so the second question shows that confirm
    // picks its text by the current language and overwrites the earlier message.
    s.state.language = 3;
    confirm(s.state, ActionId::RESET_ALL, TextId::ASK_DELETE_ALL);
    EXPECT_STREQ(s.state.message, "Borr.Todo?");
}

// The standard input handlers against X, storing into Mem 4 (the memory
// menu's fourth row).
TEST(Menu, StandardInputHandlers) {
    using Handler = bool (*)(CalcState&, int);
    struct Case {
        const char* name;
        Handler handler;
        const char* x;  // keyed into X
        bool refused;
    };
    // Most cases sit on either side of a limit: 0 is accepted as nonnegative but refused as
    // positive, and -100 is refused while -99.9 passes. Dates are read month first here, so
    // 12.312008 is December 31, and 2.302008 fails as February 30.
    const Case cases[] = {
        {"store_x negative", store_x, "-5", false},
        {"nonnegative -1", store_nonnegative, "-1", true},
        {"nonnegative 0", store_nonnegative, "0", false},
        {"positive 0", store_positive, "0", true},
        {"positive 0.001", store_positive, "0.001", false},
        {"positive integer 2.5", store_positive_integer, "2.5", true},
        {"positive integer -3", store_positive_integer, "-3", true},
        {"positive integer 3", store_positive_integer, "3", false},
        {"above -100 at -100", store_above_minus_100, "-100", true},
        {"above -100 at -99.9", store_above_minus_100, "-99.9", false},
        {"date 12.312008", store_date, "12.312008", false},
        {"date 31.122008 month first", store_date, "31.122008", true},
        {"date 2.302008", store_date, "2.302008", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.keys(c.x);
        // Ends the entry, so that the keyed number is the value in X that the handler reads.
        s.keys("=");
        menu_enter(s.state, MenuId::MEMORY, true, true);
        // A known value in the target register makes a refusal visible: it must still be there
        // afterwards. Row 3 counts from 0 and belongs to mem[4], as row 0 belongs to mem[1].
        s.state.mem[4] = packed_small_int(77);
        EXPECT_EQ(c.handler(s.state, 3), c.refused);
        const PackedReal stored = s.state.mem[4];
        if (c.refused) {
            EXPECT_EQ(stored.hi, packed_small_int(77).hi);
        } else {
            EXPECT_EQ(stored.lo, s.state.reg_x.lo);
            // The top four bits of hi are left out, because a stored value need not keep the kind
            // X has: store_date marks it as a date, as the next test checks.
            EXPECT_EQ(stored.hi & 0x0FFFFFFFu, s.state.reg_x.hi & 0x0FFFFFFFu);
        }
    }
}

TEST(Menu, StoreDateMarksTheValueAsADate) {
    Scenario s;
    s.keys("25.122008 =");
    menu_enter(s.state, MenuId::MEMORY, true, true);
    EXPECT_TRUE(store_date(s.state, 0));  // month first: no month 25
    // Only the flag changes. The same X now reads as day 25, month 12, year 2008 and is accepted.
    flag_set(s.state, FLAG_DATE_DMY);
    EXPECT_FALSE(store_date(s.state, 0));
    EXPECT_EQ(packed_kind_nibble(s.state.mem[1]), 7u);
    // The handler was called directly and not through a key, so the display is redrawn before its
    // text is read.
    display_refresh(s.state, true);
    EXPECT_EQ(s.bottom().substr(0, 10), "25 12 2008");  // shown as a date
}

TEST(Menu, MenuResultCarriesFailures) {
    BcdReal x = BCD_ONE;
    // ERR_INEXACT does not count as a failure: the value 1 is packed as an ordinary number.
    const PackedReal ok = menu_result(x, ERR_INEXACT);
    EXPECT_EQ(ok.hi, 0x01000000u);
    const PackedReal failed = menu_result(x, ERR_LN_NEG);
    // A real failure replaces the value: kind 4 marks an error and the low 12 bits of lo carry its
    // code.
    EXPECT_EQ(packed_kind_nibble(failed), 4u);
    EXPECT_EQ(failed.lo & 0xFFFu, static_cast<unsigned>(ERR_LN_NEG));
    // No error is passed in, but an infinite value cannot be stored as a number and becomes
    // ERR_INF_RESULT.
    const PackedReal infinite = menu_result(BCD_PLUS_INF, ERR_NONE);
    EXPECT_EQ(infinite.lo & 0xFFFu, static_cast<unsigned>(ERR_INF_RESULT));
}

}  // namespace
