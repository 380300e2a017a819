#pragma once
// Whole drawings as ASCII DXF of the 2010 format (AC1024): HEADER, CLASSES, TABLES, BLOCKS,
// ENTITIES and OBJECTS, every object through its own dxfOutFields / dxfInFields, xdata
// included. Reading accepts the versions R12 to AC1032 for the standard entities; objects
// of classes this process does not know are kept as proxies with their groups and written
// back as they came. Text is UTF-8 from AC1021 on and code page 1252 before it.
#include <string>
#include <string_view>
#include <vector>

#include "db/AcDbDatabase.h"
#include "dxf/DxfExport.h"

namespace kvdxf {

struct DxfWriteOptions {
  // Custom entities go out as the plain entities they draw (lines, polylines, circles,
  // arcs, texts), for readers that do not know their classes; their own data is left out.
  // Dimensions and leaders go out as what they show, in blocks of anonymous user names.
  bool explodeCustomEntities = false;
};

// What a read found. On failure, the error and the line it names (0 when the error is not
// about a line, e.g. a missing file); on success, the repairs made, one line each.
struct DxfReadReport {
  std::wstring error;
  int errorLine = 0;
  std::vector<std::wstring> repairs;
};

// Writes the database. eInvalidInput for a value no DXF can hold (a non-finite number), with
// the message in error; eFileAccessErr when the file cannot be written. Objects open for
// write are written as they are now.
KVDXF_API Acad::ErrorStatus writeDxf(AcDbDatabase* db, std::string& out,
                                     const DxfWriteOptions& options = {},
                                     std::wstring* error = nullptr);
KVDXF_API Acad::ErrorStatus writeDxfFile(AcDbDatabase* db, const ACHAR* fileName,
                                         const DxfWriteOptions& options = {},
                                         std::wstring* error = nullptr);

// Reads a drawing into db, replacing all it held, only when the whole file was read: on any
// error db is left as it was. Malformed input answers eInvalidDxfCode with the report's
// error naming the line ("line 12: ..."); eFileNotFound for a missing file;
// eWasOpenForWrite while objects of db are open.
KVDXF_API Acad::ErrorStatus readDxf(AcDbDatabase* db, std::string_view bytes,
                                    DxfReadReport* report = nullptr);
KVDXF_API Acad::ErrorStatus readDxfFile(AcDbDatabase* db, const ACHAR* fileName,
                                        DxfReadReport* report = nullptr);

}  // namespace kvdxf
