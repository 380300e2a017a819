// The file and colour dialogs answered by the script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ed/CommandLine.h"
#include "ed/HostDialogs.h"
#include "ed/Transcript.h"

namespace {

class HostDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kved::clearInput();
    kved::clearTranscript();
  }
  static void feed(const std::vector<std::wstring>& lines) {
    for (const auto& l : lines) kved::pushInput(l);
  }
};

TEST_F(HostDialogsTest, FileDialogTakesAFileAnswerOrCancels) {
  struct Case {
    std::vector<std::wstring> answers;
    const wchar_t* def;
    int rc;
    const wchar_t* path;
  } cases[] = {
      {{L"{file C:\\kv\\a.txt}"}, L"", RTNORM, L"C:\\kv\\a.txt"},
      {{L"{file b}"}, L"", RTNORM, L"b.txt"},  // the extension added
      {{L"c.lst"}, L"", RTNORM, L"c.lst"},     // a typed path
      {{L""}, L"default", RTNORM, L"default.txt"},
      {{L"", L"{file d.txt}"}, L"", RTNORM, L"d.txt"},  // Enter without a default asks again
      {{L"{file}"}, L"x", RTCAN, nullptr},
      {{L"{esc}"}, L"x", RTCAN, nullptr},
      {{}, L"x", RTCAN, nullptr},
  };
  for (const Case& c : cases) {
    feed(c.answers);
    resbuf result{};
    int rc = acedGetFileD(L"Lista", c.def, L"txt", 0, &result);
    EXPECT_EQ(rc, c.rc);
    if (c.path) {
      ASSERT_EQ(result.restype, RTSTR);
      EXPECT_STREQ(result.resval.rstring, c.path);
      std::free(result.resval.rstring);
    }
    EXPECT_EQ(kved::pendingInput(), 0u);
  }
  EXPECT_EQ(acedGetFileD(L"t", nullptr, nullptr, 0, nullptr), RTERROR);
}

TEST_F(HostDialogsTest, ColourDialogTakesNumbersAndNames) {
  struct Case {
    std::vector<std::wstring> answers;
    bool meta;
    bool ok;
    int colour;
  } cases[] = {
      {{L"3"}, true, true, 3},
      {{L"Blue"}, true, true, 5},
      {{L"bylayer"}, true, true, 256},
      {{L"byblock", L"0", L"7"}, false, true, 7},  // no meta colours here
      {{L"300", L"abc", L"2"}, true, true, 2},
      {{L""}, true, true, 1},  // Enter keeps the colour given
      {{L"{esc}"}, true, false, 1},
      {{}, true, false, 1},
  };
  for (const Case& c : cases) {
    feed(c.answers);
    int colour = 1;
    EXPECT_EQ(static_cast<bool>(acedSetColorDialog(colour, c.meta, 7)), c.ok);
    EXPECT_EQ(colour, c.colour);
    EXPECT_EQ(kved::pendingInput(), 0u);
  }
  EXPECT_NE(kved::transcript().find(L"Invalid color."), std::wstring::npos);
}

}  // namespace
