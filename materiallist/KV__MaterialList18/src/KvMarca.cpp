/*
 * Sets a mark's text and list, calling assertWriteEnabled before each change; a null text becomes
 * empty.
 */
#include "KV__MaterialList18/KvMarca.h"

ACRX_NO_CONS_DEFINE_MEMBERS(KvMarca, AcDbEntity)

Acad::ErrorStatus KvMarca::setText(const wchar_t* text) {
  assertWriteEnabled();
  m_text = text != nullptr ? text : L"";
  return Acad::eOk;
}

Acad::ErrorStatus KvMarca::setListaDeMaterial(const AcDbSoftPointerId& lista) {
  assertWriteEnabled();
  m_lista = lista;
  return Acad::eOk;
}
