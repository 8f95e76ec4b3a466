/*
 * Builds a model's (u, v) pairs by choosing a source column for each side, transforming it on
 * first use, then copying the two side by side. The transformed columns stay in RegColumns, so
 * later models reuse them.
 */
#include "decimal/bcd_arith.h"
#include "decimal/bcd_math.h"
#include "reg_line.h"

namespace {

using Transform = ErrorCode (*)(const BcdReal&, BcdReal&);

ErrorCode reciprocal(const BcdReal& x, BcdReal& r) { return bcd_div_wp(BCD_ONE, x, r); }

void form(const BcdReal* from, int count, Transform f, BcdReal* to, bool& done) {
    // The flag records only that the column was formed, so one RegColumns must keep the same items
    // throughout.
    if (done) return;
    for (int k = 0; k < count; ++k)
        if (error_is_failure(f(from[k], to[k]))) to[k] = BCD_INVALID;
    done = true;
}

const BcdReal* u_column(RegColumns& c, RegModel model) {
    const StatPairs& items = *c.items;
    switch (model) {
        case REG_LOGARITHMIC:
        case REG_POWER: form(items.first, items.count, bcd_ln, c.ln_x, c.have_ln_x); return c.ln_x;
        case REG_INVERSE: form(items.first, items.count, reciprocal, c.inverse_x, c.have_inverse_x); return c.inverse_x;
        default: return items.first;
    }
}

const BcdReal* v_column(RegColumns& c, RegModel model) {
    const StatPairs& items = *c.items;
    switch (model) {
        case REG_EXPONENTIAL:
        case REG_POWER:
        case REG_BASE_POWER: form(items.second, items.count, bcd_ln, c.ln_y, c.have_ln_y); return c.ln_y;
        default: return items.second;
    }
}

}  // namespace

// uv must not be *columns.items: untransformed columns point straight into it, and later models
// read them again.
void reg_line_data(RegColumns& columns, RegModel model, StatPairs& uv) {
    const BcdReal* u = u_column(columns, model);
    const BcdReal* v = v_column(columns, model);
    uv.count = columns.items->count;
    for (int k = 0; k < uv.count; ++k) {
        // X = -1, Y = 2 stays (-1, 2) for REG_LINEAR, but ln X fails for REG_POWER and both become
        // invalid.
        if (bcd_is_finite(u[k]) && bcd_is_finite(v[k])) {
            uv.first[k] = u[k];
            uv.second[k] = v[k];
        } else {
            uv.first[k] = uv.second[k] = BCD_INVALID;
        }
    }
}
