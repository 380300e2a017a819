#include "ed/src/DatabaseLink.h"

#include <cstdlib>

#include "db/AcDbDatabase.h"
#include "ed/AcApDocument.h"
#include "win/Codepage.h"
#include "win/Crt.h"

namespace kved::detail {

void deleteDatabase(AcDbDatabase* db) {
  forgetDimensionStyles(db);
  if (acdbHostApplicationServices()->workingDatabase() == db)
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
}

void setWorkingDatabase(AcDbDatabase* db) { acdbHostApplicationServices()->setWorkingDatabase(db); }

bool getDrawingVariable(AcApDocument* doc, const std::wstring& name, short type, resbuf& value) {
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  if (!db) return false;
  resbuf rb;
  if (kvdb::getHeaderVar(db, name.c_str(), rb) != Acad::eOk) return false;
  if (rb.restype != type) {
    if (rb.restype == RTSTR) std::free(rb.resval.rstring);
    return false;
  }
  value.restype = rb.restype;
  value.resval = rb.resval;
  return true;
}

int setDrawingVariable(AcApDocument* doc, const std::wstring& name, short type,
                       const resbuf& value) {
  resbuf probe;
  if (!getDrawingVariable(doc, name, type, probe)) return -1;
  if (probe.restype == RTSTR) std::free(probe.resval.rstring);
  if (name.size() > 3 && kvwin::equalNoCase(name.substr(0, 3), L"DIM") &&
      !kvwin::equalNoCase(name, L"DIMSTYLE"))
    dimensionVariableWillChange(doc->database());
  return kvdb::setHeaderVar(doc->database(), name.c_str(), value) == Acad::eOk ? RTNORM : RTERROR;
}

void commandStarts(AcApDocument* doc) {
  if (doc && doc->database()) kvdb::beginUndoGroup(doc->database());
}

std::vector<std::wstring> commandEnds(AcApDocument* doc) {
  if (doc && doc->database()) kvdb::endUndoGroup(doc->database());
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
