#!/usr/bin/env bash
# Fails when a build, its programs or the editor's runtime use a file whose
# Debian package tools/packages.txt does not install, by itself or as a hard
# dependency: a fresh machine would lack it. One line per such file. The
# programs a build runs count too: its compiler, build tool, cmake and ctest,
# and in a sanitizer or fuzz build the symbolizer of the crash reports
# (ASAN_SYMBOLIZER_PATH when it is set, else llvm-symbolizer on the PATH);
# and clang-format-14, which tools/check-format.sh runs.
# Usage: tools/check-packages.sh [BUILD_DIR...]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- build

mapfile -t listed < <(grep -o '^[^#[:space:]]\+' tools/packages.txt)
# The set-up installs without recommendations, so only hard dependencies count.
deps=$(apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances "${listed[@]}")
declare -A installed
while read -r p; do installed[${p%%:*}]=1; done < <(grep -v '^[ <]' <<<"$deps")

declare -A why # file -> what uses it
use() { [ -n "${why[$1]:-}" ] || why[$1]=$2; }
failures=0
fail() {
    echo "check-packages: $1"
    failures=$((failures + 1))
}

# The package configurations CMake found: the config file itself where there is one.
config_file() {
    local name=$1 dir=$2 lower
    lower=$(tr '[:upper:]' '[:lower:]' <<<"$name")
    for f in "$dir/${name}Config.cmake" "$dir/$lower-config.cmake"; do
        [ -e "$f" ] && echo "$f" && return
    done
    echo "$dir"
}

# The shared libraries a program or plugin loads.
use_libraries() {
    local out
    out=$(ldd "$1" 2>&1) || {
        fail "ldd cannot read $1: $out"
        return
    }
    while read -r lib path; do
        [ -n "$lib" ] || continue
        if [ "$path" = "not found" ]; then
            fail "$lib, needed by $1, is not found"
        else
            use "$path" "loaded by $1"
        fi
    done < <(awk '$2 == "=>" && $3 == "not" { print $1, "not found" }
                  $2 == "=>" && $3 ~ /^\// { print $1, $3 }
                  $1 ~ /^\// { print $1, $1 }' <<<"$out")
}

# A program the build runs, by name or path: the file itself, and the
# libraries it loads.
use_program() {
    local program=$1 what=$2 path
    if ! path=$(command -v "$program"); then
        fail "$program, $what, is not found"
        return
    fi
    path=$(readlink -f "$path")
    use "$path" "$what"
    if [ "$(head -c 4 "$path" | tail -c 3)" = ELF ]; then use_libraries "$path"; fi
}
cached() { sed -n "s|^$1:[A-Z]*=||p" "$2"; }

for build in "$@"; do
    cache=$build/CMakeCache.txt
    [ -f "$cache" ] || {
        fail "$cache is missing: configure $build first"
        continue
    }
    for var in CMAKE_CXX_COMPILER CMAKE_MAKE_PROGRAM CMAKE_COMMAND CMAKE_CTEST_COMMAND; do
        use_program "$(cached "$var" "$cache")" "$var of $build"
    done
    if grep -q '^TAMSOLIN_\(SANITIZE\|FUZZ\):BOOL=ON' "$cache"; then
        use_program "${ASAN_SYMBOLIZER_PATH:-llvm-symbolizer}" "the symbolizer of $build's crash reports"
    fi
    while IFS=: read -r name dir; do
        use "$(config_file "$name" "$dir")" "${name}_DIR in $cache"
    done < <(sed -n 's|^\([A-Za-z0-9_]*\)_DIR:[A-Z]*=\(/usr/.*\)|\1:\2|p' "$cache")

    while read -r program; do
        if [ "$(head -c 4 "$program" | tail -c 3)" = ELF ]; then use_libraries "$program"; fi
    done < <(find "$build" -name CMakeFiles -prune -o -type f -perm -u+x -print)
done

use_program clang-format-14 "the formatter of tools/check-format.sh"

# The platform plugins: xcb for the real window, offscreen for the tests; xcb
# also loads its OpenGL integrations.
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
for plugin in "$plugins"/platforms/libq{xcb,offscreen}.so "$plugins"/xcbglintegrations/*.so; do
    if [ -e "$plugin" ]; then
        use "$plugin" "Qt plugin"
        use_libraries "$plugin"
    else
        fail "Qt plugin $plugin is missing"
    fi
done

# The editor's own data files.
for file in /usr/share/wine/fonts/tahoma.ttf /usr/share/icons/Adwaita/index.theme; do
    [ -e "$file" ] || fail "$file is missing"
    use "$file" "read by the editor"
done

# /lib and /usr/lib are one folder; dpkg knows a file under the name its
# package uses, so ask for both names, all in one query.
other_name() { if [[ $1 == /usr/* ]]; then echo "${1#/usr}"; else echo "/usr$1"; fi; }
files=()
mapfile -t used < <(printf '%s\n' "${!why[@]}" | sort)
for file in "${used[@]}"; do
    if [[ $file == /usr/* || $file == /lib* ]]; then files+=("$file" "$(other_name "$file")"); fi
done
declare -A owners
while IFS= read -r line; do
    owners[/${line#*: /}]=${line%%: /*}
done < <(dpkg-query -S "${files[@]}" 2>/dev/null | grep -v '^diversion by')

for ((i = 0; i < ${#files[@]}; i += 2)); do
    file=${files[i]}
    IFS=', ' read -ra pkgs <<<"${owners[$file]:-${owners[${files[i + 1]}]:-}}"
    if [ ${#pkgs[@]} -eq 0 ]; then
        fail "no package owns $file (${why[$file]})"
        continue
    fi
    for p in "${pkgs[@]}"; do [ -z "${installed[${p%%:*}]:-}" ] || continue 2; done
    fail "${pkgs[*]%%:*}, not installed by tools/packages.txt, owns $file (${why[$file]})"
done

if [ $failures -gt 0 ]; then
    echo "check-packages: $failures file(s) would be missing on a fresh machine" >&2
    exit 1
fi
echo "check-packages: every file used comes from tools/packages.txt (${#why[@]} checked)"
