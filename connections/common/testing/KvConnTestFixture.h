#pragma once
// A connection plug-in's tests run in an installation root of their own: the plug-in's dialogs
// and slides copied from the build's root into its folder under Zozaze, and the settings each
// test writes there.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "win/Codepage.h"

namespace kvconntest {

// What a plug-in's tests copy and run: the module, its folder under Zozaze, the files of that
// folder, and the command that opens its main dialog.
struct PluginFiles {
  std::wstring module;
  std::string folder;
  std::vector<std::string> files;
  std::wstring command;
};

class ConnTest : public kvtest::Session {
 protected:
  explicit ConnTest(PluginFiles plugin);

  void SetUp() override;
  // Further files the plug-in reads, copied from the build's root after its folder and before
  // the plug-in loads.
  virtual void copyMore(const std::filesystem::path& /*from*/) {}

  // The main dialog with the actions given, cancelled at the end.
  std::wstring dialog(std::vector<std::wstring> actions);

  static void write(const std::filesystem::path& path, const std::string& bytes);
  static std::string bytes(const std::filesystem::path& path);
  static bool has(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
  }
  static int count(const std::wstring& text, const std::wstring& part);

  std::filesystem::path root, zozaze, folder;

 private:
  PluginFiles plugin_;
};

}  // namespace kvconntest
