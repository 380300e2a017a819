/*
 * Checks that a process holds at most one console: freeing none or allocating a second fails with
 * its own error code, leaving the state unchanged.
 */
#include <gtest/gtest.h>

#include "win/Console.h"

TEST(Console, OneConsoleAtATime) {
  ASSERT_FALSE(kvwin::consoleAllocated());
  EXPECT_EQ(FreeConsole(), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(AllocConsole(), TRUE);
  EXPECT_TRUE(kvwin::consoleAllocated());
  EXPECT_EQ(AllocConsole(), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(FreeConsole(), TRUE);
  EXPECT_FALSE(kvwin::consoleAllocated());
}
