// Proxies of DXF records of unknown classes: the DXF type name on the first line, then the
// groups as they came, kept by the database as a format proxy's text.
#include "DxfInternal.h"
#include "db/FileAccess.h"

namespace kvdxf {

AcDbObject* newDxfProxy(const std::wstring& className, const std::wstring& dxfName, bool entity,
                        const std::string& groups) {
  std::string record;
  record.reserve(dxfName.size() + 1 + groups.size());
  for (wchar_t c : dxfName) record += static_cast<char>(c < 0x80 ? c : '?');
  record += '\n';
  record += groups;
  return kvdb::newFormatProxy(className, entity, std::move(record));
}

bool isDxfProxy(const AcDbObject* object) {
  std::string_view record;
  return kvdb::formatProxyRecord(object, &record) && record.find('\n') != std::string_view::npos;
}

bool dxfProxyRecord(const AcDbObject* object, std::wstring& dxfName, std::string& groups) {
  std::string_view record;
  if (!kvdb::formatProxyRecord(object, &record)) return false;
  const size_t end = record.find('\n');
  if (end == std::string_view::npos) return false;
  dxfName.assign(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(end));
  groups.assign(record.substr(end + 1));
  return true;
}

}  // namespace kvdxf
