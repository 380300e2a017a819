// Rows put into lists through the insertion state: a new list made with its first row, the
// multiplier of mode 0, assemblies made in mode 2, the counter, and rows that go nowhere.
#include "KvSession/KvSession.h"
#include "KV__MaterialList18/KvListaInterface.h"

#include <gtest/gtest.h>

#include "KV__MaterialList18/Conjunto.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "db/AcDbDatabase.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// The open list is state kept by the module and not by the fixture. Each test opens what it needs
// through open or KvArxOpenLista and reads the result back from the drawing.
class ListaInterfaceTest : public kvtest::Session {
 protected:
  ListaInterfaceTest() : Session({L"KvObjects18", L"KV__MaterialList18"}) {}
  // Closing here keeps a list left open by one test from being found by the next, where some
  // checks rely on nothing being open.
  void TearDown() override {
    KvArxCloseLista();
    Session::TearDown();
  }
  // Asks for a new list, so the id passed in is null and the list will stand at the given point.
  // 5100 is RTNORM, the success code.
  static void open(int modo, const wchar_t* nome, int quantidade, AcGePoint3d at = {}) {
    AcDbObjectId none;
    CCountMarca counter;
    EXPECT_EQ(KvArxOpenLista(1, none, modo, nome, quantidade, counter, at), 5100);
  }
  // Gives a null id when the drawing has no entity.
  static AcDbObjectId lastEntity() {
    ads_name n;
    AcDbObjectId id;
    if (acdbEntLast(n) == RTNORM) acdbGetObjectId(id, n);
    return id;
  }
  // A null id means either that the mark belongs to no list or that it could not be opened.
  static AcDbObjectId listaDe(const AcDbObjectId& mark) {
    KvMarca* m = nullptr;
    if (acdbOpenObject(m, mark, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    const AcDbObjectId id = m->listaDeMaterial();
    m->close();
    return id;
  }
};

// The total is worked out from count and unit weight, so the row starts consistent: 2 pieces of 10
// weigh 20.
Linha interfaceRow(const wchar_t* item, int q, double unit) {
  return Linha(item, q, L"W8", L"200x10", L"A36", 1000.0, unit, q * unit, 1.0, L"");
}

}  // namespace

TEST_F(ListaInterfaceTest, ANewListComesWithItsFirstRowMultipliedByTheQuantity) {
  open(0, L"", 3, AcGePoint3d(100, 200, 0));
  AcDbObjectId id;
  KvArxGetListId(id);
  // Opening only notes where the list is to go. The entity is made when the first row arrives.
  EXPECT_TRUE(id.isNull());
  Linha r = interfaceRow(L"a", 2, 10.0);
  EXPECT_EQ(KvArxAddToLista(r), -1);
  EXPECT_EQ(r.Quantidade(), 6);  // the caller's row, in place
  KvArxGetListId(id);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(lastEntity(), id);
  KvMaterialList* list = nullptr;
  ASSERT_EQ(acdbOpenObject(list, id, AcDb::kForRead), Acad::eOk);
  AcGePoint3d start;
  EXPECT_EQ(list->StartPt(start), Acad::eOk);
  EXPECT_TRUE(start.isEqualTo(AcGePoint3d(100, 200, 0)));
  ASSERT_EQ(list->NumLinhas(), 1);
  Linha stored;
  EXPECT_EQ(list->GetLineOfTable(0, stored, 1), Acad::eOk);
  list->close();
  // Two pieces times the list quantity of 3 make 6, and the total follows as 6 x 10 = 60.
  EXPECT_EQ(stored.Quantidade(), 6);
  EXPECT_DOUBLE_EQ(stored.PesoTotal(), 60.0);
  KvArxCloseLista();
  KvArxGetListId(id);
  EXPECT_TRUE(id.isNull());
}

// In mode 2 the quantity belongs to the assembly's header. V1 gets the 4, while its rows keep
// their own counts of 2 and 3 and are not multiplied.
TEST_F(ListaInterfaceTest, ModeTwoMakesTheAssemblyOnceAndLeavesItsRowsAsTheyAre) {
  open(2, L"V1", 4);
  Linha a = interfaceRow(L"a", 2, 1.0), b = interfaceRow(L"b", 3, 1.0);
  EXPECT_EQ(KvArxAddToLista(a), -1);
  // The second row must find the V1 made by the first. Making it again would show as a second
  // entry or a refused name.
  EXPECT_EQ(KvArxAddToLista(b), -1);
  AcDbObjectId id;
  KvArxGetListId(id);
  KvMaterialList* list = nullptr;
  ASSERT_EQ(acdbOpenObject(list, id, AcDb::kForRead), Acad::eOk);
  Conjunto v1;
  wchar_t name[] = L"V1";
  EXPECT_EQ(list->GetConjuntoOnEntry(v1, name), 0);
  EXPECT_EQ(list->NumEntries(), 1);
  list->close();
  EXPECT_EQ(v1.Quantidade(), 4);
  ASSERT_EQ(v1.NumLinhas(), 2);
  Linha first;
  v1.GetLinha(first, 0);
  EXPECT_EQ(first.Quantidade(), 2);
}

TEST_F(ListaInterfaceTest, TheCounterNumbersMarksFromItsStart) {
  wchar_t out[32] = L"x";
  // With nothing open the call returns 0 and leaves the caller's buffer as it was.
  EXPECT_EQ(KvArxGetNextMarca(out), 0);  // nothing open
  EXPECT_STREQ(out, L"x");
  AcDbObjectId none;
  CCountMarca counter;
  counter.SetStartCount(const_cast<wchar_t*>(L"a"));
  AcGePoint3d at;
  KvArxOpenLista(1, none, 0, L"", 1, counter, at);
  std::wstring got;
  for (int i = 0; i < 3; ++i) {
    // The first call gives the start mark itself and steps on afterwards, so a start of a yields
    // a, b, c.
    ASSERT_EQ(KvArxGetNextMarca(out), -1);
    got += out;
  }
  EXPECT_EQ(got, L"abc");
}

TEST_F(ListaInterfaceTest, RowsThatFindNoPlaceAreTold) {
  Linha r = interfaceRow(L"a", 1, 1.0);
  // Without an open list the row is turned away with 0 and a line of text, not with a message box.
  EXPECT_EQ(KvArxAddToLista(r), 0);
  EXPECT_EQ(kved::transcript(), L"\nPrimeiro abra uma lista depois adicione linhas a ela.");

  open(0, L"", 1);
  AcDbObjectId m1, m2;
  ASSERT_EQ(KvArxAddMarca(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0), L"a", m1), -1);
  ASSERT_EQ(KvArxAddMarca(AcGePoint3d(9, 0, 0), AcGePoint3d(14, 5, 0), L"A", m2), -1);
  Linha first = interfaceRow(L"a", 1, 1.0), twin = interfaceRow(L"A", 1, 1.0);
  AcDbSoftPointerId s1(m1), s2(m2);
  first.AddObjId(s1);
  twin.AddObjId(s2);
  EXPECT_EQ(KvArxAddToLista(first), -1);
  // Items are compared without regard to case, so A collides with the a already stored. The
  // refused row's mark must stay unlinked, or it would point to a list that does not hold it.
  EXPECT_EQ(KvArxAddToLista(twin), 0);
  AcDbObjectId list;
  KvArxGetListId(list);
  EXPECT_EQ(listaDe(m1), list);
  EXPECT_TRUE(listaDe(m2).isNull());

  // An assembly the list lacks takes nothing, and the caller is not told.
  CCountMarca counter;
  AcGePoint3d at;
  // Opens the list made above again, this time in mode 1, which looks for an assembly by name and
  // does not create one.
  KvArxOpenLista(0, list, 1, L"NADA", 2, counter, at);
  Linha lost = interfaceRow(L"b", 3, 1.0);
  EXPECT_EQ(KvArxAddToLista(lost), -1);
  // The multiplier of 2 is not applied either, so the caller's row still says 3.
  EXPECT_EQ(lost.Quantidade(), 3);
  KvMaterialList* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, list, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(l->NumEntries(), 1);
  l->close();
}
