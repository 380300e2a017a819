#pragma once
// The single-plate connection's tests: the connections' shared fixture with the plug-in's files.
#include "KvConnTestFixture.h"

namespace chapatest {

const std::wstring kPlugin = L"" KV_TEST_ROOT "/Support/ligChapa18.arx";

class ChapaTest : public kvconntest::ConnTest {
 protected:
  ChapaTest()
      : ConnTest({kPlugin,
                  "ligchapa",
                  {"ligchapa.dcl", "config.dcl", "duvida.dcl", "simnao.dcl", "ligChapa.slb"},
                  L"KVAPOIOCHAPA"}) {}
  std::string cfg() { return bytes(folder / "ligchapa.cfg"); }
};

}  // namespace chapatest
