// KVTESTPLATE: a flat bar of 100 x 10 from a start point to an end point, drawn from above.
// KVTESTMEMBER: a sample of a named member class in a named view, from a start point to an
// end point.
#include <cmath>
#include <cwchar>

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
#include "members/KvChapa.h"
#include "members/KvISoldado.h"
#include "members/KvBarraRedonda.h"
#include "members/KvStudBolts.h"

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
    {L"KvChapa", [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* { return new KvChapa(s, v, 200, 10, s.distanceTo(e), 0, std::atan2(e.y - s.y, e.x - s.x)); }},
    {L"KvISoldado", [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* { return new KvISoldado(s, e, 300, 150, 120, 12.5, 16, 8, v, 0, 40); }},
    {L"KvBarraRedonda", [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* { return new KvBarraRedonda(s, e, v, 25); }},
    {L"KvUser",
     [](AcGePoint3d& s, AcGePoint3d& e, KvObject::KvVistas v) -> KvObject* {
       auto* u = new KvUser;
       u->setStartPoint(s);
       u->setendPoint(e);
       u->setVista(v);
       return u;
     }},
};

// A stud bolt with a 19 base and a 32 x 10 head, its base reaching to the end point.
void testStud() {
  int view = 0;
  if (acedGetInt(L"\nVista (0-2): ", &view) != RTNORM) return;
  ads_point a, b;
  if (acedGetPoint(nullptr, L"\nStart point: ", a) != RTNORM) return;
  if (acedGetPoint(a, L"\nEnd point: ", b) != RTNORM) return;
  const AcGePoint3d start(a[0], a[1], 0), end(b[0], b[1], 0);
  if (start.distanceTo(end) <= 10.0) {
    acutPrintf(L"\nThe stud needs a length.");
    return;
  }
  auto* stud = new KvStudBolts(start, view, start.distanceTo(end) - 10.0, 19, 32, 10,
                               std::atan2(end.y - start.y, end.x - start.x));
  AcDbObjectId id;
  if (!append(stud, id)) {
    delete stud;
    acutPrintf(L"\nThe stud could not be added.");
    return;
  }
  stud->close();
}

void testMemberCommand() {
  ACHAR name[64] = L"";
  if (acedGetString(0, L"\nClasse: ", name, 64) != RTNORM) return;
  if (_wcsicmp(name, L"KvStudBolts") == 0) return testStud();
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

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      KvTestPlate::rxInit();
      acrxBuildClassHierarchy();
      acedRegCmds->addCommand(L"KV_TEST_MEMBERS", L"KVTESTPLATE", L"KVTESTPLATE", ACRX_CMD_MODAL, &testPlateCommand);
      acedRegCmds->addCommand(L"KV_TEST_MEMBERS", L"KVTESTMEMBER", L"KVTESTMEMBER", ACRX_CMD_MODAL, &testMemberCommand);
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
