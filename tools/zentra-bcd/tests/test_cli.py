"""zentra-bcd's contract: result forms, errors that never stop it, and the
one-shot command line. Usage: test_cli.py PATH_TO_ZENTRA_BCD"""
import random
import subprocess
import sys

from bcd_coprocess import Bcd

GOLDEN = [
    # real results with their status
    ("add 1 2", "3.00000000000000E0 0"),
    ("div 1 3", "3.33333333333000E-1 1"),
    ("div_wp 1 3", "3.33333333333333E-1 1"),
    ("sub 5 5", "0.00000000000000E0 0"),
    ("div -5 0", "-inf 4"),
    ("div 0 0", "nan 5"),
    ("sub 1 1.012008d", "-1.20080000000000E-2 0"),
    ("add 1.012008d 0", "1.01200800000000E0d 0"),
    ("round12 2.50000000000500 1", "2.50000000001000E0 1"),
    ("round12 2.50000000000500", "2.50000000000000E0 0"),
    ("round_digits -2.5 0 0", "-3.00000000000000E0 0"),
    ("next_toward 1 down", "9.99999999999000E-1 0"),
    ("abs -7", "7.00000000000000E0 0"),
    ("mod -7 3", "2.00000000000000E0 0"),
    ("from_int -2147483647", "-2.14748364700000E9 0"),
    ("unpack 0301029995664FFF", "3.01029995664000E-1 0"),
    ("unpack 400000000000001F", "nan:31 0"),
    ("unpack 71012008000000000", None),  # 17 digits
    ("add nan:31 1", "nan 0"),
    ("add -1E-49999 1E-49999", "0.00000000000000E0 0"),
    ("mul 1E49999 10", "inf 0"),
    # booleans, integers, packed words
    ("less inf inf", "false"),
    ("less_equal inf inf", "true"),
    ("not_equal nan 1", "false"),
    ("is_integer 1E15", "true"),
    ("parity_sign 3", "-1"),
    ("to_int -3e9", "-2147483648"),
    ("to_int 2147483647.9", "2147483647"),
    ("pack -1", "9100000000000000"),
    ("pack 1.012008d", "7101200800000000"),
    ("pack_result inf 0", "400000000000001F"),
    ("pack 1.99999999999999", "0200000000000000"),
    ("bin_to_bcd8 12312008", "12312008"),
    ("bcd8_to_bin 00000310", "310"),
    # formatted text
    ("format 1234567890123 0 0", '"1.23456789012E12"'),
    ("format 9.996 1 2", '"10.00"'),
    ("format -1234567.891 0 0 group", '"-1,234,567.891"'),
    ("format -1234567.891 0 0 comma group", '"-1.234.567,891"'),
    ("format -0.000000001 1 0", '"-0"'),
    ("format 1.012008d 0 0 weekday", '"1 1 2008E2"'),
    ("format 31.129999d 0 0 dmy weekday", '"31 12 9999E5"'),
    ("format nan 0 0", '"NaN"'),
    ("format -inf 1 2", '"-Inf"'),
    # the calendar
    ("date_valid 2.292000 mdy", "true"),
    ("date_valid 2.291900 mdy", "false"),
    ("date_day_number 10.151582 mdy", "287 0"),
    ("date_day_number 10.141582 mdy", "-1 24"),
    ("date_from_day_number 155593 mdy", "1.01200800000000E0d 0"),
    ("date_from_day_number 3074610 dmy", "3.11299990000000E1d 0"),
    ("date_from_day_number 286 mdy", "nan 0"),
    ("date_day_of_week 1.012008 mdy", "2 0"),
    ("date_day_of_week 2.302008 mdy", "-1 24"),
    ("date_add_days 12.311699 1 mdy", "1.01170000000000E0d 0"),
    ("date_add_days 12.319999 1 mdy", "nan 0"),
    ("date_add_days 2.302008 1 mdy", "nan 24"),
    ("date_days_between 1.012008 1.012009 mdy act", "3.66000000000000E2 0"),
    ("date_days_between 1.012009 1.012008 mdy 360", "-3.60000000000000E2 0"),
    ("date_days_between 1.312008 3.012008 mdy 360", "3.10000000000000E1 0"),
    ("date_days_between 13.012008 1.012009 mdy act", "nan 24"),
    ("date_is_leap 1900", "false"),
]

ERRORS = [
    "frobnicate 1 2",              # unknown operation
    "add 1",                       # too few arguments
    "add 1 2 3",                   # too many
    "add 1234567890123456 1",      # 16 significant digits
    "add 1e 1", "add 1.2.3 1", "add -- 1", "add . 1", "add 1E60000 1", "add -1d 1", "add 0d 1",
    "add 0x10 1", "add nan:999 1",
    "round_digits 1 2 4",          # flags out of range
    "next_toward 1 sideways",
    "format 1 3 0", "format 1 0 256", "format 1 0 0 group group", "format 1 0 0 bold",
    "date_valid 1.012008 ymd", "date_days_between 1.012008 1.012009 mdy 365",
    "from_int 2147483648", "unpack 12345", "unpack 000000000000000G",
    "add " + "9" * 5000,           # a line past the tool's line limit
    "add 1 2 " + " ".join(["3"] * 40),  # more words than any operation takes
]


CHECKS = [0]


def check(failures, what, got, expected):
    CHECKS[0] += 1
    if got != expected:
        failures.append("%s: got %r, expected %r" % (what, got, expected))


def main():
    program = sys.argv[1]
    failures = []
    bcd = Bcd(program)
    for line, expected in GOLDEN:
        check(failures, line, bcd.ask(line), expected if expected is not None else "error")
    for line in ERRORS:
        check(failures, line[:60], bcd.ask(line), "error")
        # ... and the tool goes on with the next line
        check(failures, "after " + line[:40], bcd.ask("add 1 1"), "2.00000000000000E0 0")
    # Blank lines ask nothing; a NUL byte or a tab-separated line is handled.
    check(failures, "blank then add", bcd.ask(b"\n   \nadd 2 2".decode()), "4.00000000000000E0 0")
    check(failures, "NUL byte", bcd.ask(b"add 1\x002"), "error")
    check(failures, "tabs and CR", bcd.ask("add\t1\t2\r"), "3.00000000000000E0 0")
    # Random bytes: every line gets one answer and the tool survives.
    rng = random.Random(4242)
    alphabet = b"0123456789.-+eEdinafx:_ \t" + bytes(range(1, 10)) + bytes([0, 0xFF, 0x80])
    names = [b"add", b"format", b"date_add_days", b"unpack", b"round_digits", b"to_int", b"pack", b"date_days_between"]
    for _ in range(3000):
        junk = rng.choice(names) + b" " + bytes(rng.choice(alphabet) for _ in range(rng.randrange(0, 40)))
        junk = junk.replace(b"\n", b" ")
        if not junk.strip(b" \t\r"):
            continue
        check(failures, "answer to %r" % junk, bcd.ask(junk) != "", True)
    check(failures, "exit status of stdin mode", bcd.close(), 0)

    # One operation from the command line; a failure exits 1 with "error".
    one = subprocess.run([program, "mul", "2", "3"], capture_output=True, text=True)
    check(failures, "command line", (one.returncode, one.stdout), (0, "6.00000000000000E0 0\n"))
    bad = subprocess.run([program, "mul", "2"], capture_output=True, text=True)
    check(failures, "command line error", (bad.returncode, bad.stdout), (1, "error\n"))
    if not bad.stderr:
        failures.append("command line error: no reason on standard error")

    for f in failures:
        print("FAIL", f)
    passed = CHECKS[0] - len(failures)
    print("%d passed, %d failed" % (passed, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
