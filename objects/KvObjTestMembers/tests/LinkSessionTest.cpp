// Linked members in kvhost sessions: the platform's commands (COPY, ERASE, UNDO) keep the link
// lists right, a linked group survives a save and reopening, and a save made from AutoLISP
// outside a command warns once.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "SessionTestSupport.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

using kvsession::runKvhost;

fs::path freshDir(const char* name) {
  const fs::path dir = fs::path(kvwin::stateDir()) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Three plates from above, the first the father of the other two.
const std::string kGroup =
    "KVTESTPLATE\n0,0\n1000,0\nKVTESTPLATE\n0,500\n1000,500\nKVTESTPLATE\n0,1000\n1000,1000\n"
    "KVTESTLINK\n{pick 500,0}\n{pick 500,500}\n{pick 500,1000}\n\n";

std::string drill(const std::string& member, const std::string& at) {
  return "KVTESTDRILL\n{pick " + member + "}\n" + at + "\n\n";
}

// The texts in the output in this order.
void expectInOrder(const std::string& out, std::initializer_list<const char*> texts) {
  std::size_t at = 0;
  for (const char* t : texts) {
    const std::size_t found = out.find(t, at);
    ASSERT_NE(found, std::string::npos) << "missing in order: " << t << "\n" << out;
    at = found + 1;
  }
}

}  // namespace

TEST(LinkSessionTest, CopyEraseAndUndoKeepTheLinkListsRight) {
  const fs::path dir = freshDir("link_commands");
  std::string out;
  ASSERT_EQ(runKvhost(dir,
                      kGroup +
                          // A copy of the father is linked to nothing; the father keeps its own.
                          "COPY\n{pick 500,0}\n\n0,0\n0,2000\n\n" + drill("500,2000", "300,2000") +
                          drill("500,0", "300,0") +
                          // The second copy erased while the first is on a locked layer: the
                          // first drops it and its layer is locked again.
                          "KVTESTLOCK\n{pick 500,500}\nTRANCADA\nERASE\n{pick 500,1000}\n\n" +
                          drill("500,500", "600,500") +
                          "(cdr (assoc 70 (tblsearch \"LAYER\" \"TRANCADA\")))\n" +
                          drill("500,0", "600,0") +
                          // The father erased and brought back: its list comes back too.
                          "ERASE\n{pick 500,0}\n\nUNDO\n1\n" + drill("500,0", "800,0") +
                          drill("500,500", "900,500"),
                      "", out),
            0)
      << out;
  expectInOrder(out,
                {"2 member(s) linked.", "Holes: 1.", "Holes: 1, linked 1, linked 1.",
                 "Layer TRANCADA locked.", "The member cannot be changed.", "Holes: 1, linked 1.",
                 "\n4\n", "Holes: 2, linked 2.", "Holes: 3, linked 3."});
}

TEST(LinkSessionTest, ALinkedGroupSavedAndReopenedStillDrillsTogether) {
  const fs::path dir = freshDir("link_reopened");
  std::string out;
  ASSERT_EQ(runKvhost(dir, kGroup + drill("500,0", "250,0"), "--save group.kvd", out), 0) << out;
  ASSERT_EQ(
      runKvhost(dir,
                "OPEN\ngroup.kvd\n" + drill("500,1000", "750,1000") + drill("500,500", "500,500"),
                "--picture reopened.png", out),
      0)
      << out;
  // Drilled from a copy, the hole reaches the father and the other copy.
  expectInOrder(out, {"Holes: 2, linked 2, linked 2.", "Holes: 3, linked 3, linked 3."});
  EXPECT_TRUE(fs::exists(dir / "reopened.png"));
}

TEST(LinkSessionTest, ASaveFromAutoLispOutsideACommandWarnsOnce) {
  const fs::path dir = freshDir("link_save");
  std::string out;
  ASSERT_EQ(runKvhost(dir,
                      "KVTESTPLATE\n0,0\n1000,0\n(kvtestsave \"lisp.kvd\")\nSAVEAS\nplain.kvd\n"
                      "(command \"SAVEAS\" \"cmd.kvd\")\n",
                      "", out),
            0)
      << out;
  const std::string warning = "um conflito entre \"AUTOSAVE\" e \"KVMORIX\"";
  const std::size_t first = out.find(warning);
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.find(warning, first + 1), std::string::npos) << out;
  EXPECT_LT(first, out.find("Save drawing as: plain.kvd"));
  EXPECT_TRUE(fs::exists(dir / "lisp.kvd"));
  EXPECT_TRUE(fs::exists(dir / "cmd.kvd"));
}
