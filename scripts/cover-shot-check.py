#!/usr/bin/env python3
"""Checks that a screenshot of the whole output shows the guide's cover filling it.

usage: cover-shot-check.py SHOT SCREEN...

Each SCREEN is a screen the guide may show by then at the stage's design size (1280 x 800), as the
replay tool writes it: the cover, and the main screen its intro hands over to. The stage must lie
letterboxed and centred in SHOT, scaled to the largest size that fits: the bars beside it black,
no black along any of its four edges, and its pictures those of one SCREEN. Prints what it found
and exits with status 1 when the shot does not show that.
"""
import struct
import sys
import zlib

STAGE_W, STAGE_H = 1280, 800
# Pixels at most this bright count as black, and two pixels this close in every channel as alike.
DARK = 24
ALIKE = 40


def read_png(path):
    """Width, height and rows of RGB(A) bytes of an 8-bit truecolour PNG, without any library."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG picture")
    pos, idat = 8, b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, chunk = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
            if depth != 8 or colour not in (2, 6) or chunk[12] != 0:
                raise ValueError(f"{path}: not 8-bit non-interlaced RGB or RGBA")
        elif kind == b"IDAT":
            idat += chunk
    raw = zlib.decompress(idat)
    bpp = 3 if colour == 2 else 4
    stride = width * bpp
    rows, previous, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1 : i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            left = line[x - bpp] if x >= bpp else 0
            up = previous[x]
            corner = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[x] = (line[x] + predictor) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, bpp, rows


def pixel(picture, x, y):
    _, _, bpp, rows = picture
    return tuple(rows[y][x * bpp : x * bpp + 3])


def dark(rgb):
    return sum(rgb) <= DARK


def main():
    shot, screens = read_png(sys.argv[1]), [read_png(path) for path in sys.argv[2:]]
    width, height = shot[0], shot[1]
    scale = min(width / STAGE_W, height / STAGE_H)
    left, top = round((width - STAGE_W * scale) / 2), round((height - STAGE_H * scale) / 2)
    right, bottom = left + round(STAGE_W * scale) - 1, top + round(STAGE_H * scale) - 1
    print(f"output {width} x {height}: stage expected at x {left}..{right}, y {top}..{bottom}")
    faults = []

    steps = [i / 99 for i in range(100)]
    edges = {
        "top": [(left + round(t * (right - left)), top + 4) for t in steps],
        "bottom": [(left + round(t * (right - left)), bottom - 4) for t in steps],
        "left": [(left + 4, top + round(t * (bottom - top))) for t in steps],
        "right": [(right - 4, top + round(t * (bottom - top))) for t in steps],
    }
    for name, points in edges.items():
        black = sum(dark(pixel(shot, x, y)) for x, y in points)
        print(f"  {name} edge of the stage: {black} of {len(points)} pixels black")
        if black > len(points) // 10:
            faults.append(f"the stage's {name} edge is black")

    bars = [(x, y) for x in range(0, left - 2, 7) for y in range(0, height, 23)]
    bars += [(x, y) for x in range(right + 3, width, 7) for y in range(0, height, 23)]
    bars += [(x, y) for y in range(0, top - 2, 7) for x in range(0, width, 23)]
    bars += [(x, y) for y in range(bottom + 3, height, 7) for x in range(0, width, 23)]
    lit = sum(not dark(pixel(shot, x, y)) for x, y in bars)
    print(f"  letterbox bars: {lit} of {len(bars)} pixels lit")
    if lit > len(bars) // 100:
        faults.append("the bars beside the stage are not black: the stage is not where it belongs")

    grid = [(20 + gx * 40, 20 + gy * 40) for gy in range(20) for gx in range(32)]
    best = 0
    for screen in screens:
        alike = 0
        for sx, sy in grid:
            a = pixel(screen, sx, sy)
            b = pixel(shot, left + int(sx * scale), top + int(sy * scale))
            alike += max(abs(a[i] - b[i]) for i in range(3)) <= ALIKE
        best = max(best, alike)
    print(f"  {best} of {len(grid)} points of the stage look as on the screen it is closest to")
    if best < len(grid) * 9 // 10:
        faults.append("the stage shows neither the cover nor the main screen")

    for fault in faults:
        print(f"{sys.argv[1]}: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
