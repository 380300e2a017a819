// CIRCLE, ARC and DONUT: points in the current UCS, entities in its plane in the current
// space with the drawing's current properties.
#include <cmath>

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbPolyline.h"
#include "ed/SystemVariables.h"
#include "ed/Prompts.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostDrafting.h"
#include "ed/src/HostInput.h"
#include "ge/AcGePoint2d.h"
#include "win/Crt.h"

namespace kved::host {

namespace {

constexpr double kTiny = 1e-10;

std::wstring real4(double v) { return kvwin::formatW(L"%.4f", v); }

AcGeVector3d ucsNormal() { return toWorld(AcGeVector3d::kZAxis).normal(); }

// The angle of a world point about a world centre, in the ECS of the normal.
double ecsAngle(const AcGePoint3d& center, const AcGePoint3d& p, const AcGeVector3d& normal) {
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
  const AcGePoint3d c = toPlane * center, q = toPlane * p;
  return std::atan2(q.y - c.y, q.x - c.x);
}

// A counter-clockwise arc about c (UCS) from the direction of a to that of b.
AcDbObjectId appendArc(const AcGePoint3d& c, double radius, const AcGePoint3d& a,
                       const AcGePoint3d& b) {
  const AcGeVector3d normal = ucsNormal();
  const AcGePoint3d center = toWorld(c);
  return appendToCurrentSpace(new AcDbArc(center, normal, radius,
                                          ecsAngle(center, toWorld(a), normal),
                                          ecsAngle(center, toWorld(b), normal)));
}

// The UCS direction at the end of an arc about c ending at e, drawn counter-clockwise or not.
AcGeVector3d endTangent(const AcGePoint3d& c, const AcGePoint3d& e, bool ccw) {
  const AcGeVector3d r = e - c;
  return ccw ? AcGeVector3d(-r.y, r.x, 0) : AcGeVector3d(r.y, -r.x, 0);
}

// The arc drawn from s to e (UCS) about c, in the turning sense given: appended, and noted as
// the last curve with its end at e.
void drawArc(const AcGePoint3d& c, const AcGePoint3d& s, const AcGePoint3d& e, bool ccw) {
  const double radius = c.distanceTo(s);
  if (radius < kTiny) {
    say(L"Invalid arc.");
    throw HostRefused{};
  }
  if (ccw)
    appendArc(c, radius, s, e);
  else
    appendArc(c, radius, e, s);
  noteCurveEnd(drawing(), toWorld(e), toWorld(endTangent(c, e, ccw)));
}

// The arc through three points (UCS, taken in the XY plane of the first).
void threePointArc(const AcGePoint3d& p1, AcGePoint3d p2, AcGePoint3d p3) {
  p2.z = p1.z;
  p3.z = p1.z;
  const AcGeVector3d a = p2 - p1, b = p3 - p1;
  const double cross = a.x * b.y - a.y * b.x;
  if (std::fabs(cross) < kTiny * a.length() * b.length()) {
    say(L"Points are collinear.");
    throw HostRefused{};
  }
  // The circumcentre, relative to p1.
  const double aa = a.lengthSqrd(), bb = b.lengthSqrd();
  const AcGeVector3d toCenter((b.y * aa - a.y * bb) / (2 * cross),
                              (a.x * bb - b.x * aa) / (2 * cross), 0);
  drawArc(p1 + toCenter, p1, p3, cross > 0);
}

// The arc that starts at s going on in direction t and ends at e (UCS).
void tangentArc(const AcGePoint3d& s, const AcGeVector3d& t, AcGePoint3d e) {
  e.z = s.z;
  const AcGeVector3d chord = e - s;
  const AcGeVector3d left = AcGeVector3d(-t.y, t.x, 0).normal();
  const double along = left.dotProduct(chord);
  if (chord.length() < kTiny || std::fabs(along) < kTiny * chord.length()) {
    say(L"Invalid arc.");
    throw HostRefused{};
  }
  const double signedRadius = chord.lengthSqrd() / (2 * along);
  drawArc(s + left * signedRadius, s, e, along > 0);
}

}  // namespace

void circleCommand() {
  std::wstring kw;
  AcGePoint3d center;
  if (askPoint(L"\nSpecify center point for circle or [3P/2P/Ttr (tan tan radius)]: ", nullptr,
               L"3P 2P Ttr", center, kw, RSG_NONULL) == Got::Keyword) {
    say(L"The host draws circles by centre and radius only.");
    throw HostRefused{};
  }
  const double kept = realVariable(L"CIRCLERAD", 0.0);
  double radius = kept;
  const std::wstring prompt = L"\nSpecify radius of circle or [Diameter]" +
                              (kept > 0 ? L" <" + real4(kept) + L">" : L"") + L": ";
  Got got = askDistance(prompt.c_str(), &center, L"Diameter", radius, kw,
                        RSG_NOZERO | RSG_NONEG | (kept > 0 ? 0 : RSG_NONULL));
  if (got == Got::Keyword) {
    double diameter = 2 * kept;
    const std::wstring dprompt =
        L"\nSpecify diameter of circle" + (kept > 0 ? L" <" + real4(2 * kept) + L">" : L"") + L": ";
    got = askDistance(dprompt.c_str(), &center, nullptr, diameter, kw,
                      RSG_NOZERO | RSG_NONEG | (kept > 0 ? 0 : RSG_NONULL));
    radius = got == Got::Enter ? kept : diameter / 2;
  } else if (got == Got::Enter) {
    radius = kept;
  }
  setHostVariable(L"CIRCLERAD", radius);
  appendToCurrentSpace(new AcDbCircle(toWorld(center), ucsNormal(), radius));
}

// ARC by three points; "Center" then start and end (the end only gives the direction from the
// centre, and a relative end counts from the centre); Enter at the first prompt goes on
// tangentially from the end of the last line or arc.
void arcCommand() {
  std::wstring kw;
  AcGePoint3d start;
  Got got = askPoint(L"\nSpecify start point of arc or [Center]: ", nullptr, L"Center", start, kw);
  if (got == Got::Enter) {
    AcGePoint3d end;
    AcGeVector3d direction;
    if (!lastCurveEnd(drawing(), end, direction)) {
      say(L"No line or arc to continue.");
      throw HostRefused{};
    }
    const AcGeMatrix3d toUcs = ucsToWorld().inverse();
    start = toUcs * end;
    setLastPoint(start);
    AcGePoint3d e;
    askPoint(L"\nSpecify end point of arc: ", &start, nullptr, e, kw, RSG_NONULL);
    tangentArc(start, toUcs * direction, e);
    return;
  }
  if (got == Got::Keyword) {
    AcGePoint3d center, s, e;
    askPoint(L"\nSpecify center point of arc: ", nullptr, nullptr, center, kw, RSG_NONULL);
    askPoint(L"\nSpecify start point of arc: ", &center, nullptr, s, kw, RSG_NONULL);
    setLastPoint(center);
    if (askPoint(L"\nSpecify end point of arc or [Angle/chord Length]: ", &center, L"Angle Length",
                 e, kw, RSG_NONULL) != Got::Value) {
      say(L"The host ends arcs by their end point only.");
      throw HostRefused{};
    }
    s.z = center.z;
    e.z = center.z;
    if ((e - center).length() < kTiny) {
      say(L"Invalid arc.");
      throw HostRefused{};
    }
    // The end lies on the circle in the direction of the answer.
    const AcGePoint3d end = center + (e - center).normal() * center.distanceTo(s);
    drawArc(center, s, end, true);
    return;
  }
  AcGePoint3d second, end;
  if (askPoint(L"\nSpecify second point of arc or [Center/End]: ", &start, L"Center End", second,
               kw, RSG_NONULL) != Got::Value) {
    say(L"The host draws arcs through three points here.");
    throw HostRefused{};
  }
  askPoint(L"\nSpecify end point of arc: ", &second, nullptr, end, kw, RSG_NONULL);
  threePointArc(start, second, end);
}

// DONUT: a closed polyline of two half circles of constant width, one for each centre until
// Enter.
void donutCommand() {
  std::wstring kw;
  const double keptInside = realVariable(L"DONUTID", 0.5);
  const double keptOutside = realVariable(L"DONUTOD", 1.0);
  double inside = keptInside, outside = keptOutside;
  if (askDistance((L"\nSpecify inside diameter of donut <" + real4(keptInside) + L">: ").c_str(),
                  nullptr, nullptr, inside, kw, RSG_NONEG) == Got::Enter)
    inside = keptInside;
  if (askDistance((L"\nSpecify outside diameter of donut <" + real4(keptOutside) + L">: ").c_str(),
                  nullptr, nullptr, outside, kw, RSG_NONEG | RSG_NOZERO) == Got::Enter)
    outside = keptOutside;
  if (outside <= inside) {
    say(L"The outside diameter must be larger than the inside diameter.");
    throw HostRefused{};
  }
  setHostVariable(L"DONUTID", inside);
  setHostVariable(L"DONUTOD", outside);
  const double offset = (outside + inside) / 4;
  const double width = (outside - inside) / 2;
  const AcGeMatrix3d ucs = ucsToWorld();
  const AcGeVector3d normal = ucsNormal();
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
  for (;;) {
    AcGePoint3d c;
    if (askPoint(L"\nSpecify center of donut or <exit>: ", nullptr, nullptr, c, kw) != Got::Value)
      return;
    auto* pline = new AcDbPolyline();
    pline->setNormal(normal);
    const AcGePoint3d a = toPlane * (ucs * (c - AcGeVector3d(offset, 0, 0)));
    const AcGePoint3d b = toPlane * (ucs * (c + AcGeVector3d(offset, 0, 0)));
    pline->addVertexAt(0, AcGePoint2d(a.x, a.y), 1.0, width, width);
    pline->addVertexAt(1, AcGePoint2d(b.x, b.y), 1.0, width, width);
    pline->setElevation(a.z);
    pline->setClosed(true);
    appendToCurrentSpace(pline);
  }
}

}  // namespace kved::host
