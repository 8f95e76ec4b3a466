/*
 * Computes the expected value and status of each operation on plain Num values, which from()
 * copies out of the library's BcdReal. An operation first settles invalid, infinite and zero
 * operands, then builds a raw digit word with add, sub, shl and shr; most pass that word to
 * normalize, which puts the leading digit at D14 and applies the working exponent range of 49999
 * either way. Rounding to 12 digits is a separate step: round12 takes the status of the working
 * result along with its value, because lost digits decide a tie. The functions share no state
 * beyond constants.
 */
#pragma once
// An independent model of the decimal arithmetic for the differential test:
// every routine works digit by digit in plain loops, following the written
// steps of each operation, with none of the word tricks or binary
// conversions of the library. Values are (kind, exponent, 16-digit word).
#include <cstdint>

#include "decimal/bcd_real.h"

namespace ref {

using u64 = std::uint64_t;

// D14 is the units digit when e is 0 and D15 is room for a carry, so 250 is {1, 2,
// 0x0250000000000000}. Operations that align or compare by exponent rely on D14 being nonzero in
// every nonzero operand.
struct Num {
    // 1 and 3 are finite and positive, -1 finite and negative, 2 and -2 infinite; anything else is
    // invalid. Several operations turn a 3 into a plain 1.
    int kind;
    std::int64_t e;
    u64 m;
};

struct Result {
    Num v;
    // 0 for no loss reported, 1 for digits lost, 2 and up for an error code.
    int status;
};

// Positions outside the word read as 0, which is how shl fills with zeros and how an undefined
// shift is avoided. with_dig has no such guard and needs i in 0..15.
inline int dig(u64 w, int i) { return i < 0 || i > 15 ? 0 : static_cast<int>((w >> (4 * i)) & 0xF); }
inline u64 with_dig(u64 w, int i, int d) { return (w & ~(u64{0xF} << (4 * i))) | (static_cast<u64>(d) << (4 * i)); }

// A carry out of D15 is dropped, so callers must leave room for it.
inline u64 add(u64 a, u64 b) {
    u64 r = 0;
    int carry = 0;
    for (int i = 0; i < 16; ++i) {
        int s = dig(a, i) + dig(b, i) + carry;
        carry = s >= 10;
        r = with_dig(r, i, s - 10 * carry);
    }
    return r;
}

// Needs a >= b; otherwise the last borrow is lost and the result wraps around.
inline u64 sub(u64 a, u64 b) {
    u64 r = 0;
    int borrow = 0;
    for (int i = 0; i < 16; ++i) {
        int s = dig(a, i) - dig(b, i) - borrow;
        borrow = s < 0;
        r = with_dig(r, i, s + 10 * borrow);
    }
    return r;
}

inline u64 shl(u64 w, int n) {
    u64 r = 0;
    for (int i = 15; i >= 0; --i) r = with_dig(r, i, dig(w, i - n));
    return r;
}

inline u64 shr(u64 w, int n) {
    u64 r = 0;
    for (int i = 0; i < 16; ++i) r = with_dig(r, i, i + n < 16 ? dig(w, i + n) : 0);
    return r;
}

// Rounds half up on the highest lost digit alone: 1499 shifted by 3 gives 1, since the 4 decides
// and the nines never ripple upward.
inline u64 shr_round(u64 w, int n) {
    if (n == 0) return w;
    const u64 r = shr(w, n);
    return dig(w, n - 1) >= 5 ? add(r, 1) : r;
}

// Rounds up when any lost digit is nonzero. Subtracting such a value truncates the difference: 10
// - 3.5 in whole units becomes 10 - 4 = 6.
inline u64 shr_sticky(u64 w, int n) {
    bool lost = false;
    for (int i = 0; i < n && i < 16; ++i) lost |= dig(w, i) != 0;
    const u64 r = shr(w, n);
    return lost ? add(r, 1) : r;
}

// Adds up the doublings named by the bits of d, so 9 is w + 8w. With w of at most 15 digits even
// 9w fits into 16.
inline u64 mul_digit(u64 w, int d) {
    const u64 m2 = add(w, w), m4 = add(m2, m2), m8 = add(m4, m4);
    u64 r = 0;
    if (d & 1) r = add(r, w);
    if (d & 2) r = add(r, m2);
    if (d & 4) r = add(r, m4);
    if (d & 8) r = add(r, m8);
    return r;
}

// Digit strings compared from the top digit down.
inline int compare(u64 a, u64 b) {
    for (int i = 15; i >= 0; --i)
        if (dig(a, i) != dig(b, i)) return dig(a, i) < dig(b, i) ? -1 : 1;
    return 0;
}

inline bool finite(int k) { return k == 1 || k == -1 || k == 3; }
inline bool infinite(int k) { return k == 2 || k == -2; }
inline bool invalid(int k) { return !finite(k) && !infinite(k); }
inline bool positive(int k) { return k == 1 || k == 3 || k == 2; }
// A finite value is zero when its high word (D15..D8) is.
inline bool zero(const Num& x) { return finite(x.kind) && (x.m >> 32) == 0; }

const Num kZero{1, 0, 0};
const Num kInvalid{0, 0, 0};
// The largest working exponent and fifteen nines. An overflow in normalize changes only the kind
// and keeps its own digits, so not every infinity looks like this.
const Num kPlusInf{2, 49999, 0x0999999999999999ull};
const Num kMinusInf{-2, 49999, 0x0999999999999999ull};

// Marks a loss without overwriting an error code.
inline int inexact(int status) { return status >= 2 ? status : 1; }

// The written steps, then the working range enforced on every result.
inline Result normalize(int status, Num x) {
    if (!finite(x.kind)) return {x, status};
    // A carry in D15 moves down by truncation; the lost digit shows only in the status.
    if (dig(x.m, 15) != 0) {
        if (dig(x.m, 0) != 0) status = inexact(status);
        x.m = shr(x.m, 1);
        x.e += 1;
        if (x.e > 49999) x.kind = positive(x.kind) ? 2 : -2;
        if (x.e < -49999) return {kZero, status};
        return {x, status};
    }
    if (x.m == 0) return {kZero, status};
    // Ends because the word is nonzero and D15 is 0, so some digit must reach D14.
    while (dig(x.m, 14) == 0) {
        x.m = shl(x.m, 1);
        x.e -= 1;
        if (x.e < -49999) return {kZero, status};
    }
    if (x.e < -49999) return {kZero, status};
    if (x.e > 49999) x.kind = positive(x.kind) ? 2 : -2;
    return {x, status};
}

inline Result round12(int status, Num x) {
    if (!finite(x.kind)) return {x, status};
    if (dig(x.m, 15) != 0) {
        x.m = shr_round(x.m, 1);
        x.e += 1;
        // Rounding sixteen nines carries back into D15; the digits are then 1 and zeros, one
        // exponent higher.
        if (dig(x.m, 15) != 0) {
            x.m = shl(1, 14);
            x.e += 1;
        }
    }
    const int g = dig(x.m, 2) * 100 + dig(x.m, 1) * 10 + dig(x.m, 0);
    // D3 is the last digit kept. A tie of exactly 500 goes to the even digit (4 stays, 5 becomes
    // 6), but status 1 forces it up, as after a division that left a remainder.
    const bool up = g > 500 || (g == 500 && (status == 1 || dig(x.m, 3) % 2 == 1));
    if (up) {
        x.m = add(x.m, 0x1000);
        status = inexact(status);
        if (dig(x.m, 15) != 0) {
            x.m = shl(1, 14);
            x.e += 1;
        }
    }
    x.m = x.m & ~u64{0xFFF};
    // Checked after rounding, since the carry can raise the exponent: twelve nines and a guard of
    // 500 at exponent 499 become infinity.
    if (x.e > 499) return {x.kind == -1 ? kMinusInf : kPlusInf, status};
    if (x.e < -499) return {kZero, status};
    return {x, status};
}

inline int negated(int k) {
    if (k == 1 || k == 3) return -1;
    if (k == -1) return 1;
    if (infinite(k)) return -k;
    return k;
}

// Returns false and leaves r unset when both operands are finite. Infinities of opposite sign give
// the invalid value.
inline bool add_special(const Num& x, const Num& y, Num& r) {
    if (finite(x.kind) && finite(y.kind)) return false;
    if (invalid(x.kind) || invalid(y.kind)) r = kInvalid;
    else if (infinite(x.kind) && finite(y.kind)) r = x;
    else if (finite(x.kind)) r = y;
    else if (x.kind == y.kind) r = x;
    else r = kInvalid;
    return true;
}

inline Result add_wp(const Num& x, const Num& y) {
    Num r;
    if (add_special(x, y, r)) return {r, 0};
    if (zero(x)) return {zero(y) ? kZero : y, 0};
    if (zero(y)) return {x, 0};
    const bool xneg = x.kind < 0, yneg = y.kind < 0;
    if (xneg == yneg) {
        Num s{x.kind, 0, 0};
        if (x.e == y.e) {
            s.e = x.e;
            s.m = add(x.m, y.m);
        } else {
            const Num& big = x.e > y.e ? x : y;
            const Num& small = x.e > y.e ? y : x;
            const std::int64_t d = big.e - small.e;
            // At a distance of 15 the smaller operand can still round to one unit in D0; beyond
            // that it adds nothing but the inexact status.
            if (d > 15) return {Num{x.kind, big.e, big.m}, 1};
            s.e = big.e;
            s.m = add(big.m, shr_round(small.m, static_cast<int>(d)));
        }
        return normalize(0, s);
    }
    if (x.e == y.e) {
        const bool x_big = compare(x.m, y.m) >= 0;
        const Num& big = x_big ? x : y;
        const Num& small = x_big ? y : x;
        return normalize(0, Num{big.kind, big.e, sub(big.m, small.m)});
    }
    const Num& big = x.e > y.e ? x : y;
    const Num& small = x.e > y.e ? y : x;
    const std::int64_t n = big.e - small.e - 1;
    // Moving the larger operand up into D15 saves one more digit of the smaller. For 1 - 0.1 the
    // distance n becomes 0, and 10 - 1 leaves 9 at exponent -1.
    Num shifted{big.kind, big.e - 1, shl(big.m, 1)};
    if (n > 15) return normalize(1, shifted);
    shifted.m = sub(shifted.m, shr_round(small.m, static_cast<int>(n)));
    return normalize(0, shifted);
}

inline Result sub_wp(const Num& x, Num y) {
    y.kind = negated(y.kind);
    return add_wp(x, y);
}

inline Result add_trunc(const Num& x, const Num& y) {
    Num r;
    if (add_special(x, y, r)) return {r, 0};
    if (zero(x)) return {zero(y) ? kZero : y, 0};
    if (zero(y)) return {x, 0};
    // Comparing exponents first is valid only because both operands are nonzero and normalized.
    const bool x_big = x.e > y.e || (x.e == y.e && compare(x.m, y.m) >= 0);
    Num big = x_big ? x : y;
    const Num& small = x_big ? y : x;
    Num s{big.kind, big.e, 0};
    int status = 0;
    if ((big.kind < 0) == (small.kind < 0)) {
        const std::int64_t d = big.e - small.e;
        if (d > 15) {
            s.m = big.m;
            status = 1;
        } else {
            s.m = add(big.m, shr(small.m, static_cast<int>(d)));
        }
    } else {
        if (big.e != small.e) {
            big.m = shl(big.m, 1);
            big.e -= 1;
        }
        const std::int64_t d = big.e - small.e;
        s.e = big.e;
        if (d > 15) {
            s.m = big.m;
            status = 1;
        } else {
            // The sticky shift rounds the subtracted part up, so the difference is truncated
            // toward zero.
            s.m = sub(big.m, shr_sticky(small.m, static_cast<int>(d)));
        }
    }
    Result out = normalize(status, s);
    // Replaces the leftover digits and exponent of an overflow with the full infinity constant;
    // add_wp leaves them.
    if (infinite(out.v.kind)) out.v = out.v.kind > 0 ? kPlusInf : kMinusInf;
    return out;
}

inline Result sub_trunc(const Num& x, Num y) {
    y.kind = negated(y.kind);
    return add_trunc(x, y);
}

inline Result mul_wp(const Num& x, const Num& y) {
    if (invalid(x.kind) || invalid(y.kind)) return {kInvalid, 0};
    const bool neg = (x.kind < 0) != (y.kind < 0);
    if (infinite(x.kind) || infinite(y.kind)) {
        if ((infinite(x.kind) && zero(y)) || (infinite(y.kind) && zero(x))) return {kInvalid, 6};
        Num r = infinite(x.kind) ? x : y;
        r.kind = neg ? -2 : 2;
        return {r, 0};
    }
    if (zero(x) || zero(y)) return {kZero, 0};
    u64 acc = 0;
    int sticky = 0;
    // Works from the lowest digit of x, dropping one digit of the sum before each addition. The
    // sum stays below 10^15 + 9 * 10^15, so it fits 16 digits; sticky remembers any nonzero digit
    // dropped.
    for (int i = 0; i <= 14; ++i) {
        if (dig(acc, 0) != 0) sticky = 1;
        acc = shr(acc, 1);
        acc = add(acc, mul_digit(y.m, dig(x.m, i)));
    }
    return normalize(sticky, Num{neg ? -1 : 1, x.e + y.e, acc});
}

inline Result div_wp(const Num& x, const Num& y) {
    if (invalid(x.kind) || invalid(y.kind)) return {kInvalid, 0};
    const bool neg = (x.kind < 0) != (y.kind < 0);
    if (infinite(x.kind)) {
        if (infinite(y.kind)) return {kInvalid, 7};
        Num r = x;
        r.kind = neg ? -2 : 2;
        return {r, 0};
    }
    if (infinite(y.kind)) return {kZero, 0};
    if (zero(y)) {
        if (zero(x)) return {kInvalid, 5};
        return {x.kind < 0 ? kMinusInf : kPlusInf, 4};
    }
    if (zero(x)) return {kZero, 0};
    std::int64_t e = x.e - y.e;
    u64 rem = x.m;
    // Scaling the dividend makes the first quotient digit nonzero. 1 / 3 starts as 10 / 3 with
    // exponent -1 and yields fifteen threes, with a remainder that sets status 1.
    if (compare(x.m, y.m) < 0) {
        rem = shl(rem, 1);
        e -= 1;
    }
    u64 q = 0;
    for (int i = 0; i < 15; ++i) {
        q = shl(q, 1);
        while (compare(rem, y.m) >= 0) {
            rem = sub(rem, y.m);
            q = add(q, 1);
        }
        rem = shl(rem, 1);
    }
    return normalize(rem != 0 ? 1 : 0, Num{neg ? -1 : 1, e, q});
}

inline Result half(const Num& x) {
    if (invalid(x.kind)) return {kInvalid, 0};
    if (!finite(x.kind) || zero(x)) return {x, 0};
    // Halves by multiplying by 5 and dividing by 10. 3 gives 15, shifted back to 1.5 at the same
    // exponent; 1 gives 5, which only lowers the exponent.
    const u64 m2 = add(x.m, x.m), m4 = add(m2, m2), m5 = add(m4, x.m);
    Num r{x.kind == 3 ? 1 : x.kind, x.e, m5};
    int status = 0;
    if (dig(m5, 15) != 0) {
        status = dig(m5, 0) != 0;
        r.m = shr(m5, 1);
    } else {
        r.e -= 1;
        if (r.e < -49999) return {kZero, status};
    }
    return {r, status};
}

inline Result twice(const Num& x) {
    if (invalid(x.kind)) return {kInvalid, 0};
    if (!finite(x.kind) || zero(x)) return {x, 0};
    Num r{x.kind == 3 ? 1 : x.kind, x.e, add(x.m, x.m)};
    int status = 0;
    if (dig(r.m, 15) != 0) {
        status = dig(r.m, 0) != 0;
        r.m = shr(r.m, 1);
        r.e += 1;
        if (r.e > 49999) r.kind = r.kind > 0 ? 2 : -2;
    }
    return {r, status};
}

inline bool mag_less(const Num& x, const Num& y) {
    // Zeros come first because their exponent of 0 would rank them above 0.001.
    if (zero(y)) return false;
    if (zero(x)) return true;
    if (x.e != y.e) return x.e < y.e;
    return compare(x.m, y.m) < 0;
}

// The result takes the sign of y: -7 mod 3 leaves 1, then 3 - 1 = 2. A zero divisor returns x.
inline Result mod(const Num& x, const Num& y) {
    if (!finite(x.kind) || !finite(y.kind)) return {kInvalid, 0};
    const Num plain_x{x.kind == 3 ? 1 : x.kind, x.e, x.m};
    if (zero(x) || zero(y)) return {plain_x, 0};
    const bool differ = (x.kind < 0) != (y.kind < 0);
    if (mag_less(x, y)) return differ ? add_trunc(x, y) : Result{plain_x, 0};
    std::int64_t count = x.e - y.e;
    u64 rem = x.m;
    if (compare(rem, y.m) < 0) {
        rem = shl(rem, 1);
        count -= 1;
    }
    // Long division keeping only the remainder, so no digits are lost. 100 mod 7 runs 10 to 3,
    // then 30 to 2. No shift follows the last round, which leaves rem on the scale of y.e.
    for (std::int64_t i = 0; i <= count; ++i) {
        while (compare(rem, y.m) >= 0) rem = sub(rem, y.m);
        if (i < count) rem = shl(rem, 1);
    }
    if (differ && rem != 0) rem = sub(y.m, rem);
    return normalize(0, Num{y.kind == 3 ? 1 : y.kind, y.e, rem});
}

inline Num round_digits(const Num& x, int n, unsigned flags) {
    if (!finite(x.kind)) return x;
    Num v = x;
    for (;;) {
        // Flag 1 makes n a count of significant digits, otherwise of decimals; flag 2 truncates.
        // 2.345 with n = 2 keeps 3 digits, and the lost 5 gives 2.35.
        const std::int64_t kept = (flags & 1) ? n : v.e + n + 1;
        if (kept > 14) break;
        if (kept < 0) return kZero;
        const int lowest_kept = 15 - static_cast<int>(kept);
        const int first_lost = dig(v.m, lowest_kept - 1);
        for (int i = 0; i < lowest_kept; ++i) v.m = with_dig(v.m, i, 0);
        if (!(flags & 2) && first_lost >= 5) {
            const int d15_before = dig(v.m, 15);
            v.m = add(v.m, shl(1, lowest_kept));
            // A carry into D15 makes the number one digit longer, so the kept digits are counted
            // again from the new exponent: 9.99 to one decimal becomes 10.0.
            if (dig(v.m, 15) != d15_before) {
                v = normalize(0, v).v;
                continue;
            }
        }
        break;
    }
    return v.m == 0 ? kZero : v;
}

inline Num int_part(const Num& x) {
    if (!finite(x.kind)) return x;
    Num r = x;
    if (r.kind == 3) r.kind = 1;
    // The number of fraction digits: 12.5 has exponent 1, so D12 to D0 are cleared. Above 14 the
    // value is below 1 and becomes zero.
    const std::int64_t k = 14 - x.e;
    if (k <= 0) return r;
    if (k > 14) return kZero;
    for (int i = 0; i < k; ++i) r.m = with_dig(r.m, i, 0);
    return r;
}

inline Result frac_part(const Num& x) {
    if (infinite(x.kind)) return {kZero, 0};
    if (!finite(x.kind)) return {x, 0};
    Num r = x;
    if (r.kind == 3) r.kind = 1;
    if (x.e >= 14) return {kZero, 0};
    if (x.e < 0) return {r, 0};
    // Shifts the integer digits out and clears the one left in D15: 12.5 moves by two, leaving 5
    // at exponent -1. normalize then strips leading zeros, as for 12.05.
    r.m = with_dig(shl(x.m, static_cast<int>(x.e) + 1), 15, 0);
    r.e = -1;
    return normalize(0, r);
}

inline bool is_integer(const Num& x) {
    if (invalid(x.kind)) return false;
    if (infinite(x.kind)) return true;
    if (x.e > 14) return true;
    if (x.e < 0) return false;
    for (int i = 0; i < 14 - x.e; ++i)
        if (dig(x.m, i) != 0) return false;
    return true;
}

inline int parity_sign(const Num& x) {
    if (!finite(x.kind)) return 0;
    // Below 1 the integer part is 0, and above exponent 14 the units digit lies past the stored
    // digits and is 0, so both count as even. Otherwise the units digit decides: 13 gives -1.
    if (x.e < 0 || x.e > 14) return 1;
    return dig(x.m, static_cast<int>(14 - x.e)) % 2 ? -1 : 1;
}

inline Num from(const BcdReal& x) { return Num{x.kind, x.exponent, bcd_mantissa(x)}; }

}  // namespace ref
