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


def support(stiffeners, rows):
    shapes = []
    # Elevation: the beam on the plate over the column top; t beside the plate.
    shapes += [outline(40, 10, 160, 40), outline(30, 40, 170, 46), outline(75, 46, 125, 100)]
    shapes += [dim_v(180, 40, 46)]
    if stiffeners:
        shapes += [filled(50, 12, 52, 39), filled(148, 12, 150, 39)]
        if rows > 1:
            shapes += [filled(99, 12, 101, 39)]
    # Plan of the plate: the beam's flanges between the two bolt lines.
    shapes += [outline(30, 110, 170, 200), outline(70, 110, 130, 200)]
    ys = [155] if rows == 1 else [135, 175]
    for y in ys:
        shapes += [disc(48, y, 6), disc(152, y, 6)]
    # Af1 (hole to edge), Af2 (beam face to hole), Af3 (plate end to bolt row), Af4 (pitch).
    shapes += [dim_h(30, 48, 208), dim_h(48, 70, 214), dim_v(20, 110, ys[0])]
    if rows > 1:
        shapes += [dim_v(186, ys[0], ys[1])]
    else:
        shapes += [dim_v(186, ys[0], 200)]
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
