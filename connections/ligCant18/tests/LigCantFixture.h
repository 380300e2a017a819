#pragma once
// The angle-cleat connection's tests: the connections' shared fixture with the plug-in's files, the
// list of angle sizes and the hole indicator block.
#include "KvConnTestFixture.h"

namespace canttest {

const std::wstring kPlugin = L"" KV_TEST_ROOT "/Support/ligCant18.arx";

class CantTest : public kvconntest::ConnTest {
 protected:
  CantTest()
      : ConnTest({kPlugin,
                  "ligCant",
                  {"cant.dcl", "config.dcl", "simnao.dcl", "lig_cant.sld", "lig_cant2.sld"},
                  L"kvapoiocant"}) {}
  void copyMore(const std::filesystem::path& from) override {
    std::filesystem::create_directories(root / "viga");
    std::filesystem::create_directories(root / "Basecol");
    std::filesystem::copy_file(from / "Basecol" / "IND_F4.dwg", root / "Basecol" / "IND_F4.dwg");
    for (const char* file : {"canton.lst", "vigalib.slb"})
      std::filesystem::copy_file(from / "viga" / file, root / "viga" / file);
  }
  std::string cfg() { return bytes(folder / "cant.cfg"); }
};

}  // namespace canttest
