/*
 * Builds the drawing and the input that the dialog tests run against. A test picks the columns
 * with showing, hands that layout to addList, which appends three marks and a list tied to them,
 * then queues the dialog lines with script before it calls DoModal. The mark ids stay in the
 * fixture, so gone can tell afterwards which marks were erased.
 */
#pragma once
// The list dialogs' tests: a document with both libraries loaded, a list with rows, an
// assembly and marks, and the scripted user's lines.
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>

#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/ListEntry.h"
#include "ed/DialogStack.h"
#include "entities/tests/EntitiesFixture.h"

inline wchar_t* nm(const wchar_t* text) { return const_cast<wchar_t*>(text); }

// The total weight is derived from the count and the unit weight: a1 gets 2 * 2.5 = 5.
inline Linha row(const wchar_t* item, int q, double len, double unit) {
  return Linha(item, q, L"L", L"50x3", L"A36", len, unit, q * unit, 0.2, nullptr);
}

class DialogsTest : public EntitiesTest {
 protected:
  AcDbObjectId marca(const wchar_t* text) {
    AcGePoint3d a(0, 0, 0), b(5, 5, 0);
    return append(new KvMarca(a, b, text));
  }
  // a1 (mark ma) | V1 x3 {b1 (mark mb), b2 (mark mc)} | extra single rows "s1", "s2" ...
  AcDbObjectId addList(ConfigListaMat c, int extraRows = 0) {
    ma = marca(L"a1"), mb = marca(L"b1"), mc = marca(L"b2");
    AcGePoint3d at(0, 0, 0);
    auto* list = new KvMaterialList(at, c);
    Linha a1 = row(L"a1", 2, 1000, 2.5), b1 = row(L"b1", 1, 499.6, 4), b2 = row(L"b2", 3, 250, 1);
    EXPECT_EQ(list->InsertLinhaAt(a1, -1), Acad::eOk);
    EXPECT_EQ(list->InsertConjuntoAt(nm(L"V1"), 3, -1), Acad::eOk);
    EXPECT_EQ(list->AddLinhaAtConjunto(nm(L"V1"), b1, -1), Acad::eOk);
    EXPECT_EQ(list->AddLinhaAtConjunto(nm(L"V1"), b2, -1), Acad::eOk);
    for (int k = 0; k < extraRows; ++k) {
      Linha s = row((L"s" + std::to_wstring(k + 1)).c_str(), 1, 100, 1);
      EXPECT_EQ(list->InsertLinhaAt(s, -1), Acad::eOk);
    }
    AcDbSoftPointerId m[] = {ma, mb, mc};
    // The first argument counts entries, not table lines: V1 is entry 1 as a whole, and its two
    // rows take their marks at 0 and 1.
    EXPECT_EQ(list->InsertMarcaIdOnEntry(0, m[0], 0), Acad::eOk);
    EXPECT_EQ(list->InsertMarcaIdOnEntry(1, m[1], 0), Acad::eOk);
    EXPECT_EQ(list->InsertMarcaIdOnEntry(1, m[2], 1), Acad::eOk);
    return append(list);
  }
  static ConfigListaMat showing(std::initializer_list<int> codes) {
    ConfigListaMat c;
    for (KvDescItem& d : c.m_itens) {
      d.m_mostra = 0;
      for (int k : codes) d.m_mostra |= d.m_tipo == k ? 1 : 0;
    }
    return c;
  }
  void script(std::initializer_list<std::wstring> lines) {
    kved::resetDialogSession();
    kved::clearInput();
    kved::clearTranscript();
    for (const std::wstring& l : lines) kved::pushInput(l.c_str());
  }
  // Whatever stops the entity from opening counts as gone, not just erasure.
  bool gone(AcDbObjectId id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return true;
    e->close();
    return false;
  }
  // Each addList call overwrites these, so check them before building the next list.
  AcDbObjectId ma, mb, mc;
};
