// LINE and PLINE: points in the current UCS, entities in the current space with the drawing's
// current properties. LINE started with Enter goes on from the last line or arc.
#include <cmath>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "ed/Prompts.h"
#include "ed/SystemVariables.h"
#include "ed/src/HostDrafting.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostInput.h"
#include "ge/AcGePoint2d.h"

namespace kved::host {

namespace {

// Where the last line or arc ended (world, per drawing).
struct CurveEnd {
  // Compared with the caller's drawing, but never dereferenced here.
  AcDbDatabase* db = nullptr;
  AcGePoint3d point;
  AcGeVector3d direction;
  bool known = false;
};
// One record serves all drawings: an end noted in a second drawing replaces the first one's, and
// lastCurveEnd then returns false for the first.
CurveEnd gLastCurve;

// Takes back a segment that LINE has already put in the drawing. An entity that cannot be opened
// is left as it is, and the caller still drops it from its own list.
void eraseEntity(const AcDbObjectId& id) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk) return;
  obj->erase();
  obj->close();
}

// The inverse of toWorld for points. The last end is kept in world coordinates, so it stays in
// place when the UCS changes between two commands, and it is converted only when LINE goes on from
// it.
AcGePoint3d worldToUcs(const AcGePoint3d& p) { return ucsToWorld().inverse() * p; }

}  // namespace

// Takes over ent: once appended it belongs to the database, and when the space cannot be opened or
// the append fails it is deleted before HostRefused is thrown. Callers can therefore pass a fresh
// new straight in, but must not use the pointer afterwards.
AcDbObjectId appendToCurrentSpace(AcDbEntity* ent) {
  AcDbDatabase* db = drawing();
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete ent;
    throw HostRefused{};
  }
  ent->setDatabaseDefaults(db);
  AcDbObjectId id;
  Acad::ErrorStatus es = space->appendAcDbEntity(id, ent);
  // The space is closed before the result is looked at, so the refusal below does not leave it
  // open for write.
  space->close();
  if (es != Acad::eOk) {
    delete ent;
    throw HostRefused{};
  }
  // Now database-resident, the entity is closed and not deleted; the id is the way back to it.
  ent->close();
  return id;
}

void noteCurveEnd(AcDbDatabase* db, const AcGePoint3d& end, const AcGeVector3d& direction) {
  gLastCurve = {db, end, direction, true};
}

// Leaves end and direction untouched when it returns false, so callers must test the result first.
bool lastCurveEnd(AcDbDatabase* db, AcGePoint3d& end, AcGeVector3d& direction) {
  if (!gLastCurve.known || gLastCurve.db != db) return false;
  end = gLastCurve.point;
  direction = gLastCurve.direction;
  return true;
}

void setLastPoint(const AcGePoint3d& ucsPoint) {
  ads_point v = {ucsPoint.x, ucsPoint.y, ucsPoint.z};
  setHostPointVariable(L"LASTPOINT", v);
}

// Each segment goes into the drawing as soon as its end is given, so a cancel midway keeps what
// was drawn. Throughout the loop points holds one more entry than segments: the start, then one
// end for each segment.
void lineCommand() {
  AcDbDatabase* db = drawing();
  std::wstring kw;
  AcGePoint3d first;
  if (askPoint(L"\nSpecify first point: ", nullptr, nullptr, first, kw) == Got::Enter) {
    // Enter goes on from the end of the last line or arc.
    AcGePoint3d end;
    AcGeVector3d direction;
    if (!lastCurveEnd(db, end, direction)) {
      say(L"No line or arc to continue.");
      throw HostRefused{};
    }
    first = worldToUcs(end);
    // Enter gave no point, so LASTPOINT is set here to the start actually used, in the UCS like
    // the other points.
    setLastPoint(first);
  }
  std::vector<AcGePoint3d> points{first};
  std::vector<AcDbObjectId> segments;
  for (;;) {
    // Close needs two segments, as closing after one would only draw back over it. The prompt and
    // the keyword list make the same test and must change together.
    const ACHAR* prompt = segments.size() >= 2 ? L"\nSpecify next point or [Close/Undo]: "
                                               : L"\nSpecify next point or [Undo]: ";
    AcGePoint3d p;
    Got got =
        askPoint(prompt, &points.back(), segments.size() >= 2 ? L"Close Undo" : L"Undo", p, kw);
    if (got == Got::Enter) break;
    if (got == Got::Keyword && kw == L"Undo") {
      if (segments.empty()) {
        say(L"All segments already undone.");
        continue;
      }
      // The entity, its id and its end point go together, which keeps points one longer than
      // segments. The start point stays, as the empty case was caught above.
      eraseEntity(segments.back());
      segments.pop_back();
      points.pop_back();
      continue;
    }
    if (got == Got::Keyword) p = points.front();  // Close
    AcDbObjectId id = appendToCurrentSpace(new AcDbLine(toWorld(points.back()), toWorld(p)));
    segments.push_back(id);
    points.push_back(p);
    // The new end is already in points, so the one before it is at size() - 2. From (0,0) to (3,4)
    // the direction noted is (3,4): it is not normalized.
    noteCurveEnd(db, toWorld(p), toWorld(p) - toWorld(points[points.size() - 2]));
    if (got == Got::Keyword) break;
  }
}

// Collects the vertices first and creates one polyline at the end, so a cancel or a refused option
// on the way leaves nothing in the drawing. This differs from lineCommand, which adds each segment
// at once.
void plineCommand() {
  std::wstring kw;
  AcGePoint3d start;
  askPoint(L"\nSpecify start point: ", nullptr, nullptr, start, kw, RSG_NONULL);
  say(L"Current line-width is 0.0000");
  struct Vertex {
    AcGePoint3d point;  // UCS
    double bulge = 0.0;
  };
  std::vector<Vertex> vertices{{start}};
  AcGeVector3d tangent(1, 0, 0);  // the direction the polyline goes on in (UCS)
  bool arcs = false, closed = false;
  for (;;) {
    AcGePoint3d p;
    Got got;
    // A reference into vertices: adding or removing a vertex makes it invalid, so no path may read
    // it after doing so. Undo goes straight back to the loop, and the push_back is the last step.
    const AcGePoint3d& from = vertices.back().point;
    if (arcs) {
      got = askPoint(
          vertices.size() > 2
              ? L"\nSpecify endpoint of arc or "
                L"[Angle/CEnter/CLose/Direction/Halfwidth/Line/Radius/Second pt/Undo/Width]: "
              : L"\nSpecify endpoint of arc or "
                L"[Angle/CEnter/Direction/Halfwidth/Line/Radius/Second pt/Undo/Width]: ",
          &from, L"Angle CEnter CLose Direction Halfwidth Line Radius Second Undo Width", p, kw);
    } else {
      got = askPoint(vertices.size() > 2
                         ? L"\nSpecify next point or [Arc/Close/Halfwidth/Length/Undo/Width]: "
                         : L"\nSpecify next point or [Arc/Halfwidth/Length/Undo/Width]: ",
                     &from, L"Arc Close Halfwidth Length Undo Width", p, kw);
    }
    if (got == Got::Enter) break;
    if (got == Got::Keyword) {
      if (kw == L"Arc") {
        arcs = true;
      } else if (kw == L"Line") {
        arcs = false;
      } else if (kw == L"Undo") {
        if (vertices.size() > 1) {
          vertices.pop_back();
          // A bulge is stored on the vertex where its segment starts, so the vertex that is now
          // last must lose the bulge of the segment just removed.
          vertices.back().bulge = 0.0;
        }
      } else if ((kw == L"Close" || kw == L"CLose") && vertices.size() > 2) {
        if (arcs) {
          AcGeVector3d chord = vertices.front().point - from;
          double theta =
              std::atan2(tangent.x * chord.y - tangent.y * chord.x, tangent.dotProduct(chord));
          // The closing segment runs from the last vertex back to the first, so its bulge goes on
          // the last vertex. No vertex is added for it; setClosed makes the segment.
          vertices.back().bulge = std::tan(theta / 2.0);
        }
        closed = true;
        break;
      } else if (arcs && kw == L"Direction") {
        AcGePoint3d d;
        askPoint(L"\nSpecify the tangent direction for the start point of arc: ", &from, nullptr, d,
                 kw, RSG_NONULL);
        AcGeVector3d t = d - from;
        t.z = 0.0;
        // A direction picked on the start point itself, or straight above it, has no length in the
        // plane and cannot be normalized.
        if (t.length() < 1e-12) throw HostRefused{};
        tangent = t.normal();
        askPoint(L"\nSpecify endpoint of the arc: ", &from, nullptr, p, kw, RSG_NONULL);
        // The endpoint is already in p, so the option now counts as a point and falls through to
        // the arc code below instead of asking again.
        got = Got::Value;
      } else {
        throw HostRefused{};  // an option the host does not offer
      }
      if (got == Got::Keyword) continue;
    }
    AcGeVector3d chord = p - from;
    chord.z = 0.0;
    // A point on top of the current vertex is ignored and the next one asked for, since a zero
    // chord gives neither an angle nor a tangent.
    if (chord.length() < 1e-12) continue;
    if (arcs) {
      // A tangent arc: the chord makes theta with the start tangent; the arc turns 2 theta.
      double theta =
          std::atan2(tangent.x * chord.y - tangent.y * chord.x, tangent.dotProduct(chord));
      // A bulge is the tangent of a quarter of the arc's included angle, here 2 theta / 4. With
      // tangent (1,0) and chord (1,1), theta is 45 degrees and the bulge tan(22.5) = 0.4142, a
      // quarter circle.
      vertices.back().bulge = std::tan(theta / 2.0);
      // The end tangent is the chord turned by theta once more: in the same example (0.707,0.707)
      // turns to (0,1), where the next arc starts.
      tangent = chord.normal().rotateBy(theta, AcGeVector3d::kZAxis);
    } else {
      tangent = chord.normal();
    }
    vertices.push_back({p});
  }
  if (vertices.size() < 2) return;
  // The vertices in the polyline's own plane (the UCS XY plane seen from its normal).
  AcGeMatrix3d ucs = ucsToWorld();
  AcGeVector3d normal = (ucs * AcGeVector3d::kZAxis).normal();
  AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
  auto* pline = new AcDbPolyline();
  pline->setNormal(normal);
  double elevation = 0.0;
  // Every vertex takes the start point's z, so all lie in one plane parallel to the UCS XY plane
  // and give the same q.z; it does not matter which one sets the elevation. In the world UCS a
  // start at (1,2,5) gives elevation 5.
  for (unsigned int i = 0; i < vertices.size(); ++i) {
    AcGePoint3d q =
        toPlane * (ucs * AcGePoint3d(vertices[i].point.x, vertices[i].point.y, start.z));
    elevation = q.z;
    pline->addVertexAt(i, AcGePoint2d(q.x, q.y), vertices[i].bulge);
  }
  pline->setElevation(elevation);
  pline->setClosed(closed);
  appendToCurrentSpace(pline);
}

}  // namespace kved::host
