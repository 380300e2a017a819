// The purlin positions measured from a column section drawn in centimetres: the floor and
// column lines selected, the supports picked, the highlights given back, and the eave and
// parapet heights the measured column then couples.
#include "FachadaFixture.h"
#include "db/AcDbEntity.h"
#include "ed/SystemVariables.h"

namespace {

using namespace fchtest;

class FachadaImportTest : public FachadaTest {
 protected:
  void SetUp() override {
    FachadaTest::SetUp();
    piso = linha(-100, 0, 300, 0);
    pilar = linha(0, 0, 0, 700.5);
    // A flange line beside the column, within a millimetre of every support.
    aba = linha(0.05, 0, 0.05, 700, 4);
    for (double y : {690.0, 500.0, 300.0}) suportes.push_back(linha(-10, y, 10, y, 3));
    kved::setHostVariable(L"OSMODE", 7);
  }
  std::wstring linha(double x0, double y0, double x1, double y1, int cor = 256) {
    const AcDbObjectId id = addLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
      e->setColorIndex(static_cast<Adesk::UInt16>(cor));
      e->close();
    }
    ACHAR h[20] = {};
    id.handle().getIntoAsciiBuffer(h, 20);
    return h;
  }
  static int cor(const std::wstring& handle) {
    return std::stoi(lisp(L"(cdr (assoc 62 (entget (handent \"" + handle + L"\"))))"));
  }
  // The import in centimetres with the floor and column picked by handle, then the answers.
  int importa(const std::vector<std::wstring>& pontos, const std::wstring& chao = L"",
              const std::wstring& coluna = L"") {
    std::vector<std::wstring> s = {L"{dialog press cm_rd}",
                                   L"{dialog ok}",
                                   L"{handle " + (chao.empty() ? piso : chao) + L"}",
                                   L"",
                                   L"{handle " + (coluna.empty() ? pilar : coluna) + L"}",
                                   L""};
    s.insert(s.end(), pontos.begin(), pontos.end());
    script(s);
    const std::wstring v = lisp(L"(import_fachada_arx)");
    kved::clearInput();
    return std::stoi(v);
  }
  // A point answer that also notes OSMODE and the colours of a support and the flange line.
  std::wstring ponto(double y) {
    return L"(progn (setq osm (getvar \"OSMODE\") c1 (cdr (assoc 62 (entget (handent \"" +
           suportes[0] + L"\")))) ca (cdr (assoc 62 (entget (handent \"" + aba + L"\"))))) '(0.0 " +
           std::to_wstring(y) + L"))";
  }
  void coresDeVolta() {
    for (const std::wstring& s : suportes) EXPECT_EQ(cor(s), 3);
    EXPECT_EQ(cor(aba), 4);
    EXPECT_EQ(kved::intVariable(L"OSMODE"), 7);
  }
  static int ocorrencias(const std::wstring& t) {
    const std::wstring all = kved::transcript();
    int n = 0;
    for (std::size_t p = all.find(t); p != std::wstring::npos; p = all.find(t, p + 1)) ++n;
    return n;
  }

  std::wstring piso, pilar, aba;
  std::vector<std::wstring> suportes;
};

// Supports picked in any order: the column height truncated before the unit factor, the
// distances from the top, and the eave height taken from the column.
TEST_F(FachadaImportTest, SupportsGiveTheDistancesAndSpacings) {
  EXPECT_EQ(importa({L"0,500", L"0,690", ponto(300), L""}), 1);
  const EstadoFachada& e = Fachada();
  EXPECT_EQ(e.fatorUnidade, 10);
  EXPECT_EQ(e.alturaPilar, 7000);
  EXPECT_EQ(e.edit_aft1, L"105");
  EXPECT_EQ(lista(), (std::vector<int>{1900, 2000}));
  EXPECT_EQ(e.edit_qtd_inter, L"2");
  EXPECT_EQ(e.edit_inter, L"2000");
  EXPECT_EQ(e.edit_pedir, L"7000");
  EXPECT_EQ(e.edit_aft2, L"2995");
  EXPECT_EQ(e.vao, 3900);
  EXPECT_EQ(e.importado, 1);
  EXPECT_EQ(e.tercasConfirmadas, 1);
  // While the third support was asked: intersection snap, the support at 690 and the flange
  // line red.
  EXPECT_EQ(lisp(L"osm"), L"32");
  EXPECT_EQ(lisp(L"c1"), L"1");
  EXPECT_EQ(lisp(L"ca"), L"1");
  coresDeVolta();
  EXPECT_TRUE(
      disse(L"Selecione Referencia Horizontal Inferior\n" + std::wstring(32, L' ') + L"- Piso -"));
  EXPECT_TRUE(disse(L"Selecione Referencia Vertical\n" + std::wstring(22, L' ') + L"- Pilar -"));
}

// With an eave height set, the parapet takes the rest of the column.
TEST_F(FachadaImportTest, AnEaveHeightSetBeforeMakesAParapet) {
  Fachada().edit_pedir = L"6000";
  EXPECT_EQ(importa({L"0,690", L"0,500", L"0,300", L""}), 1);
  const EstadoFachada& e = Fachada();
  EXPECT_EQ(e.plat_sim, L"1");
  EXPECT_EQ(e.edit_plat, L"1000");
  EXPECT_EQ(e.edit_aft2, L"1995");
  EXPECT_EQ(e.edit_pedir, L"6000");
}

// A point picked twice or off the column is told, and the same support is asked again.
TEST_F(FachadaImportTest, RepeatedAndStrayPointsAreAskedAgain) {
  importa({L"0,500", L"0,690", L"0,500", L"5,400", L"0,300", L""});
  EXPECT_TRUE(disse(L"Ponto Repetido"));
  EXPECT_TRUE(disse(L"Ponto fora do Pilar"));
  EXPECT_EQ(ocorrencias(L"Indique localizacao do Suporte de Terca 3"), 3) << kved::transcript();
  EXPECT_EQ(ocorrencias(L"Indique localizacao do Suporte de Terca 4"), 1);
  EXPECT_EQ(ocorrencias(L"Indique localizacao do Suporte de Terca 5"), 0);
  EXPECT_EQ(lista(), (std::vector<int>{1900, 2000}));
}

// Wrong selections end the import silently; Esc at a support, or no support at all, changes
// nothing, and the colours and OSMODE come back.
TEST_F(FachadaImportTest, ImportsThatChangeNothing) {
  const std::wstring inclinado = linha(-100, 0, 300, 0.001);
  const std::wstring vertical = linha(50, 0, 50, 700);
  const std::wstring torto = linha(60, 0, 60.001, 700);
  Fachada().edit_pedir = L"6000";
  defineLista({5750});
  const struct {
    const wchar_t* caso;
    std::vector<std::wstring> pontos;
    std::wstring chao, coluna;
  } casos[] = {
      {L"floor not level", {L"0,500", L""}, inclinado, L""},
      {L"floor vertical", {L"0,500", L""}, vertical, L""},
      {L"column not plumb", {L"60,500", L""}, L"", torto},
      {L"Esc", {L"0,690", ponto(500), L"{esc}"}, L"", L""},
      {L"no support", {L""}, L"", L""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    kved::clearTranscript();
    importa(c.pontos, c.chao, c.coluna);
    EXPECT_EQ(Fachada().importado, 0);
    EXPECT_EQ(Fachada().edit_aft1, L"");
    EXPECT_EQ(Fachada().edit_pedir, L"6000");
    EXPECT_EQ(lista(), std::vector<int>{5750});
    coresDeVolta();
  }
  EXPECT_EQ(lisp(L"c1"), L"1");
  // Two entities in one selection are refused too.
  kved::clearTranscript();
  script(
      {L"{dialog ok}", L"{handle " + piso + L"}", L"{handle " + inclinado + L"}", L"", L"0,500"});
  lisp(L"(import_fachada_arx)");
  kved::clearInput();
  EXPECT_FALSE(disse(L"Selecione Referencia Vertical"));
}

// Up to 100 supports (99 spacings); one more is refused and the same support asked again.
// Every entity highlighted, however many, gets its colour back.
TEST_F(FachadaImportTest, ManySupports) {
  std::vector<std::wstring> pontos, curtas;
  for (int i = 1; i <= 101; ++i) {
    const double y = 6.0 * i;
    curtas.push_back(linha(-5, y, 5, y, 5));
    curtas.push_back(linha(-5, y - 0.05, 5, y - 0.05, 6));
    pontos.push_back(L"0," + std::to_wstring(y));
  }
  pontos.push_back(L"");
  EXPECT_EQ(importa(pontos), 1);
  EXPECT_EQ(ocorrencias(L"Overflow em Qtd de Modulos"), 1);
  EXPECT_EQ(ocorrencias(L"Indique localizacao do Suporte de Terca 101"), 2);
  EXPECT_EQ(lista().size(), 99u);
  EXPECT_EQ(Fachada().inter[99], 0);
  EXPECT_EQ(Fachada().edit_aft1, L"1005");  // (700.5 - 600) cm
  for (std::size_t i = 0; i < curtas.size(); ++i) EXPECT_EQ(cor(curtas[i]), i % 2 ? 6 : 5);
  coresDeVolta();
}

// The dialog: Cancel measures nothing; the automatic method is not there yet; a missing file is
// told and nothing opens.
TEST_F(FachadaImportTest, ImportDialog) {
  script({L"{dialog press m_rd}", L"{dialog cancel}"});
  EXPECT_EQ(lisp(L"(import_fachada_arx)"), L"0");
  EXPECT_EQ(Fachada().fatorUnidade, 1000);
  script({L"{dialog press auto_rd}", L"{dialog ok}"});
  EXPECT_EQ(lisp(L"(import_fachada_arx)"), L"1");
  EXPECT_TRUE(disse(L"Rotina ainda Nao Disponivel"));
  EXPECT_FALSE(disse(L"Selecione Referencia"));
  EXPECT_EQ(Fachada().modoImportacao, 0);
  fs::remove(base / "fachada" / "import_cfg.dcl");
  kved::clearTranscript();
  Fachada().fatorUnidade = 10;
  lisp(L"(import_fachada_arx)");  // the report fails the call: nil
  EXPECT_TRUE(disse(L"Nao consigo Carregar DCL !!"));
  EXPECT_EQ(Fachada().fatorUnidade, 10);
}

// The next facade dialog shows what the import measured, not the file confirmed before it.
TEST_F(FachadaImportTest, TheNextFacadeDialogStartsFromTheImport) {
  Fachada().edit_pedir = L"6000";
  Fachada().edit_aft1 = L"50";
  Fachada().edit_aft2 = L"200";
  defineLista({5750});
  Fachada().edit_qtd_inter = L"1";
  Fachada().tercasConfirmadas = 1;
  script({L"{dialog press accept}"});
  ASSERT_EQ(lisp(L"(fachada_dcl)"), L"1");
  importa({L"0,690", L"0,500", L"0,300", L""});
  kved::clearTranscript();
  script({L"{dialog cancel}"});
  lisp(L"(fachada_dcl)");
  EXPECT_TRUE(disse(L"toggle plat_sim \"Platibanda\" = \"1\"")) << kved::transcript();
  EXPECT_TRUE(disse(L"edit_box edit_plat \"Altura da platibanda (mm):\" = \"1000\""));
  EXPECT_EQ(Fachada().edit_aft1, L"105");
  EXPECT_EQ(lista(), (std::vector<int>{1900, 2000}));
  // Once shown, the file is read again.
  script({L"{dialog cancel}"});
  lisp(L"(fachada_dcl)");
  EXPECT_EQ(Fachada().edit_aft1, L"50");
  EXPECT_EQ(lista(), std::vector<int>{5750});
}

// After an import the facade dialog couples the heights to the column: an eave above it is
// told and leaves a negative parapet; a parapet typed sets the eave; Cancel puts the eave back
// and keeps the parapet.
TEST_F(FachadaImportTest, TheFacadeDialogCouplesTheHeights) {
  importa({L"0,690", L"0,500", L"0,300", L""});
  kved::clearTranscript();
  script({L"{dialog press tercas_bt}", L"{dialog press accept}", L"{dialog set edit_pedir 7500}",
          L"{dialog cancel}"});
  EXPECT_EQ(lisp(L"(fachada_dcl)"), L"0");
  EXPECT_TRUE(disse(L"Pe Direito muito grande"));
  EXPECT_TRUE(disse(L"edit_plat = \"-500\"")) << kved::transcript();
  EXPECT_EQ(Fachada().edit_plat, L"-500");
  EXPECT_EQ(Fachada().plat_sim, L"0");  // put back by Cancel
  EXPECT_EQ(Fachada().edit_pedir, L"7000");
  // The purlin dialog showed the measured list.
  EXPECT_TRUE(disse(L"edit_box edit_aft1 \"Afastamento 1 - topo do pilar (mm):\" = \"105\""));
  EXPECT_TRUE(disse(L"list_box inter_lst \"Posição  Valor\" [2 entries]"));

  kved::clearTranscript();
  script(
      {L"{dialog set edit_pedir 6000}", L"{dialog set edit_plat 800}", L"{dialog press accept}"});
  EXPECT_EQ(lisp(L"(fachada_dcl)"), L"1");
  EXPECT_FALSE(disse(L"Pe Direito muito grande"));
  EXPECT_EQ(Fachada().edit_pedir, L"6200");
  EXPECT_EQ(Fachada().edit_plat, L"800");
  EXPECT_EQ(Fachada().plat_sim, L"1");
}

}  // namespace
