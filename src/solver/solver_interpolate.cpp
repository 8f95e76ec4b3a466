// Trial points from three known points: an interpolation through them, the
// root of the parabola through them, and the vertex of that parabola. All
// in working precision, rounded once at the end.
#include "decimal/bcd_math.h"
#include "solver_arith.h"
#include "solver_state.h"

namespace {

// The slope between two points.
BcdReal slope(const SolverPoint& p, const SolverPoint& q) { return wp_div(wp_sub(q.f, p.f), wp_sub(q.x, p.x)); }

void round_into(const BcdReal& v, ErrorCode status, BcdReal& d) {
    d = v;
    bcd_round12(status, d);
}

}  // namespace

void solver_three_point(const SolverPoint& o1, const SolverPoint& a, const SolverPoint& b, BcdReal& d) {
    const BcdReal s21 = slope(o1, a);
    const BcdReal s41 = slope(o1, b);
    const BcdReal denominator = wp_sub(wp_mul(b.f, s21), wp_mul(a.f, s41));
    const BcdReal width = wp_sub(b.x, a.x);
    // The same point from either end; the end nearer the zero loses less.
    const bool from_b = bcd_mag_less(b.f, a.f);
    const SolverPoint& h = from_b ? b : a;
    const BcdReal step = wp_div(wp_mul(wp_mul(h.f, from_b ? s21 : s41), width), denominator);
    BcdReal r;
    const ErrorCode status = bcd_sub_wp(h.x, step, r);
    round_into(r, status, d);
}

void solver_parabola_root(const SolverPoint& o1, const SolverPoint& a, const SolverPoint& b, bool rising, BcdReal& d) {
    const BcdReal s12 = slope(a, o1);
    const BcdReal s24 = slope(b, a);
    const BcdReal curvature = wp_div(wp_sub(s12, s24), wp_sub(o1.x, b.x));
    const BcdReal k_width = wp_mul(curvature, wp_sub(a.x, b.x));
    // Expand about the end with the smaller |f|.
    const bool about_b = bcd_mag_less(b.f, a.f);
    const SolverPoint& h = about_b ? b : a;
    const BcdReal slope_h = about_b ? wp_sub(s24, k_width) : wp_add(s24, k_width);
    const BcdReal& c = h.f;
    BcdReal step;
    if (bcd_is_zero(curvature)) {
        step = wp_div(c, slope_h);
    } else {
        // r = sqrt|b^2 - 4Kc|; s = 2c / (b + sigma r), or the equal form
        // (b - sigma r) / 2K when b and sigma r would cancel.
        BcdReal four_kc = wp_mul(curvature, c);
        four_kc = wp_add(four_kc, four_kc);
        four_kc = wp_add(four_kc, four_kc);
        BcdReal root = wp_abs(wp_sub(wp_mul(slope_h, slope_h), four_kc));
        bcd_sqrt_wp(root, root);
        if (!rising) bcd_negate(root, root);
        if (!bcd_is_zero(root) && !bcd_same_sign(slope_h, root) && !bcd_is_zero(slope_h)) {
            step = wp_div(wp_sub(slope_h, root), wp_add(curvature, curvature));
        } else {
            step = wp_div(wp_add(c, c), wp_add(slope_h, root));
        }
    }
    BcdReal r;
    const ErrorCode status = bcd_sub_wp(h.x, step, r);
    round_into(r, status, d);
}

void solver_parabola_vertex(const SolverPoint& a, const SolverPoint& b, const SolverPoint& c, BcdReal& d) {
    const BcdReal s_ab = slope(a, b);
    const BcdReal s_bc = slope(b, c);
    const BcdReal curvature = wp_div(wp_sub(s_ab, s_bc), wp_sub(a.x, c.x));
    const BcdReal b_minus_c = wp_sub(b.x, c.x);
    const BcdReal a_minus_b = wp_sub(a.x, b.x);
    // Expand from the nearer neighbour of b.
    BcdReal twice_offset = bcd_mag_less_equal(b_minus_c, a_minus_b) ? wp_add(b_minus_c, wp_div(s_bc, curvature))
                                                                    : wp_sub(wp_div(s_ab, curvature), a_minus_b);
    bcd_half(twice_offset, twice_offset);
    BcdReal r;
    const ErrorCode status = bcd_sub_wp(b.x, twice_offset, r);
    round_into(r, status, d);
}
