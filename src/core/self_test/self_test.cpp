// The self-test menu (kind 20, chord 17): the screen and keyboard tests, the
// checksum, the battery level, the software version and a notice.
#include "core/core_host.h"
#include "core/lcd_drawing.h"
#include "keyboard/keyboard.h"
#include "menus/menu.h"
#include "decimal/bcd_arith.h"
#include "decimal/bcd_convert.h"

namespace {

// The version shows as the date 12.102012.
constexpr PackedReal SW_VERSION_DATE = packed_from_parts(PACKED_KIND_DATE, 0x121020120000, 1);
constexpr int NOTICE_VALUE = 2048;
// The battery display gives up after this many refreshes without a key
// (five minutes in the emulator), so that a host without keys cannot hang it.
constexpr int BATTERY_REFRESHES = 600;
constexpr int BATTERY_REFRESH_MS = 500;

constexpr int INDICATORS[11] = {IND_SHIFT, IND_MENU_VALUE, IND_RPN,   IND_CAL_360,   IND_RADIANS, IND_RCL,
                                IND_STO,   IND_BEGIN,      IND_FLAG3, IND_CALCULATE, IND_INPUT};

void fill_image(std::uint64_t bits) {
    LcdImage& image = core_host().lcdImage();
    for (int w = 0; w < LCD_WORDS; ++w) lcd_word_store(image, w, bits);
}

// The tests below wait for keys: a running program never starts them, so
// that the key which stops it is never taken by a test.

// Every pixel on, every pixel off, then ten steps: indicator i, the digit i
// in every position of the number line and row i of the top line lit.
bool screen_test(CalcState& state, int) {
    if (flag_test(state, FLAG_RUNNING)) return false;
    CoreHost& host = core_host();
    host.setBlink(false);
    fill_image((std::uint64_t{1} << 40) - 1);
    wait_key();
    fill_image(0);
    wait_key();
    for (int step = 0; step < 10; ++step) {
        fill_image(0);
        char digits[20];
        int at = 0;
        for (int i = 0; i < 12; ++i) digits[at++] = static_cast<char>('0' + step);
        digits[at++] = 'E';
        for (int i = 0; i < 3; ++i) digits[at++] = static_cast<char>('0' + step);
        digits[at] = '\0';
        draw_number_line(digits);
        LcdImage& image = host.lcdImage();
        const int row = step % TOP_LINE_ROWS;
        for (int column = 0; column < TOP_LINE_COLUMNS; ++column) {
            const int p = top_line_pixel(row, column);
            lcd_word_store(image, p / 40, lcd_word_load(image, p / 40) | std::uint64_t{1} << (p % 40));
        }
        set_indicator(INDICATORS[step], true);
        wait_key();
    }
    return false;
}

// Shows "Press Keys" and the code of each key pressed until every key of the
// keyboard has been pressed once, chord 17 arrives or no key will come.
bool keyboard_test(CalcState& state, int) {
    if (flag_test(state, FLAG_RUNNING)) return false;
    std::uint64_t missing = 0;
    for (int code = 0; code <= 40; ++code)
        if (code != 17 && code != 23 && code != 29 && code != 35) missing |= std::uint64_t{1} << code;
    core_host().setBlink(false);
    draw_top_line(state, "Press Keys");
    draw_number_line("");
    while (missing != 0) {
        const int code = core_host().waitKey();
        if (code < 0 || code == KEY_CHORD_SELF_TEST) break;
        if (code < 64) missing &= ~(std::uint64_t{1} << code);
        char text[4];
        int at = 0;
        if (code >= 100) text[at++] = static_cast<char>('0' + code / 100);
        if (code >= 10) text[at++] = static_cast<char>('0' + code / 10 % 10);
        text[at++] = static_cast<char>('0' + code % 10);
        text[at] = '\0';
        draw_number_line(text);
    }
    return false;
}

int battery_tenths() {
    const int level = core_host().readBatteryLevel();
    return level < 0 ? 0 : level > 99 ? 99 : level;
}

PackedReal level_value() {
    BcdReal x;
    bcd_from_int(battery_tenths(), x);
    BcdReal ten;
    bcd_from_int(10, ten);
    const ErrorCode status = bcd_div(x, ten, x);
    return menu_result(x, status);
}

PackedReal get_checksum(CalcState& state, int) {
    fix_digits_set(state, 3);
    return PACKED_ZERO;
}

PackedReal get_battery(CalcState& state, int) {
    fix_digits_set(state, 3);
    return level_value();
}

// "Bat Lvl" and the level as digit, point, digit, read again and again until
// a key arrives (which it takes).
bool battery_test(CalcState& state, int) {
    if (flag_test(state, FLAG_RUNNING)) return false;
    CoreHost& host = core_host();
    host.setBlink(false);
    for (int i = 0; i < BATTERY_REFRESHES; ++i) {
        const int tenths = battery_tenths();
        const char text[4] = {static_cast<char>('0' + tenths / 10), '.', static_cast<char>('0' + tenths % 10), '\0'};
        draw_top_line(state, "Bat Lvl");
        draw_number_line(text);
        if (!host.keyQueueEmpty()) {
            host.keyQueuePop();
            break;
        }
        host.sleepMs(BATTERY_REFRESH_MS);
    }
    return false;
}

PackedReal get_version(CalcState&, int) { return SW_VERSION_DATE; }
PackedReal get_notice(CalcState&, int) { return menu_integer(NOTICE_VALUE); }

ErrorCode self_test_enter(CalcState&) { return ERR_NONE; }

constexpr MenuRow SELF_TEST_ROWS[] = {
    {.text = TextId::TEST_SCREEN, .input = screen_test},
    {.text = TextId::TEST_KEYBOARD, .input = keyboard_test},
    {.text = TextId::CHECKSUM, .get = get_checksum},
    {.text = TextId::TEST_BATTERY, .get = get_battery, .input = battery_test},
    {.text = TextId::SW_VERSION, .get = get_version},
    {.text = TextId::NOTICE, .get = get_notice},  // the notice
};

void self_test_key(CalcState& state, KeyCode) { menu_enter(state, MenuId::SELF_TEST, false, true); }

constexpr KeyCode SELF_TEST_KEYS[] = {KEY_CHORD_SELF_TEST};

}  // namespace

const MenuTable SELF_TEST_MENU{.kind = MenuKind::SELF_TEST,
                               .on_enter = self_test_enter,
                               .rows = SELF_TEST_ROWS,
                               .keys = SELF_TEST_KEYS,
                               .key_action = self_test_key};
