// The depreciation application through its keys: the Depr key's menu, its
// one-way navigation (the Factor row only for the declining-balance methods,
// the start fitted to the method, the results computed on leaving "Year",
// the walk from year to year up to the end of the asset's life), the
// schedules of every method, the refused inputs, failed results and the
// reset. The schedules were worked out by hand: straight line 9,000 / 5 a
// year, sum of the years' digits 9,000 * 5/15 in year 1, declining balance
// 40 % of the book value, the French declining balance 40 % of 9,000 with
// the straight line of the rest from year 4.
#include "scenario.h"

namespace {

// The method row after the Depr key, stepped to each method.
#define SLINE "Depr "
// The method macros count INPUT presses from SLine, so they reach their method only while SLine is
// the stored one, as it is after the reset. A scenario that uses a second one has to put the
// method back first.
#define SOYD "Depr input "
#define DECBAL "Depr input input "
#define DBXOVER "Depr input input input "
#define FRENCH_SL "Depr input input input input "
// The last method of the cycle; one more INPUT returns to SLine.
#define AMORT_F "Depr input input input input input "

// Life, Start, Cost and Salvage keyed from the method row; the menu then
// stands on "Factor" for the declining-balance methods, on "Year" for the
// others.
#define ASSET(life, start, cost, salvage) \
    "down " life " input down " start " input down " cost " input down " salvage " input down "
// The amount to depreciate is 9,000. The start is a month number, so this asset suits the methods
// that do not ask for a date.
#define MACHINE ASSET("5", "1", "10000", "1000")

// From "Year": the year's three results.
#define DEPRECIATION "down "
// These count from "Year". After ASSET with a declining-balance method the menu stands on
// "Factor", and one more down has to come first.
#define BOOK_VALUE "down down "
#define DEPRECIABLE_VALUE "down down down "
// From a year's "Depreciation" to the next year's.
#define NEXT_YEAR "down down down down "

// The Factor row lies between Salvage and Year, so five downs from the method row reach Year for
// SLine but Factor for DecBal and DBXover. Up leaves the row out in the same way. The method row
// is the top and does not wrap. In the last case year 4 is stored, and the Depr key sets the year
// back to 1 when the menu is entered again.
const ScenarioCase MENU[] = {
    {"Depr opens on the method row", MODE_CHAIN, SLINE, "SLine", ""},
    {"INPUT steps the method", MODE_CHAIN, SOYD, "SOYD", ""},
    {"declining balance", MODE_CHAIN, DECBAL, "DecBal", ""},
    {"with crossover", MODE_CHAIN, DBXOVER, "DBXover", ""},
    {"French straight line", MODE_CHAIN, FRENCH_SL, "French SL", ""},
    {"French declining balance", MODE_CHAIN, AMORT_F, "Amort F", ""},
    {"and back to the first", MODE_CHAIN, AMORT_F "input", "SLine", ""},
    {"nothing is above the method row", MODE_CHAIN, SLINE "up", "SLine", ""},
    {"Life after the reset", MODE_CHAIN, SLINE "down", "Life", "1.00"},
    {"Start", MODE_CHAIN, SLINE "down down", "Start", "1.00"},
    {"Cost", MODE_CHAIN, SLINE "down down down", "Cost", "0.00"},
    {"Salvage", MODE_CHAIN, SLINE "down down down down", "Salvage", "0.00"},
    {"straight line has no Factor row", MODE_CHAIN, SLINE "down down down down down", "Year", "1.00"},
    {"declining balance has", MODE_CHAIN, DECBAL "down down down down down", "Factor", "200.00"},
    {"so has the crossover", MODE_CHAIN, DBXOVER "down down down down down", "Factor", "200.00"},
    {"Up from Year skips it", MODE_CHAIN, SLINE "down down down down down up", "Salvage", "0.00"},
    {"or goes to it", MODE_CHAIN, DECBAL "down down down down down down up", "Factor", "200.00"},
    {"the Depr key starts at year 1", MODE_CHAIN,
     SLINE "down down down down down 4 input ON " SLINE "down down down down down", "Year", "1.00"},
};

// DecBal runs 10,000, 6,000, 3,600, 2,160, 1,296, and year 5 takes only the 296 above the salvage.
// A factor of 150 % over 5 years is a rate of 30 %. The crossover compares 40 % of 2,160 = 864
// with 2,160 / 2 = 1,080 in year 4 and takes the larger. A start on 15 January leaves 16 + 11 * 30
// = 346 days, so 1,800 * 346 / 360 = 1,730. A July start gives 900, four times 1,800 and 900
// again, together 9,000.
const ScenarioCase SCHEDULES[] = {
    {"straight line: depreciation", MODE_CHAIN, SLINE MACHINE DEPRECIATION, "Depreciation", "1,800.00"},
    {"straight line: book value", MODE_CHAIN, SLINE MACHINE BOOK_VALUE, "R.Book Value", "8,200.00"},
    {"straight line: depreciable value", MODE_CHAIN, SLINE MACHINE DEPRECIABLE_VALUE, "R.Depreciable Value",
     "7,200.00"},
    {"in RPN", MODE_RPN, SLINE MACHINE DEPRECIATION, "Depreciation", "1,800.00"},
    {"from July: half a year first", MODE_CHAIN, SLINE ASSET("5", "7", "10000", "1000") DEPRECIATION, "Depreciation",
     "900.00"},
    {"then full years", MODE_CHAIN, SLINE ASSET("5", "7", "10000", "1000") DEPRECIATION NEXT_YEAR, "Depreciation",
     "1,800.00"},
    {"and the other half in year 6", MODE_CHAIN,
     SLINE ASSET("5", "7", "10000", "1000") DEPRECIATION NEXT_YEAR NEXT_YEAR NEXT_YEAR NEXT_YEAR NEXT_YEAR,
     "Depreciation", "900.00"},
    {"which ends on the salvage", MODE_CHAIN, SLINE ASSET("5", "7", "10000", "1000") "6 input " BOOK_VALUE,
     "R.Book Value", "1,000.00"},
    {"sum of the years' digits: depreciation", MODE_CHAIN, SOYD MACHINE DEPRECIATION, "Depreciation", "3,000.00"},
    {"sum of the years' digits: book value", MODE_CHAIN, SOYD MACHINE BOOK_VALUE, "R.Book Value", "7,000.00"},
    {"declining balance: year 1", MODE_CHAIN, DECBAL MACHINE "down " DEPRECIATION, "Depreciation", "4,000.00"},
    {"declining balance: year 5 takes the rest", MODE_CHAIN, DECBAL MACHINE "down 5 input " DEPRECIATION,
     "Depreciation", "296.00"},
    {"leaving the salvage", MODE_CHAIN, DECBAL MACHINE "down 5 input " BOOK_VALUE, "R.Book Value", "1,000.00"},
    {"and nothing to depreciate", MODE_CHAIN, DECBAL MACHINE "down 5 input " DEPRECIABLE_VALUE, "R.Depreciable Value",
     "0.00"},
    {"a factor of 150 %", MODE_CHAIN, DECBAL MACHINE "150 input down " DEPRECIATION, "Depreciation", "3,000.00"},
    {"crossover: declining balance in year 3", MODE_CHAIN,
     DBXOVER ASSET("5", "1", "10000", "0") "down 3 input " DEPRECIATION, "Depreciation", "1,440.00"},
    {"crossover: the straight line of the rest in year 4", MODE_CHAIN,
     DBXOVER ASSET("5", "1", "10000", "0") "down 4 input " DEPRECIATION, "Depreciation", "1,080.00"},
    {"French straight line from 15 January: 346 days of 360", MODE_CHAIN,
     FRENCH_SL ASSET("5", "1.152008", "10000", "1000") DEPRECIATION, "Depreciation", "1,730.00"},
    {"French straight line from 1 July", MODE_CHAIN, FRENCH_SL ASSET("5", "7.012008", "10000", "1000") DEPRECIATION,
     "Depreciation", "900.00"},
    {"the same start in day-first order", MODE_CHAIN,
     "Mode down down input ON " FRENCH_SL ASSET("5", "15.012008", "10000", "1000") DEPRECIATION, "Depreciation",
     "1,730.00"},
    {"Amort F, five years from January: a full year at 40 %", MODE_CHAIN,
     AMORT_F ASSET("5", "1.152008", "10000", "1000") DEPRECIATION, "Depreciation", "3,600.00"},
    {"then 40 % of the book value", MODE_CHAIN, AMORT_F ASSET("5", "1.152008", "10000", "1000") "3 input " DEPRECIATION,
     "Depreciation", "1,296.00"},
    {"the straight line from year 4", MODE_CHAIN,
     AMORT_F ASSET("5", "1.152008", "10000", "1000") "4 input " DEPRECIATION, "Depreciation", "972.00"},
    {"down to the salvage in year 5", MODE_CHAIN, AMORT_F ASSET("5", "1.152008", "10000", "1000") "5 input " BOOK_VALUE,
     "R.Book Value", "1,000.00"},
    {"nothing after the life", MODE_CHAIN,
     AMORT_F ASSET("5", "1.152008", "10000", "1000") "5 input " DEPRECIATION NEXT_YEAR, "Depreciation", "0.00"},
};

// Down from the last result leads to the next year and raises the number, as long as the life
// allows it. With 5 years from January the walk may go on to year 6, whose results are zero, and
// stops there. From July the sixth calendar year is itself the last year of the asset. A refused
// move shows no error: the menu stays on "R.Depreciable Value". For a start date the month
// decides, so it must be read in the date order that is set.
const ScenarioCase YEARS[] = {
    {"Down after the results is the next year", MODE_CHAIN, SLINE MACHINE DEPRECIABLE_VALUE "down", "Year", "2.00"},
    {"the last year of the life leads to one more", MODE_CHAIN, SLINE MACHINE "5 input " DEPRECIABLE_VALUE "down",
     "Year", "6.00"},
    {"after which the move is refused", MODE_CHAIN, SLINE MACHINE "6 input " DEPRECIABLE_VALUE "down",
     "R.Depreciable Value", "0.00"},
    {"a July start ends with calendar year 6", MODE_CHAIN,
     SLINE ASSET("5", "7", "10000", "1000") "6 input " DEPRECIABLE_VALUE "down", "R.Depreciable Value", "0.00"},
    {"a start date counts by its month", MODE_CHAIN,
     FRENCH_SL ASSET("5", "7.152008", "10000", "1000") "6 input " DEPRECIABLE_VALUE "down", "R.Depreciable Value",
     "0.00"},
    {"in either date order", MODE_CHAIN,
     "Mode down down input ON " FRENCH_SL ASSET("5", "15.072008", "10000", "1000") "6 input " DEPRECIABLE_VALUE "down",
     "R.Depreciable Value", "0.00"},
    {"Up from the results goes back to Year", MODE_CHAIN, SLINE MACHINE DEPRECIATION "up", "Year", "1.00"},
};

// The start register serves both kinds of method, a number from 1 up to but not including 13 or a
// date, and must be valid for the method in use. From SLine four INPUTs lead to French SL; from
// French SL two lead through Amort F back to SLine. A 7 spells no date and gives way to the reset
// date. 7.012008 is an ordinary month number under SLine but reads as 1 July 2008 under French SL,
// so it is kept.
const ScenarioCase START[] = {
    {"a month kept for French SL becomes 1 January 2008", MODE_CHAIN,
     SLINE "down down 7 input up up input input input input down down", "Start", "1 1 2008E2"},
    {"a date kept for SLine becomes 1", MODE_CHAIN, FRENCH_SL "down down 7.152008 input up up input input down down",
     "Start", "1.00"},
    {"a month number that spells a date is that date", MODE_CHAIN,
     SLINE "down down 7.012008 input up up input input input input down down", "Start", "7 1 2008E2"},
    {"a month stays for another monthly method", MODE_CHAIN, SLINE "down down 7 input up up input down down", "Start",
     "7.00"},
    {"a fraction of a month", MODE_CHAIN, SLINE "down down 12.99 input", "Start", "12.99"},
    {"a start date is shown as a date", MODE_CHAIN, FRENCH_SL "down down 7.152008 input", "Start", "7 15 2008E2"},
};

// SOYD and DecBal round the life to whole years before it is checked: 2.6 becomes 3, 0.5 becomes
// 1, and 0.4 becomes 0 and is refused. SLine keeps 4.5 as it is. The year must be whole and at
// least 1, the factor above 0, and cost and salvage must not be negative. After a refusal, moving
// off the row and back shows the value that was kept.
const ScenarioCase REFUSALS[] = {
    {"a life of 0", MODE_CHAIN, SLINE "down 0 input", "ER: Invalid Input", ""},
    {"a negative life", MODE_CHAIN, SLINE "down 5 chs input", "ER: Invalid Input", ""},
    {"a refused life keeps the register", MODE_CHAIN, SLINE "down 0 input up down", "Life", "1.00"},
    {"a fractional life for the straight line", MODE_CHAIN, SLINE "down 4.5 input", "Life", "4.50"},
    {"a whole life for the sum of the years' digits", MODE_CHAIN, SOYD "down 2.6 input", "Life", "3.00"},
    {"half a year rounds up to one", MODE_CHAIN, SOYD "down 0.5 input", "Life", "1.00"},
    {"below half a year nothing is left", MODE_CHAIN, DECBAL "down 0.4 input", "ER: Invalid Input", ""},
    {"Start 13", MODE_CHAIN, SLINE "down down 13 input", "ER: Invalid Input", ""},
    {"Start below 1", MODE_CHAIN, SLINE "down down 0.5 input", "ER: Invalid Input", ""},
    {"a start date that does not exist", MODE_CHAIN, FRENCH_SL "down down 2.302008 input", "ER: Invalid Input", ""},
    {"a month where a date belongs", MODE_CHAIN, AMORT_F "down down 7 input", "ER: Invalid Input", ""},
    {"a negative cost", MODE_CHAIN, SLINE "down down down 1 chs input", "ER: Invalid Input", ""},
    {"a negative salvage", MODE_CHAIN, SLINE "down down down down 1 chs input", "ER: Invalid Input", ""},
    {"a factor of 0", MODE_CHAIN, DECBAL "down down down down down 0 input", "ER: Invalid Input", ""},
    {"year 0", MODE_CHAIN, SLINE "down down down down down 0 input", "ER: Invalid Input", ""},
    {"a fraction of a year", MODE_CHAIN, SLINE "down down down down down 1.5 input", "ER: Invalid Input", ""},
};

// These inputs pass one by one and fail only together, when the results are computed. The error
// then stands behind the label of each result row and the lower line is empty. A life of 0.5 is
// valid for SLine and is still stored after the step to SOYD, which cannot use it. Amort F takes
// 4.5 as an input, but its schedule needs whole years. Moving between the result rows keeps the
// error.
const ScenarioCase FAILED_RESULTS[] = {
    {"cost below salvage: depreciation", MODE_CHAIN, SLINE ASSET("5", "1", "1000", "10000") DEPRECIATION,
     "Depreciation: ER: Invalid Input", ""},
    {"book value", MODE_CHAIN, SLINE ASSET("5", "1", "1000", "10000") BOOK_VALUE, "R.Book Value: ER: Invalid Input",
     ""},
    {"depreciable value", MODE_CHAIN, SLINE ASSET("5", "1", "1000", "10000") DEPRECIABLE_VALUE,
     "R.Depreciable Value: ER: Invalid Input", ""},
    {"a life below 1 year for the sum of the years' digits", MODE_CHAIN,
     SLINE "down 0.5 input up input down down down down down down", "Depreciation: ER: Invalid Input", ""},
    {"a fractional life for Amort F", MODE_CHAIN, AMORT_F ASSET("4.5", "1.152008", "10000", "1000") DEPRECIATION,
     "Depreciation: ER: Invalid Input", ""},
    {"stepping back shows it again", MODE_CHAIN, SLINE ASSET("5", "1", "1000", "10000") DEPRECIATION "down up",
     "Depreciation: ER: Invalid Input", ""},
};

// The reset returns to the row it was called from, so "up" from Life shows that the method is
// SLine again. That hides the Factor row, and the last case therefore leaves the menu and steps to
// DecBal again before it can read the factor.
const ScenarioCase RESET[] = {
    {"Reset opens on Depreciation in the depreciation menu", MODE_CHAIN, "Depr Reset", "Depreciation", ""},
    {"the Depreciation reset says so", MODE_CHAIN, "Reset down down down down down down input", "Depreciation Reset",
     nullptr},
    {"it returns to the menu with the registers reset", MODE_CHAIN, SLINE "down 7 input Reset input", "Life", "1.00"},
    {"and the method", MODE_CHAIN, DECBAL "down Reset input up", "SLine", ""},
    {"the cost", MODE_CHAIN, SLINE "down down down 500 input Reset input", "Cost", "0.00"},
    {"the start", MODE_CHAIN, SLINE "down down 7 input Reset input", "Start", "1.00"},
    {"the factor", MODE_CHAIN,
     DECBAL "down down down down down 50 input Reset input ON " DECBAL "down down down down down", "Factor", "200.00"},
};

TEST(DepreciationApplication, Menu) { run_scenarios(MENU); }
// Amort F works on the 9,000 above the salvage: 3,600, 2,160 and 1,296 leave 1,944 after year 3.
// In year 4, 40 % of that would be 777.60, less than 1,944 / 2 = 972, so years 4 and 5 take 972
// each and end on the salvage.
TEST(DepreciationApplication, Schedules) { run_scenarios(SCHEDULES); }
TEST(DepreciationApplication, YearByYear) { run_scenarios(YEARS); }
TEST(DepreciationApplication, StartFitsTheMethod) { run_scenarios(START); }
TEST(DepreciationApplication, Refusals) { run_scenarios(REFUSALS); }
TEST(DepreciationApplication, FailedResults) { run_scenarios(FAILED_RESULTS); }
TEST(DepreciationApplication, Reset) { run_scenarios(RESET); }

}  // namespace
