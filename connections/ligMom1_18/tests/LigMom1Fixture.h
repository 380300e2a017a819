#pragma once
// The lighter moment connection's tests: the shared fixture, the members and parameters the
// insertion tests start from, and a way to take a dimension style out of the drawing.
#include "KvConnTestFixture.h"
#include "db/AcDbObject.h"
#include "db/AcDbSymbolTable.h"
#include "LigMom1.h"
#include "common/members/KvConnInsertion.h"

namespace mom1test {

constexpr double kPi = 3.14159265358979323846;

inline void expectPoint(const AcGePoint3d& p, double x, double y, double z = 0.0) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

// Column: 300 high, flanges 300 x 12.5, web 8, standing on the origin; beam 400 high, flanges
// 180 x 9.5. Distances 40, 40, 60, 40, 40 and t 25.
inline MemberSectionData columnRecord() {
  MemberSectionData c;
  c.tipo = 1;
  c.inicio.set(0, 0, 0);
  c.fim.set(0, 3000, 0);
  c.mesa = 300;
  c.altura = 300;
  c.tw = 8;
  c.tf = 12.5;
  c.comprimento = 3000;
  c.vista = 3;
  return c;
}
inline MemberSectionData beamRecord(double mesa = 180) {
  MemberSectionData b;
  b.tipo = 1;
  b.mesa = mesa;
  b.altura = 400;
  b.tw = 6.3;
  b.tf = 9.5;
  return b;
}
inline Mom1Parameters params(int bolts, int nervura) {
  Mom1Parameters p;
  p.rows = (bolts - 4) / 4;
  p.diametro = 22;
  p.af1 = p.af2 = p.ab1 = p.ab2 = 40;
  p.af3 = 60;
  p.t = 25;
  p.nervura = nervura;
  return p;
}

const std::wstring kPlugin = L"" KV_TEST_ROOT "/Support/ligMom1_18.arx";

class Mom1Test : public kvconntest::ConnTest {
 protected:
  Mom1Test()
      : ConnTest({kPlugin,
                  "ligmom1",
                  {"ligmom1.dcl", "ligmom1_cfg.dcl", "duvida.dcl", "simnao.dcl", "ligMom1.slb"},
                  L"KVAPOIOMOM1"}) {}

  // Takes the dimension style of that name out of the drawing.
  void eraseDimStyle(const ACHAR* name) {
    AcDbDimStyleTable* table = nullptr;
    ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    const bool found = table->getAt(name, id) == Acad::eOk;
    table->close();
    AcDbObject* rec = nullptr;
    if (found && acdbOpenObject(rec, id, AcDb::kForWrite) == Acad::eOk) {
      EXPECT_EQ(rec->erase(), Acad::eOk);
      rec->close();
    }
  }
};

}  // namespace mom1test
