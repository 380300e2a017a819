// The command line: typed lines from the queue, the echo, unknown names, and the transcript.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/StatusBar.h"
#include "win/Codepage.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Prompts.h"
#include "ed/CommandLine.h"
#include "ed/HostCommands.h"
#include "ed/Transcript.h"
#include "win/Resources.h"

namespace {

// Drives the command line with small test commands and checks the returned status, the transcript,
// the order of effects and the events that reactors see. The registered commands are plain
// functions without arguments, so they leave what they saw in globals, which the tests read
// afterwards. The fixture registers its commands in the group KVT_LINE and removes that group at
// the end, which also takes along the commands that single tests add to it. The events fixture
// builds on this one with a reactor and replaceable handlers for Lisp lines and unknown names.
std::vector<std::wstring> gRan;
// Holds what the inner runCommandLine call of nested() returned. The fixture does not reset it, so
// it means something only after KVNESTED has run.
kved::CommandStatus gNested;

// The text starts with a newline and has none at its end, yet the transcript shows neither a blank
// line after the echo nor an open last line: "Command: KVFIRST\nran first\n".
void first() {
  gRan.push_back(L"first");
  acutPrintf(L"\nran %s", L"first");
}
// Asks for a second command through runCommandLine while this one is still active. That call is
// turned away with Busy, so first() never adds its entry to gRan.
void nested() {
  gRan.push_back(L"nested");
  gNested = kved::runCommandLine(L"KVFIRST");
}
void throws() { throw std::runtime_error("boom"); }
// Takes the next input as its answer, as a prompt will.
void asks() {
  // popInput takes the line out of the queue, so a line used as an answer is no longer there to be
  // run as a command. An empty queue makes it return false.
  std::wstring answer;
  gRan.push_back(kved::popInput(answer) ? L"answer " + answer : L"no answer");
}

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gRan.clear();
    kved::clearInput();
    // The open line is ended before the transcript is cleared, so that output of an earlier test
    // cannot affect how the first line of this one begins.
    kved::endTranscriptLine();
    kved::clearTranscript();
    // The only one of the four with a local name of its own, which the prefix cases need to tell
    // global from local lookup.
    acedRegCmds->addCommand(L"KVT_LINE", L"KVFIRST", L"KVPRIMEIRO", 0, &first);
    acedRegCmds->addCommand(L"KVT_LINE", L"KVNESTED", nullptr, 0, &nested);
    acedRegCmds->addCommand(L"KVT_LINE", L"KVTHROWS", nullptr, 0, &throws);
    acedRegCmds->addCommand(L"KVT_LINE", L"KVASKS", nullptr, 0, &asks);
  }
  // The command stack is shared by the whole program, so without this the names would still be
  // registered when the next SetUp adds them again.
  void TearDown() override { acedRegCmds->removeGroup(L"KVT_LINE"); }
};

}  // namespace

// The whole trimmed line is taken as the name, without regard to case: "  KvPrimeiro \r" runs
// first(), while "KVFIRST X" is unknown because the rest is not split off as an argument. A "."
// and a "_" may stand before the name, but "_" alone leaves no name to look up.
TEST_F(CommandLineTest, NamesAndPrefixes) {
  struct Case {
    const wchar_t* line;
    kved::CommandStatus status;
    bool runs;
  } cases[] = {
      {L"KVFIRST", kved::CommandStatus::Ran, true},
      {L"kvfirst", kved::CommandStatus::Ran, true},
      {L"  KvPrimeiro \r", kved::CommandStatus::Ran, true},
      {L"_KVFIRST", kved::CommandStatus::Ran, true},
      {L"._kvfirst", kved::CommandStatus::Ran, true},
      {L".KVPRIMEIRO", kved::CommandStatus::Ran, true},
      {L"_KVPRIMEIRO", kved::CommandStatus::Unknown, false},  // "_" asks for the global name
      {L"KVFIRST X", kved::CommandStatus::Unknown, false},
      {L"_", kved::CommandStatus::Unknown, false},
      {L"NOSUCH", kved::CommandStatus::Unknown, false},
      {L"", kved::CommandStatus::Empty, false},
      {L"   ", kved::CommandStatus::Empty, false},
  };
  for (const Case& c : cases) {
    // Copies each wide character to a narrow one, which keeps the text intact because the lines in
    // this table are plain ASCII.
    SCOPED_TRACE(testing::Message() << '"' << std::string(c.line, c.line + wcslen(c.line)) << '"');
    // Cleared for each row, so that the size checked below counts the runs of this line alone.
    gRan.clear();
    EXPECT_EQ(kved::runCommandLine(c.line), c.status);
    EXPECT_EQ(gRan.size(), c.runs ? 1u : 0u);
  }
}

// An empty line is skipped without an echo, and an unknown name stops the queue. Of the four lines
// the first three are used up, so one is left pending.
TEST_F(CommandLineTest, TranscriptReadsLikeACommandLine) {
  for (const wchar_t* line : {L"KVFIRST", L"", L"nosuch", L"_kvfirst"}) kved::pushInput(line);
  std::wstring failed;
  EXPECT_EQ(kved::runQueuedCommands(&failed), kved::CommandStatus::Unknown);
  EXPECT_EQ(failed, L"nosuch");
  EXPECT_EQ(kved::pendingInput(), 1u);  // the rest of the script is not run
  EXPECT_EQ(kved::transcript(),
            L"Command: KVFIRST\nran first\nCommand: nosuch\nUnknown command \"nosuch\".\n");

  kved::clearTranscript();
  // A second call goes on with the line that the stop left behind. The echo keeps the line as
  // typed, with its "_".
  EXPECT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  EXPECT_EQ(kved::transcript(), L"Command: _kvfirst\nran first\n");
  EXPECT_EQ(kved::pendingInput(), 0u);
}

TEST_F(CommandLineTest, CommandsTakeTheirAnswersFromTheQueue) {
  // The first KVASKS takes KVFIRST as its answer, so that command never runs. The second KVASKS
  // finds the queue empty, and so three lines give two entries.
  for (const wchar_t* line : {L"KVASKS", L"KVFIRST", L"KVASKS"}) kved::pushInput(line);
  EXPECT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  EXPECT_EQ(gRan, (std::vector<std::wstring>{L"answer KVFIRST", L"no answer"}));
}

// While a command runs, a second one through runCommandLine is refused, but the outer command
// still ends as Ran.
TEST_F(CommandLineTest, OneCommandAtATime) {
  EXPECT_EQ(kved::runCommandLine(L"KVNESTED"), kved::CommandStatus::Ran);
  EXPECT_EQ(gNested, kved::CommandStatus::Busy);
  EXPECT_EQ(gRan, std::vector<std::wstring>{L"nested"});
  EXPECT_FALSE(kved::commandActive());
}

TEST_F(CommandLineTest, AnErrorInACommandEndsItOnly) {
  kved::pushInput(L"KVTHROWS");
  kved::pushInput(L"KVFIRST");
  std::wstring failed;
  // The exception does not leave runQueuedCommands; it comes back as the status Failed, with the
  // line that caused it in failed.
  EXPECT_EQ(kved::runQueuedCommands(&failed), kved::CommandStatus::Failed);
  EXPECT_EQ(failed, L"KVTHROWS");
  // The active command must be cleared after a throw as well, or the next line would be answered
  // with Busy.
  EXPECT_FALSE(kved::commandActive());
  EXPECT_EQ(kved::runCommandLine(L"KVFIRST"), kved::CommandStatus::Ran);
}

namespace {

// Stand-ins for the resource modules of three plug-ins: only compared, never searched.
const HINSTANCE kOuterModule = reinterpret_cast<HINSTANCE>(0x1000);
const HINSTANCE kInnerModule = reinterpret_cast<HINSTANCE>(0x2000);
const HINSTANCE kFailingModule = reinterpret_cast<HINSTANCE>(0x3000);
// Made current by the test before any command runs. It differs from the three module handles, so a
// handle left behind by a command shows up in the comparison.
const HINSTANCE kBefore = reinterpret_cast<HINSTANCE>(0x4000);
std::vector<HINSTANCE> gCurrent;  // the current resource module at each step, in order

void note() { gCurrent.push_back(kvwin::currentResourceHandle()); }
void inner() { note(); }
void plain() { note(); }
// Notes the handle before, between and after two inner commands, which with their own notes makes
// five entries. Unlike runCommandLine in nested(), acedCommand may run a command from inside
// another.
void outer() {
  note();
  // The arguments go in pairs of type and value, and RTNONE ends the list. The inner command has
  // finished when the call returns, so the next note shows whether the outer handle came back.
  acedCommand(RTSTR, L"KVRESINNER", RTNONE);
  note();
  acedCommand(RTSTR, L"KVRESPLAIN", RTNONE);
  note();
}
// Notes the handle before throwing, so the record shows that the failing command did run with its
// own module.
void fails() {
  note();
  throw std::runtime_error("boom");
}

}  // namespace

// A command registered with a module's resources runs with them current, also when another
// command sends it, and what was current before is current again after, also after a throw.
TEST_F(CommandLineTest, ACommandRunsWithTheResourcesItWasRegisteredWith) {
  acedRegCmds->addCommand(L"KVT_LINE", L"KVRESOUTER", nullptr, 0, &outer, nullptr, -1,
                          kOuterModule);
  acedRegCmds->addCommand(L"KVT_LINE", L"KVRESINNER", nullptr, 0, &inner, nullptr, -1,
                          kInnerModule);
  // Registered without a module, so it runs with whatever is current: kOuterModule when outer()
  // sends it, kBefore when it is typed by itself.
  acedRegCmds->addCommand(L"KVT_LINE", L"KVRESPLAIN", nullptr, 0, &plain);
  acedRegCmds->addCommand(L"KVT_LINE", L"KVRESFAILS", nullptr, 0, &fails, nullptr, -1,
                          kFailingModule);
  // The current handle is global state. The checks below are EXPECTs, which do not leave the test
  // on a failure, so the line that restores it is still reached.
  const HINSTANCE saved = kvwin::currentResourceHandle();
  kvwin::setCurrentResourceHandle(kBefore);
  // For KVRESOUTER the five handles are outer's first note, the inner command with its own module,
  // outer again, the plain command under outer's module, and outer once more.
  struct Case {
    const wchar_t* line;
    kved::CommandStatus status;
    std::vector<HINSTANCE> current;
  } cases[] = {
      {L"KVRESOUTER",
       kved::CommandStatus::Ran,
       {kOuterModule, kInnerModule, kOuterModule, kOuterModule, kOuterModule}},
      {L"KVRESPLAIN", kved::CommandStatus::Ran, {kBefore}},
      {L"KVRESFAILS", kved::CommandStatus::Failed, {kFailingModule}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.line, c.line + wcslen(c.line)));
    gCurrent.clear();
    EXPECT_EQ(kved::runCommandLine(c.line), c.status);
    EXPECT_EQ(gCurrent, c.current);
    // Checked after every row, so the row that throws has to restore the handle as well.
    EXPECT_EQ(kvwin::currentResourceHandle(), kBefore);
  }
  kvwin::setCurrentResourceHandle(saved);
}

TEST(TranscriptTest, PrintfAlertAndLines) {
  kved::endTranscriptLine();
  kved::clearTranscript();
  // %S in a wide format takes a narrow string, and %5.2f pads 3.14 to five characters. The result
  // is the number of characters written: "wide=42 narrow|" is 15 and " 3.14" is 5, together 20.
  EXPECT_EQ(acutPrintf(L"%s=%d %S|%5.2f", L"wide", 42, "narrow", 3.14159), 20);
  // The printed text left its line open, and the alert still starts on a new one.
  EXPECT_EQ(acedAlert(L"Atenção"), RTNORM);
  kved::writeTranscriptLine(L"own line");
  kved::writeTranscriptLine(L"next");
  // A null format adds nothing to the transcript.
  acutPrintf(nullptr);
  // The last line is already ended, so neither of these two calls adds a blank line.
  kved::endTranscriptLine();
  kved::endTranscriptLine();
  EXPECT_EQ(kved::transcript(), L"wide=42 narrow| 3.14\nAlert: Atenção\nown line\nnext\n");
}

namespace {

std::vector<std::wstring> gEvents;

// Turns each event into one string in gEvents, so that a test can compare the kind, the name and
// the order at once.
struct CommandReactor : AcEditorReactor {
  void commandWillStart(const ACHAR* c) override { gEvents.push_back(std::wstring(L"start ") + c); }
  void commandEnded(const ACHAR* c) override { gEvents.push_back(std::wstring(L"ended ") + c); }
  void commandCancelled(const ACHAR* c) override {
    gEvents.push_back(std::wstring(L"cancelled ") + c);
  }
  void commandFailed(const ACHAR* c) override { gEvents.push_back(std::wstring(L"failed ") + c); }
  void unknownCommand(const ACHAR* c, AcDbVoidPtrArray*) override {
    gEvents.push_back(std::wstring(L"unknown ") + c);
  }
};

// The result of acedGetInt is not looked at and the function reports nothing itself, so whether
// the command counts as ended or cancelled is decided by the host.
void askInt() {
  int v;
  acedGetInt(L"\nN: ", &v);
}
void transparent() {
  // The active names are joined from the outermost inwards with an apostrophe, here
  // KVASKINT'KVTRANS.
  acutPrintf(L"\ntransparent ran inside %s", kved::activeCommandNames().c_str());
}

class CommandEventsTest : public CommandLineTest {
 protected:
  void SetUp() override {
    // The base runs first, as it clears the queue and the transcript and fills the group that the
    // two commands below join.
    CommandLineTest::SetUp();
    gEvents.clear();
    acedRegCmds->addCommand(L"KVT_LINE", L"KVASKINT", L"KVPERGUNTA", 0, &askInt);
    acedRegCmds->addCommand(L"KVT_LINE", L"KVTRANS", nullptr, ACRX_CMD_TRANSPARENT, &transparent);
    acedEditor->addReactor(&reactor);
  }
  void TearDown() override {
    // The reactor is a member of the fixture, so it has to be taken off the editor before the
    // fixture is destroyed.
    acedEditor->removeReactor(&reactor);
    // The handlers set by a test capture its local variables by reference and must not outlive it.
    kved::setLispEvaluator(nullptr);
    kved::setUnknownCommandHandler(nullptr);
    CommandLineTest::TearDown();
  }
  CommandReactor reactor;
};

}  // namespace

TEST_F(CommandEventsTest, ReactorsSeeHowCommandsEnd) {
  // A local name is reported by its global one, and an unknown name without its "_". An {esc}
  // cancels the command but leaves the status Ran, while a queue that runs dry at the prompt gives
  // InputEnded. In the last row 'KVFIRST lacks the transparent flag, so it is refused without an
  // event and the prompt goes on to take "1".
  struct Case {
    std::vector<std::wstring> lines;
    kved::CommandStatus status;
    std::vector<std::wstring> events;
  } cases[] = {
      {{L"kvperguntA", L"5"}, kved::CommandStatus::Ran, {L"start KVASKINT", L"ended KVASKINT"}},
      {{L"KVASKINT", L"{esc}"},
       kved::CommandStatus::Ran,
       {L"start KVASKINT", L"cancelled KVASKINT"}},
      {{L"KVASKINT"}, kved::CommandStatus::InputEnded, {L"start KVASKINT", L"cancelled KVASKINT"}},
      {{L"KVTHROWS"}, kved::CommandStatus::Failed, {L"start KVTHROWS", L"failed KVTHROWS"}},
      {{L"_NOSUCH"}, kved::CommandStatus::Unknown, {L"unknown NOSUCH"}},
      {{L"KVASKINT", L"'KVTRANS", L"'KVFIRST", L"1"},
       kved::CommandStatus::Ran,
       {L"start KVASKINT", L"start KVTRANS", L"ended KVTRANS", L"ended KVASKINT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lines[0].begin(), c.lines[0].end()));
    gEvents.clear();
    // A row that stops early may leave lines behind, which would otherwise be run with the next
    // one.
    kved::clearInput();
    for (const auto& l : c.lines) kved::pushInput(l);
    EXPECT_EQ(kved::runQueuedCommands(), c.status);
    EXPECT_EQ(gEvents, c.events);
    EXPECT_FALSE(kved::commandActive());
  }
  // The transcript is not cleared between rows, so after the loop it still holds the output of the
  // transparent row.
  EXPECT_NE(kved::transcript().find(L"transparent ran inside KVASKINT'KVTRANS"),
            std::wstring::npos);
  EXPECT_NE(kved::transcript().find(L"** That command may not be invoked transparently **"),
            std::wstring::npos);
}

TEST_F(CommandEventsTest, LispLinesAndTheUnknownCommandFallback) {
  std::vector<std::wstring> seen;
  kved::pushInput(L"(princ 1)");
  EXPECT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Failed);  // no evaluator yet
  // Lines in parentheses go to this evaluator instead of the command lookup. Its error for "(bad)"
  // does not stop the queue, as the lines after it still run.
  kved::setLispEvaluator([&](const std::wstring& e, resbuf**) {
    seen.push_back(L"lisp " + e);
    return e == L"(bad)" ? RTERROR : RTNORM;
  });
  // Called with the name stripped of its prefix: "_.loadme" arrives as "loadme". True means that
  // the handler has dealt with it; false lets the name be reported as unknown.
  kved::setUnknownCommandHandler([&](const std::wstring& name) {
    seen.push_back(L"fallback " + name);
    if (name != L"loadme") return false;
    // Adds the command on demand and runs it at once, which works because no command is active
    // while the handler runs.
    acedRegCmds->addCommand(L"KVT_LINE", L"LOADME", nullptr, 0, &first);
    return kved::runCommandLine(name) == kved::CommandStatus::Ran;
  });
  for (const wchar_t* line : {L"(princ 1)", L"(bad)", L"_.loadme", L"NOSUCH"})
    kved::pushInput(line);
  EXPECT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Unknown);
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"lisp (princ 1)", L"lisp (bad)", L"fallback loadme",
                                             L"fallback NOSUCH"}));
  EXPECT_EQ(gRan, std::vector<std::wstring>{L"first"});
  // The Lisp lines give no events, and a name that the fallback resolved gives those of a normal
  // command, without an "unknown".
  EXPECT_EQ(gEvents,
            (std::vector<std::wstring>{L"start LOADME", L"ended LOADME", L"unknown NOSUCH"}));
}

namespace {
// The line that leavesOpen() made and did not close. The test has to close it.
AcDbLine* gLeftOpen = nullptr;
// Appends a line to model space and closes only the space, so the line stays open for write. If
// the space cannot be opened, gLeftOpen keeps its old value, which is why the tests check it for
// null.
void leavesOpen() {
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, curDoc()->database()->modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
    return;
  gLeftOpen = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  space->appendAcDbEntity(gLeftOpen);
  space->close();
}
}  // namespace

TEST_F(CommandLineTest, AnObjectLeftOpenByACommandIsReported) {
  // leavesOpen() reaches the drawing through curDoc(), and the fixture opens no document.
  acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  acedRegCmds->addCommand(L"KVT_LINE", L"KVLEAVESOPEN", nullptr, 0, &leavesOpen);
  // The open object is only reported; the command still counts as Ran.
  EXPECT_EQ(kved::runCommandLine(L"KVLEAVESOPEN"), kved::CommandStatus::Ran);
  ASSERT_NE(gLeftOpen, nullptr);
  EXPECT_NE(kved::transcript().find(L"** KVLEAVESOPEN: AcDbLine"), std::wstring::npos)
      << kvwin::toUtf8(kved::transcript());
  EXPECT_NE(kved::transcript().find(L"is still open (for write) **"), std::wstring::npos);
  // Closed before the next command, which must then bring no report, and before the document goes
  // away.
  gLeftOpen->close();
  kved::clearTranscript();
  EXPECT_EQ(kved::runCommandLine(L"KVFIRST"), kved::CommandStatus::Ran);
  EXPECT_EQ(kved::transcript().find(L"still open"), std::wstring::npos);
  acDocManager->closeAllDocuments();
}

TEST_F(CommandLineTest, AnObjectLeftOpenByATypedExpressionIsReported) {
  acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  // The pointer from an earlier test would belong to a closed drawing and would still pass the
  // null check below.
  gLeftOpen = nullptr;
  kved::setLispEvaluator([](const std::wstring& e, resbuf**) {
    if (e == L"(leaves-open)") leavesOpen();
    return RTNORM;
  });
  kved::clearTranscript();
  EXPECT_EQ(kved::runCommandLine(L"(leaves-open)"), kved::CommandStatus::Ran);
  ASSERT_NE(gLeftOpen, nullptr);
  // A typed expression has no command name, so the report names AutoLISP in its place.
  EXPECT_NE(kved::transcript().find(L"** AutoLISP: AcDbLine"), std::wstring::npos)
      << kvwin::toUtf8(kved::transcript());
  gLeftOpen->close();
  kved::clearTranscript();
  // The evaluator does nothing for this expression but return RTNORM; the line was closed above,
  // so no report may follow.
  EXPECT_EQ(kved::runCommandLine(L"(closes)"), kved::CommandStatus::Ran);
  EXPECT_EQ(kved::transcript().find(L"still open"), std::wstring::npos);
  // The TearDown of this fixture does not reset the evaluator, so the test does it itself.
  kved::setLispEvaluator(nullptr);
  acDocManager->closeAllDocuments();
}

TEST(StatusBarTest, TheMeterIsToldInTheTranscript) {
  kved::endTranscriptLine();
  kved::clearTranscript();
  EXPECT_EQ(acedSetStatusBarProgressMeterPos(1), -1);  // no meter yet
  EXPECT_EQ(acedSetStatusBarProgressMeter(L"KV_MorIX - Carregando Aplicativos:", 0, 10), 0);
  EXPECT_EQ(acedSetStatusBarProgressMeterPos(3), 0);
  // A position beyond the range is held at its end: 99 with a maximum of 10 is shown as 10/10.
  EXPECT_EQ(acedSetStatusBarProgressMeterPos(99), 0);
  acedRestoreStatusBar();
  // With the meter already gone, a second restore writes nothing, so "ready" appears once.
  acedRestoreStatusBar();
  // A minimum above the maximum is refused and leaves no line in the transcript.
  EXPECT_EQ(acedSetStatusBarProgressMeter(L"x", 5, 4), -1);
  EXPECT_EQ(kved::transcript(),
            L"[status] KV_MorIX - Carregando Aplicativos: 0..10\n[status] KV_MorIX - Carregando "
            L"Aplicativos: 3/10\n"
            L"[status] KV_MorIX - Carregando Aplicativos: 10/10\n[status] ready\n");
}
