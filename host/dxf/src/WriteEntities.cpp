// DXF writing, the ENTITIES section and every entity wherever it is written: its groups,
// its parts and their end marker, or what it draws for readers that do not know its class.
#include "DxfWriter.h"

namespace kvdxf {

// Writes the entities of model space and then of paper space, and supplies the entity writer that
// the blocks use as well. entity() picks one form for each: its own groups, the DXF text kept in a
// proxy, a bare proxy record, an INSERT of a dimension's block, or the primitives it draws.
// Complex entities call entity() again for their parts and close with a SEQEND. primitives()
// records what an entity draws and turns the pieces into plain records with new handles. Groups go
// straight to the TagWriter, so the form is settled before the first one is put.
void Writer::entities(TagWriter& w) {
  w.put(0, "SECTION");
  w.put(2, "ENTITIES");
  for (AcDbObjectId space : {m_d.modelSpace, m_d.paperSpace}) {
    const auto* block = AcDbBlockTableRecord::cast(object(space));
    if (!block) continue;
    FilingHold hold(space);
    const AcDbObjectIdArray& entities = block->entityIds();
    for (int k = 0; k < entities.length(); ++k)
      if (written(entities[k])) entity(w, entities[k], space == m_d.paperSpace);
  }
  w.put(0, "ENDSEC");
}

void Writer::entity(TagWriter& w, AcDbObjectId id, bool paper) {
  const AcDbObject* o = object(id);
  if (!o) return;
  const ClassFacts& facts = factsOf(o);
  // Once an error is recorded, no further entity is written; objects that are not entities are
  // passed over.
  if (!facts.entity || !m_error.empty()) return;
  const auto* ent = static_cast<const AcDbEntity*>(o);
  FilingHold hold(id);
  std::wstring dxfName;
  std::string rawGroups, sequence;
  // The record is asked for only when the entity is a proxy; on success it supplies the type name,
  // the groups and the text of the parts that follow.
  const bool dxfProxy = facts.proxy && dxfProxyRecord(ent, dxfName, rawGroups, &sequence);
  const bool proxy = facts.proxy;
  const bool custom = !dxfProxy && !proxy && !facts.standard;
  // Viewers draw a leader's arrowhead by the drawing's variables, not by its own style.
  if ((custom || AcDbLeader::cast(ent)) && m_options.explodeCustomEntities) {
    exploded(w, ent, paper);
    return;
  }
  // Viewers that draw a dimension again from the drawing's variables show another one than
  // the drawing does: the plain drawing gives them its block, as it is shown.
  if (facts.dimension && m_options.explodeCustomEntities) {
    // A block made for the output goes before the dimension's own. If neither has a name, the
    // dimension is written as an ordinary record below.
    const auto made = m_dimBlocks.find(id);
    const std::wstring block =
        made != m_dimBlocks.end()
            ? made->second.name
            : std::wstring(recordName(static_cast<const AcDbDimension*>(ent)->dimBlockId()));
    if (!block.empty()) {
      w.put(0, "INSERT");
      w.handle(5, static_cast<Adesk::UInt64>(ent->handle()));
      w.handle(330, handleOf(ent->ownerId()));
      w.put(100, "AcDbEntity");
      if (paper) w.integer(67, 1);
      w.text(8, ent->layer().kwszPtr());
      // Only indexes 1 to 255 are written as a color; 0 and 256 mean by block and by layer.
      const AcCmColor color = ent->color();
      if ((color.isByColor() || color.isByACI()) && color.colorIndex() > 0 &&
          color.colorIndex() < 256)
        w.integer(62, color.colorIndex());
      w.put(100, "AcDbBlockReference");
      w.text(2, blockName(block.c_str()));
      // The block's graphics already lie at their place in the drawing, so it is inserted at the
      // origin.
      w.point(10, 0, 0, 0);
      return;
    }
  }
  const std::wstring& type = dxfProxy ? dxfName : facts.type;
  w.text(0, type);
  putPrefix(w, ent);
  if (dxfProxy) {
    w.handle(330, handleOf(ent->ownerId()));
    // The kept groups are finished DXF text and go into the output as they are, not through the
    // tag calls.
    w.out() += rawGroups;
    noteCustom(ent);
  } else if (proxy) {
    // A proxy from the host's own drawing file: its record is not DXF; only the common part.
    w.handle(330, handleOf(ent->ownerId()));
    w.put(100, "AcDbEntity");
    if (paper) w.integer(67, 1);
    w.text(8, ent->layer().kwszPtr());
    w.put(100, "AcDbProxyEntity");
    w.integer(90, 498);
  } else {
    auto dim = m_dimBlocks.find(id);
    // On false the entity ends here: it is not noted as custom and gets neither extended data nor
    // parts.
    if (!streamGroups(w, ent, facts.shape, paper,
                      dim != m_dimBlocks.end() ? &dim->second.name : nullptr))
      return;
    if (custom) noteCustom(ent);
  }
  // Extended data belongs to the entity's own record, so it must come before the kept sequence or
  // the parts, which start records of their own.
  putXData(w, ent);
  if (dxfProxy) {
    w.out() += sequence;
    return;
  }

  // The parts of complex entities, then their end marker.
  AcDbObjectIdArray parts;
  // The static casts rest on facts.parts matching the real class of the entity.
  if (facts.parts == ClassFacts::kVertices2d)
    parts = static_cast<const AcDb2dPolyline*>(ent)->vertexIds();
  else if (facts.parts == ClassFacts::kVertices3d)
    parts = static_cast<const AcDb3dPolyline*>(ent)->vertexIds();
  else if (facts.parts == ClassFacts::kAttributes) {
    const auto* ref = static_cast<const AcDbBlockReference*>(ent);
    std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
    for (; it && !it->done(); it->step()) parts.append(it->objectId());
    // A block reference without attributes gets no SEQEND, while a polyline gets one even without
    // vertices.
    if (parts.isEmpty()) return;
  } else {
    return;
  }
  for (int i = 0; i < parts.length(); ++i)
    if (written(parts[i])) entity(w, parts[i], paper);
  // A stored end marker is written as an entity and keeps its identity; otherwise one is made up
  // with a new handle, owned by this entity.
  auto seq = m_seqEnds.find(id);
  if (seq != m_seqEnds.end() && written(seq->second)) {
    entity(w, seq->second, paper);
  } else {
    w.put(0, "SEQEND");
    w.handle(5, newHandle());
    w.handle(330, handleOf(id));
    w.put(100, "AcDbEntity");
    if (paper) w.integer(67, 1);
    w.text(8, ent->layer().kwszPtr());
  }
}

// A custom entity as what it draws.
void Writer::exploded(TagWriter& w, const AcDbEntity* ent, bool paper) {
  // The pieces take the owner of the entity they replace; its own handle does not appear in the
  // output.
  primitives(w, ent, handleOf(ent->ownerId()), paper);
}

// What an entity draws, as plain entities owned by the block of the handle.
void Writer::primitives(TagWriter& w, const AcDbEntity* ent, std::uint64_t owner, bool paper) {
  kvgi::Record record;
  {
    // The recorder lives in a scope of its own, so it is gone before its record is read.
    kvgi::Recorder recorder(record);
    recorder.setDatabase(m_db);
    recorder.drawObject(const_cast<AcDbEntity*>(ent), ent->objectId());
  }
  auto begin = [&](const char* type, const kvgi::Primitive& p) {
    w.put(0, type);
    w.handle(5, newHandle());
    w.handle(330, owner);
    w.put(100, "AcDbEntity");
    if (paper) w.integer(67, 1);
    // A piece that names no layer falls to the layer of the entity that drew it.
    const AcString layer = recordName(p.traits.layer);
    w.text(8, layer.isEmpty() ? ent->layer().kwszPtr() : layer.kwszPtr());
    if (p.traits.color.isByColor() || p.traits.color.isByACI()) {
      const int index = p.traits.color.colorIndex();
      if (index > 0 && index < 256) w.integer(62, index);
    }
  };
  for (const kvgi::Primitive& p : record.primitives) {
    switch (p.kind) {
      case kvgi::PrimitiveKind::kPolyline:
      case kvgi::PrimitiveKind::kPolygon: {
        if (p.points.size() < 2) break;
        const bool closed = p.closed || p.kind == kvgi::PrimitiveKind::kPolygon;
        if (p.points.size() == 2 && !closed && p.bulges.empty()) {
          begin("LINE", p);
          w.put(100, "AcDbLine");
          w.point(10, p.points[0].x, p.points[0].y, p.points[0].z);
          w.point(11, p.points[1].x, p.points[1].y, p.points[1].z);
          break;
        }
        bool flat = true;
        // The z values must be exactly equal, because an LWPOLYLINE has one elevation for all its
        // points.
        for (const AcGePoint3d& q : p.points) flat = flat && q.z == p.points[0].z;
        // A filled triangle or quadrilateral (an arrowhead) stays filled; a SOLID takes its
        // corners crosswise.
        if (flat && p.isFilled() && (p.points.size() == 3 || p.points.size() == 4)) {
          // For corners 0, 1, 2, 3 the groups 10 to 13 take 0, 1, 3, 2. For a triangle the last
          // point is also point 2, so the third corner is written twice.
          const AcGePoint3d& last = p.points.back();
          begin("SOLID", p);
          w.put(100, "AcDbTrace");
          w.point(10, p.points[0].x, p.points[0].y, p.points[0].z);
          w.point(11, p.points[1].x, p.points[1].y, p.points[1].z);
          w.point(12, last.x, last.y, last.z);
          w.point(13, p.points[2].x, p.points[2].y, p.points[2].z);
          break;
        }
        if (flat) {
          begin("LWPOLYLINE", p);
          w.put(100, "AcDbPolyline");
          w.integer(90, static_cast<long long>(p.points.size()));
          w.integer(70, closed ? 1 : 0);
          if (p.points[0].z != 0) w.real(38, p.points[0].z);
          for (size_t i = 0; i < p.points.size(); ++i) {
            w.point2d(10, p.points[i].x, p.points[i].y);
            if (i < p.bulges.size() && p.bulges[i] != 0) w.real(42, p.bulges[i]);
          }
        } else {
          // Four points give three lines when open, and four when closed: the modulo then joins
          // point 3 to point 0.
          for (size_t i = 0; i + 1 < p.points.size() + (closed ? 1 : 0); ++i) {
            const AcGePoint3d& a = p.points[i];
            const AcGePoint3d& b = p.points[(i + 1) % p.points.size()];
            begin("LINE", p);
            w.put(100, "AcDbLine");
            w.point(10, a.x, a.y, a.z);
            w.point(11, b.x, b.y, b.z);
          }
        }
        break;
      }
      case kvgi::PrimitiveKind::kCircle:
      case kvgi::PrimitiveKind::kArc: {
        // A zero normal has no direction to normalize, so the Z axis stands in.
        const AcGeVector3d n = p.normal.isZeroLength() ? AcGeVector3d::kZAxis : p.normal.normal();
        const AcGeVector3d ex = ecsX(n), ey = ecsY(n);
        const AcGeVector3d c(p.center.x, p.center.y, p.center.z);
        const bool full =
            p.kind == kvgi::PrimitiveKind::kCircle || std::fabs(p.sweep) >= 2 * M_PI - 1e-12;
        begin(full ? "CIRCLE" : "ARC", p);
        w.put(100, "AcDbCircle");
        // DXF gives the center of a circle or arc in the entity's own axes, hence the projections
        // on ex, ey and n.
        w.point(10, c.dotProduct(ex), c.dotProduct(ey), c.dotProduct(n));
        w.real(40, p.radius);
        if (!n.isEqualTo(AcGeVector3d::kZAxis)) w.point(210, n.x, n.y, n.z);
        if (!full) {
          double start = std::atan2(p.startVector.dotProduct(ey), p.startVector.dotProduct(ex));
          double end = start + p.sweep;
          // An ARC runs counterclockwise from 50 to 51. A start of 90 degrees with a sweep of -90
          // ends at 0, and swapping gives the same arc as 0 to 90.
          if (p.sweep < 0) std::swap(start, end);
          w.put(100, "AcDbArc");
          w.real(50, normalizedAngle(start) * 180.0 / M_PI);
          w.real(51, normalizedAngle(end) * 180.0 / M_PI);
        }
        break;
      }
      case kvgi::PrimitiveKind::kText: {
        if (p.text.empty()) break;
        begin("TEXT", p);
        w.put(100, "AcDbText");
        w.point(10, p.center.x, p.center.y, p.center.z);
        // A height of zero or less is written as 1.
        w.real(40, p.height > 0 ? p.height : 1.0);
        w.text(1, p.text);
        // The angle is that of the direction in the XY plane: (0, 1) gives 90 degrees, and (1, 0)
        // gives 0, which is not written.
        const double rotation = std::atan2(p.textLook().direction.y, p.textLook().direction.x);
        if (rotation != 0) w.real(50, normalizedAngle(rotation) * 180.0 / M_PI);
        // Left on the baseline, said as a text record always says it.
        w.integer(72, 0);
        w.put(100, "AcDbText");
        w.integer(73, 0);
        break;
      }
      default:
        break;  // shells, meshes and construction lines have no plain form here
    }
  }
}

}  // namespace kvdxf
