// Break that keeps a bar whole: the bar and each of its outline lines are broken across the
// same gap, the second pieces become a new bar, and each piece gets its own closing lines.
#include <cwchar>
#include <utility>
#include <vector>

#include "KvSelectionSets.h"
#include "KvBarCommands.h"
#include "Zudiduva18/KvBarraHelpers.h"
#include "KvObjects18/drawing/KvBarraXData.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "ge/AcGeLine2d.h"

using namespace kvsets;

namespace XD = KvBarraXData;

namespace {

constexpr int kHandleSize = 17;

bool ends(ads_name e, AcGePoint2d& a, AcGePoint2d& b) {
  resbuf r10, r11;
  if (!GetEntityGroup(e, 10, &r10) || !GetEntityGroup(e, 11, &r11)) return false;
  a.set(r10.resval.rpoint[0], r10.resval.rpoint[1]);
  b.set(r11.resval.rpoint[0], r11.resval.rpoint[1]);
  return true;
}

// Where the line through p across the direction meets the line (extended).
bool foot(ads_name line, const AcGePoint2d& p, const AcGeVector2d& across, ads_point f) {
  AcGePoint2d a, b;
  if (!ends(line, a, b) || a.isEqualTo(b)) return false;
  AcGePoint2d meet;
  if (!AcGeLine2d(p, p + across).intersectWith(AcGeLine2d(a, b), meet)) return false;
  f[0] = meet.x, f[1] = meet.y, f[2] = 0;
  return true;
}

// Breaks the line across the gap; the second piece it made, or false.
bool breakLine(ads_name line, const AcGePoint2d& p1, const AcGePoint2d& p2,
               const AcGeVector2d& across, ads_name piece) {
  ads_point f1, f2;
  if (!foot(line, p1, across, f1) || !foot(line, p2, across, f2)) return false;
  ads_name before;
  const bool had = acdbEntLast(before) == RTNORM;
  acedCommand(RTSTR, L"_.BREAK", RTENAME, line, RTPOINT, f1, RTPOINT, f2, 0);
  if (acdbEntLast(piece) != RTNORM) return false;
  return !had || before[0] != piece[0] || before[1] != piece[1];
}

// Erases the bar's closing lines: true when it had any.
bool eraseClosingLines(const wchar_t* h) {
  bool any = false;
  for (const wchar_t* app : {XD::kFechaBarra, XD::kFechaAntigo}) {
    resbuf* filter = acutBuildList(-3, 1001, app, 1001, h, 0);
    ads_name found;
    if (acedSSGet(L"X", nullptr, nullptr, filter, found) == RTNORM) {
      any = true;
      acedCommand(RTSTR, L"_.ERASE", RTPICKS, found, RTSTR, L"", 0);
      acedSSFree(found);
    }
    acutRelRb(filter);
  }
  return any;
}

void closeBar(const wchar_t* h) {
  ads_name lines = {0, 0};
  SelLinhasBarra(h, lines);
  DesenhaFechaBarra(lines);
  if (lines[0] || lines[1]) acedSSFree(lines);
}

// Which side of the gap the line lies on, along the direction: true beyond it.
bool beyond(ads_name line, const AcGePoint2d& origin, const AcGeVector2d& direction, double gap) {
  AcGePoint2d a, b;
  if (!ends(line, a, b)) return false;
  const AcGePoint2d mid(0.5 * (a.x + b.x), 0.5 * (a.y + b.y));
  return (mid - origin).dotProduct(direction) > gap;
}

void breakBar(ads_name picked, const AcGePoint2d& p1, const AcGePoint2d& p2) {
  const bool elevation = HasXDataOrIsKvObject(picked, XD::kElevacao) && !IsMemberEntity(picked);
  if (IsSecaoEntity(picked)) {
    acutPrintf(L"\nSecao nao pode ser quebrada.");
    return;
  }
  if (IsMemberEntity(picked)) {
    acutPrintf(L"\nEntidade nao pode ser quebrada.");
    return;
  }
  AcGePoint2d a, b;
  wchar_t old[kHandleSize] = L"", h[kHandleSize] = L"";
  ads_name bar;
  if (!ends(picked, a, b) || a.isEqualTo(b) || !GetBarraHandle(picked, old) ||
      acdbHandEnt(old, bar) != RTNORM)
    return;
  AcGeVector2d across = b - a;
  across.rotateBy(1.5707963267948966);
  ads_name lines = {0, 0}, piece;
  SelLinhasBarra(old, lines);
  if (!breakLine(bar, p1, p2, across, piece) || !GetBarraHandle(piece, h)) {
    takeNames(lines);
    return;
  }
  // The new bar's outline is the pieces on its side of the gap: for a line drawn the other
  // way round that is the piece that stayed the source.
  const AcGeVector2d direction = b - a;
  const double gap = 0.5 * ((p1 - a).dotProduct(direction) + (p2 - a).dotProduct(direction));
  const bool newBeyond = beyond(piece, a, direction, gap);
  for (const Name& n : takeNames(lines)) {
    ads_name line = {n.first, n.second}, second;
    if (!breakLine(line, p1, p2, across, second)) continue;
    if (beyond(second, a, direction, gap) == newBeyond)
      RepointLinhaBarra(second, h);
    else
      RepointLinhaBarra(line, h);
  }
  if (!elevation) ApagaFuracaoBarra(old);
  if (eraseClosingLines(old)) {
    closeBar(old);
    closeBar(h);
  }
}

}  // namespace

void KvBreak() {
  ads_name e;
  ads_point pick;
  for (;;) {
    const int rc = acedEntSel(L"\nSelect object:", e, pick);
    if (rc == RTNORM) break;
    resbuf err;
    if (rc == RTERROR && acedGetVar(L"ERRNO", &err) == RTNORM && err.restype == RTSHORT &&
        err.resval.rint == 7) {
      acutPrintf(L"No object found");
      continue;
    }
    return;
  }
  ads_point p1 = {pick[0], pick[1], pick[2]}, p2;
  for (;;) {
    acedInitGet(129, L"First, _ F, FIRST");
    const int rc = acedGetPoint(nullptr, L"\nEnter second point (or F for first point): ", p2);
    if (rc == RTNORM) break;
    if (rc != RTKWORD) return;
    wchar_t kw[64] = L"";
    acedGetInput(kw, 64);
    if (kw[0] == L'F' || kw[0] == L'f') {
      acedInitGet(1, nullptr);
      if (acedGetPoint(nullptr, L"\nEnter first point:", p1) != RTNORM) return;
      acedInitGet(1, nullptr);
      if (acedGetPoint(nullptr, L"\nEnter second point:", p2) != RTNORM) return;
      break;
    }
    acutPrintf(L"\nPoint or option keyword required.");
  }
  if (!HasXDataOrIsKvObject(e, XD::kBarra) && !HasXDataOrIsKvObject(e, XD::kElevacao)) {
    acedCommand(RTSTR, L"_.BREAK", RTENAME, e, RTPOINT, p1, RTPOINT, p2, 0);
    return;
  }
  breakBar(e, AcGePoint2d(p1[0], p1[1]), AcGePoint2d(p2[0], p2[1]));
}
