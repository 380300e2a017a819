// libFuzzer target for the drawing file reader: any bytes must give a database or a message,
// never a crash, a hang or a leak; a drawing that was read must save again.
// The input is the file without its checksum, which the target appends, so that the search
// reaches the records rather than stopping at the checksum test.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/StandardEntities.h"

namespace {

std::uint32_t checksum(const std::string& data) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : data) h = (h ^ c) * 16777619u;
  return h;
}

bool writeFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string dir = [] {
    kvdb::initStandardEntities();
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/kvd-fuzz-" + std::to_string(getpid());
  }();
  static const bool made = mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
  if (!made) return 0;
  std::string file(reinterpret_cast<const char*>(data), size);
  const std::uint32_t sum = checksum(file);
  file.append(reinterpret_cast<const char*>(&sum), sizeof sum);
  const std::string in = dir + "/in.kvd";
  if (!writeFile(in, file)) return 0;

  const std::string out = dir + "/out.kvd";
  {
    AcDbDatabase db(false);
    if (db.readDwgFile(wide(in).c_str()) == Acad::eOk) db.saveAs(wide(out).c_str());
  }
  std::remove(in.c_str());
  std::remove(out.c_str());
  return 0;
}
