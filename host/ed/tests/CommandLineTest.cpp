// The command line: typed lines from the queue, the echo, unknown names, and the transcript.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"

namespace {

std::vector<std::wstring> gRan;
kved::CommandStatus gNested;

void first() {
  gRan.push_back(L"first");
  acutPrintf(L"\nran %s", L"first");
}
void nested() {
  gRan.push_back(L"nested");
  gNested = kved::runCommandLine(L"KVFIRST");
}
void throws() { throw std::runtime_error("boom"); }
// Takes the next input as its answer, as a prompt will.
void asks() {
  std::wstring answer;
  gRan.push_back(kved::popInput(answer) ? L"answer " + answer : L"no answer");
}

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gRan.clear();
    kved::clearInput();
    kved::endTranscriptLine();
    kved::clearTranscript();
    acedRegCmds->addCommand(L"KVT_LINE", L"KVFIRST", L"KVPRIMEIRO", 0, &first);
    acedRegCmds->addCommand(L"KVT_LINE", L"KVNESTED", nullptr, 0, &nested);
    acedRegCmds->addCommand(L"KVT_LINE", L"KVTHROWS", nullptr, 0, &throws);
    acedRegCmds->addCommand(L"KVT_LINE", L"KVASKS", nullptr, 0, &asks);
  }
  void TearDown() override { acedRegCmds->removeGroup(L"KVT_LINE"); }
};

}  // namespace

TEST_F(CommandLineTest, NamesAndPrefixes) {
  struct Case {
    const wchar_t* line;
    kved::CommandStatus status;
    bool runs;
  } cases[] = {
      {L"KVFIRST", kved::CommandStatus::Ran, true},      {L"kvfirst", kved::CommandStatus::Ran, true},
      {L"  KvPrimeiro \r", kved::CommandStatus::Ran, true}, {L"_KVFIRST", kved::CommandStatus::Ran, true},
      {L"._kvfirst", kved::CommandStatus::Ran, true},    {L".KVPRIMEIRO", kved::CommandStatus::Ran, true},
      {L"_KVPRIMEIRO", kved::CommandStatus::Unknown, false},  // "_" asks for the global name
      {L"KVFIRST X", kved::CommandStatus::Unknown, false},
      {L"_", kved::CommandStatus::Unknown, false},       {L"NOSUCH", kved::CommandStatus::Unknown, false},
      {L"", kved::CommandStatus::Empty, false},          {L"   ", kved::CommandStatus::Empty, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << std::string(c.line, c.line + wcslen(c.line)) << '"');
    gRan.clear();
    EXPECT_EQ(kved::runCommandLine(c.line), c.status);
    EXPECT_EQ(gRan.size(), c.runs ? 1u : 0u);
  }
}

TEST_F(CommandLineTest, TranscriptReadsLikeACommandLine) {
  for (const wchar_t* line : {L"KVFIRST", L"", L"nosuch", L"_kvfirst"}) kved::pushInput(line);
  std::wstring failed;
  EXPECT_EQ(kved::runQueuedCommands(&failed), kved::CommandStatus::Unknown);
  EXPECT_EQ(failed, L"nosuch");
  EXPECT_EQ(kved::pendingInput(), 1u);  // the rest of the script is not run
  EXPECT_EQ(kved::transcript(), L"Command: KVFIRST\nran first\nCommand: nosuch\nUnknown command \"nosuch\".\n");

  kved::clearTranscript();
  EXPECT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  EXPECT_EQ(kved::transcript(), L"Command: _kvfirst\nran first\n");
  EXPECT_EQ(kved::pendingInput(), 0u);
}

TEST_F(CommandLineTest, CommandsTakeTheirAnswersFromTheQueue) {
  for (const wchar_t* line : {L"KVASKS", L"KVFIRST", L"KVASKS"}) kved::pushInput(line);
  EXPECT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  EXPECT_EQ(gRan, (std::vector<std::wstring>{L"answer KVFIRST", L"no answer"}));
}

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
  EXPECT_EQ(kved::runQueuedCommands(&failed), kved::CommandStatus::Failed);
  EXPECT_EQ(failed, L"KVTHROWS");
  EXPECT_FALSE(kved::commandActive());
  EXPECT_EQ(kved::runCommandLine(L"KVFIRST"), kved::CommandStatus::Ran);
}

TEST(TranscriptTest, PrintfAlertAndLines) {
  kved::endTranscriptLine();
  kved::clearTranscript();
  EXPECT_EQ(acutPrintf(L"%s=%d %S|%5.2f", L"wide", 42, "narrow", 3.14159), 20);
  EXPECT_EQ(acedAlert(L"Atenção"), RTNORM);
  kved::writeTranscriptLine(L"own line");
  kved::writeTranscriptLine(L"next");
  acutPrintf(nullptr);
  kved::endTranscriptLine();
  kved::endTranscriptLine();
  EXPECT_EQ(kved::transcript(), L"wide=42 narrow| 3.14\nAlert: Atenção\nown line\nnext\n");
}
