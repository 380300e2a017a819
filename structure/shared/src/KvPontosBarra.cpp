#include "shared/KvPontosBarra.h"

#include <cwchar>

#include "KvObjects18/object/KvObject.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLine.h"

int GetPontosBarra(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return 0;
  int rc = 0;
  if (e->isKindOf(KvObject::desc())) {
    rc = static_cast<KvObject*>(e)->GetPointsOfEixoBarra(start, end) == Acad::eOk ? 1 : 0;
  } else if (e->isKindOf(AcDbLine::desc())) {
    start = static_cast<AcDbLine*>(e)->startPoint();
    end = static_cast<AcDbLine*>(e)->endPoint();
    rc = 1;
  } else {
    // The 3D bar lives in a module of its own; it is a curve from its start to its end.
    auto* curve = AcDbCurve::cast(e);
    for (const AcRxClass* c = e->isA(); curve != nullptr && c != nullptr; c = c->myParent())
      if (std::wcscmp(c->name(), L"KvObject3d") == 0) {
        rc = curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk;
        break;
      }
  }
  e->close();
  return rc;
}
