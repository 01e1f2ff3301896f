#!/usr/bin/env bash
# A 2000 × 10000 pattern through knittool against ImageMagick reading and
# writing the same bitmap: time (hyperfine, median) and peak memory
# (/usr/bin/time -v) of each, and the ratios.
#
#   bash bench/large_files.sh [WORK_FOLDER]
#
# KNITTOOL names the program (default build/tools/knittool/knittool); RUNS the
# measured runs per command (default 7). The folder is a new temporary one
# unless given; the outputs are written there, so it decides whether the
# saves' flush to disk is timed on a disk or in memory.
set -euo pipefail

KNITTOOL=$(realpath "${KNITTOOL:-build/tools/knittool/knittool}")
RUNS=${RUNS:-7}
WORK=${1:-$(mktemp -d)}
mkdir -p "$WORK"
cd "$WORK"

WIDTH=2000
HEIGHT=10000
CONTROL_COLUMNS=16

# Sixteen colours in blocks of twelve columns: every other block colour 0, the
# blocks between colours 1 .. 15 in turn, moving on every five rows. Two
# colours of one feeder group then stand at least a block apart, so the
# pattern keeps the spacing rule (colour i becomes colour index 3 + i).
python3 - "$WIDTH" "$HEIGHT" big.bmp <<'EOF'
import struct, sys
width, height, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
colors, block, rows_per_shift = 16, 12, 5
row_length = (width + 3) // 4 * 4
def row(shift):
    cells = bytes(0 if (c // block) % 2 == 0 else 1 + (c // block // 2 + shift) % (colors - 1)
                  for c in range(width))
    return cells + bytes(row_length - width)
rows = [row(shift) for shift in range(colors - 1)]
palette = b"".join(bytes((i * 16, 255 - i * 16, 128, 0)) for i in range(colors))
offset = 14 + 40 + len(palette)
size = offset + row_length * height
with open(out, "wb") as f:
    f.write(b"BM" + struct.pack("<IHHI", size, 0, 0, offset))
    f.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, 0, 0, 0, colors, 0))
    f.write(palette)
    for stored in range(height):
        f.write(rows[stored // rows_per_shift % (colors - 1)])
EOF

# knittool writes a warning per row on a pattern that breaks the spacing
# rule: its output goes nowhere, here and below.
"$KNITTOOL" hly from-bmp big.bmp --width "$WIDTH" --height "$HEIGHT" big.hly >/dev/null 2>&1

declare -A COMMANDS=(
    [convert]="convert big.bmp BMP3:out.bmp"
    [from-bmp]="$KNITTOOL hly from-bmp big.bmp --width $WIDTH --height $HEIGHT out.hly"
    [to-bmp]="$KNITTOOL hly to-bmp big.hly out-knittool.bmp"
    [info]="$KNITTOOL hly info big.hly"
)
ORDER=(convert from-bmp to-bmp info)

echo "machine load: $(uptime)"
hyperfine_args=()
for name in "${ORDER[@]}"; do
    hyperfine_args+=(-n "$name" "${COMMANDS[$name]} >/dev/null 2>&1")
done
hyperfine --warmup 2 --runs "$RUNS" --export-json times.json "${hyperfine_args[@]}" >/dev/null

for name in "${ORDER[@]}"; do
    /usr/bin/time -v sh -c "${COMMANDS[$name]} >/dev/null 2>&1" 2>"time-$name.txt"
done
echo "machine load: $(uptime)"

python3 - "$WIDTH" "$HEIGHT" "$CONTROL_COLUMNS" "${ORDER[@]}" <<'EOF'
import json, os, re, sys
width, height, control = (int(v) for v in sys.argv[1:4])
names = sys.argv[4:]
times = {r["command"]: r["median"] for r in json.load(open("times.json"))["results"]}
def peak_kib(name):
    text = open(f"time-{name}.txt").read()
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", text).group(1))
MIB = 1 << 20
layers = 3 * (width + control) * height
aims = {"from-bmp": os.path.getsize("big.bmp"), "to-bmp": os.path.getsize("big.hly"),
        "info": os.path.getsize("big.hly")}
print(f"{'command':10} {'median':>9} {'vs convert':>11} {'peak':>10} {'memory aim':>11}")
for name in names:
    peak = peak_kib(name) * 1024
    ratio = times[name] / times["convert"]
    line = f"{name:10} {times[name]:8.3f}s {ratio:10.2f}x {peak / MIB:8.1f}MiB"
    if name in aims:
        aim = (aims[name] + layers) * 1.1
        line += f" {aim / MIB:9.1f}MiB"
        if name != "info":
            line += "" if ratio <= 0.5 else "  time ABOVE AIM (0.5x)"
        line += "" if peak <= aim else "  memory ABOVE AIM"
    print(line)
EOF
