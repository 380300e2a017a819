// The file manager played by the scripted user: which callbacks run with which paths, when
// the dialog asks, closes and disables Salvar, and copies that own their texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KvFileManager18/KvFileManager.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::wstring> calls;

std::wstring nameOf(const wchar_t* path) { return fs::path(path).filename().wstring(); }
void record(const wchar_t* what, KvFileManagerArgs* a) {
  calls.push_back(std::wstring(what) + L" " + nameOf(a->arquivo) + L" " +
                  std::to_wstring(a->dadosCliente));
}
void novo(KvFileManagerArgs* a) { record(L"novo", a); }
void abrir(KvFileManagerArgs* a) { record(L"abrir", a); }
void salvar(KvFileManagerArgs* a) { record(L"salvar", a); }
void salvarComo(KvFileManagerArgs* a) { record(L"salvarComo", a); }

std::size_t count(const std::wstring& text, const std::wstring& part) {
  std::size_t n = 0;
  for (std::size_t p = text.find(part); p != std::wstring::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

class FileManager : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    dir = fs::path(kvwin::stateDir()) / "arquivos";
    fs::create_directories(dir);
    std::ofstream(dir / "b.cfg") << "B\r\n";
    m.dadosCliente = 7;
    m.setNomeCliente(L"Pilares");
    m.setFiltro(L"Arquivo de configuração dos pilares (*.cfg)|*.cfg|Todos os arquivos (*.*)|*.*||");
    m.setExtensaoPadrao(L"cfg");
  }
  std::wstring path(const char* name) { return (dir / name).wstring(); }
  std::wstring file(const char* name) { return L"{file " + path(name) + L"}"; }
  // Runs the dialog on those answers; the transcript of the run.
  std::wstring run(const std::vector<std::wstring>& lines) {
    kved::resetDialogSession();
    kved::clearInput();
    kved::clearTranscript();
    for (const std::wstring& l : lines) kved::pushInput(l.c_str());
    m.DoModal();
    return kved::transcript();
  }
  void all() {
    m.callbackNovo = novo, m.callbackAbrir = abrir;
    m.callbackSalvar = salvar, m.callbackSalvarComo = salvarComo;
  }
  fs::path dir;
  KvFileManager m;
};

TEST_F(FileManager, SalvarFallingBackToSalvarComoClosesOnce) {
  all();
  m.flags = KvFileManager::kFecharAposAcao;
  std::wstring t = run({L"{dialog press 3}", file("a.cfg"), L"{dialog press 3}"});
  EXPECT_EQ(calls, (std::vector<std::wstring>{L"salvarComo a.cfg 7"}));
  EXPECT_EQ(count(t, L"ends with status 1."), 1u) << t;
  EXPECT_EQ(kved::pendingInput(), 1u);  // closed before the second press
  EXPECT_TRUE(m.flags & KvFileManager::kSalvo);

  // The chosen file is the current one now: the next Salvar writes it and closes.
  m.flags = KvFileManager::kFecharAposAcao;
  run({L"{dialog press Salvar}"});
  EXPECT_EQ(calls.back(), L"salvar a.cfg 7");
}

TEST_F(FileManager, AbrirAsksFirst) {
  all();
  struct Case {
    const char* what;
    const wchar_t* current;
    std::vector<std::wstring> answers;
    std::vector<std::wstring> calls;
    std::size_t opens;  // open-file dialogs shown
  } cases[] = {
      {"yes without a file: Salvar Como, cancelled, stops Abrir",
       nullptr,
       {L"{msgbox yes}", L"{file}"},
       {},
       0},
      {"yes without a file: Salvar Como, then Abrir",
       nullptr,
       {L"{msgbox yes}", file("a.cfg"), file("b.cfg")},
       {L"salvarComo a.cfg 7", L"abrir b.cfg 7"},
       1},
      {"yes with a file: Salvar, then Abrir",
       L"c.cfg",
       {L"{msgbox yes}", file("b.cfg")},
       {L"salvar c.cfg 7", L"abrir b.cfg 7"},
       1},
      {"no: straight to Abrir", L"c.cfg", {L"{msgbox no}", file("b.cfg")}, {L"abrir b.cfg 7"}, 1},
      {"cancel: nothing", L"c.cfg", {L"{msgbox cancel}"}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    m.flags = 0;
    m.setArquivoPadrao(c.current ? path("c.cfg").c_str() : nullptr);
    std::vector<std::wstring> lines{L"{dialog press &Abrir}"};
    lines.insert(lines.end(), c.answers.begin(), c.answers.end());
    lines.push_back(L"{dialog ok}");
    std::wstring t = run(lines);
    EXPECT_EQ(count(t, L"Salvar as alterações?"), 1u) << t;
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(count(t, L"Open: files of type Arquivo de configuração dos pilares (*.cfg)"),
              c.opens);
    EXPECT_EQ(kved::refusedDialogActions(), 0);
    EXPECT_NE(t.find(L"ends with status 1."), std::wstring::npos);  // Fechar
  }
}

TEST_F(FileManager, SalvarDisablesItselfAndAbrirNoLongerAsks) {
  all();
  m.setArquivoPadrao(path("a.cfg").c_str());
  std::wstring t = run({L"{dialog press 3}", L"{dialog press 3}", L"{dialog press 4}",
                        file("b.cfg"), L"{dialog ok}"});
  EXPECT_EQ(calls, (std::vector<std::wstring>{L"salvar a.cfg 7", L"abrir b.cfg 7"}));
  EXPECT_EQ(kved::refusedDialogActions(), 1);  // the second Salvar
  EXPECT_NE(t.find(L"control 3 is disabled"), std::wstring::npos) << t;
  EXPECT_EQ(count(t, L"Salvar as alterações?"), 0u);
}

TEST_F(FileManager, OnlyTheActionsWithCallbacksAreEnabled) {
  m.callbackSalvarComo = salvarComo;
  m.setWindowTitle(L"Configuração dos pilares");
  // Escape is Salvar Como here; the dialog stays open until Fechar.
  std::wstring t = run({L"{esc}", file("a.cfg"), L"{dialog ok}"});
  for (const wchar_t* off : {L"5 Button \"&Novo\" disabled", L"3 Button \"&Salvar\" disabled",
                             L"4 Button \"&Abrir\" disabled"})
    EXPECT_NE(t.find(off), std::wstring::npos) << t;
  EXPECT_NE(t.find(L"2 Button \"Salvar &Como\"\n"), std::wstring::npos);
  EXPECT_NE(t.find(L"1 Button \"&Fechar\"\n"), std::wstring::npos);
  EXPECT_NE(t.find(L"caption \"Configuração dos pilares\""), std::wstring::npos);
  EXPECT_EQ(calls, (std::vector<std::wstring>{L"salvarComo a.cfg 7"}));
  EXPECT_NE(t.find(L"ends with status 1."), std::wstring::npos);

  // Without its callback Escape does nothing: the dialog stays until Fechar.
  m.callbackSalvarComo = nullptr;
  m.callbackAbrir = abrir;
  m.setWindowTitle(nullptr);  // the template's caption again
  calls.clear();
  t = run({L"{esc}", L"{dialog ok}"});
  EXPECT_TRUE(calls.empty());
  EXPECT_NE(t.find(L"caption \"Gerenciador de Arquivos\""), std::wstring::npos);
  EXPECT_EQ(kved::refusedDialogActions(), 1);  // the disabled cancel button takes no Escape
  EXPECT_NE(t.find(L"ends with status 1."), std::wstring::npos);
}

TEST_F(FileManager, AbrirAndNovoSetTheFileSalvarWrites) {
  all();
  m.setArquivoPadrao(path("a.cfg").c_str());
  m.flags = KvFileManager::kSalvo;
  // Opened as it stands on disk, the document has nothing to save yet.
  std::wstring t = run({L"{dialog press 4}", file("b.cfg"), L"{dialog press 3}", L"{dialog ok}"});
  EXPECT_EQ(calls, (std::vector<std::wstring>{L"abrir b.cfg 7"}));
  EXPECT_NE(t.find(L"control 3 is disabled"), std::wstring::npos);
  // The client changed it: Salvar writes the opened file, not the one current before.
  m.flags = 0;
  run({L"{dialog press 3}", L"{dialog ok}"});
  EXPECT_EQ(calls.back(), L"salvar b.cfg 7");

  // Novo is told the old file and leaves none: its first Salvar asks for one.
  calls.clear();
  m.flags = 0;
  run({L"{dialog press 5}", L"{msgbox no}", L"{dialog press 3}", file("c.cfg"), L"{dialog ok}"});
  EXPECT_EQ(calls, (std::vector<std::wstring>{L"novo b.cfg 7", L"salvarComo c.cfg 7"}));
}

TEST_F(FileManager, LongPathsAreCut) {
  m.callbackSalvar = [](KvFileManagerArgs* a) {
    calls.push_back(std::to_wstring(std::wcslen(a->arquivo)));
  };
  m.setArquivoPadrao(std::wstring(600, L'x').c_str());
  run({L"{dialog press 3}", L"{dialog ok}"});
  EXPECT_EQ(calls, (std::vector<std::wstring>{L"511"}));
}

TEST_F(FileManager, CopiesOwnTheirTexts) {
  m.setWindowTitle(L"Original");
  {
    KvFileManager copy(m);
    copy.setWindowTitle(L"Copia");
    copy.setNomeCliente(nullptr);
    KvFileManager assigned;
    assigned.setFiltro(L"antes||");
    assigned = copy;
    assigned = assigned;
    assigned.setArquivoPadrao(L"x.cfg");
    copy = m;
    copy.setWindowTitle(L"Outra");
  }
  std::wstring t = run({L"{dialog ok}"});
  EXPECT_NE(t.find(L"caption \"Original\""), std::wstring::npos) << t;
}

}  // namespace

// Loaded, the library stays (it never unlocks itself); at the session's end it takes the
// command group "testedialog" away.
TEST(FileManagerModule, MdiAwareAndRemovesItsGroupAtTheEnd) {
  const std::wstring module = L"" KV_TEST_ROOT "/Support/KvFileManager18.arx";
  ASSERT_EQ(acedRegCmds->addCommand(L"testedialog", L"TESTEDIALOG", nullptr, ACRX_CMD_MODAL, [] {}),
            Acad::eOk);
  ASSERT_TRUE(acrxDynamicLinker->loadModule(module.c_str(), false));
  EXPECT_TRUE(acrxDynamicLinker->isAppMDIAware(L"KvFileManager18.arx"));
  EXPECT_FALSE(acrxDynamicLinker->unloadModule(module.c_str()));
  EXPECT_NE(acedRegCmds->lookupCmd(L"TESTEDIALOG", true), nullptr);
  acrxDynamicLinker->unloadAllModules();
  EXPECT_EQ(acedRegCmds->lookupCmd(L"TESTEDIALOG", true), nullptr);
}
