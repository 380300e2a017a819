// The series association dialog played as a user would, over a table file of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../../tests/TrussTestSupport.h"
#include "ed/Transcript.h"
#include "import/KvAssociaSeries.h"
#include "win/Environment.h"

namespace {

// Gives each test its own support folder, with the dialog files and a small table, and points
// RUVADID2010 at it. The variable must be set before the dialog runs, and TearDown puts the old
// value back before the folder's removal.
class AssociaSeriesTest : public TrussTest {
 protected:
  AssociaSeriesTest() : TrussTest({L"KvObjects18", kTrussModule}, true) {}
  void SetUp() override {
    TrussTest::SetUp();
    raiz =
        std::filesystem::path(::testing::TempDir()) /
        ("assoc-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(raiz);
    std::filesystem::create_directories(raiz / "SUPPORT");
    const std::filesystem::path origem = KV_TEST_ROOT "/Support";
    for (const char* f : {"cypeassoc.dcl", "rezuvid.slb"})
      std::filesystem::copy_file(origem / f, raiz / "SUPPORT" / f);
    antiga = _wgetenv(L"RUVADID2010");
    SetEnvironmentVariableW(L"RUVADID2010", raiz.wstring().c_str());
    // A ?n? line opens the names of kind n, here 1, 36 and 21. They are out of numeric order on
    // purpose of the checks below, which expect the order to be kept.
    escreve("?1?\r\nU\r\n?36?\r\nW\r\n?21?\r\nIPE\r\nHEA\r\n");
  }
  void TearDown() override {
    SetEnvironmentVariableW(L"RUVADID2010", antiga.c_str());
    std::filesystem::remove_all(raiz);
    TrussTest::TearDown();
  }
  void escreve(const std::string& bytes) {
    // Binary mode keeps the CR LF pairs as they are, so files can be compared byte by byte. The
    // temporary stream closes at the end of the statement, before a dialog reads the file.
    std::ofstream(raiz / "SUPPORT" / "CypeAssoc.lst", std::ios::binary) << bytes;
  }
  std::string le(const char* nome = "CypeAssoc.lst") {
    std::ifstream f(raiz / "SUPPORT" / nome, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  // Queues the actions before opening the dialog and clears the transcript, so tem sees just this
  // run. The result is 1 after ok and 0 after cancel.
  int roda(const wchar_t* serie, std::vector<std::wstring> acoes) {
    script(acoes);
    kved::clearTranscript();
    return AssociaSeriesCype(serie);
  }
  static bool tem(const std::wstring& o) {
    return kved::transcript().find(o) != std::wstring::npos;
  }
  std::filesystem::path raiz;
  std::wstring antiga;
};

TEST_F(AssociaSeriesTest, KindsWrapAndTheListFollows) {
  // Rows of perf_pop count from 0, so picking 20 shows kind 21.
  EXPECT_EQ(roda(nullptr, {L"{dialog press bt_prev}",
                           L"{dialog picture " + (raiz / "prev.png").wstring() + L"}",
                           L"{dialog press bt_next}", L"{dialog press bt_next}",
                           L"{dialog pick perf_pop 20}", L"{dialog cancel}"}),
            0);
  const std::wstring t = kved::transcript();
  // Previous from 1 shows kind 36 with its name; next from 36 shows kind 1 again.
  const size_t p36 = t.find(L"txt_perfil = \"I Americano\"");
  ASSERT_NE(p36, std::wstring::npos) << t;
  // Searching on from the previous match checks the order of the names, not just their presence.
  const size_t p1 = t.find(L"txt_perfil = \"[\"", p36);
  EXPECT_NE(p1, std::wstring::npos) << t;
  EXPECT_NE(t.find(L"txt_perfil = \"ILam\"", p1), std::wstring::npos) << t;
  EXPECT_TRUE(std::filesystem::exists(raiz / "prev.png"));
}

TEST_F(AssociaSeriesTest, AddDeleteAndAcceptWriteTheFile) {
  // Kind 21 starts as IPE, HEA. The add with an emptied edit must leave no trace either, and the
  // other kinds come back unchanged in their places.
  EXPECT_EQ(
      roda(nullptr,
           {L"{dialog pick perf_pop 20}", L"{dialog set edt_strassoc ?}", L"{dialog press bt_add}",
            L"{dialog set edt_strassoc IPE}", L"{dialog press bt_add}",
            L"{dialog set edt_strassoc}", L"{dialog press bt_add}", L"{dialog press bt_del}",
            L"{dialog set edt_strassoc W}", L"{dialog press bt_add}",
            L"{dialog pick lst_strings 1}", L"{dialog press bt_del}", L"{dialog ok}"}),
      1);
  EXPECT_TRUE(tem(L"Simbolo ? nao pode ser usado.")) << kved::transcript();
  // "?" and a repeated IPE are not added; delete before a pick took IPE, then W (row 1) went.
  EXPECT_EQ(le(), "?1?\r\nU\r\n?36?\r\nW\r\n?21?\r\nHEA\r\n");
}

TEST_F(AssociaSeriesTest, APickedRowFillsTheEditAndAPastRowDeletesNothing) {
  // Row 1 of kind 21 is HEA. The row stays picked when the kind changes to 1, which is what puts
  // it past the end there.
  EXPECT_EQ(roda(nullptr, {L"{dialog pick perf_pop 20}", L"{dialog pick lst_strings 1}",
                           L"{dialog press bt_add}", L"{dialog pick perf_pop 0}",
                           L"{dialog press bt_del}", L"{dialog ok}"}),
            1);
  EXPECT_TRUE(tem(L"edt_strassoc = \"HEA\"")) << kved::transcript();
  // The edit's shared text changes only when the user types: Add added nothing; row 1 is past
  // kind 1's one name, so Delete there removed nothing.
  EXPECT_EQ(le(), "?1?\r\nU\r\n?36?\r\nW\r\n?21?\r\nIPE\r\nHEA\r\n");
}

TEST_F(AssociaSeriesTest, CancelLeavesTheFileAndASeriesFromAReaderIsOffered) {
  const std::string antes = le();
  EXPECT_EQ(
      roda(nullptr, {L"{dialog set edt_strassoc X}", L"{dialog press bt_add}", L"{dialog cancel}"}),
      0);
  EXPECT_EQ(le(), antes);

  // The name passed in can be added without typing, and it goes to kind 1, the one shown at the
  // start.
  EXPECT_EQ(roda(L"HEB", {L"{dialog press bt_add}", L"{dialog ok}"}), 1);
  EXPECT_TRUE(tem(L"   HEB\"")) << kved::transcript();
  EXPECT_EQ(le(), "?1?\r\nU\r\nHEB\r\n?36?\r\nW\r\n?21?\r\nIPE\r\nHEA\r\n");
}

TEST_F(AssociaSeriesTest, CommandsOpenTheirProgramsTables) {
  script({L"{dialog set edt_strassoc RHS}", L"{dialog press bt_add}", L"{dialog ok}"});
  kved::runCommandLine(L"(c:strapassoc)");
  // This table did not exist before: accepting creates it, with just the kind that has a name.
  EXPECT_EQ(le("StrapAssoc.lst"), "?1?\r\nRHS\r\n");
  script({L"{dialog cancel}"});
  kved::runCommandLine(L"(c:autometalassoc)");
  // Cancelling must not create an empty table.
  EXPECT_FALSE(std::filesystem::exists(raiz / "SUPPORT" / "AutoMetalAssoc.lst"));
  script({L"{dialog press bt_next}", L"{dialog set edt_strassoc UPE}", L"{dialog press bt_add}",
          L"{dialog ok}"});
  kved::runCommandLine(L"(c:cypecadassoc)");
  // Next from kind 1 leads to kind 2. Having no entry yet, it is written after the existing ones,
  // not sorted in among them.
  EXPECT_EQ(le(), "?1?\r\nU\r\n?36?\r\nW\r\n?21?\r\nIPE\r\nHEA\r\n?2?\r\nUPE\r\n");

  // Without its dialog file the call returns 5100 and prints a message.
  std::filesystem::remove(raiz / "SUPPORT" / "cypeassoc.dcl");
  kved::clearTranscript();
  EXPECT_EQ(AssociaSeriesStrap(nullptr), 5100);
  EXPECT_TRUE(tem(L"\nNão foi possível localizar DCL cype_assoc"));
}

}  // namespace
