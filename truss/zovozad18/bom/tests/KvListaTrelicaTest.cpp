// The truss bill of materials run as a user would: groups by section and by length, the order
// of the rows, symmetry, section views, project mode, bolt and plate rows, bars joined by hand,
// the built-up rows, the marks of bars drawn as lines and of members, the stale bar record,
// and the list through the drawing file and DXF.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KV__MaterialList18/Conjunto.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/ListEntry.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/DclFuracao.h"
#include "KvSimetria18/KvSimetria.h"
#include "barra/KvDesenhaBarra.h"
#include "barra/KvXDataBarra.h"
#include "bom/KvListaTrelica.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "frame/RezuvidApp.h"
#include "lisp/AdsLisp.h"
#include "settings/IniFile.h"
#include "settings/RezuvidCfg.h"
#include "win/Codepage.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLinhaCriaLstTrel = 10;

// A copy of every value the tests compare, free of the Linha it came from. tipo starts at -1,
// which differs from role 0, so an unfilled row cannot pass for a plain bar.
struct Fila {
  std::wstring item, perfil, dimensoes, material;
  int quantidade = 0;
  double comprimento = 0, pesoUnitario = 0, pesoTotal = 0, area = 0;
  int tipo = -1;
  std::vector<AcDbObjectId> marcas;
  AcDbObjectId peca;
};

// A row may have no text at all, and building a std::wstring from a null pointer is undefined;
// null becomes empty here.
std::wstring textoOu(const wchar_t* t) { return t != nullptr ? t : L""; }

Fila fila(Linha& l) {
  Fila f;
  f.item = textoOu(l.Item());
  f.perfil = textoOu(l.Perfil());
  f.dimensoes = textoOu(l.Dimensoes());
  f.material = textoOu(l.Material());
  f.quantidade = l.Quantidade();
  f.comprimento = l.Comprimento();
  f.pesoUnitario = l.PesoUnitario();
  f.pesoTotal = l.PesoTotal();
  f.area = l.AreaPintura();
  f.tipo = l.tipoBarra();
  for (int i = 0; i < l.marcas().length(); ++i) f.marcas.push_back(l.marcas()[i]);
  // The piece the row stands for; tests compare it with the id of the bar they drew.
  f.peca = l.reservedRef();
  return f;
}

// The tests draw members, run the list with scripted answers through lista, and read the result
// back with filas, textoMarca and pontosMarca. The list options are globals, so a test sets them
// before calling lista.
class ListaTrelicaTest : public TrussTest {
 protected:
  ListaTrelicaTest() : TrussTest({L"KvObjects18", L"KV__MaterialList18", L"KvSimetria18"}, true) {}
  void SetUp() override {
    TrussTest::SetUp();
    root = useOwnRoot();
    // The grip dialog is looked for below the test's own root, so its file has to be there before
    // a list with bolts is run. One test removes it again to see the message.
    fs::create_directories(root / "SUPPORT");
    fs::copy_file(fs::path(KV_TEST_ROOT) / "Support" / "gripparafusos.dcl",
                  root / "SUPPORT" / "gripparafusos.dcl", fs::copy_options::overwrite_existing);
    ConstroiCaminhoCfg();
    IniFile::EsqueceAviso();
    // The starting point each test departs from: rows by section only, no length tolerance and one
    // gusset. A test states only what it changes.
    TipoDesenho = 1;
    BOM = 0;
    CompTol = 0;
    CompTolUnit = 0;
    NumGoussets = 1;
    ContadorMarcasTrelica().Reset();
    ContadorMarcasTrelica().SetNumeric();
    // Cleared last, so that said() holds nothing written while the fixture was being set up.
    kved::clearTranscript();
  }
  void TearDown() override {
    TrussTest::TearDown();
    ConstroiCaminhoCfg();
    LeCfgRezuvid();
  }

  // Builds a bar record from kind, three sizes and end points; d is the fourth size, which
  // built-up kinds use as well. pos 1 gives a side view and pos 5 a section view.
  static tagKV_GBARRA registro(int tipo, double h, double b, double t, AcGePoint3d a, AcGePoint3d e,
                               int tipoBarra = 0, int pos = 1, double d = 0) {
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = tipo;
    r.posicao = pos;
    r.dim[0] = h;
    r.dim[1] = b;
    r.dim[2] = t;
    r.dim[3] = d;
    r.startPoint = a;
    r.endPoint = e;
    // Derived from the end points, so the recorded length cannot disagree with the geometry.
    r.comprimento = a.distanceTo(e);
    r.tipoBarra = static_cast<KvObject::TipoBarra>(tipoBarra);
    ResetEntityData(r.entityData);
    return r;
  }
  static AcDbObjectId membro(const tagKV_GBARRA& r) {
    AcDbObjectId id;
    EXPECT_EQ(DesenhaBarra(&r, id), Acad::eOk);
    return id;
  }
  // An angle 50x50x5 along x at height y.
  static AcDbObjectId cantoneira(double comprimento, double y = 0, int tipoBarra = 0,
                                 double h = 50) {
    return membro(registro(4, h, h, 5, {0, y, 0}, {comprimento, y, 0}, tipoBarra));
  }
  // Gives a member its holes. linhas chooses between the two exclusive options, one row of bolts
  // or two, and any value but 1 means two; parafusos counts the bolts of one row.
  static void furos(const AcDbObjectId& id, int linhas, int parafusos, int diametro) {
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
    DclFuracao d;
    d.rb1Linha = linhas == 1 ? 1 : 0;
    d.rb2Linhas = linhas == 1 ? 0 : 1;
    d.numParafusos = parafusos;
    d.diamParafuso = diametro;
    m->SetFuracaoByRezuvid(d);
    m->close();
  }
  // The list run with the insertion dialog accepted and the list placed below the truss.
  int lista(const std::vector<AcDbObjectId>& ids, std::vector<std::wstring> depois = {},
            int modo = 0) {
    // The answers in depois follow the dialog and the insertion point. A test that passes its own
    // answers with BOM 1 must also leave the join prompt itself, because Enter is added only when
    // depois is empty.
    std::vector<std::wstring> linhas = {L"{dialog ok}", L"0,-3000"};
    linhas.insert(linhas.end(), depois.begin(), depois.end());
    // With BOM 1 the prompt for bars joined by hand comes first: Enter goes on.
    if (BOM != 0 && depois.empty()) linhas.push_back(L"");
    script(linhas);
    AcArray<AcDbObjectId> arr;
    for (const AcDbObjectId& id : ids) arr.append(id);
    AcGePoint3d p(0, 0, 0);
    return CreateListFromIds(arr, p, L"Treliça", modo);
  }
  std::vector<AcDbObjectId> listas() const { return modelSpace(KvMaterialList::desc()); }
  // Unrolls assemblies so that an index counts rows, not entries. The list is closed before the
  // rows are taken from the copied entries.
  static std::vector<Fila> filas(const AcDbObjectId& id) {
    std::vector<Fila> out;
    KvMaterialList* l = nullptr;
    if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) return out;
    ListEntry e;
    l->Entries(e);
    l->close();
    // Plain rows and the rows of assemblies, in entry order.
    for (int i = 0; i < e.NumEntries(); ++i) {
      if (e.GetTypeOfEntry(i) == 1) {
        Conjunto c;
        e.GetConjuntoOnEntry(c, i);
        for (int j = 0; j < c.NumLinhas(); ++j) {
          Linha r;
          c.GetLinha(r, j);
          out.push_back(fila(r));
        }
        continue;
      }
      Linha r;
      e.GetLinhaOnEntry(r, i);
      out.push_back(fila(r));
    }
    return out;
  }
  // Reads the first list in model space, so it suits tests that leave one list there; a test that
  // makes several picks its list by id.
  std::vector<Fila> filas() const {
    const auto l = listas();
    return l.empty() ? std::vector<Fila>{} : filas(l.front());
  }
  static std::wstring textoMarca(const AcDbObjectId& id) {
    KvMarca* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return L"<none>";
    std::wstring t = m->text();
    m->close();
    return t;
  }
  // p is where the arrow points and q the other end, the P and Q that CriaMarcaBarra passes. A
  // failed ASSERT leaves only this helper, with both points as the caller had them.
  static void pontosMarca(const AcDbObjectId& id, AcGePoint3d& p, AcGePoint3d& q) {
    KvMarca* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    m->Ptini(p);
    m->Ptnext(q);
    m->close();
  }
  // -1 is no possible weight, so a member that cannot be opened fails the comparison.
  static double peso(const AcDbObjectId& id) {
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return -1;
    const double p = m->getPeso();
    m->close();
    return p;
  }
  static double area(const AcDbObjectId& id) {
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return -1;
    const double p = m->getAreaPintura();
    m->close();
    return p;
  }
  // The type of the literal selects the overload and with it the result type: 20.0 goes as RTREAL,
  // 0 as RTSHORT. A real variable such as DIMSCALE therefore needs its decimal point.
  static void variavel(const wchar_t* nome, double valor) {
    resbuf rb;
    rb.restype = RTREAL;
    rb.resval.rreal = valor;
    rb.rbnext = nullptr;
    ASSERT_EQ(acedSetVar(nome, &rb), RTNORM);
  }
  static void variavel(const wchar_t* nome, int valor) {
    resbuf rb;
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(valor);
    rb.rbnext = nullptr;
    ASSERT_EQ(acedSetVar(nome, &rb), RTNORM);
  }
  // The counter's texts: letters, as the insertion dialog starts it.
  static std::wstring marca(int n) {
    wchar_t t[32];
    return CCountMarca::makeString(n, t, CCountMarca::LowerCase);
  }
  static std::wstring said() { return kved::transcript(); }
  fs::path root;
};

// With BOM 0 length plays no part: 1000, 2000 and 1500 make one row of quantity 1 and length 4500.
// Each bar still gets its own mark, all three with the row's Item.
TEST_F(ListaTrelicaTest, BomZeroGivesOneRowOfTheSectionWithTheSums) {
  const AcDbObjectId a = cantoneira(1000), b = cantoneira(2000, 500), c = cantoneira(1500, 1000);
  ASSERT_EQ(lista({a, b, c}), RTNORM);
  const auto f = filas();
  ASSERT_EQ(f.size(), 1u) << kvwin::toUtf8(said());
  EXPECT_EQ(f[0].quantidade, 1);
  EXPECT_NEAR(f[0].comprimento, 4500, 1e-6);
  EXPECT_NEAR(f[0].pesoTotal, peso(a) + peso(b) + peso(c), 1e-6);
  EXPECT_NEAR(f[0].area, area(a) + area(b) + area(c), 1e-9);
  EXPECT_EQ(f[0].perfil, L"L");
  EXPECT_EQ(f[0].dimensoes, L"50x50x5");
  EXPECT_EQ(f[0].tipo, 0);
  ASSERT_EQ(f[0].marcas.size(), 3u);
  for (const AcDbObjectId& m : f[0].marcas) EXPECT_EQ(textoMarca(m), f[0].item);
  EXPECT_NE(said().find(L"\nProcessando barra : 1"), std::wstring::npos);
}

// 1008 is 8 longer than the first bar and joins it; 1012 is 12 longer and does not, although it is
// only 4 from 1008. The band is thus fixed by the first bar and not widened by those that join.
// 0.5 percent of 1000 is 5, so both rounds must agree.
TEST_F(ListaTrelicaTest, BomOneGroupsLengthsWithinTheBandOfTheFirstBar) {
  struct Caso {
    const char* what;
    double tol;
    int unidade;
  } casos[] = {{"mm", 5, 0}, {"percent", 0.5, 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.what);
    // The former round's bars, marks and list are erased, because filas() reads the first list it
    // finds.
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
      e->erase();
      e->close();
    }
    BOM = 1;
    CompTol = c.tol;
    CompTolUnit = c.unidade;
    // From the top down, as the rows take them: 1000, 1008, 1012.
    const AcDbObjectId a = cantoneira(1000, 600), b = cantoneira(1008, 300),
                       d = cantoneira(1012, 0);
    ASSERT_EQ(lista({a, b, d}), RTNORM);
    const auto f = filas();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].quantidade, 2);
    EXPECT_NEAR(f[0].comprimento, 1000, 1e-6);
    EXPECT_NEAR(f[0].pesoUnitario, peso(a), 1e-9);
    // The row's weight is the count times the first bar's weight, not the sum of the true weights,
    // as the 1008 bar is listed as 1000 long.
    EXPECT_NEAR(f[0].pesoTotal, 2 * peso(a), 1e-9);
    EXPECT_EQ(f[0].marcas.size(), 2u);
    EXPECT_EQ(f[1].quantidade, 1);
    EXPECT_NEAR(f[1].comprimento, 1012, 1e-6);
    EXPECT_NE(f[0].item, f[1].item);
  }
}

// The expected order of the roles is 4, 3, 2, 1, 7, 5, 6, 9, 8, 0. Within role 0 the bar at y 900
// comes before the one at 100; the two of role 2 share their y, so the one at x 1000 comes before
// that at 3000.
TEST_F(ListaTrelicaTest, RowsFollowTheRolesOrderAndThePositionWithinARole) {
  // Different sections, so that each bar has a row; the y of the diagonals is the same.
  struct Barra {
    int tipo;
    double x, y, h;
  } barras[] = {{0, 0, 100, 40}, {0, 0, 900, 41}, {2, 3000, 0, 42}, {2, 1000, 0, 43},
                {9, 0, 0, 44},   {1, 500, 0, 45}, {3, 0, 0, 46},    {4, 0, 0, 47},
                {7, 0, 0, 48},   {5, 0, 0, 49},   {6, 0, 0, 51},    {8, 0, 0, 52}};
  std::vector<AcDbObjectId> ids;
  for (const Barra& b : barras)
    ids.push_back(membro(registro(4, b.h, b.h, 5, {b.x, b.y, 0}, {b.x + 500, b.y, 0}, b.tipo)));
  ASSERT_EQ(lista(ids), RTNORM);
  const auto f = filas();
  ASSERT_EQ(f.size(), 12u);
  const double alturas[] = {47, 46, 43, 42, 45, 48, 49, 51, 44, 52, 41, 40};
  for (std::size_t i = 0; i < f.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f[i].dimensoes.substr(0, 2), std::to_wstring(static_cast<int>(alturas[i])));
    // Marks are counted from 1 in the final row order, not in the order the bars were selected.
    EXPECT_EQ(f[i].item, marca(static_cast<int>(i) + 1));
  }
}

// The 2000 bar counts twice. Of the two 1000 bars a counts twice and b, registered with the axis,
// once, which makes 3.
TEST_F(ListaTrelicaTest, ASymmetryAxisDoublesTheCountsButNotOfTheBarsItKeepsOff) {
  BOM = 1;
  const AcDbObjectId a = cantoneira(1000), b = cantoneira(1000, 300), c = cantoneira(2000, 600);
  auto* eixo = new KvSimetria(AcGePoint3d(3000, 0, 0), 1.0);
  eixo->appendMirror(b);
  const AcDbObjectId s = append(eixo);
  // The axis is part of the selection, just like the bars.
  ASSERT_EQ(lista({a, b, c, s}), RTNORM);
  const auto f = filas();
  // From the top down: the 2000 (mirrored), then the pair of which one is kept off.
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].quantidade, 2);
  EXPECT_EQ(f[1].quantidade, 3);
  EXPECT_NEAR(f[1].pesoTotal, 3 * peso(a), 1e-9);
}

// Position code 5 draws the second member as a section. Run mode 0 leaves it out and gives one
// row; run mode 1 lists it in a second row, its legs being 60 and not 50.
TEST_F(ListaTrelicaTest, MembersInASectionViewAreListedOnlyInRunModeOne) {
  const AcDbObjectId lado = cantoneira(1000);
  const AcDbObjectId secao = membro(registro(4, 60, 60, 6, {0, 500, 0}, {1000, 500, 0}, 0, 5));
  for (int modo : {0, 1}) {
    SCOPED_TRACE(modo);
    ASSERT_EQ(lista({lado, secao}, {}, modo), RTNORM);
    // Each round adds a list and erases none, so the newest is the last.
    const auto l = listas();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(filas(l.back()).size(), modo == 0 ? 1u : 2u);
  }
}

// In project mode the message comes even when the dialog is then cancelled. That cancel answers
// RTNORM, while an empty selection or Escape at the insertion point answers RTERROR.
TEST_F(ListaTrelicaTest, ProjectModeSaysSoAndCancelsEndQuietly) {
  TipoDesenho = 0;
  const AcDbObjectId a = cantoneira(1000);
  script({L"{dialog cancel}"});
  AcArray<AcDbObjectId> ids;
  ids.append(a);
  AcGePoint3d p(0, 0, 0);
  EXPECT_EQ(CreateListFromIds(ids, p, L"Treliça", 0), RTNORM);
  EXPECT_NE(said().find(L"O KvMorIX está no modo PROJETO. Os comprimentos, na Lista de "
                        L"Materiais, serão dados de PT a PT."),
            std::wstring::npos)
      << kvwin::toUtf8(said());
  EXPECT_TRUE(listas().empty());
  // An empty selection and a cancelled point: RTERROR, nothing written.
  TipoDesenho = 1;
  script({L"{dialog ok}"});
  EXPECT_EQ(CreateListFromIds(AcArray<AcDbObjectId>(), p, L"Treliça", 0), RTERROR);
  script({L"{dialog ok}", L"{esc}"});
  EXPECT_EQ(CreateListFromIds(ids, p, L"Treliça", 0), RTERROR);
  EXPECT_TRUE(listas().empty());
}

// A bolt row counts rows of bolts times bolts per row, times 2, times NumGoussets: 1 x 3 x 2 x 2 =
// 12 of diameter 16, and 2 x 2 x 2 x 2 = 16 of diameter 20. The bar without holes adds nothing.
TEST_F(ListaTrelicaTest, EachBoltDiameterAsksItsGripAndGivesABoltRow) {
  NumGoussets = 2;
  // With no decimals in the linear units the grip is written as 20 and not with trailing zeros.
  variavel(L"LUPREC", 0);
  const AcDbObjectId a = cantoneira(1000), b = cantoneira(2000, 300, 0, 60),
                     c = cantoneira(1500, 600, 0, 70);
  furos(a, 1, 3, 16);
  furos(b, 2, 2, 20);
  // One dialog comes for each diameter, 16 first. The first sets the grip and keeps the material;
  // the second changes the material and leaves the grip at 0.
  ASSERT_EQ(lista({a, b, c}, {L"{dialog set edt_grip 20}", L"{dialog ok}",
                              L"{dialog press rb_a325}", L"{dialog ok}"}),
            RTNORM);
  const auto f = filas();
  // The three different sections take rows 0 to 2, so the bolts begin at row 3.
  ASSERT_EQ(f.size(), 5u) << kvwin::toUtf8(said());
  EXPECT_EQ(f[3].perfil, L"BOLT");
  EXPECT_EQ(f[3].dimensoes, L"%%C 16 x 20");
  EXPECT_EQ(f[3].material, L"A307");
  EXPECT_EQ(f[3].quantidade, 3 * 2 * 2);
  // Bolts are listed without an Item and nothing in the drawing points at them.
  EXPECT_EQ(f[3].item, L"");
  EXPECT_TRUE(f[3].marcas.empty());
  EXPECT_EQ(f[4].dimensoes, L"%%C 20 x 0");
  EXPECT_EQ(f[4].material, L"A325");
  EXPECT_EQ(f[4].quantidade, 2 * 4 * 2);
}

// With its file gone the dialog never opens, so no answer for it is scripted. The row keeps grip 0
// and A307, and 2 bolts x 2 x 1 gusset make 4.
TEST_F(ListaTrelicaTest, AMissingGripDialogIsToldAndTheRowWrittenWithTheStartingValues) {
  fs::remove(root / "SUPPORT" / "gripparafusos.dcl");
  variavel(L"LUPREC", 0);
  const AcDbObjectId a = cantoneira(1000);
  furos(a, 1, 2, 16);
  ASSERT_EQ(lista({a}), RTNORM);
  EXPECT_NE(said().find(L"\nNão foi possível localizar DCL grip_parafusos"), std::wstring::npos);
  const auto f = filas();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[1].dimensoes, L"%%C 16 x 0");
  EXPECT_EQ(f[1].material, L"A307");
  EXPECT_EQ(f[1].quantidade, 4);
}

// Plates are counted as pieces even with BOM 0: two of width 200 share a row of quantity 2. The
// one of width 150 lies highest and yet takes the second row, so height does not order these rows.
TEST_F(ListaTrelicaTest, EqualPlatesShareARowPastAGussetOutlineWithTheirWeightsByTheCount) {
  variavel(L"DIMSCALE", 20.0);
  auto chapa = [&](double y, double largura) {
    AcGePoint3d o(0, y, 0);
    return append(new KvChapa(o, KvObject::Superior, largura, 10, 500, 0, 0));
  };
  const AcDbObjectId p1 = chapa(0, 200);
  // An outline marked as a gusset stands between the two equal plates in the selection; it must
  // give no row and must not part them.
  auto* pl = new AcDbPolyline;
  pl->addVertexAt(0, AcGePoint2d(0, 1000));
  pl->addVertexAt(1, AcGePoint2d(300, 1000));
  pl->addVertexAt(2, AcGePoint2d(300, 1300));
  const AcDbObjectId gousset = append(pl);
  ads_name g;
  acdbGetAdsName(g, gousset);
  SetXDataChapaGousset(g);
  const AcDbObjectId p2 = chapa(400, 200), p3 = chapa(800, 150);
  ASSERT_EQ(lista({p1, gousset, p2, p3}), RTNORM);
  const auto f = filas();
  ASSERT_EQ(f.size(), 2u) << kvwin::toUtf8(said());
  EXPECT_EQ(f[0].material, L"ACO");
  EXPECT_EQ(f[0].quantidade, 2);
  EXPECT_EQ(f[0].tipo, KvObject::Chapa);
  EXPECT_NEAR(f[0].pesoTotal, 2 * peso(p1), 1e-9);
  EXPECT_NEAR(f[0].area, 2 * area(p1), 1e-9);
  EXPECT_EQ(f[1].quantidade, 1);
  ASSERT_EQ(f[0].marcas.size(), 2u);
  AcGePoint3d p, q;
  pontosMarca(f[0].marcas[0], p, q);
  // The mark of a plate is 10 units long times DIMSCALE, 10 x 20 = 200, and slants at 45 degrees.
  EXPECT_NEAR(p.distanceTo(q), 200, 1e-6);
  EXPECT_NEAR(std::fabs(std::atan2(q.y - p.y, q.x - p.x)), kPi / 4, 1e-9);
  EXPECT_EQ(textoMarca(f[0].marcas[1]), f[0].item);
}

TEST_F(ListaTrelicaTest, BarsJoinedByHandMustBeEqualAndListedBarsAreRefusedOnce) {
  BOM = 1;
  const AcDbObjectId a = cantoneira(1000), b = cantoneira(1500, 300),
                     c = cantoneira(1000, 600, 0, 60);
  const std::wstring ha = L"{handle " + handle(a) + L"}", hb = L"{handle " + handle(b) + L"}",
                     hc = L"{handle " + handle(c) + L"}";
  // Three tries to join. c and a differ in leg size and are refused; a and b have equal sections
  // and are joined; a alone is then already listed and brings the alert. C leaves the prompt.
  ASSERT_EQ(lista({a, b, c}, {L"B", hc, ha, L"", L"B", ha, hb, L"", L"B", ha, L"", L"C"}), RTNORM);
  EXPECT_NE(said().find(L"\nBarras nao sao iguais"), std::wstring::npos) << kvwin::toUtf8(said());
  std::size_t alertas = 0;
  // Counts the alerts by searching again from one character past the last hit.
  for (std::size_t at = said().find(L"A seleção contém objetos já incluidos");
       at != std::wstring::npos; at = said().find(L"A seleção contém objetos já incluidos", at + 1))
    ++alertas;
  EXPECT_EQ(alertas, 1u);
  const auto f = filas();
  ASSERT_EQ(f.size(), 2u);
  // The joined bars form one piece: length 1000 + 1500 = 2500, quantity 1 and a single mark. The
  // row comes before that of c, which lies higher, because it was made at the prompt.
  EXPECT_EQ(f[0].quantidade, 1);
  EXPECT_NEAR(f[0].comprimento, 2500, 1e-6);
  EXPECT_EQ(f[0].marcas.size(), 1u);
  EXPECT_NEAR(f[0].pesoTotal, peso(a) + peso(b), 1e-9);
  EXPECT_EQ(f[1].dimensoes, L"60x60x5");
}

// Escape is passed in depois, so lista adds no Enter after it. The answer is 1 and no list stays
// in the drawing, though its place had already been given.
TEST_F(ListaTrelicaTest, EscapeAtTheJoinPromptClosesTheListAndAnswersOne) {
  BOM = 1;
  const AcDbObjectId a = cantoneira(1000);
  EXPECT_EQ(lista({a}, {L"{esc}"}), 1);
  ASSERT_EQ(listas().size(), 0u);
}

// Kind 5 is a pair of angles, here with 8 as its fourth size. The two pairs share section and
// length, so with BOM 0 they make one row of quantity 1, and two marks for each bar give 4.
TEST_F(ListaTrelicaTest, UnderListaSemPerfDuploBuiltUpBarsGetTwoMarksAndAnExtraRow) {
  const AcDbObjectId a = membro(registro(5, 50, 50, 5, {0, 0, 0}, {1000, 0, 0}, 0, 1, 8));
  const AcDbObjectId b = membro(registro(5, 50, 50, 5, {0, 300, 0}, {1000, 300, 0}, 0, 1, 8));
  const AcDbObjectId c = cantoneira(800, 600);
  // The bars are chosen by a window here, not handed over as ids, and the Enter after it ends the
  // selection before the dialog appears.
  script({L"{select window -100,-100 1100,700}", L"", L"{dialog ok}", L"0,-3000"});
  AcDbObjectId lista;
  EXPECT_EQ(ListaSemPerfDuplo(lista), RTNORM);
  ASSERT_FALSE(lista.isNull()) << kvwin::toUtf8(said());
  const auto f = filas(lista);
  // The angle on top first; then the pair's extra row with both marks of each bar. The
  // ordinary row after it repeats the Item, which the list refuses: the extra row holds them all.
  ASSERT_EQ(f.size(), 2u) << kvwin::toUtf8(said());
  EXPECT_EQ(f[0].marcas.size(), 1u);
  EXPECT_EQ(f[0].peca, c);
  EXPECT_EQ(f[1].perfil, L"2L");
  EXPECT_EQ(f[1].quantidade, 1);
  // b lies above a, so it is the first of the pair and the piece the row refers to.
  EXPECT_EQ(f[1].peca, b);
  ASSERT_EQ(f[1].marcas.size(), 4u);
  // Each bar's two marks stand at one place with the row's text.
  AcGePoint3d p0, q0, p1, q1;
  pontosMarca(f[1].marcas[0], p0, q0);
  pontosMarca(f[1].marcas[1], p1, q1);
  EXPECT_TRUE(p0.isEqualTo(p1));
  for (const AcDbObjectId& m : f[1].marcas) EXPECT_EQ(textoMarca(m), f[1].item);
  (void)a;
  AcDbObjectId denovo;
  // A run that makes no list still answers RTNORM, so the caller has to look at the id.
  EXPECT_EQ(ListaResumo(denovo), RTNORM);
  EXPECT_TRUE(denovo.isNull());
}

TEST_F(ListaTrelicaTest, TheListAndItsMarksGoThroughTheDrawingFileAndDxf) {
  const AcDbObjectId a = cantoneira(1000), b = cantoneira(2000, 400, 2, 60);
  ASSERT_EQ(lista({a, b}), RTNORM);
  // Object ids do not survive opening another drawing but handles do, so everything needed later
  // is kept by handle.
  const std::wstring hLista = handle(listas().at(0));
  std::vector<std::wstring> hMarcas;
  for (const Fila& f : filas())
    for (const AcDbObjectId& m : f.marcas) hMarcas.push_back(handle(m));
  ASSERT_EQ(hMarcas.size(), 2u);
  const fs::path dir = root.parent_path();
  const struct {
    const char* what;
    const wchar_t* sai;
    const wchar_t* entra;
    std::wstring arquivo;
  } viagens[] = {{"drawing file", L"SAVEAS", L"OPEN", (dir / "lista").wstring()},
                 {"dxf", L"DXFOUT", L"DXFIN", (dir / "lista_dxf").wstring()}};
  // Nothing is drawn anew between the rounds: the DXF trip starts from the drawing that the first
  // trip opened, so it also covers a list that has already been read from a file.
  for (const auto& v : viagens) {
    SCOPED_TRACE(v.what);
    run(v.sai, {v.arquivo});
    run(v.entra, {v.arquivo});
    ads_name n;
    AcDbObjectId lista;
    ASSERT_EQ(acdbHandEnt(hLista.c_str(), n), RTNORM);
    acdbGetObjectId(lista, n);
    for (const std::wstring& h : hMarcas) {
      AcDbObjectId marca;
      ASSERT_EQ(acdbHandEnt(h.c_str(), n), RTNORM);
      acdbGetObjectId(marca, n);
      KvMaterialList* l = nullptr;
      ASSERT_EQ(acdbOpenObject(l, lista, AcDb::kForRead), Acad::eOk);
      int linha = -1;
      // A mark is tied to its list by reference, so a reference not translated on reading shows up
      // here as a mark without a row.
      EXPECT_NE(l->FindMarca(marca, linha), 0) << kvwin::toUtf8(h);
      Linha r;
      l->GetLineOfTable(linha, r, 1);
      l->close();
      EXPECT_EQ(textoMarca(marca), textoOu(r.Item()));
    }
  }
}

TEST_F(ListaTrelicaTest, ABarDrawnAsLinesIsAsLongAsItsLongerOuterLine) {
  // Extended data is accepted only under a registered application name, so both names, the fixed
  // one and the bar's handle, are registered before they are used.
  acdbRegApp(L"KV_BARRA");
  // The bar's own LINE and its outline lines, the outer ones 1000 and 1200 long.
  tagKV_GBARRA r = registro(4, 50, 50, 5, {0, 0, 0}, {1100, 0, 0}, 0, 1);
  r.dim[6] = 3.77;
  const AcDbObjectId bar = addLine({0, 0, 0}, {1100, 0, 0});
  SetXDataBarra(bar, r);
  const std::wstring h = handle(bar);
  acdbRegApp(h.c_str());
  // The outer lines lie at 16.67 and -33.33, one leg of 50 apart. The longer of them, 1200, is the
  // length to expect, not the 1100 of the bar's own line and of the line on the axis.
  const struct { double y, x1; } linhas[] = {{50.0 / 3, 1000}, {-100.0 / 3, 1200}, {0, 1100}};
  for (const auto& l : linhas) {
    const AcDbObjectId id = addLine({0, l.y, 0}, {l.x1, l.y, 0});
    resbuf* xd =
        acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 4, 1070, 0, 1070, 1, 1040, 50.0, 1040,
                      50.0, 1040, 5.0, 1040, 0.0, 1040, 0.0, 1040, 0.0, 1040, 3.77, 1000, h.c_str(),
                      1002, L"}", 1001, h.c_str(), 1002, L"{", 1000, h.c_str(), 1002, L"}", 0);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    e->setXData(xd);
    e->close();
    // The list still belongs to the caller after setXData and has to be released here.
    acutRelRb(xd);
  }
  ads_name n;
  acdbGetAdsName(n, bar);
  EXPECT_NEAR(ComprimentoBarra(n), 1200, 1e-9);
  // The weight is the value stored in dim[6], given back as it is and not multiplied by the
  // length.
  EXPECT_NEAR(PesoBarra(n), 3.77, 1e-12);
  EXPECT_EQ(AreaPinturaBarra(n), 0);
  BOM = 1;
  ASSERT_EQ(lista({bar}), RTNORM);
  const auto f = filas();
  ASSERT_EQ(f.size(), 1u);
  EXPECT_NEAR(f[0].comprimento, 1200, 1e-9);
  EXPECT_EQ(f[0].perfil, L"L");
  EXPECT_EQ(f[0].peca, bar);
}

// ---- marks -----------------------------------------------------------------------------------

TEST_F(ListaTrelicaTest, ABarLineMarkStandsOffTheAxisByKindAndPositionCode) {
  acdbRegApp(L"KV_BARRA");
  // Kind 1 with sizes 100 and 50: code 2 gives 50 / 3 = 16.67, written here as 100 / 6, and codes
  // 1 and 3 give 100 / 2 = 50.
  const struct {
    int pos;
    double afastamento;
  } casos[] = {{2, 100.0 / 6}, {1, 50}, {3, 50}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.pos);
    const AcDbObjectId l = addLine({0, 0, 0}, {1000, 0, 0});
    SetXDataBarra(l, registro(1, 100, 50, 3, {0, 0, 0}, {1000, 0, 0}, 0, c.pos));
    ads_name n;
    acdbGetAdsName(n, l);
    TextBuffer h;
    // A LINE with a bar record is no member, so the offset comes from the record and no table is
    // needed.
    ASSERT_EQ(CriaMarcaBarra(n, L"7", h, 0, nullptr), -1);
    ASSERT_NE(h.Text(), nullptr);
    ads_name m;
    AcDbObjectId marca;
    ASSERT_EQ(acdbHandEnt(h.Text(), m), RTNORM);
    acdbGetObjectId(marca, m);
    AcGePoint3d p, q;
    pontosMarca(marca, p, q);
    EXPECT_NEAR(p.x, 500, 1e-6);
    EXPECT_NEAR(p.y, c.afastamento, 1e-3);
    EXPECT_NEAR(q.x, 500, 1e-6);
    // The tail is 5 long at scale 1 and points further away from the axis.
    EXPECT_NEAR(q.y - p.y, 5.0, 1e-6);
    EXPECT_EQ(textoMarca(marca), L"7");
  }
}

// The member lies along x, so its own frame is not turned against the drawing and its extreme
// points can be compared with the mark directly.
TEST_F(ListaTrelicaTest, AMemberMarkGoesAlongTheEdgeTheTableNames) {
  const AcDbObjectId id = cantoneira(1000, 0, 3);
  KvObject* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
  AcGePoint3d e[4];
  m->GetExtremePoints(e[0], e[1], e[2], e[3], 0, 1);
  double v = 0;
  m->AngleVista(v);
  m->close();
  for (int lado : {0, 1}) {
    SCOPED_TRACE(lado);
    PosicaoMarca tabela[kTiposMarca];
    // The member has role 3, so only this row of the table counts: a quarter of the way along the
    // edge, on the side that lado names.
    tabela[3] = PosicaoMarca{25, lado};
    ads_name n;
    acdbGetAdsName(n, id);
    TextBuffer h;
    ASSERT_EQ(CriaMarcaBarra(n, L"b", h, 0, tabela), -1);
    ads_name mk;
    AcDbObjectId marca;
    ASSERT_EQ(acdbHandEnt(h.Text(), mk), RTNORM);
    acdbGetObjectId(marca, mk);
    AcGePoint3d p, q;
    pontosMarca(marca, p, q);
    const AcGePoint3d esperado =
        lado == 0 ? e[0] + (e[2] - e[0]) * 0.25 : e[1] + (e[3] - e[1]) * 0.25;
    EXPECT_NEAR(p.distanceTo(esperado), 0, 1e-6);
    const double giro = lado == 0 ? v + kPi / 2 : v - kPi / 2;
    EXPECT_NEAR(q.x - p.x, 5 * std::cos(giro), 1e-6);
    EXPECT_NEAR(q.y - p.y, 5 * std::sin(giro), 1e-6);
  }
}

// The member runs along y, while its extreme points come in its own frame. Unless they are turned
// about the start point, the mark lands beside the member instead of at y 500, halfway up; x may
// be off by one leg, 50, at most.
TEST_F(ListaTrelicaTest, AMarkOfATurnedMemberStaysOnTheMember) {
  const AcDbObjectId id = membro(registro(4, 50, 50, 5, {0, 0, 0}, {0, 1000, 0}, 2));
  PosicaoMarca tabela[kTiposMarca];
  ads_name n;
  acdbGetAdsName(n, id);
  TextBuffer h;
  ASSERT_EQ(CriaMarcaBarra(n, L"c", h, 0, tabela), -1);
  ads_name mk;
  AcDbObjectId marca;
  ASSERT_EQ(acdbHandEnt(h.Text(), mk), RTNORM);
  acdbGetObjectId(marca, mk);
  AcGePoint3d p, q;
  pontosMarca(marca, p, q);
  EXPECT_NEAR(p.y, 500, 1e-6);
  EXPECT_LE(std::fabs(p.x), 50.0 + 1e-6);
}

// The record is a global that each read overwrites. After a good read, a plain LINE must answer
// false and leave kind and sizes at zero, or the line would be listed with the section of the bar
// before it.
TEST_F(ListaTrelicaTest, ABarWhoseRecordCannotBeReadTakesNothingOfThePreviousBar) {
  const AcDbObjectId a = cantoneira(1000);
  ads_name n;
  acdbGetAdsName(n, a);
  EXPECT_TRUE(LeBarraCorrente(n));
  EXPECT_EQ(BarraCorrente.tipoPerfil, 4);
  const AcDbObjectId l = addLine({0, 500, 0}, {1000, 500, 0});
  acdbGetAdsName(n, l);
  EXPECT_FALSE(LeBarraCorrente(n));
  EXPECT_EQ(BarraCorrente.tipoPerfil, 0);
  for (double d : BarraCorrente.dim) EXPECT_EQ(d, 0);
  TextBuffer p, d;
  acdbGetAdsName(n, a);
  // Asked with false for a member, the texts must equal what the member itself reports.
  TextosLinhaBarra(n, false, p, d);
  wchar_t perfil[256] = L"", dims[256] = L"";
  KvObject* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, a, AcDb::kForRead), Acad::eOk);
  m->getPerfil(perfil);
  m->getDimensoes(dims);
  m->close();
  EXPECT_EQ(std::wstring(p.Text()), perfil);
  EXPECT_EQ(std::wstring(d.Text()), dims);
}

TEST_F(ListaTrelicaTest, TheBuiltInTableOfTheTrussList) {
  const struct {
    int tipo;
    std::vector<double> dims;
    const wchar_t* perfil;
    const wchar_t* dimensoes;
  } casos[] = {
      {1, {100, 50, 3}, L"[", L"100x50x3"},
      {3, {100, 50, 3, 10}, L"2[", L"100x50x3x10"},
      {16, {50, 0, 5.5}, L"L", L"50x50x5.50"},
      {18, {300, 0, 0, 0, 0, 0, 45.6}, L"VS ", L"300x46"},
      {19, {300, 0, 0, 0, 0, 0, 45.6}, L"CVS", L"300x45.60"},
      {29, {25.4}, L"%%c", L"25.40"},
      {30, {100, 4}, L"tubo", L"100x4"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    // Cleared in each round, because a case fills only the sizes it names and would otherwise keep
    // those of the case before.
    BarraCorrente = tagKV_GBARRA{};
    BarraCorrente.tipoPerfil = c.tipo;
    for (std::size_t i = 0; i < c.dims.size(); ++i) BarraCorrente.dim[i] = c.dims[i];
    TextBuffer p, d;
    ads_name nenhum = {0, 0};
    // The empty entity name refers to nothing, so the texts can come from the record alone.
    TextosLinhaBarra(nenhum, true, p, d);
    EXPECT_EQ(std::wstring(p.Text()), c.perfil);
    EXPECT_EQ(std::wstring(d.Text()), c.dimensoes);
  }
}

// Find answers with the place counted from 1, so 0 is free to mean not found. A bolt diameter
// added twice stays one entry, which leaves 2 after three calls, and GetAt on the emptied list
// answers false.
TEST(ListasDaExecucao, LengthCacheAndBoltCountsKeepTheirOrder) {
  EntityValueList cache;
  const ads_name a = {1, 2}, b = {3, 4}, c = {5, 6};
  EXPECT_EQ(cache.Add(a, 10), 1);
  EXPECT_EQ(cache.Add(b, 20), 1);
  double v = 0;
  EXPECT_EQ(cache.Find(b, v), 2);
  EXPECT_EQ(v, 20);
  EXPECT_EQ(cache.Find(c, v), 0);
  BoltCountList bolts;
  bolts.Add(16, 4);
  bolts.Add(20, 8);
  bolts.Add(16, 6);
  EXPECT_EQ(bolts.Count(), 2);
  bolts.Clear();
  EXPECT_EQ(bolts.Count(), 0);
  int d = 0, q = 0;
  double g = 0;
  wchar_t m[8];
  EXPECT_FALSE(bolts.GetAt(0, d, q, g, m, 8));
}

}  // namespace
