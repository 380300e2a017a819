/*
 * Carries out the Windows file calls with POSIX ones, on paths translated by kvwin::hostPath. The
 * functions with an underscore report through errno, while the Win32 ones translate errno with
 * errorOf and set the last error. A search reads the whole folder in FindFirstFileW and keeps the
 * sorted result in a FindState. FindNextFileW only walks that snapshot, so later changes to the
 * folder do not show. The state lives, registered in gFinds, until FindClose.
 */
#include "win/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "win/Codepage.h"
#include "win/Paths.h"

namespace {

// Follows symbolic links, and leaves errno for the caller when stat fails.
bool statOf(const std::string& p, struct stat& st) {
  return !p.empty() && ::stat(p.c_str(), &st) == 0;
}

bool isDir(const std::string& p) {
  struct stat st;
  return statOf(p, st) && S_ISDIR(st.st_mode);
}

bool parentExists(const std::string& p) {
  std::size_t slash = p.rfind('/');
  // A bare name lies in the current folder, which is taken to exist.
  if (slash == std::string::npos) return true;
  return isDir(slash == 0 ? "/" : p.substr(0, slash));
}

DWORD errorOf(int e, const std::string& path) {
  switch (e) {
    case ENOENT:
    case ENOTDIR:
      // Windows tells a missing file from a missing folder, POSIX does not. For "/a/b/c.txt" the
      // answer is path not found when "/a/b" is no folder, otherwise file not found.
      return parentExists(path) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    case ENAMETOOLONG:
      return ERROR_INVALID_NAME;
    default:
      return ERROR_INVALID_FUNCTION;
  }
}

// Sets the code and returns FALSE, so that a caller can fail in a single return statement.
BOOL fail(DWORD code) {
  SetLastError(code);
  return FALSE;
}

// Copies contents and permission bits, the latter subject to the umask. On a failed open, errno
// tells the caller why.
bool copyBytes(const std::string& from, const std::string& to, bool exclusive) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  ::fstat(in, &st);
  // O_EXCL makes the test for an existing target and its creation one step, so no other process
  // can slip a file in between.
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (exclusive ? O_EXCL : 0),
                   st.st_mode & 0777);
  if (out < 0) {
    // close may change errno, so the reason for the failed open is kept across it.
    int e = errno;
    ::close(in);
    errno = e;
    return false;
  }
  char buf[65536];
  bool ok = true;
  while (true) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    // write may take fewer bytes than offered, so the rest is offered again until the block is
    // done.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buf + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  int e = errno;
  ::close(in);
  // Some file systems report a failed write only on close, so this result counts as well.
  if (::close(out) != 0) ok = false;
  errno = e;
  return ok;
}

// Seconds before 1970 are negative and wrap in the unsigned type, but adding the offset brings
// them back, so dates from 1601 on come out right.
FILETIME fileTime(const struct timespec& t) {
  // 100-ns ticks since 1601.
  unsigned long long ticks =
      (static_cast<unsigned long long>(t.tv_sec) + 11644473600ULL) * 10000000ULL +
      static_cast<unsigned long long>(t.tv_nsec) / 100;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

DWORD attributesOf(const std::string& path, const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  // No write bit for anyone is read-only even to root (the saves refuse such a file too).
  const bool writable = (st.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
  // Files carry the archive attribute in either case, so the result is never 0 for them. Folders
  // are not reported as read-only.
  return writable ? FILE_ATTRIBUTE_ARCHIVE : FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY;
}

// One running search: its entries and the index of the one FindNextFileW hands out next.
struct FindState {
  std::vector<WIN32_FIND_DATAW> entries;
  std::size_t next = 0;
};
std::mutex gFindMutex;
// The handles now open. A handle is looked up here before it is dereferenced, so a closed or
// foreign one is refused.
std::set<FindState*> gFinds;

}  // namespace

namespace kvwin {

// Matches the whole name without regard to case; '?' stands for exactly one character and '*' for
// any run, also an empty one.
bool wildcardMatch(const wchar_t* pattern, const wchar_t* name) {
  if (!pattern || !name) return false;
  // By Windows custom "*.*" means all names, even those without a dot.
  if (std::wcscmp(pattern, L"*.*") == 0) return true;
  // Iterative match with backtracking to the last '*'.
  const wchar_t *star = nullptr, *resume = nullptr;
  while (*name) {
    if (*pattern == L'*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == L'?' || (*pattern && foldLower(*pattern) == foldLower(*name))) {
      ++pattern, ++name;
    } else if (star) {
      // On a mismatch the last '*' takes one more character and matching restarts behind it. With
      // "*ab" and "aab", the 'b' fails on the second 'a', the star takes the first 'a', and the
      // rest fits.
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == L'*') ++pattern;
  return *pattern == 0;
}

}  // namespace kvwin

int _wremove(const wchar_t* path) {
  std::string p = kvwin::hostPath(path);
  if (p.empty()) return errno = EINVAL, -1;
  // A folder gets the same error on all systems here, as unlink itself reports it differently
  // between them.
  if (isDir(p)) return errno = EACCES, -1;
  return ::unlink(p.c_str());
}

int _wunlink(const wchar_t* path) { return _wremove(path); }

int _wrename(const wchar_t* from, const wchar_t* to) {
  std::string a = kvwin::hostPath(from), b = kvwin::hostPath(to);
  if (a.empty() || b.empty()) return errno = EINVAL, -1;
  struct stat sa, sb;
  if (!statOf(a, sa)) return errno = ENOENT, -1;
  if (statOf(b, sb)) {
    // POSIX rename would silently replace the target, so an existing other file is refused first.
    // Device and inode together show whether it is the same file.
    if (sa.st_ino != sb.st_ino || sa.st_dev != sb.st_dev) return errno = EACCES, -1;
    // The same file under another case: a rename to the name as given.
    std::wstring t(to);
    std::size_t sep = t.find_last_of(L"\\/");
    std::size_t slash = b.rfind('/');
    if (slash == std::string::npos) return 0;
    // Only the last part takes the spelling the caller gave, so renaming "Plan.txt" to "PLAN.TXT"
    // really changes the case.
    b = b.substr(0, slash + 1) + kvwin::toUtf8(sep == std::wstring::npos ? t : t.substr(sep + 1));
  }
  return ::rename(a.c_str(), b.c_str());
}

int _wmkdir(const wchar_t* path) {
  std::string p = kvwin::hostPath(path);
  if (p.empty()) return errno = EINVAL, -1;
  return ::mkdir(p.c_str(), 0777);
}

int _wrmdir(const wchar_t* path) {
  std::string p = kvwin::hostPath(path);
  if (p.empty()) return errno = EINVAL, -1;
  return ::rmdir(p.c_str());
}

int _waccess(const wchar_t* path, int mode) {
  std::string p = kvwin::hostPath(path);
  // Only 0 (exists), 2 (write), 4 (read) and their sum 6 are accepted.
  if (p.empty() || (mode & ~6)) return errno = EINVAL, -1;
  int m = F_OK;
  if (mode & 2) m |= W_OK;
  if (mode & 4) m |= R_OK;
  return ::access(p.c_str(), m);
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
  std::string p = kvwin::hostPath(path);
  if (p.empty()) return fail(ERROR_INVALID_PARAMETER);
  if (::mkdir(p.c_str(), 0777) != 0)
    return fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : errorOf(errno, p));
  return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR path) {
  std::string p = kvwin::hostPath(path);
  if (p.empty()) return fail(ERROR_INVALID_PARAMETER);
  if (::rmdir(p.c_str()) != 0)
    return fail(errno == ENOTDIR ? ERROR_DIRECTORY_INVALID : errorOf(errno, p));
  return TRUE;
}

BOOL DeleteFileW(LPCWSTR path) {
  std::string p = kvwin::hostPath(path);
  if (p.empty()) return fail(ERROR_INVALID_PARAMETER);
  if (isDir(p)) return fail(ERROR_ACCESS_DENIED);
  if (::unlink(p.c_str()) != 0) return fail(errorOf(errno, p));
  return TRUE;
}

BOOL MoveFileW(LPCWSTR from, LPCWSTR to) {
  if (_wrename(from, to) == 0) return TRUE;
  std::string b = kvwin::hostPath(to);
  // _wrename uses EACCES for an existing target too; whether the target is there tells this apart
  // from missing rights.
  return fail(errno == EACCES && ::access(b.c_str(), F_OK) == 0
                  ? ERROR_ALREADY_EXISTS
                  : errorOf(errno, kvwin::hostPath(from)));
}

BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
  if (!(flags & MOVEFILE_REPLACE_EXISTING)) return MoveFileW(from, to);
  std::string a = kvwin::hostPath(from), b = kvwin::hostPath(to);
  if (a.empty() || b.empty()) return fail(ERROR_INVALID_PARAMETER);
  if (isDir(a) || isDir(b)) return fail(ERROR_ACCESS_DENIED);
  // A read-only file is not replaced, whoever we run as.
  struct stat st;
  // rename needs rights on the folder only and would replace a read-only file, so the attribute is
  // tested first.
  if (::stat(b.c_str(), &st) == 0 && (attributesOf(b, st) & FILE_ATTRIBUTE_READONLY))
    return fail(ERROR_ACCESS_DENIED);
  if (::rename(a.c_str(), b.c_str()) != 0) return fail(errorOf(errno, a));
  return TRUE;
}

BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
  std::string a = kvwin::hostPath(from), b = kvwin::hostPath(to);
  if (a.empty() || b.empty()) return fail(ERROR_INVALID_PARAMETER);
  if (isDir(a) || isDir(b)) return fail(ERROR_ACCESS_DENIED);
  if (!copyBytes(a, b, failIfExists != FALSE)) {
    // Kept because the access call below may change errno.
    int e = errno;
    if (e == EEXIST) return fail(ERROR_FILE_EXISTS);
    // If the source is still there, the target is taken as the cause, and errorOf then examines
    // the parent of the right path.
    return fail(errorOf(e, ::access(a.c_str(), F_OK) == 0 ? b : a));
  }
  return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR path) {
  std::string p = kvwin::hostPath(path);
  struct stat st;
  if (!statOf(p, st)) {
    SetLastError(p.empty() ? ERROR_INVALID_PARAMETER : errorOf(errno, p));
    return INVALID_FILE_ATTRIBUTES;
  }
  return attributesOf(p, st);
}

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::wstring p(pattern);
  // Wildcards count only in the last part: "C:\dir\*.txt" splits into "C:\dir\" and "*.txt",
  // "C:*.txt" into "C:" and "*.txt".
  std::size_t sep = p.find_last_of(L"\\/");
  std::wstring dirPart, namePart;
  if (sep != std::wstring::npos) {
    dirPart = p.substr(0, sep + 1);
    namePart = p.substr(sep + 1);
  } else if (p.size() >= 2 && p[1] == L':') {
    dirPart = p.substr(0, 2);
    namePart = p.substr(2);
  } else {
    dirPart = L".";
    namePart = p;
  }
  // A pattern that ends in a separator names no entry and finds nothing.
  if (namePart.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::string dir = kvwin::hostPath(dirPart);
  DIR* d = ::opendir(dir.c_str());
  if (!d) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // A drive or the installation root has no "." and "..", as a drive root on Windows.
  bool topLevel = dirPart == L"\\" || dirPart == L"/" ||
                  (dirPart.size() <= 3 && dirPart.size() >= 2 && dirPart[1] == L':');
  auto* state = new FindState;
  std::vector<std::pair<std::wstring, std::string>> names;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if ((n == "." || n == "..") && topLevel) continue;
    std::wstring w = kvwin::fromUtf8(n);
    // cFileName holds MAX_PATH characters with the terminator. Leaving longer names out here is
    // what lets the copy below go without a length check.
    if (w.size() >= MAX_PATH) continue;
    if (kvwin::wildcardMatch(namePart.c_str(), w.c_str())) names.emplace_back(w, n);
  }
  ::closedir(d);
  auto rank = [](const std::wstring& n) { return n == L"." ? 0 : n == L".." ? 1 : 2; };
  // readdir promises no order, so the names are sorted: "." and ".." first, then without regard to
  // case. Names that differ only in case are ordered by their host bytes, which keeps the result
  // stable.
  std::sort(names.begin(), names.end(), [&](const auto& a, const auto& b) {
    if (rank(a.first) != rank(b.first)) return rank(a.first) < rank(b.first);
    int c = kvwin::compareNoCase(a.first, b.first);
    return c != 0 ? c < 0 : a.second < b.second;
  });
  for (const auto& [wide, host] : names) {
    std::string full = dir + "/" + host;
    struct stat st;
    // An entry that has vanished since the listing, or a link to nothing, is left out.
    if (!statOf(full, st)) continue;
    WIN32_FIND_DATAW fd{};
    fd.dwFileAttributes = attributesOf(full, st);
    fd.ftCreationTime = fileTime(st.st_ctim);
    fd.ftLastAccessTime = fileTime(st.st_atim);
    fd.ftLastWriteTime = fileTime(st.st_mtim);
    if (!S_ISDIR(st.st_mode)) {
      auto size = static_cast<unsigned long long>(st.st_size);
      // The size is split into two 32-bit halves: 5368709120 bytes give high 1 and low 1073741824.
      // Folders keep the 0 from the initialization.
      fd.nFileSizeHigh = static_cast<DWORD>(size >> 32);
      fd.nFileSizeLow = static_cast<DWORD>(size);
    }
    std::wmemcpy(fd.cFileName, wide.c_str(), wide.size() + 1);
    state->entries.push_back(fd);
  }
  if (state->entries.empty()) {
    // Not registered yet, so no FindClose could release it later.
    delete state;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *data = state->entries[0];
  state->next = 1;
  // The lock is needed only now: until the state is registered, no other thread can know it.
  std::lock_guard lock(gFindMutex);
  gFinds.insert(state);
  return state;
}

BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data) {
  // Held for the whole call, so that a FindClose on another thread cannot delete the state while
  // it is read.
  std::lock_guard lock(gFindMutex);
  auto* state = static_cast<FindState*>(find);
  if (!data || !gFinds.count(state)) return fail(ERROR_INVALID_HANDLE);
  // The end of the list does not close the search; the handle stays valid until FindClose.
  if (state->next >= state->entries.size()) return fail(ERROR_NO_MORE_FILES);
  *data = state->entries[state->next++];
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  std::lock_guard lock(gFindMutex);
  auto* state = static_cast<FindState*>(find);
  // erase tells whether the handle was open, so closing it a second time fails instead of deleting
  // twice.
  if (!gFinds.erase(state)) return fail(ERROR_INVALID_HANDLE);
  delete state;
  return TRUE;
}
