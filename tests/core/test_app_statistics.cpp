// The statistics menu and its result menus through their keys: first the
// worked examples with the data keyed into the list editor, then, on data
// put into the record's pool as the editor keeps it, the data-mode row, the
// rows skipped in the one-variable modes, Descriptive, Sums, Quartiles and
// Predictions, the errors the rows show, and the way back. Expected values are worked out by hand (sums, quartiles, the
// exact fits) or with mpmath (square roots), rounded to the digits shown.
#include <sstream>
#include <string>

#include "../decimal/bcd_test_util.h"
#include "scenario.h"

#include "menus/menu.h"

namespace {

// Items keyed into the editor: X, INPUT, then Y, INPUT, then Down to the
// next item's X.
#define KEYED_LINE "Data 1 input 2 input down 2 input 4 input down 3 input 6 input "
// The points lie on 3^X, so the fit b*a^X has to give a = 3 and b = 1 exactly. The space at the
// end matters: adjacent string literals are joined as they stand, and without it the next key name
// would run into "input".
#define KEYED_EXPONENTIAL "Data 1 input 3 input down 2 input 9 input down 3 input 27 input "
// Storing an X moves the cursor to its Y, so one Down passes over that Y, which stays 0, and lands
// on the next X. The cursor ends on Y(5), which is why KEYED_ONE_TO_SIX can carry on with "down 6
// input".
#define KEYED_ONE_TO_FIVE "Data 1 input down 2 input down 3 input down 4 input down 5 input "
#define KEYED_ONE_TO_SIX KEYED_ONE_TO_FIVE "down 6 input "
// The second values serve as frequencies: 10 three times and 20 once, in effect the list 10, 10,
// 10, 20. That makes 4 items with the mean 50 / 4 = 12.5. The halves 10, 10 and 10, 20 give Q1 =
// 10 and Q3 = 15.
#define KEYED_FREQUENCIES "Data 10 input 3 input down 20 input 1 input "
// From the statistics menu's first row: the mode to 1 Var or 1 Freq, and
// the result menus.
#define TO_ONE_VAR "input "
#define TO_ONE_FREQ "input input "
#define OPEN_DESCRIPTIVE "down input "
// For 2 Vars alone: in the one-variable modes Down passes over Predictions, so after TO_ONE_VAR or
// TO_ONE_FREQ these keys would open Sums.
#define OPEN_PREDICTIONS "down down input "
// Up from the first row wraps to the last, Quartiles, which is one step in each of the three data
// modes.
#define OPEN_QUARTILES "up input "

// Stats needs two items before it shows its menu; with fewer it leads to the editor. An odd count
// leaves the middle item out of both halves: 1..5 gives Q1 = (1 + 2) / 2 = 1.5 and Q3 = 4.5, while
// 1..6 splits into 1, 2, 3 and 4, 5, 6, giving 2 and 5. The edit replaces X(1) by 9, so the mean
// has to become (9 + 2 + 3) / 3 = 4.67 when the result menu is opened again. In the Reset cases
// the first INPUT asks and the second deletes.
const ScenarioCase KEYED[] = {
    {"no items: Stats opens the editor", MODE_CHAIN, "Stats", "X(1)", "0.00"},
    {"one item: still the editor", MODE_CHAIN, "Data 4 input Stats", "X(1)", "4.00"},
    {"ON in that editor does not lead back", MODE_CHAIN, "5 = Stats ON", "", "5.00"},
    {"two items: the menu", MODE_CHAIN, "Data 1 input down 2 input Stats", "2 Vars", ""},
    {"1..5: Q1", MODE_CHAIN, KEYED_ONE_TO_FIVE "Stats " TO_ONE_VAR OPEN_QUARTILES "down", "X Q1", "1.50"},
    {"1..5: median", MODE_CHAIN, KEYED_ONE_TO_FIVE "Stats " TO_ONE_VAR OPEN_QUARTILES "down down", "X Median", "3.00"},
    {"1..5: Q3", MODE_CHAIN, KEYED_ONE_TO_FIVE "Stats " TO_ONE_VAR OPEN_QUARTILES "up up", "X Q3", "4.50"},
    {"1..6: Q1", MODE_CHAIN, KEYED_ONE_TO_SIX "Stats " TO_ONE_VAR OPEN_QUARTILES "down", "X Q1", "2.00"},
    {"1..6: median", MODE_CHAIN, KEYED_ONE_TO_SIX "Stats " TO_ONE_VAR OPEN_QUARTILES "down down", "X Median", "3.50"},
    {"1..6: Q3", MODE_CHAIN, KEYED_ONE_TO_SIX "Stats " TO_ONE_VAR OPEN_QUARTILES "up up", "X Q3", "5.00"},
    {"line: a", MODE_CHAIN, KEYED_LINE "Stats " OPEN_PREDICTIONS "down down down", "a", "2.00"},
    {"line: b", MODE_CHAIN, KEYED_LINE "Stats " OPEN_PREDICTIONS "up up up", "b", "0.00"},
    {"line: Correlation", MODE_CHAIN, KEYED_LINE "Stats " OPEN_PREDICTIONS "up up", "Correlation", "1.00"},
    {"line: Covariance", MODE_CHAIN, KEYED_LINE "Stats " OPEN_PREDICTIONS "up", "Covariance", "2.00"},
    {"line: Pred X for Pred Y = 10", MODE_RPN, KEYED_LINE "Stats " OPEN_PREDICTIONS "down down 10 input up =", "Pred X",
     "5.00"},
    {"b*a^X: a", MODE_CHAIN, KEYED_EXPONENTIAL "Stats " OPEN_PREDICTIONS "input input input input down down down", "a",
     "3.00"},
    {"b*a^X: b", MODE_CHAIN, KEYED_EXPONENTIAL "Stats " OPEN_PREDICTIONS "input input input input up up up", "b",
     "1.00"},
    {"best fit of exponential data", MODE_CHAIN, KEYED_EXPONENTIAL "Stats " OPEN_PREDICTIONS "=", "b*e^(aX)", nullptr},
    {"1 Freq: Nb Item", MODE_CHAIN, KEYED_FREQUENCIES "Stats " TO_ONE_FREQ OPEN_DESCRIPTIVE, "Nb Item", "4.00"},
    {"1 Freq: mean", MODE_CHAIN, KEYED_FREQUENCIES "Stats " TO_ONE_FREQ OPEN_DESCRIPTIVE "down", "\x81\x1FMean",
     "12.50"},
    {"1 Freq: median", MODE_CHAIN, KEYED_FREQUENCIES "Stats " TO_ONE_FREQ OPEN_QUARTILES "down down", "X Median",
     "10.00"},
    {"1 Freq: Q1", MODE_CHAIN, KEYED_FREQUENCIES "Stats " TO_ONE_FREQ OPEN_QUARTILES "down", "X Q1", "10.00"},
    {"1 Freq: Q3", MODE_CHAIN, KEYED_FREQUENCIES "Stats " TO_ONE_FREQ OPEN_QUARTILES "up up", "X Q3", "15.00"},
    {"the results follow an edit", MODE_CHAIN,
     KEYED_LINE "Stats " OPEN_DESCRIPTIVE "Data 9 input Stats " OPEN_DESCRIPTIVE "down", "\x81\x1FMean", "4.67"},
    {"an item deleted", MODE_CHAIN, KEYED_LINE "Data del Stats " OPEN_DESCRIPTIVE, "Nb Item", "2.00"},
    {"Del.Data? from the statistics menu", MODE_CHAIN, KEYED_LINE "Stats Reset input input", "X(1)", "0.00"},
    {"and the mode is 2 Vars again", MODE_CHAIN, KEYED_LINE "Stats " TO_ONE_VAR "Reset input input " KEYED_LINE "Stats",
     "2 Vars", nullptr},
};

TEST(StatisticsApp, KeyedData) { run_scenarios(KEYED); }

// Codes for StatsCase::stat_mode. The first three are written to the record as they are. RPN is an
// offset added to one of them, as in RPN + TWO, and run() takes the sum apart with >= RPN and %
// RPN, so it has to stay equal to the number of data modes.
constexpr std::uint8_t TWO = 0, ONE = 1, FREQ = 2, RPN = 3;

// A null top or bottom leaves that display line unchecked, whereas "" demands an empty line.
struct StatsCase {
    const char* name;
    std::uint8_t stat_mode;  // 0 "2 Vars", 1 "1 Var", 2 "1 Freq" (chain mode; RPN with 3 and up)
    // Pairs are split at white space, so none may stand inside a pair, and each pair needs its
    // comma. In 1 Freq the second number is the frequency.
    const char* items;  // "x,y x,y ..."
    const char* keys;
    const char* top;
    const char* bottom;
};

// Writes the items into the pool from its high end down.
void put_items(CalcState& state, std::uint8_t mode, const char* items) {
    std::istringstream in(items);
    std::string item;
    int k = 0;
    while (in >> item) {
        const std::size_t comma = item.find(',');
        // Item k, counted from 0, has its X in slot DATA_AREA_SLOTS - 1 - 2k and its Y in the slot
        // just below. The third item (k = 2) thus takes DATA_AREA_SLOTS - 5 and DATA_AREA_SLOTS -
        // 6.
        state.data_area[DATA_AREA_SLOTS - 1 - 2 * k] = bcd_pack(num(item.substr(0, comma).c_str()));
        state.data_area[DATA_AREA_SLOTS - 2 - 2 * k] = bcd_pack(num(item.substr(comma + 1).c_str()));
        ++k;
    }
    // Set after the loop, when k is the number of pairs. Nothing here passes through the editor,
    // so its frequency check does not run and a case can hold frequencies of 0 or 1.5.
    state.stat_count = static_cast<std::uint8_t>(k);
    state.stat_mode = mode;
}

void run(const StatsCase* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const StatsCase& c = cases[i];
        // Adds the case's name and keys to a failure message. The EXPECT macros do not stop the
        // loop, so the cases after a failing one still run.
        SCOPED_TRACE(std::string(c.name) + ": " + c.keys);
        // Each case gets its own Scenario, so a list, data mode or display setting left by one
        // case cannot reach the next.
        Scenario s(c.stat_mode >= RPN ? MODE_RPN : MODE_CHAIN);
        // Has to come before the keys: Stats on an empty list would open the editor and the
        // remaining keys would act there.
        put_items(s.state, static_cast<std::uint8_t>(c.stat_mode % RPN), c.items);
        s.keys(c.keys);
        if (c.top != nullptr) {
            EXPECT_EQ(s.top(), c.top);
        }
        if (c.bottom != nullptr) {
            EXPECT_EQ(s.bottom(), c.bottom);
        }
    }
}
// Takes the length from the array type, so a case can be added to a table without touching a
// count.
template <std::size_t N>
void run(const StatsCase (&cases)[N]) {
    run(cases, N);
}

// Points on Y = 2X: slope 2, intercept 0, correlation 1. The X deviations -1, 0, 1 give a sample
// variance of 2 / 2 = 1 and a population variance of 2 / 3; the deviations of Y are twice those of
// X.
#define LINE "1,2 2,4 3,6"
// Stores -1 in the row Mode opens on, which makes the display show all digits, then leaves Mode.
// It has to stand before the keys that open a result menu.
#define ALL_DIGITS "Mode 1 chs input ON "
#define DESCRIPTIVE "Stats down input "
#define PREDICTIONS "Stats down down input "
// Counting up from the first row keeps these keys valid in all three data modes, since Predictions
// lies above Sums and is not crossed.
#define SUMS "Stats up up input "
#define QUARTILES "Stats up input "

// The rows are the data mode, Descriptive, Predictions, Sums and Quartiles, and the walk wraps at
// both ends. INPUT on the first row steps 2 Vars, 1 Var, 1 Freq and round again. ON goes back one
// level at a time: from a result menu to the row that opened it, then out to the base display with
// its old value.
const StatsCase MENU[] = {
    {"Stats opens on the data mode", TWO, LINE, "Stats", "2 Vars", ""},
    {"INPUT steps the mode", TWO, LINE, "Stats input", "1 Var", nullptr},
    {"to 1 Freq", TWO, LINE, "Stats input input", "1 Freq", nullptr},
    {"and back to 2 Vars", TWO, LINE, "Stats input input input", "2 Vars", nullptr},
    {"the mode stays", TWO, LINE, "Stats input ON Stats", "1 Var", nullptr},
    {"the rows in order", TWO, LINE, "Stats down down down", "Sums", ""},
    {"Down from Quartiles wraps", TWO, LINE, "Stats up down", "2 Vars", nullptr},
    {"2 Vars: Down reaches Predictions", TWO, LINE, "Stats down down", "Predictions", nullptr},
    {"1 Var: Down skips Predictions", ONE, LINE, "Stats down down", "Sums", nullptr},
    {"1 Freq: Up skips it too", FREQ, LINE, "Stats up up up", "Descriptive", nullptr},
    {"ON from a result menu returns to its row", TWO, LINE, "Stats down down down input ON", "Sums", nullptr},
    {"and ON again leaves", TWO, LINE, "5 = Stats down input ON ON", "", "5.00"},
    {"Reset opens on Stats from a result menu", TWO, LINE, QUARTILES "Reset", "Stats", "3.00"},
    {"a digit keys a number in a result menu", TWO, LINE, DESCRIPTIVE "7", nullptr, "7_"},
};

// With two variables there are nine rows, so five Ups from Nb Item reach Y Std. Dev; one variable
// leaves five. sqrt(2/3) is 0.816496580928 to 12 digits and is expected in scientific form, while
// 1/sqrt(3) = 0.577350269190 ends in a zero and is expected as 0.57735026919. A bad frequency puts
// the error behind the label of each row tried, not just the rows that use it. A list keyed in 2
// Vars can get there too, by stepping the mode to 1 Freq.
const StatsCase DESCRIPTIVE_CASES[] = {
    {"Nb Item", TWO, LINE, DESCRIPTIVE, "Nb Item", "3.00"},
    {"X mean", TWO, LINE, DESCRIPTIVE "down", "\x81\x1FMean", "2.00"},
    {"Y mean", TWO, LINE, DESCRIPTIVE "down down", "\x82 Mean", "4.00"},
    {"X Std. Dev", TWO, LINE, DESCRIPTIVE "down down down", "X Std. Dev", "1.00"},
    {"Y Std. Dev", TWO, LINE, DESCRIPTIVE "up up up up up", "Y Std. Dev", "2.00"},
    {"X Population Dev", TWO, LINE, ALL_DIGITS DESCRIPTIVE "up up up up", "X Population Dev", "8.16496580928E-1"},
    {"Y Population Dev", TWO, LINE, ALL_DIGITS DESCRIPTIVE "up up up", "Y Population Dev", "1.63299316186"},
    {"S.E.Samp.X", TWO, LINE, ALL_DIGITS DESCRIPTIVE "up up", "S.E.Samp.X", "0.57735026919"},
    {"S.E.Samp.Y is the last row", TWO, LINE, ALL_DIGITS DESCRIPTIVE "up", "S.E.Samp.Y", "1.15470053838"},
    {"1 Var: five rows", ONE, LINE, DESCRIPTIVE "up", "S.E.Samp.X", "0.58"},
    {"1 Var: the X deviation", ONE, LINE, DESCRIPTIVE "down down", "X Std. Dev", "1.00"},
    {"1 Freq: Nb Item is the sum of the frequencies", FREQ, "10,3 20,1", DESCRIPTIVE, "Nb Item", "4.00"},
    {"1 Freq: the weighted mean", FREQ, "10,3 20,1", DESCRIPTIVE "down", "\x81\x1FMean", "12.50"},
    {"1 Freq: a frequency of 0", FREQ, "10,0 20,1", DESCRIPTIVE, "Nb Item: ER: Invalid Input", ""},
    {"1 Freq: a frequency of 1.5", FREQ, "10,1.5 20,1", DESCRIPTIVE "down", "\x81\x1FMean: ER: Invalid Input", ""},
    {"1 Freq: every row", FREQ, "10,1.5 20,1", DESCRIPTIVE "up", "S.E.Samp.X: ER: Invalid Input", ""},
    {"two equal X: no deviation", TWO, "5,1 5,2", DESCRIPTIVE "down down down", "X Std. Dev", "0.00"},
    {"two equal X: no standard error", TWO, "5,1 5,2", DESCRIPTIVE "up up", "S.E.Samp.X", "0.00"},
    {"the values are computed on entering", TWO, LINE, DESCRIPTIVE "ON Stats input " DESCRIPTIVE "down", "\x81\x1FMean",
     "2.00"},
    {"the rows refuse input", TWO, LINE, DESCRIPTIVE "9 input", "Nb Item", "3.00"},
};

// The rows run X, Y, X squared, Y squared, XY, and one variable keeps just X and X squared. With
// frequencies each term is weighted: 3 * 10 + 20 = 50 and 3 * 100 + 400 = 700.
const StatsCase SUMS_CASES[] = {
    {"sum of X", TWO, LINE, SUMS, "\x85 X", "6.00"},
    {"sum of Y", TWO, LINE, SUMS "down", "\x85 Y", "12.00"},
    {"sum of X squared", TWO, LINE, SUMS "down down", "\x85 X\xB2", "14.00"},
    {"sum of Y squared", TWO, LINE, SUMS "up up", "\x85 Y\xB2", "56.00"},
    {"sum of XY", TWO, LINE, SUMS "up", "\x85 XY", "28.00"},
    {"1 Var: two rows", ONE, LINE, SUMS "down", "\x85 X\xB2", "14.00"},
    {"1 Var: and around", ONE, LINE, SUMS "down down", "\x85 X", "6.00"},
    {"1 Freq: each X as often as its frequency", FREQ, "10,3 20,1", SUMS, "\x85 X", "50.00"},
    {"1 Freq: squares too", FREQ, "10,3 20,1", SUMS "down", "\x85 X\xB2", "700.00"},
};

// The zeros are filler for the second value. They rule this list out for 1 Freq, where a frequency
// of 0 is an error.
#define ONE_TO_FIVE "1,0 2,0 3,0 4,0 5,0"
// Two variables give ten rows, five for X and then five for Y, so five Downs reach Y Min. Y is
// sorted without regard to X: 30, 10, 20 has its minimum in the second item. The walk wraps after
// X Max in the one-variable modes, where the Y rows are missing.
const StatsCase QUARTILE_CASES[] = {
    {"1..5: minimum", TWO, ONE_TO_FIVE, QUARTILES, "X Min", "1.00"},
    {"1..5: Q1", TWO, ONE_TO_FIVE, QUARTILES "down", "X Q1", "1.50"},
    {"1..5: median", TWO, ONE_TO_FIVE, QUARTILES "down down", "X Median", "3.00"},
    {"1..5: Q3", TWO, ONE_TO_FIVE, QUARTILES "down down down", "X Q3", "4.50"},
    {"1..5: maximum", TWO, ONE_TO_FIVE, QUARTILES "down down down down", "X Max", "5.00"},
    {"1..6: Q1", ONE, ONE_TO_FIVE " 6,0", QUARTILES "down", "X Q1", "2.00"},
    {"1..6: median", ONE, ONE_TO_FIVE " 6,0", QUARTILES "down down", "X Median", "3.50"},
    {"1..6: Q3", ONE, ONE_TO_FIVE " 6,0", QUARTILES "down down down", "X Q3", "5.00"},
    {"unsorted data", TWO, "4,0 1,0 5,0 3,0 2,0", QUARTILES "down", "X Q1", "1.50"},
    {"Y sorted apart from X", TWO, "1,30 2,10 3,20", QUARTILES "down down down down down", "Y Min", "10.00"},
    {"Y Median", TWO, "1,30 2,10 3,20", QUARTILES "up up up", "Y Median", "20.00"},
    {"Y Max is the last row", TWO, "1,30 2,10 3,20", QUARTILES "up", "Y Max", "30.00"},
    {"1 Var: X Max wraps to X Min", ONE, ONE_TO_FIVE, QUARTILES "up down", "X Min", "1.00"},
    {"1 Var: and back", ONE, ONE_TO_FIVE, QUARTILES "up", "X Max", "5.00"},
    {"1 Freq: median", FREQ, "10,3 20,1", QUARTILES "down down", "X Median", "10.00"},
    {"1 Freq: Q1", FREQ, "10,3 20,1", QUARTILES "down", "X Q1", "10.00"},
    {"1 Freq: Q3", FREQ, "10,3 20,1", QUARTILES "down down down", "X Q3", "15.00"},
    {"1 Freq: a frequency of 0", FREQ, "10,0 20,1", QUARTILES, "X Min: ER: Invalid Input", ""},
};

// Predictions' rows: the model, Pred X, Pred Y, a, b, then Correlation and
// Covariance (straight lines) or c (the quadratic).
#define EXPONENTIAL "1,3 2,9 3,27"
// Points on X^2 + 1, so a = 1, b = 0 and c = 1.
#define QUADRATIC "0,1 1,2 2,5 3,10"
// Six steps from a*X+b to the last of the seven models. The record keeps the chosen model, so the
// count is right just when the menu still stands on the first one.
#define QUADRATIC_MODEL "input input input input input input "
// "=" on a Pred row works it out from the other one; on the model row it picks the best fit.
// Covariance divides by n - 1: (28 - 6 * 12 / 3) / 2 = 2. Pred Y at X = 0 is tried on Y = 2X + 1,
// because on LINE the right answer would be 0, the same as an untouched row. b*e^(aX) and b*a^X
// describe the same curve, so both fit 3^X perfectly and the case pins the earlier one. For Pred Y
// = 17 the quadratic has the roots 4 and -4, and 4 is expected.
const StatsCase PREDICTION_CASES[] = {
    {"opens on the model", TWO, LINE, PREDICTIONS, "a*X+b", ""},
    {"a", TWO, LINE, PREDICTIONS "down down down", "a", "2.00"},
    {"b", TWO, LINE, PREDICTIONS "down down down down", "b", "0.00"},
    {"Correlation", TWO, LINE, PREDICTIONS "up up", "Correlation", "1.00"},
    {"Covariance", TWO, LINE, PREDICTIONS "up", "Covariance", "2.00"},
    {"Pred X starts at 0", TWO, LINE, PREDICTIONS "down", "Pred X", "0.00"},
    {"and Pred Y from it", TWO, "1,3 2,5 3,7", PREDICTIONS "down down", "Pred Y", "1.00"},
    {"Pred X for Pred Y = 10", TWO, LINE, PREDICTIONS "down down 10 input up =", "Pred X", "5.00"},
    {"Pred Y for Pred X = 4", TWO, LINE, PREDICTIONS "down 4 input down =", "Pred Y", "8.00"},
    {"in RPN", RPN + TWO, LINE, PREDICTIONS "down 4 input down =", "Pred Y", "8.00"},
    {"the models in turn", TWO, LINE, PREDICTIONS "input", "a*ln(X)+b", nullptr},
    {"third", TWO, LINE, PREDICTIONS "input input", "b*e^(aX)", nullptr},
    {"fourth", TWO, LINE, PREDICTIONS "input input input", "b*X^a", nullptr},
    {"fifth", TWO, LINE, PREDICTIONS "input input input input", "b*a^X", nullptr},
    {"sixth", TWO, LINE, PREDICTIONS "input input input input input", "a/X+b", nullptr},
    {"seventh", TWO, LINE, PREDICTIONS "input input input input input input", "aX\xB2+bX+c", nullptr},
    {"and round", TWO, LINE, PREDICTIONS "input input input input input input input", "a*X+b", nullptr},
    {"b*a^X on 3^X: a", TWO, EXPONENTIAL, PREDICTIONS "input input input input down down down", "a", "3.00"},
    {"b*a^X on 3^X: b", TWO, EXPONENTIAL, PREDICTIONS "input input input input up up up", "b", "1.00"},
    {"b*e^(aX) on 3^X: a = ln 3", TWO, EXPONENTIAL, ALL_DIGITS PREDICTIONS "input input down down down", "a",
     "1.09861228867"},
    {"a*ln(X)+b at X = 0", TWO, LINE, PREDICTIONS "input down down", "Pred Y: ER: LN(0)", ""},
    {"a failed prediction shows its error", TWO, LINE, PREDICTIONS "input down 1 chs input down =", "ER: LN(x<0)", ""},
    {"and stores nothing", TWO, LINE, PREDICTIONS "input down down 5 input up 1 chs input down = down up", "Pred Y",
     "5.00"},
    {"best fit of 3^X picks b*e^(aX)", TWO, EXPONENTIAL, PREDICTIONS "=", "b*e^(aX)", nullptr},
    {"best fit of a line keeps a*X+b", TWO, LINE, PREDICTIONS "input input =", "a*X+b", nullptr},
    {"the model is kept", TWO, EXPONENTIAL, PREDICTIONS "= ON " PREDICTIONS, "b*e^(aX)", nullptr},
    {"quadratic: a", TWO, QUADRATIC, PREDICTIONS QUADRATIC_MODEL "down down down", "a", "1.00"},
    {"quadratic: b", TWO, QUADRATIC, PREDICTIONS QUADRATIC_MODEL "up up", "b", "0.00"},
    {"quadratic: c is the last row", TWO, QUADRATIC, PREDICTIONS QUADRATIC_MODEL "up", "c", "1.00"},
    {"quadratic: Pred Y at 0 is c", TWO, QUADRATIC, PREDICTIONS QUADRATIC_MODEL "down down", "Pred Y", "1.00"},
    {"quadratic: Pred X for Pred Y = 17", TWO, QUADRATIC,
     PREDICTIONS QUADRATIC_MODEL "down down 17 input up =", "Pred X", "4.00"},
    {"quadratic: = on the model does nothing", TWO, QUADRATIC, PREDICTIONS QUADRATIC_MODEL "=", "aX\xB2+bX+c", nullptr},
    {"quadratic with two items", TWO, "1,2 2,4", PREDICTIONS QUADRATIC_MODEL "down down down", "a: ER: Invalid Input",
     ""},
    {"two distinct X: no quadratic", TWO, "1,1 1,2 2,3", PREDICTIONS QUADRATIC_MODEL "up", "c: ER: No Solution", ""},
    {"identical points: Correlation 1", TWO, "2,3 2,3", PREDICTIONS "up up", "Correlation", "1.00"},
    {"identical points: no slope", TWO, "2,3 2,3", PREDICTIONS "down down down", "a: ER: insufficient Data", ""},
};

TEST(StatisticsApp, Menu) { run(MENU); }
TEST(StatisticsApp, Descriptive) { run(DESCRIPTIVE_CASES); }
TEST(StatisticsApp, Sums) { run(SUMS_CASES); }
TEST(StatisticsApp, Quartiles) { run(QUARTILE_CASES); }
// After a failed "=" the display holds the bare error; Down and Up bring the row back, which shows
// that the 5 in Pred Y was not overwritten. An error met while merely showing a row comes with the
// row's label in front.
TEST(StatisticsApp, Predictions) { run(PREDICTION_CASES); }

TEST(StatisticsApp, PredictionsOpenOnlyWithTwoVariables) {
    // The cursor never stops on "Predictions" in a one-variable mode; a mode
    // changed under it (STO Mode sets the data mode) leaves INPUT there
    // without effect.
    Scenario s;
    put_items(s.state, TWO, LINE);
    s.keys("Stats down down");
    // Written straight into the record, so the cursor stays on the row that the new mode no longer
    // offers.
    s.state.stat_mode = ONE;
    s.keys("input");
    EXPECT_TRUE(in_menu(s.state, MenuId::STATS));
    EXPECT_EQ(s.top(), "Predictions");
}

TEST(StatisticsApp, ResultsAreStoredRounded) {
    Scenario s;
    put_items(s.state, TWO, "1,1 2,1 2,1");
    s.keys(DESCRIPTIVE);
    // X mean 5/3 to 12 digits.
    EXPECT_TRUE(same_bits(bcd_unpack(s.state.results[1]), num("1.66666666667")));
}

}  // namespace
