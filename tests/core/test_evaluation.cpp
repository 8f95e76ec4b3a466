// The evaluation's own computations checked directly: the random generator
// and its seeding, the stacks' limits and the comparisons in RPN.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/calc_state.h"
#include "calc/entry.h"
#include "calc/evaluation.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"

namespace {

// A finite value from a decimal text such as "-1.5", "0.886226925453" or
// "2.95583744754E158" (at most 15 significant digits).
BcdReal real(const char* text) {
    BcdReal v{KIND_POSITIVE, 0, 0, 0};
    const char* p = text;
    if (*p == '-') {
        v.kind = KIND_NEGATIVE;
        ++p;
    }
    std::uint64_t m = 0;
    int digits = 0;
    int point = -1;  // digits before the radix mark
    int leading = 0;
    for (; *p != '\0' && *p != 'E'; ++p) {
        if (*p == '.') {
            // The place of the radix mark counts the skipped zeros too; they are taken off again
            // when the exponent is made.
            point = digits + leading;
            continue;
        }
        // Zeros ahead of the first significant digit are only counted, on either side of the radix
        // mark, so the mantissa starts with a nonzero digit.
        if (digits == 0 && *p == '0') {
            ++leading;
            continue;
        }
        // Digit 0 goes to bits 56 to 59 and digit 14 to bits 0 to 3. A sixteenth digit would make
        // the shift count negative, hence the limit of 15.
        m |= static_cast<std::uint64_t>(*p - '0') << (4 * (14 - digits));
        ++digits;
    }
    if (point < 0) point = digits + leading;
    // For "0.05" the point is 1 and two zeros are skipped: 1 - 2 - 1 = -2. For "123.4" it is 3 - 0
    // - 1 = 2. An exponent after E is added to this.
    int exponent = point - leading - 1;
    if (*p == 'E') exponent += std::atoi(p + 1);
    // A text of zeros gives the one zero value whatever its sign or exponent, so "-0" compares
    // equal to "0".
    if (m == 0) return BCD_ZERO;
    v.exponent = exponent;
    bcd_set_mantissa(v, m);
    return v;
}

std::string show(const BcdReal& v) {
    char text[64];
    std::snprintf(text, sizeof text, "kind %d mantissa %08X%08X exponent %d", v.kind, v.hi, v.lo, v.exponent);
    return text;
}

// Compares field by field, not by numeric value, so the same number with its digits shifted counts
// as different.
void expect_same(const BcdReal& got, const BcdReal& want) {
    EXPECT_TRUE(got.kind == want.kind && got.exponent == want.exponent && got.hi == want.hi && got.lo == want.lo)
        << "got " << show(got) << ", want " << show(want);
}

// The record is zeroed before state_start so that two fixtures start out byte for byte alike.
// Seeding from X = 0 reads the whole record, and leftover bytes would make its seeds vary. The
// mode is set last, over the one state_start chose.
struct StateFixture {
    explicit StateFixture(std::uint8_t mode) {
        std::memset(static_cast<void*>(&state), 0, sizeof state);
        state_start(state);
        state.op_mode = mode;
    }
    CalcState state;
};

TEST(Random, SequenceFromTheDefaultSeed) {
    StateFixture f(MODE_RPN);
    f.state.rand_seed = 0;  // replaced by the built-in seed
    push_random(f.state);
    // The seed holds 15 decimal digits, one to four bits, and X gets the first 12 of them as a
    // fraction: 925574520450 401 gives 0.925574520450.
    EXPECT_EQ(f.state.rand_seed, 0x925574520450401ull);
    expect_same(bcd_unpack(f.state.reg_x), real("0.925574520450"));
    push_random(f.state);
    EXPECT_EQ(f.state.rand_seed, 0x150082152465267ull);
    expect_same(bcd_unpack(f.state.reg_x), real("0.150082152465"));
    // The second number is pushed like any other value, so the first one has moved up to Y.
    expect_same(bcd_unpack(f.state.reg_y), real("0.925574520450"));
}

TEST(Random, LeadingZerosOfTheStateAreNormalisedAway) {
    StateFixture f(MODE_CHAIN);
    // A state whose successor starts with a zero digit: 0.0d2...d12.
    std::uint64_t s = 1;
    // Walks the sequence from seed 1 until the top digit, bits 56 to 59, is 0. The ASSERT after
    // the loop tells a hit from 1000 tries without one.
    for (int i = 0; i < 1000; ++i) {
        f.state.rand_seed = s;
        push_random(f.state);
        if ((f.state.rand_seed >> 56) == 0) break;
        s = f.state.rand_seed;
    }
    ASSERT_EQ(f.state.rand_seed >> 56, 0u);
    const BcdReal x = bcd_unpack(f.state.reg_x);
    // 0.5 has exponent -1, so a fraction with a zero right after the point must have -2 or less.
    EXPECT_LT(x.exponent, -1);
    EXPECT_NE(x.hi >> 24, 0u);  // a normalised leading digit
}

TEST(Random, SeedingFromX) {
    StateFixture half(MODE_CHAIN), quarter(MODE_CHAIN), big(MODE_CHAIN);
    half.state.reg_x = bcd_pack(real("0.5"));
    quarter.state.reg_x = bcd_pack(real("0.25"));
    rand_seed_from(half.state);
    rand_seed_from(quarter.state);
    EXPECT_EQ(half.state.rand_seed, quarter.state.rand_seed);  // both digits shift out
    EXPECT_EQ(half.state.rand_seed, 0x151u);

    big.state.reg_x = bcd_pack(real("123456789012"));
    rand_seed_from(big.state);  // exponent 11: n = 12
    // All twelve digits of X are kept, followed by 121.
    EXPECT_EQ(big.state.rand_seed, 0x0123456789012121ull);

    // X = 0 seeds from the whole record: different records, different seeds,
    // always ending in the digit 1, and the numbers drawn from them are
    // proper fractions.
    StateFixture a(MODE_CHAIN), b(MODE_CHAIN);
    // The two records differ in this one memory only, so different seeds show that the memories
    // take part.
    b.state.mem[3] = bcd_pack(real("7"));
    rand_seed_from(a.state);
    rand_seed_from(b.state);
    EXPECT_NE(a.state.rand_seed, b.state.rand_seed);
    EXPECT_EQ(a.state.rand_seed & 0xF, 1u);
    push_random(a.state);
    const BcdReal x = bcd_unpack(a.state.reg_x);
    EXPECT_EQ(x.kind, KIND_POSITIVE);
    EXPECT_LT(x.exponent, 0);
    // Checks all 16 four-bit groups of the mantissa: a value above 9 would mean that the seed from
    // the record was not made of decimal digits.
    for (int i = 0; i < 16; ++i) EXPECT_LE((bcd_mantissa(x) >> (4 * i)) & 0xF, 9u);
}

TEST(Stacks, FullStacksReportAndEndTheCalculation) {
    StateFixture f(MODE_ALGEBRAIC);
    // Fills the stack exactly. Codes up to ERR_INEXACT do not count as failures, so this many
    // pushes must pass and only the next one may report ERR_STACK.
    for (int i = 0; i < OP_STACK_SIZE; ++i) push_op(f.state, Operator::OPEN);
    EXPECT_LE(f.state.error, ERR_INEXACT);
    push_op(f.state, Operator::OPEN);
    EXPECT_EQ(f.state.error, ERR_STACK);
    // The refused push leaves the stack as it was, with its top on the last slot. Emptying the
    // stacks is left to apply_operator and calc_enter, as the checks below show.
    EXPECT_EQ(f.state.op_top, OP_STACK_SIZE - 1);
    // An operator key with no room left ends the calculation.
    f.state.error = ERR_NONE;
    f.state.entry_state = ENTRY_RESULT;
    apply_operator(f.state, Operator::POW);
    EXPECT_EQ(f.state.error, ERR_STACK);
    EXPECT_EQ(f.state.op_top, -1);
    EXPECT_EQ(f.state.value_top, -1);

    StateFixture g(MODE_CHAIN);
    for (int i = 0; i < VALUE_STACK_SIZE; ++i) push_value(g.state, PACKED_ZERO);
    EXPECT_LE(g.state.error, ERR_INEXACT);
    g.state.entry_state = ENTRY_RESULT;
    EXPECT_FALSE(calc_enter(g.state));  // no room for the operand
    EXPECT_EQ(g.state.error, ERR_STACK);
    EXPECT_EQ(g.state.value_top, -1);
    EXPECT_EQ(g.state.op_top, -1);
}

TEST(Stacks, RpnDropKeepsT) {
    StateFixture f(MODE_RPN);
    f.state.reg_x = bcd_pack(real("1"));
    f.state.reg_y = bcd_pack(real("2"));
    f.state.reg_z = bcd_pack(real("3"));
    f.state.reg_t = bcd_pack(real("4"));
    // The pop returns X and moves the others down, with T copied into Z: 1 2 3 4 becomes 2 3 4 4.
    // Pushing 9 then lifts them to 9 2 3 4, so T is 4 again, this time from Z.
    expect_same(bcd_unpack(pop_value(f.state)), real("1"));
    expect_same(bcd_unpack(f.state.reg_x), real("2"));
    expect_same(bcd_unpack(f.state.reg_z), real("4"));
    expect_same(bcd_unpack(f.state.reg_t), real("4"));
    push_value(f.state, bcd_pack(real("9")));
    expect_same(bcd_unpack(f.state.reg_t), real("4"));
    expect_same(bcd_unpack(f.state.reg_x), real("9"));
}

// The program tests compare Y with X in RPN and keep both below the answer;
// in chain and algebraic modes they take the lowest precedence but "=".
TEST(Comparisons, RpnKeepsTheOperands) {
    const struct {
        Operator code;
        const char* y;
        const char* x;
        bool holds;
    } cases[] = {
        {Operator::LE, "3", "5", true},      {Operator::LE, "5", "5", true},  {Operator::LT, "5", "5", false},
        {Operator::GE, "-3", "5", false},    {Operator::GT, "7", "-5", true}, {Operator::EQ, "2.5", "2.5", true},
        {Operator::NE, "2.5", "2.5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(operator_byte(c.code)) + " " + c.y + " " + c.x);
        StateFixture f(MODE_RPN);
        f.state.entry_state = ENTRY_RESULT;
        f.state.reg_y = bcd_pack(real(c.y));
        f.state.reg_x = bcd_pack(real(c.x));
        apply_operator(f.state, c.code);
        // The operands are lifted, not used up: the answer 1 or 0 is in X, the old X in Y and the
        // old Y in Z. With Y = 3 and X = 5, LE tests 3 <= 5 and leaves 1, 5, 3.
        expect_same(bcd_unpack(f.state.reg_x), c.holds ? BCD_ONE : BCD_ZERO);
        expect_same(bcd_unpack(f.state.reg_y), real(c.x));
        expect_same(bcd_unpack(f.state.reg_z), real(c.y));
        expect_same(bcd_unpack(f.state.last_x), real(c.x));
    }

    StateFixture alg(MODE_ALGEBRAIC);  // 1 + 2 < 2 * 2 is (1 + 2) < (2 * 2)
    alg.state.entry_state = ENTRY_RESULT;
    const char* steps[] = {"1", "2", "2", "2"};
    const Operator ops[] = {Operator::ADD, Operator::LT, Operator::MUL, Operator::EQUALS};
    for (int i = 0; i < 4; ++i) {
        // Each operand is recalled and then followed by its operator, as in 1 + 2 < 2 * 2 =. The
        // result is 3 < 4, which is 1; working strictly from left to right would give (3 < 2) * 2
        // = 0.
        recall_value(alg.state, bcd_pack(real(steps[i])));
        apply_operator(alg.state, ops[i]);
    }
    expect_same(bcd_unpack(alg.state.reg_x), BCD_ONE);
}

}  // namespace
