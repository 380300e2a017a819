// Commands that apply the stored modifiers to a picked member, for scripts and sessions:
// KVTESTCUT cuts by a line (two points and a point on the side to cut away), KVTESTCOPE cuts
// out a polyline (points until an empty answer, then a reference point), KVTESTSPLIT adds a
// split at a point with a gap length, KVTESTLIMITS sets the visual limits (start and end
// fractions) and KVTESTPROJECT switches the shortened representation (factor, 0 switches off).
#include "KvObjTestCuts.h"

#include "db/AcDbDatabase.h"
#include "db/EntityLists.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "object/KvObject.h"

namespace {

// The picked member opened for write, or null with a message.
KvObject* pickMember() {
  ads_name name;
  ads_point at;
  if (acedEntSel(L"\nMembro: ", name, at) != RTNORM) return nullptr;
  AcDbObjectId id;
  if (acdbGetObjectId(id, name) != Acad::eOk) return nullptr;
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

void report(const wchar_t* what, Acad::ErrorStatus es) {
  acutPrintf(L"\n%s: %d", what, static_cast<int>(es));
}

void testCutCommand() {
  KvObject* m = pickMember();
  if (m == nullptr) return;
  AcGePoint3d p1, p2, side;
  if (getPoint(L"\nFirst point: ", p1) && getPoint(L"\nSecond point: ", p2) &&
      getPoint(L"\nSide to cut away: ", side))
    report(L"Cut", m->Corte(p1, p2, side, 0, 1));
  m->close();
}

void testCopeCommand() {
  KvObject* m = pickMember();
  if (m == nullptr) return;
  AcArray<AcGePoint2d> points;
  AcArray<double> bulges;
  ads_point a;
  int rc;
  while ((rc = acedGetPoint(nullptr, L"\nPoint (Enter ends): ", a)) == RTNORM) {
    points.append(AcGePoint2d(a[0], a[1]));
    bulges.append(0.0);
  }
  AcGePoint3d ref;
  if (rc == RTNONE && points.length() >= 2 && getPoint(L"\nReference point: ", ref)) {
    AcGePoint2d r(ref.x, ref.y);
    report(L"Cope", m->Recorte(points, bulges, r));
  } else if (rc == RTNONE) {
    acutPrintf(L"\nA cope needs two points and a reference point.");
  }
  m->close();
}

void testSplitCommand() {
  KvObject* m = pickMember();
  if (m == nullptr) return;
  AcGePoint3d p;
  ads_real length = 0;
  if (getPoint(L"\nSplit point: ", p) && acedGetReal(L"\nGap length: ", &length) == RTNORM) {
    KvObjectSplit split;
    split.setLength(length);
    m->adjustSplit(split, p);
    acutPrintf(L"\nSplit: %d", m->addSplit(split, 1));
  }
  m->close();
}

void testLimitsCommand() {
  KvObject* m = pickMember();
  if (m == nullptr) return;
  ads_real start = 0, end = 1;
  if (acedGetReal(L"\nStart fraction: ", &start) == RTNORM &&
      acedGetReal(L"\nEnd fraction: ", &end) == RTNORM) {
    m->setVisualRepEnd(end);
    m->setVisualRepStart(start);
    acutPrintf(L"\nLimits: %g %g", m->visualRepStart(), m->visualRepEnd());
  }
  m->close();
}

void testProjectCommand() {
  KvObject* m = pickMember();
  if (m == nullptr) return;
  ads_real factor = 0;
  if (acedGetReal(L"\nFactor (0 switches off): ", &factor) == RTNORM) {
    m->SetToProjeto(factor != 0.0 ? 1 : 0, factor);
    acutPrintf(L"\nShortened: %d %g", m->IsProjeto(), factor);
  }
  m->close();
}

}  // namespace

void addCutCommands(const wchar_t* group) {
  acedRegCmds->addCommand(group, L"KVTESTCUT", L"KVTESTCUT", ACRX_CMD_MODAL, &testCutCommand);
  acedRegCmds->addCommand(group, L"KVTESTCOPE", L"KVTESTCOPE", ACRX_CMD_MODAL, &testCopeCommand);
  acedRegCmds->addCommand(group, L"KVTESTSPLIT", L"KVTESTSPLIT", ACRX_CMD_MODAL, &testSplitCommand);
  acedRegCmds->addCommand(group, L"KVTESTLIMITS", L"KVTESTLIMITS", ACRX_CMD_MODAL,
                          &testLimitsCommand);
  acedRegCmds->addCommand(group, L"KVTESTPROJECT", L"KVTESTPROJECT", ACRX_CMD_MODAL,
                          &testProjectCommand);
}
