#!/usr/bin/env python3
"""Drawings of another writer (ezdxf) in every version it writes, and the check of the host's
copies of them.

  ezdxf_corpus.py make FOLDER              one drawing per version: FOLDER/<version>.dxf
  ezdxf_corpus.py check ORIGINAL COPY ...  pairs of files: the copy read strictly, audited,
                                           and compared with the original entity by entity

An entity is compared by its handle: type, layer, points, colours and transparency; a block
by its BLOCK and ENDBLK handles, a layer by its transparency. A dimension's graphics block is
the dimension drawn (a reader may draw it anew), so its contents are not compared.
Exit 77 when ezdxf is not installed.
"""
import os
import sys

try:
    import ezdxf
    from ezdxf.math import Vec3
except ImportError:
    print("ezdxf is not installed")
    sys.exit(77)

VERSIONS = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]


def guarded(made, name, add):
    try:
        add()
        made.append(name)
    except Exception as error:  # a kind this ezdxf cannot make in this version
        print("%s not made: %s" % (name, error), file=sys.stderr)


def fill_block(doc, modern):
    block = doc.blocks.new("KV_BLOCO", base_point=(1, 1))
    block.add_line((0, 0), (5, 0), dxfattribs={"layer": "KV_PERFIL"})
    block.add_circle((2, 2), 1)
    block.add_attdef("POS", (0, -2), dxfattribs={"height": 2.5})
    outer = doc.blocks.new("KV_NINHO")
    outer.add_blockref("KV_BLOCO", (3, 3))
    outer.add_arc((0, 0), 2, 0, 90)
    if modern:
        block.add_lwpolyline([(0, 0), (1, 1), (2, 0)])


def make(version):
    doc = ezdxf.new(version, setup=True)
    modern = version != "R12"
    doc.layers.add("KV_PERFIL", color=3)
    if modern:
        layer = doc.layers.add("KV_COR", color=5)
        layer.rgb = (10, 200, 30)
        layer.transparency = 0.25
    fill_block(doc, modern)
    msp = doc.modelspace()
    made = []
    on = {"layer": "KV_PERFIL"}
    guarded(made, "LINE", lambda: msp.add_line((0, 0, 0), (10, 5, 1), dxfattribs=on))
    guarded(made, "CIRCLE", lambda: msp.add_circle((5, 5), 2.5, dxfattribs=on))
    guarded(made, "ARC", lambda: msp.add_arc((0, 0), 3, 10, 200))
    guarded(made, "POINT", lambda: msp.add_point((7, 8, 9)))
    guarded(made, "TEXT", lambda: msp.add_text("Perfil W 200", dxfattribs={"height": 2.5, "insert": (3, 4)}))
    guarded(made, "TEXT aligned", lambda: msp.add_text("Alinhado", dxfattribs={"height": 2}).set_placement(
        (0, 30), (20, 32), align=ezdxf.enums.TextEntityAlignment.ALIGNED))
    guarded(made, "SOLID", lambda: msp.add_solid([(0, 0), (2, 0), (0, 1), (2, 1)]))
    guarded(made, "TRACE", lambda: msp.add_trace([(0, 10), (2, 10), (0, 11), (2, 11)]))
    guarded(made, "3DFACE", lambda: msp.add_3dface([(0, 0, 0), (1, 0, 1), (1, 1, 1), (0, 1, 0)]))
    guarded(made, "POLYLINE 2d", lambda: msp.add_polyline2d([(0, 20), (10, 25), (20, 20)]))
    guarded(made, "POLYLINE 3d", lambda: msp.add_polyline3d([(0, 0, 0), (5, 5, 5), (10, 0, 10)]))

    def polyface():
        face = msp.add_polyface()
        face.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
        face.append_face([(1, 0, 0), (2, 0, 0), (2, 1, 1)])
    guarded(made, "POLYFACE", polyface)

    def polymesh():
        mesh = msp.add_polymesh((3, 2))
        for m in range(3):
            for n in range(2):
                mesh.set_mesh_vertex((m, n), (m * 2.0, n * 3.0, m + n))
    guarded(made, "POLYMESH", polymesh)

    def insert():
        ref = msp.add_blockref("KV_BLOCO", (50, 50), dxfattribs={"rotation": 30})
        ref.add_attrib("POS", "P7", (50, 46), dxfattribs={"height": 2.5})
    guarded(made, "INSERT", insert)
    guarded(made, "INSERT nested", lambda: msp.add_blockref("KV_NINHO", (80, 0)))
    guarded(made, "MINSERT", lambda: msp.add_blockref("KV_BLOCO", (100, 0), dxfattribs={
        "row_count": 3, "column_count": 2, "row_spacing": 10, "column_spacing": 15}))
    guarded(made, "DIMENSION linear", lambda: msp.add_linear_dim(
        base=(0, 60), p1=(0, 50), p2=(30, 50)).render())
    guarded(made, "DIMENSION aligned", lambda: msp.add_aligned_dim(
        p1=(40, 50), p2=(60, 60), distance=5).render())
    guarded(made, "DIMENSION radius", lambda: msp.add_radius_dim(
        center=(70, 70), radius=5, angle=30).render())
    guarded(made, "DIMENSION diameter", lambda: msp.add_diameter_dim(
        center=(90, 70), radius=5, angle=45).render())
    guarded(made, "DIMENSION angular", lambda: msp.add_angular_dim_3p(
        base=(110, 80), center=(100, 70), p1=(110, 70), p2=(100, 80)).render())
    guarded(made, "DIMENSION ordinate", lambda: msp.add_ordinate_x_dim(
        feature_location=(120, 70), offset=(0, 10), origin=(100, 60)).render())
    if modern:
        guarded(made, "LWPOLYLINE", lambda: msp.add_lwpolyline(
            [(0, 0, 0, 0, 0.5), (10, 0, 0.1, 0.2, 0), (10, 5)], format="xyseb", close=True))
        guarded(made, "MTEXT", lambda: msp.add_mtext("Linha 1\\PLinha 2", dxfattribs={
            "char_height": 3, "insert": (1, 2)}))
        guarded(made, "ELLIPSE", lambda: msp.add_ellipse((0, 0), major_axis=(4, 1), ratio=0.5))
        guarded(made, "SPLINE", lambda: msp.add_spline([(0, 0), (2, 3), (5, 1), (8, 4)]))
        guarded(made, "RAY", lambda: msp.add_ray((0, 0, 0), (1, 1, 0)))
        guarded(made, "XLINE", lambda: msp.add_xline((0, 0, 0), (1, 0, 0)))
        guarded(made, "LEADER", lambda: msp.add_leader([(0, 0), (5, 5), (10, 5)]))

        def hatch():
            h = msp.add_hatch(color=2)
            h.set_pattern_fill("ANSI31", scale=0.5)
            h.paths.add_polyline_path([(0, 0), (10, 0), (10, 10), (0, 10)], is_closed=True)
        guarded(made, "HATCH pattern", hatch)

        def solid_hatch():
            h = msp.add_hatch(color=3)
            h.paths.add_polyline_path([(20, 0), (30, 0), (30, 10)], is_closed=True)
        guarded(made, "HATCH solid", solid_hatch)

        def mesh():
            m = msp.add_mesh()
            with m.edit_data() as data:
                data.vertices = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 1)]
                data.faces = [(0, 1, 2), (0, 2, 3)]
        guarded(made, "MESH", mesh)
        def multileader():
            builder = msp.add_multileader_mtext("Standard")
            builder.set_content("Nota")
            builder.add_leader_line(ezdxf.render.mleader.ConnectionSide.left, [(0, 0)])
            builder.build(insert=ezdxf.math.Vec2(5, 5))
        guarded(made, "MULTILEADER", multileader)
        guarded(made, "TOLERANCE", lambda: msp.new_entity("TOLERANCE", {
            "dimstyle": "Standard", "insert": (0, 90), "content": "{\\Fgdt;j}%%v0.5"}))
        guarded(made, "HELIX", lambda: msp.add_helix(5, 2, 3))
        guarded(made, "WIPEOUT", lambda: msp.add_wipeout([(0, 0), (3, 0), (3, 3)]))
        guarded(made, "true colour", lambda: setattr(msp.add_line((0, 100), (10, 100)), "rgb",
                                                    (255, 128, 0)))
        guarded(made, "transparency", lambda: setattr(msp.add_circle((0, 110), 2), "transparency",
                                                     0.5))
    psp = doc.layout("Layout1")
    guarded(made, "VIEWPORT", lambda: psp.add_viewport(center=(100, 100), size=(80, 60),
                                                        view_center_point=(50, 50), view_height=100))

    def stacked():
        # A second viewport, behind the first.
        vp = psp.add_viewport(center=(200, 100), size=(40, 30), view_center_point=(0, 0),
                              view_height=50)
        vp.dxf.status = 3
    guarded(made, "VIEWPORT stacked", stacked)
    guarded(made, "paper LINE", lambda: psp.add_line((0, 0), (100, 0)))
    return doc, made


def make_all(folder):
    os.makedirs(folder, exist_ok=True)
    for version in VERSIONS:
        doc, made = make(version)
        doc.saveas(os.path.join(folder, version + ".dxf"))
    return 0


def layout_blocks(doc):
    # R12 spells the layout blocks otherwise; both are the same two.
    names = {"$MODEL_SPACE": "*MODEL_SPACE", "$PAPER_SPACE": "*PAPER_SPACE"}
    for block in doc.blocks:
        yield names.get(block.name.upper(), block.name.upper()), block


def points_of(entity):
    found = []
    for name in ("start", "end", "center", "insert", "location", "defpoint", "defpoint2",
                 "defpoint3", "vtx0", "vtx1", "vtx2", "vtx3", "align_point", "text_midpoint"):
        if entity.dxf.hasattr(name):
            found.append((name, Vec3(entity.dxf.get(name))))
    for name in ("radius", "row_count", "column_count", "row_spacing", "column_spacing",
                 "flags", "status", "true_color", "transparency"):
        if entity.dxf.hasattr(name):
            found.append((name, entity.dxf.get(name)))
    if entity.dxftype() == "LWPOLYLINE":
        found.extend(("vertex", Vec3(p[0], p[1])) for p in entity.get_points("xy"))
    if entity.dxftype() == "POLYLINE":
        found.extend(("vertex", Vec3(v.dxf.location)) for v in entity.vertices)
    if entity.dxftype() == "HATCH" and entity.pattern:
        found.append(("pattern", [(l.angle, tuple(l.base_point), tuple(l.offset), tuple(l.dash_length_items))
                                  for l in entity.pattern.lines]))
    return found


def same(a, b):
    if isinstance(a, Vec3):
        return a.isclose(b, abs_tol=1e-9)
    if isinstance(a, float):
        return abs(a - b) < 1e-9
    return a == b


def entities_of(doc):
    found = {}
    for name, block in layout_blocks(doc):
        if name.startswith("*D"):
            continue
        for entity in block:
            found[entity.dxf.handle] = (name, entity)
    return found


def counts_of(entities):
    counts = {}
    for _, entity in entities.values():
        counts[entity.dxftype()] = counts.get(entity.dxftype(), 0) + 1
    return counts


def check_pair(original_path, copy_path):
    problems = []
    original = ezdxf.readfile(original_path)
    copy = ezdxf.readfile(copy_path)
    auditor = copy.audit()
    problems += ["audit error: %s %s" % (e.code, e.message) for e in auditor.errors]
    problems += ["audit fix: %s %s" % (f.code, f.message) for f in auditor.fixes]
    before, after = entities_of(original), entities_of(copy)
    if counts_of(before) != counts_of(after):
        problems.append("counts differ: %s / %s" % (sorted(counts_of(before).items()),
                                                   sorted(counts_of(after).items())))
    for handle, (block, entity) in before.items():
        if handle not in after:
            problems.append("%s %s in %s is gone" % (entity.dxftype(), handle, block))
            continue
        block2, entity2 = after[handle]
        what = "%s %s" % (entity.dxftype(), handle)
        if (block, entity.dxftype(), entity.dxf.layer.upper()) != (
                block2, entity2.dxftype(), entity2.dxf.layer.upper()):
            problems.append("%s: %s %s %s became %s %s %s" % (
                what, block, entity.dxftype(), entity.dxf.layer, block2, entity2.dxftype(),
                entity2.dxf.layer))
            continue
        theirs = dict(points_of(entity2))
        for name, value in points_of(entity):
            if name == "vertex":
                continue
            if name not in theirs or not same(value, theirs[name]):
                problems.append("%s: %s %s became %s" % (what, name, value, theirs.get(name)))
        mine = [v for n, v in points_of(entity) if n == "vertex"]
        back = [v for n, v in points_of(entity2) if n == "vertex"]
        if len(mine) != len(back) or not all(same(a, b) for a, b in zip(mine, back)):
            problems.append("%s: vertices %s became %s" % (what, mine, back))
    # A block's BLOCK and ENDBLK records keep their handles; a dimension's graphics block
    # may be drawn anew.
    blocks = {name: block for name, block in layout_blocks(copy)}
    for name, block in layout_blocks(original):
        if name.startswith("*D"):
            continue
        if name not in blocks:
            problems.append("block %s is gone" % name)
            continue
        mine = (block.block.dxf.handle, block.endblk.dxf.handle)
        theirs = (blocks[name].block.dxf.handle, blocks[name].endblk.dxf.handle)
        if mine != theirs:
            problems.append("block %s: BLOCK and ENDBLK handles %s became %s" % (name, mine, theirs))
    for layer in original.layers:
        if not copy.layers.has_entry(layer.dxf.name):
            problems.append("layer %s is gone" % layer.dxf.name)
        elif abs(layer.transparency - copy.layers.get(layer.dxf.name).transparency) > 1e-9:
            problems.append("layer %s: transparency %s became %s" % (
                layer.dxf.name, layer.transparency, copy.layers.get(layer.dxf.name).transparency))
    for problem in problems:
        print("%s: %s" % (os.path.basename(original_path), problem))
    return not problems


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "make":
        sys.exit(make_all(sys.argv[2]))
    if len(sys.argv) >= 4 and sys.argv[1] == "check" and len(sys.argv) % 2 == 0:
        pairs = zip(sys.argv[2::2], sys.argv[3::2])
        sys.exit(0 if all([check_pair(a, b) for a, b in pairs]) else 1)
    print(__doc__)
    sys.exit(2)
