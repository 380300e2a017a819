/*
 * Reads whole files into memory and replaces files in one step, so that readers see either the old
 * or the new content. Text lines are encoded as 1252 with CR LF ends and passed to AtomicFile,
 * which writes a temporary file beside the target and renames it over the target in commit. Errors
 * are collected on the way, the first one is kept, and commit hands it out as both the last error
 * and errno. Without a successful commit the target stays as it was. The system error texts are
 * the part that FormatMessageW serves.
 */
#include "win/TextFiles.h"

#include "win/Process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cwchar>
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
  // Read straight into a buffer of the file's size: no chunk is copied, and a large file
  // does not pass through the ever larger buffers of a growing string.
  std::string out;
  // Only a hint: files without a useful size, such as pipes or many entries under /proc, start at
  // 0 and grow as they are read.
  std::size_t size =
      S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  out.resize(size + 1);  // one byte more, to see the end without a second read
  std::size_t used = 0;
  while (true) {
    // Only a read that returns 0 ends the loop, and it needs room to ask for. For a 100-byte file
    // the buffer has 101: the first read brings 100, the next asks for 1 and gets 0. Without the
    // spare byte the buffer would first grow to 65536.
    if (used == out.size()) out.resize(out.size() < 65536 ? 65536 : out.size() * 2);
    ssize_t n = ::read(fd, out.data() + used, out.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  out.resize(used);
  return out;
}

namespace {

// Sets both error channels, for callers that use GetLastError and those that use errno, and
// returns false so that it can end a function.
bool failWith(DWORD code, int error) {
  SetLastError(code);
  errno = error;
  return false;
}

// Folds host errors into the few Windows codes used for saving; errors not listed become
// ERROR_WRITE_FAULT.
DWORD writeErrorOf(int e) {
  switch (e) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ERROR_DISK_FULL;
    case ENOENT:
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return ERROR_ACCESS_DENIED;
    case ENAMETOOLONG:
      return ERROR_INVALID_NAME;
    default:
      return ERROR_WRITE_FAULT;
  }
}

// The file a path names once its symbolic links are followed: the write goes there, so that
// the links stay links. A link to a file not yet made names that file.
std::string linkTarget(const std::string& path) {
  std::string current = path;
  // The limit ends a circle of links; the path reached by then is returned.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::string to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    ssize_t n = ::readlink(current.c_str(), to.data(), to.size());
    if (n <= 0) return current;
    to.resize(static_cast<std::size_t>(n));
    // A relative link counts from the directory of the link, not from the current one: /a/b
    // pointing to "c" means /a/c.
    if (to[0] != '/') {
      std::size_t slash = current.rfind('/');
      if (slash != std::string::npos) to = current.substr(0, slash + 1) + to;
    }
    current = to;
  }
  return current;
}

constexpr const char* kTempMark = ".tmp";

// A temporary file of an earlier save of this file whose process is gone (killed half-way):
// "<name>.tmp<pid>_<number>" next to it.
bool staleTemp(const std::string& entry, const std::string& base) {
  const std::string prefix = base + kTempMark;
  if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0) return false;
  std::size_t i = prefix.size(), digits = i;
  while (i < entry.size() && std::isdigit(static_cast<unsigned char>(entry[i]))) ++i;
  // For the base "x.ini" a name like "x.ini.tmp1234_56" passes. At most 9 digits are taken, so the
  // number fits both stol and pid_t.
  if (i == digits || i - digits > 9 || i >= entry.size() || entry[i] != '_') return false;
  const pid_t pid = static_cast<pid_t>(std::stol(entry.substr(digits, i - digits)));
  std::size_t rest = ++i;
  while (i < entry.size() && std::isdigit(static_cast<unsigned char>(entry[i]))) ++i;
  if (i == rest || i != entry.size()) return false;
  // Signal 0 only tests whether the process exists. ESRCH alone means that it is gone; EPERM means
  // that it runs under another user, so its file stays. Files of this process stay too, as another
  // save may be writing them.
  return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

void removeStaleTemps(const std::string& file) {
  const std::size_t slash = file.rfind('/');
  const std::string dir =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
  const std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  // Names are collected first and removed after the directory is closed, so that it does not
  // change while it is being read.
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d))
    if (staleTemp(e->d_name, base)) stale.push_back(dir + "/" + e->d_name);
  ::closedir(d);
  for (const std::string& path : stale) ::unlink(path.c_str());
}

// No write bit for anyone is the read-only mark, whoever we run as (root included).
bool fileIsReadOnly(const struct stat& st, const std::string& hostFile) {
  // access adds what the mode bits do not tell, such as a read-only file system or a file that
  // belongs to someone else.
  return (st.st_mode & 0222) == 0 || ::access(hostFile.c_str(), W_OK) != 0;
}

}  // namespace

AtomicFile::AtomicFile(const std::string& hostFile) {
  static thread_local std::mt19937 rng{std::random_device{}()};
  m_target = linkTarget(hostFile);
  struct stat old;
  const bool exists = ::stat(m_target.c_str(), &old) == 0;
  // Renaming needs write access to the directory only, so a read-only file would be replaced
  // without this check.
  if (exists && (S_ISDIR(old.st_mode) || fileIsReadOnly(old, m_target))) {
    m_error = EACCES;
    m_errorCode = ERROR_ACCESS_DENIED;
    return;
  }
  removeStaleTemps(m_target);
  const std::string temp =
      m_target + kTempMark + std::to_string(::getpid()) + "_" + std::to_string(rng() % 1000000);
  // Made beside the target because rename works only within one file system. O_EXCL fails if the
  // name exists, so a file of another save is not overwritten.
  m_fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (m_fd < 0) {
    fail(errno);
    return;
  }
  // Set only once the file is ours: commit and the destructor delete what m_temp names.
  m_temp = temp;
  // The new file keeps what the old one had: its permissions and, where we may, its owner.
  if (exists) {
    if (::fchmod(m_fd, old.st_mode & 07777) != 0) fail(errno);
    // The owner is changed only if it differs, and a failure counts only for root; other users may
    // not give files away, and their save goes on with the new owner.
    if (ok() && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(m_fd, old.st_uid, old.st_gid) != 0 && ::geteuid() == 0)
      fail(errno);
  }
}

AtomicFile::~AtomicFile() {
  if (m_fd >= 0) ::close(m_fd);
  // An object dropped without a successful commit leaves no temporary file behind.
  if (!m_committed && !m_temp.empty()) ::unlink(m_temp.c_str());
}

void AtomicFile::fail(int error) {
  // The first error is the cause; later ones often just follow from it.
  if (m_error) return;
  m_error = error;
  m_errorCode = writeErrorOf(error);
}

bool AtomicFile::write(const char* data, std::size_t size) {
  // Appends at m_end, which moves on only after success. writeAt leaves m_end alone, so earlier
  // bytes can be filled in later without disturbing the next append.
  if (!writeAt(m_end, data, size)) return false;
  m_end += size;
  return true;
}

bool AtomicFile::writeAt(std::uint64_t offset, const char* data, std::size_t size) {
  // pwrite may take fewer bytes than asked, so the loop goes on with the rest. An interrupted call
  // is repeated; other errors go to fail, and the loop relies on ok() turning false then.
  while (ok() && size > 0) {
    const ssize_t n = ::pwrite(m_fd, data, size, static_cast<off_t>(offset));
    if (n < 0) {
      if (errno != EINTR) fail(errno);
      continue;
    }
    data += n;
    offset += static_cast<std::uint64_t>(n);
    size -= static_cast<std::size_t>(n);
  }
  return ok();
}

bool AtomicFile::commit() {
  // The data has to reach the disk before the rename, or a crash could leave the target's name on
  // a file without its content. The file is closed even if this fails, and a failing close counts
  // as an error too. Call commit once: the descriptor is gone afterwards.
  if (ok() && ::fsync(m_fd) != 0) fail(errno);
  if (m_fd >= 0 && ::close(m_fd) != 0) fail(errno);
  m_fd = -1;
  if (ok() && ::rename(m_temp.c_str(), m_target.c_str()) != 0) fail(errno);
  if (ok()) {
    m_committed = true;
    return true;
  }
  if (!m_temp.empty()) ::unlink(m_temp.c_str());
  // Cleared so that the destructor does not delete the same name again.
  m_temp.clear();
  // Comes last because the unlink above may change errno.
  return failWith(m_errorCode, m_error);
}

bool writeFileAtomic(const std::string& hostFile, const std::string& bytes) {
  AtomicFile file(hostFile);
  // commit is called even though opening failed: it is what passes the stored error on to the
  // caller.
  if (!file.ok()) return file.commit();
  // The result can be ignored, since a failed write is remembered and makes commit fail.
  file.write(bytes.data(), bytes.size());
  return file.commit();
}

std::wstring systemErrorText(DWORD code) {
  switch (code) {
    case ERROR_SUCCESS:
      return L"The operation completed successfully.";
    case ERROR_FILE_NOT_FOUND:
      return L"The system cannot find the file specified.";
    case ERROR_PATH_NOT_FOUND:
      return L"The system cannot find the path specified.";
    case ERROR_ACCESS_DENIED:
      return L"Access is denied.";
    case ERROR_NOT_ENOUGH_MEMORY:
      return L"Not enough memory resources are available to process this command.";
    case ERROR_WRITE_FAULT:
      return L"The system cannot write to the specified device.";
    case ERROR_READ_FAULT:
      return L"The system cannot read from the specified device.";
    case ERROR_DISK_FULL:
      return L"There is not enough space on the disk.";
    case ERROR_INVALID_NAME:
      return L"The filename, directory name, or volume label syntax is incorrect.";
    case ERROR_INVALID_HANDLE:
      return L"The handle is invalid.";
    case ERROR_INVALID_PARAMETER:
      return L"The parameter is incorrect.";
    case ERROR_CANTWRITE:
      return L"The configuration registry key could not be written.";
    case ERROR_KEY_DELETED:
      return L"Illegal operation attempted on a registry key that has been marked for deletion.";
    case ERROR_BADKEY:
      return L"The configuration registry key is invalid.";
    default:
      // Codes without a text keep their number: 1234 gives "Error 1234."
      return L"Error " + std::to_wstring(code) + L".";
  }
}

std::optional<std::vector<std::wstring>> readTextFile(const std::string& hostFile) {
  auto bytes = readFileBytes(hostFile);
  if (!bytes) return std::nullopt;
  std::vector<std::wstring> lines;
  std::string cur;
  const std::string& b = *bytes;
  for (std::size_t i = 0; i < b.size(); ++i) {
    char c = b[i];
    // A line ends at LF or CR LF; a lone CR stays in the text.
    if (c == '\n' || (c == '\r' && i + 1 < b.size() && b[i + 1] == '\n')) {
      if (c == '\r') ++i;
      lines.push_back(fromCp1252(cur));
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  // Text after the last line end is a line too, but no empty line is added: "a\r\nb" and
  // "a\r\nb\r\n" both give two lines. An empty file gives an empty list, while a file that cannot
  // be read gives nullopt.
  if (!cur.empty()) lines.push_back(fromCp1252(cur));
  return lines;
}

std::optional<std::vector<std::wstring>> readTextFile(const std::wstring& windowsPath) {
  return readTextFile(hostPath(windowsPath));
}

bool writeTextFileAtomic(const std::string& hostFile, const std::vector<std::wstring>& lines,
                         bool allowLossy) {
  std::string bytes;
  for (const auto& l : lines) {
    bool lossy = false;
    bytes += toCp1252(l, &lossy);
    // Returns before the file is touched, so text that 1252 cannot hold does not damage the old
    // content.
    if (lossy && !allowLossy) return false;
    // The last line gets its line end as well: "a" and "b" become 6 bytes, and readTextFile
    // returns the same two lines.
    bytes += "\r\n";
  }
  return writeFileAtomic(hostFile, bytes);
}

bool writeTextFileAtomic(const std::wstring& windowsPath, const std::vector<std::wstring>& lines,
                         bool allowLossy) {
  return writeTextFileAtomic(hostPath(windowsPath), lines, allowLossy);
}

}  // namespace kvwin

DWORD FormatMessageW(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPWSTR buffer, DWORD size,
                     void*) {
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::wstring text = kvwin::systemErrorText(messageId) + L"\r\n";
  // The size has to cover the closing null, which the result leaves out. "Access is denied." has
  // 17 characters, 19 with CR LF, so it needs a size of 20 and returns 19. Text that does not fit
  // is not cut, and the buffer stays unchanged.
  if (text.size() + 1 > size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::wmemcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}
