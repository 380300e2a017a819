// The arched truss: the arc's developed length and the module layout, the accept check, the
// data and settings files (on this test's copy of the sources), and TRELARCO run in the host.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../src/Arco.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvSession/KvSession.h"
#include "db/AcDbLine.h"
#include "db/AcDbText.h"
#include "ed/Transcript.h"

namespace {

namespace fs = std::filesystem;
using namespace arco;

// The empty wide literal in front makes the joined path wide, though the macro itself is a narrow
// string.
const std::wstring kModulo = L"" KV_TEST_ROOT "/Support/Arco18.arx";

std::vector<int> modulos() {
  std::vector<int> v;
  for (int i = 1; i <= NumModulos(); ++i) v.push_back(estado().modulos[i]);
  return v;
}

// Sets the numbers and the texts together, as the callbacks do: CalculaAgua reads the former and
// Checa the latter. It makes no module layout; a test asks for that itself.
void arcoDe(int vao, int flecha) {
  Estado& e = estado();
  e.vaoI = vao, e.flechaI = flecha;
  e.vao = std::to_wstring(vao), e.flecha = std::to_wstring(flecha);
  CalculaAgua();
}

// Read in binary so that the comparisons see the CR LF line ends as they are on disk.
std::string bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test a folder of its own with copies of the dialogs, slides and prototype, so the
// files it writes never touch the sources. No TrelArco.cfg is copied, so a test starts from the
// default settings unless it calls config.
class ArcoTest : public kvtest::Session {
 protected:
  ArcoTest() : Session({L"KvObjects18"}, true) {}
  void SetUp() override {
    Session::SetUp();
    raiz = useOwnRoot();
    fs::create_directories(raiz / "rezuvid" / "arco");
    fs::create_directories(raiz / "support");
    for (const char* f : {"TrelArco.dcl", "config.dcl", "trelarco.slb"})
      fs::copy_file(fs::path(KV_TEST_ROOT) / "rezuvid" / "arco" / f, raiz / "rezuvid" / "arco" / f);
    fs::copy_file(fs::path(KV_TEST_ROOT) / "Support" / "File.dcl", raiz / "support" / "file.dcl");
    fs::copy(fs::path(KV_TEST_ROOT) / "Prototipo", raiz / "Prototipo");
    UsrLayerInit();
    UsrLayerMain();
    // Runs after the folders are in place, because it reads the settings as well as clearing the
    // state left by the previous test.
    Reinicia();
  }
  void TearDown() override {
    UsrLayerExit();
    Session::TearDown();
  }
  // Writes plain LF line ends, which the reader must accept beside the CR LF that GravaConfig
  // writes. The values take effect at the next Reinicia, which TRELARCO itself calls.
  void config(int altura, int cotovelo) {
    std::ofstream(raiz / "support" / "TrelArco.cfg", std::ios::binary) << "TrelArco - CFG\n"
                                                                       << altura << "\n"
                                                                       << cotovelo << "\n";
  }
  // The dialog filled for an arch and confirmed, the truss inserted at the origin.
  std::wstring trelarco(std::vector<std::wstring> extra, std::vector<std::wstring> depois) {
    std::vector<std::wstring> s = {L"{dialog set edit_vao 20000}", L"{dialog set edit_flecha 2000}",
                                   L"{dialog set edit_h 600}", L"{dialog set edit_modulos 1500}"};
    // The extra steps come before accept, so they can add to or replace the four values above; the
    // steps after accept answer the insertion point prompt.
    s.insert(s.end(), extra.begin(), extra.end());
    s.push_back(L"{dialog press accept}");
    s.insert(s.end(), depois.begin(), depois.end());
    return run(L"TRELARCO", s);
  }
  // Collects the end points of the model space lines on one layer. The name passes through
  // KvLayerToUsr first, since the drawn lines carry the translated name; each opened line is
  // closed again.
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> linhas(const wchar_t* camada) {
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> out;
    for (const AcDbObjectId& id : modelSpace(AcDbLine::desc())) {
      AcDbLine* l = nullptr;
      if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) continue;
      std::wstring nome(camada);
      if (std::wstring(l->layer().kwszPtr()) == KvLayerToUsr(nome.data()))
        out.push_back({l->startPoint(), l->endPoint()});
      l->close();
    }
    return out;
  }
  fs::path raiz;
};

TEST_F(ArcoTest, WaterLengthAndLayouts) {
  arcoDe(20000, 2000);
  EXPECT_EQ(estado().agua, 20521);
  EXPECT_EQ(estado().meioArco, 10260);
  EXPECT_EQ(LayoutPorComprimento(1500), 1);
  EXPECT_EQ(modulos(), (std::vector<int>{1466, 1466, 1466, 1466, 1466, 1465, 1465}));
  // 10260 divides by 4 without a remainder, so no module takes an extra millimetre.
  EXPECT_EQ(LayoutPorQuantidade(4), 1);
  EXPECT_EQ(modulos(), (std::vector<int>{2565, 2565, 2565, 2565}));
  // The last module takes up an edit, and editing it changes nothing.
  EXPECT_TRUE(EditaModulo(2, 2600));
  EXPECT_EQ(modulos(), (std::vector<int>{2565, 2600, 2565, 2530}));
  EXPECT_TRUE(EditaModulo(4, 3000));
  EXPECT_EQ(modulos(), (std::vector<int>{2565, 2600, 2565, 2530}));
  // Position 5 is past the four modules, 0 is below the first, and a width of 0 would end the list
  // early.
  EXPECT_FALSE(EditaModulo(5, 100));
  EXPECT_FALSE(EditaModulo(0, 100));
  EXPECT_FALSE(EditaModulo(1, 0));

  // Cleared so that the overflow message found below can only come from the next layout.
  kved::clearTranscript();
  EXPECT_EQ(LayoutPorComprimento(100), 1);  // 103 modules
  EXPECT_TRUE(modulos().empty());
  EXPECT_NE(kved::transcript().find(L"Overflow em Qtd de Modulos"), std::wstring::npos);
  EXPECT_EQ(LayoutPorComprimento(0), 0);

  // With no rise the flat case applies and the arc is as long as the span.
  arcoDe(12000, 0);
  EXPECT_EQ(estado().agua, 12000);
  EXPECT_EQ(estado().meioArco, 6000);

  // LinhaLista reads just the one entry, so it works here though the entries before it are 0. A
  // two-digit position is followed by two spaces fewer.
  estado().modulos[3] = 2480;
  EXPECT_EQ(LinhaLista(3), L"3       2480");
  estado().modulos[10] = 7;
  EXPECT_EQ(LinhaLista(10), L"10     7");
}

TEST_F(ArcoTest, AcceptMessagesInOrder) {
  Estado& e = estado();
  const struct {
    const wchar_t* campo;
    std::wstring Estado::*texto;
    const wchar_t* mensagem;
  } passos[] = {{L"vao", &Estado::vao, L"Corrigir Vao"},
                {L"flecha", &Estado::flecha, L"Corrigir Flecha"},
                {L"h", &Estado::h, L"Corrigir Altura h"},
                {L"vestir", &Estado::vestir, L"Corrigir Espessura do Banzo ou desabilite-o"},
                {L"modulo", &Estado::modulo, L"Corrigir valor do Modulo"},
                {L"qtd", &Estado::qtd, L"Corrigir Quantidade de Modulos"}};
  // The steps follow the order in which Checa tests the fields. Each pass expects the message of
  // the first field still empty and then fills it, so a changed order of checks fails at the step
  // concerned.
  for (const auto& p : passos) {
    ASSERT_NE(Checa(1), nullptr);
    EXPECT_STREQ(Checa(1), p.mensagem) << p.campo;
    e.*(p.texto) = L"10";
  }
  EXPECT_EQ(Checa(1), nullptr);
  // A facing thickness of 0 is refused with the toggle on and ignored with it off.
  e.vestir = L"0";
  EXPECT_STREQ(Checa(1), L"Corrigir Espessura do Banzo ou desabilite-o");
  EXPECT_EQ(Checa(0), nullptr);
}

TEST_F(ArcoTest, DataFileRoundTripAndForeignFiles) {
  Estado& e = estado();
  arcoDe(20000, 2000);
  LayoutPorQuantidade(4);
  e.h = L"600", e.vestir = L"50", e.vestirOn = 1, e.cotarOn = 0;
  e.modulo = L"2565", e.qtd = L"4";
  e.temArquivo = true, e.arquivo = (raiz / "a.KVI").wstring();
  ASSERT_TRUE(GravaArquivo());
  // After the name line come span, rise, height h, facing toggle, facing thickness, dimension
  // toggle, module width, count, and then one line per module.
  EXPECT_EQ(bytes(raiz / "a.KVI"),
            "TrelArco\r\n20000\r\n2000\r\n600\r\n1\r\n50\r\n0\r\n2565\r\n4\r\n2565\r\n2565\r\n"
            "2565\r\n2565\r\n");
  // Wipes the state, so that the values checked below can only have come from the file.
  Reinicia();
  ASSERT_TRUE(CarregaArquivo((raiz / "a.KVI").wstring()));
  EXPECT_EQ(modulos(), (std::vector<int>{2565, 2565, 2565, 2565}));
  EXPECT_EQ(e.vao, L"20000");
  EXPECT_EQ(e.flechaI, 2000);
  EXPECT_EQ(e.h, L"600");
  EXPECT_EQ(e.vestir, L"50");
  EXPECT_EQ(e.vestirOn, 1);
  EXPECT_EQ(e.qtd, L"4");

  // A count the list cannot hold makes the file foreign; one that ends early ends the list.
  std::ofstream(raiz / "b.KVI", std::ios::binary) << "TrelArco\n1\n1\n1\n0\n0\n0\n100\n100\n5\n";
  EXPECT_FALSE(CarregaArquivo((raiz / "b.KVI").wstring()));
  // Still the span of the first file: a refused file must leave the state untouched.
  EXPECT_EQ(e.vao, L"20000");
  std::ofstream(raiz / "c.KVI", std::ios::binary) << "TrelArco\n1\n1\n1\n0\n0\n0\n100\n-1\n";
  EXPECT_FALSE(CarregaArquivo((raiz / "c.KVI").wstring()));
  std::ofstream(raiz / "d.KVI", std::ios::binary)
      << "TrelArco\n9000\n900\n300\n0\n0\n0\n10\n5\n7\n8\n";
  EXPECT_TRUE(CarregaArquivo((raiz / "d.KVI").wstring()));
  // The count line says 5 but only two widths follow, so the list has two modules.
  EXPECT_EQ(modulos(), (std::vector<int>{7, 8}));
  std::ofstream(raiz / "e.KVI", std::ios::binary) << "Outro\n1\n";
  EXPECT_FALSE(CarregaArquivo((raiz / "e.KVI").wstring()));
  EXPECT_EQ(e.vao, L"9000");
}

TEST_F(ArcoTest, SettingsDefaultAndFile) {
  Reinicia();
  EXPECT_EQ(estado().alturaI, 200);
  EXPECT_EQ(estado().cotovelo, L"2000");
  config(150, 3000);
  Reinicia();
  EXPECT_EQ(estado().alturaI, 150);
  EXPECT_EQ(estado().cotoveloI, 3000);
  // Only the text is changed, while alturaI stays 150: the 250 in the file shows that GravaConfig
  // writes the texts. The elbow keeps the 3000 read before.
  estado().altura = L"250";
  ASSERT_TRUE(GravaConfig());
  EXPECT_EQ(bytes(raiz / "support" / "TrelArco.cfg"), "TrelArco - CFG\r\n250\r\n3000\r\n");
}

// The top chord of the seven modules of 20000 x 2000 ends on the crown.
TEST_F(ArcoTest, SevenModuleArchEndsOnTheCrown) {
  ASSERT_TRUE(load(kModulo));
  trelarco({}, {L"0,0"});
  // Half the span, and the rise of 2000 plus the default support height of 200. A distance below 1
  // is accepted because the modules are whole millimetres.
  const AcGePoint3d coroa(10000, 2200, 0);
  bool naCoroa = false;
  for (const auto& l : linhas(L"FAB-REZUVID"))
    naCoroa = naCoroa || l.first.distanceTo(coroa) < 1 || l.second.distanceTo(coroa) < 1;
  EXPECT_TRUE(naCoroa);
  EXPECT_FALSE(linhas(L"EIXO").empty());
}

TEST_F(ArcoTest, NoElbowAndNoSupportHeight) {
  // Must be written before the command runs, since its Reinicia reads the settings.
  config(0, 0);
  ASSERT_TRUE(load(kModulo));
  trelarco({}, {L"0,0"});
  const AcGePoint3d p(0, 0, 0);
  for (const auto& l : linhas(L"EIXO"))
    EXPECT_FALSE(l.first.distanceTo(p) < 1e-6 || l.second.distanceTo(p) < 1e-6);
  int naBase = 0;
  for (const auto& l : linhas(L"FAB-REZUVID"))
    if (l.first.distanceTo(p) < 1e-6 || l.second.distanceTo(p) < 1e-6) ++naBase;
  // The top chord's last segment, the end post of no height and the single chord P-E.
  EXPECT_EQ(naBase, 3);
}

// A large elbow: the web points after it lie on E-P and are labelled, dimensions off.
TEST_F(ArcoTest, LargeElbowLabelsTheWebPoints) {
  config(200, 6000);
  ASSERT_TRUE(load(kModulo));
  trelarco({}, {L"0,0"});
  int rotulos = 0;
  for (const AcDbObjectId& id : modelSpace(AcDbText::desc())) {
    AcDbText* t = nullptr;
    if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) continue;
    // The web point labels are told from other texts by their opening parenthesis.
    if (t->textStringConst()[0] == L'(') ++rotulos;
    t->close();
  }
  EXPECT_GE(rotulos, 3);
}

TEST_F(ArcoTest, CancelledPointDrawsAndWritesNothing) {
  ASSERT_TRUE(load(kModulo));
  const fs::path kvi = raiz / "x.KVI";
  // Holds only the name line, so any save by the command would show as a difference.
  std::ofstream(kvi, std::ios::binary) << "TrelArco\n";
  config(150, 2500);
  const std::string cfg = bytes(raiz / "support" / "TrelArco.cfg");
  const std::wstring out =
      run(L"TRELARCO", {L"{dialog press files_bt}", L"{dialog press rename_bt}",
                        L"{file " + kvi.wstring() + L"}", L"{dialog set edit_vao 20000}",
                        L"{dialog set edit_flecha 2000}", L"{dialog set edit_h 600}",
                        L"{dialog set edit_modulos 1500}", L"{dialog press accept}", L"{esc}"});
  // Shows that the cancel reached the insertion point prompt; otherwise a dialog that failed
  // earlier would pass the checks below too.
  EXPECT_NE(out.find(L"Ponto de Insercao : {esc}"), std::wstring::npos) << out;
  EXPECT_TRUE(modelSpace().empty());
  EXPECT_EQ(bytes(kvi), "TrelArco\n");
  EXPECT_EQ(bytes(raiz / "support" / "TrelArco.cfg"), cfg);
}

// One module with facing: the bottom chord's offset lines are parallel, and no point of the
// drawing is left unset.
TEST_F(ArcoTest, OneModuleWithFacingDrawsOnlySetPoints) {
  ASSERT_TRUE(load(kModulo));
  // Only the count is typed: the arc of 4104 gives one module of 2052, and the layout fills in the
  // width that Checa asks for.
  run(L"TRELARCO",
      {L"{dialog set edit_vao 4000}", L"{dialog set edit_flecha 400}", L"{dialog set edit_h 300}",
       L"{dialog set vestir_tg 1}", L"{dialog set edit_vestir 40}", L"{dialog set edit_qtd_mod 1}",
       L"{dialog set cotar_tg 1}", L"{dialog press accept}", L"0,0"});
  const std::vector<AcDbObjectId> ids = modelSpace(AcDbLine::desc());
  // Keeps an empty drawing from passing, as the loop below would then check nothing.
  EXPECT_GE(ids.size(), 5u);
  for (const AcDbObjectId& id : ids) {
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
    for (const AcGePoint3d& p : {l->startPoint(), l->endPoint()}) {
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
      // An unset coordinate may be finite yet huge; 1e5 is 25 times the span, far beyond any real
      // point of this truss.
      EXPECT_LT(std::fabs(p.x), 1e5);
      EXPECT_LT(std::fabs(p.y), 1e5);
    }
    l->close();
  }
}

TEST_F(ArcoTest, SaveAsNeedsValidValuesAndLoadShowsTheName) {
  ASSERT_TRUE(load(kModulo));
  std::wstring out = run(L"TRELARCO", {L"{dialog press files_bt}", L"{dialog press saveas_bt}"});
  EXPECT_NE(out.find(L"Dados Invalidos - Nao foi possivel Salvar Como"), std::wstring::npos);
  // The refusal must come before the file prompt, as no field has been filled in this run.
  EXPECT_EQ(out.find(L"\"Salvar como\""), std::wstring::npos) << out;

  const fs::path kvi = raiz / "d.KVI";
  std::ofstream(kvi, std::ios::binary)
      << "TrelArco\n9000\n900\n300\n0\n0\n0\n1200\n4\n1200\n1200\n1200\n1180\n";
  // Nothing is typed after the load, so accept passes on the values from the file alone, with the
  // facing off.
  out = run(L"TRELARCO", {L"{dialog press files_bt}", L"{dialog press load_bt}",
                          L"{file " + kvi.wstring() + L"}", L"{dialog press accept}", L"0,0"});
  EXPECT_NE(out.find(L"label = \"" + kvi.wstring()), std::wstring::npos) << out;
  EXPECT_FALSE(modelSpace().empty());
}

}  // namespace
