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

namespace detail {

struct CodeRange {
  int first;
  int last;
  DxfValueKind kind;
};

inline constexpr CodeRange kCodeRanges[] = {
    {0, 9, DxfValueKind::kString},       {10, 19, DxfValueKind::kPoint},
    {20, 59, DxfValueKind::kDouble},     {60, 79, DxfValueKind::kInt16},
    {90, 99, DxfValueKind::kInt32},      {100, 102, DxfValueKind::kString},
    {105, 105, DxfValueKind::kString},   {110, 119, DxfValueKind::kPoint},
    {120, 149, DxfValueKind::kDouble},   {160, 169, DxfValueKind::kInt64},
    {170, 179, DxfValueKind::kInt16},    {210, 219, DxfValueKind::kPoint},
    {220, 239, DxfValueKind::kDouble},   {270, 279, DxfValueKind::kInt16},
    {280, 289, DxfValueKind::kInt8},     {290, 299, DxfValueKind::kBool},
    {300, 309, DxfValueKind::kString},   {310, 319, DxfValueKind::kBinary},
    {320, 329, DxfValueKind::kString},   {330, 369, DxfValueKind::kObjectId},
    {370, 389, DxfValueKind::kInt16},    {390, 399, DxfValueKind::kObjectId},
    {400, 409, DxfValueKind::kInt16},    {410, 419, DxfValueKind::kString},
    {420, 429, DxfValueKind::kInt32},    {430, 439, DxfValueKind::kString},
    {440, 459, DxfValueKind::kInt32},    {460, 469, DxfValueKind::kDouble},
    {470, 479, DxfValueKind::kString},   {480, 481, DxfValueKind::kObjectId},
    {999, 1003, DxfValueKind::kString},  {1004, 1004, DxfValueKind::kBinary},
    {1005, 1009, DxfValueKind::kString}, {1010, 1019, DxfValueKind::kPoint},
    {1020, 1059, DxfValueKind::kDouble}, {1060, 1070, DxfValueKind::kInt16},
    {1071, 1071, DxfValueKind::kInt32},
};

inline constexpr int kLastCode = 1071;

// Every code's kind at its index: asked for every group read or written, so inline.
struct KindTable {
  DxfValueKind kinds[kLastCode + 1];
  constexpr KindTable() : kinds() {
    for (DxfValueKind& k : kinds) k = DxfValueKind::kNone;
    for (const CodeRange& range : kCodeRanges)
      for (int code = range.first; code <= range.last; ++code) kinds[code] = range.kind;
  }
};
inline constexpr KindTable kKinds;

}  // namespace detail

inline DxfValueKind dxfValueKind(int groupCode) {
  if (groupCode < 0 || groupCode > detail::kLastCode) return DxfValueKind::kNone;
  return detail::kKinds.kinds[groupCode];
}

}  // namespace kvdb
