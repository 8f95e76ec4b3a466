#!/bin/bash
# PC keys on German, French and UK keyboard layouts on a real X server: each
# line of keys is typed as a person with that layout types it (xdotool finds
# each character's key and Shift on the layout), into a fresh window; the
# window is closed and the number it shows is read from the state file with
# zentra-cli. Skips (77) without xvfb-run, xdotool or setxkbmap.
set -u
zentra="$1"
cli="$2"
source "$(dirname "$0")/xvfb_common.sh"
command -v setxkbmap >/dev/null || { echo "setxkbmap missing"; exit 77; }
under_xvfb 1024x900 "$0" "$@"

tmp=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
runs=0

# check LAYOUT EXPECTED KEYSYM...: types the keys on LAYOUT into a new window
# and expects the number line EXPECTED.
check() {
    local layout=$1 expected=$2 home="$tmp/run$runs"
    shift 2
    runs=$((runs + 1))
    mkdir -p "$home/data" "$home/config" "$home/run" && chmod 700 "$home/run"
    XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" TMPDIR="$home" \
        "$zentra" >/dev/null 2>>"$tmp/stderr.txt" &
    pid=$!
    local w
    w=$(window_of "$pid" '^Zentra$') || { fail "$layout: no window"; return; }
    focus_window "$w" || { fail "$layout: the window never took the focus"; return; }
    # The server goes back to its own layout when its last client leaves, so
    # the layout is set while the window is connected; Qt follows the change.
    setxkbmap "$layout" || { fail "setxkbmap $layout"; return; }
    sleep 0.5
    for k in "$@"; do xdotool key --delay 60 "$k"; sleep 0.1; done
    sleep 0.5
    kill -TERM "$pid"
    wait "$pid"
    pid=""
    local shown
    shown=$("$cli" --state "$home/data/Zentra/ZentraState.bin" | sed -n 2p)
    [ "$shown" = "$expected" ] || fail "$layout: '$*' shows '$shown', not '$expected'"
}

# German: "+" has a key of its own and "*" is Shift on it, "/" is Shift+7,
# "(" Shift+8, ")" Shift+9, "#" a key of its own (no digit), "^" a dead key.
check de 116.00 2 asterisk parenleft 9 slash 3 plus 5 numbersign 5 parenright Return
check de 27.00 1 comma 5 minus 0 period 5 plus 2 dead_circumflex 3 Return
# French: digits take Shift, "(" and "-" are on digit keys without it, "/" is
# Shift+colon.
check fr 4.00 1 2 slash 3 asterisk parenleft 2 minus 1 parenright Return
# UK: "#" has a key of its own and is no digit; Shift+3 types "£".
check gb 56.00 5 numbersign sterling 5 plus 1 Return
# Any layout: "E" keys the exponent, as "e" does and as the face's EEX says.
check us 2,000.00 2 E 3 Return
check de 30.00 3 e 1 Return

if [ "$failures" -ne 0 ]; then
    echo "--- standard error"
    cat "$tmp/stderr.txt"
    echo "$failures failure(s)"
    exit 1
fi
echo "keyboard layouts under Xvfb: all checks passed"
