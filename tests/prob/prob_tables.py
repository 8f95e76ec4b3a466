"""The constants and coefficient tables of the probability engine against
mpmath, read from the sources as written.

Known constants (sqrt(2 pi), e^-2, 1/2 ln(2 pi), the working-range limits,
the exact Stirling coefficients of Gamma's short correction, the leading
Taylor coefficients of 1/Gamma(1 + t)) must match to within one unit of
their last written digit. The fitted tables (rational and polynomial
approximations) are checked by what they approximate, on a dense grid of
their ranges: each must reach the accuracy listed in FITS, so a wrong digit
that matters at that accuracy fails.

Usage: prob_tables.py SOURCE_DIR (src/prob). Exits 77 when mpmath is
missing."""
import glob
import os
import re
import sys

try:
    import mpmath
    from mpmath import mp, mpf
except ImportError:
    print("mpmath is not available: skipped")
    sys.exit(77)

mp.dps = 40

LITERAL = r'bcd_literal\("([^"]+)"\)'


def read_sources(folder):
    tables, constants = {}, {}
    for path in glob.glob(os.path.join(folder, "**", "*.*"), recursive=True):
        if not path.endswith((".cpp", ".h")):
            continue
        text = open(path).read()
        for name, body in re.findall(r"constexpr std::array (k\w+) = \{(.*?)\};", text, re.S):
            tables[name] = re.findall(LITERAL, body)
        for name, value in re.findall(r"constexpr BcdReal (k\w+) = " + LITERAL, text):
            constants[name] = value
        for value in re.findall(r"same_value\(PROB_HALF_LN_TWO_PI, " + LITERAL, text):
            constants["PROB_HALF_LN_TWO_PI"] = value
    return tables, constants


def last_digit_unit(text):
    """One unit in the last written digit of a decimal literal."""
    mantissa, _, exponent = text.upper().partition("E")
    decimals = len(mantissa.split(".")[1]) if "." in mantissa else 0
    return mpf(10) ** (int(exponent or 0) - decimals)


def stirling_coefficients(count):
    """The asymptotic series of Gamma(x) sqrt(x) e^x / (sqrt(2 pi) x^x) in 1/x."""
    exact = [mpf(1) / 12, mpf(1) / 288, mpf(-139) / 51840, mpf(-571) / 2488320,
             mpf(163879) / 209018880, mpf(5246819) / 75246796800]
    return exact[:count]


def reciprocal_gamma_taylor(count):
    return mpmath.taylor(lambda t: 1 / mpmath.gamma(1 + t), 0, count - 1)


def horner(coefficients, x):
    value = mpf(0)
    for c in coefficients:
        value = value * x + c
    return value


def monic(coefficients, x):
    return horner([mpf(1)] + list(coefficients), x)


def grid(lo, hi, n=400):
    return [lo + (hi - lo) * mpf(i) / n for i in range(n + 1)]


def quantile_tail(c, d, t):
    v = 1 / t
    return t - mpmath.log(t) / t - v * horner(c, v) / monic(d, v)


def fits(t):
    """Each fitted table: (description, worst error on its range, bound)."""
    mp_ = lambda s: [mpf(x) for x in s]
    G1, G2, G3, G4, L1, L2, L3 = (mp_(t[k]) for k in ("kG1", "kG2", "kG3", "kG4", "kL1", "kL2", "kL3"))
    sqrt2pi = mpmath.sqrt(2 * mpmath.pi)
    out = []
    out.append(("G1: 1/Gamma(1+t), 0 <= t <= 1/32",
                max(abs(horner(G1, x) - 1 / mpmath.gamma(1 + x)) for x in grid(mpf(0), mpf(1) / 32)), "2E-17"))
    out.append(("G2/G3: Gamma(2+t), 0 <= t < 1",
                max(abs(horner(G2, x) / horner(G3, x) / mpmath.gamma(2 + x) - 1) for x in grid(mpf(0), mpf(1))),
                "1E-15"))
    correction = lambda x: mpmath.gamma(x) / (sqrt2pi * x ** (x - mpf("0.5")) * mpmath.exp(-x))
    out.append(("G4: Stirling correction of Gamma, 13 < x <= 1024",
                max(abs(1 + horner(G4, 1 / x) / x - correction(x)) for x in
                    [mpf(13) * (mpf(1024) / 13) ** (mpf(i) / 300) for i in range(301)]), "5E-18"))
    log_correction = lambda x: mpmath.loggamma(x) - ((x - mpf("0.5")) * mpmath.log(x) - x + mpmath.log(sqrt2pi))
    out.append(("L1: Stirling correction of ln Gamma, x >= 13",
                max(abs(horner(L1, 1 / x ** 2) / x - log_correction(x)) for x in
                    [mpf(13) * mpf(10) ** (mpf(i) / 30) for i in range(301)]), "5E-18"))
    out.append(("L2/L3: ln Gamma(2+t), 0 <= t < 1",
                max(abs(x * horner(L2, x) / monic(L3, x) - mpmath.loggamma(2 + x)) for x in grid(mpf(0), mpf(1))),
                "2E-15"))
    C1, D1 = mp_(t["kC1"]), mp_(t["kD1"])
    q_lo, q_hi = mpmath.exp(-2), 1 - mpmath.exp(-2)
    def central(q):
        u = q - mpf("0.5")
        r = u * u
        return sqrt2pi * (u + u * r * horner(C1, r) / monic(D1, r))
    out.append(("C1/D1: normal quantile, e^-2 < p < 1 - e^-2",
                max(abs(central(q) - mpmath.sqrt(2) * mpmath.erfinv(2 * q - 1)) for q in grid(q_lo, q_hi)), "3E-15"))
    # Tails in t = sqrt(-2 ln q): the quantile's magnitude is exact here.
    for c, d, lo, hi, bound in (("kC2", "kD2", 2, 8, "1E-15"), ("kC3", "kD3", 8, 32, "1E-16"),
                                ("kC4", "kD4", 32, 48, "5E-18")):
        def exact(tt):
            q = mpmath.exp(-tt * tt / 2)
            return -mpmath.findroot(lambda z: mpmath.ncdf(z) - q, -tt + mpmath.log(tt) / tt)
        worst = max(abs(quantile_tail(mp_(t[c]), mp_(t[d]), tt) / exact(tt) - 1) for tt in grid(mpf(lo), mpf(hi), 60))
        out.append(("%s/%s: normal quantile tail, %d <= t < %d" % (c[1:], d[1:], lo, hi), worst, bound))
    return out


def main():
    tables, constants = read_sources(sys.argv[1])
    failures = []
    checks = [0]

    def exact(name, value, text):
        checks[0] += 1
        err = abs(mpf(text) - value)
        ok = err <= last_digit_unit(text)
        print("%-28s %-22s %s" % (name, text, "ok" if ok else "FAIL: exact %s" % mpmath.nstr(value, 20)))
        if not ok:
            failures.append(name)

    exact("kSqrtTwoPi", mpmath.sqrt(2 * mpmath.pi), constants["kSqrtTwoPi"])
    exact("kInvSqrtTwoPi", 1 / mpmath.sqrt(2 * mpmath.pi), constants["kInvSqrtTwoPi"])
    exact("kLowerSplit (e^-2)", mpmath.exp(-2), constants["kLowerSplit"])
    exact("kUpperSplit (1 - e^-2)", 1 - mpmath.exp(-2), constants["kUpperSplit"])
    exact("PROB_HALF_LN_TWO_PI", mpmath.log(2 * mpmath.pi) / 2, constants["PROB_HALF_LN_TWO_PI"])
    exact("kUnderflowLimit (-49999 ln 10)", -49999 * mpmath.log(10), constants["kUnderflowLimit"])
    exact("kFrontFactorLimit (50000 ln 10)", 50000 * mpmath.log(10), constants["kFrontFactorLimit"])
    exact("kSmallArgumentLimit (1/32)", mpf(1) / 32, constants["kSmallArgumentLimit"])
    exact("kFiveSixths", mpf(5) / 6, constants["kFiveSixths"])
    # Gamma(limit) = 1E5000: the limit is written with 11 correct digits.
    limit = mpf(constants["kGammaOverflowLimit"])
    root = mpmath.findroot(lambda x: mpmath.loggamma(x) - 5000 * mpmath.log(10), limit)
    ok = abs(limit / root - 1) < mpf("1E-10")
    print("%-28s %-22s %s" % ("kGammaOverflowLimit", constants["kGammaOverflowLimit"],
                              "ok (Gamma = 1E5000 at %s)" % mpmath.nstr(root, 15) if ok else "FAIL"))
    if not ok:
        failures.append("kGammaOverflowLimit")
    for i, (c, text) in enumerate(zip(reversed(stirling_coefficients(6)), tables["kG5"])):
        exact("kG5[%d] (Stirling)" % i, c, text)
    taylor = reciprocal_gamma_taylor(3)
    for i, text in enumerate(reversed(tables["kG1"][-3:])):
        exact("kG1[%d] (Taylor of 1/Gamma)" % (len(tables["kG1"]) - 1 - i), taylor[i], text)
    counts = {"kC1": 8, "kD1": 7, "kC2": 10, "kD2": 9, "kC3": 8, "kD3": 7, "kC4": 8, "kD4": 7,
              "kG1": 9, "kG2": 8, "kG3": 9, "kG4": 9, "kG5": 6, "kL1": 7, "kL2": 7, "kL3": 7}
    for name, count in counts.items():
        if len(tables.get(name, [])) != count:
            failures.append("%s has %d coefficients, not %d" % (name, len(tables.get(name, [])), count))
    checks[0] += len(counts) + 1
    for description, worst, bound in fits(tables):
        checks[0] += 1
        ok = worst <= mpf(bound)
        print("%-55s worst %-10s %s" % (description, mpmath.nstr(worst, 3), "ok" if ok else "FAIL (bound %s)" % bound))
        if not ok:
            failures.append(description)
    for f in failures:
        print("FAIL:", f)
    print("%d passed, %d failed" % (checks[0] - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
