#!/usr/bin/env python3
"""Writes the starter mode library: small 8-bit mode pictures (black = set
cell) that a fresh installation copies into its `bmp` folder. Run it from
anywhere; it rewrites the .bmp files beside itself."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def mode_file(rows):
    """An upright 8-bit bitmap with a grey palette: '#' set (0), '.' clear (255)."""
    height = len(rows)
    width = len(rows[0])
    stride = (width + 3) // 4 * 4
    pixels = b""
    for row in reversed(rows):  # bottom row first
        line = bytes(0 if c == "#" else 255 for c in row)
        pixels += line + b"\0" * (stride - width)
    palette = b"".join(bytes((i, i, i, 0)) for i in range(256))
    offset = 14 + 40 + len(palette)
    header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 0, 0, 256, 0)
    return header + info + palette + pixels


def grid(width, height, cell):
    return ["".join("#" if cell(x, y) else "." for x in range(width)) for y in range(height)]


MODES = {
    "dots_2x2": grid(2, 2, lambda x, y: x == 0 and y == 0),
    "dots_4x4": grid(4, 4, lambda x, y: (x, y) in ((0, 0), (2, 2))),
    "checks_1x1": grid(2, 2, lambda x, y: (x + y) % 2 == 0),
    "stripes_vertical": grid(2, 1, lambda x, y: x == 0),
    "stripes_horizontal": grid(1, 2, lambda x, y: y == 0),
    "stripes_diagonal": grid(4, 4, lambda x, y: (x + y) % 4 == 0),
    "diamond_8": grid(8, 8, lambda x, y: abs(x - 3.5) + abs(y - 3.5) <= 3),
    "diamond_outline_10": grid(10, 10, lambda x, y: round(abs(x - 4.5) + abs(y - 4.5)) == 4),
    "argyle_12": grid(12, 12, lambda x, y: abs(x - 5.5) + abs(y - 5.5) <= 5.5 and (x + y) % 2 == 0),
    "heart_9": [
        ".##...##.",
        "####.####",
        "#########",
        "#########",
        ".#######.",
        "..#####..",
        "...###...",
        "....#....",
    ],
    "border_zigzag": grid(8, 4, lambda x, y: y == (x if x < 4 else 7 - x)),
    "border_waves": grid(8, 3, lambda x, y: y == [1, 0, 0, 1, 2, 2, 1, 1][x] or (y == 1 and x in (0, 3, 4, 7))),
    "border_teeth": grid(4, 4, lambda x, y: y >= x),
    "border_crosses": grid(6, 5, lambda x, y: (x == 2 and 0 < y < 4) or (y == 2 and 0 < x < 4)),
}


def main():
    for name, rows in MODES.items():
        assert len({len(r) for r in rows}) == 1, name
        with open(os.path.join(HERE, name + ".bmp"), "wb") as out:
            out.write(mode_file(rows))


if __name__ == "__main__":
    main()
