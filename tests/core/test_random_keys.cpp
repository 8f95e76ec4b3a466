// Random key streams: any sequence of codes 0..255, with the shift and ON
// keys sometimes held and the operating mode sometimes changed, must keep the
// record's indices in range, every text field terminated and the program
// memory in order, keyed, run and solved as the stream goes.
//
// Scripted paths reach every screen and fill the data pool under the same
// checks, so that the coverage does not hang on what one stream happens to
// find. The default run presses 300000 random keys; ZENTRA_RANDOM_KEYS=1000000
// (for example under the sanitizer build) presses more. ZENTRA_RANDOM_SEED
// picks another stream; ZENTRA_RANDOM_COVERAGE=1 also asks a stream to reach
// every screen and fill the pool by itself.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <span>
#include <string>

#include "scenario.h"

#include "calc/evaluation.h"
#include "core/key_script.h"
#include "menus/current_row.h"
#include "menus/menu.h"

namespace {

long env_number(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    return end != nullptr && *end == '\0' && n > 0 ? n : fallback;
}

bool terminated(const char* field, std::size_t size) { return strnlen(field, size) < size; }

// The invariants every key must keep; returns a description of the first
// one broken, or nullptr.
const char* broken_invariant(const CalcState& s) {
    if (s.value_top < -1 || s.value_top >= VALUE_STACK_SIZE) return "value_top out of range";
    if (s.op_top < -1 || s.op_top >= OP_STACK_SIZE) return "op_top out of range";
    if (s.edit_digit_count > EDIT_MAX_DIGITS) return "edit_digit_count out of range";
    if (s.menu_item >= menu_row_count(s)) return "menu_item out of range";
    if (s.current_menu >= menu_slot(MenuId::COUNT) || s.previous_menu >= menu_slot(MenuId::COUNT))
        return "menu index out of range";
    if (s.pending_action >= action_slot(ActionId::COUNT)) return "pending action out of range";
    if (s.return_item >= menu_table(menu_id(s.previous_menu)).count() && s.previous_menu != MENU_BASE)
        return "return_item out of range";
    if (s.entry_state > ENTRY_MENU_VALUE) return "entry_state out of range";
    if (s.contrast < 1 || s.contrast > 15) return "contrast out of range";
    if (!terminated(s.top_text, TOP_TEXT_SIZE)) return "top_text without NUL";
    if (!terminated(s.bottom_text, BOTTOM_TEXT_SIZE)) return "bottom_text without NUL";
    if (!terminated(s.message, MESSAGE_SIZE)) return "message without NUL";
    if (!terminated(s.data_label, DATA_LABEL_SIZE)) return "data_label without NUL";
    if (!terminated(s.power_on_text, POWER_ON_TEXT_SIZE)) return "power_on_text without NUL";
    if (s.validity_marker != STATE_VALID_MARKER) return "validity marker lost";
    if (2 * (s.cf_count + s.stat_count) > s.data_capacity) return "data pool counts beyond its slots";
    if (s.data_index >= DATA_AREA_SLOTS) return "data_index out of range";
    if (s.prgm_start[10] > PRGM_MEMORY_SIZE) return "program memory overfull";
    for (int i = 0; i < 10; ++i)
        if (s.prgm_start[i] > s.prgm_start[i + 1]) return "program offsets out of order";
    if (flag_test(s, FLAG_RUNNING) && s.prgm_current != 255) return "a run without its position";
    return nullptr;
}

constexpr long DEFAULT_SEED = 20261215;

constexpr KeyCode MENU_KEYS[] = {
    KEY_UP,    KEY_UP,    KEY_DOWN,   KEY_DOWN,          KEY_INPUT,  KEY_EQUALS, KEY_ON,
    KEY_MATH,  KEY_MODE,  KEY_MEMORY, KEY_RESET,         KEY_INSERT, KEY_INSERT, KEY_CHORD_SELF_TEST,
    KEY_STO,   KEY_RCL,   KEY_1,      KEY_PLUS,          KEY_BOND,   KEY_DEPR,   KEY_PCT_CALC,
    KEY_AMORT, KEY_STATS, KEY_INPUT,  KEY_BLACK_SCHOLES, KEY_MACRO};
// The keys of the data editors and the cash-flow menus, with the digits and
// Mem 0 that STO and RCL of their elements go through.
constexpr KeyCode DATA_KEYS[] = {KEY_CASHFL, KEY_DATA, KEY_NPV, KEY_IRR, KEY_DEL, KEY_INSERT, KEY_INPUT,
                                 KEY_DOWN,   KEY_UP,   KEY_5,   KEY_9,   KEY_0,   KEY_STO,    KEY_RCL};

// Short paths into the deepest screens, which single random keys rarely
// find: now and then a stream walks one of them and goes on from there.
constexpr KeyCode POWER_ON_TEXT_PATH[] = {KEY_ON, KEY_MODE, KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_INSERT};
constexpr KeyCode QUADRATIC_PATH[] = {KEY_ON,    KEY_DATA,  KEY_1,    KEY_INPUT, KEY_DOWN, KEY_2,
                                      KEY_INPUT, KEY_DOWN,  KEY_3,    KEY_INPUT, KEY_DOWN, KEY_5,
                                      KEY_INPUT, KEY_STATS, KEY_DOWN, KEY_INPUT};
constexpr std::span<const KeyCode> PATHS[] = {POWER_ON_TEXT_PATH, QUADRATIC_PATH};

TEST(RandomKeys, StreamsKeepTheRecordConsistent) {
    const long keys = env_number("ZENTRA_RANDOM_KEYS", 300000);
    const auto seed = static_cast<std::uint64_t>(env_number("ZENTRA_RANDOM_SEED", DEFAULT_SEED));
    std::mt19937_64 random(seed);
    Scenario s;
    // The quadratic model has a layout of its own, which a stream would
    // otherwise reach only by six INPUTs in a row on the model row.
    s.state.regression_model = 6;
    // A held key is let go after a second, so that repeating keys end.
    s.host.on_sleep = [](ScriptedHost& h) {
        if (h.slept_ms % 1000 == 0) h.pressed = 0;
    };

    // A program that loops (or SOLVE on one) runs until a key arrives: one
    // does after a while, and is taken out by the run.
    long looks = 0;
    s.host.on_queue_check = [&looks](ScriptedHost& h) {
        if (++looks % 20000 == 0 && h.queue.empty()) h.queue.push_back(KEY_5);
    };

    long keys_in_menu[menu_slot(MenuId::COUNT)] = {};
    int most_cash_flows = 0, most_items = 0;
    long full_pool = 0;
    for (long i = 0; i < keys; ++i) {
        const std::uint64_t r = random();
        KeyCode code = static_cast<KeyCode>(r & 0xFF);
        // Three keys in four come from the ones that move through menus, so
        // that the streams reach the sublists and editors behind them.
        if (((r >> 44) & 3) != 0) code = MENU_KEYS[(r >> 46) % (sizeof MENU_KEYS / sizeof MENU_KEYS[0])];
        // One in four of those works on the data pool instead.
        if (((r >> 44) & 3) != 0 && ((r >> 18) & 3) == 0)
            code = DATA_KEYS[(r >> 46) % (sizeof DATA_KEYS / sizeof DATA_KEYS[0])];
        // Off, the calculator takes only ON; switch it on again soon so that
        // most of the stream is really performed.
        if (flag_test(s.state, FLAG_OFF) && ((r >> 40) & 7) != 0) code = KEY_ON;
        const unsigned extra = static_cast<unsigned>(r >> 8) & 0x3FF;
        if (extra < 40) s.host.hold(KEY_SHIFT);
        else if (extra < 44) s.host.hold(KEY_ON);
        else if (extra < 60 && code < 64) s.host.hold(code);
        else if (extra < 400) s.host.pressed = 0;
        if ((extra & 0x3FF) == 0x3FF) {
            // What the Mode menu does: finish the calculation, then switch.
            calc_finish(s.state);
            s.state.op_mode = static_cast<std::uint8_t>((r >> 20) % 3);
        }
        // What STO Mode does with a settings number that names a model.
        if ((extra & 0x3FF) == 0x3FE) s.state.regression_model = static_cast<std::uint8_t>((r >> 20) % 7);

        if (((r >> 52) & 0x3FF) == 0) {
            const std::span<const KeyCode> path = PATHS[(r >> 62) % std::size(PATHS)];
            if (path.data() == QUADRATIC_PATH) s.state.regression_model = 6;
            for (std::size_t k = 0; k + 1 < path.size(); ++k) {
                looks = 0;
                s.press(path[k]);
                s.host.queue.clear();
                if (const char* what = broken_invariant(s.state)) {
                    FAIL() << what << " on a path at key " << i << " (seed " << seed << ")";
                }
                ++keys_in_menu[menu_slot(menu_id(s.state.current_menu))];
            }
            code = path.back();
        }
        looks = 0;
        s.press(code);
        s.host.queue.clear();
        if (const char* what = broken_invariant(s.state)) {
            FAIL() << what << " after key " << i << " (code " << code << ", seed " << seed << ")";
        }
        ++keys_in_menu[menu_slot(menu_id(s.state.current_menu))];
        most_cash_flows = std::max(most_cash_flows, int{s.state.cf_count});
        most_items = std::max(most_items, int{s.state.stat_count});
        if (2 * (s.state.cf_count + s.state.stat_count) == s.state.data_capacity) ++full_pool;
    }
    // Whether a stream finds every screen by itself depends on the stream;
    // the scripted paths below check the reach, this only on request.
    if (env_number("ZENTRA_RANDOM_COVERAGE", 0) != 0) {
        for (std::uint32_t m = 0; m < menu_slot(MenuId::COUNT); ++m) EXPECT_GT(keys_in_menu[m], 0) << "menu " << m;
        // The list editors get lists to work on, and the pool fills up.
        EXPECT_GE(most_cash_flows, 3);
        EXPECT_GE(most_items, 3);
        EXPECT_GT(full_pool, 0);
    }
    std::printf("most cash flows %d, most items %d, keys with a full pool %ld\n", most_cash_flows, most_items,
                full_pool);
}

// Key paths, each from the screen the one before it left, and the screen
// each ends on. Together they visit every screen of the catalogue, give the
// list editors lists and fill the data pool.
struct ScreenPath {
    const char* keys;
    MenuId ends_in;
};
constexpr ScreenPath SCREEN_PATHS[] = {
    {"ON", MenuId::BASE},
    {"Memory", MenuId::MEMORY},
    {"ON Reset", MenuId::RESET},
    {"ON Mode", MenuId::MODE},
    {"ON Mode Up Up Up Up Insert", MenuId::POWER_ON_TEXT},
    {"ON Math", MenuId::MATH},
    {"ON Math Input", MenuId::TRIGONOMETRY},
    {"ON Math Down Input", MenuId::HYPERBOLIC},
    {"ON Math Down Down Input", MenuId::PROBABILITY},
    {"ON OnPmt", MenuId::SELF_TEST},
    {"ON ON Date", MenuId::DATE},
    {"ON Bond", MenuId::BOND},
    {"ON Depr", MenuId::DEPRECIATION},
    {"ON Mode Up Input ON P/Yr", MenuId::TVM_PERIODS},  // "TVM Canada" first
    {"ON Mode Up Input ON Amort", MenuId::AMORTIZATION},
    {"ON IConv", MenuId::ICONV},
    {"ON BrkEven", MenuId::BREAKEVEN},
    {"ON %Calc", MenuId::PCT_CALC},
    {"Input", MenuId::MARKUP_COST},
    {"ON %Calc Down Input", MenuId::MARKUP_PRICE},
    {"ON %Calc Down Down Input", MenuId::PART_OF_TOTAL},
    {"ON %Calc Down Down Down Input", MenuId::PCT_CHANGE},
    {"ON blackscholes", MenuId::BLACK_SCHOLES},
    {"ON Data 1 Input Down 2 Input Down 3 Input Down 5 Input Down 4 Input Down 7 Input", MenuId::STATISTICS_LIST},
    {"ON Stats", MenuId::STATS},
    {"Down Input", MenuId::DESCRIPTIVE},
    {"ON Stats Down Down Input", MenuId::PREDICTIONS},
    {"Input Input Input Input Input Input", MenuId::PREDICTIONS_QUADRATIC},
    {"ON Stats Down Down Down Input", MenuId::SUMS},
    {"ON Stats Up Input", MenuId::QUARTILES},
    {"ON Stats Input Down Input", MenuId::DESCRIPTIVE_ONE_VAR},
    {"ON Stats Down Down Input", MenuId::SUMS_ONE_VAR},
    {"ON Stats Up Input", MenuId::QUARTILES_ONE_VAR},
    {"ON CashFL 100 +/- Input Down 30 Input Down 40 Input Down 50 Input", MenuId::CASH_FLOW_LIST},
    {"ON NPV", MenuId::NPV},
    {"ON IRR", MenuId::IRR},
    // Six statistics items take 12 of the 100 slots: element 87 is the last
    // one left, and recalling it extends the list up to it.
    {"ON 87 STO 0 RCL CashFL", MenuId::BASE},
    {"ON Macro", MenuId::PROGRAM_LIST},
    {"Input", MenuId::PROGRAM_EDITOR},
};

TEST(RandomKeys, ScriptedPathsReachEveryScreenAndFillThePool) {
    Scenario s;
    long keys_in_menu[menu_slot(MenuId::COUNT)] = {};
    int most_cash_flows = 0, most_items = 0;
    bool full_pool = false;
    for (const ScreenPath& path : SCREEN_PATHS) {
        std::string token;
        for (const char* p = path.keys;; ++p) {
            if (*p != ' ' && *p != '\0') {
                token += *p;
                continue;
            }
            KeyCode codes[KEY_SCRIPT_MAX_CODES];
            const int n = key_script_token(token.c_str(), codes, KEY_SCRIPT_MAX_CODES);
            ASSERT_GT(n, 0) << token;
            for (int k = 0; k < n; ++k) {
                s.press(codes[k]);
                s.host.queue.clear();
                const char* what = broken_invariant(s.state);
                ASSERT_EQ(what, nullptr) << what << " at \"" << token << "\" of \"" << path.keys << "\"";
                ++keys_in_menu[menu_slot(menu_id(s.state.current_menu))];
                most_cash_flows = std::max(most_cash_flows, int{s.state.cf_count});
                most_items = std::max(most_items, int{s.state.stat_count});
                full_pool = full_pool || 2 * (s.state.cf_count + s.state.stat_count) == s.state.data_capacity;
            }
            token.clear();
            if (*p == '\0') break;
        }
        EXPECT_EQ(s.state.current_menu, menu_slot(path.ends_in)) << path.keys;
    }
    for (std::uint32_t m = 0; m < menu_slot(MenuId::COUNT); ++m) EXPECT_GT(keys_in_menu[m], 0) << "menu " << m;
    EXPECT_GE(most_cash_flows, 3);
    EXPECT_GE(most_items, 3);
    EXPECT_TRUE(full_pool);
}

}  // namespace
