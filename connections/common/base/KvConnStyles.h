#pragma once
// The dimension style of a connection detail: finding it with its fallback, listing the styles
// in a DCL list, and reading the choice back from apoios.cfg and the plug-ins' settings files.
#include "core/core.h"
#include "db/AcDbObjectId.h"

class AcDbDatabase;

// The special style name that means the drawing's own dimension settings.
constexpr const ACHAR* kConnCurrentDimStyle = L"DIMSTYLE";
// The style a connection falls back to when its named style is missing.
constexpr const ACHAR* kConnFallbackDimStyle = L"ISO-25";
// Style names are shorter than this (49 characters and the terminator); longer ones are
// skipped by the list and by the walk that reads a choice back.
constexpr int kConnDimStyleNameSize = 50;

// Where the values of a lookup came from.
enum class KvConnStyleSource {
  Named,     // the record of the given name
  Fallback,  // the "ISO-25" record, the given name being missing
  Database,  // the database's own variables: "DIMSTYLE", or neither record exists
};

struct KvConnDimStyle {
  KvConnStyleSource source = KvConnStyleSource::Database;
  AcDbObjectId style;        // null for Database
  double dimscale = 1.0;     // DIMSCALE of the record, or of the database
  AcDbObjectId leaderStyle;  // the record "<name>$7" (the given name), null when missing
};

// Finds the dimension style of a connection in db (the working database when null): the
// record of that name, else "ISO-25", else the database's own values; "DIMSTYLE" goes to the
// database at once. Always fills out (a database that cannot be read gives DIMSCALE 1). True
// when a style record was found (Named or Fallback). Opens and closes everything it reads.
bool KvConnLookupDimStyle(const ACHAR* name, KvConnDimStyle& out, AcDbDatabase* db = nullptr);

// Adds the names of the working database's dimension styles without '$' to the DCL list that
// the caller has started, in table order; the index of the given name among them, or 0 when
// it is not there.
int FillDimStyleList(const ACHAR* selected);
// The name at index i (from 0) in FillDimStyleList's order; false when there is none.
bool KvConnDimStyleAt(int index, ACHAR* name, int size);

// The style choice of apoios.cfg in folder (ending with a backslash): 0 with the style name of
// line 5 in the buffer, 1 with "DIMSTYLE" when line 4 is a non-zero number or the file is
// missing (or has no flag line).
int GetApoiosDimStyle(ACHAR* buffer, int size, const ACHAR* folder);
// The same for a plug-in's settings file whose current-style flag is line n (the style name
// follows it): 0 named, 1 current, -1 when the file cannot be read.
int ReadCfgDimStyle(ACHAR* buffer, int size, const ACHAR* path, int n);
