// Text files opened by scripts: code page 1252, lines ended by CR LF (LF alone read too).
// A file is closed by (close) or once no value holds it.
#include <cstdio>
#include <optional>

#include "Builtins.h"
#include "win/Codepage.h"
#include "win/Paths.h"
#include "ed/Transcript.h"
#include "win/TextFiles.h"

namespace kvlisp::detail {

namespace {

// Reading and writing are exclusive: open sets either reading or out. The read side keeps no
// handle on the disk file, so the reading flag alone tells that it is still open.
struct OpenFile : Resource {
  bool reading = false;
  std::vector<std::wstring> lines;  // reading: the whole file
  std::size_t next = 0;
  std::FILE* out = nullptr;  // writing
  ~OpenFile() override { close(); }
  // Tells whether the file was open. Both marks are reset, so a second call gives false and the
  // destructor cannot fclose the same handle twice.
  bool close() {
    bool was = out || reading;
    if (out) std::fclose(out);
    out = nullptr;
    reading = false;
    return was;
  }
};

// The kind test must come before the cast, since static_cast checks nothing itself.
OpenFile& fileArg(const Value& v) {
  if (v.kind != Value::Kind::File) badArgument(L"filep", v);
  return static_cast<OpenFile&>(*v.res);
}

Value open(const Args& a) {
  arity(a, 2, 2);
  std::string path = kvwin::hostPath(stringArg(a[0]));
  std::wstring mode = kvwin::toLower(stringArg(a[1]));
  auto file = std::make_shared<OpenFile>();
  // The file is read whole here, so later changes on disk are not seen by read-line.
  if (mode == L"r") {
    std::optional<std::vector<std::wstring>> lines = kvwin::readTextFile(path);
    if (!lines) return Value::nil();
    file->lines = std::move(*lines);
    file->reading = true;
  } else if (mode == L"w" || mode == L"a") {
    // Binary mode keeps the C runtime from translating line ends; writeToFile puts in the CR
    // itself.
    file->out = std::fopen(path.c_str(), mode == L"w" ? "wb" : "ab");
    if (!file->out) return Value::nil();
  } else {
    // An unknown mode is an error, whereas a file that cannot be opened gives nil.
    fail(L"bad argument value: " + printed(a[1]));
  }
  Value v;
  v.kind = Value::Kind::File;
  v.res = std::move(file);
  return v;
}

}  // namespace

void writeToFile(const Value& file, const std::wstring& text) {
  OpenFile& f = fileArg(file);
  // out is null for a file opened to read and for a closed one, so both end here.
  if (!f.out) fail(L"bad argument type: output file " + printed(file));
  std::wstring crlf;
  for (wchar_t c : text) {
    if (c == L'\n') crlf += L'\r';
    crlf += c;
  }
  std::string bytes = kvwin::toCp1252(crlf);
  std::fwrite(bytes.data(), 1, bytes.size(), f.out);
}

void addFileBuiltins() {
  addBuiltin(L"open", open);
  addBuiltin(L"close", [](const Args& a) {
    arity(a, 1, 1);
    // Closing a file twice is an error, as the second close() returns false.
    if (!fileArg(a[0]).close()) fail(L"bad argument type: open file " + printed(a[0]));
    return Value::nil();
  });
  addBuiltin(L"read-line", [](const Args& a) {
    arity(a, 0, 1);
    if (a.empty()) return Value::nil();
    OpenFile& f = fileArg(a[0]);
    if (!f.reading) fail(L"bad argument type: input file " + printed(a[0]));
    // nil marks the end of the file. An empty line gives an empty string instead, so a script can
    // tell the two apart.
    if (f.next >= f.lines.size()) return Value::nil();
    return Value::str(f.lines[f.next++]);
  });
  addBuiltin(L"write-line", [](const Args& a) {
    arity(a, 1, 2);
    const std::wstring& s = stringArg(a[0]);
    if (a.size() == 2)
      writeToFile(a[1], s + L"\n");
    else
      kved::writeTranscriptLine(s);
    return a[0];
  });
}

}  // namespace kvlisp::detail
