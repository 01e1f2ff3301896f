#!/usr/bin/env bash
# Fresh machine to a full test run: install what is missing, build everything,
# check the formatting, run every test (widgets on Qt's offscreen platform),
# then the core tests under the sanitizers and a short run of every fuzz target.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
start=$SECONDS
cpu_times="$(mktemp)"
trap 'rm -f "$cpu_times"' EXIT
# Names the phase about to run, with the seconds spent so far: on the clock,
# and of processor time (user and system) of everything run.
phase() {
    times >"$cpu_times"
    local cpu
    cpu=$(awk 'NR == 2 { for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); s += t[1] * 60 + t[2] }
                         printf "%d", s }' "$cpu_times")
    printf '== %s (%d s, %s s CPU)\n' "$1" "$((SECONDS - start))" "$cpu"
}

phase setup
bash "$root/scripts/setup.sh"
phase build
bash "$root/scripts/build.sh" -DKNIT_WERROR=ON
phase format
bash "$root/scripts/check-format.sh"
phase tests
# The monkey runs in the sanitizer phase, under the sanitizers.
QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build" --output-on-failure -j "$(nproc)" -LE monkey
phase sanitizers
bash "$root/scripts/sanitize.sh"
phase fuzz
bash "$root/fuzz/run" "${KNIT_FUZZ_SECONDS:-15}"
phase done
