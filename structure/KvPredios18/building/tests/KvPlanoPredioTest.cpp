// The plane of two bars and the plane picker on a vertical frame: flat copies, members from
// them and the reference vectors written back to the model.
#include <cmath>

#include "../../tests/PrediosTestSupport.h"
#include "db/AcDbLine.h"

namespace {

class PlanoPredioTest : public PrediosTest {
 protected:
  AcDbObjectId linha() {
    auto* l = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 3000));
    AcDbObjectId id;
    if (::append(l, id)) l->close();
    return id;
  }
  // A pick at a bar's middle: a pick by handle is taken at a point of the entity that bars
  // meeting there share.
  static std::wstring meio(const AcDbObjectId& id) {
    KvObject3d* b = nullptr;
    if (acdbOpenObject(b, id, AcDb::kForRead) != Acad::eOk) return L"";
    const AcGePoint3d m = b->startPoint() + b->direction() / 2;
    b->close();
    return L"{pick " + std::to_wstring(m.x) + L"," + std::to_wstring(m.y) + L"," +
           std::to_wstring(m.z) + L"}";
  }
  static AcGeVector3d ref(const AcDbObjectId& id) {
    KvObject3d* b = nullptr;
    if (acdbOpenObject(b, id, AcDb::kForRead) != Acad::eOk) return AcGeVector3d();
    const AcGeVector3d r = b->getRefVector();
    b->close();
    return r;
  }
};

}  // namespace

TEST_F(PlanoPredioTest, CoplanarPairsAndBarsOnAPlane) {
  const AcDbObjectId col = bar({0, 0, 0}, {0, 0, 3000});
  const AcDbObjectId viga = bar({0, 0, 3000}, {5000, 0, 3000});
  const AcDbObjectId paralela = bar({5000, 0, 0}, {5000, 0, 3000});
  const AcDbObjectId reversa = bar({5000, 0, 3000}, {0, 0, 3000});
  const AcDbObjectId emLinha = bar({0, 0, 3000}, {0, 0, 6000});
  const AcDbObjectId torta = bar({2000, 1000, 500}, {3000, 2000, 500});
  const AcDbObjectId nada = linha();
  struct Case {
    AcDbObjectId a, b;
    AcDb::Planarity esperado;
  } cases[] = {
      {col, viga, AcDb::kPlanar},     {viga, col, AcDb::kPlanar},    {col, paralela, AcDb::kPlanar},
      {viga, reversa, AcDb::kLinear}, {col, emLinha, AcDb::kLinear}, {col, torta, AcDb::kNonPlanar},
      {col, nada, AcDb::kNonPlanar},  {nada, col, AcDb::kNonPlanar},
  };
  for (const Case& c : cases) {
    AcGePlane plano(AcGePoint3d(1, 2, 3), AcGeVector3d::kXAxis);
    EXPECT_EQ(isCoplanar(c.a, c.b, &plano), c.esperado);
    EXPECT_EQ(isCoplanar(c.a, c.b, nullptr), c.esperado);
    // The plane found holds the frame: the world Y is its normal.
    if (c.esperado == AcDb::kPlanar && c.a == col) {
      EXPECT_TRUE(plano.normal().isParallelTo(AcGeVector3d::kYAxis));
    }
  }
  const AcGePlane xz(AcGePoint3d(0, 0, 0), AcGeVector3d::kYAxis);
  struct NoPlano {
    AcDbObjectId id;
    int esperado;
  } barras[] = {{paralela, 1},
                {torta, 0},
                {bar({0, 9, 0}, {100, -9, 50}), 1},
                {bar({0, 11, 0}, {100, 0, 50}), 0},
                {nada, 0}};
  for (const NoPlano& b : barras) EXPECT_EQ(isCoplanar(xz, b.id), b.esperado);
}

// Picking the plane: foreign bars, the same bar twice and a pair off the plane are told and
// the second bar asked again; Esc ends.
TEST_F(PlanoPredioTest, GetPlaneAsksAgain) {
  const AcDbObjectId col = bar({0, 0, 0}, {0, 0, 3000});
  const AcDbObjectId viga = bar({0, 0, 3000}, {5000, 0, 3000});
  const AcDbObjectId torta = bar({2000, 1000, 500}, {3000, 2000, 500});
  const AcDbObjectId fora = bar({0, 0, 0}, {0, 100, 0});
  AcArray<AcDbObjectId> modelo;
  for (const AcDbObjectId& id : {col, viga, torta}) modelo.append(id);
  script({meio(fora), meio(col), meio(col), meio(fora), meio(torta), meio(viga)});
  AcGePlane plano;
  EXPECT_EQ(GetPlane(plano, modelo), Acad::eOk);
  const std::wstring t = kved::transcript();
  for (const wchar_t* dito : {L"A barra não pertence ao desenho importado.",
                              L"Selecione uma barra diferente da primeira.", L"Barra não coplanar.",
                              L"Barra coplanar\n."})
    EXPECT_NE(t.find(dito), std::wstring::npos) << narrow(dito);
  EXPECT_TRUE(plano.normal().isParallelTo(AcGeVector3d::kYAxis));
  script({L"{esc}"});
  EXPECT_EQ(GetPlane(plano, modelo), Acad::eUserBreak);
}

// A vertical frame: the beam's copy lies along +X, its member of section angle 0 writes +Z
// back; the orthogonal bar drawn in section gives a member in view 0 at z 0 and +Z as well.
TEST_F(PlanoPredioTest, VerticalFrameFlattenedAndWrittenBack) {
  const AcDbObjectId col1 = bar({0, 0, 0}, {0, 0, 3000});
  const AcDbObjectId col2 = bar({5000, 0, 0}, {5000, 0, 3000});
  const AcDbObjectId viga = bar({0, 0, 3000}, {5000, 0, 3000}, 10, L"H=300 B=150 T=9 D=6 ANG=0");
  const AcDbObjectId orto = bar({0, 0, 3000}, {0, 4000, 3000}, 31, L"H=100 B=50 T=5 ANG=0");
  // Reference vectors to be overwritten.
  for (const AcDbObjectId& id : {viga, orto}) {
    KvObject3d* b = nullptr;
    ASSERT_EQ(acdbOpenObject(b, id, AcDb::kForWrite), Acad::eOk);
    b->setBetaAngle(1.0);
    b->close();
  }
  const std::vector<AcDbObjectId> antes = modelSpace(KvObject3d::desc());
  script({meio(col1), meio(viga),
          L"",                           // confirm the plane
          L"S", meio(col2), meio(orto),  // sections: a bar that is not orthogonal, then one
          L"10000,0",
          // The beam's copy alone, then the section copy alone.
          // Each in section position 1 (angle 0), whatever the bar's turn offered.
          L"{select window 9990,2990 15010,3010}", L"", L"{dialog pick posicao 0}", L"{dialog ok}",
          L"{select window 9500,2500 10500,3500}", L"", L"{dialog pick posicao 0}", L"{dialog ok}",
          L"",
          L"x",  // back to the plane
          L"{esc}"});
  AcArray<AcDbObjectId> modelo;
  for (const AcDbObjectId& id : antes) modelo.append(id);
  EXPECT_EQ(KvPrediosSelectPlane(&modelo), Acad::eOk);
  const std::wstring t = kved::transcript();
  EXPECT_NE(t.find(L"Barra inválida."), std::wstring::npos) << narrow(t);
  EXPECT_NE(t.find(L"Pressione qualquer tecla"), std::wstring::npos);

  // Three flat copies and the section copy; two of them became members.
  const std::vector<AcDbObjectId> membros = modelSpace(KvObject::desc());
  ASSERT_EQ(membros.size(), 2u) << narrow(t);
  EXPECT_EQ(modelSpace(KvObject3d::desc()).size(), antes.size() + 2);
  bool secao = false, lado = false;
  for (const AcDbObjectId& id : membros) {
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    if (m->Vista() == KvObject::Secao) {
      secao = true;
      EXPECT_TRUE(m->startPoint().isEqualTo(AcGePoint3d(10000, 3000, 0)));
    } else {
      lado = true;
      EXPECT_TRUE(m->startPoint().isEqualTo(AcGePoint3d(10000, 3000, 0)));
      EXPECT_TRUE(m->endPoint().isEqualTo(AcGePoint3d(15000, 3000, 0)));
    }
    m->close();
  }
  EXPECT_TRUE(secao && lado);
  EXPECT_TRUE(ref(viga).isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_TRUE(ref(orto).isEqualTo(AcGeVector3d::kZAxis));
  // The profile as the dialog left it goes back with the vector.
  wchar_t misc[kvPrediosMiscSize] = L"";
  int code = 0;
  getMiscStr(viga, misc, code);
  EXPECT_STREQ(misc,
               L"H=300.000000 B=150.000000 T=9.000000 D=6.000000 A=0.000000 E=0.000000 "
               L"P=0.000000 ANG=0.000000");
  EXPECT_EQ(code, 10);
  // The bars of the model are shown again.
  KvObject3d* b = nullptr;
  ASSERT_EQ(acdbOpenObject(b, orto, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(b->show(), 1);
  b->close();
}

// A refused plane and a cancelled point start a new pass; nothing is copied.
TEST_F(PlanoPredioTest, RefusedPlaneAndCancelledPoint) {
  const AcDbObjectId col1 = bar({0, 0, 0}, {0, 0, 3000});
  const AcDbObjectId viga = bar({0, 0, 3000}, {5000, 0, 3000});
  AcArray<AcDbObjectId> modelo;
  modelo.append(col1);
  modelo.append(viga);
  script({meio(col1), meio(viga), L"N", meio(col1), meio(viga), L"", L"{esc}", L"{esc}"});
  EXPECT_EQ(KvPrediosSelectPlane(&modelo), Acad::eOk);
  EXPECT_EQ(modelSpace(KvObject3d::desc()).size(), 2u);
  EXPECT_EQ(kved::transcript().find(L"Pressione"), std::wstring::npos);
  // No selection of the model: 2.
  script({L"{esc}"});
  EXPECT_EQ(KvPrediosSelectPlane(nullptr), 2);
}

// A floor whose plane faces down has no trace in XY to turn about: it is copied as it lies,
// only moved to the point.
TEST_F(PlanoPredioTest, DownFacingFloorIsOnlyMoved) {
  const AcDbObjectId a = bar({0, 100, 500}, {0, 0, 500});
  const AcDbObjectId b = bar({0, 100, 500}, {100, 100, 500});
  AcGePlane plano;
  ASSERT_EQ(isCoplanar(a, b, &plano), AcDb::kPlanar);
  ASSERT_TRUE(plano.normal().isCodirectionalTo(-AcGeVector3d::kZAxis));
  AcArray<AcDbObjectId> modelo;
  modelo.append(a);
  modelo.append(b);
  script({meio(a), meio(b), L"", L"1000,0", L"", L"x", L"{esc}"});
  EXPECT_EQ(KvPrediosSelectPlane(&modelo), Acad::eOk);
  std::vector<AcDbObjectId> copias;
  for (const AcDbObjectId& id : modelSpace(KvObject3d::desc()))
    if (id != a && id != b) copias.push_back(id);
  ASSERT_EQ(copias.size(), 2u);
  const AcGePoint3d esperado[2][2] = {{{1000, 100, 0}, {1000, 0, 0}},
                                      {{1000, 100, 0}, {1100, 100, 0}}};
  for (int i = 0; i < 2; ++i) {
    KvObject3d* c = nullptr;
    ASSERT_EQ(acdbOpenObject(c, copias[i], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(c->startPoint().isEqualTo(esperado[i][0])) << i;
    EXPECT_TRUE(c->endPoint().isEqualTo(esperado[i][1])) << i;
    c->close();
  }
}
