/*
 * Passes the editor's requests on to the drawing database: the working database, header variables,
 * undo groups and the list of objects still open. A variable is set only after a read has shown
 * that the database holds it with the type asked for. CECOLOR takes its own path in both
 * directions, converted between text and number. Strings that are read out belong to the caller,
 * who releases them with free.
 */
#include "ed/src/DatabaseLink.h"

#include <cstdlib>

#include "db/AcDbDatabase.h"
#include "ed/AcApDocument.h"
#include "win/Codepage.h"
#include "win/Crt.h"

namespace kved::detail {

// The working database is reset before the delete, so the host services do not keep a pointer to
// freed memory.
void deleteDatabase(AcDbDatabase* db) {
  forgetDimensionStyles(db);
  if (acdbHostApplicationServices()->workingDatabase() == db)
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
}

void setWorkingDatabase(AcDbDatabase* db) { acdbHostApplicationServices()->setWorkingDatabase(db); }

namespace {

// CECOLOR is a text for the user ("BYLAYER", "BYBLOCK", "3") and a colour index in the drawing.
bool isColorVariable(const std::wstring& name, short type) {
  return type == RTSTR && kvwin::equalNoCase(name, L"CECOLOR");
}

std::wstring colorText(int index) {
  return index == 256 ? L"BYLAYER" : index == 0 ? L"BYBLOCK" : std::to_wstring(index);
}

// The index of a colour text; false for anything else.
bool colorIndex(const ACHAR* text, int& index) {
  if (!text) return false;
  if (kvwin::equalNoCase(text, L"BYLAYER")) {
    index = 256;
    return true;
  }
  if (kvwin::equalNoCase(text, L"BYBLOCK")) {
    index = 0;
    return true;
  }
  ACHAR* end = nullptr;
  const long v = std::wcstol(text, &end, 10);
  // The whole text must be a number from 1 to 255: "3x" stops at the x and "256" is out of range.
  // The indexes 0 and 256 are therefore reached only by their names.
  if (end == text || *end != L'\0' || v < 1 || v > 255) return false;
  index = static_cast<int>(v);
  return true;
}

}  // namespace

bool getDrawingVariable(AcApDocument* doc, const std::wstring& name, short type, resbuf& value) {
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  if (!db) return false;
  resbuf rb;
  if (isColorVariable(name, type)) {
    if (kvdb::getHeaderVar(db, name.c_str(), rb) != Acad::eOk || rb.restype != RTSHORT)
      return false;
    value.restype = RTSTR;
    value.resval.rstring = _wcsdup(colorText(rb.resval.rint).c_str());
    return value.resval.rstring != nullptr;
  }
  if (kvdb::getHeaderVar(db, name.c_str(), rb) != Acad::eOk) return false;
  if (rb.restype != type) {
    // The caller gets false and so has nothing to free; the string has to be released here.
    if (rb.restype == RTSTR) std::free(rb.resval.rstring);
    return false;
  }
  value.restype = rb.restype;
  // Copies the union with its pointer, so a string now belongs to the caller.
  value.resval = rb.resval;
  return true;
}

int setDrawingVariable(AcApDocument* doc, const std::wstring& name, short type,
                       const resbuf& value) {
  if (isColorVariable(name, type)) {
    if (!doc || !doc->database()) return -1;
    int index = 0;
    // A text that names no colour is an error, not -1: the database does hold the variable, only
    // the value is bad.
    if (value.restype != RTSTR || !colorIndex(value.resval.rstring, index)) return RTERROR;
    resbuf color;
    color.restype = RTSHORT;
    color.resval.rint = static_cast<short>(index);
    return kvdb::setHeaderVar(doc->database(), name.c_str(), color) == Acad::eOk ? RTNORM : RTERROR;
  }
  // Read only to learn whether the variable exists with this type; a string that comes with it is
  // freed at once.
  resbuf probe;
  if (!getDrawingVariable(doc, name, type, probe)) return -1;
  if (probe.restype == RTSTR) std::free(probe.resval.rstring);
  return kvdb::setHeaderVar(doc->database(), name.c_str(), value) == Acad::eOk ? RTNORM : RTERROR;
}

void commandStarts(AcApDocument* doc) {
  if (doc && doc->database()) kvdb::beginUndoGroup(doc->database());
}

// With a null document no undo group is ended, but the open objects are still listed.
std::vector<std::wstring> commandEnds(AcApDocument* doc) {
  if (doc && doc->database()) kvdb::endUndoGroup(doc->database());
  return openObjectLines();
}

std::vector<std::wstring> openObjectLines() {
  std::vector<std::wstring> lines;
  for (const kvdb::OpenObjectInfo& o : kvdb::openObjects()) {
    ACHAR handle[20] = L"";
    o.id.handle().getIntoAsciiBuffer(handle);
    lines.push_back(kvwin::formatW(L"%s %s is still open (%s)", o.className, handle,
                                   o.writer      ? L"for write"
                                   : o.notifiers ? L"for notify"
                                                 : L"for read"));
  }
  return lines;
}

}  // namespace kved::detail
