#pragma once
// What the symmetry tests share: a document with the object library and the symmetry module
// loaded, and members and symmetry axes put into model space.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvObjects18/members/KvBarraRedonda.h"
#include "KvSession/KvSession.h"
#include "KvSimetria18/KvSimetria.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "gi/GiHighlight.h"
#include "rx/AcRxDynamicLinker.h"

class SimetriaTest : public kvtest::Session {
 protected:
  SimetriaTest() : Session({L"KvObjects18", L"KvSimetria18"}) {}

  AcDbObjectId member(AcGePoint3d a, AcGePoint3d b) {
    return append(new KvBarraRedonda(a, b, KvObject::Superior, 20));
  }
  AcDbObjectId axis(AcGePoint3d base, const AcDbObjectIdArray& kept, AcDbDatabase* into = nullptr) {
    auto* s = new KvSimetria(base, 1.0);
    s->appendMirror(kept);
    return append(s, into);
  }

  // The kept objects of an axis; empty when it does not open.
  static AcDbObjectIdArray kept(const AcDbObjectId& id) {
    KvSimetria* s = nullptr;
    if (acdbOpenObject(s, id, AcDb::kForRead) != Acad::eOk) return AcDbObjectIdArray();
    const AcDbObjectIdArray out = s->NotMirror();
    s->close();
    return out;
  }
  // The axes of a drawing's model space, in drawing order.
  static std::vector<AcDbObjectId> axes(AcDbDatabase* in) {
    std::vector<AcDbObjectId> out;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, in->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return out;
    const AcDbObjectIdArray ids = space->entityIds();
    space->close();
    for (int i = 0; i < ids.length(); ++i) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
      if (KvSimetria::cast(e) != nullptr) out.push_back(ids[i]);
      e->close();
    }
    return out;
  }
};
