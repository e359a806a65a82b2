#!/usr/bin/env python3
# Rasterises the game's icon (the shapes of stormline.svg) into PNGs of the usual sizes, with 4x4
# supersampling; standard library only. Run from this folder: ./make_icons.py
import struct, zlib

BG, FG, BOLT = (0x1d, 0x2a, 0x3a), (0xd8, 0xe3, 0xec), (0xf2, 0xb6, 0x32)
BOLT_POINTS = [(140, 64), (92, 136), (124, 136), (112, 196), (164, 116), (132, 116)]

def inside_polygon(x, y, pts):
    hit = False
    for i in range(len(pts)):
        (x1, y1), (x2, y2) = pts[i], pts[i - 1]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit

def colour_at(x, y):  # in the 256-unit design space; None is transparent
    if not (8 <= x <= 248 and 8 <= y <= 248):
        return None
    cx, cy = min(max(x, 48), 208), min(max(y, 48), 208)
    if (x - cx) ** 2 + (y - cy) ** 2 > 40 ** 2:
        return None
    if inside_polygon(x, y, BOLT_POINTS):
        return BOLT
    r = ((x - 128) ** 2 + (y - 128) ** 2) ** 0.5
    if abs(r - 84) <= 7:
        return FG
    if 121 <= x <= 135 and (24 <= y <= 80 or 176 <= y <= 232):
        return FG
    if 121 <= y <= 135 and (24 <= x <= 80 or 176 <= x <= 232):
        return FG
    return BG

def png(size):
    rows = []
    s = 4
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(s):
                for sx in range(s):
                    c = colour_at((px + (sx + 0.5) / s) * 256 / size, (py + (sy + 0.5) / s) * 256 / size)
                    if c:
                        acc[0] += c[0]; acc[1] += c[1]; acc[2] += c[2]; acc[3] += 1
            n = acc[3]
            row += bytes([acc[0] // n, acc[1] // n, acc[2] // n, 255 * n // (s * s)] if n else [0, 0, 0, 0])
        rows.append(bytes(row))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))

for size in (48, 128, 256):
    with open(f"stormline-{size}.png", "wb") as f:
        f.write(png(size))
