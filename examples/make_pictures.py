#!/usr/bin/env python3
"""Draws the example sock patterns as 256-colour BMP pictures, one pixel per
stitch (column = needle, row = course), in the colours a designer would give
the yarns. make_examples.sh turns them into HLY files with knittool."""
import os
import struct
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))


def write_bmp(path, width, height, palette, pixel):
    """An upright 8-bit bitmap; pixel(x, y) is a palette index, y = 0 the top row."""
    stride = (width + 3) // 4 * 4
    rows = b""
    for y in reversed(range(height)):
        line = bytes(pixel(x, y) for x in range(width))
        rows += line + b"\0" * (stride - width)
    pal = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette) + b"\0" * 4 * (256 - len(palette))
    offset = 14 + 40 + 256 * 4
    header = b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    with open(path, "wb") as out:
        out.write(header + info + pal + rows)


NAVY, CREAM, RED, GREY, GREEN, GOLD = (30, 40, 90), (240, 230, 200), (190, 30, 40), (128, 128, 128), (40, 110, 60), (220, 170, 40)


def argyle(x, y):
    """144 needles, 192 courses: three argyle diamonds round the leg with thin
    cross lines, on navy."""
    size = 48
    cx, cy = x % size, y % size
    band = (y // size + x // size) % 2
    inside = abs(cx - 23.5) / 24 + abs(cy - 23.5) / 24 <= 1
    line = (cx - cy) % size == 0 or (cx + cy) % size == size - 1
    if line and not inside:
        return 2  # red cross lines
    if inside:
        return 3 if band else 1  # grey or cream diamonds
    return 0


HEART = [
    "..###...###..",
    ".#####.#####.",
    "#############",
    "#############",
    "#############",
    ".###########.",
    "..#########..",
    "...#######...",
    "....#####....",
    ".....###.....",
    "......#......",
]


def stripes_heart(x, y):
    """144 needles, 120 courses: a red heart on cream between green stripes."""
    if y < 8 or y >= 112:
        return 1 if (y // 4) % 2 == 0 else 0
    if y in (12, 13, 106, 107):
        return 1
    hx, hy = x % 36 - 11, y - 54
    if 0 <= hy < len(HEART) and 0 <= hx < len(HEART[0]) and HEART[hy][hx] == "#":
        return 2
    return 0


def star(x, y):
    """An eight-pointed star of 15 × 15 stitches, the kind a yoke band carries."""
    dx, dy = abs(x - 7), abs(y - 7)
    return (dx == dy and dx < 7) or (dx == 0 and dy < 7) or (dy == 0 and dx < 7) or (dx + dy <= 3)


def fair_isle(x, y):
    """144 needles, 64 courses: a band of stars between bands of small crosses,
    in navy, cream and gold."""
    if y < 3 or y >= 61:
        return 0
    if 5 <= y < 10 or 54 <= y < 59:
        cx, cy = x % 6, y - (5 if y < 10 else 54)
        return 2 if (cx == 2 and cy in (0, 1, 3, 4)) or (cy == 2 and cx in (0, 1, 3, 4)) else 1
    if 12 <= y < 52:
        sx, sy = x % 18 - 1, y - 24
        if 0 <= sx < 15 and 0 <= sy < 15 and star(sx, sy):
            return 0
        return 1
    return 2


def main():
    os.makedirs(OUT, exist_ok=True)
    write_bmp(os.path.join(OUT, "argyle.bmp"), 144, 192, [NAVY, CREAM, RED, GREY], argyle)
    write_bmp(os.path.join(OUT, "heart_stripes.bmp"), 144, 120, [CREAM, GREEN, RED], stripes_heart)
    write_bmp(os.path.join(OUT, "star_band.bmp"), 144, 64, [NAVY, CREAM, GOLD], fair_isle)


if __name__ == "__main__":
    main()
