#pragma once
// The catalogue: every kind of menu, every menu of the calculator, the rows
// of the reset menu, every action that waits for confirmation and every
// hook that sees a key before the key table, each named once. From these
// lists come the MenuId and ActionId enumerations (the values current_menu,
// previous_menu and pending_action hold), the declarations of the tables,
// actions and hooks, and the tables that turn an index back into a table or
// an action (menus/catalogue.cpp). A new menu is one MENU line here and its
// table in the file named; the table says everything else about it (its
// kind, its keys, its reset and its reset row).
#include <cstdint>

// Menu kinds, numbered as the calculator numbers them: code tests them where
// a kind behaves specially (menu_enter remembers no menu of kinds 1, 2 and 4,
// the way back restores the row within one kind, the reset menu opens on the
// row of the kind it was entered from).
enum class MenuKind : std::int32_t {
    BASE = 0,
    MEMORY = 1,
    RESET = 2,  // also the power-on text editor
    FUNCTION_LIST = 3,
    MODE = 4,
    DATE = 5,
    IRR = 6,
    NPV = 7,
    ICONV = 8,
    BREAKEVEN = 9,
    PERCENT = 10,
    CASH_FLOW_EDITOR = 11,
    STATS_EDITOR = 12,
    STATS = 13,
    STATS_RESULTS = 14,
    PREDICTIONS = 15,
    SUMS = 16,
    DEPRECIATION = 17,
    BOND = 18,
    AMORTIZATION = 19,  // also P/YR and C/YR
    SELF_TEST = 20,
    BLACK_SCHOLES = 21,
    PROGRAM_LIST = 23,
    PROGRAM_EDITOR = 24,
};

// MENU(id, table)
// clang-format off
#define ZENTRA_MENUS(MENU)                                                         \
    MENU(BASE, BASE_MENU)                  /* menus/menu_base.cpp */               \
    MENU(MEMORY, MEMORY_MENU)              /* memory/menu_memory.cpp */            \
    MENU(RESET, RESET_MENU)                /* resets/reset_menu.cpp */             \
    MENU(POWER_ON_TEXT, POWER_ON_TEXT_MENU) /* resets/reset_power_on_text.cpp */   \
    MENU(MATH, MATH_MENU)                  /* math/function_lists.cpp */           \
    MENU(TRIGONOMETRY, TRIGONOMETRY_MENU)  /* math/function_lists.cpp */           \
    MENU(HYPERBOLIC, HYPERBOLIC_MENU)      /* math/function_lists.cpp */           \
    MENU(PROBABILITY, PROBABILITY_MENU)    /* math/function_lists.cpp */           \
    MENU(MODE, MODE_MENU)                  /* settings/mode_menu.cpp */            \
    MENU(SELF_TEST, SELF_TEST_MENU)        /* self_test/self_test.cpp */           \
    MENU(DATE, DATE_MENU)                  /* apps/date.cpp */                     \
    MENU(BOND, BOND_MENU)                  /* apps/bond.cpp */                     \
    MENU(DEPRECIATION, DEPRECIATION_MENU)  /* apps/depreciation.cpp */             \
    MENU(TVM_PERIODS, TVM_PERIODS_MENU)    /* apps/tvm.cpp */                      \
    MENU(AMORTIZATION, AMORTIZATION_MENU)  /* apps/amortization.cpp */             \
    MENU(ICONV, ICONV_MENU)                /* apps/interest_conversion.cpp */      \
    MENU(BREAKEVEN, BREAKEVEN_MENU)        /* apps/breakeven.cpp */                \
    MENU(PCT_CALC, PCT_CALC_MENU)          /* apps/percent.cpp */                  \
    MENU(MARKUP_COST, MARKUP_COST_MENU)    /* apps/percent.cpp */                  \
    MENU(MARKUP_PRICE, MARKUP_PRICE_MENU)  /* apps/percent.cpp */                  \
    MENU(PART_OF_TOTAL, PART_OF_TOTAL_MENU) /* apps/percent.cpp */                 \
    MENU(PCT_CHANGE, PCT_CHANGE_MENU)      /* apps/percent.cpp */                  \
    MENU(STATISTICS_LIST, STATISTICS_LIST_MENU) /* apps/statistics_list.cpp */     \
    MENU(BLACK_SCHOLES, BLACK_SCHOLES_MENU) /* apps/black_scholes.cpp */           \
    MENU(STATS, STATS_MENU)                /* apps/statistics.cpp */               \
    MENU(DESCRIPTIVE, DESCRIPTIVE_MENU)    /* apps/stats_descriptive.cpp */        \
    MENU(DESCRIPTIVE_ONE_VAR, DESCRIPTIVE_ONE_VAR_MENU) /* apps/stats_descriptive.cpp */\
    MENU(PREDICTIONS, PREDICTIONS_MENU)    /* apps/stats_predictions.cpp */        \
    MENU(PREDICTIONS_QUADRATIC, PREDICTIONS_QUADRATIC_MENU) /* apps/stats_predictions.cpp */\
    MENU(SUMS, SUMS_MENU)                  /* apps/stats_sums.cpp */               \
    MENU(SUMS_ONE_VAR, SUMS_ONE_VAR_MENU)  /* apps/stats_sums.cpp */               \
    MENU(QUARTILES, QUARTILES_MENU)        /* apps/stats_quartiles.cpp */          \
    MENU(QUARTILES_ONE_VAR, QUARTILES_ONE_VAR_MENU) /* apps/stats_quartiles.cpp */ \
    MENU(CASH_FLOW_LIST, CASH_FLOW_LIST_MENU) /* apps/cash_flow_list.cpp */        \
    MENU(NPV, NPV_MENU)                    /* apps/npv.cpp */                      \
    MENU(IRR, IRR_MENU)                    /* apps/irr.cpp */                      \
    MENU(PROGRAM_LIST, PROGRAM_LIST_MENU)  /* programs/program_list.cpp */         \
    MENU(PROGRAM_EDITOR, PROGRAM_EDITOR_MENU) /* programs/program_editor.cpp */

// RESET_ROW(menu id): the rows of the reset menu, in order, each the reset
// row that the menu's table gives (MenuTable::reset); "All" follows them.
#define ZENTRA_RESET_ROWS(RESET_ROW) \
    RESET_ROW(TVM_PERIODS)           \
    RESET_ROW(ICONV)                 \
    RESET_ROW(CASH_FLOW_LIST)        \
    RESET_ROW(STATISTICS_LIST)       \
    RESET_ROW(BOND)                  \
    RESET_ROW(DATE)                  \
    RESET_ROW(DEPRECIATION)          \
    RESET_ROW(BREAKEVEN)             \
    RESET_ROW(PCT_CALC)              \
    RESET_ROW(MEMORY)                \
    RESET_ROW(BLACK_SCHOLES)         \
    RESET_ROW(PROGRAM_LIST)

// ACTION(id, function): run by INPUT after confirm() asked.
#define ZENTRA_ACTIONS(ACTION)                                                      \
    ACTION(DELETE_CASH_FLOWS, reset_cash_flows)     /* apps/cash_flow_list.cpp */   \
    ACTION(DELETE_STATISTICS, reset_statistics)     /* apps/statistics_list.cpp */  \
    ACTION(DELETE_PROGRAMS, delete_all_programs)    /* programs/program_list.cpp */ \
    ACTION(RESET_ALL, action_reset_all)             /* resets/reset_menu.cpp */     \
    ACTION(DELETE_PROGRAM, action_delete_program)   /* programs/program_list.cpp */

// KEY_HOOK(function): asked in this order, before the key table, whether it
// takes the key (bool function(CalcState&, KeyCode)); a key taken goes no
// further.
#define ZENTRA_KEY_HOOKS(KEY_HOOK)                                                  \
    KEY_HOOK(program_takes_key)  /* programs/program_keys.cpp: the editor, runs */  \
    KEY_HOOK(solve_takes_key)    /* programs/program_keys.cpp: SOLVE's variable */  \
    KEY_HOOK(function_list_key)  /* math/function_lists.cpp: the Math lists */
// clang-format on
