// Streams with the Windows open modes: text mode turns '\n' into CR LF on the way out
// and CR LF into '\n' on the way in; wide I/O converts 1252 bytes.
#define KVWIN_NO_CRT_MACROS
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "StreamIo.h"
#include "win/Codepage.h"
#include "win/Crt.h"
#include "win/Paths.h"

namespace kvwin {
namespace {

// Foreign is a stream that is not in the table, such as stdout. Its bytes pass unchanged, and wide
// text on it is UTF-8 instead of 1252.
enum class Kind { Foreign, Binary, Text };

// Guards streams(): shared for lookups, exclusive when a stream is added or removed. It is not
// held while a stream is read or written.
std::shared_mutex gMutex;
std::unordered_map<FILE*, Kind>& streams() {
  static std::unordered_map<FILE*, Kind> m;
  return m;
}

Kind kindOf(FILE* f) {
  std::shared_lock lock(gMutex);
  auto it = streams().find(f);
  return it == streams().end() ? Kind::Foreign : it->second;
}

// One byte, CR LF read as '\n' in text mode. A lone CR stays a CR.
int readByte(FILE* f, Kind k) {
  int c = std::getc(f);
  if (c == '\r' && k == Kind::Text) {
    int next = std::getc(f);
    if (next == '\n') return '\n';
    // The byte was only looked at, so it goes back for the next read: "a\rb" comes out as 'a',
    // '\r', 'b'.
    if (next != EOF) std::ungetc(next, f);
  }
  return c;
}

// One UTF-8 character from a foreign stream; a stray byte reads as its 1252 character.
wint_t readUtf8(FILE* f) {
  int c = std::getc(f);
  if (c == EOF) return WEOF;
  // The first byte tells the length: 0xC3 starts a two-byte sequence. A continuation byte such as
  // 0x80 cannot start one, gets 0 and is read as a 1252 character.
  int len = c < 0x80             ? 1
            : (c & 0xE0) == 0xC0 ? 2
            : (c & 0xF0) == 0xE0 ? 3
            : (c & 0xF8) == 0xF0 ? 4
                                 : 0;
  if (len <= 1) return charFromCp1252(static_cast<unsigned char>(c));
  std::string seq(1, static_cast<char>(c));
  for (int i = 1; i < len; ++i) {
    int n = std::getc(f);
    if (n == EOF || (n & 0xC0) != 0x80) {
      // This byte belongs to the next character. It has to go back before the collected bytes do,
      // because ungetc returns the last byte pushed first.
      if (n != EOF) std::ungetc(n, f);
      break;
    }
    seq.push_back(static_cast<char>(n));
  }
  std::wstring w = fromUtf8(seq);
  // Otherwise the collected bytes go back from the last to the second, which makes them come out
  // in their old order.
  if (w.size() == 1) return w[0];
  // Not a valid sequence: the first byte alone, the rest read again.
  for (std::size_t i = seq.size(); i-- > 1;) std::ungetc(static_cast<unsigned char>(seq[i]), f);
  return w[0];
}

wint_t readWide(FILE* f, Kind k) {
  if (k == Kind::Foreign) return readUtf8(f);
  int c = readByte(f, k);
  return c == EOF ? WEOF : charFromCp1252(static_cast<unsigned char>(c));
}

struct Mode {
  const char* host = nullptr;  // mode for the host's fopen
  // Text is the default: "r" opens in text mode, and only a 'b' turns that off.
  bool text = true;
};

// "r", "w", "a", each with "+", "t" or "b"; other Windows flags (c, n, S, R, T, D, N) and
// an encoding after a comma are accepted and ignored.
bool parseMode(std::string_view m, Mode& out) {
  if (m.empty()) return false;
  bool plus = false, exclusive = false;
  std::size_t comma = m.find(',');
  // Looks at what is between the first letter and the comma: for "r+b,ccs=UTF-8" that is "+b". If
  // both 't' and 'b' occur, the later one wins.
  for (char c : m.substr(1, comma == std::string_view::npos ? std::string_view::npos : comma - 1)) {
    if (c == '+')
      plus = true;
    else if (c == 'b')
      out.text = false;
    else if (c == 't')
      out.text = true;
    else if (c == 'x')
      exclusive = true;
    else if (!std::strchr("cnSRTDN ", c))
      return false;
  }
  switch (m[0]) {
    case 'r':
      out.host = plus ? "r+" : "r";
      break;
    case 'w':
      // Only 'w' acts on 'x', which makes fopen fail if the file exists. The host mode carries no
      // 'b' or 't', since the conversion is done here.
      out.host = plus ? (exclusive ? "w+x" : "w+") : (exclusive ? "wx" : "w");
      break;
    case 'a':
      out.host = plus ? "a+" : "a";
      break;
    default:
      return false;
  }
  return true;
}

FILE* openHost(const std::string& path, std::string_view mode) {
  Mode m;
  if (path.empty() || !parseMode(mode, m)) {
    errno = EINVAL;
    return nullptr;
  }
  struct stat st;
  // Opening a directory for reading would succeed on Linux and fail only at the first read, so it
  // is refused here with EACCES.
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EACCES;
    return nullptr;
  }
  FILE* f = std::fopen(path.c_str(), m.host);
  if (!f) return nullptr;
  std::unique_lock lock(gMutex);
  // Assigned rather than inserted, so that an entry left over from an earlier stream at the same
  // address gets the new kind.
  streams()[f] = m.text ? Kind::Text : Kind::Binary;
  return f;
}

}  // namespace

namespace detail {

bool writeBytes(FILE* f, const char* data, std::size_t size) {
  if (kindOf(f) != Kind::Text) return std::fwrite(data, 1, size, f) == size;
  std::size_t start = 0;
  // Writes the stretches between newlines in one piece each: "a\nb" goes out as "a", CR LF, "b". A
  // CR already before the '\n' is kept, so "\r\n" becomes CR CR LF; callers should pass a bare
  // '\n'.
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != '\n') continue;
    if (std::fwrite(data + start, 1, i - start, f) != i - start) return false;
    if (std::fwrite("\r\n", 1, 2, f) != 2) return false;
    start = i + 1;
  }
  return std::fwrite(data + start, 1, size - start, f) == size - start;
}

bool writeWide(FILE* f, const std::wstring& text, bool* lossy) {
  *lossy = false;
  std::string bytes = kindOf(f) == Kind::Foreign ? toUtf8(text) : toCp1252(text, lossy);
  // The bytes are still written after a loss; the callers report the failure from the lossy flag.
  if (*lossy) errno = EILSEQ;
  return writeBytes(f, bytes.data(), bytes.size());
}

}  // namespace detail

bool isTextMode(FILE* file) { return file && kindOf(file) == Kind::Text; }

FILE* fopen(const char* path, const char* mode) {
  if (!path || !mode) {
    errno = EINVAL;
    return nullptr;
  }
  return openHost(hostPathA(path), mode);
}

int fclose(FILE* file) {
  if (!file) {
    errno = EINVAL;
    return EOF;
  }
  {
    // The entry goes before the stream is closed. Once closed, its address can be given to a
    // stream opened by another thread, and erasing then would remove that stream's entry.
    std::unique_lock lock(gMutex);
    streams().erase(file);
  }
  return std::fclose(file);
}

char* fgets(char* buffer, int size, FILE* file) {
  if (!buffer || !file || size <= 0) {
    errno = EINVAL;
    return nullptr;
  }
  Kind k = kindOf(file);
  if (k != Kind::Text) return std::fgets(buffer, size, file);
  int n = 0;
  // One place is kept for the closing null. CR LF counts as one character, so the line "ab\r\n"
  // fits a buffer of 4.
  while (n < size - 1) {
    int c = readByte(file, k);
    if (c == EOF) break;
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  // Null means the end came before a character was read. A size of 1 has no room to read into and
  // gives empty text.
  if (n == 0 && size > 1) return nullptr;
  buffer[n] = '\0';
  return buffer;
}

int fputs(const char* text, FILE* file) {
  if (!text || !file) {
    errno = EINVAL;
    return EOF;
  }
  return detail::writeBytes(file, text, std::strlen(text)) ? 0 : EOF;
}

int fgetc(FILE* file) {
  if (!file) {
    errno = EINVAL;
    return EOF;
  }
  return readByte(file, kindOf(file));
}

int fputc(int ch, FILE* file) {
  if (!file) {
    errno = EINVAL;
    return EOF;
  }
  char c = static_cast<char>(ch);
  return detail::writeBytes(file, &c, 1) ? static_cast<unsigned char>(c) : EOF;
}

std::size_t fread(void* buffer, std::size_t size, std::size_t count, FILE* file) {
  if (!buffer || !file || size == 0 || count == 0) return 0;
  Kind k = kindOf(file);
  if (k != Kind::Text) return std::fread(buffer, size, count, file);
  // The bytes in blocks, each CR LF then made '\n' in place: a byte a call cost more than
  // what the callers do with a settings file's bytes.
  auto* out = static_cast<char*>(buffer);
  // Counts bytes after conversion. Since each CR LF shrinks to one byte, the loop reads on to fill
  // the gap: with 4 wanted from "a\r\nbc", the first block "a\r\nb" leaves 3 bytes and a second
  // read fetches the "c".
  const std::size_t want = size * count;
  std::size_t got = 0;
  while (got < want) {
    const std::size_t read = std::fread(out + got, 1, want - got, file);
    if (read == 0) break;
    const std::size_t end = got + read;
    // Writes at got while reading at from. As got never gets ahead of from, no unread byte is
    // overwritten.
    for (std::size_t from = got; from < end; ++from) {
      const char c = out[from];
      if (c == '\r') {
        if (from + 1 < end) {
          // Drops the CR; the next round copies the '\n'.
          if (out[from + 1] == '\n') continue;
        } else {
          // A CR that ends the block: the byte after it, ahead in the file, decides.
          const int next = std::getc(file);
          if (next == '\n') {
            out[got++] = '\n';
            continue;
          }
          if (next != EOF) std::ungetc(next, file);
        }
      }
      out[got++] = c;
    }
  }
  // Whole elements only, as with std::fread: 7 bytes at size 4 count as 1.
  return got / size;
}

std::size_t fwrite(const void* data, std::size_t size, std::size_t count, FILE* file) {
  if (!data || !file || size == 0 || count == 0) return 0;
  if (kindOf(file) != Kind::Text) return std::fwrite(data, size, count, file);
  // In text mode the result is all or nothing: 0 after a failure, even if part of the data went
  // out.
  return detail::writeBytes(file, static_cast<const char*>(data), size * count) ? count : 0;
}

wchar_t* fgetws(wchar_t* buffer, int size, FILE* file) {
  if (!buffer || !file || size <= 0) {
    errno = EINVAL;
    return nullptr;
  }
  Kind k = kindOf(file);
  int n = 0;
  while (n < size - 1) {
    wint_t c = readWide(file, k);
    if (c == WEOF) break;
    buffer[n++] = static_cast<wchar_t>(c);
    if (c == L'\n') break;
  }
  if (n == 0 && size > 1) return nullptr;
  buffer[n] = L'\0';
  return buffer;
}

int fputws(const wchar_t* text, FILE* file) {
  if (!text || !file) {
    errno = EINVAL;
    return static_cast<int>(WEOF);
  }
  bool lossy = false;
  // A character without a 1252 byte makes this a failure, although the converted text has been
  // written by then.
  if (!detail::writeWide(file, text, &lossy) || lossy) return static_cast<int>(WEOF);
  return 0;
}

wint_t fgetwc(FILE* file) {
  if (!file) {
    errno = EINVAL;
    return WEOF;
  }
  return readWide(file, kindOf(file));
}

wint_t fputwc(wchar_t ch, FILE* file) {
  if (!file) {
    errno = EINVAL;
    return WEOF;
  }
  bool lossy = false;
  if (!detail::writeWide(file, std::wstring(1, ch), &lossy) || lossy) return WEOF;
  return static_cast<wint_t>(ch);
}

}  // namespace kvwin

FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
  if (!path || !mode) {
    errno = EINVAL;
    return nullptr;
  }
  // Opens through the same path as fopen, so the stream is entered in the table and the functions
  // above know its mode.
  return kvwin::openHost(kvwin::hostPath(path), kvwin::toCp1252(mode));
}

errno_t _wfopen_s(FILE** file, const wchar_t* path, const wchar_t* mode) {
  if (!file) return EINVAL;
  *file = _wfopen(path, mode);
  return *file ? 0 : errno;
}

errno_t fopen_s(FILE** file, const char* path, const char* mode) {
  if (!file) return EINVAL;
  *file = kvwin::fopen(path, mode);
  return *file ? 0 : errno;
}
