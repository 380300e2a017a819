// Rotation that keeps a bar and its family together, and the turn of a copied bar to the
// horizontal that the truss sketch asks for.
#include <cmath>
#include <cwchar>
#include <utility>
#include <vector>

#include "KvSelectionSets.h"
#include "KvBarCommands.h"
#include "KvObjects18/object/KvObject.h"
#include "Zudiduva18/KvBarraHelpers.h"
#include "db/AcDbEntity.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/AcEdJig.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"

using namespace kvsets;

namespace {

constexpr double kPi = 3.14159265358979323846;
// A handle has at most 16 hexadecimal digits, and the last place is for the terminating null.
constexpr int kHandleSize = 17;

// The drag callback receives just the cursor point and a matrix, so the base point reaches it
// through this variable. KvRotate fills it before the drag, and askNewAngle relies on the same
// value.
ads_point g_rotateBase = {0, 0, 0};

// A variable that can't be read, or is not a short, counts as ORTHOMODE off, so the angle stays
// free.
int orthoMode() {
  resbuf rb;
  if (acedGetVar(L"ORTHOMODE", &rb) != RTNORM || rb.restype != RTSHORT) return 0;
  return rb.resval.rint;
}

// Under ORTHOMODE the angle from the base to the point goes to the nearest quarter turn and
// the point keeps the base's coordinate across it. The angle, in [0, 2pi).
double snappedAngle(const ads_point base, ads_point p) {
  // atan2 answers in (-pi, pi], so a direction straight down comes out as -pi/2 and the next line
  // makes it 3pi/2.
  double a = std::atan2(p[1] - base[1], p[0] - base[0]);
  if (a < 0) a += 2 * kPi;
  if (orthoMode() != 1) return a;
  // The remainder folds a full turn back to zero: 350 degrees is 3.89 quarters, rounds to 4 and
  // becomes 0, not 2pi.
  const int quarter = static_cast<int>(std::lround(a / (kPi / 2))) % 4;
  // Quarters 1 and 3 are vertical, so the point takes the base's x; 0 and 2 are horizontal, so it
  // takes the base's y.
  if (quarter % 2 == 1)
    p[0] = base[0];
  else
    p[1] = base[1];
  return quarter * (kPi / 2);
}

// acedDragGen calls this as the cursor moves, to draw the preview. Snapping is done on a copy of
// the point, so the preview shows the snapped angle without changing the caller's point.
int dragRotation(ads_point pt, ads_matrix mt) {
  ads_point p = {pt[0], pt[1], pt[2]};
  const double a = snappedAngle(g_rotateBase, p);
  double m[16];
  SetIdentityMatrix(m);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) mt[r][c] = m[r * 4 + c];
  const double x0 = g_rotateBase[0], y0 = g_rotateBase[1], c = std::cos(a), s = std::sin(a);
  // The last column keeps the base in place. With base (10, 0) and a quarter turn it is 10 and
  // -10, so (10, 0) maps to (0 + 10, 10 - 10), which is the base again.
  mt[0][0] = c, mt[0][1] = -s, mt[0][3] = x0 - x0 * c + y0 * s;
  mt[1][0] = s, mt[1][1] = c, mt[1][3] = y0 - x0 * s - y0 * c;
  return RTNORM;
}

// How a rotation was answered: a point, an angle, or a reference and a new angle.
struct Rotation {
  // The kind decides which fields rotateOne reads: point, or angle, or reference with target. The
  // others may hold leftovers, since the drag in KvRotate writes to point whatever the answer
  // turns out to be. Angles are in radians.
  enum Kind { Point, Angle, Reference } kind = Angle;
  ads_point point = {0, 0, 0};
  double angle = 0, reference = 0, target = 0;
};

// The unit -1 means the current angle units, so the text is written in the form the ROTATE prompt
// reads. A precision of -1 likewise means the current angle precision.
std::wstring angleText(double a, int precision) {
  wchar_t text[64] = L"";
  acdbAngToS(a, -1, precision, text, 64);
  return text;
}

// Runs one ROTATE command per entity; the empty string ends its object selection. The angle texts
// are temporaries that live until acedCommand returns, so their pointers hold for the whole call.
void rotateOne(const ads_name e, const ads_point base, const Rotation& r, int precision) {
  switch (r.kind) {
    case Rotation::Point:
      acedCommand(RTSTR, L"_.ROTATE", RTENAME, e, RTSTR, L"", RTPOINT, base, RTPOINT, r.point, 0);
      break;
    case Rotation::Angle:
      acedCommand(RTSTR, L"_.ROTATE", RTENAME, e, RTSTR, L"", RTPOINT, base, RTSTR,
                  angleText(r.angle, precision).c_str(), 0);
      break;
    case Rotation::Reference:
      acedCommand(RTSTR, L"_.ROTATE", RTENAME, e, RTSTR, L"", RTPOINT, base, RTSTR, L"R", RTSTR,
                  angleText(r.reference, precision).c_str(), RTSTR,
                  angleText(r.target, precision).c_str(), 0);
      break;
  }
}

void rotateAll(ads_name ss, const ads_point base, const Rotation& r, int precision) {
  for (const Name& p : takeNames(ss)) {
    ads_name e = {p.first, p.second};
    rotateOne(e, base, r, precision);
  }
}

void rotateBars(ads_name ss, const ads_point base, const Rotation& r) {
  // Rounding the angle moves the far end of a long bar: an error of 0.005 degrees shifts the end
  // of a 6000 unit bar by about 0.5. Eight decimals keep bar, lines and holes together.
  constexpr int kBarPrecision = 8;
  for (const Name& p : GatheredBars(ss)) {
    ads_name bar = {p.first, p.second};
    rotateOne(bar, base, r, kBarPrecision);
    // A member entity is turned by the one command above; the search for separate lines and holes
    // is for the other bars.
    if (IsMemberEntity(bar)) continue;
    wchar_t h[kHandleSize] = L"";
    if (!GetBarraHandle(bar, h)) continue;
    ads_name lines = {0, 0};
    SelLinhasBarra(h, lines);
    rotateAll(lines, base, r, kBarPrecision);
    // Closing lines are not rotated but erased and redrawn from the outline's ends, so this must
    // come after the outline lines have turned.
    RefazFechaBarra(h);
    ads_name holes = {0, 0};
    // Hole axes are looked up just for a bar that has hole symbols.
    if (SelFurosBarra(h, holes)) {
      rotateAll(holes, base, r, kBarPrecision);
      ads_name axes = {0, 0};
      SelEixoFuros(h, axes);
      rotateAll(axes, base, r, kBarPrecision);
    }
    if (holes[0] || holes[1]) acedSSFree(holes);
  }
}

// The new angle of a reference rotation: a point, a typed angle, or 0 for Enter. False on
// cancel.
bool askNewAngle(ads_name ss, double& target) {
  for (;;) {
    ads_point p;
    acedInitGet(41 | RSG_OTHER, nullptr);
    // The preview turns about g_rotateBase, so that must be set before this function is called.
    const int rc = acedDragGen(ss, L"\nNew angle:", 0, &dragRotation, p);
    if (rc == RTCAN) return false;
    if (rc == RTNONE) {
      target = 0;
      return true;
    }
    if (rc == RTNORM) {
      // The same snapping as in the preview, so the angle taken is the one the user saw.
      target = snappedAngle(g_rotateBase, p);
      return true;
    }
    // What is left is typed text. It is read in the current angle units, and text that doesn't
    // convert brings the prompt back.
    wchar_t text[132] = L"";
    acedGetInput(text, 132);
    if (acdbAngToF(text, -1, &target) == RTNORM) return true;
  }
}

}  // namespace

// Entry for callers that already know the angles, in radians; the turn is target minus reference.
// It runs the bar pass alone, without the plain pass of KvRotate, and the caller still frees the
// set.
void RotateBars(ads_name ss, const ads_point base, const double reference, const double target) {
  Rotation r;
  r.kind = Rotation::Reference;
  r.reference = reference;
  r.target = target;
  rotateBars(ss, base, r);
}

void KvRotate() {
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return;
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  ads_point base;
  // From here on a cancel clears ok instead of returning, so that the selection set is still freed
  // at the end.
  bool ok = n > 0;
  while (ok) {
    acedInitGet(169, nullptr);
    const int rc = acedGetPoint(nullptr, L"\nBase point:", base);
    if (rc == RTNORM) break;
    if (rc == RTCAN || rc == RTNONE)
      ok = false;
    else
      acutPrintf(L"\nInvalid point.");
  }
  Rotation r;
  while (ok) {
    g_rotateBase[0] = base[0], g_rotateBase[1] = base[1], g_rotateBase[2] = base[2];
    acedInitGet(168, L"Reference ,_ R, REFERENCE");
    const int rc = acedDragGen(ss, L"\n<Rotation angle>/Reference:", 0, &dragRotation, r.point);
    if (rc == RTCAN) {
      ok = false;
      break;
    }
    // Enter alone is no answer here and asks again.
    if (rc == RTNONE) continue;
    if (rc == RTNORM) {
      r.kind = Rotation::Point;
      // Called for its effect on r.point, which goes to ROTATE as the second point; the returned
      // angle is not needed.
      snappedAngle(base, r.point);
      break;
    }
    wchar_t text[132] = L"";
    acedGetInput(text, 132);
    if (text[0] == L'R' || text[0] == L'r') {
      r.kind = Rotation::Reference;
      acedInitGet(40, nullptr);
      const int got = acedGetAngle(base, L"\nReference angle <0.00000>:", &r.reference);
      if (got == RTNONE) r.reference = 0;
      // A cancel at either of the two prompts gives up the whole rotation, so nothing has been
      // turned by then.
      ok = (got == RTNORM || got == RTNONE) && askNewAngle(ss, r.target);
      break;
    }
    if (text[0] && acdbAngToF(text, -1, &r.angle) == RTNORM) {
      r.kind = Rotation::Angle;
      break;
    }
    acutPrintf(L"\nRequires valid numeric angle, second point, or option keyword.");
  }
  if (ok) {
    // The plain pass, then the bars with their families.
    for (const Name& p : [&] {
           std::vector<Name> all;
           for (Adesk::Int32 i = 0; i < n; ++i) {
             ads_name e;
             if (acedSSName(ss, i, e) == RTNORM) all.emplace_back(e[0], e[1]);
           }
           return all;
         }()) {
      ads_name e = {p.first, p.second};
      // Bars and their family are left to rotateBars below; turning them here as well would rotate
      // them twice.
      if (!IsBarRelatedEntity(e)) rotateOne(e, base, r, -1);
    }
    rotateBars(ss, base, r);
  }
  acedSSFree(ss);
}

int KvRotateForRezuvid(resbuf* args) {
  if (!args || args->restype != RTENAME) {
    acutPrintf(L"\nParametro (0) invalido em RotateBarraHor.");
    return RTNORM;
  }
  ads_name bar = {args->resval.rlname[0], args->resval.rlname[1]};
  AcGePoint3d start, end;
  if (IsMemberEntity(bar)) {
    AcDbObjectId id;
    KvObject* m = nullptr;
    if (acdbGetObjectId(id, bar) != Acad::eOk || acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk)
      return RTNORM;
    m->StartPoint(start);
    m->endPoint(end);
    // Closed before the rotation starts, because ROTATE has to open the same object for write.
    m->close();
  } else {
    resbuf r10, r11;
    if (!GetEntityGroup(bar, 10, &r10) || !GetEntityGroup(bar, 11, &r11)) return RTNORM;
    start.set(r10.resval.rpoint[0], r10.resval.rpoint[1], r10.resval.rpoint[2]);
    end.set(r11.resval.rpoint[0], r11.resval.rpoint[1], r11.resval.rpoint[2]);
  }
  // Going from the lower end to the higher one puts the angle between 0 and pi. The lower end is
  // also the base, so it stays where it is.
  const AcGePoint3d& low = end.y > start.y ? start : end;
  const AcGePoint3d& high = end.y > start.y ? end : start;
  double a = std::atan2(high.y - low.y, high.x - low.x);
  if (a < 0) a += 2 * kPi;
  // A bar within 0.001 radian of horizontal is left alone, and so is one whose ends coincide, as
  // its angle is 0.
  if (a < 0.001 || std::fabs(a - 3.14159265359) < 0.001) return RTNORM;
  ads_name ss;
  if (acedSSAdd(bar, nullptr, ss) != RTNORM) return RTNORM;
  const ads_point base = {low.x, low.y, low.z};
  // Turning by 2pi - a equals turning back by a. A bar at 45 degrees turns by 315, which brings
  // its higher end level with the lower one.
  RotateBars(ss, base, 0.0, 6.28318530718 - a);
  acedSSFree(ss);
  return RTNORM;
}
