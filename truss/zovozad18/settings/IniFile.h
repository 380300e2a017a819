#pragma once
// The truss settings file: one "key=value" line per setting, read and rewritten one key at a
// time at the module's settings path.
#include <cstdio>

#include "zovozad18/RezuvidExport.h"
#include "core/core.h"

// The full path of REZUVID.INI under the installation root, rebuilt at every entry-point
// message.
ZOVOZAD18_API void ConstroiCaminhoCfg();
ZOVOZAD18_API const wchar_t* CaminhoCfg();

// The owned lines of a rewrite.
class IniLineList {
 public:
  IniLineList() = default;
  ~IniLineList() { Clear(); }
  IniLineList(const IniLineList&) = delete;
  IniLineList& operator=(const IniLineList&) = delete;

  // length: characters with the terminator. RTERROR when memory runs out.
  int Append(const wchar_t* text, int length);
  void Clear();

  struct Node {
    wchar_t* text;
    int length;
    Node* next;
  };
  const Node* head() const { return m_head; }

 private:
  Node* m_head = nullptr;
  Node* m_tail = nullptr;
};

class IniFile {
 public:
  // Longest line read; the caller's value buffer holds kLineMax + 1 characters.
  static constexpr int kLineMax = 253;

  // A line longer than kLineMax is not read (the user is told its file and line once per
  // reading) and is kept as it was when the file is rewritten. The file may start with a
  // UTF-8 or UTF-16 byte-order mark and end its lines with CR LF, LF or CR.
  ZOVOZAD18_API int GetKey(const wchar_t* key, wchar_t* value);
  // Rewrites the file with the key's first line replaced (or the line added), in the
  // encoding it had. The new file takes the old one's place only once it is written whole:
  // on any failure, and for a file that could not be read to its end, the old file is
  // untouched and the answer is RTERROR.
  ZOVOZAD18_API int SetKey(const wchar_t* key, const wchar_t* value);

  // A missing file is told once, until it is read again (each load starts afresh).
  ZOVOZAD18_API static void EsqueceAviso();

  // While one lives, the file is read once and every GetKey and SetKey works on that
  // reading (a settings load reads it once, not once per key); the keys set are written
  // together when the outermost session ends, or at Grava.
  class ZOVOZAD18_API Sessao {
   public:
    Sessao();
    ~Sessao();
    // Writes the keys set so far: RTNORM, or RTERROR (with the message) as SetKey.
    int Grava();
    Sessao(const Sessao&) = delete;
    Sessao& operator=(const Sessao&) = delete;
  };

 private:
  FILE* m_file = nullptr;
};
