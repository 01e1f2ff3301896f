#!/usr/bin/env bash
# Fresh machine to a full test run: install what is missing, build everything,
# check the formatting, run every test (widgets on Qt's offscreen platform),
# then the core tests under the sanitizers and a short run of every fuzz target.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" -DKNIT_WERROR=ON
bash "$root/scripts/check-format.sh"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)"
bash "$root/scripts/sanitize.sh"
bash "$root/fuzz/run" "${KNIT_FUZZ_SECONDS:-15}"
