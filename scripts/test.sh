#!/usr/bin/env bash
# Fresh machine to a full test run: install what is missing, build everything,
# check the formatting, run every test (widgets on Qt's offscreen platform).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" -DKNIT_WERROR=ON
bash "$root/scripts/check-format.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"
