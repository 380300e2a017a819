// The dialog actions of the script and the player that runs a dialog on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Transcript.h"
#include "win/Codepage.h"

namespace {

using kved::DialogAction;
using kved::DialogVerb;

// Checks how {dialog ...} lines are parsed into actions and how the player carries these out on an
// open dialog. The parser splits a line into an optional window, a verb, a target and the
// remaining words, or gives a reason for refusing it. The player takes such lines from the input
// queue and hands them to a dialog; here that is a fake which records the lines it gets and can
// play a second dialog from inside an action. Queue, transcript and session counts are shared by
// all dialogs, so the player's fixture resets them before each test.
TEST(DialogActionTest, ReadsEachVerbWithItsWords) {
  // Free text stays in one word with its outer spaces dropped: "Viga 2 " gives "Viga 2". In a
  // pick, trailing options such as double are split off first, so "W 200 double" becomes the item
  // "W 200" and the option "double". Option words come back in lower case, as "Up" does.
  struct Case {
    const wchar_t* line;
    DialogVerb verb;
    const wchar_t* target;
    std::vector<std::wstring> words;
    // Runs parallel to words. In a pick it is also true for an item typed as text without quotes,
    // such as NÃO, and false for the bare number 3.
    std::vector<bool> quoted;
  } cases[] = {
      {L"{dialog set ed_name Viga 2 }", DialogVerb::Set, L"ed_name", {L"Viga 2"}, {false}},
      {L"{dialog set ed \"a \\\"b\\\" c\"}", DialogVerb::Set, L"ed", {L"a \"b\" c"}, {true}},
      {L"{dialog set ed}", DialogVerb::Set, L"ed", {L""}, {false}},
      {L"{dialog pick lst 3 double}", DialogVerb::Pick, L"lst", {L"3", L"double"}, {false, false}},
      {L"{dialog pick lst \"W 200\"}", DialogVerb::Pick, L"lst", {L"W 200"}, {true}},
      {L"{dialog pick lst NÃO right}", DialogVerb::Pick, L"lst", {L"NÃO", L"right"}, {true, false}},
      {L"{dialog pick lst W 200 double}",
       DialogVerb::Pick,
       L"lst",
       {L"W 200", L"double"},
       {true, false}},
      {L"{dialog press img 12,4}", DialogVerb::Press, L"img", {L"12,4"}, {false}},
      {L"{dialog press \"&OK\"}", DialogVerb::Press, L"&OK", {}, {}},
      {L"{DIALOG OK}", DialogVerb::Ok, L"", {}, {}},
      {L"{esc}", DialogVerb::Cancel, L"", {}, {}},
      {L"{dialog picture out/a b.png}", DialogVerb::Picture, L"", {L"out/a b.png"}, {false}},
      {L"{dialog edit 1001 2 new name}",
       DialogVerb::Edit,
       L"1001",
       {L"2", L"new name"},
       {false, false}},
      {L"{dialog cell 9 3 1 12.5}",
       DialogVerb::Cell,
       L"9",
       {L"3", L"1", L"12.5"},
       {false, false, false}},
      {L"{dialog spin 4010 Up 3}", DialogVerb::Spin, L"4010", {L"up", L"3"}, {false, false}},
      {L"{dialog click 7 right double}",
       DialogVerb::Click,
       L"7",
       {L"right", L"double"},
       {false, false}},
      {L"{dialog click 7 12,30 Middle shift}",
       DialogVerb::Click,
       L"7",
       {L"12,30", L"middle", L"shift"},
       {false, false, false}},
      {L"{dialog menu 32778}", DialogVerb::Menu, L"32778", {}, {}},
      {L"{dialog close}", DialogVerb::Close, L"", {}, {}},
      {L"{dialog key 1061 Down 2}", DialogVerb::Key, L"1061", {L"down", L"2"}, {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    DialogAction a;
    std::wstring why;
    ASSERT_TRUE(kved::parseDialogAction(c.line, a, why)) << why;
    EXPECT_EQ(a.verb, c.verb);
    EXPECT_EQ(a.target, c.target);
    // Has to stop the row on a mismatch, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(a.words.size(), c.words.size());
    for (std::size_t k = 0; k < c.words.size(); ++k) {
      EXPECT_EQ(a.words[k].text, c.words[k]);
      EXPECT_EQ(a.words[k].quoted, c.quoted[k]);
    }
  }
}

TEST(DialogActionTest, RefusesMalformedActionsWithAReason) {
  // Several lines differ little from accepted ones. In a click the point must come before the
  // button, so "right 3,4" fails where "12,30 Middle" is read, and a quoted "in" is not taken as
  // the word that names a window.
  const wchar_t* lines[] = {
      L"{dialog}",
      L"{dialog jump x}",
      L"{dialog ok now}",
      L"{dialog close 1}",
      L"{dialog set}",
      L"{dialog pick lst}",
      L"{dialog pick lst 2 three}",
      L"{dialog pick \"l}",
      L"{dialog press b 1;2}",
      L"{dialog spin 4 sideways}",
      L"{dialog picture}",
      L"{dialog cell 9 x 1 t}",
      L"{dialog click 7 twice}",
      L"{dialog click 7 right 3,4}",
      L"{dialog click 7 3,x}",
      L"{dialog click 7 -3,4}",
      L"{dialog in}",
      L"{dialog in 6013}",
      L"{dialog in 6013 jump}",
      L"{dialog \"in\" 6013 ok}",
      L"{dialog key 1061}",
      L"{dialog key 1061 up x}",
      L"plain text",
      L"{pick 1,2}",
  };
  for (const wchar_t* line : lines) {
    DialogAction a;
    std::wstring why;
    EXPECT_FALSE(kved::parseDialogAction(line, a, why)) << line;
    EXPECT_FALSE(why.empty()) << line;
  }
  // This only recognises the form of the line, so an unknown verb still counts as a dialog line
  // and can be refused with a reason.
  EXPECT_TRUE(kved::isDialogLine(L" {dialog jump} "));
  EXPECT_FALSE(kved::isDialogLine(L"{pick 1,2}"));
}

// {dialog in WINDOW ...} names the dialog an action is for; the rest reads as it does alone.
TEST(DialogActionTest, ReadsTheDialogAnActionIsFor) {
  // A quoted window name keeps its inner and trailing spaces, as "Config Terca " does. The word
  // "in" names a window only directly after "dialog"; after a verb it is an ordinary target.
  struct Case {
    const wchar_t* line;
    const wchar_t* window;
    DialogVerb verb;
    const wchar_t* target;
    std::size_t words;
  } cases[] = {
      {L"{dialog in 6013 press 6069}", L"6013", DialogVerb::Press, L"6069", 0},
      {L"{dialog IN \"Config Terca \" set 6067 1200}", L"Config Terca ", DialogVerb::Set, L"6067",
       1},
      {L"{dialog in IDD_6013 pick 6070 2 double}", L"IDD_6013", DialogVerb::Pick, L"6070", 2},
      {L"{dialog in Favoritos close}", L"Favoritos", DialogVerb::Close, L"", 0},
      {L"{dialog set in texto}", L"", DialogVerb::Set, L"in", 1},  // a tile named "in"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kvwin::toUtf8(c.line));
    DialogAction a;
    std::wstring why;
    ASSERT_TRUE(kved::parseDialogAction(c.line, a, why)) << kvwin::toUtf8(why);
    EXPECT_EQ(a.window, c.window);
    EXPECT_EQ(a.verb, c.verb);
    EXPECT_EQ(a.target, c.target);
    EXPECT_EQ(a.words.size(), c.words);
  }
}

// A dialog of two buttons: "ok" ends with 1, "cancel" with 0, "nest" plays an inner dialog,
// "off" is disabled.
class FakeDialog : public kved::OpenDialog {
 public:
  // With cancelEnds false the dialog accepts Cancel but keeps running, which lets a test see how
  // the player ends it.
  explicit FakeDialog(std::wstring name, bool cancelEnds = true)
      : name_(std::move(name)), cancelEnds_(cancelEnds) {}
  std::wstring name() const override { return name_; }
  std::wstring describe() const override { return L"  button ok\n  button off (disabled)\n"; }
  // Records the line before judging it, so a refused action also appears in seen. The result tells
  // whether the action was accepted and carries a text, which for a refusal is the reason.
  kved::DialogActionResult apply(const DialogAction& a) override {
    seen.push_back(a.line);
    if (a.verb == DialogVerb::Ok) return finish(1);
    if (a.verb == DialogVerb::Cancel)
      return cancelEnds_ ? finish(0) : kved::DialogActionResult{true, L""};
    if (a.verb == DialogVerb::Press && a.target == L"nest") {
      // Plays the inner dialog while the outer one is still inside apply. Both read the same
      // queue, so the inner one uses up lines until it ends.
      FakeDialog inner(L"inner");
      innerStatus = kved::playDialog(inner);
      return {true, L"inner closed"};
    }
    return {false, L"tile " + a.target + L" is disabled"};
  }
  // The player calls this for a picture action instead of apply, which would refuse that verb. The
  // method is const, hence the mutable list.
  bool writePicture(const std::wstring& path) const override {
    pictures.push_back(path);
    return true;
  }
  bool running() const override { return running_; }
  // Ends the dialog with the given status. finish() calls it for the dialog's own buttons, and the
  // player can call it to force an end.
  void end(int status) override {
    running_ = false;
    status_ = status;
  }
  int status() const override { return status_; }
  bool hasWindow(const std::wstring& window) const override {
    // The base class recognises the dialog's own name, as "OUTER" for "outer" shows; the names in
    // windows must match exactly.
    return OpenDialog::hasWindow(window) ||
           std::find(windows.begin(), windows.end(), window) != windows.end();
  }
  bool shown() const override { return visible; }

  std::vector<std::wstring> windows;  // the other dialogs it holds
  bool visible = true;
  std::vector<std::wstring> seen;
  mutable std::vector<std::wstring> pictures;
  // Stays -1 until "nest" has been pressed, which no ending used here gives.
  int innerStatus = -1;

 private:
  kved::DialogActionResult finish(int s) {
    end(s);
    return {true, L""};
  }
  std::wstring name_;
  bool cancelEnds_;
  bool running_ = true;
  int status_ = -1;
};

class DialogPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kved::clearInput();
    kved::clearTranscript();
    // The count of refused actions and the stop of a reopening loop last beyond a single dialog,
    // so they would carry over into the next test.
    kved::resetDialogSession();
  }
  void TearDown() override { kved::clearInput(); }
};

TEST_F(DialogPlayerTest, PlaysActionsNestsAndRefusesBadOnes) {
  // The dialog refuses "off" and the parser refuses "frobnicate", which makes two refusals, and
  // neither ends the dialog. "nest" then opens the inner dialog, which takes the first ok. The
  // picture and the second ok go to the outer one again.
  for (const wchar_t* l : {L"{dialog press off}", L"{dialog frobnicate}", L"{dialog press nest}",
                           L"{dialog ok}", L"{dialog picture p.png}", L"{dialog ok}"})
    kved::pushInput(l);
  FakeDialog d(L"outer");
  EXPECT_EQ(kved::playDialog(d), 1);
  EXPECT_EQ(d.innerStatus, 1);  // the inner dialog took the first ok
  EXPECT_EQ(d.pictures, std::vector<std::wstring>{L"p.png"});
  EXPECT_EQ(kved::refusedDialogActions(), 2);
  // Both levels must be left again, the nested one included.
  EXPECT_EQ(kved::dialogDepth(), 0u);
  const std::wstring& t = kved::transcript();
  EXPECT_NE(t.find(L"Dialog outer:"), std::wstring::npos);
  EXPECT_NE(t.find(L"refused: tile off is disabled"), std::wstring::npos);
  EXPECT_NE(t.find(L"Dialog inner ends with status 1."), std::wstring::npos);
  // The caller's prompt, printed as it is, starts a line of its own.
  kved::writeTranscript(L"Selecione o local:");
  EXPECT_NE(kved::transcript().find(L"Dialog outer ends with status 1.\nSelecione o local:"),
            std::wstring::npos)
      << kvwin::toUtf8(kved::transcript());
}

TEST_F(DialogPlayerTest, NoDialogInputPressesCancelAndLeavesOtherLines) {
  {
    FakeDialog d(L"empty");
    // With no input left the player presses Cancel itself, so a dialog never waits for a line that
    // will not come.
    EXPECT_EQ(kved::playDialog(d), 0);
    EXPECT_EQ(d.seen.size(), 1u);  // Cancel pressed once
  }
  {
    // An ordinary command line is not dialog input: the player leaves it in the queue for whoever
    // reads next.
    kved::pushInput(L"LINE");
    FakeDialog d(L"stays", false);  // its cancel does not end it: it ends with 0
    // Since Cancel does not close this dialog, the player ends it by force with status 0.
    EXPECT_EQ(kved::playDialog(d), 0);
    std::wstring left;
    ASSERT_TRUE(kved::popInput(left));
    EXPECT_EQ(left, L"LINE");
  }
}

TEST_F(DialogPlayerTest, AReopeningLoopWithNoInputStopsAtItsTwentiethOpening) {
  int openings = 0;
  // The limit of 100 only keeps the test finite if the stop never comes.
  while (!kved::dialogLoopStopped() && openings < 100) {
    // Each round is a new dialog that gets no input and is cancelled, like a caller that opens its
    // dialog again after every cancel.
    FakeDialog d(L"again");
    kved::playDialog(d);
    ++openings;
  }
  EXPECT_EQ(openings, 20);
  FakeDialog after(L"after");
  kved::pushInput(L"{dialog ok}");
  // Once the loop is stopped, a dialog returns 0 at once without getting a line, even though a
  // valid one is waiting.
  EXPECT_EQ(kved::playDialog(after), 0);
  EXPECT_TRUE(after.seen.empty());
}

// An action for a dialog the running one holds reaches it through the running one; one for a
// dialog it does not have is refused without reaching it.
TEST_F(DialogPlayerTest, AnActionForAnotherDialogGoesOnlyToOneThatHasIt) {
  for (const wchar_t* l :
       {L"{dialog in favoritos press sel}", L"{dialog in nada press sel}", L"{dialog in OUTER ok}"})
    kved::pushInput(l);
  FakeDialog d(L"outer");
  // Lets the outer dialog answer for "favoritos", so the first line reaches its apply. Nobody
  // answers for "nada", so the second line does not appear in seen.
  d.windows = {L"favoritos"};
  EXPECT_EQ(kved::playDialog(d), 1);
  EXPECT_EQ(d.seen, (std::vector<std::wstring>{L"{dialog in favoritos press sel}",
                                               L"{dialog in OUTER ok}"}));
  EXPECT_EQ(kved::refusedDialogActions(), 2);  // the fake's tile, then the missing dialog
  EXPECT_NE(kved::transcript().find(L"refused: no dialog nada is open in outer"),
            std::wstring::npos);
}

// At a prompt a line goes to the modeless dialog shown last that is not hidden (showing one
// again makes it the last), or to the one that has the dialog it names.
TEST_F(DialogPlayerTest, APromptLineGoesToTheModelessDialogShownLastOrTheOneNamed) {
  FakeDialog first(L"first"), second(L"second"), hidden(L"hidden");
  // Shown last but not visible, so a line that names no window must pass it over and go to second.
  hidden.visible = false;
  second.windows = {L"6013"};
  // The order counts, as the last visible one gets the lines that name no dialog. The player is
  // given pointers to local variables, so each must be hidden again before the test ends.
  for (FakeDialog* d : {&first, &second, &hidden}) kved::showModeless(d);
  // A line that names an unknown window still counts as taken: it is refused with a message and
  // not handed on to the prompt.
  struct Step {
    const wchar_t* line;
    FakeDialog* to;  // null: refused by the player, or not taken
    bool taken;
  } steps[] = {
      {L"{dialog press a}", &second, true},
      {L"{dialog in first press b}", &first, true},
      {L"{dialog in 6013 press c}", &second, true},
      {L"{dialog in HIDDEN press d}", &hidden, true},  // the dialog itself says it is hidden
      {L"{dialog in nobody ok}", nullptr, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(kvwin::toUtf8(step.line));
    for (FakeDialog* d : {&first, &second, &hidden}) d->seen.clear();
    EXPECT_EQ(kved::playModelessLine(step.line), step.taken);
    // For the refused line the target is null, so all three dialogs must have received nothing.
    for (FakeDialog* d : {&first, &second, &hidden})
      EXPECT_EQ(d->seen.size(), d == step.to ? 1u : 0u) << kvwin::toUtf8(d->name());
  }
  EXPECT_NE(kved::transcript().find(L"refused: no dialog nobody is shown"), std::wstring::npos);
  // Showing it again moves first behind second, so the next line without a window goes to it.
  kved::showModeless(&first);
  first.seen.clear();
  EXPECT_TRUE(kved::playModelessLine(L"{dialog press e}"));
  EXPECT_EQ(first.seen.size(), 1u);
  // With only a hidden one left the line is no dialog's: the prompt has it.
  kved::hideModeless(&first);
  kved::hideModeless(&second);
  EXPECT_FALSE(kved::playModelessLine(L"{dialog press f}"));
  // Takes the last of the local dialogs off the list before it is destroyed.
  kved::hideModeless(&hidden);
}

}  // namespace
