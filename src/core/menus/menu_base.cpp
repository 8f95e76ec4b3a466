// The base display (kind 0): X unlabelled, then the answer history.
#include "menus/menu_tables.h"

namespace {

constexpr MenuRow BASE_ROWS[] = {
    {-1, nullptr, MENU_VARIABLE(reg_x), get_variable, nullptr, nullptr},
    {-2, nullptr, MENU_VARIABLE(reg_x), get_variable, nullptr, nullptr},  // "Ans 1"
    {-3, nullptr, MENU_VARIABLE(reg_y), get_variable, nullptr, nullptr},
    {-4, nullptr, MENU_VARIABLE(reg_z), get_variable, nullptr, nullptr},
    {-5, nullptr, MENU_VARIABLE(reg_t), get_variable, nullptr, nullptr},
};

}  // namespace

const MenuTable BASE_MENU{MENU_KIND_BASE, nullptr, nullptr, 5, BASE_ROWS};
