/*
 * Interprets one-byte test commands and writes the answers. Low values press a key and send
 * nothing themselves; higher ones refresh the display or ask for texts, the image, an
 * identification or a sign of life. Texts come from the given state, but image and indicators come
 * from core_host(), so both must belong to the same calculator. Answers go through a
 * TestReplyWriter, bracketed by ReplyScope; runTestCommands feeds the same handler and collects
 * the answers in memory.
 */
#include "shell/test_protocol.h"

#include <cstring>

#include "core/calc_state.h"
#include "core/core_host.h"
#include "core/display.h"
#include "core/key_dispatch.h"
#include "shell/build_id.h"

namespace {

// Indicator pixels in reply order (indicator numbers 625, 624, 633 .. 626).
constexpr int INDICATOR_PIXELS[] = {79, 39, 399, 359, 319, 279, 239, 199, 159, 119};
static_assert(std::size(INDICATOR_PIXELS) == TEST_INDICATOR_COUNT);

constexpr char ID_TEXT[] = "PC Pelam";
// 8 bytes of BUILD_ID plus the 8 characters without their final zero give a record of 16.
static_assert(sizeof ID_TEXT - 1 + 8 == TEST_ID_RECORD_SIZE);

// Pairs beginReply with endReply on every way out of a block. TestPipe holds its writer lock
// between the two, so a missed end would shut out other writing threads.
class ReplyScope {
public:
    explicit ReplyScope(TestReplyWriter& out) : out_(out) { out_.beginReply(); }
    ~ReplyScope() { out_.endReply(); }
    ReplyScope(const ReplyScope&) = delete;
    ReplyScope& operator=(const ReplyScope&) = delete;

private:
    TestReplyWriter& out_;
};

void sendImage(TestReplyWriter& out, std::uint8_t command) {
    std::uint8_t bytes[80];
    testImageBytes(core_host().lcdImage(), bytes);
    out.sendBlock(command, bytes, sizeof bytes);
}

// A text field of the record, never read past its end.
std::string field(const char* text, std::size_t size) { return std::string(text, strnlen(text, size)); }

}  // namespace

// Sends a length byte, then the characters without a final zero: "12.5" goes out as 4 and four
// characters. The text must be shorter than 256 characters, as the length has one byte.
void TestReplyWriter::sendString(const char* text) {
    const std::size_t n = std::strlen(text);
    sendByte(static_cast<std::uint8_t>(n & 0xFF), false);
    testWrite(reinterpret_cast<const std::uint8_t*>(text), n, true);
}

// The length follows the command with its low byte first: 80 becomes 80, 0 and 300 becomes 44, 1.
void TestReplyWriter::sendBlock(std::uint8_t command, const std::uint8_t* bytes, std::size_t n) {
    const std::uint8_t header[3] = {command, static_cast<std::uint8_t>(n & 0xFF),
                                    static_cast<std::uint8_t>((n >> 8) & 0xFF)};
    testWrite(header, sizeof header, false);
    testWrite(bytes, n, true);
}

void testIdentificationRecord(std::uint8_t out[TEST_ID_RECORD_SIZE]) {
    // Lowest byte first, whatever the byte order of the machine.
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(BUILD_ID >> (8 * i));
    std::memcpy(out + 8, ID_TEXT, sizeof ID_TEXT - 1);
}

std::string testIndicatorText(const LcdImage& image) {
    std::string text;
    for (int p : INDICATOR_PIXELS) text += lcd_pixel(image, p) ? '1' : '0';
    return text;
}

void testImageBytes(const LcdImage& image, std::uint8_t out[80]) {
    for (int w = 0; w < LCD_WORDS; ++w) {
        const std::uint64_t word = lcd_word_load(image, w);
        // Pixel word w fills bytes 8w to 8w+7, lowest bits first, so word 1 starts at out[8]. The
        // 80 bytes have room for ten words.
        for (int i = 0; i < 8; ++i) out[8 * w + i] = static_cast<std::uint8_t>(word >> (8 * i));
    }
}

void handleTestCommand(int b, CalcState& state, TestReplyWriter& out) {
    if (b >= 0 && b <= TEST_KEY_LAST) {
        flag_set(state, FLAG_REMOTE_KEY);
        key_press(state, b);
        return;
    }
    switch (b) {
        case TEST_CMD_DISPLAY: {
            display_refresh(state, false);
            const std::string top = field(state.top_text, TOP_TEXT_SIZE);
            const std::string bottom = field(state.bottom_text, BOTTOM_TEXT_SIZE);
            const std::string indicators = testIndicatorText(core_host().lcdImage());
            // The refresh and the copies are done before the reply opens, so the writer is held
            // just for sending.
            ReplyScope reply(out);
            out.sendByte(TEST_CMD_DISPLAY, true);
            out.sendString(top.c_str());
            out.sendString(bottom.c_str());
            out.sendString(indicators.c_str());
            out.sendByte(TEST_REPLY_END, true);
            return;
        }
        case TEST_CMD_NUMBER: {
            ReplyScope reply(out);
            out.sendByte(TEST_CMD_NUMBER, false);
            display_refresh(state, false);
            const std::string bottom = field(state.bottom_text, BOTTOM_TEXT_SIZE);
            // The top text stands in when the bottom one is empty. The temporary string lives
            // until sendString returns, so its pointer stays valid.
            out.sendString(bottom.empty() ? field(state.top_text, TOP_TEXT_SIZE).c_str() : bottom.c_str());
            out.sendByte(TEST_REPLY_END, true);
            return;
        }
        case TEST_CMD_REFRESH: display_refresh(state, false); return;
        case TEST_CMD_REFRESH_IMAGE:
        case TEST_CMD_IMAGE: {
            // Both commands share the answer, and the echoed b tells the client which one it
            // belongs to; TEST_CMD_IMAGE sends the picture as it stands.
            if (b == TEST_CMD_REFRESH_IMAGE) display_refresh(state, false);
            ReplyScope reply(out);
            sendImage(out, static_cast<std::uint8_t>(b));
            return;
        }
        case TEST_CMD_IDENTIFY: {
            std::uint8_t record[TEST_ID_RECORD_SIZE];
            testIdentificationRecord(record);
            ReplyScope reply(out);
            out.sendBlock(TEST_CMD_IDENTIFY, record, sizeof record);
            return;
        }
        case TEST_CMD_PING: {
            ReplyScope reply(out);
            out.sendByte(TEST_REPLY_PONG, true);
            return;
        }
        default: return;  // 124..127, 134..254
    }
}

namespace {

class BufferWriter : public TestReplyWriter {
public:
    void testWrite(const std::uint8_t* bytes, std::size_t n, bool) override { out.insert(out.end(), bytes, bytes + n); }
    std::vector<std::uint8_t> out;
};

}  // namespace

std::vector<std::uint8_t> runTestCommands(CalcState& state, const std::uint8_t* in, std::size_t n) {
    BufferWriter writer;
    for (std::size_t i = 0; i < n; ++i) handleTestCommand(in[i], state, writer);
    // A member is not moved by a plain return, so without the move the bytes would be copied.
    return std::move(writer.out);
}
