// Key press and dispatch: shift folding, prefixes and their clean-up,
// confirmations, off state, ON/CE, menus' Up and Down, auto-repeat and the
// interruption checks.
#include <cctype>
#include <cstring>

#include "scenario.h"

#include "core/face_labels.h"
#include "keyboard/keyboard.h"
#include "memory/memory.h"

namespace {

// Drives a simulated calculator key by key and checks its state, display lines and host
// afterwards. A test builds a new Scenario, feeds it through keys() with a script or press() with
// one code, then reads s.state, top() and bottom(); flags set by earlier keys decide how later
// ones act, so script order matters. Some tests call key_dispatch directly to skip shift folding,
// and others script the host's held keys, key queue and sleep hook to play the user. The last
// tests cover key names and the translation of script tokens into key codes.
constexpr std::uint32_t PREFIXES = FLAG_RCL | FLAG_STO | FLAG_TVM_SEQUENCE;

// -9999 is a number no test here expects, so falling back to it fails the comparison instead of
// passing for a stored 0.
int mem(const Scenario& s, int d) { return packed_to_small_int(s.state.mem[d], -9999); }
int x_of(const Scenario& s) { return packed_to_small_int(s.state.reg_x, -9999); }

// The second Shift finds FLAG_SHIFT pending and becomes 30 + 42 = 72, which only cancels the
// shift. The TVM flag is set by hand so that two prefixes are seen to survive.
TEST(KeyPress, ShiftTwiceIsCode72AndKeepsEveryPrefix) {
    Scenario s;
    s.keys("RCL");
    flag_set(s.state, FLAG_TVM_SEQUENCE);
    s.keys("Shift");
    EXPECT_TRUE(flag_test(s.state, FLAG_SHIFT));
    s.keys("Shift");
    EXPECT_FALSE(flag_test(s.state, FLAG_SHIFT));
    EXPECT_FALSE(flag_test(s.state, FLAG_LAST_SHIFTED));
    EXPECT_TRUE(flag_test(s.state, FLAG_RCL));
    EXPECT_TRUE(flag_test(s.state, FLAG_TVM_SEQUENCE));
}

// FLAG_SHIFT is used up by the key that follows it, while FLAG_LAST_SHIFTED remembers the shifted
// code until the next plain key clears it.
TEST(KeyPress, PendingShiftFoldsIntoTheNextKey) {
    Scenario s;
    s.keys("Shift 7");  // 19 + 42 = 61, Sin
    EXPECT_STREQ(s.state.message, "SIN");
    EXPECT_TRUE(flag_test(s.state, FLAG_LAST_SHIFTED));
    EXPECT_FALSE(flag_test(s.state, FLAG_SHIFT));
    s.keys("8");  // a plain digit again
    EXPECT_FALSE(flag_test(s.state, FLAG_LAST_SHIFTED));
    EXPECT_EQ(s.state.entry_state, ENTRY_KEYING);
}

// A held shift adds 84 where a pending one adds 42, which gives the digits a second meaning: the
// number of decimals. 1 / 3 is used because its further digits become visible, 0.33 turning into
// 0.3333.
TEST(KeyPress, HeldShiftDigitSetsDecimalsWithoutTouchingTheNumber) {
    Scenario s;
    s.keys("1 / 3 =");
    ASSERT_EQ(s.bottom(), "0.33");
    // Both words of X are kept for a bit-for-bit comparison, since the display is meant to change
    // here and cannot prove that the number did not.
    const PackedReal x = s.state.reg_x;
    const std::uint8_t entry = s.state.entry_state;
    s.host.hold(KEY_SHIFT);
    s.press(KEY_4);  // 25 + 84 = 109
    EXPECT_EQ(s.fix(), 4);
    EXPECT_EQ(s.bottom(), "0.3333");
    s.press(KEY_RADIX);  // 122: all digits
    EXPECT_EQ(s.fix(), -1);
    s.press(KEY_0);
    EXPECT_EQ(s.fix(), 0);
    s.host.release(KEY_SHIFT);
    EXPECT_EQ(s.state.entry_state, entry);
    EXPECT_EQ(s.state.reg_x.lo, x.lo);
    EXPECT_EQ(s.state.reg_x.hi, x.hi);
}

// FLAG_LAST_SHIFTED decides between the two meanings of a held-shift code. While it is set, 109
// drops by 42 to 67 and runs Ln, so the decimals stay at 2; in the test before, the flag was clear
// and the same key set 4 decimals.
TEST(KeyPress, HeldShiftRightAfterAShiftedFunctionActsAsTheShiftedKey) {
    Scenario s;
    s.keys("2 Shift 6");  // X^2 leaves FLAG_LAST_SHIFTED
    ASSERT_TRUE(flag_test(s.state, FLAG_LAST_SHIFTED));
    s.host.hold(KEY_SHIFT);
    s.press(KEY_4);  // 109 acts as 67, Ln
    s.host.release(KEY_SHIFT);
    EXPECT_STREQ(s.state.message, "LN");
    EXPECT_EQ(s.fix(), 2);
}

// Folding would give 30 + 84 = 114, which counts as shift-shift and would leave no shift pending.
// The key must keep its plain code for FLAG_SHIFT to end up set.
TEST(KeyPress, HeldShiftKeyItselfIsNotFolded) {
    Scenario s;
    s.host.hold(KEY_SHIFT);
    s.press(KEY_SHIFT);
    EXPECT_TRUE(flag_test(s.state, FLAG_SHIFT));
}

TEST(KeyPress, OffAcceptsOnlyOnWhichShowsThePowerOnText) {
    Scenario s;
    s.keys("5");
    state_set_text(s.state.power_on_text, POWER_ON_TEXT_SIZE, "HELLO");
    s.keys("Shift ON");  // 78, Off
    ASSERT_TRUE(flag_test(s.state, FLAG_OFF));
    CalcState before;
    // A byte copy carries padding along as well, so the memcmp below can only differ where a key
    // really changed the state.
    std::memcpy(static_cast<void*>(&before), &s.state, sizeof before);
    for (KeyCode code = 0; code < KEY_CODE_COUNT; ++code)
        if (code != KEY_ON) s.press(code);
    EXPECT_EQ(std::memcmp(&before, &s.state, sizeof before), 0);
    s.press(KEY_ON);
    EXPECT_FALSE(flag_test(s.state, FLAG_OFF));
    EXPECT_STREQ(s.state.message, "HELLO");
    EXPECT_EQ(s.top(), "HELLO");
}

// The operator waits in pending_arith until the digit names the memory, and the memory is the left
// operand: 7 + 3 = 10, then 10 * 4 = 40.
TEST(KeyDispatch, StoOperatorDigitDoesRegisterArithmetic) {
    Scenario s;
    s.keys("7 STO 5");
    EXPECT_EQ(mem(s, 5), 7);
    s.keys("3 STO +");
    EXPECT_TRUE(flag_test(s.state, FLAG_STO));  // the operator keeps STO
    EXPECT_EQ(s.state.pending_arith, operator_byte(Operator::ADD));
    s.keys("5");
    EXPECT_EQ(mem(s, 5), 10);
    EXPECT_FALSE(flag_test(s.state, FLAG_STO));
    s.keys("4 STO * 5");
    EXPECT_EQ(mem(s, 5), 40);
    EXPECT_EQ(s.bottom(), "4.00");  // X and the display are untouched
}

// Cos ends the store, so the 5 after it starts a new number instead of choosing Mem 5, which keeps
// its initial 0.
TEST(KeyDispatch, AnyOtherKeyBetweenStoAndTheDigitCancelsStore) {
    Scenario s;
    s.keys("7 STO Shift 8");  // Cos in between
    EXPECT_FALSE(flag_test(s.state, FLAG_STO));
    s.keys("5");
    EXPECT_EQ(mem(s, 5), 0);
    EXPECT_EQ(s.state.entry_state, ENTRY_KEYING);
}

// The digit after STO or RCL is used up as the memory number, so the script reads as 6 into Mem 2,
// key 10, then 10 + 6 = 16. The prefix ends with that digit.
TEST(KeyDispatch, RclRecallsAndCombinesInRpn) {
    Scenario s(MODE_RPN);
    s.keys("6 STO 2 10 RCL + 2");  // X := 10 + Mem 2
    EXPECT_EQ(x_of(s), 16);
    EXPECT_FALSE(flag_test(s.state, FLAG_RCL));
    s.keys("RCL RCL");  // toggles back off
    EXPECT_FALSE(flag_test(s.state, FLAG_RCL));
    s.keys("RCL STO");  // STO replaces RCL
    EXPECT_TRUE(flag_test(s.state, FLAG_STO));
    EXPECT_FALSE(flag_test(s.state, FLAG_RCL));
}

// 8 / 0 fails before anything is written back, so Mem 1 still holds 8 and only the error is
// reported.
TEST(KeyDispatch, StoDivideByZeroKeepsTheMemory) {
    Scenario s;
    s.keys("8 STO 1 0 STO / 1");
    EXPECT_EQ(mem(s, 1), 8);
    EXPECT_NE(s.state.error, ERR_NONE);
    EXPECT_EQ(s.top().compare(0, 3, "ER:"), 0);
}

// Which prefixes survive a key: RCL only across RCL and the operators, STO
// across the operators, STO and shift-shift, the TVM sequence across the
// TVM keys; shift and shift-shift keep everything. Held-shift codes count
// as their shifted code.
TEST(KeyDispatch, PrefixCleanUp) {
    // The field kept is the exact subset of PREFIXES left after the key, so a prefix that wrongly
    // survives fails as surely as one that is wrongly lost.
    struct Row {
        KeyCode code;
        std::uint32_t kept;
    };
    // Codes from 84 up are reduced by 42 before they are judged: 125 = 41 + 84 must act like 83 =
    // 41 + 42 in the row before it.
    const Row rows[] = {
        {29, 0},
        {KEY_ABANDON, 0},
        {65, 0},
        {KEY_SHIFT, PREFIXES},
        {KEY_SHIFT_SHIFT, PREFIXES},
        {KEY_SHIFT + KEY_HELD, PREFIXES},  // 114 is shift-shift
        {KEY_N, FLAG_TVM_SEQUENCE},
        {KEY_FV, FLAG_TVM_SEQUENCE},
        {KEY_N_YEARS, FLAG_TVM_SEQUENCE},
        {KEY_PYR, FLAG_TVM_SEQUENCE},
        {KEY_PYR + KEY_SHIFTED, FLAG_TVM_SEQUENCE},  // 87 = 3 + 84 acts as 45
        {KEY_BEGIN, 0},
        {83, 0},
        {125, 0},
        {200, 0},
        {255, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        Scenario s;
        // All three prefixes are set at once, which keying cannot do since STO replaces RCL. One
        // dispatch then shows what the key does to each of them.
        flag_set(s.state, PREFIXES);
        // This bypasses key_press, so held-shift codes such as 87 and 114 arrive unfolded and
        // key_dispatch has to map them itself.
        key_dispatch(s.state, r.code);
        EXPECT_EQ(s.state.flags & PREFIXES, r.kept);
    }
}

TEST(KeyDispatch, OperatorsKeepStoAndRclButEndTheTvmSequence) {
    // STO and RCL must outlive an operator for sequences such as STO + 5 and RCL + 2 to work. The
    // TVM sequence has no such form and ends.
    for (KeyCode op : {KEY_DIVIDE, KEY_MULTIPLY, KEY_MINUS, KEY_PLUS}) {
        SCOPED_TRACE(op);
        Scenario s;
        flag_set(s.state, PREFIXES);
        key_dispatch(s.state, op);
        EXPECT_EQ(s.state.flags & PREFIXES, FLAG_RCL | FLAG_STO);
    }
}

// While pending_action is set, other keys are swallowed: the digit count stays, and op_top stays
// 0, the one pending +, although * and = were pressed. The message must stay as well, because it
// is the question being asked.
TEST(KeyDispatch, PendingConfirmationTakesOnlyInputAndOn) {
    Scenario s;
    s.keys("12 + 3");
    const std::uint8_t digits = s.state.edit_digit_count;
    s.state.pending_action = 1;
    state_set_text(s.state.message, MESSAGE_SIZE, "Del.All?");
    s.keys("4 5 + * = Shift 7 Up Down");
    EXPECT_EQ(s.state.edit_digit_count, digits);
    EXPECT_EQ(s.state.op_top, 0);
    EXPECT_EQ(s.state.pending_action, 1u);
    EXPECT_EQ(s.top(), "Del.All?");
    // ON normally clears the entry, but here the press is spent on cancelling, so the keyed 3
    // remains.
    s.keys("ON");
    EXPECT_EQ(s.state.pending_action, ACTION_NONE);
    EXPECT_EQ(s.state.message[0], '\0');
    EXPECT_EQ(s.state.edit_digit_count, digits);  // ON only cancelled

    // The action is armed again because ON has just cancelled it; Input accepts it and ends in the
    // base menu.
    s.state.pending_action = 1;
    s.keys("Input");
    EXPECT_EQ(s.state.pending_action, ACTION_NONE);
    EXPECT_EQ(s.state.current_menu, MENU_BASE);
}

// A failure leaves the bottom line empty. No separate key is needed to dismiss it: the next key
// clears the error and is still handled.
TEST(KeyDispatch, KeyClearsTheErrorOfTheKeyBefore) {
    Scenario s;
    s.keys("1 / 0 =");
    ASSERT_TRUE(error_is_failure(s.state.error));
    EXPECT_EQ(s.bottom(), "");
    s.keys("5");
    EXPECT_EQ(s.state.error, ERR_NONE);
}

// RPN and the decimal comma are chosen first so that the reset has something to undo, while the 5
// in X shows that only settings are reset.
TEST(KeyDispatch, BeginEndAndSettingsChord) {
    Scenario s(MODE_RPN);
    s.keys("Shift PV");  // Begin
    EXPECT_TRUE(flag_test(s.state, FLAG_BEGIN));
    s.keys("Shift FV");  // End
    EXPECT_FALSE(flag_test(s.state, FLAG_BEGIN));
    s.keys("5 ENTER");
    flag_set(s.state, FLAG_DECIMAL_COMMA);
    s.keys("ResetSets");
    EXPECT_EQ(s.state.op_mode, MODE_CHAIN);
    EXPECT_FALSE(flag_test(s.state, FLAG_DECIMAL_COMMA | FLAG_THOUSANDS));
    EXPECT_EQ(x_of(s), 5);  // registers stay
}

// One press of ON undoes one level: the entry, then the answer row, then X. Pending operators
// survive the first level, which is why 5 + 3 ON 4 = gives 5 + 4 = 9.
TEST(KeyDispatch, OnClearsStepByStep) {
    const ScenarioCase cases[] = {
        {"keying, nothing pending: back to X", MODE_CHAIN, "4 = 7 ON", nullptr, "4.00"},
        {"keying after an operator: the operand shows", MODE_CHAIN, "5 + 3 ON", nullptr, "5.00"},
        {"cleared entry can be keyed again", MODE_CHAIN, "5 + 3 ON 4 =", nullptr, "9.00"},
        {"result: ON clears X", MODE_CHAIN, "1 + 2 = ON", nullptr, "0.00"},
        {"on an answer row: ON goes back to row 0", MODE_CHAIN, "1 + 2 = Down ON", "", "3.00"},
        {"then ON clears X", MODE_CHAIN, "1 + 2 = Down ON ON", "", "0.00"},
        {"RPN keying: X shows again", MODE_RPN, "3 ENTER 4 ON", nullptr, "3.00"},
    };
    run_scenarios(cases);
}

// The list has items 0 to 4, with the newest result as Ans 1. From item 2, three more Downs pass 3
// and 4 and wrap to 0, and Up from 0 wraps to 4.
TEST(KeyDispatch, UpAndDownStepThroughTheAnswersAndWrap) {
    Scenario s;
    s.keys("1 = 2 = 3 =");
    s.keys("Down");
    EXPECT_EQ(s.state.menu_item, 1);
    EXPECT_EQ(s.top(), "Ans 1");
    EXPECT_EQ(s.bottom(), "3.00");
    s.keys("Down");
    EXPECT_EQ(s.top(), "Ans 2");
    EXPECT_EQ(s.bottom(), "2.00");
    s.keys("Down Down Down");
    EXPECT_EQ(s.state.menu_item, 0);
    s.keys("Up");
    EXPECT_EQ(s.state.menu_item, 4);
    EXPECT_EQ(s.top(), "Ans 4");
    s.keys("ON");  // back to item 0
    EXPECT_EQ(s.state.menu_item, 0);
}

// In RPN the same keys rotate the stack rather than move menu_item. With 4 3 2 1 from X to T, Down
// brings 3 into X and sends 4 round to T; Up reverses it.
TEST(KeyDispatch, UpAndDownRollTheRpnStack) {
    Scenario s(MODE_RPN);
    s.keys("1 ENTER 2 ENTER 3 ENTER 4");
    s.keys("Down");
    EXPECT_EQ(x_of(s), 3);
    EXPECT_EQ(packed_to_small_int(s.state.reg_t, -1), 4);
    s.keys("Up");
    EXPECT_EQ(x_of(s), 4);
    EXPECT_EQ(s.state.menu_item, 0);
}

TEST(RepeatWhileHeld, ContrastRepeatsUntilReleased) {
    Scenario s;
    s.host.hold(KEY_PLUS);
    // press() does not return while the key repeats, so the release has to come from inside the
    // host's sleep. At 2000 ms it falls between the step at 1900 and the one due at 2250.
    s.host.on_sleep = [](ScriptedHost& h) {
        if (h.slept_ms >= 2000) h.release(KEY_PLUS);
    };
    s.press(KEY_CHORD_CONTRAST_UP);
    // Steps at 0, 850, 1200, 1550 and 1900 ms.
    EXPECT_EQ(s.state.contrast, 10);
}

// Contrast runs from 1 to 15 and starts at 5. Reaching an end must finish the loop, since the host
// never releases the key by itself, and pressing again at the end must not wrap or go past it.
TEST(RepeatWhileHeld, ContrastStopsAtItsEnds) {
    Scenario s;
    s.host.hold(KEY_PLUS);
    s.press(KEY_CHORD_CONTRAST_UP);  // never released: the end stops it
    EXPECT_EQ(s.state.contrast, 15);
    s.host.release(KEY_PLUS);
    s.press(KEY_CHORD_CONTRAST_UP);
    EXPECT_EQ(s.state.contrast, 15);
    s.host.hold(KEY_MINUS);
    s.press(KEY_CHORD_CONTRAST_DOWN);
    EXPECT_EQ(s.state.contrast, 1);
}

TEST(RepeatWhileHeld, AnotherKeyStopsTheRepetition) {
    Scenario s;
    s.host.hold(KEY_PLUS);
    s.host.on_sleep = [](ScriptedHost& h) {
        // The equality needs the slept total to land on exactly 1000 ms. If the sleep step skipped
        // it, no key would be queued and the contrast would run on to 15.
        if (h.slept_ms == 1000) h.queue.push_back(KEY_5);
    };
    s.press(KEY_CHORD_CONTRAST_UP);
    EXPECT_EQ(s.state.contrast, 7);  // steps at 0 and 850 ms only
    EXPECT_EQ(s.host.queue.size(), 1u);  // the key waits for its turn
}

// The second argument is a running count: 199 is too early to look, and 200 stops the work. The
// empty clock_rates shows that the hosted path leaves the processor clock alone.
TEST(InterruptCheck, QuietCheckEndsAtOnceInsideTheEmulator) {
    Scenario s;
    EXPECT_FALSE(interrupt_check_quiet(s.state, 199));
    EXPECT_TRUE(interrupt_check_quiet(s.state, 200));
    EXPECT_TRUE(s.host.clock_rates.empty());

    // A Scenario starts out hosted, so the flag must be cleared to show that a remote key alone
    // also stops the work.
    flag_clear(s.state, FLAG_HOSTED);
    flag_set(s.state, FLAG_REMOTE_KEY);
    EXPECT_TRUE(interrupt_check_quiet(s.state, 200));
}

// Without a host the check at 200 sets the clock rate and goes on. Only KEY_ABANDON or a held ON
// stops it: the first is removed from the queue, an ordinary key is left there for later, and ON
// works even at a count of 5.
TEST(InterruptCheck, QuietCheckOnThePocketCalculator) {
    Scenario s;
    flag_clear(s.state, FLAG_HOSTED);
    EXPECT_FALSE(interrupt_check_quiet(s.state, 200));
    ASSERT_EQ(s.host.clock_rates.size(), 1u);
    EXPECT_EQ(s.host.clock_rates[0], 10000000u);

    s.host.queue = {KEY_5};
    EXPECT_FALSE(interrupt_check_quiet(s.state, 201));  // an ordinary key waits
    EXPECT_EQ(s.host.queue.size(), 1u);
    s.host.queue = {KEY_ABANDON, KEY_5};
    EXPECT_TRUE(interrupt_check_quiet(s.state, 202));
    EXPECT_EQ(s.host.queue.size(), 1u);  // the 71 was taken out
    s.host.queue.clear();
    s.host.hold(KEY_ON);
    EXPECT_TRUE(interrupt_check_quiet(s.state, 5));
}

// Unlike the quiet check, this one goes on at 200 while hosted and stops for an ordinary key. It
// only looks at that key, so the key is still queued for the caller to read.
TEST(InterruptCheck, PlainCheckStopsForAnyKey) {
    Scenario s;
    EXPECT_FALSE(interrupt_check(s.state, 1));
    EXPECT_FALSE(interrupt_check(s.state, 200));
    EXPECT_EQ(s.host.clock_rates.size(), 1u);
    s.host.queue = {KEY_5};
    EXPECT_TRUE(interrupt_check(s.state, 3));
    EXPECT_EQ(s.host.queue.size(), 1u);
    s.host.queue.clear();
    s.host.hold(KEY_ON);
    EXPECT_TRUE(interrupt_check(s.state, 3));
}

// wait_key takes no state and reads from the host the Scenario put in place. An empty queue yields
// KEY_ON, so a loop that waits for a key can end.
TEST(WaitKey, TakesTheNextKeyOrOnWhenNoneWillCome) {
    Scenario s;
    s.host.queue = {KEY_7, KEY_PLUS};
    EXPECT_EQ(wait_key(), KEY_7);
    EXPECT_EQ(wait_key(), KEY_PLUS);
    EXPECT_EQ(wait_key(), KEY_ON);
}

// Codes without a name, including -1 and 255, give an empty string and not a null pointer, so
// callers may use the result directly.
TEST(KeyName, NamesOfTheTable) {
    EXPECT_STREQ(key_name(0), "N");
    EXPECT_STREQ(key_name(13), "( R\x8F");
    EXPECT_STREQ(key_name(17), "OnPmt");
    EXPECT_STREQ(key_name(30), "Shift");
    EXPECT_STREQ(key_name(70), "\x83");
    EXPECT_STREQ(key_name(72), "shift");
    EXPECT_STREQ(key_name(85), "?\x8B");
    EXPECT_STREQ(key_name(93), "Black Sholes");
    EXPECT_STREQ(key_name(105), "PRINT");
    EXPECT_STREQ(key_name(106), "");
    EXPECT_STREQ(key_name(255), "");
    EXPECT_STREQ(key_name(-1), "");
}

TEST(KeyScript, TokensBecomeTheKeysAPersonPresses) {
    struct Row {
        const char* token;
        std::vector<KeyCode> codes;  // empty: not a token
    };
    // Signs come after the digits they apply to, because the sign key acts on what is already
    // keyed. In -2e+10 the mantissa's sign must precede Shift CHS, which opens the exponent, and
    // the plus adds no key.
    const Row rows[] = {
        {"12.5", {KEY_1, KEY_2, KEY_RADIX, KEY_5}},
        {"-3", {KEY_3, KEY_CHS}},
        {"1.5E-7", {KEY_1, KEY_RADIX, KEY_5, KEY_SHIFT, KEY_CHS, KEY_7, KEY_CHS}},
        {"-2e+10", {KEY_2, KEY_CHS, KEY_SHIFT, KEY_CHS, KEY_1, KEY_0}},
        {".5", {KEY_RADIX, KEY_5}},
        {"@0", {0}},
        {"@255", {255}},
        {"shift", {KEY_SHIFT}},
        {"ShiftShift", {KEY_SHIFT_SHIFT}},
        {"input", {KEY_INPUT}},
        {"-", {KEY_MINUS}},
        {"+/-", {KEY_CHS}},
        {".", {KEY_RADIX}},
        {"swap", {KEY_CLOSE}},
        {"\xE2\x88\x9A", {KEY_SQRT}},
        {"gto", {90}},
        {"GO>", {KEY_GOTO}},
        {"y^x", {KEY_POWER}},
        {"@256", {}},
        {"@", {}},
        {"@1x", {}},
        {"bogus", {}},
        {"1..2", {}},
        {"1e", {}},
        {"--", {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.token);
        KeyCode out[KEY_SCRIPT_MAX_CODES];
        const int n = key_script_token(r.token, out, KEY_SCRIPT_MAX_CODES);
        if (r.codes.empty()) {
            EXPECT_EQ(n, -1);
        } else {
            // A negative result is turned into length 0, so an unexpected failure compares as an
            // empty list instead of forming an invalid range.
            EXPECT_EQ(std::vector<KeyCode>(out, out + (n < 0 ? 0 : n)), r.codes);
        }
    }
    // Three keys do not fit two slots, and the token is refused as a whole rather than cut short.
    KeyCode small[2];
    EXPECT_EQ(key_script_token("123", small, 2), KEY_SCRIPT_TOO_LONG);  // does not fit
}

TEST(KeyScript, EveryNamedCodeIsReachable) {
    // A name may be shadowed by an earlier code's name ("shift" is the shift
    // key); such codes must then have an alias or @N.
    for (KeyCode code = 0; code <= 105; ++code) {
        const char* name = key_name(code);
        // A token is a single word, so a name with a blank inside cannot be typed, while one that
        // merely ends in a blank is still tried. For an empty name strchr finds nothing, and the
        // index strlen - 1 is never used.
        const bool inner_blank = std::strchr(name, ' ') != nullptr && name[std::strlen(name) - 1] != ' ';
        if (*name == '\0' || inner_blank) continue;
        bool glyph = false;
        // The cast matters where char is signed: glyph bytes would be negative there and never
        // exceed 127.
        for (const char* p = name; *p != '\0'; ++p) glyph |= static_cast<unsigned char>(*p) > 127;
        if (glyph) continue;
        KeyCode out[KEY_SCRIPT_MAX_CODES];
        const int n = key_script_token(name, out, KEY_SCRIPT_MAX_CODES);
        SCOPED_TRACE(name);
        ASSERT_EQ(n, 1);
        // Names match in any case, so "shift" of code 72 finds "Shift" of code 30 first.
        if (code == KEY_SHIFT_SHIFT) EXPECT_EQ(out[0], KEY_SHIFT);
        else EXPECT_EQ(out[0], code);
    }
}

TEST(KeyScript, EveryFaceLabelNamesItsKey) {
    // Each label the face prints, and each word of a two-word label, in any
    // case for its ASCII letters.
    int labels = 0;
    // Codes 0 to 41 are the plain keys and 42 to 83 the shifted ones.
    for (KeyCode code = 0; code < 2 * KEY_SHIFTED; ++code) {
        const std::string label = key_face_label(code);
        if (label.empty()) continue;
        ++labels;
        std::vector<std::string> words{label};
        if (const auto blank = label.find(' '); blank != std::string::npos)
            words = {label.substr(0, blank), label.substr(blank + 1)};
        for (std::string word : words) {
            for (int lower = 0; lower < 2; ++lower) {
                if (lower) {
                    // tolower is undefined for negative values, so the byte is widened as unsigned
                    // first.
                    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
                KeyCode out[KEY_SCRIPT_MAX_CODES];
                SCOPED_TRACE(word);
                ASSERT_EQ(key_script_token(word.c_str(), out, KEY_SCRIPT_MAX_CODES), 1);
                EXPECT_EQ(out[0], code);
            }
        }
    }
    // The fixed total guards the loop itself, which skips empty labels and would otherwise pass if
    // labels went missing.
    EXPECT_EQ(labels, 37 + 36);  // every key and every label above a key
    KeyCode out[KEY_SCRIPT_MAX_CODES];
    EXPECT_EQ(key_script_token("BRK", out, KEY_SCRIPT_MAX_CODES), KEY_SCRIPT_UNKNOWN) << "a whole label or word only";
}

}  // namespace
