#!/bin/bash
# The program end to end on a virtual X server: the memory survives SIGTERM,
# two windows keep two memories, a program running at SIGTERM is stopped and
# the memory saved, a broken first skin still opens the valid one after it.
# Keys are typed with xdotool; the state files are read with zentra-cli.
# Skips (77) without xvfb-run or xdotool.
set -u
zentra="$1"
cli="$2"
skins="$3"
source "$(dirname "$0")/xvfb_common.sh"
under_xvfb 1280x1024 "$0" "$@"

tmp=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done
    rm -rf "$tmp"
}
trap cleanup EXIT
export XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/run" TMPDIR="$tmp"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset APPDATA
state="$XDG_DATA_HOME/Zentra/ZentraState.bin"

started=""
start() {  # start PROGRAM: runs it; its pid in $started
    "$1" >/dev/null 2>>"$tmp/stderr.txt" &
    started=$!
    pids+=($!)
}
# type_into PID KEYS...: focuses the calculator window and types the keys.
type_into() {
    local pid=$1 w
    shift
    w=$(window_of "$pid" '^Zentra$') || { fail "no window for $pid"; return 1; }
    # Mapped is not yet ready for the focus: try until the focus is there.
    for _ in $(seq 1 20); do
        sleep 0.3
        xdotool windowfocus --sync "$w" 2>/dev/null
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$w" ] && break
    done
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$w" ] || { fail "window $w of $pid never took the focus"; return 1; }
    sleep 0.3
    for k in "$@"; do xdotool key --delay 60 "$k"; sleep 0.1; done
    sleep 0.5
}
status=""
stop() {  # stop PID: SIGTERM; its exit status in $status (124 when it hangs)
    kill -TERM "$1"
    for _ in $(seq 1 150); do
        if ! kill -0 "$1" 2>/dev/null || [ "$(ps -o stat= -p "$1")" = Z ]; then
            wait "$1"
            status=$?
            return
        fi
        sleep 0.2
    done
    kill -9 "$1"
    status=124
}
shows() { "$cli" --state "$1" "${@:2}" | sed -n 2p; }

# 1. 555 STO 3, SIGTERM; the next start recalls 555.
start "$zentra"
type_into "$started" 5 5 5 s 3
stop "$started"
[ "$status" = 0 ] || fail "SIGTERM: exit status $status"
start "$zentra"
type_into "$started" r 3
stop "$started"
cp "$state" "$tmp/copy.bin" 2>/dev/null
[ "$(shows "$tmp/copy.bin")" = "555.00" ] || fail "after SIGTERM the next start recalls $(shows "$tmp/copy.bin"), not 555.00"

# 2. Two windows at once keep two memories.
start "$zentra"
a=$started
window_of "$a" '^Zentra$' >/dev/null
start "$zentra"
b=$started
# The second says why it keeps another file.
if box=$(window_of "$b" '^Corvex$'); then
    xdotool windowfocus --sync "$box" && sleep 0.3 && xdotool key Return
else
    fail "the second window did not say why it keeps another file"
fi
type_into "$a" 2 2 2 s 4
type_into "$b" 7 7 7 s 4
stop "$a"
stop "$b"
cp "$state" "$tmp/a.bin" 2>/dev/null
cp "$XDG_DATA_HOME/Zentra/ZentraState_1.bin" "$tmp/b.bin" 2>/dev/null
[ "$(shows "$tmp/a.bin" RCL 4)" = "222.00" ] || fail "first window's memory: $(shows "$tmp/a.bin" RCL 4)"
[ "$(shows "$tmp/b.bin" RCL 4)" = "777.00" ] || fail "second window's memory: $(shows "$tmp/b.bin" RCL 4)"

# 3. A program that loops runs when SIGTERM comes: it is stopped as ON stops
# it, the memory is saved at once, and the run ends well.
"$cli" --state "$tmp/loop.bin" Macro Input Up 7 Down Lbl 0 1 Gto 0 1 ON ON >/dev/null
cp "$tmp/loop.bin" "$state"
: >"$tmp/stderr.txt"
start "$zentra"
type_into "$started" 5 5 5 s 4 7
stop "$started"
[ "$status" = 0 ] || fail "SIGTERM during a program: exit status $status"
grep -q 'could not be saved' "$tmp/stderr.txt" && fail "SIGTERM during a program: $(cat "$tmp/stderr.txt")"
cp "$state" "$tmp/copy.bin" 2>/dev/null
[ "$(shows "$tmp/copy.bin" RCL 4)" = "555.00" ] || fail "after SIGTERM during a program: $(shows "$tmp/copy.bin" RCL 4)"

# 4. Without the Zentra skin, a broken skin found first: the message, then
# the window on the next skin, a valid one.
rm -rf "$XDG_DATA_HOME/Zentra" "$XDG_CONFIG_HOME/Quillmark"
mkdir "$tmp/bin"
cp "$zentra" "$tmp/bin/zentra"
cp "$skins/Zentra.skin" "$tmp/bin/Zzz.skin"
cp "$skins/Zentra.png" "$tmp/bin/"
printf '# broken\nbogus=1\n' > "$tmp/bin/Aaa.skin"
start "$tmp/bin/zentra"
p=$started
if box=$(window_of "$p" '^Error$'); then
    xdotool windowfocus --sync "$box" && sleep 0.3 && xdotool key Return
else
    fail "no message about the broken skin"
fi
if w=$(window_of "$p" '^Zentra$'); then
    sleep 1
    width=$(xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
    [ "$width" = 420 ] || fail "the window is $width pixels wide, not the valid skin's 420"
else
    fail "no calculator window after the broken skin"
fi
stop "$p"

if [ "$failures" -ne 0 ]; then
    echo "--- standard error of the programs"
    cat "$tmp/stderr.txt"
    echo "$failures failure(s)"
    exit 1
fi
echo "end-to-end under Xvfb: all checks passed"
