#pragma once
// The splice-plate connection's tests: the connections' shared fixture with the plug-in's files.
#include "KvConnTestFixture.h"

namespace talatest {

const std::wstring kPlugin = L"" KV_TEST_ROOT "/Support/ligTala18.arx";

class TalaTest : public kvconntest::ConnTest {
 protected:
  TalaTest()
      : ConnTest({kPlugin,
                  "ligTala",
                  {"ligTala.dcl", "config.dcl", "simnao.dcl", "ligTala.slb"},
                  L"KVAPOIOTALA"}) {}
};

}  // namespace talatest
