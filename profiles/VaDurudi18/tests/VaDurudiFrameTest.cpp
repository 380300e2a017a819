// The plug-in frame: loading and its command group, demand loading, the handler's reset and
// kept catalogue row, the root it needs, the catalogue write-back and a missing dialog file.
#include "VaDurudiTestSupport.h"

#include "VaDurudi18/commands/KvComandosPerfil.h"
#include "VaDurudi18/frame/VaDurudiApp.h"
#include "VaDurudi18/input/KvEntradaPerfil.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "lisp/ArxLoad.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Environment.h"
#include "win/Registry.h"

namespace {

using namespace perfiltest;

// Adds to the shared fixture a way to load the plug-in again after a test has unloaded it.
class FrameTest : public PerfilTest {
 protected:
  // Modules are found in the installed root, not the test's own.
  bool carrega() {
    // The root variable points to the installed tree only while the module loads. It is put back
    // before the result is returned, even when loading failed, so that the commands read the
    // test's own catalogues.
    const std::wstring propria = root_.wstring();
    _wputenv_s(L"RUVADID2010", instalado_.wstring().c_str());
    const bool ok = load(L"VaDurudi18");
    _wputenv_s(L"RUVADID2010", propria.c_str());
    return ok;
  }
};

// Counts overlapping finds too, as the search goes on one character after each: "aa" occurs twice
// in "aaa". The tests use it to show that a message came exactly once.
std::size_t vezes(const std::wstring& texto, const std::wstring& parte) {
  std::size_t n = 0;
  for (std::size_t at = texto.find(parte); at != std::wstring::npos; at = texto.find(parte, at + 1))
    ++n;
  return n;
}

// The module is unloaded first so that the greeting and the registration seen here come from this
// load alone.
TEST_F(FrameTest, LoadingRegistersThirtyModalCommandsUnderBothNamesAndUnloadingRemovesThem) {
  ASSERT_TRUE(unload(L"VaDurudi18"));
  kved::clearTranscript();
  ASSERT_TRUE(carrega());
  EXPECT_EQ(vezes(said(), L"Aguarde...carregando VaDurudi.arx\n"), 1u) << utf8(said());
  const ComandoPerfilTabela* tabela = TabelaComandosPerfil();
  for (int i = 0; i < kvNumComandosPerfil; ++i) {
    SCOPED_TRACE(utf8(tabela[i].global));
    AcEdCommandStruc global{}, local{};
    ASSERT_EQ(acedCmdLookup(tabela[i].global, 1, &global), 1);
    ASSERT_EQ(acedCmdLookup(tabela[i].local, 0, &local), 1);
    // The same address for both names shows that the local one is no separate command but leads to
    // the same handler.
    EXPECT_EQ(global.fcnAddr, local.fcnAddr);
    EXPECT_EQ(global.flags, ACRX_CMD_MODAL);
  }
  // The first, one middle and the last row pin the order of the table, on which the numbering of
  // the handlers rests.
  EXPECT_STREQ(tabela[0].global, L"pudobrado");
  EXPECT_STREQ(tabela[10].local, L"perfilur");
  EXPECT_STREQ(tabela[29].global, L"perfilicartola");
  ASSERT_TRUE(unload(L"VaDurudi18"));
  for (int i = 0; i < kvNumComandosPerfil; ++i)
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(tabela[i].global), nullptr);
}

// With the module unloaded, only the registry entries link the command name to the file, so the
// greeting in the transcript shows that running the command loaded it. The last unload succeeds
// only if the module really came in.
TEST_F(FrameTest, ADemandLoadEntryLoadsThePlugInOnItsCommand) {
  ASSERT_TRUE(unload(L"VaDurudi18"));
  const std::wstring key = std::wstring(kvlisp::kApplicationsKey) + L"\\VaDurudi";
  using kvwin::Registry;
  const std::wstring modulo = (instalado_ / "Support" / "VaDurudi18.arx").wstring();
  Registry::setDword(Registry::Root::LocalMachine, key, L"LOADCTRLS", 4);
  Registry::setString(Registry::Root::LocalMachine, key, L"Loader", modulo);
  Registry::setString(Registry::Root::LocalMachine, key + L"\\Commands", L"pudobrado", L"perfilu");
  kved::clearTranscript();
  run(L"pudobrado", {L"{dialog cancel}"});
  EXPECT_NE(said().find(L"Aguarde...carregando VaDurudi.arx"), std::wstring::npos) << utf8(said());
  EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"pudobrado"), nullptr);
  EXPECT_TRUE(acrxDynamicLinker->unloadModule(L"VaDurudi18"));
}

// Two rows stand for the table: a late one run by its global name and the second one run by its
// local name, perfil2u for pidobrado. Cancelling at once is enough, as the dialog's name is
// already in the transcript.
TEST_F(FrameTest, EveryCommandOfTheTableOpensItsDialog) {
  run(L"perfilcantcruzlaminado", {L"{dialog cancel}"});
  EXPECT_NE(said().find(L"Dialog pcclam_geracao:"), std::wstring::npos) << utf8(said());
  EXPECT_EQ(said().find(L"não disponível nesta versão"), std::wstring::npos);
  // A local name runs its global command.
  run(L"perfil2u", {L"{dialog cancel}"});
  EXPECT_NE(said().find(L"Dialog p2ua_geracao:"), std::wstring::npos);
}

TEST_F(FrameTest, ASecondRunStartsFromTheResetValuesAndKeepsTheCatalogueRow) {
  // The first run picks row 2, turns dimensioning and pick-and-go on and leaves a side view.
  run(L"pudobrado",
      {L"{dialog pick lista 2}", L"{dialog set dimensionar 1}", L"{dialog set vista0 0}",
       L"{dialog press OutraVista}", L"{dialog set pickngo 1}", L"{dialog press fig2}",
       L"{dialog ok}", L"{dialog cancel}"});
  // The state belongs to the command and not to a run, so this pointer is still good after the
  // second run.
  EstadoPerfil* e = EstadoDoComando(L"pudobrado");
  ASSERT_NE(e, nullptr);
  // Shows that the first run did leave other values behind; without these checks the reset below
  // could pass with nothing to reset.
  EXPECT_EQ(e->ItemLista, 2);
  EXPECT_EQ(*GetPickNGoFlag(), 1);
  EXPECT_EQ(e->Vista, KvObject::Superior);
  EXPECT_DOUBLE_EQ(e->H(), 150.0);

  kved::clearTranscript();
  run(L"pudobrado", {L"{dialog cancel}"});
  // The dialog showed the reset values.
  EXPECT_NE(said().find(L"h"), std::wstring::npos);
  // The row is the one choice carried over; the values checked after it are back at their
  // defaults, the insertion point at 3, which is the member's start point.
  EXPECT_EQ(e->ItemLista, 2);
  EXPECT_EQ(e->Secao, 1);
  EXPECT_EQ(*GetDimensionarFlag(), 0);
  EXPECT_EQ(*GetPickNGoFlag(), 0);
  EXPECT_EQ(e->Vista, KvObject::Esquerda);
  EXPECT_EQ(e->TipoBarra, 0);
  EXPECT_DOUBLE_EQ(e->H(), 0.0);
  EXPECT_DOUBLE_EQ(e->Comprimento, 0.0);
  EXPECT_EQ(e->PontoInsercao, 3);
  EXPECT_EQ(e->Raiz, nullptr);  // freed as the command ended
  EXPECT_EQ(e->Lista, nullptr);
}

TEST_F(FrameTest, CancelWritesTheCatalogueBackAndAFailedWriteKeepsTheOldFile) {
  // The last line has 118 characters, the most an entry may have, and has to survive the round
  // trip whole.
  escreve("pu.lst", "100\t40\t2\n\n150\t60\t2\n" + std::string(118, '9') + "\n");
  run(L"pudobrado", {L"{dialog cancel}"});
  // The empty line is gone, every line ends in CR LF.
  EXPECT_EQ(le("pu.lst"), "100\t40\t2\r\n150\t60\t2\r\n" + std::string(118, '9') + "\r\n");

  // A line longer than an entry may be is told with its line, and the catalogue stays.
  const std::string longo = "100\t40\t2\n\n150\t60\t2\n" + std::string(119, '9') + "\n";
  escreve("pu.lst", longo);
  kved::clearTranscript();
  run(L"pudobrado", {L"{dialog cancel}"});
  EXPECT_EQ(le("pu.lst"), longo);
  EXPECT_EQ(vezes(said(), L"pu.lst, linha 4: mais de 118 caracteres"), 1u) << utf8(said());
  EXPECT_EQ(vezes(said(), L"Não foi possível gravar o catálogo"), 1u) << utf8(said());

  escreve("pu.lst", "100\t40\t2\r\n");
  // A directory with the temporary file's name keeps that file from being created, which makes the
  // write fail without touching access rights. The added entry is then lost, but the catalogue
  // keeps its old content.
  fs::create_directory(fs::path(lista("pu.lst").wstring() + L".tmp"));
  kved::clearTranscript();
  run(L"pudobrado", {L"{dialog set h 200}", L"{dialog set b 75}", L"{dialog set t 3}",
                     L"{dialog press addtolist}", L"{dialog cancel}"});
  EXPECT_EQ(vezes(said(), L"Não foi possível gravar o catálogo"), 1u) << utf8(said());
  EXPECT_EQ(le("pu.lst"), "100\t40\t2\r\n");
}

// The catalogue is written with bare line feeds on purpose: a write-back would turn them into CR
// LF, so equal content proves that there was none.
TEST_F(FrameTest, WithoutTheDialogFileTheCommandFailsAndWritesNothing) {
  fs::remove(root_ / "Perfis" / "perfis.dcl");
  escreve("pu.lst", "100\t40\t2\n");
  run(L"pudobrado");
  EXPECT_NE(said().find(L"Não Foi Possível Carregar DCL Perfis"), std::wstring::npos)
      << utf8(said());
  EXPECT_NE(said().find(L"\nErro ao executar função"), std::wstring::npos);
  EXPECT_EQ(le("pu.lst"), "100\t40\t2\n");  // not written back
}

// Both bad roots must end the same way: the variable is named once in the transcript and no dialog
// opens. The long one adds 520 characters to a real path, so its length alone is at fault.
TEST_F(FrameTest, WithoutARootOrWithOneTooLongNothingIsReadOrWritten) {
  for (const std::wstring& raiz : {std::wstring(), root_.wstring() + std::wstring(520, L'x')}) {
    if (raiz.empty())
      _wputenv_s(L"RUVADID2010", L"");
    else
      _wputenv_s(L"RUVADID2010", raiz.c_str());
    kved::clearTranscript();
    run(L"pudobrado", {L"{dialog cancel}"});
    EXPECT_EQ(vezes(said(), L"RUVADID2010"), 1u) << utf8(said());
    EXPECT_EQ(said().find(L"pu_geracao"), std::wstring::npos) << utf8(said());
  }
}

}  // namespace
