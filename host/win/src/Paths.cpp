/*
 * Turns Windows paths into host paths. hostPathOf picks a base folder from the way the path begins
 * (drive letter, slash, backslash or none), and resolve then walks the components below it,
 * matching names without regard to case where the exact one is missing. Drives are folders under
 * the state directory, created when first used. The environment is read again on each call, so a
 * changed variable takes effect at once.
 */
#include "win/Paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "win/Codepage.h"

namespace kvwin {
namespace {

bool exists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

bool isDir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// The entry of dir whose name equals name without regard to case; "" when none.
// Several candidates (possible on a case-sensitive disk): the smallest name, so the
// choice never depends on the order of the directory.
std::string findNoCase(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  std::wstring wanted = fromUtf8(name);
  std::string best;
  while (dirent* e = ::readdir(d)) {
    std::string entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    if (compareNoCase(fromUtf8(entry), wanted) != 0) continue;
    if (best.empty() || entry < best) best = entry;
  }
  ::closedir(d);
  return best;
}

std::string stripTrailingSeparators(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// Empty components are dropped, so doubled, leading and trailing separators make no difference.
std::vector<std::string> components(const std::wstring& rest) {
  std::vector<std::string> out;
  std::wstring cur;
  for (wchar_t c : rest) {
    if (c == L'\\' || c == L'/') {
      if (!cur.empty()) out.push_back(toUtf8(cur));
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.push_back(toUtf8(cur));
  return out;
}

std::string currentDir() {
  std::vector<char> buf(4096);
  while (!::getcwd(buf.data(), buf.size())) {
    // ERANGE means the buffer was too small, so it is doubled and tried again; on other errors "."
    // still names the current directory.
    if (errno != ERANGE) return ".";
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

// The result need not exist, so that files can be created through it. With only /r/Support on
// disk, base "/r" and rest "support\New\a.txt" give /r/Support/New/a.txt: the first name takes its
// spelling from the disk, and once New is not found the remaining names are kept as given.
std::string resolve(std::string base, const std::wstring& rest) {
  std::vector<std::string> parts;  // resolved components below base
  auto path = [&] {
    std::string p = base;
    for (const auto& c : parts) p = join(p, c);
    return p;
  };
  bool present = true;  // every component so far exists
  for (const std::string& c : components(rest)) {
    if (c == ".") continue;
    if (c == "..") {
      if (parts.empty())
        base = join(base, "..");
      else
        parts.pop_back();
      // Dropping a missing component may lead back to a folder that exists, so lookup by case has
      // to be switched on again.
      present = exists(path());
      continue;
    }
    if (present) {
      std::string dir = path();
      if (!exists(join(dir, c))) {
        std::string found = findNoCase(dir, c);
        if (!found.empty()) {
          parts.push_back(found);
          continue;
        }
        present = false;
      }
    }
    parts.push_back(c);
  }
  return path();
}

std::string driveBase(wchar_t letter) {
  std::string d = join(stateDir(), "drives");
  // The letter is folded so that C: and c: share one folder.
  d = join(d, std::string(1, static_cast<char>(foldLower(letter))));
  makeDirectories(d);
  return d;
}

bool isDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

std::string hostPathOf(const std::wstring& p) {
  // "C:foo" and "C:\foo" come out the same, both below the drive's folder, as no current directory
  // is kept for each drive.
  if (p.size() >= 2 && isDriveLetter(p[0]) && p[1] == L':')
    return resolve(driveBase(p[0]), p.substr(2));
  if (!p.empty() && p[0] == L'/') return resolve("/", p.substr(1));
  if (!p.empty() && p[0] == L'\\') {
    std::string root = installRoot();
    return resolve(root.empty() ? "/" : root, p);
  }
  if (p.empty()) return {};
  return resolve(currentDir(), p);
}

}  // namespace

std::string hostPath(const std::wstring& windowsPath) { return hostPathOf(windowsPath); }

std::string hostPath(const wchar_t* windowsPath) {
  if (!windowsPath) return {};
  return hostPathOf(windowsPath);
}

std::string hostPathA(const char* path) {
  if (!path) return {};
  std::string_view s(path);
  return hostPathOf(isValidUtf8(s) ? fromUtf8(s) : fromCp1252(s));
}

std::string installRoot() {
  const char* v = std::getenv("RUVADID2010");
  if (!v || !*v) return {};
  // This cannot loop back here: a path with a drive letter is resolved through driveBase, which
  // needs only stateDir.
  std::string s(v);
  // A root given the Windows way (from the registry) goes through the drive mapping.
  if (s.size() >= 2 && isDriveLetter(static_cast<unsigned char>(s[0])) && s[1] == ':')
    return hostPathA(v);
  for (auto& c : s)
    if (c == '\\') c = '/';
  return stripTrailingSeparators(s);
}

std::string stateDir() {
  std::string d;
  if (const char* s = std::getenv("KVHOST_STATE"); s && *s) {
    d = s;
  } else {
    const char* home = std::getenv("HOME");
    d = join(home && *home ? home : "/tmp", ".kvhost");
  }
  d = stripTrailingSeparators(d);
  makeDirectories(d);
  return d;
}

bool makeDirectories(const std::string& hostDir) {
  if (hostDir.empty()) return false;
  if (isDir(hostDir)) return true;
  std::size_t pos = 0;
  while (true) {
    // The search starts past the first character, so "/a/b" yields "/a" and then "/a/b", never an
    // empty part for the root.
    pos = hostDir.find('/', pos + 1);
    std::string part = hostDir.substr(0, pos);
    if (!part.empty() && !isDir(part)) {
      // EEXIST is accepted because another process may have made the folder in the meantime; the
      // last isDir catches a plain file of that name.
      if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    if (pos == std::string::npos) break;
  }
  return isDir(hostDir);
}

}  // namespace kvwin
