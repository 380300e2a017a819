#!/usr/bin/env python3
"""Writes the list dialogs' stand-in pictures: 1-bit bitmaps and icons of the calculator's
twelve sections and of the piece mark's symbols. Run it here after changing a drawing."""
import struct

W, H = 64, 48


def bmp(path, w, h, rects):
    rows = []
    stride = ((w + 31) // 32) * 4
    for y in range(h - 1, -1, -1):  # bottom-up
        row = bytearray(stride)
        for x in range(w):
            if any(x0 <= x < x1 and y0 <= y < y1 for x0, y0, x1, y1 in rects):
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    pixels = b"".join(rows)
    palette = b"\xff\xff\xff\x00\x00\x00\x00\x00"  # 0 white, 1 black
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 1, 0, len(pixels), 2835, 2835, 2, 0)
    off = 14 + len(header) + len(palette)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", off + len(pixels), 0, 0, off))
        f.write(header + palette + pixels)


def ico(path, rects):
    w = h = 32
    stride = 4
    xor = []
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            if any(x0 <= x < x1 and y0 <= y < y1 for x0, y0, x1, y1 in rects):
                row[x // 8] |= 0x80 >> (x % 8)
        xor.append(bytes(row))
    xor = b"".join(xor)
    mask = bytes(stride * h)
    palette = b"\xff\xff\xff\x00\x00\x00\x00\x00"
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    image = header + palette + xor + mask
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, 1))
        f.write(struct.pack("<BBBBHHII", w, h, 2, 0, 1, 1, len(image), 22))
        f.write(image)


def scale(rects, k):
    return [tuple(int(v * k) for v in r) for r in rects]


t = 3
I = [(16, 6, 48, 6 + t), (16, 39, 48, 42), (31, 6, 34, 42)]
II = scale(I, 0.5) + [(x0 + 32, y0, x1 + 32, y1) for x0, y0, x1, y1 in scale(I, 0.5)]
HAT = [(8, 36, 18, 39), (46, 36, 56, 39), (18, 8, 21, 39), (43, 8, 46, 39), (18, 8, 46, 11)]
UE = [(20, 6, 44, 9), (20, 39, 44, 42), (20, 6, 23, 42), (41, 6, 44, 14), (41, 34, 44, 42)]
L = [(20, 6, 23, 42), (20, 39, 50, 42)]
C = [(20, 6, 40, 9), (20, 39, 48, 42), (20, 6, 23, 42)]
shapes = [
    I, II, II, HAT,
    UE + [(x0 + 26, y0, x1 + 26, y1) for x0, y0, x1, y1 in scale(UE, 0.01)],  # a pair
    L, L + [(44, 6, 47, 42), (44, 39, 62, 42)], L + [(26, 6, 29, 42)],
    L + [(20, 3, 50, 6)], C, [(12, 6, 52, 10), (12, 38, 52, 42), (30, 6, 34, 42)], UE]
for i, r in enumerate(shapes):
    bmp("shape%02d.bmp" % i, W, H, r)
    ico("shape%02d.ico" % i, scale(r, 0.5))

# The mark's symbols: upper 0-3, lower 0-2, and the undetermined one.
circle = [(20, 10, 44, 13), (20, 35, 44, 38), (17, 13, 20, 35), (44, 13, 47, 35)]
symbols = {
    "sup0": circle, "sup1": [(16, 10, 48, 13), (16, 35, 48, 38), (16, 10, 19, 38), (45, 10, 48, 38)],
    "sup2": [(16, 35, 48, 38), (16, 10, 19, 38), (45, 10, 48, 38)], "sup3": [(16, 35, 48, 38)],
    "inf0": [(30, 20, 34, 28)], "inf1": [(26, 20, 38, 28)], "inf2": [(24, 23, 40, 25), (31, 16, 33, 32)],
    "indef": [(28, 10, 36, 30), (28, 34, 36, 38)],
}
for name, r in symbols.items():
    bmp(name + ".bmp", 40, 24, scale(r, 0.6))
ico("coluna_off.ico", [(4, 4, 28, 8), (4, 24, 28, 28), (4, 4, 8, 28), (24, 4, 28, 28)])
ico("coluna_on.ico", [(4, 4, 28, 28)])
ico("lista.ico", [(4, 4, 28, 7), (4, 12, 28, 15), (4, 20, 28, 23), (4, 28, 28, 31)])
