// The names editor: its rows and icons, the check on OK, what OK and Cancel leave behind, and
// the command that runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EditaNome18/EditaNome.h"
#include "KvObjects18/object/KvObject.h"
#include "KvSession/KvSession.h"
#include "ed/Transcript.h"
#include "resource.h"

namespace {

// Runs the names editor from scripted answers and compares three places: the rows on screen, the
// live names list and the saved file. Tests that may save call raizPropria first, so that the file
// goes to a folder of their own. The script must be queued before DoModal or run, which consume
// it. Rows are read by a probe as the dialog is cancelled, and messages are looked for in the
// transcript, which is cleared before each test.
class EditaNomeTest : public kvtest::Session {
 protected:
  EditaNomeTest() : Session({L"KvObjects18", L"EditaNome18"}) {}
  void SetUp() override {
    Session::SetUp();
    kved::clearTranscript();
  }
  // A root of the test's own, for runs that save.
  std::filesystem::path raizPropria() {
    const std::filesystem::path raiz = useOwnRoot();
    std::filesystem::create_directories(raiz / "Support");
    return raiz;
  }
  static std::string le(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

// What the list shows as the dialog closes.
class SondaNomes : public EditaNomeDialog {
 public:
  int linhas = 0, comIcone = 0;
  std::vector<std::wstring> classes, nomes;
  std::vector<int> icones;

 protected:
  // Reads the list before the base handler closes the dialog and its controls go away.
  void OnCancel() override {
    auto* lista = static_cast<CListCtrl*>(GetDlgItem(IDC_NOMES_LISTA));
    linhas = lista->GetItemCount();
    for (int i = 0; i < linhas; ++i) {
      classes.push_back(lista->GetItemText(i, 0).GetString());
      nomes.push_back(lista->GetItemText(i, 1).GetString());
      icones.push_back(lista->GetItemImage(i));
    }
    EditaNomeDialog::OnCancel();
  }
};

bool diz(const std::wstring& t, const std::wstring& s) { return t.find(s) != std::wstring::npos; }

TEST_F(EditaNomeTest, RowsShowEachClassWithItsNameAndIcon) {
  SondaNomes dlg;
  script({L"{dialog cancel}"});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(dlg.linhas, kEditaNomeLinhas);
  for (int i = 0; i < kEditaNomeLinhas; ++i) {
    EXPECT_EQ(dlg.classes[i], EditaNomeTabela()[i].classe);
    // Image i on row i means that every bitmap was found and that the two rows with the same
    // bitmap each got an image of their own.
    EXPECT_EQ(dlg.icones[i], i) << "row " << i;
  }
  EXPECT_EQ(dlg.classes[15], L"KvChapa");
  EXPECT_EQ(dlg.nomes[15], L"Chapa");
  EXPECT_EQ(dlg.nomes[0], L"Barra Redonda");
}

TEST_F(EditaNomeTest, AnEmptyNameKeepsTheDialogOpenAndSavesNothing) {
  const std::filesystem::path raiz = raizPropria();
  EditaNomeDialog dlg;
  // Setting 6077 without a value empties the name. OK is then refused, so the script needs the
  // cancel to end the dialog.
  script({L"{dialog pick 6076 KvChapa}", L"{dialog set 6077}", L"{dialog ok}", L"{dialog cancel}"});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(diz(kved::transcript(), L"Nome inválido para o objeto \"KvChapa\""));
  EXPECT_FALSE(std::filesystem::exists(raiz / "Support" / "ObjNames.kvn"));
  // The emptied name stayed in the dialog's copy.
  EXPECT_EQ(std::wstring(KvObject::GetNamesList()->getVar(L"KvChapa")), L"Chapa");
}

TEST_F(EditaNomeTest, ANewNameIsSavedAndShownAtOnce) {
  const std::filesystem::path raiz = raizPropria();
  EditaNomeDialog dlg;
  script({L"{dialog pick 6076 15}", L"{dialog set 6077 Placa}", L"{dialog ok}"});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(std::wstring(KvObject::GetNamesList()->getVar(L"KvChapa")), L"Placa");
  const std::string texto = le(raiz / "Support" / "ObjNames.kvn");
  // Searching backwards from position 0 can only match at the start of the file.
  EXPECT_EQ(texto.rfind("[ObjNames]\r\n", 0), 0u);
  EXPECT_NE(texto.find("\r\nKvChapa=Placa\r\n"), std::string::npos);
  EXPECT_EQ(texto.substr(texto.size() - 4), "\r\n\r\n");
  // The classes the suite has beyond the dialog's rows keep their names.
  EXPECT_NE(texto.find("\r\nKvObject=Objeto\r\n"), std::string::npos);
}

TEST_F(EditaNomeTest, CancelAndAnEditWithoutARowChangeNothing) {
  const std::filesystem::path raiz = raizPropria();
  {
    EditaNomeDialog dlg;
    script({L"{dialog pick 6076 15}", L"{dialog set 6077 Placa}", L"{dialog cancel}"});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  EXPECT_FALSE(std::filesystem::exists(raiz / "Support" / "ObjNames.kvn"));
  EXPECT_EQ(std::wstring(KvObject::GetNamesList()->getVar(L"KvChapa")), L"Chapa");

  EditaNomeDialog dlg;
  // No row is picked, so the typed text belongs to no class and is dropped; OK still passes
  // because all the names are filled.
  script({L"{dialog set 6077 Placa}", L"{dialog ok}"});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  for (int i = 0; i < kEditaNomeLinhas; ++i)
    EXPECT_NE(std::wstring(dlg.Nomes().getVar(EditaNomeTabela()[i].classe)), L"Placa");
}

TEST_F(EditaNomeTest, AClassMissingFromTheFileShowsEmptyAndMustBeNamed) {
  raizPropria();
  // Taken out of the live list before the dialog is built, since the constructor makes the copy.
  KvObject::GetNamesList()->RemoveVar(KvString(L"KvTubo"));
  {
    SondaNomes dlg;
    // OK is refused because of the empty name; the cancel then lets the probe record the rows.
    script({L"{dialog ok}", L"{dialog cancel}"});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Row 19 of the table is KvTubo.
    EXPECT_EQ(dlg.nomes[19], L"");
    EXPECT_TRUE(diz(kved::transcript(), L"Nome inválido para o objeto \"KvTubo\""));
  }
  EditaNomeDialog dlg;
  script({L"{dialog pick 6076 KvTubo}", L"{dialog set 6077 Tubo Redondo}", L"{dialog ok}"});
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(std::wstring(KvObject::GetNamesList()->getVar(L"KvTubo")), L"Tubo Redondo");
}

TEST_F(EditaNomeTest, TheCommandsRunTheirDialogs) {
  run(L"KvEditaNome", {L"{dialog cancel}"});
  EXPECT_TRUE(diz(kved::transcript(), L"6014"));
  // Cleared so that the second check sees only what the second command printed.
  kved::clearTranscript();
  run(L"KvDimEdit", {L"{dialog cancel}"});
  EXPECT_TRUE(diz(kved::transcript(), L"6045"));
}

}  // namespace
