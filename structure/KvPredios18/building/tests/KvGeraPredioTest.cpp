// gen3dpredio: bars to solids placed at the point given.
#include <cmath>

#include "../../tests/PrediosTestSupport.h"
#include "db/AcDb3dSolid.h"
#include "db/AcDbLine.h"

namespace {

class GeraPredioTest : public PrediosTest {
 protected:
  AcDbObjectId linha() {
    auto* l = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
    AcDbObjectId id;
    if (::append(l, id)) l->close();
    return id;
  }
  std::vector<AcDbExtents> solidos() const {
    std::vector<AcDbExtents> out;
    for (const AcDbObjectId& id : modelSpace(AcDb3dSolid::desc())) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
      AcDbExtents ext;
      e->getGeomExtents(ext);
      out.push_back(ext);
      e->close();
    }
    return out;
  }
};

}  // namespace

// Up, down and horizontal: each solid spans its bar moved by the offset, its section around
// the bar's axis.
TEST_F(GeraPredioTest, SolidsSpanTheBarsMovedByTheOffset) {
  struct Barra {
    AcGePoint3d s, e;
  } barras[] = {
      {{0, 0, 0}, {0, 0, 3000}},
      {{5000, 0, 3000}, {5000, 0, 0}},
      {{0, 0, 3000}, {5000, 0, 3000}},
  };
  std::vector<std::wstring> answers;
  for (const Barra& b : barras) answers.push_back(pick(bar(b.s, b.e, 31, L"H=100 B=50 T=5")));
  // Something that is no bar is dropped from the selection.
  answers.push_back(pick(linha()));
  answers.push_back(L"");
  answers.push_back(L"1000,2000,500");
  const std::wstring out = run(L"g3dp", answers);
  const std::vector<AcDbExtents> ext = solidos();
  ASSERT_EQ(ext.size(), 3u) << narrow(out);
  const AcGeVector3d offset(1000, 2000, 500);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const AcGePoint3d s = barras[i].s + offset, e = barras[i].e + offset;
    const AcGeVector3d d = (e - s).normal();
    for (int k = 0; k < 3; ++k) {
      const double lo = std::fmin(s[k], e[k]), hi = std::fmax(s[k], e[k]);
      if (std::fabs(d[k]) > 0.5) {
        EXPECT_NEAR(ext[i].minPoint()[k], lo, 1e-6) << k;
        EXPECT_NEAR(ext[i].maxPoint()[k], hi, 1e-6) << k;
      } else {
        // Across the bar: the section, 100 by 50, holds the axis.
        EXPECT_LE(ext[i].minPoint()[k], lo + 1e-6) << k;
        EXPECT_GE(ext[i].maxPoint()[k], hi - 1e-6) << k;
        EXPECT_LE(ext[i].maxPoint()[k] - ext[i].minPoint()[k], 100 + 1e-6) << k;
        EXPECT_GE(ext[i].maxPoint()[k] - ext[i].minPoint()[k], 50 - 1e-6) << k;
      }
    }
  }
}

// Nothing made: no bar selected, no point given, or a code without a profile.
TEST_F(GeraPredioTest, NothingWithoutBarsPointOrProfile) {
  const AcDbObjectId b = bar({0, 0, 0}, {1000, 0, 0});
  const AcDbObjectId semPerfil = bar({0, 0, 0}, {0, 1000, 0}, 40);
  struct Case {
    std::vector<std::wstring> answers;
    bool invalida;
  } cases[] = {
      {{L"{esc}"}, false},
      {{pick(linha()), L""}, true},
      // A cancelled point ends the command: the model is not put at the origin.
      {{pick(b), L"", L"{esc}"}, false},
      {{pick(semPerfil), L"", L"0,0"}, false},
  };
  for (const Case& c : cases) {
    const std::wstring out = run(L"gen3dpredio", c.answers);
    EXPECT_EQ(out.find(L"Selecão inválida.") != std::wstring::npos, c.invalida) << narrow(out);
    EXPECT_TRUE(modelSpace(AcDb3dSolid::desc()).empty());
  }
}
