"""TVM solves through finance_tvm_driver against mpmath.

Random problems: P/YR and C/YR (equal or not), end or Begin mode, N (mostly
whole, sometimes fractional), I/YR (mostly 0.01 % to 100 %, sometimes
negative or 0), PV and FV of random size and sign (FV often 0), and the PMT
that balances them, rounded to 12 digits. Each of N, I/YR, PV, PMT and FV is
then solved from the other four 12-digit values, and the result compared
with the exact solution of the TVM equation for those values at 40 digits:

    PV (1+i)^N + PMT (1 + i b) ((1+i)^N - 1) / i + FV = 0

The error is measured in units of the 12th digit of the exact solution. A
problem is well conditioned when the relative condition number of the
solved value (the sum of |x dE/dx| over the inputs, over |u dE/du|) is at
most 20; there every result must lie within one unit. Elsewhere the error
may grow with the condition number, as rounding in 15 digits makes it grow:
it must stay within 1 + condition / 20 units (a relative error of about
5E-14 times the condition number), which catches a wrong root or a lost
digit run but not the last few digits. Prints the worst cases and where they sit.

Usage: tvm_reference.py PATH_TO_DRIVER [COUNT] [SEED]
Exits 77 (skipped) when mpmath is missing."""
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
WELL_CONDITIONED = 20
ITERATION_CAP = 200  # I/YR iterations, as the calculator's interruption check allows
UNKNOWNS = ("n", "iyr", "pv", "pmt", "fv")


def text12(x):
    """x rounded to 12 significant digits, as driver input."""
    if x == 0:
        return "0"
    return mpmath.nstr(x, 12, min_fixed=1, max_fixed=0, strip_zeros=True).replace("e", "E")


def periodic_rate(iyr, pyr, cyr):
    if iyr == 0:
        return mpf(0)
    if pyr == cyr:
        return iyr / (100 * pyr)
    return mpmath.power(1 + iyr / (100 * cyr), mpf(cyr) / pyr) - 1


def annual_rate(i, pyr, cyr):
    if pyr == cyr:
        return 100 * pyr * i
    return 100 * cyr * (mpmath.power(1 + i, mpf(pyr) / cyr) - 1)


def equation(n, i, pv, pmt, fv, begin):
    if i == 0:
        return pv + n * pmt + fv
    growth = mpmath.power(1 + i, n)
    return pv * growth + pmt * (1 + i * begin) * mpmath.expm1(n * mpmath.log1p(i)) / i + fv


def solve_exact(unknown, v, begin, i_hint):
    """The exact solution for the unknown from the other values (v holds
    mpf values of the 12-digit inputs; i is the periodic rate)."""
    n, i, pv, pmt, fv = v["n"], v["i"], v["pv"], v["pmt"], v["fv"]
    bp = 1 + i * begin
    if unknown == "iyr":
        f = lambda r: equation(n, r, pv, pmt, fv, begin)
        try:
            r = mpmath.findroot(f, (i_hint, i_hint * (1 + mpf("1e-6")) + mpf("1e-9")), solver="secant", verify=False)
        except (ValueError, ZeroDivisionError):
            return None
        if r <= -1:
            return None
        growth = mpmath.power(1 + r, n)
        terms = abs(pv) * growth + abs(pmt * (1 + r * begin)) * abs(growth - 1) / abs(r) + abs(fv) \
            if r != 0 else abs(pv) + abs(pmt) * n + abs(fv)
        if abs(f(r)) > mpf("1e-30") * terms:
            return None
        return r
    if i == 0:
        a, growth = n, mpf(1)
    else:
        growth = mpmath.power(1 + i, n)
        a = mpmath.expm1(n * mpmath.log1p(i)) / i
    if unknown == "fv":
        return -(pv * growth + pmt * bp * a)
    if unknown == "pv":
        return -(pmt * bp * a + fv) / growth
    if unknown == "pmt":
        return -(pv * growth + fv) / (bp * a)
    # n: (1+i)^N = (PMT' - i FV) / (i PV + PMT')
    if i == 0:
        return -(pv + fv) / pmt if pmt != 0 else None
    u = (pmt * bp - i * fv) / (i * pv + pmt * bp)
    if u <= 0:
        return None
    return mpmath.log(u) / mpmath.log1p(i)


def condition(unknown, v, begin, solution):
    """Relative condition number of the solved value."""
    w = dict(v)
    key = "i" if unknown == "iyr" else unknown
    w[key] = solution
    n, i, pv, pmt, fv = w["n"], w["i"], w["pv"], w["pmt"], w["fv"]
    E = lambda **kw: equation(kw.get("n", n), kw.get("i", i), kw.get("pv", pv),
                              kw.get("pmt", pmt), kw.get("fv", fv), begin)
    partial = {
        "n": mpmath.diff(lambda t: E(n=t), n),
        "i": mpmath.diff(lambda t: E(i=t), i),
        "pv": mpmath.diff(lambda t: E(pv=t), pv),
        "pmt": mpmath.diff(lambda t: E(pmt=t), pmt),
        "fv": mpmath.diff(lambda t: E(fv=t), fv),
    }
    own = abs(w[key] * partial[key])
    if own == 0:
        return mpf("inf")
    return sum(abs(w[k] * partial[k]) for k in partial if k != key) / own


def random12(rng, lo_exp, hi_exp):
    """A random 12-digit value with magnitude 10^lo_exp ... 10^hi_exp."""
    m = rng.randint(10**11, 10**12 - 1)
    return mpf(m) * mpf(10) ** (rng.randint(lo_exp, hi_exp) - 11)


def random_problem(rng):
    while True:
        pyr = rng.choice([1, 2, 4, 12, 12, 12, 24, 26, 52, 365])
        cyr = pyr if rng.random() < 0.6 else rng.choice([1, 2, 4, 12, 365])
        begin = 1 if rng.random() < 0.5 else 0
        n = mpf(rng.randint(1, 480)) if rng.random() < 0.8 else random12(rng, 0, 3)
        roll = rng.random()
        if roll < 0.05:
            iyr = mpf(0)
        elif roll < 0.15:
            iyr = -random12(rng, -2, 1)
        else:
            iyr = mpf(text12(mpmath.power(10, rng.uniform(-2, 2))))
        if iyr <= -100:
            continue
        i = periodic_rate(iyr, pyr, cyr)
        if i != 0 and abs(n * mpmath.log1p(i)) > 60:
            continue  # growth beyond 1E26: not what this check is about
        pv = random12(rng, 0, 7) * rng.choice([-1, 1])
        fv = mpf(0) if rng.random() < 0.3 else random12(rng, 0, 7) * rng.choice([-1, 1])
        v = {"n": n, "i": i, "pv": pv, "fv": fv, "pmt": mpf(0)}
        pmt = mpf(text12(solve_exact("pmt", v, begin, i)))
        if pmt == 0:
            continue
        return {"pyr": pyr, "cyr": cyr, "begin": begin, "n": n, "iyr": iyr, "pv": pv,
                "pmt": pmt, "fv": fv}


def driver_line(unknown, p, guess):
    values = [p["n"], guess if unknown == "iyr" else p["iyr"], p["pv"], p["pmt"], p["fv"]]
    if unknown in UNKNOWNS:
        values[UNKNOWNS.index(unknown)] = guess if unknown == "iyr" else mpf(0)
    words = ["tvm", unknown, "begin" if p["begin"] else "end"]
    words += [text12(x) for x in values] + [str(p["pyr"]), str(p["cyr"])]
    return " ".join(words)


def units_off(ours, exact):
    if exact == 0:
        return 0.0 if ours == 0 else float("inf")
    unit = mpf(10) ** (mpmath.floor(mpmath.log10(abs(exact))) - 11)
    return float(abs(ours - exact) / unit)


def describe(p, unknown):
    return ("%s %s N=%s I/YR=%s PV=%s PMT=%s FV=%s P/YR=%d C/YR=%d"
            % (unknown, "begin" if p["begin"] else "end", text12(p["n"]), text12(p["iyr"]),
               text12(p["pv"]), text12(p["pmt"]), text12(p["fv"]), p["pyr"], p["cyr"]))


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 150
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 2024
    rng = random.Random(seed)
    cases, lines = [], []
    for _ in range(count):
        p = random_problem(rng)
        for unknown in UNKNOWNS:
            guess = mpf(0)
            if unknown == "iyr":
                guess = rng.choice([p["iyr"], mpf(0), mpf(text12(p["iyr"] * mpf("1.3"))), mpf(10)])
            cases.append((p, unknown))
            lines.append(driver_line(unknown, p, guess))
    out = subprocess.run([sys.argv[1], str(ITERATION_CAP)], input="\n".join(lines) + "\n", capture_output=True,
                         text=True, check=True).stdout.split("\n")

    failures = 0
    stats = {u: {"n": 0, "exact": 0, "worst": (0.0, None), "ill": 0, "refused": 0} for u in UNKNOWNS}
    worst_ill = (0.0, None, 0, 0.0)
    bands = {}  # decade of the condition number -> worst error in units
    for (p, unknown), reply in zip(cases, out):
        s = stats[unknown]
        words = reply.split()
        v = {"n": p["n"], "i": periodic_rate(p["iyr"], p["pyr"], p["cyr"]), "pv": p["pv"],
             "pmt": p["pmt"], "fv": p["fv"]}
        exact = solve_exact(unknown, v, p["begin"], v["i"])
        if len(words) != 2 or words[0] == "bad":
            print("driver refused:", describe(p, unknown))
            failures += 1
            continue
        code = int(words[1])
        if words[0] == "nan" and code == 30:
            print("no convergence in %d iterations: %s" % (ITERATION_CAP, describe(p, unknown)))
            failures += 1
            continue
        if words[0] == "nan":
            # Two or no rates: same-signed (or both zero) boundary values
            # are refused.
            s_val = p["pv"] + (p["pmt"] if p["begin"] else 0)
            d_val = p["fv"] + (0 if p["begin"] else p["pmt"])
            if unknown == "iyr" and code == 27 and (s_val * d_val > 0 or s_val == d_val == 0):
                s["refused"] += 1
                continue
            if exact is None:
                s["refused"] += 1
                continue
            # A solution that 15 digits cannot resolve may be reported as none.
            if unknown == "iyr":
                kappa = condition("iyr", v, p["begin"], exact)
            else:
                kappa = condition(unknown, v, p["begin"], exact)
            if kappa > WELL_CONDITIONED:
                s["refused"] += 1
                continue
            print("error %d for a solvable problem: %s" % (code, describe(p, unknown)))
            failures += 1
            continue
        if exact is None:
            # The rounded inputs may leave no exact solution where the
            # generating problem was too ill conditioned to tell.
            gen = dict(v)
            kappa = condition(unknown, gen, p["begin"], gen["i"] if unknown == "iyr" else p[unknown])
            if kappa > WELL_CONDITIONED:
                s["ill"] += 1
                continue
            print("a value where the equation has none: %s -> %s" % (describe(p, unknown), words[0]))
            failures += 1
            continue
        ours = mpf(words[0])
        if unknown == "iyr":
            exact = annual_rate(exact, p["pyr"], p["cyr"])
            kappa = condition("iyr", v, p["begin"], solve_exact("iyr", v, p["begin"], v["i"]))
        else:
            kappa = condition(unknown, v, p["begin"], exact)
        err = units_off(ours, exact)
        if kappa < 10:
            band = 0
        elif mpmath.isinf(kappa):
            band = 999  # the exact answer is 0 or its own term vanishes
        else:
            band = int(mpmath.floor(mpmath.log10(kappa)))
        bands[band] = max(bands.get(band, 0.0), err)
        if kappa > WELL_CONDITIONED:
            s["ill"] += 1
            excess = err / (1 + float(kappa) / 20)
            if excess > worst_ill[0]:
                worst_ill = (excess, describe(p, unknown), kappa, err)
            if excess > 1:
                print("off by %.3g units at condition %.3g: %s -> %s, exact %s"
                      % (err, kappa, describe(p, unknown), words[0], mpmath.nstr(exact, 15)))
                failures += 1
            continue
        s["n"] += 1
        if err <= 0.5:
            s["exact"] += 1
        if err > s["worst"][0]:
            s["worst"] = (err, describe(p, unknown))
        if err > 1.0:
            print("off by %.2f units (condition %.3g): %s -> %s, exact %s"
                  % (err, kappa, describe(p, unknown), words[0], mpmath.nstr(exact, 15)))
            failures += 1

    for u in UNKNOWNS:
        s = stats[u]
        print("%-4s %5d well conditioned, %5.1f %% correctly rounded, worst %.3f units%s; "
              "%d ill conditioned, %d refused"
              % (u, s["n"], 100.0 * s["exact"] / max(s["n"], 1), s["worst"][0],
                 " at " + s["worst"][1] if s["worst"][1] else "", s["ill"], s["refused"]))
    if worst_ill[1]:
        print("ill conditioned: worst error %.3g units at condition %.3g (%.2f of the allowance) at %s"
              % (worst_ill[3], worst_ill[2], worst_ill[0], worst_ill[1]))
    print("worst error by condition number: " + ", ".join(
        "%s %.3g" % ("< 10" if b == 0 else "inf" if b == 999 else "1E%d+" % b, bands[b])
        for b in sorted(bands)))
    print("%d failures" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
