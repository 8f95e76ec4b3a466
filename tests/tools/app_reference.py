"""Every application through its keys, against references from the formulas.

Drives zentra-cli with the keys a person would press (all digits shown) and
compares the shown number with a reference computed in mpmath at 40 digits
(or with exact fractions where the calculator rounds to the displayed
decimals). The error is counted in units of the 12th significant digit of
the reference; each case allows one unit unless it says why it allows more
(a problem whose answer moves by more than its last digit when its 12-digit
inputs or the 15-digit working values move by one unit).

Usage: app_reference.py PATH_TO_ZENTRA_CLI
Exits 77 (skipped) when mpmath is missing."""
import datetime
import subprocess
import sys
from decimal import ROUND_HALF_UP, Decimal
from fractions import Fraction

try:
    import mpmath
    from mpmath import mp, mpf
except ImportError:
    print("mpmath is not available: skipped")
    sys.exit(77)

mp.dps = 40
CLI = sys.argv[1] if len(sys.argv) > 1 else "zentra-cli"
ALL_DIGITS = "Mode 1 chs Input ON "


def run(keys):
    out = subprocess.run([CLI] + keys.split(), capture_output=True, text=True, check=True).stdout
    top, number = (out.split("\n") + ["", ""])[:2]
    return top, number


def shown_number(keys):
    top, number = run(keys)
    if "ER:" in top or not number.strip():
        return None, top
    return mpf(number.replace(",", "").strip()), top


def ulp12(v):
    return mpf(10) ** (mpmath.floor(mpmath.log10(abs(v))) - 11)


def units12(value, ref):
    if ref == 0:
        return abs(value) * mpf(10) ** 11 if value != 0 else mpf(0)
    ulp = mpf(10) ** (mpmath.floor(mpmath.log10(abs(ref))) - 11)
    return abs(value - ref) / ulp


CASES = []


def case(group, name, keys, ref, units=1, prefix=ALL_DIGITS, scale=None):
    """units: the allowed error in units of the 12th digit of the reference,
    or of `scale` when the result is a small difference of amounts that
    size."""
    CASES.append((group, name, prefix + keys, ref, units, scale))


def exact_case(group, name, keys, text, prefix):
    """A case whose shown text must be exactly `text` (fixed decimals)."""
    CASES.append((group, name, prefix + keys, text, None, None))


# ---------------------------------------------------------------- TVM
def periodic(iyr, p, c):
    iyr = mpf(iyr)
    if iyr == 0:
        return mpf(0)
    if p == c:
        return iyr / (100 * p)
    return (1 + iyr / (100 * c)) ** (mpf(c) / p) - 1


def tvm_residual(n, i, pv, pmt, fv, b):
    n, pv, pmt, fv = mpf(n), mpf(pv), mpf(pmt), mpf(fv)
    if i == 0:
        return pv + n * pmt + fv
    f = (1 + i) ** n
    return pv * f + pmt * (1 + i * b) * (f - 1) / i + fv


def tvm_ref(unknown, n=0, iyr=0, pv=0, pmt=0, fv=0, p=12, c=None, b=0, guess=None):
    c = p if c is None else c
    i = periodic(iyr, p, c)
    if unknown == "fv":
        return -tvm_residual(n, i, pv, pmt, 0, b)
    if unknown == "pv":
        return -tvm_residual(n, i, 0, pmt, fv, b) / (1 + i) ** mpf(n)
    if unknown == "pmt":
        return -tvm_residual(n, i, pv, 0, fv, b) / tvm_residual(n, i, 0, 1, 0, b)
    if unknown == "n":
        return mpmath.findroot(lambda x: tvm_residual(x, i, pv, pmt, fv, b), guess)

    def annual(r):
        return 100 * p * r if p == c else 100 * c * ((1 + r) ** (mpf(p) / c) - 1)

    r = mpmath.findroot(lambda r: tvm_residual(n, r, pv, pmt, fv, b), guess)
    return annual(r)


def tvm_keys(values, solve, pyr=12, begin=False):
    keys = "Begin " if begin else ""
    keys += f"{pyr} pyr "
    for name, key in (("n", "N"), ("iyr", "iyr"), ("pv", "PV"), ("pmt", "PMT"), ("fv", "FV")):
        if name in values:
            keys += f"{values[name]} {key} "
    return keys + {"n": "N", "iyr": "iyr", "pv": "PV", "pmt": "PMT", "fv": "FV"}[solve]


def tvm_condition(solve, ref, values, pyr, b):
    """The relative condition number of the solved value: the sum of
    |x dE/dx| over the given values over |u dE/du| for the unknown u, E the
    TVM equation's residual."""
    point = dict(values)
    point[solve] = ref
    names = ("n", "iyr", "pv", "pmt", "fv")

    def residual(**v):
        return tvm_residual(v["n"], periodic(v["iyr"], pyr, pyr), v["pv"], v["pmt"], v["fv"], b)

    def term(name):
        x = mpf(point[name])
        if x == 0:
            return mpf(0)
        return abs(x * mpmath.diff(lambda t: residual(**{**point, name: t}), x))

    return sum(term(k) for k in names if k != solve) / term(solve)


def tvm_case(name, solve, values, pyr=12, begin=False, guess=None):
    """Within one unit where the problem is well conditioned; elsewhere the
    15-digit working values are worth condition/20 units more."""
    b = 1 if begin else 0
    ref = tvm_ref(solve, p=pyr, b=b, guess=guess, **values)
    condition = tvm_condition(solve, ref, values, pyr, b)
    case("TVM", name, tvm_keys(values, solve, pyr, begin), ref, 1 + max(0, condition - 20) / 20)


tvm_case("PMT of a mortgage", "pmt", dict(n=360, iyr=6.5, pv=200000, fv=0))
tvm_case("PMT in Begin mode", "pmt", dict(n=360, iyr=6.5, pv=200000, fv=0), begin=True)
tvm_case("PV of a payment stream", "pv", dict(n=60, iyr=7.25, pmt=-500, fv=0))
tvm_case("FV, yearly, payments and a deposit", "fv", dict(n=10, iyr=5, pv=-1000, pmt=-50), pyr=1)
tvm_case("FV at 0 %", "fv", dict(n=10, iyr=0, pv=1000, pmt=-50))
tvm_case("N of a loan", "n", dict(iyr=5.5, pv=10000, pmt=-200, fv=0), guess=50)
tvm_case("N of a saving plan, Begin mode", "n", dict(iyr=4, pv=0, pmt=-100, fv=20000), begin=True, guess=150)
tvm_case("I/YR of a car loan", "iyr", dict(n=48, pv=15000, pmt=-350, fv=0), guess=0.005)
tvm_case("I/YR without payments, quarterly", "iyr", dict(n=24, pv=-1000, pmt=0, fv=1500), pyr=4, guess=0.02)
tvm_case("I/YR with a balloon", "iyr", dict(n=84, pv=-25000, pmt=300, fv=8000), guess=0.005)
# The PMT solved above, as shown, solved back for the rate: 6.50000000003 is
# the rate of that rounded PMT, not a lost digit.
tvm_case("I/YR back from the shown PMT", "iyr", dict(n=360, pv=200000, pmt=-1264.13604699, fv=0), guess=0.005)
tvm_case("I/YR with a payment of 1000 or more (starts from 0)", "iyr", dict(n=30, pv=-250000, pmt=18000, fv=0),
         pyr=1, guess=0.05)
tvm_case("I/YR of a tiny rate", "iyr", dict(n=120, pv=-10000, pmt=83.4, fv=0), guess=0.0001)
tvm_case("N, fractional, Begin mode", "n", dict(iyr=9, pv=-5000, pmt=-250, fv=40000), begin=True, guess=60)
tvm_case("FV over a million periods", "fv", dict(n=1000000, iyr=0.01, pv=-1, pmt=0), pyr=365)

# "TVM Canada": P/YR 12 with C/YR 2 through the P/YR menu.
CANADA = "Mode Up Input ON pyr 12 Input Down 2 Input ON "
case("TVM", "Canada: PMT with semi-annual compounding",
     CANADA + "300 N 6 iyr 100000 PV 0 FV PMT",
     tvm_ref("pmt", n=300, iyr=6, pv=100000, fv=0, p=12, c=2))
case("TVM", "Canada: I/YR with semi-annual compounding",
     CANADA + "300 N 100000 PV 700 chs PMT 0 FV iyr",
     tvm_ref("iyr", n=300, pv=100000, pmt=-700, fv=0, p=12, c=2, guess=0.005))


# ---------------------------------------------------------------- Amortization
def balance(k, pv, pmt, i):
    return pv * (1 + i) ** k + pmt * ((1 + i) ** k - 1) / i


def amort_refs(start, count, pv, pmt, i):
    b0, b1 = balance(start - 1, pv, pmt, i), balance(start - 1 + count, pv, pmt, i)
    principal = b1 - b0
    return b1, principal, count * pmt - principal


LOAN = "12 pyr 360 N 6.5 iyr 200000 PV 1264.13604699 chs PMT 0 FV "
i_loan = mpf("6.5") / 1200
for start, count in ((1, 12), (13, 24), (300, 61)):
    refs = amort_refs(start, count, mpf(200000), mpf("-1264.13604699"), i_loan)
    base = LOAN + f"Amort {count} Input Down {start} Input Down"
    # Working products and quotients truncate to 15 digits, so the balance
    # drifts by a unit of its 15th digit a payment, always the same way: by
    # the end of a 30-year loan that reaches the 12th digit of the sums. The
    # last range is measured against PV, the size of the amounts it sums
    # (its final balance is only the loan's rounding residue).
    for label, ref, extra in zip(("Balance", "Principal", "Interest"), refs, ("", " Down", " Down Down")):
        case("Amortization", f"{label}, payments {start}..{start + count - 1}", base + extra, ref,
             scale=mpf(200000) if start == 300 else None)


def amort_rounded(start, count, pv, pmt, iyr, p, d):
    """The schedule with payment, balance and each interest rounded to d decimals."""
    q = Decimal(1).scaleb(-d)
    i = Fraction(Decimal(str(iyr))) / (100 * p)

    def r(x):  # half away from zero, as the display rounds
        return Fraction((Decimal(x.numerator) / Decimal(x.denominator)).quantize(q, rounding=ROUND_HALF_UP))

    P, B = r(Fraction(Decimal(str(pmt)))), r(Fraction(Decimal(str(pv))))
    principal = interest = Fraction(0)
    sign = -1 if pmt < 0 else 1
    for k in range(1, start + count):
        I = r(B * i)
        B += P + I
        if k >= start:
            principal += P + I
            interest += abs(I) * sign
    return B, principal, interest


FIX2 = "Mode 2 Input ON "
for label, value, extra in zip(("Balance", "Principal", "Interest"),
                               amort_rounded(1, 12, 200000, -1264.14, 6.5, 12, 2), ("", " Down", " Down Down")):
    text = f"{Decimal(value.numerator) / Decimal(value.denominator):,.2f}"
    exact_case("Amortization", f"{label} rounded to 2 decimals, payments 1..12",
               "12 pyr 360 N 6.5 iyr 200000 PV 1264.14 chs PMT Amort 12 Input Down 1 Input Down" + extra,
               text, FIX2)


# ---------------------------------------------------------------- Interest conversion
def eff_ref(nom, c):
    n = mpf(nom) / 100
    return 100 * (mpmath.exp(n) - 1) if c == 0 else 100 * ((1 + n / c) ** c - 1)


def nom_ref(eff, c):
    e = mpf(eff) / 100
    return 100 * mpmath.log(1 + e) if c == 0 else 100 * c * ((1 + e) ** (mpf(1) / c) - 1)


def periods_ref(nom, eff, guess):
    n, e = mpf(nom) / 100, mpf(eff) / 100
    return mpmath.findroot(lambda c: c * mpmath.log(1 + n / c) - mpmath.log(1 + e), guess)


for nom, c in ((12, 12), (12, 0), (7.3, 365), (-10, 4)):
    case("Interest conversion", f"Eff. % of {nom} % compounded {c} times",
         f"IConv {nom} Input Down Down {c} Input Up =", eff_ref(nom, c))
for eff, c in ((8, 365), (25, 2), (8, 0)):
    case("Interest conversion", f"Nom. % of {eff} % effective, {c} periods",
         f"IConv Down {eff} Input Down {c} Input Up Up =", nom_ref(eff, c))
# C/YR from a pair: f(c) = c ln(1 + n/c) - ln(1 + e) is flat for large c
# (f' is about n^2/(2c^2)). f is worked out in 15 digits from 15-digit
# logarithms good to about 2 units of their 15th digit (a relative 2E-14),
# so the root is known only to that error of f over f'.
def periods_allowance(nom, eff, root):
    n, e = mpf(nom) / 100, mpf(eff) / 100
    slope = mpmath.log(1 + n / root) - n / (root + n)
    ulp = mpf(10) ** (mpmath.floor(mpmath.log10(root)) - 11)
    return 1 + mpmath.log(1 + e) * mpf("2E-14") / (slope * ulp)


for nom, eff, guess in ((18, 19.5618171461, 12), (6, 6.18, 50), (100, 171.756354663, 1900)):
    root = periods_ref(nom, eff, guess)
    case("Interest conversion", f"C/YR between {nom} % and {eff} %",
         f"IConv {nom} Input Down {eff} Input Down =", root, periods_allowance(nom, eff, root))


# ---------------------------------------------------------------- Breakeven and percentages
def be_keys(values, solve):
    keys = "BrkEven "
    order = ("fixed", "cost", "price", "profit", "quantity")
    for k, name in enumerate(order):
        if name in values:
            keys += f"{values[name]} Input "
        if k < 4:
            keys += "Down "
    return keys + "Up " * (4 - order.index(solve)) + "="


F = lambda s: Fraction(Decimal(str(s)))  # noqa: E731
be = dict(fixed=2500, cost=7.35, price=12.1, profit=1234.5, quantity=777)
for solve, ref in (("quantity", (F(2500) + F(1234.5)) / (F(12.1) - F(7.35))),
                   ("price", F(7.35) + (F(2500) + F(1234.5)) / 777),
                   ("profit", (F(12.1) - F(7.35)) * 777 - 2500),
                   ("cost", F(12.1) - (F(2500) + F(1234.5)) / 777)):
    values = {k: v for k, v in be.items() if k != solve}
    case("Breakeven", f"{solve} from the other four", be_keys(values, solve), mpf(ref.numerator) / ref.denominator)

case("Percentages", "markup on cost", "%Calc Input 37.25 Input Down 52.8 Input Down =",
     100 * (mpf("52.8") - mpf("37.25")) / mpf("37.25"))
case("Percentages", "price from a markup on price", "%Calc Down Input 37.25 Input Down Down 17.5 Input Up =",
     100 * mpf("37.25") / (100 - mpf("17.5")))
case("Percentages", "part of a total in percent", "%Calc Down Down Input 7 Input Down 3 Input Down =",
     100 * mpf(3) / 7)
case("Percentages", "compound %Change over 7 periods",
     "%Calc Down Down Down Input 1250 Input Down 1987.3 Input Down Down 7 Input Up =",
     100 * ((mpf("1987.3") / 1250) ** (mpf(1) / 7) - 1))
case("Percentages", "%Change to a negative value over 3 periods (the real cube root)",
     "%Calc Down Down Down Input 1000 Input Down 27 chs Input Down Down 3 Input Up =", mpf(-130))
case("Percentages", "New from a compound %Change",
     "%Calc Down Down Down Input 1250 Input Down Down 4.75 Input Down 12 Input Up Up =",
     1250 * (1 + mpf("4.75") / 100) ** 12)


# ---------------------------------------------------------------- Cash flows
def flows(groups):
    out = []
    for amount, count in groups:
        out += [mpf(amount)] * count
    return out


def npv(cf, i):
    return sum(x / (1 + i) ** t for t, x in enumerate(cf))


def payback(cf, i):
    """The time at which the value of the flows so far, carried forward at
    rate i, first leaves the sign of the first flow, the crossing flow
    counted in the fraction of it that is needed."""
    value, sign = mpf(0), 1 if cf[0] >= 0 else -1
    for t, x in enumerate(cf):
        before = value * (1 + i)
        value = before + x
        if value == 0 or (value > 0) != (sign > 0):
            return (t - 1) + (-before / x) if t > 0 else mpf(1)
    raise ValueError("no payback")


def cf_keys(groups):
    keys = "CashFL "
    for amount, count in groups:
        keys += f"{abs(amount)} {'chs ' if amount < 0 else ''}Input "
        keys += (f"{count} Input " if count != 1 else "") + "Down "
    return keys + "ON "


def cf_cases(name, groups, inv, safe, per_year, irr_guess, irr_units=1):
    cf = flows(groups)
    N = len(cf) - 1
    i = mpf(inv) / (100 * per_year)
    keys = cf_keys(groups)
    pyr = f"Up {per_year} Input Down " if per_year != 1 else ""  # "#CF/Yr" is the NPV menu's last row
    v = npv(cf, i)
    case("Cash flows", f"{name}: Net PV", keys + f"NPV {pyr}{inv} Input Down", v)
    case("Cash flows", f"{name}: Net FV", keys + f"NPV {pyr}{inv} Input Down Down", v * (1 + i) ** N)
    case("Cash flows", f"{name}: Net US", keys + f"NPV {pyr}{inv} Input Down Down Down",
         v * i / (1 - (1 + i) ** -N))
    for label, rate, downs in (("Payback", 0, 4), ("Discounted Payback", i, 5)):
        case("Cash flows", f"{name}: {label}", keys + f"NPV {pyr}{inv} Input" + " Down" * downs, payback(cf, rate))
    irr = mpmath.findroot(lambda r: npv(cf, r), irr_guess)
    pyr_irr = f"Up {per_year} Input Down " if per_year != 1 else ""
    case("Cash flows", f"{name}: IRR%", keys + f"IRR {pyr_irr}", 100 * per_year * irr, irr_units)
    ri, si = i, mpf(safe) / (100 * per_year)
    plus = npv([max(x, 0) for x in cf], ri)
    minus = npv([min(x, 0) for x in cf], si)
    mirr = 100 * per_year * ((1 + ri) * (-plus / minus) ** (mpf(1) / N) - 1)
    case("Cash flows", f"{name}: MIRR%", keys + f"IRR {pyr_irr}Down {inv} Input Down {safe} Input Down", mirr)


cf_cases("project", [(-1000, 1), (300, 1), (400, 2), (250, 1)], 8, 5, 1, 0.3)
cf_cases("monthly lease", [(-12000, 1), (450, 30), (3000, 1)], 6, 3, 12, 0.005)
cf_cases("mixed signs", [(-5000, 1), (2200, 3), (-1500, 1), (2500, 2)], 9.5, 4, 1, 0.1)
# NPV(r) = -100 + 230/(1+r) - 132/(1+r)^2 has roots 10 % and 20 %; its slope
# at 10 % is small beside its terms, so NPV is exactly 0 in 15 digits for every
# rate within about 1E-13 of the root: any of those is an answer.
case("Cash flows", "IRR% of -100, 230, -132", cf_keys([(-100, 1), (230, 1), (-132, 1)]) + "IRR", mpf(10), 1)


# ---------------------------------------------------------------- Bonds
def days_360(a, b):
    da = 30 if a.day == 31 else a.day
    db = 30 if b.day == 31 and da == 30 else b.day
    return ((b.year - a.year) * 12 + b.month - a.month) * 30 + db - da


def last_day(y, m):
    return (datetime.date(y + (m == 12), m % 12 + 1, 1) - datetime.timedelta(days=1)).day


def coupon_dates(settle, maturity, f):
    eom = maturity.day == last_day(maturity.year, maturity.month)
    dates, y, m = [maturity], maturity.year, maturity.month
    while True:
        if f == 1:
            y -= 1
        elif m <= 6:
            y, m = y - 1, m + 6
        else:
            m -= 6
        day = last_day(y, m) if eom else min(maturity.day, last_day(y, m))
        d = datetime.date(y, m, day)
        dates.append(d)
        if d <= settle:
            return d, dates[-2], len(dates) - 2  # PCD, NCD, m


def bond_period(settle, maturity, f, cal360):
    pcd, ncd, m = coupon_dates(settle, maturity, f)
    E = (360 // f) if cal360 else (ncd - pcd).days
    A = days_360(pcd, settle) if cal360 else (settle - pcd).days
    if cal360 and A > 1 and pcd.month == 2:
        A -= {29: 1, 28: 2}.get(pcd.day, 0)
    return m, mpf(E - A) / E


def bond_price(settle, maturity, cpn, call, yld, f, cal360):
    m, dsc = bond_period(settle, maturity, f, cal360)
    cp, y = mpf(cpn) / f, mpf(yld) / (100 * f)
    v = 1 / (1 + y)
    V = cp + cp * (1 - v ** m) / y + call * v ** m if m > 0 else cp + call
    dirty = V / (1 + y) ** dsc if m >= 1 else V / (1 + y * dsc)
    return dirty - cp * (1 - dsc), cp * (1 - dsc)


def bond_durations(settle, maturity, cpn, call, yld, f, cal360):
    """Modified and Macaulay duration in years: -dP/dy / P and (1 + y) times it,
    from the dirty price as a sum over the remaining flows."""
    m, phi = bond_period(settle, maturity, f, cal360)
    cp, y = mpf(cpn) / f, mpf(yld) / (100 * f)
    n = m + 1
    if n == 1:
        # In the last period the slope of the price is taken relative to the
        # clean price.
        clean = bond_price(settle, maturity, cpn, call, yld, f, cal360)[0]
        slope = mpmath.diff(lambda x: bond_price(settle, maturity, cpn, call, x, f, cal360)[0], mpf(yld))
        mod = -100 * slope / clean
        return mod, (1 + y) * mod
    times = [phi + k for k in range(n)]
    amounts = [cp] * n
    amounts[-1] += call
    dirty = sum(a / (1 + y) ** t for a, t in zip(amounts, times))
    macaulay = sum(t * a / (1 + y) ** t for a, t in zip(amounts, times)) / dirty / f
    return macaulay / (1 + y), macaulay


def mdy(d):
    return f"{d.month}.{d.day:02d}{d.year}"


def bond_cases(name, settle, maturity, cpn, call, yld, f, cal360, price_for_yield):
    modes = "Up " + ("Input " if f == 2 else "") + "Up " + ("Input " if cal360 else "")
    setup = f"Bond {modes}ON Bond {mdy(settle)} Input Down {mdy(maturity)} Input Down {cpn} Input Down {call} Input Down "
    price, accrued = bond_price(settle, maturity, cpn, call, yld, f, cal360)
    case("Bonds", f"{name}: price", setup + f"{yld} Input Down =", price)
    case("Bonds", f"{name}: accrued", setup + f"{yld} Input Down = Down", accrued)
    mod, mac = bond_durations(settle, maturity, cpn, call, yld, f, cal360)
    case("Bonds", f"{name}: modified duration", setup + f"{yld} Input Down = Down Down", mod)
    case("Bonds", f"{name}: Macaulay duration", setup + f"{yld} Input Down = Down Down Down", mac)
    y = mpmath.findroot(lambda x: bond_price(settle, maturity, cpn, call, x, f, cal360)[0] - mpf(price_for_yield),
                        yld)
    case("Bonds", f"{name}: yield at price {price_for_yield}", setup + f"Down {price_for_yield} Input Up =", y)


D = datetime.date
bond_cases("semi-annual 30/360 on a coupon date", D(2008, 1, 15), D(2012, 7, 15), 6, 100, 8, 2, True, 92.5)
bond_cases("semi-annual actual", D(2008, 3, 1), D(2020, 11, 15), 5.25, 100, 6.1, 2, False, 97.5)
bond_cases("annual actual, end of month", D(2009, 6, 10), D(2015, 12, 31), 4, 100, 3, 1, False, 104.25)
bond_cases("annual 30/360 with a call value", D(2011, 2, 28), D(2019, 8, 31), 7.125, 102, 5.5, 1, True, 109)
bond_cases("semi-annual 30/360, February coupon", D(2012, 3, 20), D(2022, 8, 31), 3.5, 100, 4.2, 2, True, 95)
bond_cases("last period, simple interest", D(2014, 2, 3), D(2014, 6, 30), 5, 100, 4, 2, False, 100.5)


# ---------------------------------------------------------------- Depreciation
def sl_year(C, S, L, Y):
    if Y <= L:
        d = (C - S) / L
        return d, (C - S) - d * Y, C - d * Y
    d = (C - S) - (C - S) / L * (Y - 1) if Y - 1 < L else 0
    return d, 0, S


def soyd_year(C, S, L, Y):
    if Y > L:
        return 0, 0, S
    u = 2 * (C - S) / (L * (L + 1))
    K = u * Y * (2 * L + 1 - Y) / 2
    return u * (L - Y + 1), (C - S) - K, C - K


def blended(core, C, S, L, Y, start):
    p = Fraction(start - 1) / 12
    q = 1 - p
    dY, _, _ = core(C, S, L, Y)
    dP, rdvP, rbvP = (0, C - S, C) if Y == 1 else core(C, S, L, Y - 1)
    return q * dY + p * dP, rdvP - q * dY, rbvP - q * dY


def db_year(C, S, L, Y, F):
    r = Fraction(F, 100 * L)
    u = 1 - r
    R = lambda k: max(Fraction(0), C * u ** k - S)  # noqa: E731
    if Y == L:
        return R(L - 1), 0, S
    return R(Y - 1) - R(Y), R(Y), R(Y) + S


def depr_keys(method, life, start, cost, salvage, year, factor=None):
    keys = "Depr " + "Input " * method + f"Down {life} Input Down {start} Input Down {cost} Input Down {salvage} Input Down "
    if factor is not None:
        keys += f"{factor} Input Down "
    return keys + f"{year} Input Down"


def depr_cases(name, method, args, result):
    """result: depreciation, RDV, RBV; the menu shows RBV before RDV."""
    keys = depr_keys(method, *args)
    shown = (result[0], result[2], result[1])
    for label, value, extra in zip(("depreciation", "book value", "depreciable value"), shown, ("", " Down", " Down Down")):
        case("Depreciation", f"{name}: {label}", keys + extra, mpf(value.numerator) / value.denominator)


depr_cases("SLine, whole years", 0, (5, 1, 10000, 1000, 3), sl_year(Fraction(10000), 1000, 5, 3))
depr_cases("SLine from month 4.5", 0, (7, 4.5, 23456.78, 1234.5, 3),
           blended(sl_year, F(23456.78), F(1234.5), 7, 3, F(4.5)))
depr_cases("SOYD from month 10", 1, (6, 10, 8800, 400, 2), blended(soyd_year, Fraction(8800), 400, 6, 2, 10))
depr_cases("DecBal 150 %", 2, (8, 1, 50000, 2500, 3, 150), db_year(Fraction(50000), 2500, 8, 3, 150))
depr_cases("DecBal, last year", 2, (5, 1, 10000, 1000, 5, 200), db_year(Fraction(10000), 1000, 5, 5, 200))


def db_crossover(C, S, L, Y, F):
    """Declining balance from month 1 until straight line over the remaining
    life on the current book value would take more, then straight line."""
    r = Fraction(F, 100 * L)
    book = C
    for k in range(1, Y + 1):
        life_left = L - k + 1
        db = min(book * r, book - S) if k < L else book - S
        sl = (book - S) / life_left
        if db < sl:
            rbv = book - sl * (Y - k + 1)
            return sl, rbv - S, rbv
        if k == Y:
            return db, book - db - S, book - db
        book -= db


def french_start_month(month, day):
    n = 391 - 30 * month - min(day, 30)
    return Fraction(390 - n, 30)


def amort_f(C, S, L, Y, month):
    c = Fraction(3, 2) if L <= 4 else Fraction(2) if L <= 6 else Fraction(5, 2)
    r = c / L
    B = C - S
    d1 = B * r * Fraction(390 - 30 * month, 360)
    if Y == 1:
        D = d1
    else:
        B -= d1
        P = -((-(L - L / c + 1)).__floor__())  # ceiling
        if Y < P:
            B = B * (1 - r) ** (Y - 2)
            D = B * r
        else:
            B = B * (1 - r) ** (P - 2)
            D = B / (L - P + 1)
            B -= (Y - P) * D
    return D, B - D, B - D + S

for year in (2, 5, 7):
    depr_cases(f"DBXover 200 %, year {year}", 3, (7, 1, 10000, 500, year, 200),
               db_crossover(Fraction(10000), 500, 7, year, 200))

for year in (1, 3):
    depr_cases(f"French SL from 4.152010, year {year}", 4, (5, "4.152010", 12000, 0, year),
               blended(sl_year, Fraction(12000), 0, 5, year, french_start_month(4, 15)))
for year in (1, 2, 4):
    depr_cases(f"Amort F from 3.102010, year {year}", 5, (5, "3.102010", 20000, 2000, year),
               amort_f(Fraction(20000), 2000, 5, year, 3))
for year in (1, 3):
    depr_cases(f"Amort F, 8 years, year {year}", 5, (8, "11.302011", 7500, 500, year),
               amort_f(Fraction(7500), 500, 8, year, 11))


# ---------------------------------------------------------------- Dates
def date_cases():
    for a, b in ((D(2008, 1, 15), D(2012, 7, 15)), (D(1999, 12, 31), D(2024, 2, 29)), (D(2024, 3, 31), D(1961, 1, 30))):
        case("Dates", f"actual days {a} to {b}", f"Date {mdy(a)} Input Down {mdy(b)} Input Down =", mpf((b - a).days))
        case("Dates", f"30/360 days {a} to {b}", f"Date Up Input ON Date {mdy(a)} Input Down {mdy(b)} Input Down =",
             mpf(days_360(a, b)))


date_cases()


def date_result(keys, expected):
    CASES.append(("Dates", f"date {expected}", ALL_DIGITS + keys, expected, "date", None))


for a, n in ((D(2008, 1, 1), 366), (D(2023, 11, 30), 1000), (D(2000, 3, 1), -36525)):
    b = a + datetime.timedelta(days=n)
    date_result(f"Date {mdy(a)} Input Down Down {abs(n)} {'chs ' if n < 0 else ''}Input Up =",
                f"{b.month} {b.day} {b.year}")


# ---------------------------------------------------------------- Statistics
ONE_VAR = [mpf(x) for x in ("2.5", "3.7", "8.1", "4.4", "9.9", "1.2", "7.75")]


def data_keys(xs, ys=None):
    keys = "Data "
    for k, x in enumerate(xs):
        keys += f"{mpmath.nstr(x, 15)} Input " + (f"{mpmath.nstr(ys[k], 15)} Input " if ys else "") + "Down "
    return keys + "ON "


OFFSET = [mpf(x) for x in ("1000000001", "1000000002", "1000000003", "1000000006")]
mo = sum(OFFSET) / 4
case("Statistics", "1 Var sample deviation of values near 1E9",
     data_keys(OFFSET) + "Stats Input Down Input Down Down", mpmath.sqrt(sum((x - mo) ** 2 for x in OFFSET) / 3))
n1 = len(ONE_VAR)
mean1 = sum(ONE_VAR) / n1
ssd1 = sum((x - mean1) ** 2 for x in ONE_VAR)
keys1 = data_keys(ONE_VAR) + "Stats Input Down Input "  # "1 Var", then Descriptive
for label, ref, downs in (("mean", mean1, 1), ("sample deviation", mpmath.sqrt(ssd1 / (n1 - 1)), 2),
                          ("population deviation", mpmath.sqrt(ssd1 / n1), 3),
                          ("standard error", mpmath.sqrt(ssd1 / (n1 - 1) / n1), 4)):
    case("Statistics", f"1 Var {label}", keys1 + "Down " * downs, ref)

XS = [mpf(x) for x in ("1", "2.5", "4", "5.5", "7", "9.25")]
YS = [mpf(y) for y in ("3.1", "5.9", "11.4", "22.8", "41.7", "107.3")]


def round12(x):
    return mpf(mpmath.nstr(x, 12, strip_zeros=False, min_fixed=-mpmath.inf, max_fixed=mpmath.inf))


def line_fit(us, vs):
    n = len(us)
    ub, vb = sum(us) / n, sum(vs) / n
    suu = sum((u - ub) ** 2 for u in us)
    svv = sum((v - vb) ** 2 for v in vs)
    suv = sum((u - ub) * (v - vb) for u, v in zip(us, vs))
    s = suv / suu
    return s, vb - s * ub, suv / mpmath.sqrt(suu * svv), suv / (n - 1)


keys2 = data_keys(XS, YS) + "Stats Down Down Input "  # Predictions, model 0
ln = mpmath.log
MODELS = (
    ("a*X+b", XS, YS, lambda s, t: (s, t)),
    ("a*ln(X)+b", [ln(x) for x in XS], YS, lambda s, t: (s, t)),
    ("b*e^(aX)", XS, [ln(y) for y in YS], lambda s, t: (s, mpmath.exp(t))),
    ("b*X^a", [ln(x) for x in XS], [ln(y) for y in YS], lambda s, t: (s, mpmath.exp(t))),
    ("b*a^X", XS, [ln(y) for y in YS], lambda s, t: (mpmath.exp(s), mpmath.exp(t))),
    ("a/X+b", [1 / x for x in XS], YS, lambda s, t: (s, t)),
)
for index, (model, us, vs, coefficients) in enumerate(MODELS):
    s, t, r, cov = line_fit(us, vs)
    a, b = coefficients(s, t)
    k = keys2 + "Input " * index
    for label, ref, downs in (("a", a, 3), ("b", b, 4), ("correlation", r, 5), ("covariance", cov, 6)):
        case("Regressions", f"{model}: {label}", k + "Down " * downs, ref)
    # Pred Y at X = 3.3, by the model's formula from the stored (12-digit)
    # coefficients.
    a, b = round12(a), round12(b)
    pred = {0: a * mpf("3.3") + b, 1: a * ln(mpf("3.3")) + b, 2: b * mpmath.exp(a * mpf("3.3")),
            3: b * mpf("3.3") ** a, 4: b * a ** mpf("3.3"), 5: a / mpf("3.3") + b}[index]
    case("Regressions", f"{model}: Pred Y at 3.3", k + "Down 3.3 Input Down =", pred)

A = mpmath.matrix([[sum(x ** (j + k) for x in XS) for k in range(3)] for j in range(3)])
rhs = mpmath.matrix([sum(y * x ** j for x, y in zip(XS, YS)) for j in range(3)])
cq, bq, aq = mpmath.lu_solve(A, rhs)
kq = keys2 + "Input " * 6
for label, ref, downs in (("a", aq, 3), ("b", bq, 4), ("c", cq, 5)):
    case("Regressions", f"aX²+bX+c: {label}", kq + "Down " * downs, ref)


# Pred X under the quadratic model: a root of the stored (12-digit)
# coefficients' aX² + bX + c = Y; the nearer of the two is not chosen here.
aq12, bq12, cq12 = round12(aq), round12(bq), round12(cq)
disc = mpmath.sqrt(bq12 ** 2 - 4 * aq12 * (cq12 - 50))
roots = [(-bq12 + disc) / (2 * aq12), (-bq12 - disc) / (2 * aq12)]
CASES.append(("Regressions", "aX²+bX+c: Pred X for Pred Y 50", ALL_DIGITS + kq + "Down Down 50 Input Up =",
              roots, 1, None))

FREQ_X = [mpf(x) for x in ("12.5", "7.25", "30", "18", "7.25", "41.5")]
FREQ_F = [3, 1, 4, 2, 5, 1]
expanded = sorted(x for x, k in zip(FREQ_X, FREQ_F) for _ in range(k))
nf = len(expanded)
meanf = sum(expanded) / nf
ssdf = sum((x - meanf) ** 2 for x in expanded)
keysf = data_keys(FREQ_X, FREQ_F) + "Stats Input Input Down Input "  # "1 Freq", then Descriptive
for label, ref, downs in (("count", mpf(nf), 0), ("mean", meanf, 1), ("sample deviation", mpmath.sqrt(ssdf / (nf - 1)), 2),
                          ("population deviation", mpmath.sqrt(ssdf / nf), 3)):
    case("Statistics", f"1 Freq {label}", keysf + "Down " * downs, ref)


def median(v):
    m = len(v)
    return v[m // 2] if m % 2 else (v[m // 2 - 1] + v[m // 2]) / 2


def quartiles(v):
    c = len(v) // 2
    return v[0], median(v[:c]), median(v), median(v[c + len(v) % 2:]), v[-1]


for label, ref, downs in zip(("min", "Q1", "median", "Q3", "max"), quartiles(expanded), range(5)):
    case("Statistics", f"1 Freq quartiles: {label}", data_keys(FREQ_X, FREQ_F) + "Stats Input Input Up Input " +
         "Down " * downs, ref)
for label, ref, downs in zip(("min", "Q1", "median", "Q3", "max"), quartiles(sorted(ONE_VAR)), range(5)):
    case("Statistics", f"1 Var quartiles: {label}", data_keys(ONE_VAR) + "Stats Input Up Input " + "Down " * downs,
         ref)


# ---------------------------------------------------------------- Distributions and Gamma
PROB = "Math Down Down Input "
ROWS = {"ltnd": "", "ltnd'": "Down ", "student": "Down Down ", "student'": "Down Down Down ",
        "chi2": "Down Down Down Down ", "chi2'": "Up Up Up Up ", "f": "Up Up Up ", "f'": "Up Up ", "binomial": "Up "}


def dist(name, operands, x, ref, units=None):
    # Student's lower tail is half of a 12-digit value, rounded again.
    units = units or (mpf("1.5") if name == "student" else 1)
    keys = "".join(f"{o} = " for o in operands) + f"{x} " + PROB + ROWS[name]
    case("Distributions", f"{name}{tuple(operands)} at {x}", keys, ref, units)


ncdf = mpmath.ncdf
dist("ltnd", [], 1.2345, ncdf(mpf("1.2345")))
dist("ltnd", [], "5.5 chs", ncdf(mpf("-5.5")))
dist("ltnd", [], "0.01 chs", ncdf(mpf("-0.01")))
dist("ltnd'", [], 0.975, mpmath.sqrt(2) * mpmath.erfinv(2 * mpf("0.975") - 1))
dist("ltnd'", [], "1 EEX 10 chs", mpmath.sqrt(2) * mpmath.erfinv(2 * mpf("1e-10") - 1))
dist("ltnd'", [], 0.3, mpmath.sqrt(2) * mpmath.erfinv(2 * mpf("0.3") - 1))


def student_cdf(nu, t):
    t = mpf(t)
    w = nu / (nu + t * t)
    h = mpmath.betainc(mpf(nu) / 2, mpf(1) / 2, 0, w, regularized=True) / 2
    return h if t < 0 else 1 - h


dist("student", [12], "1.7 chs", student_cdf(12, "-1.7"))
dist("student", [30], 2.75, student_cdf(30, "2.75"))
dist("student'", [3], 0.99, mpmath.findroot(lambda t: student_cdf(3, t) - mpf("0.99"), 4.5))
dist("student'", [25], 0.4, mpmath.findroot(lambda t: student_cdf(25, t) - mpf("0.4"), -0.25))
chi2 = lambda nu, x: mpmath.gammainc(mpf(nu) / 2, 0, mpf(x) / 2, regularized=True)  # noqa: E731
dist("chi2", [7], 12.3, chi2(7, "12.3"))
dist("chi2", [40], 22.5, chi2(40, "22.5"))
dist("chi2'", [10], 0.05, mpmath.findroot(lambda x: chi2(10, x) - mpf("0.05"), 4))
dist("chi2'", [3], 0.999, mpmath.findroot(lambda x: chi2(3, x) - mpf("0.999"), 16))


def f_cdf(n1, n2, x):
    x = mpf(x)
    return mpmath.betainc(mpf(n1) / 2, mpf(n2) / 2, 0, n1 * x / (n1 * x + n2), regularized=True)


dist("f", [4, 9], 3.1, f_cdf(4, 9, "3.1"))
dist("f", [15, 2], 0.8, f_cdf(15, 2, "0.8"))
dist("f'", [2, 20], 0.9, mpmath.findroot(lambda x: f_cdf(2, 20, x) - mpf("0.9"), 2.5))
dist("f'", [6, 11], 0.025, mpmath.findroot(lambda x: f_cdf(6, 11, x) - mpf("0.025"), 0.2))


def binom_cdf(n, p, k):
    p = mpf(p)
    return sum(mpmath.binomial(n, j) * p ** j * (1 - p) ** (n - j) for j in range(k + 1))


dist("binomial", [20, 0.35], 6, binom_cdf(20, "0.35", 6))
dist("binomial", [150, 0.02], 1, binom_cdf(150, "0.02", 1))
dist("binomial", [9, 0.9], 8, binom_cdf(9, "0.9", 8))
dist("binomial", [1000, 0.37], 350, binom_cdf(1000, "0.37", 350))
dist("chi2", [200], 230, chi2(200, "230"))
dist("ltnd'", [], "1 EEX 300 chs", mpmath.findroot(lambda z: mpmath.log(ncdf(z)) - mpmath.log(mpf("1e-300")), -37))
dist("ltnd", [], "9 chs", ncdf(mpf("-9")))

for x in ("2.5", "0.5 chs", "10.3", "0.001", "50.5", "2.7 chs", "69.9", "1.5 chs", "49.5 chs", "3.0000001",
          "250.3", "1 EEX 9 chs"):
    value = mpf("1E-9") if "EEX" in x else mpf(x.split()[0]) * (-1 if "chs" in x else 1)
    # Γ is an exponential of a logarithm about (x - 1/2) ln x: a unit of that
    # exponent's 15th digit is a relative error of the result.
    ref = mpmath.gamma(value + 1)
    exponent = abs(mpmath.log(abs(ref))) + 1
    ulp15 = mpf(10) ** (mpmath.floor(mpmath.log10(exponent)) - 14)
    case("Gamma", f"x! of {value}", f"{x} !", ref, 1 + ulp15 * abs(ref) / ulp12(ref))


# ---------------------------------------------------------------- Black-Scholes
def bs_terms(S, K, T, r, sigma, q, sign):
    """(amount, tail probability) of the two terms of the call (sign 1) or put."""
    S, K, T, r, sigma, q = (mpf(v) for v in (S, K, T, r, sigma, q))
    r, sigma, q = r / 100, sigma / 100, q / 100
    d1 = (ln(S / K) + (r - q + sigma ** 2 / 2) * T) / (sigma * mpmath.sqrt(T))
    d2 = d1 - sigma * mpmath.sqrt(T)
    return ((S * mpmath.exp(-q * T), ncdf(sign * d1)), (K * mpmath.exp(-r * T), ncdf(sign * d2)))


def black_scholes(S, K, T, r, sigma, q):
    S, K, T, r, sigma, q = (mpf(v) for v in (S, K, T, r, sigma, q))
    r, sigma, q = r / 100, sigma / 100, q / 100
    d1 = (ln(S / K) + (r - q + sigma ** 2 / 2) * T) / (sigma * mpmath.sqrt(T))
    d2 = d1 - sigma * mpmath.sqrt(T)
    Sq, Kr = S * mpmath.exp(-q * T), K * mpmath.exp(-r * T)
    return Sq * ncdf(d1) - Kr * ncdf(d2), Kr * ncdf(-d2) - Sq * ncdf(-d1)


for args in (("100", "100", "1", "5", "20", "0"), ("42.5", "40", "0.75", "4.5", "25", "1.5"),
             ("250", "310", "2.25", "1.25", "35", "2"), ("80", "60", "0.1", "3", "15", "0")):
    call, put = black_scholes(*args)
    S, K, T, r, sigma, q = args
    keys = f"blackscholes {S} Input Down {K} Input Down {T} Input Down {r} Input Down {sigma} Input Down {q} Input Down"
    # Each price is a difference of two terms, each a 12-digit tail
    # probability (the normal kernel rounds its result) times an amount: half
    # a unit of each probability, in units of the price, is allowed on top.
    for label, ref, extra, sign in (("call", call, "", 1), ("put", put, " Down", -1)):
        terms = bs_terms(*args, sign)
        slack = sum(abs(t) * ulp12(q) / 2 for t, q in terms) / ulp12(ref)
        case("Black-Scholes", f"{label} {args}", keys + extra, ref, 1 + slack)


# ---------------------------------------------------------------- run
def main():
    failures, worst = 0, {}
    for group, name, keys, ref, units, scale in CASES:
        top, number = run(keys)
        if units in (None, "date"):
            shown = number.split("E")[0].strip() if units == "date" else number.strip()
            ok = shown == ref
            err = "exact" if ok else f"shown {number!r}, expected {ref!r}"
        else:
            value, top = shown_number(keys)
            if value is None:
                ok, err = False, f"no number: {top!r} {number!r}"
            else:
                if isinstance(ref, list):  # any of several answers
                    ref = min(ref, key=lambda r: abs(value - r))
                e = units12(value, ref) if scale is None else units12(value - ref + scale, scale)
                ok = e <= units
                err = f"{mpmath.nstr(e, 3)} units (allowed {mpmath.nstr(units, 3)}); shown {number.strip()}, " \
                      f"reference {mpmath.nstr(ref, 15)}"
                w = worst.get(group)
                if w is None or e > w[0]:
                    worst[group] = (e, name)
        if not ok:
            failures += 1
            print(f"FAIL {group}: {name}: {err}")
    for group, (e, name) in worst.items():
        print(f"{group}: largest error {mpmath.nstr(e, 3)} units of the 12th digit ({name})")
    print(f"{len(CASES) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
