// The catalogue's index tables, generated from the lists in catalogue.h, so
// that an index, its table and its declaration can never disagree.
#include <iterator>

#include "menus/menu.h"

namespace {

// MenuId expands the same list, so a menu's slot is its position here.
constexpr const MenuTable* MENUS[] = {
#define ZENTRA_MENU_ADDRESS(id, table) &table,
    ZENTRA_MENUS(ZENTRA_MENU_ADDRESS)
#undef ZENTRA_MENU_ADDRESS
};
static_assert(std::size(MENUS) == menu_slot(MenuId::COUNT));

// The leading nullptr fills slot 0 as NONE does in ActionId, which puts DELETE_CASH_FLOWS at 1 in
// both.
constexpr MenuAction ACTIONS[] = {nullptr,  // ActionId::NONE
#define ZENTRA_ACTION_ADDRESS(id, function) function,
                                  ZENTRA_ACTIONS(ZENTRA_ACTION_ADDRESS)
#undef ZENTRA_ACTION_ADDRESS
};
static_assert(std::size(ACTIONS) == action_slot(ActionId::COUNT));

using KeyHook = bool (*)(CalcState& state, KeyCode code);
constexpr KeyHook KEY_HOOKS[] = {
#define ZENTRA_KEY_HOOK_ADDRESS(function) function,
    ZENTRA_KEY_HOOKS(ZENTRA_KEY_HOOK_ADDRESS)
#undef ZENTRA_KEY_HOOK_ADDRESS
};

}  // namespace

// The trip through menu_id turns a value outside the enumeration into BASE, so the index stays
// inside MENUS.
const MenuTable& menu_table(MenuId menu) { return *MENUS[menu_slot(menu_id(menu_slot(menu)))]; }

MenuAction menu_action(ActionId action) { return ACTIONS[action_slot(action_id(action_slot(action)))]; }

std::span<const MenuTable* const> menu_catalogue() { return MENUS; }

bool key_hooks_take(CalcState& state, KeyCode code) {
    // The first hook that takes the key ends the loop, so the hooks after it never see that key.
    for (KeyHook hook : KEY_HOOKS)
        if (hook(state, code)) return true;
    return false;
}

bool current_menu_key(CalcState& state, KeyCode code) {
    const MenuTable& table = current_table(state);
    // Without a key_action the answer is false even for a key the table names.
    if (table.key_action == nullptr) return false;
    for (KeyCode key : table.keys) {
        if (key == code) {
            table.key_action(state, code);
            return true;
        }
    }
    return false;
}

// When two tables name the same key, the one earlier in the catalogue gets it.
const MenuTable* menu_for_key(KeyCode code) {
    for (const MenuTable* table : MENUS)
        for (KeyCode key : table->keys)
            if (key == code) return table;
    return nullptr;
}
