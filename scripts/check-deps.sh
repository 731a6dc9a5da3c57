#!/usr/bin/env bash
# Checks that a fresh machine gets, through hard dependencies of the packages that
# scripts/install-deps.sh installs, every Debian package that this build and the program
# use: the CMake package configurations the build found, the shared libraries of the
# programs built, and what ./run.sh needs without a display (Xvfb, xauth, a font, the Qt
# platform plugins). Recommendations are not installed on a fresh machine, so a package
# reached only through one is reported.
#
#   scripts/check-deps.sh [BUILD_DIR [PACKAGE...]]
# BUILD_DIR defaults to ./build; the packages default to install-deps.sh's own list.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
if [ $# -gt 0 ]; then
    listed=("$@")
else
    mapfile -t listed < <(scripts/install-deps.sh --list)
fi

if ! command -v apt-cache >/dev/null 2>&1 || ! command -v dpkg >/dev/null 2>&1; then
    echo "check-deps: not a Debian system (no apt-cache/dpkg); nothing checked"
    exit 0
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "check-deps: $build/CMakeCache.txt not found: build first" >&2
    exit 2
fi

# Every package a fresh install of the list brings in.
closure=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances "${listed[@]}" 2>/dev/null |
    grep -v '^ ' | sed 's/:[a-z0-9]*$//' | sort -u)
if [ -z "$closure" ]; then
    echo "check-deps: apt-cache gave no dependencies for: ${listed[*]}" >&2
    exit 2
fi

# Files this build and the program rely on.
files=()
while IFS= read -r dir; do
    for f in "$dir"/*Config.cmake "$dir"/*-config.cmake; do
        [ -f "$f" ] && files+=("$(realpath "$f")")
    done
done < <(grep -E '^[A-Za-z0-9_]+_DIR:PATH=/' "$build/CMakeCache.txt" | cut -d= -f2- | sort -u)

qtplugins=/usr/lib/$(gcc -print-multiarch)/qt6/plugins/platforms
for plugin in libqxcb.so libqoffscreen.so; do
    if [ ! -f "$qtplugins/$plugin" ]; then
        echo "check-deps: Qt platform plugin $plugin not found" >&2
        exit 1
    fi
done
# Shared libraries of every program built and of the platform plugins, each named once.
binaries=("$qtplugins/libqxcb.so" "$qtplugins/libqoffscreen.so")
for exe in "$build"/bin/*; do
    [ -x "$exe" ] && [ -f "$exe" ] && binaries+=("$exe")
done
mapfile -t -O "${#files[@]}" files < <(printf '%s\n' "${binaries[@]}" |
    xargs -n 1 ldd 2>/dev/null | awk '$2 == "=>" && $3 ~ /^\// { print $3 }' | sort -u |
    xargs realpath)
files+=("$qtplugins/libqxcb.so" "$qtplugins/libqoffscreen.so")

runtime=(xvfb-run Xvfb xauth)
for cmd in "${runtime[@]}"; do
    p=$(command -v "$cmd" || true)
    if [ -z "$p" ]; then
        echo "check-deps: $cmd is not installed (./run.sh needs it without a display)" >&2
        exit 1
    fi
    files+=("$(realpath "$p")")
done
# Reports print in Liberation Mono (for Courier New); windows use DejaVu Sans, so that they
# look the same on every machine whatever other fonts it holds.
for font in LiberationMono-Regular.ttf DejaVuSans.ttf; do
    found=$(find /usr/share/fonts -name "$font" | head -n 1)
    if [ -z "$found" ]; then
        echo "check-deps: the font $font is not installed" >&2
        exit 1
    fi
    files+=("$(realpath "$found")")
done

# Which package owns each file: one dpkg query for all of them. Merged /usr means a file
# may be listed under /lib as well as /usr/lib, so both names are asked for.
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u)
declare -A owner=()
while IFS= read -r line; do
    pkgs=${line%%: /*}
    path=/${line#*: /}
    pkg=${pkgs%%,*}
    owner[$path]=${pkg%%:*}
done < <(for f in "${files[@]}"; do echo "$f"; [[ $f == /usr/* ]] && echo "${f#/usr}"; done |
    xargs dpkg -S 2>/dev/null || true)
declare -A inClosure=()
while IFS= read -r p; do inClosure[$p]=1; done <<<"$closure"
lacking=()
unowned=()
for f in "${files[@]}"; do
    pkg=${owner[$f]:-${owner[${f#/usr}]:-}}
    if [ -z "$pkg" ]; then
        unowned+=("$f")
        continue
    fi
    [ -n "${inClosure[$pkg]:-}" ] || lacking+=("$pkg ($f)")
done

if [ ${#unowned[@]} -gt 0 ]; then
    printf 'check-deps: note: not from any Debian package: %s\n' "${unowned[@]}"
fi
if [ ${#lacking[@]} -gt 0 ]; then
    echo "check-deps: FAILED. The build uses packages that scripts/install-deps.sh does not" >&2
    echo "pull in on a fresh machine (add them to its list):" >&2
    printf '  %s\n' "${lacking[@]}" | sort -u >&2
    exit 1
fi
echo "check-deps: every package the build and the program use comes with install-deps.sh's list (${#files[@]} files checked)"
