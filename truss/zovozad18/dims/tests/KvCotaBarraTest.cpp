// The dimensioning's queries: the nearer point, a hole symbol's centre and a member's role.
#include <gtest/gtest.h>

#include "../../tests/TrussTestSupport.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "barra/KvDesenhaBarra.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/EntityLists.h"
#include "dims/KvCotaBarra.h"

// Checks three lookups that hand back a point, a hole centre or a member's role. The first works
// on bare points without a drawing; the other two create entities through the fixture, turn the
// object id into an ads_name and pass that to the query. A failed lookup is checked twice, by its
// return value and by an output argument that must still hold what the caller put there.
TEST(CotaBarraConsultas, TheNearerPointWinsAndATieGoesToTheSecond) {
  const struct {
    AcGePoint3d p, a, b, esperado;
  } casos[] = {
      {{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {1, 0, 0}},
      {{4, 0, 0}, {1, 0, 0}, {5, 0, 0}, {5, 0, 0}},
      {{3, 0, 0}, {1, 0, 0}, {5, 0, 0}, {5, 0, 0}},
      {{0, 0, 9}, {0, 0, 0}, {0, 0, 9}, {0, 0, 9}},  // in space, not in the plane
  };
  for (const auto& c : casos) EXPECT_EQ(PontoMaisProximo(c.p, c.a, c.b), c.esperado) << c.p.x;
}

class CotaBarraConsultasTest : public TrussTest {
 protected:
  AcDbObjectId polilinha(std::initializer_list<AcGePoint2d> vs, double elevacao) {
    auto* p = new AcDbPolyline;
    unsigned i = 0;
    for (const auto& v : vs) p->addVertexAt(i++, v);
    p->setElevation(elevacao);
    return append(p);
  }
  // The name sits in one static buffer, so the reference holds good until the next call of this
  // helper.
  static ads_name& nome(AcDbObjectId id) {
    static ads_name n;
    acdbGetAdsName(n, id);
    return n;
  }
};

TEST_F(CotaBarraConsultasTest, AHoleCentreIsTheMiddleOfItsFirstTwoVerticesInThePlane) {
  AcGePoint3d c(-1, -1, -1);
  ASSERT_TRUE(CentroDonut(nome(polilinha({{10, 4}, {14, 4}, {90, 90}}, 7)), c));
  // The middle of x 10 and 14 is 12, y stays 4, and the elevation 7 does not reach z.
  EXPECT_EQ(c, AcGePoint3d(12, 4, 0));
  c = AcGePoint3d(-1, -1, -1);
  EXPECT_FALSE(CentroDonut(nome(polilinha({{10, 4}}, 0)), c));
  EXPECT_FALSE(CentroDonut(nome(addLine({0, 0, 0}, {10, 0, 0})), c));  // one group 10 only
  EXPECT_EQ(c, AcGePoint3d(-1, -1, -1));
}

TEST_F(CotaBarraConsultasTest, TheRoleOfAMemberIsReadAndOtherEntitiesHaveNone) {
  tagKV_GBARRA r = {};
  ClearBarra(r);
  r.tipoPerfil = 4;
  r.posicao = 1;
  r.dim[0] = r.dim[1] = 50;
  r.dim[2] = 5;
  r.startPoint = AcGePoint3d(0, 0, 0);
  r.endPoint = AcGePoint3d(1000, 0, 0);
  r.comprimento = 1000;
  ResetEntityData(r.entityData);
  for (KvObject::TipoBarra papel : {KvObject::Diagonal, KvObject::BanzoSuperior}) {
    r.tipoBarra = papel;
    AcDbObjectId m;
    ASSERT_EQ(DesenhaBarra(&r, m), Acad::eOk);
    // Barra is neither of the roles drawn, so a query that left lido alone would fail the
    // comparison below.
    KvObject::TipoBarra lido = KvObject::Barra;
    EXPECT_EQ(TipoBarraObjeto(nome(m), lido), 1);
    EXPECT_EQ(lido, papel);
  }
  KvObject::TipoBarra lido = KvObject::Pilar;
  EXPECT_EQ(TipoBarraObjeto(nome(addLine({0, 0, 0}, {1, 0, 0})), lido), 0);
  EXPECT_EQ(lido, KvObject::Pilar);
}
