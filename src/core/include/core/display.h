#pragma once
// Display composition: display_refresh builds the top line and the number
// line from CalcState and draws them and the indicators into the host's
// front LcdImage, with the drawing of core/lcd_drawing.h.
#include "core/lcd_drawing.h"

struct CalcState;

// The indicators as the state says.
void draw_indicators(const CalcState& state);
// The text the top line shows (before a stored failure's ": " and error text).
const char* top_line_source(CalcState& state);
// Composes top_text and bottom_text and draws the whole display; without
// force only when FLAG_DISPLAY_VALID is clear.
void display_refresh(CalcState& state, bool force);
