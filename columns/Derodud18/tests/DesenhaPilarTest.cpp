// Column elevations: the command streams of the solid-web, tapered and latticed columns
// against their recorded copies, the node lists, the material-list symbols, the section
// block's text with ATTDIA on, and the columns that cannot be drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Golden/Golden.h"
#include "DerodudTestSupport.h"
#include "db/AcDbAttribute.h"
#include "db/AcDbBlockReference.h"
#include "ed/SystemVariables.h"

using derodud_test::Barra;
using derodud_test::ColunaTest;
using derodud_test::Ponto;

namespace {

namespace fs = std::filesystem;

struct Coluna {
  const char* nome;
  int base, topo, altura, tipo_rezuvid, tipo_pilar;
  std::vector<int> modulos;
  BarraPilar l1;
  bool duas = true;  // lateral_2 a copy of lateral_1
  int rev_diag = 0;
};

const BarraPilar kU = Barra(1, 200, 75, 3);
const BarraPilar kL = Barra(4, 76, 76, 6);
const BarraPilar kI = Barra(10, 300, 150, 8, 6);
const std::vector<int> kTres = {1000, 1000, 984};

std::string utf8(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
  return s;
}

class DesenhaPilarTest : public ColunaTest {
 protected:
  void SetUp() override {
    ColunaTest::SetUp();
    limpaSimbolos();
    Dados().tipo_pilar = 0;
  }

  // The record as the column command fills it, at (1000, 500).
  static void Preenche(GeomPilar& g, const Coluna& c) {
    g.base = c.base;
    g.topo = c.topo;
    g.altura = c.altura;
    g.tipo_rezuvid = c.tipo_rezuvid;
    g.tipo_pilar = c.tipo_pilar;
    Dados().tipo_pilar = c.tipo_pilar;
    g.num_modulos = static_cast<int>(c.modulos.size());
    if (!c.modulos.empty()) {
      g.modulos = new int[c.modulos.size()];
      for (std::size_t i = 0; i < c.modulos.size(); ++i) g.modulos[i] = c.modulos[i];
    }
    Ponto(g.ponto_insercao, 1000, 500);
    g.coleta_nos = 1;
    g.esp_chapa_base = 16;
    g.base_af = 50;
    g.afasta_2 = 30;
    g.rezuviddo = c.tipo_rezuvid != 0;
    g.rev_diag = c.rev_diag;
    g.SetLateral1(c.l1);
    if (c.duas) {
      BarraPilar l2 = c.l1;
      l2.lado = 2;
      g.SetLateral2(l2);
    }
  }

  // The commands a column sends, its nodes and its symbols, as the recorded copy holds them.
  static std::vector<std::wstring> Registro(const GeomPilar& g) {
    std::vector<std::wstring> r = enviados();
    for (int i = 0; i < g.num_nos; ++i) {
      wchar_t no[96];
      swprintf(no, 96, L"no %d: %.4f,%.4f", i, g.nos[i][0], g.nos[i][1]);
      r.push_back(no);
    }
    for (const wchar_t* s : {L"ML_PILAR", L"ML_PILAR_MI", L"ML_PILAR_BASE", L"ML_PILAR_TOPO"})
      r.push_back(std::wstring(s) + L" " + simbolo(s));
    return r;
  }

  // Compares with tests/golden/<name>.txt.
  static void ConfereGravado(const char* nome, const std::vector<std::wstring>& linhas) {
    std::vector<std::string> texto;
    for (const std::wstring& l : linhas) texto.push_back(utf8(l));
    kvgolden::confere(
        fs::path(KV_TEST_SOURCE_DIR) / "tests" / "golden" / (std::string(nome) + ".txt"), texto);
  }
};

}  // namespace

TEST_F(DesenhaPilarTest, SolidWebAndTaperedColumnsSendTheirRecordedCommands) {
  BarraPilar largo = kI;
  largo.H = 500;  // a tapered I's section height is the column's base width
  const Coluna casos[] = {
      {"alma_2u", 400, 400, 3000, 0, 0, {}, kU},
      {"alma_i", 300, 300, 3000, 0, 0, {}, kI, false},
      {"conica_1_estreita", 500, 300, 3000, 0, 1, {}, largo, false},
      {"conica_1_larga", 500, 700, 3000, 0, 1, {}, largo, false},
      {"conica_2_estreita", 500, 300, 3000, 0, 2, {}, largo, false},
      {"conica_2_larga", 500, 700, 3000, 0, 2, {}, largo, false},
  };
  for (const Coluna& c : casos) {
    SCOPED_TRACE(c.nome);
    limpaSimbolos();
    GeomPilar g;
    Preenche(g, c);
    DesenhaPilar(g);
    ConfereGravado(c.nome, Registro(g));
  }
}

TEST_F(DesenhaPilarTest, TheRowsOfSolidWebColumns) {
  BarraPilar largo = kI;
  largo.H = 500;
  struct Caso {
    Coluna coluna;
    const wchar_t* ml;
  };
  const Caso casos[] = {
      {{"2u", 400, 400, 3000, 0, 0, {}, kU}, L"(\"2\" \"[\" \"200x75x3\" \"2984\""},
      {{"i", 300, 300, 3000, 0, 0, {}, kI, false}, L"(\"1\" \"I\" \"300x150x8x6\" \"2984\""},
      {{"c1", 500, 300, 3000, 0, 1, {}, largo, false},
       L"(\"1\" \"I\" \"500@300x150x8x6\" \"2984\""},
      {{"c2", 500, 700, 3000, 0, 2, {}, largo, false},
       L"(\"1\" \"I\" \"500@700x150x8x6\" \"2984\""},
      // No chord placed: an empty row measuring nothing.
      {{"2l", 400, 400, 3000, 0, 0, {}, kL}, L"(\"\" \"\" \"\" \"0\" \"0\" \"\" 0.000000)"},
      {{"tipo5", 400, 400, 3000, 0, 5, {}, kU}, L"(\"\" \"\" \"\" \"0\" \"0\" \"\" 0.000000)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.coluna.nome);
    {
      GeomPilar g;
      Preenche(g, c.coluna);
      DesenhaPilar(g);
    }
    const std::wstring ml = simbolo(L"ML_PILAR");
    EXPECT_EQ(ml.substr(0, std::wcslen(c.ml)), c.ml) << utf8(ml);
    // A column that placed no chord publishes no faces.
    EXPECT_EQ(simbolo(L"fcesq_ptfim") == L"nil", c.ml[2] == L'"') << utf8(simbolo(L"fcesq_ptfim"));
  }
}

TEST_F(DesenhaPilarTest, AllLatticePatternsInEveryLayoutSendTheirRecordedCommands) {
  for (int padrao = 1; padrao <= 7; ++padrao) {
    for (int layout = 0; layout <= 2; ++layout) {
      const std::string nome = "rezuvid_" + std::to_string(padrao) + "_" + std::to_string(layout);
      SCOPED_TRACE(nome);
      // Odd patterns on two U, even ones on angle pairs; a top narrower in layout 1 and wider
      // in layout 2; the outlines of the lattice bars in patterns 1 to 4.
      const int topo = layout == 1 ? 450 : layout == 2 ? 750 : 0;
      const Coluna c = {nome.c_str(),         600,  topo,       4000, padrao, layout, kTres,
                        padrao % 2 ? kU : kL, true, padrao <= 4};
      limpaSimbolos();
      GeomPilar g;
      Preenche(g, c);
      DesenhaPilar(g);
      ASSERT_EQ(g.num_nos, 4);
      if (layout == 0) {
        // The nodes lie on the left working line, t inside the face; pattern 6 on the right.
        const double t = c.l1.t;
        const double x = padrao == 6 ? 1000 + 600 - t : 1000 + t;
        for (int i = 1; i < 4; ++i)
          EXPECT_NEAR(g.nos[i][0], x, 0.05) << i;  // 1.5708 leans 4e-6 rad
        EXPECT_NEAR(g.nos[3][1], 500 + 2984, 1e-2);
      }
      ConfereGravado(nome.c_str(), Registro(g));
    }
  }
}

TEST_F(DesenhaPilarTest, OneModuleHasNoChainAndNoStrutButItsBlock) {
  const Coluna c = {"rezuvid_um_modulo", 600, 600, 3000, 1, 0, {2984}, kU};
  GeomPilar g;
  Preenche(g, c);
  DesenhaPilar(g);
  const std::vector<std::wstring> r = Registro(g);
  int dims = 0, inserts = 0, eixo = 0;
  for (const std::wstring& l : r) {
    if (l.find(L"\"_.DIM\" \"_VERTICAL\"") == 0 || l.find(L"\"_.DIM\" \"_CONT\"") == 0) ++dims;
    if (l.find(L"\"_.INSERT\"") == 0) ++inserts;
    if (l.find(L"\"_.LAYER\" \"S\" \"EIXO\"") == 0) ++eixo;
  }
  EXPECT_EQ(dims, 0);
  EXPECT_EQ(inserts, 1);
  EXPECT_EQ(eixo, 2);  // the working lines' layer, then the one diagonal b-A
  EXPECT_EQ(g.num_nos, 2);
  ConfereGravado(c.nome, r);
}

// The mark point of a crossbar row, its last item.
static AcGePoint3d Marca(const wchar_t* nome) {
  resbuf* rb = nullptr;
  AcGePoint3d p(-1, -1, -1);
  if (acedGetSym(nome, &rb) != RTNORM) return p;
  for (const resbuf* r = rb; r; r = r->rbnext)
    if (r->restype == RTPOINT || r->restype == RT3DPOINT)
      p.set(r->resval.rpoint[0], r->resval.rpoint[1], 0);
  acutRelRb(rb);
  return p;
}

TEST_F(DesenhaPilarTest, LatticeRowsAndTheirMarks) {
  {
    GeomPilar g;
    Preenche(g, {"0u", 600, 600, 4000, 3, 0, kTres, kU});
    DesenhaPilar(g);
  }
  EXPECT_EQ(simbolo(L"ML_PILAR").substr(0, 19), L"(\"2\" \"[\" \"200x75x3\"");
  // The crossbar runs between the inner faces, 2b/3 in from both chord axes: 450 long, its
  // mark 2b/3 above its start, b/3 above the foot, and half its length along.
  EXPECT_EQ(simbolo(L"ML_PILAR_BASE").substr(0, 25), L"(\"2\" \"[\" \"200x75x3\" \"450\"");
  AcGePoint3d m = Marca(L"ML_PILAR_BASE");
  EXPECT_NEAR(m.x, 1075 + 225, 0.01);
  EXPECT_NEAR(m.y, 500 + 25 + 50, 0.01);
  EXPECT_EQ(simbolo(L"ML_PILAR_MI"), L"nil");  // not set in layout 0
  EXPECT_EQ(simbolo(L"ML_PILAR_TOPO"), L"nil");
  {
    GeomPilar g;
    Preenche(g, {"0l", 600, 600, 4000, 3, 0, kTres, kL});
    DesenhaPilar(g);
  }
  EXPECT_EQ(simbolo(L"ML_PILAR").substr(0, 5), L"(\"4\" ");
  for (int layout : {1, 2}) {
    SCOPED_TRACE(layout);
    limpaSimbolos();
    GeomPilar g;
    Preenche(g, {"l", 600, 600, 4000, 3, layout, kTres, kL});
    DesenhaPilar(g);
    EXPECT_EQ(simbolo(L"ML_PILAR").substr(0, 5), L"(\"2\" ");
    EXPECT_EQ(simbolo(L"ML_PILAR_MI").substr(0, 5), L"(\"2\" ");
    EXPECT_EQ(simbolo(L"ML_PILAR_BASE").substr(0, 5), L"(\"1\" ");
    EXPECT_EQ(simbolo(L"ML_PILAR_TOPO").substr(0, 5), L"(\"1\" ");
    // Layout 2 starts its crossbars at the right-hand chord and moves the marks to the left:
    // over the middle either way. The crossbars run from 1076 to 1524.
    m = Marca(L"ML_PILAR_BASE");
    EXPECT_NEAR(m.x, 1300, 0.05);
    EXPECT_NEAR(m.y, 500 + 76 / 3.0 + 2 * 76 / 3.0, 0.01);
    m = Marca(L"ML_PILAR_TOPO");
    EXPECT_NEAR(m.x, 1300, 0.05);
    EXPECT_NEAR(m.y, 500 + 3984 - 76 / 3.0 + 76 / 3.0, 0.05);
  }
}

TEST_F(DesenhaPilarTest, AnyOtherPatternDrawsTheBaseDimensionOnly) {
  GeomPilar g;
  Preenche(g, {"8", 600, 600, 4000, 8, 0, kTres, kU});
  DesenhaPilar(g);
  const std::vector<std::wstring> s = enviados();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0], L"\"_.DIM\" \"RESTORE\" \"1-10\" \"E\"");
  EXPECT_EQ(s[1].substr(0, 22), L"\"_.DIM\" \"_HORIZONTAL\" ");
  EXPECT_EQ(simbolo(L"ML_PILAR"), L"nil");
}

TEST_F(DesenhaPilarTest, ALatticeWithoutItsSecondChordOrModulesIsNotDrawn) {
  const Coluna casos[] = {{"sem_lateral_2", 600, 600, 4000, 1, 0, kTres, kI, false},
                          {"sem_modulos", 600, 600, 4000, 5, 1, {}, kU}};
  for (const Coluna& c : casos) {
    SCOPED_TRACE(c.nome);
    {
      GeomPilar g;
      Preenche(g, c);
      DesenhaPilar(g);
      EXPECT_EQ(g.num_nos, 0);
    }
    EXPECT_TRUE(enviados().empty());
    for (const wchar_t* n : {L"ML_PILAR", L"ML_PILAR_MI", L"ML_PILAR_BASE", L"ML_PILAR_TOPO"})
      EXPECT_EQ(simbolo(n), L"nil");
    EXPECT_EQ(simbolo(L"fcesq_ptini"), L"nil");
  }
}

TEST_F(DesenhaPilarTest, TheSectionTextComesFromTheCommandLineWithAttdiaOn) {
  kved::setHostVariable(L"ATTDIA", 1);
  {
    GeomPilar g;
    Preenche(g, {"2u", 400, 400, 3000, 0, 0, {}, kU});
    DesenhaPilar(g);
  }
  EXPECT_EQ(kved::intVariable(L"ATTDIA", -1), 1);
  EXPECT_FALSE(kved::hostCommandWaiting());
  const std::vector<AcDbObjectId> refs = modelSpace(AcDbBlockReference::desc());
  ASSERT_EQ(refs.size(), 1u);
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, refs[0], AcDb::kForRead), Acad::eOk);
  AcDbObjectIterator* it = ref->attributeIterator();
  std::vector<std::wstring> textos;
  for (; !it->done(); it->step()) {
    AcDbAttribute* a = nullptr;
    if (acdbOpenObject(a, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
    textos.push_back(a->textStringConst());
    a->close();
  }
  delete it;
  EXPECT_DOUBLE_EQ(ref->rotation(), 3.14159265358979323846 / 2);
  ref->close();
  EXPECT_EQ(textos, (std::vector<std::wstring>{L"200x75x3", L""}));
}
