// Bar records drawn as members: the class, view and section angle of every kind at every
// position code, the record read back from the member, line direction, project shortening, the
// insertion face and the hand-over of an old member's identity.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "../../tests/TrussTestSupport.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvBarraRedonda.h"
#include "KvObjects18/members/KvBox.h"
#include "KvObjects18/members/KvCaixaDobrado.h"
#include "KvObjects18/members/KvCantTDobrada.h"
#include "KvObjects18/members/KvCantUDobrada.h"
#include "KvObjects18/members/KvCantoneiraDobrada.h"
#include "KvObjects18/members/KvCartola.h"
#include "KvObjects18/members/KvIDobrado.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "KvObjects18/members/KvXDobrado.h"
#include "KvObjects18/members/KvZDobrado.h"
#include "KvObjects18/rolled/Kv2ULaminado.h"
#include "KvObjects18/rolled/KvBNDuplaLaminada.h"
#include "KvObjects18/rolled/KvBNLaminado.h"
#include "KvObjects18/rolled/KvCantCruzLaminada.h"
#include "KvObjects18/rolled/KvCantLaminada.h"
#include "KvObjects18/rolled/KvCantLaminadaCaixa.h"
#include "KvObjects18/rolled/KvCantTEELaminada.h"
#include "KvObjects18/rolled/KvCantULaminada.h"
#include "KvObjects18/rolled/KvCantZLaminada.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvTubo.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "KvObjects18/rolled/KvUULaminado.h"
#include "barra/KvDesenhaBarra.h"
#include "barra/KvXDataBarra.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRxDynamicLinker.h"
#include "settings/RezuvidCfg.h"

namespace {

// Draws bar records in a test drawing and checks the members that come out. A test builds a record
// with record() and hands it to DesenhaBarra, which yields either a loose member the test must
// delete or an id already in the drawing, or to DesenhaOuSubstituiBarra, which can put the new
// member in the place of an old one. Results are read from the member, from the record
// GetXDataEntKvObject reads back, or from the entity count. The globals TipoDesenho, Vestir and
// FaceInsercao steer the drawing, so SetUp gives them known values before a test changes them.
class KvDesenhaBarraTest : public TrussTest {
 protected:
  void SetUp() override {
    TrussTest::SetUp();
    TipoDesenho = 1;
    Vestir = 50;
    FaceInsercao = 0;
  }
  // FaceInsercao goes back to 0 so that a face left by a test does not carry over into another
  // fixture; TipoDesenho and Vestir are set again by the next SetUp.
  void TearDown() override {
    FaceInsercao = 0;
    TrussTest::TearDown();
  }
  // Dimensions fill dim from index 0 in list order with no bound check, so a list must not be
  // longer than the array. The default line is 1000 long on the x axis, and the extent checks rely
  // on that length.
  static tagKV_GBARRA record(int kind, int pos, std::initializer_list<double> dims,
                             AcGePoint3d a = {0, 0, 0}, AcGePoint3d b = {1000, 0, 0}) {
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = kind;
    r.posicao = pos;
    int i = 0;
    for (double d : dims) r.dim[i++] = d;
    r.startPoint = a;
    r.endPoint = b;
    r.comprimento = a.distanceTo(b);
    // No side rule produces this angle: the section codes 5 and 6 must carry it through, while
    // codes 1 to 4 must replace it by the angle of their rule.
    r.angleSecao = 0.3;
    r.angleVista = 0.0;
    r.tipoBarra = KvObject::Barra;
    ResetEntityData(r.entityData);
    return r;
  }
  // Counts the whole database through the X filter. A selection that finds nothing does not return
  // RTNORM, so an empty drawing gives 0 and leaves no set to free.
  static int entities() {
    ads_name ss;
    if (acedSSGet(L"X", nullptr, nullptr, nullptr, ss) != RTNORM) return 0;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    acedSSFree(ss);
    return n;
  }
};

// The side rule of a row: A-D give the section angle, V the view, N neither.
struct Kind {
  int kind;
  AcRxClass* (*cls)();
  char rule;
  // The list refers to an array it does not own; it stays valid because the rows are
  // brace-initialised in the kinds table and used while that table lives.
  std::initializer_list<double> dims;
  // The position code read back for codes 1-6: the reader's angle tables differ from the
  // drawing rules for some kinds, and a round bar's side view has no angle at all.
  const char* reads = "123456";
};

// Rows are the rules A to D, columns the position codes 2 to 4. sideAngle('A', 3) reads t[0][1],
// pi; sideAngle('D', 2) reads t[3][0], 3 pi / 2. Code 1, the section codes and the rules V and N
// have no place in the table and give 0, so the range test must stay ahead of the lookup.
double sideAngle(char rule, int pos) {
  static const double t[4][3] = {{3 * kPi / 2, kPi, kPi / 2},
                                 {kPi / 2, kPi, 3 * kPi / 2},
                                 {kPi / 2, 3 * kPi / 2, kPi},
                                 {3 * kPi / 2, kPi / 2, kPi}};
  if (rule < 'A' || rule > 'D' || pos < 2 || pos > 4) return 0.0;
  return t[rule - 'A'][pos - 2];
}

// The member is checked against the drawing rule first and then against the code the reader gives
// back, which need not be the code drawn. For kind 11 at code 2, rule A draws 3 pi / 2 and the
// reader takes that angle for code 4; code 4 is drawn at pi / 2 and read as 2, hence "143256".
TEST_F(KvDesenhaBarraTest, EveryKindAtEveryPositionCode) {
  const Kind kinds[] = {
      {1, KvUDobrado::desc, 'A', {100, 50, 3}},
      {2, KvCaixaDobrado::desc, 'B', {100, 50, 3, 110}},
      {3, KvIDobrado::desc, 'B', {100, 50, 3, 10}},
      {4, KvCantoneiraDobrada::desc, 'C', {60, 40, 3}},
      {5, KvCantTDobrada::desc, 'A', {60, 40, 3, 10}},
      {6, KvCantUDobrada::desc, 'A', {60, 40, 3, 130}},
      {7, KvXDobrado::desc, 'B', {60, 40, 3, 10}},
      {8, KvCartola::desc, 'A', {100, 50, 3, 15}},
      {9, KvUDobrado::desc, 'A', {100, 50, 3, 15}},
      {10, KvISoldado::desc, 'B', {300, 150, 9.5, 6.3}},
      {11, KvCaixaDobrado::desc, 'A', {100, 50, 3, 15}, "143256"},
      {12, KvCantLaminada::desc, 'C', {50.8, 50.8, 6.35, 0, 0, 0, 4.75}},
      {13, KvCantTEELaminada::desc, 'A', {50.8, 50.8, 6.35, 10, 0, 0, 9.5}},
      {14, KvCantULaminada::desc, 'A', {50.8, 50.8, 6.35, 120, 0, 0, 9.5}},
      {15, KvBNDuplaLaminada::desc, 'B', {50.8, 50.8, 6.35, 10, 0, 0, 9.5}},
      {16, KvCantoneiraDobrada::desc, 'A', {60, 40, 3}},
      {17, KvBNLaminado::desc, 'A', {50.8, 50.8, 6.35, 0, 0, 0, 4.75}},
      {18, KvISoldado::desc, 'B', {300, 150, 9.5, 6.3, 0, 0, 50}},
      {19, KvISoldado::desc, 'B', {300, 150, 9.5, 6.3, 0, 0, 50}},
      {20, KvISoldado::desc, 'B', {300, 150, 9.5, 6.3, 0, 0, 50}},
      {21, KvILaminadoUSA::desc, 'A', {203, 133, 11, 5.8, 0, 0, 25}, "143256"},
      {22, KvULaminado::desc, 'A', {152.4, 48.8, 8.7, 0, 0, 0, 12.2}},
      {23, KvUULaminado::desc, 'A', {152.4, 48.8, 8.7, 110, 0, 0, 24.4}, "143256"},
      {24, Kv2ULaminado::desc, 'A', {152.4, 48.8, 8.7, 10, 0, 0, 24.4}, "143256"},
      {25, KvZDobrado::desc, 'V', {100, 50, 3, 40}},
      {26, KvCantLaminadaCaixa::desc, 'D', {50.8, 50.8, 6.35, 0, 0, 0, 9.5}, "142356"},
      {27, KvCantCruzLaminada::desc, 'V', {50.8, 50.8, 6.35, 10, 10, 0, 19}, "123452"},
      {28, KvCantZLaminada::desc, 'V', {50.8, 50.8, 6.35, 110, 10, 0, 19}, "123422"},
      {29, KvBarraRedonda::desc, 'N', {20}, "111156"},
      {30, KvTubo::desc, 'V', {60.3, 3.9, 0, 0, 0, 0, 5.4}},
      {31, KvBox::desc, 'A', {100, 50, 3}},
      {32, KvIDobrado::desc, 'A', {100, 50, 3, 10, 15}, "143256"},
      {33, KvILaminadoUSA::desc, 'A', {203, 133, 11, 5.8, 0, 0, 25}, "143256"},
      {34, KvISoldado::desc, 'B', {300, 150, 9.5, 200, 12.5, 6.3}},
      {35, KvIDobrado::desc, 'A', {100, 50, 3, 10, 15}, "143256"},
      {36, KvILaminadoUSA::desc, 'A', {203, 133, 11, 5.8, 0, 0, 25}, "143256"},
  };
  // Index 0 is padding, so that the position code can index the views directly.
  static const int sideViews[] = {0, KvObject::Esquerda, KvObject::Inferior, KvObject::Direita,
                                  KvObject::Superior};
  for (const Kind& k : kinds) {
    for (int pos = 1; pos <= 6; ++pos) {
      SCOPED_TRACE("kind " + std::to_string(k.kind) + " position " + std::to_string(pos));
      const tagKV_GBARRA r = record(k.kind, pos, k.dims);
      KvObject* m = nullptr;
      // This overload leaves the new member outside the drawing, so the test owns it and deletes
      // it at the end of the pass.
      DesenhaBarra(&r, m);
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->isA(), k.cls());
      if (pos >= 5) {
        EXPECT_EQ(m->Vista(), pos == 5 ? KvObject::Secao : KvObject::SecaoVerso);
        EXPECT_TRUE(m->startPoint().isEqualTo(r.startPoint));
        // The round bar and the tube are left out, since a round section looks the same however it
        // is turned.
        if (k.kind != 29 && k.kind != 30) {
          EXPECT_DOUBLE_EQ(m->angleSecao(), 0.3);
        }
      } else {
        EXPECT_EQ(m->Vista(), k.rule == 'V' ? sideViews[pos] : KvObject::Esquerda);
        // Kind 16 is the folded angle of kind 4 with pi / 4 added to rule A: code 2 gives pi / 4 +
        // 3 pi / 2 = 7 pi / 4. Not being square to the axes is what tells the reader 16 from 4.
        const double x = k.kind == 16 ? kPi / 4 + sideAngle('A', pos) : sideAngle(k.rule, pos);
        EXPECT_NEAR(m->angleSecao(), x, 1e-12);
      }
      tagKV_GBARRA back = {};
      ASSERT_EQ(GetXDataEntKvObject(m, &back), 1);
      // A folded angle in a section at 0.3 rad is no longer square to the axes.
      EXPECT_EQ(back.tipoPerfil, k.kind == 4 && pos >= 5 ? 16 : k.kind);
      // One digit per code: position 6 of kind 27, with "123452", is index 5 and expects 2.
      EXPECT_EQ(back.posicao, k.reads[pos - 1] - '0');
      delete m;
    }
  }
}

TEST_F(KvDesenhaBarraTest, WeldedNamesAndWeights) {
  struct Case {
    int kind;
    const wchar_t* name;
    double kg;
  } cases[] = {{10, L"PS", 0.0}, {18, L"VS", 50.0}, {19, L"CVS", 50.0}, {20, L"CS", 50.0}};
  for (const auto& c : cases) {
    // The seventh dimension is 50 in these records, yet the PS member must report a weight of 0,
    // so for kind 10 that value must not reach the member.
    const tagKV_GBARRA r = record(c.kind, 1, {300, 150, 9.5, 6.3, 0, 0, 50});
    KvObject* m = nullptr;
    DesenhaBarra(&r, m);
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->userName(), c.name);
    // No case expects -1, so a KgMetro that writes nothing is noticed.
    double kg = -1;
    // The cast holds because kinds 10, 18, 19 and 20 are drawn as KvISoldado.
    static_cast<KvISoldado*>(m)->KgMetro(kg);
    EXPECT_DOUBLE_EQ(kg, c.kg);
    delete m;
  }
}

TEST_F(KvDesenhaBarraTest, WeldedFlangesApartReadAsSeparateFlanges) {
  // A "VS" member whose flanges differ by more than the hundredth is no longer a VS record.
  struct Case {
    double mesa1;
    int kind;
  } cases[] = {{150.0, 18}, {150.005, 18}, {150.02, 34}};
  for (const auto& c : cases) {
    AcGePoint3d a(0, 0, 0), b(1000, 0, 0);
    // The flanges are mesa1 and 150. A difference of 0.005 still reads as kind 18; 0.02 gives kind
    // 34 even though the user name says VS. The member is read without being in the drawing.
    KvISoldado m(a, b, 300, c.mesa1, 150, 9.5, 9.5, 6.3, KvObject::Esquerda, 0.0, 0.0);
    m.setUserName(L"VS");
    tagKV_GBARRA back = {};
    ASSERT_EQ(GetXDataEntKvObject(&m, &back), 1);
    EXPECT_EQ(back.tipoPerfil, c.kind) << c.mesa1;
  }
}

// The end with the smaller x comes first, on a vertical line the one with the smaller y, and z is
// dropped to 0. A bar given from (1000, 500) to (0, 0) must start at (0, 0).
TEST_F(KvDesenhaBarraTest, LinesRunLeftToRight) {
  struct Case {
    AcGePoint3d a, b, start, end;
  } cases[] = {
      {{0, 0, 0}, {1000, 0, 0}, {0, 0, 0}, {1000, 0, 0}},
      {{1000, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1000, 0, 0}},
      {{1000, 500, 0}, {0, 0, 0}, {0, 0, 0}, {1000, 500, 0}},
      {{0, 0, 0}, {0, 800, 0}, {0, 0, 0}, {0, 800, 0}},
      {{0, 800, 0}, {0, 0, 0}, {0, 0, 0}, {0, 800, 0}},
      {{0, 0, 40}, {1000, 0, 25}, {0, 0, 0}, {1000, 0, 0}},
  };
  for (int kind : {12, 4, 22}) {
    for (const auto& c : cases) {
      const tagKV_GBARRA r = record(kind, 2, {50.8, 50.8, 6.35, 0, 0, 0, 4.75}, c.a, c.b);
      // The same bar already in the expected direction. Comparing outlines with it shows a profile
      // thrown to the other side of the axis, which correct end points alone would hide.
      const tagKV_GBARRA ahead = record(kind, 2, {50.8, 50.8, 6.35, 0, 0, 0, 4.75}, c.start, c.end);
      KvObject* m = nullptr;
      KvObject* n = nullptr;
      DesenhaBarra(&r, m);
      DesenhaBarra(&ahead, n);
      ASSERT_NE(m, nullptr);
      ASSERT_NE(n, nullptr);
      EXPECT_TRUE(m->startPoint().isEqualTo(c.start)) << kind;
      EXPECT_TRUE(m->endPoint().isEqualTo(c.end)) << kind;
      // The whole outline lies where the line drawn from the left end puts it.
      AcGePoint3d em[4], en[4];
      m->viewExtremePoints(em);
      n->viewExtremePoints(en);
      for (int i = 0; i < 4; ++i) EXPECT_TRUE(em[i].isEqualTo(en[i])) << kind << " " << i;
      EXPECT_DOUBLE_EQ(m->angleSecao(), n->angleSecao());
      delete m;
      delete n;
    }
  }
}

// Shortening takes TipoDesenho 0, a side view and a Montante or Diagonal: 50 percent of 1000
// leaves 500. The other bar types keep 1000, and so does a Montante once TipoDesenho is 1.
TEST_F(KvDesenhaBarraTest, ProjectDrawingShortensVerticalsAndDiagonalsOnly) {
  struct Case {
    int tipoDesenho, pos;
    KvObject::TipoBarra tipo;
    int projeto;
    double span;  // the outline's extent along the bar (Vestir 50 keeps half of it)
  } cases[] = {
      {0, 1, KvObject::Montante, 1, 500},       {0, 1, KvObject::Diagonal, 1, 500},
      {0, 1, KvObject::BanzoInferior, 0, 1000}, {0, 1, KvObject::Barra, 0, 1000},
      {1, 1, KvObject::Montante, 0, 1000},      {0, 5, KvObject::Montante, 0, NAN},
  };
  for (const auto& c : cases) {
    TipoDesenho = c.tipoDesenho;
    tagKV_GBARRA r = record(12, c.pos, {50.8, 50.8, 6.35, 0, 0, 0, 4.75});
    r.tipoBarra = c.tipo;
    KvObject* m = nullptr;
    DesenhaBarra(&r, m);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->tipoBarra(), c.tipo);
    EXPECT_EQ(m->IsProjeto() != 0, c.projeto != 0) << c.tipoDesenho << " " << c.tipo;
    // NAN marks the section at code 5, whose outline has no extent along the bar to compare.
    if (!std::isnan(c.span)) {
      AcGePoint3d e[4];
      m->viewExtremePoints(e);
      EXPECT_NEAR(e[2].x - e[0].x, c.span, 1e-9) << c.tipoDesenho << " " << c.tipo;
    }
    delete m;
  }
}

// Kinds 0, 37 and -3 lie outside 1 to 36, and kind 12 comes with sizes of 0 and 1e-12. The refusal
// shows as a null member, as a status other than eOk with a null id, and as 2 from
// DesenhaOuSubstituiBarra.
TEST_F(KvDesenhaBarraTest, RecordsThatBuildNoMemberChangeNothing) {
  const tagKV_GBARRA cases[] = {
      record(0, 1, {50, 50, 5}),
      record(37, 1, {50, 50, 5}),
      record(-3, 1, {50, 50, 5}),
      record(12, 1, {0, 1e-12, 0, 0, 0, 0, 4.75}),
  };
  for (const auto& r : cases) {
    // A start value other than null, so the null afterwards proves that DesenhaBarra writes the
    // pointer on a refusal too.
    KvObject* m = reinterpret_cast<KvObject*>(&m);
    DesenhaBarra(&r, m);
    EXPECT_EQ(m, nullptr);
    AcDbObjectId id;
    EXPECT_NE(DesenhaBarra(&r, id), Acad::eOk);
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(DesenhaOuSubstituiBarra(&r, nullptr, 0), 2);
    EXPECT_EQ(entities(), 0);
  }
  const tagKV_GBARRA good = record(12, 1, {50.8, 50.8, 6.35, 0, 0, 0, 4.75});
  AcDbObjectId id;
  ASSERT_EQ(DesenhaBarra(&good, id), Acad::eOk);
  KvObject* old = nullptr;
  ASSERT_EQ(acdbOpenObject(old, id, AcDb::kForWrite), Acad::eOk);
  // With an old member open for write, the refusal has to come before the hand-over: the old one
  // is still open, the test closes it, and its class is unchanged.
  EXPECT_EQ(DesenhaOuSubstituiBarra(&cases[0], old, 0), 2);
  old->close();
  ASSERT_EQ(acdbOpenObject(old, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(old->isA(), KvCantLaminada::desc());
  old->close();
  EXPECT_EQ(entities(), 1);
}

// Face 1 puts the upper edge of the outline on the old axis, face -1 the lower edge, and face 0
// leaves it as drawn. An outline from -20 to 80, for example, ends at -100 to 0 with face 1 and at
// 0 to 100 with face -1; its height of 100 stays.
TEST_F(KvDesenhaBarraTest, InsertionFacePutsThatFaceOnTheReplacedAxis) {
  // The outline's lowest and highest offsets across the bar, seen along the bar.
  auto across = [](const KvObject* m) {
    AcGePoint3d e[4];
    m->GetExtremePoints(e, 0, 0);
    double lo = e[0].y, hi = e[0].y;
    for (const auto& p : e) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    return std::pair(lo - m->startPoint().y, hi - m->startPoint().y);
  };
  struct Case {
    int face;
    AcGePoint3d end;
  } cases[] = {{1, {1000, 0, 0}},
               {-1, {1000, 0, 0}},
               {0, {1000, 0, 0}},
               {1, {866.0254, 500, 0}},
               {-1, {866.0254, 500, 0}}};
  for (const auto& c : cases) {
    for (int kind : {12, 22, 31}) {
      SCOPED_TRACE("face " + std::to_string(c.face) + " kind " + std::to_string(kind));
      tagKV_GBARRA r = record(kind, 1, {100, 50, 6.35, 0, 0, 0, 9.5}, {0, 0, 0}, c.end);
      // The sloped bars run 1000 at 30 degrees, as atan2 of 500 and 866.0254 is pi / 6. record()
      // leaves the view angle at 0, so it has to be matched to the line here.
      r.angleVista = std::atan2(c.end.y, c.end.x);
      KvObject* fresh = nullptr;
      // The unshifted reference. From the second pass on, FaceInsercao still holds the face of the
      // pass before, so the comparison relies on DesenhaBarra taking no notice of it.
      DesenhaBarra(&r, fresh);
      ASSERT_NE(fresh, nullptr);
      const auto drawn = across(fresh);
      delete fresh;
      AcDbObjectId id;
      ASSERT_EQ(DesenhaBarra(&r, id), Acad::eOk);
      FaceInsercao = c.face;
      KvObject* old = nullptr;
      ASSERT_EQ(acdbOpenObject(old, id, AcDb::kForWrite), Acad::eOk);
      // After a return of 0 the old pointer is given up: the test neither closes nor uses it again
      // and reaches the member through its id.
      ASSERT_EQ(DesenhaOuSubstituiBarra(&r, old, 0), 0);
      KvObject* m = nullptr;
      ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
      const auto [lo, hi] = across(m);
      EXPECT_NEAR(hi - lo, drawn.second - drawn.first, 1e-9);
      // The face's offset from the old axis is zero; on the axis the drawing stays.
      const double face = c.face == 1 ? hi : c.face == -1 ? lo : lo - drawn.first;
      EXPECT_NEAR(face, 0.0, 1e-6);
      // The shift must show in the outline alone; the start point stays on the axis.
      EXPECT_TRUE(m->startPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
      m->close();
    }
  }
  // Without an old member there is no shift.
  FaceInsercao = 1;
  const tagKV_GBARRA r = record(12, 1, {100, 50, 6.35, 0, 0, 0, 9.5});
  KvObject* drawn = nullptr;
  DesenhaBarra(&r, drawn);
  // A null old member makes this a plain insertion. Face 1 is set, yet the offsets must equal the
  // reference exactly, without a tolerance.
  ASSERT_EQ(DesenhaOuSubstituiBarra(&r, nullptr, 0), 0);
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId lastId;
  acdbGetObjectId(lastId, last);
  KvObject* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, lastId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(across(m), across(drawn));
  m->close();
  delete drawn;
}

// Layer and linetype must come from the old member. Both faces are run so that a shifted
// replacement is covered as well, and the second pass replaces the member left by the first.
TEST_F(KvDesenhaBarraTest, AReplacedMemberStaysOnItsLayerWhenTheRecordNamesNone) {
  AcDbLayerTable* t = nullptr;
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getLayerTable(t, AcDb::kForWrite),
            Acad::eOk);
  auto* rec = new AcDbLayerTableRecord;
  rec->setName(L"BARRAS");
  AcDbObjectId camada;
  ASSERT_EQ(t->add(camada, rec), Acad::eOk);
  rec->close();
  t->close();
  const tagKV_GBARRA r = record(12, 1, {50.8, 50.8, 6.35, 0, 0, 0, 4.75});
  AcDbObjectId id;
  ASSERT_EQ(DesenhaBarra(&r, id), Acad::eOk);
  for (int face : {0, 1}) {
    SCOPED_TRACE(face);
    FaceInsercao = face;
    KvObject* old = nullptr;
    ASSERT_EQ(acdbOpenObject(old, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(old->setLayer(camada), Acad::eOk);
    // Taken before the hand-over, because old must not be used after it.
    const AcDbObjectId tipoLinha = old->linetypeId();
    ASSERT_EQ(DesenhaOuSubstituiBarra(&r, old, 0), 0);
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(m->layerId(), camada);
    EXPECT_EQ(m->linetypeId(), tipoLinha);
    m->close();
  }
}

// The failing attempt has to come first: the successful one drops the links whose survival is
// checked after the failure.
TEST_F(KvDesenhaBarraTest, HandOverKeepsIdentityAndLinksSurviveAFailure) {
  const tagKV_GBARRA oldRec = record(12, 1, {50.8, 50.8, 6.35, 0, 0, 0, 4.75});
  const tagKV_GBARRA newRec = record(4, 1, {60, 40, 3});
  AcDbObjectId id, copy;
  ASSERT_EQ(DesenhaBarra(&oldRec, id), Acad::eOk);
  ASSERT_EQ(DesenhaBarra(&oldRec, copy), Acad::eOk);
  {
    KvObject* c = nullptr;
    ASSERT_EQ(acdbOpenObject(c, copy, AcDb::kForWrite), Acad::eOk);
    c->setObjectType(KvObject::ObjetoVista);
    c->close();
    // Extended data is accepted under a registered application name, so this must precede
    // setXData.
    ASSERT_EQ(acdbRegApp(L"KV_TESTE"), RTNORM);
    KvObject* o = nullptr;
    ASSERT_EQ(acdbOpenObject(o, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(o->LinkObj(copy), Acad::eOk);
    resbuf* xd = acutBuildList(1001, L"KV_TESTE", 1000, L"guardado", 0);
    EXPECT_EQ(o->setXData(xd), Acad::eOk);
    acutRelRb(xd);
    o->close();
  }
  // A member that cannot be opened counts as not linked.
  auto linked = [&](AcDbObjectId a, AcDbObjectId b) {
    KvObject* o = nullptr;
    if (acdbOpenObject(o, a, AcDb::kForRead) != Acad::eOk) return false;
    const bool r = o->isLinkedTo(b) != 0;
    o->close();
    return r;
  };
  // LinkObj was called on id alone, so this shows that the link is also kept on the other side.
  ASSERT_TRUE(linked(copy, id));

  // Open for read the hand-over fails: the old member stays, links included.
  KvObject* old = nullptr;
  ASSERT_EQ(acdbOpenObject(old, id, AcDb::kForRead), Acad::eOk);
  // The return value carries an Acad status here, besides the 0 for success and 2 for a record
  // that builds no member.
  EXPECT_EQ(DesenhaOuSubstituiBarra(&newRec, old, 0), Acad::eNotOpenForWrite);
  EXPECT_EQ(old->isA(), KvCantLaminada::desc());
  old->close();
  EXPECT_TRUE(linked(id, copy));
  EXPECT_TRUE(linked(copy, id));
  EXPECT_EQ(entities(), 2);

  ASSERT_EQ(acdbOpenObject(old, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(DesenhaOuSubstituiBarra(&newRec, old, 0), 0);
  // Still two: the new member took over the old one's id and no third entity was added.
  EXPECT_EQ(entities(), 2);
  KvObject* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(m->isA(), KvCantoneiraDobrada::desc());
  resbuf* xd = m->xData(L"KV_TESTE");
  ASSERT_NE(xd, nullptr);
  ASSERT_NE(xd->rbnext, nullptr);
  // The first node holds the application name; the stored text is the node after it.
  EXPECT_STREQ(xd->rbnext->resval.rstring, L"guardado");
  acutRelRb(xd);
  m->close();
  // Unlike the extended data, the links do not pass to the new member, and they go in both
  // directions.
  EXPECT_FALSE(linked(copy, id));
  EXPECT_FALSE(linked(id, copy));
}

}  // namespace
