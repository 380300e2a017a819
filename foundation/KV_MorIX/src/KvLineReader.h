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
  // The next line as a new string for a list, decoded straight into it; null where next()
  // answers false.
  KvString* nextString();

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
  // What ends the bytes of a line: a CR or LF, the end of the file, a NUL, or nothing
  // within the bytes that the longest line allowed can take.
  enum class End { Line, File, Nul, Long };

  // A line is found in the bytes first and then decoded once into the room the caller makes
  // for its units, so a long line is neither grown nor copied. Answers whether it was a line.
  template <typename Room>
  bool take(Room room);
  // The line's bytes from m_at (length of them), and what ends them.
  End find(std::size_t& length);
  // The units the line's bytes decode to, written to out when it is given.
  std::size_t units(const unsigned char* bytes, std::size_t length, wchar_t* out) const;
  // Past the line's end at m_at.
  void skipEnd();
  // One more block of the file after the bytes held, those before m_at dropped first;
  // false at the file's end or on a read error.
  bool fill();
  // Whether the count units from m_at are held, reading blocks as needed.
  bool holds(std::size_t count);
  wchar_t unitAt(std::size_t index) const;
  std::size_t unitBytes() const {
    return m_encoding == Encoding::Utf16Le || m_encoding == Encoding::Utf16Be ? 2 : 1;
  }

  FILE* m_file;
  unsigned long m_maxLength;
  Encoding m_encoding = Encoding::Ansi;
  unsigned long m_line = 0;
  bool m_tooLong = false;
  bool m_nul = false;
  bool m_readError = false;
  bool m_atEnd = false;
  std::string m_buffer;  // bytes read from the file, m_at the next one
  std::size_t m_at = 0;
};

}  // namespace kvmorix
