/*
 * Gives each test its own folder on disk, emptied at construction and removed at destruction, plus
 * helpers that read and write whole files as raw bytes. The folder hands out a path in two forms:
 * a host path for these helpers and a wide path for code that expects Windows names.
 */
#pragma once
// A scratch folder per test and raw access to the bytes of the files it holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "win/win.h"

namespace kvtest {

class ScratchFolder {
 public:
  ScratchFolder() {
    const char* state = std::getenv("KVHOST_STATE");
    std::filesystem::path base =
        state && *state ? std::filesystem::path(state) : std::filesystem::temp_directory_path();
    // Null outside a running test, so the folder must be created inside a test or its fixture.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_path = base / "scratch" / (std::string(info->test_suite_name()) + "." + info->name());
    // Removes leftovers of a run that ended before the destructor.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~ScratchFolder() {
    // The overload with an error code does not report failures by throwing, which in a destructor
    // would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }

  // The host path of a file inside, and the same as a wide Windows path.
  std::string host(const std::string& relative = "") const {
    return relative.empty() ? m_path.string() : (m_path / relative).string();
  }
  std::wstring wide(const std::string& relative = "") const {
    std::wstring path = kvwin::fromUtf8(host());
    return relative.empty() ? path : path + L"\\" + kvwin::fromUtf8(relative);
  }

 private:
  std::filesystem::path m_path;
};

inline std::string readBytes(const std::string& hostFile) {
  // Binary mode keeps line ends as stored; a file that cannot be opened reads as an empty string.
  std::ifstream in(hostFile, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& hostFile, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(hostFile).parent_path());
  std::ofstream out(hostFile, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline bool exists(const std::string& hostFile) { return std::filesystem::exists(hostFile); }

}  // namespace kvtest
