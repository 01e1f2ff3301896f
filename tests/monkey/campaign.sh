#!/usr/bin/env bash
# A long monkey run by hand: plays seeds FIRST, FIRST+1, ... on both programs
# in turn, ACTIONS actions a run, until OUT/STOP exists. Each run's verdict
# line goes to OUT/summary.txt, a failing run's whole log to OUT/fail-*.log.
#   tests/monkey/campaign.sh MONKEY_BINARY OUT FIRST [ACTIONS]
# `tests/monkey/campaign.sh count OUT` adds up the actions played per program
# (a failing run counts the actions before its failure).
set -uo pipefail

count() {
    awk '
        / ok program=/ {
            for (i = 1; i <= NF; i++) {
                if ($i ~ /^program=/) p = substr($i, 9)
                if ($i ~ /^actions=/) n[p] += substr($i, 9)
            }
        }
        / FAIL program=| CRASH program=/ {
            for (i = 1; i <= NF; i++) {
                if ($i ~ /^program=/) p = substr($i, 9)
                if ($i ~ /^action=/) { a = substr($i, 8); sub(/:$/, "", a); n[p] += a - 1; f[p]++ }
            }
        }
        END { for (p in n) printf "%s %d actions, %d failed runs\n", p, n[p], f[p] }
    ' "$1/summary.txt"
}

if [[ "${1:-}" == count ]]; then
    count "$2"
    exit 0
fi

monkey="$(realpath "$1")"
out="$2"
seed="$3"
actions="${4:-20000}"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

while [[ ! -e "$out/STOP" ]]; do
    for program in knitgrid chain; do
        log="$out/run-$program-$seed.log"
        "$monkey" --program "$program" --seed "$seed" --actions "$actions" >"$log" 2>&1
        status=$?
        verdict="$(grep -E 'knit_monkey: (ok|FAIL|CRASH|HANG)' "$log" | tail -n 1)"
        if ((status == 0)); then
            rm -f "$log"
        else
            # A run that fails after its verdict failed in the window's teardown.
            if [[ "$verdict" == *" ok "* ]]; then
                verdict="knit_monkey: CRASH program=$program seed=$seed action=$actions (at exit, status $status)"
            elif [[ -z "$verdict" ]]; then
                verdict="knit_monkey: CRASH program=$program seed=$seed action=1 (no verdict, status $status)"
            fi
            mv "$log" "$out/fail-$program-$seed.log"
        fi
        echo "$(date -u +%FT%TZ) $verdict" >>"$out/summary.txt"
    done
    seed=$((seed + 1))
done
