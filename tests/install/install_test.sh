#!/bin/bash
# A DESTDIR install holds everything an installed Zentra carries, valid; the
# tree still works after it is moved; no installed binary names the source or
# build tree. Exits 77 (skipped) when all else passed but a validator is
# missing. Usage: install_test.sh CMAKE BUILD_DIR SOURCE_DIR WITH_APP VERSION
set -u
cmake="$1" build="$2" source="$3" with_app="$4" version="$5"
failures=0
missing_tools=()
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

if ! DESTDIR="$tmp/dest" "$cmake" --install "$build" --prefix /opt/zentra >"$tmp/install.log" 2>&1; then
    cat "$tmp/install.log"
    echo "FAIL cmake --install"
    exit 1
fi
root="$tmp/dest/opt/zentra"
id=com.quillmark.Zentra

expected=(bin/zentra-cli bin/zentra-bcd share/doc/zentra/LICENSE
          share/man/man1/zentra-cli.1.gz share/man/man1/zentra-bcd.1.gz
          share/doc/zentra/copyright share/doc/zentra/changelog.gz)
if [ "$with_app" = 1 ]; then
    expected+=(bin/zentra share/zentra/skins/Zentra.skin share/zentra/skins/Zentra.png
               share/zentra/skins/Zentra@2x.png share/man/man1/zentra.1.gz
               share/applications/$id.desktop share/metainfo/$id.metainfo.xml
               share/icons/hicolor/scalable/apps/$id.svg)
    for size in 16 22 24 32 48 64 128 256 512; do
        expected+=(share/icons/hicolor/${size}x$size/apps/$id.png)
    done
fi
for f in "${expected[@]}"; do
    [ -s "$root/$f" ] || fail "not installed: $f"
done

if [ "$with_app" = 1 ]; then
    # Each PNG icon is as large as the folder it lies in says.
    for size in 16 22 24 32 48 64 128 256 512; do
        png="$root/share/icons/hicolor/${size}x$size/apps/$id.png"
        [ -s "$png" ] || continue
        read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
        [ "$w $h" = "$size $size" ] || fail "the ${size}x$size icon is ${w}x$h"
    done
    desktop="$root/share/applications/$id.desktop"
    [ "$(sed -n 's/^Exec=//p' "$desktop")" = zentra ] || fail "the desktop entry does not start zentra"
    [ "$(sed -n 's/^Icon=//p' "$desktop")" = "$id" ] || fail "the desktop entry names another icon"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate"
    else
        missing_tools+=(desktop-file-validate)
    fi
    if command -v appstreamcli >/dev/null; then
        appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >"$tmp/appstream.log" 2>&1 ||
            { cat "$tmp/appstream.log"; fail "appstreamcli validate"; }
        grep -q "<release version=\"$version\"" "$root/share/metainfo/$id.metainfo.xml" ||
            fail "the metainfo has no release $version"
    else
        missing_tools+=(appstreamcli)
    fi
fi

# Paths of this machine's trees, in any installed binary: debug information,
# compiled-in folders. (The build folder may lie outside the source tree.)
for b in "$root"/bin/*; do
    if grep -a -q -F -e "$source" -e "$build" "$b"; then
        fail "$(basename "$b") names the source or build tree: $(grep -a -o -F -e "$source" -e "$build" "$b" | sort -u | head -3)"
    fi
done

# The man pages format without a warning.
if command -v groff >/dev/null; then
    for page in "$root"/share/man/man1/*.1.gz; do
        warnings=$(gzip -dc "$page" | groff -man -t -Tutf8 -ww -z 2>&1)
        [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
    done
else
    missing_tools+=(groff)
fi

mv "$root" "$tmp/moved"
moved="$tmp/moved"
[ "$("$moved/bin/zentra-cli" 2 + 3 = | sed -n 2p)" = "5.00" ] || fail "the moved zentra-cli does not compute 2 + 3 = 5.00"
for program in zentra-cli zentra-bcd $([ "$with_app" = 1 ] && echo zentra); do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$moved/bin/$program" --version 2>&1)
    [ $? -eq 0 ] && [ "$out" = "$program $version" ] || fail "$program --version printed: $out"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$moved/bin/$program" --help 2>&1 | grep -q "usage: $program" ||
        fail "$program --help prints no usage"
done
if [ "$with_app" = 1 ]; then
    QT_QPA_PLATFORM=offscreen "$moved/bin/zentra" --no-such-option >/dev/null 2>&1
    [ $? -eq 2 ] || fail "zentra does not refuse an unknown argument with status 2"
fi

# opens_skin PROGRAM WHAT: the window program, started offscreen in a
# scratch home and closed by SIGTERM, has saved the skin it showed: the
# Zentra face. (Without skins it would stop at an error box, never saving.)
opens_skin() {
    local program="$1" what="$2" home pid
    home=$(mktemp -d -p "$tmp")
    mkdir -p "$home/data" "$home/config" "$home/run" && chmod 700 "$home/run"
    env -u APPDATA -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen HOME="$home" \
        XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run" \
        "$program" >"$home/log" 2>&1 &
    pid=$!
    local state="$home/data/Zentra/ZentraState.bin" settings="$home/config/Quillmark/Zentra.conf"
    # The lock on the state file is taken once the program listens for SIGTERM.
    for _ in $(seq 1 100); do
        [ -e "$state.lock" ] && break
        sleep 0.1
    done
    kill -TERM $pid 2>/dev/null
    for _ in $(seq 1 100); do
        kill -0 $pid 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 $pid 2>/dev/null; then
        kill -KILL $pid
        fail "$what did not end on SIGTERM (stopped at a message?): $(cat "$home/log")"
        return
    fi
    wait $pid || fail "$what ended with status $?: $(cat "$home/log")"
    grep -qx 'Skin=Zentra' "$settings" 2>/dev/null ||
        fail "$what did not show the Zentra skin: $(cat "$settings" "$home/log" 2>&1)"
    [ -s "$state" ] || fail "$what saved no state"
}
if [ "$with_app" = 1 ]; then
    opens_skin "$moved/bin/zentra" "the moved zentra"
    # The program in the build folder, which no skin lies beside.
    opens_skin "$build/src/app/zentra" "the build folder's zentra"
fi

[ $failures -eq 0 ] || exit 1
if [ ${#missing_tools[@]} -gt 0 ]; then
    echo "SKIP: everything else passed, but not installed: ${missing_tools[*]}"
    exit 77
fi
echo "install tree: all checks passed"
