"""Random add, sub, mul, div, round12 and fixed-decimal display text through zentra-bcd against Python's
decimal module. Products and quotients are the exact results rounded half
to even at 12 digits (the working forms keep 15 digits and a sticky flag,
which carries everything a 12-digit rounding needs). Sums align the smaller
operand with one rounding half up at the working precision, which the
reference reproduces before rounding the exact sum. round12 is half to even,
or half up when the incoming status says digits were lost beyond the guard
digits. The FIX display of a value that fits is that value rounded half away
from zero to the fixed decimals (significant digits below 0.5). Usage: test_decimal_diff.py PATH_TO_ZENTRA_BCD [COUNT] [SEED]"""
import random
import sys
from decimal import Decimal, Context, ROUND_HALF_EVEN, ROUND_HALF_UP, ROUND_DOWN

from bcd_coprocess import Bcd

EXACT = Context(prec=80, Emax=10**6, Emin=-10**6)


def digits_of(d):
    """(sign, 15-digit string, exponent of the leading digit) of a nonzero Decimal."""
    sign, digits, exp = d.as_tuple()
    text = "".join(map(str, digits)).lstrip("0")
    lead = exp + len("".join(map(str, digits))) - 1
    lead -= len("".join(map(str, digits))) - len("".join(map(str, digits)).lstrip("0"))
    return sign, (text + "0" * 15)[:15], lead


def text_of(d, status):
    """The tool's form of a rounded result: overflow and underflow of the
    12-digit range become infinity and zero."""
    if d.is_infinite():
        return ("-inf" if d < 0 else "inf") + " %d" % status
    if d == 0:
        return "0.00000000000000E0 %d" % status
    sign, digits, lead = digits_of(d)
    if lead > 499:
        return ("-inf" if sign else "inf") + " %d" % status
    if lead < -499:
        return "0.00000000000000E0 %d" % status
    return "%s%s.%sE%d %d" % ("-" if sign else "", digits[0], digits[1:], lead, status)


def lead_exp(d):
    return d.adjusted()


def round12(v, sticky):
    """bcd_round12 of a value with at most 15 significant digits."""
    if v == 0:
        return v, sticky
    mode = ROUND_HALF_UP if sticky else ROUND_HALF_EVEN
    r = Context(prec=12, rounding=mode, Emax=10**6, Emin=-10**6).plus(v)
    return r, 1 if abs(r) > abs(v) else sticky


def to_working(v):
    """The 15-digit working value of an exact result: truncated, with the
    sticky flag for the lost digits."""
    if v == 0:
        return v, 0
    w = Context(prec=15, rounding=ROUND_DOWN, Emax=10**6, Emin=-10**6).plus(v)
    return w, 0 if w == v else 1


def ref_mul(x, y):
    return round12(*to_working(EXACT.multiply(x, y)))


def ref_div(x, y):
    return round12(*to_working(EXACT.divide(x, y)))


def ref_add(x, y):
    if x == 0 or y == 0:
        return round12(y if x == 0 else x, 0)
    a, b = (x, y) if lead_exp(x) >= lead_exp(y) else (y, x)
    ea, same_sign = lead_exp(a), (x < 0) == (y < 0)
    if lead_exp(b) < ea:
        # The smaller operand is aligned to the working digits of the larger
        # (one more digit when the signs differ), rounding half up.
        quantum = Decimal(1).scaleb(ea - 14 if same_sign else ea - 15)
        # Only an operand wholly beyond the shifted digits counts as lost;
        # one that merely rounds away in the shift leaves the status 0.
        if ea - lead_exp(b) > (15 if same_sign else 16):
            return round12(a, 1)
        b = b.quantize(quantum, rounding=ROUND_HALF_UP, context=EXACT)
    return round12(*to_working(EXACT.add(a, b)))


def random_operand(rng, digits=12):
    text = str(rng.randrange(1, 10)) + "".join(str(rng.randrange(10)) for _ in range(digits - 1))
    if rng.random() < 0.3:  # short mantissas make exact results and ties
        text = text[:rng.randrange(1, 4)]
    exp = rng.choice([rng.randrange(-20, 21), rng.randrange(-499, 500), rng.choice([-499, -498, 498, 499])])
    return Decimal("%s%s.%sE%d" % (rng.choice(["", "-"]), text[0], text[1:] or "0", exp))


def fixed_text(x, n):
    """The display's FIX n text of x where it needs neither an exponent nor
    fewer decimals: x rounded half away from zero to n decimals (n
    significant digits below 0.5), positional. None where the layout rules
    of long numbers would take over."""
    if abs(x) >= Decimal("0.5"):
        q = x.quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP, context=EXACT)
        int_digits = max(q.adjusted(), 0) + 1
        significant = len(str(abs(q).normalize(EXACT)).replace(".", "").lstrip("0").rstrip("0")) or 1
        needed = max(int_digits, q.adjusted() + 1 + max(0, significant - q.adjusted() - 1))
        if int_digits + n > 12 or needed > 12:
            return None
        return "%s%s" % ("-" if x < 0 else "", format(abs(q), "f"))
    if n == 0:
        return None
    q = Context(prec=n, rounding=ROUND_HALF_UP, Emax=10**6, Emin=-10**6).plus(x)
    if q.adjusted() != x.adjusted() or -q.adjusted() + n > 12:
        return None
    digits = "".join(map(str, q.as_tuple().digits)).ljust(n, "0")[:n]
    return "%s0.%s%s" % ("-" if x < 0 else "", "0" * (-q.adjusted() - 1), digits)


def literal(d):
    return format(d, "E").replace("E+", "E")


def main():
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 12000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1215
    rng = random.Random(seed)
    cases = []
    for _ in range(count):
        x = random_operand(rng)
        # Operands near each other in size exercise alignment and cancellation.
        if rng.random() < 0.5:
            y = random_operand(rng)
            y = y.scaleb(lead_exp(x) - lead_exp(y) + rng.randrange(-16, 17))
            if abs(lead_exp(y)) > 499:
                y = random_operand(rng)
        else:
            y = random_operand(rng)
        if rng.random() < 0.02:
            y = Decimal(0)
        cases.append(("add", x, y, ref_add(x, y)))
        cases.append(("sub", x, y, ref_add(x, -y)))
        cases.append(("mul", x, y, ref_mul(x, y)))
        if y != 0:
            cases.append(("div", x, y, ref_div(x, y)))
        # A working value of 15 digits, often with a tie in its guard digits.
        w = random_operand(rng, 15)
        if rng.random() < 0.4:
            w = Decimal(str(w.scaleb(-w.adjusted()))[:13] + "500").scaleb(w.adjusted()).copy_sign(w)
        status = rng.randrange(2)
        cases.append(("round12", w, status, round12(w, status)))
        # A value as the display shows it with a FIX setting.
        v = random_operand(rng).scaleb(rng.randrange(-8, 12))
        v = v.scaleb(-v.adjusted() + rng.randrange(-8, 12))
        n = rng.randrange(12)
        text = fixed_text(v, n)
        if text is not None:
            cases.append(("format", v, n, text))

    lines = []
    for op, a, b, _ in cases:
        if op == "round12":
            lines.append("round12 %s %d" % (literal(a), b))
        elif op == "format":
            lines.append("format %s 1 %d" % (literal(a), b))
        else:
            lines.append("%s %s %s" % (op, literal(a), literal(b)))
    bcd = Bcd(program)
    answers = bcd.ask_many(lines)
    bcd.close()
    failures = 0
    for line, (op, a, b, ref), answer in zip(lines, cases, answers):
        expected = '"%s"' % ref if op == "format" else text_of(*ref)
        if answer != expected:
            failures += 1
            if failures <= 20:
                print("FAIL %s: got %s, expected %s" % (line, answer, expected))
    print("seed %d: %d passed, %d failed" % (seed, len(cases) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
