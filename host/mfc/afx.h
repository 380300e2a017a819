#pragma once
// Files of the framework: CFile over a Windows path, CStdioFile reading and writing lines of
// code page 1252 text, CFileException with the system's text of its cause.
#include <cstdio>

#include "mfc/afxwin.h"

class KVMFC_API CFileException : public CObject {
 public:
  enum { none = 0, genericException = 1, fileNotFound = 2, badPath = 3, accessDenied = 5 };
  int m_cause = none;
  LONG m_lOsError = 0;
  CString m_strFileName;
  // The system's text of the cause, with the file's name.
  BOOL GetErrorMessage(LPWSTR buffer, UINT size, UINT* helpContext = nullptr) const;
};

class KVMFC_API CFile : public CObject {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareDenyNone = 0x0040,
    shareDenyWrite = 0x0020,
    modeNoTruncate = 0x00010000,
    typeText = 0x4000,
    typeBinary = 0x8000,
    modeCreate = 0x1000,
  };
  CFile() = default;
  ~CFile() override;
  // FALSE when the file cannot be opened; error (when given) says why.
  virtual BOOL Open(LPCWSTR fileName, UINT flags, CFileException* error = nullptr);
  virtual void Close();
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count);
  CString GetFilePath() const { return path_; }

 protected:
  std::FILE* file_ = nullptr;
  CString path_;
};

class KVMFC_API CStdioFile : public CFile {
 public:
  // A line without its end (CR LF or LF); FALSE at the end of the file.
  BOOL ReadString(CString& line);
  // The text as it stands, "\n" written as CR LF: a caller writing "\r\n" gets CR CR LF, as
  // text mode does.
  void WriteString(LPCWSTR text);
};
