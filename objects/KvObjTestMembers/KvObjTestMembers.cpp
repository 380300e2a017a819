// KVTESTPLATE: a flat bar of 100 x 10 from a start point to an end point, drawn from above.
#include <cmath>

#include "drawing/KvAppend.h"
#include "ed/Prompts.h"
#include "object/KvObject.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"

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

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      KvTestPlate::rxInit();
      acrxBuildClassHierarchy();
      acedRegCmds->addCommand(L"KV_TEST_MEMBERS", L"KVTESTPLATE", L"KVTESTPLATE", ACRX_CMD_MODAL, &testPlateCommand);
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
