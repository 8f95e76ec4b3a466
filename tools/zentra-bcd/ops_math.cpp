// The elementary functions (square root, logarithms, exponentials, powers
// and roots, trigonometric and hyperbolic functions) are added here as rows
// of this table, with the helpers of bcd_tool.h; trigonometric rows take
// deg|rad after X.
#include "bcd_tool.h"

std::span<const OpRow> math_ops() { return {}; }
