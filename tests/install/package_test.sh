#!/bin/bash
# `cpack -G DEB` makes one package named zentra_<version>_<arch>.deb that
# holds the installed tree under /usr, with stripped binaries, and whose
# dependencies were read from the binaries (the C++ runtime, Qt) and are met
# on this machine; where lintian is installed, it reports no error or
# warning. Exits 77 (skipped) without dpkg-shlibdeps (dpkg-dev).
# Usage: package_test.sh CPACK BUILD_DIR WITH_APP VERSION
set -u
cpack="$1" build="$2" with_app="$3" version="$4"
if ! command -v dpkg-shlibdeps >/dev/null || ! command -v dpkg-deb >/dev/null; then
    echo "SKIP: dpkg-shlibdeps or dpkg-deb not installed (dpkg-dev)"
    exit 77
fi
failures=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

if ! "$cpack" -G DEB -B "$tmp/out" --config "$build/CPackConfig.cmake" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log"
    echo "FAIL cpack -G DEB"
    exit 1
fi
arch=$(dpkg --print-architecture)
deb="$tmp/out/zentra_${version}_$arch.deb"
if [ ! -s "$deb" ]; then
    ls -l "$tmp/out"
    echo "FAIL no package named $(basename "$deb")"
    exit 1
fi

[ "$(dpkg-deb -f "$deb" Package)" = zentra ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
needed=(libc6 libstdc++6)
[ "$with_app" = 1 ] && needed+=(libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins)
names=$(tr ',|' '\n\n' <<<"$depends" | awk '{print $1}')
for p in "${needed[@]}"; do
    grep -qxF "$p" <<<"$names" || fail "Depends does not name $p"
done
# Every dependency is met here (each alternative group by one installed package).
IFS=',' read -ra groups <<<"$depends"
for group in "${groups[@]}"; do
    met=0
    IFS='|' read -ra alternatives <<<"$group"
    for alternative in "${alternatives[@]}"; do
        name=$(awk '{print $1}' <<<"$alternative")
        dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" && met=1
    done
    [ $met = 1 ] || fail "dependency not met on this machine:$group"
done

dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/contents"
files=(./usr/bin/zentra-cli ./usr/bin/zentra-bcd ./usr/share/doc/zentra/LICENSE
       ./usr/share/man/man1/zentra-cli.1.gz ./usr/share/doc/zentra/copyright
       ./usr/share/doc/zentra/changelog.gz)
if [ "$with_app" = 1 ]; then
    files+=(./usr/bin/zentra ./usr/share/zentra/skins/Zentra.skin
            ./usr/share/applications/com.quillmark.Zentra.desktop
            ./usr/share/metainfo/com.quillmark.Zentra.metainfo.xml
            ./usr/share/icons/hicolor/scalable/apps/com.quillmark.Zentra.svg
            ./usr/share/icons/hicolor/48x48/apps/com.quillmark.Zentra.png)
fi
for f in "${files[@]}"; do
    grep -qxF "$f" "$tmp/contents" || fail "not in the package: $f"
done

# Debian's own checker, where it is installed: no error and no warning.
if command -v lintian >/dev/null; then
    report=$(lintian --fail-on error,warning "$deb" 2>&1) || fail "lintian: $(grep -E '^[EW]:' <<<"$report")"
fi

dpkg-deb -x "$deb" "$tmp/root"
for b in "$tmp/root"/usr/bin/*; do
    file_type=$(LC_ALL=C readelf -S "$b" 2>/dev/null)
    grep -q '\.debug_info' <<<"$file_type" && fail "$(basename "$b") is not stripped"
done
[ "$("$tmp/root/usr/bin/zentra-cli" 2 + 3 = | sed -n 2p)" = "5.00" ] || fail "the packaged zentra-cli does not compute 2 + 3 = 5.00"

[ $failures -eq 0 ] || exit 1
echo "package: all checks passed ($(basename "$deb"), $(stat -c %s "$deb") bytes)"
