// The option application through its keys: the menu and its refusals, the
// prices (the worked example S = K = 100, T = 1, r = 5 %, sigma = 20 %:
// Call 10.4506, Put 5.5735), the errors they show, the estimates from the
// statistics data, the reset, and the key without the extended features.
#include "scenario.h"

#include "decimal/packed_real.h"
#include "menus/menu.h"

namespace {

// The trailing space separates the last key from the keys of the literal that follows when the
// compiler joins them. ON closes the Mode menu, so the scenario goes on from the calculator
// itself.
#define FIX4 "Mode 4 input ON "
// The entry is -1, keyed as 1 and then chs. The expected texts in this setting carry twelve
// digits, which pins a result far more tightly than four decimals.
#define ALL_DIGITS "Mode 1 chs input ON "
// The worked example, leaving the menu on "Call Price".
#define EXAMPLE "blackscholes 100 input down 100 input down 1 input down 5 input down 20 input down 0 input down "

// The rows run Stock Price, Strike Price, Time to Maturity, Risk Free%, Volatility %, Dividend%,
// Call Price, Put Price. Five downs therefore end on Dividend%, and one up from the top wraps to
// Put Price. INPUT stores and stays on its row.
const ScenarioCase MENU[] = {
    {"the key opens on Stock Price", MODE_CHAIN, "blackscholes", "Stock Price", "0.00"},
    {"the rows in order", MODE_CHAIN, "blackscholes down down down down down", "Dividend%", "0.00"},
    {"Down from Put Price wraps", MODE_CHAIN, "blackscholes up down", "Stock Price", nullptr},
    {"a price stored", MODE_CHAIN, "blackscholes 42.5 input", "Stock Price", "42.50"},
    {"a negative stock price is refused", MODE_CHAIN, "blackscholes 1 chs input", "ER: Invalid Input", ""},
    {"and keeps the register", MODE_CHAIN, "blackscholes 7 input 1 chs input down up", "Stock Price", "7.00"},
    {"a negative strike price is refused", MODE_CHAIN, "blackscholes down 5 chs input", "ER: Invalid Input", ""},
    {"a zero strike price is accepted", MODE_CHAIN, "blackscholes down 0 input", "Strike Price", "0.00"},
    {"no time is refused", MODE_CHAIN, "blackscholes down down 0 input", "ER: Invalid Input", ""},
    {"a negative rate is accepted", MODE_CHAIN, "blackscholes down down down 2 chs input", "Risk Free%", "-2.00"},
    {"ON leaves", MODE_CHAIN, "5 = blackscholes ON", "", "5.00"},
};

// A price appears on arriving at its row, without "=". The example ends on Call Price, so "up up"
// is Volatility % and six ups are Stock Price, from where two more ups wrap through Put Price back
// to Call Price. With a 2 % yield d1 is 0.25 and d2 is 0.05, which gives 98.0199 * 0.5987 -
// 95.1229 * 0.5199 = 9.227.
const ScenarioCase PRICES[] = {
    {"Call", MODE_CHAIN, FIX4 EXAMPLE, "Call Price", "10.4506"},
    {"Put", MODE_CHAIN, FIX4 EXAMPLE "down", "Put Price", "5.5735"},
    {"Call in all digits", MODE_CHAIN, ALL_DIGITS EXAMPLE, "Call Price", "10.4505835722"},
    {"in RPN", MODE_RPN, FIX4 EXAMPLE, "Call Price", "10.4506"},
    {"a dividend yield lowers the call", MODE_CHAIN, FIX4 EXAMPLE "up 2 input down", "Call Price", "9.2270"},
    {"the price feeds a calculation", MODE_CHAIN, FIX4 EXAMPLE "+ 1 =", nullptr, "11.4506"},
    {"no volatility divides by zero", MODE_CHAIN, EXAMPLE "up up 0 input down down", "Call Price: ER: X/0", ""},
    {"the put shows the same error", MODE_CHAIN, EXAMPLE "up up 0 input down down down", "Put Price: ER: X/0", ""},
    {"no stock price", MODE_CHAIN, EXAMPLE "up up up up up up 0 input up up", "Call Price: ER: LN(0)", ""},
    {"after the reset", MODE_CHAIN, "blackscholes up up", "Call Price: ER: 0/0", ""},
};

// ON goes back to Call Price, the row Reset was pressed on, so two downs pass Put Price and wrap
// to Stock Price. The reset leaves the time at 0, a value that INPUT refuses on that row.
const ScenarioCase RESETS[] = {
    {"Reset opens on Black-Sholes", MODE_CHAIN, EXAMPLE "Reset", "Black-Sholes", nullptr},
    {"its reset keeps the reset menu", MODE_CHAIN, EXAMPLE "Reset input", "Black-Sholes", nullptr},
    {"ON returns to the prices, now of nothing", MODE_CHAIN, EXAMPLE "Reset input ON", "Call Price: ER: 0/0", ""},
    {"the registers are cleared", MODE_CHAIN, EXAMPLE "Reset input ON down down", "Stock Price", "0.00"},
    {"the time too", MODE_CHAIN, EXAMPLE "Reset input ON down down down down", "Time to Maturity", "0.00"},
};

// The prices 100, 110, 99 keyed into the statistics editor: returns 0.1
// and -0.1.
const ScenarioCase ESTIMATES[] = {
    {"volatility of 100, 110, 99", MODE_CHAIN,
     ALL_DIGITS "Data 100 input down 110 input down 99 input blackscholes down down down down =", "Volatility %",
     "14.1421356237"},
    {"dividend yield of 2 on 100, 2 on 110, 3 on 99", MODE_CHAIN,
     ALL_DIGITS "Data 100 input 2 input down 110 input 2 input down 99 input 3 input blackscholes up up up =",
     "Dividend%", "2.28282828283"},
    {"the volatility in the prices", MODE_CHAIN,
     FIX4 "Data 100 input down 110 input down 99 input blackscholes 100 input down 100 input down 1 input down 5 "
          "input down = down down",
     "Call Price", "8.2778"},
};

TEST(BlackScholesApp, Menu) { run_scenarios(MENU); }
TEST(BlackScholesApp, EstimatesFromKeyedData) { run_scenarios(ESTIMATES); }
TEST(BlackScholesApp, Prices) { run_scenarios(PRICES); }
TEST(BlackScholesApp, Reset) { run_scenarios(RESETS); }

TEST(BlackScholesApp, ResetClearsTheStoredPrices) {
    Scenario s;
    s.keys(EXAMPLE "down");
    // This shows that a price was stored at all; otherwise the zero expected after the reset would
    // prove nothing.
    EXPECT_NE(s.state.results[0].hi, 0u);
    s.keys("Reset input");
    // The registers are read while the reset menu is still open, before ON returns to a price row.
    EXPECT_EQ(s.state.results[0].hi, 0u);
    EXPECT_EQ(s.state.results[1].hi, 0u);
    EXPECT_EQ(s.state.bs_volatility.hi, 0u);
}

TEST(BlackScholesApp, KeyNeedsTheExtendedFeatures) {
    Scenario s;
    // The switch has to be off before the key is pressed, since the key is what it governs.
    s.host.extended = false;
    s.keys("5 = blackscholes");
    EXPECT_TRUE(in_menu(s.state, MenuId::BASE));
    EXPECT_EQ(s.bottom(), "5.00");
}

// Items (X, Y) written into the record's pool as the data editor keeps them.
void put_items(Scenario& s, std::initializer_list<std::pair<int, int>> items) {
    int k = 0;
    for (const auto& [x, y] : items) {
        // Item 0 takes the top slot for X and the one below for Y, item 1 the next two down, so
        // the items grow towards the start of the pool.
        s.state.data_area[DATA_AREA_SLOTS - 1 - 2 * k] = packed_small_int(x);
        s.state.data_area[DATA_AREA_SLOTS - 2 - 2 * k] = packed_small_int(y);
        ++k;
    }
    // Only the count tells how many slots are in use. A later call overwrites from the top and
    // sets the count anew.
    s.state.stat_count = static_cast<std::uint8_t>(k);
}

// The returns 0.1 and -0.1 have mean 0 and squares adding up to 0.02. Divided by n - 1 = 1, the
// root is 0.141421, or 14.1421 %; a division by n would give 10 %.
TEST(BlackScholesApp, EstimatesFromTheData) {
    Scenario s;
    s.keys(ALL_DIGITS);
    put_items(s, {{100, 2}, {110, 2}, {99, 3}});
    s.keys("blackscholes down down down down =");
    EXPECT_EQ(s.top(), "Volatility %");
    EXPECT_EQ(s.bottom(), "14.1421356237");
    // Mean of 2/100, 2/110 and 3/99, in %.
    s.keys("down =");
    EXPECT_EQ(s.top(), "Dividend%");
    EXPECT_EQ(s.bottom(), "2.28282828283");
    // The estimates stay when the menu is entered again.
    s.keys("ON blackscholes up up up up");
    EXPECT_EQ(s.bottom(), "14.1421356237");
}

// Two prices make a single return, which leaves n - 1 = 0, so "=" changes nothing and the keyed 7
// stays.
TEST(BlackScholesApp, EstimatesNeedThreeItems) {
    Scenario s;
    put_items(s, {{100, 2}, {110, 2}});
    s.keys("blackscholes down down down down 7 input =");
    EXPECT_EQ(s.top(), "Volatility %");
    EXPECT_EQ(s.bottom(), "7.00");
    // Now there are enough items, but the step from 0 to 110 divides by the zero price. The error
    // must not overwrite the 7 either.
    put_items(s, {{100, 2}, {0, 2}, {110, 2}});
    s.keys("=");
    EXPECT_EQ(s.top(), "ER: X/0");
    s.keys("down up");
    EXPECT_EQ(s.bottom(), "7.00");
}

}  // namespace
