// A state file followed by keys: the first 2048 bytes are the record (the
// valid marker is put in unless the first byte is odd, so that most inputs
// get past it), every later byte a key code pressed and followed by its
// display refresh. The loaded record must be one the repair leaves alone,
// and no key may crash, hang or leave a display text without its NUL (a
// program that loops is stopped by a key that arrives now and then, as a
// user would stop it).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/calc_state.h"
#include "core/calc_state_repair.h"
#include "core/display.h"
#include "core/key_dispatch.h"
#include "shell/state_file.h"
#include "patient_user_host.h"

namespace {

constexpr std::size_t MAX_KEYS = 64;

bool terminated(const char* field, std::size_t size) { return strnlen(field, size) < size; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PatientUserHost host;
    static CalcState state;
    if (size < sizeof(CalcState)) return 0;
    host.reset();
    core_bind_host(&host);
    std::uint8_t image[sizeof(CalcState)];
    std::memcpy(image, data, sizeof image);
    if ((data[0] & 1) == 0) std::memcpy(image, &STATE_VALID_MARKER, sizeof STATE_VALID_MARKER);

    std::memset(static_cast<void*>(&state), 0, sizeof state);
    state_start(state);
    const StateFileReport report = loadStateImage(image, sizeof image, state);
    if (report.taken()) {
        CalcState again = state;
        if (state_repair(again) != 0) std::abort();
    }
    flag_set(state, FLAG_HOSTED);
    display_refresh(state, true);

    const std::size_t keys = size - sizeof(CalcState) < MAX_KEYS ? size - sizeof(CalcState) : MAX_KEYS;
    for (std::size_t i = 0; i < keys; ++i) {
        key_press(state, data[sizeof(CalcState) + i]);
        display_refresh(state, false);
        if (!terminated(state.top_text, TOP_TEXT_SIZE) || !terminated(state.bottom_text, BOTTOM_TEXT_SIZE))
            std::abort();
    }
    core_bind_host(nullptr);
    return 0;
}
