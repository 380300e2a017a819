// Commands that scale and chamfer a picked member, for scripts and sessions: KVTESTSCALE draws it
// at an X and a Y scale, KVTESTSCALEAXL at an X scale about a point that keeps its place,
// KVTESTCHAMFER trims its end to a line (two points) with a clearance, on the side of a picked
// point, asking whether to stretch it to the line and move its axis end; KVTESTDIMENSION adds an
// aligned dimension linked to the member and KVTESTMARK links a picked entity as its mark.
#include "KvObjTestScale.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ge/AcGeLine3d.h"
#include "object/KvObject.h"

namespace {

bool pickId(const wchar_t* prompt, AcDbObjectId& id) {
  ads_name name;
  ads_point at;
  if (acedEntSel(prompt, name, at) != RTNORM) return false;
  return acdbGetObjectId(id, name) == Acad::eOk;
}

// The picked member opened for write, or null with a message.
KvObject* pickMember() {
  AcDbObjectId id;
  if (!pickId(L"\nMembro: ", id)) return nullptr;
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(L"\nNot a member that opens.");
    return nullptr;
  }
  return m;
}

bool getPoint(const wchar_t* prompt, AcGePoint3d& p) {
  ads_point a;
  if (acedGetPoint(nullptr, prompt, a) != RTNORM) return false;
  p.set(a[0], a[1], 0.0);
  return true;
}

// A number; Enter keeps the default.
bool getReal(const wchar_t* prompt, double& v) {
  ads_real r = v;
  const int rc = acedGetReal(prompt, &r);
  if (rc == RTNORM) v = r;
  return rc == RTNORM || rc == RTNONE;
}

bool getFlag(const wchar_t* prompt, int& v) {
  int r = v;
  const int rc = acedGetInt(prompt, &r);
  if (rc == RTNORM) v = r;
  return rc == RTNORM || rc == RTNONE;
}

void reportScale(KvObject* m) {
  double x = 0, y = 0;
  m->Xscale(x);
  m->Yscale(y);
  acutPrintf(L"\nScale: %g %g", x, y);
}

void testScaleCommand() {
  KvObject* m = pickMember();
  if (m == nullptr) return;
  double x = 1.0, y = 1.0;
  if (getReal(L"\nX scale <1>: ", x) && getReal(L"\nY scale <1>: ", y)) {
    m->ObjectScale(x, y, 1.0);
    reportScale(m);
  }
  m->close();
}

void testScaleAxlCommand() {
  KvObject* m = pickMember();
  if (m == nullptr) return;
  AcGePoint3d p;
  double x = 1.0;
  if (getPoint(L"\nPoint that stays: ", p) && getReal(L"\nX scale <1>: ", x)) {
    m->ObjectScaleAxl(p, x);
    reportScale(m);
  }
  m->close();
}

void testChamferCommand() {
  KvObject* m = pickMember();
  if (m == nullptr) return;
  AcGePoint3d p1, p2, side;
  double clearance = 0.0;
  int extend = 0, moveAxis = 0;
  if (getPoint(L"\nFirst point of the line: ", p1) && getPoint(L"\nSecond point: ", p2) &&
      getReal(L"\nClearance <0>: ", clearance) && getPoint(L"\nSide that stays: ", side) &&
      getFlag(L"\nStretch to the line (0/1) <0>: ", extend) &&
      getFlag(L"\nMove the axis end (0/1) <0>: ", moveAxis)) {
    if (p1.isEqualTo(p2))
      acutPrintf(L"\nThe line needs two points.");
    else
      acutPrintf(L"\nChamfer: %d", static_cast<int>(m->ChanfraBarra(AcGeLine3d(p1, p2), clearance,
                                                                    side, extend, moveAxis)));
  }
  m->close();
}

// Appends the entity to model space and closes it; null id (entity deleted) when that fails.
AcDbObjectId appendToModel(AcDbEntity* entity) {
  AcDbObjectId id;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* model = nullptr;
  if (db == nullptr || acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete entity;
    return id;
  }
  if (model->appendAcDbEntity(id, entity) == Acad::eOk)
    entity->close();
  else
    delete entity;
  model->close();
  return id;
}

void testDimensionCommand() {
  AcDbObjectId member;
  if (!pickId(L"\nMembro: ", member)) return;
  AcGePoint3d p1, p2, line;
  if (!getPoint(L"\nFirst point: ", p1) || !getPoint(L"\nSecond point: ", p2) ||
      !getPoint(L"\nDimension line: ", line))
    return;
  AcDbObjectId dim = appendToModel(new AcDbAlignedDimension(p1, p2, line));
  KvObject* m = nullptr;
  if (dim.isNull() || acdbOpenObject(m, member, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(L"\nNot a member that opens.");
    return;
  }
  acutPrintf(L"\nDimension linked: %d", static_cast<int>(m->LinkDim(dim)));
  m->close();
}

void testMarkCommand() {
  AcDbObjectId member, mark;
  if (!pickId(L"\nMembro: ", member) || !pickId(L"\nMark: ", mark)) return;
  KvObject* m = nullptr;
  if (acdbOpenObject(m, member, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(L"\nNot a member that opens.");
    return;
  }
  acutPrintf(L"\nMark linked: %d", static_cast<int>(m->LinkPos(mark)));
  m->close();
}

}  // namespace

void addScaleCommands(const wchar_t* group) {
  acedRegCmds->addCommand(group, L"KVTESTSCALE", L"KVTESTSCALE", ACRX_CMD_MODAL, &testScaleCommand);
  acedRegCmds->addCommand(group, L"KVTESTSCALEAXL", L"KVTESTSCALEAXL", ACRX_CMD_MODAL,
                          &testScaleAxlCommand);
  acedRegCmds->addCommand(group, L"KVTESTCHAMFER", L"KVTESTCHAMFER", ACRX_CMD_MODAL,
                          &testChamferCommand);
  acedRegCmds->addCommand(group, L"KVTESTDIMENSION", L"KVTESTDIMENSION", ACRX_CMD_MODAL,
                          &testDimensionCommand);
  acedRegCmds->addCommand(group, L"KVTESTMARK", L"KVTESTMARK", ACRX_CMD_MODAL, &testMarkCommand);
}
