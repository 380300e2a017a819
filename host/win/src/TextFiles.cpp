#include "win/TextFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "win/Codepage.h"
#include "win/Paths.h"

namespace kvwin {

std::optional<std::string> readFileBytes(const std::string& hostFile) {
  int fd = ::open(hostFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  char buf[65536];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

bool writeFileAtomic(const std::string& hostFile, const std::string& bytes) {
  static thread_local std::mt19937 rng{std::random_device{}()};
  std::string tmp = hostFile + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(rng() % 1000000);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tmp.c_str(), hostFile.c_str()) != 0) ok = false;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

std::optional<std::vector<std::wstring>> readTextFile(const std::string& hostFile) {
  auto bytes = readFileBytes(hostFile);
  if (!bytes) return std::nullopt;
  std::vector<std::wstring> lines;
  std::string cur;
  const std::string& b = *bytes;
  for (std::size_t i = 0; i < b.size(); ++i) {
    char c = b[i];
    if (c == '\n' || (c == '\r' && i + 1 < b.size() && b[i + 1] == '\n')) {
      if (c == '\r') ++i;
      lines.push_back(fromCp1252(cur));
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) lines.push_back(fromCp1252(cur));
  return lines;
}

std::optional<std::vector<std::wstring>> readTextFile(const std::wstring& windowsPath) {
  return readTextFile(hostPath(windowsPath));
}

bool writeTextFileAtomic(const std::string& hostFile, const std::vector<std::wstring>& lines, bool allowLossy) {
  std::string bytes;
  for (const auto& l : lines) {
    bool lossy = false;
    bytes += toCp1252(l, &lossy);
    if (lossy && !allowLossy) return false;
    bytes += "\r\n";
  }
  return writeFileAtomic(hostFile, bytes);
}

bool writeTextFileAtomic(const std::wstring& windowsPath, const std::vector<std::wstring>& lines, bool allowLossy) {
  return writeTextFileAtomic(hostPath(windowsPath), lines, allowLossy);
}

}  // namespace kvwin
