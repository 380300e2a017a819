#pragma once
// A list of owned text lines: catalogue and list files, and the entries of DCL list tiles.
// Every text given is copied; positions count from 0.
#include <string>

#include "core/core.h"
#include "dcl/AdsDcl.h"

class KvStrList {
 public:
  KvStrList();
  virtual ~KvStrList();
  KvStrList(const KvStrList&) = delete;
  KvStrList& operator=(const KvStrList&) = delete;

  int prepend(const wchar_t* text);
  int append(const wchar_t* text);
  // 0 for a negative position or one past any entry but the end.
  int insertAt(const wchar_t* text, int i);
  void Clear();
  // Copies entry i into a buffer of size characters (terminator included); a longer entry
  // is cut. 0 for no entry i, an entry without text, or no room at all.
  int getAt(wchar_t* buffer, int size, int i) const;
  const wchar_t* itemAt(int i) const;
  int setAt(const wchar_t* text, int i);
  int removeAt(int i);
  bool contains(const wchar_t* text) const;
  int indexOf(const wchar_t* text) const;
  // The lines of a text file (code page 1252, or UTF-8 or UTF-16 after a byte-order mark;
  // lines end at LF, CR LF or a lone CR; blank lines are skipped). 0, with the list
  // untouched, when the file does not open. A line longer than kMaxLine or holding a NUL
  // stops the reading: the user is told the file and the line, the list keeps the lines
  // before it, Load answers 0 and problem() says why.
  int Load(const wchar_t* path);
  // Writes a temporary file beside path and puts it in place only when every line was
  // written: 0, with the old file as it was, when it cannot be created or written. A list
  // read only in part is never saved (0): the lines not read would be lost.
  int Save(const wchar_t* path) const;
  // What stopped the last Load ("PATH, linha N: mais de 118 caracteres"), or "".
  const wchar_t* problem() const { return m_problem.c_str(); }
  int FillDclList(ads_hdlg hdlg, const wchar_t* key) const;
  // The record names of a symbol table of the current drawing ("LAYER", "STYLE" ...).
  void LoadTableNames(const wchar_t* table, bool keep);

  int count() const { return m_count; }

  static constexpr int kMaxLine = 118;

 private:
  struct Entry {
    wchar_t* text;
    Entry* next;
  };
  Entry* entryAt(int i) const;

  Entry* m_head = nullptr;
  // The last entry, so that appending a whole file takes no walk per line.
  Entry* m_tail = nullptr;
  wchar_t* m_spare = nullptr;
  int m_count = 0;
  std::wstring m_problem;
};
