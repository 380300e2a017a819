// The command stack: groups, names, lookups and its place in the system registry.
#include <gtest/gtest.h>

#include "ed/AcEdCommandStack.h"
#include "rx/rx.h"

namespace {

// Checks how the command stack adds, finds and removes commands by group, global name and local
// name. The three empty functions serve only as addresses by which the tests tell which command a
// lookup found. The tests work on the program's one shared stack, so the fixture fills the group
// KVT_ONE before each test and removes both test groups after it. The last tests reach the same
// stack through the system registry, the service dictionary and acedCmdLookup.
void firstCommand() {}
void secondCommand() {}
void otherCommand() {}

class CommandStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ASSERT stops the setup if a command cannot be added, as the lookups in the tests would mean
    // nothing without it.
    ASSERT_EQ(
        stack->addCommand(L"KVT_ONE", L"KVFIRST", L"KVPRIMEIRO", ACRX_CMD_MODAL, &firstCommand),
        Acad::eOk);
    ASSERT_EQ(
        stack->addCommand(L"KVT_ONE", L"KvSecond", nullptr, ACRX_CMD_TRANSPARENT, &secondCommand),
        Acad::eOk);
  }
  void TearDown() override {
    stack->removeGroup(L"KVT_ONE");
    // Most tests never fill this group; removing it then only returns an error, which is ignored
    // here.
    stack->removeGroup(L"KVT_TWO");
  }
  AcEdCommandStack* stack = acedRegCmds;
};

// Gives null for a missing command, so that a failed lookup shows as a wrong address instead of a
// crash.
AcRxFunctionPtr fn(AcEdCommand* c) { return c ? c->functionAddr() : nullptr; }

}  // namespace

TEST_F(CommandStackTest, LookupByGlobalOrLocalName) {
  // The flag picks which of the two names is compared, and a name of the other kind is not found:
  // KVPRIMEIRO fails as global and KVFIRST as local. Case is ignored, but the name must match as a
  // whole, and the stack does not strip a "_" itself.
  struct Case {
    const ACHAR* name;
    bool global;
    AcRxFunctionPtr expected;
  } cases[] = {
      {L"KVFIRST", true, &firstCommand},
      {L"kvfirst", true, &firstCommand},
      {L"KVPRIMEIRO", false, &firstCommand},
      {L"kvPrimeiro", false, &firstCommand},
      {L"KVPRIMEIRO", true, nullptr},
      {L"KVFIRST", false, nullptr},
      {L"KVSECOND", true, &secondCommand},
      {L"kvsecond", false, &secondCommand},  // no local name: the global one
      {L"_KVFIRST", true, nullptr},
      {L"KVFIRS", true, nullptr},
      {L"", true, nullptr},
      {nullptr, true, nullptr},
      {nullptr, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.name ? "" : "(null)") << (c.global ? " global" : " local"));
    EXPECT_EQ(fn(stack->lookupCmd(c.name, c.global)), c.expected) << (c.name ? c.name : L"");
    // The two named lookups must agree with lookupCmd for the same flag.
    EXPECT_EQ(fn(c.global ? stack->lookupGlobalCmd(c.name) : stack->lookupLocalCmd(c.name)),
              c.expected);
  }
  AcEdCommand* cmd = stack->lookupGlobalCmd(L"kvsecond");
  ASSERT_NE(cmd, nullptr);
  // The name keeps the case it was registered with, whatever the case of the lookup, and it also
  // serves as the local name when none was given.
  EXPECT_STREQ(cmd->globalName(), L"KvSecond");
  EXPECT_STREQ(cmd->localName(), L"KvSecond");
  EXPECT_STREQ(cmd->groupName(), L"KVT_ONE");
  EXPECT_EQ(cmd->commandFlags(), ACRX_CMD_TRANSPARENT);
}

TEST_F(CommandStackTest, NamesAreUniqueInAGroup) {
  // Within a group a new name may match neither a global nor a local name already there:
  // KVPRIMEIRO is refused as global because it is the local name of KVFIRST. The last row uses
  // NEWGLOBAL and NEWLOCAL again, so it would fail if an earlier refused row had left either of
  // them behind.
  struct Case {
    const ACHAR* group;
    const ACHAR* global;
    const ACHAR* local;
    AcRxFunctionPtr function;
    Acad::ErrorStatus expected;
  } cases[] = {
      {L"KVT_ONE", L"kvfirst", L"NEWLOCAL", &otherCommand, Acad::eDuplicateKey},
      {L"kvt_one", L"NEWGLOBAL", L"kvprimeiro", &otherCommand, Acad::eDuplicateKey},
      {L"KVT_ONE", L"KVPRIMEIRO", L"NEWLOCAL", &otherCommand, Acad::eDuplicateKey},
      {L"KVT_ONE", L"NEWGLOBAL", L"KVSECOND", &otherCommand, Acad::eDuplicateKey},
      {nullptr, L"NEWGLOBAL", nullptr, &otherCommand, Acad::eInvalidInput},
      {L"KVT_ONE", nullptr, L"NEWLOCAL", &otherCommand, Acad::eInvalidInput},
      {L"KVT_ONE", L"", nullptr, &otherCommand, Acad::eInvalidInput},
      {L"KVT_ONE", L"TWO WORDS", nullptr, &otherCommand, Acad::eInvalidInput},
      {L"KVT_ONE", L"NEWGLOBAL", nullptr, nullptr, Acad::eInvalidInput},
      {L"KVT_ONE", L"NEWGLOBAL", L"NEWLOCAL", &otherCommand, Acad::eOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "global " << (c.global ? "set" : "null"));
    // Starts as a non-null value that is never dereferenced, so the check below shows that a
    // refusal sets the pointer to null.
    AcEdCommand* made = reinterpret_cast<AcEdCommand*>(1);
    EXPECT_EQ(
        stack->addCommand(c.group, c.global, c.local, 0, c.function, nullptr, -1, nullptr, &made),
        c.expected)
        << (c.global ? c.global : L"");
    EXPECT_EQ(made != nullptr, c.expected == Acad::eOk);
  }
  EXPECT_EQ(fn(stack->lookupGlobalCmd(L"KVFIRST")), &firstCommand);  // refusals changed nothing
}

TEST_F(CommandStackTest, NewestGroupWinsAndRemovalUncoversTheOlder) {
  // The same global name is allowed in another group, as names are unique only within one. The 7
  // is the function code read back below.
  ASSERT_EQ(stack->addCommand(L"KVT_TWO", L"KVFIRST", L"KVFIRST", 0, &otherCommand, nullptr, 7),
            Acad::eOk);
  EXPECT_EQ(fn(stack->lookupGlobalCmd(L"KVFIRST")), &otherCommand);
  EXPECT_EQ(stack->lookupGlobalCmd(L"KVFIRST")->functionCode(), 7);
  EXPECT_EQ(stack->removeGroup(L"kvt_two"), Acad::eOk);
  EXPECT_EQ(fn(stack->lookupGlobalCmd(L"KVFIRST")), &firstCommand);
  // Once removed, the group no longer exists, so a second removal is an error.
  EXPECT_EQ(stack->removeGroup(L"KVT_TWO"), Acad::eInvalidInput);
  EXPECT_EQ(stack->removeGroup(L"KVMORIX"), Acad::eInvalidInput);  // never filled
  EXPECT_EQ(stack->removeGroup(nullptr), Acad::eInvalidInput);
  EXPECT_EQ(fn(stack->lookupGlobalCmd(L"KVSECOND")), &secondCommand);
}

TEST_F(CommandStackTest, RemoveOneCommand) {
  EXPECT_EQ(stack->removeCmd(L"KVT_ONE", L"kvfirst"), Acad::eOk);
  EXPECT_EQ(stack->lookupGlobalCmd(L"KVFIRST"), nullptr);
  // Removing a command by its global name takes its local name away too.
  EXPECT_EQ(stack->lookupLocalCmd(L"KVPRIMEIRO"), nullptr);
  EXPECT_EQ(fn(stack->lookupGlobalCmd(L"KVSECOND")), &secondCommand);
  EXPECT_EQ(stack->removeCmd(L"KVT_ONE", L"KVFIRST"), Acad::eInvalidInput);
  EXPECT_EQ(stack->removeCmd(L"KVT_NONE", L"KVSECOND"), Acad::eInvalidInput);
  EXPECT_EQ(stack->removeCmd(L"KVT_ONE", L"KVPRIMEIRO"),
            Acad::eInvalidInput);  // by the global name only
  EXPECT_EQ(stack->removeCmd(nullptr, nullptr), Acad::eInvalidInput);
}

TEST_F(CommandStackTest, FoundAsARegisteredService) {
  // cast gives null for an object of another class, so each line checks both that the entry exists
  // and that it is this very stack.
  EXPECT_EQ(AcEdCommandStack::cast(acrxSysRegistry()->at(L"ACAD_REGISTERED_COMMANDS")), stack);
  EXPECT_EQ(AcEdCommandStack::cast(acrxServiceDictionary->at(ACRX_COMMAND_DOCK)), stack);
  EXPECT_TRUE(stack->lookupGlobalCmd(L"KVFIRST")->isKindOf(AcEdCommand::desc()));
}

TEST_F(CommandStackTest, CmdLookupFillsTheStructure) {
  AcEdCommandStruc found{};
  // The second argument is 1 for a global name and 0 for a local one; the result is 1 when the
  // command is found and 0 when it is not.
  EXPECT_EQ(acedCmdLookup(L"kvsecond", 1, &found), 1);
  EXPECT_EQ(found.fcnAddr, &secondCommand);
  EXPECT_EQ(found.flags, ACRX_CMD_TRANSPARENT);
  EXPECT_EQ(acedCmdLookup(L"KVPRIMEIRO", 0, &found), 1);
  EXPECT_EQ(found.fcnAddr, &firstCommand);
  EXPECT_EQ(acedCmdLookup(L"KVPRIMEIRO", 1, &found), 0);
  // With a null structure the call only tells whether the command exists.
  EXPECT_EQ(acedCmdLookup(L"KVFIRST", 1, nullptr), 1);
}
