#pragma once
// What the DXF writer and reader share inside the library.
#include <string>

#include "db/AcDbObject.h"

namespace kvdb {

// A proxy for an object of an unknown class read from DXF: groups is the DXF text of its
// groups (from its first subclass marker, xdata left out), written back as it is.
AcDbObject* newDxfProxy(const std::wstring& className, const std::wstring& dxfName, bool entity,
                        const std::string& groups);
// True for such a proxy, with what it was made of.
bool dxfProxyRecord(const AcDbObject* object, std::wstring& dxfName, std::string& groups);

namespace dxf {

// The group codes of the dimension variables of a DIMSTYLE record, by variable name.
struct DimVarCode {
  const ACHAR* name;
  int code;
};
extern const DimVarCode kDimVarCodes[];
extern const size_t kDimVarCodeCount;
int dimVarCode(const ACHAR* name);

// The header variables written and read: DXF name, value group, host variable.
struct HeaderVar {
  const ACHAR* dxfName;
  int code;
  const ACHAR* var;
};
extern const HeaderVar kHeaderVars[];
extern const size_t kHeaderVarCount;

}  // namespace dxf

}  // namespace kvdb
