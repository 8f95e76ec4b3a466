// Breakeven and the percentage calculations: each item solved from the
// others, the documented examples and the failures.
#include "finance/breakeven.h"
#include "finance/percentages.h"
#include "finance_test_util.h"

namespace {

// The values satisfy quantity * (price - cost) = fixed + profit, here 200 * 5 = 1000, so removing
// any one of the five leaves a solvable equation. The item codes also index the arrays below,
// which must therefore keep the order of the codes.
TEST(Breakeven, EveryItemFromTheOthers) {
    // Fixed 1000, Cost 5, Price 10, Profit 0: Quantity 200.
    const BreakevenValues v{num("1000"), num("5"), num("10"), num("0"), num("200")};
    const char* expected[] = {"1000", "5", "10", "0", "200"};
    for (int item = BREAKEVEN_FIXED; item <= BREAKEVEN_QUANTITY; ++item) {
        BreakevenValues unknown = v;
        // The pointers lead into this round's copy, so overwriting an item leaves v intact for the
        // next round.
        BcdReal* slots[] = {&unknown.fixed, &unknown.cost, &unknown.price, &unknown.profit, &unknown.quantity};
        *slots[item] = num("123");  // the solved item's own value is not used
        BcdReal r;
        ASSERT_EQ(breakevenSolve(unknown, item, r), ERR_NONE) << item;
        EXPECT_TRUE(same_bits(r, num(expected[item]))) << item << " " << show(r);
    }
    BcdReal r;
    BreakevenValues level = v;
    // Price equal to cost leaves no margin, so the quantity is 1000 / 0. The next step keeps this
    // price and also clears the fixed cost, which turns it into 0 / 0.
    level.price = num("5");
    EXPECT_EQ(breakevenSolve(level, BREAKEVEN_QUANTITY, r), ERR_DIV_ZERO);
    level.fixed = BCD_ZERO;
    EXPECT_EQ(breakevenSolve(level, BREAKEVEN_QUANTITY, r), ERR_ZERO_DIV_ZERO);
    // Item 5 is one past the last valid code, 4.
    EXPECT_EQ(breakevenSolve(v, 5, r), ERR_INVALID_INPUT);
}

// Values are given as cost, price, percent. The same margin of 20 is 20 / 80 = 25 % on cost but 20
// / 100 = 20 % on price.
TEST(Percentages, Markups) {
    BcdReal r;
    // 25 % on a cost of 80 gives a price of 100, which is 20 % on price.
    ASSERT_EQ(markupOnCost({num("80"), num("0"), num("25")}, MARKUP_PRICE, r), ERR_NONE);
    EXPECT_TRUE(same_bits(r, num("100")));
    ASSERT_EQ(markupOnCost({num("0"), num("100"), num("25")}, MARKUP_COST, r), ERR_NONE);
    EXPECT_TRUE(same_bits(r, num("80")));
    ASSERT_EQ(markupOnCost({num("80"), num("100"), num("0")}, MARKUP_PERCENT, r), ERR_NONE);
    EXPECT_TRUE(same_bits(r, num("25")));
    ASSERT_EQ(markupOnPrice({num("80"), num("100"), num("0")}, MARKUP_PERCENT, r), ERR_NONE);
    EXPECT_TRUE(same_bits(r, num("20")));
    ASSERT_EQ(markupOnPrice({num("0"), num("100"), num("20")}, MARKUP_COST, r), ERR_NONE);
    EXPECT_TRUE(same_bits(r, num("80")));
    ASSERT_EQ(markupOnPrice({num("80"), num("0"), num("20")}, MARKUP_PRICE, r), ERR_NONE);
    EXPECT_TRUE(same_bits(r, num("100")));
    // Each markup fails on its own divisor: the cost when it is 0, and for a price from a markup
    // on price 1 - 100 / 100 = 0.
    EXPECT_EQ(markupOnCost({num("0"), num("100"), num("0")}, MARKUP_PERCENT, r), ERR_DIV_ZERO);
    EXPECT_EQ(markupOnPrice({num("80"), num("0"), num("100")}, MARKUP_PRICE, r), ERR_DIV_ZERO);
}

// Values are given as total, part, percent. A part of 1 that makes up 300 % belongs to a total of
// 100 / 300 = 0.333333333333.
TEST(Percentages, PartOfTotal) {
    BcdReal r;
    ASSERT_EQ(partOfTotal({num("0"), num("1"), num("300")}, PART_TOTAL, r), ERR_NONE);
    EXPECT_TRUE(same_bits(r, num("0.333333333333")));
    ASSERT_EQ(partOfTotal({num("3"), num("0"), num("100")}, PART_PART, r), ERR_NONE);
    EXPECT_TRUE(same_bits(r, num("3")));
    // Rounded step by step: 100 * 1 / 3.
    ASSERT_EQ(partOfTotal({num("3"), num("1"), num("0")}, PART_PERCENT, r), ERR_NONE);
    EXPECT_TRUE(same_bits(r, num("33.3333333333")));
    EXPECT_EQ(partOfTotal({num("0"), num("1"), num("0")}, PART_PERCENT, r), ERR_DIV_ZERO);
}

// A null expected text marks a row that must fail with the given code.
struct Change {
    const char* name;
    PercentChangeValues values;
    int item;
    ErrorCode code;
    const char* expected;
};

PercentChangeValues change(const char* old_value, const char* new_value, const char* percent, const char* periods) {
    return {num(old_value), num(new_value), num(percent), num(periods)};
}

// The rule is new = old * (1 + percent / 100)^periods. The odd root of a negative ratio is real:
// -27 / 1000 has the cube root -0.3, a change of -130 %. Likewise -150 % over two periods gives
// 100 * (-0.5)^2 = 25. Going from 0 to 0 counts as no change instead of failing as 0 / 0.
const Change kChanges[] = {
    {"one period", change("80", "100", "0", "1"), CHANGE_PERCENT, ERR_NONE, "25"},
    {"compounded over two periods", change("100", "121", "0", "2"), CHANGE_PERCENT, ERR_NONE, "10"},
    {"real cube root of a sign change", change("1000", "-27", "0", "3"), CHANGE_PERCENT, ERR_NONE, "-130"},
    {"no real square root", change("1000", "-27", "0", "2"), CHANGE_PERCENT, ERR_INVALID_INPUT, nullptr},
    {"from nothing to nothing", change("0", "0", "0", "3"), CHANGE_PERCENT, ERR_NONE, "0"},
    {"from nothing to something", change("0", "5", "0", "1"), CHANGE_PERCENT, ERR_INVALID_INPUT, nullptr},
    {"to nothing", change("50", "0", "0", "4"), CHANGE_PERCENT, ERR_NONE, "-100"},
    {"new from old", change("100", "0", "10", "2"), CHANGE_NEW, ERR_NONE, "121"},
    {"old from new", change("0", "121", "10", "2"), CHANGE_OLD, ERR_NONE, "100"},
    {"no change copies", change("0", "42", "0", "7"), CHANGE_OLD, ERR_NONE, "42"},
    {"a fall past -100 % compounds as a power", change("100", "0", "-150", "2"), CHANGE_NEW, ERR_NONE, "25"},
    {"old from a total loss", change("0", "5", "-100", "1"), CHANGE_OLD, ERR_DIV_ZERO, nullptr},
    {"zero periods", change("100", "121", "0", "0"), CHANGE_PERCENT, ERR_INVALID_INPUT, nullptr},
    {"fractional periods", change("100", "121", "0", "1.5"), CHANGE_NEW, ERR_INVALID_INPUT, nullptr},
};

class PercentChange : public ::testing::TestWithParam<Change> {};

TEST_P(PercentChange, SolvesOrFails) {
    const Change& c = GetParam();
    BcdReal r;
    // The code is settled first, because it decides whether r holds a number or an error.
    ASSERT_EQ(percentChange(c.values, c.item, r), c.code);
    if (c.expected != nullptr) {
        // One unit of the 12th digit is allowed, since roots and powers may round in the last
        // place.
        EXPECT_TRUE(near12(r, c.expected));
    } else {
        EXPECT_EQ(r.kind, KIND_INVALID);
    }
}

// Each row becomes a separate test, so a failure names its case and the other rows still run.
INSTANTIATE_TEST_SUITE_P(Cases, PercentChange, ::testing::ValuesIn(kChanges), CaseName());

}  // namespace
