#include "shell/clipboard_keys.h"

#include <cstdint>
#include <iterator>
#include <thread>

#include "core/calc_state.h"
#include "core/key_codes.h"
#include "core/number_transfer.h"
#include "shell/display_words.h"
#include "shell/emulator.h"

namespace {

// A character and its key word: bytes from the least significant up, a zero
// byte ends it; a byte b < 42 is the KeyCode b, a byte b >= 42 the shift key
// followed by the KeyCode b - 42. The first row with the character wins.
struct PasteRow {
    char character;
    std::uint32_t keys;
};

// A shifted KeyCode is its own word: it decodes to the shift key and the key.
constexpr std::uint32_t shifted(KeyCode code) { return static_cast<std::uint32_t>(code); }

constexpr PasteRow PASTE_TABLE[] = {
    {'0', KEY_0},
    {'1', KEY_1},
    {'2', KEY_2},
    {'3', KEY_3},
    {'4', KEY_4},
    {'5', KEY_5},
    {'6', KEY_6},
    {'7', KEY_7},
    {'8', KEY_8},
    {'9', KEY_9},
    {'e', shifted(KEY_EEX)},  // the exponent mark keys the exponent key
    {'E', shifted(KEY_EEX)},
    {'-', KEY_CHS},  // a sign, of the number or of its exponent
    {'.', KEY_RADIX},
    {'+', KEY_PLUS},
    {'*', KEY_MULTIPLY},
    {'/', KEY_DIVIDE},
    {'(', KEY_OPEN},
    {')', KEY_CLOSE},
    {' ', 0},  // keys nothing
    {'%', KEY_PERCENT},
    {'S', shifted(KEY_SIN)},
    {'C', shifted(KEY_COS)},
    {'T', shifted(KEY_TAN)},
    {'s', shifted(KEY_SQRT)},
    {'L', shifted(KEY_LN)},
    {'R', shifted(KEY_RAND)},
    {'!', shifted(KEY_FACTORIAL)},
    {'^', shifted(KEY_POWER)},
    {'P', shifted(KEY_NPR)},
    {'c', shifted(KEY_NCR)},
    {'=', KEY_EQUALS},
    {'A', shifted(KEY_ANS)},
};
static_assert(std::size(PASTE_TABLE) == 33);

}  // namespace

std::vector<int> pasteKeysOf(char c) {
    std::vector<int> keys;
    for (const PasteRow& row : PASTE_TABLE) {
        if (row.character != c) continue;
        for (std::uint32_t word = row.keys; (word & 0xFF) != 0; word >>= 8) {
            int b = static_cast<int>(word & 0xFF);
            if (b >= KEY_SHIFTED) {
                keys.push_back(KEY_SHIFT);
                b -= KEY_SHIFTED;
            }
            keys.push_back(b);
        }
        break;
    }
    return keys;
}

bool isKeystrokeText(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool calculation = false;
    for (char c : text) {
        bool listed = false;
        for (const PasteRow& row : PASTE_TABLE) listed = listed || row.character == c;
        if (!listed) return false;
        calculation = calculation || std::string_view("0123456789.-eE ").find(c) == std::string_view::npos;
    }
    return calculation;
}

// An error the display showed, as Copy Number copies it ("ER: X/0", "IRR%:
// ER: No Solution"): its digits are no number.
bool isErrorText(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return false;
    text.remove_prefix(first);
    return text.substr(0, 3) == "ER:" || text.find(": ER:") != std::string_view::npos;
}

PastePlan planPaste(std::string_view text, const NumberMarks& marks) {
    PastePlan plan;
    if (isErrorText(text)) return plan;
    NumberReading reading = readNumbers(text, marks);
    const bool oneNumber = reading.onlyNumbers && reading.numbers.size() == 1;
    if (!oneNumber && isKeystrokeText(text)) {
        plan.kind = PastePlan::Kind::KEYS;
        plan.keys = pasteKeyCodes(text);
    } else if (!reading.numbers.empty()) {
        const PastedNumber& first = reading.numbers.front();
        plan.kind = first.fits() ? PastePlan::Kind::NUMBER : PastePlan::Kind::OUT_OF_RANGE;
        plan.keys = numberKeys(first);
    }
    plan.numbers = std::move(reading.numbers);
    return plan;
}

std::vector<int> pasteKeyCodes(std::string_view text) {
    std::vector<int> keys;
    for (char c : text) {
        const std::vector<int> more = pasteKeysOf(c);
        keys.insert(keys.end(), more.begin(), more.end());
    }
    return keys;
}

std::string copyNumberText(Emulator& emulator) {
    char text[NUMBER_COPY_TEXT_SIZE];
    emulator.runExclusive([&text](CalcState& state) { number_copy_text(state, text); });
    return text;
}

CopiedText copyDisplayText(Emulator& emulator) {
    CopiedText copied;
    char number[NUMBER_COPY_TEXT_SIZE];
    std::string top;
    emulator.runExclusive([&](CalcState& state) {
        number_copy_text(state, number);
        top = displayTextToUtf8(state.top_text, sizeof state.top_text);
    });
    if (number[0] != '\0') return {number, true};
    // No number: what the display shows instead, such as "ER: X/0".
    const auto first = top.find_first_not_of(' ');
    if (first != std::string::npos) copied.text = top.substr(first, top.find_last_not_of(' ') - first + 1);
    return copied;
}

std::size_t pasteText(Emulator& emulator, std::string_view text, std::chrono::milliseconds stall) {
    return pasteKeys(emulator, pasteKeyCodes(text), stall);
}

std::size_t pasteKeys(Emulator& emulator, const std::vector<int>& keys, std::chrono::milliseconds stall) {
    emulator.runExclusive([](CalcState& state) { number_paste_begin(state); });
    KeyQueue& queue = emulator.keyQueue();
    // false when the calculator took no key for stall.
    const auto waitForRoom = [&queue, stall] {
        auto lastProgress = std::chrono::steady_clock::now();
        std::size_t waiting = queue.size();
        while (queue.full()) {
            const std::size_t now = queue.size();
            if (now < waiting) lastProgress = std::chrono::steady_clock::now();
            waiting = now;
            if (std::chrono::steady_clock::now() - lastProgress > stall) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    };
    std::size_t queued = 0;
    for (int code : keys) {
        if (!waitForRoom()) break;
        emulator.queueKey(code);
        ++queued;
    }
    emulator.refreshDisplay();
    return queued;
}
