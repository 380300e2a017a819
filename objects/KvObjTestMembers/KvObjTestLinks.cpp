// KVTESTLINK: the first member picked is the father; each member picked after it becomes a
// copy and is linked to it (Enter ends).
// KVTESTDRILL: a hole of a diameter through a picked member at a point of its view; the
// member and its linked members then tell their holes.
#include "KvObjTestLinks.h"

#include "db/AcDbDatabase.h"
#include "db/EntityLists.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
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
  KvObject* member = nullptr;
  if (acdbOpenObject(member, id, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(L"\nThe member cannot be changed.");
    return;
  }
  const Acad::ErrorStatus es =
      member->FurarVista(AcGePoint3d(p[0], p[1], 0), 1.0, diameter, 0.0, 0.0, -1, 0);
  AcArray<AcDbObjectId> links;
  member->RelativeObj(links);
  member->close();
  if (es != Acad::eOk) acutPrintf(L"\nNo hole drilled (%d).", static_cast<int>(es));
  acutPrintf(L"\nHoles: %d", holesOf(id));
  for (int i = 0; i < links.length(); ++i) acutPrintf(L", linked %d", holesOf(links[i]));
  acutPrintf(L".");
}
