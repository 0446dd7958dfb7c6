#!/usr/bin/env python3
"""Draws the game's icon at the sizes desktops look for and writes dist/icons/posewise-N.png.

The picture is described once, below, as shapes in a unit square (a rounded tile, the stage, a
character posing with one arm up, the pink drag handle in its raised hand). Every size is drawn
from that description with the shapes' distance fields, so edges are smoothed without
supersampling, and the output is the same on every run. Only the standard library is used.

Run from anywhere: python3 tools/make_icon.py [--check]. --check compares the pixels of the
committed files instead of writing and exits 1 when one is missing or would change (by more than
one level of a channel, which another maths library's rounding may give).
"""

import math
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ICONS = ROOT / "dist" / "icons"
SIZES = (16, 24, 32, 48, 64, 128, 192, 256, 512)  # 192 and 512 for the web page's manifest
# The web page's maskable icon: a phone crops it to its own shape, keeping only the circle of
# radius 0.4 about the centre, so the tile fills the square and the figure shrinks into that circle.
MASKABLE_SIZES = (512,)
MASKABLE_SCALE = 0.8

TOP = (75, 63, 143)
BOTTOM = (42, 127, 158)
WHITE = (255, 255, 255)
PINK = (253, 152, 177)  # the handle's colour while it is held in the game

# The character: joints in unit coordinates (y down), bones as capsules between them.
HEAD = ((0.50, 0.26), 0.085)
BONES = (
    ((0.50, 0.37), (0.50, 0.58)),  # spine
    ((0.50, 0.41), (0.36, 0.31)), ((0.36, 0.31), (0.29, 0.20)),  # raised arm
    ((0.50, 0.41), (0.65, 0.47)), ((0.65, 0.47), (0.77, 0.42)),  # other arm
    ((0.50, 0.58), (0.41, 0.70)), ((0.41, 0.70), (0.37, 0.83)),  # legs
    ((0.50, 0.58), (0.61, 0.69)), ((0.61, 0.69), (0.69, 0.82)),
)
BONE_RADIUS = 0.038
HANDLE = ((0.29, 0.20), 0.062)
HANDLE_RING = 0.018


def rounded_box(x, y, half, radius):
    """Signed distance to a square of half-size `half` centred at (0.5, 0.5) with rounded corners."""
    qx = abs(x - 0.5) - half + radius
    qy = abs(y - 0.5) - half + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def circle(x, y, centre, radius):
    return math.hypot(x - centre[0], y - centre[1]) - radius


def capsule(x, y, a, b, radius):
    ax, ay = x - a[0], y - a[1]
    bx, by = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, (ax * bx + ay * by) / (bx * bx + by * by)))
    return math.hypot(ax - bx * t, ay - by * t) - radius


def ellipse(x, y, centre, rx, ry):
    """An approximate distance, good enough for a soft shadow's edge."""
    dx, dy = (x - centre[0]) / rx, (y - centre[1]) / ry
    return (math.hypot(dx, dy) - 1.0) * min(rx, ry)


def coverage(distance, pixel):
    """How much of a pixel a shape covers, from the distance at the pixel's centre."""
    return max(0.0, min(1.0, 0.5 - distance / pixel))


def over(under, colour, alpha):
    """Lays `colour` with `alpha` over a premultiplied (r, g, b, a) pixel."""
    r, g, b, a = under
    keep = 1.0 - alpha
    return (colour[0] * alpha + r * keep, colour[1] * alpha + g * keep, colour[2] * alpha + b * keep,
            alpha + a * keep)


def figure_distance(x, y):
    distance = circle(x, y, *HEAD)
    for a, b in BONES:
        distance = min(distance, capsule(x, y, a, b, BONE_RADIUS))
    return distance


def pixel_at(x, y, pixel, maskable=False):
    tint = tuple(TOP[i] + (BOTTOM[i] - TOP[i]) * y for i in range(3))
    if maskable:
        value, inside = over((0.0, 0.0, 0.0, 0.0), tint, 1.0), 1.0
        x, y, pixel = (0.5 + (x - 0.5) / MASKABLE_SCALE, 0.5 + (y - 0.5) / MASKABLE_SCALE, pixel / MASKABLE_SCALE)
    else:
        tile = rounded_box(x, y, 0.44, 0.19)
        value = over((0.0, 0.0, 0.0, 0.0), tint, coverage(tile, pixel))
        inside = coverage(tile + pixel, pixel)  # keeps the rest off the tile's smoothed edge
    value = over(value, (20, 24, 60), 0.35 * inside * coverage(ellipse(x, y, (0.52, 0.84), 0.25, 0.045), pixel))
    value = over(value, WHITE, inside * coverage(figure_distance(x, y), pixel))
    handle = circle(x, y, *HANDLE)
    value = over(value, WHITE, inside * coverage(handle - HANDLE_RING, pixel))
    value = over(value, PINK, inside * coverage(handle, pixel))
    return value


def draw(size, maskable=False):
    """Rows of straight (not premultiplied) RGBA bytes."""
    pixel = 1.0 / size
    rows = []
    for row in range(size):
        line = bytearray()
        y = (row + 0.5) * pixel
        for column in range(size):
            r, g, b, a = pixel_at((column + 0.5) * pixel, y, pixel, maskable)
            if a <= 0.0:
                line += b"\0\0\0\0"
                continue
            line += bytes(min(255, int(channel / a + 0.5)) for channel in (r, g, b))
            line.append(min(255, int(a * 255.0 + 0.5)))
        rows.append(bytes(line))
    return rows


def scanlines(rows):
    return b"".join(b"\0" + row for row in rows)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(size, rows):
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(scanlines(rows), 9))
            + chunk(b"IEND", b""))


def stored_scanlines(path):
    """The filtered scanlines of one of our own PNGs, or None when it is not one."""
    data = path.read_bytes()
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return None
    position, idat = 8, b""
    while position + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        if kind == b"IDAT":
            idat += data[position + 8:position + 8 + length]
        position += 12 + length
    try:
        return zlib.decompress(idat)
    except zlib.error:
        return None


def same_pixels(stored, drawn):
    """Equal but for one level per channel: another maths library may round an edge differently."""
    if stored is None or len(stored) != len(drawn):
        return False
    return all(abs(a - b) <= 1 for a, b in zip(stored, drawn))


def main(argv):
    check = "--check" in argv[1:]
    stale = []
    drawings = [(ICONS / f"posewise-{size}.png", size, False) for size in SIZES]
    drawings += [(ICONS / f"posewise-maskable-{size}.png", size, True) for size in MASKABLE_SIZES]
    for path, size, maskable in drawings:
        rows = draw(size, maskable)
        if check:
            if not path.exists() or not same_pixels(stored_scanlines(path), scanlines(rows)):
                stale.append(path)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(png(size, rows))
    for path in stale:
        print(f"make_icon: [{path.relative_to(ROOT)}] differs from the drawing; run tools/make_icon.py",
              file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
