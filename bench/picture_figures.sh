#!/usr/bin/env bash
# Picture import figures against ImageMagick: the time from a 2000 × 2000
# photo to its 16-colour reduction (ours: decode and reduce; ImageMagick:
# `convert IN +dither -colors 16 OUT.png`), and the PSNR of the reduction at
# 4, 6, 8 and 16 colours on the test pictures (and any pictures given).
# Usage: bench/picture_figures.sh BUILD_DIR PHOTO [PICTURE...]
set -euo pipefail
build="$1"; photo="$2"; shift 2
figures="$build/bench/picture_figures"
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT

convert "$photo" -resize '2000x2000!' -quality 92 "$work/photo2000.jpg"
ours=$("$figures" TIME "$work/photo2000.jpg")
magick_ms=()
for run in 1 2 3 4 5; do
    start=$(date +%s%N)
    convert "$work/photo2000.jpg" +dither -colors 16 "$work/im16.png"
    magick_ms+=($(( ($(date +%s%N) - start) / 1000000 )))
done
magick=$(printf '%s\n' "${magick_ms[@]}" | sort -n | sed -n 3p)
echo "2000x2000 photo to 16 colours: ours ${ours} ms, ImageMagick ${magick} ms"

# (picture.tga is left out: ImageMagick takes its rows in the other order, so
# its PSNR would measure the flip, not the colours.)
pictures=("$root"/tests/data/pictures/{rose.png,picture.png,picture.jpg,picture.gif,picture24.bmp} "$work/photo2000.jpg" "$@")
printf '%-22s %6s %8s %8s\n' picture colours ours magick
for colours in 4 6 8 16; do
    total_ours=0; total_magick=0; n=0
    for p in "${pictures[@]}"; do
        convert "$p" -alpha off +dither -colors "$colours" "PNG24:$work/im.png"
        read -r a b < <("$figures" PSNR "$p" "$colours" "$work/im.png")
        printf '%-22s %6s %8s %8s\n' "$(basename "$p")" "$colours" "$a" "$b"
        total_ours=$(echo "$total_ours + $a" | bc -l); total_magick=$(echo "$total_magick + $b" | bc -l); n=$((n+1))
    done
    printf 'mean at %2d colours: ours %.2f dB, ImageMagick %.2f dB\n' "$colours" \
        "$(echo "$total_ours / $n" | bc -l)" "$(echo "$total_magick / $n" | bc -l)"
done
