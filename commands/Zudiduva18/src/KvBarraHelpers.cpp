// The family of a bar: reading, selecting and re-pointing the extended entity data that ties
// outline lines, closing lines, hole symbols and hole axes to their bar.
#include "Zudiduva18/KvBarraHelpers.h"

#include <cstdlib>
#include <cwchar>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/drawing/KvBarraXData.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "KvSelectionSets.h"
#include "ge/AcGeLine2d.h"
#include "lisp/AdsLisp.h"

using namespace kvsets;

namespace XD = KvBarraXData;

namespace {

constexpr int kHandleSize = 17;

// The entity's data of one application (null when none); the caller frees it.
resbuf* xdataOf(ads_name ent, const wchar_t* app) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return nullptr;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  // A null application name asks for the data of every application on the entity, which
  // RemoveAllXData uses. The list begins with the 1001 item that names the application.
  resbuf* rb = e->xData(app);
  e->close();
  return rb;
}

// An entity that can't be opened counts as having no data.
bool hasXData(ads_name ent, const wchar_t* app) {
  resbuf* rb = xdataOf(ent, app);
  acutRelRb(rb);
  return rb != nullptr;
}

// setXData replaces the data of the applications named in the list and leaves the others alone.
// The name must be registered in the drawing first, which is why the writers call registerApp
// before this.
bool setXDataOf(ads_name ent, const resbuf* data) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return false;
  const bool ok = e->setXData(data) == Acad::eOk;
  e->close();
  return ok;
}

// Classes derived from KvObject count too. An entity that can't be opened is not a member.
bool isMember(ads_name ent) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
  const bool member = e->isKindOf(KvObject::desc());
  e->close();
  return member;
}

// The buffer must hold kHandleSize characters.
bool ownHandle(ads_name ent, wchar_t* handle) {
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
  id.handle().getIntoAsciiBuffer(handle, kHandleSize);
  return true;
}

// The outline application: KV_BARRA for a member or an entity carrying it, else KV_ELEV when
// it carries that.
const wchar_t* outlineApp(ads_name ent) {
  if (isMember(ent) || hasXData(ent, XD::kBarra)) return XD::kBarra;
  if (hasXData(ent, XD::kElevacao)) return XD::kElevacao;
  return XD::kBarra;
}

// The closing-line application chosen by a bar: KV_FECHA for an older bar that carries it and
// not FECHABARRA.
const wchar_t* closingApp(ads_name bar) {
  if (!isMember(bar) && hasXData(bar, XD::kFechaAntigo) && !hasXData(bar, XD::kFechaBarra))
    return XD::kFechaAntigo;
  return XD::kFechaBarra;
}

// The entity name is filled in on success, so callers look at it only after a true result.
bool entityOfHandle(const wchar_t* handle, ads_name ent) {
  return acdbHandEnt(handle, ent) == RTNORM;
}

bool registerApp(const wchar_t* app) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return false;
  AcDbRegAppTable* table = nullptr;
  if (db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk) return false;
  // Looking first makes a name that is already registered count as success. The table is closed
  // before acdbRegApp, which has to change it.
  const bool has = table->has(app);
  table->close();
  return has || acdbRegApp(app) == RTNORM;
}

// Gives the entity the record of the bar-handle application: 1001 H, "{", 1000 H, "}".
void writeHandleRecord(ads_name ent, const wchar_t* handle) {
  // The handle serves as an application name because selection filters match names, not the
  // strings inside the data. Without this record selectWith can't find the entity by its bar.
  resbuf* rb = acutBuildList(1001, handle, 1002, XD::kAbre, 1000, handle, 1002, XD::kFecha, 0);
  setXDataOf(ent, rb);
  acutRelRb(rb);
}

// The item of that index (from 0) of a list; null past its end.
resbuf* itemAt(resbuf* rb, int index) {
  for (int i = 0; rb && i < index; ++i) rb = rb->rbnext;
  return rb;
}

// The item must hold a string, allocated the way acutRelRb will free it. The old string goes
// first, so the text passed in must not be that same string.
void setText(resbuf* rb, const wchar_t* text) {
  std::free(rb->resval.rstring);
  rb->resval.rstring =
      static_cast<wchar_t*>(std::malloc((std::wcslen(text) + 1) * sizeof(wchar_t)));
  std::wcscpy(rb->resval.rstring, text);
}

// Selects, from the whole drawing, the entities carrying both applications.
int selectWith(const wchar_t* app, const wchar_t* handle, ads_name ss) {
  // Both names are in the filter: the handle picks the bar, the application picks the kind of
  // relative, such as outline lines or holes.
  resbuf* filter = acutBuildList(-3, 1001, app, 1001, handle, 0);
  const int rc = acedSSGet(L"X", nullptr, nullptr, filter, ss);
  acutRelRb(filter);
  // Finding nothing is also a failure of acedSSGet. The zeroed set lets callers ask for its length
  // without looking at the result.
  if (rc != RTNORM) ss[0] = ss[1] = 0;
  return rc;
}

// An empty set starts no command. The set itself is still the caller's to free.
void eraseSet(ads_name ss) {
  if (lengthOf(ss) > 0) acedCommand(RTSTR, L"_.ERASE", RTPICKS, ss, RTSTR, L"", 0);
}

// Groups 10 and 11 are the start and end of a line. An entity lacking either gives false: a
// circle, for example, has a 10 but no 11.
bool lineEnds(ads_name ent, AcGePoint3d& a, AcGePoint3d& b) {
  resbuf r10, r11;
  if (!GetEntityGroup(ent, 10, &r10) || !GetEntityGroup(ent, 11, &r11)) return false;
  a = AcGePoint3d(r10.resval.rpoint[0], r10.resval.rpoint[1], r10.resval.rpoint[2]);
  b = AcGePoint3d(r11.resval.rpoint[0], r11.resval.rpoint[1], r11.resval.rpoint[2]);
  return true;
}

// The line goes to the current layer, which DesenhaFechaBarra sets beforehand. The new entity is
// found as the last one in the drawing, so nothing else may be drawn between the command and that
// lookup.
void drawClosingLine(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* handle) {
  ads_point pa = {a.x, a.y, a.z}, pb = {b.x, b.y, b.z};
  acedCommand(RTSTR, L"_.LINE", RTPOINT, pa, RTPOINT, pb, RTSTR, L"", 0);
  ads_name last;
  if (acdbEntLast(last) == RTNORM) SetXDataFechaBarra(last, handle);
}

}  // namespace

// Takes the first string of the outline record, which on a family line is its bar's handle. With
// no string the result is RTERROR and the buffer is left untouched.
int GetXDataBarraHandle(ads_name ent, wchar_t* handle) {
  resbuf* rb = xdataOf(ent, outlineApp(ent));
  int rc = RTERROR;
  for (resbuf* p = rb; p; p = p->rbnext)
    if (p->restype == 1000 && p->resval.rstring) {
      std::wcsncpy(handle, p->resval.rstring, kHandleSize - 1);
      // wcsncpy adds no null when the text fills the space, so it is set by hand.
      handle[kHandleSize - 1] = L'\0';
      rc = RTNORM;
      break;
    }
  acutRelRb(rb);
  return rc;
}

// The outline record of a bar itself holds no string, while that of a family line names its bar in
// one. A record with any string is therefore not a bar, and neither is an entity without the
// record.
int IsBarra(ads_name ent) {
  resbuf* rb = xdataOf(ent, outlineApp(ent));
  if (!rb) return 0;
  int barra = 1;
  for (resbuf* p = rb; p; p = p->rbnext)
    if (p->restype == 1000) barra = 0;
  acutRelRb(rb);
  return barra;
}

int GetBarraHandle(ads_name ent, wchar_t* handle) {
  // A bar answers with its own handle, other entities with the one stored in their data. Members
  // are tested apart because they need not carry the record that IsBarra looks for.
  if (isMember(ent) || IsBarra(ent)) return ownHandle(ent, handle) ? 1 : 0;
  return GetXDataBarraHandle(ent, handle);
}

int HasXDataOrIsKvObject(ads_name ent, const wchar_t* app) {
  return isMember(ent) || hasXData(ent, app) ? 1 : 0;
}

void SelLinhasBarra(const wchar_t* handle, ads_name ss) { selectWith(XD::kBarra, handle, ss); }

// The answer comes from the length of the set, and a set that was found remains the caller's to
// free.
int SelFurosBarra(const wchar_t* handle, ads_name ss) {
  selectWith(XD::kFurosBarra, handle, ss);
  return lengthOf(ss) > 0 ? -1 : 0;
}

void SelEixoFuros(const wchar_t* handle, ads_name ss) { selectWith(XD::kEixoFuros, handle, ss); }

void EraseHoleAxes(const wchar_t* handle) {
  ads_name ss = {0, 0};
  SelEixoFuros(handle, ss);
  eraseSet(ss);
  freeSet(ss);
}

// Moves a line to another bar: the stored handle is replaced, the old handle's application is
// taken off so that searches for the old bar miss the line, and the new one is added. A record
// without a string just gains the new application.
void RepointLinhaBarra(ads_name ent, const wchar_t* handle) {
  const wchar_t* app = outlineApp(ent);
  resbuf* rb = xdataOf(ent, app);
  for (resbuf* p = rb; p; p = p->rbnext)
    if (p->restype == 1000 && p->resval.rstring) {
      // Copied now, because setText frees the string that is needed for the removal below.
      wchar_t old[kHandleSize];
      std::wcsncpy(old, p->resval.rstring, kHandleSize - 1);
      old[kHandleSize - 1] = L'\0';
      setText(p, handle);
      setXDataOf(ent, rb);
      RemoveXDataApp(old, ent);
      break;
    }
  acutRelRb(rb);
  if (!registerApp(handle)) return;
  // Written after the removal, so re-pointing to the same handle still ends with the record in
  // place.
  writeHandleRecord(ent, handle);
}

namespace {
// A hole symbol's or hole axis's record names its bar's handle in one item; the new handle's
// application is what callers rely on, so it may need registering.
void repointHandleItem(ads_name ent, const wchar_t* app, const wchar_t* handle) {
  if (resbuf* rb = xdataOf(ent, app)) {
    // The handle is expected at a fixed place in the record. A record that is too short, or has
    // another type there, is not rewritten, but the new handle's application is still added.
    if (resbuf* h = itemAt(rb, XD::kFamiliaHandle); h && h->restype == 1000) {
      setText(h, handle);
      setXDataOf(ent, rb);
    }
    acutRelRb(rb);
  }
  if (!registerApp(handle)) return;
  writeHandleRecord(ent, handle);
}
}  // namespace

void RepointFuroBarra(ads_name ent, const wchar_t* handle) {
  repointHandleItem(ent, XD::kFurosBarra, handle);
}

void RepointEixoFuros(ads_name ent, const wchar_t* handle) {
  repointHandleItem(ent, XD::kEixoFuros, handle);
}

void SetXDataFechaBarra(ads_name line, const wchar_t* handle) {
  ads_name bar;
  // The bar decides the application, so the lines drawn for an older bar match what
  // RefazFechaBarra will search for later. A handle that finds no entity gets FECHABARRA.
  const wchar_t* app = entityOfHandle(handle, bar) ? closingApp(bar) : XD::kFechaBarra;
  if (!registerApp(app)) return;
  resbuf* rb = acutBuildList(1001, app, 1002, XD::kAbre, 1000, handle, 1002, XD::kFecha, 0);
  setXDataOf(line, rb);
  acutRelRb(rb);
  if (hasXData(line, handle)) return;
  if (!registerApp(handle)) return;
  writeHandleRecord(line, handle);
}

// Compares the lines in pairs and keeps the two lying farthest apart, measured square to the first
// of the pair. For level lines at y 0, 10 and 100 the distances are 10, 100 and 90, so those at 0
// and 100 win. An empty set leaves both names unset.
void GetLinhasExtremas(ads_name ss, ads_name e1, ads_name e2) {
  const Adesk::Int32 n = lengthOf(ss);
  if (n == 0) return;
  // Both results start as the first entity, which is what a set with one line, or with lines on
  // top of each other, gives back.
  acedSSName(ss, 0, e1);
  acedSSName(ss, 0, e2);
  double largest = 0.0;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name li;
    AcGePoint3d p3, q3;
    if (acedSSName(ss, i, li) != RTNORM || !lineEnds(li, p3, q3)) continue;
    const AcGePoint2d p(p3.x, p3.y), q(q3.x, q3.y);
    // A line without length has no direction to take a perpendicular from. Heights are dropped, so
    // a line that is vertical in z is skipped too.
    if (p.isEqualTo(q)) continue;
    // The perpendicular to line i through its start.
    const AcGeVector2d across = (q - p).rotateBy(1.5707963267948966).normal() * 100.0;
    const AcGeLine2d perpendicular(p, p + across);
    // Earlier pairs were measured from the other side already; pairing a line with itself gives 0
    // and changes nothing.
    for (Adesk::Int32 j = i; j < n; ++j) {
      ads_name lj;
      AcGePoint3d a3, b3;
      if (acedSSName(ss, j, lj) != RTNORM || !lineEnds(lj, a3, b3)) continue;
      const AcGePoint2d a(a3.x, a3.y), b(b3.x, b3.y);
      if (a.isEqualTo(b)) continue;
      AcGePoint2d meet;
      // A line running along the perpendicular doesn't meet it at one point and has no distance
      // here.
      if (!perpendicular.intersectWith(AcGeLine2d(a, b), meet)) continue;
      const double d = p.distanceTo(meet);
      if (d > largest) {
        largest = d;
        e1[0] = li[0], e1[1] = li[1];
        e2[0] = lj[0], e2[1] = lj[1];
      }
    }
  }
}

void DesenhaFechaBarra(ads_name ss) {
  if (lengthOf(ss) == 0) return;
  ads_name e1, e2;
  GetLinhasExtremas(ss, e1, e2);
  wchar_t handle[kHandleSize] = L"";
  // The outermost line names the bar, and the new closing lines are tagged with that handle.
  GetBarraHandle(e1, handle);
  AcGePoint3d a1, a2, b1, b2;
  if (!lineEnds(e1, a1, a2) || !lineEnds(e2, b1, b2)) return;
  SetCurrentLayerCmd(L"PERFIL");
  // The nearer ends are paired, so the closing lines never cross.
  if (a1.distanceTo(b2) < a1.distanceTo(b1)) {
    // With the first line from (0, 0) to (100, 0) and the second from (100, 10) to (0, 10), the
    // start is 10 from the second's end but about 100.5 from its start, so this branch is taken.
    drawClosingLine(a1, b2, handle);
    drawClosingLine(a2, b1, handle);
  } else {
    drawClosingLine(a1, b1, handle);
    drawClosingLine(a2, b2, handle);
  }
}

// Gives a copied bar closing lines when the old bar had some, whose own lines stay. The copy's
// outline must already be re-pointed to the new handle, since the ends come from the lines found
// under it.
void CopiaFechaBarra(const wchar_t* newHandle, const wchar_t* oldHandle) {
  ads_name bar;
  const wchar_t* app = entityOfHandle(newHandle, bar) ? closingApp(bar) : XD::kFechaBarra;
  ads_name closing = {0, 0};
  selectWith(app, oldHandle, closing);
  const bool had = lengthOf(closing) > 0;
  freeSet(closing);
  if (!had) return;
  ads_name lines = {0, 0};
  SelLinhasBarra(newHandle, lines);
  DesenhaFechaBarra(lines);
  freeSet(lines);
}

void RefazFechaBarra(const wchar_t* handle) {
  ads_name bar;
  const wchar_t* app = entityOfHandle(handle, bar) ? closingApp(bar) : XD::kFechaBarra;
  ads_name closing = {0, 0};
  selectWith(app, handle, closing);
  // Noted before the erase, so a bar that had no closing lines doesn't gain any.
  const bool had = lengthOf(closing) > 0;
  eraseSet(closing);
  freeSet(closing);
  if (!had) return;
  ads_name lines = {0, 0};
  SelLinhasBarra(handle, lines);
  DesenhaFechaBarra(lines);
  freeSet(lines);
}

void ApagaFuracaoBarra(const wchar_t* handle) {
  ads_name bar;
  if (!entityOfHandle(handle, bar)) return;
  // A member keeps its holes inside the object, so they are cleared there. For other bars the
  // holes and axes are separate entities and are erased from the drawing.
  if (isMember(bar)) {
    AcDbObjectId id;
    KvObject* member = nullptr;
    if (acdbGetObjectId(id, bar) != Acad::eOk ||
        acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk)
      return;
    member->removeFuros();
    DclFuracao vazio;
    member->SetFuracaoByRezuvid(vazio);
    member->close();
    return;
  }
  ads_name holes = {0, 0};
  if (SelFurosBarra(handle, holes)) eraseSet(holes);
  freeSet(holes);
  EraseHoleAxes(handle);
}

void RemoveXDataApp(const wchar_t* app, ads_name ent) {
  // An application given with no data after its name is taken off the entity.
  resbuf* rb = acutBuildList(1001, app, 0);
  // Stops once the data is gone or a write fails; the count bounds the loop if a write succeeds
  // without removing it.
  for (int guard = 0; guard < 64 && hasXData(ent, app); ++guard)
    if (!setXDataOf(ent, rb)) break;
  acutRelRb(rb);
}

// Takes off the application that comes first in the list, then reads again, until none is left or
// a write fails. The count keeps the loop finite.
void RemoveAllXData(ads_name ent) {
  for (int guard = 0; guard < 4096; ++guard) {
    resbuf* all = xdataOf(ent, nullptr);
    if (!all) return;
    // Copied before the list that owns the name is released.
    std::wstring app = all->restype == 1001 && all->resval.rstring ? all->resval.rstring : L"";
    acutRelRb(all);
    if (app.empty()) return;
    resbuf* rb = acutBuildList(1001, app.c_str(), 0);
    const bool ok = setXDataOf(ent, rb);
    acutRelRb(rb);
    if (!ok) return;
  }
}

int IsSecaoEntity(ads_name ent) {
  if (isMember(ent)) return 0;
  resbuf type;
  if (!GetEntityGroup(ent, 0, &type)) return 0;
  const bool line = type.resval.rstring && std::wcscmp(type.resval.rstring, L"LINE") == 0;
  // GetEntityGroup hands the string over to its caller, so it is freed here once compared.
  std::free(type.resval.rstring);
  return !line && hasXData(ent, XD::kElevacao) ? -1 : 0;
}

// Gives the first item with that code, so a code that repeats yields its first value. A string in
// the result is the caller's to free; when nothing is found the result is left unset.
int GetEntityGroup(ads_name ent, int code, resbuf* result) {
  resbuf* list = acdbEntGet(ent);
  int found = 0;
  // Walking by the address of the link lets the first item be taken out in the same way as a later
  // one.
  for (resbuf** at = &list; *at; at = &(*at)->rbnext) {
    resbuf* p = *at;
    // acdbEntGet reports the entity type as RTDXF0 because 0 would mean the end of a list; callers
    // still ask for it as 0.
    const int group = p->restype == RTDXF0 ? 0 : p->restype;
    if (group != code) continue;
    // The item leaves the list whole, so that a string it holds is the caller's now.
    *at = p->rbnext;
    *result = *p;
    result->rbnext = nullptr;
    p->rbnext = nullptr;
    // Marked as empty so that the release doesn't free the string now held by the result.
    p->restype = RTNONE;
    acutRelRb(p);
    found = 1;
    break;
  }
  acutRelRb(list);
  return found;
}

// Falls back to the key itself when KvLayerToUsr gives no name. The layer stays current
// afterwards, so callers that must keep the user's layer save and restore it around this.
void SetCurrentLayerCmd(const wchar_t* key) {
  wchar_t name[256];
  std::wcsncpy(name, key, 255);
  name[255] = L'\0';
  const wchar_t* usr = KvLayerToUsr(name);
  acedCommand(RTSTR, L"_.LAYER", RTSTR, L"S", RTSTR, usr ? usr : key, RTSTR, L"", 0);
}

void SetLastPoint(const ads_point p) {
  resbuf rb;
  rb.rbnext = nullptr;
  rb.restype = RT3DPOINT;
  rb.resval.rpoint[0] = p[0];
  rb.resval.rpoint[1] = p[1];
  rb.resval.rpoint[2] = p[2];
  acedSetVar(L"LASTPOINT", &rb);
}

void SetIdentityMatrix(double m[16]) {
  // The diagonal of a four by four matrix falls on indexes 0, 5, 10 and 15.
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0 : 0.0;
}
