// FILLET (its radius, and the rounding of a polyline's corners) and OFFSET (a copy of a curve
// at a distance, on the side of a point, through the curve's own getOffsetCurves).
#include <cmath>
#include <vector>

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "ed/SystemVariables.h"
#include "ed/Prompts.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostInput.h"
#include "ge/AcGePoint2d.h"
#include "win/Crt.h"

namespace kved::host {

namespace {

constexpr double kTiny = 1e-9;

std::wstring real4(double v) { return kvwin::formatW(L"%.4f", v); }

struct Vertex {
  AcGePoint2d point;
  double bulge = 0.0;
  double startWidth = 0.0, endWidth = 0.0;
};

struct FilletCount {
  int filleted = 0;
  int tooShort = 0;
};

// Rounds each vertex between two straight segments with radius r; a corner whose arc would not
// fit on what is left of either segment is left sharp and counted as too short.
FilletCount filletVertices(std::vector<Vertex>& vertices, bool closed, double r) {
  FilletCount count;
  const std::size_t n = vertices.size();
  if (n < 3 || r <= 0) return count;
  std::vector<Vertex> out;
  // What the previous corner took of the segment that leaves it.
  std::vector<double> takenAtStart(n, 0.0);
  double takenAtFirst = 0.0;  // of the closing segment, by the first corner
  for (std::size_t i = 0; i < n; ++i) {
    const bool inner = closed || (i > 0 && i + 1 < n);
    const std::size_t prev = (i + n - 1) % n, next = (i + 1) % n;
    if (!inner || std::fabs(vertices[prev].bulge) > 1e-12 || std::fabs(vertices[i].bulge) > 1e-12) {
      out.push_back(vertices[i]);
      continue;
    }
    const AcGePoint2d& p = vertices[i].point;
    const AcGeVector2d in = p - vertices[prev].point, outDir = vertices[next].point - p;
    const double inLength = in.length(), outLength = outDir.length();
    const double cross = in.x * outDir.y - in.y * outDir.x;
    if (inLength < kTiny || outLength < kTiny || std::fabs(cross) < 1e-12 * inLength * outLength) {
      out.push_back(vertices[i]);
      continue;
    }
    const double turn = std::atan2(cross, in.dotProduct(outDir));
    const double tangent = r * std::tan(std::fabs(turn) / 2);
    double inLeft = inLength - takenAtStart[prev];
    double outLeft = outLength;
    if (closed && next == 0) outLeft -= takenAtFirst;
    if (tangent > inLeft + kTiny || tangent > outLeft + kTiny) {
      ++count.tooShort;
      out.push_back(vertices[i]);
      continue;
    }
    ++count.filleted;
    takenAtStart[i] = tangent;
    if (i == 0) takenAtFirst = tangent;
    Vertex a = vertices[i], b = vertices[i];
    a.point = p - in / inLength * tangent;
    a.bulge = std::tan(turn / 4);
    b.point = p + outDir / outLength * tangent;
    b.bulge = vertices[i].bulge;
    out.push_back(a);
    out.push_back(b);
  }
  vertices = std::move(out);
  return count;
}

void filletPolyline(double radius) {
  const AcDbObjectId id = askEntity(L"\nSelect 2D polyline: ");
  AcDbPolyline* pline = nullptr;
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk) throw HostRefused{};
  pline = AcDbPolyline::cast(ent);
  if (!pline) {
    ent->close();
    say(L"Object selected is not a 2D polyline.");
    throw HostRefused{};
  }
  std::vector<Vertex> vertices(pline->numVerts());
  for (unsigned int i = 0; i < pline->numVerts(); ++i) {
    pline->getPointAt(i, vertices[i].point);
    pline->getBulgeAt(i, vertices[i].bulge);
    pline->getWidthsAt(i, vertices[i].startWidth, vertices[i].endWidth);
  }
  const FilletCount count = filletVertices(vertices, pline->isClosed(), radius);
  if (count.filleted > 0) {
    const bool closed = pline->isClosed();
    pline->reset(false, 0);
    for (unsigned int i = 0; i < vertices.size(); ++i)
      pline->addVertexAt(i, vertices[i].point, vertices[i].bulge, vertices[i].startWidth,
                         vertices[i].endWidth);
    pline->setClosed(closed);
  }
  pline->close();
  say(std::to_wstring(count.filleted) +
      (count.filleted == 1 ? L" line was filleted" : L" lines were filleted"));
  if (count.tooShort > 0)
    say(std::to_wstring(count.tooShort) +
        (count.tooShort == 1 ? L" was too short" : L" were too short"));
}

// The offset of the curve on the side of the point (world), or none; the caller frees it.
std::vector<AcDbEntity*> offsetToward(const AcDbCurve* curve, double distance,
                                      const AcGePoint3d& side) {
  std::vector<double> signed_{distance, -distance};
  // A circle or arc grows towards a point outside it and shrinks towards one inside, or not at
  // all when it is too small for that.
  const AcDbCircle* circle = AcDbCircle::cast(curve);
  const AcDbArc* arc = AcDbArc::cast(curve);
  if (circle || arc) {
    const AcGePoint3d c = circle ? circle->center() : arc->center();
    const AcGeVector3d n = circle ? circle->normal() : arc->normal();
    AcGeVector3d radial = side - c;
    radial -= n * radial.dotProduct(n);
    const bool inside = radial.length() < (circle ? circle->radius() : arc->radius());
    signed_ = {inside ? -distance : distance};
  }
  std::vector<AcDbEntity*> best;
  double bestGap = 0.0;
  for (double d : signed_) {
    AcDbVoidPtrArray made;
    if (curve->getOffsetCurves(d, made) != Acad::eOk || made.isEmpty()) {
      for (int k = 0; k < made.length(); ++k) delete static_cast<AcDbEntity*>(made[k]);
      continue;
    }
    double gap = -1.0;
    for (int k = 0; k < made.length(); ++k) {
      AcGePoint3d on;
      const auto* c = AcDbCurve::cast(static_cast<AcDbEntity*>(made[k]));
      if (c && c->getClosestPointTo(side, on) == Acad::eOk) {
        const double g = on.distanceTo(side);
        if (gap < 0 || g < gap) gap = g;
      }
    }
    if (best.empty() || (gap >= 0 && gap < bestGap)) {
      for (AcDbEntity* e : best) delete e;
      best.clear();
      for (int k = 0; k < made.length(); ++k) best.push_back(static_cast<AcDbEntity*>(made[k]));
      bestGap = gap;
    } else {
      for (int k = 0; k < made.length(); ++k) delete static_cast<AcDbEntity*>(made[k]);
    }
  }
  return best;
}

// Appends the offsets beside the source, in its owner; false when the source is no curve or
// gives no offset there.
bool offsetOne(const AcDbObjectId& id, double distance, const AcGePoint3d& side, bool through) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return false;
  const auto* curve = AcDbCurve::cast(ent);
  if (!curve) {
    ent->close();
    say(L"Cannot offset that object.");
    return false;
  }
  if (through) {
    AcGePoint3d on;
    if (curve->getClosestPointTo(side, on) != Acad::eOk) {
      ent->close();
      say(L"Cannot offset that object.");
      return false;
    }
    distance = on.distanceTo(side);
  }
  std::vector<AcDbEntity*> copies =
      distance > kTiny ? offsetToward(curve, distance, side) : std::vector<AcDbEntity*>();
  const AcDbObjectId owner = ent->ownerId();
  ent->close();
  if (copies.empty()) {
    say(L"Cannot offset that object.");
    return false;
  }
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, owner, AcDb::kForWrite) != Acad::eOk) {
    for (AcDbEntity* e : copies) delete e;
    throw HostRefused{};
  }
  for (AcDbEntity* e : copies) {
    if (block->appendAcDbEntity(e) == Acad::eOk)
      e->close();
    else
      delete e;
  }
  block->close();
  return true;
}

}  // namespace

// FILLET: Radius sets FILLETRAD and ends the command, as the old command does; Polyline rounds
// the polyline's corners with it.
void filletCommand() {
  double radius = realVariable(L"FILLETRAD", 0.0);
  say(L"Current settings: Mode = TRIM, Radius = " + real4(radius));
  std::wstring kw;
  const Got got = askKeyword(L"\nSelect first object or [Undo/Polyline/Radius/Trim/Multiple]: ",
                             L"Undo Polyline Radius Trim Multiple", kw, RSG_NONULL);
  if (got == Got::Keyword && kw == L"Radius") {
    double r = radius;
    if (askDistance((L"\nSpecify fillet radius <" + real4(radius) + L">: ").c_str(), nullptr,
                    nullptr, r, kw, RSG_NONEG) == Got::Value)
      setHostVariable(L"FILLETRAD", r);
    return;
  }
  if (got == Got::Keyword && kw == L"Polyline") {
    filletPolyline(radius);
    return;
  }
  say(L"The host fillets the corners of a polyline only.");
  throw HostRefused{};
}

// OFFSET: the distance (Enter: OFFSETDIST; Through: through a point), then objects and side
// points until Enter; each copy goes on the source's layer and is the drawing's last entity.
void offsetCommand() {
  const double kept = realVariable(L"OFFSETDIST", -1.0);
  say(L"Current settings: Erase source=No  Layer=Source  OFFSETGAPTYPE=0");
  std::wstring kw;
  double distance = kept;
  const std::wstring prompt = L"\nSpecify offset distance or [Through/Erase/Layer] <" +
                              (kept < 0 ? std::wstring(L"Through") : real4(kept)) + L">: ";
  Got got = askDistance(prompt.c_str(), nullptr, L"Through Erase Layer", distance, kw,
                        RSG_NONEG | RSG_NOZERO);
  if (got == Got::Keyword && kw != L"Through") {
    say(L"The host offsets with the source kept, on its layer.");
    throw HostRefused{};
  }
  const bool through = got == Got::Keyword || (got == Got::Enter && kept < 0);
  if (got == Got::Enter) distance = kept;
  setHostVariable(L"OFFSETDIST", through ? -1.0 : distance);
  for (;;) {
    const AcDbObjectId id =
        askEntity(L"\nSelect object to offset or [Exit/Undo] <Exit>: ", nullptr, true);
    if (id.isNull()) return;
    AcGePoint3d side;
    got = askPoint(through ? L"\nSpecify through point or [Exit/Multiple/Undo] <Exit>: "
                           : L"\nSpecify point on side to offset or [Exit/Multiple/Undo] <Exit>: ",
                   nullptr, L"Exit Multiple Undo", side, kw);
    if (got == Got::Enter || (got == Got::Keyword && kw == L"Exit")) return;
    if (got == Got::Keyword) {
      say(L"The host offsets one object at a time.");
      throw HostRefused{};
    }
    offsetOne(id, distance, toWorld(side), through);
  }
}

}  // namespace kved::host
