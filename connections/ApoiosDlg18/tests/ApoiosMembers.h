#pragma once
// The member tests: the object library and the bill of materials loaded, welded I and
// cold-formed U members drawn from the side, and the holes and extents of what was drawn.
#include <cmath>

#include "ApoiosFixture.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/types/KvFuro.h"
#include "db/AcDbLine.h"

namespace apoiostest {

constexpr double kPi = 3.14159265358979323846;

class MembrosTest : public ApoiosTest {
 protected:
  MembrosTest() : ApoiosTest({L"KvObjects18", L"KV__MaterialList18"}) {}
  void SetUp() override {
    ApoiosTest::SetUp();
    // Without the user's layer table the logical name is the layer itself.
    addLayer(L"CHU-CHAPA");
  }

  // A welded I 400 x 200 (tw 8, tf 12.5) seen from its side.
  AcDbObjectId perfilI(AcGePoint3d s, AcGePoint3d e, double secao = 0.0) {
    return append(new KvISoldado(s, e, KvObject::Esquerda, 400, 200, 200, 8, 12.5, secao, 0));
  }
  // The beam along X, its axis at y = 0, and the column above it along Y.
  AcDbObjectId viga(double x0 = 0, double x1 = 3000) {
    return perfilI(AcGePoint3d(x0, 0, 0), AcGePoint3d(x1, 0, 0));
  }
  AcDbObjectId pilar(double y0 = 600, double y1 = 3600, double x = 1500) {
    AcGePoint3d s(x, y0, 0), e(x, y1, 0);
    return append(new KvISoldado(s, e, KvObject::Esquerda, 300, 150, 150, 6.3, 9.5, 0, 0));
  }
  static std::pair<AcGePoint3d, AcGePoint3d> eixo(const AcDbObjectId& id) {
    AcGePoint3d s, e;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return {s, e};
    m->GetPointsOfEixo(s, e);
    m->close();
    return {s, e};
  }
  static KvFuro furos(const AcDbObjectId& id) {
    KvFuro f;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return f;
    m->Furos(f, 0);
    m->close();
    return f;
  }
  static AcDbExtents extents(const AcDbObjectId& id) {
    AcDbExtents ext;
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return ext;
    e->getGeomExtents(ext);
    e->close();
    return ext;
  }
};

}  // namespace apoiostest
