"""Accuracy of the probability engine through prob_driver against mpmath.

Every distribution, quantile and kernel over a grid of arguments that
reaches the far tails, compared with references computed by mpmath at 40
digits from the same decimal arguments. The error of a result is counted
in units of its 12th significant digit (the digit the calculator shows
last); where the method forms a probability as 1 - r (the F and binomial
lower tails, beta_incomplete beyond the mean) the 12th digit of 1 is the
unit instead, because that is all such a difference can carry. Quantile
references are roots of the distribution function, certified by the
distribution's values just below and just above them.

Each function must stay within the bound its tolerances allow (see
BOUNDS). Prints one line per function: cases, worst error and its
arguments.

Usage: prob_accuracy.py PATH_TO_PROB_DRIVER [--full] [--seed N]
--full adds a denser random grid (about a minute). Exits 77 (skipped)
when mpmath is missing."""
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
    return mpmath.betainc(a, b, 0, x, regularized=True)


def betai_upper(a, b, x):
    return mpmath.betainc(a, b, x, 1, regularized=True)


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
    if n <= 2000:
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
    if v == 0:
        return mpf("1e-511")
    return mpf(10) ** (int(mpmath.floor(mpmath.log10(abs(v)))) - 11)


def round12(v):
    if v == 0:
        return v
    u = ulp12(v)
    return mpmath.nint(v / u) * u


# Where the method computes a probability as 1 - r, a result below 0.1 has
# only the absolute digits of 1 - r.
ABSOLUTE_BELOW = {"f": mpf("0.1"), "binomial": mpf("0.1"), "beta": mpf("0")}

# Worst error allowed, in units of the 12th digit (see the module doc):
# probabilities from a 12-digit-rounded kernel are at most about one unit
# off; the quantiles and inverses stop on relative tolerances of 5E-12 to
# 1E-10, and Gamma's Stirling exponent has absolute 15-digit errors that
# grow with x ln x.
BOUNDS = {
    "ltnd": 1, "upper_tail": 1, "ltnd_inv": 1, "quantile": 1,
    "student": 2, "student_inv": 6, "chi2": 2, "chi2_inv": 10,
    "f": 2, "f_inv": 10, "binomial": 2,
    "gamma": 40, "lngamma": 2, "gamma_p": 2, "gamma_q": 2, "gamma_p_inv": 10,
    "beta": 2, "beta_inv": 100,
}


def main():
    driver = sys.argv[1]
    full = "--full" in sys.argv
    seed = 20260601
    if "--seed" in sys.argv:
        seed = int(sys.argv[sys.argv.index("--seed") + 1])
    cases = grid()
    if full:
        cases += random_grid(random.Random(seed), 150)
    proc = subprocess.run([driver], input="".join("%s %s\n" % (fn, " ".join(a)) for fn, a in cases),
                          capture_output=True, text=True, check=True)
    answers = proc.stdout.splitlines()
    worst = {}
    counts = {}
    failures = []
    for (fn, args), answer in zip(cases, answers):
        counts[fn] = counts.get(fn, 0) + 1
        words = answer.split()
        ours = parse(words[0]) if words and words[0] != "error" else None
        status = int(words[1]) if len(words) > 1 else -1
        a = [m(x) for x in args]
        try:
            ref = ref_value(fn, a, ours)
        except (RuntimeError, ZeroDivisionError) as e:
            failures.append("%s %s: no reference (%s)" % (fn, " ".join(args), e))
            continue
        if ours is None or status >= 2:
            failures.append("%s %s: got %s, expected %s" % (fn, " ".join(args), answer, mpmath.nstr(ref, 15)))
            continue
        shown = round12(ours)
        unit = ulp12(ref)
        if fn in ABSOLUTE_BELOW and abs(ref) < ABSOLUTE_BELOW[fn] or fn == "beta" and ref > mpf("0.5"):
            unit = max(unit, mpf("1e-12"))
        err = float(abs(shown - ref) / unit)
        if err > worst.get(fn, (-1,))[0]:
            worst[fn] = (err, args, mpmath.nstr(ours, 15), mpmath.nstr(ref, 15))
    for fn in sorted(worst):
        err, args, ours, ref = worst[fn]
        verdict = "ok" if err <= BOUNDS[fn] else "FAIL"
        print("%-12s %4d cases  worst %7.2f units (bound %3d) %s at %s: ours %s, reference %s"
              % (fn, counts[fn], err, BOUNDS[fn], verdict, " ".join(args), ours, ref))
        if err > BOUNDS[fn]:
            failures.append("%s beyond its bound" % fn)
    for f in failures:
        print("FAIL:", f)
    print("%d passed, %d failed" % (len(cases) - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
