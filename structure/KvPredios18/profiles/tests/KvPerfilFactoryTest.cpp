// The profile factory over every code, and the bar services around it.
#include <cmath>
#include <functional>
#include <memory>

#include "../../tests/PrediosTestSupport.h"
#include "KV_MorIX/KvPerfilTipo.h"
#include "KvGBarraApp18/KvGBarra.h"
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

namespace {

// Every value apart, so that a value taken from the wrong key shows.
const wchar_t* const kMisc = L"H=100 B=40 T=3 D=200 A=7 E=5 P=12 ANG=0.5";

// The getters hand their value back through a reference, so v starts as NAN and keeps it when the
// object is not a C. NAN is near no number, so a member of the wrong class fails its comparison
// instead of passing as 0.
template <class C, class F>
double get(KvObject* o, F f) {
  double v = NAN;
  if (C* c = C::cast(o)) (c->*f)(v);
  return v;
}

using Leitura = std::function<std::vector<double>(KvObject*)>;

// V fills two fields of a Case at once: the lambda that reads the values, and the class name made
// from C as a wide string. That is why the rows below have four initializers for five fields.
#define V(C, ...) [](KvObject* o) { return std::vector<double>{__VA_ARGS__}; }, L## #C
// G uses the parameter o of the lambda that V opens, so it compiles only inside V.
#define G(C, name) get<C>(o, &C::name)

class PerfilFactoryTest : public PrediosTest {};

}  // namespace

// Some expected values are taken from kMisc as they stand, others are worked out. The gap of code
// 2 and the spacing of code 23 are D less two B, 200 - 2 * 40 = 120, while code 11 puts D into
// enrig and has a gap of 0. The tube of code 30 takes H as its radius and B as its wall: 2 * 100 =
// 200 outside and 200 - 2 * 40 = 120 inside. Code 16 adds a quarter of pi to ANG.
TEST_F(PerfilFactoryTest, EveryCodeBuildsItsClassFromTheMiscText) {
  // The Area of code 12 follows from its weight: P is 12, so 127 * 12 = 1524. In the same row
  // EixoX is a third of B, 13.33, and EixoY a third of H, 33.33.
  const double area = 127 * 12.0;
  // ANG turns the section and does not set the inner angle, so codes 1, 4 and 7 are expected with
  // a right angle although the text says 0.5.
  const double q = M_PI / 2;
  struct Case {
    int code;
    Leitura ler;
    const wchar_t* classe;
    std::vector<double> esperado;
    double angulo;
  } cases[] = {
      {1,
       V(KvUDobrado, G(KvUDobrado, altura), G(KvUDobrado, mesa1), G(KvUDobrado, mesa2),
         G(KvUDobrado, espessura), G(KvUDobrado, raio), G(KvUDobrado, ang_int1),
         G(KvUDobrado, enrig)),
       {100, 40, 40, 3, 3, q, 0},
       0.5},
      {2,
       V(KvCaixaDobrado, G(KvCaixaDobrado, altura), G(KvCaixaDobrado, mesa),
         G(KvCaixaDobrado, espessura), G(KvCaixaDobrado, gap), G(KvCaixaDobrado, enrig)),
       {100, 40, 3, 120, 0},
       0.5},
      {3,
       V(KvIDobrado, G(KvIDobrado, altura), G(KvIDobrado, mesa1), G(KvIDobrado, mesa2),
         G(KvIDobrado, gap), G(KvIDobrado, enrig)),
       {100, 40, 40, 200, 0},
       0.5},
      {4,
       V(KvCantoneiraDobrada, G(KvCantoneiraDobrada, aba1), G(KvCantoneiraDobrada, aba2),
         G(KvCantoneiraDobrada, espessura), G(KvCantoneiraDobrada, ang_int)),
       {100, 40, 3, q},
       0.5},
      {5,
       V(KvCantTDobrada, G(KvCantTDobrada, aba1), G(KvCantTDobrada, aba2), G(KvCantTDobrada, gap)),
       {100, 40, 200},
       0.5},
      {6,
       V(KvCantUDobrada, G(KvCantUDobrada, aba1), G(KvCantUDobrada, aba2), G(KvCantUDobrada, gap)),
       {100, 40, 200},
       0.5},
      {7,
       V(KvXDobrado, G(KvXDobrado, aba1), G(KvXDobrado, aba2), G(KvXDobrado, ang_int),
         G(KvXDobrado, gap)),
       {100, 40, q, 200},
       0.5},
      {8,
       V(KvCartola, G(KvCartola, altura), G(KvCartola, mesa), G(KvCartola, espessura),
         G(KvCartola, enrig)),
       {100, 40, 3, 200},
       0.5},
      {9,
       V(KvUDobrado, G(KvUDobrado, altura), G(KvUDobrado, mesa2), G(KvUDobrado, enrig)),
       {100, 40, 200},
       0.5},
      {10,
       V(KvISoldado, G(KvISoldado, altura), G(KvISoldado, mesa1), G(KvISoldado, mesa2),
         G(KvISoldado, tw), G(KvISoldado, tf), G(KvISoldado, KgMetro)),
       {100, 40, 40, 200, 3, 12},
       0.5},
      {11, V(KvCaixaDobrado, G(KvCaixaDobrado, gap), G(KvCaixaDobrado, enrig)), {0, 200}, 0.5},
      {12,
       V(KvCantLaminada, G(KvCantLaminada, Altura), G(KvCantLaminada, Largura),
         G(KvCantLaminada, EixoX), G(KvCantLaminada, EixoY), G(KvCantLaminada, KgMetro),
         G(KvCantLaminada, Area)),
       {100, 40, 40 / 3.0, 100 / 3.0, 12, area},
       0.5},
      {13,
       V(KvCantTEELaminada, G(KvCantTEELaminada, Altura), G(KvCantTEELaminada, Afastamento),
         G(KvCantTEELaminada, KgMetro)),
       {100, 200, 12},
       0.5},
      {14,
       V(KvCantULaminada, G(KvCantULaminada, Altura), G(KvCantULaminada, Largura),
         G(KvCantULaminada, KgMetro)),
       {100, 40, 12},
       0.5},
      {15,
       V(KvBNDuplaLaminada, G(KvBNDuplaLaminada, Aba), G(KvBNDuplaLaminada, Espessura),
         G(KvBNDuplaLaminada, Afastamento), G(KvBNDuplaLaminada, KgMetro)),
       {100, 3, 200, 12},
       0.5},
      {16,
       V(KvCantoneiraDobrada, G(KvCantoneiraDobrada, aba1), G(KvCantoneiraDobrada, aba2)),
       {100, 40},
       0.5 + M_PI / 4},
      {17,
       V(KvBNLaminado, G(KvBNLaminado, Aba), G(KvBNLaminado, Espessura), G(KvBNLaminado, EixoX),
         G(KvBNLaminado, KgMetro)),
       {100, 3, 100 / 3.0, 12},
       0.5},
      {18, V(KvISoldado, G(KvISoldado, tw), G(KvISoldado, tf)), {200, 3}, 0.5},
      {19, V(KvISoldado, G(KvISoldado, tw), G(KvISoldado, tf)), {200, 3}, 0.5},
      {20, V(KvISoldado, G(KvISoldado, tw), G(KvISoldado, tf)), {200, 3}, 0.5},
      {21,
       V(KvILaminadoUSA, G(KvILaminadoUSA, Altura), G(KvILaminadoUSA, Largura),
         G(KvILaminadoUSA, Espessura), G(KvILaminadoUSA, EspMedia), G(KvILaminadoUSA, KgMetro)),
       {100, 40, 200, 3, 12},
       0.5},
      {22,
       V(KvULaminado, G(KvULaminado, Altura), G(KvULaminado, Largura), G(KvULaminado, DeslocF),
         G(KvULaminado, EixoX), G(KvULaminado, EspMedia)),
       {100, 40, 6 + 40 / 6.0, 40 / 3.0, 3},
       0.5},
      {23,
       V(KvUULaminado, G(KvUULaminado, Altura), G(KvUULaminado, Afastamento),
         G(KvUULaminado, DeslocF)),
       {100, 120, 6 + 40 / 6.0},
       0.5},
      {24,
       V(Kv2ULaminado, G(Kv2ULaminado, Altura), G(Kv2ULaminado, Afastamento),
         G(Kv2ULaminado, EixoX)),
       {100, 200, 0},
       0.5},
      {25,
       V(KvZDobrado, G(KvZDobrado, altura), G(KvZDobrado, mesa1), G(KvZDobrado, mesa2),
         G(KvZDobrado, enrig)),
       {100, 40, 40, 0},
       0.5},
      {26,
       V(KvCantLaminadaCaixa, G(KvCantLaminadaCaixa, Altura), G(KvCantLaminadaCaixa, Largura),
         G(KvCantLaminadaCaixa, KgMetro)),
       {100, 40, 12},
       0.5},
      {27,
       V(KvCantCruzLaminada, G(KvCantCruzLaminada, AfastamentoHor),
         G(KvCantCruzLaminada, AfastamentoVer)),
       {200, 7},
       0.5},
      // The Z pair keeps the gap between its angles: the overall width less two legs.
      {28,
       V(KvCantZLaminada, G(KvCantZLaminada, AfastamentoH), G(KvCantZLaminada, AfastamentoV)),
       {120, 7},
       0.5},
      {29, V(KvBarraRedonda, G(KvBarraRedonda, diametro)), {100}, NAN},
      {30, V(KvTubo, G(KvTubo, Diametro), G(KvTubo, DiametroInt)), {200, 120}, NAN},
      {31,
       V(KvBox, G(KvBox, altura), G(KvBox, largura), G(KvBox, espessura), G(KvBox, raio)),
       {100, 40, 3, 3},
       0.5},
      {32, V(KvIDobrado, G(KvIDobrado, gap), G(KvIDobrado, enrig)), {200, 7}, 0.5},
      {33,
       V(KvILaminadoUSA, G(KvILaminadoUSA, Espessura), G(KvILaminadoUSA, EspMedia)),
       {200, 3},
       0.5},
      {34,
       V(KvISoldado, G(KvISoldado, altura), G(KvISoldado, mesa1), G(KvISoldado, mesa2),
         G(KvISoldado, tf1), G(KvISoldado, tf2), G(KvISoldado, tw), G(KvISoldado, KgMetro)),
       {100, 200, 40, 7, 3, 5, 0},
       0.5},
      {35, V(KvIDobrado, G(KvIDobrado, gap), G(KvIDobrado, enrig)), {200, 7}, 0.5},
      {36,
       V(KvILaminadoUSA, G(KvILaminadoUSA, Espessura), G(KvILaminadoUSA, EspMedia)),
       {200, 3},
       0.5},
  };
  // One key can land in different fields: D is the gap for code 3, enrig for code 8, tw for code
  // 10 and mesa1 for code 34. Each row therefore names its own getters, in the order of its
  // expected values.
  for (const Case& c : cases) {
    // All rows fail on the same source lines, so the trace has to say which code was being built.
    SCOPED_TRACE(c.code);
    // The member is not added to a drawing, so the unique_ptr owns it and frees it at the end of
    // each round.
    std::unique_ptr<KvObject> m(MontaPerfil(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0),
                                            KvObject::Direita, kMisc, c.code, KvObject::Pilar));
    // This ends the test on a null member, since the lines below dereference it.
    ASSERT_NE(m, nullptr);
    // isA gives the class of the object itself, so a member of a derived class fails here although
    // cast would accept it.
    EXPECT_STREQ(m->isA()->name(), c.classe);
    const std::vector<double> lido = c.ler(m.get());
    // The loop indexes both lists by the length of the first, so a row with too few expected
    // values must stop here.
    ASSERT_EQ(lido.size(), c.esperado.size());
    for (std::size_t i = 0; i < lido.size(); ++i) EXPECT_NEAR(lido[i], c.esperado[i], 1e-9) << i;
    // Codes 29 and 30, the round bar and the tube, carry NAN here, and their section angle is not
    // compared.
    if (!std::isnan(c.angulo)) {
      EXPECT_NEAR(m->angleSecao(), c.angulo, 1e-12);
    }
    EXPECT_EQ(m->tipoBarra(), KvObject::Pilar);
  }
  // The tube and its two diameters from a radius and a wall.
  std::unique_ptr<KvObject> tubo(MontaPerfil(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0),
                                             KvObject::Direita, L"H=50 B=5", 30, KvObject::Barra));
  // H=50 is the radius and B=5 the wall: 2 * 50 = 100 outside and 100 - 2 * 5 = 90 inside.
  EXPECT_DOUBLE_EQ(get<KvTubo>(tubo.get(), &KvTubo::Diametro), 100);
  EXPECT_DOUBLE_EQ(get<KvTubo>(tubo.get(), &KvTubo::DiametroInt), 90);
  // 0 and 37 lie just outside the codes 1 to 36. MontaPerfil refuses 0, yet CriaPerfil in a later
  // test still builds a member for a bar of code 0.
  for (int code : {0, 37, -1})
    EXPECT_EQ(MontaPerfil(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), KvObject::Direita, kMisc,
                          code, KvObject::Barra),
              nullptr);
}

// What a misc text gives: missing keys are 0, the given angle wins over ANG, and a number
// that is no size is not taken.
TEST_F(PerfilFactoryTest, MiscTextValues) {
  // 1.25 differs from the ANG=2 of the table, so the result shows which of the two angles was
  // used.
  double dado = 1.25;
  struct Case {
    const wchar_t* misc;
    double* angulo;
    double H, B, ang;
  } cases[] = {
      {L"", nullptr, 0, 0, 0},
      {nullptr, &dado, 0, 0, 1.25},
      {L"H=100", nullptr, 100, 0, 0},
      {L"B=30 H=100 ANG=2", nullptr, 100, 30, 2},
      {L"H=100 ANG=2", &dado, 100, 0, 1.25},
      {L"H=1e12 B=30", nullptr, 0, 30, 0},
      {L"H=abc B=nan", nullptr, 0, 0, 0},
  };
  // H=1e12 gives 0 while the B=30 after it is still read, so one refused number does not spoil the
  // others. The row with B before H shows that the order of the keys is free.
  for (const Case& c : cases) {
    // A null text has nothing to print, so the trace gets a label for it.
    SCOPED_TRACE(c.misc ? c.misc : L"(null)");
    std::unique_ptr<KvObject> m(MontaPerfil(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0),
                                            KvObject::Direita, c.misc, 31, KvObject::Barra,
                                            c.angulo));
    ASSERT_NE(m, nullptr);
    // Code 31 is used because KvBox shows H and B unchanged as altura and largura. A nan that got
    // through from the text would fail here, since NAN equals nothing.
    EXPECT_DOUBLE_EQ(get<KvBox>(m.get(), &KvBox::altura), c.H);
    EXPECT_DOUBLE_EQ(get<KvBox>(m.get(), &KvBox::largura), c.B);
    EXPECT_DOUBLE_EQ(m->angleSecao(), c.ang);
  }
}

// A bar is replaced by its member: a vertical one in section at its start with z 0, any other
// in a side view between its flattened ends; a bar that gives no member stays.
TEST_F(PerfilFactoryTest, CriaPerfilReplacesTheBar) {
  struct Case {
    AcGePoint3d s, e;
    int code;
    KvObject::KvVistas vista;
    AcGePoint3d inicio;
  } cases[] = {
      {{100, 200, 50}, {100, 200, 3050}, 10, KvObject::Secao, {100, 200, 0}},
      {{100, 200, 3050}, {100, 200, 50}, 10, KvObject::Secao, {100, 200, 0}},
      {{0, 0, 500}, {4000, 0, 500}, 0, KvObject::Direita, {0, 0, 0}},
  };
  // The second bar runs downwards, from z 3050 to 50, and still gives a section at (100, 200, 0).
  // The third lies at z 500, and its member starts at z 0.
  for (const Case& c : cases) {
    // The helper closes the new entity before it returns the id, so CriaPerfil can open the bar.
    AcDbObjectId id = bar(c.s, c.e, c.code);
    // CriaPerfil changes the id it is given, so a copy is needed to look for the old bar
    // afterwards.
    const AcDbObjectId antes = id;
    CriaPerfil(id, const_cast<wchar_t*>(L"H=200 B=100 T=8 D=6"), c.code, KvObject::Terca);
    ASSERT_NE(id, antes);
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(m->Vista(), c.vista);
    EXPECT_TRUE(m->startPoint().isEqualTo(c.inicio));
    EXPECT_EQ(m->tipoBarra(), KvObject::Terca);
    // Code 0 counts as 1.
    if (c.code == 0) {
      EXPECT_NE(KvUDobrado::cast(m), nullptr);
    }
    m->close();
    AcDbObject* velho = nullptr;
    // An open that does not ask for erased objects refuses them, so the failure shows that the old
    // bar is gone.
    EXPECT_NE(acdbOpenObject(velho, antes, AcDb::kForRead), Acad::eOk);
  }
  // No member for the code, or a misc text too long for the module: the bar stays.
  std::wstring longo = L"H=200 B=100";
  // Only blanks are added, so the keys stay valid and the length, 311 characters, is the sole
  // ground for refusal.
  longo.append(300, L' ');
  // Each pair has one fault: a good text with a code that has no member, then a good code with the
  // long text.
  for (auto [code, misc] : {std::pair<int, std::wstring>{40, L"H=200"}, {10, longo}}) {
    AcDbObjectId id = bar({0, 0, 0}, {1000, 0, 0}, code);
    const AcDbObjectId antes = id;
    CriaPerfil(id, misc.data(), code, KvObject::Barra);
    EXPECT_EQ(id, antes);
    KvObject3d* b = nullptr;
    // Opening the entity as a KvObject3d shows that it is still a bar and not erased.
    ASSERT_EQ(acdbOpenObject(b, id, AcDb::kForRead), Acad::eOk);
    b->close();
  }
}

TEST_F(PerfilFactoryTest, ExtremePointsMiscTextsAndShow) {
  AcArray<AcDbObjectId> ids;
  ids.append(bar({0, 500, 20}, {300, -10, 20}));
  ids.append(bar({-40, 0, 900}, {10, 20, 5}));
  AcGePoint3d max(1, 1, 1), min(2, 2, 2);
  // Each coordinate is taken on its own over both ends of both bars: the largest x, 300, comes
  // from the first bar and the largest z, 900, from the second.
  ASSERT_EQ(GetXtremePoints(max, min, ids), Acad::eOk);
  EXPECT_TRUE(max.isEqualTo(AcGePoint3d(300, 500, 900)));
  EXPECT_TRUE(min.isEqualTo(AcGePoint3d(-40, -10, 5)));
  // Empty list: corners untouched; a null id: failure, corners untouched.
  AcArray<AcDbObjectId> vazia;
  EXPECT_EQ(GetXtremePoints(max, min, vazia), Acad::eOk);
  EXPECT_TRUE(max.isEqualTo(AcGePoint3d(300, 500, 900)));
  AcArray<AcDbObjectId> comNulo = ids;
  comNulo.append(AcDbObjectId::kNull);
  AcGePoint3d a(7, 7, 7), b(8, 8, 8);
  // The null id comes after two good bars, so corners written while the list is still being walked
  // would show in a.
  EXPECT_EQ(GetXtremePoints(a, b, comNulo), 2);
  EXPECT_TRUE(a.isEqualTo(AcGePoint3d(7, 7, 7)));

  // The text and the code start with values the bar does not have, so a call that does nothing is
  // noticed.
  wchar_t texto[kvPrediosMiscSize] = L"x";
  int code = -1;
  getMiscStr(ids[0], texto, code);
  EXPECT_STREQ(texto, L"H=200 B=100 T=8 D=6 P=20 ANG=0");
  EXPECT_EQ(code, 10);
  // A text longer than the caller's buffer is refused, not cut.
  wchar_t curto[8] = L"x";
  code = -1;
  // The bar's text needs 31 characters with its terminator and the buffer has 8. The refusal also
  // sets the code to 0, so the caller does not get a code without its text.
  getMiscStr(ids[0], curto, code, 8);
  EXPECT_STREQ(curto, L"");
  EXPECT_EQ(code, 0);

  SetShow(ids, 0);
  KvObject3d* b3 = nullptr;
  ASSERT_EQ(acdbOpenObject(b3, ids[1], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(b3->show(), 0);
  // The bar is closed before SetShow runs again, because an object open for reading cannot be
  // opened for writing.
  b3->close();
  SetShow(ids, 1);
  ASSERT_EQ(acdbOpenObject(b3, ids[1], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(b3->show(), 1);
  b3->close();
}

TEST_F(PerfilFactoryTest, BarRecordFromMiscText) {
  tagKV_GBARRA barra{};
  // -1 tells a slot that was left alone from one that was written as 0.
  for (double& d : barra.dim) d = -1;
  barra.tipoPerfil = 9;
  std::wstring longo(40, L'1');
  // Small letters count as keys too. The 40 digits of D, the 1e12 of A and the x of E are refused,
  // and a refused value leaves its slot as it was, where MontaPerfil would use 0.
  kvPrediosSetGBarraFromMiscStr((L"h=100 B=50 t=3 D=" + longo + L" A=1e12 E=x P=12.5").c_str(),
                                barra);
  // The slots stand in the order H, B, T, D, A, E, P.
  const double esperado[7] = {100, 50, 3, -1, -1, -1, 12.5};
  for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(barra.dim[i], esperado[i]) << i;
  // The text carries no profile code, so the 9 set above must survive the call.
  EXPECT_EQ(barra.tipoPerfil, 9);
}

// The member of each kind is of the class that the kind's row names, the one a member is
// read back by.
TEST_F(PerfilFactoryTest, EveryKindBuildsTheClassItsRowNames) {
  // The bound is kvPerfilUltimo and not a plain number, so a kind added at the end is tested
  // without a change here.
  for (int code = 1; code <= kvPerfilUltimo; ++code) {
    std::unique_ptr<KvObject> m(MontaPerfil(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0),
                                            KvObject::Direita, kMisc, code, KvObject::Barra));
    ASSERT_NE(m, nullptr) << code;
    EXPECT_STREQ(m->isA()->name(), GetPerfilTraits(code).classe) << code;
  }
}
