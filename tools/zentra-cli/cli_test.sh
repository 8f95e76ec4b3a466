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
check "bond price" $'Price\n92.56' "$("$cli" Mode Down Down Down Down Down Down Down Input Down Input ON \
    Bond 1.152008 Input Down 7.152012 Input Down 6 Input Down Down 8 Input Down =)"
check "depreciation" $'Depreciation\n1,800.00' "$("$cli" Depr Down 5 Input Down Down 10000 Input Down 1000 Input Down Down)"

# The applications' keys, by name and by code.
loan="360 N 6.5 I/Yr 200000 PV"
check "TVM keys by name" $'PMT =\n-1,264.14' "$("$cli" $loan 0 FV PMT)"
check "TVM keys by code" "$("$cli" $loan 0 FV PMT)" "$("$cli" 360 @0 6.5 @1 200000 @2 0 @4 @3)"
check "the rate back" $'I/YR =\n6.50' "$("$cli" $loan 0 FV PMT iyr)"
check "N in years by name, by shift and by code" "$("$cli" 30 '*P/Yr' RCL N)" "$("$cli" 30 Shift N RCL @0)"
check "N in years" $'N =\n360.00' "$("$cli" 30 xpyr RCL N)"
check "P/Yr, Begin and End" $'PMT =\n-1,264.14' "$("$cli" 12 P/Yr Begin End $loan 0 FV PMT)"
check "P/YR menu in TVM Canada" $'C/YR\n12.00' "$("$cli" Mode Up Input ON pyr Down)"
check "amortization" $'Balance\n197,764.50' "$("$cli" $loan -1264.14 PMT Amort Down Down)"
check "amortization by code" "$("$cli" $loan -1264.14 PMT Amort Down Down)" "$("$cli" $loan -1264.14 PMT @5 @24 @24)"
check "interest conversion" $'Eff. %\n12.68' "$("$cli" IConv 12 Input Down =)"
check "breakeven" $'Quantity\n200.00' "$("$cli" BrkEven 1000 Input Down 5 Input Down 10 Input Down Down =)"
check "%Calc" $'Mkup. %P\n20.00' "$("$cli" %Calc Down Input 80 Input Down 100 Input Down =)"
check "%Calc by code" "$("$cli" %Calc Down Input)" "$("$cli" @52 @24 @12)"
check "Probability row" $'Binomial\n0.00098' "$("$cli" 10 = 0.5 = 0 Math Down Down Input Up)"
check "statistics result" $'X Median\n3.50' "$("$cli" Data 1 Input Down 2 Input Down 3 Input Down 4 Input Down 5 Input Down 6 Input Stats Input Up Input Down Down)"
check "option price" $'Put Price\n5.5735' "$("$cli" Mode 4 Input ON blackscholes 100 Input Down 100 Input Down 1 Input Down 5 Input Down 20 Input Down 0 Input Down Down)"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "zentra-cli contract: all checks passed"
