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
check "the face's labels name their keys" "$("$cli" 3 Shift 6 CashFL)" "$("$cli" 3 x² CFj)"
check "the words of a two-word label" "$("$cli" 1 Input 2 Swap)" "$("$cli" 1 Input 2 x↔y)"
data="Shift Data 1 Input 2 Input Down 2 Input 4 Input Down 3 Input 5 Input Down 4 Input 4 Input ON"
check "a code the display draws blank is a space" $'x̄ Mean\n2.50' "$("$cli" $data Shift Stats Down Input Down)"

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
check "a foreign state file is left aside" $'All Reset\n0.00' "$("$cli" --state "$tmp/foreign.bin" 2>"$tmp/err")"
check "and replaced by a record" 2048 "$(stat -c %s "$tmp/foreign.bin")"
kept=$(cd "$tmp" && ls | grep '^foreign\.bin\.damaged-')
check "the foreign file is kept under a dated name" "not a calculator" "$(cat "$tmp/$kept" 2>/dev/null)"
check "standard error names the kept file" 1 "$(grep -c "$tmp/$kept" "$tmp/err")"

# A FIFO in the state file's place: no hang, a message, left alone.
mkfifo "$tmp/fifo.bin"
timeout 20 "$cli" --state "$tmp/fifo.bin" 1 >/dev/null 2>"$tmp/err"
check "a FIFO: exit status 1, no hang" 1 "$?"
check "a FIFO: said on standard error" 1 "$(grep -c 'not a regular file but a FIFO' "$tmp/err")"
check "a FIFO stays a FIFO" fifo "$(test -p "$tmp/fifo.bin" && echo fifo)"

# A save through a link writes the link's target and keeps its mode.
chmod 600 "$tmp/state.bin"
ln -s state.bin "$tmp/link.bin"
"$cli" --state "$tmp/link.bin" 5 STO 4 >/dev/null
check "the link stays a link" link "$(test -L "$tmp/link.bin" && echo link)"
check "its target took the save" $'\n5.00' "$("$cli" --state "$tmp/state.bin" RCL 4)"
check "and kept its mode" 600 "$(stat -c %a "$tmp/state.bin")"

# A file-size limit: a reason, the old file kept, no temporary file, no death.
mkdir "$tmp/limit" && cp "$tmp/state.bin" "$tmp/limit/s.bin"
(ulimit -f 1; exec "$cli" --state "$tmp/limit/s.bin" 9 STO 4 >/dev/null 2>"$tmp/err")
check "a size limit: exit status 1, not SIGXFSZ" 1 "$?"
check "a size limit: the reason" 1 "$(grep -c "cannot write $tmp/limit/s.bin: File too large" "$tmp/err")"
check "a size limit: the old file stays" "" "$(cmp "$tmp/state.bin" "$tmp/limit/s.bin" 2>&1)"
check "a size limit: no temporary file" "s.bin" "$(ls "$tmp/limit")"

# Temporary files of killed saves go at the next save.
sh -c 'exit 0' & wait $!
touch "$tmp/limit/s.bin.$!.tmp"
"$cli" --state "$tmp/limit/s.bin" >/dev/null
check "a dead save's temporary file is removed" "s.bin" "$(ls "$tmp/limit")"

# Runs killed at random moments leave the old or the new whole record.
for i in $(seq 1 30); do
    "$cli" --state "$tmp/limit/s.bin" $((i % 7)) STO 5 >/dev/null 2>&1 &
    sleep "0.00$((RANDOM % 10))"
    kill -9 $! 2>/dev/null
    wait $! 2>/dev/null
    if [ "$(stat -c %s "$tmp/limit/s.bin")" != 2048 ] ||
        [ -n "$("$cli" --state "$tmp/limit/s.bin" 2>&1 >/dev/null)" ]; then
        check "killed run $i leaves a whole record" ok broken
    fi
done
"$cli" --state "$tmp/limit/s.bin" >/dev/null
check "after kills and one save: no temporary file" "s.bin" "$(ls "$tmp/limit" | grep -v damaged)"

# A memory a running window holds (its lock file flock()ed) is refused before
# any key; a lock file whose owner has gone is taken and removed.
cp "$tmp/state.bin" "$tmp/held.bin" && cp "$tmp/state.bin" "$tmp/before.bin"
exec 9>"$tmp/held.bin.lock" && flock 9
"$cli" --state "$tmp/held.bin" 8 STO 3 >/dev/null 2>"$tmp/err" 9>&-
check "held by a window: exit status 1" 1 "$?"
check "held by a window: the reason" \
    "zentra-cli: $tmp/held.bin is in use by a running calculator window; nothing was keyed" "$(cat "$tmp/err")"
check "held by a window: the file stays" "" "$(cmp "$tmp/before.bin" "$tmp/held.bin" 2>&1)"
exec 9>&-
printf '999999\nzentra\nnowhere\n' >"$tmp/held.bin.lock"
check "a lock left by a dead owner is taken" $'\n8.00' "$("$cli" --state "$tmp/held.bin" 8 STO 3)"
check "and removed" "held.bin" "$(cd "$tmp" && ls held.bin*)"

# Three loops adding one to a memory at once: every run that succeeded was
# counted, none lost (a refused run, its memory held by another, writes
# nothing and says which program holds it).
"$cli" --state "$tmp/count.bin" 0 STO 1 >/dev/null
count_loop() {
    local ok=0
    for _ in $(seq 1 40); do
        "$cli" --state "$tmp/count.bin" RCL 1 + 1 = STO 1 >/dev/null 2>>"$tmp/count.err.$1" && ok=$((ok + 1))
    done
    echo "$ok" >"$tmp/count.ok.$1"
}
count_loop a & count_loop b & count_loop c & wait
counted=$(( $(cat "$tmp/count.ok.a") + $(cat "$tmp/count.ok.b") + $(cat "$tmp/count.ok.c") ))
check "concurrent runs: each successful run counted once" "$counted.00" "$("$cli" --state "$tmp/count.bin" RCL 1 | sed -n 2p)"
check "concurrent runs: a refusal names the other zentra-cli" "" \
    "$(cat "$tmp"/count.err.* | grep -v 'is in use by another zentra-cli (process [0-9]*); nothing was keyed')"

# Even the user's own link is not followed in a folder others may write in:
# the file it points at stays, and the reason is said.
mkdir -m 1777 "$tmp/open" && printf 'notes\n' >"$tmp/notes.txt"
ln -s "$tmp/notes.txt" "$tmp/open/calc.bin"
"$cli" --state "$tmp/open/calc.bin" 1 >/dev/null 2>"$tmp/err"
check "a link in a shared folder: exit status 1" 1 "$?"
check "a link in a shared folder: the reason" 1 "$(grep -c 'folder that other users can write to' "$tmp/err")"
check "a link in a shared folder: its target stays" "notes" "$(cat "$tmp/notes.txt")"
check "a link in a shared folder: nothing set aside" "notes.txt" "$(cd "$tmp" && ls | grep '^notes')"

# What only another user than root can see: permissions.
as_user() {
    if [ "$(id -u)" = 0 ]; then setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; else "$@"; fi
}
if [ "$(id -u)" != 0 ] || command -v setpriv >/dev/null; then
    chmod 755 "$tmp"
    # A folder the user may write in, holding a file the user may not read.
    mkdir -m 755 "$tmp/perm" && cp "$tmp/state.bin" "$tmp/perm/secret.bin" && chmod 000 "$tmp/perm/secret.bin"
    [ "$(id -u)" = 0 ] && chown 65534:65534 "$tmp/perm"
    as_user "$cli" --state "$tmp/perm/secret.bin" 1 >/dev/null 2>"$tmp/err"
    check "unreadable: exit status 1" 1 "$?"
    check "unreadable: the reason" 1 "$(grep -c 'cannot be read: Permission denied' "$tmp/err")"
    check "unreadable: never overwritten" "" "$(cmp "$tmp/state.bin" "$tmp/perm/secret.bin" 2>&1)"
    cp "$tmp/state.bin" "$tmp/perm/s.bin" && chmod 644 "$tmp/perm/s.bin" && chmod 555 "$tmp/perm"
    as_user "$cli" --state "$tmp/perm/s.bin" 3 STO 3 >/dev/null 2>"$tmp/err"
    check "read-only folder: exit status 1" 1 "$?"
    check "read-only folder: the reason" "zentra-cli: cannot write $tmp/perm/s.bin: Permission denied" "$(cat "$tmp/err")"
    check "read-only folder: the old file stays" "" "$(cmp "$tmp/state.bin" "$tmp/perm/s.bin" 2>&1)"
    chmod 755 "$tmp/perm"
    # Another user links a shared sticky folder's name to the victim's file:
    # the victim's runs there never move or replace it, and say why.
    mkdir -m 700 "$tmp/victim" && printf 'export PATH\n' >"$tmp/victim/.bashrc"
    mkdir -m 1777 "$tmp/shared"
    if [ "$(id -u)" = 0 ]; then
        as_user ln -s "$tmp/victim/.bashrc" "$tmp/shared/calc.bin"
        for _ in 1 2 3 4 5; do "$cli" --state "$tmp/shared/calc.bin" 1 >/dev/null 2>"$tmp/err"; done
        check "a planted link: exit status 1" 1 "$?"
        check "a planted link: the reason" 1 "$(grep -c 'not followed' "$tmp/err")"
        check "a planted link: the target stays" 'export PATH' "$(cat "$tmp/victim/.bashrc")"
        check "a planted link: nothing set aside" ".bashrc" "$(ls -A "$tmp/victim")"
    fi
fi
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

# Keystroke programs and SOLVE.
check "program list value" $'Prgm  0\n4.009' "$("$cli" Macro Input STO + 5 ON)"
check "a bound key runs its program" $'\n6.00' "$("$cli" Macro Input Up 7 Down 2 '*' 3 = ON ON 7)"
check "ISG loop" $'\n10.00' "$("$cli" 1.010 STO 1 0 STO 2 Macro Input Lbl 0 1 1 STO + 2 ISG 1 Gto 0 1 RCL 2 ON =)"
check "SOLVE" $'\n1.41421356237' "$("$cli" Mode 1 +/- Input ON Macro Input RCL 3 '*' RCL 3 - 2 = ON ON 1 STO 3 solve 3)"
"$cli" --state "$tmp/prgm.bin" Macro Input Up 7 Down 4 2 ON ON >/dev/null
check "programs persist in the state file" $'\n42_' "$("$cli" --state "$tmp/prgm.bin" 7)"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "zentra-cli contract: all checks passed"
