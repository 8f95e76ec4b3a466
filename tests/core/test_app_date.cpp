// The date application through its keys: the Date key's menu, moving a date
// by a number of days either way, counting the days in both day counts,
// the refusals, both date orders, and its reset. Dates show with their day
// of the week (1 Monday ... 7 Sunday) in the exponent digits, month, day and
// year apart ("2 28 2009E6" is Saturday 28 February 2009); the expected
// days and weekdays were worked out with a calendar outside the calculator.
#include "scenario.h"

#include "menus/menu.h"

namespace {

// Keys that put the menu on each row from the top: Date 1, Date 2, Days
// Between, the day count.
#define DATE_1 "Date "
#define DATE_2 "Date down "
#define DAYS "Date down down "
#define DAY_COUNT "Date down down down "

const ScenarioCase MENU[] = {
    {"Date opens on Date 1 after the reset", MODE_CHAIN, "Date", "Date 1", "1 1 2008E2"},
    {"Date 2", MODE_CHAIN, DATE_2, "Date 2", "1 1 2008E2"},
    {"Days Between", MODE_CHAIN, DAYS, "Days Between", "0.00"},
    {"the day count row", MODE_CHAIN, DAY_COUNT, "Actual", ""},
    {"INPUT on the day count row toggles it", MODE_CHAIN, DAY_COUNT "input", "Cal.360", ""},
    {"the Mode menu shows the same setting", MODE_CHAIN, DAY_COUNT "input ON Mode up up up", "Cal.360", ""},
    {"Down from the day count wraps", MODE_CHAIN, DAY_COUNT "down", "Date 1", nullptr},
    {"ON leaves the menu", MODE_CHAIN, "5 = Date ON", "", "5.00"},
    {"a date stored", MODE_CHAIN, DATE_1 "2.282009 input", "Date 1", "2 28 2009E6"},
    {"a leap day", MODE_CHAIN, DATE_1 "2.292008 input", "Date 1", "2 29 2008E5"},
};

const ScenarioCase MOVING[] = {
    {"a leap year has 366 days", MODE_CHAIN, DAYS "366 input up =", "Date 2", "1 1 2009E4"},
    {"Date 1 goes back from Date 2", MODE_CHAIN, DATE_2 "3.012009 input down 1 input up up =", "Date 1", "2 28 2009E6"},
    {"negative days move Date 2 back", MODE_CHAIN, DAYS "1 chs input up =", "Date 2", "12 31 2007E1"},
    {"the day count plays no part", MODE_CHAIN, DAY_COUNT "input up 31 input up =", "Date 2", "2 1 2008E5"},
    {"in RPN", MODE_RPN, DAYS "366 input up =", "Date 2", "1 1 2009E4"},
    {"the largest count accepted", MODE_CHAIN, DAYS "2880000 input", "Days Between", "2,880,000.00"},
    {"a result past 9999 is refused", MODE_CHAIN, DATE_1 "12.319999 input down down 1 input up =", "ER: Invalid Input",
     ""},
    {"and leaves Date 2 as it was", MODE_CHAIN, DATE_1 "12.319999 input down down 1 input up = down up", "Date 2",
     "1 1 2008E2"},
    {"a result before 15 October 1582 is refused", MODE_CHAIN, DAYS "2880000 input up up =", "ER: Invalid Input", ""},
};

const ScenarioCase COUNTING[] = {
    {"actual days across the end of February", MODE_CHAIN,
     DATE_1 "2.282009 input down 3.012009 input down =", "Days Between", "1.00"},
    {"30/360 days across the end of February", MODE_CHAIN,
     DAY_COUNT "input down 2.282009 input down 3.012009 input down =", "Days Between", "3.00"},
    {"Date 2 before Date 1 counts backwards", MODE_CHAIN, DATE_2 "12.312007 input down =", "Days Between", "-1.00"},
    {"the same day", MODE_CHAIN, DAYS "=", "Days Between", "0.00"},
    {"the count is stored", MODE_CHAIN, DATE_2 "1.012009 input down = ON Date down down", "Days Between", "366.00"},
};

const ScenarioCase REFUSALS[] = {
    {"30 February", MODE_CHAIN, DATE_1 "2.302009 input", "ER: Invalid Input", ""},
    {"29 February of a common year", MODE_CHAIN, DATE_2 "2.292009 input", "ER: Invalid Input", ""},
    {"a refused date keeps the register", MODE_CHAIN, DATE_1 "2.302009 input down up", "Date 1", "1 1 2008E2"},
    {"more days than the limit", MODE_CHAIN, DAYS "2880001 input", "ER: Invalid Input", ""},
    {"fewer days than the limit", MODE_CHAIN, DAYS "2880001 chs input", "ER: Invalid Input", ""},
    {"a fraction of a day", MODE_CHAIN, DAYS "1.5 input", "ER: Invalid Input", ""},
};

const ScenarioCase DATE_ORDER[] = {
    {"day first: 30 January is a date", MODE_CHAIN, "Mode down down input Date 30.012009 input", "Date 1",
     "30 1 2009E5"},
    {"day first: the reset date reads the same", MODE_CHAIN, "Mode down down input Date", "Date 1", "1 1 2008E2"},
    {"day first: month 13 is refused", MODE_CHAIN, "Mode down down input Date 1.132009 input", "ER: Invalid Input", ""},
    {"stored dates follow a change of order", MODE_CHAIN, DATE_1 "2.282009 input Mode down down input Date", "Date 1",
     "28 2 2009E6"},
};

const ScenarioCase RESET[] = {
    {"Reset opens on Date in the date menu", MODE_CHAIN, "Date Reset", "Date", ""},
    {"the Date reset says so", MODE_CHAIN, "Reset down down down down down input", "Date Reset", nullptr},
    {"from the date menu it returns there, the dates reset", MODE_CHAIN, DATE_1 "2.282009 input Reset input", "Date 1",
     "1 1 2008E2"},
    {"the days reset", MODE_CHAIN, DAYS "12 input Reset input ON Date down down", "Days Between", "0.00"},
};

TEST(DateApplication, Menu) { run_scenarios(MENU); }
TEST(DateApplication, MovingADate) { run_scenarios(MOVING); }
TEST(DateApplication, CountingDays) { run_scenarios(COUNTING); }
TEST(DateApplication, Refusals) { run_scenarios(REFUSALS); }
TEST(DateApplication, DateOrder) { run_scenarios(DATE_ORDER); }
TEST(DateApplication, Reset) { run_scenarios(RESET); }

// Every application key leads to at most one menu of the catalogue (Insert
// and Del go to the current menu, so every editor may name them).
TEST(DateApplication, TheDateKeyIsTheDateMenusAlone) {
    EXPECT_EQ(menu_for_key(KEY_DATE), &menu_table(MenuId::DATE));
    for (KeyCode code = 0; code < KEY_CODE_COUNT; ++code) {
        if (code == KEY_INSERT || code == KEY_DEL) continue;
        int menus = 0;
        for (std::uint32_t m = 0; m < menu_slot(MenuId::COUNT); ++m)
            for (KeyCode key : menu_table(menu_id(m)).keys) menus += key == code;
        EXPECT_LE(menus, 1) << "code " << code;
    }
}

}  // namespace
