// The file and colour dialogs answered by the script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/HostDialogs.h"
#include "ed/Transcript.h"
#include "win/MessageBox.h"
#include "win/Codepage.h"
#include "win/Paths.h"
#include "win/TextFiles.h"
#include "win/Windows.h"

namespace {

// Each test queues the script's answers first and then calls the dialog, which takes them from the
// front of the queue without waiting for anyone. The queue and the transcript belong to kved, not
// to the fixture, so they outlive a test.
class HostDialogsTest : public ::testing::Test {
 protected:
  // Both are emptied before each test: a leftover answer would be taken by the next dialog, and
  // old text would satisfy a later search of the transcript.
  void SetUp() override {
    kved::clearInput();
    kved::clearTranscript();
  }
  // Appends to the queue in order and does not clear it, so a case that must leave nothing behind
  // has to check pendingInput() itself.
  static void feed(const std::vector<std::wstring>& lines) {
    for (const auto& l : lines) kved::pushInput(l);
  }
};

TEST_F(HostDialogsTest, FileDialogTakesAFileAnswerOrCancels) {
  // A null path marks a cancelled dialog, for which the result buffer is not looked at.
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
  // The cases share one queue. The check for zero pending lines at the end of each shows that the
  // dialog took exactly its own answers, and so that the next case starts clean.
  for (const Case& c : cases) {
    feed(c.answers);
    resbuf result{};
    int rc = acedGetFileD(L"Lista", c.def, L"txt", 0, &result);
    EXPECT_EQ(rc, c.rc);
    if (c.path) {
      // rstring is one member of a union, so the type has to be right before it is read; hence
      // ASSERT and not EXPECT. The string belongs to the caller, who frees it.
      ASSERT_EQ(result.restype, RTSTR);
      EXPECT_STREQ(result.resval.rstring, c.path);
      std::free(result.resval.rstring);
    }
    EXPECT_EQ(kved::pendingInput(), 0u);
  }
  // Without a buffer for the result the call is an error, not a cancel, and needs no queued
  // answer.
  EXPECT_EQ(acedGetFileD(L"t", nullptr, nullptr, 0, nullptr), RTERROR);
}

// Knows one name, with its extension. The case that types "perfil" with flag 8 can therefore only
// succeed if ".kvi" is added before the search. An empty return means not found, and the typed
// name is then kept, as "calc.s2k" shows.
std::wstring fakeLibrary(const std::wstring& name) {
  return name == L"perfil.kvi" ? L"/biblioteca/Support/perfil.kvi" : L"";
}

// The flags the suite passes: 8 searches the library for a file to open, 1 asks before
// replacing, 32 does not, 16 opens in the default's folder; a list of extensions adds its first.
TEST_F(HostDialogsTest, FileDialogFlagsSearchAskAndOpenInAFolder) {
  const std::string dir = kvwin::stateDir() + "/getfiled";
  kvwin::makeDirectories(dir);
  // The replace question depends on a file that is really on disk; "novo" is left unwritten so
  // that choosing it raises no question.
  ASSERT_TRUE(kvwin::writeFileAtomic(dir + "/velho.kvi", "x"));
  const std::wstring d = kvwin::fromUtf8(dir);
  kved::setLibraryFinder(&fakeLibrary);
  // The flags are bits that add up: 9 is 8 + 1, 48 is 32 + 16 and 49 is 32 + 16 + 1. With 49,
  // "velho" is joined to the default's folder with a backslash, and no question comes although the
  // file exists, because 32 is set. With 48 a full path such as C:\kv\a ignores the folder.
  struct Case {
    int flags;
    std::wstring def;
    const wchar_t* ext;
    std::vector<std::wstring> answers;
    int rc;
    std::wstring path;
    bool asked;
  } cases[] = {
      {0, L"", L"kvi", {L"perfil"}, RTNORM, L"perfil.kvi", false},
      {8, L"", L"kvi", {L"perfil"}, RTNORM, L"/biblioteca/Support/perfil.kvi", false},
      {8, L"", L"kvi", {L"{file " + d + L"/velho}"}, RTNORM, d + L"/velho.kvi", false},
      {9, L"", L"kvi", {L"perfil"}, RTNORM, L"perfil.kvi", false},  // a new file: not searched
      {1,
       L"",
       L"kvi",
       {L"{file " + d + L"/velho}", L"{msgbox no}", L"{file " + d + L"/novo}"},
       RTNORM,
       d + L"/novo.kvi",
       true},
      {1,
       L"",
       L"kvi",
       {L"{file " + d + L"/velho}", L"{msgbox yes}"},
       RTNORM,
       d + L"/velho.kvi",
       true},
      {1, L"", L"kvi", {L"{file " + d + L"/velho}"}, RTCAN, L"", true},  // no, then no answer
      {32, L"", L"kvi", {L"{file " + d + L"/velho}"}, RTNORM, d + L"/velho.kvi", false},
      {49, d, L"kvi", {L"velho"}, RTNORM, d + L"\\velho.kvi", false},
      {48, d, L"kvi", {L"", L"{file outro}"}, RTNORM, d + L"\\outro.kvi", false},
      {48, d, L"kvi", {L"{file C:\\kv\\a}"}, RTNORM, L"C:\\kv\\a.kvi", false},
      {8, L"", L"s2k;$2k;*", {L"calc"}, RTNORM, L"calc.s2k", false},
      {8, L"", L"*", {L"calc"}, RTNORM, L"calc", false},
  };
  for (const Case& c : cases) {
    // Reads the first answer for the trace, so every case here needs at least one.
    SCOPED_TRACE(std::to_string(c.flags) + " " + kvwin::toUtf8(c.answers[0]));
    // The question is looked for in the transcript, so text from an earlier case would count as
    // asked in this one.
    kved::clearTranscript();
    feed(c.answers);
    resbuf result{};
    EXPECT_EQ(acedGetFileD(L"Arquivo", c.def.c_str(), c.ext, c.flags, &result), c.rc);
    if (c.rc == RTNORM) {
      ASSERT_EQ(result.restype, RTSTR);
      EXPECT_EQ(std::wstring(result.resval.rstring), c.path);
      std::free(result.resval.rstring);
    }
    // Compares in both directions: the question must appear where it is expected and must be
    // absent everywhere else.
    EXPECT_EQ(kved::transcript().find(L"already exists") != std::wstring::npos, c.asked);
    EXPECT_EQ(kved::pendingInput(), 0u);
  }
  // The finder is a global setting that outlives the test, so it is taken out again.
  kved::setLibraryFinder(nullptr);
}

TEST_F(HostDialogsTest, ColourDialogTakesNumbersAndNames) {
  // A refused answer uses up its line and the dialog asks again: "300" and "abc" are both dropped
  // before "2" is taken. Names and numbers lead to the same index, "Blue" to 5 and "bylayer" to
  // 256.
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
    // Starts at 1 so that the cancelled cases can show that the caller's colour was left alone.
    int colour = 1;
    EXPECT_EQ(static_cast<bool>(acedSetColorDialog(colour, c.meta, 7)), c.ok);
    EXPECT_EQ(colour, c.colour);
    EXPECT_EQ(kved::pendingInput(), 0u);
  }
  // The transcript is not cleared between the cases, so one search after the loop covers them all.
  EXPECT_NE(kved::transcript().find(L"Invalid color."), std::wstring::npos);
}

TEST_F(HostDialogsTest, ColourDialogPlayedWithTileColor) {
  // The refused count separates an action that was skipped from one that took effect. In the case
  // starting at 4, colour 999 is invalid, there is no tile "size" and "pick color 2" is not
  // accepted: three refusals, and OK returns the 4 unchanged.
  struct Case {
    std::vector<std::wstring> actions;
    int start;
    bool meta;
    bool ok;
    int colour;
    std::size_t refused;  // actions told and skipped
  } cases[] = {
      {{L"{dialog set color 3}", L"{dialog ok}"}, 1, true, true, 3, 0},
      {{L"{dialog set color bylayer}", L"{dialog ok}"}, 1, true, true, 256, 0},
      {{L"{dialog set color Magenta}", L"{dialog press accept}"}, 1, true, true, 6, 0},
      {{L"{dialog ok}"}, 257, false, true, 257, 0},  // undetermined stays so
      {{L"{dialog set color bylayer}", L"{dialog set color 0}", L"{dialog set color 9}",
        L"{dialog ok}"},
       1,
       false,
       true,
       9,
       2},  // no meta colours here
      {{L"{dialog set color 999}", L"{dialog set size 3}", L"{dialog pick color 2}",
        L"{dialog ok}"},
       4,
       true,
       true,
       4,
       3},
      {{L"{dialog set color 3}", L"{dialog cancel}"}, 1, true, false, 1, 0},
      {{L"{dialog set color 3}", L"{esc}"}, 1, true, false, 1, 0},
      {{L"{dialog set color 3}"}, 1, true, false, 1, 0},  // the queue runs out: Cancel
      {{}, 1, true, false, 1, 0},
  };
  for (const Case& c : cases) {
    // The count of refused actions adds up over dialogs; without this reset the totals of earlier
    // cases would be included in the comparison below.
    kved::resetDialogSession();
    feed(c.actions);
    int colour = c.start;
    EXPECT_EQ(static_cast<bool>(acedSetColorDialog(colour, c.meta, 7)), c.ok);
    EXPECT_EQ(colour, c.colour);
    EXPECT_EQ(static_cast<std::size_t>(kved::refusedDialogActions()), c.refused);
    EXPECT_EQ(kved::pendingInput(), 0u);
    // The dialog has to leave the stack however it ends: by OK, by Cancel or because the queue ran
    // out.
    EXPECT_EQ(kved::dialogDepth(), 0u);
  }
  kved::resetDialogSession();
  const std::wstring& t = kved::transcript();
  for (const wchar_t* shown :
       {L"title \"Select Color\" (no BYLAYER or BYBLOCK)", L"color = \"undetermined\"",
        L"color = \"256 (BYLAYER)\"", L"color = \"3 (green)\"",
        L"refused: BYLAYER and BYBLOCK are not allowed here.", L"refused: Invalid color.",
        L"the dialog has no tile size"})
    EXPECT_NE(t.find(shown), std::wstring::npos) << kvwin::toUtf8(shown);
}

// The picture shows the colour chosen so far.
TEST_F(HostDialogsTest, ColourDialogPictureShowsTheColour) {
  const std::string dir = kvwin::stateDir() + "/colordlg";
  kvwin::makeDirectories(dir);
  // Sets the colour and takes the picture inside the same open dialog, before OK, and returns the
  // bytes of the file, or an empty string if it cannot be read.
  auto picture = [&](const wchar_t* colour, const char* file) {
    const std::string png = dir + "/" + file;
    feed({std::wstring(L"{dialog set color ") + colour + L"}",
          L"{dialog picture " + kvwin::fromUtf8(png) + L"}", L"{dialog ok}"});
    int c = 1;
    EXPECT_TRUE(acedSetColorDialog(c, true, 7));
    return kvwin::readFileBytes(png).value_or("");
  };
  const std::string red = picture(L"1", "red.png");
  // Checks the start of the PNG signature, so the comparisons below are made against a real
  // picture. The escape ends at 0x89 because P is not a hexadecimal digit.
  EXPECT_EQ(red.substr(0, 4), "\x89PNG");
  EXPECT_NE(picture(L"5", "blue.png"), red);
  EXPECT_NE(picture(L"bylayer", "bylayer.png"), red);
  kved::resetDialogSession();
}

TEST_F(HostDialogsTest, MessageBoxesTakeTheirButtonOrTheDefault) {
  // A line of the form {msgbox ...} is used up even when the box has no such button, as "retry" is
  // for an OK/Cancel box. A line that is no answer at all stays for whoever reads the queue next,
  // and the box takes its default.
  struct Case {
    std::vector<std::wstring> answers;
    UINT type;
    int answer;
    std::size_t left;  // lines left in the queue
  } cases[] = {
      {{}, MB_YESNO | MB_ICONQUESTION, IDYES, 0},  // left to its default
      {{}, MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO, 0},
      {{}, MB_OK | MB_DEFBUTTON3, IDOK, 0},  // a default past the buttons: the first
      {{L"{msgbox no}"}, MB_YESNO, IDNO, 0},
      {{L"{msgbox retry}", L"{msgbox cancel}"}, MB_OKCANCEL, IDCANCEL, 0},  // not its button
      {{L"{esc}"}, MB_YESNOCANCEL, IDCANCEL, 0},
      {{L"LINE"}, MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL, 1},  // not an answer: stays queued
  };
  for (const Case& c : cases) {
    // The last case leaves a line behind on purpose, so the queue is emptied for each case and not
    // only once.
    kved::clearInput();
    feed(c.answers);
    EXPECT_EQ(MessageBoxW(nullptr, L"Apagar?", L"KV", c.type), c.answer);
    EXPECT_EQ(kved::pendingInput(), c.left);
  }
  EXPECT_NE(kved::transcript().find(L"[KV] Apagar? (yes no cancel)"), std::wstring::npos);
}

TEST_F(HostDialogsTest, AWindowClosedWhileABoxWaitsIsPlayedFirst) {
  WNDCLASSW wc{};
  // The default procedure destroys its window on WM_CLOSE, which is what lets IsWindow() turn
  // false below.
  wc.lpfnWndProc = &DefWindowProcW;
  wc.lpszClassName = L"KvTestOtherProgram";
  RegisterClassW(&wc);
  HWND other = CreateWindowExW(0, L"KvTestOtherProgram", L"Outro [1]", WS_VISIBLE, 0, 0, 10, 10,
                               nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(IsWindow(other));
  kved::clearInput();
  // The two window actions stand before the box's answer, so the box must play them and go on
  // reading. The title holds a blank and brackets and still has to match whole.
  feed({L"{window close Outro [1]}", L"{window close Nenhum}", L"{msgbox no}"});
  // The count is not reset here, so the test measures the difference: closing "Nenhum", which no
  // window is called, adds one.
  const int refused = kved::refusedDialogActions();
  EXPECT_EQ(MessageBoxW(nullptr, L"Continuar?", L"KV", MB_YESNO), IDNO);
  EXPECT_FALSE(IsWindow(other));
  EXPECT_EQ(kved::refusedDialogActions(), refused + 1);
  EXPECT_NE(kved::transcript().find(L"  window Outro [1] closed"), std::wstring::npos);
  EXPECT_NE(kved::transcript().find(L"no window is titled Nenhum"), std::wstring::npos);
}

TEST_F(HostDialogsTest, ReplacingAFileIsAskedAndNoChoosesAgain) {
  const std::string dir = kvwin::stateDir() + "/filed";
  kvwin::makeDirectories(dir);
  const std::wstring old = kvwin::fromUtf8(dir + "/old.txt");
  ASSERT_TRUE(kvwin::writeFileAtomic(dir + "/old.txt", "x"));
  struct Case {
    std::vector<std::wstring> answers;
    int flags;
    std::wstring path;
  } cases[] = {
      {{L"{file " + old + L"}", L"{msgbox no}", L"{file " + kvwin::fromUtf8(dir) + L"/new}"},
       1,
       kvwin::fromUtf8(dir) + L"/new.txt"},
      {{L"{file " + old + L"}", L"{msgbox yes}"}, 1, old},
      {{L"{file " + old + L"}"}, 33, old},  // 32: no question
      {{L"{file " + old + L"}"}, 0, old},   // an existing file to open: no question
  };
  for (const Case& c : cases) {
    feed(c.answers);
    resbuf result{};
    // Stops the test unless a path came back, since the string is read and freed right after.
    ASSERT_EQ(acedGetFileD(L"Lista", L"", L"txt", c.flags, &result), RTNORM);
    EXPECT_STREQ(result.resval.rstring, c.path.c_str());
    std::free(result.resval.rstring);
    EXPECT_EQ(kved::pendingInput(), 0u);
  }
  EXPECT_NE(kved::transcript().find(L"Do you want to replace it?"), std::wstring::npos);
}

TEST_F(HostDialogsTest, ColourDialogAtUndeterminedAndRGB) {
  int colour = 257;  // several colours: none is current
  // Enter keeps 257 even though meta colours are off, so the colour passed in is not held to the
  // rule for typed ones.
  feed({L""});
  EXPECT_TRUE(acedSetColorDialog(colour, false, 7));
  EXPECT_EQ(colour, 257);
  feed({L"256", L"bylayer", L"12"});  // BYLAYER refused without meta colours
  EXPECT_TRUE(acedSetColorDialog(colour, false, 7));
  EXPECT_EQ(colour, 12);
  EXPECT_NE(kved::transcript().find(L"BYLAYER and BYBLOCK are not allowed here."),
            std::wstring::npos);
  // Red is in the lowest byte and blue in the third, as in a Windows COLORREF. 256 is BYLAYER,
  // which has no colour of its own here and gives 0.
  EXPECT_EQ(acedGetRGB(1), 0x0000FFu);
  EXPECT_EQ(acedGetRGB(5), 0xFF0000u);
  EXPECT_EQ(acedGetRGB(256), 0u);
}

}  // namespace
