// Proxies of DXF records of unknown classes: the DXF type name on the first line, then the
// groups as they came, kept by the database as a format proxy's text. A record that heads a
// sequence (a mesh and its vertices) keeps the sequence's records after a NUL, which no text
// read holds.
#include "DxfInternal.h"
#include "db/FileAccess.h"

namespace kvdxf {

AcDbObject* newDxfProxy(const std::wstring& className, const std::wstring& dxfName, bool entity,
                        const std::string& groups, const std::string& sequence) {
  std::string record;
  record.reserve(dxfName.size() + 2 + groups.size() + sequence.size());
  for (wchar_t c : dxfName) record += static_cast<char>(c < 0x80 ? c : '?');
  record += '\n';
  record += groups;
  if (!sequence.empty()) {
    record += '\0';
    record += sequence;
  }
  return kvdb::newFormatProxy(className, entity, std::move(record));
}

bool isDxfProxy(const AcDbObject* object) {
  std::string_view record;
  return kvdb::formatProxyRecord(object, &record) && record.find('\n') != std::string_view::npos;
}

bool dxfProxyRecord(const AcDbObject* object, std::wstring& dxfName, std::string& groups,
                    std::string* sequence) {
  std::string_view record;
  if (!kvdb::formatProxyRecord(object, &record)) return false;
  const size_t end = record.find('\n');
  if (end == std::string_view::npos) return false;
  dxfName.assign(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(end));
  std::string_view rest = record.substr(end + 1);
  const size_t split = rest.find('\0');
  groups.assign(rest.substr(0, split));
  if (sequence) {
    if (split == std::string_view::npos)
      sequence->clear();
    else
      sequence->assign(rest.substr(split + 1));
  }
  return true;
}

}  // namespace kvdxf
