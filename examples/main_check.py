#!/usr/bin/python3
"""Checks what the main job (examples/main.scr) wrote into its folder: the summary's figures
against the warehouse's numbers worked out by hand, the DXF files read back strictly by
ezdxf, the workbooks read by openpyxl, and every sheet's picture.
  main_check.py FOLDER         exit 0 when all holds, 1 with the faults, 77 without the readers
  main_check.py FOLDER --librecad   the plain DXF through LibreCAD's batch export (77 without it)
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

try:
    import ezdxf
    import openpyxl
except ImportError as missing:
    print(f"skipped: {missing} (scripts/bootstrap installs it)")
    sys.exit(77)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
from importlib.machinery import SourceFileLoader  # noqa: E402

summary = SourceFileLoader(
    "main_summary", os.path.join(sys.path[0], "main-summary")).load_module().summary

STEEL = 7850e-9  # kg per mm3


def plate(t, b):
    """kg/m of a flat of t x b mm."""
    return t * b * STEEL * 1000


def welded_i(h, b, tf, tw):
    return (2 * b * tf + (h - 2 * tf) * tw) * STEEL * 1000


# The summary list's rows, worked out from the warehouse: pieces x cut length (m) x kg/m.
# Rolled angles and round bars take the catalogue's kg/m; plates and welded sections their area.
WEIGHTS = {
    # Roof truss: 9 webs of 50 x 50 x 5 (3.77 kg/m), two angles each where the list says so:
    # 1 x 1.480 + 4 x 1.485 + 4 x 1.500 + 4 x 2.107 + 4 x 2.111 = 30.292 m.
    "50x50x5": 30.292 * 3.77,
    # 16 chord angles of 75 x 75 x 6 (6.85 kg/m), 1.5 m each (the camber of 20 adds 0.3 mm).
    "75x75x6": 16 * 1.5 * 6.85,
    # Column P1, two of them, each 4 m of welded I 300 x 200 x 12.5 x 8 (7200 mm2).
    "300x200x12.50x8": 2 * 4.0 * welded_i(300, 200, 12.5, 8),
    # Its base: 4 ribs 10 x 60 x 150, 2 plates 10 x 150 x 496, the base plate 25 x 340 x 496.
    "10x60": 4 * 0.150 * plate(10, 60),
    "10x150": 2 * 0.496 * plate(10, 150),
    "25x340": 0.496 * plate(25, 340),
    # The moment connections: end plates 16 x 460 (160 and 280 long), their stiffeners
    # (4 of 16 x 169.5, 2 of 9.5 x 265, 4 of 9.5 x 281, each 71.85 long).
    "16x460": (0.160 + 0.280) * plate(16, 460),
    "16x169.50": 4 * 0.07185 * plate(16, 169.5),
    "9.50x265": 2 * 0.07185 * plate(9.5, 265),
    "9.50x281": 4 * 0.07185 * plate(9.5, 281),
    # The cleat: 2 angles 3" x 1/4" (7.29 kg/m), 128 long.
    "76.20x76.20x6.35": 2 * 0.128 * 7.29,
    # The splice: plates 10 x 220 of 300 and 150; the single plate 8 x 330 x 180; the end-plate
    # connection: 2 plates 16 x 300 x 300.
    "10x220": 0.450 * plate(10, 220),
    "8x330": 0.180 * plate(8, 330),
    "16x300": 2 * 0.300 * plate(16, 300),
    # Beam V1, two of them: 6 m of I 400 x 200 x 12.5 x 8 (8000 mm2), 20 diaphragms
    # 8 x 375 x 96, 28 studs of 19 x 100.
    "400x200x12.50x8": 2 * 6.0 * welded_i(400, 200, 12.5, 8),
    "8.00x375.00": 2 * 20 * 0.096 * plate(8, 375),
    "19.00": 2 * 28 * 0.100 * 3.14159265 / 4 * 19 ** 2 * STEEL * 1000,
    # 16 purlins T1 of 5.6 m (5 m and two overhangs of 300), lipped channel 200 x 75 x 2.65 x 25
    # at the purlin module's 7.9585 kg/m (its section with the bends).
    "200x75x2.65": 16 * 5.6 * 7.9585,
    # Four lattice purlins TT-1: chords and diagonals of round bar 5/16" (0.39 kg/m), 16 and 32
    # of 9.109 m developed; 32 angles 5/8 x 1/8" of 6 m (0.7076 kg/m) and 32 of 0.290 m
    # (0.71 kg/m); 16 tees 5/8 x 1/8" of 5.55 m (0.71 kg/m).
    '5/16"': (16 + 32) * 9.109 * 0.39,
    '5/8x1/8"': 32 * 6.0 * 0.70763 + 32 * 0.28965 * 0.71 + 16 * 5.55 * 0.71,
}
# Bolts: the truss's 17 bars, two of 16 at each end (17 x 2 x 2 = 68), and each beam V1's two
# ends of 4 (2 x 2 x 4 = 16).
BOLTS = 68 + 16
# The summary list: one row per profile and size, the bolts of 16 in two rows (truss, beam).
SUMMARY_ROWS = 24
SHEETS = 10


def png_pixels(path):
    """Width, height and rows of grey levels (0 black, 255 white) of an 8-bit RGB/RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    assert depth == 8 and colour in (2, 6), "only 8-bit RGB or RGBA"
    step = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        # Most rows of a sheet repeat the row above (Up, all zeros) or come unfiltered.
        if kind == 0 or (kind == 2 and not any(line)):
            line = line if kind == 0 else bytearray(previous)
            rows.append(rows[-1] if kind == 2 and rows else [min(line[i:i + 3]) for i in range(0, stride, step)])
            previous = line
            continue
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b, c = previous[i], previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([min(line[i:i + 3]) for i in range(0, stride, step)])
        previous = line
    return width, height, rows


def check_picture(path, faults):
    """Not blank, and the drawing fills the picture across or up (a sheet fitted to it)."""
    width, height, rows = png_pixels(path)
    xs = [x for row in rows for x, v in enumerate(row) if v < 200]
    ys = [y for y, row in enumerate(rows) if any(v < 200 for v in row)]
    name = os.path.basename(path)
    if len(xs) < 2000:
        faults.append(f"{name}: only {len(xs)} drawn pixels")
        return
    across, up = (max(xs) - min(xs)) / width, (max(ys) - min(ys)) / height
    if max(across, up) < 0.85 or min(across, up) < 0.2:
        faults.append(f"{name}: the drawing fills {across:.0%} across and {up:.0%} up")


def check(folder):
    faults = []
    figures = summary(folder)
    expected = sum(WEIGHTS.values())
    if abs(figures["total weight"] - expected) > 0.001 * expected:
        faults.append(f"total weight {figures['total weight']} kg, by hand {expected:.2f} kg")
    if figures["bolts"] != BOLTS:
        faults.append(f"{figures['bolts']} bolts, by hand {BOLTS}")
    if not figures["list marks unique"]:
        faults.append("a mark repeats within an assembly of the joined list")
    if figures["summary rows"] != SUMMARY_ROWS:
        faults.append(f"{figures['summary rows']} summary rows, by hand {SUMMARY_ROWS}")

    # The DXF read strictly and audited, with the drawing's own counts of each kind.
    counts = {}
    with open(os.path.join(folder, "warehouse-counts.txt"), encoding="cp1252") as f:
        for line in f:
            kind, n = line.split()
            counts[kind] = int(n)
    for name in ("warehouse.dxf", "warehouse-plain.dxf"):
        doc = ezdxf.readfile(os.path.join(folder, name))
        auditor = doc.audit()
        if auditor.has_errors or auditor.has_fixes:
            faults.append(f"{name}: audit {[e.message for e in auditor.errors + auditor.fixes][:3]}")
        found = {}
        for e in doc.modelspace():
            found[e.dxftype()] = found.get(e.dxftype(), 0) + 1
            if e.dxftype() == "INSERT":
                found["ATTRIB"] = found.get("ATTRIB", 0) + len(e.attribs)
        if name == "warehouse.dxf":
            mine = {k: n for k, n in counts.items() if k != "SEQEND"}
            if found != mine:
                faults.append(f"{name}: read {found}, the drawing holds {mine}")
        elif {c.dxf.name for c in doc.classes} & set(found):
            faults.append(f"{name}: custom entities left in the plain DXF")
        elif sum(found.values()) < sum(counts.values()):
            faults.append(f"{name}: fewer entities than the drawing holds")
        else:
            # Viewers draw dimensions and leaders again from the header's variables and pass
            # over "*D" blocks: the plain drawing gives them what the drawing shows instead.
            redrawn = {k: found[k] for k in ("DIMENSION", "LEADER") if found.get(k)}
            hidden = [b.name for b in doc.blocks if b.name.upper().startswith("*D")]
            if redrawn or hidden:
                faults.append(f"{name}: {redrawn} left for viewers to draw, {len(hidden)} *D blocks")

    # The workbooks: every column shown, the rows of the lists.
    for name, rows in (("warehouse.xlsx", figures["summary rows"]),
                       ("warehouse-list.xlsx", figures["list rows"])):
        sheet = openpyxl.load_workbook(os.path.join(folder, name)).active
        narrow = [k for k, d in sheet.column_dimensions.items() if not d.width or d.width <= 0]
        if narrow or len(sheet.column_dimensions) < sheet.max_column:
            faults.append(f"{name}: columns without a width {narrow}")
        marked = sum(1 for r in sheet.iter_rows(min_row=3, values_only=True) if r[2])
        if marked < rows or rows == 0:
            faults.append(f"{name}: {marked} rows with a quantity for {rows} list rows")
        # As the drawn list shows them: signs not codes, numbers to its decimals, lines
        # numbered; painting areas in m2 for the rows' weights in kg (steel from 25 mm plate,
        # 10 m2/t, to 1 mm sheet, 255 m2/t, lies between 5 and 260). The first row of each.
        found = {}
        for r in sheet.iter_rows(min_row=3, values_only=True):
            if not any(v is not None for v in r):
                continue
            if any(isinstance(v, str) and "%%" in v for v in r):
                found.setdefault("a platform code", r)
            if any(isinstance(v, float) and abs(v * 100 - round(v * 100)) > 1e-6 for v in r):
                found.setdefault("more decimals than the drawn list", r)
            if r[0] is None:
                found.setdefault("no line number", r)
            if isinstance(r[8], (int, float)) and isinstance(r[9], (int, float)) and r[8] > 1:
                if not 5 <= 1000 * r[9] / r[8] <= 260:
                    found.setdefault("a painting area not in m2", r)
        for what, r in found.items():
            faults.append(f"{name}: {what} in row {r[:6]}")

    for n in range(1, SHEETS + 1):
        for suffix in ("png", "pdf"):
            if not os.path.isfile(os.path.join(folder, f"sheet-{n:02d}.{suffix}")):
                faults.append(f"sheet-{n:02d}.{suffix} not written")
        if os.path.isfile(os.path.join(folder, f"sheet-{n:02d}.png")):
            check_picture(os.path.join(folder, f"sheet-{n:02d}.png"), faults)
    return faults


def pdf_drawing_operators(path):
    """How many line and curve operators the PDF's content streams hold."""
    with open(path, "rb") as f:
        data = f.read()
    total = 0
    for stream in re.findall(rb"stream\r?\n(.*?)endstream", data, re.S):
        try:
            text = zlib.decompress(stream)
        except zlib.error:
            text = stream
        total += len(re.findall(rb"\s[lc]\s", text))
    return total


def check_librecad(folder):
    librecad = shutil.which("librecad")
    if not librecad:
        print("skipped: librecad is not installed")
        sys.exit(77)
    with tempfile.TemporaryDirectory() as out:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        subprocess.run([librecad, "dxf2pdf", "-a", "-t", out,
                        os.path.join(folder, "warehouse-plain.dxf")],
                       env=env, check=True, capture_output=True, timeout=300)
        pdf = os.path.join(out, "warehouse-plain.pdf")
        if not os.path.isfile(pdf):
            return ["LibreCAD wrote no PDF"]
        drawn = pdf_drawing_operators(pdf)
        return [] if drawn > 1000 else [f"LibreCAD's PDF draws {drawn} lines"]


def main():
    folder = sys.argv[1]
    faults = check_librecad(folder) if "--librecad" in sys.argv else check(folder)
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
