// The shared truss operations on a drawing with members, lines and circles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvBarraRedonda.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLine.h"
#include "db/EntityLists.h"
#include "ed/HostDialogs.h"
#include "ed/AcApDocument.h"
#include "ed/SystemVariables.h"
#include "mfc/afxwin.h"
#include "rx/AcRxDynamicLinker.h"
#include "shared/KvPontosBarra.h"
#include "shared/KvTrelicaUtil.h"
#include "win/MessageBox.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class KvTrelicaUtilTest : public TrussTest {
 protected:
  // Puts the entity in the drawing and closes it at once, so that the tests can open it again
  // through its id.
  static AcDbObjectId add(AcDbEntity* e) {
    AcDbObjectId id;
    EXPECT_TRUE(::append(e, id));
    e->close();
    return id;
  }
};

TEST_F(KvTrelicaUtilTest, DistribuiModulosSpreadsEvenlyAndSymmetrically) {
  struct Case {
    double total;
    std::vector<int> want;
  };
  // The size of the wanted list is also the count passed in. 7 over 3 leaves a rest of 1 for the
  // middle slot, 10 over 4 leaves 2 for the ends, and 2.5 in a single slot shows the rounding to
  // 3.
  const Case cases[] = {{7, {2, 3, 2}},        {8, {3, 2, 3}}, {10, {3, 2, 2, 3}}, {2.5, {3}},
                        {13, {3, 2, 3, 2, 3}}, {6, {2, 2, 2}}, {11, {3, 3, 2, 3}}};
  for (const Case& c : cases) {
    // Slots start at -1, so one that is never written shows up in the comparison.
    std::vector<int> got(c.want.size(), -1);
    DistribuiModulos(c.total, static_cast<int>(got.size()), got.data());
    EXPECT_EQ(got, c.want) << c.total;
  }
}

TEST_F(KvTrelicaUtilTest, GetReadableAngleKeepsTextsUpright) {
  struct Case {
    double ax, ay, bx, by, want;
  };
  // A direction of 100 degrees leans 10 past the vertical, so its text must be turned to 280. The
  // other cases take the vertical and the 45 degree segment both ways round and expect the same
  // angle for each pair.
  const double c100 = std::cos(100 * kPi / 180), s100 = std::sin(100 * kPi / 180);
  const Case cases[] = {{10, 0, 0, 0, 0},        {0, 0, 100 * c100, 100 * s100, 280 * kPi / 180},
                        {0, 0, 0, 10, kPi / 2},  {0, 10, 0, 0, kPi / 2},
                        {0, 0, 10, 10, kPi / 4}, {10, 10, 0, 0, kPi / 4}};
  for (const Case& c : cases) {
    ads_point a = {c.ax, c.ay, 0}, b = {c.bx, c.by, 0};
    EXPECT_NEAR(GetReadableAngle(a, b), c.want, 1e-9) << c.bx << "," << c.by;
  }
}

TEST_F(KvTrelicaUtilTest, EntityTestsPointsAndClassFilter) {
  AcGePoint3d a(0, 0, 0), b(600, 0, 0);
  // This member is kept by the filter below through its base class KvObject, not through a class
  // of its own in the list.
  const AcDbObjectId member = add(new KvBarraRedonda(a, b, KvObject::Superior, 20));
  const AcDbObjectId line = add(new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)));
  const AcDbObjectId circle = add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5));

  ads_name n;
  acdbGetAdsName(n, line);
  EXPECT_EQ(IsLineEnt(n), -1);
  acdbGetAdsName(n, circle);
  EXPECT_EQ(IsLineEnt(n), 0);

  AcGePoint3d s, e;
  ASSERT_EQ(GetPontosBarra(line, s, e), 1);
  EXPECT_EQ(s, AcGePoint3d(1, 2, 3));
  EXPECT_EQ(e, AcGePoint3d(4, 5, 6));
  ASSERT_EQ(GetPontosBarra(member, s, e), 1);
  // For the member only the length between the points is checked, not where they lie.
  EXPECT_NEAR(s.distanceTo(e), 600, 1e-6);
  // An entity without two ends and a null id are both answered with 0.
  EXPECT_EQ(GetPontosBarra(circle, s, e), 0);
  EXPECT_EQ(GetPontosBarra(AcDbObjectId::kNull, s, e), 0);

  AcDbObjectIdArray ids;
  // The circles stand at the front and after the line, and the null id at the end, so ids are
  // removed on both sides of the two that stay, whose order must hold.
  for (AcDbObjectId id : {circle, member, line, circle, AcDbObjectId::kNull}) ids.append(id);
  FiltraIdsPorClasse(ids, KvObject::desc(), AcDbLine::desc(), nullptr);
  ASSERT_EQ(ids.length(), 2);
  EXPECT_EQ(ids[0], member);
  EXPECT_EQ(ids[1], line);
}

TEST_F(KvTrelicaUtilTest, PontosBarraOfAThreeDimensionalBar) {
  // The module is loaded before the bar is built and unloaded only after its last use.
  ASSERT_TRUE(acrxDynamicLinker->loadModule(L"KvObject3d18", false));
  const AcDbObjectId bar = add(new KvObject3d(AcGePoint3d(10, 20, 30), AcGePoint3d(10, 20, 2030)));
  AcGePoint3d s, e;
  ASSERT_EQ(GetPontosBarra(bar, s, e), 1);
  EXPECT_TRUE(s.isEqualTo(AcGePoint3d(10, 20, 30)));
  EXPECT_TRUE(e.isEqualTo(AcGePoint3d(10, 20, 2030)));
  acrxDynamicLinker->unloadModule(L"KvObject3d18");
}

TEST_F(KvTrelicaUtilTest, AlignedDimensionTakesTheNamedStyle) {
  AcDbObjectId current, missing;
  // A null name asks for the drawing's current style, while an unknown name must give a null id
  // and not fall back to the current one.
  GetDimStyleId(nullptr, current);
  EXPECT_EQ(current, db->dimstyle());
  GetDimStyleId(L"NAO_EXISTE", missing);
  EXPECT_TRUE(missing.isNull());

  AcDbObjectId id;
  ASSERT_EQ(AddAlignedDimWithStyleId(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0),
                                     AcGePoint3d(50, 20, 0), L"100", current, id),
            Acad::eOk);
  AcDbAlignedDimension* dim = nullptr;
  ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(dim->xLine2Point(), AcGePoint3d(100, 0, 0));
  EXPECT_EQ(dim->dimensionStyle(), current);
  dim->close();
}

TEST_F(KvTrelicaUtilTest, NthItemCountsANestedListAsOne) {
  // Builds (1 (2 3) 4); the final 0 ends the arguments of acutBuildList and is not an item.
  resbuf* list =
      acutBuildList(RTLB, RTSHORT, 1, RTLB, RTSHORT, 2, RTSHORT, 3, RTLE, RTSHORT, 4, RTLE, 0);
  // Item 2 is the 4, because (2 3) takes up position 1 alone.
  resbuf* item = rbNthItem(list, 2);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->restype, RTSHORT);
  EXPECT_EQ(item->resval.rint, 4);
  item = rbNthItem(list, 1);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->restype, RTLB);
  // The answer is the node in the list itself, so the nested items can be read on from it.
  EXPECT_EQ(item->rbnext->resval.rint, 2);
  // Starting after the outer opening gives the same first item, so the list may be passed with or
  // without it.
  EXPECT_EQ(rbNthItem(list->rbnext, 0)->resval.rint, 1);
  acutRelRb(list);
}

TEST_F(KvTrelicaUtilTest, DragTranslacaoMovesFromTheBasePoint) {
  PontoBaseDrag = AcGePoint3d(10, 20, 30);
  ads_point p = {15, 18, 30};
  ads_matrix m;
  EXPECT_EQ(DragTranslacao(p, m), RTNORM);
  EXPECT_EQ(m[0][3], 5);
  EXPECT_EQ(m[1][3], -2);
  EXPECT_EQ(m[2][3], 0);
  // A diagonal sum of 4, with the zeros checked below, fits a matrix that moves without turning or
  // scaling.
  EXPECT_EQ(m[0][0] + m[1][1] + m[2][2] + m[3][3], 4);
  EXPECT_EQ(m[0][1], 0);
  EXPECT_EQ(m[3][0], 0);
}

TEST_F(KvTrelicaUtilTest, ValidatorsRefuseSmallValuesOnlyWhileSaving) {
  struct Box {
    std::wstring text, caption;
    UINT type = 0;
  } box;
  // Stands in for the user: it records what the warning shows and answers OK, so the test does not
  // wait on a box.
  kvwin::setMessageBoxAnswerer([&](const std::wstring& t, const std::wstring& c, UINT type) {
    box = {t, c, type};
    return IDOK;
  });
  CWnd dialog;
  ASSERT_TRUE(dialog.CreateEx(0, L"#32770", L"Barra", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
  CEdit field;
  // The field's own text, "Comprimento", is what the warning must carry as its title.
  ASSERT_TRUE(
      field.CreateEx(0, L"Edit", L"Comprimento", WS_CHILD, CRect(0, 0, 60, 12), &dialog, 1001));
  enum Kind { Greater, GreaterOrEqual, IntGreater };
  // Equal values separate the checks: 5.0 against 5.0 is refused by Greater and accepted by
  // GreaterOrEqual. The limit 0.126 shows the rounding to 0.13 in the message, and the cases with
  // saving off pass although their values are too small.
  struct Case {
    Kind kind;
    double value, limit;
    BOOL saving;
    const wchar_t* message;  // null: accepted
  } cases[] = {
      {Greater, 5.0, 5.0, TRUE, L"Digite um número maior que 5.00."},
      {Greater, 5.001, 5.0, TRUE, nullptr},
      {Greater, -1.0, 0.126, TRUE, L"Digite um número maior que 0.13."},
      {Greater, -1.0, 0.0, FALSE, nullptr},
      {GreaterOrEqual, 5.0, 5.0, TRUE, nullptr},
      {GreaterOrEqual, 4.99, 5.0, TRUE, L"Digite um número maior ou iqual a 5.00."},
      {GreaterOrEqual, 4.99, 5.0, FALSE, nullptr},
      {IntGreater, 3, 3, TRUE, L"Digite um número inteiro maior que 3."},
      {IntGreater, 4, 3, TRUE, nullptr},
      {IntGreater, 0, 3, FALSE, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Cleared for each case, so an accepted value is seen to have shown no box.
    box = {};
    CDataExchange dx(&dialog, c.saving);
    // Makes field 1001 the last control of the exchange, which is where the refusal looks for its
    // title.
    dx.PrepareEditCtrl(1001);
    bool failed = false;
    // A refusal arrives as the exception thrown by Fail, so catching it is how the test learns of
    // one.
    try {
      double v = c.value;
      int n = static_cast<int>(c.value);
      if (c.kind == Greater) DDV_GreaterThan(&dx, v, c.limit);
      if (c.kind == GreaterOrEqual) DDV_GreaterOrEqual(&dx, v, c.limit);
      if (c.kind == IntGreater) DDV_IntGreaterThan(&dx, n, static_cast<int>(c.limit));
    } catch (CUserException&) {
      failed = true;
    }
    EXPECT_EQ(failed, c.message != nullptr);
    EXPECT_EQ(box.text, c.message ? c.message : L"");
    if (c.message) {
      EXPECT_EQ(box.caption, L"Comprimento");
      // The mask 0xF0 keeps only the icon bits of the box type, leaving the button flags out of
      // the comparison.
      EXPECT_EQ(box.type & 0xF0u, static_cast<UINT>(MB_ICONWARNING));
    }
  }
  // The answerer set above holds a reference to box, which ends with this test, so it must not
  // stay in place.
  kved::answerBoxesAndMenusFromScript();
}

}  // namespace
