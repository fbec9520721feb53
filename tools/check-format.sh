#!/usr/bin/env bash
# Fails when a C++ source or header that git tracks differs from what
# clang-format-14 makes of it with the repository's .clang-format; prints each
# such file. `clang-format-14 -i FILE...` mends them.
set -euo pipefail
cd "$(dirname "$0")/.."

differ=0
while IFS= read -r -d '' file; do
    if ! clang-format-14 "$file" | cmp -s - "$file"; then
        echo "$file"
        differ=$((differ + 1))
    fi
done < <(git ls-files -z '*.cpp' '*.h')

if [ $differ -gt 0 ]; then
    echo "check-format: $differ file(s) differ from clang-format-14's layout" >&2
    exit 1
fi
echo "check-format: every C++ file is as clang-format-14 lays it out"
