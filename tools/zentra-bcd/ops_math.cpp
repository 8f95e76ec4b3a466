// The elementary functions (square root, logarithms, exponentials, powers
// and roots, trigonometric and hyperbolic functions). Each prints its
// unrounded working result and status; trigonometric rows take deg|rad
// after X.
#include "bcd_tool.h"
#include "decimal/bcd_math.h"

namespace {

using Angle = ErrorCode (*)(const BcdReal&, AngleMode, BcdReal&);

// F is a template argument, not a run-time one, so angle<bcd_sin> and angle<bcd_cos> are separate
// plain functions with one signature, and the table can point to each without carrying any state.
template <Angle F>
bool angle(const OpArgs& a, std::string& out) {
    BcdReal x, r;
    bool degrees;
    // False means an operand could not be read, and out is then untouched. a.v[1] is read without
    // a count check, so a row that uses angle must ask for two arguments.
    if (!parse_number(a.v[0], x) || !parse_angle_degrees(a.v[1], degrees)) return false;
    const ErrorCode status = F(x, degrees ? ANGLE_DEGREES : ANGLE_RADIANS, r);
    // An error status from F is printed beside r and still counts as a handled call.
    put_real(out, r, status);
    return true;
}

constexpr OpRow kRows[] = {
    {"sqrt", 1, 1, unary<bcd_sqrt>, "X"},
    {"sqrt_wp", 1, 1, unary<bcd_sqrt_wp>, "X"},
    {"ln", 1, 1, unary<bcd_ln>, "X"},
    {"ln1p", 1, 1, unary<bcd_ln1p>, "X"},
    {"log10", 1, 1, unary<bcd_log10>, "X"},
    {"exp", 1, 1, unary<bcd_exp>, "X"},
    {"expm1", 1, 1, unary<bcd_expm1>, "X"},
    {"pow", 2, 2, binary<bcd_pow>, "Y X (base, exponent)"},
    {"root", 2, 2, binary<bcd_root>, "Y X (radicand, degree)"},
    {"sin", 2, 2, angle<bcd_sin>, "X deg|rad"},
    {"cos", 2, 2, angle<bcd_cos>, "X deg|rad"},
    {"tan", 2, 2, angle<bcd_tan>, "X deg|rad"},
    {"asin", 2, 2, angle<bcd_asin>, "X deg|rad"},
    {"acos", 2, 2, angle<bcd_acos>, "X deg|rad"},
    {"atan", 2, 2, angle<bcd_atan>, "X deg|rad"},
    {"sinh", 1, 1, unary<bcd_sinh>, "X"},
    {"cosh", 1, 1, unary<bcd_cosh>, "X"},
    {"tanh", 1, 1, unary<bcd_tanh>, "X"},
    {"asinh", 1, 1, unary<bcd_asinh>, "X"},
    {"acosh", 1, 1, unary<bcd_acosh>, "X"},
    {"atanh", 1, 1, unary<bcd_atanh>, "X"},
};

}  // namespace

// The span only refers to kRows, which has static storage, so it stays valid for the whole run.
std::span<const OpRow> math_ops() { return kRows; }
