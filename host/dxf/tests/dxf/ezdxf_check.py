#!/usr/bin/env python3
"""Checks the host's DXF files with another reader (ezdxf), and writes one for the host.

  ezdxf_check.py check DRAWING.dxf COUNTS    read strictly, audit, compare entity counts
  ezdxf_check.py write DRAWING.dxf COUNTS    write a drawing and its entity counts
  ezdxf_check.py arrows DRAWING.dxf COUNTS   read strictly, audit: the first dimension's arrow
                                             override is ArchTick, its block the platform's,
                                             its graphics block holds COUNTS
  ezdxf_check.py write-arrows DRAWING.dxf -  write a dimension with an ArchTick override
  ezdxf_check.py fields DRAWING.dxf OUT      the groups of dimensions and texts ezdxf read

COUNTS holds "TYPE N" lines: entities per DXF type among what the blocks own (model and
paper space included). Exit 77 when ezdxf is not installed.
"""
import sys

try:
    import ezdxf
except ImportError:
    print("ezdxf is not installed")
    sys.exit(77)


def counts_of(doc):
    counts = {}
    for block in doc.blocks:
        # A dimension's graphics block is the dimension drawn, not an entity of its own.
        if block.name.upper().startswith("*D"):
            continue
        for entity in block:
            counts[entity.dxftype()] = counts.get(entity.dxftype(), 0) + 1
    return counts


def read_counts(path):
    counts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip():
                name, number = line.split()
                counts[name] = int(number)
    return counts


def check(path, counts_path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for error in auditor.errors:
        print("audit error:", error.code, error.message)
    for fix in auditor.fixes:
        print("audit fix:", fix.code, fix.message)
    found = counts_of(doc)
    expected = read_counts(counts_path)
    ok = not auditor.has_errors and found == expected
    if found != expected:
        print("counts differ:\n  ezdxf: %s\n  host:  %s" % (sorted(found.items()), sorted(expected.items())))
    return 0 if ok else 1


def write(path, counts_path):
    doc = ezdxf.new("R2010")
    doc.layers.add("KV_PERFIL", color=3)
    block = doc.blocks.new("KV_BLOCO", base_point=(1, 1))
    block.add_line((0, 0), (5, 0))
    block.add_circle((2, 2), 1)
    block.add_attdef("POS", (0, -2), dxfattribs={"height": 2.5})
    msp = doc.modelspace()
    attribs = {"layer": "KV_PERFIL"}
    msp.add_line((0, 0, 0), (10, 5, 1), dxfattribs=attribs)
    msp.add_circle((5, 5), 2.5, dxfattribs=attribs)
    msp.add_arc((0, 0), 3, 10, 200, dxfattribs=attribs)
    msp.add_point((7, 8, 9))
    msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (10, 0, 0.1, 0.2, 0), (10, 5)], format="xyseb", close=True)
    msp.add_polyline2d([(0, 20), (10, 25), (20, 20)])
    msp.add_polyline3d([(0, 0, 0), (5, 5, 5), (10, 0, 10)])
    msp.add_text("Perfil W 200 \u00e7\u00e3o", dxfattribs={"height": 2.5, "insert": (3, 4)})
    msp.add_mtext("Linha 1\\PLinha 2", dxfattribs={"char_height": 3, "insert": (1, 2)})
    msp.add_solid([(0, 0), (2, 0), (0, 1), (2, 1)])
    ref = msp.add_blockref("KV_BLOCO", (50, 50), dxfattribs={"rotation": 30})
    ref.add_attrib("POS", "P7", (50, 46), dxfattribs={"height": 2.5})
    doc.saveas(path)
    with open(counts_path, "w", encoding="utf-8") as f:
        for name, number in sorted(counts_of(doc).items()):
            f.write("%s %d\n" % (name, number))
    return 0


def arrows(path, counts_path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    ok = not auditor.has_errors
    for error in auditor.errors:
        print("audit error:", error.code, error.message)
    block = doc.blocks.get("_ArchTick")
    shape = [(e.dxftype(), e.dxf.get("const_width")) for e in block] if block else None
    if shape != [("LWPOLYLINE", 0.15)]:
        print("the _ArchTick block:", shape)
        ok = False
    dim = doc.modelspace().query("DIMENSION").first
    name = dim.override().get("dimblk")
    if name != "ArchTick":
        print("the dimension's DIMBLK override:", name)
        ok = False
    shown = {}
    for entity in doc.blocks.get(dim.dxf.geometry):
        shown[entity.dxftype()] = shown.get(entity.dxftype(), 0) + 1
        if entity.dxftype() == "INSERT" and entity.dxf.name != "_ArchTick":
            print("an arrow of the dimension's block is", entity.dxf.name)
            ok = False
    if shown != read_counts(counts_path):
        print("the dimension's block: ezdxf %s, host %s" % (sorted(shown.items()), sorted(read_counts(counts_path).items())))
        ok = False
    return 0 if ok else 1


def write_arrows(path):
    doc = ezdxf.new("R2010")
    dim = doc.modelspace().add_linear_dim(base=(0, 20), p1=(0, 0), p2=(100, 0), dimstyle="Standard",
                                          override={"dimblk": "ARCHTICK", "dimasz": 2.5})
    dim.render()
    doc.saveas(path)
    return 0


def fields(path, out_path):
    """One line per dimension, text and attribute of the drawing, sorted: what ezdxf took of
    the groups the host writes for them (None where it found none)."""
    doc = ezdxf.readfile(path)
    lines = []
    for block in doc.blocks:
        if block.name.upper().startswith("*D"):
            continue
        entities = []
        for entity in block:
            entities.append(entity)
            if entity.dxftype() == "INSERT":
                entities.extend(entity.attribs)
        for entity in entities:
            names = {
                "DIMENSION": ("dimtype", "actual_measurement", "attachment_point",
                              "line_spacing_style", "line_spacing_factor", "insert",
                              "horizontal_direction", "text_rotation"),
                "TEXT": ("halign", "valign"),
                "ATTDEF": ("halign", "valign", "field_length"),
                "ATTRIB": ("halign", "valign", "field_length"),
            }.get(entity.dxftype())
            if names is None:
                continue
            values = []
            for name in names:
                value = entity.dxf.get(name)
                if isinstance(value, float):
                    value = "%.6g" % value
                elif value is not None and hasattr(value, "x"):
                    value = "%g,%g,%g" % (value.x, value.y, value.z)
                values.append("%s=%s" % (name, value))
            lines.append(entity.dxftype() + " " + " ".join(values))
    with open(out_path, "w", encoding="utf-8") as f:
        for line in sorted(lines):
            f.write(line + "\n")
    return 0


if __name__ == "__main__":
    modes = {
        "check": lambda: check(sys.argv[2], sys.argv[3]),
        "write": lambda: write(sys.argv[2], sys.argv[3]),
        "arrows": lambda: arrows(sys.argv[2], sys.argv[3]),
        "write-arrows": lambda: write_arrows(sys.argv[2]),
        "fields": lambda: fields(sys.argv[2], sys.argv[3]),
    }
    if len(sys.argv) != 4 or sys.argv[1] not in modes:
        print(__doc__)
        sys.exit(2)
    sys.exit(modes[sys.argv[1]]())
