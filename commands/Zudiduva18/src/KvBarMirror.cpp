// Mirror that keeps a bar and its family together: each image is a new bar whose family
// points at it, and with "Y" nothing of the old bar is left.
#include <cmath>
#include <utility>
#include <vector>

#include "KvSelectionSets.h"
#include "KvBarCommands.h"
#include "Zudiduva18/KvBarraHelpers.h"
#include "KvObjects18/drawing/KvBarraXData.h"
#include "db/EntityLists.h"
#include "ed/AcEdJig.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"

using namespace kvsets;

namespace XD = KvBarraXData;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kHandleSize = 17;

// First point of the mirror line, handed to dragReflection, which gets no such argument. KvMirror
// sets it before the drag.
ads_point g_mirrorBase = {0, 0, 0};

int orthoMode() {
  resbuf rb;
  if (acedGetVar(L"ORTHOMODE", &rb) != RTNORM || rb.restype != RTSHORT) return 0;
  return rb.resval.rint;
}

// Under ORTHOMODE the mirror line goes to the nearest quarter turn: the point keeps the first
// point's x for a vertical line, its y for a horizontal one.
void snap(const ads_point first, ads_point p) {
  if (orthoMode() != 1) return;
  // From (0,0), the point (10,2) lies at about 11 degrees, rounds to quarter 0 and becomes (10,0);
  // (2,10) rounds to quarter 1 and becomes (0,10).
  double a = std::atan2(p[1] - first[1], p[0] - first[0]);
  if (a < 0) a += 2 * kPi;
  // The remainder folds a full turn back to zero: 350 degrees is 3.9 quarters, rounds to 4 and
  // counts as 0, a horizontal line.
  const int quarter = static_cast<int>(std::lround(a / (kPi / 2))) % 4;
  if (quarter % 2 == 1)
    p[0] = first[0];
  else
    p[1] = first[1];
}

int dragReflection(ads_point pt, ads_matrix mt) {
  ads_point p = {pt[0], pt[1], pt[2]};
  snap(g_mirrorBase, p);
  double m[16];
  SetIdentityMatrix(m);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) mt[r][c] = m[r * 4 + c];
  const double dx = p[0] - g_mirrorBase[0], dy = p[1] - g_mirrorBase[1];
  // The slope below divides by dx, so a vertical line needs its own matrix. A cursor still on the
  // first point also ends up here.
  if (std::fabs(dx) < 1e-12) {
    // A vertical line: x' = 2 x1 - x.
    mt[0][0] = -1, mt[0][3] = 2 * g_mirrorBase[0];
    return RTNORM;
  }
  // Reflection across y = t x + b. For a line through (0,1) and (1,2), t = 1, b = 1 and d = 2,
  // giving x' = y - 1 and y' = x + 1, so (3,0) goes to (-1,4).
  const double t = dy / dx, b = g_mirrorBase[1] - t * g_mirrorBase[0], d = 1 + t * t;
  mt[0][0] = (1 - t * t) / d, mt[0][1] = 2 * t / d, mt[0][3] = -2 * b * t / d;
  mt[1][0] = 2 * t / d, mt[1][1] = (t * t - 1) / d, mt[1][3] = 2 * b / d;
  return RTNORM;
}

// The answer replies to the command's question about deleting the source, "Y" or "N".
void mirrorOne(const ads_name e, const ads_point p1, const ads_point p2, const wchar_t* answer) {
  acedCommand(RTSTR, L"_.MIRROR", RTENAME, e, RTSTR, L"", RTPOINT, p1, RTPOINT, p2, RTSTR, answer,
              0);
}

// Mirrors keeping the source, deletes the source when asked, and answers the image (false
// when the command made none).
bool mirrorImage(ads_name e, const ads_point p1, const ads_point p2, bool erase, ads_name image) {
  ads_name before;
  const bool had = acdbEntLast(before) == RTNORM;
  // Always keeps the source, so the image is a new entity that can be told from before; the source
  // is deleted separately.
  mirrorOne(e, p1, p2, L"N");
  if (erase) acdbEntDel(e);
  if (acdbEntLast(image) != RTNORM) return false;
  return !had || before[0] != image[0] || before[1] != image[1];
}

void mirrorFamily(ads_name ss, const ads_point p1, const ads_point p2, bool erase, const wchar_t* h,
                  const wchar_t* oldHandle, void (*repoint)(ads_name, const wchar_t*)) {
  // One entity per command, so that each image can be identified and re-pointed at h. The set is
  // freed at the end.
  for (const Name& n : namesOf(ss)) {
    ads_name e = {n.first, n.second}, image;
    if (!mirrorImage(e, p1, p2, erase, image)) continue;
    repoint(image, h);
    if (oldHandle) RemoveXDataApp(oldHandle, image);
  }
  freeSet(ss);
}

void closingLines(const wchar_t* h, ads_name ss) {
  ss[0] = ss[1] = 0;
  // Searched one application at a time, because a filter naming both would demand both on the same
  // entity.
  for (const wchar_t* app : {XD::kFechaBarra, XD::kFechaAntigo}) {
    resbuf* filter = acutBuildList(-3, 1001, app, 1001, h, 0);
    ads_name found;
    if (acedSSGet(L"X", nullptr, nullptr, filter, found) == RTNORM) {
      for (const Name& n : namesOf(found)) {
        ads_name e = {n.first, n.second};
        // The first hit creates the set and later ones join it, so ss stays zero when the bar has
        // no closing lines. Otherwise the caller must free it.
        if (ss[0] || ss[1])
          acedSSAdd(e, ss, ss);
        else
          acedSSAdd(e, nullptr, ss);
      }
      acedSSFree(found);
    }
    acutRelRb(filter);
  }
}

void mirrorBars(const ads_name ss, const ads_point p1, const ads_point p2, bool erase) {
  const std::vector<Name> all = GatheredBars(ss);
  for (const Name& n : all) {
    ads_name bar = {n.first, n.second};
    // A member has no family, so the command can handle the source itself through its answer.
    if (IsMemberEntity(bar)) {
      mirrorOne(bar, p1, p2, erase ? L"Y" : L"N");
      continue;
    }
    wchar_t old[kHandleSize] = L"", h[kHandleSize] = L"";
    if (!GetBarraHandle(bar, old)) continue;
    ads_name lines = {0, 0}, image;
    // The old handle and the outline are read before mirroring, which may delete the bar.
    SelLinhasBarra(old, lines);
    if (!mirrorImage(bar, p1, p2, erase, image) || !GetBarraHandle(image, h)) {
      freeSet(lines);
      continue;
    }
    mirrorFamily(lines, p1, p2, erase, h, nullptr, &RepointLinhaBarra);
    ads_name closing;
    // Closing lines are not mirrored. If the old bar had some, new ones are drawn from the image's
    // outline, and the old ones go only when the source does.
    closingLines(old, closing);
    if (closing[0] || closing[1]) {
      if (erase) acedCommand(RTSTR, L"_.ERASE", RTPICKS, closing, RTSTR, L"", 0);
      freeSet(closing);
      ads_name mirrored = {0, 0};
      // Works because mirrorFamily has already pointed the mirrored outline lines at h.
      SelLinhasBarra(h, mirrored);
      DesenhaFechaBarra(mirrored);
      freeSet(mirrored);
    }
    ads_name holes = {0, 0};
    if (SelFurosBarra(old, holes)) {
      mirrorFamily(holes, p1, p2, erase, h, old, &RepointFuroBarra);
      ads_name axes = {0, 0};
      // Axes are looked for only when the bar has holes.
      SelEixoFuros(old, axes);
      mirrorFamily(axes, p1, p2, erase, h, old, &RepointEixoFuros);
    }
    freeSet(holes);
  }
}

// A point, asked until one is given; false on cancel.
bool askPoint(const wchar_t* prompt, ads_point p) {
  // Anything but a point or a cancel, such as plain Enter, asks again.
  for (;;) {
    acedInitGet(169, nullptr);
    const int rc = acedGetPoint(nullptr, prompt, p);
    if (rc == RTNORM) return true;
    if (rc == RTCAN) return false;
  }
}

}  // namespace

void KvMirror() {
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return;
  ads_point p1, p2;
  bool ok = askPoint(L"First point of mirror line:", p1);
  if (ok) {
    SetLastPoint(p1);
    // Must be set before the drag starts, since the preview reflects about it.
    g_mirrorBase[0] = p1[0], g_mirrorBase[1] = p1[1], g_mirrorBase[2] = p1[2];
    for (;;) {
      acedInitGet(169, nullptr);
      const int rc = acedDragGen(ss, L"Second point: ", 0, &dragReflection, p2);
      if (rc == RTNORM) break;
      if (rc == RTCAN) {
        ok = false;
        break;
      }
    }
  }
  // The preview snapped its own copy of the point; the real one needs the same treatment for the
  // images to match it.
  if (ok) snap(p1, p2);
  bool erase = false;
  while (ok) {
    acedInitGet(169, L"NO YES,_ N Y, NO YES");
    wchar_t kw[64] = L"";
    const int rc = acedGetKword(L"\nDelete old objects? <N> ", kw, 64);
    // A cancel here still leaves the drawing as it was, since no mirroring has begun.
    if (rc == RTCAN) {
      ok = false;
      break;
    }
    // Enter or an empty word takes the default and keeps the old objects.
    if (rc == RTNONE || kw[0] == L'\0' || kw[0] == L'N' || kw[0] == L'n') break;
    if (kw[0] == L'Y' || kw[0] == L'y') {
      erase = true;
      break;
    }
    acutPrintf(L"\n Yes or No, please.");
  }
  if (ok) {
    // Plain entities go first, each on its own; whatever carries bar data is left to mirrorBars.
    for (const Name& n : namesOf(ss)) {
      ads_name e = {n.first, n.second};
      if (!IsBarRelatedEntity(e)) mirrorOne(e, p1, p2, erase ? L"Y" : L"N");
    }
    mirrorBars(ss, p1, p2, erase);
  }
  // Reached after a cancel too, so the set is freed either way.
  acedSSFree(ss);
}
