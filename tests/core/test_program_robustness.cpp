// Programs made of random bytes: random steps in a well-formed memory, and
// random bytes in the whole program area with random offsets, run position,
// returns and editor state, as a damaged state file could hold them. Every
// run, single step, SOLVE and editor key must stay inside the record (the
// sanitizer build checks every access to prgm_memory), end, and stop as
// soon as a key arrives, without performing that key.
//
// ZENTRA_PROGRAM_ROUNDS sets the number of rounds of each test (default
// 2000); ZENTRA_RANDOM_SEED picks another stream.
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "scenario.h"

#include "programs/program_memory.h"
#include "programs/program_steps.h"

namespace {

long env_number(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    return end != nullptr && *end == '\0' && n > 0 ? n : fallback;
}

// Lets a key arrive every `after` looks at the empty queue, as a user who
// keeps pressing keys, and keeps the most looks the core took between a
// key's arrival and its removal.
class KeyArrival {
public:
    explicit KeyArrival(Scenario& s) : s_(s) {
        s_.host.on_queue_check = [this](ScriptedHost& h) {
            if (waiting_) {
                if (!h.queue.empty()) {
                    ++looks_since_arrival_;
                    if (looks_since_arrival_ > most_looks_) most_looks_ = looks_since_arrival_;
                    return;
                }
                waiting_ = false;  // taken out: the next one comes later
                looks_ = 0;
            }
            if (++looks_ == after_) {
                h.queue.push_back(KEY_5);
                waiting_ = true;
                looks_since_arrival_ = 0;
                ++arrivals_;
            }
        };
    }
    ~KeyArrival() { s_.host.on_queue_check = nullptr; }
    KeyArrival(const KeyArrival&) = delete;
    KeyArrival& operator=(const KeyArrival&) = delete;

    // Presses the keys one at a time. A key that arrived and is still in the
    // queue after a key was handled came when no program ran: the test drops
    // it (the calculator thread would perform it next).
    void press(const char* keys, long after) {
        after_ = after;
        looks_ = 0;
        most_looks_ = 0;
        arrivals_ = 0;
        waiting_ = false;
        s_.host.queue.clear();
        std::istringstream tokens(keys);
        std::string token;
        while (tokens >> token) {
            KeyCode codes[KEY_SCRIPT_MAX_CODES];
            const int n = key_script_token(token.c_str(), codes, KEY_SCRIPT_MAX_CODES);
            ASSERT_GT(n, 0) << token;
            for (int i = 0; i < n; ++i) {
                s_.press(codes[i]);
                if (!s_.host.queue.empty()) {
                    s_.host.queue.clear();
                    waiting_ = false;
                    looks_ = 0;
                }
            }
        }
    }
    long arrivals() const { return arrivals_; }
    long most_looks() const { return most_looks_; }

private:
    Scenario& s_;
    long after_ = 0;
    long looks_ = 0;
    long looks_since_arrival_ = 0;
    long most_looks_ = 0;
    long arrivals_ = 0;
    bool waiting_ = false;
};

// What holds after the keys: every key that arrived while a program ran
// stopped it at once.
void check_after(const Scenario& s, const KeyArrival& arrival, const char* what, long round) {
    SCOPED_TRACE(testing::Message() << what << ", round " << round);
    // Between a key's arrival and its removal the core looks at most a few
    // times: the step under way ends, the run loop takes the key.
    EXPECT_LE(arrival.most_looks(), 4);
    EXPECT_TRUE(s.host.queue.empty() || !flag_test(s.state, FLAG_RUNNING));
}

// A memory of well-formed programs whose steps are random bytes, with labels
// and jumps among 0..3 often enough that programs loop and call.
void random_programs(CalcState& state, std::mt19937_64& random) {
    std::memset(state.prgm_memory, 0, sizeof state.prgm_memory);
    int used = 0;
    for (int p = 0; p < PROGRAM_COUNT; ++p) {
        state.prgm_start[p] = static_cast<std::uint16_t>(used);
        if (random() % 3 == 0) continue;  // empty
        const int room = PRGM_STEP_LIMIT - used;
        if (room < 2) continue;
        const int length = 1 + static_cast<int>(random() % static_cast<std::uint64_t>(std::min(room, 60)));
        const int key = static_cast<int>(random() % 128);
        state.prgm_memory[used] =
            random() % 4 == 0 ? PRGM_HEADER_UNBOUND : static_cast<std::uint8_t>(key | PRGM_HEADER_BOUND);
        constexpr std::uint8_t JUMPS[] = {STEP_LBL, STEP_GTO, STEP_CALL, STEP_GT, STEP_GF, STEP_RTN};
        for (int k = 1; k < length; ++k) {
            const std::uint64_t r = random();
            if ((k == 1 || r % 6 == 0) && k + 1 < length) {
                // A jump, a call or a label among 0..3, so that programs loop.
                state.prgm_memory[used + k] = k == 1 ? STEP_LBL : JUMPS[(r >> 8) % std::size(JUMPS)];
                state.prgm_memory[used + ++k] = static_cast<std::uint8_t>((r >> 16) % 4);
                continue;
            }
            // Mostly codes a run performs; now and then one that ends it.
            state.prgm_memory[used + k] = static_cast<std::uint8_t>(r % 16 == 1 ? r % 128 : r % 84);
        }
        used += length;
    }
    state.prgm_start[PROGRAM_COUNT] = static_cast<std::uint16_t>(used);
}

// Everything about programs at random, offsets included.
void random_damage(CalcState& state, std::mt19937_64& random) {
    for (std::uint8_t& b : state.prgm_memory) b = static_cast<std::uint8_t>(random());
    const bool wild = random() % 2 == 0;
    for (std::uint16_t& start : state.prgm_start)
        start = static_cast<std::uint16_t>(wild ? random() : random() % (PRGM_MEMORY_SIZE + 1));
    for (std::uint16_t& ret : state.prgm_returns) ret = static_cast<std::uint16_t>(random());
    // Often one of the last bytes, where a step's operands are cut off.
    const std::uint64_t where = random() % 4;
    state.prgm_step = static_cast<std::uint16_t>(where == 0   ? random()
                                                 : where == 1 ? PRGM_MEMORY_SIZE - 1 - random() % 3
                                                              : random() % PRGM_MEMORY_SIZE);
    state.prgm_current = static_cast<std::uint8_t>(random() % 2 == 0 ? PRGM_CURRENT_RUNNING : random());
    state.prgm_selected = static_cast<std::uint8_t>(random());
    state.prgm_prefix = static_cast<std::uint8_t>(random());
    flag_assign(state, FLAG_RUNNING, random() % 4 == 0);
}

constexpr const char* ACTIONS[] = {
    "rs",  // go on from the run position
    "@108 @108 @102 @108",  // single steps
    "Macro =",  // run the selected program
    "solve 3",  // the selected program as an equation
    "Macro input 7 Lbl 0 1 up up <- down PRINT input up ON STO + 3 Gto Gto 0 1 ON",  // edit
};

void exercise(Scenario& s, std::mt19937_64& random, long round) {
    KeyArrival arrival(s);
    for (const char* keys : ACTIONS) {
        const long after = 1 + static_cast<long>(random() % 400);
        arrival.press(keys, after);
        check_after(s, arrival, keys, round);
        if (::testing::Test::HasFailure()) return;
    }
    // A key that may be bound to a program.
    const int code = static_cast<int>(random() % 128);
    char token[8];
    std::snprintf(token, sizeof token, "@%d", code);
    arrival.press(token, 1 + static_cast<long>(random() % 400));
    check_after(s, arrival, token, round);
}

TEST(ProgramRobustness, RandomStepsInAWellFormedMemory) {
    const long rounds = env_number("ZENTRA_PROGRAM_ROUNDS", 2000);
    std::mt19937_64 random(static_cast<std::uint64_t>(env_number("ZENTRA_RANDOM_SEED", 1812)));
    for (long round = 0; round < rounds; ++round) {
        // On the heap: the sanitizer sees a read past prgm_memory, the
        // record's last field, as one past the allocation.
        const auto scenario = std::make_unique<Scenario>(static_cast<std::uint8_t>(round % 3));
        Scenario& s = *scenario;
        random_programs(s.state, random);
        s.state.prgm_selected = static_cast<std::uint8_t>(random() % PROGRAM_COUNT);
        exercise(s, random, round);
        if (HasFailure()) return;
    }
}

TEST(ProgramRobustness, RandomBytesAndOffsets) {
    const long rounds = env_number("ZENTRA_PROGRAM_ROUNDS", 2000);
    std::mt19937_64 random(static_cast<std::uint64_t>(env_number("ZENTRA_RANDOM_SEED", 1812)) + 1);
    for (long round = 0; round < rounds; ++round) {
        // On the heap: the sanitizer sees a read past prgm_memory, the
        // record's last field, as one past the allocation.
        const auto scenario = std::make_unique<Scenario>(static_cast<std::uint8_t>(round % 3));
        Scenario& s = *scenario;
        random_damage(s.state, random);
        exercise(s, random, round);
        if (HasFailure()) return;
    }
}

}  // namespace
