"""Statistics engine against exact references, through stats_driver.

Random data sets go through the driver; the references are computed
outside the engine: exact fractions for sums, quartiles and the quadratic
least squares, mpmath at 50 digits for roots, logarithms and the line fits
of every model. Each 12-digit result is compared with the correctly rounded
reference in units of its 12th digit; a result that is a difference of
larger terms (an intercept, a covariance, a sum of terms of both signs, a
prediction a*X + b) is measured in units of those terms. Exact rates and the
worst error are printed per group:
  quartiles   the median-of-halves rule on X, Y and X with frequencies
              (some of them large): at most 1 unit
  summary     every output of every column, on data of mixed scale and on
              data near 1E8 spread over 0.01 to 100: at most 1 unit
  line M      model M = 0..5 on noisy data with items outside the model's
              domain, model 0 also near 1E8: at most 2 units
  best        the chosen model against the reference correlations (cases
              whose two best correlations are within 2 units are skipped)
  quadratic   X near 0, near 1E3 and the years 1990..2030: within ten times
              what 15-digit normal equations can promise (the condition of
              the centred normal matrix times 1E-15)
  predict     Y from X and X from Y for models 0..5: at most 2 units; X from
              Y for the quadratic model must be a root within 2 units (a
              double root holds half the digits), or
              "extremum" when there is no real root

Usage: stats_reference.py PATH_TO_STATS_DRIVER [ROUNDS] [SEED]
Exits 77 (skipped) when mpmath is missing."""
import random
import subprocess
import sys
from decimal import Decimal, Context, ROUND_HALF_EVEN
from fractions import Fraction

try:
    import mpmath
    from mpmath import mp, mpf
except ImportError:
    print("mpmath is not available: skipped")
    sys.exit(77)

mp.dps = 50
CTX = Context(prec=200, Emax=10**6, Emin=-10**6)


class Driver:
    def __init__(self, program):
        self.proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, bufsize=1)

    def ask(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        answer = self.proc.stdout.readline()
        if not answer or answer.strip() == "error":
            raise RuntimeError("driver refused %r" % line)
        return answer.split()

    def close(self):
        self.proc.stdin.close()
        return self.proc.wait(timeout=30)


def value(word):
    """A driver value as a Fraction, or None for nan/inf."""
    if word.startswith("nan") or word.endswith("inf"):
        return None
    return Fraction(Decimal(word))


def frac(x):
    """x (int, Fraction or finite mpf) as an exact Fraction."""
    if isinstance(x, Fraction):
        return x
    if isinstance(x, int):
        return Fraction(x)
    sign, man, exp, _ = mpf(x)._mpf_
    v = Fraction(int(man)) * 2 ** int(exp) if exp >= 0 else Fraction(int(man), 2 ** int(-exp))
    return -v if sign else v


def mf(x):
    """A Fraction as an mpf."""
    return mpf(x.numerator) / x.denominator


def round12(x):
    """x (Fraction or mpf) correctly rounded to 12 significant digits."""
    x = frac(x)
    if x == 0:
        return Fraction(0)
    d = CTX.divide(Decimal(x.numerator), Decimal(x.denominator))
    q = d.quantize(Decimal(1).scaleb(d.adjusted() - 11), rounding=ROUND_HALF_EVEN, context=CTX)
    return Fraction(q)


def unit12(x):
    """One unit in the 12th significant digit of x."""
    x = abs(frac(x))
    if x == 0:
        return Fraction(0)
    d = CTX.divide(Decimal(x.numerator), Decimal(x.denominator))
    return Fraction(10) ** (d.adjusted() - 11)


class Tally:
    def __init__(self, name):
        self.name, self.count, self.exact, self.worst, self.bad = name, 0, 0, 0.0, []

    def check(self, got, ref, what, scale=None, limit=1.0):
        """got: Fraction or None; ref: exact reference (Fraction or mpf)."""
        self.count += 1
        r12 = round12(ref)
        size = abs(frac(ref)) if scale is None else max(abs(frac(ref)), abs(frac(scale)))
        unit = unit12(size) or Fraction(1, 10 ** 600)
        if got is None:
            err = float("inf")
        else:
            err = float(abs(got - r12) / unit)
        if got is not None and got == r12:
            self.exact += 1
        self.worst = max(self.worst, err)
        if err > limit:
            self.bad.append("%s: got %s, reference %s (%.3g units)" % (
                what, None if got is None else float(got), mpmath.nstr(mpf(ref.numerator) / ref.denominator
                                                                    if isinstance(ref, Fraction) else ref, 15),
                err))

    def report(self):
        rate = 100.0 * self.exact / self.count if self.count else 100.0
        print("%-12s %6d values, %6.2f %% exact, worst %.3g units%s" % (
            self.name, self.count, rate, self.worst, "" if not self.bad else ", %d FAILED" % len(self.bad)))
        for line in self.bad[:8]:
            print("    " + line)
        return not self.bad


def num12(rng, lo_exp, hi_exp, digits=12, signed=True):
    mant = rng.randint(10 ** (digits - 1), 10 ** digits - 1)
    e = rng.randint(lo_exp, hi_exp)
    sign = -1 if signed and rng.random() < 0.5 else 1
    return sign * Fraction(mant) * Fraction(10) ** (e - digits + 1)


def text(x):
    x = frac(x)
    if x == 0:
        return "0"
    d = CTX.divide(Decimal(x.numerator), Decimal(x.denominator))
    return format(d.normalize(context=CTX), "E")


def items_text(items):
    return " ".join("%s %s" % (text(x), text(y)) for x, y in items)


# ---------------------------------------------------------------- quartiles

def quartiles_ref(values):
    v = sorted(values)
    n = len(v)

    def median(a, b):
        m = b - a
        c = a + m // 2
        return v[c] if m % 2 else (v[c - 1] + v[c]) / 2

    c = n // 2
    if n == 1:
        return [v[0]] * 5
    upper = c if n % 2 == 0 else c + 1
    return [v[0], median(0, c), median(0, n), median(upper, n), v[-1]]


def check_quartiles(drv, rng, rounds, tally):
    for _ in range(rounds):
        n = rng.randint(1, 50)
        pool = [num12(rng, -3, 3) for _ in range(rng.randint(1, n))]
        xs = [rng.choice(pool) for _ in range(n)]  # duplicates on purpose
        ys = [num12(rng, -2, 5) for _ in range(n)]
        items = list(zip(xs, ys))
        for col, values in ((1, xs), (0, ys)):
            ans = drv.ask("quartiles %d %s" % (col, items_text(items)))
            if ans[0] != "0":
                tally.bad.append("quartiles failed with %s" % ans[0])
                continue
            for got, ref, name in zip(ans[1:], quartiles_ref(values), ("min", "q1", "median", "q3", "max")):
                tally.check(value(got), ref, "%s of %d" % (name, n))
        # frequencies, some large
        freqs = [rng.choice([1, 2, 3, 7, rng.randint(1, 10 ** 6)]) for _ in range(n)]
        ans = drv.ask("quartiles 2 %s" % items_text(list(zip(xs, [Fraction(f) for f in freqs]))))
        expanded_ref = freq_quartiles(xs, freqs)
        for got, ref, name in zip(ans[1:], expanded_ref, ("min", "q1", "median", "q3", "max")):
            tally.check(value(got), ref, "weighted %s of %d" % (name, n))


def freq_quartiles(xs, freqs):
    pairs = sorted(zip(xs, freqs))
    ends, total = [], 0
    for _, f in pairs:
        total += f
        ends.append(total)

    def at(p):
        for (x, _), e in zip(pairs, ends):
            if e > p:
                return x

    def median(a, b):
        m = b - a
        c = a + m // 2
        return at(c) if m % 2 else (at(c - 1) + at(c)) / 2

    n = total
    c = n // 2
    if n == 1:
        return [at(0)] * 5
    upper = c if n % 2 == 0 else c + 1
    return [at(0), median(0, c), median(0, n), median(upper, n), at(n - 1)]


# ---------------------------------------------------------------- summary

def summary_ref(qs, ws):
    n = sum(ws)
    s = sum(q * w for q, w in zip(qs, ws))
    s2 = sum(q * q * w for q, w in zip(qs, ws))
    mean = s / n
    ssd = sum((q - mean) ** 2 * w for q, w in zip(qs, ws))
    sqrt = lambda f: mpmath.sqrt(mpf(f.numerator) / f.denominator)
    out = [Fraction(n), s, s2, mean, ssd, ssd / n, sqrt(ssd / n)]
    if n > 1:
        out += [ssd / (n - 1), sqrt(ssd / (n - 1)), sqrt(ssd / (n - 1)) / mpmath.sqrt(n)]
    return out


NAMES = ("n", "sum", "sum2", "mean", "ssd", "popvar", "popsd", "var", "sd", "se")


def check_summary(drv, rng, rounds, tally):
    for r in range(rounds):
        n = rng.randint(2, 50)
        if r % 2:  # near 1E8 (12 digits: three decimals), spread from 0.01 to 100
            spread = rng.choice([10, 1000, 100000])
            xs = [Fraction(10 ** 11 + rng.randint(-spread, spread), 1000) for _ in range(n)]
        else:
            xs = [num12(rng, -2, 4) for _ in range(n)]
        ys = [num12(rng, -1, 2) for _ in range(n)]
        fs = [Fraction(rng.randint(1, 20)) for _ in range(n)]
        for col, qs, ws, second in ((1, xs, [1] * n, ys), (0, ys, [1] * n, ys),
                                    (3, [x * y for x, y in zip(xs, ys)], [1] * n, ys),
                                    (2, xs, [int(f) for f in fs], fs)):
            ans = drv.ask("summary %d %s" % (col, items_text(list(zip(xs, second)))))
            ref = summary_ref(qs, ws)
            # a sum of terms of both signs is checked at the size of the terms
            magnitude = sum(abs(q) * w for q, w in zip(qs, ws))
            scales = {1: magnitude, 3: magnitude / sum(ws)}
            for i, rv in enumerate(ref):
                got = value(ans[2 * i])
                got = None if got is None else round12(got)
                tally.check(got, rv, "column %d %s (n=%d, r=%d)" % (col, NAMES[i], n, r),
                            scale=max(abs(frac(rv)), scales.get(i, 0)))


# ---------------------------------------------------------------- line fits

def transform(model, x, y):
    """(u, v) as mpf, or None when outside the model's domain."""
    X, Y = mpf(x.numerator) / x.denominator, mpf(y.numerator) / y.denominator
    if model in (1, 3) and X <= 0:
        return None
    if model in (2, 3, 4) and Y <= 0:
        return None
    if model == 5 and X == 0:
        return None
    u = mpmath.log(X) if model in (1, 3) else (1 / X if model == 5 else X)
    v = mpmath.log(Y) if model in (2, 3, 4) else Y
    return u, v


def line_ref(model, items):
    uv = [t for t in (transform(model, x, y) for x, y in items) if t is not None]
    m = len(uv)
    if m < 2:
        return None
    ub = sum(u for u, _ in uv) / m
    vb = sum(v for _, v in uv) / m
    suu = sum((u - ub) ** 2 for u, _ in uv)
    svv = sum((v - vb) ** 2 for _, v in uv)
    suv = sum((u - ub) * (v - vb) for u, v in uv)
    s = suv / suu
    t = vb - s * ub
    r = suv / mpmath.sqrt(suu * svv)
    cov = suv / (m - 1)
    a = mpmath.exp(s) if model == 4 else s
    b = mpmath.exp(t) if model in (2, 3, 4) else t
    # sizes of the terms an intercept and a covariance are differences of
    t_scale = max(abs(vb), abs(s * ub), sum(abs(v) for _, v in uv) / m)
    cov_scale = sum(abs((u - ub) * (v - vb)) for u, v in uv) / (m - 1)
    return dict(s=s, t=t, a=a, b=b, r=r, cov=cov, t_scale=t_scale, cov_scale=cov_scale)


def noisy_items(rng, model, n, near=None):
    """Data roughly following the model, with noise, and a few items outside
    its domain."""
    a = num12(rng, -1, 0, signed=True)
    b = num12(rng, -1, 1, signed=model not in (2, 3, 4))
    items = []
    for _ in range(n):
        if near is None:
            x = num12(rng, -1, 1, signed=model in (0, 2, 4, 5))
        else:  # 12 digits next to `near`, spread over a few units
            x = round12(near + Fraction(rng.randint(-10 ** 4, 10 ** 4), 1000))
        X = mpf(x.numerator) / x.denominator
        a, b = mpf(a.numerator) / a.denominator if isinstance(a, Fraction) else a, \
            mpf(b.numerator) / b.denominator if isinstance(b, Fraction) else b
        if model == 0:
            y = a * X + b
        elif model == 1:
            y = a * mpmath.log(abs(X)) + b
        elif model == 2:
            y = b * mpmath.exp(a * X)
        elif model == 3:
            y = b * abs(X) ** a
        elif model == 4:
            y = b * abs(a) ** X
        else:
            y = a / X + b
        y = mpf(y) * (1 + mpf(rng.uniform(-0.05, 0.05)))
        items.append((x, round12(y)))
    for _ in range(rng.randint(0, 2)):  # outside the domain of the logarithms / of 1/X
        items.insert(rng.randint(0, len(items)), (Fraction(0) if model == 5 else -num12(rng, -1, 1, signed=False),
                                                  -num12(rng, -1, 1, signed=False)))
    return items


FIT_NAMES = ("slope", "intercept", "a", "b", "r", "cov")


def check_line(drv, rng, rounds, model, tally):
    for r in range(rounds):
        n = rng.randint(3, 48)  # room for the items outside the domain
        items = noisy_items(rng, model, n, near=Fraction(10 ** 8) if (model == 0 and r % 4 == 3) else None)
        ans = drv.ask("line %d %s" % (model, items_text(items)))
        ref = line_ref(model, items)
        if ref is None:
            continue
        if ans[0] != "0":
            tally.bad.append("model %d fit failed with %s" % (model, ans[0]))
            continue
        got = [value(ans[1 + 2 * i]) for i in range(6)]
        tally.check(got[0], ref["s"], "model %d slope" % model, limit=2)
        tally.check(got[1], ref["t"], "model %d intercept" % model, scale=ref["t_scale"], limit=2)
        tally.check(got[2], ref["a"], "model %d a" % model, limit=2)
        tally.check(got[3], ref["b"], "model %d b" % model, scale=(mpmath.exp(ref["t"]) * max(1, ref["t_scale"])
                                                                    if model in (2, 3, 4) else ref["t_scale"]),
                    limit=2)
        tally.check(got[4], ref["r"], "model %d r" % model, limit=2)
        tally.check(got[5], ref["cov"], "model %d cov" % model, scale=ref["cov_scale"], limit=2)


def check_best(drv, rng, rounds, tally):
    for _ in range(rounds):
        model = rng.randint(0, 5)
        items = [it for it in noisy_items(rng, model, rng.randint(4, 30))]
        refs = [line_ref(m, items) for m in range(6)]
        rs = [None if f is None else abs(round12(f["r"])) for f in refs]
        valid = [r for r in rs if r is not None]
        if not valid:
            continue
        top = max(valid)
        runner = sorted(valid)[-2] if len(valid) > 1 else Fraction(-1)
        if top - runner <= 2 * unit12(top):
            continue  # too close to call at 12 digits
        want = rs.index(top)
        ans = drv.ask("best %s" % items_text(items))
        tally.count += 1
        if ans[0] == "0" and int(ans[1]) == want:
            tally.exact += 1
        else:
            tally.bad.append("best fit chose %s (status %s), reference %d" % (ans[1], ans[0], want))


# ---------------------------------------------------------------- quadratic

def quad_ref(items):
    S = [sum(x ** k for x, _ in items) for k in range(5)]
    T = [sum(y * x ** k for x, y in items) for k in range(3)]
    M = [[S[j + k] for k in range(3)] + [T[j]] for j in range(3)]
    for c in range(3):
        p = next(r for r in range(c, 3) if M[r][c] != 0)
        M[c], M[p] = M[p], M[c]
        for r in range(3):
            if r != c:
                f = M[r][c] / M[c][c]
                M[r] = [a - f * b for a, b in zip(M[r], M[c])]
    return [M[2][3] / M[2][2], M[1][3] / M[1][1], M[0][3] / M[0][0]]


def check_quadratic(drv, rng, rounds, tally):
    for r in range(rounds):
        n = rng.randint(3, 50)
        kind = r % 3
        if kind == 0:
            xs = [num12(rng, -1, 1) for _ in range(n)]
        elif kind == 1:
            xs = [Fraction(1000) + num12(rng, -1, 2, digits=6) for _ in range(n)]
        else:
            xs = [Fraction(rng.randint(1990, 2030)) for _ in range(n)]
        if len(set(xs)) < 3:
            continue
        a, b, c = (num12(rng, -1, 1) for _ in range(3))
        ys = [round12((a * x * x + b * x + c) * Fraction(rng.randint(900, 1100), 1000)) for x in xs]
        ans = drv.ask("quad %s" % items_text(list(zip(xs, ys))))
        if ans[0] != "0":
            tally.bad.append("quadratic failed with %s" % ans[0])
            continue
        ref = quad_ref(list(zip(xs, ys)))
        for i, name in enumerate("abc"):
            tol = quad_tolerance(xs, ys, i)
            limit = max(2.0, float(tol / unit12(ref[i]))) if ref[i] else 2.0
            tally.check(value(ans[1 + i]), ref[i], "quadratic %s (kind %d, n=%d)" % (name, kind, n),
                        limit=limit)


def quad_tolerance(xs, ys, i):
    """What 15-digit normal equations can promise for coefficient i (a, b,
    c): ten times the condition number of the centred, scaled normal matrix
    times the working precision, in the size of the data, carried back
    through the shift."""
    n = len(xs)
    h = sum(xs) / n
    span = max(abs(x - h) for x in xs)
    z = [mf((x - h) / span) for x in xs]
    m = mpmath.matrix(3, 3)
    for j in range(3):
        for k in range(3):
            m[j, k] = sum(t ** (j + k) for t in z)
    d = mpmath.diag([1 / mpmath.sqrt(m[j, j]) for j in range(3)])
    ms = d * m * d
    kappa = mpmath.norm(ms, 1) * mpmath.norm(ms ** -1, 1)
    size = max(abs(mf(y)) for y in ys) * 10 * kappa * mpf(10) ** -15
    S, H = mf(span), abs(mf(h))
    growth = [1 / S ** 2, 1 / S + 2 * H / S ** 2, 1 + H / S + H ** 2 / S ** 2][i]
    return frac(size * growth)


# ---------------------------------------------------------------- predictions

def predict_ref(model, a, b, direction, w):
    A, B, W = (mpf(t.numerator) / t.denominator for t in (a, b, w))
    if direction == "predy":
        return [A * W + B, A * mpmath.log(W) + B, B * mpmath.exp(A * W), B * W ** A, B * A ** W, A / W + B][model]
    return [(W - B) / A, mpmath.exp((W - B) / A), mpmath.log(W / B) / A, (W / B) ** (1 / A),
            mpmath.log(W / B) / mpmath.log(A), A / (W - B)][model]


def check_predict(drv, rng, rounds, tally, quadratic_tally):
    for _ in range(rounds):
        model = rng.randint(0, 5)
        a = num12(rng, -1, 0, signed=model not in (4,))
        b = num12(rng, -1, 1, signed=model not in (2, 3, 4))
        w = num12(rng, -1, 1, signed=model in (0, 5))
        for direction in ("predy", "predx"):
            ans = drv.ask("%s %d %s %s 0 %s" % (direction, model, text(a), text(b), text(w)))
            ref = predict_ref(model, a, b, direction, w)
            if ans[0] != "0":
                tally.bad.append("%s model %d failed with %s" % (direction, model, ans[0]))
                continue
            # a result that is a difference of terms (or that divides one) is
            # checked at the size of those terms
            A, B, W = (mpf(t.numerator) / t.denominator for t in (a, b, w))
            scale = abs(ref)
            if direction == "predy":
                if model == 0:
                    scale = max(scale, abs(A * W), abs(B))
                elif model == 1:
                    scale = max(scale, abs(A * mpmath.log(W)), abs(B))
                elif model == 5:
                    scale = max(scale, abs(A / W), abs(B))
            else:
                spread = max(abs(W), abs(B))
                if model == 0:
                    scale = max(scale, spread / abs(A))
                elif model == 1:
                    scale = abs(ref) * max(1, spread / abs(A))
                elif model == 2:
                    scale = max(scale, 1 / abs(A))
                elif model == 4:
                    scale = max(scale, 1 / abs(mpmath.log(A)))
                elif model == 5:
                    scale = abs(ref) * max(1, spread / abs(W - B))
            tally.check(value(ans[1]), ref, "%s model %d" % (direction, model), scale=scale, limit=2)
        # the quadratic model: the answer must be a root of a X^2 + b X + c - Y
        qa, qb, qc = num12(rng, -1, 1), num12(rng, -1, 1), num12(rng, -1, 1)
        y = num12(rng, -1, 1)
        ans = drv.ask("predx 6 %s %s %s %s" % (text(qa), text(qb), text(qc), text(y)))
        disc = qb * qb - 4 * qa * (qc - y)
        quadratic_tally.count += 1
        if disc < 0:
            if ans[0] == "41":
                quadratic_tally.exact += 1
            else:
                quadratic_tally.bad.append("no real root, got %s %s" % (ans[0], ans[1]))
            continue
        if ans[0] != "0":
            quadratic_tally.bad.append("root missed (status %s) for a=%s b=%s c=%s y=%s" % (
                ans[0], text(qa), text(qb), text(qc), text(y)))
            continue
        x = value(ans[1])
        sq = mpmath.sqrt(mpf(disc.numerator) / disc.denominator)
        A, B = mpf(qa.numerator) / qa.denominator, mpf(qb.numerator) / qb.denominator
        roots = [(-B + sq) / (2 * A), (-B - sq) / (2 * A)]
        X = mpf(x.numerator) / x.denominator
        nearest = min(roots, key=lambda r: abs(r - X))
        units = float(abs(X - nearest) / mf(unit12(frac(nearest)) or Fraction(1, 10 ** 600)))
        quadratic_tally.worst = max(quadratic_tally.worst, units)
        # a double root is only determined to about half the digits
        limit = 2 if abs(sq) > abs(B) * mpf(10) ** -6 else 1e7
        if units <= limit:
            quadratic_tally.exact += 1
        else:
            quadratic_tally.bad.append("root %s is %.3g units from %s" % (ans[1], units, mpmath.nstr(nearest, 15)))


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 20240611
    rng = random.Random(seed)
    drv = Driver(sys.argv[1])
    tallies = []

    def run(name, fn, *args):
        t = Tally(name)
        fn(drv, rng, rounds, *args, t)
        tallies.append(t)

    run("quartiles", check_quartiles)
    run("summary", check_summary)
    for m in range(6):
        run("line %d" % m, lambda d, g, n, t, m=m: check_line(d, g, n, m, t))
    run("best", check_best)
    run("quadratic", check_quadratic)
    predict, quad_x = Tally("predict"), Tally("predict x 6")
    check_predict(drv, rng, rounds, predict, quad_x)
    tallies += [predict, quad_x]
    drv.close()
    ok = all([t.report() for t in tallies])
    print("seed %d, %d rounds: %s" % (seed, rounds, "all within bounds" if ok else "FAILURES"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
