// The plug-in's load and unload, the command kvcoluna and its dialog loop.
#include "../../tests/ColunaTestSupport.h"
#include "KV_Coluna18/frame/KV_Coluna.h"
#include "ed/AcEdCommandStack.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

// Modules loaded by each test itself, so that it can shape the root first.
class ColunaFrameTest : public kvtest::Session {
 protected:
  // Names only the two object modules. The column module reads its settings while loading, so a
  // test calls raiz first and carrega after it.
  ColunaFrameTest() : Session({L"KvObjects18", L"KvObject3d18"}) {}

  // An own root with the shipped files the test asks for.
  fs::path raiz(bool viga, bool dcl) {
    // Taken before useOwnRoot, so that the module and the files to copy come from the installation
    // and not from the test's own root.
    const fs::path instalada = kvwin::installRoot();
    modulo_ = (instalada / "Support" / "KV_Coluna18.arx").wstring();
    const fs::path r = useOwnRoot();
    // Each flag decides whether one file exists, which lets a test choose the step at which the
    // command fails.
    if (viga) {
      fs::create_directories(r / "viga");
      fs::copy_file(instalada / "viga" / "viga.cfg", r / "viga" / "viga.cfg");
    }
    if (dcl) {
      fs::create_directories(r / "coluna");
      fs::copy_file(instalada / "coluna" / "coluna.dcl", r / "coluna" / "coluna.dcl");
    }
    return r;
  }
  static std::size_t conta(const std::wstring& texto, const std::wstring& parte) {
    std::size_t n = 0;
    // Moves on by one character after each hit, so overlapping matches count too.
    for (std::size_t p = texto.find(parte); p != std::wstring::npos; p = texto.find(parte, p + 1))
      ++n;
    return n;
  }
  // Loaded by its path: the test's own root has no modules.
  bool carrega() { return load(modulo_); }

  std::wstring modulo_;
};

}  // namespace

TEST_F(ColunaFrameTest, WithoutConnectionSettingsTheCommandStopsAtOnce) {
  raiz(false, true);
  // Empties the transcript so that what is read next comes from the loading alone.
  kved::clearTranscript();
  ASSERT_TRUE(carrega());
  const std::wstring carga = kved::transcript();
  EXPECT_NE(carga.find(L"\nAguarde...carregando KV_Coluna.arx\n"), std::wstring::npos);
  EXPECT_NE(carga.find(L"ATENÇÃO : Não foi possível carregar arquivo de configuração de apoios."),
            std::wstring::npos);
  ASSERT_NE(VigasConfig(), nullptr);
  // Set by KvColunaInicia after the failed read, while carregado stays false.
  EXPECT_TRUE(VigasConfig()->furacaoCentrada);
  EXPECT_FALSE(VigasConfig()->carregado);

  // The reply would close a dialog if one opened; the check on "Dialog pilar" shows that none did.
  const std::wstring out = run(L"kvcoluna", {L"{dialog ok}"});
  EXPECT_NE(out.find(L"Erro ao carregar configuração dos apoios."), std::wstring::npos);
  EXPECT_EQ(out.find(L"Dialog pilar"), std::wstring::npos);
}

TEST_F(ColunaFrameTest, CommandGroupIsModalAndGoesWithTheModule) {
  raiz(true, true);
  ASSERT_TRUE(carrega());
  const AcEdCommand* c = acedRegCmds->lookupGlobalCmd(L"kvcoluna");
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->groupName(), L"KVPILAR");
  // Zero is the modal flag value.
  EXPECT_EQ(c->commandFlags(), 0);
  ASSERT_NE(PilarConfig(), nullptr);
  // Unloading sends kUnloadAppMsg, which runs KvColunaTermina; the three checks below cover all it
  // clears. The pointer c is not used from here on.
  ASSERT_TRUE(unload(modulo_));
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"kvcoluna"), nullptr);
  EXPECT_EQ(VigasConfig(), nullptr);
  EXPECT_EQ(PilarConfig(), nullptr);
}

TEST_F(ColunaFrameTest, DialogOpensAndImportsReopenIt) {
  raiz(true, true);
  ASSERT_TRUE(carrega());
  const std::wstring out =
      run(L"kvcoluna", {L"{dialog press import3d_bt}", L"{esc}", L"{dialog press import_bt}",
                        L"{esc}", L"{dialog press accept}", L"{dialog cancel}"});
  // The first opening plus one after each of the two imports makes 3; the refused accept adds
  // none.
  EXPECT_EQ(conta(out, L"Dialog pilar:"), 3u);
  EXPECT_NE(out.find(L"KV_Coluna"), std::wstring::npos);
  EXPECT_NE(out.find(L"Dialog pilar ends with status 3."), std::wstring::npos);
  EXPECT_NE(out.find(L"Dialog pilar ends with status 4."), std::wstring::npos);
  // Cancelled selections: each importer ends and the dialog opens again.
  EXPECT_EQ(conta(out, L"Selecione a estrutura: "), 2u);
  EXPECT_NE(out.find(L"A seleção é inválida."), std::wstring::npos);
  // Without beams on a face the column is not drawn.
  EXPECT_NE(out.find(L"Não há apoios para detalhar."), std::wstring::npos);

  // A new run. Status 0 matches none of the loop's cases, so the dialog opens once and the command
  // ends.
  const std::wstring cancelado = run(L"kvcoluna", {L"{dialog cancel}"});
  EXPECT_EQ(conta(cancelado, L"Dialog pilar:"), 1u);
  EXPECT_NE(cancelado.find(L"Dialog pilar ends with status 0."), std::wstring::npos);
}

TEST_F(ColunaFrameTest, MissingDialogFileIsReported) {
  // The connection settings are present, so the command gets past its first check and fails only
  // at the dialog.
  raiz(true, false);
  ASSERT_TRUE(carrega());
  const std::wstring out = run(L"kvcoluna");
  EXPECT_NE(out.find(L"Não Foi Possível Carregar DCL Pilar."), std::wstring::npos);
}

// No "coluna.cfg": the derived values are taken from the drawing all the same.
TEST_F(ColunaFrameTest, DerivedSettingsWithoutAColumnFile) {
  raiz(true, true);
  ASSERT_TRUE(carrega());
  // Changed before the run, because the command derives its values at the start, ahead of the
  // dialog. Cancelling at once is therefore enough to see 4.5 arrive in alturaTextoCota.
  db->setDimtxt(4.5);
  run(L"kvcoluna", {L"{dialog cancel}"});
  EXPECT_EQ(PilarConfig()->alturaTextoCota, 4.5);
  EXPECT_STREQ(PilarConfig()->estiloCota, L"1-10");
}

TEST_F(ColunaFrameTest, RunStartsWithAWeldedColumnNamedP) {
  raiz(true, true);
  ASSERT_TRUE(carrega());
  // Built directly, without the command, so only the constructor's values show.
  DadosDialogoPilar d;
  EXPECT_STREQ(d.pilar.nome, L"P");
  EXPECT_EQ(d.pilar.tipo, 0);
  // Read through trechos and not from pilar itself, as the constructor also hands the type on with
  // PropagaTipo.
  EXPECT_EQ(d.pilar.trechos->tipo, 0);
  EXPECT_EQ(d.trechoAtual, 0);
  // 12 is 4 + 8, bits 2 and 3: for kind 3 the fields edit_tf and edit_gap do not apply.
  EXPECT_EQ(DadosDialogoPilar::mascarasTipo[3], 12);
  EXPECT_STREQ(DadosDialogoPilar::chavesCampos[8], L"edit_qtd");
}
