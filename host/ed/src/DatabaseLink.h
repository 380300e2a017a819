#pragma once
// Where the editor meets the drawing database, kept in one place: a document's database, the
// working database, the system variables the drawing's header holds, and what a command
// leaves behind.
#include <string>
#include <vector>

#include "core/core.h"
#include "db/AcDbObjectId.h"

class AcDbDatabase;
class AcDbDimStyleTableRecord;
class AcApDocument;

namespace kved::detail {

// Frees a database a document owns; null is ignored.
void deleteDatabase(AcDbDatabase* db);
// The database new objects go to (the current document's).
void setWorkingDatabase(AcDbDatabase* db);

// A drawing variable read from the document's database: false when the database does not
// hold it as that type (the editor's own table answers then).
bool getDrawingVariable(AcApDocument* doc, const std::wstring& name, short type, resbuf& value);
// RTNORM or RTERROR when the database holds it; -1 when it does not.
int setDrawingVariable(AcApDocument* doc, const std::wstring& name, short type,
                       const resbuf& value);

// A database that goes: its kept editor values with it.
void forgetDimensionStyles(const AcDbDatabase* db);
void keepEditorDimensionValues(AcDbDatabase* db, AcDbObjectId style);
void restoreEditorDimensionValues(AcDbDatabase* db, AcDbObjectId style);
// Makes the named style current, its overrides dropped; a name the drawing has no style of
// is told and ends the command.
void restoreDimensionStyle(AcDbDatabase* db, const std::wstring& name);

// Around each command: an undo group in the current drawing; at the end, the objects the
// command left open, one line each.
void commandStarts(AcApDocument* doc);
std::vector<std::wstring> commandEnds(AcApDocument* doc);
// The objects still open, one line each (the same lines, without ending an undo group).
std::vector<std::wstring> openObjectLines();

}  // namespace kved::detail
