// Breakeven through its keys: Profit = (Price - Cost) Quantity - Fixed
// solved for each of its five variables, the refused inputs, a division by
// zero, and the reset.
#include "scenario.h"

namespace {

// Fixed 1,000, Cost 5, Price 10, Profit 0, Quantity 200 is a breakeven
// point; each row is cleared and solved back from the other four.
#define FIGURES "BrkEven 1000 input down 5 input down 10 input down 0 input down 200 input "

const ScenarioCase BREAKEVEN[] = {
    {"BrkEven opens on Fixed", MODE_CHAIN, "BrkEven", "Fixed", "0.00"},
    {"Quantity", MODE_CHAIN, "BrkEven 1000 input down 5 input down 10 input down down =", "Quantity", "200.00"},
    {"Fixed", MODE_CHAIN, FIGURES "down 0 input =", "Fixed", "1,000.00"},
    {"Cost", MODE_CHAIN, FIGURES "down down 0 input =", "Cost", "5.00"},
    {"Price", MODE_CHAIN, FIGURES "down down down 0 input =", "Price", "10.00"},
    {"Profit", MODE_CHAIN, FIGURES "300 input up =", "Profit", "500.00"},
    {"a loss", MODE_CHAIN, FIGURES "100 input up =", "Profit", "-500.00"},
    {"in RPN", MODE_RPN, "BrkEven 1000 input down 5 input down 10 input down down =", "Quantity", "200.00"},
    {"the solved value is kept", MODE_CHAIN, FIGURES "0 input = ON BrkEven up", "Quantity", "200.00"},
    {"a negative input is refused", MODE_CHAIN, "BrkEven 5 chs input", "ER: Invalid Input", ""},
    {"Quantity with Price = Cost", MODE_CHAIN, "BrkEven 1000 input down 5 input down 5 input down down =", "ER: X/0",
     ""},
    {"which keeps the register", MODE_CHAIN, FIGURES "up up 5 input down down = up down", "Quantity", "200.00"},
    {"Reset opens on BrkEven", MODE_CHAIN, "BrkEven Reset", "BrkEven", ""},
    {"the reset clears every row", MODE_CHAIN, FIGURES "Reset input", "Quantity", "0.00"},
    {"the message", MODE_CHAIN, "Reset down down down down down down down input", "Breakeven Reset", nullptr},
};

TEST(BreakevenApplication, SolvesEachVariable) { run_scenarios(BREAKEVEN); }

}  // namespace
