#!/usr/bin/env bash
# Configures and builds the whole project into build/: optimised as for release
# (-O2), without debug information, which cost over a quarter of each file's
# compile time. scripts/start.sh and scripts/test.sh both build here with these
# settings; test.sh adds -Werror, which stays in the cache, so a start after a
# test run rebuilds nothing (a test run after a first start rebuilds once).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "$@"
cmake --build "$root/build"
