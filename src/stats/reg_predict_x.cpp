/*
 * Inverts a fitted model to find X from Y. The model and operands are checked first; the quadratic
 * then goes to the root solver, while the other models run as a chain of steps that skips the rest
 * after a failure. The result is rounded once, at the end.
 */
#include "decimal/bcd_arith.h"
#include "decimal/bcd_math.h"
#include "reg_predict_common.h"

ErrorCode regPredictX(RegModel model, const RegCoefficients& k, const BcdReal& y, const Interruption& interrupt,
                      BcdReal& x) {
    // k.c stands last so that a count of 3 leaves it unchecked for models without it.
    const BcdReal* operands[] = {&k.a, &k.b, &y, &k.c};
    const int used = model == REG_QUADRATIC ? 4 : 3;
    if (model < REG_LINEAR || model > REG_QUADRATIC) return reg_finish(ERR_INVALID_INPUT, BCD_INVALID, x);
    if (const ErrorCode e = reg_operands_check(operands, used); e != ERR_NONE) return reg_finish(e, BCD_INVALID, x);
    if (model == REG_QUADRATIC) return reg_quadratic_x(k, y, interrupt, x);
    BcdReal r, t, u;
    RegSteps s;
    switch (model) {
        case REG_LINEAR:  // (Y - b)/a
            s.then([&] { return bcd_sub_wp(y, k.b, t); }).then([&] { return bcd_div_wp(t, k.a, r); });
            break;
        case REG_LOGARITHMIC:  // e^((Y - b)/a)
            s.then([&] { return bcd_sub_wp(y, k.b, t); }).then([&] { return bcd_div_wp(t, k.a, t); }).then([&] {
                return bcd_exp(t, r);
            });
            break;
        case REG_EXPONENTIAL:  // ln(Y/b)/a
            s.then([&] { return bcd_div_wp(y, k.b, t); }).then([&] { return bcd_ln(t, t); }).then([&] {
                return bcd_div_wp(t, k.a, r);
            });
            break;
        case REG_POWER:  // (Y/b)^(1/a)
            // Taking the a-th root avoids rounding 1/a first: Y = 18, b = 2, a = 2 gives t = 9,
            // then 3.
            s.then([&] { return bcd_div_wp(y, k.b, t); }).then([&] { return bcd_root(t, k.a, r); });
            break;
        case REG_BASE_POWER:  // ln(Y/b)/ln a
            // ln a needs its own u because t still holds ln(Y/b).
            s.then([&] { return bcd_div_wp(y, k.b, t); })
                .then([&] { return bcd_ln(t, t); })
                .then([&] { return bcd_ln(k.a, u); })
                .then([&] { return bcd_div_wp(t, u, r); });
            break;
        case REG_INVERSE:  // a/(Y - b)
            s.then([&] { return bcd_sub_wp(y, k.b, t); }).then([&] { return bcd_div_wp(k.a, t, r); });
            break;
        case REG_QUADRATIC: break;
    }
    // After a failure r may never have been set, so BCD_INVALID goes in its place.
    return reg_finish(s.status, s.ok() ? r : BCD_INVALID, x);
}
