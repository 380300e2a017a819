/*
 * Sets up the member suite: classes are registered first, then the hierarchy is built over them.
 */
#include "MembersTestSupport.h"

ACRX_DXF_DEFINE_MEMBERS(KvTestRect, KvObject, 29, 9, 3071, KV_TEST_RECT, KvMemberTests)

void MemberTest::SetUpTestSuite() {
  KvObjectTest::SetUpTestSuite();
  KvUDobrado::rxInit();
  KvIDobrado::rxInit();
  KvCaixaDobrado::rxInit();
  KvBox::rxInit();
  KvUser::rxInit();
  acrxBuildClassHierarchy();
  loadNamesList();
}
