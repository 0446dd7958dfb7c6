#!/usr/bin/env python3
"""Writes a tiny TrueType font (three glyphs: a box, a triangle and a composite of both) as a seed
for the font fuzz target: small enough that the fuzzer spends its time on structure, not bulk."""
import struct
import sys


def simple_glyph(contours):
    points = [p for c in contours for p in c]
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    out = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        out += struct.pack(">H", end)
    out += struct.pack(">H", 0)  # no instructions
    out += bytes([1] * len(points))  # on-curve, 16-bit deltas
    px = py = 0
    for x, _ in points:
        out += struct.pack(">h", x - px)
        px = x
    for _, y in points:
        out += struct.pack(">h", y - py)
        py = y
    return out + b"\0" * (len(out) % 2)


def composite_glyph(parts, box):
    out = struct.pack(">hhhhh", -1, *box)
    for i, (glyph, dx, dy) in enumerate(parts):
        flags = 0x0001 | 0x0002 | (0x0020 if i + 1 < len(parts) else 0)
        out += struct.pack(">HHhh", flags, glyph, dx, dy)
    return out


def cmap_table():
    # Segments: 'A' -> 1 and 'B' -> 2 by delta, 'a'..'b' through the glyph array, then the end mark.
    segments = [(65, 65, (1 - 65) & 0xFFFF, 0), (66, 66, (2 - 66) & 0xFFFF, 0), (97, 98, 0, None),
                (0xFFFF, 0xFFFF, 1, 0)]
    count = len(segments)
    glyph_array = [3, 1]
    ends = b"".join(struct.pack(">H", s[1]) for s in segments)
    starts = b"".join(struct.pack(">H", s[0]) for s in segments)
    deltas = b"".join(struct.pack(">H", s[2]) for s in segments)
    ranges = b""
    for i, s in enumerate(segments):
        # From this segment's range entry to the glyph array after the range list.
        ranges += struct.pack(">H", (count - i) * 2 if s[3] is None else 0)
    array = b"".join(struct.pack(">H", g) for g in glyph_array)
    body = struct.pack(">HHHH", count * 2, 4, 1, 0) + ends + b"\0\0" + starts + deltas + ranges + array
    sub = struct.pack(">HHH", 4, 6 + len(body), 0) + body
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def font():
    glyphs = [
        simple_glyph([[(100, 0), (100, 700), (500, 700), (500, 0)]]),
        simple_glyph([[(0, 0), (300, 600), (600, 0)], [(200, 100), (300, 300), (400, 100)]]),
        composite_glyph([(1, 0, 0), (0, 50, 100)], (0, 0, 600, 800)),
        simple_glyph([[(50, -200), (50, 500), (250, 500)]]),
    ]
    glyf = b"".join(glyphs)
    offsets = [0]
    for g in glyphs:
        offsets.append(offsets[-1] + len(g))
    loca = b"".join(struct.pack(">I", o) for o in offsets)
    count = len(glyphs)
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0, 0, 0x5F0F3CF5, 0, 1000, 0, 0, 0, -200, 600, 800, 0, 8, 2, 1, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, 700, 0, 0, 600, 1, 0, 0, 0, 0, 0, 0, 0, count)
    hmtx = b"".join(struct.pack(">Hh", 650, 0) for _ in range(count))
    maxp = struct.pack(">IH", 0x00005000, count)
    tables = {b"cmap": cmap_table(), b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx, b"loca": loca,
              b"maxp": maxp}
    names = sorted(tables)
    out = struct.pack(">IHHHH", 0x00010000, len(names), 64, 2, len(names) * 16 - 64)
    offset = 12 + 16 * len(names)
    directory = b""
    data = b""
    for name in names:
        body = tables[name]
        directory += name + struct.pack(">III", 0, offset + len(data), len(body))
        data += body + b"\0" * ((-len(body)) % 4)
    return out + directory + data


if __name__ == "__main__":
    sys.stdout.buffer.write(font())
