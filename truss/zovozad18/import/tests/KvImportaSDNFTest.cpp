// c:KvSDNIn and c:KvSDNAssoc as a user runs them: the model scaled, turned and placed at the
// point, each section associated once in the bar dialog and kept in its file, and the dialog
// that lists and edits the associations.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "KvObject3d18/bar/KvObject3d.h"
#include "SdnfFixtures.h"
#include "ed/Transcript.h"
#include "dialogs/KvInfoBarDialog.h"
#include "import/KvImportaSDNF.h"
#include "win/Environment.h"

namespace fs = std::filesystem;

namespace {

// Drives the SDNF import and its association dialog through their commands, each test in a root
// folder of its own. A model file is written, its name is queued ahead of the other answers, and
// the command's transcript, the bars in model space and the association file are compared with
// what a user would get. The association file links the parts: the import writes it as sections
// are answered, later imports read it instead of asking, and the association dialog edits it. Bars
// accumulate in the drawing from one import to the next, so the tests index past the earlier ones.
class KvImportaSDNFTest : public TrussTest {
 protected:
  KvImportaSDNFTest() : TrussTest({L"KvObjects18", L"KvObject3d18", kTrussModule}, true) {}
  void SetUp() override {
    TrussTest::SetUp();
    // The association file lives under this root, so a fresh one makes each test start with no
    // sections associated.
    raiz = useOwnRoot();
    fs::create_directories(raiz / "Support");
    for (const char* f : {"DimTextCfgFile.cfg", "rezuvid.slb", "REZUVID.INI"})
      fs::copy_file(fs::path(KV_TEST_ROOT "/Support") / f, raiz / "Support" / f);
    modelo = raiz / "modelo.sdn";
  }
  fs::path cfg() const { return raiz / "Config" / "Default" / "Importação" / "SdnIn.cfg"; }
  std::string lidoCfg() const {
    // Binary mode keeps the \r\n pairs, which the comparisons include.
    std::ifstream f(cfg(), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  std::wstring importa(std::vector<std::wstring> depois = {}) {
    // The file dialog is the first to ask, so its answer goes in front of whatever the test
    // supplies.
    depois.insert(depois.begin(), L"{file " + modelo.wstring() + L"}");
    script(depois);
    kved::clearTranscript();
    kved::runCommandLine(L"(c:KvSDNIn)");
    return kved::transcript();
  }
  std::wstring associa(const std::vector<std::wstring>& acoes) {
    script(acoes);
    kved::clearTranscript();
    kved::runCommandLine(L"(c:KvSDNAssoc)");
    return kved::transcript();
  }
  // A drawn bar reduced to the values compared: its ends, profile kind, rotation and dimension
  // text.
  struct Barra {
    AcGePoint3d a, b;
    int perfil;
    double beta;
    std::wstring misc;
  };
  std::vector<Barra> barras() {
    std::vector<Barra> out;
    for (AcDbObjectId id : modelSpace(KvObject3d::desc())) {
      KvObject3d* b = nullptr;
      if (acdbOpenObject(b, id, AcDb::kForRead) != Acad::eOk) continue;
      // The text can be null, and a wstring cannot be built from that, so it is read as empty.
      out.push_back({b->startPoint(), b->endPoint(), b->PerfilCode(), b->betaAngle(),
                     b->miscelaneaStr() ? b->miscelaneaStr() : L""});
      b->close();
    }
    return out;
  }
  static std::size_t conta(const std::wstring& t, const std::wstring& o) {
    std::size_t n = 0;
    for (std::size_t p = t.find(o); p != std::wstring::npos; p = t.find(o, p + 1)) ++n;
    return n;
  }
  fs::path raiz, modelo;
};

// The bar dialog answered with a W310x97 as kind I, or an L 100x100x8.
std::vector<std::wstring> comI() {
  // Controls 1001, 1004, 1007 and 1010 end up as h, b, t and d in the association file: 308, 305,
  // 15.4 and 9.9.
  return {L"{dialog pick 4057 I}",   L"{dialog set 1001 308}", L"{dialog set 1004 305}",
          L"{dialog set 1007 15.4}", L"{dialog set 1010 9.9}", L"{dialog ok}"};
}
std::vector<std::wstring> comL() {
  // Control 1010 is left alone, so L100 is stored with d=0.
  return {L"{dialog pick 4057 L}", L"{dialog set 1001 100}", L"{dialog set 1004 100}",
          L"{dialog set 1007 8}", L"{dialog ok}"};
}
std::vector<std::wstring> junta(std::vector<std::wstring> a, const std::vector<std::wstring>& b) {
  // The answers of a come first; the order must match the order in which the sections are asked.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Two spellings of zero: this fixed text is used when no lookup takes place, and the one with six
// decimals when zero values are formatted after a cancelled dialog.
const wchar_t* const kZeros = L"H=0 B=0 T=0 D=0 A=0 E=0 P=0 ANG=0";
const wchar_t* const kZerosFormatados =
    L"H=0.000000 B=0.000000 T=0.000000 D=0.000000 A=0.000000 E=0.000000 P=0.000000 ANG=0";

TEST_F(KvImportaSDNFTest, TheModelIsScaledTurnedAndPlacedAtThePoint) {
  // Meters: a member one unit long is a bar of 1000 mm; the file's Y axis is the drawing's Z.
  sdnf::grava(modelo, sdnf::modelo("meters", {{"W310x97", {0, 0, 0}, {1, 0, 0}, 0.5},
                                              {"W310x97", {0, 0, 0}, {0, 2, 0}}}));
  // One cancel is enough for two members because they share a section; the next answer is the
  // insertion point.
  std::wstring t = importa({L"{dialog cancel}", L"1000,2000,300"});
  EXPECT_NE(t.find(L"Indique o ponto de inserção <0,0,0>:"), std::wstring::npos) << t;
  std::vector<Barra> b = barras();
  ASSERT_EQ(b.size(), 2u) << t;
  EXPECT_TRUE(b[0].a.isEqualTo(AcGePoint3d(1000, 2000, 300))) << b[0].a.x << " " << b[0].a.y;
  EXPECT_TRUE(b[0].b.isEqualTo(AcGePoint3d(2000, 2000, 300)));
  EXPECT_DOUBLE_EQ(b[0].beta, 0.5);  // as read, no conversion
  // The member runs 2 units along the file's Y: turned it points along Z, scaled it is 2000 long,
  // and from 300 it ends at 2300.
  EXPECT_TRUE(b[1].b.isEqualTo(AcGePoint3d(1000, 2000, 2300)));

  // The lowest corner, after the turn, lands on the point (here the origin by default).
  for (AcDbObjectId id : modelSpace()) {
    AcDbEntity* e = nullptr;
    // The first import's bars are erased so that the minimum below is taken over the second model
    // alone.
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();
  }
  sdnf::grava(modelo, sdnf::modelo("millimeters", {{"L100", {-5, -5, -5}, {5, 10, 20}},
                                                   {"L100", {5, 10, 20}, {0, 0, 0}}}));
  // No point is queued, and the import then uses the default 0,0,0 shown in its prompt.
  t = importa({L"{dialog cancel}"});
  b = barras();
  ASSERT_EQ(b.size(), 2u) << t;
  // The corner is found axis by axis and need not be an end of any bar. After the turn, -5 for x
  // and z comes from the first bar's start and -20 for y from its end.
  AcGePoint3d minimo = b[0].a;
  for (const Barra& x : b)
    for (const AcGePoint3d& p : {x.a, x.b})
      minimo.set(std::min(minimo.x, p.x), std::min(minimo.y, p.y), std::min(minimo.z, p.z));
  EXPECT_TRUE(minimo.isEqualTo(AcGePoint3d::kOrigin)) << minimo.x << " " << minimo.y;
  // (5, 10, 20) turned is (5, -20, 10), moved by (5, 20, 5).
  EXPECT_TRUE(b[0].b.isEqualTo(AcGePoint3d(10, 0, 15)));
}

TEST_F(KvImportaSDNFTest, EachSectionIsAskedOnceInOrderAndKept) {
  sdnf::grava(modelo, sdnf::modelo("millimeters", {{"W310x97", {0, 0, 0}, {0, 6000, 0}},
                                                   {"L100", {0, 6000, 0}, {6000, 6000, 0}},
                                                   {"W310x97", {6000, 0, 0}, {6000, 6000, 0}},
                                                   {"W310x97", {0, 0, 3000}, {0, 6000, 3000}}}));
  // The folder does not exist yet, so the import has to create it before it can save.
  ASSERT_FALSE(fs::exists(cfg().parent_path()));
  std::wstring t = importa(junta(comI(), comL()));
  const std::wstring w = L"caption \"Selecione o dimensionamendo para associar a seção W310x97\"";
  const std::wstring l = L"caption \"Selecione o dimensionamendo para associar a seção L100\"";
  // Four members with two sections give two dialogs; the third and fourth members reuse the first
  // answer.
  EXPECT_EQ(conta(t, L"Dialog IDD_4011:"), 2u) << t;
  ASSERT_NE(t.find(w), std::wstring::npos) << t;
  EXPECT_GT(t.find(l), t.find(w));
  // The section names are listed first and then each has its own block. Numbers are written with
  // enough digits to read back the same value, so 15.4 shows its binary remainder and 308 ends in
  // a bare point.
  EXPECT_EQ(lidoCfg(),
            "[SdnIn.SecNames]\r\nW310x97=SecName\r\nL100=SecName\r\n\r\n"
            "[SdnIn.SecInfo.W310x97]\r\nperfil=10\r\nh=308.\r\nb=305.\r\n"
            "t=15.400000000000000355\r\nd=9.9000000000000003553\r\na=0.\r\ne=0.\r\npeso=0.\r\n"
            "\r\n[SdnIn.SecInfo.L100]\r\nperfil=4\r\nh=100.\r\nb=100.\r\nt=8.\r\nd=0.\r\n"
            "a=0.\r\ne=0.\r\npeso=0.\r\n\r\n");
  const wchar_t* const i =
      L"H=308.000000 B=305.000000 T=15.400000 D=9.900000 A=0.000000 E=0.000000 P=0.000000 ANG=0";
  std::vector<Barra> b = barras();
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b[0].perfil, 10);
  EXPECT_EQ(b[0].misc, i);
  EXPECT_EQ(b[1].perfil, 4);
  EXPECT_EQ(b[3].misc, i);

  // A second import asks nothing.
  t = importa();
  EXPECT_EQ(t.find(L"IDD_4011"), std::wstring::npos) << t;
  b = barras();
  // The four new bars follow the first four, so index 5 is the L100 and index 6 a W310x97 of the
  // second run.
  ASSERT_EQ(b.size(), 8u);
  EXPECT_EQ(b[5].perfil, 4);
  EXPECT_EQ(b[6].misc, i);
}

TEST_F(KvImportaSDNFTest, WithoutAnAssociationBarsAreKind1WithZeroDimensions) {
  sdnf::grava(modelo, sdnf::modelo("millimeters", {{"W310x97", {0, 0, 0}, {0, 6000, 0}},
                                                   {"W250x73", {0, 6000, 0}, {6000, 6000, 0}}}));
  // Cancelled: zero values, nothing kept, asked again next time.
  std::wstring t = importa({L"{dialog cancel}", L"{dialog cancel}"});
  for (const Barra& b : barras()) {
    EXPECT_EQ(b.perfil, 1);
    EXPECT_EQ(b.misc, kZerosFormatados);
  }
  // A cancelled dialog creates no file, and so the next import has to ask for both sections again.
  EXPECT_FALSE(fs::exists(cfg()));
  t = importa({L"{dialog cancel}", L"{dialog cancel}"});
  EXPECT_EQ(conta(t, L"Dialog IDD_4011:"), 2u) << t;

  // A stored kind 0 is used as kind 1.
  fs::create_directories(cfg().parent_path());
  sdnf::grava(cfg(),
              "[SdnIn.SecNames]\r\nW310x97=SecName\r\nW250x73=SecName\r\n\r\n"
              "[SdnIn.SecInfo.W310x97]\r\nperfil=0\r\nh=300\r\n\r\n"
              "[SdnIn.SecInfo.W250x73]\r\nperfil=4\r\nh=100\r\nb=100\r\nt=8\r\n\r\n");
  t = importa();
  EXPECT_EQ(t.find(L"IDD_4011"), std::wstring::npos) << t;
  std::vector<Barra> b = barras();
  // Three imports of two bars each; the last two bars are those read from the stored file.
  ASSERT_EQ(b.size(), 6u);
  EXPECT_EQ(b[4].perfil, 1);
  // The stored height of 300 is used even though the kind was replaced, and the keys missing from
  // the file read as zero.
  EXPECT_EQ(b[4].misc,
            L"H=300.000000 B=0.000000 T=0.000000 D=0.000000 A=0.000000 E=0.000000 "
            L"P=0.000000 ANG=0");
  EXPECT_EQ(b[5].perfil, 4);

  // Without the root variable nothing is looked up or asked: the literal zero text.
  SetEnvironmentVariableW(L"RUVADID2010", nullptr);
  t = importa();
  EXPECT_EQ(t.find(L"IDD_4011"), std::wstring::npos) << t;
  b = barras();
  ASSERT_EQ(b.size(), 8u);
  EXPECT_EQ(b[6].perfil, 1);
  EXPECT_EQ(b[6].misc, kZeros);
  EXPECT_EQ(b[7].misc, kZeros);
}

TEST_F(KvImportaSDNFTest, ACancelledOrUnreadableFileEndsWithoutAMessage) {
  script({L"{file}"});
  kved::clearTranscript();
  kved::runCommandLine(L"(c:KvSDNIn)");
  EXPECT_EQ(kved::transcript().find(L"Indique"), std::wstring::npos);
  // A file with nothing but a packet heading stops the import before it asks for the insertion
  // point.
  sdnf::grava(modelo, "Packet 00\r\n");
  const std::wstring t = importa();
  EXPECT_EQ(t.find(L"Indique"), std::wstring::npos) << t;
  EXPECT_TRUE(modelSpace().empty());
}

TEST_F(KvImportaSDNFTest, TheAssociationDialogListsAndEditsTheSections) {
  fs::create_directories(cfg().parent_path());
  // SemInfo is listed among the names but has no block of values, the case the dialog must show
  // and refuse to edit.
  sdnf::grava(cfg(),
              "[SdnIn.SecNames]\r\nW310x97=SecName\r\nSemInfo=SecName\r\nL100=SecName\r\n\r\n"
              "[SdnIn.SecInfo.W310x97]\r\nperfil=10\r\nh=308\r\nb=305\r\nt=15.4\r\nd=9.9\r\n\r\n"
              "[SdnIn.SecInfo.L100]\r\nperfil=4\r\nh=100\r\nb=100\r\nt=8\r\n\r\n");
  std::wstring t = associa({L"{dialog pick 4077 1}", L"{dialog press 4054}", L"{dialog ok}"});
  EXPECT_NE(t.find(L"caption \"Associação de Seções para SDNF\""), std::wstring::npos) << t;
  EXPECT_NE(t.find(L"4077 ComboBox \"W310x97\" entries 3"), std::wstring::npos) << t;
  // The description writes whole numbers without decimals and others with two: 308 but 15.40.
  EXPECT_NE(t.find(L"4078 Edit \"I 308x305x15.40x9.90\""), std::wstring::npos) << t;
  // The name without its section edits nothing.
  EXPECT_EQ(t.find(L"IDD_4011"), std::wstring::npos) << t;

  // What the user sees after editing L100.
  struct Probe : CKvSDNAssocDlg {
    CString visto;
    void OnOK() override {
      // The text is read before the base handler ends the dialog, since its controls are gone once
      // it has closed.
      GetDlgItemText(4078, visto);
      CKvSDNAssocDlg::OnOK();
    }
  } dlg;
  // Only t is changed, so h and b must come from the stored values. The first ok closes the bar
  // dialog and the second the association dialog.
  script({L"{dialog pick 4077 L100}", L"{dialog press 4054}", L"{dialog set 1007 10}",
          L"{dialog ok}", L"{dialog ok}"});
  EXPECT_EQ(RodaDialogoDoModulo(dlg), IDOK);
  ASSERT_EQ(dlg.m_textos.size(), 3u);
  // The entry without values keeps its place with an empty text, so the texts stay in step with
  // the names.
  EXPECT_EQ(std::wstring(dlg.m_textos[1]), L"");
  EXPECT_EQ(std::wstring(dlg.visto), L"L 100x100x10");
  EXPECT_NE(lidoCfg().find("[SdnIn.SecInfo.L100]\r\nperfil=4\r\nh=100.\r\nb=100.\r\nt=10.\r\n"),
            std::string::npos)
      << lidoCfg();
}

TEST_F(KvImportaSDNFTest, TheAssociationDialogWithoutAssociationsTellsSo) {
  EXPECT_NE(associa({}).find(L"Não existem associações no arquivo."), std::wstring::npos);
  // The cast gives both entries of the list one type; a bare nullptr would stop it from being
  // deduced. Null removes the variable and L"" leaves it empty, and both must give the same
  // message. The loop's raiz hides the fixture's member.
  for (const wchar_t* raiz : {static_cast<const wchar_t*>(nullptr), L""}) {
    SetEnvironmentVariableW(L"RUVADID2010", raiz);
    EXPECT_NE(associa({}).find(L"Não existe arquivo de associação."), std::wstring::npos);
  }
}

}  // namespace
