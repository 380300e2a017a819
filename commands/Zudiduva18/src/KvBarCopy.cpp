// Copy, move, erase and explode that keep a bar and its family together: plain entities go to
// the platform's command one at a time, then each bar the selection touches is edited with its
// outline lines, closing lines, hole symbols and axes, and every copy is re-pointed at its new
// bar.
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "KvSelectionSets.h"
#include "KvBarCommands.h"
#include "KvObjects18/object/KvObject.h"
#include "Zudiduva18/KvBarraHelpers.h"
#include "KvObjects18/drawing/KvBarraXData.h"
#include "db/AcDbEntity.h"
#include "db/EntityLists.h"
#include "ed/AcEdJig.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"

using namespace kvsets;

namespace XD = KvBarraXData;

namespace {

// A handle prints as at most 16 hex digits; the extra character holds the terminator.
constexpr int kHandleSize = 17;

// The drag callback receives only a point and a matrix, so the base reaches it through this
// variable, which dragSecond sets before each drag.
ads_point g_dragBase = {0, 0, 0};
// Name of the bar copy CopyBars made last. KvCopyForRezuvid zeroes it before copying and reads it
// afterwards; two zeros mean that no copy was made.
ads_name g_lastCopy = {0, 0};

}  // namespace

// Opens the entity just to test its class. It must be closed before returning, because the callers
// go on to run commands on it. An entity that can't be opened counts as no member.
bool IsMemberEntity(ads_name ent) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
  const bool member = e->isKindOf(KvObject::desc());
  e->close();
  return member;
}

// Decides what the plain passes leave out. It accepts more than GatherBars, which starts from
// kBarra or kElevacao data: an entity whose only bar data is, say, kFurosBarra is skipped by the
// plain pass and does not bring in its bar either.
bool IsBarRelatedEntity(ads_name ent) {
  for (const wchar_t* app :
       {XD::kBarra, XD::kDependente, XD::kFechaBarra, XD::kFurosBarra, XD::kEixoFuros,
        XD::kElevacao, XD::kFechaAntigo, XD::kDependenteAntigo})
    if (HasXDataOrIsKvObject(ent, app)) return true;
  return false;
}

namespace {

// Selects, from the whole drawing, the entities carrying every application named.
void selectWith(std::initializer_list<const wchar_t*> apps, ads_name ss) {
  // The list is built by hand because the number of names varies: one -3 node, then a 1001 node
  // per name hung on the tail. A bar's handle also serves as an application name, so
  // {XD::kFechaBarra, h} finds the closing lines of that one bar.
  resbuf* filter = acutBuildList(-3, 0);
  resbuf* t = filter;
  for (const wchar_t* app : apps) {
    t->rbnext = acutBuildList(1001, app, 0);
    t = t->rbnext;
  }
  // A failed search gives a zero name, which callers can tell from a real set.
  if (acedSSGet(L"X", nullptr, nullptr, filter, ss) != RTNORM) ss[0] = ss[1] = 0;
  acutRelRb(filter);
}

bool lastEntity(ads_name e) { return acdbEntLast(e) == RTNORM; }

// The entity the last host command made: false when it made none.
bool newEntity(const ads_name before, bool hadBefore, ads_name after) {
  // Commands don't report what they made, so the last entity is compared with the one noted before
  // the command. When the drawing was empty, before holds nothing usable and whatever is last now
  // is new.
  if (!lastEntity(after)) return false;
  return !hadBefore || before[0] != after[0] || before[1] != after[1];
}

}  // namespace

void GatherBars(const ads_name ss, ads_name bars) {
  // Starts with an empty set, so the caller gets one to free even when no bar is found.
  acedSSAdd(nullptr, nullptr, bars);
  std::vector<Name> all;
  appendNames(ss, all);
  for (const auto& p : all) {
    ads_name e;
    toName(p, e);
    if (!HasXDataOrIsKvObject(e, XD::kBarra) && !HasXDataOrIsKvObject(e, XD::kElevacao)) continue;
    wchar_t h[kHandleSize] = L"";
    if (!GetBarraHandle(e, h) || !h[0]) continue;
    // The handle leads from the picked entity to its bar, which may be another entity. A handle
    // that no longer resolves is skipped.
    ads_name bar;
    if (acdbHandEnt(h, bar) != RTNORM) continue;
    // Two picked entities that name the same bar must yield it once, or the bar would be copied or
    // moved twice.
    if (acedSSMemb(bar, bars) != RTNORM) acedSSAdd(bar, bars, bars);
  }
}

std::vector<Name> GatheredBars(const ads_name ss) {
  ads_name bars;
  GatherBars(ss, bars);
  return takeNames(bars);
}

namespace {

// A variable that can't be read, or isn't a short, counts as ortho off.
int orthoMode() {
  resbuf rb;
  if (acedGetVar(L"ORTHOMODE", &rb) != RTNORM || rb.restype != RTSHORT) return 0;
  return rb.resval.rint;
}

// Under ORTHOMODE the point keeps the base's y unless it lies further off in y than in x.
void square(const ads_point base, ads_point p) {
  // From base (0,0), the point (5,3) becomes (5,0) and (3,5) becomes (0,5); the tie (4,4) goes to
  // (4,0). The z is left as it is.
  if (orthoMode() != 1) return;
  const double dx = std::fabs(p[0] - base[0]), dy = std::fabs(p[1] - base[1]);
  if (dy <= dx)
    p[1] = base[1];
  else
    p[0] = base[0];
}

// Builds the preview's translation in the fourth column. With base (10,0,0), ortho on and the
// cursor at (14,1,0), the point is squared to (14,0,0) and the column holds 4, 0, 0. RTNORM tells
// the platform to apply the matrix.
int dragDisplacement(ads_point pt, ads_matrix mt) {
  double m[16];
  SetIdentityMatrix(m);
  ads_point p = {pt[0], pt[1], pt[2]};
  square(g_dragBase, p);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) mt[r][c] = m[r * 4 + c];
  for (int i = 0; i < 3; ++i) mt[i][3] = p[i] - g_dragBase[i];
  return RTNORM;
}

int dragSecond(const ads_name ss, const ads_point base, ads_point second) {
  // Must come before the drag, since dragDisplacement measures from it.
  g_dragBase[0] = base[0], g_dragBase[1] = base[1], g_dragBase[2] = base[2];
  acedInitGet(40, nullptr);
  const int rc = acedDragGen(ss, L"Second point of displacement: ", 0, &dragDisplacement, second);
  // The callback squares its own copy of the point, so the one returned here is still raw. Without
  // this step the result would land away from the preview under ortho.
  if (rc == RTNORM) square(base, second);
  return rc;
}

void sendWithPoints(const wchar_t* command, const ads_name e, const ads_point base,
                    const ads_point second) {
  // The empty string ends the command's object selection, so the two points answer the prompts
  // after it.
  acedCommand(RTSTR, command, RTENAME, e, RTSTR, L"", RTPOINT, base, RTPOINT, second, 0);
}

void copyOne(const ads_name e, const ads_point base, const ads_point second) {
  sendWithPoints(L"_.COPY", e, base, second);
}

// Copies each entity of the set and hands the copy to repoint with the new handle.
void copyFamily(ads_name ss, const ads_point base, const ads_point second, const wchar_t* h,
                const wchar_t* oldHandle, void (*repoint)(ads_name, const wchar_t*)) {
  // Entities are copied one at a time because newEntity can identify just the last one made; a
  // single command for the whole set would leave the other copies unknown.
  std::vector<Name> all;
  appendNames(ss, all);
  for (const auto& p : all) {
    ads_name e, before, copy;
    toName(p, e);
    const bool had = lastEntity(before);
    copyOne(e, base, second);
    // Without this test a failed copy would re-point whatever entity happened to be last.
    if (!newEntity(before, had, copy)) continue;
    repoint(copy, h);
    // A copy brings along the application named by the old handle. Left on, a later selectWith on
    // that handle would take the copy for family of the old bar. Outline lines pass null and rely
    // on repoint alone.
    if (oldHandle) RemoveXDataApp(oldHandle, copy);
  }
}

// The plain pass: every plain entity goes to the command on its own.
void plainPass(const ads_name ss, const wchar_t* command, const ads_point base,
               const ads_point second, bool sections) {
  std::vector<Name> all;
  appendNames(ss, all);
  for (const auto& p : all) {
    ads_name e;
    toName(p, e);
    // With sections true, an entity IsSecaoEntity accepts goes through in spite of its bar data.
    // KvCopy asks for this, KvMove does not.
    if (IsBarRelatedEntity(e) && !(sections && IsSecaoEntity(e))) continue;
    sendWithPoints(command, e, base, second);
  }
}

// On true the caller owns the set and must free it; on false there is nothing to free.
bool selectObjects(ads_name ss) {
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return false;
  if (lengthOf(ss) == 0) {
    freeSet(ss);
    return false;
  }
  return true;
}

// Moving keeps handles, so nothing needs re-pointing and the family can go to one command as a
// set, unlike in copyFamily.
void moveBars(const ads_name ss, const ads_point base, const ads_point second) {
  const std::vector<Name> all = GatheredBars(ss);
  for (const auto& p : all) {
    ads_name bar;
    toName(p, bar);
    sendWithPoints(L"_.MOVE", bar, base, second);
    if (IsMemberEntity(bar)) continue;
    wchar_t h[kHandleSize] = L"";
    if (!GetBarraHandle(bar, h)) continue;
    ads_name family = {0, 0};
    // Finds whatever carries the bar's handle as an application name, whether or not the user
    // picked it.
    selectWith({h}, family);
    if (lengthOf(family) > 0)
      acedCommand(RTSTR, L"_.MOVE", RTPICKS, family, RTSTR, L"", RTPOINT, base, RTPOINT, second, 0);
    freeSet(family);
  }
}

bool isOneOf(const wchar_t* type, std::initializer_list<const wchar_t*> types) {
  for (const wchar_t* t : types)
    if (std::wcscmp(type, t) == 0) return true;
  return false;
}

// The suite's bar data taken off an entity of an exploded bar; other applications' data stays.
void removeBarData(ads_name e, const wchar_t* h) {
  // The last entry, h, is the application named by the bar's own handle; the others are fixed
  // names shared by all bars.
  for (const wchar_t* app :
       {XD::kBarra, XD::kElevacao, XD::kFechaBarra, XD::kFechaAntigo, XD::kFurosBarra,
        XD::kEixoFuros, XD::kDependente, XD::kDependenteAntigo, h})
    RemoveXDataApp(app, e);
}

// Takes over the set and frees it. The names were read out first and stay usable without it.
void removeBarDataOfSet(ads_name ss, const wchar_t* h) {
  std::vector<Name> all;
  appendNames(ss, all);
  freeSet(ss);
  for (const auto& p : all) {
    ads_name e;
    toName(p, e);
    removeBarData(e, h);
  }
}

// Sends no command: the entities stay where they are and merely lose the data that tied them
// together.
void explodeLineBar(ads_name bar) {
  wchar_t h[kHandleSize] = L"";
  if (!GetBarraHandle(bar, h)) return;
  // The family is found by the data about to be removed, so every set is taken first.
  ads_name lines = {0, 0}, closing = {0, 0}, oldClosing = {0, 0}, holes = {0, 0}, axes = {0, 0};
  SelLinhasBarra(h, lines);
  selectWith({XD::kFechaBarra, h}, closing);
  selectWith({XD::kFechaAntigo, h}, oldClosing);
  const bool hasHoles = SelFurosBarra(h, holes) != 0;
  if (hasHoles) SelEixoFuros(h, axes);
  removeBarData(bar, h);
  removeBarDataOfSet(lines, h);
  removeBarDataOfSet(closing, h);
  removeBarDataOfSet(oldClosing, h);
  removeBarDataOfSet(holes, h);
  removeBarDataOfSet(axes, h);
}

}  // namespace

void CopyBars(ads_name ss, const ads_point base, const ads_point second) {
  // The bars are listed before the first copy, so new bars are not picked up by the loop.
  const std::vector<Name> all = GatheredBars(ss);
  for (const auto& p : all) {
    ads_name bar, before, copy;
    toName(p, bar);
    const bool had = lastEntity(before);
    copyOne(bar, base, second);
    // Without a new bar there is nothing to re-point the family at.
    if (!newEntity(before, had, copy)) continue;
    // Set before the member test, so copies of members are reported too. With several bars the
    // last copy wins.
    g_lastCopy[0] = copy[0], g_lastCopy[1] = copy[1];
    if (IsMemberEntity(bar)) continue;
    wchar_t h[kHandleSize] = L"", old[kHandleSize] = L"";
    // From here h is the new bar's handle, to be written on the copies, and old is the source's,
    // used to find its family.
    if (!GetBarraHandle(copy, h) || !GetBarraHandle(bar, old)) continue;
    ads_name lines = {0, 0};
    SelLinhasBarra(old, lines);
    copyFamily(lines, base, second, h, nullptr, &RepointLinhaBarra);
    freeSet(lines);
    // Closing lines don't go through copyFamily; the helper gets both handles, new one first, once
    // the outline copies point at the new bar.
    CopiaFechaBarra(h, old);
    ads_name holes = {0, 0};
    if (SelFurosBarra(old, holes)) {
      copyFamily(holes, base, second, h, old, &RepointFuroBarra);
      ads_name axes = {0, 0};
      SelEixoFuros(old, axes);
      copyFamily(axes, base, second, h, old, &RepointEixoFuros);
      freeSet(axes);
    }
    freeSet(holes);
  }
}

void ErasePlainEntities(ads_name ss) {
  std::vector<Name> all;
  // The loop takes entities out of ss, so it runs over names read beforehand.
  appendNames(ss, all);
  for (const auto& p : all) {
    ads_name e;
    toName(p, e);
    if (IsBarRelatedEntity(e)) continue;
    // Taken out before it is erased, so EraseBars, which reads the same set next, never meets an
    // erased entity.
    acedSSDel(e, ss);
    acedCommand(RTSTR, L"_.ERASE", RTENAME, e, RTSTR, L"", 0);
  }
}

void EraseBars(ads_name ss) {
  const std::vector<Name> all = GatheredBars(ss);
  for (const auto& p : all) {
    ads_name bar;
    toName(p, bar);
    // A member has no family to collect, so it is erased directly as an open object.
    if (IsMemberEntity(bar)) {
      AcDbObjectId id;
      AcDbEntity* e = nullptr;
      if (acdbGetObjectId(id, bar) != Acad::eOk ||
          acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk)
        continue;
      e->erase();
      e->close();
      continue;
    }
    wchar_t h[kHandleSize] = L"";
    if (!GetBarraHandle(bar, h)) continue;
    ads_name family = {0, 0};
    selectWith({h}, family);
    // The bar is added to what its handle finds so that one command erases everything. With no
    // family there is no set to add to, and a null set makes acedSSAdd create one.
    if (family[0] || family[1])
      acedSSAdd(bar, family, family);
    else
      acedSSAdd(bar, nullptr, family);
    acedCommand(RTSTR, L"_.ERASE", RTPICKS, family, RTSTR, L"", 0);
    freeSet(family);
  }
}

void KvCopy() {
  ads_name ss;
  if (!selectObjects(ss)) return;
  bool multiple = false;
  ads_point base;
  for (;;) {
    if (multiple)
      acedInitGet(168, nullptr);
    else
      acedInitGet(169, L"Multiple ,_ M, MULTIPLE");
    const int rc = acedGetPoint(
        nullptr, multiple ? L"Base Point: " : L"\n<Base point or displacement>/Multiple: ", base);
    if (rc == RTNORM) break;
    if (rc != RTKWORD) {
      freeSet(ss);
      return;
    }
    wchar_t kw[64] = L"";
    acedGetInput(kw, 64);
    // An empty keyword switches the multiple mode just as M does; the prompt is then asked again.
    if (kw[0] == L'\0' || kw[0] == L'M' || kw[0] == L'm')
      multiple = !multiple;
    else
      acutPrintf(L"\nPoint or option keyword required.");
  }
  SetLastPoint(base);
  // Each round copies the original selection from the same base, not the previous copies. In
  // multiple mode the loop ends when the drag returns something other than a point.
  for (;;) {
    ads_point second;
    if (dragSecond(ss, base, second) != RTNORM) break;
    plainPass(ss, L"_.COPY", base, second, true);
    CopyBars(ss, base, second);
    if (!multiple) break;
  }
  freeSet(ss);
}

void KvMove() {
  ads_name ss;
  if (!selectObjects(ss)) return;
  ads_point base, second;
  acedInitGet(40, nullptr);
  if (acedGetPoint(nullptr, L"\nBase point or displacement: ", base) != RTNORM) {
    freeSet(ss);
    return;
  }
  SetLastPoint(base);
  // A cancelled drag leaves the drawing untouched.
  if (dragSecond(ss, base, second) == RTNORM) {
    plainPass(ss, L"_.MOVE", base, second, false);
    moveBars(ss, base, second);
  }
  freeSet(ss);
}

void KvErase() {
  ads_name ss;
  if (!selectObjects(ss)) return;
  // Goes first because it leaves just the bar-related entities in the set for EraseBars.
  ErasePlainEntities(ss);
  EraseBars(ss);
  freeSet(ss);
}

void KvExplode() {
  ads_name ss;
  if (!selectObjects(ss)) return;
  std::vector<Name> all;
  appendNames(ss, all);
  for (const auto& p : all) {
    ads_name e;
    toName(p, e);
    if (IsBarRelatedEntity(e)) continue;
    resbuf type;
    if (!GetEntityGroup(e, 0, &type)) continue;
    const std::wstring t = type.resval.rstring ? type.resval.rstring : L"";
    // The string was allocated for the caller, so it is freed once copied into t.
    std::free(type.resval.rstring);
    // These simple types have nothing to break into. They stay in the set, where GatherBars passes
    // over them for want of bar data.
    if (isOneOf(t.c_str(), {L"LINE", L"RAY", L"XLINE", L"ARC", L"CIRCLE", L"SPLINE", L"ELLIPSE",
                            L"POINT", L"TEXT", L"SOLID"}))
      continue;
    acedCommand(RTSTR, L"_.EXPLODE", RTENAME, e, 0);
    acedSSDel(e, ss);
  }
  if (lengthOf(ss) > 0) {
    const std::vector<Name> found = GatheredBars(ss);
    for (const auto& p : found) {
      ads_name bar;
      toName(p, bar);
      // A member is exploded by the platform, while a line bar just loses its data.
      if (IsMemberEntity(bar))
        acedCommand(RTSTR, L"_.EXPLODE", RTENAME, bar, 0);
      else
        explodeLineBar(bar);
    }
  }
  freeSet(ss);
}

int KvCopyForRezuvid(resbuf* args) {
  // A call copies afresh: a name from an earlier call is never handed back.
  g_lastCopy[0] = g_lastCopy[1] = 0;
  const auto isPoint = [](const resbuf* rb) {
    return rb && (rb->restype == RTPOINT || rb->restype == RT3DPOINT);
  };
  const wchar_t* bad = nullptr;
  // The order of the tests matters: each looks one node further and is reached only when the nodes
  // before it were good, so a short list is never followed past its end.
  if (!args)
    bad = L"0";
  else if (args->restype != RTPICKS)
    bad = L"1";
  else if (!isPoint(args->rbnext))
    bad = L"2";
  else if (!isPoint(args->rbnext->rbnext))
    bad = L"3";
  if (bad) {
    acutPrintf(L"\nParametro (%ls) invalido em CopyForRezuvid.", bad);
    return RTNORM;
  }
  // The set belongs to the LISP caller and is not freed here.
  ads_name ss = {args->resval.rlname[0], args->resval.rlname[1]};
  const resbuf* b = args->rbnext;
  const resbuf* s = b->rbnext;
  ads_point base = {b->resval.rpoint[0], b->resval.rpoint[1],
                    b->restype == RT3DPOINT ? b->resval.rpoint[2] : 0.0};
  ads_point second = {s->resval.rpoint[0], s->resval.rpoint[1],
                      s->restype == RT3DPOINT ? s->resval.rpoint[2] : 0.0};
  CopyBars(ss, base, second);
  // Returns the name of the last copy, even when several bars were copied, or nil when there was
  // none.
  if (g_lastCopy[0] || g_lastCopy[1])
    acedRetName(g_lastCopy, RTENAME);
  else
    acedRetNil();
  return RTNORM;
}

int KvEraseBarra(resbuf* args) {
  if (!args || args->restype != RTPICKS) {
    acutPrintf(L"\nParametro [0] invalido em EraseBarra.");
    return RTNORM;
  }
  ads_name ss = {args->resval.rlname[0], args->resval.rlname[1]};
  // Plain entities are erased as well, and they leave the caller's own set.
  ErasePlainEntities(ss);
  EraseBars(ss);
  return RTNORM;
}
