# What the end-to-end scripts on a virtual X server share; sourced by them.

# under_xvfb SCREEN SCRIPT ARGS...: runs SCRIPT again on a server of its own
# with a screen of SCREEN (WxH); returns when already on it. Skips (77)
# without xvfb-run or xdotool.
under_xvfb() {
    [ -n "${ZENTRA_UNDER_XVFB:-}" ] && return 0
    command -v xvfb-run >/dev/null && command -v xdotool >/dev/null || { echo "xvfb-run or xdotool missing"; exit 77; }
    # A random first display number: other programs on the machine may be
    # starting servers of their own at the same moment.
    exec env ZENTRA_UNDER_XVFB=1 xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 ${1}x24" bash "${@:2}"
}

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

# window_of PID TITLE: waits (up to 30 s) for a visible window of PID whose
# title matches TITLE; prints its id.
window_of() {
    local w=""
    for _ in $(seq 1 150); do
        w=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.2
    done
    return 1
}

# focus_window WINDOW: gives the window the keyboard focus (a window that was
# just mapped may not take it at once); false when it never does.
focus_window() {
    for _ in $(seq 1 20); do
        sleep 0.3
        xdotool windowfocus --sync "$1" 2>/dev/null
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    done
    return 1
}
