// A test-only module that draws the marks of a connection detail on a small end plate, so that
// a kvhost session can show them: KVTESTEMARCAS asks for the plate's lower left corner and the
// dimension style, then draws the plate with four holes and a stiffener, a hole indicator at
// the end of three leaders, the plate label, the stiffener's label and a title.
#include <cwchar>
#include <string>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvChapa.h"
#include "common/members/KvConnMarks.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "rx/AcRx.h"
#include "win/Environment.h"

namespace {

ACHAR gStyle[50] = L"ISO-25";

int readStyle(ACHAR* buffer, int size) {
  std::wcsncpy(buffer, gStyle, size - 1);
  buffer[size - 1] = L'\0';
  return 0;
}

void addEntity(AcDbEntity* entity) {
  if (append(entity) == 0) {
    delete entity;
    return;
  }
  entity->close();
}

void marksCommand() {
  ads_point corner;
  if (acedGetPoint(nullptr, L"\nCanto inferior esquerdo da chapa: ", corner) != RTNORM) return;
  ACHAR style[50];
  if (acedGetString(0, L"\nEstilo de cota <ISO-25>: ", style) != RTNORM) return;
  if (style[0] != L'\0') std::wcsncpy(gStyle, style, 49);
  SetPluginDimStyleReader(&readStyle);

  // An end plate 200 wide and 300 high seen from its face, four holes of 22 and a stiffener.
  const AcGePoint3d o(corner[0], corner[1], 0);
  AcGePoint3d start = o + AcGeVector3d(200, 0, 0);  // its outline lies left of its axis
  addEntity(new KvChapa(start, KvObject::Esquerda, 200, 12.5, 300, 0, 1.5707963267948966));
  for (const double x : {50.0, 150.0})
    for (const double y : {60.0, 240.0})
      addEntity(new AcDbCircle(o + AcGeVector3d(x, y, 0), AcGeVector3d::kZAxis, 11));
  addEntity(new AcDbLine(o + AcGeVector3d(0, 150, 0), o + AcGeVector3d(200, 150, 0)));

  // The indicator: from the upper right hole up and out to the right.
  IndicatorLeaderData hole;
  hole.P3 = o + AcGeVector3d(150, 240, 0);
  hole.P2 = o + AcGeVector3d(240, 330, 0);
  hole.P1 = o + AcGeVector3d(300, 330, 0);
  hole.P0 = o + AcGeVector3d(320, 350, 0);
  hole.number = 22;
  const std::wstring folder = std::wstring(_wgetenv(L"RUVADID2010")) + L"\\Basecol\\";
  hole.blockFolder = folder.c_str();
  hole.dimStyle = gStyle;
  InsertIndicatorLeader(hole);

  ChapaLabelData plate;
  plate.P0 = o + AcGeVector3d(200, 60, 0);
  plate.P1 = o + AcGeVector3d(280, -40, 0);
  plate.thickness = 12.5;
  plate.dimStyle = gStyle;
  InsertChapaLabel(plate);

  AddMTextLabel(o + AcGeVector3d(100, 160, 0), L"NERVURA");
  AddMTextLabel(o + AcGeVector3d(100, -160, 0), L"CHAPA DE TOPO");
  acutPrintf(L"\nMarcas desenhadas com o estilo %s.", gStyle);
}

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acedRegCmds->addCommand(L"KV_TEST_MARCAS", L"KVTESTEMARCAS", L"KVTESTEMARCAS", ACRX_CMD_MODAL,
                              &marksCommand);
      break;
    case AcRx::kUnloadAppMsg:
      acedRegCmds->removeGroup(L"KV_TEST_MARCAS");
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
