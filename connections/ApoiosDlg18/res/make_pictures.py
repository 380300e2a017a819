#!/usr/bin/env python3
"""Writes the end-plate dialog's stand-in pictures: four 1-bit bitmaps of 200 x 220 pixels (an
elevation of the support over a plan of the plate, with or without stiffeners, one or two bolt
rows) and the 32 x 32 icons of the dialog and its toolbar. Run it here after changing one."""
import struct

W, H = 200, 220


def bitmap_rows(w, h, on):
    stride = ((w + 31) // 32) * 4
    rows = []
    for y in range(h - 1, -1, -1):  # bottom-up
        row = bytearray(stride)
        for x in range(w):
            if on(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    return b"".join(rows)


PALETTE = b"\xff\xff\xff\x00\x00\x00\x00\x00"  # 0 white, 1 black


def bmp(path, on):
    pixels = bitmap_rows(W, H, on)
    header = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 1, 0, len(pixels), 2835, 2835, 2, 0)
    off = 14 + len(header) + len(PALETTE)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", off + len(pixels), 0, 0, off))
        f.write(header + PALETTE + pixels)


def ico(path, on):
    w = h = 32
    xor = bitmap_rows(w, h, on)
    mask = bytes(4 * h)
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    image = header + PALETTE + xor + mask
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, 1))
        f.write(struct.pack("<BBBBHHII", w, h, 2, 0, 1, 1, len(image), 22))
        f.write(image)


def outline(x0, y0, x1, y1):
    return lambda x, y: (x0 <= x <= x1 and y0 <= y <= y1) and (
        x in (x0, x1) or y in (y0, y1))


def filled(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def disc(cx, cy, r):
    return lambda x, y: r - 1 <= ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 <= r


def dim_h(x0, x1, y):
    # A dimension line with its two ticks.
    return lambda x, yy: (yy == y and x0 <= x <= x1) or (x in (x0, x1) and y - 3 <= yy <= y + 3)


def dim_v(x, y0, y1):
    return lambda xx, y: (xx == x and y0 <= y <= y1) or (y in (y0, y1) and x - 3 <= xx <= x + 3)


# A 3 x 5 pixel font for the dimension names.
GLYPHS = {
    "A": ["010", "101", "111", "101", "101"],
    "f": ["011", "100", "110", "100", "100"],
    "t": ["010", "111", "010", "010", "011"],
    "1": ["010", "110", "010", "010", "111"],
    "2": ["110", "001", "010", "100", "111"],
    "3": ["110", "001", "010", "001", "110"],
    "4": ["101", "101", "111", "001", "001"],
}


def label(text, x0, y0):
    # Each glyph pixel drawn as 2 x 2 pixels, glyphs 8 pixels apart.
    def on(x, y):
        for k, ch in enumerate(text):
            gx, gy = (x - x0 - 8 * k) // 2, (y - y0) // 2
            if 0 <= gx < 3 and 0 <= gy < 5 and x - x0 - 8 * k >= 0 and y >= y0:
                if GLYPHS[ch][gy][gx] == "1":
                    return True
        return False
    return on


def support(stiffeners, rows):
    shapes = []
    # Elevation: the beam on the plate over the column top; t beside the plate.
    shapes += [outline(50, 10, 150, 40), outline(40, 40, 160, 46), outline(75, 46, 125, 96)]
    shapes += [dim_v(170, 40, 46), label("t", 176, 38)]
    if stiffeners:
        shapes += [filled(58, 12, 60, 39), filled(140, 12, 142, 39)]
        if rows > 1:
            shapes += [filled(99, 12, 101, 39)]
    # Plan of the plate: the beam's flanges between the two bolt lines.
    shapes += [outline(40, 110, 160, 196), outline(75, 110, 125, 196)]
    ys = [153] if rows == 1 else [133, 173]
    for y in ys:
        shapes += [disc(57, y, 6), disc(143, y, 6)]
    # Af1 (hole to edge), Af2 (hole to beam face), Af3 (plate end to bolt row), Af4 (pitch).
    shapes += [dim_h(40, 57, 204), label("Af1", 24, 209), dim_h(57, 75, 204),
               label("Af2", 60, 209), dim_v(30, 110, ys[0]), label("Af3", 4, 100)]
    if rows > 1:
        shapes += [dim_v(170, ys[0], ys[1]), label("Af4", 174, 180)]
    else:
        shapes += [dim_v(170, ys[0], 196), label("Af3", 174, 200)]
    return lambda x, y: any(s(x, y) for s in shapes)


bmp("apoio2_2.bmp", support(False, 1))
bmp("apoio2_2n.bmp", support(True, 1))
bmp("apoio2_4.bmp", support(False, 2))
bmp("apoio2_4n.bmp", support(True, 2))

ico("apoio2.ico", lambda x, y: outline(4, 6, 27, 10)(x, y) or outline(11, 10, 20, 26)(x, y))
ico("limpar.ico", lambda x, y: outline(6, 6, 25, 25)(x, y) or abs(x - y) <= 1 and 6 <= x <= 25)
ico("abrir.ico", lambda x, y: outline(4, 10, 27, 26)(x, y) or outline(4, 6, 13, 10)(x, y))
ico("salvar.ico", lambda x, y: outline(5, 5, 26, 26)(x, y) or filled(10, 5, 21, 12)(x, y))
ico("config.ico", lambda x, y: disc(16, 16, 9)(x, y) or disc(16, 16, 3)(x, y))
