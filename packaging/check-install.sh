#!/usr/bin/env bash
# Checks the installation and the Debian package:
#   1. `cmake --install` into a scratch root: the programs, `keyloom --version` from there, the
#      resources in share/keyloom (Location.ini, Examples, KeyloomRKxx.pdf), the desktop files, and
#      that the installed editor finds its resources (it copies the examples into a new data folder);
#   2. `cpack -G DEB`: the package's files (the same as the installed tree), its Depends, its scripts,
#      and Debian's package checker `lintian` finding no error and no warning in it;
#   3. the package installed: with CI=true as root by `apt-get install ./package.deb` (and removed
#      again afterwards), otherwise unpacked into a scratch root with `dpkg -x`; then the same
#      program checks from there.
# Programs or files that the repository does not have yet are skipped with a note.
#
# Usage: packaging/check-install.sh [BUILD_DIR]   (without BUILD_DIR it configures build-install/)
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 2
programs=(KeyloomRKxx Keyferry Scanscope keyloom)
examples=(Macro_Files/DefaultRK24.ckd Macro_Files/DefaultRK48.ckd Macro_Files/MultiMediaKeys.ckd
    Macro_Files/MouseClicks.ckd
    Keycap_Labels/Keycap_Labels_Large.bmp Keycap_Labels/Keycap_Labels_Large.doc
    Keycap_Labels/Keycap_Labels_Large.xls Keycap_Labels/Keycap_Labels_Small.bmp
    Keycap_Labels/Keycap_Labels_Small.doc Keycap_Labels/Keycap_Labels_Small.xls)

passed=0 failed=0 skipped=0
pass() { passed=$((passed + 1)); printf '  ok    %s\n' "$*"; }
fail() { failed=$((failed + 1)); printf '  FAIL  %s\n' "$*"; }
skip() { skipped=$((skipped + 1)); printf '  skip  %s\n' "$*"; }
step() { printf '\n=== %s\n' "$*"; }
check() { # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

scratch=$(mktemp -d)
installed_by_us=""
cleanup() {
    if [ -n "$installed_by_us" ]; then
        apt-get purge -y -q keyloom >/dev/null 2>&1 || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# --- the build
if [ $# -ge 1 ]; then
    build=$(cd "$1" && pwd) || exit 2
    [ -f "$build/CMakeCache.txt" ] || { echo "$1 is not a configured build folder"; exit 2; }
else
    build=$root/build-install
    step "Configure $build"
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKEYLOOM_TESTS=OFF \
        -DKEYLOOM_BENCH=OFF >/dev/null || exit 1
fi
step "Build"
cmake --build "$build" -j "$(nproc)" >"$scratch/build.log" 2>&1 || { tail -n 30 "$scratch/build.log"; exit 1; }
built=()
for p in "${programs[@]}"; do
    if [ -x "$build/bin/$p" ]; then built+=("$p"); else echo "  note  $p is not built in this tree yet; its checks are skipped"; fi
done
is_built() { [[ " ${built[*]} " == *" $1 "* ]]; }

# Checks of an installed tree under $1 (programs in $1/usr/bin).
check_programs() {
    local tree=$1 where=$2
    for p in "${programs[@]}"; do
        if is_built "$p"; then
            check "$where: usr/bin/$p installed" test -x "$tree/usr/bin/$p"
        else
            skip "$where: usr/bin/$p (not built yet)"
        fi
    done
    if is_built keyloom; then
        local version
        if version=$("$tree/usr/bin/keyloom" --version 2>&1); then
            pass "$where: keyloom --version runs: $version"
        else
            fail "$where: keyloom --version: $version"
        fi
    fi
    check_editor_finds_resources "$tree" "$where"
}

# The editor copies the examples from its resources into a new data folder at its first start, so a
# copied example proves that the installed editor found share/keyloom.
check_editor_finds_resources() {
    local tree=$1 where=$2
    if ! is_built KeyloomRKxx; then
        skip "$where: the editor finds its resources (editor not built yet)"
        return
    fi
    if [ ! -f "$root/resources/Examples/Macro_Files/DefaultRK24.ckd" ]; then
        skip "$where: the editor finds its resources (no examples in the repository yet)"
        return
    fi
    local home
    home=$(mktemp -d "$scratch/home.XXXX")
    mkdir -m 700 "$home/run"
    local copied="$home/Documents/Korvell/KeyloomRKxx/Macro_Files/DefaultRK24.ckd"
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run \
        QT_QPA_PLATFORM=offscreen "$tree/usr/bin/KeyloomRKxx" >"$home/editor.log" 2>&1 &
    local pid=$! waited=0
    while [ ! -f "$copied" ] && [ $waited -lt 150 ] && kill -0 "$pid" 2>/dev/null; do
        sleep 0.2
        waited=$((waited + 1))
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if [ -f "$copied" ]; then
        pass "$where: the editor found share/keyloom (examples copied to a new data folder)"
    else
        fail "$where: the editor did not copy the examples from share/keyloom; its output:"
        sed 's/^/        /' "$home/editor.log" | tail -n 10
    fi
}

# Runs the Exec line of a desktop entry (without its file argument) on the offscreen platform with a
# fresh home, and checks that the program is still running two seconds later.
starts_from_entry() {
    local tree=$1 entry=$2 command home
    command=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ %[fFuU]//g')
    home=$(mktemp -d "$scratch/home.XXXX")
    mkdir -m 700 "$home/run"
    # The command line of a desktop entry is split on blanks; ours carry no quoting.
    # shellcheck disable=SC2086
    PATH=$tree/usr/bin:$PATH HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/run \
        QT_QPA_PLATFORM=offscreen $command >"$home/out.log" 2>&1 &
    local pid=$!
    sleep 2
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid" 2>/dev/null
        return 0
    fi
    wait "$pid" 2>/dev/null
    sed 's/^/        /' "$home/out.log" | tail -n 5
    return 1
}

# Files that the repository has must be installed; those it lacks yet are noted.
check_resource() { # check_resource TREE WHERE SOURCE INSTALLED
    local tree=$1 where=$2 source=$3 target=$4
    if [ -e "$root/$source" ]; then
        check "$where: $target" test -s "$tree/$target"
    else
        skip "$where: $target ($source not in the repository yet)"
    fi
}
check_resources() {
    local tree=$1 where=$2
    check_resource "$tree" "$where" resources/Location.ini usr/share/keyloom/Location.ini
    for e in "${examples[@]}"; do
        check_resource "$tree" "$where" "resources/Examples/$e" "usr/share/keyloom/Examples/$e"
    done
    check_resource "$tree" "$where" resources/KeyloomRKxx.pdf usr/share/keyloom/KeyloomRKxx.pdf
    check_resource "$tree" "$where" packaging/udev/70-keyloom.rules usr/lib/udev/rules.d/70-keyloom.rules
    check_resource "$tree" "$where" packaging/udev/70-keyloom-plugdev.rules usr/share/keyloom/udev/70-keyloom-plugdev.rules
    check_resource "$tree" "$where" packaging/mime/keyloom.xml usr/share/mime/packages/keyloom.xml
    check_resource "$tree" "$where" packaging/debian/copyright usr/share/doc/keyloom/copyright
    check_resource "$tree" "$where" packaging/debian/changelog.in usr/share/doc/keyloom/changelog.gz
    local p
    for p in "${built[@]}"; do
        check "$where: manual page of $p" test -s "$tree/usr/share/man/man1/$p.1.gz"
    done
    if is_built keyloom; then
        # Generated from --help: every command of the tool has its line.
        check "$where: keyloom's manual page names its commands" bash -c \
            "zcat '$tree/usr/share/man/man1/keyloom.1.gz' | grep -q 'keyloom download' &&
             zcat '$tree/usr/share/man/man1/keyloom.1.gz' | grep -q 'keyloom devices'"
    fi
    local metainfo
    for metainfo in "$root"/packaging/metainfo/*.metainfo.xml; do
        [ -e "$metainfo" ] || continue
        check_resource "$tree" "$where" "packaging/metainfo/$(basename "$metainfo")" \
            "usr/share/metainfo/$(basename "$metainfo")"
    done
    if command -v appstreamcli >/dev/null && [ -d "$tree/usr/share/metainfo" ]; then
        # The whole tree: each component's desktop entry and icon are where its metadata says.
        check "$where: AppStream metadata valid with its desktop entries" \
            bash -c "appstreamcli validate-tree --no-net '$tree' >/dev/null"
    fi
    local entry name
    for entry in "$root"/packaging/desktop/*.desktop; do
        [ -e "$entry" ] || continue
        name=$(basename "$entry")
        check_resource "$tree" "$where" "packaging/desktop/$name" "usr/share/applications/$name"
        local exec icon
        exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
        icon=$(sed -n 's/^Icon=//p' "$entry")
        if is_built "$exec"; then
            check "$where: $name starts an installed program ($exec)" test -x "$tree/usr/bin/$exec"
            check "$where: $exec keeps running when started by its menu entry's command" \
                starts_from_entry "$tree" "$entry"
        else
            skip "$where: $name starts $exec (not built yet)"
        fi
        check "$where: $name has its icon ($icon.svg)" \
            test -s "$tree/usr/share/icons/hicolor/scalable/apps/$icon.svg"
        if command -v desktop-file-validate >/dev/null; then
            check "$where: $name is a valid desktop entry" desktop-file-validate "$tree/usr/share/applications/$name"
        fi
    done
}

# --- 1. cmake --install
step "1. cmake --install into a scratch root"
destdir=$scratch/destdir
if DESTDIR=$destdir cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1; then
    pass "cmake --install"
else
    fail "cmake --install"
    tail -n 20 "$scratch/install.log"
fi
check_programs "$destdir" install
check_resources "$destdir" install

# --- 2. cpack -G DEB
step "2. Debian package"
deb=""
if (cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1); then
    deb=$(find "$scratch/package" -maxdepth 1 -name "*.deb" | head -n 1)
fi
if [ -n "$deb" ]; then
    pass "cpack -G DEB made $(basename "$deb")"
else
    fail "cpack -G DEB"
    tail -n 20 "$scratch/cpack.log"
fi
if [ -n "$deb" ]; then
    dpkg-deb -I "$deb" | sed 's/^/        /'
    depends=$(dpkg-deb -f "$deb" Depends)
    check "package declares Depends" test -n "$depends"
    check "Depends comes from dpkg-shlibdeps (libc6, libstdc++6)" \
        grep -q 'libc6.*libstdc++6\|libstdc++6.*libc6' <<<"$depends"
    check "Depends names the Qt platform plugins" grep -q 'qt6-qpa-plugins' <<<"$depends"
    if is_built KeyloomRKxx || is_built Keyferry || is_built Scanscope; then
        check "Depends names Qt Widgets" grep -q 'libqt6widgets6' <<<"$depends"
    fi
    if is_built Keyferry || is_built keyloom && [ -d "$root/downloader/link" ]; then
        check "Depends names hidapi" grep -q 'libhidapi' <<<"$depends"
    fi
    check "package has the udev reload script" bash -c "dpkg-deb -I '$deb' | grep -q postinst"

    if command -v lintian >/dev/null; then
        if lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1; then
            pass "lintian finds no error or warning"
        else
            fail "lintian:"
            sed 's/^/        /' "$scratch/lintian.log"
        fi
    else
        skip "lintian (not installed; scripts/setup.sh installs it)"
    fi

    # The package holds exactly the installed tree.
    (cd "$destdir" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$scratch/tree.txt"
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort >"$scratch/deb.txt"
    if diff -u "$scratch/tree.txt" "$scratch/deb.txt" >"$scratch/diff.txt"; then
        pass "package files are the installed tree ($(wc -l <"$scratch/deb.txt") files)"
    else
        fail "package files differ from the installed tree:"
        sed 's/^/        /' "$scratch/diff.txt"
    fi
fi

# --- 3. the package installed
if [ -n "$deb" ]; then
    if [ "${CI:-}" = "true" ] && [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
        step "3. apt-get install ./$(basename "$deb")"
        if dpkg-query -W -f='${Status}' keyloom 2>/dev/null | grep -q "install ok installed"; then
            echo "  note  keyloom is already installed here; it is replaced and left installed"
        else
            installed_by_us=yes
        fi
        if DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$deb" >"$scratch/apt.log" 2>&1; then
            pass "apt-get install"
            check_programs / system
            check_resources / system
            check "keyloom is on PATH" bash -c 'command -v keyloom >/dev/null'
        else
            fail "apt-get install"
            tail -n 20 "$scratch/apt.log"
        fi
    else
        step "3. dpkg -x into a scratch root"
        unpacked=$scratch/unpacked
        check "dpkg -x" dpkg -x "$deb" "$unpacked"
        check_programs "$unpacked" package
        check_resources "$unpacked" package
    fi
fi

printf '\ncheck-install: %d passed, %d failed, %d skipped\n' "$passed" "$failed" "$skipped"
[ "$failed" -eq 0 ]
