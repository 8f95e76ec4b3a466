#!/bin/bash
# The contract of zentra-cli, checked from the outside: output lines, key
# names and aliases, number literals, unknown tokens, the state file.
set -u
cli="$1"
failures=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

check() {  # check NAME EXPECTED ACTUAL
    if [ "$2" != "$3" ]; then
        echo "FAIL $1"
        echo "  expected: $(printf '%q' "$2")"
        echo "  actual:   $(printf '%q' "$3")"
        failures=$((failures + 1))
    fi
}

check "chain order" $'\n20.00' "$("$cli" 2 + 3 '*' 4 =)"
check "names are case-insensitive" "$("$cli" 2 SHIFT 6)" "$("$cli" 2 shift 6)"
check "@N presses the code with a pending shift folded in" "$("$cli" 2 Shift 6)" "$("$cli" 2 @30 @27)"
check "number literal keyed, not entered" $'\n-1.5_' "$("$cli" -1.5)"
check "number literal with exponent" "$("$cli" 1 . 5 Shift +/- 7 +/-)" "$("$cli" 1.5E-7)"
check "tokens from standard input with comments" $'\n7.00' "$(printf '3 + # three plus\n4 =   # four\n' | "$cli")"
check "indicators line" 3 "$("$cli" --indicators 5 | wc -l)"
check "shift indicator" "0100000000" "$("$cli" --indicators Shift | sed -n 3p)"
check "lcd picture lines" 12 "$("$cli" --lcd 5 | wc -l)"
check "glyphs as UTF-8" "√" "$("$cli" 4 Shift @28 | head -1)"

out=$("$cli" 1 bogus 2 2>"$tmp/err")
status=$?
check "unknown token: exit status" 2 "$status"
check "unknown token: named on stderr" 1 "$(grep -c bogus "$tmp/err")"
check "unknown token: nothing printed after it" "" "$out"

"$cli" --state "$tmp/state.bin" 7 STO 3 >/dev/null
check "state file size" 2048 "$(stat -c %s "$tmp/state.bin")"
check "state carries memories" $'\n7.00' "$("$cli" --state "$tmp/state.bin" RCL 3)"
cp "$tmp/state.bin" "$tmp/before.bin"
"$cli" --state "$tmp/state.bin" 9 STO 3 nonsense >/dev/null 2>&1
check "failed run leaves the state file" "" "$(cmp "$tmp/before.bin" "$tmp/state.bin")"
check "no temporary files left" "" "$(cd "$tmp" && ls | grep '^state\.bin\.')"

# Input that cannot be keyed is refused, said plainly, and writes nothing.
cp "$tmp/state.bin" "$tmp/before.bin"
out=$({ printf '12\0'; printf '34 + 1 =\n'; } | "$cli" --state "$tmp/state.bin" 2>"$tmp/err")
check "NUL on standard input: exit status" 2 "$?"
check "NUL on standard input: nothing keyed" "" "$out"
check "NUL on standard input: said so" 1 "$(grep -c 'NUL byte' "$tmp/err")"
check "NUL on standard input: state file untouched" "" "$(cmp "$tmp/before.bin" "$tmp/state.bin")"
long=$(printf '1%.0s' $(seq 100))
"$cli" "$long" 2>"$tmp/err" >/dev/null
check "number too long: exit status" 2 "$?"
check "number too long: said so" 1 "$(grep -c 'too long' "$tmp/err")"
head -c 1000000 /dev/zero | tr '\0' 'x' | "$cli" 2>"$tmp/err" >/dev/null
check "a 1 MB token: exit status" 2 "$?"
check "a 1 MB token: the echo is cut" 1 "$(awk 'length($0) < 200' "$tmp/err" | grep -c '(1000000 bytes)')"
check "control bytes echoed as escapes" 1 "$(printf '12\034 + 1 =\n' | "$cli" 2>&1 | grep -c '12\\x1C')"

# A stored number whose digit is the nibble A is no number: it reads as 0,
# the file is repaired, and the run goes on.
printf '\x00\x00\x00\x00\x00\x00\x00\x0A' | dd of="$tmp/state.bin" bs=1 seek=1176 conv=notrunc status=none
check "damaged memory reads as zero" $'\n0.00' "$("$cli" --state "$tmp/state.bin" RCL 3 '*' 2 = 2>"$tmp/err")"
check "damaged memory: the repair is reported" 1 "$(grep -c 'repaired' "$tmp/err")"

check "trace: one block per key, then the final one" 2 "$("$cli" --trace 1 2 | grep -c '^# key')"
check "trace: block lines" 8 "$("$cli" --trace 1 2 | wc -l)"
printf 'not a calculator' > "$tmp/foreign.bin"
check "a foreign state file is left aside" $'All Reset\n0.00' "$("$cli" --state "$tmp/foreign.bin")"
check "and replaced by a record" 2048 "$(stat -c %s "$tmp/foreign.bin")"
check "help lists aliases" 1 "$("$cli" --help | grep -c 'shiftshift')"

# The core's own screens.
check "Mode menu" $'FIX\n2.00' "$("$cli" Mode)"
check "Math list value" $'LOG\n2.00' "$("$cli" 100 Math Down Down Down Down)"
check "Memory menu" $'Mem 3\n7.00' "$("$cli" 7 STO 3 Memory Down Down)"
check "reset question" "Del.All?" "$("$cli" Reset Up Input | head -1)"
check "German label" "Deprec" "$("$cli" Mode Up Up Up Up Input Input ON Reset Down Down Down Down Down Down | head -1)"
check "self-test keyboard test takes the following keys" $'Tst Keyboard\n6.00' "$("$cli" selftest Down Input 5 6 selftest 6 =)"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "zentra-cli contract: all checks passed"
