// The test socket under load, for ThreadSanitizer: a client sending keys and
// commands, the window thread pressing keys and pasting text, all at once.
// Every command is answered whole, an echo never lands inside a reply, and
// every reply is well formed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "core/key_codes.h"
#include "shell/clipboard_keys.h"
#include "shell/emulator.h"
#include "shell/test_interface.h"
#include "socket_client.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr int KEYS[] = {KEY_0, KEY_1,    KEY_2,     KEY_3,        KEY_4,      KEY_5,      KEY_6,   KEY_7,        KEY_8,
                        KEY_9, KEY_PLUS, KEY_MINUS, KEY_MULTIPLY, KEY_DIVIDE, KEY_EQUALS, KEY_CHS, KEY_BACKSPACE};
constexpr int COMMANDS[] = {128, 129, 130, 131, 132, 133, 255};

// Reads one reply whose first byte is head; false when it is malformed.
bool readReply(SocketClient& client, int head) {
    const auto counted = [&client] {
        const auto n = client.read(1);
        return n.size() == 1 && client.read(n[0]).size() == n[0];
    };
    switch (head) {
        case 128: return counted() && counted() && counted() && client.read(1) == std::vector<std::uint8_t>{255};
        case 129: return counted() && client.read(1) == std::vector<std::uint8_t>{255};
        case 131:
        case 132: return client.read(82).size() == 82;
        case 133: return client.read(18).size() == 18;
        default: return head == 130;  // the answer to 255
    }
}

TEST(TestSocketStress, ClientWindowKeysAndPasteTogether) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zentra-stress-XXXXXX";
    const fs::path folder = ::mkdtemp(pattern.data());
    NoWindowServices window;
    TestInterface interface;
    Emulator emulator(window, &interface.pipe());
    emulator.startUp({});
    ASSERT_TRUE(interface.startServing(emulator, folder)) << interface.error();

    std::atomic<bool> done{false};
    std::thread windowKeys([&] {
        std::mt19937 random(7);
        while (!done.load()) {
            const int code = KEYS[random() % std::size(KEYS)];
            emulator.pressKey(code);
            emulator.releaseKey(code);
            if (random() % 8 == 0) pasteText(emulator, "12+3=", 200ms);
            if (random() % 16 == 0) copyNumberText(emulator);
            std::this_thread::sleep_for(1ms);
        }
    });

    SocketClient client(interface.socketPath());
    ASSERT_TRUE(client.open());
    std::mt19937 random(11);
    int answered = 0, echoes = 0;
    bool wellFormed = true;
    const auto until = std::chrono::steady_clock::now() + 3s;
    for (int round = 0; round < 400 && wellFormed && std::chrono::steady_clock::now() < until; ++round) {
        const int command = COMMANDS[random() % std::size(COMMANDS)];
        const std::uint8_t key = static_cast<std::uint8_t>(KEYS[random() % std::size(KEYS)]);
        ASSERT_TRUE(client.send({key, static_cast<std::uint8_t>(command)}));
        if (command == 130) continue;  // no reply
        // Echoes of window keys may come first, never inside the reply.
        for (;;) {
            const auto head = client.read(1);
            ASSERT_EQ(head.size(), 1u) << "no reply to " << command;
            if (head[0] < 124) {
                ++echoes;
                continue;
            }
            const int expected = command == 255 ? 130 : command;
            wellFormed = head[0] == expected && readReply(client, head[0]);
            break;
        }
        ++answered;
    }
    done.store(true);
    windowKeys.join();
    EXPECT_TRUE(wellFormed);
    EXPECT_GT(answered, 20);
    client.close();
    interface.stopServing();
    fs::remove_all(folder);
    std::printf("%d replies, %d echoes\n", answered, echoes);
}

}  // namespace
