// Natural and common logarithms and ln(1 + x) on the kernel L(w) = -ln(1 - w).
#include "decimal/bcd_math.h"
#include "math_log_kernel.h"

namespace {

using namespace bcd_math;

// The cases every logarithm shares: true when r and the status are final.
bool log_special(const BcdReal& x, BcdReal& r, ErrorCode& status) {
    status = ERR_NONE;
    if (bcd::is_invalid_kind(x.kind) || x.kind == KIND_PLUS_INF) {
        r = x;
        return true;
    }
    if (x.kind < 0) {
        r = BCD_INVALID;
        status = ERR_LN_NEG;
        return true;
    }
    if (x.hi == 0) {
        r = BCD_MINUS_INF;
        status = ERR_LN_ZERO;
        return true;
    }
    return false;
}

}  // namespace

ErrorCode bcd_ln(const BcdReal& x, BcdReal& r) {
    ErrorCode status;
    if (log_special(x, r, status)) return status;
    // The kernel below takes the digits as they stand.
    if (bcd::needs_canonical_copy(x)) [[unlikely]]
        return bcd_ln(bcd::normalized_copy(x), r);
    const u64 m = mant(x);
    const std::int32_t e = x.exponent;
    if (e == 0) {
        if (m == kE14) {
            r = BCD_ZERO;
            return ERR_NONE;
        }
        BcdReal w;  // (m - 1) / m
        div_words(false, m - kE14, 0, m, 0, w);
        log_kernel(mant(w), w.exponent, false, r);
        return ERR_INEXACT;
    }
    // ln x = (e + 1) ln 10 - L(1 - m/10), where 1 - m/10 is the ten's
    // complement of the mantissa one digit down.
    const u64 n = kOne15 - m;
    const int d = digits(n);
    const u64 wm = n * P10[15 - d];
    const std::int32_t we = d - 16;
    if (e == -1) {  // no exponent part: keep all the kernel's digits
        log_kernel(wm, we, true, r);
        return ERR_INEXACT;
    }
    const u64 l = log_kernel_fixed(wm, we);
    const std::int64_t k = static_cast<std::int64_t>(e) + 1;
    if (k > 0) return put_round(false, static_cast<u128>(k) * kLn10Fixed14 - l, -14, r);
    return put_round(true, static_cast<u128>(-k) * kLn10Fixed14 + l, -14, r);
}

ErrorCode bcd_ln1p(const BcdReal& x, BcdReal& r) {
    if (bcd::is_invalid_kind(x.kind) || x.kind == KIND_PLUS_INF) {
        r = x;
        return ERR_NONE;
    }
    if (x.kind == KIND_MINUS_INF) {
        r = BCD_INVALID;
        return ERR_LN_NEG;
    }
    if (x.hi == 0) {
        r = BCD_ZERO;
        return ERR_NONE;
    }
    // The kernel below takes the digits as they stand.
    if (bcd::needs_canonical_copy(x)) [[unlikely]]
        return bcd_ln1p(bcd::normalized_copy(x), r);
    if (x.exponent >= -1) {
        BcdReal y;
        bcd_add_trunc(BCD_ONE, x, y);
        if (x.kind == KIND_NEGATIVE && x.exponent >= 0) {
            if (y.hi == 0) {
                r = BCD_MINUS_INF;
                return ERR_LN_ZERO;
            }
            r = BCD_INVALID;
            return ERR_LN_NEG;
        }
        return bcd_ln(y, r);
    }
    const u64 m = mant(x);
    if (x.kind == KIND_NEGATIVE) {
        log_kernel(m, x.exponent, true, r);
        return ERR_INEXACT;
    }
    BcdReal one_plus, w;  // w = x / (1 + x) turns ln(1 + x) into L(w)
    bcd_add_wp(BCD_ONE, x, one_plus);
    bcd_div_wp(x, one_plus, w);
    log_kernel(mant(w), w.exponent, false, r);
    return ERR_INEXACT;
}

ErrorCode bcd_log10(const BcdReal& x, BcdReal& r) {
    ErrorCode status;
    if (log_special(x, r, status)) return status;
    if (x.exponent == 1 && bcd_mantissa(x) == bcd::kOneAtD14) {
        r = BCD_ONE;
        return ERR_NONE;
    }
    BcdReal ln;
    status = bcd_ln(x, ln);
    if (status == ERR_NONE) {  // ln 1 = 0
        r = ln;
        return ERR_NONE;
    }
    bcd_div_wp(ln, kLn10Real, r);
    return ERR_INEXACT;
}
