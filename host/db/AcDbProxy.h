#pragma once
// Stand-ins for objects of classes the process does not know, read from a drawing file.
// They keep the record they were read from and write it back unchanged.
#include <string>

#include "db/AcDbEntity.h"

class KVDB_API AcDbProxyObject : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbProxyObject);
  AcDbProxyObject();
  ~AcDbProxyObject() override;
  // The name of the class the object was written by.
  const ACHAR* originalClassName() const { return m_className.c_str(); }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

 private:
  friend struct ProxyAccess;
  std::wstring m_className;
  std::vector<std::wstring> m_parents;
  std::string m_rest;  // the record after the base fields
};

class KVDB_API AcDbProxyEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbProxyEntity);
  AcDbProxyEntity();
  ~AcDbProxyEntity() override;
  const ACHAR* originalClassName() const { return m_className.c_str(); }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

 private:
  friend struct ProxyAccess;
  std::wstring m_className;
  std::vector<std::wstring> m_parents;
  std::string m_rest;
};
