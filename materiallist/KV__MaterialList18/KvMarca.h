#pragma once
// The piece-mark entity that labels the pieces of a bill-of-materials row in the drawing. Here
// only what the rows need of it: its text and its link back to the list.
#include "KV__MaterialList18/KvMaterialListExport.h"
#include "core/AcString.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"

class KV__MATERIALLIST18_API KvMarca : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(KvMarca);

  virtual Acad::ErrorStatus setText(const wchar_t* text);
  const wchar_t* text() const { return m_text.kwszPtr(); }
  // The list this mark belongs to; a null id unlinks it.
  virtual Acad::ErrorStatus setListaDeMaterial(const AcDbSoftPointerId& lista);
  AcDbObjectId listaDeMaterial() const { return m_lista; }

 private:
  AcString m_text;
  AcDbSoftPointerId m_lista;
};
