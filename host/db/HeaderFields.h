#pragma once
// The header variables of a drawing, declared once: the name files give each ("$INSBASE"),
// the host variable it stands for, its group code, the kind of its value and its default,
// and the first file version that has it. The table gives the database its variables and
// their defaults, the DXF header its groups in order, and the audit the records a variable
// must name.
#include <vector>

#include "db/DbExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

class AcDbDatabase;

namespace kvdb {

struct HeaderField {
  // The kinds of value, as the variable's result buffer has them.
  enum Kind { kShort, kReal, kPoint, kPlanePoint, kRecord, kText };
  const ACHAR* dxfName;
  const ACHAR* var;  // lower case, as getHeaderVar takes it
  int code;
  Kind kind;
  double number;      // the default of a short or a real
  AcGePoint3d point;  // the default of a point
  int since;          // the first file version with the variable (1009: R12, 1015: R2000)
  // A record variable: the table it names a record of, and the record that stands in when
  // the one it named is gone (null for a value of the current dimension style).
  AcDbObjectId (AcDbDatabase::*table)() const;
  const ACHAR* fallback;
  // A value of the current dimension style rather than of the database.
  bool dimension;
};

// In the order the header is written.
KVDB_API const std::vector<HeaderField>& headerFields();
// The field of a file name ("$LTSCALE", any case) or of a host variable ("ltscale"); null
// when none.
KVDB_API const HeaderField* headerField(const ACHAR* name);

}  // namespace kvdb
