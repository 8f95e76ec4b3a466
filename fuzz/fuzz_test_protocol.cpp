// The test interface's bytes as a client sends them: the input after its
// first byte is one client's byte stream, handed to the test pipe by a
// transport in pieces (their size steered by the first byte) whenever the
// pipe's input ring runs empty, and polled as the calculator thread polls.
// Every reply must have the shape its command promises, in command order,
// the display texts must keep their NUL, and nothing may crash or hang (a
// program that loops is stopped by a key that arrives now and then, as a
// user would stop it).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/calc_state.h"
#include "core/core_host.h"
#include "core/display.h"
#include "core/key_codes.h"
#include "shell/test_pipe.h"
#include "shell/test_protocol.h"
#include "patient_user_host.h"

namespace {

constexpr std::size_t TOP_LONGEST = TOP_TEXT_SIZE - 1;
constexpr std::size_t BOTTOM_LONGEST = BOTTOM_TEXT_SIZE - 1;

class PieceTransport : public TestTransport {
public:
    PieceTransport(PipeInput& input, const std::uint8_t* data, std::size_t size, std::size_t piece)
        : input_(input), data_(data), size_(size), piece_(piece) {}

    bool connected() const override { return true; }
    bool send(const std::uint8_t* bytes, std::size_t n) override {
        sent.insert(sent.end(), bytes, bytes + n);
        return true;
    }
    void receive() override {
        const std::size_t n = size_ - at_ < piece_ ? size_ - at_ : piece_;
        at_ += input_.ring.pushSome(data_ + at_, n);
    }
    bool drained() const { return at_ == size_; }

    std::vector<std::uint8_t> sent;

private:
    PipeInput& input_;
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

// Reads the replies of commands out of sent, in order; aborts on a reply of
// the wrong shape.
class ReplyReader {
public:
    explicit ReplyReader(const std::vector<std::uint8_t>& sent) : sent_(sent) {}

    void expect(int command) {
        switch (command) {
            case TEST_CMD_DISPLAY:
                byte(TEST_CMD_DISPLAY);
                text(TOP_LONGEST);
                text(BOTTOM_LONGEST);
                indicators();
                byte(TEST_REPLY_END);
                return;
            case TEST_CMD_NUMBER:
                byte(TEST_CMD_NUMBER);
                text(TOP_LONGEST > BOTTOM_LONGEST ? TOP_LONGEST : BOTTOM_LONGEST);
                byte(TEST_REPLY_END);
                return;
            case TEST_CMD_REFRESH_IMAGE:
            case TEST_CMD_IMAGE: block(command, 80); return;
            case TEST_CMD_IDENTIFY: {
                block(TEST_CMD_IDENTIFY, TEST_ID_RECORD_SIZE);
                std::uint8_t record[TEST_ID_RECORD_SIZE];
                testIdentificationRecord(record);
                if (std::memcmp(record, &sent_[at_ - TEST_ID_RECORD_SIZE], sizeof record) != 0) std::abort();
                return;
            }
            case TEST_CMD_PING: byte(TEST_REPLY_PONG); return;
            default: return;  // keys and the silent commands
        }
    }
    bool atEnd() const { return at_ == sent_.size(); }

private:
    std::uint8_t next() {
        if (at_ >= sent_.size()) std::abort();  // a reply cut short
        return sent_[at_++];
    }
    void byte(std::uint8_t expected) {
        if (next() != expected) std::abort();
    }
    void text(std::size_t longest) {
        const std::size_t n = next();
        if (n > longest) std::abort();
        for (std::size_t i = 0; i < n; ++i)
            if (next() == 0) std::abort();
    }
    void indicators() {
        byte(TEST_INDICATOR_COUNT);
        for (std::size_t i = 0; i < TEST_INDICATOR_COUNT; ++i) {
            const std::uint8_t c = next();
            if (c != '0' && c != '1') std::abort();
        }
    }
    void block(int command, std::size_t n) {
        byte(static_cast<std::uint8_t>(command));
        byte(static_cast<std::uint8_t>(n & 0xFF));
        byte(static_cast<std::uint8_t>(n >> 8));
        for (std::size_t i = 0; i < n; ++i) next();
    }

    const std::vector<std::uint8_t>& sent_;
    std::size_t at_ = 0;
};

bool terminated(const char* field, std::size_t size) { return strnlen(field, size) < size; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PatientUserHost host;
    static CalcState state;
    if (size < 1) return 0;
    host.reset();
    core_bind_host(&host);
    std::memset(static_cast<void*>(&state), 0, sizeof state);
    state_start(state);
    flag_set(state, FLAG_HOSTED);
    display_refresh(state, true);

    const std::uint8_t* stream = data + 1;
    const std::size_t length = size - 1;
    TestPipe pipe;
    PieceTransport transport(pipe.pipeInput(), stream, length, 1 + data[0] % 64);
    pipe.setTransport(&transport);

    std::size_t commands = 0;
    while (pipe.pollTestCommand(state)) {
        ++commands;
        if (!terminated(state.top_text, TOP_TEXT_SIZE) || !terminated(state.bottom_text, BOTTOM_TEXT_SIZE))
            std::abort();
    }
    // Every byte was taken, each as one command.
    if (!transport.drained() || commands != length) std::abort();

    ReplyReader replies(transport.sent);
    for (std::size_t i = 0; i < length; ++i) replies.expect(stream[i]);
    if (!replies.atEnd()) std::abort();

    pipe.setTransport(nullptr);
    core_bind_host(nullptr);
    return 0;
}
