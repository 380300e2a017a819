// libFuzzer target for the settings-file reader: any bytes must load, report what stopped
// the reading and rewrite a section, never crash, hang or leak; a file read in part must
// come out of a rewrite byte for byte.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "KV_MorIX/KvConfigSection.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string dir = [] {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/kvconfig-fuzz-" + std::to_string(getpid());
  }();
  static const bool made = mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
  if (!made) return 0;
  const std::string file = dir + "/in.ini";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  const std::wstring path(file.begin(), file.end());

  // The section name comes from the input's first line, so that the search reaches bodies.
  std::wstring name = L"Sec";
  std::size_t end = bytes.find_first_of("\r\n");
  if (bytes.size() > 2 && bytes[0] == '[' && end != std::string::npos && end > 2 && end < 40)
    name.assign(bytes.begin() + 1, bytes.begin() + static_cast<long>(end) - 1);

  KvConfigSection section(name.c_str());
  section.Load(path.c_str());
  const bool readInPart = section.readProblem().length() > 0;
  section.setVar(L"fuzz", L"1");
  KvConfigSection other(section);
  other.Load(path.c_str(), L"Other");
  const int rewritten = section.OverWrite(path.c_str());
  if (readInPart && (rewritten != 0 || readAll(file) != bytes)) std::abort();
  std::remove(file.c_str());
  return 0;
}
