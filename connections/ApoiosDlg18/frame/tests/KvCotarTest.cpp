// KVCOTAR: the pick, the base line of a plate, the turn of an inclined member, the side of the
// ordinates, and the highlight taken off on every way out.
#include <gtest/gtest.h>

#include <cmath>

#include "db/AcDbDimension.h"
#include "gi/GiHighlight.h"
#include "tests/ApoiosMembers.h"

using namespace apoiostest;

namespace {

// Adds to the member fixture a plate to dimension, a pick at given coordinates and readers for the
// dimensions that were drawn.
class Cotar : public MembrosTest {
 protected:
  // A plate 300 x 200 seen face-on, its long edge from the origin at angle a.
  AcDbObjectId chapa(double a) {
    AcGePoint3d s(0, 0, 0);
    return append(new KvChapa(s, KvObject::Superior, 200, 10, 300, kPi / 2, a));
  }
  // to_wstring writes six decimals, so a computed point is picked rounded to a millionth of a
  // unit.
  static std::wstring em(double x, double y) {
    return L"{pick " + std::to_wstring(x) + L"," + std::to_wstring(y) + L"}";
  }
  // Asks for the base class of dimensions, so rotated and ordinate ones both count.
  std::size_t cotas() const { return modelSpace(AcDbDimension::desc()).size(); }
  std::vector<double> rotacoes() const {
    std::vector<double> r;
    for (const AcDbObjectId& id : modelSpace(AcDbRotatedDimension::desc())) {
      AcDbRotatedDimension* d = nullptr;
      if (acdbOpenObject(d, id, AcDb::kForRead) != Acad::eOk) continue;
      r.push_back(d->rotation());
      d->close();
    }
    return r;
  }
};

TEST_F(Cotar, APlateIsDimensionedInTheFrameOfItsBaseLine) {
  const double a = kPi / 6;
  const AcDbObjectId p = chapa(a);
  // The middle of the 300 long edge, 150 from the origin along angle a. The same point serves
  // twice, first to pick the plate and then to pick its edge as the base line.
  const double x = 150 * std::cos(a), y = 150 * std::sin(a);
  const std::wstring said = run(L"KVCOTAR", {em(x, y), em(x, y)});
  EXPECT_TRUE(has(said, L"\nSelecione uma linha base na entidade:")) << narrow(said);
  const std::vector<double> r = rotacoes();
  ASSERT_EQ(r.size(), 2u) << narrow(said);
  for (double rot : r) {
    // Adding 4 pi keeps the dividend positive, since fmod keeps its sign. A rotation in line with
    // the frame may round to just above 0 or just below pi / 2, so both ends are accepted.
    const double resto = std::fmod(rot - a + 4 * kPi, kPi / 2);
    EXPECT_TRUE(resto < 1e-9 || kPi / 2 - resto < 1e-9) << rot;
  }
  EXPECT_FALSE(kvgi::isHighlightHeld(p));
}

TEST_F(Cotar, TheBaseLineMustBeOnThePlate) {
  chapa(0);
  // A miss says nothing; a line says the base line is not the plate's.
  addLine(AcGePoint3d(0, 1000, 0), AcGePoint3d(300, 1000, 0));
  // The first pick takes the plate. The next three answer the base line prompt: empty space, the
  // foreign line, and finally the plate's own edge.
  const std::wstring said =
      run(L"KVCOTAR", {em(150, 0), em(5000, 5000), em(150, 1000), em(150, 0)});
  const std::wstring msg = L"\nA linha deve pertencer à entidade selecionada:";
  const std::size_t primeira = said.find(msg);
  ASSERT_NE(primeira, std::wstring::npos) << narrow(said);
  // Searching on from just past the first hit shows that the message was printed exactly once, so
  // the pick in empty space was silent.
  EXPECT_EQ(said.find(msg, primeira + 1), std::wstring::npos) << "only the other entity says it";
  EXPECT_EQ(rotacoes().size(), 2u);
}

TEST_F(Cotar, AnInclinedMemberIsTurnedAsAnswered) {
  // Each leg is 2000 / sqrt(2), about 1414.2, which gives a member 2000 long at 45 degrees.
  const double r = 2000 / std::sqrt(2.0);
  const AcDbObjectId m = perfilI(AcGePoint3d(100, 100, 0), AcGePoint3d(100 + r, 100 + r, 0));
  // X is rejected and asked again, and the lower-case v is accepted because the answer is
  // converted to upper case. The side point's x of -1000 is less than the start's 100, which
  // selects the left side.
  const std::wstring said = run(L"KVCOTAR", {pick(m), L"X", L"v", L"-1000,500"});
  const std::wstring q = L"\nPerfil Inclinado! Deseja rotar para Horizontal ou Vertical <H/V>:";
  EXPECT_TRUE(has(said, q)) << narrow(said);
  EXPECT_TRUE(has(said, L"\nOpcao Inválida:")) << narrow(said);
  const auto [s, e] = eixo(m);
  EXPECT_TRUE(s.isEqualTo(AcGePoint3d(100, 100, 0)));
  // The member turns about its start point by pi / 2 - pi / 4, so the start stays and the end
  // stands 2000 above it.
  EXPECT_TRUE(e.isEqualTo(AcGePoint3d(100, 2100, 0))) << e.x << "," << e.y;
  // Standing up with the side point to the left: Y ordinates, leaders to the left.
  const std::vector<AcDbObjectId> ordenadas = modelSpace(AcDbOrdinateDimension::desc());
  ASSERT_FALSE(ordenadas.empty());
  for (const AcDbObjectId& id : ordenadas) {
    AcDbOrdinateDimension* d = nullptr;
    ASSERT_EQ(acdbOpenObject(d, id, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(d->isUsingXAxis());
    EXPECT_LT(d->leaderEndPoint().x, d->definingPoint().x + 1e-9);
    d->close();
  }
  EXPECT_FALSE(kvgi::isHighlightHeld(m));
}

// The axis angle here is pi. Taking off pi / 2 once leaves exactly a right angle, so the H/V
// question is skipped and the member is not turned.
TEST_F(Cotar, AHorizontalMemberFromRightToLeftIsNotInclined) {
  const AcDbObjectId m = perfilI(AcGePoint3d(2000, 0, 0), AcGePoint3d(0, 0, 0));
  const std::wstring said = run(L"KVCOTAR", {pick(m), L"1000,900"});
  EXPECT_FALSE(has(said, L"Perfil Inclinado")) << narrow(said);
  EXPECT_TRUE(eixo(m).first.isEqualTo(AcGePoint3d(2000, 0, 0)));
  const std::vector<AcDbObjectId> ordenadas = modelSpace(AcDbOrdinateDimension::desc());
  ASSERT_FALSE(ordenadas.empty());
  for (const AcDbObjectId& id : ordenadas) {
    AcDbOrdinateDimension* d = nullptr;
    ASSERT_EQ(acdbOpenObject(d, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(d->isUsingXAxis());
    EXPECT_GT(d->leaderEndPoint().y, 200) << "the leaders above";
    d->close();
  }
}

TEST_F(Cotar, EscAtAnyPromptLeavesNoHighlightAndAddsNothing) {
  const AcDbObjectId p = chapa(0);
  const double r = 2000 / std::sqrt(2.0);
  const AcDbObjectId m = perfilI(AcGePoint3d(0, 1000, 0), AcGePoint3d(r, 1000 + r, 0));
  const AcDbObjectId h = perfilI(AcGePoint3d(0, -3000, 0), AcGePoint3d(2000, -3000, 0));
  // Esc comes at the base line, at the H/V question, at the side point and at the first pick. The
  // text abc stands for input that is not a point, which ends the command in the same way.
  const struct {
    AcDbObjectId id;
    std::vector<std::wstring> respostas;
  } casos[] = {
      {p, {em(150, 0), L"{esc}"}}, {m, {pick(m), L"{esc}"}}, {h, {pick(h), L"{esc}"}},
      {h, {pick(h), L"abc"}},      {p, {L"{esc}"}},
  };
  for (const auto& c : casos) {
    run(L"KVCOTAR", c.respostas);
    // Where a member was picked, it was highlighted when the command returned early, so it is the
    // destructor of Destaque that has to take the highlight off.
    EXPECT_FALSE(kvgi::isHighlightHeld(c.id));
    EXPECT_TRUE(kvgi::heldHighlights().empty());
    EXPECT_EQ(cotas(), 0u) << narrow(c.respostas[0]);
  }
  // Misses and other kinds of entity are asked again without a word.
  const std::wstring said = run(
      L"KVCOTAR", {em(9000, 9000), pick(addLine(AcGePoint3d(0, 9000, 0), AcGePoint3d(1, 9000, 0))),
                   pick(h), L"1000,-5000"});
  // The cases above left no dimensions, so a positive count can only come from this last run.
  EXPECT_GT(cotas(), 0u) << narrow(said);
}

}  // namespace
