#pragma once
// The moment connection's tests: the connections' shared fixture with the plug-in's files.
#include "KvConnTestFixture.h"

namespace mom2test {

const std::wstring kPlugin = L"" KV_TEST_ROOT "/Support/ligMom2_18.arx";

class Mom2Test : public kvconntest::ConnTest {
 protected:
  Mom2Test()
      : ConnTest({kPlugin,
                  "ligmom2",
                  {"ligmom2.dcl", "ligmom2_cfg.dcl", "duvida.dcl", "simnao.dcl", "ligMom2.slb"},
                  L"KVAPOIOMOM2"}) {}
};

}  // namespace mom2test
