#pragma once
// The byte protocol of the test interface, apart from any transport: one
// command byte in, the calculator acts and the reply bytes go to a writer.
// Codes 0..123 are keys performed at once; 128..133 and 255 ask for the
// display, the display image or the identification; the rest do nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/lcd_image.h"

struct CalcState;

constexpr int TEST_KEY_LAST = 123;  // 0..123: keys
constexpr int TEST_CMD_DISPLAY = 128;  // refresh; both lines and the indicators
constexpr int TEST_CMD_NUMBER = 129;  // the number line (or the top line)
constexpr int TEST_CMD_REFRESH = 130;  // refresh, no reply
constexpr int TEST_CMD_REFRESH_IMAGE = 131;  // refresh, then as 132
constexpr int TEST_CMD_IMAGE = 132;  // the 80 bytes of the display image
constexpr int TEST_CMD_IDENTIFY = 133;  // the identification record
constexpr int TEST_CMD_PING = 255;  // answered with TEST_REPLY_PONG
constexpr std::uint8_t TEST_REPLY_END = 255;
constexpr std::uint8_t TEST_REPLY_PONG = 130;

constexpr std::size_t TEST_ID_RECORD_SIZE = 16;
constexpr std::size_t TEST_INDICATOR_COUNT = 10;

// Where replies go. The protocol calls begin/end around each reply so that
// another writer (the key echo from the window) never lands inside one.
class TestReplyWriter {
public:
    virtual ~TestReplyWriter() = default;
    virtual void beginReply() {}
    virtual void endReply() {}
    // Queues n bytes for the client; with flush, pushes everything queued.
    virtual void testWrite(const std::uint8_t* bytes, std::size_t n, bool flush) = 0;

    void sendByte(std::uint8_t b, bool flush) { testWrite(&b, 1, flush); }
    // The length (low 8 bits), then the bytes without terminator, flushed.
    void sendString(const char* text);
    // command, n mod 256, n / 256 (low 8 bits), then the n bytes, flushed.
    void sendBlock(std::uint8_t command, const std::uint8_t* bytes, std::size_t n);
};

// The 16-byte identification record: the build identifier, least
// significant byte first, then "PC Pelam".
void testIdentificationRecord(std::uint8_t out[TEST_ID_RECORD_SIZE]);
// The ten indicator characters ("1" lit, "0" dark) in the order the
// protocol reports them.
std::string testIndicatorText(const LcdImage& image);
// The image as the protocol sends it: word 0 first, each word least
// significant byte first.
void testImageBytes(const LcdImage& image, std::uint8_t out[80]);

// Handles one command byte b (0..255) on the calculator thread: keys go to
// key_press with FLAG_REMOTE_KEY set, the display is drawn into the core
// host's image, replies go to out.
void handleTestCommand(int b, CalcState& state, TestReplyWriter& out);

// The protocol on a buffer: every byte of in handled in order as a command,
// the reply bytes returned. No threads, no transport; the core host must
// be bound (the built-in one serves). The entry point for fuzzing.
std::vector<std::uint8_t> runTestCommands(CalcState& state, const std::uint8_t* in, std::size_t n);
