/*
 * Gives the custom-data test classes their runtime descriptors and registers them, base class
 * first.
 */
#include "TypesTestSupport.h"

namespace kvtest {

ACRX_CONS_DEFINE_MEMBERS(TestCData, KvObjectModCData, 1)
ACRX_CONS_DEFINE_MEMBERS(LocalCData, TestCData, 1)

void registerTestClasses() {
  KvObjectModCData::rxInit();
  TestCData::rxInit();
  LocalCData::rxInit();
  acrxBuildClassHierarchy();
}

}  // namespace kvtest
