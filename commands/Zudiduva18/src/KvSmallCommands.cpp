// The small entry points: KVLOAD, KVUNLOAD, KVMOVELAST, c:KVSCALE and KVTOOLBARCMD.
#include <cwchar>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/utils/KvPicking.h"
#include "ZudiduvaCommands.h"
#include "db/AcDbEntity.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "ge/AcGeMatrix3d.h"
#include "lisp/AdsLisp.h"
#include "win/MessageBox.h"
#include "win/Registry.h"

namespace {

// One registry row: key is joined directly to the Applications path, so it brings its own leading
// backslash, and value is written to that key as the DWORD LoadCtrls.
struct LoadCtrl {
  const wchar_t* key;
  DWORD value;
};

// The demand-load entries of the older host release, as its loader reads them.
constexpr LoadCtrl kLoadCtrls[] = {
    {L"\\KV_COMMANDS", 0}, {L"\\KV_ELEVACAO", 4}, {L"\\KV_ESCALA", 4},    {L"\\KV_FUROS", 4},
    {L"\\KV_LISTAMAT", 0}, {L"\\KV_VIGATREL", 4}, {L"\\KV_NAVEGADOR", 0}, {L"\\KV_SOLDAS", 0},
    {L"\\KV_REZUVID", 0},  {L"\\KV_OBJECTS", 0},
};

void message(const wchar_t* text) { MessageBoxW(nullptr, text, L"KV_MorIX", MB_OK); }

}  // namespace

void KvUnload() {}

void KvLoad() {
  const wchar_t* root = L"SOFTWARE\\Autodesk\\AutoCAD\\R14.0";
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, root, 0, KEY_READ, &key) != ERROR_SUCCESS) {
    message(L"AutoCAD R14 não encontrado.");
    return;
  }
  wchar_t version[130] = L"";
  // The registry call counts bytes, not characters: 130 wide characters of two bytes each make
  // 260.
  DWORD size = 260;
  DWORD type = 0;
  const LONG rc =
      RegQueryValueExW(key, L"CurVer", nullptr, &type, reinterpret_cast<LPBYTE>(version), &size);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS || type != REG_SZ) return;
  // Registry text may come without its terminator. The array starts zeroed, which ends a shorter
  // value, and this line ends one that fills the whole buffer.
  version[129] = L'\0';
  std::wstring base = std::wstring(root) + L"\\" + version + L"\\Applications";
  // Rows are independent: one that can't be opened or written gives its own message and the loop
  // goes on, so some entries may be changed and others not.
  for (const LoadCtrl& row : kLoadCtrls) {
    HKEY app = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, (base + row.key).c_str(), 0, KEY_WRITE, &app) !=
        ERROR_SUCCESS) {
      message(L"KV_MorIX não encontrado.");
      continue;
    }
    if (RegSetValueExW(app, L"LoadCtrls", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&row.value),
                       sizeof row.value) != ERROR_SUCCESS)
      message(L"Não consigo alterar sistema de registro");
    RegCloseKey(app);
  }
}

// Moves the newest entity of the drawing, if it is a KvObject, from its start point to a picked
// point. Failed opens and a missing entity end it quietly, and the LISP status is RTNORM on every
// path.
int KvMoveLast(resbuf* args) {
  const int flag = args && args->restype == RTSHORT ? args->resval.rint : 0;
  ads_name last;
  AcDbObjectId id;
  if (acdbEntLast(last) != RTNORM || acdbGetObjectId(id, last) != Acad::eOk) return RTNORM;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return RTNORM;
  // The cast yields the same open object under another type, so it is closed once, through e or
  // through member, not both.
  KvObject* member = KvObject::cast(e);
  if (!member) {
    acedAlert(L"A ultima entidade inserida no banco de dados não é um KvObject");
    e->close();
    return RTNORM;
  }
  AcGePoint3d start;
  member->StartPoint(start);
  // Closed before the prompt so that the member isn't held open while the user picks; afterwards
  // it is opened again by its id.
  member->close();
  AcGePoint3d to;
  if (getWCSpoint(to, const_cast<wchar_t*>(L"\nPonto de insercao da nova vista: ")) != 1) {
    // The member was placed only to be moved: without a point it goes.
    if (acdbOpenObject(member, id, AcDb::kForWrite) == Acad::eOk) {
      member->erase();
      member->close();
    }
    return RTNORM;
  }
  if (acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk) return RTNORM;
  // The move is the difference of the points: from a start of (10,0,0) to a pick at (25,5,0) the
  // member shifts by (15,5,0).
  member->transformBy(AcGeMatrix3d::translation(to - start));
  if (flag == 1) member->showAll();
  member->close();
  return RTNORM;
}

// Works in two passes: the first reads the picked members and keeps the ids that may be scaled,
// the second opens those for write once base point and factor are known. Cancelling either prompt
// therefore leaves the drawing unchanged.
int KvScale(resbuf*) {
  AcDbObjectIdArray ids;
  AcArray<int> markers;
  if (getObjectsAndGsMarkers(ids, markers, 1) != Acad::eOk || ids.isEmpty()) return RTNORM;
  KvAcDbFiltro(ids);
  AcDbObjectIdArray kept;
  for (int i = 0; i < ids.length(); ++i) {
    KvObject* member = nullptr;
    if (acdbOpenObject(member, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    // Plates and members drawn as sections keep their size.
    if (member->Vista() != KvObject::Secao && member->isA() != KvChapa::desc()) kept.append(ids[i]);
    member->close();
  }
  AcGePoint3d base;
  if (getWCSpoint(base, const_cast<wchar_t*>(L"\nPonto de referência:")) != 1) return RTNORM;
  double factor = 0.0;
  // 7 is 1 + 2 + 4: empty input, zero and negative numbers are refused, so the factor below is
  // above zero. The setting holds for the next prompt only and must stay directly before it.
  acedInitGet(7, nullptr);
  if (acedGetReal(L"\nFator de escala:", &factor) != RTNORM) return RTNORM;
  for (int i = 0; i < kept.length(); ++i) {
    KvObject* member = nullptr;
    if (acdbOpenObject(member, kept[i], AcDb::kForWrite) != Acad::eOk) continue;
    member->ObjectScaleAxl(base, factor);
    member->close();
  }
  return RTNORM;
}

int KvToolbarCmd(resbuf* args) {
  // Exactly two texts: the toolbar's name and the option. Anything else sends nothing.
  const resbuf* name = args;
  const resbuf* option = name ? name->rbnext : nullptr;
  // Zero-based position of the first bad argument, or -1 when both are good. An empty list gives
  // 0, a single text gives 1, and a third argument after two good texts gives 2.
  int wrong = -1;
  if (!name || name->restype != RTSTR || !name->resval.rstring)
    wrong = 0;
  else if (!option || option->restype != RTSTR || !option->resval.rstring)
    wrong = 1;
  else if (option->rbnext)
    wrong = 2;
  if (wrong >= 0) {
    acutPrintf(L"\nParametro [%d] invalido.", wrong);
    return RTERROR;
  }
  // The arguments are pairs of type and value, and the closing 0 marks their end; without it the
  // call would read beyond the last one.
  acedCommand(RTSTR, L"_TOOLBAR", RTSTR, name->resval.rstring, RTSTR, option->resval.rstring, 0);
  return RTNORM;
}
