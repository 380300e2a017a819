/*
 * Reduces entities to curve paths, works on those paths, stores table-described fields through a
 * DWG filer and looks up symbol-table names. entityCurvePath is where an entity enters the
 * geometry half: it fills a CurvePath of pieces, and the functions for intersection, object snaps,
 * extents and drawing then take the path or a single piece without needing the entity. On the
 * filing side dwgOutByTable and dwgInByTable are a matched pair whose stream layout must change
 * together. The remaining helpers give plane axes for a normal and turn style names into ids and
 * back.
 */
#include "EntityCommon.h"

#include <cmath>
#include <memory>

#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "gi/AcGi.h"
#include "win/win.h"

namespace kvdb {

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

// The value kind, which follows from the group code, picks the filer call. readGroupValue must
// make the matching call for each kind, since nothing in the stream marks a value's type apart
// from the code. Integers of every width and booleans go out as 64 bits, so both sides treat them
// alike.
Acad::ErrorStatus writeGroupValue(AcDbDwgFiler* filer, const DxfGroup& group) {
  switch (group.kind()) {
    case DxfValueKind::kString:
      return filer->writeString(group.text.c_str());
    case DxfValueKind::kPoint:
      return filer->writePoint3d(group.point);
    case DxfValueKind::kDouble:
      return filer->writeDouble(group.real);
    case DxfValueKind::kInt8:
    case DxfValueKind::kInt16:
    case DxfValueKind::kInt32:
    case DxfValueKind::kInt64:
    case DxfValueKind::kBool:
      return filer->writeInt64(group.integer);
    case DxfValueKind::kBinary: {
      ads_binary chunk;
      chunk.clen = static_cast<short>(group.bytes.size());
      chunk.buf = const_cast<char*>(group.bytes.data());
      return filer->writeBChunk(chunk);
    }
    case DxfValueKind::kObjectId:
      // The tests run from the highest code down, so each needs only a lower bound: 345 fails 360
      // and 350 and is written as a hard pointer, while 330 fails all three and becomes a soft
      // pointer. readGroupValue repeats the same ladder.
      if (group.code >= 360) return filer->writeHardOwnershipId(AcDbHardOwnershipId(group.id));
      if (group.code >= 350) return filer->writeSoftOwnershipId(AcDbSoftOwnershipId(group.id));
      if (group.code >= 340) return filer->writeHardPointerId(AcDbHardPointerId(group.id));
      return filer->writeSoftPointerId(AcDbSoftPointerId(group.id));
    case DxfValueKind::kNone:
      break;
  }
  return Acad::eInvalidDxfCode;
}

// Expects group.code to be set already, because the kind and, for ids, the reference type are
// taken from it. The value lands in the member that belongs to that kind; the other members stay
// as they were.
Acad::ErrorStatus readGroupValue(AcDbDwgFiler* filer, DxfGroup& group) {
  switch (group.kind()) {
    case DxfValueKind::kString: {
      AcString text;
      const Acad::ErrorStatus es = filer->readString(text);
      group.text = text.kwszPtr();
      return es;
    }
    case DxfValueKind::kPoint:
      return filer->readPoint3d(&group.point);
    case DxfValueKind::kDouble:
      return filer->readDouble(&group.real);
    case DxfValueKind::kInt8:
    case DxfValueKind::kInt16:
    case DxfValueKind::kInt32:
    case DxfValueKind::kInt64:
    case DxfValueKind::kBool:
      return filer->readInt64(&group.integer);
    case DxfValueKind::kBinary: {
      // Starts with a null buffer, so a read that leaves the chunk untouched copies nothing and
      // the delete below does nothing.
      ads_binary chunk{0, nullptr};
      const Acad::ErrorStatus es = filer->readBChunk(&chunk);
      // The buffer is this function's to free, so its bytes are copied into the group before it is
      // deleted, whatever status the read gave.
      if (chunk.buf) group.bytes.assign(chunk.buf, chunk.buf + chunk.clen);
      delete[] chunk.buf;
      return es;
    }
    case DxfValueKind::kObjectId: {
      Acad::ErrorStatus es;
      if (group.code >= 360) {
        AcDbHardOwnershipId id;
        es = filer->readHardOwnershipId(&id);
        group.id = id;
      } else if (group.code >= 350) {
        AcDbSoftOwnershipId id;
        es = filer->readSoftOwnershipId(&id);
        group.id = id;
      } else if (group.code >= 340) {
        AcDbHardPointerId id;
        es = filer->readHardPointerId(&id);
        group.id = id;
      } else {
        AcDbSoftPointerId id;
        es = filer->readSoftPointerId(&id);
        group.id = id;
      }
      return es;
    }
    case DxfValueKind::kNone:
      break;
  }
  return Acad::eInvalidDxfCode;
}

}  // namespace

// Brings an angle into the range from 0 up to but not including a full turn. fmod keeps the sign
// of its argument, so minus a quarter turn stays negative until a full turn is added, giving three
// quarters.
double normalizedAngle(double angle) {
  angle = std::fmod(angle, kTwoPi);
  if (angle < 0) angle += kTwoPi;
  // A tiny negative angle such as -1e-20 rounds to exactly a full turn when kTwoPi is added, so it
  // is folded back to 0 to keep the upper bound exclusive.
  if (angle >= kTwoPi) angle = 0;
  return angle;
}

// Writes a 32-bit group count, then for each group a 16-bit code followed by its value. The code
// has to come first because dwgInByTable derives the value's type from it. Results of single
// writes are not checked on the way; the filer's own status at the end is what the caller gets.
Acad::ErrorStatus dwgOutByTable(const FieldTableBase& table, const AcDbObject* object,
                                AcDbDwgFiler* filer) {
  if (!filer) return Acad::eNullObjectPointer;
  ScratchGroups scratch;
  GroupList& groups = scratch.list();
  table.getGroups(object, groups, true);
  filer->writeInt32(static_cast<Adesk::Int32>(groups.size()));
  for (const DxfGroup& group : groups) {
    filer->writeInt16(static_cast<Adesk::Int16>(group.code));
    writeGroupValue(filer, group);
  }
  return filer->filerStatus();
}

// Collects every group before calling setGroups once, so a read that breaks off halfway returns
// without the table having changed the object. Errors found here, such as a negative count, are
// also set on the filer, so later users of the same filer see them.
Acad::ErrorStatus dwgInByTable(const FieldTableBase& table, AcDbObject* object,
                               AcDbDwgFiler* filer) {
  if (!filer) return Acad::eNullObjectPointer;
  Adesk::Int32 count = 0;
  if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
  if (count < 0) {
    filer->setFilerStatus(Acad::eInvalidInput);
    return Acad::eInvalidInput;
  }
  ScratchGroups scratch;
  GroupList& groups = scratch.list();
  // The count is the filer's own, but a damaged record must not size a huge list.
  groups.reserve(static_cast<size_t>(count < 256 ? count : 256));
  for (Adesk::Int32 i = 0; i < count; ++i) {
    Adesk::Int16 code = 0;
    if (filer->readInt16(&code) != Acad::eOk) return filer->filerStatus();
    DxfGroup group;
    group.code = code;
    // A code without a value kind leaves no way to tell how long its value is, so the rest of the
    // stream could not be followed and reading stops.
    if (group.kind() == DxfValueKind::kNone) {
      filer->setFilerStatus(Acad::eInvalidDxfCode);
      return Acad::eInvalidDxfCode;
    }
    if (readGroupValue(filer, group) != Acad::eOk) return filer->filerStatus();
    groups.push_back(std::move(group));
  }
  const Acad::ErrorStatus es = table.setGroups(object, groups, false, nullptr);
  if (es != Acad::eOk) {
    filer->setFilerStatus(es);
    return es;
  }
  return filer->filerStatus();
}

namespace {

void polylinePath(const AcDbPolyline* pline, CurvePath& path) {
  const unsigned int n = pline->numVerts();
  path.closed = pline->isClosed() != 0 && n > 2;
  // The test for fewer than two vertices comes first because n is unsigned and n - 1 would wrap at
  // zero. Four vertices give three segments when open and four when closed, the last running from
  // vertex 3 to 0 through the modulo below.
  const unsigned int segments = n < 2 ? 0 : (pline->isClosed() ? n : n - 1);
  for (unsigned int i = 0; i < segments; ++i) {
    AcGePoint3d a, b;
    double bulge = 0;
    pline->getPointAt(i, a);
    pline->getPointAt((i + 1) % n, b);
    pline->getBulgeAt(i, bulge);
    // Coincident neighbours produce no piece, so a piece's index in the path can be lower than the
    // index of the vertex it starts from.
    if (a.distanceTo(b) <= 0) continue;
    path.pieces.push_back(CurvePiece::bulged(a, b, bulge, pline->normal()));
  }
}

// Joins the corners in the order given and back to the first; corners that coincide add no edge.
void outlinePath(const AcGePoint3d* corners, int count, CurvePath& path) {
  path.closed = true;
  for (int i = 0; i < count; ++i) {
    const AcGePoint3d& a = corners[i];
    const AcGePoint3d& b = corners[(i + 1) % count];
    if (a.distanceTo(b) > 0) path.pieces.push_back(CurvePiece::line(a, b));
  }
}

}  // namespace

// The path is emptied first, so nothing a caller left in it survives. On false the extendable flag
// is not written; on true it tells whether the path's ends may be prolonged, and it may be null if
// the caller does not care. Closed outlines, text boxes and exploded entities report false there.
bool entityCurvePath(const AcDbEntity* entity, CurvePath& path, bool* extendable) {
  path = CurvePath();
  bool canExtend = false;
  if (!entity) return false;
  if (const AcDbLine* line = AcDbLine::cast(entity)) {
    path.pieces.push_back(CurvePiece::line(line->startPoint(), line->endPoint()));
    canExtend = true;
  } else if (const AcDbArc* arc = AcDbArc::cast(entity)) {
    path.pieces.push_back(CurvePiece::arc(arc->center(), arc->normal(), arc->radius(),
                                          arc->startAngle(), arc->endAngle()));
    canExtend = true;
  } else if (const AcDbCircle* circle = AcDbCircle::cast(entity)) {
    path.pieces.push_back(CurvePiece::circle(circle->center(), circle->normal(), circle->radius()));
    path.closed = true;
  } else if (const AcDbEllipse* ellipse = AcDbEllipse::cast(entity)) {
    double start = 0, end = 0;
    ellipse->getStartParam(start);
    ellipse->getEndParam(end);
    path.pieces.push_back(CurvePiece::ellipse(ellipse->center(), ellipse->normal(),
                                              ellipse->majorAxis(), ellipse->radiusRatio(), start,
                                              end));
    path.closed = ellipse->isNull();
    canExtend = !path.closed;
  } else if (const AcDbPolyline* pline = AcDbPolyline::cast(entity)) {
    polylinePath(pline, path);
    canExtend = !path.closed;
  } else if (const AcDb2dPolyline* p2 = AcDb2dPolyline::cast(entity)) {
    path = polyline2dPath(*p2);
    canExtend = !path.closed;
  } else if (const AcDb3dPolyline* p3 = AcDb3dPolyline::cast(entity)) {
    path = polyline3dPath(*p3);
    canExtend = !path.closed;
  } else if (const AcDbSolid* solid = AcDbSolid::cast(entity)) {
    AcGePoint3d c[4];
    for (Adesk::UInt16 i = 0; i < 4; ++i) solid->getPointAt(i, c[i]);
    // A solid keeps its corners in zigzag order, so the last two are swapped to walk round the
    // edge: 0, 1, 3, 2. When corners 2 and 3 coincide only the first three entries are used, which
    // is the triangle 0, 1, 3.
    const AcGePoint3d around[4] = {c[0], c[1], c[3], c[2]};
    outlinePath(around, c[2].isEqualTo(c[3]) ? 3 : 4, path);
  } else if (const AcDbLeader* leader = AcDbLeader::cast(entity)) {
    for (int i = 1; i < leader->numVertices(); ++i)
      if (leader->vertexAt(i - 1).distanceTo(leader->vertexAt(i)) > 0)
        path.pieces.push_back(CurvePiece::line(leader->vertexAt(i - 1), leader->vertexAt(i)));
    canExtend = true;
  } else if (const AcDbViewport* viewport = AcDbViewport::cast(entity)) {
    const AcGePoint3d c = viewport->centerPoint();
    // Half sizes, as the corners are measured from the centre: a centre of (5, 4) with width 6 and
    // height 4 gives corners from (2, 2) to (8, 6).
    const double w = viewport->width() / 2, h = viewport->height() / 2;
    const AcGePoint3d corners[4] = {{c.x - w, c.y - h, c.z},
                                    {c.x + w, c.y - h, c.z},
                                    {c.x + w, c.y + h, c.z},
                                    {c.x - w, c.y + h, c.z}};
    outlinePath(corners, 4, path);
  } else if (entity->isKindOf(AcDbText::desc()) || entity->isKindOf(AcDbMText::desc())) {
    AcDbExtents box;
    // Text is represented by the rectangle of its extents, laid flat at the lowest z; without
    // extents it has no path.
    if (entity->getGeomExtents(box) != Acad::eOk) return false;
    const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    const AcGePoint3d corners[4] = {lo, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}};
    outlinePath(corners, 4, path);
  } else {
    // Anything else is seen as the curves it explodes into.
    AcDbVoidPtrArray parts;
    if (entity->explode(parts) != Acad::eOk) return false;
    for (int i = 0; i < parts.length(); ++i) {
      // Takes ownership of the exploded part, so it is freed at the end of each turn. The
      // recursive call copies out its pieces first, and a part that yields no path is passed over
      // without failing the whole.
      std::unique_ptr<AcDbEntity> part(static_cast<AcDbEntity*>(parts[i]));
      CurvePath partPath;
      if (entityCurvePath(part.get(), partPath))
        path.pieces.insert(path.pieces.end(), partPath.pieces.begin(), partPath.pieces.end());
    }
  }
  if (extendable) *extendable = canExtend;
  return true;
}

// A side is extended only if the mode asks for it and its curve allows it, so kExtendBoth with a
// circle as the other entity prolongs self alone. eOk means the paths could be compared, not that
// points were found.
Acad::ErrorStatus intersectPathWith(const CurvePath& self, bool selfExtendable,
                                    const AcDbEntity* other, AcDb::Intersect mode,
                                    const AcGePlane* projection, AcGePoint3dArray& points) {
  if (!other) return Acad::eNullObjectPointer;
  CurvePath otherPath;
  bool otherExtendable = false;
  if (!entityCurvePath(other, otherPath, &otherExtendable)) return Acad::eNotApplicable;
  const bool extendSelf =
      selfExtendable && (mode == AcDb::kExtendThis || mode == AcDb::kExtendBoth);
  const bool extendOther =
      otherExtendable && (mode == AcDb::kExtendArg || mode == AcDb::kExtendBoth);
  intersectPaths(self, extendSelf, otherPath, extendOther, projection, points);
  return Acad::eOk;
}

void pathOsnaps(const CurvePath& path, AcDb::OsnapMode mode, const AcGePoint3d& pick,
                const AcGePoint3d& last, AcGePoint3dArray& points) {
  switch (mode) {
    case AcDb::kOsModeEnd:
      for (const CurvePiece& piece : path.pieces) {
        if (piece.isFullCircle()) continue;
        points.append(piece.startPoint());
        // Each piece gives its start, so adding every end too would repeat the joints. Only the
        // last piece of an open path adds its end: three joined pieces give four points. The
        // address comparison relies on the loop variable being a reference.
        if (&piece == &path.pieces.back() && !path.closed) points.append(piece.endPoint());
      }
      break;
    case AcDb::kOsModeMid:
      for (const CurvePiece& piece : path.pieces)
        if (!piece.isFullCircle()) points.append(piece.midPoint());
      break;
    case AcDb::kOsModeCen:
      for (const CurvePiece& piece : path.pieces)
        if (piece.kind != CurvePiece::kLine) points.append(piece.center);
      break;
    case AcDb::kOsModeQuad:
      for (const CurvePiece& piece : path.pieces) {
        if (piece.kind == CurvePiece::kLine) continue;
        for (int q = 0; q < 4; ++q) {
          const double angle = q * kTwoPi / 4;
          // Measures how far the quadrant lies past the arc's start, so arcs crossing angle zero
          // work. For a start of 270 degrees and a sweep of 180, the quadrants at 0, 90 and 270
          // have offsets 90, 180 and 0 and are kept; the one at 180 has offset 270 and is dropped.
          const double offset = normalizedAngle(angle - piece.startAngle);
          if (piece.isFullCircle() || offset <= piece.sweep) points.append(piece.pointAt(angle));
        }
      }
      break;
    case AcDb::kOsModeNear:
      if (!path.pieces.empty()) points.append(path.closestPointTo(pick));
      break;
    case AcDb::kOsModePerp:
      perpendicularFeet(path, last, points);
      break;
    default:
      break;
  }
}

// Grows the extents passed in rather than replacing them, so several paths can be gathered into
// one box. They stay untouched when the path has no extents.
Acad::ErrorStatus pathExtents(const CurvePath& path, AcDbExtents& extents) {
  AcGePoint3d lo, hi;
  if (!path.extents(lo, hi)) return Acad::eNotApplicable;
  extents.addPoint(lo);
  extents.addPoint(hi);
  return Acad::eOk;
}

// Gives the box of a single piece, reusing the offsets of its extreme points from the session's
// table when there is one. Lines, and calls without such a table, go through pathExtents instead.
Acad::ErrorStatus pieceExtents(const CurvePiece& piece, AcDbExtents& extents) {
  // The fill loop below stores up to kExtremeParams offsets in the fixed array, so the array must
  // not become smaller than that.
  static_assert(CurvePiece::kExtremeParams <= std::size(SessionCurveOffsets{}.offsets));
  auto* known = piece.kind == CurvePiece::kLine ? nullptr : sessionCurveOffsets();
  if (!known) {
    CurvePath path;
    path.pieces.push_back(piece);
    return pathExtents(path, extents);
  }
  // The centre is left out on purpose: offsets are relative to it, so equal arcs at different
  // places share one entry. Anything else that affects the offsets has to be part of the key.
  const SessionCurveKey key{{piece.normal.x, piece.normal.y, piece.normal.z, piece.xAxis.x,
                             piece.xAxis.y, piece.xAxis.z, piece.radius, piece.ratio,
                             piece.startAngle, piece.sweep}};
  // One lookup both finds and creates the entry; first is true only for a new one, which must be
  // filled before it is used.
  auto [at, first] = known->try_emplace(key);
  SessionCurveOffsets& shape = at->second;
  if (first) {
    double params[CurvePiece::kExtremeParams];
    shape.count = piece.extremeParams(params);
    for (int i = 0; i < shape.count; ++i) shape.offsets[i] = piece.offsetAt(params[i]);
  }
  // As CurvePath::extents adds the points (pointAt is the centre plus the offset).
  AcGePoint3d lo = piece.center + shape.offsets[0], hi = lo;
  // Starts at 1 because lo and hi already hold the point from offset 0.
  for (int k = 1; k < shape.count; ++k) {
    const AcGePoint3d p = piece.center + shape.offsets[k];
    for (unsigned i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], p[i]);
      hi[i] = std::max(hi[i], p[i]);
    }
  }
  extents.addPoint(lo);
  extents.addPoint(hi);
  return Acad::eOk;
}

void drawPath(const CurvePath& path, AcGiWorldDraw* draw) {
  if (!draw) return;
  for (size_t i = 0; i < path.pieces.size(); ++i) {
    const CurvePiece& piece = path.pieces[i];
    // Markers are the piece index plus one, so the first piece carries 1. Code that maps a picked
    // marker back to a piece has to subtract one.
    draw->subEntityTraits().setSelectionMarker(static_cast<Adesk::LongPtr>(i + 1));
    if (piece.kind == CurvePiece::kLine) {
      const AcGePoint3d points[2] = {piece.start, piece.end};
      draw->geometry().polyline(2, points);
    } else if (piece.kind == CurvePiece::kEllipse) {
      // The drawing interface has no ellipse: fine chords, closed when whole.
      const int chords = std::max(8, static_cast<int>(std::ceil(piece.sweep / (kTwoPi / 128))));
      std::vector<AcGePoint3d> points;
      // Runs to k equal to chords, since that many chords need one more point. A quarter sweep
      // gives 32 chords and 33 points, a full one 128 chords, and very short sweeps still get 8.
      for (int k = 0; k <= chords; ++k)
        points.push_back(piece.pointAt(piece.startAngle + piece.sweep * k / chords));
      draw->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data(),
                                &piece.normal);
    } else if (piece.isFullCircle()) {
      draw->geometry().circle(piece.center, piece.radius, piece.normal);
    } else {
      draw->geometry().circularArc(piece.center, piece.radius, piece.normal,
                                   piece.startPoint() - piece.center, piece.sweep);
    }
  }
}

}  // namespace kvdb

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"

namespace kvdb {

namespace {
// Nearly every entity lies in the XY plane: its axes are worked out once. Bit for bit, so
// that a normal of negative zeros still takes the general way and gets its own signs.
bool isWorldZ(const AcGeVector3d& n) {
  // Negative zero compares equal to 0.0, so the sign bits have to be tested separately.
  return n.z == 1.0 && n.x == 0.0 && n.y == 0.0 && !std::signbit(n.x) && !std::signbit(n.y);
}
AcGeVector3d frameColumn(const AcGeVector3d& normal, int column) {
  const AcGeMatrix3d frame = AcGeMatrix3d::planeToWorld(normal);
  return AcGeVector3d(frame(0, column), frame(1, column), frame(2, column));
}
}  // namespace

// The cached axis is computed by frameColumn itself on the first call, so the shortcut returns the
// same value as the general way would for world Z.
AcGeVector3d ecsX(const AcGeVector3d& normal) {
  static const AcGeVector3d kWorldX = frameColumn(AcGeVector3d::kZAxis, 0);
  return isWorldZ(normal) ? kWorldX : frameColumn(normal, 0);
}

AcGeVector3d ecsY(const AcGeVector3d& normal) {
  static const AcGeVector3d kWorldY = frameColumn(AcGeVector3d::kZAxis, 1);
  return isWorldZ(normal) ? kWorldY : frameColumn(normal, 1);
}

// A null database and a null or empty name all give the null id, so callers need only test the
// result.
AcDbObjectId recordIdByName(AcDbDatabase* db, TableKind kind, const ACHAR* name) {
  if (!db || !name || !*name) return AcDbObjectId::kNull;
  switch (kind) {
    case TableKind::kTextStyle:
      return findRecord(db->textStyleTableId(), name);
    case TableKind::kDimStyle:
      return findRecord(db->dimStyleTableId(), name);
    case TableKind::kBlock:
      return findRecord(db->blockTableId(), name);
    case TableKind::kLayer:
      return findRecord(db->layerTableId(), name);
    case TableKind::kLinetype:
      return findRecord(db->linetypeTableId(), name);
  }
  return AcDbObjectId::kNull;
}

// Tries the object's own database, then the one it is intended for, then the host's working
// database. The result can still be null when there are no host services, so callers must check
// it.
AcDbDatabase* namesDatabase(const AcDbObject* object) {
  if (object && object->database()) return object->database();
  if (object && object->intendedDatabase()) return object->intendedDatabase();
  return acdbHostApplicationServices() ? acdbHostApplicationServices()->workingDatabase() : nullptr;
}

}  // namespace kvdb

namespace kvdb {

// A null style id reads as Standard, so an entity without a style set still has a name to show or
// write.
AcString styleNameOf(AcDbObjectId style) {
  if (style.isNull()) return AcString(L"Standard");
  return recordName(style);
}

// The style is assigned only on success; with no database or an empty name it keeps its former
// value and the status tells which case it was.
Acad::ErrorStatus styleIdOf(const AcDbObject* entity, const std::wstring& name,
                            AcDbHardPointerId& style) {
  AcDbDatabase* db = namesDatabase(entity);
  if (!db) return Acad::eNoDatabase;
  const AcDbObjectId id = recordIdByName(db, TableKind::kTextStyle, name.c_str());
  if (id.isNull()) return Acad::eInvalidInput;
  style = id;
  return Acad::eOk;
}

}  // namespace kvdb
