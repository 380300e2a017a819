// The angle, face and anchor helpers, and the member's faces and cuts on real members.
#include <gtest/gtest.h>

#include "ApoiosDlg18/member/CPerfis.h"
#include "ApoiosDlg18/member/CViga_Pilar.h"
#include "common/members/KvConnGeometry.h"
#include "tests/ApoiosMembers.h"

using namespace apoiostest;

// The nine cases fix one cycle for a quarter turn: 3 to 1, 1 to 4, 4 to 2, 2 to 3. Face 4 by three
// quarter turns therefore ends at 1, and 5π/2 acts like π/2. A turn that is no multiple of a
// quarter, a negative one or a face outside 1 to 4 gives 0.
TEST(FacesHelpers, SectionTurnsAndDirections) {
  const struct {
    int face;
    double angulo;
    int esperado;
  } giros[] = {{1, kPi / 2, 4},     {3, kPi / 2, 1},  {2, kPi, 1},
               {4, 3 * kPi / 2, 1}, {2, 0, 2},        {1, 5 * kPi / 2, 4},
               {1, kPi / 4, 0},     {1, -kPi / 2, 0}, {5, kPi / 2, 0}};
  for (const auto& g : giros) {
    // GiraFace changes its argument in place, so a copy is turned and g.face stays readable for
    // the failure message.
    int face = g.face;
    GiraFace(face, g.angulo);
    EXPECT_EQ(face, g.esperado) << g.face << " by " << g.angulo;
  }
  const AcGeVector3d esquerda(-1, 0, 0), baixo(0, -1, 0);
  // The index is the mode: left reads as π in modes 0 to 2 and as 0 in mode 3. Mode 0 tells down
  // from up (3π/2), while mode 1 folds down onto π/2.
  const double modos[4] = {kPi, kPi, kPi, 0};
  for (int m = 0; m < 4; ++m) EXPECT_NEAR(AnguloDirecao(esquerda, m), modos[m], 1e-12) << m;
  EXPECT_NEAR(AnguloDirecao(baixo, 0), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(AnguloDirecao(baixo, 1), kPi / 2, 1e-12);
  EXPECT_NEAR(AnguloDirecao(baixo, 7), kPi / 2, 1e-12) << "another mode is mode 1";
  // A direction on an axis gets a single quadrant here, the one that starts at it: up is 2 and not
  // 1, right is 1 and not 4.
  EXPECT_EQ(QuadranteDirecao(AcGeVector3d(0, 1, 0)), 2);
  EXPECT_EQ(QuadranteDirecao(AcGeVector3d(1, 0, 0)), 1);
  EXPECT_EQ(QuadranteDirecao(AcGeVector3d(1, -1, 0)), 4);
  // The quadrants overlap by the tolerance at a quarter turn.
  EXPECT_EQ(NoQuadrante(AcGeVector3d(0, 1, 0), 1), 1);
  EXPECT_EQ(NoQuadrante(AcGeVector3d(0, 1, 0), 2), 1);
  EXPECT_EQ(NoQuadrante(AcGeVector3d(0, 1, 0), 3), 0);
  EXPECT_EQ(NoQuadrante(AcGeVector3d(1, 0, 0), 4), 1);
  // A quadrant number outside 1 to 4 holds no direction.
  EXPECT_EQ(NoQuadrante(AcGeVector3d(1, 0, 0), 5), 0);
  int f = 3;
  InverteFace(f);
  EXPECT_EQ(f, 4);
  // 0, the value for no face, has no opposite and must come back unchanged.
  f = 0;
  InverteFace(f);
  EXPECT_EQ(f, 0);
}

// At angle 0 the first size runs along y and the second along x. Anchor 8 with 100 and 60
// therefore adds (30, 50), half of each, and anchor 5 takes the same amounts away.
TEST(FacesHelpers, AnchorShiftsAndTurns) {
  AcGePoint3d p(10, 20, 0);
  DeslocaAncora(p, 100, 60, 8, 0);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(40, 70, 0)));
  p = AcGePoint3d(10, 20, 0);
  DeslocaAncora(p, 100, 60, 5, 0);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(-20, -30, 0)));
  // Upright: the half sizes swap (U across the height, V across the width) before the turn.
  p = AcGePoint3d::kOrigin;
  DeslocaAncora(p, 100, 60, 2, kPi / 2);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(50, 0, 0))) << p.x << "," << p.y;
  p = AcGePoint3d(1, 1, 0);
  // Anchor 9 has no shift, so the point stays where it is.
  DeslocaAncora(p, 100, 60, 9, 0);
  EXPECT_TRUE(p.isEqualTo(AcGePoint3d(1, 1, 0)));
  EXPECT_EQ(EhVertical(kPi / 2), 1);
  // Exactly 45 degrees still counts as not vertical, yet 135 degrees counts as vertical, so the
  // two diagonals are not treated alike.
  EXPECT_EQ(EhVertical(kPi / 4), 0);
  EXPECT_EQ(EhVertical(3 * kPi / 4), 1);
  AcGePoint3d q(10, 0, 0);
  GiraPonto(q, kPi / 2, AcGePoint3d::kOrigin);
  EXPECT_TRUE(q.isEqualTo(AcGePoint3d(0, 10, 0)));
}

class Perfis : public MembrosTest {};

// Faces are told apart by their side in the drawing, not by the direction of the axis: 3 is above
// and 4 below a horizontal member, 1 is right and 2 left of a vertical one. Each case is therefore
// run with the axis drawn both ways and expects the same offset.
TEST_F(Perfis, FaceLinesLieOnTheirSideWhicheverWayTheAxisRuns) {
  const struct {
    AcGePoint3d s, e;
    int face;
    double dx, dy;  // where the face line lies from the axis
  } casos[] = {
      {{0, 0, 0}, {1000, 0, 0}, 3, 0, 200}, {{0, 0, 0}, {1000, 0, 0}, 4, 0, -200},
      {{1000, 0, 0}, {0, 0, 0}, 3, 0, 200}, {{1000, 0, 0}, {0, 0, 0}, 4, 0, -200},
      {{0, 0, 0}, {0, 1000, 0}, 1, 200, 0}, {{0, 0, 0}, {0, 1000, 0}, 2, -200, 0},
      {{0, 1000, 0}, {0, 0, 0}, 1, 200, 0}, {{0, 1000, 0}, {0, 0, 0}, 2, -200, 0},
  };
  for (const auto& c : casos) {
    const AcDbObjectId id = perfilI(c.s, c.e);
    CPerfis perfil;
    ASSERT_EQ(perfil.Define(id), 1);
    EXPECT_EQ(perfil.getFace(), 3);
    const AcGePoint3dArray linha = perfil.LinhaFace(c.face);
    ASSERT_EQ(linha.length(), 2);
    // The expected ends come from the drawn member, which also fixes the order of the face line:
    // its first point belongs to the start of the axis.
    const auto [s, e] = eixo(id);
    EXPECT_TRUE(linha[0].isEqualTo(s + AcGeVector3d(c.dx, c.dy, 0)))
        << c.face << ": " << linha[0].x << "," << linha[0].y;
    EXPECT_TRUE(linha[1].isEqualTo(e + AcGeVector3d(c.dx, c.dy, 0)));
  }
}

TEST_F(Perfis, KindsSizesAndCuts) {
  const AcDbObjectId i = viga();
  CPerfis perfil(i);
  EXPECT_EQ(perfil.getTipo(), 1);
  EXPECT_DOUBLE_EQ(perfil.AlturaVista(), 400);
  EXPECT_DOUBLE_EQ(perfil.ProfundidadeVista(), 200);
  EXPECT_DOUBLE_EQ(perfil.Aba(3), 96);
  EXPECT_DOUBLE_EQ(perfil.Aba(1), 0);
  const AcGeVector3dArray contorno = perfil.ContornoAba(3);
  ASSERT_EQ(contorno.length(), 7);
  EXPECT_TRUE(contorno[3].isEqualTo(AcGeVector3d(0, 375, 0)));
  // Plates are structural members the connection does not take; a line is no member.
  CPerfis outro;
  AcGePoint3d o, topo(0, 900, 0);
  // Define tells two refusals apart, -1 for a structural member of another kind and 0 for
  // something that is no member. After the plate the object holds a null id and face 5.
  EXPECT_EQ(outro.Define(append(new KvChapa(o, KvObject::Secao, 100, 10, 200, 0, 0))), -1);
  EXPECT_TRUE(outro.getId().isNull());
  EXPECT_EQ(outro.getFace(), 5);
  EXPECT_EQ(outro.Define(addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0))), 0);
  const AcDbObjectId u =
      append(new KvUDobrado(o, topo, KvObject::Direita, 200, 75, 75, 3, 3, kPi / 2, kPi / 2, 0, 0));
  CPerfis canal(u);
  EXPECT_EQ(canal.getTipo(), 2);
  EXPECT_EQ(canal.getFace(), 4);
  // The flange is measured clear of the thickness: 75 less 3 gives 72.
  EXPECT_DOUBLE_EQ(canal.Aba(4), 72);
  EXPECT_EQ(canal.ContornoAba(4).length(), 7);

  // A cut at the axis length leaves the member whole; a shorter one cuts it.
  EXPECT_EQ(perfil.CortaEm(3000, 1), 0);
  EXPECT_EQ(perfil.CortaEm(3000.5, 1), 0);
  // This cut must come last, because it shortens the member and 3000 would no longer be its axis
  // length. The piece before 100 is the one removed, so the start moves to x = 100.
  EXPECT_EQ(perfil.CortaEm(100, 1), 1);
  EXPECT_NEAR(eixo(i).first.x, 100, 1e-6);
}

TEST_F(Perfis, CopiesOnlyInTheViewsTheTableKnows) {
  CPerfis perfil(viga());
  const std::size_t antes = modelSpace().size();
  AcDbObjectId id;
  perfil.InsereCopia(id, 5, AcGePoint3d(0, 5000, 0), 1, 0);
  EXPECT_TRUE(id.isNull());
  perfil.InsereCopia(id, 7, AcGePoint3d(0, 5000, 0), 1, 0);
  EXPECT_TRUE(id.isNull());
  // A null id alone would not show an entity left behind by a refused copy, so the model space is
  // counted as well.
  EXPECT_EQ(modelSpace().size(), antes);
  perfil.InsereCopia(id, 3, AcGePoint3d(0, 5000, 0), 1, 0);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(modelSpace().size(), antes + 1);
}

TEST_F(Perfis, AcceptingAMemberClearsItsProjetoMark) {
  const AcDbObjectId id = viga();
  KvObject* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
  m->SetToProjeto(1, 1.0);
  // The member has to be closed before its id is used again, since an object open for write cannot
  // be opened a second time.
  m->close();
  // Without this check the last expectation would also pass for a member that never carried the
  // mark.
  ASSERT_EQ(IsMemberProjeto(id), 1);
  CPerfis perfil;
  EXPECT_EQ(perfil.Define(id), 1);
  EXPECT_EQ(IsMemberProjeto(id), 0);
}
