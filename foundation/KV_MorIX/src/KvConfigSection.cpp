#include "KV_MorIX/KvConfigSection.h"

#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "KV_MorIX/KvTextUtils.h"
#include "KvLineReader.h"
#include "win/win.h"

namespace {

std::uint32_t nameHash(std::wstring_view name) {
  return static_cast<std::uint32_t>(std::hash<std::wstring_view>()(name));
}

}  // namespace

// Open addressing over one array of (hash, position) slots: no block per name and no copy
// of it, so a long section costs two small arrays besides its strings, and a look-up
// touches one slot and, on a matching hash, the name itself.
class KvConfigSection::Index {
 public:
  static std::uint32_t hash(std::wstring_view name) { return nameHash(name); }

  // The position of the first entry so named, or false.
  bool find(std::wstring_view name, std::uint32_t code, const KvStringList& names,
            unsigned long& at) const {
    if (m_slots.empty()) return false;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = code & mask;; i = (i + 1) & mask) {
      const Slot& slot = m_slots[i];
      if (!slot.used) return false;
      if (slot.hash == code && equal(names[static_cast<unsigned long>(slot.at)], name)) {
        at = slot.at;
        return true;
      }
    }
  }

  // The first word of the slot where a look-up of the code starts (0 while empty): reading
  // it brings that slot into the cache.
  std::uint32_t startOf(std::uint32_t code) const {
    return m_slots.empty() ? 0 : m_slots[code & (m_slots.size() - 1)].hash;
  }

  // Records the position for a name not in the index yet.
  void add(std::uint32_t code, unsigned long at) {
    if ((m_count + 1) * 2 > m_slots.size()) grow();
    place(code, static_cast<std::uint32_t>(at));
    ++m_count;
  }

  // Records the position unless the name already has one (the first entry of a name wins).
  void addFirst(std::wstring_view name, unsigned long at, const KvStringList& names) {
    const std::uint32_t code = hash(name);
    unsigned long present = 0;
    if (!find(name, code, names, present)) add(code, at);
  }

 private:
  struct Slot {
    std::uint32_t hash;
    std::uint32_t at : 31;
    std::uint32_t used : 1;
  };

  static bool equal(const KvString& stored, std::wstring_view name) {
    const wchar_t* text = stored;
    return wcsncmp(text, name.data(), name.size()) == 0 && text[name.size()] == 0;
  }

  void place(std::uint32_t code, std::uint32_t at) {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = code & mask;
    while (m_slots[i].used) i = (i + 1) & mask;
    m_slots[i] = Slot{code, at, 1};
  }

  void grow() {
    std::vector<Slot> old(m_slots.empty() ? 16 : m_slots.size() * 2, Slot{0, 0, 0});
    old.swap(m_slots);
    for (const Slot& slot : old)
      if (slot.used) place(slot.hash, slot.at);
  }

  std::vector<Slot> m_slots;
  std::size_t m_count = 0;
};

KvConfigSection::KvConfigSection() = default;
KvConfigSection::KvConfigSection(const wchar_t* name) : m_name(name) {}
KvConfigSection::KvConfigSection(const KvString& name) : m_name(name) {}
KvConfigSection::KvConfigSection(const KvConfigSection& other)
    : m_name(other.m_name),
      m_names(other.m_names),
      m_values(other.m_values),
      m_readProblem(other.m_readProblem) {}
KvConfigSection::~KvConfigSection() = default;

KvConfigSection& KvConfigSection::operator=(const KvConfigSection& other) {
  if (this != &other) {
    m_name = other.m_name;
    m_names = other.m_names;
    m_values = other.m_values;
    m_index.reset();
  }
  return *this;
}

KvConfigSection::Index& KvConfigSection::index() const {
  if (!m_index) {
    m_index = std::make_unique<Index>();
    for (unsigned long i = 0; i < m_names.length(); ++i)
      m_index->addFirst(static_cast<const wchar_t*>(m_names[i]), i, m_names);
  }
  return *m_index;
}

// ---------------------------------------------------------------------------------------------
// Files

int KvConfigSection::Load(const wchar_t* path) {
  m_readProblem = L"";
  if (!path) return 0;
  FILE* file = _wfopen(path, L"rt");
  if (!file) return 0;
  int result = Load(file);
  fclose(file);
  if (m_readProblem.length()) m_readProblem = KvString(path) + L", " + m_readProblem;
  return result;
}

int KvConfigSection::Load(const wchar_t* path, const wchar_t* section) {
  m_name = section;
  return Load(path);
}

int KvConfigSection::Load(FILE* file, const wchar_t* section) {
  m_name = section;
  return Load(file);
}

namespace {

struct Variable {
  std::wstring_view name;
  const wchar_t* value = L"";
  std::uint32_t code = 0;
};

// A "name=value" line split in place; false for the line that ends the section (empty or
// starting with "["). A name or value ends at a null character, as the strings that hold
// them do.
bool parseVariable(std::wstring& line, Variable& variable) {
  wchar_t* name = line.data();
  while (*name && *name < 32) ++name;
  if (!*name || *name == L'[') return false;
  while (*name == L'=') ++name;
  wchar_t* equals = wcschr(name, L'=');
  // Without "=" the whole line is the name.
  variable.value = L"";
  if (equals) {
    *equals = 0;
    variable.value = equals + 1;
  }
  variable.name = std::wstring_view(name);
  variable.code = nameHash(variable.name);
  return true;
}

}  // namespace

int KvConfigSection::Load(FILE* file) {
  m_readProblem = L"";
  if (!file) return 0;
  kvmorix::LineReader reader(file);
  KvString header = KvString(L"[") + m_name + L"]";
  bool found = false;
  for (std::wstring line; reader.next(line);) {
    if (line.find(static_cast<const wchar_t*>(header)) != std::wstring::npos) {
      found = true;
      break;
    }
  }
  if (found) {
    // Through the index of the names held, so that a long section loads in linear time.
    // Lines are read a batch at a time and the slots of the index where their look-ups start
    // fetched together first: in a long section the slots are spread over more memory than
    // the cache holds, fetched one by one amid a line's other work each waits for memory, and
    // fetched together the waits overlap. Nothing past the section's end is read.
    Index& names = index();
    constexpr int kBatch = 256;
    std::vector<std::wstring> lines(kBatch);
    std::vector<Variable> variables(kBatch);
    for (bool more = true; more;) {
      int count = 0;
      while (count < kBatch &&
             (more = reader.next(lines[count]) && parseVariable(lines[count], variables[count])))
        ++count;
      // Kept (volatile), so that the reads are not left out.
      std::uint32_t fetched = 0;
      for (int i = 0; i < count; ++i) fetched += names.startOf(variables[i].code);
      volatile std::uint32_t kept = fetched;
      (void)kept;
      for (int i = 0; i < count; ++i) {
        const Variable& variable = variables[i];
        unsigned long at = 0;
        if (names.find(variable.name, variable.code, m_names, at)) {
          m_values[at] = variable.value;
        } else {
          // The lists take the new strings as they are: a copy of a temporary per variable
          // would double the allocations of a long section.
          KvVoidPtrList& namesList = m_names;
          KvVoidPtrList& valuesList = m_values;
          namesList.append(new KvString(variable.name.data()));
          valuesList.append(new KvString(variable.value));
          names.add(variable.code, m_names.length() - 1);
        }
      }
    }
  }
  if (reader.problem().empty()) return found ? 1 : 0;
  // What was read stays; the caller learns that the file holds more than was read.
  m_readProblem = reader.problem().c_str();
  return found ? 1 : 0;
}

int KvConfigSection::Save(const wchar_t* path) const {
  if (!path) return 0;
  FILE* file = _wfopen(path, L"wt");
  if (!file) return 0;
  int result = Save(file);
  if (fclose(file) != 0) result = 0;
  return result;
}

namespace {

// A text the code page cannot hold fails like a write error: the file would not say what
// is in memory.
bool put(FILE* file, const wchar_t* text) { return fputws(text, file) >= 0; }

}  // namespace

int KvConfigSection::Save(FILE* file) const {
  if (!file) return 0;
  bool written = put(file, L"[") && put(file, m_name) && put(file, L"]\n");
  for (unsigned long i = 0; written && i < m_names.length(); ++i)
    written =
        put(file, m_names[i]) && put(file, L"=") && put(file, m_values[i]) && put(file, L"\n");
  written = written && put(file, L"\n");
  return written && !ferror(file) ? 1 : 0;
}

namespace {

// The old body of a section ends at an empty line (dropped with it) or before a line whose
// first character after white space is "[".
bool startsSection(const wchar_t* line) {
  while (*line && iswspace(static_cast<wint_t>(*line))) ++line;
  return *line == L'[';
}

bool writeLines(FILE* file, const KvStringList& lines, unsigned long from, unsigned long to) {
  for (unsigned long i = from; i < to; ++i)
    if (!put(file, lines[i]) || !put(file, L"\n")) return false;
  return !ferror(file);
}

// Puts the new file in place of the old one. Renames never replace a file, so the old one
// steps aside first and comes back when the new one cannot take its place: at every step
// one whole copy of the file is on disk.
bool replaceFile(const wchar_t* newFile, const wchar_t* path) {
  KvString backup = KvString(path) + L".kvbak";
  // Left by an earlier run that stopped half-way; the file itself is newer.
  DeleteFileW(backup);
  if (!MoveFileW(path, backup)) return false;
  if (!MoveFileW(newFile, path)) {
    MoveFileW(backup, path);
    return false;
  }
  DeleteFileW(backup);
  return true;
}

}  // namespace

int KvConfigSection::OverWrite(const wchar_t* path) const {
  m_readProblem = L"";
  if (!path) return 0;
  FILE* file = _wfopen(path, L"rt");
  if (!file) {
    Save(path);
    return 0;
  }
  KvStringList lines;
  bool whole = false;
  {
    kvmorix::LineReader reader(file);
    // Each line decoded straight into the string the list takes.
    KvVoidPtrList& taken = lines;
    while (KvString* line = reader.nextString()) taken.append(line);
    whole = reader.complete();
    // A file read in part is never written over: what was not read would be lost.
    if (!whole) m_readProblem = KvString(path) + L", " + reader.problem().c_str();
  }
  fclose(file);
  if (!whole) return 0;

  // before: [0, headerAt); the section's old lines: [headerAt, afterAt); after: [afterAt, n).
  KvString header = KvString(L"[") + m_name + L"]";
  unsigned long count = lines.length();
  unsigned long headerAt = count, afterAt = count;
  for (unsigned long i = 0; i < count; ++i)
    if (stristr(lines[i], header)) {
      headerAt = i;
      break;
    }
  if (headerAt < count) {
    unsigned long i = headerAt + 1;
    for (; i < count; ++i) {
      if (lines[i].length() == 0) {
        ++i;
        break;
      }
      if (startsSection(lines[i])) break;
    }
    afterAt = i;
  }

  // Written aside first: a failure half-way must not cost the file.
  KvString temporary = KvString(path) + L".kvtmp";
  FILE* out = _wfopen(temporary, L"wt");
  if (!out) return 0;
  bool written =
      writeLines(out, lines, 0, headerAt) && Save(out) && writeLines(out, lines, afterAt, count);
  if (fclose(out) != 0) written = false;
  if (!written || !replaceFile(temporary, path)) {
    DeleteFileW(temporary);
    return 0;
  }
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Variables

unsigned long KvConfigSection::length() const { return m_names.length(); }

int KvConfigSection::findVar(const KvString& name, unsigned long& at) const {
  const std::wstring_view key(static_cast<const wchar_t*>(name));
  return index().find(key, Index::hash(key), m_names, at) ? 1 : 0;
}

int KvConfigSection::getVar(const KvString& name, KvString& value) const {
  unsigned long index = 0;
  if (!findVar(name, index)) return 0;
  value = m_values[index];
  return 1;
}

int KvConfigSection::getVar(const KvString& name, double& value) const {
  unsigned long index = 0;
  if (!findVar(name, index)) return 0;
  value = _wtof(m_values[index]);
  return 1;
}

int KvConfigSection::getVar(const KvString& name, int& value) const {
  unsigned long index = 0;
  if (!findVar(name, index)) return 0;
  value = _wtoi(m_values[index]);
  return 1;
}

int KvConfigSection::getVar(const KvString& name, bool& value) const {
  unsigned long index = 0;
  if (!findVar(name, index)) return 0;
  value = _wtoi(m_values[index]) != 0;
  return 1;
}

int KvConfigSection::getVar(unsigned long index, KvString& value) const {
  if (index >= m_values.length()) return 0;
  value = m_values[index];
  return 1;
}

KvString KvConfigSection::getVar(const KvString& name) const {
  KvString value;
  getVar(name, value);
  return value;
}

KvString KvConfigSection::getVar(const wchar_t* name) const { return getVar(KvString(name)); }

int KvConfigSection::getVarName(unsigned long index, KvString& name) const {
  if (index >= m_names.length()) return 0;
  name = m_names[index];
  return 1;
}

int KvConfigSection::setVar(const wchar_t* name, const wchar_t* value) {
  unsigned long at = 0;
  if (findVar(KvString(name), at)) {
    m_values[at] = value;
    return 1;
  }
  m_index->add(Index::hash(name ? name : L""), m_names.length());
  m_names.append(KvString(name));
  m_values.append(KvString(value));
  return 0;
}

int KvConfigSection::setVar(KvString& name, KvString& value) {
  return setVar(static_cast<const wchar_t*>(name), static_cast<const wchar_t*>(value));
}

unsigned long KvConfigSection::appendVar(const KvString& name, const KvString& value) {
  if (m_index) m_index->addFirst(static_cast<const wchar_t*>(name), m_names.length(), m_names);
  m_names.append(name);
  return m_values.append(value);
}

int KvConfigSection::RemoveVar(unsigned long index) {
  if (index >= m_names.length()) return 0;
  m_index.reset();  // the entries after it move
  m_names.removeAt(index);
  m_values.removeAt(index);
  return 1;
}

int KvConfigSection::RemoveVar(const KvString& name) {
  unsigned long index = 0;
  if (!findVar(name, index)) return 0;
  return RemoveVar(index);
}

const KvStringList& KvConfigSection::varNamesList() const { return m_names; }
const KvStringList& KvConfigSection::varValuesList() const { return m_values; }

void KvConfigSection::SetLists(const KvStringList& names, const KvStringList& values) {
  m_names = names;
  m_values = values;
  m_index.reset();
  // Keep one value per name, or later look-ups and appends would pair the wrong entries:
  // a missing value is empty, a value without a name cannot be reached and goes.
  while (m_values.length() < m_names.length()) m_values.append(KvString());
  while (m_values.length() > m_names.length()) m_values.removeAt(m_values.length() - 1);
}

// ---------------------------------------------------------------------------------------------

KvConfigFile::KvConfigFile() = default;
KvConfigFile::KvConfigFile(const KvString& fileName) : m_fileName(fileName) {}
KvConfigFile::KvConfigFile(const KvConfigFile& other) = default;
KvConfigFile::~KvConfigFile() = default;
KvConfigFile& KvConfigFile::operator=(const KvConfigFile& other) {
  m_fileName = other.m_fileName;
  return *this;
}
