// STRETCH and GRIPDRAG: the two ways a user reshapes entities through their own stretch and
// grip points. STRETCH moves what lies wholly inside its crossing windows and hands every other
// entity the indices of its stretch points inside them; GRIPDRAG is how a script drags grips,
// naming them by their numbers in the entity's grip list.
#include <algorithm>
#include <cmath>
#include <cwctype>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostInput.h"
#include "ed/src/SelectionState.h"
#include "win/Crt.h"

namespace kved::host {

namespace {

using Polygon = std::vector<AcGePoint3d>;

// A layer record that cannot be opened counts as not locked. The record is closed again before the
// answer is returned, and the entity itself stays open for the caller to close.
bool lockedLayer(AcDbEntity* ent) {
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, ent->layerId(), AcDb::kForRead) != Acad::eOk) return false;
  const bool locked = layer->isLocked();
  layer->close();
  return locked;
}

// In the XY plane, on the boundary included.
bool inside(const Polygon& poly, const AcGePoint3d& p) {
  // The slack for points on the boundary, in drawing units. The distance test below also scales it
  // with the edge's size, because the cross product grows with the length of the edge.
  const double eps = 1e-9;
  bool in = false;
  // j trails i by one vertex and starts at the last, so the edge that closes the polygon is tested
  // too. An empty polygon never enters the loop and holds no point.
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const AcGePoint3d& a = poly[i];
    const AcGePoint3d& b = poly[j];
    // Zero when p lies on the infinite line through a and b. The range tests that follow keep only
    // the part between the two ends.
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (std::fabs(cross) <= eps * (1.0 + std::fabs(b.x - a.x) + std::fabs(b.y - a.y)) &&
        p.x >= std::min(a.x, b.x) - eps && p.x <= std::max(a.x, b.x) + eps &&
        p.y >= std::min(a.y, b.y) - eps && p.y <= std::max(a.y, b.y) + eps)
      return true;
    // Even-odd count of the edges crossed by a ray going towards larger X. In a square from 0,0 to
    // 10,10 the point 4,5 crosses only the edge at x = 10, so in flips once and ends true. A
    // horizontal edge fails the first comparison, which also keeps the division from meeting a
    // zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// The windows act as a union, so the corners of one entity may lie in different windows and still
// all count as inside.
bool insideAny(const std::vector<Polygon>& windows, const AcGePoint3d& p) {
  for (const Polygon& w : windows)
    if (inside(w, p)) return true;
  return false;
}

std::wstring number(double v) { return kvwin::formatW(L"%.10g", v); }

std::wstring pointText(const AcGePoint3d& p) {
  return number(p.x) + L"," + number(p.y) + L"," + number(p.z);
}

// Base and second point in the UCS; the displacement in the world.
AcGeVector3d askShift() {
  std::wstring kw;
  AcGePoint3d base, second;
  if (askPoint(L"\nSpecify base point: ", nullptr, nullptr, base, kw) != Got::Value)
    throw HostCancelled{};
  if (askPoint(L"\nSpecify second point: ", &base, nullptr, second, kw, RSG_DASH) != Got::Value)
    throw HostCancelled{};
  // Each point goes to the world before the subtraction, so the UCS origin cancels out and its
  // rotation stays. In a UCS turned 90 degrees about Z, a move from 0,0 to 5,0 becomes 0,5,0 in
  // the world.
  return toWorld(second) - toWorld(base);
}

// Whole: moved by transformBy. Partly: its stretch points inside the windows move.
enum class Stretched { Nothing, Whole, Partly, Failed };

// The entity is open for write from here on, so each way out has to close it. Failed covers an
// entity that cannot be opened, a locked layer and an edit the entity refuses; Nothing means that
// no window caught it.
Stretched stretchOne(const AcDbObjectId& id, const std::vector<Polygon>& windows,
                     const AcGeVector3d& shift) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk) return Stretched::Failed;
  if (lockedLayer(ent)) {
    ent->close();
    return Stretched::Failed;
  }
  AcGePoint3dArray points;
  ent->getStretchPoints(points);
  AcDbIntArray caught;
  for (int i = 0; i < points.length(); ++i)
    if (insideAny(windows, points[i])) caught.append(i);
  // Wholly inside: its extents, or without extents every stretch point.
  AcDbExtents box;
  // The test for no points is needed because 0 caught of 0 would otherwise count as wholly inside.
  bool whole = !points.isEmpty() && caught.length() == points.length();
  // Extents, when there are any, replace the answer from the stretch points. For a line from 0,0
  // to 10,0 and a window over x 5 to 15, the corners at x = 0 are outside, so the line is not
  // whole and only points caught at its right end move.
  if (ent->getGeomExtents(box) == Acad::eOk) {
    const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
    whole = true;
    for (const AcGePoint3d& c :
         {lo, AcGePoint3d(hi.x, lo.y, lo.z), hi, AcGePoint3d(lo.x, hi.y, lo.z)})
      whole = whole && insideAny(windows, c);
  }
  Stretched result = Stretched::Nothing;
  if (whole) {
    // Moving the entire entity does not depend on the caught indices, so one with extents inside
    // the windows moves even if it offers no stretch points.
    result = ent->transformBy(AcGeMatrix3d::translation(shift)) == Acad::eOk ? Stretched::Whole
                                                                             : Stretched::Failed;
  } else if (!caught.isEmpty()) {
    result = ent->moveStretchPointsAt(caught, shift) == Acad::eOk ? Stretched::Partly
                                                                  : Stretched::Failed;
  }
  ent->close();
  return result;
}

// Grip numbers as typed: separated by commas or spaces. False for anything else.
bool parseGrips(const std::wstring& text, AcDbIntArray& grips) {
  std::wstring word;
  // Ends the current word. An empty word is accepted, so "0, 1" with both a comma and a space
  // between the numbers still reads as 0 and 1.
  auto flush = [&]() {
    if (word.empty()) return true;
    for (wchar_t c : word)
      if (!std::iswdigit(c)) return false;
    grips.append(static_cast<int>(std::wcstol(word.c_str(), nullptr, 10)));
    word.clear();
    return true;
  };
  for (wchar_t c : text) {
    if (c == L',' || c == L' ' || c == L'\t') {
      if (!flush()) return false;
    } else {
      word += c;
    }
  }
  // The last word has no separator after it and is flushed here, before the count is looked at.
  // Text of separators alone gives no numbers and is refused, and so is "-1", as the minus sign is
  // not a digit.
  return flush() && !grips.isEmpty();
}

}  // namespace

void stretchCmd() {
  if (fromArguments()) {
    say(L"STRETCH takes its crossing window from the user only.");
    throw HostRefused{};
  }
  say(L"Select objects to stretch by crossing-window or crossing-polygon...");
  SelectOptions options;
  ads_name ss;
  const int rc = selectObjects(options, ss);
  if (rc == RTCAN) throw HostCancelled{};
  if (rc != RTNORM) return;
  AcDbObjectIdArray ids;
  selectionSetIds(ss, ids);
  // Both the ids and the windows are read before the set is freed, because ss names nothing after
  // that.
  const std::vector<Polygon> windows = detail::selectionWindows(ss);
  acedSSFree(ss);
  if (windows.empty()) {
    say(L"Select objects with a crossing window to stretch them.");
    return;
  }
  // Asked once for the whole selection and before any entity is opened, so a cancel here leaves
  // the drawing unchanged.
  const AcGeVector3d shift = askShift();
  int failed = 0;
  for (int i = 0; i < ids.length(); ++i)
    if (stretchOne(ids[i], windows, shift) == Stretched::Failed) ++failed;
  if (failed == 1) say(L"1 object could not be stretched.");
  if (failed > 1) say(std::to_wstring(failed) + L" objects could not be stretched.");
}

void gripDragCmd() {
  const AcDbObjectId id = askEntity(L"\nSelect object: ");
  // The points are copied out and the entity is closed before the prompts, so it is not held open
  // while the user answers. The copy serves both the "?" list and the range check.
  AcGePoint3dArray grips;
  {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) throw HostRefused{};
    AcDbIntArray modes, geomIds;
    ent->getGripPoints(grips, modes, geomIds);
    ent->close();
  }
  AcDbIntArray chosen;
  for (;;) {
    const std::wstring text = askText(L"\nGrips to drag (numbers, ? to list): ");
    if (text.empty()) return;
    if (text == L"?") {
      for (int i = 0; i < grips.length(); ++i)
        say(L"Grip " + std::to_wstring(i) + L": " + pointText(grips[i]));
      if (grips.isEmpty()) say(L"The object has no grips.");
      continue;
    }
    // parseGrips appends, and it may have added numbers before it met a bad word: "0,x" leaves 0
    // behind. Each new answer therefore starts from an empty list.
    chosen.setLogicalLength(0);
    if (!parseGrips(text, chosen)) {
      say(L"Give grip numbers, as 0 or 0,1.");
      continue;
    }
    bool known = true;
    // Numbers run from 0 to the count less one: with 4 grips, "0,3" is accepted and "0,4" asks
    // again.
    for (int i = 0; i < chosen.length() && known; ++i) known = chosen[i] < grips.length();
    if (known) break;
    say(L"The object has " + std::to_wstring(grips.length()) + L" grips, numbered from 0.");
  }
  const AcGeVector3d shift = askShift();
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk) throw HostRefused{};
  if (lockedLayer(ent)) {
    ent->close();
    say(L"The object is on a locked layer.");
    return;
  }
  const Acad::ErrorStatus es = ent->moveGripPointsAt(chosen, shift);
  ent->close();
  if (es != Acad::eOk)
    say(L"The grips could not be moved (error " + std::to_wstring(static_cast<int>(es)) + L").");
}

}  // namespace kved::host
