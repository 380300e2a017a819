// Linked into every test binary: its host state lives in a folder of its own under the build,
// whether the test runs from ctest or by hand. What the environment already says wins.
#include <cstdlib>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    setenv("RUVADID2010", KV_TEST_ROOT, 0);
    setenv("KVHOST_STATE", KV_TEST_STATE_DIR, 0);
  }
} environment;

}  // namespace
