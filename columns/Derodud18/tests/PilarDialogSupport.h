#pragma once
// The column command's tests run in an installation root of their own: the dialogs, slide
// libraries, profile lists and dimension blocks copied from the build's root, and the settings
// and column files each test writes. The plug-in is loaded as the menus load it.
#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Derodud18/dialogs/PilarDialogos.h"
#include "DerodudTestSupport.h"
#include "ed/Transcript.h"
#include "lisp/Evaluator.h"
#include "win/Codepage.h"

namespace derodud_test {

const std::wstring kPilarPlugin = L"" KV_TEST_ROOT "/Support/Derodud18.arx";

class PilarTest : public ColunaTest {
 protected:
  void SetUp() override {
    ColunaTest::SetUp();
    root = useOwnRoot();
    namespace fs = std::filesystem;
    const fs::path from(KV_TEST_ROOT);
    for (const char* folder : {"Basecol", "pilares", "Perfis/Listas", "BLOCOS/TOOLS/DIMEN"}) {
      fs::create_directories(root / folder);
      fs::copy(from / folder, root / folder, fs::copy_options::recursive);
    }
    fs::create_directories(root / "Support");
    fs::copy_file(from / "Support" / "File.dcl", root / "Support" / "File.dcl");
    fs::remove(cfgPath());
    ASSERT_TRUE(load(L"" KV_TEST_ROOT "/Support/KV__MaterialList18.arx"));
    ASSERT_TRUE(load(kPilarPlugin));
  }

  // (kv_fab_pilar) with the answers given; what it printed.
  std::wstring fab(const std::vector<std::wstring>& answers) {
    return run(L"(kv_fab_pilar)", answers);
  }
  // The value an AutoLISP expression printed.
  static std::wstring valor(const std::wstring& expressao) {
    std::wstring v;
    kvlisp::evaluate(expressao, &v);
    return v;
  }

  // Tile actions that join into one list.
  static std::vector<std::wstring> junta(std::initializer_list<std::vector<std::wstring>> partes) {
    std::vector<std::wstring> todas;
    for (const auto& p : partes) todas.insert(todas.end(), p.begin(), p.end());
    return todas;
  }
  static std::vector<std::wstring> set(const std::wstring& chave, const std::wstring& v) {
    return {L"{dialog set " + chave + L" " + v + L"}"};
  }

  // The plate dialog, filled and accepted (esp 25, B 200 x 8, Af1 and Af2 from the base's Af).
  static std::vector<std::wstring> chapa(std::vector<std::wstring> antes = {}) {
    std::vector<std::wstring> a = {L"{dialog press chapa_base}"};
    a.insert(a.end(), antes.begin(), antes.end());
    for (const wchar_t* s : {L"{dialog set ch_base_esp 25}", L"{dialog set ch_b_altura 200}",
                             L"{dialog set ch_b_esp 8}", L"{dialog ok}"})
      a.push_back(s);
    return a;
  }
  // The base dialog with two channels 200 x 75 x 3, bolts 16 x 4 at 200, Af 50, and its plate.
  static std::vector<std::wstring> baseU(std::vector<std::wstring> antes = {}) {
    std::vector<std::wstring> a = {L"{dialog press bt_baseCol}"};
    a.insert(a.end(), antes.begin(), antes.end());
    for (const wchar_t* s :
         {L"{dialog set dn 16}", L"{dialog set num_pernas 4}", L"{dialog set esp_pernas 200}",
          L"{dialog set base_h 200}", L"{dialog set base_b 75}", L"{dialog set base_tf 3}",
          L"{dialog set base_af 50}"})
      a.push_back(s);
    const std::vector<std::wstring> c = chapa();
    a.insert(a.end(), c.begin(), c.end());
    a.push_back(L"{dialog ok}");
    return a;
  }
  // A solid-web column 6000 high and 400 wide.
  static std::vector<std::wstring> almaCheia() {
    return {L"{dialog set altura_pilar 6000}", L"{dialog set base_pilar 400}"};
  }
  // A latticed column (pattern 1) 10000 high and 600 wide in three modules.
  static std::vector<std::wstring> trelicado() {
    return {L"{dialog press imgbt_rezuviddo}", L"{dialog set altura_pilar 10000}",
            L"{dialog set base_pilar 600}", L"{dialog set modulos_pilar 3}"};
  }

  // The settings file whatever the case of its name (the host finds it so); the base-plate
  // module's spelling when there is none.
  std::filesystem::path cfgPath() const {
    for (const auto& e : std::filesystem::directory_iterator(root / "Basecol")) {
      std::string nome = e.path().filename().string();
      for (char& ch : nome) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (nome == "basecol.cfg") return e.path();
    }
    return root / "Basecol" / "baseCol.cfg";
  }
  static void write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static bool has(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
  }

  std::filesystem::path root;
};

}  // namespace derodud_test
