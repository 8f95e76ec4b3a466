"""Cash flows, bonds and depreciation through finance_cf_driver against
references computed here from the definitions, in exact fractions or with
mpmath at 60 digits.

Each application gets random cases; every result is compared with the exact
value and the distance is measured in units of the 12th significant digit of
that value (0.5 = correctly rounded). Prints one line per application: the
share of cases within half a unit, the worst distance and the case that gave
it. An application fails when its worst distance is above its bar, or when
a case that has a result is reported as an error (or the other way round).

Usage: cashflow_accuracy.py PATH_TO_DRIVER [COUNT] [SEED]
Exits 77 (skipped) when mpmath is missing."""
import calendar
import datetime
import random
import subprocess
import sys
from decimal import Decimal
from fractions import Fraction

try:
    import mpmath
    from mpmath import mp, mpf
except ImportError:
    print("mpmath is not available: skipped")
    sys.exit(77)

mp.dps = 60

# Error codes the driver reports.
ERR_DIV_ZERO, ERR_ZERO_DIV_ZERO = 4, 5
ERR_INSUFFICIENT_DATA, ERR_NO_PAYBACK = 32, 33
ERR_IRR_NOT_UNIQUE = 35


class Driver:
    def __init__(self, program):
        self.proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)

    def ask_many(self, lines, chunk=200):
        answers = []
        for start in range(0, len(lines), chunk):
            part = lines[start:start + chunk]
            self.proc.stdin.write(("\n".join(part) + "\n").encode())
            self.proc.stdin.flush()
            for line in part:
                answer = self.proc.stdout.readline().decode().strip()
                if not answer or answer == "error":
                    raise RuntimeError("driver refused %r" % line)
                answers.append(parse_answer(answer))
        return answers

    def close(self):
        self.proc.stdin.close()
        return self.proc.wait(timeout=30)


class Result:
    def __init__(self, value, status, iterations):
        self.value, self.status, self.iterations = value, status, iterations

    @property
    def failed(self):
        return self.status >= 2


def parse_answer(text):
    fields = {}
    for word in text.split():
        name, rest = word.split("=", 1)
        parts = rest.split(":")
        if parts[0] == "nan":
            fields[name] = Result(None, int(parts[1]), int(parts[3]) if len(parts) > 3 else None)
        elif parts[0] in ("inf", "-inf"):
            fields[name] = Result(None, 31, None)
        elif len(parts) == 1:
            fields[name] = int(parts[0])
        else:
            fields[name] = Result(Decimal(parts[0]), int(parts[1]), int(parts[2]) if len(parts) > 2 else None)
    return fields


def text12(rng, lo, hi, digits=12):
    """A random number of `digits` significant digits in [lo, hi)."""
    value = Fraction(rng.random()) * (Fraction(hi) - Fraction(lo)) + Fraction(lo)
    d = Decimal(value.numerator) / Decimal(value.denominator)
    if d == 0:
        return "0"
    return format(round(d, digits - 1 - d.adjusted()), "f")


def exact(text):
    return Fraction(Decimal(text))


def units(ours, ref, scale=None):
    """Distance of ours (Decimal) from the exact ref in units of the 12th digit
    of ref (of scale when ref is 0)."""
    ref = mpf(ref.numerator) / ref.denominator if isinstance(ref, Fraction) else mpf(ref)
    base = ref if ref != 0 else (mpf(scale) if scale else mpf(0))
    if base == 0:
        return 0.0 if ours == 0 else float("inf")
    unit = mpf(10) ** (int(mpmath.floor(mpmath.log10(abs(base)))) - 11)
    return float(abs(mp_of(Fraction(ours)) - ref) / unit)


class Tally:
    """Distances of one application. The conditioning of a case is the
    number of units of the result's 12th digit that an error of one unit in
    the 15th digit of the quantities it is computed from makes. A
    well-conditioned case (conditioning at most 0.1) must be within `bar`
    units; every case's distance divided by its conditioning (at least 1)
    must be within `noise_bar`, the few units of the 15th digit that a chain
    of working-precision steps gathers."""

    WELL = 0.1

    def __init__(self, name, bar, noise_bar):
        self.name, self.bar, self.noise_bar = name, bar, noise_bar
        self.count = self.within = self.mismatched = 0
        self.worst = self.worst_well = self.worst_scaled = 0.0
        self.worst_case = self.worst_well_case = self.worst_scaled_case = None
        self.notes = []

    def add(self, err, case, cond=1.0):
        self.count += 1
        if err <= 0.5:
            self.within += 1
        text = "%s, conditioning %.3g" % (case, cond)
        if err > self.worst:
            self.worst, self.worst_case = err, text
        if cond <= self.WELL and err > self.worst_well:
            self.worst_well, self.worst_well_case = err, text
        scaled = err / max(1.0, cond)
        if scaled > self.worst_scaled:
            self.worst_scaled, self.worst_scaled_case = scaled, text

    def mismatch(self, case):
        self.count += 1
        self.mismatched += 1
        if len(self.notes) < 3:
            self.notes.append(case)

    def passed(self):
        return self.mismatched == 0 and self.worst_well <= self.bar and self.worst_scaled <= self.noise_bar

    def report(self):
        share = 100.0 * self.within / self.count if self.count else 100.0
        mark = "ok  " if self.passed() else "FAIL"
        print("%s %-22s %5d cases  within 0.5: %6.2f %%  worst %.3g units; well-conditioned %.3g (bar %g);"
              " conditioned %.3g (bar %g)%s" % (
                  mark, self.name, self.count, share, self.worst, self.worst_well, self.bar, self.worst_scaled,
                  self.noise_bar, "  mismatched %d" % self.mismatched if self.mismatched else ""))
        shown = set()
        for label, value, case in (("worst", self.worst, self.worst_case),
                                   ("worst well-conditioned", self.worst_well, self.worst_well_case),
                                   ("worst conditioned", self.worst_scaled, self.worst_scaled_case)):
            if case and value > 0.5 and case not in shown:
                print("       %s: %s" % (label, case))
                shown.add(case)
        for note in self.notes:
            print("       mismatch: %s" % note)


def cond_of(noise, ref):
    """Units of ref's 12th digit that an absolute error noise * 1E-15 makes."""
    ref = abs(mp_of(ref) if isinstance(ref, Fraction) else mpf(ref))
    return float(mpf("1e-3") * noise / ref) if ref != 0 else 1.0


def compare(tally, result, ref, case, scale=None, cond=1.0):
    """ref None means the engine must fail."""
    if ref is None:
        if not result.failed:
            tally.mismatch("%s: expected an error, got %s" % (case, result.value))
        return
    if result.failed:
        tally.mismatch("%s: error %d, expected %s" % (case, result.status, mpmath.nstr(
            mp_of(ref) if isinstance(ref, Fraction) else mpf(ref), 15)))
        return
    tally.add(units(result.value, ref, scale), "%s -> %s, exact %s" % (
        case, result.value, mpmath.nstr(mp_of(ref) if isinstance(ref, Fraction) else mpf(ref), 15)), cond)


# ---------------------------------------------------------------- cash flows

def make_cash_flows(rng):
    groups = [(text12(rng, -100000, -100), 1 if rng.random() < 0.7 else rng.randint(2, 4))]
    for _ in range(rng.randint(1, 7)):
        roll = rng.random()
        if roll < 0.05:
            amount = "0"
        elif roll < 0.25:
            amount = text12(rng, -30000, -10)
        else:
            amount = text12(rng, 10, 50000)
        count = rng.choice([1, 1, 1, 2, 3, 5, 12, rng.randint(1, 40)])
        groups.append((amount, count))
    per_year = rng.choice([1, 1, 2, 4, 12])
    inv = text12(rng, 0.5, 25) if rng.random() < 0.85 else rng.choice(["0", text12(rng, -30, 0)])
    safe = text12(rng, 0.5, 10) if rng.random() < 0.85 else rng.choice(["0", text12(rng, -10, 0)])
    return groups, per_year, inv, safe


def flows_of(groups):
    """(time, amount) of every single flow."""
    out, t = [], 0
    for amount, count in groups:
        for _ in range(count):
            out.append((t, exact(amount)))
            t += 1
    return out


def mp_of(fr):
    return mpf(fr.numerator) / fr.denominator


def npv_at(flows, i):
    return mpmath.fsum(mp_of(a) * (1 + i) ** (-t) for t, a in flows)


def payback_ref(flows, i):
    """Time at which the running value first reaches zero, interpolated
    linearly over the period of the flow that brings it there."""
    start_negative = flows[0][1] < 0
    value = mpf(0)
    for t, a in flows:
        value = value * (1 + i) + mp_of(a)
        if value == 0 or (value < 0) != start_negative:
            if t == 0:
                return mpf(1)
            if abs(value) <= mpf("1e-5"):
                return mpf(t)
            return (t - 1) + (mp_of(a) - value) / mp_of(a)
    return None


def fmrr_ref(flows, si, ri):
    """Negative flows netted backward against the positive flows before them
    at the safe rate; what is left over grows at the reinvestment rate."""
    p, q = 1 / (1 + ri), 1 / (1 + si)
    pending, gains, periods = mpf(0), mpf(0), -1
    for _, a in reversed(flows):
        a = mp_of(a)
        periods += 1
        if a < 0:
            gains, pending = gains * p, pending * q + a
        elif pending == 0:
            gains = gains * p + a
        else:
            pending, gains = pending * q + a, gains * p
            if pending >= 0:
                gains, pending = gains + pending, mpf(0)
    if periods <= 1:
        return None
    gains *= (1 + ri) ** periods
    if pending == 0 or gains == 0 or (pending < 0) == (gains < 0):
        return None
    return (-gains / pending) ** (mpf(1) / periods) - 1


def sign_changes(flows):
    signs = [a > 0 for _, a in flows if a != 0]
    return sum(1 for x, y in zip(signs, signs[1:]) if x != y)


def check_cash_flows(driver, rng, count, tallies):
    cases = [make_cash_flows(rng) for _ in range(count)]
    lines = ["cf %d %s %s %s" % (py, inv, safe, " ".join("%s %d" % g for g in groups))
             for groups, py, inv, safe in cases]
    for line, (groups, py, inv, safe), got in zip(lines, cases, driver.ask_many(lines)):
        flows = flows_of(groups)
        n_periods = len(flows) - 1
        i = mp_of(exact(inv)) / (100 * py)
        si = mp_of(exact(safe)) / (100 * py)
        scale = max(abs(mp_of(a)) for _, a in flows)
        npv = npv_at(flows, i)
        # present values summed from terms of either sign
        spread = cond_of(mpmath.fsum(abs(mp_of(a)) * (1 + i) ** (-t) for t, a in flows), npv)
        compare(tallies["NPV"], got["npv"], npv, line, scale, spread)
        annuity = (1 - (1 + i) ** (-n_periods)) / i if i != 0 else mpf(n_periods)
        compare(tallies["NUS"], got["nus"], npv / annuity, line, scale / n_periods, spread)
        compare(tallies["NFV"], got["nfv"], npv * (1 + i) ** n_periods, line, scale, spread)
        compare(tallies["Total"], got["total"], sum(mp_of(a) for _, a in flows), line, scale)
        for key, rate in (("payback", mpf(0)), ("dpayback", i)):
            ref = payback_ref(flows, rate)
            compare(tallies["Payback"], got[key], ref, line)
        # MIRR: positive flows compounded at the reinvestment rate to the end,
        # negative ones discounted at the safe rate to the start
        fv_in = mpmath.fsum(mp_of(a) * (1 + i) ** (n_periods - t) for t, a in flows if a > 0)
        pv_out = mpmath.fsum(mp_of(a) * (1 + si) ** (-t) for t, a in flows if a < 0)
        mirr = None if pv_out == 0 else 100 * py * ((fv_in / -pv_out) ** (mpf(1) / n_periods) - 1)
        # a rate m found as the factor 1 + m
        factor_cond = lambda m: cond_of(abs(1 + m), m) if m is not None else 1.0
        compare(tallies["MIRR"], got["mirr"], mirr, line,
                cond=factor_cond(mirr / (100 * py) if mirr is not None else None))
        fmrr = fmrr_ref(flows, si, i)
        compare(tallies["FMRR"], got["fmrr"], None if fmrr is None else 100 * py * fmrr, line,
                cond=factor_cond(fmrr))
        check_irr(tallies["IRR"], got["irr"], flows, py, line)


def check_irr(tally, result, flows, py, case):
    f = lambda r: npv_at(flows, r)
    if result.failed:
        # a list with one sign change in its flows and a total of the other
        # sign than the first flow has exactly one rate above -100 %
        total = sum(a for _, a in flows)
        if sign_changes(flows) == 1 and total != 0 and (total > 0) != (flows[0][1] > 0):
            tally.mismatch("%s: error %d, but one rate exists" % (case, result.status))
        else:
            tally.count += 1
        return
    ours = mpf(str(result.value)) / (100 * py)
    try:
        root = mpmath.findroot(f, ours, tol=mpf(10) ** -50)
    except (ValueError, ZeroDivisionError):
        tally.mismatch("%s: %s is no root" % (case, result.value))
        return
    if abs(root - ours) > mpf("1e-6") * (1 + abs(root)):
        tally.mismatch("%s: %s, nearest root %s" % (case, result.value, mpmath.nstr(100 * py * root, 15)))
        return
    tally.add(units(result.value, 100 * py * root), "%s -> %s, exact %s" % (
        case, result.value, mpmath.nstr(100 * py * root, 15)), irr_condition(flows, root))


def irr_condition(flows, root):
    """How far present values with noise in their 15th digit move the root,
    in units of its 12th digit."""
    noise = mpmath.fsum(abs(mp_of(a)) * (1 + root) ** (-t) for t, a in flows)
    slope = mpmath.diff(lambda r: npv_at(flows, r), root)
    return cond_of(noise / abs(slope), root) if root != 0 else 1.0


# --------------------------------------------------------------------- bonds

def last_day(year, month):
    return calendar.monthrange(year, month)[1]


def coupon_schedule(settle, maturity, semi):
    eom = maturity.day == last_day(maturity.year, maturity.month)
    nxt, steps = maturity, 0
    while True:
        y, m = nxt.year, nxt.month
        if not semi:
            y -= 1
        elif m < 7:
            y, m = y - 1, m + 6
        else:
            m -= 6
        day = last_day(y, m) if eom else (min(maturity.day, last_day(y, m)) if m == 2 else maturity.day)
        prev = datetime.date(y, m, day)
        steps += 1
        if prev <= settle:
            return prev, nxt, steps - 1
        nxt = prev


def days_360(a, b):
    de = 30 if a.day == 31 else a.day
    dl = 30 if b.day == 31 and de == 30 else b.day
    return ((b.year - a.year) * 12 + b.month - a.month) * 30 + dl - de


def date_text(d, dmy):
    return "%d.%02d%04d" % ((d.day, d.month, d.year) if dmy else (d.month, d.day, d.year))


def random_date(rng, lo_year, hi_year, eom=False):
    y, m = rng.randint(lo_year, hi_year), rng.randint(1, 12)
    return datetime.date(y, m, last_day(y, m) if eom else rng.randint(1, last_day(y, m)))


class Bond:
    def __init__(self, settle, maturity, cpn, call, semi, is360):
        self.f = 2 if semi else 1
        prev, nxt, self.m = coupon_schedule(settle, maturity, semi)
        if is360:
            e = 180 if semi else 360
            a = days_360(prev, settle)
            if a > 1 and prev.month == 2:
                a -= {29: 1, 28: 2}.get(prev.day, 0)
        else:
            e, a = (nxt - prev).days, (settle - prev).days
        self.e, self.a = e, a
        self.phi = Fraction(e - a, e)
        self.cp = exact(cpn) / self.f
        self.call = exact(call)

    def times(self):
        """(time in periods from settlement, amount) of every payment left."""
        out = [(k + self.phi, self.cp) for k in range(self.m + 1)]
        out[-1] = (out[-1][0], self.cp + self.call)
        return out

    def price(self, y):
        accrued = mp_of(self.cp * (1 - self.phi))
        if self.m == 0:
            return mp_of(self.cp + self.call) / (1 + y * mp_of(self.phi)) - accrued
        return mpmath.fsum(mp_of(a) * (1 + y) ** (-mp_of(t)) for t, a in self.times()) - accrued

    def yield_for(self, price):
        """Yield% at which the clean price is `price`, or None."""
        dirty = price + mp_of(self.cp * (1 - self.phi))
        if self.m == 0:
            if dirty == 0 or self.phi == 0:
                return None
            return 100 * self.f * (mp_of(self.cp + self.call) / dirty - 1) / mp_of(self.phi)
        f = lambda r: self.price(r) - price
        lo, hi = mpf("-0.999999"), mpf(1)
        while f(hi) > 0 and hi < 1e6:
            hi *= 4
        if f(lo) * f(hi) > 0:
            return None
        for _ in range(40):  # bisection to a few digits, then the secant method
            mid = (lo + hi) / 2
            lo, hi = (mid, hi) if f(mid) > 0 else (lo, mid)
        return 100 * self.f * mpmath.findroot(f, (lo, hi), solver="secant", tol=mpf(10) ** -45)

    def durations(self, y):
        if self.m == 0:
            simple = 1 + y * mp_of(self.phi)
            mod = mp_of((self.cp + self.call) * self.phi) / simple ** 2 / self.f / self.price(y)
            return mod, (1 + y) * mod
        pv = [(mp_of(t), mp_of(a) * (1 + y) ** (-mp_of(t))) for t, a in self.times()]
        mac = mpmath.fsum(t * v for t, v in pv) / mpmath.fsum(v for _, v in pv) / self.f
        return mac / (1 + y), mac


def make_bond(rng):
    settle = random_date(rng, 1995, 2030)
    roll = rng.random()
    if roll < 0.05:
        maturity = settle
    else:
        maturity = random_date(rng, settle.year, settle.year + rng.choice([1, 3, 10, 30]), rng.random() < 0.3)
        if maturity < settle:
            maturity = settle + datetime.timedelta(days=rng.randint(1, 400))
    cpn = rng.choice(["0", "6", "4.375", text12(rng, 0.5, 12, 6)])
    call = "100" if rng.random() < 0.8 else text12(rng, 80, 120, 6)
    return settle, maturity, cpn, call, rng.random() < 0.6, rng.random() < 0.5, rng.random() < 0.3


def check_bonds(driver, rng, count, tallies):
    cases, lines = [], []
    for _ in range(count):
        settle, maturity, cpn, call, semi, is360, dmy = make_bond(rng)
        bond = Bond(settle, maturity, cpn, call, semi, is360)
        yield_pct = text12(rng, 0.5, 15) if rng.random() < 0.9 else text12(rng, -5, 0.5)
        price = text12(rng, 40, 160)
        old = rng.choice(["0", yield_pct])
        cases.append((bond, yield_pct, price))
        lines.append("bond %s %s %s %s %d %s %s %s %s %s" % (
            date_text(settle, dmy), date_text(maturity, dmy), cpn, call, bond.f, "360" if is360 else "act",
            "dmy" if dmy else "mdy", yield_pct, price, old))
    for line, (bond, yield_pct, price), got in zip(lines, cases, driver.ask_many(lines)):
        if (got["m"], got["e"], got["a"]) != (bond.m, bond.e, bond.a):
            tallies["Bond schedule"].mismatch("%s: m e a %s %s %s, expected %s %s %s" % (
                line, got["m"], got["e"], got["a"], bond.m, bond.e, bond.a))
        else:
            tallies["Bond schedule"].add(0.0, line)
        y = mp_of(exact(yield_pct)) / (100 * bond.f)
        compare(tallies["Bond price"], got["price"], bond.price(y), line, 100)
        compare(tallies["Bond accrued"], got["accrued"], bond.cp * (1 - bond.phi), line, 1)
        mod, mac = bond.durations(y)
        # the closed form for several coupons subtracts n y from
        # (1 + y phi)((1 + y)^n - 1), losing digits as y nears 0
        spread = 1.0 if bond.m == 0 or y == 0 else float(mpf("1e-3") / (abs(y) * (bond.m + 1)))
        compare(tallies["Bond durations"], got["mod"], mod, line, cond=spread)
        compare(tallies["Bond durations"], got["mac"], mac, line, cond=spread)
        target = mp_of(exact(price))
        ref = bond.yield_for(target)
        if bond.m > 0 and bond.phi == 0 and ref is None:
            continue
        cond = 1.0
        if ref is not None and ref != 0:
            r = ref / (100 * bond.f)
            slope = abs(mpmath.diff(bond.price, r))
            cond = cond_of(abs(target) + mp_of(bond.cp + bond.call), r * slope) if slope else 1.0
        compare(tallies["Bond yield"], got["yield"], ref, line, cond=cond)


# -------------------------------------------------------------- depreciation

def sl_schedule(base, life):
    """(length, amount) of each asset year of a straight line."""
    whole = int(life)
    years = [(Fraction(1), base / life)] * whole
    if life != whole:
        years.append((life - whole, base * (life - whole) / life))
    return years


def soyd_schedule(base, life):
    total = life * (life + 1) / 2
    return [(Fraction(1), base * (life - k + 1) / total) for k in range(1, int(life) + 1)]


def calendar_years(schedule, p, year):
    """Depreciation of calendar year `year` and of all years up to it when
    asset year k runs from p + (k - 1) and is spread evenly over its length."""
    def in_year(y):
        total, start = Fraction(0), p
        for length, amount in schedule:
            lo, hi = max(start, y - 1), min(start + length, y)
            if hi > lo:
                total += amount * (hi - lo) / length
            start += length
        return total
    return in_year(year), sum(in_year(y) for y in range(1, year + 1))


def db_years(cost, salvage, life, factor, p, upto):
    """Declining-balance depreciation of calendar years 1..upto."""
    r = factor / 100 / life
    out = []
    if p == 0:
        remaining = lambda k: max(Fraction(0), cost * (1 - r) ** k - salvage)
        for k in range(1, upto + 1):
            if k > life or (r > 1 and k >= 2):
                out.append(Fraction(0))
            elif k == life:
                out.append(remaining(k - 1))
            else:
                out.append(remaining(k - 1) - remaining(k))
        return out
    book = cost
    for k in range(1, upto + 1):
        if k > life:
            out.append(Fraction(0))
            continue
        d = min(r * book, book - salvage) if r <= 1 else book - salvage
        if k == 1:
            d *= 1 - p
        out.append(d)
        book -= d
    return out


def straight_from(book, salvage, span, k):
    """Straight line of book - salvage over span years, for its year k."""
    base = book - salvage
    if k <= span:
        return base / span
    return base - base / span * (k - 1) if k - 1 < span else Fraction(0)


def dbx_years(cost, salvage, life, factor, p, upto):
    db = db_years(cost, salvage, life, factor, p, upto)
    out, book, span = [], cost, life
    for k in range(1, upto + 1):
        if k > life:
            out.extend(db[k - 1:])
            break
        sl = (1 - p) * (cost - salvage) / life if k == 1 else straight_from(book, salvage, span, 1)
        if db[k - 1] < sl:
            out.extend(straight_from(book, salvage, span, j - k + 1) for j in range(k, upto + 1))
            break
        out.append(db[k - 1])
        book -= db[k - 1]
        span = life + p - 1 if k == 1 else span - 1
    return out


def amort_f_years(cost, salvage, life, month, upto):
    c = Fraction(3, 2) if life <= 4 else Fraction(2) if life <= 6 else Fraction(5, 2)
    r = c / life
    base = cost - salvage
    first = base * r * Fraction(390 - 30 * month, 360)
    switch = -((-(life - life / c + 1).numerator) // (life - life / c + 1).denominator)
    out, book = [], base - first
    for y in range(1, upto + 1):
        if y > life:
            out.append(Fraction(0))
        elif y == 1:
            out.append(first)
        elif y < switch:
            out.append(book * (1 - r) ** (y - 2) * r)
        else:
            out.append(book * (1 - r) ** (switch - 2) / (life - switch + 1))
    return out


def make_depreciation(rng):
    method = rng.randint(0, 5)
    cost = text12(rng, 1000, 1000000)
    salvage = "0" if rng.random() < 0.3 else text12(rng, 0, float(Decimal(cost)) * 0.3)
    life = rng.randint(1, 30)
    life_text = str(life)
    if method == 0 and rng.random() < 0.3:
        life_text = text12(rng, 1, 30, 4)
    if method == 5:
        life = rng.randint(1, 12)
        life_text = str(life)
    year = rng.randint(1, int(exact(life_text)) + 2)
    if method in (4, 5):
        d = random_date(rng, 2000, 2030)
        start = date_text(d, False)
        start_value = d
    else:
        start = "1" if rng.random() < 0.3 else text12(rng, 1, 12.9, rng.choice([3, 6, 12]))
        start_value = exact(start)
    factor = rng.choice(["200", "150", text12(rng, 50, 300, 6)])
    return method, cost, salvage, life_text, year, start, start_value, factor


def depreciation_ref(method, cost, salvage, life, year, start_value, factor):
    """(depreciation, book value) of the year, or None for an error."""
    base = cost - salvage
    if method in (0, 4):
        if method == 4:
            d = start_value
            days = 391 - 30 * d.month - min(d.day, 30)
            p = Fraction(360 - days, 360)
        else:
            p = (start_value - 1) / 12
        dep, done = calendar_years(sl_schedule(base, life), p, year)
        return dep, cost - done
    if method == 1:
        dep, done = calendar_years(soyd_schedule(base, life), (start_value - 1) / 12, year)
        return dep, cost - done
    if method in (2, 3):
        p = (start_value - 1) / 12
        years = (db_years if method == 2 else dbx_years)(cost, salvage, life, factor, p, year)
        if method == 2 and p != 0 and year > life:
            return Fraction(0), cost - sum(years[:int(life)])
        return years[year - 1], cost - sum(years)
    if life < 3:
        return depreciation_ref(4, cost, salvage, life, year, start_value, factor)
    years = amort_f_years(cost, salvage, life, start_value.month, year)
    return years[year - 1], cost - sum(years)


def check_depreciation(driver, rng, count, tallies):
    names = ["SLine", "SOYD", "DecBal", "DBXover", "French SL", "Amort F"]
    cases = [make_depreciation(rng) for _ in range(count)]
    lines = ["dep %d %s %s %s %d %s %s mdy" % (m, c, s, l, y, st, f) for m, c, s, l, y, st, _, f in cases]
    for line, case, got in zip(lines, cases, driver.ask_many(lines)):
        method, cost, salvage, life, year, _, start_value, factor = case
        cost, salvage, life, factor = exact(cost), exact(salvage), exact(life), exact(factor)
        dep, book = depreciation_ref(method, cost, salvage, life, year, start_value, factor)
        tally = tallies["Depreciation " + names[method]]
        scale = mp_of(cost)
        for key, ref in (("d", dep), ("rbv", book), ("rdv", book - salvage)):
            if key != "d" and abs(ref) < cost / 1000000:
                ref = Fraction(0)  # cleared as negligible against the cost
            compare(tally, got[key], ref, line, scale, cond_of(scale, ref))


# ---------------------------------------------------------------------------

# (bar for well-conditioned cases, bar for the distance over the conditioning)
BARS = {
    "NPV": (1, 5), "NUS": (1, 5), "NFV": (1, 5), "Total": (0.5, 1), "Payback": (1, 1),
    "MIRR": (1, 5), "FMRR": (1, 5), "IRR": (1, 5),
    # the yield iteration rounds the price sum, the discount factor and the
    # step each in the 15th digit of 1 + r: near a zero yield up to ~10 units
    "Bond schedule": (0, 0), "Bond price": (1, 1), "Bond accrued": (0.5, 0.5), "Bond yield": (1, 10),
    "Bond durations": (1, 5),
    "Depreciation SLine": (1, 5), "Depreciation SOYD": (1, 5), "Depreciation DecBal": (1, 5),
    "Depreciation DBXover": (1, 5), "Depreciation French SL": (1, 5), "Depreciation Amort F": (1, 5),
}


def main():
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 60
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 20261215
    print("seed %d, %d cases an application" % (seed, count))
    rng = random.Random(seed)
    tallies = {name: Tally(name, *bars) for name, bars in BARS.items()}
    driver = Driver(program)
    check_cash_flows(driver, rng, count, tallies)
    check_bonds(driver, rng, count, tallies)
    check_depreciation(driver, rng, 6 * count, tallies)
    driver.close()
    for tally in tallies.values():
        tally.report()
    failed = [t.name for t in tallies.values() if not t.passed()]
    if failed:
        print("below the bar: %s (seed %d)" % (", ".join(failed), seed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
