// Points: polar, distance, angle, intersections and coordinate systems.
#include <cmath>

#include "Builtins.h"
#include "db/Conversions.h"
#include "ed/Coordinates.h"
#include "ge/acut.h"

namespace kvlisp::detail {

namespace {

// A coordinate system of trans: a code, an entity's ECS, or the ECS of a normal.
resbuf systemArg(const Value& v) {
  // Integer code, entity name and point are tried in that order, and a value that fits none ends
  // in badArgument. An entity name is carried over as both of its halves, a normal as a 3D point.
  resbuf rb{};
  rb.rbnext = nullptr;
  double p[3];
  if (v.kind == Value::Kind::Int) {
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(v.i);
  } else if (v.kind == Value::Kind::Ename) {
    rb.restype = RTENAME;
    rb.resval.rlname[0] = v.name[0];
    rb.resval.rlname[1] = v.name[1];
  } else if (pointOf(v, p)) {
    rb.restype = RT3DPOINT;
    for (int k = 0; k < 3; ++k) rb.resval.rpoint[k] = p[k];
  } else {
    badArgument(L"coordinate system", v);
  }
  return rb;
}

}  // namespace

void addGeometryBuiltins() {
  addBuiltin(L"polar", [](const Args& a) {
    arity(a, 3, 3);
    double p[3], q[3];
    // dims keeps the number of coordinates of the base point, so a 2D base gives a 2D answer.
    int dims = pointArg(a[0], p);
    acutPolar(p, numberArg(a[1]), numberArg(a[2]), q);
    return pointValue(q, dims);
  });
  addBuiltin(L"distance", [](const Args& a) {
    arity(a, 2, 2);
    double p[3], q[3];
    int d1 = pointArg(a[0], p), d2 = pointArg(a[1], q);
    // One 2D point makes the whole measurement flat: both z values are cleared, so (0 0) to (3 4
    // 12) gives 5, not 13.
    if (d1 == 2 || d2 == 2) p[2] = q[2] = 0.0;
    return Value::real(acutDistance(p, q));
  });
  addBuiltin(L"angle", [](const Args& a) {
    arity(a, 2, 2);
    double p[3], q[3];
    pointArg(a[0], p);
    pointArg(a[1], q);
    return Value::real(acutAngle(p, q));
  });
  addBuiltin(L"inters", [](const Args& a) {
    arity(a, 4, 5);
    double p[4][3], r[3];
    bool flat = true;
    // pointArg stands before && so that all four points are checked and filled even after a 3D one
    // has cleared flat.
    for (int k = 0; k < 4; ++k) flat = pointArg(a[k], p[k]) == 2 && flat;
    // Only an explicit nil as fifth argument lets the lines meet beyond their ends; when it is
    // left out, the segments limit the answer.
    int onSegments = a.size() == 5 && a[4].isNil() ? 0 : 1;
    if (acdbInters(p[0], p[1], p[2], p[3], onSegments, r) != RTNORM) return Value::nil();
    return pointValue(r, flat ? 2 : 3);
  });
  addBuiltin(L"trans", [](const Args& a) {
    arity(a, 3, 4);
    double p[3], r[3];
    int dims = pointArg(a[0], p);
    resbuf from = systemArg(a[1]), to = systemArg(a[2]);
    // A non-nil fourth argument makes the point a displacement, which is turned into the other
    // system but not shifted by its origin.
    int disp = a.size() == 4 && !a[3].isNil() ? 1 : 0;
    if (acedTrans(p, &from, &to, disp, r) != RTNORM) fail(L"bad argument value: coordinate system");
    return pointValue(r, dims);
  });
}

}  // namespace kvlisp::detail
