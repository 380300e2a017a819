// Developers' maintenance commands of the object library.
#include "devtools/KvDevTools.h"

#include <cfloat>
#include <cstdlib>
#include <cwctype>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/AcDbViewport.h"
#include "drawing/KvAppend.h"
#include "ed/AcEdCommandStack.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "object/KvObject.h"
#include "rx/AcRxDictionary.h"
#include "utils/KvPicking.h"
#include "win/Console.h"
#include "win/Environment.h"

namespace {

// Carries out the maintenance commands, which either sweep model space, work on a user selection,
// act on one picked entity or switch the console. sweepModelSpace owns the opening and closing for
// the bulk commands and passes each entity to a small action. The slide command looks up a name
// among the selected texts, makes it fit for a file, then drives the host through its own commands
// in a fixed order. The command table ties the functions to their names, and registration walks
// through it.
bool isMember(const AcDbEntity* entity) { return entity->isKindOf(KvObject::desc()); }

// Opens every live entity of model space for write in turn and hands it to the action, which
// must not close it. Entities that do not open (a locked layer) are passed over.
template <typename Action>
void sweepModelSpace(Action action) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return;
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
  AcDbObjectId modelId;
  const Acad::ErrorStatus found = table->getAt(ACDB_MODEL_SPACE, modelId);
  // Closed before the status is checked, so the table does not stay open when the lookup fails.
  table->close();
  AcDbBlockTableRecord* model = nullptr;
  if (found != Acad::eOk || acdbOpenObject(model, modelId, AcDb::kForRead) != Acad::eOk) return;
  AcDbBlockTableRecordIterator* it = nullptr;
  // The two flags start the walk at the beginning and skip erased entities.
  if (model->newIterator(it, true, true) == Acad::eOk && it != nullptr) {
    for (; !it->done(); it->step()) {
      AcDbEntity* entity = nullptr;
      if (it->getEntity(entity, AcDb::kForWrite, false) != Acad::eOk) continue;
      action(entity);
      entity->close();
    }
  }
  delete it;
  model->close();
}

void eraseAllButKvObjects() {
  sweepModelSpace([](AcDbEntity* e) {
    if (!isMember(e)) e->erase();
  });
}

void eraseKvObjects() {
  sweepModelSpace([](AcDbEntity* e) {
    if (isMember(e)) e->erase();
  });
}

void unlinkAllKvObjects() {
  sweepModelSpace([](AcDbEntity* e) {
    // The cast gives null for anything that is not a member, and such entities pass through
    // unchanged.
    if (KvObject* member = KvObject::cast(e)) member->UnLinkMeObj();
  });
}

void regenKvObject() {
  AcDbObjectId id;
  int marker = 0;
  if (getObjectAndGsMarker(id, marker, L"\nObjeto:") != Acad::eOk) return;
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
  // An entity of another kind may be picked; it is simply closed again.
  if (KvObject* member = KvObject::cast(entity)) member->Gera_KvVector();
  entity->close();
}

void eraseCustom() {
  ACHAR name[256] = L"";
  if (acedGetString(1, L"\nDigite o nome da classe para apagar asentidades:", name, 256) != RTNORM)
    return;
  // An empty name is not looked up. It leaves cls null, as does an entry that is not a class, and
  // both end in the message below.
  AcRxClass* cls = name[0] != 0 ? AcRxClass::cast(acrxClassDictionary->at(name)) : nullptr;
  if (cls == nullptr) {
    acutPrintf(L"\nClasse inexistente.");
    return;
  }
  sweepModelSpace([cls](AcDbEntity* e) {
    // isKindOf also matches derived classes, so naming a base class erases everything built on it.
    if (e->isKindOf(cls)) e->erase();
  });
}

// The ids of a plain selection made by the user; false when nothing was selected.
bool selectIds(AcDbObjectIdArray& ids) {
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return false;
  SelSetToIds(ids, ss);
  // The host has a limited number of selection sets, so this one is given back as soon as its ids
  // are copied.
  acedSSFree(ss);
  return true;
}

// The string of the selected text nearest to corner among those inside the box; empty when none.
std::wstring nearestText(const AcDbObjectIdArray& ids, const AcGePoint3d& corner, double x0,
                         double x1, double y0, double y1) {
  std::wstring name;
  double best = DBL_MAX;
  for (int i = 0; i < ids.length(); ++i) {
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    const AcGePoint3d p = text->position();
    if (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1) {
      const double d = p.distanceTo(corner);
      // The strict comparison keeps the earlier text in the selection when two are equally near.
      if (d < best) {
        best = d;
        name = text->textStringConst();
      }
    }
    text->close();
  }
  return name;
}

void kvCreateSlides() {
  AcDbObjectIdArray ids;
  if (!selectIds(ids)) return;
  for (int i = 0; i < ids.length(); ++i) {
    AcDbViewport* vp = nullptr;
    // The selection holds the name texts along with the viewports. Opening by type passes over
    // whatever is not a viewport.
    if (acdbOpenObject(vp, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    const double h = vp->height(), w = vp->width();
    const AcGePoint3d c = vp->centerPoint();
    const int number = vp->number();
    // The size, centre and number are copied first, so that the viewport is closed before the
    // commands below work on it.
    vp->close();
    // The upper left and lower right corners: centre (100, 50), width 40 and height 20 give (80,
    // 60) and (120, 40).
    const AcGePoint3d upper(c.x - w / 2, c.y + h / 2, c.z);
    const AcGePoint3d lower(upper.x + w, upper.y - h, upper.z);
    // The text is read from the drawing: it may only name a file inside the slides folder.
    const std::wstring name = kvSafeSlideName(
        nearestText(ids, upper, c.x - 0.7 * w, c.x + 0.7 * w, c.y - 0.7 * h, c.y + 0.7 * h));
    if (name.empty()) continue;
    const std::wstring file = kvSlideFileName(name);
    ads_point u = {upper.x, upper.y, upper.z}, l = {lower.x, lower.y, lower.z};
    // The order matters: the zoom to the frame happens in paper space, then model space is
    // entered, because a viewport is made current by number there, and only after the regeneration
    // is the slide taken.
    acedCommand(RTSTR, L"._pspace", RTNONE);
    acedCommand(RTSTR, L"._zoom", RTPOINT, u, RTPOINT, l, RTNONE);
    acedCommand(RTSTR, L"._mspace", RTNONE);
    acedCommand(RTSTR, L"._cvport", RTSHORT, static_cast<short>(number), RTNONE);
    acedCommand(RTSTR, L"._regen", RTNONE);
    acedCommand(RTSTR, L"._mslide", RTSTR, file.c_str(), RTNONE);
  }
}

void kvPurgeModData() {
  AcDbObjectIdArray ids;
  if (!selectIds(ids)) return;
  for (int i = 0; i < ids.length(); ++i) {
    KvObject* member = nullptr;
    if (acdbOpenObject(member, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
    member->purgeModCData(15, nullptr);
    member->close();
  }
}

void kvStartConsole() { AllocConsole(); }

void kvFreeConsole() { FreeConsole(); }

struct DevCommand {
  const wchar_t* global;
  const wchar_t* local;
  AcRxFunctionPtr function;
};

// Each entry holds the global name, the local name and the function. A command added here is
// registered without further code, and its function must take no arguments.
const DevCommand kCommands[] = {
    {L"EraseAllButKvObjects", L"EABK", &eraseAllButKvObjects},
    {L"EraseKvObjects", L"EKO", &eraseKvObjects},
    {L"UnlinkAllKvObjects", L"UAKO", &unlinkAllKvObjects},
    {L"RegenKvObject", L"RKO", &regenKvObject},
    {L"EraseCustom", L"ERC", &eraseCustom},
    {L"kvcreateslides", L"kvcs", &kvCreateSlides},
    {L"kvpurgemoddata", L"kvpmd", &kvPurgeModData},
    {L"kvstartconsole", L"kvsc", &kvStartConsole},
    {L"kvfreeconsole", L"kvfc", &kvFreeConsole},
};

}  // namespace

// Works in three passes: replace characters, break up double dots, trim. iswalnum is asked only
// below 0x80, so the answer for other characters does not depend on the locale; those from 0xC0 on
// are kept as they are.
std::wstring kvSafeSlideName(const std::wstring& text) {
  std::wstring kept;
  for (wchar_t ch : text)
    kept += ((ch < 0x80 && std::iswalnum(ch)) || ch >= 0xC0 || ch == L' ' || ch == L'-' ||
             ch == L'_' || ch == L'.')
                ? ch
                : L'_';
  std::wstring name;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i] == L'.' && i + 1 < kept.size() && kept[i + 1] == L'.') {
      name += L'_';
      ++i;
    } else {
      name += kept[i];
    }
  }
  const std::size_t first = name.find_first_not_of(L' ');
  // A text of nothing but blanks gives an empty name, for which the caller makes no slide.
  if (first == std::wstring::npos) return L"";
  return name.substr(first, name.find_last_not_of(L' ') - first + 1);
}

std::wstring kvSlideFileName(const std::wstring& safeName) {
  const wchar_t* folder = _wgetenv(L"KV_SLIDES_DIR");
  // _wgetenv gives null when the variable is unset, and a string cannot be built from null.
  std::wstring file = folder != nullptr ? folder : L"";
  // A separator is added only after a folder that lacks one. With no folder none is added, since a
  // leading separator would point to the root instead of the working folder.
  if (!file.empty() && file.back() != L'\\' && file.back() != L'/') file += L'\\';
  return file + safeName + L".sld";
}

void kvRegisterDevTools() {
  for (const DevCommand& c : kCommands)
    acedRegCmds->addCommand(KV_DEVTOOLS_GROUP, c.global, c.local, ACRX_CMD_MODAL, c.function,
                            nullptr, -1, nullptr);
}

// Goes by the group name alone, so it needs no list of commands, but the name must be the one used
// to register them.
void kvRemoveDevTools() { acedRegCmds->removeGroup(KV_DEVTOOLS_GROUP); }
