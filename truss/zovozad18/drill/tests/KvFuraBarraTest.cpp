// Bar drilling: the gauge, the dispatch by kind and position, the layout check and the hole
// quarter as rules; the layout dialog played; bar lines drilled into tagged symbols and axes;
// members drilled, refused and warned; the messages; the move onto the bar axis; and the
// layouts kept through the drawing file and DXF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/KvFuro.h"
#include "barra/KvDesenhaBarra.h"
#include "barra/KvXDataBarra.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "drill/KvFuraBarra.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "frame/RezuvidApp.h"
#include "lisp/AdsLisp.h"
#include "settings/IniFile.h"
#include "settings/RezuvidCfg.h"
#include "win/Codepage.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLinhaCriaFuros = 9;

// ---- rules ------------------------------------------------------------------------------

TEST(FuracaoRegras, TheGaugeIsHalfTheFlangePlusFiveAndOneMoreForAnOddFlange) {
  // The fraction of the flange is dropped before halving: 63.5 counts as 63, whose half is 31,
  // plus 5, plus 1 for the odd width, giving 37. In the same way 50.8 counts as 50 and gives 30.
  const struct {
    double aba;
    int a;
  } casos[] = {{45, 28}, {50, 30}, {50.8, 30}, {63.5, 37}, {0, 5}, {1, 6}};
  for (const auto& c : casos) EXPECT_EQ(GabaritoDaAba(c.aba), c.a) << c.aba;
}

TEST(FuracaoRegras, EveryKindAtEveryPositionHasItsPlacementOrItsMessage) {
  using R = RotinaFuracao;
  using L = LarguraFuracao;
  // The expected result for one kind at one position: the routine, the width it drills at, and the
  // slide numbers for one and for two bolt lines.
  struct Celula {
    R rotina;
    L largura;
    int s1, s2;
  };
  // Shared by the kinds that drill across the full height at positions 1 and 3.
  const Celula cH{R::C, L::H, 4, 5};
  struct Linha {
    std::vector<int> tipos;
    Celula pos[4];
  };
  // Each row lists the kinds that share a placement, followed by their cells for positions 1 to 4.
  // Kind 8 is left out because its refusals carry a message of their own, and the loop below
  // checks it apart.
  const Linha tabela[] = {
      {{1, 9}, {cH, {R::A, L::B, 0, 1}, cH, {R::B, L::B, 2, 3}}},
      {{2}, {cH, {R::C, L::D, 6, 6}, cH, {R::C, L::D, 6, 6}}},
      {{3}, {cH, {R::C, L::DoisBmaisD, 6, 6}, cH, {R::C, L::DoisBmaisD, 6, 6}}},
      {{10, 18, 19, 20, 21}, {cH, {R::C, L::B, 6, 6}, cH, {R::C, L::B, 6, 6}}},
      {{4, 12}, {{R::A, L::B, 0, 1}, {R::B, L::B, 2, 3}, {R::A, L::B, 0, 1}, {R::B, L::B, 2, 3}}},
      {{5, 13},
       {{R::A, L::B, 0, 1},
        {R::C, L::DoisHmaisD, 6, 6},
        {R::B, L::B, 2, 3},
        {R::C, L::DoisHmaisD, 6, 6}}},
      {{6, 14}, {{R::A, L::B, 0, 1}, {R::C, L::D, 6, 6}, {R::B, L::B, 2, 3}, {R::C, L::D, 6, 6}}},
  };
  // The ranges run over the kinds without a row and over positions 5 and 6, so the refusals are
  // checked as well as the placements.
  for (int tipo = 0; tipo <= 38; ++tipo)
    for (int pos = 1; pos <= 6; ++pos) {
      SCOPED_TRACE(std::to_string(tipo) + " at " + std::to_string(pos));
      const DespachoFuracao d = DespachaFuracao(tipo, pos);
      // Stays null for a kind that no row lists, and that is what selects the expected alert
      // further down.
      const Linha* linha = nullptr;
      for (const Linha& l : tabela)
        for (int t : l.tipos)
          if (t == tipo) linha = &l;
      // Kind 8 drills at positions 2 and 4. Elsewhere, 5 and 6 included, it answers with its own
      // text and without an alert, unlike the kinds that cannot be bolted at all.
      if (tipo == 8) {
        if (pos == 2 || pos == 4) {
          EXPECT_EQ(d.rotina, R::C);
          EXPECT_EQ(d.largura, L::BmaisDoisD);
          EXPECT_EQ(d.slideUmaLinha, 4);
          EXPECT_EQ(d.slideDuasLinhas, 5);
        } else {
          EXPECT_EQ(d.rotina, R::Nenhuma);
          EXPECT_STREQ(d.mensagem, L"\nNao e possivel furar esta barra.\n");
          EXPECT_FALSE(d.alerta);
        }
      } else if (linha == nullptr) {
        EXPECT_EQ(d.rotina, R::Nenhuma);
        EXPECT_STREQ(d.mensagem, L"Barra nao pode ser parafusada.");
        EXPECT_TRUE(d.alerta);
      } else if (pos > 4) {
        EXPECT_EQ(d.rotina, R::Nenhuma);
        // A kind that can be bolted, seen at position 5 or 6, is passed over silently: there is
        // neither a routine nor a message, and callers must allow for the null text.
        EXPECT_EQ(d.mensagem, nullptr);
      } else {
        const Celula& c = linha->pos[pos - 1];
        EXPECT_EQ(d.rotina, c.rotina);
        EXPECT_EQ(d.largura, c.largura);
        EXPECT_EQ(d.slideUmaLinha, c.s1);
        EXPECT_EQ(d.slideDuasLinhas, c.s2);
      }
    }
}

// The four dimensions are all different, so a width built from the wrong one shows up. The sums
// are 2 * 40 + 8 = 88, 2 * 100 + 8 = 208 and 40 + 2 * 8 = 56.
TEST(FuracaoRegras, TheWidthsComeFromTheRecordsDimensions) {
  tagKV_GBARRA b = {};
  b.dim[0] = 100;  // H
  b.dim[1] = 40;   // B
  b.dim[2] = 3;
  b.dim[3] = 8;  // d
  const struct {
    LarguraFuracao l;
    double w;
  } casos[] = {{LarguraFuracao::H, 100},
               {LarguraFuracao::B, 40},
               {LarguraFuracao::D, 8},
               {LarguraFuracao::DoisBmaisD, 88},
               {LarguraFuracao::DoisHmaisD, 208},
               {LarguraFuracao::BmaisDoisD, 56}};
  for (const auto& c : casos) {
    DespachoFuracao d;
    d.largura = c.l;
    EXPECT_DOUBLE_EQ(LarguraDeFuracao(d, b), c.w);
  }
  EXPECT_STREQ(SlideFuracao(0), L"rezuvid(furacao_a1)");
  EXPECT_STREQ(SlideFuracao(7), L"rezuvid(furacao_d2)");
  // Slides are numbered 0 to 7, and a number just outside either end gives null rather than a
  // name.
  EXPECT_EQ(SlideFuracao(8), nullptr);
  EXPECT_EQ(SlideFuracao(-1), nullptr);
}

// Zero is refused for the count and for the diameter but accepted for the clearance, as the first
// row shows. A null result means that the layout can be drilled.
TEST(FuracaoRegras, ALayoutNeedsABoltABoltDiameterAndNoNegativeClearance) {
  const struct {
    int n, db, k;
    const wchar_t* erro;
  } casos[] = {
      {1, 16, 0, nullptr},
      {0, 16, 2, L"Número de parafusos deve ser 1 ou mais."},
      {-2, 16, 2, L"Número de parafusos deve ser 1 ou mais."},
      {3, 0, 2, L"Diâmetro do parafuso deve ser maior que zero."},
      {3, -16, 2, L"Diâmetro do parafuso deve ser maior que zero."},
      {3, 16, -1, L"Folga do parafuso não pode ser negativa."},
  };
  for (const auto& c : casos) {
    CfgBarraParafusada f;
    f.NumParafusos = c.n;
    f.DiamParafuso = c.db;
    f.FolgaParafuso = c.k;
    const wchar_t* erro = VerificaFuracao(f);
    if (c.erro == nullptr)
      EXPECT_EQ(erro, nullptr);
    else
      EXPECT_STREQ(erro, c.erro);
  }
}

TEST(FuracaoRegras, TheHoleQuarterTurnsWithTheViewAndNegativeAnglesCountTheOtherWay) {
  constexpr double q = kPi / 2;
  // Angles below are multiples of this quarter turn. For -3q - 0.1 seen from Direita, one added
  // turn leaves q - 0.1, which is quarter 0, and the view adds 2. For -9q the remainder is -q,
  // which becomes 3q and so quarter 3.
  const struct {
    double angulo;
    int vista;
    int quarto;
  } casos[] = {
      {0, KvObject::Esquerda, 0},       {q, KvObject::Esquerda, 1},
      {2 * q, KvObject::Esquerda, 2},   {3 * q, KvObject::Esquerda, 3},
      {4 * q, KvObject::Esquerda, 0},   {0.3, KvObject::Superior, 3},
      {q + 0.1, KvObject::Superior, 0}, {0, KvObject::Inferior, 1},
      {3 * q, KvObject::Inferior, 0},   {0, KvObject::Direita, 2},
      {q, KvObject::Direita, 3},        {q, KvObject::Secao, 1},
      {-q, KvObject::Esquerda, 3},      {-0.2, KvObject::Esquerda, 3},
      {-2 * q, KvObject::Superior, 1},  {-3 * q - 0.1, KvObject::Direita, 2},
      {-4 * q, KvObject::Inferior, 1},  {-9 * q, KvObject::Esquerda, 3},
  };
  for (const auto& c : casos)
    EXPECT_EQ(QuadranteFuracao(c.angulo, c.vista), c.quarto) << c.angulo << " " << c.vista;
}

// ---- the drawing session -----------------------------------------------------------------

struct Seg {
  double x0, y0, x1, y1;
};

// Gives each test its own root folder with the dialog file and a settings file, and helpers that
// draw bars, call the drilling and read back what it left. The layout, the drawing mode and the
// slides are globals of the program, so SetUp and TearDown put them back. Tests with a table of
// cases call the two by hand to start each row on a fresh drawing.
class KvFuraBarraTest : public TrussTest {
 protected:
  void SetUp() override {
    TrussTest::SetUp();
    root = useOwnRoot();
    fs::create_directories(root / "SUPPORT");
    fs::copy_file(fs::path(KV_TEST_ROOT) / "Support" / "furacao.dcl",
                  root / "SUPPORT" / "furacao.dcl", fs::copy_options::overwrite_existing);
    // The settings path is rebuilt once the root has changed; otherwise the reads that follow
    // would still go by the path built for the former root.
    ConstroiCaminhoCfg();
    IniFile::EsqueceAviso();
    // The layout that tests start from: three bolts of 16 with a clearance of 2, gauge 30, pitch
    // 50 and end distances 30. Keys not written here keep their defaults, which include a single
    // bolt line.
    escreveIni(
        "BP_NUM_PARAFUSOS=3\nBP_DIAM_PARAFUSO=16\nBP_FOLGA_PARAFUSO=2\nBP_EDT_A=30\n"
        "BP_EDT_C=50\nBP_EDT_F1=30\nBP_EDT_F2=30\n");
    // Zero would mean project mode, in which the drilling function only prints a message.
    TipoDesenho = 1;
    SetSlidesFuracao(0, 0);
  }
  // The layout global is read again after the base class has finished, so that changes a test made
  // to it do not reach the next one.
  void TearDown() override {
    kved::recordSentCommands(false);
    TrussTest::TearDown();
    ConstroiCaminhoCfg();
    LeCfgBarraParafusada(BarraParafusada);
  }
  // Writes CRLF line ends itself and opens the stream in binary, so that the ends are not
  // translated a second time. It then reloads the global layout, which drops whatever a test had
  // set in it by hand.
  void escreveIni(const std::string& text) {
    std::string crlf;
    for (char c : text) {
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    std::ofstream(root / "SUPPORT" / "REZUVID.INI", std::ios::binary) << crlf;
    LeCfgBarraParafusada(BarraParafusada);
  }
  // Reads the file afresh through its own IniFile, so the answer is what was saved and not what
  // the layout global holds. A missing key gives a marker that no expected value equals.
  static std::wstring chave(const wchar_t* key) {
    wchar_t value[IniFile::kLineMax + 1] = L"";
    IniFile f;
    return f.GetKey(key, value) == RTNORM ? value : L"<none>";
  }

  static AcDbObjectId linha(const Seg& s) {
    auto* l = new AcDbLine(AcGePoint3d(s.x0, s.y0, 0), AcGePoint3d(s.x1, s.y1, 0));
    AcDbObjectId id;
    EXPECT_TRUE(::append(l, id));
    l->close();
    return id;
  }
  // A bar of the given kind and position lying on the x axis from 0 to x1. Tests that need a
  // second bar raise startPoint.y and endPoint.y afterwards.
  static tagKV_GBARRA registro(int tipo, int pos, double h, double b, double t, double d = 0,
                               double x1 = 1000) {
    tagKV_GBARRA r = {};
    ClearBarra(r);
    r.tipoPerfil = tipo;
    r.posicao = pos;
    r.dim[0] = h;
    r.dim[1] = b;
    r.dim[2] = t;
    r.dim[3] = d;
    r.startPoint = AcGePoint3d(0, 0, 0);
    r.endPoint = AcGePoint3d(x1, 0, 0);
    r.comprimento = x1;
    r.tipoBarra = KvObject::Barra;
    ResetEntityData(r.entityData);
    return r;
  }
  // A bar drawn as lines along x: its LINE with the record and outline lines naming it.
  struct LinhaBarra {
    AcDbObjectId barra;
    std::vector<AcDbObjectId> contorno;
    std::wstring handle;
  };
  // The record goes on the axis line, and each outline line names that line's handle twice: inside
  // the KV_BARRA data and as an application of its own. The heights in ys are absolute, so a
  // raised bar needs raised heights too.
  static LinhaBarra linhaBarra(const tagKV_GBARRA& r, const std::vector<double>& ys) {
    LinhaBarra b;
    b.barra = linha({r.startPoint.x, r.startPoint.y, r.endPoint.x, r.endPoint.y});
    SetXDataBarra(b.barra, r);
    b.handle = handle(b.barra);
    // An application name has to be registered before extended data can be stored under it, so
    // both names are registered before the first outline line is tagged.
    acdbRegApp(L"KV_BARRA");
    acdbRegApp(b.handle.c_str());
    for (double y : ys) {
      const AcDbObjectId id = linha({0, y, r.endPoint.x, y});
      resbuf* xd =
          acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, r.tipoPerfil, 1070, 0, 1070, r.posicao,
                        1040, r.dim[0], 1040, r.dim[1], 1040, r.dim[2], 1040, r.dim[3], 1040, 0.0,
                        1040, 0.0, 1040, 0.0, 1000, b.handle.c_str(), 1002, L"}", 1001,
                        b.handle.c_str(), 1002, L"{", 1000, b.handle.c_str(), 1002, L"}", 0);
      AcDbEntity* e = nullptr;
      EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
      e->setXData(xd);
      e->close();
      // setXData keeps its own copy, so the list built here is still ours to release.
      acutRelRb(xd);
      b.contorno.push_back(id);
    }
    return b;
  }
  static AcDbObjectId membro(const tagKV_GBARRA& r) {
    AcDbObjectId id;
    EXPECT_EQ(DesenhaBarra(&r, id), Acad::eOk);
    return id;
  }
  // Row 9 of the module's table, with the bar as argument or typed (null).
  static int criaFuros(const AcDbObjectId* barra) {
    resbuf* args = nullptr;
    ads_name n;
    // Without a bar the argument list stays null, and the function then asks for the bars at the
    // command line, which the tests answer through script().
    if (barra != nullptr) {
      acdbGetAdsName(n, *barra);
      args = acutBuildList(RTENAME, n, 0);
    }
    const int rc = RezuvidFuncoes()[kLinhaCriaFuros].tratador(args);
    acutRelRb(args);
    return rc;
  }
  // Finds entities by the application name in their extended data. A search that matches nothing
  // does not return RTNORM and gives an empty list, so tests can check for absence with empty().
  static std::vector<AcDbObjectId> comApp(const wchar_t* app) {
    std::vector<AcDbObjectId> r;
    resbuf* filtro = acutBuildList(-3, 1001, app, 0);
    ads_name ss;
    const int rc = acedSSGet(L"X", nullptr, nullptr, filtro, ss);
    acutRelRb(filtro);
    if (rc != RTNORM) return r;
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
      ads_name e;
      AcDbObjectId id;
      acedSSName(ss, i, e);
      acdbGetObjectId(id, e);
      r.push_back(id);
    }
    acedSSFree(ss);
    return r;
  }
  // A symbol's centre (the mid-point of its two vertices), or a polyline's two ends.
  static Seg pontas(AcDbObjectId id) {
    AcDbPolyline* p = nullptr;
    // Far-off values for an entity that cannot be opened, so that a comparison with a real
    // position fails instead of passing on zeros.
    Seg s{1e9, 1e9, 1e9, 1e9};
    if (acdbOpenObject(p, id, AcDb::kForRead) != Acad::eOk) return s;
    AcGePoint3d a, b;
    p->getPointAt(0, a);
    p->getPointAt(p->numVerts() - 1, b);
    p->close();
    return {a.x, a.y, b.x, b.y};
  }
  static AcGePoint3d centro(AcDbObjectId id) {
    const Seg s = pontas(id);
    return AcGePoint3d((s.x0 + s.x1) / 2, (s.y0 + s.y1) / 2, 0);
  }
  static std::wstring camada(AcDbObjectId id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return L"";
    std::wstring l = e->layer().kwszPtr();
    e->close();
    return l;
  }
  // Copied into a writable buffer whose last place is set by hand, because wcsncpy adds no
  // terminator when the name fills the space.
  static std::wstring usr(const wchar_t* key) {
    wchar_t k[64];
    std::wcsncpy(k, key, 63);
    k[63] = 0;
    return KvLayerToUsr(k);
  }
  struct Furos {
    // Stays at -1 when the member cannot be opened, which keeps that failure apart from a member
    // with no holes.
    int qtd = -1;
    std::vector<double> diametros;
    int parafusos = -1;
  };
  // Gathers the hole list and the stored layout under one opening of the member, and closes it
  // before the values are copied out.
  static Furos furos(AcDbObjectId id) {
    Furos f;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return f;
    KvFuro kf;
    m->Furos(kf, 0);
    DclFuracao d;
    m->GetFuracaoByRezuvid(d);
    m->close();
    f.qtd = kf.Qtd();
    for (int i = 0; i < f.qtd; ++i) f.diametros.push_back(kf.getDiametro(i));
    f.parafusos = d.numParafusos;
    return f;
  }
  static bool disse(const wchar_t* texto) {
    return kved::transcript().find(texto) != std::wstring::npos;
  }
  // A result of 1 means that a layout is stored for the handle. The values read along with it are
  // dropped here.
  static bool furada(const std::wstring& h) {
    CfgBarraParafusada f;
    return GetFuracaoBarra(h.c_str(), f) == 1;
  }

  fs::path root;
};

}  // namespace

// An angle of flange 50 drawn as lines along x, its outline a third of the flange above its
// line and two thirds below: one bolt line at the gauge 30 from the upper edge.
TEST_F(KvFuraBarraTest, ABarLineGetsTaggedSymbolsAndAxesOnItsUserLayersAndItsClosingLinesBack) {
  const double topo = 50.0 / 3, base = -100.0 / 3, gabarito = topo - 30;
  const LinhaBarra b = linhaBarra(registro(4, 1, 50, 50, 5), {topo, base});
  // The user's layers are added before drilling so that symbols and axes can land on them; the
  // layer checks below compare with these names.
  for (const wchar_t* l : {L"FAB-FUROS", L"EIXO"}) addLayer(usr(l).c_str());
  kved::recordSentCommands(true);
  EXPECT_EQ(criaFuros(&b.barra), RTNORM);
  const std::vector<std::wstring> enviados = kved::sentCommands();
  kved::recordSentCommands(false);

  const std::vector<AcDbObjectId> simbolos = comApp(L"FUROSBARRA");
  // One bolt line, two rows, three bolts in each.
  ASSERT_EQ(simbolos.size(), 6u);
  std::vector<double> xs;
  for (const AcDbObjectId& id : simbolos) {
    AcDbPolyline* p = nullptr;
    ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
    double largura = 0;
    EXPECT_EQ(p->numVerts(), 2u);
    EXPECT_TRUE(p->isClosed());
    EXPECT_EQ(p->getConstantWidth(largura), Acad::eOk);
    EXPECT_DOUBLE_EQ(largura, 9);  // a disc of db + k = 18
    resbuf* xd = p->xData(L"FUROSBARRA");
    resbuf* dono = p->xData(b.handle.c_str());
    p->close();
    const AcGePoint3d c = centro(id);
    EXPECT_NEAR(c.y, gabarito, 1e-6);
    xs.push_back(c.x);
    // The handle and the eleven layout values, then the handle's own application.
    std::vector<int> valores;
    std::wstring h;
    for (const resbuf* rb = xd; rb != nullptr; rb = rb->rbnext) {
      if (rb->restype == 1000) h = rb->resval.rstring;
      if (rb->restype == 1070) valores.push_back(rb->resval.rint);
    }
    EXPECT_EQ(h, b.handle);
    // These follow the order of the layout record: one line, two lines, count, diameter,
    // clearance, a, b, pitch, and the three end distances. The values b and F3 were not in the
    // settings file and come out as 0.
    EXPECT_EQ(valores, (std::vector<int>{1, 0, 3, 16, 2, 30, 0, 50, 30, 30, 0}));
    EXPECT_NE(dono, nullptr);
    acutRelRb(xd);
    acutRelRb(dono);
    EXPECT_EQ(camada(id), usr(L"FAB-FUROS"));
  }
  // The order in which the selection returns the symbols is not part of the check, so the
  // positions are sorted first.
  std::sort(xs.begin(), xs.end());
  // The first row starts at 30 and goes up by the pitch of 50; the second starts at 1000 - 30 =
  // 970 and comes back by the same steps.
  const std::vector<double> esperados = {30, 80, 130, 870, 920, 970};
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], esperados[i], 1e-6);

  // Six transverse axes across the whole width, two longitudinal ones from past each row
  // back to the bar's end.
  const std::vector<AcDbObjectId> eixos = comApp(L"EIXOFUROS");
  ASSERT_EQ(eixos.size(), 8u);
  int transversais = 0;
  std::vector<std::pair<double, double>> longitudinais;
  for (const AcDbObjectId& id : eixos) {
    EXPECT_EQ(camada(id), usr(L"EIXO"));
    const Seg s = pontas(id);
    // An axis with equal x at both ends crosses the bar. It starts 30 above the bolt line at
    // -13.33, on the upper edge, and ends 50 - 30 = 20 below it, on the lower one.
    if (std::fabs(s.x0 - s.x1) < 1e-6) {
      ++transversais;
      EXPECT_NEAR(s.y0, topo, 1e-6);
      EXPECT_NEAR(s.y1, base, 1e-6);
    } else {
      EXPECT_NEAR(s.y0, gabarito, 1e-6);
      longitudinais.emplace_back(s.x0, s.x1);
    }
  }
  EXPECT_EQ(transversais, 6);
  std::sort(longitudinais.begin(), longitudinais.end());
  ASSERT_EQ(longitudinais.size(), 2u);
  // The last hole of the first row is at 130, and the axis goes 2 * (2 * 50 + 30) = 260 past it,
  // to 390. The second row mirrors this: 870 - 260 = 610, and back to the bar's end at 1000.
  EXPECT_NEAR(longitudinais[0].first, 390, 1e-6);
  EXPECT_NEAR(longitudinais[0].second, 0, 1e-6);
  EXPECT_NEAR(longitudinais[1].first, 610, 1e-6);
  EXPECT_NEAR(longitudinais[1].second, 1000, 1e-6);
  EXPECT_EQ(comApp(L"FECHABARRA").size(), 2u);

  // Each symbol is one DONUT and one PLINE, each row one more PLINE.
  int donuts = 0, plines = 0;
  for (const std::wstring& l : enviados) {
    // The recorded text starts with the command's name and its answers, so the prefix also checks
    // the inner diameter 0 and the outer 16 + 2 = 18.
    if (l.rfind(L"\"DONUT\" 0 18 ", 0) == 0) ++donuts;
    if (l.rfind(L"\"PLINE\" ", 0) == 0) ++plines;
  }
  EXPECT_EQ(donuts, 6);
  EXPECT_EQ(plines, 8);
  ASSERT_FALSE(enviados.empty());
  EXPECT_EQ(enviados[0].substr(0, 16), L"\"DONUT\" 0 18 30,");

  CfgBarraParafusada lida;
  ASSERT_EQ(GetFuracaoBarra(b.handle.c_str(), lida), 1);
  EXPECT_EQ(lida.NumParafusos, 3);
  EXPECT_EQ(lida.EdtC, 50);

  // Drilled again: the old symbols, axes and closing lines go, the new ones come.
  const std::vector<AcDbObjectId> fechas = comApp(L"FECHABARRA");
  EXPECT_EQ(criaFuros(&b.barra), RTNORM);
  // The ids stay usable after the entities are erased, so the old ones can be told apart from the
  // new ones that replaced them in equal number.
  for (const AcDbObjectId& id : simbolos) EXPECT_TRUE(id.isErased());
  for (const AcDbObjectId& id : eixos) EXPECT_TRUE(id.isErased());
  for (const AcDbObjectId& id : fechas) EXPECT_TRUE(id.isErased());
  EXPECT_EQ(comApp(L"FUROSBARRA").size(), 6u);
  EXPECT_EQ(comApp(L"EIXOFUROS").size(), 8u);
  EXPECT_EQ(comApp(L"FECHABARRA").size(), 2u);
}

TEST_F(KvFuraBarraTest, AMemberIsDrilledWithHolesOfTheBoltAndClearanceAndKeepsOnlyTheNewOnes) {
  // A box of two channels at position 2: routine C at the width of its fourth dimension.
  const AcDbObjectId m = membro(registro(2, 2, 100, 50, 3, 110));
  // A bar passed as an argument opens no dialog, so the layout global is used as it stands and a
  // test can set single fields in it just before the call.
  BarraParafusada.EdtA = 20;
  EXPECT_EQ(criaFuros(&m), RTNORM);
  // Six holes, each through both walls of the box.
  const Furos f = furos(m);
  EXPECT_EQ(f.qtd, 12);
  for (double d : f.diametros) EXPECT_DOUBLE_EQ(d, 18);
  EXPECT_EQ(f.parafusos, 3);
  EXPECT_TRUE(furada(handle(m)));
  // Called again with the bar: the old holes go first.
  EXPECT_EQ(criaFuros(&m), RTNORM);
  EXPECT_EQ(furos(m).qtd, 12);
}

// An angle member along x whose outline runs from y -40 to 20: 60 wide.
TEST_F(KvFuraBarraTest, AMemberTooNarrowForTheGaugeIsRefusedAndACrowdedOneWarnedAndDrilled) {
  // The gauge is measured across a width of 60. At 60 or below 0 the bolt line falls on or outside
  // an edge and nothing is drilled. At 20 with a bolt of 16, or at 50, which leaves 10 to the far
  // edge, the holes are made but a warning is printed. At 30 there is room on both sides.
  const struct {
    const char* what;
    int a, db;
    const wchar_t* aviso;
    bool furado;
  } casos[] = {
      {"gauge at the width", 60, 16,
       L"Atenção: Furos fora dos limites, na barra número 1, não foi possível furar a barra.\n",
       false},
      {"negative gauge", -1, 16,
       L"Atenção: Furos fora dos limites, na barra número 1, não foi possível furar a barra.\n",
       false},
      {"bolt too near the edge", 20, 16, L"Atenção: Furos fora dos limites, na barra número 1.\n",
       true},
      {"bolt too near the far edge", 50, 8,
       L"Atenção: Furos fora dos limites, na barra número 1.\n", true},
      {"room enough", 30, 16, nullptr, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.what);
    // Starts each case on a new drawing with the layout read again, so that the gauge and diameter
    // of the row before do not carry over.
    TearDown();
    SetUp();
    const AcDbObjectId m = membro(registro(4, 1, 60, 40, 3));
    BarraParafusada.EdtA = c.a;
    BarraParafusada.DiamParafuso = c.db;
    kved::clearTranscript();
    EXPECT_EQ(criaFuros(&m), RTNORM);
    if (c.aviso != nullptr)
      EXPECT_TRUE(disse(c.aviso)) << kvwin::toUtf8(kved::transcript());
    else
      EXPECT_FALSE(disse(L"Furos fora dos limites"));
    // The stored layout and the real holes must agree: a refused member has neither, and one that
    // was only warned has both.
    EXPECT_EQ(furada(handle(m)), c.furado);
    EXPECT_EQ(furos(m).qtd > 0, c.furado);
  }
}

// Only a bar that a placement drilled keeps the layout: refused members, kinds that cannot be
// bolted and sections stay undrilled.
TEST_F(KvFuraBarraTest, BarsNoPlacementDrillsStayUndrilledWithTheirMessage) {
  const struct {
    const char* what;
    int tipo, pos;
    // Filled into the record from dim[0] on; dimensions a row does not give stay zero.
    std::vector<double> dims;
    bool linhas;  // drawn as lines, else as a member
    const wchar_t* mensagem;
  } casos[] = {
      {"round bar", 29, 1, {20}, false, L"Barra nao pode ser parafusada."},
      {"round bar line", 29, 1, {20}, true, L"Barra nao pode ser parafusada."},
      {"kind 36", 36, 1, {203, 133, 11, 5.8, 0, 0, 25}, false, L"Barra nao pode ser parafusada."},
      {"hat at 3", 8, 3, {100, 50, 3, 15}, false, L"\nNao e possivel furar esta barra.\n"},
      {"hat line at 5", 8, 5, {100, 50, 3, 15}, true, L"\nNao e possivel furar esta barra.\n"},
      {"angle in section", 4, 5, {60, 40, 3}, false, nullptr},
      {"angle line in section", 4, 6, {60, 40, 3}, true, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    tagKV_GBARRA r = registro(c.tipo, c.pos, 0, 0, 0);
    for (std::size_t i = 0; i < c.dims.size(); ++i) r.dim[i] = c.dims[i];
    // The same kinds are tried as lines and as members, because the two are drilled by different
    // paths but must be refused alike.
    const AcDbObjectId id = c.linhas ? linhaBarra(r, {20, -20}).barra : membro(r);
    BarraParafusada.EdtA = 8;
    BarraParafusada.DiamParafuso = 4;
    kved::clearTranscript();
    EXPECT_EQ(criaFuros(&id), RTNORM);
    const std::wstring t = kved::transcript();
    if (c.mensagem != nullptr)
      EXPECT_NE(t.find(c.mensagem), std::wstring::npos) << kvwin::toUtf8(t);
    else
      EXPECT_EQ(t.find(L"furar"), std::wstring::npos) << kvwin::toUtf8(t);
    EXPECT_FALSE(furada(handle(id)));
    EXPECT_TRUE(comApp(L"FUROSBARRA").empty());
  }
}

// The layout check also guards the path without a dialog. There the text goes to the command line
// between line breaks, while the dialog shows it as an alert.
TEST_F(KvFuraBarraTest, ASavedLayoutThatCannotBeDrilledDrillsNothing) {
  const LinhaBarra b = linhaBarra(registro(4, 1, 50, 50, 5), {20, -30});
  BarraParafusada.NumParafusos = 0;
  EXPECT_EQ(criaFuros(&b.barra), RTNORM);
  EXPECT_TRUE(disse(L"\nNúmero de parafusos deve ser 1 ou mais.\n"));
  EXPECT_TRUE(comApp(L"FUROSBARRA").empty());
  EXPECT_FALSE(furada(b.handle));
}

// The layout and the bar could both be drilled, so the mode alone is what stops the command.
TEST_F(KvFuraBarraTest, ProjectModeOnlyTellsTheUser) {
  const LinhaBarra b = linhaBarra(registro(4, 1, 50, 50, 5), {20, -30});
  TipoDesenho = 0;
  EXPECT_EQ(criaFuros(&b.barra), RTNORM);
  EXPECT_TRUE(disse(L"Funcao nao disponivel em modo PROJETO."));
  EXPECT_TRUE(comApp(L"FUROSBARRA").empty());
}

// ---- typed: the bars picked and the dialog played ---------------------------------------

TEST_F(KvFuraBarraTest, TheDialogTakesTheSavedLayoutRecomputesTheGaugeAndWritesItOnOk) {
  // The saved gauge of 99 does not survive: for a flange of 50 the dialog computes 25 + 5 = 30,
  // and OK writes that value back. The last key plays no part in placing holes and must come
  // through the save unchanged.
  escreveIni(
      "BP_NUM_PARAFUSOS=2\nBP_DIAM_PARAFUSO=12\nBP_EDT_A=99\nBP_EDT_C=40\nBP_EDT_F1=25\n"
      "BP_EDT_F2=25\nBP_COTA_C2=1\n");
  const LinhaBarra b = linhaBarra(registro(4, 1, 50, 50, 5), {50.0 / 3, -100.0 / 3});
  script({pick(b.barra), L"", L"{dialog ok}"});
  EXPECT_EQ(criaFuros(nullptr), RTNORM);
  // Nothing left over means that the command asked for exactly the answers given; a dialog that
  // never opened would leave its line behind.
  EXPECT_EQ(kved::pendingInput(), 0u);
  EXPECT_TRUE(disse(L"50.00")) << kvwin::toUtf8(kved::transcript());
  EXPECT_EQ(chave(L"BP_EDT_A"), L"30");
  EXPECT_EQ(chave(L"BP_NUM_PARAFUSOS"), L"2");
  EXPECT_EQ(chave(L"BP_COTA_C2"), L"1");
  // Two bolts in each of the two rows.
  EXPECT_EQ(comApp(L"FUROSBARRA").size(), 4u);
  CfgBarraParafusada f;
  ASSERT_EQ(GetFuracaoBarra(b.handle.c_str(), f), 1);
  EXPECT_EQ(f.EdtA, 30);
  EXPECT_EQ(f.DiamParafuso, 12);
}

// What the dialog showed changed after an action, up to the next action or its end.
std::wstring depoisDe(const std::wstring& acao) {
  const std::wstring t = kved::transcript();
  const std::size_t at = t.find(acao);
  if (at == std::wstring::npos) return L"<no action>";
  // In the transcript each action starts on a new line with two spaces and a brace, so the text
  // before the next such line belongs to this action. Without one, the text runs to the end.
  const std::size_t fim = t.find(L"\n  {", at + acao.size());
  return t.substr(at + acao.size(),
                  fim == std::wstring::npos ? std::wstring::npos : fim - at - acao.size());
}

// The pitch becomes three diameters and the end distances two: 16 gives 48 and 32. The third end
// distance is filled in when two bolt lines are chosen. A diameter of zero or less changes its own
// tile and leaves the others alone.
TEST_F(KvFuraBarraTest, TypingTheBoltDiameterSetsPitchAndEndDistancesAndNothingElseForNoBolt) {
  const struct {
    const char* what;
    bool duasLinhas;
    const wchar_t* diametro;
    const wchar_t* mostra;
  } casos[] = {
      {"one line", false, L"16",
       L"diam_parafuso = \"16\"; edt_c = \"48\"; edt_f1 = \"32\"; edt_f2 = \"32\""},
      {"two lines", true, L"16",
       L"diam_parafuso = \"16\"; edt_c = \"48\"; edt_f3 = \"32\"; edt_f1 = \"32\"; "
       L"edt_f2 = \"32\""},
      {"zero", false, L"0", L"diam_parafuso = \"0\""},
      {"negative", true, L"-4", L"diam_parafuso = \"-4\""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // The saved distances differ from the ones a diameter of 16 would give, so each field that is
    // recomputed shows up as a change.
    escreveIni(
        "BP_NUM_PARAFUSOS=3\nBP_DIAM_PARAFUSO=16\nBP_EDT_C=50\nBP_EDT_F1=30\n"
        "BP_EDT_F2=30\nBP_EDT_F3=7\nBP_EDT_B=10\n");
    const LinhaBarra b = linhaBarra(registro(4, 1, 50, 50, 5), {50.0 / 3, -100.0 / 3});
    const std::wstring acao = std::wstring(L"{dialog set diam_parafuso ") + c.diametro + L"}";
    std::vector<std::wstring> s;
    if (c.duasLinhas) s.push_back(L"{dialog press rb_2linhas}");
    // The value is typed over another, so that the tile always shows a change.
    s.push_back(L"{dialog set diam_parafuso 20}");
    s.push_back(acao);
    s.push_back(L"{dialog cancel}");
    script(s);
    ads_name n;
    acdbGetAdsName(n, b.barra);
    double aba = 50;
    CfgBarraParafusada f;
    // The dialog is called directly, without the drilling around it; 0 is its result for Cancel.
    EXPECT_EQ(DialogoFuracaoBarra(n, &aba, 0, f), 0);
    EXPECT_EQ(depoisDe(acao), std::wstring(L"\n  ") + c.mostra)
        << kvwin::toUtf8(kved::transcript());
    // Cancel drops what was typed.
    EXPECT_EQ(f.DiamParafuso, 16);
    // Typing had set the pitch tile to new values, but the file still holds the saved 50, since
    // writing waits for OK.
    EXPECT_EQ(chave(L"BP_EDT_C"), L"50");
  }
}

// Each case gives a wrong value, presses OK, corrects the value and presses OK again. The last two
// answers can be taken only if the first OK left the dialog open. Text that is not a number is
// refused with the same message as a diameter of zero.
TEST_F(KvFuraBarraTest, OkRefusesALayoutThatCannotBeDrilledAndTheDialogStaysOpen) {
  const struct {
    const wchar_t* tile;
    const wchar_t* errado;
    const wchar_t* certo;
    const wchar_t* alerta;
  } casos[] = {
      {L"num_parafusos", L"0", L"2", L"Alert: Número de parafusos deve ser 1 ou mais."},
      {L"diam_parafuso", L"0", L"12", L"Alert: Diâmetro do parafuso deve ser maior que zero."},
      {L"diam_parafuso", L"x", L"12", L"Alert: Diâmetro do parafuso deve ser maior que zero."},
      {L"folga_parafuso", L"-1", L"0", L"Alert: Folga do parafuso não pode ser negativa."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(kvwin::toUtf8(c.tile));
    TearDown();
    SetUp();
    const LinhaBarra b = linhaBarra(registro(4, 1, 50, 50, 5), {50.0 / 3, -100.0 / 3});
    const std::wstring set = std::wstring(L"{dialog set ") + c.tile + L" ";
    script({pick(b.barra), L"", set + c.errado + L"}", L"{dialog ok}", set + c.certo + L"}",
            L"{dialog ok}"});
    EXPECT_EQ(criaFuros(nullptr), RTNORM);
    EXPECT_EQ(kved::pendingInput(), 0u);
    EXPECT_TRUE(disse(c.alerta)) << kvwin::toUtf8(kved::transcript());
    EXPECT_TRUE(disse(L"Dialog dclfurabarra ends with status 1."));
    EXPECT_FALSE(comApp(L"FUROSBARRA").empty());
  }
}

// The typed count of 5 must reach neither the global layout nor the settings file; both still hold
// 3.
TEST_F(KvFuraBarraTest, CancelDrillsNothingAndKeepsTheSavedLayout) {
  const LinhaBarra b = linhaBarra(registro(4, 1, 50, 50, 5), {50.0 / 3, -100.0 / 3});
  script({pick(b.barra), L"", L"{dialog set num_parafusos 5}", L"{dialog cancel}"});
  EXPECT_EQ(criaFuros(nullptr), RTNORM);
  EXPECT_TRUE(comApp(L"FUROSBARRA").empty());
  EXPECT_EQ(BarraParafusada.NumParafusos, 3);
  EXPECT_EQ(chave(L"BP_NUM_PARAFUSOS"), L"3");
}

// The bar is drilled with 2 bolts and the settings are then changed to 4. The dialog must show the
// 2 stored with the bar, and the 4 must still be in the file afterwards.
TEST_F(KvFuraBarraTest, AFirstBarDrilledAlreadyShowsItsLayoutWithOkDisabled) {
  const LinhaBarra b = linhaBarra(registro(4, 1, 50, 50, 5), {50.0 / 3, -100.0 / 3});
  BarraParafusada.NumParafusos = 2;
  ASSERT_EQ(criaFuros(&b.barra), RTNORM);
  const std::vector<AcDbObjectId> antes = comApp(L"FUROSBARRA");
  escreveIni("BP_NUM_PARAFUSOS=4\nBP_DIAM_PARAFUSO=16\n");
  kved::clearTranscript();
  script({pick(b.barra), L"", L"{dialog ok}"});
  EXPECT_EQ(criaFuros(nullptr), RTNORM);
  EXPECT_TRUE(disse(L"Alert: Esta barra ja foi furada!\nPara modificar a furacao:"));
  EXPECT_TRUE(disse(L"button accept \"OK\" (disabled)")) << kvwin::toUtf8(kved::transcript());
  EXPECT_TRUE(disse(L"edit_box num_parafusos \"Parafusos por fila (n):\" = \"2\""));
  // The script presses OK although the button is disabled, and the dialog still ends as if
  // cancelled.
  EXPECT_TRUE(disse(L"Dialog dclfurabarra ends with status 0."));
  // Equal ids, and not just an equal count, show that the symbols were left alone and not drawn
  // again.
  EXPECT_EQ(comApp(L"FUROSBARRA"), antes);
  EXPECT_EQ(chave(L"BP_NUM_PARAFUSOS"), L"4");
}

TEST_F(KvFuraBarraTest, ALaterBarDrilledAlreadyIsToldAndKeepsItsHoles) {
  const LinhaBarra b1 = linhaBarra(registro(4, 1, 50, 50, 5), {50.0 / 3, -100.0 / 3});
  tagKV_GBARRA r2 = registro(4, 1, 50, 50, 5);
  // Raised by 500 so that the two bars do not overlap.
  r2.startPoint.y = r2.endPoint.y = 500;
  const LinhaBarra b2 = linhaBarra(r2, {500 + 50.0 / 3, 500 - 100.0 / 3});
  BarraParafusada.NumParafusos = 1;
  ASSERT_EQ(criaFuros(&b2.barra), RTNORM);
  const std::vector<AcDbObjectId> antes = comApp(L"FUROSBARRA");
  ASSERT_EQ(antes.size(), 2u);
  kved::clearTranscript();
  script({pick(b1.barra), pick(b2.barra), L"", L"{dialog ok}"});
  EXPECT_EQ(criaFuros(nullptr), RTNORM);
  EXPECT_TRUE(disse(L"Alert: Esta barra ja foi furada!"));
  // The first bar gets six new symbols from the three bolts saved in the settings, and the second
  // keeps its two. The count of 1 set in the global earlier does not carry into the dialog.
  EXPECT_EQ(comApp(L"FUROSBARRA").size(), 8u);
  for (const AcDbObjectId& id : antes) EXPECT_FALSE(id.isErased());
  CfgBarraParafusada f;
  ASSERT_EQ(GetFuracaoBarra(b2.handle.c_str(), f), 1);
  EXPECT_EQ(f.NumParafusos, 1);
}

// Both outline lines name the same bar, so picking them must give 6 symbols and not 12. The loose
// line has no bar data and is passed over.
TEST_F(KvFuraBarraTest, PickingTheLinesOfABarDrillsTheBarOnceAndOtherEntitiesNothing) {
  const LinhaBarra b = linhaBarra(registro(4, 1, 50, 50, 5), {50.0 / 3, -100.0 / 3});
  const AcDbObjectId solta = linha({0, 800, 1000, 800});
  script({pick(b.contorno[0]), pick(b.contorno[1]), pick(solta), L"", L"{dialog ok}"});
  EXPECT_EQ(criaFuros(nullptr), RTNORM);
  EXPECT_EQ(kved::pendingInput(), 0u);
  EXPECT_EQ(comApp(L"FUROSBARRA").size(), 6u);
  EXPECT_TRUE(furada(b.handle));

  // A selection without a bar opens no dialog.
  kved::clearTranscript();
  script({pick(solta), L""});
  EXPECT_EQ(criaFuros(nullptr), RTNORM);
  EXPECT_FALSE(disse(L"dclfurabarra"));
  EXPECT_EQ(kved::pendingInput(), 0u);
}

// The file is looked for after the bars are picked, so the script answers the selection but has
// nothing for a dialog.
TEST_F(KvFuraBarraTest, AMissingDialogFileIsToldAndNothingIsDrilled) {
  fs::remove(root / "SUPPORT" / "furacao.dcl");
  const LinhaBarra b = linhaBarra(registro(4, 1, 50, 50, 5), {50.0 / 3, -100.0 / 3});
  script({pick(b.barra), L""});
  EXPECT_EQ(criaFuros(nullptr), RTNORM);
  EXPECT_TRUE(disse(L"\nNão foi possível localizar DCL dclfurabarra"));
  EXPECT_TRUE(comApp(L"FUROSBARRA").empty());
}

// ---- the bolt line onto the bar axis --------------------------------------------------------

TEST_F(KvFuraBarraTest, TheAxisToGaugeMoveTakesTheSymbolsOrTheWholeBarFromTheBoltLineToTheAxis) {
  const struct {
    // The bolt line lies at -13.33 in both cases, since it is placed from the axis and not from
    // the outline. With the edge at 30 it belongs at 0, so the symbols alone go up. With the edge
    // at 16.67 it is already 30 below it, so the outline has to go up too.
    const char* what;
    double topo, base;  // the outline
    bool tudo;          // the outline moves with the symbols
  } casos[] = {
      {"the edge at the gauge: symbols only", 30, -30, false},
      {"elsewhere: the whole bar", 50.0 / 3, -100.0 / 3, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const LinhaBarra b = linhaBarra(registro(4, 1, 50, 50, 5), {c.topo, c.base});
    BarraParafusada.EdtEixoToGrip = 1;
    kved::recordSentCommands(true);
    EXPECT_EQ(criaFuros(&b.barra), RTNORM);
    const std::vector<std::wstring> enviados = kved::sentCommands();
    kved::recordSentCommands(false);
    // From the bolt line's start (the gauge 30 below the upper edge) to the bar's start.
    const double dy = 13.0 + 1.0 / 3;
    bool moveu = false;
    for (const std::wstring& l : enviados)
      if (l.rfind(L"\"_.MOVE\"", 0) == 0) {
        moveu = true;
        EXPECT_NE(l.find(L",-13.3333333333 0,0"), std::wstring::npos) << kvwin::toUtf8(l);
        // The symbols' set, and the outline's before it when the whole bar moves.
        EXPECT_EQ(std::count(l.begin(), l.end(), L'['), c.tudo ? 2 : 1);
      }
    EXPECT_TRUE(moveu);
    for (const AcDbObjectId& id : comApp(L"FUROSBARRA")) EXPECT_NEAR(centro(id).y, 0, 1e-6);
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, b.contorno[0], AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(l->startPoint().y, c.topo + (c.tudo ? dy : 0), 1e-6);
    l->close();
    // The closing lines come back at the ends of the outline where it is now.
    for (const AcDbObjectId& id : comApp(L"FECHABARRA")) {
      AcDbLine* f = nullptr;
      ASSERT_EQ(acdbOpenObject(f, id, AcDb::kForRead), Acad::eOk);
      // The higher of the two ends is compared, so it does not matter which way a closing line was
      // drawn.
      EXPECT_NEAR(std::max(f->startPoint().y, f->endPoint().y), c.topo + (c.tudo ? dy : 0), 1e-6);
      f->close();
    }
  }
}

TEST_F(KvFuraBarraTest, AMemberAwayFromTheGaugeMovesAllButItsAxis) {
  // An angle member along x, its outline from y -40 to 20; neither edge lies at the gauge 25.
  const AcDbObjectId m = membro(registro(4, 1, 60, 40, 3));
  // The edges are 20 and 40 away from the axis. Both differ from 25 by more than 1, so the whole
  // member moves and not just its holes.
  BarraParafusada.EdtA = 25;
  BarraParafusada.EdtEixoToGrip = 1;
  EXPECT_EQ(criaFuros(&m), RTNORM);
  KvObject* o = nullptr;
  ASSERT_EQ(acdbOpenObject(o, m, AcDb::kForRead), Acad::eOk);
  AcGePoint3d p0, p1, p2, p3, s, e;
  o->GetExtremePoints(p0, p1, p2, p3, 0, 0);
  o->GetPointsOfEixo(s, e);
  o->close();
  // The bolt line lay B/6 + (a - B/2) below the axis.
  const double dy = 40.0 / 6 + 5;
  EXPECT_NEAR(p1.y, -40 + dy, 1e-6);
  EXPECT_NEAR(p0.y, 20 + dy, 1e-6);
  // The axis keeps its place while the outline goes up around it.
  EXPECT_NEAR(s.y, 0, 1e-6);
}

// ---- kept in the drawing --------------------------------------------------------------------

TEST_F(KvFuraBarraTest, DrilledBarsKeepTheirLayoutAndHolesThroughTheDrawingFileAndDxf) {
  const LinhaBarra b = linhaBarra(registro(4, 1, 50, 50, 5), {50.0 / 3, -100.0 / 3});
  tagKV_GBARRA r = registro(4, 1, 60, 40, 3);
  // Raised so that the member does not lie over the bar drawn as lines.
  r.startPoint.y = r.endPoint.y = 500;
  const AcDbObjectId m = membro(r);
  BarraParafusada.EdtA = 20;
  // The two choices are separate fields of the layout, so both are set, as the expected list also
  // shows. EdtF3 gets a value found nowhere else in the list, so a swapped field would be noticed.
  BarraParafusada.RB_1Linha = 0;
  BarraParafusada.RB_2Linhas = 1;
  BarraParafusada.EdtB = 10;
  BarraParafusada.EdtF3 = 44;
  ASSERT_EQ(criaFuros(&b.barra), RTNORM);
  ASSERT_EQ(criaFuros(&m), RTNORM);
  const std::wstring hb = b.handle, hm = handle(m);
  // Taken from the member before the first trip, so the check is that the count stays the same and
  // does not depend on how many walls each hole passes through.
  const int furosMembro = furos(m).qtd;
  ASSERT_GT(furosMembro, 0);
  const std::vector<int> esperado = {0, 1, 3, 16, 2, 20, 10, 50, 30, 30, 44};
  auto valores = [](const std::wstring& h) {
    CfgBarraParafusada f;
    std::vector<int> v;
    if (GetFuracaoBarra(h.c_str(), f) != 1) return v;
    // Walks eleven ints in a row starting at RB_1Linha, so the expected list follows the order in
    // which the record declares its fields. A field added or moved there has to be changed here
    // too. A bar without a layout gives an empty list, which matches nothing expected.
    const int* c = &f.RB_1Linha;
    for (int i = 0; i < 11; ++i) v.push_back(c[i]);
    return v;
  };
  const fs::path dir = root.parent_path();
  // The trips run one after the other in the same session, so the second starts from the drawing
  // that the first one reopened.
  const struct {
    const char* what;
    const wchar_t* sai;
    const wchar_t* entra;
    std::wstring arquivo;
  } viagens[] = {{"drawing file", L"SAVEAS", L"OPEN", (dir / "furos").wstring()},
                 {"dxf", L"DXFOUT", L"DXFIN", (dir / "furos_dxf").wstring()}};
  for (const auto& v : viagens) {
    SCOPED_TRACE(v.what);
    run(v.sai, {v.arquivo});
    run(v.entra, {v.arquivo});
    EXPECT_EQ(valores(hb), esperado);
    EXPECT_EQ(valores(hm), esperado);
    // Two bolt lines of two rows with three bolts each, all from the bar drawn as lines. The
    // member holds real holes and adds no symbols.
    EXPECT_EQ(comApp(L"FUROSBARRA").size(), 12u);
    ads_name n;
    AcDbObjectId id;
    // Object ids are not kept from one opening of a drawing to the next but handles are, so the
    // member is looked up again by its handle.
    ASSERT_EQ(acdbHandEnt(hm.c_str(), n), RTNORM);
    acdbGetObjectId(id, n);
    EXPECT_EQ(furos(id).qtd, furosMembro);
  }
}

// Two bolt lines on the angle: the gauge a above the flange's middle and b below it, each row's
// axes across its half of the width.
TEST_F(KvFuraBarraTest, TwoBoltLinesLieAtTheGaugesFromTheMiddleOfTheFlange) {
  // The middle of the flange is halfway between the edges, (16.67 - 33.33) / 2 = -8.33, which is a
  // sixth of the flange below the axis.
  const double topo = 50.0 / 3, base = -100.0 / 3, meio = -25.0 / 3;
  const LinhaBarra b = linhaBarra(registro(4, 1, 50, 50, 5), {topo, base});
  BarraParafusada.RB_1Linha = 0;
  BarraParafusada.RB_2Linhas = 1;
  BarraParafusada.EdtA = 20;
  BarraParafusada.EdtB = 10;
  EXPECT_EQ(criaFuros(&b.barra), RTNORM);
  int acima = 0, abaixo = 0;
  for (const AcDbObjectId& id : comApp(L"FUROSBARRA")) {
    const double y = centro(id).y;
    // The line at a lies at -8.33 + 20 = 11.67 and the one at b at -8.33 - 10 = -18.33, each with
    // two rows of three bolts.
    if (std::fabs(y - (meio + 20)) < 1e-6) ++acima;
    if (std::fabs(y - (meio - 10)) < 1e-6) ++abaixo;
  }
  EXPECT_EQ(acima, 6);
  EXPECT_EQ(abaixo, 6);
  int transversais = 0;
  for (const AcDbObjectId& id : comApp(L"EIXOFUROS")) {
    const Seg s = pontas(id);
    if (std::fabs(s.x0 - s.x1) > 1e-6) continue;
    ++transversais;
    // From the middle to the edge on the bolt line's side.
    EXPECT_NEAR(s.y0, meio, 1e-6);
    // The rest of the half width reaches the edge: 11.67 + (25 - 20) = 16.67 for the upper line
    // and -18.33 - (25 - 10) = -33.33 for the lower.
    EXPECT_TRUE(std::fabs(s.y1 - topo) < 1e-6 || std::fabs(s.y1 - base) < 1e-6) << s.y1;
  }
  EXPECT_EQ(transversais, 12);
}
