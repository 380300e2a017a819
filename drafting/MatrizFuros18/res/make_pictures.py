#!/usr/bin/env python3
"""Writes the hole-matrix dialog's stand-in pictures: eighteen 16-colour bitmaps of 124 x 90
pixels (two columns and three rows of round or oblong holes with their axis lines, the reference
position marked in red) and the dialog's 32 x 32 icon. Run it here after changing one."""
import struct

W, H = 124, 90
COLS = (40, 84)          # hole columns; midway at 62
ROWS = (18, 45, 72)      # top, middle, bottom row
# 16-colour palette (B, G, R, 0): 0 white, 1 black, 2 grey, 3 red
PALETTE = bytes([255, 255, 255, 0, 0, 0, 0, 0, 128, 128, 128, 0, 0, 0, 220, 0]) + bytes(48)


def picture(oblong, p):
    img = [[0] * W for _ in range(H)]
    for y in ROWS:
        for x in range(20, 110):
            img[y][x] = 2
    for x in COLS:
        for y in range(6, 84):
            img[y][x] = 2
    for cy in ROWS:
        for cx in COLS:
            for y in range(cy - 5, cy + 6):
                for x in range(cx - 9, cx + 10):
                    dx = max(0, abs(x - cx) - 4) if oblong else abs(x - cx)
                    if dx * dx + (y - cy) ** 2 <= 25:
                        img[y][x] = 1
    mx = (COLS[0], 62, COLS[1])[p % 3]
    my = ROWS[p // 3]
    for y in range(my - 3, my + 4):
        for x in range(mx - 3, mx + 4):
            img[y][x] = 3
    return img


def bmp(path, img):
    w, h = len(img[0]), len(img)
    stride = ((w * 4 + 31) // 32) * 4
    rows = []
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            row[x // 2] |= img[y][x] << (4 if x % 2 == 0 else 0)
        rows.append(bytes(row))
    pixels = b"".join(rows)
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    off = 14 + len(header) + len(PALETTE)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", off + len(pixels), 0, 0, off))
        f.write(header + PALETTE + pixels)


def ico(path):
    w = h = 32
    stride = 16
    xor = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(stride)
        for x in range(w):
            c = 0
            for cy in (9, 22):
                for cx in (9, 22):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= 16:
                        c = 1
            row[x // 2] |= c << (4 if x % 2 == 0 else 0)
        xor += row
    mask = bytes(4 * h)
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = header + PALETTE + bytes(xor) + mask
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, 1))
        f.write(struct.pack("<BBBBHHII", w, h, 16, 0, 1, 4, len(image), 22))
        f.write(image)


for p in range(9):
    bmp("redondo%d.bmp" % p, picture(False, p))
    bmp("oblongo%d.bmp" % p, picture(True, p))
ico("matriz.ico")
