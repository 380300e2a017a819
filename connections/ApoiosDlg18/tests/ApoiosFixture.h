#pragma once
// The end-plate connection's tests: the plug-in loaded in a session whose installation root is
// the test's own (its Zozaze folder holds apoio2.cfg and the presets), the scripted user's
// lines, and the message boxes the dialogs show, with their captions and types.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "KvSession/KvSession.h"
#include "ed/DialogStack.h"
#include "ed/Transcript.h"
#include "win/MessageBox.h"

namespace apoiostest {

const std::wstring kPlugin = L"" KV_TEST_ROOT "/Support/ApoiosDlg18.arx";

// Wide text for test messages (the texts compared are Latin-1).
inline std::string narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += static_cast<char>(c);
  return s;
}

struct Caixa {
  std::wstring texto, titulo;
  UINT tipo = 0;
};

class ApoiosTest : public kvtest::Session {
 protected:
  explicit ApoiosTest(std::vector<std::wstring> modules = {}) : Session(std::move(modules), true) {}

  void SetUp() override {
    Session::SetUp();
    root = useOwnRoot();
    zozaze = root / "Zozaze";
    std::filesystem::create_directories(zozaze);
    ASSERT_TRUE(load(kPlugin));
    kvwin::setMessageBoxAnswerer([this](const std::wstring& t, const std::wstring& c, UINT type) {
      caixas.push_back({t, c, type});
      kved::writeTranscriptLine(L"[caixa] " + t);
      return IDOK;
    });
  }

  // Queues the scripted user's lines for a dialog shown next by the test itself.
  static void dialogo(const std::vector<std::wstring>& linhas) {
    kved::resetDialogSession();
    kved::clearInput();
    kved::clearTranscript();
    script(linhas);
  }

  std::filesystem::path cfg() const { return zozaze / "apoio2.cfg"; }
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

  std::filesystem::path root, zozaze;
  std::vector<Caixa> caixas;
};

}  // namespace apoiostest
