#pragma once
// A list of owned text lines: catalogue and list files, and the entries of DCL list tiles.
// Every text given is copied; positions count from 0.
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
  // The lines of a text file (lines longer than kMaxLine go on as further entries; blank
  // lines are skipped). 0, with the list untouched, when the file does not open.
  int Load(const wchar_t* path);
  // Writes a temporary file beside path and puts it in place only when every line was
  // written: 0, with the old file as it was, when it cannot be created or written.
  int Save(const wchar_t* path) const;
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
};
