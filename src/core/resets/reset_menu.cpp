// The reset menu (kind 2): the reset rows that the applications' tables give,
// in the order of ZENTRA_RESET_ROWS, then "All". The Reset key opens it on
// the row whose table names the kind of the menu the key was pressed in.
// Resets that lose data ask for confirmation first.
#include "resets/reset_menu.h"

#include <iterator>

#include "texts/texts.h"

namespace {

// The rows by their place: RESET_ROW_<menu id>, then the row of "All".
enum ResetRow : int {
#define ZENTRA_RESET_ROW_PLACE(id) RESET_ROW_##id,
    ZENTRA_RESET_ROWS(ZENTRA_RESET_ROW_PLACE)
#undef ZENTRA_RESET_ROW_PLACE
        RESET_ROW_ALL,
    RESET_ROW_COUNT,
};

constexpr MenuId RESET_ROW_MENUS[] = {
#define ZENTRA_RESET_ROW_MENU(id) MenuId::id,
    ZENTRA_RESET_ROWS(ZENTRA_RESET_ROW_MENU)
#undef ZENTRA_RESET_ROW_MENU
};
static_assert(std::size(RESET_ROW_MENUS) == RESET_ROW_ALL);

bool ask_all(CalcState& state, int) {
    confirm(state, ActionId::RESET_ALL, TextId::ASK_DELETE_ALL);
    return false;
}

// The applications' rows are copied from their tables when the program
// starts: the tables live in their own files, so no compiler sees them all.
const MenuRow RESET_MENU_ROWS[] = {
#define ZENTRA_RESET_ROW_OF(id) menu_table(MenuId::id).reset.row,
    ZENTRA_RESET_ROWS(ZENTRA_RESET_ROW_OF)
#undef ZENTRA_RESET_ROW_OF
        {.text = TextId::ALL, .input = ask_all},
};
static_assert(std::size(RESET_MENU_ROWS) == RESET_ROW_COUNT);

bool opened_from(const MenuReset& reset, MenuKind kind) {
    for (MenuKind k : reset.opened_from)
        if (k == kind) return true;
    return false;
}

void reset_key(CalcState& state, KeyCode) { reset_menu_open(state); }

constexpr KeyCode RESET_KEYS[] = {KEY_RESET};

}  // namespace

int reset_first_row(MenuKind kind) {
    for (int row = 0; row < RESET_ROW_ALL; ++row)
        if (opened_from(menu_table(RESET_ROW_MENUS[row]).reset, kind)) return row;
    return 0;
}

const MenuTable RESET_MENU{
    .kind = MenuKind::RESET, .rows = RESET_MENU_ROWS, .keys = RESET_KEYS, .key_action = reset_key};

void reset_menu_open(CalcState& state) {
    menu_enter(state, MenuId::RESET, true, true);
    if (!in_menu(state, MenuId::RESET)) return;
    int row = reset_first_row(menu_table(menu_id(state.previous_menu)).kind);
    if (flag_test(state, FLAG_RCL | FLAG_STO)) row = RESET_ROW_MEMORY;
    state.menu_item = static_cast<std::uint8_t>(row);
}

void action_reset_all(CalcState& state) { state_full_reset(state, true); }
