/*
 * Adapts the keyboard checks to a function pointer with an untyped context: the CalcState travels
 * as that context and state_of casts it back, so these forwarders must be paired with a state's
 * address.
 */
#include "keyboard/interruptions.h"

#include "core/calc_state.h"
#include "core/core_host.h"
#include "core/key_codes.h"
#include "keyboard/keyboard.h"

namespace {

CalcState& state_of(void* context) { return *static_cast<CalcState*>(context); }

bool quiet(void* context, int count) { return interrupt_check_quiet(state_of(context), count); }
bool prompting(void* context, int count) { return interrupt_check(state_of(context), count); }
bool user(void* context, int count) { return interrupt_check_user(state_of(context), count); }

// ON held returns before the queue is touched, so a key waiting at that moment stays there.
bool abandon(void*, int) {
    CoreHost& host = core_host();
    if ((host.pressedKeys() >> PRESSED_ON_BIT) & 1u) return true;
    if (host.keyQueuePeek() != KEY_ABANDON) return false;
    host.keyQueuePop();
    return true;
}

}  // namespace

Interruption quiet_interruption(CalcState& state) { return Interruption{quiet, &state}; }
Interruption prompting_interruption(CalcState& state) { return Interruption{prompting, &state}; }
Interruption user_interruption(CalcState& state) { return Interruption{user, &state}; }
Interruption abandon_interruption() { return Interruption{abandon, nullptr}; }
