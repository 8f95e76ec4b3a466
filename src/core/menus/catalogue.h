#pragma once
// The catalogue: every menu of the calculator and every action that waits
// for confirmation, each named once. From these lists come the MenuId and
// ActionId enumerations (the values current_menu, previous_menu and
// pending_action hold), the declarations of the tables and actions, and the
// tables that turn an index back into a table or an action (menus/menu.cpp).
// A new menu is one MENU line here and its table in the file named.

// MENU(id, table)
// clang-format off
#define ZENTRA_MENUS(MENU)                                                         \
    MENU(BASE, BASE_MENU)                  /* menus/menu_base.cpp */               \
    MENU(MEMORY, MEMORY_MENU)              /* memory/menu_memory.cpp */            \
    MENU(RESET, RESET_MENU)                /* resets/reset_menu.cpp */             \
    MENU(POWER_ON_TEXT, POWER_ON_TEXT_MENU) /* resets/reset_power_on_text.cpp */   \
    MENU(MATH, MATH_MENU)                  /* menus/menu_math.cpp */               \
    MENU(TRIGONOMETRY, TRIGONOMETRY_MENU)  /* menus/menu_math.cpp */               \
    MENU(HYPERBOLIC, HYPERBOLIC_MENU)      /* menus/menu_math.cpp */               \
    MENU(PROBABILITY, PROBABILITY_MENU)    /* menus/menu_math.cpp */               \
    MENU(MODE, MODE_MENU)                  /* menus/menu_mode.cpp */               \
    MENU(SELF_TEST, SELF_TEST_MENU)        /* menus/menu_self_test.cpp */          \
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
    MENU(DESCRIPTIVE_ONE_VAR, DESCRIPTIVE_ONE_VAR_MENU) /* apps/stats_descriptive.cpp */ \
    MENU(PREDICTIONS, PREDICTIONS_MENU)    /* apps/stats_predictions.cpp */        \
    MENU(PREDICTIONS_QUADRATIC, PREDICTIONS_QUADRATIC_MENU) /* apps/stats_predictions.cpp */ \
    MENU(SUMS, SUMS_MENU)                  /* apps/stats_sums.cpp */               \
    MENU(SUMS_ONE_VAR, SUMS_ONE_VAR_MENU)  /* apps/stats_sums.cpp */               \
    MENU(QUARTILES, QUARTILES_MENU)        /* apps/stats_quartiles.cpp */          \
    MENU(QUARTILES_ONE_VAR, QUARTILES_ONE_VAR_MENU) /* apps/stats_quartiles.cpp */ \
    MENU(CASH_FLOW_LIST, CASH_FLOW_LIST_MENU) /* apps/cash_flow_list.cpp */        \
    MENU(NPV, NPV_MENU)                    /* apps/npv.cpp */                      \
    MENU(IRR, IRR_MENU)                    /* apps/irr.cpp */                      \
    MENU(PROGRAM_LIST, PROGRAM_LIST_MENU)  /* programs/program_list.cpp */         \
    MENU(PROGRAM_EDITOR, PROGRAM_EDITOR_MENU) /* programs/program_editor.cpp */

// ACTION(id, function): run by INPUT after confirm() asked.
#define ZENTRA_ACTIONS(ACTION)                                         \
    ACTION(DELETE_CASH_FLOWS, action_delete_cash_flows) /* resets/ */ \
    ACTION(DELETE_STATISTICS, action_delete_statistics)               \
    ACTION(DELETE_PROGRAMS, action_delete_programs)                   \
    ACTION(RESET_ALL, action_reset_all)                               \
    ACTION(DELETE_PROGRAM, action_delete_program) /* programs/program_list.cpp */
// clang-format on
