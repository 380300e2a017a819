"""The drawing check on a drawing made for it: one sheet at 1:10 on A1 with two texts on each
other, a text too small to read, one of a good size, a dimension with arrowheads and one
without. It must count each fault once and fail; without the faults it must pass."""
import os
import subprocess
import sys
import tempfile

try:
    import ezdxf
except ImportError as missing:
    print(f"skipped: {missing}")
    sys.exit(77)

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "drawing-check")


def drawing(path, faults):
    doc = ezdxf.new("R2010", setup=True)
    msp = doc.modelspace()
    msp.add_text("GOOD", dxfattribs={"height": 40, "insert": (1000, 1000)})
    msp.add_linear_dim(base=(1000, 3000), p1=(1000, 2500), p2=(3000, 2500),
                       override={"dimtxt": 3.5, "dimscale": 10}).render()
    if faults:
        msp.add_text("AAAA", dxfattribs={"height": 50, "insert": (4000, 4000)})
        msp.add_text("BBBB", dxfattribs={"height": 50, "insert": (4050, 4010)})
        msp.add_text("tiny", dxfattribs={"height": 10, "insert": (6000, 1000)})
        msp.add_linear_dim(base=(5000, 3000), p1=(5000, 2500), p2=(7000, 2500),
                           override={"dimtxt": 3.5, "dimscale": 10, "dimblk": "NONE"}).render()
    doc.saveas(path)


def run(folder, faults):
    dxf, script = os.path.join(folder, "d.dxf"), os.path.join(folder, "s.scr")
    drawing(dxf, faults)
    with open(script, "w") as f:
        # The same sheet as a window fitted to A1 and as a plot on A1 at 1:10.
        f.write("ZOOM\nW\n0,0\n8410,5940\nPICTURE\nsheet-01.png\n"
                "PICTURE\nP\nA1\n10\n4205,2970\nsheet-02.png\n")
    return subprocess.run([sys.executable, CHECK, dxf, script], capture_output=True, text=True)


with tempfile.TemporaryDirectory() as folder:
    bad, good = run(folder, True), run(folder, False)
faults = []
want = "sheet-01: 1:10 on 841 x 594 mm, 6 texts, 1 overlapping pairs, 1 outside 2.5-7.0 mm, " \
       "1 dimensions without arrowheads"
plotted = want.replace("sheet-01", "sheet-02")
if bad.returncode != 1 or want not in bad.stdout or plotted not in bad.stdout:
    faults.append(f"with faults: status {bad.returncode}, output {bad.stdout!r}")
if good.returncode != 0 or "0 overlapping pairs, 0 outside" not in good.stdout:
    faults.append(f"without faults: status {good.returncode}, output {good.stdout!r} {good.stderr}")
for f in faults:
    print(f)
sys.exit(1 if faults else 0)
