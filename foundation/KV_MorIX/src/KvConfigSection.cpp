#include "KV_MorIX/KvConfigSection.h"

#include <cwchar>
#include <cwctype>
#include <string>
#include <unordered_map>
#include <utility>

#include "KV_MorIX/KvTextUtils.h"
#include "KvLineReader.h"
#include "win/win.h"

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

const KvConfigSection::Index& KvConfigSection::index() const {
  if (!m_index) {
    m_index = std::make_unique<Index>();
    for (unsigned long i = m_names.length(); i-- > 0;)
      (*m_index)[std::wstring(static_cast<const wchar_t*>(m_names[i]))] = i;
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

int KvConfigSection::Load(FILE* file) {
  m_readProblem = L"";
  if (!file) return 0;
  kvmorix::LineReader reader(file);
  KvString header = KvString(L"[") + m_name + L"]";
  std::wstring line;
  bool found = false;
  while (reader.next(line)) {
    if (line.find(static_cast<const wchar_t*>(header)) != std::wstring::npos) {
      found = true;
      break;
    }
  }
  if (found) {
    // Through the index of the names held, so that a long section loads in linear time.
    index();
    Index& names = *m_index;
    while (reader.next(line)) {
      const wchar_t* name = line.c_str();
      while (*name && *name < 32) ++name;
      if (!*name || *name == L'[') break;
      while (*name == L'=') ++name;
      const wchar_t* equals = wcschr(name, L'=');
      // Without "=" the whole line is the name.
      std::wstring key = equals ? std::wstring(name, equals) : std::wstring(name);
      const wchar_t* value = equals ? equals + 1 : L"";
      auto at = names.find(key);
      if (at != names.end()) {
        m_values[at->second] = value;
      } else {
        // The lists take the new strings as they are: a copy of a temporary per variable
        // would double the allocations of a long section.
        KvVoidPtrList& namesList = m_names;
        KvVoidPtrList& valuesList = m_values;
        namesList.append(new KvString(key.c_str()));
        valuesList.append(new KvString(value));
        names.emplace(std::move(key), m_names.length() - 1);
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
    std::wstring line;
    // Each line straight into the list, not through a copy of a temporary.
    KvVoidPtrList& taken = lines;
    while (reader.next(line)) taken.append(new KvString(line.c_str()));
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
  const Index& names = index();
  auto found = names.find(std::wstring(static_cast<const wchar_t*>(name)));
  if (found == names.end()) return 0;
  at = found->second;
  return 1;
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
  m_index->emplace(name ? name : L"", m_names.length());
  m_names.append(KvString(name));
  m_values.append(KvString(value));
  return 0;
}

int KvConfigSection::setVar(KvString& name, KvString& value) {
  return setVar(static_cast<const wchar_t*>(name), static_cast<const wchar_t*>(value));
}

unsigned long KvConfigSection::appendVar(const KvString& name, const KvString& value) {
  if (m_index) m_index->emplace(static_cast<const wchar_t*>(name), m_names.length());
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
