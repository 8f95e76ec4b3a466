// The base display (kind 0): X unlabelled, then the answer history.
#include "menus/menu.h"

namespace {

// reg_x is read twice: the unlabelled first row and ANS_1 show the same value, so the history
// starts with the current result, and reg_y, reg_z and reg_t follow as ANS_2 to ANS_4.
constexpr MenuRow BASE_ROWS[] = {
    {.text = TextId::EMPTY, .variable = MENU_VARIABLE(reg_x), .get = get_variable},
    {.text = TextId::ANS_1, .variable = MENU_VARIABLE(reg_x), .get = get_variable},
    {.text = TextId::ANS_2, .variable = MENU_VARIABLE(reg_y), .get = get_variable},
    {.text = TextId::ANS_3, .variable = MENU_VARIABLE(reg_z), .get = get_variable},
    {.text = TextId::ANS_4, .variable = MENU_VARIABLE(reg_t), .get = get_variable},
};

}  // namespace

const MenuTable BASE_MENU{.kind = MenuKind::BASE, .rows = BASE_ROWS};
