// The configurator run in-process on a registry file and drives of each test's own: what it
// writes to the registry and the start files, its dialogs and message boxes, and its failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "KvAcadConfig.h"
#include "KvDemandLoad.h"
#include "PosInstala.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Transcript.h"
#include "win/Codepage.h"
#include "win/Environment.h"
#include "win/Process.h"
#include "win/Paths.h"
#include "win/Registry.h"
#include "win/Windows.h"

namespace {

using kvwin::Registry;
constexpr auto kUser = Registry::Root::CurrentUser;
constexpr auto kMachine = Registry::Root::LocalMachine;
// The same text as kAcadKey in PosInstala.cpp, which is local to that file; the two have to stay
// equal.
const std::wstring kAcad = L"SOFTWARE\\Autodesk\\AutoCAD\\";
const std::wstring kProduct2010 = L"ACAD-8001:409", kProduct2012 = L"ACAD-A001:409";

// Opened in binary mode so that line ends are compared as \r\n. A file that cannot be opened gives
// an empty string, not an error.
std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sets up a registry file and a folder tree, lets run() start the program on them, and leaves the
// tests to compare registry, files and transcript. A test may call run() several times: registry
// and files carry over from one run to the next, and so does the transcript unless the test clears
// it.
class PosInstala : public ::testing::Test {
 protected:
  void SetUp() override {
    // KVHOST_STATE must be set in the environment, since a std::string cannot be assigned from a
    // null pointer.
    state_ = std::getenv("KVHOST_STATE");
    registryFile_ = state_ + "/registry.txt";
    kvwin::setRegistryFile(registryFile_);
    kved::resetDialogSession();
    kved::clearInput();
    kved::clearTranscript();
    kvwin::clearWindowEvents();
  }
  void TearDown() override {
    // A test may have closed one of these windows already, so the result is not looked at.
    for (HWND w : windows_) DestroyWindow(w);
    kved::clearInput();
    kvwin::setRegistryFile("");
  }

  // A release installed at C:\AutoCAD <year> with one profile whose support path is given.
  void install(const std::wstring& release, const std::wstring& product, int year,
               const std::wstring& supportPath = L"C:\\AutoCAD\\support") {
    // CurVer and AcadLocation together make the release count as installed. With CurVer alone it
    // would still be treated in the registry, but it would have no folder for start files.
    Registry::setString(kUser, kAcad + release, L"CurVer", product);
    Registry::setString(kMachine, kAcad + release + L"\\" + product, L"AcadLocation",
                        L"C:\\AutoCAD " + std::to_wstring(year));
    Registry::setString(kUser, kAcad + release + L"\\" + product + L"\\Profiles\\Perfil\\General",
                        L"ACAD", supportPath);
    // The program's start files go into this Support folder, so it has to exist before the run.
    std::filesystem::create_directories(drive("C:\\AutoCAD " + std::to_string(year) + "\\Support"));
  }
  void suite(const std::wstring& root = L"D:\\Suite") {
    // The value LeRoot reads. Without this call a run stops there with kNaoExecutado.
    Registry::setString(kMachine, L"SOFTWARE\\Borvane\\KV_MorIX2010", L"RUVADID2010", root);
  }
  // Turns a Windows path into the host's path, which std::filesystem and the file streams need.
  static std::string drive(const std::string& windowsPath) {
    return kvwin::hostPath(kvwin::fromUtf8(windowsPath));
  }
  std::wstring apps(const std::wstring& release, const std::wstring& product) const {
    return kAcad + release + L"\\" + product + L"\\Applications";
  }
  HWND window(const wchar_t* title) {
    kvmfc::registerControlClasses();
    // A popup without a parent is a top-level window, the kind EnumWindows visits, so the
    // program's search can meet it by its title.
    HWND w = CreateWindowExW(0, L"Static", title, WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                             nullptr, nullptr, nullptr);
    windows_.push_back(w);
    return w;
  }
  // Runs the program with that command line and those answers; its exit code.
  int run(const std::wstring& arguments = L"", std::initializer_list<const wchar_t*> answers = {}) {
    // The answers are queued before the program starts, in the order its dialogs and boxes will
    // take them. Input a test has pushed earlier comes first.
    for (const wchar_t* a : answers) kved::pushInput(a);
    kvwin::setCommandLine(L"PosInstala.exe " + arguments);
    // A new object for each run, so that no product key, location or result is left from the run
    // before.
    CPosInstalaApp app;
    const int code = kvmfc::runApplication();
    // Answers the run did not use would otherwise be taken by the next one.
    kved::clearInput();
    return code;
  }
  std::wstring transcript() const { return kved::transcript(); }
  // Searches everything said since the last clearTranscript, so a check that something was not
  // said needs the transcript cleared after any earlier run that did say it.
  bool said(const std::wstring& text) const {
    return transcript().find(text) != std::wstring::npos;
  }

  std::string state_, registryFile_;
  std::vector<HWND> windows_;
};

TEST_F(PosInstala, WritesTheThirtyTwoEntriesOfTheTableIntoTheOneRelease) {
  install(L"R18.2", kProduct2012, 2012);
  suite();
  ASSERT_EQ(run(), 0) << kvwin::toUtf8(transcript());
  EXPECT_TRUE(said(L"[KV_MorIX] Instalação concluida com sucesso. Clique em Ok para continuar."));
  const std::wstring a = apps(L"R18.2", kProduct2012);
  // Compares the registry with the program's own count; the next line fixes that count at 32,
  // because this check alone would still pass if the table lost an entry.
  EXPECT_EQ(static_cast<int>(Registry::subKeys(kMachine, a).size()), KvDemandLoadEntryCount());
  EXPECT_EQ(KvDemandLoadEntryCount(), 32);
  const std::wstring rez = a + L"\\KV__REZUVID";
  EXPECT_EQ(Registry::getDword(kMachine, rez, L"LOADCTRLS"), 12u);
  EXPECT_EQ(Registry::getString(kMachine, rez, L"Loader"), L"D:\\Suite\\SUPPORT\\REZUVID18.arx");
  EXPECT_EQ(Registry::getString(kMachine, rez + L"\\Name", L"KV__REZUVID"), L"KV__REZUVID");
  EXPECT_EQ(Registry::getString(kMachine, rez + L"\\Group", L"KV__REZUVID"), L"KV__REZUVID");
  // An entry without commands must not get an empty Commands key.
  EXPECT_FALSE(Registry::keyExists(kMachine, rez + L"\\Commands"));
  EXPECT_EQ(Registry::getDword(kMachine, a + L"\\KV__INIT", L"LOADCTRLS"), 2u);
  EXPECT_EQ(Registry::getString(kMachine, a + L"\\KV__INIT", L"Loader"),
            L"D:\\Suite\\SUPPORT\\KVINIT18.arx");
  EXPECT_EQ(Registry::getString(kMachine, a + L"\\KV__APOIOS_LIGMOM1", L"Loader"),
            L"D:\\Suite\\APOIOS\\LIGMOM1\\LIGMOM1_18.arx");
  EXPECT_EQ(Registry::getDword(kMachine, a + L"\\KV_SIMETRIA", L"LOADCTRLS"), 13u);
  EXPECT_EQ(Registry::valueNames(kMachine, a + L"\\KV__PERFIS\\Commands").size(), 29u);
  // Value name and data differ here, LAJE and LAGE, so this would show the two being swapped. An
  // entry like ESCALA, with the same text in both, would not.
  EXPECT_EQ(Registry::getString(kMachine, a + L"\\KV_LAJESIMBOLO\\Commands", L"LAJE"), L"LAGE");
  EXPECT_EQ(Registry::getString(kMachine, a + L"\\KV_LAJESIMBOLO\\Commands", L"LAJE_CONFIG"),
            L"LAGE_CONFIG");
  EXPECT_EQ(Registry::getString(kMachine, a + L"\\KV__ESCALA\\Commands", L"ESCALA"), L"ESCALA");
  // The other releases are not there: nothing is made for them.
  EXPECT_FALSE(Registry::keyExists(kMachine, kAcad + L"R18.0"));
  // The suite's folder is the root plus "\Support", put after the user's own path with one
  // semicolon.
  EXPECT_EQ(Registry::getString(
                kUser, kAcad + L"R18.2\\" + kProduct2012 + L"\\Profiles\\Perfil\\General", L"ACAD"),
            L"C:\\AutoCAD\\support;D:\\Suite\\Support");

  // Again: the same registry to the byte; then uninstalling takes the 32 entries away and
  // leaves another application's.
  const std::string once = bytesOf(registryFile_);
  // The second run finds its folder in the support path and writes the same entries again, so the
  // file must not differ in a single byte.
  ASSERT_EQ(run(), 0);
  EXPECT_EQ(bytesOf(registryFile_), once);
  // Added only after the byte comparison, which it would upset. It stands for another
  // application's entry that uninstalling must not touch.
  Registry::setDword(kMachine, a + L"\\OUTRO", L"LOADCTRLS", 4);
  Registry::setString(kMachine, a + L"\\OUTRO\\Commands", L"OUTRO", L"OUTRO");
  // The two installs above both said "concluida", which would make the check after uninstalling
  // fail.
  kved::clearTranscript();
  ASSERT_EQ(run(L"/UNINSTALL"), 0);
  EXPECT_FALSE(said(L"concluida"));
  // One comparison for two rules: all 32 entries are gone and OUTRO is still there.
  EXPECT_EQ(Registry::subKeys(kMachine, a), std::vector<std::wstring>{L"OUTRO"});
  EXPECT_TRUE(Registry::keyExists(kMachine, a + L"\\OUTRO\\Commands"));
  EXPECT_EQ(Registry::getString(
                kUser, kAcad + L"R18.2\\" + kProduct2012 + L"\\Profiles\\Perfil\\General", L"ACAD"),
            L"C:\\AutoCAD\\support");
}

TEST_F(PosInstala, AProductLeftWithoutItsFolderGetsPathAndEntriesButNoStartFile) {
  // R18.0 left behind with a profile, R18.1 with no profiles at all, R18.2 installed.
  Registry::setString(kUser, kAcad + L"R18.0", L"CurVer", kProduct2010);
  Registry::setString(kUser, kAcad + L"R18.0\\" + kProduct2010 + L"\\Profiles\\P\\General", L"ACAD",
                      L"");
  // Only CurVer is set: no profile and no AcadLocation. The entries under Applications are
  // expected all the same.
  Registry::setString(kUser, kAcad + L"R18.1", L"CurVer", L"ACAD-9001:409");
  install(L"R18.2", kProduct2012, 2012);
  suite();
  // Only R18.2 has a location, so one release counts as installed and no selection dialog opens.
  // The other two keep their product keys and are treated as well.
  ASSERT_EQ(run(L"/silent"), 0) << kvwin::toUtf8(transcript());
  EXPECT_EQ(Registry::getString(
                kUser, kAcad + L"R18.0\\" + kProduct2010 + L"\\Profiles\\P\\General", L"ACAD"),
            L"D:\\Suite\\Support");
  EXPECT_TRUE(Registry::keyExists(kMachine, apps(L"R18.0", kProduct2010) + L"\\KV__INIT"));
  EXPECT_TRUE(Registry::keyExists(kMachine, apps(L"R18.1", L"ACAD-9001:409") + L"\\KV__INIT"));
  // The release without profiles does not stop the ones after it.
  EXPECT_EQ(Registry::getString(
                kUser, kAcad + L"R18.2\\" + kProduct2012 + L"\\Profiles\\Perfil\\General", L"ACAD"),
            L"C:\\AutoCAD\\support;D:\\Suite\\Support");
  EXPECT_TRUE(std::filesystem::exists(drive("C:\\AutoCAD 2012\\Support\\acad2012doc.lsp")));
  // The start-file step must not create the folder of a release that has no location.
  EXPECT_FALSE(std::filesystem::exists(drive("C:\\AutoCAD 2010")));
}

// Folders are compared whole: "D:\Suite\Support2" and "D:\Suite\Support\Fonts" begin like the
// suite's folder but are not it, so it is still added after them. Case and a closing backslash
// make no difference. Removing takes out every copy, so "D:\Suite\Support;C:\A;D:\Suite\Support"
// becomes "C:\A".
TEST_F(PosInstala, SupportPathComparesWholeFoldersWithoutRegardToCase) {
  const CString root = L"D:\\Suite\\Support";
  struct Case {
    const wchar_t* path;
    // TRUE adds the folder to the path, FALSE takes it out.
    BOOL install;
    // The expected return value: whether the path has to be written back.
    bool changes;
    const wchar_t* result;
  } cases[] = {
      {L"C:\\A", TRUE, true, L"C:\\A;D:\\Suite\\Support"},
      {L"", TRUE, true, L"D:\\Suite\\Support"},
      {L"C:\\A;", TRUE, true, L"C:\\A;D:\\Suite\\Support"},
      {L"C:\\A;D:\\SUITE\\SUPPORT", TRUE, false, L""},
      {L"C:\\A;d:\\suite\\support\\", TRUE, false, L""},
      {L"D:\\Suite\\Support2;D:\\Suite\\Support\\Fonts", TRUE, true,
       L"D:\\Suite\\Support2;D:\\Suite\\Support\\Fonts;D:\\Suite\\Support"},
      {L"C:\\A;D:\\Suite\\Support;C:\\B", FALSE, true, L"C:\\A;C:\\B"},
      {L"C:\\A;D:\\SUITE\\Support", FALSE, true, L"C:\\A"},
      {L"D:\\Suite\\Support;C:\\A;D:\\Suite\\Support", FALSE, true, L"C:\\A"},
      {L"D:\\Suite\\Support2;C:\\A", FALSE, false, L""},
  };
  for (const Case& c : cases) {
    CString result;
    EXPECT_EQ(KvAtualizaSupportPath(c.path, root, c.install, result), c.changes) << c.path;
    // The result is compared only where a change is reported; in the other rows that column is not
    // read.
    if (c.changes) {
      EXPECT_EQ(result.str(), c.result) << c.path;
    }
  }
}

TEST_F(PosInstala, StartFilesGetOneLoadLineAndLoseTheOldOnes) {
  install(L"R18.1", L"ACAD-9001:409", 2011);
  suite();
  const std::string doc = drive("C:\\AutoCAD 2011\\Support\\acad2011doc.lsp");
  const std::string plain = drive("C:\\AutoCAD 2011\\Support\\acad2011.lsp");
  // The old load line is in capitals, so it is found only if case is ignored; the lines around it
  // must stay as they are.
  std::ofstream(doc, std::ios::binary) << "(setq x 1)\r\n(LOAD \"KV_MORIX.LSP\")\r\n(princ)\r\n";
  // A comment that merely names KV_MorIX is enough for the line to be removed.
  std::ofstream(plain, std::ios::binary) << "(setq y 2)\r\n;; Kv_MorIX antigo\r\n";
  // The two lines that stay, then a blank line, the comment and the load line, each ended by \r\n.
  const std::string expected =
      "(setq x 1)\r\n(princ)\r\n\r\n;; Carrega menu do KV_MorIX e os aplicativos da suite em "
      "cada desenho\r\n(load \"kv_morix.lsp\" \"\")\r\n";
  ASSERT_EQ(run(), 0) << kvwin::toUtf8(transcript());
  EXPECT_EQ(bytesOf(doc), expected);
  // The plain start file only loses its old line; the new load line goes into the doc file alone.
  EXPECT_EQ(bytesOf(plain), "(setq y 2)\r\n");
  ASSERT_EQ(run(L"-silent"), 0);
  // A second install takes its lines out and adds them again without piling up blank lines.
  EXPECT_EQ(bytesOf(doc), expected);
  // Uninstalling removes the lines and never makes a file that is not there.
  std::filesystem::remove(plain);
  ASSERT_EQ(run(L"-Uninstall"), 0);
  // The blank line that came before the comment stays after uninstalling.
  EXPECT_EQ(bytesOf(doc), "(setq x 1)\r\n(princ)\r\n\r\n");
  EXPECT_FALSE(std::filesystem::exists(plain));
  std::filesystem::remove(doc);
  ASSERT_EQ(run(L"/uninstall"), 0);
  EXPECT_FALSE(std::filesystem::exists(doc));
  // Installing does create the doc file when it is missing, and the blank line then comes first.
  ASSERT_EQ(run(L"/silent"), 0);
  EXPECT_EQ(bytesOf(doc),
            "\r\n;; Carrega menu do KV_MorIX e os aplicativos da suite em cada desenho\r\n(load "
            "\"kv_morix.lsp\" \"\")\r\n");
  // No file with ".kvnovo" in its name may be left in the folder after all these runs.
  for (const auto& e :
       std::filesystem::directory_iterator(std::filesystem::path(doc).parent_path()))
    EXPECT_EQ(e.path().string().find(".kvnovo"), std::string::npos);
}

TEST_F(PosInstala, AStartFileThatCannotBeWrittenIsListedAndKept) {
  install(L"R18.0", kProduct2010, 2010);
  suite();
  const std::string doc = drive("C:\\AutoCAD 2010\\Support\\acad2010doc.lsp");
  std::ofstream(doc, std::ios::binary) << "(setq x 1)\r\n";
  ::chmod(doc.c_str(), 0444);
  // The plain start file is a folder: it cannot be read.
  std::filesystem::create_directories(drive("C:\\AutoCAD 2010\\Support\\acad2010.lsp"));
  // No registry change fails here, so kFalhas comes from the count of failed files alone.
  EXPECT_EQ(run(), CPosInstalaApp::kFalhas);
  // The file must keep its old content in full, not be emptied or half written.
  EXPECT_EQ(bytesOf(doc), "(setq x 1)\r\n");
  EXPECT_TRUE(said(L"[KV_MorIX] Não foi possível abrir o(s) seguinte(s) arquivo(s):"));
  // A file that cannot be written is listed with the mode Escrita, one that cannot be read with
  // Leitura; the two entries are laid out differently.
  EXPECT_TRUE(said(L"Arquivo: C:\\AutoCAD 2010\\Support\\acad2010doc.lsp\nErro: "));
  EXPECT_TRUE(said(L"Access is denied.\nModo: Escrita"));
  EXPECT_TRUE(said(L"acad2010.lsp: Access is denied.\nModo: Leitura"));
  EXPECT_FALSE(said(L"concluida"));
  // The demand-load entries are written all the same.
  EXPECT_TRUE(Registry::keyExists(kMachine, apps(L"R18.0", kProduct2010) + L"\\KV__INIT"));
}

TEST_F(PosInstala, RegistryFailuresAreShownAndTheRunDoesNotSucceed) {
  // The set-up writes to the registry itself, so it has to come before the write bits are taken
  // away.
  install(L"R18.0", kProduct2010, 2010);
  suite();
  // A registry file without write bits refuses every change.
  ::chmod(registryFile_.c_str(), 0444);
  // EXPECT and not ASSERT: an ASSERT that failed would leave the test before the write bits are
  // given back.
  EXPECT_EQ(run(), CPosInstalaApp::kFalhas);
  ::chmod(registryFile_.c_str(), 0644);
  EXPECT_TRUE(said(L"[KV_MorIX] Não foi possível alterar o registro do Windows:"));
  // A failure on a value names the value, here ACAD; one on a key, as in the next check, shows "(a
  // própria chave)" because its value name is empty.
  EXPECT_TRUE(said(L"Chave: HKEY_CURRENT_USER\\SOFTWARE\\Autodesk\\AutoCAD\\R18.0\\" +
                   kProduct2010 +
                   L"\\Profiles\\Perfil\\General\nValor: ACAD\nErro: The configuration registry "
                   L"key could not be written."));
  EXPECT_TRUE(said(L"Chave: HKEY_LOCAL_MACHINE\\SOFTWARE\\Autodesk\\AutoCAD\\R18.0\\" +
                   kProduct2010 + L"\\Applications\\KV__OBJECTS\nValor: (a própria chave)"));
  EXPECT_FALSE(said(L"concluida"));
}

TEST_F(PosInstala, EndsWithAMessageWhenAutoCadOrTheSuiteIsMissing) {
  // The suite is there, so the missing AutoCAD is the only reason for the run to end.
  suite();
  EXPECT_EQ(run(), CPosInstalaApp::kNaoExecutado);
  // These boxes carry the application's name, PosInstala, because AfxMessageBox is used; the ones
  // titled KV_MorIX pass their title themselves.
  EXPECT_TRUE(
      said(L"[PosInstala] Não foi encontrada nenhuma instalação do AutoCAD compativel com "
           L"esta instalação do KV_MorIX.\nVocê poderá retomar"));
  // Now the other way round: one release is installed, so the run gets past the choice and stops
  // at LeRoot.
  kvwin::Registry::deleteTree(kMachine, L"SOFTWARE\\Borvane");
  install(L"R18.0", kProduct2010, 2010, L"C:\\A");
  // Taken after the set-up, so that any difference later on comes from the run.
  const std::string before = bytesOf(registryFile_);
  kved::clearTranscript();
  EXPECT_EQ(run(), CPosInstalaApp::kNaoExecutado);
  EXPECT_TRUE(
      said(L"[PosInstala] KV_MorIX não encontrado.Verifique a Instalação. Contate Borvane."));
  // LeRoot runs before the first step that writes, so a missing suite leaves registry and start
  // files as they were.
  EXPECT_EQ(bytesOf(registryFile_), before);
  EXPECT_FALSE(std::filesystem::exists(drive("C:\\AutoCAD 2010\\Support\\acad2010doc.lsp")));
}

TEST_F(PosInstala, ChoosesAmongTheInstalledReleases) {
  install(L"R18.0", kProduct2010, 2010);
  install(L"R18.2", kProduct2012, 2012);
  suite();
  // Nothing ticked is refused; 2011 is not installed and cannot be ticked; 2010 unticked is left
  // alone.
  EXPECT_EQ(run(L"", {L"{dialog set 1022 0}", L"{dialog set 1024 0}", L"{dialog ok}",
                      L"{dialog set 1023 1}", L"{dialog set 1024 1}", L"{dialog ok}"}),
            0)
      << kvwin::toUtf8(transcript());
  EXPECT_TRUE(
      said(L"1022 Button \"AutoCAD 2010\" value 1\n  1023 Button \"AutoCAD 2011\" value 0 "
           L"disabled\n  1024 Button \"AutoCAD 2012\" value 1\n"));
  EXPECT_TRUE(said(L"[KV_MorIX] Você deve selecionar pelo menos uma instalação do AutoCAD"));
  EXPECT_TRUE(said(L"refused"));
  // Unticking 2010 emptied its product key and location, so it gets no entries, no change of the
  // support path and no start file.
  EXPECT_FALSE(Registry::keyExists(kMachine, apps(L"R18.0", kProduct2010)));
  EXPECT_TRUE(Registry::keyExists(kMachine, apps(L"R18.2", kProduct2012) + L"\\KV__INIT"));
  EXPECT_EQ(Registry::getString(
                kUser, kAcad + L"R18.0\\" + kProduct2010 + L"\\Profiles\\Perfil\\General", L"ACAD"),
            L"C:\\AutoCAD\\support");
  EXPECT_FALSE(std::filesystem::exists(drive("C:\\AutoCAD 2010\\Support\\acad2010doc.lsp")));

  // Cancel asks first: No keeps the dialog, Yes ends the run with nothing changed.
  kved::clearTranscript();
  // The first Cancel is answered No and the dialog stays open; the second is answered Yes and
  // closes it.
  EXPECT_EQ(run(L"", {L"{dialog cancel}", L"{msgbox no}", L"{dialog cancel}", L"{msgbox yes}"}),
            CPosInstalaApp::kNaoExecutado);
  EXPECT_TRUE(said(L"Tem certeza que deseja cancelar? (yes no)\n  {msgbox no}"));
  // Status 2 is IDCANCEL, which EscolheReleases turns into the end of the run.
  EXPECT_TRUE(said(L"Dialog IDD_139 ends with status 2."));
  EXPECT_FALSE(Registry::keyExists(kMachine, apps(L"R18.0", kProduct2010)));
}

TEST_F(PosInstala, AsksToCloseTheOpenAutoCadWindowsFirst) {
  install(L"R18.0", kProduct2010, 2010);
  suite();
  // Begins with "AutoCAD" too, but must be left out of the list; the check for one entry below
  // depends on it.
  window(L"AutoCAD Text Window - Drawing1.dwg");
  HWND acad = window(L"AutoCAD 2011 - [Drawing1.dwg]");
  wchar_t handle[32];
  // Built with the same format as in Preenche, since the list line is picked by its full text.
  std::swprintf(handle, 32, L"0x%08x", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(acad)));
  // The list shows each window with its handle; Repetir with AutoCAD open beeps, flashes and
  // stays; closed, the run goes on.
  const std::wstring entry = L"AutoCAD 2011 - [Drawing1.dwg], Handle: " + std::wstring(handle);
  // Pushed before run() adds its own answers, so the line is picked while the window is still
  // open.
  kved::pushInput(L"{dialog pick 1023 \"" + entry + L"\"}");
  EXPECT_EQ(run(L"/silent",
                {L"{dialog ok}", L"{window close AutoCAD 2011 - [Drawing1.dwg]}", L"{dialog ok}"}),
            0)
      << kvwin::toUtf8(transcript());
  EXPECT_TRUE(said(L"1023 ListBox \"\" entries 1\n"));
  // Nothing refused means that the picked line was in the list with exactly this title and handle.
  EXPECT_FALSE(said(L"refused"));
  // The whole list is compared: one beep and one flash, from the first OK only. 64 is
  // MB_ICONINFORMATION.
  EXPECT_EQ(kvwin::windowEvents(),
            (std::vector<std::wstring>{L"MessageBeep 64",
                                       L"FlashWindow Feche o(s) seguinte(s) programa(s)"}));
  EXPECT_TRUE(said(L"Dialog IDD_103 ends with status 1."));
  EXPECT_FALSE(said(L"concluida"));
  EXPECT_TRUE(Registry::keyExists(kMachine, apps(L"R18.0", kProduct2010) + L"\\KV__INIT"));

  // Ignorar goes on with AutoCAD open; Cancel and Yes end the run.
  window(L"AutoCAD 2010");
  // The window stays open, yet the run ends with 0, because Ignorar closes the dialog without
  // searching again.
  EXPECT_EQ(run(L"-silent", {L"{dialog press Ignorar}"}), 0);
  // The same window brings the dialog up once more; here FechaAcad returns false and the run ends
  // before it reads any release.
  EXPECT_EQ(run(L"-silent", {L"{esc}", L"{msgbox yes}"}), CPosInstalaApp::kNaoExecutado);
}

}  // namespace
