#pragma once
// The text of a linear dimension as the platform writes it, from the values the dimension is
// drawn with (its style's with its overrides, kvdb::dimensionStyleValues):
//
//   DIMLFAC  multiplies the measurement (its absolute value: a negative factor is the
//            platform's mark for paper-space viewports, of which the host draws none)
//   DIMRND   rounds to the nearest multiple (0 none), before the decimals
//   DIMDEC   decimals (0 to 8); halves round away from zero, as a drafter reads them
//   DIMZIN   4 drops the zero before the separator (0.50 -> .50), 8 the zeros after the last
//            digit and a separator left alone (12.50 -> 12.5, 5980.00 -> 5980); a number
//            left without digits is "0". Bits 1 and 2 are for feet and inches only.
//   DIMDSEP  the separator, a character code (0 is the point)
//   DIMLUNIT 2 and 6 decimal, 1 scientific ("5.98E+03", the point and every decimal kept);
//            the feet-inch and fraction formats (3, 4, 5) are written as decimal. A record
//            whose DIMLUNIT is the default takes an older program's DIMUNIT instead.
//   DIMPOST  around the number: "<>" stands for it ("<> mm", "L=<>"), else it is a suffix
//
// The sign stays ("-0.25" at DIMZIN 4 is "-.25"), but not on a number that shows as zero.
#include <string>

#include "db/DbExport.h"

class AcDbDimStyleTableRecord;

namespace kvdb {

// The measurement as the dimension's number, DIMPOST included.
KVDB_API std::wstring linearDimensionText(double measured, const AcDbDimStyleTableRecord& values);

// What a dimension with that text (its override, group 1) shows: an empty one shows the
// measurement, "<>" in it stands for the measurement (the first only), a lone space shows
// nothing at all, and any other text shows as it is.
KVDB_API std::wstring dimensionShownText(const std::wstring& override,
                                         const std::wstring& measurement);

}  // namespace kvdb
