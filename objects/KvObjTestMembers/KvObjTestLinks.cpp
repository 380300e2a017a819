// KVTESTLINK: the first member picked is the father; each member picked after it becomes a
// copy and is linked to it (Enter ends).
// KVTESTDRILL: a hole of a diameter through a picked member at a point of its view; the
// member and its linked members then tell their holes.
// KVTESTLOCK: a picked member moved to a named layer, which is locked.
// (kvtestsave "file"): saves the drawing from AutoLISP, as an automatic save would.
#include "KvObjTestLinks.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "object/KvObject.h"

namespace {

// A member picked; false (told) when the pick is not a member.
bool pickMember(const ACHAR* prompt, AcDbObjectId& id) {
  ads_name name;
  ads_point at;
  if (acedEntSel(prompt, name, at) != RTNORM) return false;
  if (acdbGetObjectId(id, name) != Acad::eOk) return false;
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(L"\nNot a member.");
    return false;
  }
  member->close();
  return true;
}

int holesOf(const AcDbObjectId& id) {
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForRead) != Acad::eOk) return -1;
  const int n = member->numFuros();
  member->close();
  return n;
}

}  // namespace

void testLinkCommand() {
  AcDbObjectId father;
  if (!pickMember(L"\nFather member: ", father)) return;
  int linked = 0;
  for (;;) {
    AcDbObjectId copy;
    if (!pickMember(L"\nMember to link: ", copy)) break;
    KvObject* member = nullptr;
    if (copy != father && acdbOpenObject(member, copy, AcDb::kForWrite) == Acad::eOk) {
      member->setObjectType(KvObject::ObjetoVista);
      member->close();
    }
    Acad::ErrorStatus es = Acad::eNotOpenForWrite;
    if (acdbOpenObject(member, father, AcDb::kForWrite) == Acad::eOk) {
      es = member->LinkObj(copy);
      member->close();
    }
    if (es == Acad::eOk)
      ++linked;
    else
      acutPrintf(L"\nNot linked (%d).", static_cast<int>(es));
  }
  acutPrintf(L"\n%d member(s) linked.", linked);
}

void testDrillCommand() {
  AcDbObjectId id;
  if (!pickMember(L"\nMember to drill: ", id)) return;
  ads_point p;
  if (acedGetPoint(nullptr, L"\nHole centre: ", p) != RTNORM) return;
  ads_real diameter = 18.0;
  acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  const int got = acedGetReal(L"\nDiameter <18>: ", &diameter);
  if (got != RTNORM && got != RTNONE) return;
  // A member that cannot be changed (on a locked layer) still tells its holes and links.
  KvObject* member = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(member, id, AcDb::kForWrite);
  if (es == Acad::eOk) {
    es = member->FurarVista(AcGePoint3d(p[0], p[1], 0), 1.0, diameter, 0.0, 0.0, -1, 0);
    if (es != Acad::eOk) acutPrintf(L"\nNo hole drilled (%d).", static_cast<int>(es));
  } else if (acdbOpenObject(member, id, AcDb::kForRead) == Acad::eOk) {
    acutPrintf(L"\nThe member cannot be changed.");
  } else {
    return;
  }
  AcArray<AcDbObjectId> links;
  member->RelativeObj(links);
  member->close();
  acutPrintf(L"\nHoles: %d", holesOf(id));
  for (int i = 0; i < links.length(); ++i) acutPrintf(L", linked %d", holesOf(links[i]));
  acutPrintf(L".");
}

void testLockCommand() {
  AcDbObjectId id;
  if (!pickMember(L"\nMember: ", id)) return;
  ACHAR name[64] = L"";
  if (acedGetString(0, L"\nLayer: ", name, 64) != RTNORM || name[0] == L'\0') return;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbLayerTable* table = nullptr;
  if (db == nullptr || db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return;
  AcDbObjectId layer;
  if (table->getAt(name, layer) != Acad::eOk) {
    auto* record = new AcDbLayerTableRecord;
    record->setName(name);
    if (table->add(layer, record) == Acad::eOk)
      record->close();
    else
      delete record;
  }
  table->close();
  AcDbEntity* member = nullptr;
  if (layer.isNull() || acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(L"\nThe member cannot be moved to %s.", name);
    return;
  }
  member->setLayer(layer);
  member->close();
  AcDbLayerTableRecord* record = nullptr;
  if (acdbOpenObject(record, layer, AcDb::kForWrite) == Acad::eOk) {
    record->setIsLocked(true);
    record->close();
  }
  acutPrintf(L"\nLayer %s locked.", name);
}

int testSaveFunction() {
  resbuf* args = acedGetArgs();
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (args == nullptr || args->restype != RTSTR || db == nullptr) return acedRetNil();
  if (db->saveAs(args->resval.rstring) != Acad::eOk) return acedRetNil();
  return acedRetT();
}
