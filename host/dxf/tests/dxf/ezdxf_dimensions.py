#!/usr/bin/env python3
"""Compares the host's dimension blocks with ezdxf's rendering of the same dimensions.

  ezdxf_dimensions.py DRAWING.dxf CASES

CASES holds "HANDLE CHECKS" lines: a DIMENSION of the drawing by handle, and what to compare
("text", "arrows", or "text,arrows"). Each dimension is made again in a new ezdxf document from
its points, its text and the values it is drawn with (its style's with its overrides, all given
as overrides), and rendered there. Compared: the same text, its middle within one text height,
and the same arrowheads (kind, size, tip, direction). ezdxf measures text as len(text) x
height; it is given the host's own width (the MTEXT's group 42), so that both fit the same text.
Exit 1 on a difference, 77 when ezdxf is not installed.
"""
import math
import sys

try:
    import ezdxf
    from ezdxf.entities import DimStyleOverride
    from ezdxf.math import Vec2
    from ezdxf.render import dim_base
    from ezdxf.render.arrows import ARROWS
except ImportError:
    print("ezdxf is not installed")
    sys.exit(77)

# The variables the layout reads, handed to ezdxf as overrides.
VARIABLES = [
    "dimscale", "dimasz", "dimexo", "dimexe", "dimtxt", "dimgap", "dimtad", "dimjust", "dimtvp",
    "dimtih", "dimtoh", "dimtix", "dimsoxd", "dimtofl", "dimatfit", "dimtmove", "dimse1",
    "dimse2", "dimsd1", "dimsd2", "dimdle", "dimtsz", "dimclrd", "dimclre", "dimclrt", "dimdec",
    "dimlfac", "dimzin", "dimdsep", "dimrnd",
]


def effective_values(dim):
    style = DimStyleOverride(dim)
    values = {}
    for name in VARIABLES:
        value = style.get(name)
        if value is not None:
            values[name] = value
    blk1, blk2 = style.get_arrow_names()
    values["dimsah"] = 1
    values["dimblk1"] = ARROWS.arrow_name(blk1) if blk1 else ""
    values["dimblk2"] = ARROWS.arrow_name(blk2) if blk2 else ""
    values["dimtxsty"] = "Standard"
    return values


def angles_by_handle(path):
    """The oblique angle (52) and text rotation (53) of each DIMENSION, wherever its tags put
    them: ezdxf reads them in the AcDbDimension subclass only, and the host writes 52 in
    AcDbAlignedDimension."""
    found = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = [line.strip() for line in f]
    entity, handle = None, None
    for i in range(0, len(lines) - 1, 2):
        code, value = lines[i], lines[i + 1]
        if code == "0":
            entity, handle = value, None
        elif entity == "DIMENSION" and code == "5":
            handle = value
        elif entity == "DIMENSION" and handle and code in ("52", "53"):
            found.setdefault(handle, {})[code] = float(value)
    return found


def block_of(doc, dim):
    return doc.blocks.get(dim.dxf.geometry)


def texts(block):
    return [e for e in block if e.dxftype() == "MTEXT"]


def arrow_kind(name):
    kind = ARROWS.arrow_name(name)
    return "" if kind in ("", "CLOSEDFILLED") else kind.upper()


def arrows_of(block, host, tick_points):
    """(kind, tip, direction in degrees, size) of each arrowhead: SOLIDs of closed filled and
    INSERTs of arrow blocks; ticks (LINEs of the host, _OBLIQUE INSERTs of ezdxf) as kind
    "tick" at their middle, without size."""
    found = []
    for e in block:
        kind = e.dxftype()
        if kind == "SOLID" and host:
            tip = Vec2(e.dxf.vtx0)
            back = Vec2(e.dxf.vtx1).lerp(Vec2(e.dxf.vtx2))
            found.append(("", tip, (tip - back).angle_deg % 360, (tip - back).magnitude))
        elif kind == "INSERT":
            name = arrow_kind(e.dxf.name)
            if name == "OBLIQUE" and not host and tick_points:
                found.append(("tick", Vec2(e.dxf.insert), None, None))
            else:
                found.append((name, Vec2(e.dxf.insert), e.dxf.rotation % 360, e.dxf.xscale))
        elif kind == "LINE" and host and tick_points:
            middle = Vec2(e.dxf.start).lerp(Vec2(e.dxf.end))
            if any(middle.isclose(p, abs_tol=1e-6) for p in tick_points):
                found.append(("tick", middle, None, None))
    return sorted(found, key=lambda a: (round(a[1].x, 6), round(a[1].y, 6)))


def rebuild(dim, width, angles):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    values = effective_values(dim)
    dxf = dim.dxf
    text = dxf.get("text", "<>") or "<>"
    p1, p2, base = Vec2(dxf.defpoint2), Vec2(dxf.defpoint3), Vec2(dxf.defpoint)
    if dim.dimtype == 1:
        direction = (p2 - p1).normalize()
        distance = (base - p1).dot(direction.orthogonal())
        style = msp.add_aligned_dim(p1, p2, distance, text=text, dimstyle="Standard",
                                    override=values)
    else:
        style = msp.add_linear_dim(base, p1, p2, text=text, angle=dxf.get("angle", 0.0),
                                   dimstyle="Standard", override=values)
    if angles.get("52", 0.0) != 0:
        style.dimension.dxf.oblique_angle = angles["52"]
    if angles.get("53", 0.0) != 0:
        style.dimension.dxf.text_rotation = angles["53"]
    if dim.get_flag_state(128, name="dimtype"):
        style.set_location(Vec2(dxf.text_midpoint), leader=values.get("dimtmove") == 1)
    dim_base.Measurement.text_width = lambda self, t: width
    style.render()
    return doc, style.dimension, values


def compare(doc, dim, checks, angles):
    problems = []
    host_block = block_of(doc, dim)
    host_texts = texts(host_block)
    width = host_texts[0].dxf.get("rect_width", 0.0) if host_texts else 0.0
    other_doc, other, values = rebuild(dim, width, angles)
    other_block = block_of(other_doc, other)
    other_texts = texts(other_block)
    label = "dimension %s" % dim.dxf.handle
    if "text" in checks:
        if len(host_texts) != len(other_texts):
            problems.append("%s: %d texts, ezdxf %d" % (label, len(host_texts), len(other_texts)))
        for mine, theirs in zip(host_texts, other_texts):
            if mine.text != theirs.text:
                problems.append("%s: text %r, ezdxf %r" % (label, mine.text, theirs.text))
            height = mine.dxf.char_height
            if abs(height - theirs.dxf.char_height) > 1e-9 * max(1.0, height):
                problems.append("%s: text height %g, ezdxf %g"
                                % (label, height, theirs.dxf.char_height))
            here, there = Vec2(mine.dxf.insert), Vec2(theirs.dxf.insert)
            if mine.dxf.attachment_point != 5:
                problems.append("%s: text attached at %d, not its middle"
                                % (label, mine.dxf.attachment_point))
            if here.distance(there) > height:
                problems.append("%s: text at %s, ezdxf at %s (height %g)"
                                % (label, here, there, height))
    if "arrows" in checks:
        ticks = values.get("dimtsz", 0) > 0
        points = []
        if ticks:
            points = [Vec2(e.dxf.insert) for e in other_block
                      if e.dxftype() == "INSERT" and arrow_kind(e.dxf.name) == "OBLIQUE"]
        mine = arrows_of(host_block, True, points)
        theirs = arrows_of(other_block, False, points)
        if [a[0] for a in mine] != [a[0] for a in theirs]:
            problems.append("%s: arrowheads %s, ezdxf %s"
                            % (label, [a[0] or "closed filled" for a in mine],
                               [a[0] or "closed filled" for a in theirs]))
        else:
            scale = max(1.0, values.get("dimscale", 1.0) or 1.0)
            for a, b in zip(mine, theirs):
                if a[1].distance(b[1]) > 1e-6 * scale:
                    problems.append("%s: arrowhead tip %s, ezdxf %s" % (label, a[1], b[1]))
                if a[2] is not None:
                    turn = abs((a[2] - b[2] + 180) % 360 - 180)
                    if turn > 1e-6:
                        problems.append("%s: arrowhead at %s points at %.6f deg, ezdxf %.6f"
                                        % (label, a[1], a[2], b[2]))
                    if abs(a[3] - b[3]) > 1e-9 * max(1.0, b[3]):
                        problems.append("%s: arrowhead size %g, ezdxf %g" % (label, a[3], b[3]))
    return problems


def main(path, cases_path):
    doc = ezdxf.readfile(path)
    angles = angles_by_handle(path)
    problems = []
    count = 0
    with open(cases_path, encoding="utf-8") as f:
        for line in f:
            if not line.strip():
                continue
            handle, checks = line.split()
            dim = doc.entitydb.get(handle)
            if dim is None or dim.dxftype() != "DIMENSION":
                problems.append("no dimension %s" % handle)
                continue
            problems += compare(doc, dim, checks.split(","), angles.get(handle, {}))
            count += 1
    for problem in problems:
        print(problem)
    print("%d dimensions compared, %d differences" % (count, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
