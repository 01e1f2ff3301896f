#!/usr/bin/env bash
# Fresh machine to running pattern editor: install what is missing, build (both programs,
# Knitgrid and chain), start Knitgrid.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
exec "$root/build/bin/Knitgrid" "$@"
