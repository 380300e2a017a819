// The module's command group: registered on load, removed on unload.
#include "../../tests/PrediosTestSupport.h"
#include "ed/AcEdCommandStack.h"

TEST_F(PrediosTest, CommandGroupComesAndGoes) {
  const AcEdCommand* global = acedRegCmds->lookupGlobalCmd(L"GEN3DPREDIO");
  ASSERT_NE(global, nullptr);
  EXPECT_STREQ(global->groupName(), L"KV_PREDIOS");
  EXPECT_STREQ(global->localName(), L"g3dp");
  EXPECT_EQ(global->commandFlags(), 0);
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"KvPredios18"));
  // A command left behind would call into the unloaded module.
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"GEN3DPREDIO"), nullptr);
  EXPECT_EQ(acedRegCmds->lookupLocalCmd(L"G3DP"), nullptr);
}
