// The host's windows and the plug-ins' message filters: the command line's prompt, text typed
// through WM_COPYDATA, the scripted mouse in the view, posted menu commands, TOOLBAR.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "ed/WinMessages.h"
#include "win/Codepage.h"
#include "win/Resources.h"

namespace {

// A filter is a plain function with no user data, so what it saw and what it should answer live in
// globals that SetUp resets. Messages are stored as copies, since the pointer is good for the call
// alone.
std::vector<MSG> gSeen;
bool gTake = false;
// Returning true takes the message, and the host then doesn't act on it; false lets it through.
bool watcher(MSG* msg) {
  gSeen.push_back(*msg);
  return gTake;
}
std::wstring gShownInCommand;
int gTyperAnswer = 0;
// Is sent the command text while it asks: its prompt is cancelled and the command runs next.
void typesWhileAsking() {
  // The text is queued before the prompt starts, so acedGetPoint meets the escapes first and
  // returns RTCAN. A hex escape runs on through every hex digit: \x10 ends here because K is not
  // one, but a name starting with A to F would be swallowed.
  kved::typeOnCommandLine(L"\x1b\x1b\x10KVTASK\n");
  ads_point p;
  gTyperAnswer = acedGetPoint(nullptr, L"\nPonto: ", p);
}
void showsWhileAsking() {
  // Read before acedGetPoint puts up its own prompt, so it holds the command's name and not "Ponto
  // base: ".
  gShownInCommand = kved::commandLineText();
  ads_point p;
  acedGetPoint(nullptr, L"\nPonto base: ", p);
}

// Queue, transcript and command line are global, so each test starts with them cleared. TearDown
// removes the filter even when a test stopped early; removing one that isn't registered just
// returns false.
class WinMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kved::resetSystemVariables();
    kved::clearInput();
    kved::clearTranscript();
    kved::resetCommandLine();
    gSeen.clear();
    gTake = false;
    acedRegCmds->addCommand(L"KVT_WIN", L"KVTASK", nullptr, 0, &showsWhileAsking);
    acedRegCmds->addCommand(L"KVT_WIN", L"KVTTYPES", nullptr, 0, &typesWhileAsking);
  }
  void TearDown() override {
    acedRemoveFilterWinMsg(&watcher);
    acedRegCmds->removeGroup(L"KVT_WIN");
  }
};

// Reads the text from the real child window, so the tests can compare what is displayed with what
// commandLineText() reports.
std::wstring firstChildText(HWND wnd) { return kvwin::windowText(GetWindow(wnd, GW_CHILD)); }

}  // namespace

TEST_F(WinMessagesTest, TheCommandLineShowsCommandOnlyWhileNoCommandRuns) {
  HWND frame = kved::mainFrameWindow();
  ASSERT_TRUE(IsWindow(frame));
  EXPECT_EQ(GetParent(kved::commandLineWindow()), frame);
  EXPECT_EQ(GetParent(kved::drawingViewWindow()), frame);
  EXPECT_EQ(firstChildText(kved::commandLineWindow()), L"Command: ");
  kved::pushInput(L"KVTASK");
  // Answers the point prompt inside KVTASK, so the command ends and the idle prompt comes back.
  kved::pushInput(L"{esc}");
  kved::runQueuedCommands();
  EXPECT_EQ(gShownInCommand, L"Command: KVTASK");
  EXPECT_EQ(firstChildText(kved::commandLineWindow()), L"Command: ");
  EXPECT_EQ(kved::commandLineText(), L"Command: ");
}

TEST_F(WinMessagesTest, CopyDataTextIsTypedBeforeTheRestOfTheScript) {
  const wchar_t text[] = L"\x1b\x1b\x10KVTASK\n";
  // The 1 marks text to be typed; the same text under code 2 is refused below. The size is in
  // bytes and includes the closing null.
  COPYDATASTRUCT data{1, sizeof text, const_cast<wchar_t*>(text)};
  EXPECT_EQ(SendMessageW(kved::mainFrameWindow(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)),
            TRUE);
  // Another code is not typed.
  COPYDATASTRUCT other{2, sizeof text, const_cast<wchar_t*>(text)};
  EXPECT_EQ(SendMessageW(kved::mainFrameWindow(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&other)),
            FALSE);
  std::wstring line;
  ASSERT_TRUE(kved::popInput(line));
  EXPECT_EQ(line, L"KVTASK");  // no command waits: the escapes cancel nothing
  EXPECT_FALSE(kved::popInput(line));

  // While a prompt waits, the escapes cancel it; the command comes after, before the script.
  gShownInCommand.clear();
  // KVTTYPES types its text ahead of the queued {esc}. Its own prompt is cancelled by the typed
  // escapes, KVTASK runs next, and the script's {esc} cancels KVTASK's prompt, which leaves the
  // queue empty.
  kved::pushInput(L"KVTTYPES");
  kved::pushInput(L"{esc}");
  EXPECT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  EXPECT_EQ(gTyperAnswer, RTCAN);
  EXPECT_EQ(gShownInCommand, L"Command: KVTASK");
  EXPECT_EQ(kved::pendingInput(), 0u);
}

TEST_F(WinMessagesTest, ClicksReachTheFiltersAtTheirPixelOrTheHostsOwnMenu) {
  ASSERT_TRUE(acedRegisterFilterWinMsg(&watcher));
  ASSERT_TRUE(acedRegisterFilterWinMsg(&watcher));  // asked once all the same
  EXPECT_FALSE(acedRegisterFilterWinMsg(nullptr));
  kved::pushInput(L"{rclick 250,100}");
  kved::pushInput(L"{dblclick 0,0}");
  EXPECT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  // Two clicks give two messages, although the filter was registered twice.
  ASSERT_EQ(gSeen.size(), 2u);
  EXPECT_EQ(gSeen[0].hwnd, kved::drawingViewWindow());
  EXPECT_EQ(gSeen[0].message, WM_RBUTTONDOWN);
  EXPECT_EQ(gSeen[1].message, WM_LBUTTONDBLCLK);
  // The pixel maps back to the point, within half a pixel of the view.
  const POINT px{static_cast<short>(LOWORD(gSeen[0].lParam)),
                 static_cast<short>(HIWORD(gSeen[0].lParam))};
  AcGePoint3d back;
  ASSERT_TRUE(acedCoordFromPixelToWorld(acedGetWinNum(px.x, px.y), px, back));
  // VIEWSIZE / 720 is the size of one pixel in drawing units. Rounding to a whole pixel can move
  // the point by half of that: a VIEWSIZE of 720 would allow 0.5.
  const double halfPixel = kved::realVariable(L"VIEWSIZE") / 720.0 / 2.0;
  EXPECT_NEAR(back.x, 250.0, halfPixel);
  EXPECT_NEAR(back.y, 100.0, halfPixel);
  EXPECT_FALSE(acedCoordFromPixelToWorld(acedGetWinNum(0, 0) + 1, px, back));
  const std::wstring out = kved::transcript();
  EXPECT_NE(out.find(L"Right click: the host's shortcut menu."), std::wstring::npos);
  EXPECT_NE(out.find(L"Double click: the host's properties."), std::wstring::npos);

  // With the filter taking the message the click still counts as delivered, but the host's menu
  // text must not appear.
  gTake = true;
  kved::clearTranscript();
  EXPECT_TRUE(kved::mouseClick(kved::MouseEvent::RightClick, AcGePoint3d(0, 0, 0)));
  EXPECT_EQ(kved::transcript().find(L"shortcut menu"), std::wstring::npos);
  EXPECT_TRUE(acedRemoveFilterWinMsg(&watcher));
  // The first removal was enough, so the double registration left no second entry behind.
  EXPECT_FALSE(acedRemoveFilterWinMsg(&watcher));
}

TEST_F(WinMessagesTest, APopupMenusChoiceIsPostedThroughTheFilters) {
  ASSERT_TRUE(acedRegisterFilterWinMsg(&watcher));
  // The filter takes the command, so the made-up id isn't passed on to the frame.
  gTake = true;
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 0x8001, L"&Cortar");
  // Queued before the menu opens, because TrackPopupMenu takes its choice from the script. The
  // choice is written without the & that marks the access key.
  kved::pushInput(L"{popup Cortar}");
  EXPECT_TRUE(TrackPopupMenu(menu, 0, 0, 0, 0, kved::mainFrameWindow(), nullptr));
  DestroyMenu(menu);
  ASSERT_EQ(gSeen.size(), 1u);
  EXPECT_EQ(gSeen[0].message, WM_COMMAND);
  EXPECT_EQ(gSeen[0].hwnd, kved::mainFrameWindow());
  // The low word of wParam carries the id of the chosen item.
  EXPECT_EQ(LOWORD(gSeen[0].wParam), 0x8001);
}

TEST_F(WinMessagesTest, ToolbarKeepsItsTwoAnswers) {
  kved::clearToolbarRequests();
  // The arguments are pairs of type and value, and the closing 0 ends the list.
  EXPECT_EQ(acedCommand(RTSTR, L"_TOOLBAR", RTSTR, L"KV_PERFIS", RTSTR, L"Show", 0), RTNORM);
  const auto asked = kved::toolbarRequests();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, L"KV_PERFIS");
  EXPECT_EQ(asked[0].second, L"Show");
  EXPECT_NE(kved::transcript().find(L"Toolbar KV_PERFIS: Show"), std::wstring::npos);
}

TEST_F(WinMessagesTest, TypedBlanksEndWordsOutsideExpressionsAndBrowserSaysItsAddress) {
  const wchar_t text[] = L"_BROWSER http://example.invalid/ (princ \"a b\") ";
  COPYDATASTRUCT data{1, sizeof text, const_cast<wchar_t*>(text)};
  EXPECT_EQ(SendMessageW(kved::mainFrameWindow(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)),
            TRUE);
  std::wstring line;
  std::vector<std::wstring> lines;
  while (kved::popInput(line)) lines.push_back(line);
  // Blanks end the first two words, but those inside the parentheses and the quoted string do not,
  // so the expression arrives whole as the third line.
  EXPECT_EQ(lines, (std::vector<std::wstring>{L"_BROWSER", L"http://example.invalid/",
                                              L"(princ \"a b\")"}));
  EXPECT_EQ(acedCommand(RTSTR, L"_BROWSER", RTSTR, L"http://example.invalid/", 0), RTNORM);
  EXPECT_NE(kved::transcript().find(L"Browser: http://example.invalid/"), std::wstring::npos);
}
