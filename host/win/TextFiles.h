#pragma once
// Whole-file text for the host's own files: code page 1252 with CR LF line ends (a bare LF
// also ends a line when reading), in memory as wide lines without their ends.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "win/WinTypes.h"

namespace kvwin {

// The lines of a host file; nullopt when it cannot be read. A last line without an end
// counts as a line; a file ending in a line end has no empty last line.
KVWIN_API std::optional<std::vector<std::wstring>> readTextFile(const std::string& hostFile);
// The same for a Windows path (resolved through hostPath).
KVWIN_API std::optional<std::vector<std::wstring>> readTextFile(const std::wstring& windowsPath);

// Writes every line with CR LF through a temporary file and a rename, so that a reader
// never sees half a file. False (and the old file untouched) on failure, or when a line
// has a character 1252 cannot hold and allowLossy is false.
KVWIN_API bool writeTextFileAtomic(const std::string& hostFile,
                                   const std::vector<std::wstring>& lines, bool allowLossy = false);
KVWIN_API bool writeTextFileAtomic(const std::wstring& windowsPath,
                                   const std::vector<std::wstring>& lines, bool allowLossy = false);

// Bytes of a whole host file, and the atomic write of bytes the others are built on.
KVWIN_API std::optional<std::string> readFileBytes(const std::string& hostFile);
// The write keeps what the user had: a file marked read-only (no write permission) is
// refused, the new file gets the old one's permissions, a symbolic link is written through
// and stays a link, and a temporary file that a killed save of the same file left is
// removed. On failure the old file is untouched and GetLastError tells why
// (ERROR_ACCESS_DENIED, ERROR_DISK_FULL, ERROR_PATH_NOT_FOUND ...).
KVWIN_API bool writeFileAtomic(const std::string& hostFile, const std::string& bytes);
// The same write in pieces, for a file too long to hold whole: the pieces go to a temporary
// file beside it, which replaces it at commit (true, or false with GetLastError set). A file
// not committed is removed.
class KVWIN_API AtomicFile {
 public:
  explicit AtomicFile(const std::string& hostFile);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  bool ok() const { return m_error == 0; }
  // At the end, or over what is written already.
  bool write(const char* data, std::size_t size);
  bool writeAt(std::uint64_t offset, const char* data, std::size_t size);
  bool commit();

 private:
  void fail(int error);
  std::string m_target, m_temp;
  int m_fd = -1;
  int m_error = 0;
  DWORD m_errorCode = 0;
  std::uint64_t m_end = 0;
  bool m_committed = false;
};
// The platform's text of a system error code ("Access is denied.").
KVWIN_API std::wstring systemErrorText(DWORD code);

}  // namespace kvwin
