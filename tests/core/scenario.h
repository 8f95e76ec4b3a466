#pragma once
// The core's test harness: a calculator as the emulator starts it (fresh
// record, state_start, FLAG_HOSTED), driven through a scripted host, keys
// pressed one at a time each followed by its display refresh, and the two
// display lines read back.
//
//   Scenario s(MODE_ALGEBRAIC);
//   s.keys("2 + 3 * 4 =");
//   EXPECT_EQ(s.bottom(), "14.00");
//
// Scenario tables: a list of ScenarioCase rows run with run_scenarios().
// A key script is whitespace-separated tokens: key names (case-insensitive),
// aliases, @N for KeyCode N, or number literals (12.5, -3, 1.5E-7) keyed as
// a person would (see core/key_script.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/calc_state.h"
#include "core/core_host.h"
#include "core/display.h"
#include "core/key_codes.h"
#include "core/key_dispatch.h"
#include "core/key_script.h"

// A host whose queue, held keys and services the test controls. Sleeping
// advances a clock; on_sleep lets a test release a key after some time,
// on_queue_check lets one arrive while the core works.
class ScriptedHost : public CoreHost {
public:
    bool keyQueueEmpty() override {
        if (on_queue_check) on_queue_check(*this);
        return queue.empty();
    }
    int keyQueuePeek() override {
        if (on_queue_check) on_queue_check(*this);
        return queue.empty() ? -1 : queue.front();
    }
    int keyQueuePop() override {
        if (queue.empty()) return -1;
        const int code = queue.front();
        queue.pop_front();
        return code;
    }
    int waitKey() override { return keyQueuePop(); }
    std::uint64_t pressedKeys() override { return pressed; }
    void sleepMs(int ms) override {
        slept_ms += ms;
        if (on_sleep) on_sleep(*this);
    }
    void setClockRate(std::uint32_t hz) override { clock_rates.push_back(hz); }
    int readBatteryLevel() override { return battery; }
    bool hasExtendedFeatures() override { return extended; }
    void setBlink(bool on) override { blinking = on; }
    void swapLcdImages() override {
        const LcdImage t = front;
        front = alternate;
        alternate = t;
    }
    LcdImage& lcdImage() override { return front; }

    void hold(KeyCode code) { pressed |= std::uint64_t{1} << code; }
    void release(KeyCode code) { pressed &= ~(std::uint64_t{1} << code); }

    std::deque<int> queue;
    std::uint64_t pressed = 0;
    long slept_ms = 0;
    std::function<void(ScriptedHost&)> on_sleep;
    // Runs whenever the core looks at the queue, so that a key can arrive
    // while the core works (a running program, a long computation).
    std::function<void(ScriptedHost&)> on_queue_check;
    std::vector<std::uint32_t> clock_rates;
    int battery = 30;
    bool extended = true;
    bool blinking = false;
    LcdImage front{};
    LcdImage alternate{};
};

class Scenario {
public:
    explicit Scenario(std::uint8_t op_mode = MODE_CHAIN) {
        core_bind_host(&host);
        std::memset(static_cast<void*>(&state), 0, sizeof state);
        state_start(state);
        flag_set(state, FLAG_HOSTED);
        state.op_mode = op_mode;
        display_refresh(state, true);
    }
    ~Scenario() { core_bind_host(nullptr); }
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // One key as the calculator thread takes it from the queue.
    void press(KeyCode code) {
        key_press(state, code);
        display_refresh(state, false);
    }
    // A whole key script; an unknown token fails the test and stops the script.
    void keys(const char* script) {
        std::string token;
        const char* p = script;
        while (true) {
            while (*p == ' ' || *p == '\t' || *p == '\n') ++p;
            if (*p == '\0') return;
            token.clear();
            while (*p != '\0' && *p != ' ' && *p != '\t' && *p != '\n') token += *p++;
            KeyCode codes[KEY_SCRIPT_MAX_CODES];
            const int n = key_script_token(token.c_str(), codes, KEY_SCRIPT_MAX_CODES);
            if (n < 0) {
                ADD_FAILURE() << "unknown key token \"" << token << "\" in \"" << script << "\"";
                return;
            }
            for (int i = 0; i < n; ++i) press(codes[i]);
        }
    }

    std::string top() const { return std::string(state.top_text, strnlen(state.top_text, TOP_TEXT_SIZE)); }
    std::string bottom() const { return std::string(state.bottom_text, strnlen(state.bottom_text, BOTTOM_TEXT_SIZE)); }
    int fix() const { return fix_digits_get(state); }

    ScriptedHost host;
    CalcState state;
};

// One row of a scenario table. top or bottom nullptr: not checked.
struct ScenarioCase {
    const char* name;
    std::uint8_t op_mode;
    const char* keys;
    const char* top;
    const char* bottom;
};

inline void run_scenarios(const ScenarioCase* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const ScenarioCase& c = cases[i];
        SCOPED_TRACE(std::string(c.name) + ": " + c.keys);
        Scenario s(c.op_mode);
        s.keys(c.keys);
        if (c.top != nullptr) {
            EXPECT_EQ(s.top(), c.top);
        }
        if (c.bottom != nullptr) {
            EXPECT_EQ(s.bottom(), c.bottom);
        }
    }
}
template <std::size_t N>
void run_scenarios(const ScenarioCase (&cases)[N]) {
    run_scenarios(cases, N);
}
