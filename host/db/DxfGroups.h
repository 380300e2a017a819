#pragma once
// What kind of value each DXF group code carries, after the standard ranges of the format.
// Result buffers hold the value in the member that kind implies.
#include "db/DbExport.h"

namespace kvdb {

enum class DxfValueKind {
  kNone,      // not a group code the format defines
  kString,    // rstring (names, texts, handles as hexadecimal text)
  kPoint,     // rpoint
  kDouble,    // rreal
  kInt8,      // rint
  kInt16,     // rint
  kInt32,     // rlong
  kInt64,     // mnInt64
  kBool,      // rint, 0 or 1
  kBinary,    // rbinary
  kObjectId,  // rlname[0] = AcDbObjectId::asOldId()
};

KVDB_API DxfValueKind dxfValueKind(int groupCode);

}  // namespace kvdb
