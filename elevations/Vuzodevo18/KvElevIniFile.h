#pragma once
// The elevation settings file: one "KEY=VALUE" line per setting, no sections, read and
// rewritten one key at a time at the path the plug-in builds as it starts.

// The settings file's path, null until the plug-in has built it.
void DefineCaminhoIniElev(const wchar_t* caminho);
const wchar_t* CaminhoIniElev();

// A text line without its line end (CR, LF or both); only those are dropped, so a last line
// without an end keeps all its characters.
void CortaFimDeLinha(wchar_t* linha);

// The owned lines of a rewrite, in file order.
class IniLineList {
 public:
  IniLineList() = default;
  ~IniLineList() { Clear(); }
  IniLineList(const IniLineList&) = delete;
  IniLineList& operator=(const IniLineList&) = delete;

  void Append(const wchar_t* text);
  void Clear();

  struct Node {
    wchar_t* text;
    Node* next;
  };
  Node* head() const { return m_head; }

 private:
  Node* m_head = nullptr;
  Node* m_tail = nullptr;
};

class IniFile {
 public:
  // Longest line read; a value buffer holds kLineMax + 1 characters.
  static constexpr int kLineMax = 253;

  // RTNORM with the value after the first "=" of the key's first line; RTERROR when the key
  // is missing or the file does not open (told every time).
  int GetKey(const wchar_t* key, wchar_t* value);
  // Replaces the key's first line (or appends one) and drops lines under 3 characters. The
  // new file replaces the old one only once written whole; a file that cannot be written is
  // told and left as it was. RTNORM in both cases.
  int SetKey(const wchar_t* key, const wchar_t* value);
};
