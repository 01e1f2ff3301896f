#!/usr/bin/env bash
# Fails when a tracked C++ source is not formatted as .clang-format says.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ((${#files[@]})); then
    clang-format-14 --dry-run --Werror "${files[@]}"
fi
echo "format: ${#files[@]} files checked"
