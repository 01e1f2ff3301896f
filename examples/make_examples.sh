#!/usr/bin/env bash
# Makes the example patterns with the project's own tools: the pictures with
# make_pictures.py, then the HLY files and knitted-look previews with knittool.
#   bash examples/make_examples.sh [path/to/knittool]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
knittool="${1:-$here/../build/tools/knittool/knittool}"
python3 "$here/make_pictures.py" "$here"

# Picture colours in palette order go to feeders: the ground to 1F, each
# other colour to a carrier of its own, so that two colours of one carrier
# never meet within the machine's spacing of twelve needles. The argyle's
# first band of diamonds is knitted twice (its cycle record).
"$knittool" hly from-bmp "$here/argyle.bmp" --width 144 --height 192 --machine 6 \
    --map 1=1F,2=1C1,3=2C1,4=3C1 --cycles "0,47,2" "$here/argyle.hly"
"$knittool" hly from-bmp "$here/heart_stripes.bmp" --width 144 --height 120 --machine 6 \
    --map 1=1F,2=1C1,3=2C1 "$here/heart_stripes.hly"
"$knittool" hly from-bmp "$here/star_band.bmp" --width 144 --height 64 --machine 5 \
    --map 1=1F,2=1C1,3=2C1 "$here/star_band.hly"

for name in argyle heart_stripes star_band; do
    "$knittool" hly render "$here/$name.hly" "$here/$name-knitted.png" --knitted --cell 6
done
