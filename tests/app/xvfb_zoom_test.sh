#!/bin/bash
# The window resized to twice its size on a real X server: 1 + 2 = typed by
# mouse clicks at the centres of the keys' doubled areas gives 3.00, on a
# screen of one device pixel per pixel and again at QT_SCALE_FACTOR=2. The
# result is read from the state file with zentra-cli. Skips (77) without
# xvfb-run or xdotool.
set -u
zentra="$1"
cli="$2"
skins="$3"
source "$(dirname "$0")/xvfb_common.sh"
under_xvfb 2000x3400 "$0" "$@"

tmp=$(mktemp -d)
pid=""
cleanup() {
    [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
size_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p'; }
# The face's key area of a code: "left top right bottom".
area_of() { sed -n "s/^key=$1, *\([0-9-]*\), *\([0-9-]*\), *\([0-9-]*\), *\([0-9-]*\).*/\1 \2 \3 \4/p" "$skins/Zentra.skin" | head -1; }

# run SCALE: one run at a device pixel ratio.
run() {
    local scale=$1 home="$tmp/home$1"
    mkdir -p "$home/data" "$home/config" "$home/run" && chmod 700 "$home/run"
    XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" TMPDIR="$home" \
        QT_SCALE_FACTOR="$scale" "$zentra" >/dev/null 2>>"$tmp/stderr.txt" &
    pid=$!
    local w
    w=$(window_of "$pid" '^Zentra$') || { fail "scale $scale: no window"; return; }
    sleep 1
    read -r width height < <(size_of "$w")
    local menu=$((height - 770 * scale))  # the menu bar, in device pixels
    # Twice the size, the aspect kept, all of it on the screen.
    xdotool windowmove --sync "$w" 0 0 2>/dev/null
    xdotool windowsize --sync "$w" $((2 * width)) $((2 * 770 * scale + menu)) 2>/dev/null
    sleep 1.5
    read -r width2 height2 < <(size_of "$w")
    [ "$width2" = $((2 * width)) ] || fail "scale $scale: the window is $width2 wide, not $((2 * width))"
    menu=$((height2 - 2 * 770 * scale))
    for code in 31 40 32 39; do  # 1 + 2 =
        read -r l t r b < <(area_of "$code")
        # The centre of the doubled area: (2l + 2(r + 1)) / 2, in device pixels.
        xdotool mousemove --window "$w" $(((l + r + 1) * scale)) $(((t + b + 1) * scale + menu)) click 1
        sleep 0.3
    done
    sleep 0.5
    kill -TERM "$pid"
    wait "$pid"
    pid=""
    local shown
    shown=$("$cli" --state "$home/data/Zentra/ZentraState.bin" | sed -n 2p)
    [ "$shown" = "3.00" ] || fail "scale $scale: clicks at twice the size show '$shown', not 3.00"
    local zoom
    zoom=$(sed -n 's/^Zoom=//p' "$home/config/Quillmark/Zentra.conf")
    [ "$zoom" = 200 ] || fail "scale $scale: the zoom remembered is '$zoom', not 200"
}

run 1
run 2

if [ "$failures" -ne 0 ]; then
    echo "--- standard error"
    cat "$tmp/stderr.txt"
    echo "$failures failure(s)"
    exit 1
fi
echo "zoom under Xvfb: all checks passed"
