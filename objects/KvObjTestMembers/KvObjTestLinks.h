#pragma once
// The test commands that link and drill members.
void testLinkCommand();
void testDrillCommand();
void testLockCommand();
int testSaveFunction();
