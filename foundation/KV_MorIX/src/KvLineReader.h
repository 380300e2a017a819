#pragma once
// Reading the lines of a text file in time linear in its size.
//
// The files are code page 1252 by default; a UTF-8 or UTF-16 byte-order mark at the start of
// the file switches to that encoding. A line ends at LF, CR LF, CR CR LF (what a text-mode
// write of "\r\n" leaves) or a lone CR. A line longer
// than the reader's limit, or a NUL character, stops the reading: the rest of the file is not
// read, and the reader says which line it was, so that a caller never takes part of a file
// for the whole.
#include <cstdio>
#include <string>

#include "KV_MorIX/KvString.h"

namespace kvmorix {

class LineReader {
 public:
  // Longest line a settings or list file of the suite holds, in characters.
  static constexpr unsigned long kDefaultMaxLength = 32767;

  // Reads from the file's current position, in blocks: where the file stands afterwards is
  // not defined. A byte-order mark counts only at the file's start.
  explicit LineReader(FILE* file, unsigned long maxLength = kDefaultMaxLength);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line without its end: false at the end of the file, after a read error, at a
  // line longer than the limit (then tooLong()) or holding a NUL (then nul()).
  bool next(std::wstring& line);
  bool next(KvString& line);
  // A line read, as a new string for a list: a line holds no NUL, so its length is its size.
  static KvString* copy(const std::wstring& line) { return new KvString(line.data(), line.size()); }

  // The number of the line last read (or refused), from 1.
  unsigned long lineNumber() const { return m_line; }
  bool tooLong() const { return m_tooLong; }
  // A NUL character stopped the reading: the file is not text.
  bool nul() const { return m_nul; }
  bool readError() const { return m_readError; }
  // The whole file was read: the end was reached with no long line and no read error.
  bool complete() const { return m_atEnd && !m_tooLong && !m_nul && !m_readError; }
  // The user's text of what stopped the reading ("linha N: mais de M caracteres", "linha N:
  // erro de leitura"); empty while nothing is wrong.
  std::wstring problem() const;

 private:
  enum class Encoding { Ansi, Utf8, Utf16Le, Utf16Be };
  // One UTF-16 unit, false at the end of the file.
  bool unit(wchar_t& out);
  bool utf8(int first, wchar_t& out);
  // The next byte of the file, EOF at its end.
  int byte();

  FILE* m_file;
  unsigned long m_maxLength;
  Encoding m_encoding = Encoding::Ansi;
  unsigned long m_line = 0;
  bool m_tooLong = false;
  bool m_nul = false;
  bool m_readError = false;
  bool m_atEnd = false;
  // Units read ahead: the one after a lone CR, or the second half of a UTF-8 character
  // beyond the basic plane.
  std::wstring m_ahead;
  std::string m_buffer;  // bytes read from the file, m_at the next one
  std::size_t m_at = 0;
};

}  // namespace kvmorix
