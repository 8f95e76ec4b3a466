#pragma once
// Drawing into the host's front LcdImage (core_host().lcdImage()), or into a
// given image: the dot-matrix top line (6 rows x 43 columns) with its
// scrolling, the seven-segment number line and the indicators, and the
// pixel numbers of all three. A text whose first byte is TEXT_INVERSE
// (core/calc_state.h) is drawn in inverse video.
#include <cstdint>

#include "core/calc_state.h"
#include "core/lcd_image.h"

constexpr int TOP_LINE_ROWS = 6;
constexpr int TOP_LINE_COLUMNS = 43;
// A top-line text fits when the advance widths of its characters add up to
// at most this; wider texts scroll.
constexpr int TOP_LINE_FIT = 44;

// Indicator numbers (16 x bit within its word + word).
constexpr int IND_RPN = 610;
constexpr int IND_SHIFT = 624;
constexpr int IND_MENU_VALUE = 625;
constexpr int IND_CAL_360 = 626;
constexpr int IND_RADIANS = 627;
constexpr int IND_RCL = 628;
constexpr int IND_STO = 629;
constexpr int IND_BEGIN = 630;
constexpr int IND_FLAG3 = 631;
constexpr int IND_CALCULATE = 632;  // the current item computes on "="
constexpr int IND_INPUT = 633;  // the current item takes INPUT

// Pixel number of the top line's row r (0..5), column k (0..42); -1 outside.
int top_line_pixel(int row, int column);
// Pixel number of segment seg (0..8) of number-line position pos (-1..15),
// or -1 when that segment does not exist.
int number_segment_pixel(int pos, int seg);
// Pixel number of an indicator number, or -1 when it names no pixel.
int indicator_pixel(int number);

// Draws text on the top line starting offset pixels into it; with wrap the
// text repeats after a five-pixel gap. Returns, with wrap, how often the
// start skipped past the end of the text; without wrap, 44 when characters
// were left undrawn, else the last column reached minus one.
int draw_text(LcdImage& image, const char* text, int offset, bool wrap);
int draw_text(const char* text, int offset, bool wrap);  // into the front image
// Draws text from offset 0 and decides whether it must scroll (top_scroll).
void draw_top_line(CalcState& state, const char* text);
// One step of the top line's scrolling; false when the line stands still.
bool scroll_step(CalcState& state);
// Draws a number-line text: "-" sign, digits and letters, "." and "," on the
// character before them, "E" jumping to the exponent, "_" the cursor.
void draw_number_line(LcdImage& image, const char* text);
void draw_number_line(const char* text);
void set_indicator(LcdImage& image, int number, bool on);
void set_indicator(int number, bool on);
