// c:strapin as a user runs it: a plane report drawn as lines carrying their bar records (or
// plain lines, told), a spatial one placed from the reference point as bars for the plane
// picker, the reports refused, and the spatial import's dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObject3d18/bar/KvObject3d.h"
#include "StrapFixtures.h"
#include "barra/KvXDataBarra.h"
#include "db/AcDbLine.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/Transcript.h"
#include "import/KvImportaStrap.h"
#include "import/KvListasImportacao.h"
#include "import/KvParametrosImportacao.h"
#include "import/StrapIn3DDialog.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"
#include "win/Modules.h"

namespace {

using Linhas = std::vector<std::wstring>;

// Runs the import against real files in a folder of the test's own, with the prompts answered from
// a script. Everything the program prints is read back as one transcript, and what it drew is read
// from model space.
class KvImportaStrapTest : public TrussTest {
 protected:
  KvImportaStrapTest() : TrussTest({L"KvObjects18", L"KvObject3d18", kTrussModule}, true) {}
  void SetUp() override {
    TrussTest::SetUp();
    // ParametrosImportacao is global and the imports below write to it (the version ends as 73 in
    // one test and 72 in another). The copy taken here goes back in TearDown, so a later test
    // starts from the same settings.
    antes = ParametrosImportacao;
    // The test's name is part of the folder's, so two tests don't meet in the same files. Clearing
    // it first drops what an interrupted run may have left, as TearDown would not have been
    // reached then.
    pasta =
        std::filesystem::path(::testing::TempDir()) /
        ("strap-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
  }
  void TearDown() override {
    ParametrosImportacao = antes;
    TrussTest::TearDown();
    std::filesystem::remove_all(pasta);
  }
  // Returns the answer for a file dialog, "{file path}", not the path itself. A test that needs
  // the plain path, to pass to a reader or to match a message, builds it from pasta again.
  std::wstring arquivo(const wchar_t* nome, const Linhas& linhas) {
    strapteste::grava(pasta / nome, strapteste::texto(linhas));
    return L"{file " + (pasta / nome).wstring() + L"}";
  }
  // The answers are queued before the command starts and are taken in the order of its prompts:
  // report, options dialog, section table and, for a spatial report, the reference point. Clearing
  // the transcript first keeps an earlier run's messages out of the text returned.
  std::wstring strapin(const Linhas& respostas) {
    script(respostas);
    kved::clearTranscript();
    kved::runCommandLine(L"(c:strapin)");
    return kved::transcript();
  }
  static bool tem(const std::wstring& t, const std::wstring& o) {
    return t.find(o) != std::wstring::npos;
  }
  // The search resumes one character after each match, not after its end, so overlapping matches
  // count too: "aa" is found twice in "aaa".
  static int conta(const std::wstring& t, const std::wstring& o) {
    int n = 0;
    for (size_t p = t.find(o); p != std::wstring::npos; p = t.find(o, p + 1)) ++n;
    return n;
  }
  struct Linha {
    AcGePoint3d a, b;
    bool comRegistro;
    tagKV_GBARRA barra;
  };
  // Gives the lines in the order model space lists them, which the tests index by bar. A line that
  // can't be opened is left out, so it shows up as a wrong count.
  std::vector<Linha> linhas() {
    std::vector<Linha> out;
    for (AcDbObjectId id : modelSpace(AcDbLine::desc())) {
      AcDbLine* l = nullptr;
      if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) continue;
      Linha x{l->startPoint(), l->endPoint(), false, {}};
      l->close();
      ads_name e;
      acdbGetAdsName(e, id);
      // The record is fetched by entity name, after the line has been closed. When there is none,
      // barra keeps its zeros, so check comRegistro before reading it.
      x.comRegistro = GetXDataBarra(e, x.barra) != 0;
      out.push_back(x);
    }
    return out;
  }
  ParametrosImportacaoDados antes;
  std::filesystem::path pasta;
};

// Each size line is followed by the six lines joined to it.
Linhas tabelaPlana() {
  // The six joined lines hold mere counters, since the expected records come from the size line
  // alone. For HEB 200 its numbers 200 613 200 200 9 15 end as dimensions 200, 200, 15 and 9, and
  // 613 as 61.3.
  const Linhas seis = {L" 1", L" 2", L" 3", L" 4", L" 5", L" 6"};
  Linhas t = {L"#HEB", L" 200 613 200 200 9 15"};
  t.insert(t.end(), seis.begin(), seis.end());
  for (const wchar_t* l : {L"END", L"#UPE", L" 100 100 100 50 5 7"}) t.push_back(l);
  t.insert(t.end(), seis.begin(), seis.end());
  // A size line too short for its kind's rule.
  for (const wchar_t* l : {L"END", L"#HEA", L" 250 ", L"END"}) t.push_back(l);
  return t;
}

TEST_F(KvImportaStrapTest, APlaneReportBecomesLinesWithTheirRecords) {
  // A bar row holds its number, its two nodes and, last, its property number. Bars 1 and 2 use HEB
  // 200; bar 3 a series the table lacks; bar 4 a size its series lacks; bar 5 has property 0, so
  // no section. Bars 6 and 7 name node 9, which doesn't exist.
  const std::wstring rel = arquivo(
      L"plano.txt",
      strapteste::relatorio2D(
          {L"1,a", L"1,HEB 200", L"2,b", L"2,XYZ 100", L"3,c", L"3,HEB 300", L"4,d", L"4,HEA 250"},
          {L"1,1,2,0,0,0,0,0,1", L"2,2,3,0,0,0,0,0,1", L"3,3,4,0,0,0,0,0,2", L"4,4,1,0,0,0,0,0,3",
           L"5,1,3,0,0,0,0,0,0", L"6,4,9,0,0,0,0,0,1", L"7,9,4,0,0,0,0,0,0",
           L"8,1,4,0,0,0,0,0,4"}));
  const std::wstring tab = arquivo(L"perfis.txt", tabelaPlana());
  const std::wstring t = strapin({rel, L"{dialog ok}", tab});
  // A series missing from the table and a size missing from a listed series give different
  // messages, so XYZ 100 and HEB 300 are both needed.
  EXPECT_TRUE(tem(t, L"\nNao consigo localizar perfil XYZ 100")) << t;
  EXPECT_TRUE(tem(t, L"\nNao consigo encontrar perfil #HEB 300")) << t;
  EXPECT_TRUE(tem(t, L"\nBarra 1-3 sem seção.")) << t;
  EXPECT_TRUE(tem(t, L"\nERRO: nó 9 ou 4 nao encontrado!")) << t;
  EXPECT_TRUE(tem(t, L"Selecione barras para complementar dados: ")) << t;
  const std::vector<Linha> l = linhas();
  // Bar 6 (a node missing, its section known) and bar 8 (a description too short for its
  // kind's rule) are drawn nowhere and told nothing.
  EXPECT_FALSE(tem(t, L"HEA")) << t;
  // Bars 1 to 5 are drawn, in that order. The count must stop the test when it fails, because the
  // indexes below depend on it: 0 and 1 carry records, while 2, 3 and 4 are the unknown series,
  // the unknown size and the bar without a section.
  ASSERT_EQ(l.size(), 5u) << t;
  EXPECT_TRUE(l[0].a.isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(l[0].b.isEqualTo(AcGePoint3d(0, 3000, 0)));
  for (int k : {0, 1}) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(l[k].comRegistro);
    const tagKV_GBARRA& b = l[k].barra;
    EXPECT_EQ(b.tipoPerfil, 21);
    EXPECT_EQ(b.posicao, 2);
    EXPECT_EQ(b.dim[0], 200);
    EXPECT_EQ(b.dim[1], 200);
    EXPECT_EQ(b.dim[2], 15);
    EXPECT_EQ(b.dim[3], 9);
    EXPECT_NEAR(b.dim[6], 61.3, 1e-12);
  }
  for (int k : {2, 3, 4}) EXPECT_FALSE(l[k].comRegistro) << k;
}

TEST_F(KvImportaStrapTest, AnUnlistedSeriesIsAskedForEachOfItsBars) {
  const std::wstring rel =
      arquivo(L"plano.txt", strapteste::relatorio2D({L"1,a", L"1,UPE 100"},
                                                    {L"1,1,2,0,0,0,0,0,1", L"2,2,3,0,0,0,0,0,1"}));
  const std::wstring t = strapin({rel, L"{dialog ok}", arquivo(L"perfis.txt", tabelaPlana())});
  // Both bars share property 1 and still the dialog comes up twice: the question goes by bar, not
  // by series. No answer is scripted for it, which leaves the series unassociated.
  EXPECT_EQ(conta(t, L"Dialog cype_assoc:"), 2) << t;
  // Left unassociated the series has no rule: the lines still carry a record.
  const std::vector<Linha> l = linhas();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_TRUE(l[1].comRegistro);
}

TEST_F(KvImportaStrapTest, ReportsThatCannotBeReadAreTold) {
  struct Caso {
    Linhas respostas;
    std::wstring mensagem;
  };
  const std::wstring ausente = (pasta / L"nenhum.txt").wstring();
  // A first line of five fields is refused before the options dialog, so that case scripts no
  // answer for it. The four-field lines of curto.txt get past that check and fail later, when no
  // nodes are found.
  const std::wstring cinco = arquivo(L"cinco.txt", {L"1,0,0,0,0", L"2,1,1,1"});
  const std::wstring vazio = arquivo(L"vazio.txt", {});
  const std::wstring curto = arquivo(L"curto.txt", {L"1,0,0,0", L"2,1,0,0"});
  const std::wstring bom =
      arquivo(L"bom.txt", strapteste::relatorio2D({L"1,a", L"1,HEB 200"}, {L"1,1,2,0,0,0,0,0,1"}));
  const Caso casos[] = {
      {{L"{file " + ausente + L"}"},
       L"\nNão foi possível abrir o arquivo \"" + ausente + L"\" para leitura."},
      {{cinco}, L"\" não é válido."},
      {{vazio}, L"\" não é válido."},
      {{curto, L"{dialog ok}"}, L"\nO arquivo não contem informações de Nós."},
      {{bom, L"{dialog ok}", L"{file " + ausente + L"}"},
       L"\nNão foi possível encontrar arquivo " + ausente},
  };
  // The cases share one drawing, so its being empty after one case is also the starting condition
  // of the next.
  for (const Caso& c : casos) {
    const std::wstring t = strapin(c.respostas);
    EXPECT_TRUE(tem(t, c.mensagem)) << t;
    EXPECT_TRUE(modelSpace().empty());
  }
  // The dialogs left: nothing happens.
  for (const Linhas& r :
       {Linhas{L"{file}"}, Linhas{bom, L"{dialog cancel}"}, Linhas{bom, L"{dialog ok}"}})
    strapin(r);
  EXPECT_TRUE(modelSpace().empty());
}

Linhas tabelaEspacial() {
  // The IPE series is listed but has no sizes, which lets a search find the series and still fail.
  // It stands before HEB, so finding HEB means passing over a whole block.
  Linhas t = {L"#IPE", L"END", L"#HEB"};
  for (const std::wstring& l : strapteste::tamanho3D(L"200", L"613", L"200", L"200", L"9", L"15"))
    t.push_back(l);
  t.push_back(L"END");
  return t;
}

Linhas propriedadesComCabecalho() {
  // With headers a property takes six lines and its description is the sixth. W 999 names a series
  // the table lacks; UNICA is a single word, so it has no size to look up and its message ends in
  // a blank where the size would be.
  return {L"PROPERTY 1", L"a", L"b", L"c", L"d", L"HEB 200",
          L"PROPERTY 2", L"a", L"b", L"c", L"d", L"W 999",
          L"PROPERTY 3", L"a", L"b", L"c", L"d", L"UNICA"};
}

TEST_F(KvImportaStrapTest, ASpatialReportIsPlacedFromTheReferencePoint) {
  // The fourth field of a row is the rotation and the last the property. Bar 3 names node 8, which
  // doesn't exist, so it is skipped; bar 4 has property 7, beyond the three defined, and is drawn
  // without a section. Bars 1, 2, 4 and 5 remain, hence four objects.
  const std::wstring rel = arquivo(
      L"espacial.txt",
      strapteste::relatorio3D(propriedadesComCabecalho(),
                              {L"1,1,5,30,0,0,0,0,1", L"2,2,3,0,0,0,0,0,2", L"3,4,8,0,0,0,0,0,1",
                               L"4,3,4,0,0,0,0,0,7", L"5,1,2,0,0,0,0,0,3"}));
  const std::wstring t =
      strapin({rel, L"{dialog ok}", arquivo(L"perfis.txt", tabelaEspacial()), L"1000,0,0"});
  // The PROPERTY headers are what select this version: the report without them, in the next test,
  // gives 72.
  EXPECT_EQ(ParametrosImportacao.versaoStrap, 73);
  EXPECT_TRUE(tem(t, L"Inique o ponto de referência para inserção do desenho:")) << t;
  EXPECT_TRUE(tem(t, L"\nNão foi possível encontrar perfil W 999")) << t;
  EXPECT_TRUE(tem(t, L"\nNão foi possível encontrar perfil UNICA ")) << t;
  EXPECT_TRUE(tem(t, L"\nERRO: nó 4 ou 8 nao encontrado!")) << t;
  EXPECT_TRUE(tem(t, L"\nBarra 3-4 sem seção.")) << t;
  const auto barras = modelSpace(KvObject3d::desc());
  ASSERT_EQ(barras.size(), 4u) << t;
  struct Esperado {
    AcGePoint3d a, b;
    int perfil;
    const wchar_t* texto;
  };
  const wchar_t* vazio =
      L"H=0.000000 B=0.000000 T=0.000000 D=0.000000 A=0.000000 E=0.000000 P=0.000000 "
      L"ANG=0.000000";
  // A node is exchanged, scaled by 1000 and then moved by the reference point. Node 5 goes from
  // (2, 3, 4) to (2, 4, 3), then (2000, 4000, 3000), then (3000, 4000, 3000). Bars with no section
  // found get profile 1 and a text of zeros.
  const Esperado esperados[] = {
      // Node 5 is (2, 3, 4) in the report: its third and second coordinates exchanged. The
      // bar's rotation (30) is read but not used.
      {{1000, 0, 0},
       {3000, 4000, 3000},
       21,
       L"H=200.000000 B=200.000000 T=15.000000 D=9.000000 A=0.000000 E=0.000000 P=61.300000 "
       L"ANG=0.000000"},
      {{7000, 0, 0}, {7000, 0, 3000}, 1, vazio},
      {{7000, 0, 3000}, {7000, 4000, 3000}, 1, vazio},
      {{1000, 0, 0}, {7000, 0, 0}, 1, vazio},
  };
  for (std::size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    KvObject3d* b = nullptr;
    ASSERT_EQ(acdbOpenObject(b, barras[k], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(b->startPoint().isEqualTo(esperados[k].a));
    EXPECT_TRUE(b->endPoint().isEqualTo(esperados[k].b));
    EXPECT_EQ(b->PerfilCode(), esperados[k].perfil);
    // A null text is turned into an empty one, because a std::wstring can't be built from a null
    // pointer.
    EXPECT_EQ(std::wstring(b->miscelaneaStr() ? b->miscelaneaStr() : L""), esperados[k].texto);
    b->close();
  }
}

TEST_F(KvImportaStrapTest, EachSpatialStepLeftEndsTheImport) {
  const Linhas semCabecalho = {L"1", L"1,HEB 200"};
  arquivo(L"espacial.txt", strapteste::relatorio3D(semCabecalho, {L"1,1,5,0,0,0,0,0,1"}));
  const std::wstring nome = (pasta / L"espacial.txt").wstring();
  const std::wstring tab = arquivo(L"perfis.txt", tabelaEspacial());
  const std::wstring ausente = L"{file " + (pasta / L"nenhum.txt").wstring() + L"}";
  // Calling the reader directly skips the step that collects the nodes, so they are given here
  // with the exchange already done but not yet scaled. They are the two nodes the report's single
  // bar joins.
  KvListaNos nos;
  nos.Add(1, AcGePoint3d(0, 0, 0));
  nos.Add(5, AcGePoint3d(2, 4, 3));
  struct Caso {
    Linhas respostas;
    const wchar_t* mensagem;
  };
  const Caso casos[] = {{{L"{dialog cancel}"}, L""},
                        {{L"{dialog ok}", L"{file}"}, L""},
                        {{L"{dialog ok}", ausente}, L"\nNão foi possível encontrar arquivo "},
                        {{L"{dialog ok}", tab}, L"Inique o ponto"}};
  // The result is 1 both when the user leaves a step and when the table can't be found; 2 means
  // the report itself couldn't be opened and 0 that the bars were drawn.
  for (const Caso& c : casos) {
    script(c.respostas);
    kved::clearTranscript();
    EXPECT_EQ(LeMemoriaStrap3D(nome.c_str(), nos), 1) << kved::transcript();
    EXPECT_TRUE(tem(kved::transcript(), c.mensagem)) << kved::transcript();
    EXPECT_TRUE(modelSpace().empty());
  }
  EXPECT_EQ(LeMemoriaStrap3D((pasta / L"nenhum.txt").wstring().c_str(), nos), 2);
  // No headers: version 7.2, and its layout reads the section.
  EXPECT_EQ(ParametrosImportacao.versaoStrap, 72);
  script({L"{dialog ok}", tab, L"0,0,0"});
  EXPECT_EQ(LeMemoriaStrap3D(nome.c_str(), nos), 0);
  const auto barras = modelSpace(KvObject3d::desc());
  ASSERT_EQ(barras.size(), 1u);
  KvObject3d* b = nullptr;
  ASSERT_EQ(acdbOpenObject(b, barras[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(b->PerfilCode(), 21);
  EXPECT_TRUE(b->endPoint().isEqualTo(AcGePoint3d(2000, 4000, 3000)));
  b->close();
}

TEST_F(KvImportaStrapTest, TheListFormsOfTheReaders) {
  WStrList campos;
  // The old entry shows that the list is emptied before it is filled. The empty middle field keeps
  // its place, so later columns don't shift, and the quotes are taken off.
  campos.Append(L"velho");
  SeparaCampos(L"a,,\"HEB 200\"", campos);
  ASSERT_EQ(campos.GetCount(), 3);
  EXPECT_STREQ(campos.GetAt(2), L"HEB 200");
  // The columns count from zero after the node number. In "4,1,2,3" column 0 is 1 and column 2 is
  // 3; times 10 they give (10, 30), and the plane reader leaves z at 0.
  ParametrosImportacao.colunaX = 0;
  ParametrosImportacao.colunaY = 2;
  ParametrosImportacao.fatorUnidade = 10;
  int numero = 0;
  AcGePoint3d ponto;
  LeLinhaNoStrap(L"4,1,2,3", numero, ponto);
  EXPECT_EQ(numero, 4);
  EXPECT_TRUE(ponto.isEqualTo(AcGePoint3d(10, 30, 0)));

  // A null file is answered with 2, and the list is emptied even then: it still held the three
  // fields split above.
  EXPECT_EQ(ProcuraPerfilStrap(nullptr, L"HEB", L"200", campos), 2);
  EXPECT_EQ(campos.GetCount(), 0);
  strapteste::grava(pasta / L"perfis.txt", strapteste::texto(tabelaEspacial()));
  FILE* f = _wfopen((pasta / L"perfis.txt").wstring().c_str(), L"rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(ProcuraPerfilStrap(f, L"HEB", L"200", campos), 0);
  EXPECT_EQ(campos.GetCount(), 37);
  // The search for HEB has read past #IPE, so the file goes back to its start before IPE is looked
  // for. That series has no sizes, which is answered with 6 and not with the 2 of a null file.
  rewind(f);
  EXPECT_EQ(ProcuraPerfilStrap(f, L"IPE", L"200", campos), 6);
  fclose(f);
}

// The dialog as the user sees it after each opening: the unit and version checked and the
// factor shown.
struct Sonda : StrapIn3DDialog {
  std::vector<int> unidades, versoes;
  std::vector<std::wstring> fatores;
  // GetCheckedRadioButton gives 0 when no button of the range is checked, which is how a version
  // matching neither button shows up in the cases.
  void anota() {
    unidades.push_back(GetCheckedRadioButton(4022, 4025));
    versoes.push_back(GetCheckedRadioButton(4027, 4028));
    CString t;
    GetDlgItemText(4026, t);
    fatores.push_back(t.GetString());
  }
  BOOL OnInitDialog() override {
    // The base call comes first because it fills the controls that are then noted.
    const BOOL r = StrapIn3DDialog::OnInitDialog();
    anota();
    return r;
  }
  void OnOK() override {
    // Noted before the base call, which may close the dialog and take its controls away. An OK
    // that is refused is therefore noted too, while a cancel is not: two entries for each case.
    anota();
    StrapIn3DDialog::OnOK();
  }
};

TEST_F(KvImportaStrapTest, TheDialogTakesTheUnitTheFactorAndTheVersion) {
  HMODULE modulo = nullptr;
  // Finds the module that holds ImportaStrap from the function's address. The reference count is
  // left alone, so there is nothing to free afterwards.
  ASSERT_TRUE(GetModuleHandleEx(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&ImportaStrap), &modulo));
  // The dialog is opened here without the command, so its template has to be reachable through the
  // resource handle pushed now. The checks in the loop are EXPECT, not ASSERT, so that a failure
  // still reaches the matching pop.
  acDocManager->pushResourceHandle(modulo);
  struct Caso {
    int versao;
    Linhas acoes;
    INT_PTR resultado;
    std::vector<int> unidades, versoes;
    Linhas fatores;
    double fator;
    int versaoFinal;
  };
  // Pressing 4023 puts 10 in the factor. Typing a factor moves the unit to 4025, even after 4024
  // was pressed. A factor of 0 brings a message box and leaves the dialog open, so the last case
  // needs two more answers to get out; m_fator then reads 0 in spite of the cancel.
  const Caso casos[] = {
      {2, {L"{dialog ok}"}, IDOK, {4022, 4022}, {4028, 4028}, {L"1000", L"1000"}, 1000, 2},
      {0,
       {L"{dialog press 4023}", L"{dialog ok}"},
       IDOK,
       {4022, 4023},
       {0, 0},
       {L"1000", L"10"},
       10,
       0},
      {1,
       {L"{dialog set 4026 25.4}", L"{dialog press 4028}", L"{dialog ok}"},
       IDOK,
       {4022, 4025},
       {4027, 4028},
       {L"1000", L"25.4"},
       25.4,
       2},
      {1,
       {L"{dialog press 4024}", L"{dialog set 4026 0}", L"{dialog ok}", L"{msgbox ok}",
        L"{dialog cancel}"},
       IDCANCEL,
       {4022, 4025},
       {4027, 4027},
       {L"1000", L"0"},
       0,
       1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.acoes.front());
    script(c.acoes);
    kved::clearTranscript();
    Sonda d;
    d.m_versao = c.versao;
    EXPECT_EQ(d.DoModal(), c.resultado) << kved::transcript();
    EXPECT_EQ(d.unidades, c.unidades);
    EXPECT_EQ(d.versoes, c.versoes);
    EXPECT_EQ(d.fatores, c.fatores);
    EXPECT_EQ(d.m_fator, c.fator);
    EXPECT_EQ(d.m_versao, c.versaoFinal);
  }
  // The transcript is cleared at the start of each case, so this looks at the last one alone. The
  // case with the refused factor has to stay last.
  EXPECT_TRUE(tem(kved::transcript(), L"O fator de conversão deve ser maior que 0."))
      << kved::transcript();
  acDocManager->popResourceHandle();
}

}  // namespace
