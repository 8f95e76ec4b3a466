#pragma once
// Arithmetic, rounding, comparisons and integer/fraction parts of BcdReal.
// Results go through a reference that may alias an operand. _wp forms keep
// 15 digits and working exponents; the plain forms round once with
// bcd_round12. ERR_INEXACT (1) is a sticky "digits were lost" flag.
#include "decimal/bcd_real.h"

ErrorCode bcd_normalize(ErrorCode status, BcdReal& x);
ErrorCode bcd_round12(ErrorCode status, BcdReal& x);

ErrorCode bcd_add_wp(const BcdReal& x, const BcdReal& y, BcdReal& r);
ErrorCode bcd_sub_wp(const BcdReal& x, const BcdReal& y, BcdReal& r);
ErrorCode bcd_mul_wp(const BcdReal& x, const BcdReal& y, BcdReal& r);
ErrorCode bcd_div_wp(const BcdReal& x, const BcdReal& y, BcdReal& r);

ErrorCode bcd_add(const BcdReal& x, const BcdReal& y, BcdReal& r);
ErrorCode bcd_sub(const BcdReal& x, const BcdReal& y, BcdReal& r);
ErrorCode bcd_mul(const BcdReal& x, const BcdReal& y, BcdReal& r);
ErrorCode bcd_div(const BcdReal& x, const BcdReal& y, BcdReal& r);

// Alignment never rounds up: the result's magnitude never exceeds the exact one.
ErrorCode bcd_add_trunc(const BcdReal& x, const BcdReal& y, BcdReal& r);
ErrorCode bcd_sub_trunc(const BcdReal& x, const BcdReal& y, BcdReal& r);

ErrorCode bcd_half(const BcdReal& x, BcdReal& r);
ErrorCode bcd_double(const BcdReal& x, BcdReal& r);

ErrorCode bcd_negate(const BcdReal& x, BcdReal& r);
void bcd_abs(BcdReal& x);

ErrorCode bcd_int_part(const BcdReal& x, BcdReal& r);
ErrorCode bcd_frac_part(const BcdReal& x, BcdReal& r);
ErrorCode bcd_ceil(const BcdReal& x, BcdReal& r);
ErrorCode bcd_mod(const BcdReal& x, const BcdReal& y, BcdReal& r);

// flags for bcd_round_digits
constexpr unsigned BCD_ROUND_SIGNIFICANT = 1;  // n counts significant digits, else decimals
constexpr unsigned BCD_ROUND_TRUNCATE = 2;  // cut instead of rounding half away from zero
void bcd_round_digits(const BcdReal& x, int n, unsigned flags, BcdReal& r);
// As bcd_round_digits, but n < 0 copies x unrounded.
void bcd_round_digits_or_copy(const BcdReal& x, int n, unsigned flags, BcdReal& r);

void bcd_next_toward(BcdReal& x, bool up);
void bcd_zero_if_negligible(BcdReal& x, const BcdReal& reference);

ErrorCode bcd_min(const BcdReal& x, const BcdReal& y, BcdReal& r);
ErrorCode bcd_max(const BcdReal& x, const BcdReal& y, BcdReal& r);

bool bcd_less(const BcdReal& x, const BcdReal& y);
bool bcd_less_equal(const BcdReal& x, const BcdReal& y);
bool bcd_equal(const BcdReal& x, const BcdReal& y);
bool bcd_not_equal(const BcdReal& x, const BcdReal& y);
bool bcd_mag_less(const BcdReal& x, const BcdReal& y);
bool bcd_mag_less_equal(const BcdReal& x, const BcdReal& y);
bool bcd_same_sign(const BcdReal& x, const BcdReal& y);
bool bcd_is_integer(const BcdReal& x);
int bcd_parity_sign(const BcdReal& x);
