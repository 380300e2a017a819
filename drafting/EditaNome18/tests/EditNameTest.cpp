// The templates editor: its file, the pair of each mode, the rows a kind shows and the slide.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EditaNome18/EditaNome.h"
#include "KvSession/KvSession.h"
#include "ed/Transcript.h"
#include "resource.h"
#include "win/Codepage.h"

namespace {

// Drives the templates editor with scripted answers and checks both what it shows and the file it
// leaves. Each test gets a root folder of its own, writes a configuration there if it needs one,
// queues the script and only then runs the dialog. A probe derived from the dialog records the
// controls on each load and once more on OK, because they cannot be read after the dialog closes.
// The first test works on the configuration object alone, without a dialog.
class EditNameTest : public kvtest::Session {
 protected:
  EditNameTest() : Session({L"KvObjects18", L"EditaNome18"}) {}
  void SetUp() override {
    Session::SetUp();
    raiz = useOwnRoot();
    std::filesystem::create_directories(raiz / "Support");
    kved::clearTranscript();
  }
  std::filesystem::path cfg() const { return raiz / "Support" / "DimTextCfgFile.cfg"; }
  // Binary mode keeps the \r\n pairs exactly as the tests spell them; le reads them back the same
  // way.
  void escreve(const std::string& texto) { std::ofstream(cfg(), std::ios::binary) << texto; }
  std::string le() const {
    std::ifstream f(cfg(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  std::filesystem::path raiz;
};

// What each load of the controls showed, and the rows as the dialog closes.
class SondaModelos : public EditNameDialog {
 public:
  std::vector<std::wstring> perfis;
  bool visivel[6] = {}, soLeitura[6] = {};
  bool favoritos = false;
  std::wstring exibicao;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    EditNameDialog::DoDataExchange(dx);
    // Only the pass from data to controls is recorded, after the base class has filled them.
    if (dx->m_bSaveAndValidate) return;
    CString s;
    GetDlgItemText(IDC_PERF_STRING, s);
    perfis.push_back(s.GetString());
  }
  // The controls are read before the base handler, which ends the dialog.
  void OnOK() override {
    CString s;
    GetDlgItemText(IDC_EXIBICAO, s);
    exibicao = s.GetString();
    favoritos = GetDlgItem(IDC_MODO_FAVORITOS)->IsWindowEnabled() != FALSE;
    for (int i = 0; i < 6; ++i) {
      // The identifiers of the dimension fields are two apart.
      CWnd* e = GetDlgItem(IDC_DIM_EDIT1 + 2 * i);
      visivel[i] = e->IsWindowVisible() != FALSE;
      soLeitura[i] = (e->GetStyle() & ES_READONLY) != 0;
    }
    EditNameDialog::OnOK();
  }
};

TEST_F(EditNameTest, TheFileHoldsTheShownPairOfEachKindIn108Keys) {
  CEditNameCfg c;
  c[0].PerfString() = L"U";
  c[0].DimString() = L"<H>x<B>";
  // The flag chooses which of the two pairs PerfString and DimString refer to, so "VS <c1>" and
  // "VS" are held side by side. Setting it back to 1 makes the first one the pair that is saved.
  c[17].useFavList = 1;
  c[17].PerfString() = L"VS <c1>";
  c[17].useFavList = 0;
  c[17].PerfString() = L"VS";
  c[17].useFavList = 1;
  ASSERT_EQ(c.Save(kvwin::fromUtf8(cfg().string()).c_str()), 1);
  const std::string texto = le();
  std::vector<std::string> linhas;
  std::stringstream s(texto);
  for (std::string l; std::getline(s, l);) linhas.push_back(l);
  // 36 kinds with 3 keys each give 108 lines, plus the section header and the closing blank line.
  ASSERT_EQ(linhas.size(), 110u);
  EXPECT_EQ(linhas[0], "[PerfDimText]\r");
  EXPECT_EQ(linhas[1], "perf.UseFavList.0=0\r");
  EXPECT_EQ(linhas[2], "perf.PerfString.0=U\r");
  EXPECT_EQ(linhas[3], "perf.DimString.0=<H>x<B>\r");
  EXPECT_EQ(linhas[52], "perf.UseFavList.17=1\r");
  EXPECT_EQ(linhas[53], "perf.PerfString.17=VS <c1>\r");
  EXPECT_EQ(linhas[108], "perf.DimString.35=\r");
  EXPECT_EQ(linhas[109], "\r");

  // A key missing: that template is empty; the others read as written.
  escreve("[PerfDimText]\r\nperf.UseFavList.4=0\r\nperf.PerfString.4=LLa\r\n\r\n");
  CEditNameCfg d;
  // An old value that Load must clear, since the file has no DimString for index 4.
  d[4].DimString() = L"old";
  ASSERT_EQ(d.Load(kvwin::fromUtf8(cfg().string()).c_str()), 1);
  EXPECT_EQ(std::wstring(d[4].PerfString()), L"LLa");
  EXPECT_EQ(std::wstring(d[4].DimString()), L"");
  escreve("[Outra]\r\nx=1\r\n");
  // Without its section Load returns 0 and leaves the values read before in place.
  EXPECT_EQ(d.Load(kvwin::fromUtf8(cfg().string()).c_str()), 0);
  EXPECT_EQ(std::wstring(d[4].PerfString()), L"LLa");
}

TEST_F(EditNameTest, EachModeKeepsItsPairAndOKWritesTheShownOne) {
  escreve(
      "[PerfDimText]\r\nperf.UseFavList.17=0\r\nperf.PerfString.17=VS\r\n"
      "perf.DimString.17=<H>x<B>\r\n\r\n");
  SondaModelos dlg;
  // 6066 switches to the favourites pair, which is empty and receives FAV; 6065 goes back to VS;
  // 6066 shows FAV again.
  script({L"{dialog pick 6096 VS}", L"{dialog press 6066}", L"{dialog set 6092 FAV}",
          L"{dialog press 6065}", L"{dialog press 6066}", L"{dialog ok}"});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Shown in turn: kind 1, VS in dimension mode, its empty favourites pair, VS again, FAV.
  ASSERT_GE(dlg.perfis.size(), 5u);
  // Counted from the end, so extra loads while the dialog opens do not matter.
  const std::size_t n = dlg.perfis.size();
  EXPECT_EQ(dlg.perfis[n - 1], L"FAV");
  EXPECT_EQ(dlg.perfis[n - 2], L"VS");
  const std::string texto = le();
  EXPECT_NE(texto.find("perf.UseFavList.17=1\r\nperf.PerfString.17=FAV\r\nperf.DimString.17=\r\n"),
            std::string::npos);
  // Only the pair shown at OK is written, so the VS of the other mode is not in the file.
  EXPECT_EQ(texto.find("perf.PerfString.17=VS\r\n"), std::string::npos);
}

TEST_F(EditNameTest, AKindShowsItsRowsEditableOrNot) {
  struct Caso {
    const wchar_t* tipo;
    int linhas;
    bool editavel;
  } casos[] = {{L"[", 3, true}, {L"LLam", 3, false}, {L"I PSA", 6, true}, {L"VS", 4, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(kvwin::toUtf8(c.tipo));
    SondaModelos dlg;
    script({std::wstring(L"{dialog pick 6096 \"") + c.tipo + L"\"}", L"{dialog ok}"});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    for (int i = 0; i < 6; ++i) {
      // Rows are shown from the first one on, without gaps: with 3 rows, indexes 0 to 2 are
      // visible and 3 to 5 hidden.
      EXPECT_EQ(dlg.visivel[i], i < c.linhas) << i;
      if (i < c.linhas) {
        EXPECT_EQ(dlg.soLeitura[i], !c.editavel) << i;
      }
    }
  }
}

TEST_F(EditNameTest, TheSlideStepsThroughTheKindsBothWays) {
  {
    EditNameDialog dlg;
    script({L"{dialog click 6093 right}", L"{dialog ok}"});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The dialog opens on kind 1, so one step back wraps round to the last, 36.
    EXPECT_EQ(dlg.Tipo(), 36);
  }
  EditNameDialog dlg;
  script({L"{dialog click 6093}", L"{dialog click 6093}", L"{dialog ok}"});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // Two steps forward from kind 1.
  EXPECT_EQ(dlg.Tipo(), 3);
}

TEST_F(EditNameTest, ThePreviewFillsTheTemplatesFromTheSampleDimensions) {
  escreve(
      "[PerfDimText]\r\nperf.UseFavList.0=0\r\nperf.PerfString.0=U\r\n"
      "perf.DimString.0=<H>x<B>x<t>\r\n\r\n");
  SondaModelos dlg;
  script(
      {L"{dialog set 6080 100}", L"{dialog set 6082 50}", L"{dialog set 6084 3}", L"{dialog ok}"});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // H, B and t are replaced by 100, 50 and 3, and the result follows the profile text after a
  // space.
  EXPECT_EQ(dlg.exibicao, L"U 100x50x3");
  EXPECT_DOUBLE_EQ(dlg.Barra().dim[0], 100.0);
}

// A favourite of the kind fills the sample dimensions; "Favoritos" only for kinds with a
// display list.
TEST_F(EditNameTest, AFavouriteFillsTheSampleDimensions) {
  std::filesystem::create_directories(raiz / "Perfis" / "Listas");
  // The test's own root starts without lists, so those it needs are copied from the test data.
  for (const char* lista : {"pu.lst", "vi_vs.lst", "vs.lst"})
    std::filesystem::copy_file(std::filesystem::path(KV_TEST_ROOT) / "Perfis" / "Listas" / lista,
                               raiz / "Perfis" / "Listas" / lista);
  escreve(
      "[PerfDimText]\r\nperf.UseFavList.0=0\r\nperf.PerfString.0=U\r\n"
      "perf.DimString.0=<H>x<B>x<t>\r\n\r\n");
  {
    SondaModelos dlg;
    script({L"{dialog pick 6097 1}", L"{dialog ok}"});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The dimensions come from the picked favourite, as the script types none.
    EXPECT_EQ(dlg.exibicao, L"U 127x50x2.25");
    EXPECT_FALSE(dlg.favoritos);
  }
  SondaModelos dlg;
  script({L"{dialog pick 6096 VS}", L"{dialog ok}"});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(dlg.favoritos);
}

}  // namespace
