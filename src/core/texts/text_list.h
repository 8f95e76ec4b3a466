#pragma once
// Every display text of the calculator, one line each, in id order: its
// name and its English text. TEXT(NAME, "English") takes the next id (the
// first line is -1, the next -2, ...); GAP(n) is an unnamed empty text, the
// line checking that its id is -n; ERROR_TEXTS holds the places of the 43
// "ER:" texts of error codes 2 to 44, which live with the error codes. The
// TextId names (text_id.h) and the English block (texts.cpp) are both made
// from this list, so a name can only ever mean its own text.
//
// Bytes above 127 are the display's own characters (0x81 x-bar, 0x82 y-bar,
// 0x83 root, 0x85 sigma, 0x87 pi, 0x8D arrow, 0xB2 superscript 2, 0xB4
// superscript -1); the accented letters are ISO 8859-1. A literal is split
// after every escape so that no following letter joins the hex number.
//
// A new text goes at the end; its translations, when it has any, go into
// texts_fr.cpp, texts_de.cpp and texts_es.cpp.
// clang-format off
#define ZENTRA_TEXTS(TEXT, GAP, ERROR_TEXTS)              \
    TEXT(EMPTY, "")                                       \
    TEXT(ANS_1, "Ans 1")                                  \
    TEXT(ANS_2, "Ans 2")                                  \
    TEXT(ANS_3, "Ans 3")                                  \
    TEXT(ANS_4, "Ans 4")                                  \
    TEXT(MEM_1, "Mem 1")                                  \
    TEXT(MEM_2, "Mem 2")                                  \
    TEXT(MEM_3, "Mem 3")                                  \
    TEXT(MEM_4, "Mem 4")                                  \
    TEXT(MEM_5, "Mem 5")                                  \
    TEXT(MEM_6, "Mem 6")                                  \
    TEXT(MEM_7, "Mem 7")                                  \
    TEXT(MEM_8, "Mem 8")                                  \
    TEXT(MEM_9, "Mem 9")                                  \
    TEXT(MEM_0, "Mem 0")                                  \
    TEXT(CASH_FLOW, "Cash Flow")                          \
    TEXT(STATS, "Stats")                                  \
    TEXT(PRGM, "Prgm")                                    \
    TEXT(MEMORY, "Memory")                                \
    TEXT(TVM, "TVM")                                      \
    TEXT(ICONV, "IConv")                                  \
    TEXT(BOND, "Bond")                                    \
    TEXT(DATE, "Date")                                    \
    TEXT(DEPRECIATION, "Depreciation")                    \
    TEXT(BRKEVEN, "BrkEven")                              \
    TEXT(PCT_CALC, "%Calc")                               \
    TEXT(MEMORIES, "Mem. 0-9")                            \
    TEXT(ALL, "All")                                      \
    TEXT(ASK_DELETE_CASH_FLOWS, "Del.CF?")                \
    TEXT(ASK_DELETE_DATA, "Del.Data?")                    \
    TEXT(ASK_DELETE_PROGRAMS, "Del.Prgm?")                \
    TEXT(TVM_CLEARED, "TVMclr P/YR=")                     \
    TEXT(ICONV_RESET, "IConv. Reset")                     \
    TEXT(BOND_RESET, "Bond Reset")                        \
    TEXT(DATE_RESET, "Date Reset")                        \
    TEXT(DEPRECIATION_RESET, "Depreciation Reset")        \
    TEXT(BREAKEVEN_RESET, "Breakeven Reset")              \
    TEXT(MEMORY_RESET, "Memory Reset")                    \
    TEXT(ASK_DELETE_ALL, "Del.All?")                      \
    TEXT(PCT_CALC_RESET, "%Calc Reset")                   \
    TEXT(ALL_RESET, "All Reset")                          \
    TEXT(MODE, "Mode")                                    \
    TEXT(ON_STOP, "ON\x8D" "Stop")                        \
    TEXT(HYPERBOLIC, "Hyperbolic")                        \
    TEXT(PROBABILITY, "Probability")                      \
    TEXT(TRIGONOMETRY, "Trigonometry")                    \
    TEXT(LTND, "LTND (Lower Tail Norm. Dist.)")           \
    TEXT(LTND_INVERSE, "LTND\xB4" " (Inverse LTND)")      \
    TEXT(CHI2, "Chi\xB2")                                 \
    TEXT(CHI2_INVERSE, "Chi\xB2" "\xB4")                  \
    TEXT(STUDENT, "Student")                              \
    TEXT(STUDENT_INVERSE, "Student\xB4")                  \
    TEXT(F_DISTRIBUTION, "F-Distribution")                \
    TEXT(F_DISTRIBUTION_INVERSE, "F\xB4" "-Distribution") \
    TEXT(BINOMIAL, "Binomial")                            \
    TEXT(ASIN, "SIN\xB4")                                 \
    TEXT(ACOS, "COS\xB4")                                 \
    TEXT(ATAN, "TAN\xB4")                                 \
    TEXT(SINH, "SINH")                                    \
    TEXT(COSH, "COSH")                                    \
    TEXT(TANH, "TANH")                                    \
    TEXT(ASINH, "SINH\xB4")                               \
    TEXT(ACOSH, "COSH\xB4")                               \
    TEXT(ATANH, "TANH\xB4")                               \
    TEXT(ABS, "ABS")                                      \
    TEXT(LOG, "LOG")                                      \
    TEXT(IP, "IP")                                        \
    TEXT(FP, "FP")                                        \
    TEXT(RCL, "RCL")                                      \
    TEXT(STO, "STO")                                      \
    TEXT(DIVIDE, "/")                                     \
    TEXT(MULTIPLY, "*")                                   \
    TEXT(PLUS, "+")                                       \
    TEXT(MINUS, "-")                                      \
    TEXT(PI, "\x87")                                      \
    TEXT(SIN, "SIN")                                      \
    TEXT(COS, "COS")                                      \
    TEXT(TAN, "TAN")                                      \
    TEXT(LN, "LN")                                        \
    TEXT(EXP, "e^x")                                      \
    TEXT(SQUARE, "X\xB2")                                 \
    TEXT(SQRT, "\x83")                                    \
    TEXT(RANDOM, "Random")                                \
    TEXT(FACTORIAL, "!")                                  \
    TEXT(POWER, "y^x")                                    \
    TEXT(RECIPROCAL, "1/x")                               \
    TEXT(NPR, "nPr")                                      \
    TEXT(NCR, "nCr")                                      \
    TEXT(PERCENT, "%")                                    \
    TEXT(N_IS, "N =")                                     \
    TEXT(IYR_IS, "I/YR =")                                \
    TEXT(PV_IS, "PV =")                                   \
    TEXT(PMT_IS, "PMT =")                                 \
    TEXT(FV_IS, "FV =")                                   \
    TEXT(PYR_IS, "P/YR =")                                \
    TEXT(DATE_1, "Date 1")                                \
    TEXT(DATE_2, "Date 2")                                \
    TEXT(DAYS_BETWEEN, "Days Between")                    \
    TEXT(TOTAL, "Total")                                  \
    TEXT(IRR_PCT, "IRR%")                                 \
    TEXT(INV_RATE, "Inv. I%")                             \
    TEXT(SAFE_RATE, "Safe I%")                            \
    TEXT(MIRR_PCT, "MIRR%")                               \
    TEXT(FMRR_PCT, "FMRR%")                               \
    TEXT(CF_PER_YEAR, "#CF/Yr")                           \
    TEXT(NET_PV, "Net PV")                                \
    TEXT(NET_FV, "Net FV")                                \
    TEXT(NET_US, "Net US")                                \
    TEXT(PAYBACK, "Payback")                              \
    TEXT(DISCOUNTED_PAYBACK, "Discounted Payback")        \
    TEXT(NOMINAL_PCT, "Nom. %")                           \
    TEXT(EFFECTIVE_PCT, "Eff. %")                         \
    TEXT(PYR, "P/YR")                                     \
    TEXT(CYR, "C/YR")                                     \
    TEXT(FIXED, "Fixed")                                  \
    TEXT(COST, "Cost")                                    \
    TEXT(PRICE, "Price")                                  \
    TEXT(PROFIT, "Profit")                                \
    TEXT(QUANTITY, "Quantity")                            \
    TEXT(MARKUP_PRICE, "Mkup. %P")                        \
    TEXT(MARKUP_COST, "Mkup. %C")                         \
    TEXT(OLD, "Old")                                      \
    TEXT(NEW, "New")                                      \
    TEXT(PCT_CHANGE, "%Change")                           \
    TEXT(NB_PERIODS, "Nb Periods")                        \
    TEXT(PART, "Part")                                    \
    TEXT(PART_PCT_TOTAL, "Part %Tot.")                    \
    TEXT(DESCRIPTIVE, "Descriptive")                      \
    TEXT(PREDICTIONS, "Predictions")                      \
    TEXT(SUMS, "Sums")                                    \
    TEXT(NB_ITEM, "Nb Item")                              \
    TEXT(X_MEAN, "\x81" "\x1F" "Mean")                    \
    TEXT(Y_MEAN, "\x82" " Mean")                          \
    TEXT(X_STD_DEV, "X Std. Dev")                         \
    TEXT(Y_STD_DEV, "Y Std. Dev")                         \
    TEXT(X_POPULATION_DEV, "X Population Dev")            \
    TEXT(Y_POPULATION_DEV, "Y Population Dev")            \
    TEXT(SLOPE, "Slope")                                  \
    TEXT(Y_INTERCEPT, "Y Intercept")                      \
    TEXT(CORRELATION, "Correlation")                      \
    TEXT(PRED_X, "Pred X")                                \
    TEXT(PRED_Y, "Pred Y")                                \
    TEXT(COVARIANCE, "Covariance")                        \
    TEXT(SE_SAMPLE_X, "S.E.Samp.X")                       \
    TEXT(SE_SAMPLE_Y, "S.E.Samp.Y")                       \
    TEXT(SUM_X, "\x85" " X")                              \
    TEXT(SUM_Y, "\x85" " Y")                              \
    TEXT(SUM_X2, "\x85" " X\xB2")                         \
    TEXT(SUM_Y2, "\x85" " Y\xB2")                         \
    TEXT(SUM_XY, "\x85" " XY")                            \
    TEXT(X_MIN, "X Min")                                  \
    TEXT(X_Q1, "X Q1")                                    \
    TEXT(X_MEDIAN, "X Median")                            \
    TEXT(X_Q3, "X Q3")                                    \
    TEXT(X_MAX, "X Max")                                  \
    TEXT(Y_MIN, "Y Min")                                  \
    TEXT(Y_Q1, "Y Q1")                                    \
    TEXT(Y_MEDIAN, "Y Median")                            \
    TEXT(Y_Q3, "Y Q3")                                    \
    TEXT(Y_MAX, "Y Max")                                  \
    TEXT(QUARTILES, "Quartiles")                          \
    TEXT(SETTLEMENT_DATE, "Settlement Date")              \
    TEXT(MATURITY_DATE, "Maturity Date")                  \
    TEXT(CPN_PCT, "CPN%")                                 \
    TEXT(CALL, "Call")                                    \
    TEXT(YIELD_PCT, "Yield %")                            \
    TEXT(BOND_PRICE, "Price")                             \
    TEXT(ACCRUED, "Accrued")                              \
    TEXT(MOD_DURATION, "Mod. Duration")                   \
    TEXT(MACAULAY_DURATION, "Macaulay D.")                \
    TEXT(LIFE, "Life")                                    \
    TEXT(START, "Start")                                  \
    TEXT(SALVAGE, "Salvage")                              \
    TEXT(FACTOR, "Factor")                                \
    TEXT(YEAR, "Year")                                    \
    TEXT(BOOK_VALUE, "R.Book Value")                      \
    TEXT(DEPRECIABLE_VALUE, "R.Depreciable Value")        \
    TEXT(BALANCE, "Balance")                              \
    TEXT(PRINCIPAL, "Principal")                          \
    TEXT(INTEREST, "Interest")                            \
    GAP(181)                                              \
    GAP(182)                                              \
    GAP(183)                                              \
    GAP(184)                                              \
    GAP(185)                                              \
    GAP(186)                                              \
    TEXT(FIX, "FIX")                                      \
    TEXT(RADIAN, "Radian")                                \
    TEXT(DEGREE, "Degree")                                \
    TEXT(CHAIN, "Chain")                                  \
    TEXT(ALGEBRAIC, "Algebraic")                          \
    TEXT(RPN, "RPN")                                      \
    TEXT(MONTH_FIRST, "mm.ddyyyy")                        \
    TEXT(DAY_FIRST, "dd.mmyyyy")                          \
    TEXT(ACTUAL, "Actual")                                \
    TEXT(CAL_360, "Cal.360")                              \
    TEXT(ANNUAL, "Annual")                                \
    TEXT(SEMI_ANNUAL, "Semi-Annual")                      \
    TEXT(TVM_CANADA, "TVM Canada")                        \
    TEXT(TVM_STANDARD, "TVM Standard")                    \
    TEXT(ENGLISH, "English")                              \
    TEXT(FRENCH, "Fran\xE7" "ais")                        \
    TEXT(GERMAN, "Deutsch")                               \
    TEXT(SPANISH, "Espa\xF1" "ol")                        \
    GAP(205)                                              \
    GAP(206)                                              \
    TEXT(TEST_SCREEN, "Tst Screen")                       \
    TEXT(TEST_KEYBOARD, "Tst Keyboard")                   \
    TEXT(SW_VERSION, "SW Version")                        \
    TEXT(CHECKSUM, "Checksum")                            \
    TEXT(NOTICE, "Zentra by Quillmark")                   \
    TEXT(TEST_BATTERY, "Tst Battery")                     \
    TEXT(FACTORY_TEST_MODE, "Fact Test Mode")             \
    TEXT(SLOW_CLOCK, "Slow Clk")                          \
    TEXT(SERIAL, "Serial")                                \
    TEXT(COEFFICIENT_A, "a")                              \
    TEXT(COEFFICIENT_B, "b")                              \
    TEXT(COEFFICIENT_C, "c")                              \
    TEXT(COEFFICIENT_D, "d")                              \
    TEXT(STOCK_PRICE, "Stock Price")                      \
    TEXT(STRIKE_PRICE, "Strike Price")                    \
    TEXT(RISK_FREE_PCT, "Risk Free%")                     \
    TEXT(TIME_TO_MATURITY, "Time to Maturity")            \
    TEXT(VOLATILITY_PCT, "Volatility %")                  \
    TEXT(DIVIDEND_PCT, "Dividend%")                       \
    TEXT(CALL_PRICE, "Call Price")                        \
    TEXT(PUT_PRICE, "Put Price")                          \
    TEXT(BLACK_SCHOLES, "Black-Sholes")                   \
    GAP(229)                                              \
    GAP(230)                                              \
    ERROR_TEXTS                                           \
    GAP(274)
// clang-format on
