// The bond application through its keys: the Bond key's menu and its
// settings rows, price, yield, accrued interest and durations in the
// conventions that change them, every error of the menu, both date orders
// and the reset. The expected values were worked out outside the calculator
// (exact fractions and 40-digit powers): the clean price is the present
// value of the remaining coupons and redemption, discounted over the part
// of the period left, less the accrued coupon.
#include "scenario.h"

namespace {

// Settings made through the Mode menu before the bond menu opens.
#define ALL_DIGITS "Mode 1 chs input ON "
#define DAY_FIRST "Mode down down input ON "
#define SEMI_360 "Mode down down down down down down down input down input ON "
#define SEMI "Mode down down down down down down down down input ON "

// Keys that put the menu on each row from the top.
#define SETTLEMENT "Bond "
#define MATURITY "Bond down "
#define CPN "Bond down down "
#define CALL "Bond down down down "
#define YIELD "Bond down down down down "
#define PRICE "Bond down down down down down "
#define ACCRUED "Bond down down down down down down "
#define DAY_COUNT "Bond up up "
#define COUPONS "Bond up "

// Settlement, maturity and coupon keyed from the settlement row; the menu
// then stands on "Yield %".
#define TERMS(settlement, maturity, cpn) settlement " input down " maturity " input down " cpn " input down down "

// 9 half-year coupons of 3 and 100 at maturity, settlement on a coupon
// date: the price at 8 % is their present value at 4 % per half year. The
// menu stands on "Price".
#define WORKED ALL_DIGITS SEMI_360 "Bond " TERMS("1.152008", "7.152012", "6") "8 input down "

const ScenarioCase MENU[] = {
    {"Bond opens on the settlement date after the reset", MODE_CHAIN, SETTLEMENT, "Settlement Date", "1 1 2008E2"},
    {"maturity", MODE_CHAIN, MATURITY, "Maturity Date", "1 1 2008E2"},
    {"coupon rate", MODE_CHAIN, CPN, "CPN%", "0.00"},
    {"call value", MODE_CHAIN, CALL, "Call", "100.00"},
    {"yield", MODE_CHAIN, YIELD, "Yield %", "0.00"},
    {"price", MODE_CHAIN, PRICE, "Price", "0.00"},
    {"durations", MODE_CHAIN, ACCRUED "down down", "Macaulay D.", nullptr},
    {"the day-count row", MODE_CHAIN, DAY_COUNT, "Actual", ""},
    {"the coupon row", MODE_CHAIN, COUPONS, "Annual", ""},
    {"INPUT toggles the day count", MODE_CHAIN, DAY_COUNT "input", "Cal.360", ""},
    {"INPUT toggles the coupons", MODE_CHAIN, COUPONS "input", "Semi-Annual", ""},
    {"the Mode menu shows the same setting", MODE_CHAIN, COUPONS "input ON Mode up up", "Semi-Annual", ""},
    {"Down from the coupon row wraps", MODE_CHAIN, COUPONS "down", "Settlement Date", nullptr},
    {"ON leaves the menu", MODE_CHAIN, "5 = Bond ON", "", "5.00"},
    {"a settlement date is stored as a date", MODE_CHAIN, SETTLEMENT "3.152010 input", "Settlement Date",
     "3 15 2010E1"},
    {"a negative call value is kept", MODE_CHAIN, CALL "105 chs input", "Call", "-105.00"},
    {"the Memory menu returns to the same row", MODE_CHAIN, CALL "Memory ON", "Call", "100.00"},
};

const ScenarioCase WORKED_EXAMPLE[] = {
    {"the price", MODE_CHAIN, WORKED "=", "Price", "92.5646683895"},
    {"with the usual two decimals", MODE_CHAIN,
     SEMI_360 "Bond " TERMS("1.152008", "7.152012", "6") "8 input down =", "Price", "92.56"},
    {"in RPN", MODE_RPN, WORKED "=", "Price", "92.5646683895"},
    {"in day-first order", MODE_CHAIN,
     DAY_FIRST ALL_DIGITS SEMI_360 "Bond " TERMS("15.012008", "15.072012", "6") "8 input down =", "Price",
     "92.5646683895"},
    {"no interest has accrued on a coupon date", MODE_CHAIN, WORKED "= down", "Accrued", "0"},
    {"modified duration", MODE_CHAIN, WORKED "down down", "Mod. Duration", "3.83327581205"},
    {"Macaulay duration", MODE_CHAIN, WORKED "down down down", "Macaulay D.", "3.98660684453"},
    // the rounded price belongs to a yield a hair below 8 %
    {"the yield of that price", MODE_CHAIN, WORKED "= up =", "Yield %", "7.99999999999"},
    {"the price is stored", MODE_CHAIN, WORKED "= ON Bond up up up up up up", "Price", "92.5646683895"},
};

const ScenarioCase CONVENTIONS[] = {
    // maturity on 31 August: the coupons before it fall on 31 August and on
    // the last day of February, 15 days before settlement in a 184-day period
    {"month-end coupons: accrued", MODE_CHAIN, ALL_DIGITS SEMI "Bond " TERMS("3.152010", "8.312012", "6") "down down",
     "Accrued", "2.44565217391E-1"},
    {"month-end coupons: price", MODE_CHAIN,
     ALL_DIGITS SEMI "Bond " TERMS("3.152010", "8.312012", "6") "8 input down =", "Price", "95.6096014481"},
    // in the last period: simple interest, the yield in closed form
    {"last period: price", MODE_CHAIN,
     ALL_DIGITS SEMI "Bond " TERMS("3.012012", "7.152012", "6") "5 input down =", "Price", "100.352869353"},
    {"last period: yield", MODE_CHAIN,
     ALL_DIGITS SEMI "Bond " TERMS("3.012012", "7.152012", "6") "down 100.5 input up =", "Yield %", "4.60383730246"},
    // ((Call / Price)^(1/9) - 1) * 200 over nine whole half years
    {"zero coupon: yield", MODE_CHAIN,
     ALL_DIGITS SEMI_360 "Bond " TERMS("1.152008", "7.152012", "0") "down 80 input up =", "Yield %", "5.02072969138"},
    {"zero coupon: price", MODE_CHAIN,
     ALL_DIGITS SEMI_360 "Bond " TERMS("1.152008", "7.152012", "0") "7 input down =", "Price", "73.373097219"},
    // at 0 % the durations are the cash-weighted mean time, 3.95 of the
    // 4.37 years left
    {"zero yield: modified duration", MODE_CHAIN,
     ALL_DIGITS SEMI "Bond " TERMS("3.012008", "7.152012", "6") "down down down", "Mod. Duration", "3.94842952323"},
    {"zero yield: Macaulay duration", MODE_CHAIN,
     ALL_DIGITS SEMI "Bond " TERMS("3.012008", "7.152012", "6") "down down down down", "Macaulay D.", "3.94842952323"},
};

const ScenarioCase ERRORS[] = {
    {"30 February is no date", MODE_CHAIN, SETTLEMENT "2.302012 input", "ER: Invalid Input", ""},
    {"and the date is kept", MODE_CHAIN, SETTLEMENT "2.302012 input down up", "Settlement Date", "1 1 2008E2"},
    {"a negative coupon rate is refused", MODE_CHAIN, CPN "1 chs input", "ER: Invalid Input", ""},
    {"maturity before settlement: price", MODE_CHAIN,
     SETTLEMENT TERMS("7.162012", "7.152012", "6") "down =", "ER: Invalid Input", ""},
    {"maturity before settlement: accrued", MODE_CHAIN, SETTLEMENT TERMS("7.162012", "7.152012", "6") "down down",
     "Accrued: ER: Invalid Input", ""},
    {"maturity before settlement: duration", MODE_CHAIN, SETTLEMENT TERMS("7.162012", "7.152012", "6") "down down down",
     "Mod. Duration: ER: Invalid Input", ""},
    {"a negative price", MODE_CHAIN,
     SETTLEMENT TERMS("1.152008", "7.152012", "6") "down 1 chs input up =", "ER: Invalid Input", ""},
    {"a yield of -100 %", MODE_CHAIN,
     SETTLEMENT TERMS("1.152008", "7.152012", "6") "100 chs input down =", "ER: Invalid I%", ""},
    {"a failed price keeps the register", MODE_CHAIN,
     SETTLEMENT TERMS("1.152008", "7.152012", "6") "down 95 input up 100 chs input down = up down", "Price", "95.00"},
    {"durations at -100 %", MODE_CHAIN,
     SETTLEMENT TERMS("1.152008", "7.152012", "6") "100 chs input down down down down", "Macaulay D.: ER: Invalid I%",
     ""},
    {"a zero price with coupons in the last period", MODE_CHAIN, SEMI SETTLEMENT TERMS("1.152012", "7.152012", "6") "=",
     "ER: Many or No Solutions", ""},
    {"price and redemption on the same side", MODE_CHAIN,
     SEMI SETTLEMENT TERMS("3.152010", "8.312012", "6") "up 200 chs input down down 95 input up =",
     "ER: Many or No Solutions", ""},
    {"settled at maturity", MODE_CHAIN,
     SEMI SETTLEMENT TERMS("7.152012", "7.152012", "6") "down 100 input up =", "ER: No Solution", ""},
    {"a failed yield keeps the register", MODE_CHAIN,
     SEMI SETTLEMENT TERMS("7.152012", "7.152012", "6") "5 input down 100 input up = down up", "Yield %", "5.00"},
};

const ScenarioCase RESET[] = {
    {"Reset opens on Bond in the bond menu", MODE_CHAIN, "Bond Reset", "Bond", ""},
    {"the Bond reset says so", MODE_CHAIN, "Reset down down down down input", "Bond Reset", nullptr},
    {"it returns to the bond menu with the dates reset", MODE_CHAIN, SETTLEMENT "3.152010 input Reset input",
     "Settlement Date", "1 1 2008E2"},
    {"the call value", MODE_CHAIN, CALL "105 input Reset input", "Call", "100.00"},
    {"the coupon rate", MODE_CHAIN, CPN "6 input Reset input", "CPN%", "0.00"},
    {"the price", MODE_CHAIN, PRICE "95 input Reset input", "Price", "0.00"},
    {"back to annual coupons", MODE_CHAIN, COUPONS "input Reset input", "Annual", ""},
    {"back to actual days", MODE_CHAIN, DAY_COUNT "input Reset input", "Actual", ""},
};

TEST(BondApplication, Menu) { run_scenarios(MENU); }
TEST(BondApplication, WorkedExample) { run_scenarios(WORKED_EXAMPLE); }
TEST(BondApplication, Conventions) { run_scenarios(CONVENTIONS); }
TEST(BondApplication, Errors) { run_scenarios(ERRORS); }
TEST(BondApplication, Reset) { run_scenarios(RESET); }

// The yield iteration looks at the keyboard: a waiting abandon key or ON
// held down stops it, and the yield keeps its value.
TEST(BondApplication, TheYieldIterationCanBeStopped) {
    for (bool on_held : {false, true}) {
        SCOPED_TRACE(on_held ? "ON held" : "abandon key waiting");
        Scenario s;
        s.keys(WORKED "= up");
        if (on_held) s.host.hold(KEY_ON);
        else s.host.queue.push_back(KEY_ABANDON);
        s.press(KEY_EQUALS);
        EXPECT_EQ(s.top(), "ER: User Abort");
        EXPECT_TRUE(s.host.queue.empty());
        s.host.release(KEY_ON);
        s.keys("down up");
        EXPECT_EQ(s.bottom(), "8");
    }
}

}  // namespace
