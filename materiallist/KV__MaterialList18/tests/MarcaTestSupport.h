#pragma once
// A session's drawing with piece marks in it, and helpers to read back what the rows did to them.
#include <gtest/gtest.h>

#include <string>

#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/Linha.h"
#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/AcDbSymbolTable.h"
#include "db/MemoryDwgFiler.h"

// A mark of the tests' own class, registered by the fixture without loading the library.
class TestMarca : public KvMarca {
 public:
  ACRX_DECLARE_MEMBERS(TestMarca);
};

class MarcaTest : public kvtest::Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    KvMarca::rxInit();
    TestMarca::rxInit();
  }
  void TearDown() override {
    Session::TearDown();
    // The tests' own class goes with the test: left behind, it would outlive KvMarca when the
    // library is unloaded later in the same process, and every later load would tell of it.
    deleteAcRxClass(TestMarca::desc());
  }
  // A new mark in model space, linked to the given list id; its id.
  AcDbSoftPointerId addMarca(const wchar_t* text = L"", AcDbObjectId lista = AcDbObjectId()) {
    auto* marca = new TestMarca;
    marca->setText(text);
    marca->setListaDeMaterial(lista);
    return AcDbSoftPointerId(append(marca));
  }
  // The text of a mark, or "<gone>" when it cannot be opened (erased).
  std::wstring textOf(AcDbObjectId id) {
    KvMarca* marca = nullptr;
    if (acdbOpenObject(marca, id, AcDb::kForRead) != Acad::eOk) return L"<gone>";
    std::wstring text = marca->text();
    marca->close();
    return text;
  }
  AcDbObjectId listaOf(AcDbObjectId id) {
    KvMarca* marca = nullptr;
    if (acdbOpenObject(marca, id, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId lista = marca->listaDeMaterial();
    marca->close();
    return lista;
  }
};

// A record written through a filer of that kind and read back into a fresh object.
template <class T>
Acad::ErrorStatus roundTrip(const T& source, T& target, AcDb::FilerType type) {
  kvdb::MemoryDwgFiler filer(type);
  source.dwgOutFields(&filer);
  filer.rewind();
  return target.dwgInFields(&filer);
}

inline std::wstring str(const wchar_t* text) { return text ? text : L"<null>"; }
