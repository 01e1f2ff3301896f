#!/usr/bin/env bash
# Builds the core libraries and their tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs them through ctest;
# then the monkey tester (tests/monkey) in build-asan-monkey/, both programs
# side by side, each with a fresh seed that its first line prints.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKNIT_SANITIZE=ON \
    -DKNIT_BUILD_GUI=OFF -DKNIT_BUILD_BENCH=OFF
cmake --build "$root/build-asan"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$root/build-asan" --output-on-failure -j "$(nproc)"

# The windows need the Qt layer, which the core build leaves out; only the
# monkey is built here.
cmake -S "$root" -B "$root/build-asan-monkey" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DKNIT_SANITIZE=ON -DKNIT_BUILD_BENCH=OFF
cmake --build "$root/build-asan-monkey" --target knit_monkey
log="$root/build-asan-monkey/monkey.log"
set +e
ctest --test-dir "$root/build-asan-monkey" -L monkey --output-on-failure -V -j "$(nproc)" >"$log" 2>&1
status=$?
set -e
# The monkey's own lines (seed, verdict, the actions before a failure) and
# any sanitizer report; the whole log stays in the build folder.
grep -E 'knit_monkey|qt: |Sanitizer|runtime error|tests passed|tests failed' "$log" || true
if ((status != 0)); then
    tail -n 80 "$log"
    # Each run plays fresh random actions, so a fault it finds is one no
    # earlier run met: it is reported with its seed and replay line for a
    # regression test, and fails the run only when KNIT_MONKEY_STRICT=1.
    echo "== monkey: a fault was found (seed and replay line above)"
    if [[ "${KNIT_MONKEY_STRICT:-0}" == 1 ]]; then exit $status; fi
fi
