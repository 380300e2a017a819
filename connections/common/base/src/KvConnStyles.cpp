// The dimension style of a connection: the lookup with its fallback, the list of the drawing's
// styles, and the readers of the style choice in apoios.cfg and the plug-ins' settings files.
#include "base/KvConnStyles.h"

#include <cwchar>

#include "base/KvConnSettings.h"
#include "base/KvConnText.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/TableLists.h"
#include "dcl/AdsDcl.h"
#include "win/Crt.h"

namespace {

// Resolves a connection's dimension style from its name, lists the drawing's styles for a dialog,
// and reads a stored choice back from a settings file. The list and the index lookup share the
// walk eachListedStyle, so an index picked in the dialog leads back to the same name as long as
// the style table has not changed between the two. Both file readers go through readStyleAfterFlag
// and differ in the flag's line and in what a missing file gives. Names are copied out with
// copyName, which cuts them to the buffer and always terminates them when size is positive.
void copyName(ACHAR* buffer, int size, const ACHAR* name) {
  if (size <= 0) return;
  std::wcsncpy(buffer, name, static_cast<std::size_t>(size) - 1);
  buffer[size - 1] = L'\0';
}

// Calls f(name) for every dimension style that the list shows: names without '$', shorter
// than the 50-character buffer, in table order. f answers false to stop.
template <typename F>
void eachListedStyle(F f) {
  // The 1 rewinds the table walk and the 0 continues it, so f must not start a walk of its own
  // over this table.
  for (resbuf* rec = acdbTblNext(L"DIMSTYLE", 1); rec != nullptr;
       rec = acdbTblNext(L"DIMSTYLE", 0)) {
    bool go = true;
    for (const resbuf* rb = rec; rb != nullptr; rb = rb->rbnext) {
      // Group code 2 holds the record's name; the other entries are passed over.
      if (rb->restype != 2 || rb->resval.rstring == nullptr) continue;
      const ACHAR* name = rb->resval.rstring;
      // Leaves only the inner loop: go is still true, so the walk continues with the next style.
      if (std::wcslen(name) >= static_cast<std::size_t>(kConnDimStyleNameSize)) break;
      ACHAR buffer[kConnDimStyleNameSize + 1];
      FillBlanks(buffer, kConnDimStyleNameSize);
      std::wcscpy(buffer, name);
      TrimLine(buffer, kConnDimStyleNameSize);
      if (std::wcschr(buffer, L'$') == nullptr) go = f(static_cast<const ACHAR*>(buffer));
      break;
    }
    // Frees the record before the next one is fetched, on the stopping path too. The name given to
    // f is a local copy that ends with the pass, so f must copy what it wants to keep.
    acutRelRb(rec);
    if (!go) break;
  }
}

// The style line after a flag line: "DIMSTYLE" (1) when the flag is missing or not 0, else the
// next line (0); a flag 0 without its style line names the fallback style.
int readStyleAfterFlag(FILE* file, int flagLine, ACHAR* buffer, int size) {
  ACHAR line[kConnDimStyleNameSize + 14];
  // A flagLine of 0 or less means there is no flag: the value counts as 0 and the next line read
  // is the style name.
  bool flagRead = flagLine <= 0;
  int flag = 0;
  for (int i = 0; i < flagLine; ++i) {
    if (!KvConnReadLine(file, line, static_cast<int>(sizeof line / sizeof line[0]))) break;
    if (i == flagLine - 1) {
      flagRead = true;
      flag = _wtoi(line);
    }
  }
  if (!flagRead || flag != 0) {
    copyName(buffer, size, kConnCurrentDimStyle);
    return 1;
  }
  if (!KvConnReadLine(file, buffer, size)) {
    copyName(buffer, size, kConnFallbackDimStyle);
    return 0;
  }
  // TrimLine also looks at the character after the one it tests, so the limit stays one below the
  // buffer size.
  TrimLine(buffer, size - 1 < kConnDimStyleNameSize - 1 ? size - 1 : kConnDimStyleNameSize - 1);
  return 0;
}

}  // namespace

bool KvConnLookupDimStyle(const ACHAR* name, KvConnDimStyle& out, AcDbDatabase* db) {
  out = KvConnDimStyle();
  if (db == nullptr && acdbHostApplicationServices() != nullptr)
    db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr) return false;
  // Set before the name is examined, so the early returns below already carry the database's
  // scale.
  out.dimscale = db->dimscale();
  if (name == nullptr || std::wcscmp(name, kConnCurrentDimStyle) == 0) return false;

  AcDbDimStyleTable* table = nullptr;
  if (db->getDimStyleTable(table, AcDb::kForRead) != Acad::eOk) return false;
  AcDbObjectId id;
  if (table->getAt(name, id) == Acad::eOk) {
    out.source = KvConnStyleSource::Named;
  } else if (table->getAt(kConnFallbackDimStyle, id) == Acad::eOk) {
    out.source = KvConnStyleSource::Fallback;
  }
  if (out.source != KvConnStyleSource::Database) {
    AcDbDimStyleTableRecord* record = nullptr;
    if (acdbOpenObject(record, id, AcDb::kForRead) == Acad::eOk) {
      out.style = id;
      out.dimscale = record->dimscale();
      record->close();
    } else {
      // The record was found but could not be opened: the style stays null and the scale stays the
      // database's.
      out.source = KvConnStyleSource::Database;
    }
  }
  ACHAR leader[kConnDimStyleNameSize + 8];
  // The leader style is looked up under the given name even when the fallback was used: with
  // "COTAS" missing, the values come from "ISO-25" but the leader from "COTAS$7". It can thus be
  // set even when the function returns false.
  if (std::wcslen(name) < static_cast<std::size_t>(kConnDimStyleNameSize)) {
    std::wcscpy(leader, name);
    std::wcscat(leader, L"$7");
    AcDbObjectId leaderId;
    if (table->getAt(leader, leaderId) == Acad::eOk) out.leaderStyle = leaderId;
  }
  table->close();
  return out.source != KvConnStyleSource::Database;
}

int FillDimStyleList(const ACHAR* selected) {
  int index = 0, count = 0;
  eachListedStyle([&](const ACHAR* name) {
    ads_add_list(name);
    // The comparison is case-sensitive, so a name that differs only in case selects index 0.
    if (selected != nullptr && std::wcscmp(name, selected) == 0) index = count;
    ++count;
    return true;
  });
  return index;
}

bool KvConnDimStyleAt(int index, ACHAR* name, int size) {
  bool found = false;
  int count = 0;
  eachListedStyle([&](const ACHAR* each) {
    // A negative index matches nothing, and the walk runs to its end.
    if (count++ != index) return true;
    copyName(name, size, each);
    found = true;
    return false;
  });
  return found;
}

int GetApoiosDimStyle(ACHAR* buffer, int size, const ACHAR* folder) {
  std::wstring path = std::wstring(folder != nullptr ? folder : L"") + kApoiosCfg;
  FILE* file = _wfopen(path.c_str(), L"r");
  if (file == nullptr) {
    copyName(buffer, size, kConnCurrentDimStyle);
    return 1;
  }
  const int result = readStyleAfterFlag(file, 4, buffer, size);
  fclose(file);
  return result;
}

int ReadCfgDimStyle(ACHAR* buffer, int size, const ACHAR* path, int n) {
  FILE* file = path != nullptr ? _wfopen(path, L"r") : nullptr;
  // The buffer is left untouched here, unlike in GetApoiosDimStyle, which fills in "DIMSTYLE" for
  // a missing file.
  if (file == nullptr) return -1;
  const int result = readStyleAfterFlag(file, n, buffer, size);
  fclose(file);
  return result;
}
