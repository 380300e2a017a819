// KVTESTPLATE: a flat bar of 100 x 10 from a start point to an end point, drawn from above.
// KVTESTMEMBER: a sample of a named member class in a named view, from a start point to an
// end point.
// KVTESTVIEWPORT, KVTESTTEXT: a paper-space viewport and a single-line text on the sheet, for
// the slides of viewports.
#include <cmath>
#include <cwchar>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/AcDbViewport.h"
#include "drawing/KvAppend.h"
#include "ed/Prompts.h"
#include "object/KvObject.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "win/Crt.h"
#include "members/KvBox.h"
#include "members/KvCaixaDobrado.h"
#include "members/KvIDobrado.h"
#include "members/KvUDobrado.h"
#include "members/KvUser.h"

class KvTestPlate : public KvObject {
 public:
  ACRX_DECLARE_MEMBERS(KvTestPlate);
  double getArea() const override { return 1000.0; }
  double getPerimetro() const override { return 220.0; }

  void place(const AcGePoint3d& start, const AcGePoint3d& end) {
    assertWriteEnabled();
    m_geratriz->Clear();
    m_geratriz->Add(AcGeVector3d(-50, -5, 0), 0);
    m_geratriz->Add(AcGeVector3d(50, -5, 0), 0);
    m_geratriz->Add(AcGeVector3d(50, 5, 0), 0);
    m_geratriz->Add(AcGeVector3d(-50, 5, 0), 0);
    m_geratriz->Add(AcGeVector3d(-50, -5, 0), 0);
    m_geratriz->Add(AcGeVector3d(0, 0, 0), 5000);
    m_vista = Superior;
    m_startPoint = start;
    m_endPoint = end;
    m_angleVista = std::atan2(end.y - start.y, end.x - start.x);
    m_comprimento = start.distanceTo(end);
    Gera_KvVector();
  }
};

ACRX_DXF_DEFINE_MEMBERS(KvTestPlate, KvObject, 29, 9, 3071, KV_TEST_PLATE, KvObjTestMembers)

namespace {

void testPlateCommand() {
  ads_point a, b;
  if (acedGetPoint(nullptr, L"\nStart point: ", a) != RTNORM) return;
  if (acedGetPoint(a, L"\nEnd point: ", b) != RTNORM) return;
  const AcGePoint3d start(a[0], a[1], 0), end(b[0], b[1], 0);
  if (start.distanceTo(end) < 1e-6) {
    acutPrintf(L"\nThe plate needs a length.");
    return;
  }
  auto* plate = new KvTestPlate;
  plate->place(start, end);
  AcDbObjectId id;
  if (!append(plate, id)) {
    delete plate;
    acutPrintf(L"\nThe plate could not be added.");
    return;
  }
  plate->close();
}

// One sample of each member class, made between two points in a view.
struct MemberSample {
  const wchar_t* className;
  KvObject* (*make)(AcGePoint3d& start, AcGePoint3d& end, KvObject::KvVistas view);
};

const double kRight = 1.5707963267948966;

const MemberSample kSamples[] = {
    {L"KvUDobrado",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvUDobrado(s, e, v, 150, 60, 60, 3, 3, kRight, kRight, 0, 20);
     }},
    {L"KvIDobrado",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvIDobrado(s, e, v, 150, 60, 60, 3, 3, 12, 0, 20);
     }},
    {L"KvCaixaDobrado",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvCaixaDobrado(s, e, v, 150, 60, 3, 3, 12, 0, 20);
     }},
    {L"KvBox",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       return new KvBox(s, e, v, 150, 100, 5, 5, 0);
     }},
    {L"KvUser",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       auto* u = new KvUser;
       u->setStartPoint(s);
       u->setendPoint(e);
       u->setVista(v);
       return u;
     }},
};

void testMemberCommand() {
  ACHAR name[64] = L"";
  if (acedGetString(0, L"\nClasse: ", name, 64) != RTNORM) return;
  const MemberSample* sample = nullptr;
  for (const MemberSample& s : kSamples)
    if (_wcsicmp(s.className, name) == 0) sample = &s;
  if (sample == nullptr) {
    acutPrintf(L"\nNo sample of the class %s.", name);
    return;
  }
  int view = 0;
  if (acedGetInt(L"\nVista (0-4, 6): ", &view) != RTNORM) return;
  if (view < 0 || view > 6 || view == 5) {
    acutPrintf(L"\nNo view %d.", view);
    return;
  }
  ads_point a, b;
  if (acedGetPoint(nullptr, L"\nStart point: ", a) != RTNORM) return;
  if (acedGetPoint(a, L"\nEnd point: ", b) != RTNORM) return;
  AcGePoint3d start(a[0], a[1], 0), end(b[0], b[1], 0);
  if (start.distanceTo(end) < 1e-6) {
    acutPrintf(L"\nThe member needs a length.");
    return;
  }
  KvObject* member = sample->make(start, end, static_cast<KvObject::KvVistas>(view));
  AcDbObjectId id;
  if (!append(member, id)) {
    delete member;
    acutPrintf(L"\nThe member could not be added.");
    return;
  }
  member->close();
}

// Appends the entity to paper space and closes it; deletes it when that fails.
void appendToSheet(AcDbEntity* entity) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* paper = nullptr;
  if (db == nullptr || acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete entity;
    acutPrintf(L"\nNo paper space.");
    return;
  }
  AcDbObjectId id;
  const bool added = paper->appendAcDbEntity(id, entity) == Acad::eOk;
  paper->close();
  if (added)
    entity->close();
  else
    delete entity;
}

void testViewportCommand() {
  ads_point c;
  ads_real w = 0, h = 0;
  int number = 0;
  if (acedGetPoint(nullptr, L"\nCentre: ", c) != RTNORM) return;
  if (acedGetReal(L"\nWidth: ", &w) != RTNORM || acedGetReal(L"\nHeight: ", &h) != RTNORM) return;
  if (acedGetInt(L"\nNumber: ", &number) != RTNORM) return;
  if (w <= 0 || h <= 0 || number < 2) {
    acutPrintf(L"\nThe viewport needs a size and a number from 2.");
    return;
  }
  auto* vp = new AcDbViewport;
  vp->setCenterPoint(AcGePoint3d(c[0], c[1], 0));
  vp->setWidth(w);
  vp->setHeight(h);
  vp->setNumber(number);
  vp->setViewCenter(AcGePoint2d(c[0], c[1]));
  vp->setViewHeight(h);
  appendToSheet(vp);
}

void testTextCommand() {
  ads_point p;
  ACHAR text[256] = L"";
  if (acedGetPoint(nullptr, L"\nPosition: ", p) != RTNORM) return;
  if (acedGetString(1, L"\nText: ", text, 256) != RTNORM) return;
  appendToSheet(new AcDbText(AcGePoint3d(p[0], p[1], 0), text));
}

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      KvTestPlate::rxInit();
      acrxBuildClassHierarchy();
      acedRegCmds->addCommand(L"KV_TEST_MEMBERS", L"KVTESTPLATE", L"KVTESTPLATE", ACRX_CMD_MODAL, &testPlateCommand);
      acedRegCmds->addCommand(L"KV_TEST_MEMBERS", L"KVTESTMEMBER", L"KVTESTMEMBER", ACRX_CMD_MODAL, &testMemberCommand);
      acedRegCmds->addCommand(L"KV_TEST_MEMBERS", L"KVTESTVIEWPORT", L"KVTESTVIEWPORT", ACRX_CMD_MODAL, &testViewportCommand);
      acedRegCmds->addCommand(L"KV_TEST_MEMBERS", L"KVTESTTEXT", L"KVTESTTEXT", ACRX_CMD_MODAL, &testTextCommand);
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup(L"KV_TEST_MEMBERS");
      deleteAcRxClass(KvTestPlate::desc());
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
