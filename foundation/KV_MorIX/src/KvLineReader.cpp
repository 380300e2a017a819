#include "KvLineReader.h"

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

constexpr std::size_t kBlock = 65536;

wchar_t utf16(const unsigned char* b, bool little) {
  return static_cast<wchar_t>(little ? b[0] | (b[1] << 8) : (b[0] << 8) | b[1]);
}

}  // namespace

LineReader::LineReader(FILE* file, unsigned long maxLength) : m_file(file), m_maxLength(maxLength) {
  if (!m_file) {
    m_readError = true;
    return;
  }
  if (ftell(m_file) != 0) return;
  // A byte-order mark says the encoding; anything else is text from the first byte.
  while (m_buffer.size() < 3 && fill()) {}
  const auto* b = reinterpret_cast<const unsigned char*>(m_buffer.data());
  const std::size_t n = m_buffer.size();
  if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    m_encoding = Encoding::Utf8;
    m_at = 3;
  } else if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
    m_encoding = b[0] == 0xFF ? Encoding::Utf16Le : Encoding::Utf16Be;
    m_at = 2;
  }
}

bool LineReader::fill() {
  if (m_at > 0) {
    m_buffer.erase(0, m_at);
    m_at = 0;
  }
  const std::size_t held = m_buffer.size();
  m_buffer.resize(held + kBlock);
  const std::size_t got = fread(&m_buffer[held], 1, kBlock, m_file);
  m_buffer.resize(held + got);
  return got > 0;
}

bool LineReader::holds(std::size_t count) {
  const std::size_t bytes = count * unitBytes();
  while (m_buffer.size() - m_at < bytes)
    if (!fill()) return false;
  return true;
}

wchar_t LineReader::unitAt(std::size_t index) const {
  const auto* b = reinterpret_cast<const unsigned char*>(m_buffer.data()) + m_at;
  if (unitBytes() == 2) return utf16(b + 2 * index, m_encoding == Encoding::Utf16Le);
  return ansiTable()[b[index]];
}

LineReader::End LineReader::find(std::size_t& length) {
  const std::size_t step = unitBytes();
  // Past these bytes the line has more units than allowed, whatever they hold: a UTF-8
  // unit takes at most three bytes (four for the two units of a surrogate pair).
  const std::size_t perUnit = m_encoding == Encoding::Utf8 ? 3 : step;
  const std::size_t limit = m_maxLength < (static_cast<std::size_t>(-1) / 4 - 1)
                                ? (m_maxLength + 1) * perUnit
                                : static_cast<std::size_t>(-1);
  std::size_t at = 0;  // from m_at, which a fill moves with the bytes
  for (;;) {
    const auto* b = reinterpret_cast<const unsigned char*>(m_buffer.data()) + m_at;
    const std::size_t held = m_buffer.size() - m_at;
    const std::size_t stop = std::min(held, limit);
    if (step == 1) {
      // CR, LF and NUL are never part of a UTF-8 sequence, so bytes are looked at alone.
      for (; at < stop; ++at) {
        const unsigned char c = b[at];
        if (c == '\n' || c == '\r' || c == 0) break;
      }
    } else {
      const bool little = m_encoding == Encoding::Utf16Le;
      for (; at + 1 < stop; at += 2) {
        const wchar_t u = utf16(b + at, little);
        if (u == L'\n' || u == L'\r' || u == 0) break;
      }
    }
    if (at + step <= stop) {
      length = at;
      return unitAt(at / step) == 0 ? End::Nul : End::Line;
    }
    if (at >= limit) {
      length = at;
      return End::Long;
    }
    if (!fill()) {
      // An odd last byte of UTF-16 is not a character.
      length = at;
      return End::File;
    }
  }
}

std::size_t LineReader::units(const unsigned char* b, std::size_t length, wchar_t* out) const {
  const wchar_t* table = ansiTable();
  switch (m_encoding) {
    case Encoding::Ansi:
      if (out)
        for (std::size_t i = 0; i < length; ++i) out[i] = table[b[i]];
      return length;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
      if (out)
        for (std::size_t i = 0; i < length / 2; ++i)
          out[i] = utf16(b + 2 * i, m_encoding == Encoding::Utf16Le);
      return length / 2;
    case Encoding::Utf8:
      break;
  }
  std::size_t count = 0;
  const auto put = [&](unsigned long unit) {
    if (out) out[count] = static_cast<wchar_t>(unit);
    ++count;
  };
  for (std::size_t i = 0; i < length;) {
    const unsigned first = b[i];
    const std::size_t size = (first & 0xE0) == 0xC0   ? 2
                             : (first & 0xF0) == 0xE0 ? 3
                             : (first & 0xF8) == 0xF0 ? 4
                                                      : 1;
    unsigned long code = first & (0x3Fu >> (size - 1));
    std::size_t k = 1;
    for (; k < size && i + k < length && (b[i + k] & 0xC0) == 0x80; ++k)
      code = (code << 6) | (b[i + k] & 0x3Fu);
    if (size == 1 || k < size) {
      // A byte alone, or not UTF-8 after all: the byte as its 1252 character, and the bytes
      // after it read again.
      put(table[first]);
      ++i;
      continue;
    }
    i += size;
    if (code >= 0x10000 && code <= 0x10FFFF) {
      code -= 0x10000;
      put(0xD800 + (code >> 10));
      put(0xDC00 + (code & 0x3FF));
    } else {
      put(code > 0x10FFFF ? 0xFFFD : code);
    }
  }
  return count;
}

void LineReader::skipEnd() {
  // LF, CR LF, the CR CR LF of a text-mode write of "\r\n", or a lone CR end one line.
  const std::size_t step = unitBytes();
  const wchar_t first = unitAt(0);
  m_at += step;
  if (first != L'\r' || !holds(1)) return;
  const wchar_t after = unitAt(0);
  if (after == L'\n')
    m_at += step;
  else if (after == L'\r' && holds(2) && unitAt(1) == L'\n')
    m_at += 2 * step;
}

template <typename Room>
bool LineReader::take(Room room) {
  if (!m_file || m_tooLong || m_nul || m_readError || m_atEnd) return false;
  ++m_line;
  std::size_t length = 0;
  const End end = find(length);
  const auto* b = reinterpret_cast<const unsigned char*>(m_buffer.data()) + m_at;
  const std::size_t count = end == End::Long ? 0 : units(b, length, nullptr);
  // The limit is checked as each unit is added, a NUL after the other units.
  if (end == End::Long || count > m_maxLength || (end == End::Nul && count == m_maxLength)) {
    m_tooLong = true;
    return false;
  }
  if (end == End::Nul) {
    m_nul = true;
    return false;
  }
  if (end == End::File) {
    if (ferror(m_file)) {
      m_readError = true;
      return false;
    }
    m_atEnd = true;
    if (length == 0) {
      --m_line;
      m_at = m_buffer.size();
      return false;
    }
  }
  units(b, length, room(count));
  m_at = end == End::File ? m_buffer.size() : m_at + length;
  if (end == End::Line) skipEnd();
  return true;
}

bool LineReader::next(std::wstring& line) {
  line.clear();
  return take([&](std::size_t count) {
    line.resize(count);
    return line.data();
  });
}

bool LineReader::next(KvString& line) {
  const bool read = take([&](std::size_t count) { return line.room(count); });
  if (!read) line.room(0);
  return read;
}

KvString* LineReader::nextString() {
  KvString* line = nullptr;
  take([&](std::size_t count) {
    line = new KvString;
    return line->room(count);
  });
  return line;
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
    // Each line decoded straight into the string the list takes.
    KvVoidPtrList& taken = lines;
    while (KvString* line = reader.nextString()) taken.append(line);
    if (!reader.complete()) {
      result = -1;
      if (problem) *problem = reader.problem().c_str();
    }
  }
  fclose(file);
  return result;
}
