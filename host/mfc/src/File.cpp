/*
 * Reads and writes disk files for the framework's file classes through one C stream, file_. Open
 * first closes what was open, checks the path, then sets the stream that reading and writing
 * share, along with its position; with no stream they do nothing. The string methods turn
 * Windows-1252 bytes with CR LF line ends into wide text with neither, and back. A failed Open
 * fills the caller's CFileException, if given, and GetErrorMessage puts it into words.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cwchar>

#include "mfc/afx.h"
#include "win/Codepage.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

BOOL CFileException::GetErrorMessage(LPWSTR buffer, UINT size, UINT* helpContext) const {
  if (helpContext) *helpContext = 0;
  if (!buffer || !size) return FALSE;
  std::wstring t = kvwin::systemErrorText(static_cast<DWORD>(m_lOsError ? m_lOsError : m_cause));
  if (!m_strFileName.IsEmpty()) t = m_strFileName.str() + L": " + t;
  // Cut to leave room for the terminator: a buffer of 5 takes 4 characters.
  std::size_t n = std::min<std::size_t>(t.size(), size - 1);
  std::wmemcpy(buffer, t.data(), n);
  buffer[n] = 0;
  return TRUE;
}

CFile::~CFile() { Close(); }

BOOL CFile::Open(LPCWSTR fileName, UINT flags, CFileException* error) {
  // Even an Open that then fails has let go of the former file.
  Close();
  std::string host = kvwin::hostPath(fileName ? fileName : L"");
  // A folder is no file, and a read-only file is not written, whoever we run as.
  struct stat st;
  const bool writing = (flags & (modeCreate | modeWrite | modeReadWrite)) != 0;
  if (!host.empty() && ::stat(host.c_str(), &st) == 0 &&
      (S_ISDIR(st.st_mode) || (writing && (st.st_mode & 0222) == 0))) {
    if (error) {
      error->m_strFileName = fileName;
      error->m_cause = CFileException::accessDenied;
      error->m_lOsError = ERROR_ACCESS_DENIED;
    }
    return FALSE;
  }
  const char* mode = (flags & modeCreate) ? ((flags & modeNoTruncate) ? "ab+" : "wb+")
                     : (flags & (modeWrite | modeReadWrite)) ? "rb+"
                                                             : "rb";
  file_ = host.empty() ? nullptr : std::fopen(host.c_str(), mode);
  if (!file_ && (flags & modeCreate) && (flags & modeNoTruncate))
    file_ = std::fopen(host.c_str(), "wb+");
  if (file_ && (flags & modeCreate) && (flags & modeNoTruncate)) std::fseek(file_, 0, SEEK_END);
  if (!file_) {
    if (error) {
      // Saved first, as the string assignment below could change errno.
      int e = errno;
      error->m_strFileName = fileName ? fileName : L"";
      error->m_cause = e == ENOENT   ? CFileException::fileNotFound
                       : e == EACCES ? CFileException::accessDenied
                                     : CFileException::genericException;
      error->m_lOsError = e == ENOENT   ? ERROR_FILE_NOT_FOUND
                          : e == EACCES ? ERROR_ACCESS_DENIED
                                        : ERROR_PATH_NOT_FOUND;
    }
    return FALSE;
  }
  path_ = fileName;
  return TRUE;
}

void CFile::Close() {
  if (file_) std::fclose(file_);
  // Cleared so that a second Close, such as the destructor's, does nothing.
  file_ = nullptr;
}

UINT CFile::Read(void* buffer, UINT count) {
  return file_ ? static_cast<UINT>(std::fread(buffer, 1, count, file_)) : 0;
}

void CFile::Write(const void* buffer, UINT count) {
  if (file_) std::fwrite(buffer, 1, count, file_);
}

BOOL CStdioFile::ReadString(CString& line) {
  if (!file_) return FALSE;
  std::string bytes;
  // An int, so that EOF stays distinct from the byte 0xFF.
  int c = 0;
  bool any = false;
  while ((c = std::fgetc(file_)) != EOF) {
    any = true;
    if (c == '\n') break;
    bytes.push_back(static_cast<char>(c));
  }
  // Tells the end of the file from an empty line, which returns TRUE with empty text. A last line
  // without a line end is still returned.
  if (!any) return FALSE;
  if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  line = CString(kvwin::fromCp1252(bytes));
  return TRUE;
}

void CStdioFile::WriteString(LPCWSTR text) {
  if (!file_ || !text) return;
  std::string bytes;
  for (char b : kvwin::toCp1252(text)) {
    // The stream is binary, so the CR is added by hand: "a\nb" is written as a, CR, LF, b. No line
    // end is added after the text.
    if (b == '\n') bytes.push_back('\r');
    bytes.push_back(b);
  }
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
}
