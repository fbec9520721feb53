#!/usr/bin/env bash
# Fails when a C++ source that git tracks is not named in the CMakeLists.txt of
# its own folder: source lists are explicit, so such a file would never be
# built or, if it is a test, never run. Prints each such file.
set -euo pipefail
cd "$(dirname "$0")/.."

unlisted=0
while IFS= read -r -d '' file; do
    dir=$(dirname "$file")
    stem=$(basename "$file" .cpp)
    # By file name, or by name alone where a list adds the .cpp itself.
    if ! grep -Eq "(^|[[:space:](/])${stem}(\.cpp)?([[:space:])]|$)" "$dir/CMakeLists.txt" 2>/dev/null; then
        echo "$file"
        unlisted=$((unlisted + 1))
    fi
done < <(git ls-files -z '*.cpp')

if [ $unlisted -gt 0 ]; then
    echo "check-sources: $unlisted source(s) not named in their folder's CMakeLists.txt" >&2
    exit 1
fi
echo "check-sources: every C++ source is named in its folder's CMakeLists.txt"
