// Watching the keyboard: repetition while a key is held (the display
// refreshed between repetitions), the checks long computations make for
// ON and waiting keys, and waiting for the next key.
#include "keyboard/keyboard.h"

#include "core/calc_state.h"
#include "core/core_host.h"
#include "core/display.h"
#include "texts/texts.h"

namespace {

constexpr int REPEAT_POLL_MS = 50;
constexpr int REPEAT_FIRST_DELAY_MS = 750;
constexpr int REPEAT_NEXT_DELAY_MS = 250;
constexpr int INTERRUPT_NOTICE_COUNT = 200;
constexpr std::uint32_t FAST_CLOCK_HZ = 10000000;

bool key_held(KeyCode key) { return key >= 0 && key < 64 && ((core_host().pressedKeys() >> key) & 1u); }

// Watches the key for `checks` polls; false as soon as it is released or
// another key arrives.
bool still_held(KeyCode key, int checks) {
    for (int i = 0; i < checks; ++i) {
        if (!key_held(key) || !core_host().keyQueueEmpty()) return false;
        core_host().sleepMs(REPEAT_POLL_MS);
    }
    return true;
}

void show_on_stop(CalcState& state) {
    core_host().setClockRate(FAST_CLOCK_HZ);
    draw_top_line(state, text_lookup(state, TextId::ON_STOP));
}

bool on_held() { return key_held(PRESSED_ON_BIT); }

// ON held, or the abandon key waiting first in the queue (taken out).
bool user_stop() {
    if (on_held() || core_host().keyQueuePeek() == KEY_ABANDON) {
        core_host().keyQueuePop();
        return true;
    }
    return false;
}

bool hosted(const CalcState& state) { return flag_test(state, FLAG_HOSTED | FLAG_REMOTE_KEY); }

}  // namespace

void repeat_while_held(CalcState& state, RepeatAction action, int argument, KeyCode key) {
    int delay = REPEAT_FIRST_DELAY_MS;
    while (action(state, argument)) {
        if (!still_held(key, 3)) return;
        display_refresh(state, true);
        if (!still_held(key, (delay - 100) / REPEAT_POLL_MS + 1)) return;
        flag_clear(state, FLAG_DISPLAY_VALID);
        delay = REPEAT_NEXT_DELAY_MS;
    }
}

bool interrupt_check_quiet(CalcState& state, int count) {
    if (count == INTERRUPT_NOTICE_COUNT) {
        // Inside the emulator, or for a test client, a long computation ends
        // instead of asking the user to stop it.
        if (hosted(state)) return true;
        show_on_stop(state);
    }
    return user_stop();
}

bool interrupt_check_user(CalcState& state, int count) {
    if (count == INTERRUPT_NOTICE_COUNT && !hosted(state)) show_on_stop(state);
    return user_stop();
}

bool interrupt_check(CalcState& state, int count) {
    if (count == INTERRUPT_NOTICE_COUNT) show_on_stop(state);
    return !core_host().keyQueueEmpty() || on_held();
}

KeyCode wait_key() {
    const int code = core_host().waitKey();
    return code < 0 ? KEY_ON : code;
}
