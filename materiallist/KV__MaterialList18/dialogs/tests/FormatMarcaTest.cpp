// The mark format dialog and its file played by the scripted user: the eleven lines it
// writes and reads, styles, undetermined values of several marks, the pictures' cycles, the
// colour buttons, and a file that cannot be written or has no place.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "DialogsFixture.h"
#include "KV__MaterialList18/dialogs/FormatMarca.h"
#include "ed/HostDialogs.h"

namespace {

// The dialog with what its colour buttons showed when it opened.
class Formato : public FormatMarca {
 public:
  explicit Formato(int salvar) : FormatMarca(nullptr, salvar) {}
  // Two pixels of the upper colour button, kept here because the window no longer exists once
  // DoModal has returned.
  COLORREF centro = 0, canto = 0;

 protected:
  BOOL OnInitDialog() override {
    FormatMarca::OnInitDialog();
    CWnd* botao = GetDlgItem(1029);
    // Invalidate followed by UpdateWindow forces the button to paint now; without it the pixels
    // would be read before the first paint.
    botao->Invalidate();
    botao->UpdateWindow();
    RECT r{};
    botao->GetClientRect(&r);
    HDC dc = ::GetDC(botao->m_hWnd);
    // Mid-width and a third of the way down lies off both diagonals, which meet at half height, so
    // this reads the fill. The corner pixel tells whether the button is crossed.
    centro = GetPixel(dc, r.right / 2, r.bottom / 3);
    canto = GetPixel(dc, 0, 0);
    ::ReleaseDC(botao->m_hWnd, dc);
    return TRUE;
  }
};

class FormatMarcaTest : public DialogsTest {
 protected:
  std::string fileText() {
    // Binary mode keeps the carriage returns, so the tests can compare exact line ends.
    std::ifstream in(root / "SUPPORT" / "CFGMARCAPOS.CFG", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool says(const std::wstring& text) {
    return kved::transcript().find(text) != std::wstring::npos;
  }
};

TEST_F(FormatMarcaTest, OkWritesElevenLinesThatReadBack) {
  Formato dlg(1);
  EXPECT_EQ(dlg.LeArquivo(), 0);  // no file yet: the initial values
  script({L"{dialog ok}"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.centro, static_cast<COLORREF>(acedGetRGB(8)));  // colour 0: grey, crossed
  EXPECT_EQ(dlg.canto, RGB(0, 0, 0));
  EXPECT_EQ(fileText(),
            "0\r\n0\r\n1.000000\r\n0\r\n0\r\n1.000000\r\nStandard\r\n0\r\n2.030000\r\n0\r\n"
            "1.000000\r\n");
  // A second dialog proves the round trip: 0 from LeArquivo meant no file, 1 means that the lines
  // were read.
  FormatMarca again(nullptr, 0);
  EXPECT_EQ(again.LeArquivo(), 1);
  EXPECT_EQ(std::wstring(again.m_textStyleName), L"Standard");
  EXPECT_DOUBLE_EQ(again.m_alturaTexto, 2.03);
}

TEST_F(FormatMarcaTest, TheReaderTakesWholeLines) {
  struct Case {
    const char* estilo;
    const char* dim;
    const wchar_t* escolhido;
    int usaDim;
  } cases[] = {{"Z-ESTILO-COM-UM-NOME-BEM-MAIOR-QUE-TRINTA-E-DOIS", "1",
                L"Z-ESTILO-COM-UM-NOME-BEM-MAIOR-QUE-TRINTA-E-DOIS", 1},
               {"NAO-EXISTE", "7", L"Standard", 0}};  // a missing style: the first of the list
  addStyle(L"Z-ESTILO-COM-UM-NOME-BEM-MAIOR-QUE-TRINTA-E-DOIS", 1.0);
  for (const Case& k : cases) {
    // The order is upper geometry, colour and gap, lower geometry, colour and thickness, then
    // style, text colour, height, dimension scale flag and scale. A flag of 7 is expected to come
    // back as 0.
    writeFormat({"1", "3", "1.5", "2", "4", "0.5", k.estilo, "5", "3.000000", k.dim, "2.5"});
    Formato dlg(1);
    // Checked before DoModal, so these values come from the constructor alone.
    EXPECT_EQ(dlg.m_colorText, 5) << k.estilo;
    EXPECT_DOUBLE_EQ(dlg.m_alturaTexto, 3.0) << k.estilo;
    EXPECT_EQ(dlg.m_usaDimStyle, k.usaDim) << k.estilo;
    EXPECT_DOUBLE_EQ(dlg.m_escala, 2.5) << k.estilo;
    script({L"{dialog ok}"});
    dlg.DoModal();
    EXPECT_EQ(std::wstring(dlg.m_textStyleName), k.escolhido);
    EXPECT_EQ(dlg.centro, static_cast<COLORREF>(acedGetRGB(3)));
  }
}

TEST_F(FormatMarcaTest, TheLowerPictureCyclesThroughItsThreeGeometries) {
  // Three clicks are the wrapping case: 3 % 3 brings the lower geometry back to 0, while the
  // single press of 1023 takes the upper one to 1 each time.
  for (int clicks = 0; clicks <= 3; ++clicks) {
    FormatMarca dlg(nullptr, 0);
    std::vector<std::wstring> lines(static_cast<std::size_t>(clicks), L"{dialog press 1024}");
    lines.push_back(L"{dialog press 1023}");
    lines.push_back(L"{dialog ok}");
    // Each round needs a fresh session and an empty input queue, or answers left by the round
    // before would drive this dialog.
    kved::resetDialogSession();
    kved::clearInput();
    for (const std::wstring& l : lines) kved::pushInput(l.c_str());
    dlg.DoModal();
    EXPECT_EQ(dlg.m_geomInf, clicks % 3) << clicks;
    EXPECT_EQ(dlg.m_geomSup, 1);
  }
}

TEST_F(FormatMarcaTest, MarksThatDifferKeepWhatTheUserDoesNotChange) {
  AcDbObjectId a = marca(L"1"), b = marca(L"2");
  // The lambda returns void because ASSERT_EQ leaves the function with a plain return. Each mark
  // is closed again so that the dialog can open it.
  auto set = [](AcDbObjectId id, double escala, unsigned short cor) {
    KvMarca* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
    m->setEscala(escala);
    m->setColorSup(cor);
    m->close();
  };
  set(a, 2.0, 3), set(b, 4.0, 5);
  AcArray<AcDbObjectId> ids;
  ids.append(a), ids.append(b);
  FormatMarca dlg(nullptr, 0);
  ASSERT_EQ(dlg.LeMarcas(ids), 1);
  // Scales 2.0 and 4.0 differ, as do colours 3 and 5; the flag value 2 and a negative colour stand
  // for undetermined.
  EXPECT_EQ(dlg.m_usaDimStyle, 2);
  EXPECT_LT(dlg.m_colorSup, 0);
  script({L"{dialog set 1036 9}", L"{dialog press 1029}", L"red", L"{dialog ok}"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(says(L"control 1036 is disabled")) << kved::transcript();
  dlg.AplicaEmMarcas(ids);
  // The scales must survive as 2.0 and 4.0 because the user could not edit them, while the chosen
  // colour replaces both 3 and 5.
  for (auto [id, escala] : {std::pair{a, 2.0}, std::pair{b, 4.0}}) {
    KvMarca* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    double e = 0;
    unsigned short cor = 0;
    m->Escala(e), m->ColorSup(cor);
    m->close();
    EXPECT_EQ(e, escala);
    EXPECT_EQ(cor, 1);  // red for both
  }
}

TEST_F(FormatMarcaTest, AFileThatCannotBeWrittenOrHasNoPlaceIsTold) {
  // A directory under the file's name makes opening it for writing fail, yet the dialog must still
  // close with IDOK and name the file in its message.
  std::filesystem::create_directories(root / "SUPPORT" / "CFGMARCAPOS.CFG");  // not a file
  FormatMarca dlg(nullptr, 1);
  script({L"{dialog ok}"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(says(L"CFGMARCAPOS.CFG")) << kved::transcript();

  _wputenv_s(L"RUVADID2010", L"");
  writeFormat({"3"});
  FormatMarca semRaiz(nullptr, 1);
  // The file just written begins with 3, so an upper geometry of 0 shows that it was not read.
  EXPECT_EQ(semRaiz.m_geomSup, 0);
  script({L"{dialog ok}"});
  EXPECT_EQ(semRaiz.DoModal(), IDOK);
  EXPECT_TRUE(says(L"RUVADID2010")) << kved::transcript();
}

}  // namespace
