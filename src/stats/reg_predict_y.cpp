/*
 * Evaluates a fitted model at X, with the same checks and finishing as the inverse prediction.
 * Each model is a chain of working-precision steps that passes its intermediate value along in t
 * and leaves the last one in r, the quadratic included, so no solver or interruption is needed
 * here.
 */
#include "decimal/bcd_arith.h"
#include "decimal/bcd_math.h"
#include "reg_predict_common.h"

ErrorCode regPredictY(RegModel model, const RegCoefficients& k, const BcdReal& x, BcdReal& y) {
    const BcdReal* operands[] = {&k.a, &k.b, &x, &k.c};
    const int used = model == REG_QUADRATIC ? 4 : 3;
    if (model < REG_LINEAR || model > REG_QUADRATIC) return reg_finish(ERR_INVALID_INPUT, BCD_INVALID, y);
    // The first bad operand in the order a, b, X, c decides the code returned.
    if (const ErrorCode e = reg_operands_check(operands, used); e != ERR_NONE) return reg_finish(e, BCD_INVALID, y);
    BcdReal r, t;
    RegSteps s;
    switch (model) {
        case REG_LINEAR:  // a·X + b
            s.then([&] { return bcd_mul_wp(k.a, x, t); }).then([&] { return bcd_add_wp(t, k.b, r); });
            break;
        case REG_LOGARITHMIC:  // a·ln X + b
            s.then([&] { return bcd_ln(x, t); }).then([&] { return bcd_mul_wp(k.a, t, t); }).then([&] {
                return bcd_add_wp(t, k.b, r);
            });
            break;
        case REG_EXPONENTIAL:  // b·e^(a·X)
            s.then([&] { return bcd_mul_wp(k.a, x, t); }).then([&] { return bcd_exp(t, t); }).then([&] {
                return bcd_mul_wp(k.b, t, r);
            });
            break;
        case REG_POWER:  // b·X^a
            s.then([&] { return bcd_pow(x, k.a, t); }).then([&] { return bcd_mul_wp(k.b, t, r); });
            break;
        case REG_BASE_POWER:  // b·a^X
            // Base and exponent swap places against REG_POWER: with a = 2, b = 3, X = 3 this gives
            // 3·8 = 24, the other 3·9 = 27.
            s.then([&] { return bcd_pow(k.a, x, t); }).then([&] { return bcd_mul_wp(k.b, t, r); });
            break;
        case REG_INVERSE:  // a/X + b
            s.then([&] { return bcd_div_wp(k.a, x, t); }).then([&] { return bcd_add_wp(t, k.b, r); });
            break;
        // Nested form saves a multiplication: a = 2, b = 3, c = 4, X = 5 runs 10, 13, 65, 69.
        case REG_QUADRATIC:  // (a·X + b)·X + c
            s.then([&] { return bcd_mul_wp(k.a, x, t); })
                .then([&] { return bcd_add_wp(t, k.b, t); })
                .then([&] { return bcd_mul_wp(t, x, t); })
                .then([&] { return bcd_add_wp(t, k.c, r); });
            break;
    }
    return reg_finish(s.status, s.ok() ? r : BCD_INVALID, y);
}
