"""Accuracy of the probability engine through prob_driver against mpmath.

Every distribution, quantile and kernel over a grid of arguments that
reaches the far tails, against references computed by mpmath at 40 digits
from the same decimal arguments (quantile references are roots of the
distribution function, certified by its values just below and above).

The error of a result is counted in units of the 12th significant digit of
the reference (the digit the calculator shows last). Each case is held to
an allowance that models what the method can deliver with its 15-digit
working precision and its tolerances (see allowance()): one unit for the
final rounding; a relative 4E-15 per unit of the exponent arguments formed
in 15 digits (Stirling's series, the front factors x^a e^-x/Gamma(a) and
x^a y^b/B(a, b)); one unit of 1 - p where a probability is formed as the
complement of a 12-digit kernel value; the stopping tolerances of the
series, continued fractions and searches; and for quantiles the residual
the search can resolve, divided by the density. A case beyond its
allowance fails.

Prints per function: cases, the worst error in units and the worst ratio
of error to allowance, each with its arguments.

Usage: prob_accuracy.py PATH_TO_PROB_DRIVER [--full] [--seed N]
--full adds a random grid (about a minute). Exits 77 (skipped) when mpmath
is missing."""
import random
import subprocess
import sys
from decimal import Decimal

try:
    import mpmath
    from mpmath import mp, mpf
except ImportError:
    print("mpmath is not available: skipped")
    sys.exit(77)

mp.dps = 40


def m(text):
    return mpf(text) if not isinstance(text, str) else mpmath.mpmathify(text)


# --- references -----------------------------------------------------------

def ncdf(z):
    return mpmath.ncdf(z)


def betai(a, b, x):
    if min(a, b) > 100 and a + b > 10000:
        return betai_peaked(a, b, x)
    return mpmath.betainc(a, b, 0, x, regularized=True)


def betai_upper(a, b, x):
    if min(a, b) > 100 and a + b > 10000:
        return 1 - betai_peaked(a, b, x)
    return mpmath.betainc(a, b, x, 1, regularized=True)


def betai_peaked(a, b, x):
    """I_x(a, b) for large a + b, where mpmath's series converge too slowly:
    the density is a narrow peak, integrated numerically over the side of
    it that x cuts off (the rest lies beyond 60 standard deviations)."""
    mode = (a - 1) / (a + b - 2)
    sigma = mpmath.sqrt(mode * (1 - mode) / (a + b))
    log_norm = mpmath.log(mpmath.beta(a, b))
    density = lambda t: mpmath.exp((a - 1) * mpmath.log(t) + (b - 1) * mpmath.log(1 - t) - log_norm)
    marks = [mode + k * sigma for k in (-60, -20, -8, -3, -1, 0, 1, 3, 8, 20, 60)]
    lo, hi = (max(marks[0], mpf(0)), x) if x <= mode else (x, min(marks[-1], mpf(1)))
    if lo >= hi:
        part = mpf(0)
    else:
        part = mpmath.quad(density, [lo] + [m for m in marks if lo < m < hi] + [hi])
    return part if x <= mode else 1 - part


def student_cdf(nu, t):
    w = nu / (nu + t * t)
    half = betai(nu / 2, mpf(1) / 2, w) / 2
    return half if t < 0 else 1 - half


def student_density(nu, t):
    return mpmath.gamma((nu + 1) / 2) / (mpmath.sqrt(nu * mpmath.pi) * mpmath.gamma(nu / 2)) * \
        (1 + t * t / nu) ** (-(nu + 1) / 2)


def chi2_cdf(nu, x):
    return mpmath.gammainc(nu / 2, 0, x / 2, regularized=True)


def f_cdf(n1, n2, x):
    return betai(n1 / 2, n2 / 2, n1 * x / (n2 + n1 * x))


def binomial_cdf(n, pi, k):
    n, k = int(n), int(k)
    if n <= 2000 or k <= 200:
        return mpmath.fsum(mpmath.binomial(n, i) * pi ** i * (1 - pi) ** (n - i) for i in range(k + 1))
    return betai_upper(k + 1, n - k, pi)


# Variables in which each quantile's domain is the whole real line.
LINE = (lambda x: x, lambda u: u)
POSITIVE = (mpmath.log, mpmath.exp)
UNIT = (lambda x: mpmath.log(x / (1 - x)), lambda u: 1 / (1 + mpmath.exp(-u)))


def certified_root(cdf, p, guess, domain=LINE):
    """The x with cdf(x) = p (cdf increasing): a bracket grown around guess
    in the domain's free variable, closed by false position with the
    Illinois halving, and certified by the sign change of cdf - p across
    the root."""
    to_u, to_x = domain
    f = lambda u: cdf(to_x(u)) - p
    u = to_u(guess) if guess is not None and guess == guess else mpf(0)
    if f(u) == 0:
        return to_x(u)
    step = (abs(u) + 1) * mpf("1e-9")
    lo, hi = u - step, u + step
    flo, fhi = f(lo), f(hi)
    for _ in range(200):
        if flo <= 0 <= fhi:
            break
        step *= 4
        if flo > 0:
            lo = u - step
            flo = f(lo)
        if fhi < 0:
            hi = u + step
            fhi = f(hi)
    else:
        raise RuntimeError("no bracket for p=%s" % p)
    side = 0
    gl, gh = flo, fhi
    for _ in range(400):
        if hi - lo <= (abs(lo) + abs(hi) + mpf("1e-300")) * mpf("1e-32") or gh == gl:
            break
        mid = lo - gl * (hi - lo) / (gh - gl)
        fm = f(mid)
        if fm == 0:
            lo = hi = mid
            break
        if fm < 0:
            lo, flo, gl = mid, fm, fm
            if side == -1:
                gh /= 2
            side = -1
        else:
            hi, fhi, gh = mid, fm, fm
            if side == 1:
                gl /= 2
            side = 1
    x_lo, x_hi = to_x(lo), to_x(hi)
    if not (cdf(x_lo) <= p <= cdf(x_hi)) or abs(x_hi - x_lo) > abs(x_hi) * mpf("1e-25"):
        raise RuntimeError("reference root not certified for p=%s" % p)
    return (x_lo + x_hi) / 2


def ref_value(fn, a, ours):
    """The reference for fn at the decimal arguments a (mpf). ours (an mpf or
    None) is only a starting point for the root finders."""
    g = ours
    if fn in ("ltnd",):
        return ncdf(a[0])
    if fn == "upper_tail":
        return ncdf(-a[0])
    if fn in ("ltnd_inv", "quantile"):
        p = a[0]
        return certified_root(ncdf, p, g)
    if fn == "student":
        return student_cdf(a[0], a[1])
    if fn == "student_inv":
        return certified_root(lambda t: student_cdf(a[0], t), a[1], g)
    if fn == "chi2":
        return chi2_cdf(a[0], a[1])
    if fn == "chi2_inv":
        return certified_root(lambda x: chi2_cdf(a[0], x), a[1], g, POSITIVE)
    if fn == "f":
        return f_cdf(a[0], a[1], a[2])
    if fn == "f_inv":
        return certified_root(lambda x: f_cdf(a[0], a[1], x), a[2], g, POSITIVE)
    if fn == "binomial":
        return binomial_cdf(a[0], a[1], a[2])
    if fn == "gamma":
        return mpmath.gamma(a[0])
    if fn == "lngamma":
        return mpmath.loggamma(a[0])
    if fn == "gamma_p":
        return mpmath.gammainc(a[0], 0, a[1], regularized=True)
    if fn == "gamma_q":
        return mpmath.gammainc(a[0], a[1], mpmath.inf, regularized=True)
    if fn == "gamma_p_inv":
        return certified_root(lambda x: mpmath.gammainc(a[0], 0, x, regularized=True), a[1], g, POSITIVE)
    if fn == "beta":
        return betai(a[0], a[1], a[2])
    if fn == "beta_inv":
        return certified_root(lambda x: betai(a[0], a[1], x), a[2], g, UNIT)
    raise KeyError(fn)


# --- the grid ---------------------------------------------------------------

def grid():
    cases = []
    add = lambda fn, *args: cases.append((fn, tuple(str(x) for x in args)))
    for z in ["-38", "-20", "-8.3", "-5", "-3.5", "-3.49", "-2.5", "-2.32", "-2.31", "-1", "-0.5",
              "0.001", "0.5", "1", "2", "2.31", "2.32", "2.5", "3", "3.49", "3.5", "4", "6", "7.9"]:
        add("ltnd", z)
    for p in ["1E-499", "1E-300", "1E-100", "3.1E-30", "1E-15", "2.5E-10", "1E-5", "0.001", "0.0227",
              "0.135335283236", "0.135335283237", "0.2", "0.4", "0.5", "0.6", "0.864664716763",
              "0.864664716764", "0.9", "0.99", "0.999999", "0.999999999999"]:
        add("ltnd_inv", p)
    for nu in ["1", "2", "3", "5", "10", "30", "1000"]:
        for t in ["-1E6", "-100", "-10", "-3", "-1", "-0.1", "0.1", "1", "3", "10", "100"]:
            add("student", nu, t)
    for nu in ["1", "2", "5", "10", "100"]:
        for p in ["1E-12", "1E-6", "0.01", "0.1", "0.3", "0.45", "0.55", "0.7", "0.9", "0.99", "0.999999"]:
            add("student_inv", nu, p)
    for nu in [1, 2, 3, 10, 50, 200]:
        for x in ["1E-6", "0.1", "1", nu / 2, nu, 2 * nu, 5 * nu + 20, 300]:
            add("chi2", nu, x)
    for nu in ["1", "2", "5", "20", "100"]:
        for p in ["1E-10", "1E-4", "0.05", "0.5", "0.95", "0.9999", "0.9999999999"]:
            add("chi2_inv", nu, p)
    pairs = [("1", "1"), ("2", "5"), ("5", "2"), ("10", "20"), ("30", "3"), ("100", "100")]
    for n1, n2 in pairs:
        for x in ["1E-4", "0.1", "0.5", "1", "2", "5", "50", "1E4"]:
            add("f", n1, n2, x)
        for p in ["1E-6", "0.01", "0.1", "0.5", "0.9", "0.99", "0.999999"]:
            add("f_inv", n1, n2, p)
    for n in [10, 50, 1000]:
        for pi in ["0.01", "0.3", "0.5", "0.9"]:
            for k in sorted({1, n // 4, n // 2, n - 1}):
                add("binomial", n, pi, k)
    # Large parameters: front factors from Stirling's formula with the
    # large terms cancelled, continued fractions beyond 201 steps.
    add("binomial", 1000000, "0.5", 500000)
    add("binomial", 100000, "0.3", 30100)
    add("binomial", 10000000, "0.5", 5000000)
    add("binomial", 10000000, "0.5", 4996000)
    add("binomial", 1000000000, "0.00000001", 5)
    add("binomial", 1000, "0.5", 400)
    add("f", 1000000, 1000000, 1)
    add("f", 20000, 30000, "0.99")
    add("f", 1, 1000000000, 2)
    add("student", 1000000000, "0.5")
    add("student", 1000000000, "3")
    add("student", 1000000000000, "-2")
    add("chi2", 1000000, 1000000)
    add("chi2", 20000, 20500)
    # Small probabilities on either side, solved and formed on that side.
    add("student_inv", 400, "0.999999999998")
    add("student_inv", 100000, "1E-6")
    add("chi2_inv", 1, "1E-20")
    add("chi2_inv", 5, "1E-60")
    add("f_inv", 1, 1, "1E-20")
    add("f_inv", 30, 3, "1E-9")
    add("gamma_p_inv", 3, "1E-12")
    add("beta_inv", 50, "0.5", "2E-6")
    for x in ["0.001", "0.02", "0.03125", "0.5", "1", "1.5", "2.5", "2.999", "7.3", "12.99", "13",
              "13.01", "100", "100.5", "1000", "1024", "1025", "1776"]:
        add("gamma", x)
    for x in ["0.001", "0.02", "0.5", "1.5", "2.5", "7.3", "12.999999", "13", "13.000001", "100",
              "1E5", "1E10", "1E11", "1E300"]:
        add("lngamma", x)
    for a in ["0.5", "1", "3", "10", "100", "1000"]:
        for x in ["0.01", "0.5", "1", a, "%s" % (float(a) * 1.5), "%s" % (float(a) * 3 + 10)]:
            add("gamma_p", a, x)
            add("gamma_q", a, x)
    for a in ["0.5", "1", "3", "10", "100"]:
        for p in ["1E-8", "0.01", "0.3", "0.5", "0.7", "0.99", "0.99999999"]:
            add("gamma_p_inv", a, p)
    for a, b in [("0.5", "0.5"), ("0.5", "5"), ("2", "3"), ("5", "0.5"), ("10", "10"), ("50", "200"),
                 ("1000", "1000")]:
        for x in ["1E-6", "0.05", "0.3", "0.5", "0.7", "0.95", "0.999999"]:
            add("beta", a, b, x)
        for p in ["1E-8", "0.01", "0.3", "0.5", "0.7", "0.99", "0.99999999"]:
            add("beta_inv", a, b, p)
    return cases


def random_grid(rng, count):
    cases = []
    for _ in range(count):
        nu = str(rng.choice([1, 2, 3, 4, 5, 7, 10, 15, 25, 40, 80, 150, 400]))
        nu2 = str(rng.choice([1, 2, 3, 5, 8, 12, 30, 60, 120]))
        p = "%.12g" % (10 ** rng.uniform(-12, 0) if rng.random() < 0.5 else 1 - 10 ** rng.uniform(-12, -0.31))
        cases += [
            ("ltnd", ("%.12g" % rng.uniform(-30, 8),)),
            ("ltnd_inv", (p,)),
            ("student", (nu, "%.12g" % rng.uniform(-50, 50))),
            ("student_inv", (nu, p)),
            ("chi2", (nu, "%.12g" % (float(nu) * 10 ** rng.uniform(-2, 0.7)))),
            ("chi2_inv", (nu, p)),
            ("f", (nu, nu2, "%.12g" % 10 ** rng.uniform(-2, 2))),
            ("f_inv", (nu, nu2, p)),
        ]
    return cases


# --- comparison ---------------------------------------------------------------

def parse(word):
    if word in ("inf", "-inf") or word.startswith("nan"):
        return None
    return mpf(word)


def ulp12(v):
    """One unit in the 12th significant digit of v."""
    if v == 0:
        return mpf(0)
    return mpf(10) ** (int(mpmath.floor(mpmath.log10(abs(v)))) - 11)


def shown(v):
    """v as the calculator shows it: 12 digits, 0 below 1E-499."""
    if abs(v) < mpf("5E-500"):
        return mpf(0)
    u = ulp12(v)
    return mpmath.nint(v / u) * u


def lg(x):
    return abs(mpmath.loggamma(x))


def ln_abs(x):
    return abs(mpmath.log(x)) if x > 0 else mpf(0)


def ulp15(v):
    """One unit in the 15th significant digit of v: the absolute resolution
    of a working value of that size."""
    return ulp12(v) / 1000


def exponent_error(*terms):
    """Relative error of e^(sum of terms) when each term is a working value:
    two units of each term's 15th digit."""
    return 2 * mpmath.fsum(ulp15(t) for t in terms if t)


def gamma_factor_error(a, x):
    """ln(x^a e^-x / Gamma(a)) = a ln x - x - ln Gamma(a); from a = 1000 on
    it is formed from Stirling's formula without large terms, and what is
    left is the rounding of the long series and fraction near the peak,
    about 2E-13 sqrt(a)."""
    if a >= 1000:
        return mpf("2E-13") * mpmath.sqrt(a)
    return exponent_error(a * ln_abs(x), x, lg(a), a * ln_abs(x) + x + lg(a))


def beta_factor_error(a, b, x):
    """x^a (1-x)^b Gamma(a+b)/(Gamma(a) Gamma(b)): Stirling's exponent in
    each Gamma and the exponents of the powers. From a + b = 1000 on the
    factor comes from Stirling's formula with the large terms cancelled;
    what is left is the working rounding of the continued fraction's first
    coefficients, which cancel to about 1/sqrt(min(a, b)) near the peak."""
    if a + b >= 1000:
        return mpf("5E-15") * mpmath.sqrt(min(a, b)) + exponent_error(a * ln_abs(x), b * ln_abs(1 - x))
    stirling = lambda v: (v + 1) * ln_abs(v) + v if v > 13 else 0
    return exponent_error(stirling(a + b), stirling(a), stirling(b), a * ln_abs(x), b * ln_abs(1 - x),
                          lg(a + b) + lg(a) + lg(b))


def beta_fraction_201(a, b, x):
    """The continued fraction of I_x(a, b) cut off after its 201 steps, at
    high precision: 26.5.8 where the integrand still rises at x, 26.5.9 in
    x/(1-x) beyond, as the engine chooses."""
    y = 1 - x
    in_w = x * (a + b - 2) - (a - 1) >= 0
    z = x / y if in_w else x
    num_prev, num, den_prev, den = mpf(0), mpf(1), mpf(1), mpf(1)
    for m in range(201):
        second = b - 1 - m if in_w else a + b + m
        for d in (-(a + m) * second * z / ((a + 2 * m) * (a + 2 * m + 1)), None):
            if d is None:
                k = m + 1
                second = a + b - 1 + k if in_w else b - k
                d = k * second * z / ((a + 2 * k - 1) * (a + 2 * k))
            num_prev, num = num, num + d * num_prev
            den_prev, den = den, den + d * den_prev
    value = num / den / (y if in_w else 1)
    return mpmath.exp(a * mpmath.log(x) + b * mpmath.log(y) - mpmath.log(a) - mpmath.log(mpmath.beta(a, b))) * value


def beta_truncation(a, b, x):
    """Relative error of the value the engine computes itself at (a, b, x)
    left by its stopping rules: the power series stops at a term of 1E-12/a
    and leaves a tail of about x/(1 - x) such terms; the continued fractions
    stop at a relative change of 3E-12 or after 201 steps."""
    if b * x <= 1 and x <= mpf("0.95"):
        return mpf("1E-12") * (1 + x / (1 - x))
    if a / (a + b) < x:
        a, b, x = b, a, 1 - x
        if b * x <= 1 and x <= mpf("0.95"):
            return mpf("1E-12") * (1 + x / (1 - x))
    exact = betai(a, b, x)
    return mpf("3E-12") + abs(beta_fraction_201(a, b, x) / exact - 1)


SMALL = mpf("1E-15")  # absolute resolution of a working value near 1
DIRECT_BELOW = mpf("0.1")  # lower tails below it are computed, not complemented


def probability_allowance(ref, direct, relative):
    """A probability shown as a 12-digit value and possibly formed as 1 minus
    a 12-digit value, from a kernel that computes the value direct (the
    probability or its complement) to the given relative error. Below
    DIRECT_BELOW the distributions compute the value itself."""
    if ref < DIRECT_BELOW:
        return ulp12(ref) + ref * relative
    return ulp12(ref) + mpf("1.5") * ulp12(1 - ref) + SMALL + direct * relative


def gamma_direct(a, x, p):
    """What the incomplete gamma kernel computes itself at (a, x) with
    P(a, x) = p: P by its series up to max(1, a), Q beyond."""
    return p if x <= 1 or x <= a else 1 - p


def beta_direct(a, b, x, i):
    """What beta_incomplete computes itself at (a, b, x) with I_x(a, b) = i:
    I, or 1 - I where it takes the mirrored problem."""
    if b * x <= 1 and x <= mpf("0.95"):
        return i
    return 1 - i if a / (a + b) < x else i


def quantile_allowance(ref, probability_error, tail, density):
    """A quantile found to within probability_error: None where that error
    reaches the tail probability itself, so that the method leaves no digit
    of the result determined."""
    if probability_error >= tail / 2:
        return None
    return ulp12(ref) + mpf("1.2") * probability_error / density


def allowance(fn, a, ref):
    """The error the method allows at arguments a (mpf) with reference ref."""
    r = abs(ref)
    if fn in ("ltnd", "upper_tail"):
        return ulp12(ref) + r * exponent_error(a[0] ** 2 / 2)
    if fn in ("ltnd_inv", "quantile", "lngamma"):
        return ulp12(ref)
    if fn == "gamma":
        x = a[0]
        return ulp12(ref) + r * exponent_error((x - mpf("0.5")) * ln_abs(x), x)
    if fn in ("gamma_p", "gamma_q", "chi2"):
        shape, x = (a[0] / 2, a[1] / 2) if fn == "chi2" else (a[0], a[1])
        p = 1 - ref if fn == "gamma_q" else ref
        return probability_allowance(ref, gamma_direct(shape, x, p), mpf("2E-12") + gamma_factor_error(shape, x))
    if fn in ("student", "f", "binomial", "beta"):
        scale = 1
        if fn == "student":
            nu, t = a
            pa, pb, px = nu / 2, mpf(1) / 2, nu / (nu + t * t)
            scale = mpf(1) / 2
        elif fn == "f":
            pa, pb, px = a[1] / 2, a[0] / 2, a[1] / (a[1] + a[0] * a[2])
        elif fn == "binomial":
            n, pi, k = a
            if k == 0:
                return ulp12(ref) + r * exponent_error(n * ln_abs(1 - pi))
            pa, pb, px = k + 1, n - k, pi
        else:
            pa, pb, px = a
        direct = beta_direct(pa, pb, px, betai(pa, pb, px)) * scale
        allowed = probability_allowance(ref, direct, beta_truncation(pa, pb, px) + beta_factor_error(pa, pb, px))
        # Student's lower tail is half of I rounded to 12 digits, rounded
        # again.
        return allowed + ulp12(2 * r) / 2 if fn == "student" else allowed
    # Quantiles: the residual the search resolves in probability, over the
    # density at the root, plus what the result's own formula loses.
    if fn in ("chi2_inv", "gamma_p_inv"):
        shape, p = (a[0] / 2, a[1]) if fn == "chi2_inv" else (a[0], a[1])
        scale = 2 if fn == "chi2_inv" else 1
        x = ref / scale
        density = mpmath.exp((shape - 1) * mpmath.log(x) - x - mpmath.loggamma(shape)) / scale
        # Q = 1 - p to a relative 5E-12, or a bracket 5E-12 wide.
        # The residual is formed on the side of the smaller of p and 1 - p.
        tail = min(p, 1 - p)
        q_error = (mpf("5E-12") + gamma_factor_error(shape, x)) * tail + 2 * ulp15(tail)
        allowed = quantile_allowance(ref, q_error, min(p, 1 - p), density)
        return allowed and allowed + mpf("6E-12") * ref
    if fn == "student_inv":
        nu, p = a
        q = abs(1 - 2 * p) if mpf("0.25") < p < mpf("0.75") else 2 * min(p, 1 - p)
        # The inverse solves on the side of min(q, 1 - q), to its tolerance
        # and the 12 digits of I there.
        small = min(q, 1 - q)
        dq = 2 * ulp12(small) + mpf("1E-12") * small
        return quantile_allowance(ref, dq / 2, min(p, 1 - p), student_density(nu, ref))
    if fn == "f_inv":
        n1, n2, p = a
        x = ref
        density = mpmath.diff(lambda v: f_cdf(n1, n2, v), x)
        small = min(p, 1 - p)
        dp = 2 * ulp12(small) + mpf("1.5E-12") * small
        return quantile_allowance(ref, dp, small, density)
    if fn == "beta_inv":
        pa, pb, p = a
        x = ref
        density = mpmath.exp((pa - 1) * mpmath.log(x) + (pb - 1) * mpmath.log(1 - x) -
                             mpmath.log(mpmath.beta(pa, pb)))
        small = min(p, 1 - p)
        dp = 2 * ulp12(small) + mpf("1E-12") * small
        allowed = quantile_allowance(ref, dp, small, density)
        return allowed and allowed + SMALL
    raise KeyError(fn)


# Functions whose small probabilities may be formed as 1 - r: their errors
# are counted in units of the 12th digit of p or 1 - p, whichever is
# larger; the distributions compute lower tails below DIRECT_BELOW
# themselves, and those count in units of their own 12th digit.
COMPLEMENTED = ("student", "f", "binomial", "beta", "chi2", "gamma_p", "gamma_q")
DISTRIBUTIONS = ("student", "f", "binomial", "chi2")


def main():
    driver = sys.argv[1]
    full = "--full" in sys.argv
    seed = 20260601
    if "--seed" in sys.argv:
        seed = int(sys.argv[sys.argv.index("--seed") + 1])
    cases = grid()
    if full:
        cases += random_grid(random.Random(seed), 600)
    proc = subprocess.run([driver], input="".join("%s %s\n" % (fn, " ".join(a)) for fn, a in cases),
                          capture_output=True, text=True, check=True)
    answers = proc.stdout.splitlines()
    worst_units, worst_ratio, counts, unresolved = {}, {}, {}, {}
    failures = []
    for (fn, args), answer in zip(cases, answers):
        counts[fn] = counts.get(fn, 0) + 1
        words = answer.split()
        ours = parse(words[0]) if words and words[0] != "error" else None
        status = int(words[1]) if len(words) > 1 else -1
        a = [m(x) for x in args]
        label = "%s %s" % (fn, " ".join(args))
        try:
            ref = ref_value(fn, a, ours)
        except (RuntimeError, ZeroDivisionError) as e:
            failures.append("%s: no reference (%s)" % (label, e))
            continue
        if ours is None or status >= 2:
            failures.append("%s: got %s, expected %s" % (label, answer, mpmath.nstr(ref, 15)))
            continue
        err = abs(shown(ours) - shown(ref))
        if err == 0:
            units = ratio = 0.0
        else:
            complemented = fn in COMPLEMENTED and not (fn in DISTRIBUTIONS and ref < DIRECT_BELOW)
            unit = max(ulp12(ref), ulp12(1 - ref)) if complemented else ulp12(ref)
            units = float(err / unit)
            allowed = allowance(fn, a, ref)
            if allowed is None:
                unresolved[fn] = unresolved.get(fn, 0) + 1
                continue
            ratio = float(err / allowed)
        detail = (" ".join(args), mpmath.nstr(ours, 15), mpmath.nstr(ref, 15))
        if units > worst_units.get(fn, (-1,))[0]:
            worst_units[fn] = (units,) + detail
        if ratio > worst_ratio.get(fn, (-1,))[0]:
            worst_ratio[fn] = (ratio,) + detail
        if ratio > 1:
            failures.append("%s: ours %s, reference %s, %.3g units, %.3g x its allowance"
                            % (label, mpmath.nstr(ours, 15), mpmath.nstr(ref, 15), units, ratio))
    for fn in sorted(worst_units):
        u, ua, uo, ur = worst_units[fn]
        q, qa, qo, qr = worst_ratio[fn]
        print("%-12s %4d cases  worst %.3g units at %s (ours %s, reference %s);"
              "  worst %.2f of allowance at %s%s" % (fn, counts[fn], u, ua, uo, ur, q, qa,
                                                   "; %d beyond the method's reach" % unresolved[fn]
                                                   if fn in unresolved else ""))
    for f in failures:
        print("FAIL:", f)
    print("%d passed, %d failed" % (len(cases) - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
