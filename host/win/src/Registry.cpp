/*
 * Keeps a Windows-style registry in memory as a tree of keys and mirrors it in one text file,
 * serving both the Registry class and the Reg* functions from the same store. A call locks the
 * store's mutex, lets load() bring the tree up to date with the file, walks a backslash path to a
 * key, and, if it changed anything, rewrites the whole file through save(). Handles hold a root
 * and a path rather than a pointer into the tree, so they outlive a reload. The helpers that take
 * a Store& do no locking themselves and rely on the caller holding the mutex.
 */
#include "win/Registry.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "win/Codepage.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

namespace kvwin {
namespace {

// For the text types, data holds wide characters including a terminating null, as wideBytes()
// builds them. An empty name means the key's default value, which the file shows as "@".
struct Value {
  std::wstring name;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// A key keeps its name as first spelled, while its place in the parent's map is the lower-case
// form. Holding subkeys by unique_ptr keeps a Key* steady while siblings are added; an erase or a
// reload ends it.
struct Key {
  std::wstring name;
  std::map<std::wstring, std::unique_ptr<Key>> subkeys;  // by lower-case name
  std::vector<Value> values;                             // in the order they were made

  // Matches without regard to case, so "Path" finds "PATH". The pointer goes into the values
  // vector and is good only until that vector next grows or shrinks.
  Value* value(const std::wstring& n) {
    for (auto& v : values)
      if (equalNoCase(v.name, n)) return &v;
    return nullptr;
  }
};

// The order is fixed by the predefined handles: target() subtracts 0x80000000 from a root handle
// and uses the rest as the index, so 0x80000002 is HKEY_LOCAL_MACHINE. save() writes these long
// names.
constexpr const wchar_t* kRootNames[] = {L"HKEY_CLASSES_ROOT", L"HKEY_CURRENT_USER",
                                         L"HKEY_LOCAL_MACHINE", L"HKEY_USERS"};
// Accepted when reading only: a line [HKCU\Software] is saved again as
// [HKEY_CURRENT_USER\Software]. The order must match kRootNames.
constexpr const wchar_t* kRootShort[] = {L"HKCR", L"HKCU", L"HKLM", L"HKU"};
constexpr int kRoots = 4;

// Allocated by newHandle() and freed by RegCloseKey(). The path is relative to the root and is
// looked up afresh on each use, so a key deleted meanwhile is noticed instead of leaving a
// dangling pointer.
struct Handle {
  int root;
  std::vector<std::wstring> path;
  REGSAM access;
};

// What the file looked like when last read or written: another process may change it.
struct Stamp {
  bool present = false;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec modified {};
  // Two absent files compare equal, so a registry that has no file yet is not read again on each
  // call. Inode and nanosecond time help tell apart a replacement of the same size.
  bool operator==(const Stamp& o) const {
    return present == o.present && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};

Stamp stampOf(const std::string& file) {
  Stamp st;
  struct stat info;
  if (::stat(file.c_str(), &info) == 0) st = Stamp{true, info.st_ino, info.st_size, info.st_mtim};
  return st;
}

// One mutex covers every field here. chosenFile is what the caller asked for and may be empty;
// file is the path load() settled on and is the one read and written.
struct Store {
  std::mutex mutex;
  bool loaded = false;
  Stamp stamp;
  bool writable = true;
  std::string chosenFile;
  std::string file;
  Key roots[kRoots];
  std::vector<std::string> kept;  // lines that could not be read, written back as comments
  std::set<Handle*> handles;
};

// Built on the first call, which C++ makes thread-safe. The reference comes back unlocked, so take
// the mutex before touching the fields.
Store& store() {
  static Store s;
  return s;
}

// A variable that is set but empty counts as not set.
std::string defaultFile() {
  if (const char* f = std::getenv("KVHOST_REGISTRY"); f && *f) return f;
  return stateDir() + "/registry.txt";
}

void warn(const std::string& text) { std::fprintf(stderr, "kvhost: registry %s\n", text.c_str()); }

// Empty parts are dropped, so "\Software\\App\" gives {Software, App}. A null or empty path gives
// no parts, which find() and make() take as the starting key itself.
std::vector<std::wstring> splitPath(const wchar_t* path) {
  std::vector<std::wstring> out;
  if (!path) return out;
  std::wstring cur;
  for (const wchar_t* p = path;; ++p) {
    if (*p == L'\\' || *p == 0) {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
      if (!*p) break;
    } else {
      cur.push_back(*p);
    }
  }
  return out;
}

// Returns the starting key for an empty path and null as soon as one part is missing. Nothing is
// created on the way.
Key* find(Key* k, const std::vector<std::wstring>& path) {
  for (const auto& c : path) {
    auto it = k->subkeys.find(toLower(c));
    if (it == k->subkeys.end()) return nullptr;
    k = it->second.get();
  }
  return k;
}

// Creates whatever parts are missing; existing keys keep their spelling. *created is set when at
// least one part was new and is otherwise left alone, so the caller must start it at false.
Key* make(Key* k, const std::vector<std::wstring>& path, bool* created) {
  for (const auto& c : path) {
    auto& slot = k->subkeys[toLower(c)];
    if (!slot) {
      slot = std::make_unique<Key>();
      slot->name = c;
      if (created) *created = true;
    }
    k = slot.get();
  }
  return k;
}

// ---- the file ----

std::string escape(std::wstring_view s) {
  std::wstring out;
  for (wchar_t c : s) {
    switch (c) {
      case L'\\':
        out += L"\\\\";
        break;
      case L'"':
        out += L"\\\"";
        break;
      case L'\n':
        out += L"\\n";
        break;
      case L'\r':
        out += L"\\r";
        break;
      case L'\t':
        out += L"\\t";
        break;
      case L'\0':
        out += L"\\0";
        break;
      default:
        // Other control characters, surrogates and values beyond Unicode have no plain form that
        // would survive UTF-8, so they go out as hex: 0x1F becomes \x{1F}. At most eight digits
        // result, the limit unquote() accepts.
        if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF) ||
            static_cast<std::uint32_t>(c) > 0x10FFFF) {
          wchar_t buf[24];
          std::swprintf(buf, 24, L"\\x{%X}", static_cast<unsigned>(c));
          out += buf;
        } else {
          out.push_back(c);
        }
    }
  }
  return toUtf8(out);
}

// A quoted text at s[i] (the opening quote); i moves past the closing one.
bool unquote(const std::wstring& s, std::size_t& i, std::wstring& out) {
  if (i >= s.size() || s[i] != L'"') return false;
  for (++i; i < s.size(); ++i) {
    wchar_t c = s[i];
    if (c == L'"') {
      ++i;
      return true;
    }
    if (c != L'\\') {
      out.push_back(c);
      continue;
    }
    if (++i >= s.size()) return false;
    switch (s[i]) {
      case L'\\':
        out.push_back(L'\\');
        break;
      case L'"':
        out.push_back(L'"');
        break;
      case L'n':
        out.push_back(L'\n');
        break;
      case L'r':
        out.push_back(L'\r');
        break;
      case L't':
        out.push_back(L'\t');
        break;
      case L'0':
        out.push_back(L'\0');
        break;
      case L'x': {
        // With i on the 'x' of \x{1F}, the brace is at i+1 and close at i+4, so the digits are the
        // two characters from i+2. Empty braces give close == i+2 and are refused. Setting i to
        // close lets the loop's own step move past the brace.
        std::size_t close = s.find(L'}', i);
        if (i + 1 >= s.size() || s[i + 1] != L'{' || close == std::wstring::npos || close == i + 2)
          return false;
        std::wstring hex = s.substr(i + 2, close - i - 2);
        if (hex.size() > 8 ||
            hex.find_first_not_of(L"0123456789abcdefABCDEF") != std::wstring::npos)
          return false;
        out.push_back(static_cast<wchar_t>(std::wcstoul(hex.c_str(), nullptr, 16)));
        i = close;
        break;
      }
      default:
        return false;
    }
  }
  return false;
}

// The extra character is the terminating null, which c_str() supplies. With a 4-byte wchar_t, "ab"
// becomes 12 bytes.
std::vector<BYTE> wideBytes(const std::wstring& s) {
  std::vector<BYTE> b((s.size() + 1) * sizeof(wchar_t));
  std::memcpy(b.data(), s.c_str(), b.size());
  return b;
}

// Undoes wideBytes() by removing one trailing null at most; nulls further in are kept for
// REG_MULTI_SZ. Bytes that do not fill a whole character at the end are dropped.
std::wstring bytesWide(const std::vector<BYTE>& b) {
  std::wstring s(b.size() / sizeof(wchar_t), L'\0');
  std::memcpy(s.data(), b.data(), s.size() * sizeof(wchar_t));
  if (!s.empty() && s.back() == L'\0') s.pop_back();
  return s;
}

// The bytes 1 and 255 give "01,ff". The longest piece is a comma and two digits, which with the
// null fills buf exactly.
std::string hexBytes(const std::vector<BYTE>& b) {
  std::string out;
  char buf[4];
  for (std::size_t i = 0; i < b.size(); ++i) {
    std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", b[i]);
    out += buf;
  }
  return out;
}

// The form written must be one parseValue() reads back. A DWORD of 10 named Count becomes
// "Count"=dword:0000000a, and types without a word of their own go out as hex(type in hex):
// followed by the bytes.
std::string valueLine(const Value& v) {
  std::string out = v.name.empty() ? "@" : "\"" + escape(v.name) + "\"";
  out += "=";
  char buf[32];
  switch (v.type) {
    case REG_SZ:
      return out + "sz:\"" + escape(bytesWide(v.data)) + "\"";
    case REG_EXPAND_SZ:
      return out + "expand_sz:\"" + escape(bytesWide(v.data)) + "\"";
    case REG_MULTI_SZ:
      return out + "multi_sz:\"" + escape(bytesWide(v.data)) + "\"";
    case REG_DWORD: {
      DWORD d = 0;
      std::memcpy(&d, v.data.data(), sizeof d);
      std::snprintf(buf, sizeof buf, "dword:%08x", d);
      return out + buf;
    }
    case REG_QWORD: {
      std::uint64_t q = 0;
      std::memcpy(&q, v.data.data(), sizeof q);
      std::snprintf(buf, sizeof buf, "qword:%016llx", static_cast<unsigned long long>(q));
      return out + buf;
    }
    case REG_BINARY:
      return out + "hex:" + hexBytes(v.data);
    default:
      std::snprintf(buf, sizeof buf, "hex(%x):", v.type);
      return out + buf + hexBytes(v.data);
  }
}

// Keys without values still get their line, or they would be gone after the next load. A root
// exists anyway, so it is written only when it has values. The path uses the name as spelled, not
// the lower-case map key.
void writeKey(std::string& out, const Key& k, const std::wstring& path, bool isRoot) {
  if (!isRoot || !k.values.empty()) {
    out += "\n[" + toUtf8(path) + "]\n";
    for (const auto& v : k.values) out += valueLine(v) + "\n";
  }
  for (const auto& [folded, sub] : k.subkeys) writeKey(out, *sub, path + L"\\" + sub->name, false);
}

// Writes the whole tree, not just the change. On false the change remains in memory but did not
// reach the file.
bool save(Store& s) {
  // load() clears this flag when the file exists but could not be read. Writing then would replace
  // contents that were never seen.
  if (!s.writable) {
    warn(s.file + " was not readable: not overwritten");
    return false;
  }
  std::string out =
      "; kvhost registry: [key] lines, each followed by its \"name\"=type:data values\n";
  for (int r = 0; r < kRoots; ++r) writeKey(out, s.roots[r], kRootNames[r], true);
  if (!s.kept.empty()) {
    out += "\n; lines that could not be read, kept as they were:\n";
    // The ";? " prefix is how load() recognises these lines and takes them up again, so they
    // survive repeated saves.
    for (const auto& l : s.kept) out += ";? " + l + "\n";
  }
  // A name without a slash, or directly under "/", needs no directory made.
  std::size_t slash = s.file.rfind('/');
  if (slash != std::string::npos && slash > 0) makeDirectories(s.file.substr(0, slash));
  if (!writeFileAtomic(s.file, out)) {
    warn(s.file + ": cannot write (" + std::strerror(errno) + ")");
    return false;
  }
  // Without a new stamp the next load() would take this write for someone else's change and read
  // everything again.
  s.stamp = stampOf(s.file);
  return true;
}

// Empty text means no bytes and is accepted. Otherwise it wants two-digit pairs with single commas
// between them: "01,ff" passes, "1,ff" and "01," do not.
bool parseHex(const std::wstring& s, std::vector<BYTE>& out) {
  if (s.empty()) return true;
  std::size_t i = 0;
  while (true) {
    if (i + 2 > s.size()) return false;
    std::wstring byte = s.substr(i, 2);
    if (byte.find_first_not_of(L"0123456789abcdefABCDEF") != std::wstring::npos) return false;
    out.push_back(static_cast<BYTE>(std::wcstoul(byte.c_str(), nullptr, 16)));
    i += 2;
    if (i == s.size()) return true;
    if (s[i] != L',') return false;
    ++i;
  }
}

// The digit limit keeps the number within its type: 8 digits for 32 bits, 16 for 64. Checking the
// characters first also shuts out signs, blanks and "0x", which wcstoull would take.
bool parseNumber(const std::wstring& s, std::size_t digits, std::uint64_t& out) {
  if (s.empty() || s.size() > digits ||
      s.find_first_not_of(L"0123456789abcdefABCDEF") != std::wstring::npos)
    return false;
  out = std::wcstoull(s.c_str(), nullptr, 16);
  return true;
}

// One value line into v; the reason when it is not one.
const char* parseValue(const std::wstring& line, Value& v) {
  std::size_t i = 0;
  if (line[0] == L'@') {
    i = 1;
  } else if (!unquote(line, i, v.name)) {
    return "bad value name";
  }
  if (i >= line.size() || line[i] != L'=') return "missing '='";
  // The first colon after '=' ends the type, so colons inside the data do no harm: in
  // "Url"=sz:"a:b" the type is sz and the data is "a:b" with its quotes.
  std::size_t colon = line.find(L':', i + 1);
  if (colon == std::wstring::npos) return "missing type";
  std::wstring type = line.substr(i + 1, colon - i - 1), data = line.substr(colon + 1);
  while (!data.empty() && (data.back() == L' ' || data.back() == L'\t')) data.pop_back();
  if (type == L"sz" || type == L"expand_sz" || type == L"multi_sz") {
    std::wstring text;
    std::size_t j = 0;
    // The closing quote must be the last character, so anything after it makes the line bad.
    if (!unquote(data, j, text) || j != data.size()) return "bad text";
    v.type = type == L"sz" ? REG_SZ : type == L"expand_sz" ? REG_EXPAND_SZ : REG_MULTI_SZ;
    v.data = wideBytes(text);
  } else if (type == L"dword" || type == L"qword") {
    std::uint64_t n;
    bool dword = type == L"dword";
    if (!parseNumber(data, dword ? 8 : 16, n)) return "bad number";
    v.type = dword ? REG_DWORD : REG_QWORD;
    v.data.resize(dword ? 4 : 8);
    if (dword) {
      auto d = static_cast<DWORD>(n);
      std::memcpy(v.data.data(), &d, 4);
    } else {
      std::memcpy(v.data.data(), &n, 8);
    }
  } else if (type == L"hex") {
    v.type = REG_BINARY;
    if (!parseHex(data, v.data)) return "bad bytes";
  } else if (type.size() > 5 && type.compare(0, 4, L"hex(") == 0 && type.back() == L')') {
    std::uint64_t t;
    if (!parseNumber(type.substr(4, type.size() - 5), 8, t)) return "bad type";
    v.type = static_cast<DWORD>(t);
    if (!parseHex(data, v.data)) return "bad bytes";
  } else {
    return "unknown type";
  }
  return nullptr;
}

// Reads the file on first use, and again whenever it changed since it was last read or
// written here (open handles name keys by path, so they stay valid).
void load(Store& s) {
  if (s.loaded) {
    if (stampOf(s.file) == s.stamp) return;
    for (auto& r : s.roots) r = Key{};
    s.kept.clear();
  }
  s.loaded = true;
  s.writable = true;
  s.file = s.chosenFile.empty() ? defaultFile() : s.chosenFile;
  // Taken before the read on purpose: if the file changes in between, the stamp is the older one
  // and the next call reads again.
  s.stamp = stampOf(s.file);
  auto bytes = readFileBytes(s.file);
  if (!bytes) {
    struct stat st;
    // A missing file is just an empty registry and may be created by save(). One that exists but
    // cannot be read turns saving off.
    if (::stat(s.file.c_str(), &st) == 0) {
      s.writable = false;
      warn(s.file + ": cannot read; changes stay in memory");
    }
    return;
  }
  Key* current = nullptr;
  std::size_t lineNo = 0, start = 0;
  const std::string& b = *bytes;
  while (start < b.size()) {
    std::size_t end = b.find('\n', start);
    if (end == std::string::npos) end = b.size();
    std::string raw = b.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::wstring line = fromUtf8(raw);
    std::size_t first = line.find_first_not_of(L" \t");
    if (first == std::wstring::npos) continue;
    if (line[first] == L';') {
      // The index comes from the wide line but also fits raw, because only blanks and tabs, one
      // byte each, precede it. The prefix is taken off so that it does not pile up with each save.
      // Other comments are dropped and do not outlast the next save.
      if (raw.compare(first, 3, ";? ") == 0) s.kept.push_back(raw.substr(first + 3));
      continue;
    }
    const char* problem = nullptr;
    if (line[first] == L'[') {
      std::size_t close = line.find_last_not_of(L" \t");
      // Reset before the line is checked, so values below a bad key line are set aside too and do
      // not land in the key above it.
      current = nullptr;
      if (line[close] != L']') {
        problem = "key line without ']'";
      } else {
        // The closing bracket is the last one on the line, so a key name may contain ']' itself.
        auto parts = splitPath(line.substr(first + 1, close - first - 1).c_str());
        int root = -1;
        for (int r = 0; r < kRoots && !parts.empty(); ++r)
          if (equalNoCase(parts[0], kRootNames[r]) || equalNoCase(parts[0], kRootShort[r]))
            root = r;
        if (root < 0) {
          problem = "unknown root key";
        } else {
          parts.erase(parts.begin());
          current = make(&s.roots[root], parts, nullptr);
        }
      }
    } else if (!current) {
      problem = "value outside a key";
    } else {
      Value v;
      problem = parseValue(line.substr(first), v);
      if (!problem) {
        // A name given twice keeps its first position but takes the later spelling and data. A key
        // line given twice adds to the same key.
        if (Value* old = current->value(v.name))
          *old = std::move(v);
        else
          current->values.push_back(std::move(v));
      }
    }
    if (problem) {
      warn(s.file + ":" + std::to_string(lineNo) + ": " + problem +
           "; line skipped and kept as a comment");
      s.kept.push_back(raw);
    }
  }
}

// ---- handles ----

struct Target {
  int root = -1;
  std::vector<std::wstring> path;
  REGSAM access = 0;
};

// What a handle stands for; false for an unknown one.
bool target(Store& s, HKEY key, Target& t) {
  auto v = reinterpret_cast<ULONG_PTR>(key);
  if (v >= 0x80000000u && v < 0x80000000u + kRoots) {
    t.root = static_cast<int>(v - 0x80000000u);
    t.access = KEY_ALL_ACCESS;
    return true;
  }
  auto* h = reinterpret_cast<Handle*>(key);
  // The pointer is compared with the known handles before it is followed; a closed or made-up
  // handle ends here.
  if (!s.handles.count(h)) return false;
  t.root = h->root;
  t.path = h->path;
  t.access = h->access;
  return true;
}

Key* keyOf(Store& s, const Target& t) { return find(&s.roots[t.root], t.path); }

HKEY newHandle(Store& s, int root, std::vector<std::wstring> path, REGSAM access) {
  auto* h = new Handle{root, std::move(path), access};
  s.handles.insert(h);
  return reinterpret_cast<HKEY>(h);
}

// The key of a handle, with the status when there is none.
LONG resolve(Store& s, HKEY key, Target& t, Key*& k) {
  if (!target(s, key, t)) return ERROR_INVALID_HANDLE;
  k = keyOf(s, t);
  return k ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// Key lines are written without escapes, so a line break in a key name would split the line. Value
// names go through escape() and need no such check.
bool validName(const std::wstring& n) { return n.find_first_of(L"\r\n") == std::wstring::npos; }

// The mask keeps the index within the four roots.
int rootIndex(Registry::Root r) { return static_cast<int>(r) & 3; }

}  // namespace

// Only forgets what is in memory; the new file is read by the next call that loads. Open handles
// remain and are looked up in the new tree. An empty name goes back to defaultFile().
void setRegistryFile(const std::string& hostFile) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.chosenFile = hostFile;
  s.loaded = false;
  for (auto& r : s.roots) r = Key{};
  s.kept.clear();
}

std::string registryFile() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  // The path is settled in load(), so it has to run before s.file means anything.
  load(s);
  return s.file;
}

// Hands the present choice back in, which keeps the file and drops the tree.
void Registry::reload() { setRegistryFile(store().chosenFile); }

bool Registry::keyExists(Root root, const std::wstring& path) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  load(s);
  return find(&s.roots[rootIndex(root)], splitPath(path.c_str())) != nullptr;
}

std::vector<std::wstring> Registry::subKeys(Root root, const std::wstring& path) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  load(s);
  std::vector<std::wstring> out;
  if (Key* k = find(&s.roots[rootIndex(root)], splitPath(path.c_str())))
    for (const auto& [f, sub] : k->subkeys) out.push_back(sub->name);
  return out;
}

std::vector<std::wstring> Registry::valueNames(Root root, const std::wstring& path) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  load(s);
  std::vector<std::wstring> out;
  if (Key* k = find(&s.roots[rootIndex(root)], splitPath(path.c_str())))
    for (const auto& v : k->values) out.push_back(v.name);
  return out;
}

// Gives nothing for a missing key, a missing value or a type that is not text. REG_EXPAND_SZ text
// comes back as stored, with its variables unexpanded.
std::optional<std::wstring> Registry::getString(Root root, const std::wstring& path,
                                                const std::wstring& name) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  load(s);
  Key* k = find(&s.roots[rootIndex(root)], splitPath(path.c_str()));
  Value* v = k ? k->value(name) : nullptr;
  if (!v || (v->type != REG_SZ && v->type != REG_EXPAND_SZ)) return std::nullopt;
  return bytesWide(v->data);
}

std::optional<DWORD> Registry::getDword(Root root, const std::wstring& path,
                                        const std::wstring& name) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  load(s);
  Key* k = find(&s.roots[rootIndex(root)], splitPath(path.c_str()));
  Value* v = k ? k->value(name) : nullptr;
  if (!v || v->type != REG_DWORD || v->data.size() < 4) return std::nullopt;
  DWORD d;
  std::memcpy(&d, v->data.data(), 4);
  return d;
}

namespace {
// Makes the key if needed and saves even when the value is the same as before. An existing value
// takes the new spelling of the name, unlike in RegSetValueExW().
bool setValue(Registry::Root root, const std::wstring& path, Value v) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  load(s);
  auto parts = splitPath(path.c_str());
  for (const auto& p : parts)
    if (!validName(p)) return false;
  Key* k = make(&s.roots[rootIndex(root)], parts, nullptr);
  if (Value* old = k->value(v.name))
    *old = std::move(v);
  else
    k->values.push_back(std::move(v));
  return save(s);
}
}  // namespace

bool Registry::setString(Root root, const std::wstring& path, const std::wstring& name,
                         const std::wstring& value, bool expand) {
  return setValue(root, path, Value{name, expand ? REG_EXPAND_SZ : REG_SZ, wideBytes(value)});
}

bool Registry::setDword(Root root, const std::wstring& path, const std::wstring& name,
                        DWORD value) {
  std::vector<BYTE> b(4);
  std::memcpy(b.data(), &value, 4);
  return setValue(root, path, Value{name, REG_DWORD, b});
}

bool Registry::deleteValue(Root root, const std::wstring& path, const std::wstring& name) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  load(s);
  Key* k = find(&s.roots[rootIndex(root)], splitPath(path.c_str()));
  if (!k) return false;
  for (auto it = k->values.begin(); it != k->values.end(); ++it)
    if (equalNoCase(it->name, name)) {
      k->values.erase(it);
      return save(s);
    }
  return false;
}

// Removes the key with everything below it, since erasing the map entry frees the subtree. An
// empty path is refused because a root has no parent to be erased from.
bool Registry::deleteTree(Root root, const std::wstring& path) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  load(s);
  auto parts = splitPath(path.c_str());
  if (parts.empty()) return false;
  std::wstring last = toLower(parts.back());
  parts.pop_back();
  Key* parent = find(&s.roots[rootIndex(root)], parts);
  if (!parent || !parent->subkeys.erase(last)) return false;
  return save(s);
}

}  // namespace kvwin

using kvwin::store;

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  auto& s = store();
  std::lock_guard lock(s.mutex);
  kvwin::load(s);
  kvwin::Target t;
  kvwin::Key* k;
  if (LONG r = kvwin::resolve(s, key, t, k)) return r;
  auto parts = kvwin::splitPath(subKey);
  if (!kvwin::find(k, parts)) return ERROR_FILE_NOT_FOUND;
  // The new handle's path is the parent's plus the subkey's: Software and App\Run give
  // Software\App\Run. An empty subkey yields a second handle to the same key, which needs its own
  // close. The WOW64 bits are dropped because there is one tree for both views.
  t.path.insert(t.path.end(), parts.begin(), parts.end());
  *result = kvwin::newHandle(s, t.root, t.path, access & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY));
  return ERROR_SUCCESS;
}

LONG RegOpenKeyW(HKEY key, LPCWSTR subKey, PHKEY result) {
  return RegOpenKeyExW(key, subKey, 0, KEY_ALL_ACCESS, result);
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM access,
                     LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  auto& s = store();
  std::lock_guard lock(s.mutex);
  kvwin::load(s);
  kvwin::Target t;
  kvwin::Key* k;
  if (LONG r = kvwin::resolve(s, key, t, k)) return r;
  auto parts = kvwin::splitPath(subKey);
  // Checked before make(), so a bad name late in the path does not leave the earlier parts
  // created.
  for (const auto& p : parts)
    if (!kvwin::validName(p)) return ERROR_INVALID_PARAMETER;
  bool created = false;
  if (!kvwin::find(k, parts)) {
    // The right to create is asked for only when something is missing; opening an existing key
    // this way does not need it.
    if (!(t.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    kvwin::make(k, parts, &created);
    if (!kvwin::save(s)) return ERROR_CANTWRITE;
  }
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  t.path.insert(t.path.end(), parts.begin(), parts.end());
  *result = kvwin::newHandle(s, t.root, t.path, access & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY));
  return ERROR_SUCCESS;
}

LONG RegCreateKeyW(HKEY key, LPCWSTR subKey, PHKEY result) {
  return RegCreateKeyExW(key, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                         result, nullptr);
}

namespace {
// The value's type and bytes into the caller's buffers, with the Windows size rules.
LONG copyValue(const kvwin::Value& v, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  if (type) *type = v.type;
  auto need = static_cast<DWORD>(v.data.size());
  if (!data) {
    if (size) *size = need;
    return ERROR_SUCCESS;
  }
  if (*size < need) {
    *size = need;
    return ERROR_MORE_DATA;
  }
  std::memcpy(data, v.data.data(), need);
  *size = need;
  return ERROR_SUCCESS;
}

// A name into a caller's buffer of *size characters; *size becomes its length.
LONG copyName(const std::wstring& n, LPWSTR name, LPDWORD size) {
  if (!name || !size) return ERROR_INVALID_PARAMETER;
  // The size passed in must leave room for the null, the one passed out leaves it off: "Run" needs
  // at least 4 and reports 3. When it is too small, *size stays as it was.
  if (*size <= n.size()) return ERROR_MORE_DATA;
  std::wmemcpy(name, n.c_str(), n.size() + 1);
  *size = static_cast<DWORD>(n.size());
  return ERROR_SUCCESS;
}
}  // namespace

LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  auto& s = store();
  std::lock_guard lock(s.mutex);
  kvwin::load(s);
  kvwin::Target t;
  kvwin::Key* k;
  if (LONG r = kvwin::resolve(s, key, t, k)) return r;
  if (!(t.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  kvwin::Value* v = k->value(name ? name : L"");
  if (!v) return ERROR_FILE_NOT_FOUND;
  return copyValue(*v, type, data, size);
}

LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (!data && size) return ERROR_INVALID_PARAMETER;
  kvwin::Value v;
  v.name = name ? name : L"";
  v.type = type;
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
      std::wstring text(size / sizeof(wchar_t), L'\0');
      if (!text.empty()) std::memcpy(text.data(), data, text.size() * sizeof(wchar_t));
      // Cuts at the first null, and wideBytes() then adds exactly one. Text passed with or without
      // its terminator is thus stored the same way.
      text.resize(std::wcslen(text.c_str()));
      v.data = kvwin::wideBytes(text);
      break;
    }
    case REG_MULTI_SZ: {
      std::wstring text(size / sizeof(wchar_t), L'\0');
      if (!text.empty()) std::memcpy(text.data(), data, text.size() * sizeof(wchar_t));
      // One null is taken off because wideBytes() puts one back: a,0,b,0,0 is stored unchanged as
      // five characters.
      if (!text.empty() && text.back() == L'\0') text.pop_back();
      v.data = kvwin::wideBytes(text);
      break;
    }
    case REG_DWORD:
      // Extra bytes are ignored, so the stored data has the exact width that valueLine() copies
      // out.
      if (size < 4) return ERROR_INVALID_PARAMETER;
      v.data.assign(data, data + 4);
      break;
    case REG_QWORD:
      if (size < 8) return ERROR_INVALID_PARAMETER;
      v.data.assign(data, data + 8);
      break;
    default:
      if (size) v.data.assign(data, data + size);
      break;
  }
  auto& s = store();
  std::lock_guard lock(s.mutex);
  kvwin::load(s);
  kvwin::Target t;
  kvwin::Key* k;
  if (LONG r = kvwin::resolve(s, key, t, k)) return r;
  if (!(t.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  if (kvwin::Value* old = k->value(v.name)) {
    // Replacing the data keeps the spelling the value was first given; setting "PATH" on "Path"
    // leaves "Path".
    std::wstring keepName = old->name;
    *old = std::move(v);
    old->name = keepName;
  } else {
    k->values.push_back(std::move(v));
  }
  return kvwin::save(s) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD, LPWSTR keyClass,
                   LPDWORD classSize, LPFILETIME lastWrite) {
  auto& s = store();
  std::lock_guard lock(s.mutex);
  kvwin::load(s);
  kvwin::Target t;
  kvwin::Key* k;
  if (LONG r = kvwin::resolve(s, key, t, k)) return r;
  if (!(t.access & KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
  if (index >= k->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  // Subkeys come in order of their lower-case names. The index is a position at this moment, so
  // adding or deleting keys between calls shifts what follows.
  auto it = k->subkeys.begin();
  std::advance(it, index);
  if (LONG r = copyName(it->second->name, name, nameSize)) return r;
  if (keyClass && classSize && *classSize > 0) keyClass[0] = L'\0';
  if (classSize) *classSize = 0;
  if (lastWrite) *lastWrite = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD, LPDWORD type,
                   LPBYTE data, LPDWORD dataSize) {
  auto& s = store();
  std::lock_guard lock(s.mutex);
  kvwin::load(s);
  kvwin::Target t;
  kvwin::Key* k;
  if (LONG r = kvwin::resolve(s, key, t, k)) return r;
  if (!(t.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  if (index >= k->values.size()) return ERROR_NO_MORE_ITEMS;
  // Values come in the order they were made, and deleting one moves the later ones down by one.
  const kvwin::Value& v = k->values[index];
  if (LONG r = copyName(v.name, name, nameSize)) return r;
  return copyValue(v, type, data, dataSize);
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  if (!subKey) return ERROR_INVALID_PARAMETER;
  auto& s = store();
  std::lock_guard lock(s.mutex);
  kvwin::load(s);
  kvwin::Target t;
  kvwin::Key* k;
  if (LONG r = kvwin::resolve(s, key, t, k)) return r;
  auto parts = kvwin::splitPath(subKey);
  // Works from the root because the parent is needed for the erase. An empty subKey therefore
  // names the handle's own key, and after the deletion that handle gives ERROR_KEY_DELETED.
  parts.insert(parts.begin(), t.path.begin(), t.path.end());
  if (parts.empty()) return ERROR_ACCESS_DENIED;  // a root key
  kvwin::Key* victim = kvwin::find(&s.roots[t.root], parts);
  if (!victim) return ERROR_FILE_NOT_FOUND;
  // Unlike deleteTree(), this refuses a key that still has subkeys; its values go with it.
  if (!victim->subkeys.empty()) return ERROR_ACCESS_DENIED;
  std::wstring last = kvwin::toLower(parts.back());
  parts.pop_back();
  // The parent must exist, since the victim was just found through it.
  kvwin::find(&s.roots[t.root], parts)->subkeys.erase(last);
  return kvwin::save(s) ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

LONG RegDeleteValueW(HKEY key, LPCWSTR name) {
  auto& s = store();
  std::lock_guard lock(s.mutex);
  kvwin::load(s);
  kvwin::Target t;
  kvwin::Key* k;
  if (LONG r = kvwin::resolve(s, key, t, k)) return r;
  if (!(t.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  std::wstring n = name ? name : L"";
  for (auto it = k->values.begin(); it != k->values.end(); ++it)
    if (kvwin::equalNoCase(it->name, n)) {
      k->values.erase(it);
      return kvwin::save(s) ? ERROR_SUCCESS : ERROR_CANTWRITE;
    }
  return ERROR_FILE_NOT_FOUND;
}

LONG RegCloseKey(HKEY key) {
  auto v = reinterpret_cast<ULONG_PTR>(key);
  // Root handles are never allocated, so closing one does nothing. The range is the same as in
  // target().
  if (v >= 0x80000000u && v < 0x80000004u) return ERROR_SUCCESS;
  auto& s = store();
  std::lock_guard lock(s.mutex);
  auto* h = reinterpret_cast<kvwin::Handle*>(key);
  // Erasing first shows whether the handle is known before it is deleted, so a second close gives
  // an error instead of a double delete. The file plays no part here, so nothing is loaded.
  if (!s.handles.erase(h)) return ERROR_INVALID_HANDLE;
  delete h;
  return ERROR_SUCCESS;
}

LONG RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classSize, LPDWORD, LPDWORD subKeys,
                      LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values,
                      LPDWORD maxValueNameLength, LPDWORD maxValueLength,
                      LPDWORD securityDescriptor, LPFILETIME lastWrite) {
  auto& s = store();
  std::lock_guard lock(s.mutex);
  kvwin::load(s);
  kvwin::Target t;
  kvwin::Key* k;
  if (LONG r = kvwin::resolve(s, key, t, k)) return r;
  if (!(t.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  // Name lengths are in characters without the null, so a caller adds one for its buffer; the data
  // length is in bytes. Class and write time are not stored and are reported as empty and zero.
  DWORD maxSub = 0, maxName = 0, maxData = 0;
  for (const auto& [f, sub] : k->subkeys)
    maxSub = std::max<DWORD>(maxSub, static_cast<DWORD>(sub->name.size()));
  for (const auto& v : k->values) {
    maxName = std::max<DWORD>(maxName, static_cast<DWORD>(v.name.size()));
    maxData = std::max<DWORD>(maxData, static_cast<DWORD>(v.data.size()));
  }
  if (keyClass && classSize && *classSize > 0) keyClass[0] = L'\0';
  if (classSize) *classSize = 0;
  if (subKeys) *subKeys = static_cast<DWORD>(k->subkeys.size());
  if (maxSubKeyLength) *maxSubKeyLength = maxSub;
  if (maxClassLength) *maxClassLength = 0;
  if (values) *values = static_cast<DWORD>(k->values.size());
  if (maxValueNameLength) *maxValueNameLength = maxName;
  if (maxValueLength) *maxValueLength = maxData;
  if (securityDescriptor) *securityDescriptor = 0;
  if (lastWrite) *lastWrite = FILETIME{0, 0};
  return ERROR_SUCCESS;
}
