#include "KvLineReader.h"

#include <sys/stat.h>

#include <algorithm>

#include "KV_MorIX/KvTextUtils.h"
#include "win/win.h"

namespace kvmorix {

namespace {

// The 1252 characters of the 256 bytes, made once: a call per byte would cost more than
// the reading itself.
const wchar_t* ansiTable() {
  static const auto table = [] {
    static wchar_t chars[256];
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      if (MultiByteToWideChar(1252, 0, &byte, 1, &chars[b], 1) != 1)
        chars[b] = static_cast<wchar_t>(b);
    }
    return chars;
  }();
  return table;
}

}  // namespace

LineReader::LineReader(FILE* file, unsigned long maxLength) : m_file(file), m_maxLength(maxLength) {
  if (!m_file) {
    m_readError = true;
    return;
  }
  if (ftell(m_file) != 0) return;
  // A byte-order mark says the encoding; anything else is read again as text (the first
  // bytes are still in the buffer).
  const int b0 = byte(), b1 = byte(), b2 = byte();
  if (b0 == 0xEF && b1 == 0xBB && b2 == 0xBF) {
    m_encoding = Encoding::Utf8;
    return;
  }
  m_at = 0;
  if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF)) {
    m_encoding = b0 == 0xFF ? Encoding::Utf16Le : Encoding::Utf16Be;
    m_at = 2;
  }
}

int LineReader::byte() {
  if (m_at == m_buffer.size()) {
    // Whole blocks rather than a byte a call: the stream's bytes cost one call per block.
    // Only bytes past the buffer's end are read, so the first ones stay for the mark test.
    char block[65536];
    const std::size_t got = fread(block, 1, sizeof block, m_file);
    if (got == 0) return EOF;
    if (m_at > 4) {
      m_buffer.clear();
      m_at = 0;
    }
    m_buffer.append(block, got);
  }
  return static_cast<unsigned char>(m_buffer[m_at++]);
}

bool LineReader::utf8(int first, wchar_t& out) {
  const int length = (first & 0xE0) == 0xC0   ? 2
                     : (first & 0xF0) == 0xE0 ? 3
                     : (first & 0xF8) == 0xF0 ? 4
                                              : 1;
  if (length == 1) {
    out = first < 0x80 ? static_cast<wchar_t>(first) : ansiTable()[first];
    return true;
  }
  unsigned long code = static_cast<unsigned long>(first) & (0x3Fu >> (length - 1));
  for (int k = 1; k < length; ++k) {
    int next = byte();
    if (next == EOF || (next & 0xC0) != 0x80) {
      // Not UTF-8 after all: the lead byte as its 1252 character, the other byte read again.
      if (next != EOF) --m_at;
      out = ansiTable()[first];
      return true;
    }
    code = (code << 6) | (static_cast<unsigned long>(next) & 0x3F);
  }
  if (code >= 0x10000 && code <= 0x10FFFF) {
    code -= 0x10000;
    out = static_cast<wchar_t>(0xD800 + (code >> 10));
    m_ahead.push_back(static_cast<wchar_t>(0xDC00 + (code & 0x3FF)));
    return true;
  }
  out = code > 0x10FFFF ? L'\xFFFD' : static_cast<wchar_t>(code);
  return true;
}

bool LineReader::unit(wchar_t& out) {
  if (!m_ahead.empty()) {
    out = m_ahead.front();
    m_ahead.erase(0, 1);
    return true;
  }
  int b0 = byte();
  if (b0 == EOF) return false;
  switch (m_encoding) {
    case Encoding::Ansi:
      out = ansiTable()[b0];
      return true;
    case Encoding::Utf8:
      return utf8(b0, out);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
      int b1 = byte();
      // An odd last byte is not a character.
      if (b1 == EOF) return false;
      out = m_encoding == Encoding::Utf16Le ? static_cast<wchar_t>(b0 | (b1 << 8))
                                            : static_cast<wchar_t>((b0 << 8) | b1);
      return true;
    }
  }
  return false;
}

bool LineReader::next(std::wstring& line) {
  line.clear();
  if (!m_file || m_tooLong || m_nul || m_readError || m_atEnd) return false;
  ++m_line;
  bool any = false;
  wchar_t c = 0;
  while (unit(c)) {
    any = true;
    if (c == L'\n') return true;
    if (c == L'\r') {
      // CR LF, and the CR CR LF of a text-mode write of "\r\n", end one line.
      wchar_t after = 0, then = 0;
      if (!unit(after) || after == L'\n') return true;
      if (after == L'\r' && unit(then)) {
        if (then == L'\n') return true;
        m_ahead.insert(m_ahead.begin(), then);
      }
      m_ahead.insert(m_ahead.begin(), after);
      return true;
    }
    if (line.size() >= m_maxLength) {
      m_tooLong = true;
      line.clear();
      return false;
    }
    // Not text: nothing after it can be trusted to be lines, nor written back as it was.
    if (c == 0) {
      m_nul = true;
      line.clear();
      return false;
    }
    line.push_back(c);
  }
  if (ferror(m_file)) {
    m_readError = true;
    line.clear();
    return false;
  }
  m_atEnd = true;
  if (!any) --m_line;
  return any;
}

bool LineReader::next(KvString& line) {
  std::wstring text;
  bool read = next(text);
  line.assign(text.data(), text.size());
  return read;
}

std::wstring LineReader::problem() const {
  if (m_tooLong)
    return L"linha " + std::to_wstring(m_line) + L": mais de " + std::to_wstring(m_maxLength) +
           L" caracteres";
  if (m_nul) return L"linha " + std::to_wstring(m_line) + L": caractere nulo";
  if (m_readError) return L"linha " + std::to_wstring(m_line) + L": erro de leitura";
  return L"";
}

}  // namespace kvmorix

int KvLeLinhasTexto(const wchar_t* path, KvStringList& lines, unsigned long maxLength,
                    KvString* problem) {
  if (!path) return 0;
  FILE* file = _wfopen(path, L"rb");
  if (!file) return 0;
  int result = 1;
  {
    kvmorix::LineReader reader(file, maxLength);
    std::wstring line;
    // Room for the longest line the caller allows or the file holds, up to 16 M characters: a
    // long line is then read without the copies of a growing buffer. Room not written to
    // takes no memory.
    struct stat st {};
    if (fstat(fileno(file), &st) == 0 && st.st_size > 0)
      line.reserve(std::min<unsigned long long>(
          {maxLength, static_cast<unsigned long long>(st.st_size), 1ull << 24}));
    // Each line straight into the list, not through a copy of a temporary.
    KvVoidPtrList& taken = lines;
    while (reader.next(line)) taken.append(kvmorix::LineReader::copy(line));
    if (!reader.complete()) {
      result = -1;
      if (problem) *problem = reader.problem().c_str();
    }
  }
  fclose(file);
  return result;
}
