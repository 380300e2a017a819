// Finding a module's file from the names the suite asks for it by.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "rx/rx.h"
#include "win/Codepage.h"
#include "win/Environment.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::wstring> gLoaderMessages;
void collectLoaderMessage(const ACHAR* line) { gLoaderMessages.push_back(line); }

// A root of its own, with a few module files and an alias table.
class ModuleNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const wchar_t* old = _wgetenv(L"RUVADID2010");
    oldRoot_ = old ? old : L"";
    // One folder per test: ctest runs the tests of this binary in parallel processes.
    root_ = fs::path(kvwin::stateDir()) / "scratch" /
            (std::string("module-names-") +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    for (const char* file : {"Support/KvAlpha.arx", "Prototipo/KvProto18.arx",
                             "Elevacao/Elevacao18.arx", "Outside/KvOutside.arx"}) {
      fs::create_directories((root_ / file).parent_path());
      std::ofstream(root_ / file) << "module";
    }
    std::ofstream(root_ / "Support/ModuleAliases.txt", std::ios::binary)
        << "; aliases\r\n"
           "# another comment\r\n"
           "\r\n"
           "REZUVID.ARX = KvAlpha\r\n"
           "\\SUPPORT\\COMMANDS = KvAlpha.arx\r\n"
           "Zozaze\\ligMom1\\ligMom1_18.arx = Elevacao\\Elevacao18\r\n"
           "  navegador   =   kvproto18  \r\n"
           "a line without the sign\r\n"
           "Ghost = NotThere\r\n";
    _wputenv_s(L"RUVADID2010", kvwin::fromUtf8(root_.string()).c_str());
    gLoaderMessages.clear();
    oldSink_ = kvrx::setMessageSink(&collectLoaderMessage);
  }
  void TearDown() override {
    kvrx::setMessageSink(oldSink_);
    _wputenv_s(L"RUVADID2010", oldRoot_.c_str());
  }
  std::wstring rootW() const { return kvwin::fromUtf8(root_.string()); }

  fs::path root_;
  std::wstring oldRoot_;
  kvrx::MessageSink oldSink_ = nullptr;
};

}  // namespace

TEST_F(ModuleNamesTest, NamesLeadToTheirFiles) {
  struct Case {
    std::wstring name;
    const char* file;  // under the root; null: not found
  } cases[] = {
      // The name as a path, then the module folders, each with and without the suffix.
      {L"KvAlpha", "Support/KvAlpha.arx"},
      {L"kvALPHA.ARX", "Support/KvAlpha.arx"},
      {L"\\support\\KVALPHA", "Support/KvAlpha.arx"},
      {rootW() + L"\\SUPPORT\\kvalpha.arx", "Support/KvAlpha.arx"},
      {rootW() + L"/Outside/kvoutside", "Outside/KvOutside.arx"},
      {L"kvproto18", "Prototipo/KvProto18.arx"},
      {L"C:\\Somewhere\\KvProto18.ARX", "Prototipo/KvProto18.arx"},
      // Aliases: by the whole name or by its file name, case- and suffix-blind.
      {L"Rezuvid", "Support/KvAlpha.arx"},
      {L"rezuvid.arx", "Support/KvAlpha.arx"},
      {rootW() + L"\\SUPPORT\\REZUVID.ARX", "Support/KvAlpha.arx"},
      {L"\\SUPPORT\\COMMANDS", "Support/KvAlpha.arx"},
      {rootW() + L"\\support\\commands.arx", "Support/KvAlpha.arx"},
      {L"ZOZAZE\\LIGMOM1\\LIGMOM1_18", "Elevacao/Elevacao18.arx"},
      {L"Navegador", "Prototipo/KvProto18.arx"},
      // A path alias is not a bare name; unknown names and an alias to nothing.
      {L"COMMANDS", nullptr},
      {L"NoSuchModule", nullptr},
      {L"Ghost", nullptr},
      {L"", nullptr},
      {L"KvOutside", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kvwin::toUtf8(c.name));
    std::string found = kvrx::resolveModule(c.name.c_str());
    if (!c.file) {
      EXPECT_EQ(found, "");
    } else {
      ASSERT_NE(found, "");
      EXPECT_TRUE(fs::equivalent(found, root_ / c.file)) << found;
    }
  }
  EXPECT_EQ(kvrx::resolveModule(nullptr), "");
}

TEST_F(ModuleNamesTest, BadAliasLinesAreTold) {
  EXPECT_EQ(kvrx::resolveModule(L"NoSuchModule"), "");
  bool malformed = false;
  for (const std::wstring& m : gLoaderMessages)
    malformed = malformed || (m.find(L"ModuleAliases.txt:8:") != std::wstring::npos);
  EXPECT_TRUE(malformed);

  gLoaderMessages.clear();
  EXPECT_EQ(kvrx::resolveModule(L"ghost.arx"), "");
  ASSERT_FALSE(gLoaderMessages.empty());
  EXPECT_NE(gLoaderMessages.back().find(L"NotThere"), std::wstring::npos);
}

TEST_F(ModuleNamesTest, WithoutAnAliasTableOnlyFilesCount) {
  fs::remove(root_ / "Support/ModuleAliases.txt");
  EXPECT_EQ(kvrx::resolveModule(L"Rezuvid"), "");
  EXPECT_NE(kvrx::resolveModule(L"KvAlpha"), "");
  EXPECT_TRUE(gLoaderMessages.empty());
}
