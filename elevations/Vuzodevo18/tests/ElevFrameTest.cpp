// The elevation module's frame: its settings file and dialog, and the user's settings kept
// around every call.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ElevTestSupport.h"
#include "Vuzodevo18/KvElevFrame.h"
#include "KvSession/KvSession.h"
#include "db/Conversions.h"
#include "ed/Coordinates.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "ge/AcGeMatrix3d.h"
#include "lisp/AdsLisp.h"
#include "win/Environment.h"

namespace fs = std::filesystem;

namespace {

class ElevFrameTest : public kvtest::Session {
 protected:
  ElevFrameTest() : Session({}, true) {}
  // An own root with the dialog files and, when given, that settings file; the module
  // starts on it.
  void carrega(const char* ini) {
    if (root_.empty()) {
      root_ = useOwnRoot();
      fs::create_directories(root_ / "ELEVACAO");
      for (const char* f : {"cfgelev.dcl", "dclgettexto.dcl"})
        fs::copy_file(fs::path(KV_TEST_ROOT) / "ELEVACAO" / f, root_ / "ELEVACAO" / f);
    }
    fs::remove(arquivo());
    if (ini) std::ofstream(arquivo(), std::ios::binary) << ini;
    kved::clearTranscript();
    ASSERT_TRUE(load(kElevModule));
  }
  fs::path arquivo() const { return root_ / "ELEVACAO" / "ELEVACAO.INI"; }
  std::string conteudo() const {
    std::ifstream in(arquivo(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The settings as the dialog shows them, cancelled.
  std::wstring mostrado() {
    run(L"CONFIGELEV", {L"{dialog cancel}"});
    return kved::transcript();
  }
  static bool tem(const std::wstring& texto, const std::wstring& parte) {
    return texto.find(parte) != std::wstring::npos;
  }
  static int vezes(const std::wstring& texto, const std::wstring& parte) {
    int n = 0;
    for (std::size_t at = texto.find(parte); at != std::wstring::npos;
         at = texto.find(parte, at + parte.size()))
      ++n;
    return n;
  }
  fs::path root_;
};

// What the file holds is read as the module starts; a missing key keeps its default and a
// missing file tells each of the 13 reads.
TEST_F(ElevFrameTest, SettingsAreReadFromTheFileWithTheirDefaults) {
  struct Caso {
    const char* nome;
    const char* ini;  // null: no file
    std::vector<std::wstring> vistos;
    int avisos;
  } casos[] = {
      {"one key",
       "EDT_AF1=40\r\n",
       {L"edt_af1 \"Cota (af1):\" = \"40\"", L"edt_af2 \"Nivel (af2):\" = \"25\"",
        L"edt_d \"d:\" = \"6\"", L"edt_txtinf \"Nivel inferior:\" = \"TOPO PISO\"",
        L"tg_cotaseixo \"Cotar pelos eixos\" = \"1\"", L"edt_folga \"Folga (mm):\" = \"100\"",
        L"edt_base \"Nivel base:\" = \"000\"", L"edt_vestir \"Vestir (%):\" = \"100\""},
       0},
      {"last line without its end",
       "EDT_D=7\nEDT_GROUT=20",
       {L"edt_grout \"Grout (mm):\" = \"20\"", L"edt_d \"d:\" = \"7\""},
       0},
      {"a text cut to 19, a value without digits",
       "EDT_TXTSUP=ABCDEFGHIJKLMNOPQRSTUVWXY\r\nEDT_AF3=x\r\n",
       {L"edt_txtsup \"Nivel superior:\" = \"ABCDEFGHIJKLMNOPQRS\"",
        L"edt_af3 \"Nivel (af3):\" = \"0\""},
       0},
      {"no file",
       nullptr,
       {L"edt_af1 \"Cota (af1):\" = \"25\"", L"edt_txtsup \"Nivel superior:\" = \"EL\"",
        L"edt_grout \"Grout (mm):\" = \"0\""},
       13},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    carrega(c.ini);
    EXPECT_EQ(vezes(kved::transcript(), L"\nNao consigo abrir arquivo INI.\n"), c.avisos);
    const std::wstring t = mostrado();
    for (const std::wstring& v : c.vistos) EXPECT_TRUE(tem(t, v)) << v << "\n" << t;
    ASSERT_TRUE(unload(kElevModule));
  }
}

// Saving replaces a key's first line only, drops lines under 3 characters, appends new keys
// in the dialog's order and stores values as typed.
TEST_F(ElevFrameTest, SavingRewritesTheFileAsTyped) {
  carrega("EDT_D=1\r\nab\r\nXYZ=keep\r\nEDT_D=2\r\n");
  run(L"CONFIGELEV", {L"{dialog set edt_d 9}", L"{dialog set edt_af2 025}",
                      L"{dialog set edt_txtinf ABCDEFGHIJKLMNOPQRSTUVWXY}", L"{dialog ok}"});
  EXPECT_EQ(conteudo(),
            "EDT_D=9\r\nXYZ=keep\r\nEDT_D=2\r\nEDT_AF1=25\r\nEDT_AF2=025\r\nEDT_AF3=25\r\n"
            "EDT_AF4=25\r\nEDT_VESTIR=100\r\nEDT_TXTSUP=EL\r\n"
            "EDT_TXTINF=ABCDEFGHIJKLMNOPQRSTUVWXY\r\nTG_PROMPT=0\r\nEDT_BASE=000\r\n"
            "EDT_FOLGA=100\r\nTG_COTAEIXO=1\r\nEDT_GROUT=0\r\n");
  // Held as numbers and as 19 characters, now and after a new start.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    const std::wstring t = mostrado();
    EXPECT_TRUE(tem(t, L"edt_af2 \"Nivel (af2):\" = \"25\"")) << t;
    EXPECT_TRUE(tem(t, L"edt_d \"d:\" = \"9\"")) << t;
    EXPECT_TRUE(tem(t, L"edt_txtinf \"Nivel inferior:\" = \"ABCDEFGHIJKLMNOPQRS\"")) << t;
    ASSERT_TRUE(unload(kElevModule));
    ASSERT_TRUE(load(kElevModule));
  }
}

// A missing file is created by the 13 writes; a file that cannot be rewritten is told and
// stays as it was; a cancelled dialog writes nothing.
TEST_F(ElevFrameTest, SavingCreatesTheFileOrLeavesItWhole) {
  carrega(nullptr);
  run(L"CONFIGELEV", {L"{dialog set edt_vestir 80}", L"{dialog cancel}"});
  EXPECT_FALSE(fs::exists(arquivo()));
  run(L"CONFIGELEV", {L"{dialog set edt_vestir 80}", L"{dialog ok}"});
  EXPECT_EQ(conteudo(),
            "EDT_AF1=25\r\nEDT_AF2=25\r\nEDT_AF3=25\r\nEDT_AF4=25\r\nEDT_VESTIR=80\r\n"
            "EDT_D=6\r\nEDT_TXTSUP=EL\r\nEDT_TXTINF=TOPO PISO\r\nTG_PROMPT=0\r\n"
            "EDT_BASE=000\r\nEDT_FOLGA=100\r\nTG_COTAEIXO=1\r\nEDT_GROUT=0\r\n");
  const std::string antes = conteudo();
  // Nothing can be written beside the file.
  fs::create_directories(root_ / "ELEVACAO" / "ELEVACAO.INI.new");
  const std::wstring t = run(L"CONFIGELEV", {L"{dialog set edt_af1 70}", L"{dialog ok}"});
  EXPECT_EQ(vezes(t, L"\nNao consigo criar arquivo INI."), 13) << t;
  EXPECT_EQ(conteudo(), antes);
  EXPECT_EQ(status, kved::CommandStatus::Ran);
}

TEST_F(ElevFrameTest, VestirMustLieAbove10UpTo100) {
  carrega("");
  struct Caso {
    const wchar_t* vestir;
    bool aceito;
  } casos[] = {{L"10", false}, {L"11", true}, {L"100", true}, {L"101", false}, {L"x50", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.vestir);
    const std::wstring t =
        run(L"CONFIGELEV", {std::wstring(L"{dialog set edt_vestir ") + c.vestir + L"}",
                            L"{dialog press accept}", L"{dialog cancel}"});
    EXPECT_EQ(tem(t, L"error = \"Vestir deve ser maior que 10 e menor que 100.\""), !c.aceito) << t;
    EXPECT_EQ(tem(t, L"ends with status 1"), c.aceito) << t;
  }
}

TEST_F(ElevFrameTest, ThePromptToggleDisablesTheFirstOffset) {
  carrega("TG_PROMPT=1\r\n");
  const std::wstring t =
      run(L"CONFIGELEV",
          {L"{dialog set tg_cotaseixo 0}", L"{dialog set edt_af1 50}", L"{dialog set tg_prompt 0}",
           L"{dialog set edt_af1 50}", L"{dialog set tg_prompt 1}", L"{dialog cancel}"});
  EXPECT_TRUE(tem(t, L"edt_af1 \"Cota (af1):\" = \"25\" (disabled)")) << t;
  EXPECT_EQ(vezes(t, L"** refused: the tile edt_af1 is disabled **"), 1) << t;
  EXPECT_TRUE(tem(t, L"edt_af1 enabled; tg_prompt = \"0\"")) << t;
  EXPECT_TRUE(tem(t, L"edt_af1 disabled; tg_prompt = \"1\"")) << t;
}

// Without the installation root the defaults stay, the user is told once and no file is
// touched.
TEST_F(ElevFrameTest, WithoutTheRootTheDefaultsStay) {
  root_ = useOwnRoot();
  _wputenv_s(L"RUVADID2010", L"");
  kved::clearTranscript();
  ASSERT_TRUE(load(kElevModule));
  EXPECT_EQ(vezes(kved::transcript(), L"RUVADID2010"), 1) << kved::transcript();
  EXPECT_EQ(vezes(kved::transcript(), L"Nao consigo abrir"), 0);
  const std::wstring t = run(L"(C:CONFIGELEV)");
  EXPECT_TRUE(tem(t, L"Nao consigo localizar DCL cfg_elev")) << t;
  EXPECT_TRUE(fs::is_empty(root_));
}

// Every function of the table, by name or through acedInvoke, leaves the user's settings and
// coordinate system as they were.
TEST_F(ElevFrameTest, EveryCallGivesTheUserSettingsBack) {
  carrega("");
  addLayer(L"Paredes");
  auto curto = [](const wchar_t* nome, int valor) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(valor);
    ASSERT_EQ(acedSetVar(nome, &rb), RTNORM) << nome;
  };
  curto(L"CMDECHO", 1);
  curto(L"BLIPMODE", 1);
  curto(L"OSMODE", 35);
  curto(L"DIMASSOC", 2);
  resbuf camada{};
  camada.restype = RTSTR;
  camada.resval.rstring = const_cast<wchar_t*>(L"Paredes");
  ASSERT_EQ(acedSetVar(L"CLAYER", &camada), RTNORM);
  AcGeMatrix3d ucs = AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis, AcGePoint3d(100, 50, 0));
  ASSERT_EQ(acedSetCurrentUCS(ucs), Acad::eOk);

  auto confere = [&](const std::wstring& chamada) {
    SCOPED_TRACE(chamada);
    for (const auto& [nome, valor] : {std::pair{L"CMDECHO", 1}, std::pair{L"BLIPMODE", 1},
                                      std::pair{L"OSMODE", 35}, std::pair{L"DIMASSOC", 2}}) {
      resbuf rb{};
      ASSERT_EQ(acedGetVar(nome, &rb), RTNORM);
      EXPECT_EQ(rb.resval.rint, valor) << nome;
    }
    resbuf rb{};
    ASSERT_EQ(acedGetVar(L"CLAYER", &rb), RTNORM);
    EXPECT_STREQ(rb.resval.rstring, L"Paredes");
    acutDelString(rb.resval.rstring);
    AcGeMatrix3d agora;
    ASSERT_EQ(acedGetCurrentUCS(agora), Acad::eOk);
    EXPECT_TRUE(agora.isEqualTo(ucs));
  };
  const wchar_t* nomes[] = {
      L"C:CONFIGELEV",       L"C:CRIAPILAR",     L"C:PUTBASE",       L"C:RECUAVIGA",
      L"C:COTAELEV",         L"C:MARCAELEV",     L"C:MARCAEIXO_INF", L"C:MARCAEIXO_SUP",
      L"C:MARCAEIXO_ESQ",    L"C:MARCAEIXO_DIR", L"C:TEXTOVIGA",     L"C:TEXTOPILAR",
      L"C:DRAWSECAO",        L"C:INFOELEV",      L"C:JOINLINES",     L"C:BREAKLINES",
      L"C:CHAMFRAELEV",      L"C:LISTAELEV",     L"C:INDICAELEV",    L"ELEV2VIGA",
      L"RETORNAPARAREZUVID", L"C:ALINHAELEV"};
  for (const wchar_t* nome : nomes) {
    const std::wstring t = run(std::wstring(L"(") + nome + L")");
    EXPECT_FALSE(tem(t, L"no function definition")) << t;
    confere(nome);
  }
  resbuf* args = acutBuildList(RTSTR, L"RETORNAPARAREZUVID", 0);
  resbuf* resultado = nullptr;
  EXPECT_EQ(acedInvoke(args, &resultado), RTNORM);
  acutRelRb(args);
  acutRelRb(resultado);
  confere(L"acedInvoke");
}

// A nested call leaves the settings to the outermost one, which gives the user's UCS back even
// when the call's own UCS changes have moved the history on.
TEST_F(ElevFrameTest, OnlyTheOutermostCallSavesAndRestores) {
  addLayer(L"Paredes");
  addLayer(L"Perfis");
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = 35;
  acedSetVar(L"OSMODE", &rb);
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<wchar_t*>(L"Paredes");
  acedSetVar(L"CLAYER", &rb);
  const AcGeMatrix3d ucs =
      AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis, AcGePoint3d(100, 50, 0));
  ASSERT_EQ(acedSetCurrentUCS(ucs), Acad::eOk);
  auto osmode = [] {
    resbuf v{};
    acedGetVar(L"OSMODE", &v);
    return v.resval.rint;
  };
  SalvaVarsElev();
  EXPECT_EQ(osmode(), 0);
  rb.resval.rstring = const_cast<wchar_t*>(L"Perfis");
  acedSetVar(L"CLAYER", &rb);
  SalvaVarsElev();
  RestauraVarsElev();
  EXPECT_EQ(osmode(), 0);
  // The call's own UCS steps.
  ASSERT_EQ(acedSetCurrentUCS(AcGeMatrix3d::translation(AcGeVector3d(7, 7, 0))), Acad::eOk);
  ASSERT_EQ(acedSetCurrentUCS(AcGeMatrix3d::translation(AcGeVector3d(9, 9, 0))), Acad::eOk);
  RestauraVarsElev();
  EXPECT_EQ(osmode(), 35);
  resbuf camada{};
  ASSERT_EQ(acedGetVar(L"CLAYER", &camada), RTNORM);
  EXPECT_STREQ(camada.resval.rstring, L"Paredes");
  acutDelString(camada.resval.rstring);
  AcGeMatrix3d agora;
  ASSERT_EQ(acedGetCurrentUCS(agora), Acad::eOk);
  EXPECT_TRUE(agora.isEqualTo(ucs));
  // An unbalanced restore does nothing.
  RestauraVarsElev();
  EXPECT_EQ(osmode(), 35);
}

}  // namespace
