// Paste Number's choice between a calculation typed key by key and the
// numbers of a text, and Copy Number and Paste Number against the running
// calculator: a copied number pastes back as the same number, a negative one
// too, and an error is copied as its text, never as a number.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/calc_state.h"
#include "core/key_codes.h"
#include "core/key_script.h"
#include "shell/clipboard_keys.h"
#include "shell/emulator.h"

using namespace std::chrono_literals;

namespace {

constexpr NumberMarks US{U'.', U','};
constexpr NumberMarks GERMAN{U',', U'.'};

TEST(PastePlan, ACalculationIsTypedKeyByKeyAndAnythingElseIsReadForNumbers) {
    using Kind = PastePlan::Kind;
    struct Case {
        const char* text;
        NumberMarks marks;
        Kind kind;
        std::size_t numbers;
    };
    // clang-format off
    const Case cases[] = {
        // The calculator's own characters with an operation among them.
        {"12+3=", US, Kind::KEYS, 2},          {" 2*(3+4)=\n", US, Kind::KEYS, 3},
        {"1E-20=", US, Kind::KEYS, 1},         {"5.25%", US, Kind::NUMBER, 1},  // a rate, not "5.25 %"
        // A number alone, whatever decorates it, is that number.
        {"-12.5", US, Kind::NUMBER, 1},        {"(500)", US, Kind::NUMBER, 1},
        {"1.5E3", US, Kind::NUMBER, 1},
        // Numbers apart are never joined into one, nor keyed as a calculation.
        {"12 13", US, Kind::NUMBER, 2},        {"12-3", US, Kind::NUMBER, 2},
        {"100\n200\n300", US, Kind::NUMBER, 3}, {"7x8", US, Kind::NUMBER, 2},
        {"Rate: 5.25%", US, Kind::NUMBER, 1},  {"1.234,56", GERMAN, Kind::NUMBER, 1},
        // Nothing to paste.
        {"Rate", US, Kind::NO_NUMBER, 0},      {"", US, Kind::NO_NUMBER, 0},
        {" ", US, Kind::NO_NUMBER, 0},         {"e", US, Kind::NO_NUMBER, 0},
        {"ER: X/0", US, Kind::NO_NUMBER, 0},   {"IRR%: ER: No Solution", US, Kind::NO_NUMBER, 0},
        {"1E500", US, Kind::OUT_OF_RANGE, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        const PastePlan plan = planPaste(c.text, c.marks);
        EXPECT_EQ(plan.kind, c.kind) << c.text;
        EXPECT_EQ(plan.numbers.size(), c.numbers) << c.text;
        EXPECT_EQ(plan.keys.empty(), c.kind == Kind::NO_NUMBER || c.kind == Kind::OUT_OF_RANGE) << c.text;
    }
    EXPECT_EQ(planPaste("12+3=", US).keys, pasteKeyCodes("12+3="));
    EXPECT_EQ(planPaste("100\n200", US).keys, (std::vector<int>{KEY_1, KEY_0, KEY_0})) << "the first number";
}

// The calculator running on its thread, keyed as the window keys it.
class RunningCalculator : public ::testing::Test {
protected:
    void SetUp() override { emulator_.startUp({}); }

    void press(std::initializer_list<int> codes) {
        for (int code : codes) {
            emulator_.pressKey(code);
            emulator_.releaseKey(code);
        }
    }
    void key(const char* literal) {
        KeyCode codes[KEY_SCRIPT_MAX_CODES];
        const int n = key_script_token(literal, codes, KEY_SCRIPT_MAX_CODES);
        ASSERT_GT(n, 0) << literal;
        for (int i = 0; i < n; ++i) press({codes[i]});
    }
    // Waits until the number line reads text.
    bool shows(const std::string& text) {
        std::string now;
        for (int i = 0; i < 400; ++i) {
            emulator_.runExclusive([&now](CalcState& s) { now = s.bottom_text; });
            if (emulator_.keyQueue().isEmpty() && now == text) return true;
            std::this_thread::sleep_for(5ms);
        }
        ADD_FAILURE() << "shows \"" << now << "\", not \"" << text << "\"";
        return false;
    }
    // Waits until the calculator has taken every key.
    void settle() {
        for (int i = 0; i < 400 && !emulator_.keyQueue().isEmpty(); ++i) std::this_thread::sleep_for(5ms);
        emulator_.runExclusive([](CalcState&) {});
    }

    NoWindowServices window_;
    Emulator emulator_{window_};
};

TEST_F(RunningCalculator, ACopiedNumberPastesBackAsTheSameNumber) {
    const char* const literals[] = {"-12.5",  "1234.5",       "-0.000123",         "1.5E-17",
                                    "-2E300", "123456789012", "9.99999999999E499", "1E-499"};
    for (const char* literal : literals) {
        for (const NumberMarks& marks : {CALCULATOR_MARKS, US}) {
            SCOPED_TRACE(literal);
            press({KEY_ON});
            key(literal);
            press({KEY_EQUALS});
            settle();
            const std::string copied = copyNumberText(emulator_);
            ASSERT_FALSE(copied.empty());
            press({KEY_ON});
            const PastePlan plan = planPaste(copied, marks);
            ASSERT_EQ(plan.kind, PastePlan::Kind::NUMBER) << copied;
            pasteKeys(emulator_, plan.keys);
            press({KEY_EQUALS});
            settle();
            EXPECT_EQ(copyNumberText(emulator_), copied);
        }
    }
}

TEST_F(RunningCalculator, APastedNegativeNumberIsTheOperandOfAWaitingOperation) {
    // 3 - 15.5 = shows -12.50; copied, cleared and pasted back it is -12.5.
    press({KEY_3, KEY_MINUS, KEY_1, KEY_5, KEY_RADIX, KEY_5, KEY_EQUALS});
    ASSERT_TRUE(shows("-12.50"));
    const std::string copied = copyNumberText(emulator_);
    EXPECT_EQ(copied, "-12.5");
    press({KEY_ON});
    pasteKeys(emulator_, planPaste(copied, CALCULATOR_MARKS).keys);
    EXPECT_TRUE(shows("-12.5_"));
    // 100 + then the pasted -12.5 then =.
    press({KEY_ON, KEY_1, KEY_0, KEY_0, KEY_PLUS});
    pasteKeys(emulator_, planPaste("-12.5", US).keys);
    press({KEY_EQUALS});
    EXPECT_TRUE(shows("87.50"));
}

TEST_F(RunningCalculator, AnErrorIsCopiedAsItsTextNeverAsANumber) {
    press({KEY_5, KEY_EQUALS});
    ASSERT_TRUE(shows("5.00"));
    CopiedText copied = copyDisplayText(emulator_);
    EXPECT_EQ(copied.text, "5");
    EXPECT_TRUE(copied.number);

    press({KEY_1, KEY_DIVIDE, KEY_0, KEY_EQUALS});
    ASSERT_TRUE(shows(""));
    EXPECT_EQ(copyNumberText(emulator_), "") << "no number shows";
    copied = copyDisplayText(emulator_);
    EXPECT_EQ(copied.text, "ER: X/0");
    EXPECT_FALSE(copied.number);
    EXPECT_EQ(planPaste(copied.text, US).kind, PastePlan::Kind::NO_NUMBER) << "and it pastes as no number";

    // The next key clears the error and the number shows again.
    press({KEY_ON});
    ASSERT_TRUE(shows("0.00"));
    EXPECT_EQ(copyDisplayText(emulator_).text, "0");
}

}  // namespace
