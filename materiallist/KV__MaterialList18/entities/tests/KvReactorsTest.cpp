/*
 * Runs real editor commands on a small drawing and checks how the reactors keep a list and its
 * marks in step through copy, erase, wblock and undo. SetUp builds one row and two marks that
 * refer to each other. The order matters there: the row needs the marks' ids, and the marks need
 * the list's id. Each test then works through acedCommand or the editor reactor and reads row 0
 * back with row() after the command has returned.
 */
#include <string>

#include "EntitiesFixture.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/KvReactors.h"
#include "db/AcDbDictionary.h"
#include "db/EntityLists.h"
#include "ed/AcEdCommandStack.h"
#include "ed/HostCommands.h"

namespace {

struct Name {
  ads_name v = {0, 0};
  explicit Name(const AcDbObjectId& id) { acdbGetAdsName(v, id); }
};

class KvReactorsTest : public EntitiesTest {
 protected:
  // The text a1 equals the item of the row that SetUp makes, so both marks stand for pieces of
  // that row.
  AcDbObjectId marca(double x) {
    AcGePoint3d a(x, 0, 0), b(x + 5, 5, 0);
    return append(new KvMarca(a, b, L"a1"));
  }
  // Sets the pointer from the mark back to the list, so it can run only after lista has its id. A
  // failing ASSERT here leaves just this helper; SetUp carries on with its next line.
  void link(AcDbObjectId m) {
    KvMarca* mark = nullptr;
    ASSERT_EQ(acdbOpenObject(mark, m, AcDb::kForWrite), Acad::eOk);
    mark->setListaDeMaterial(AcDbSoftPointerId(lista));
    mark->close();
    ASSERT_EQ(AddPersistentReactorToEnt(m), Acad::eOk);
  }
  // A list with one row a1 of 2 pieces (unit 4 kg, 1.5 m2 each) and its two marks.
  void SetUp() override {
    EntitiesTest::SetUp();
    m1 = marca(0);
    m2 = marca(20);
    AcGePoint3d at(0, -50, 0);
    ConfigListaMat c;
    auto* list = new KvMaterialList(at, c);
    Linha a1(L"a1", 2, L"W8", L"200", L"A36", 1000, 4.0, 8.0, 3.0, nullptr);
    // The list is still empty, so the row becomes entry 0, the index that the mark insertions
    // below and row() use.
    list->InsertLinhaAt(a1, -1);
    AcDbSoftPointerId s1(m1), s2(m2);
    list->InsertMarcaIdOnEntry(0, s1, 0);
    list->InsertMarcaIdOnEntry(0, s2, 0);
    lista = append(list);
    ASSERT_EQ(AddPersistentReactorToEnt(lista), Acad::eOk);
    link(m1);
    link(m2);
  }
  // Gives a copy of row 0, from lista unless another id is passed. The checks are EXPECT because
  // ASSERT cannot be used in a function that returns a value; if the open fails, the caller gets a
  // default Linha.
  Linha row(AcDbObjectId id = AcDbObjectId()) {
    KvMaterialList* list = nullptr;
    Linha out;
    // The last argument opens erased objects too, which lets the wblock test read the row after
    // its list was erased.
    EXPECT_EQ(acdbOpenObject(list, id.isNull() ? lista : id, AcDb::kForRead, true), Acad::eOk);
    if (list == nullptr) return out;
    list->GetLinhaOnEntry(out, 0);
    list->close();
    return out;
  }
  static bool erased(AcDbObjectId id) { return id.isErased(); }
  AcDbObjectId last() {
    ads_name n;
    acdbEntLast(n);
    AcDbObjectId id;
    acdbGetObjectId(id, n);
    return id;
  }
  AcDbObjectId m1, m2, lista;
};

}  // namespace

// Asking twice must give the same id, and that id must be the one filed under KV__DICT and
// KV__ENTITYREATOR in the named objects dictionary, so the second call finds the first object
// again.
TEST_F(KvReactorsTest, TheDrawingKeepsOneEntityReactorInItsDictionary) {
  const AcDbObjectId id = GetEntityReator();
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(GetEntityReator(), id);
  AcDbDictionary* named = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
  AcDbObjectId dictId;
  EXPECT_EQ(named->getAt(L"KV__DICT", dictId), Acad::eOk);
  named->close();
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForRead), Acad::eOk);
  AcDbObjectId inside;
  EXPECT_EQ(dict->getAt(L"KV__ENTITYREATOR", inside), Acad::eOk);
  EXPECT_EQ(inside, id);
  dict->close();
}

// Two pieces weigh 8 kg and have 3 m2 to paint, so one piece is 4 kg and 1.5 m2. A third mark must
// give 3 pieces, 12 kg and 4.5 m2.
TEST_F(KvReactorsTest, CopyingAMarkCountsAPieceMore) {
  Name n(m1);
  ads_point base = {0, 0, 0}, to = {0, 30, 0};
  ASSERT_EQ(
      acedCommand(RTSTR, L"_.COPY", RTENAME, n.v, RTSTR, L"", RTPOINT, base, RTPOINT, to, RTNONE),
      RTNORM);
  const AcDbObjectId copy = last();
  ASSERT_NE(copy, m1);
  Linha r = row();
  EXPECT_EQ(r.Quantidade(), 3);
  EXPECT_DOUBLE_EQ(r.PesoTotal(), 12.0);
  EXPECT_DOUBLE_EQ(r.AreaPintura(), 4.5);
  EXPECT_EQ(r.marcas().length(), 3);
  EXPECT_TRUE(r.marcas().contains(copy));
  // The copy carries the reactor once, so erasing it takes the piece away again.
  ASSERT_EQ(acedCommand(RTSTR, L"_.ERASE", RTENAME, Name(copy).v, RTSTR, L"", RTNONE), RTNORM);
  Linha after = row();
  EXPECT_EQ(after.Quantidade(), 2);
  EXPECT_FALSE(after.marcas().contains(copy));
}

TEST_F(KvReactorsTest, ACopyOfARowWithoutPiecesDividesByNothing) {
  {
    KvMaterialList* list = nullptr;
    ASSERT_EQ(acdbOpenObject(list, lista, AcDb::kForWrite), Acad::eOk);
    Linha r;
    list->GetLinhaOnEntry(r, 0);
    // No pieces but 3.0 of paint area: the area of one piece would be 3.0 / 0. After the copy the
    // test wants quantity 1 and area 0.0, not infinity or NaN.
    Linha zero(L"a1", 0, L"W8", L"200", L"A36", 1000, 4.0, 0.0, 3.0, nullptr);
    // The new row replaces the old one whole, so the mark ids are carried over; without them m1
    // would no longer belong to the row.
    for (int i = 0; i < r.marcas().length(); ++i) {
      AcDbSoftPointerId id = r.marcas()[i];
      zero.AddObjId(id);
    }
    list->UpdateLinhaOnEntry(zero, 0);
    // The list has to be closed before COPY runs, since it cannot be opened for writing again
    // while it is open here.
    list->close();
  }
  ads_point base = {0, 0, 0}, to = {0, 30, 0};
  ASSERT_EQ(acedCommand(RTSTR, L"_.COPY", RTENAME, Name(m1).v, RTSTR, L"", RTPOINT, base, RTPOINT,
                        to, RTNONE),
            RTNORM);
  Linha r = row();
  EXPECT_EQ(r.Quantidade(), 1);
  EXPECT_EQ(r.AreaPintura(), 0.0);
}

TEST_F(KvReactorsTest, ErasingAListErasesItsMarksAtCommandEnd) {
  // Only the list is selected. Its marks are checked once the command has returned, when the work
  // done at command end is over.
  ASSERT_EQ(acedCommand(RTSTR, L"_.ERASE", RTENAME, Name(lista).v, RTSTR, L"", RTNONE), RTNORM);
  EXPECT_TRUE(erased(lista));
  EXPECT_TRUE(erased(m1));
  EXPECT_TRUE(erased(m2));
  // Undo brings the list back and notes nothing: its row keeps its pieces and marks.
  ASSERT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"1", RTNONE), RTNORM);
  EXPECT_FALSE(erased(lista));
  EXPECT_EQ(row().Quantidade(), 2);
  EXPECT_EQ(row().marcas().length(), 2);
}

// Here m1 is erased by the command itself, ahead of the list, and m2 must still be found and
// erased through the list.
TEST_F(KvReactorsTest, ErasingAListWithItsFirstMarkErasesTheOthers) {
  ASSERT_EQ(acedCommand(RTSTR, L"_.ERASE", RTENAME, Name(m1).v, RTENAME, Name(lista).v, RTSTR, L"",
                        RTNONE),
            RTNORM);
  EXPECT_TRUE(erased(lista));
  EXPECT_TRUE(erased(m2));
}

TEST_F(KvReactorsTest, ACopiedListKeepsOnlyTheMarksCopiedWithIt) {
  ads_point base = {0, 0, 0}, to = {100, 0, 0};
  ASSERT_EQ(acedCommand(RTSTR, L"_.COPY", RTENAME, Name(lista).v, RTENAME, Name(m2).v, RTSTR, L"",
                        RTPOINT, base, RTPOINT, to, RTNONE),
            RTNORM);
  // The copies are the last two entities, in selection order.
  AcDbObjectId copies[2];
  int k = 0;
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  ms->newIterator(it);
  AcDbObjectIdArray all;
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    all.append(id);
  }
  delete it;
  ms->close();
  // Two marks, the list and the two copies make five entities.
  ASSERT_GE(all.length(), 5);
  for (int i = all.length() - 2; i < all.length(); ++i) copies[k++] = all[i];
  AcDbObjectId listCopy, markCopy;
  for (const AcDbObjectId& id : copies) {
    AcDbEntity* e = nullptr;
    // The class of the entity picks which variable receives the id, so the test does not depend on
    // which copy came first.
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    (KvMaterialList::cast(e) != nullptr ? listCopy : markCopy) = id;
    e->close();
  }
  ASSERT_FALSE(listCopy.isNull());
  ASSERT_FALSE(markCopy.isNull());
  // A single row of the copy keeps no marks; the original keeps both of its own.
  const Linha copied = row(listCopy);
  EXPECT_EQ(copied.marcas().length(), 0);
  Linha original = row();
  EXPECT_TRUE(original.marcas().contains(m1));
  EXPECT_TRUE(original.marcas().contains(m2));
}

TEST_F(KvReactorsTest, WhileAWblockIsUnderWayNothingIsNoted) {
  KV__EditorReator* editor = editorReator();
  ASSERT_NE(editor, nullptr);
  AcDbDatabase other(true, true);
  // The calls stand in for a real wblock. Between them the COPY would otherwise raise the row to 3
  // pieces and the ERASE would take the marks along; the row must stay at 2 and both marks must
  // live.
  editor->beginWblock(&other, db);
  ads_point base = {0, 0, 0}, to = {0, 30, 0};
  ASSERT_EQ(acedCommand(RTSTR, L"_.COPY", RTENAME, Name(m1).v, RTSTR, L"", RTPOINT, base, RTPOINT,
                        to, RTNONE),
            RTNORM);
  ASSERT_EQ(acedCommand(RTSTR, L"_.ERASE", RTENAME, Name(lista).v, RTSTR, L"", RTNONE), RTNORM);
  editor->endWblock(&other);
  EXPECT_EQ(editor->m_wblock, 0);
  EXPECT_FALSE(erased(m1));
  EXPECT_FALSE(erased(m2));
  Linha r = row();
  EXPECT_EQ(r.Quantidade(), 2);
}

namespace {

// A command handler takes no arguments, so the id of the list reaches editRows through this
// variable, set before the command runs.
AcDbObjectId gEdited;

// A command that adds a row and changes the layout of the list under test.
void editRows() {
  KvMaterialList* list = nullptr;
  if (acdbOpenObject(list, gEdited, AcDb::kForWrite) != Acad::eOk) return;
  Linha b1(L"b1", 1, nullptr, nullptr, nullptr, 0, 1.0, 1.0, 0, nullptr);
  // The new row goes behind a1, so removing entry 0 takes a1 away and leaves b1 alone.
  list->InsertLinhaAt(b1, -1);
  list->RemoveLinha(0);
  ConfigListaMat c;
  // Starts from the layout the list has now, so the footer flag is the one setting that changes.
  list->Config(c);
  c.m_rodapeArea = 0;
  list->setConfig(c);
  list->close();
}

}  // namespace

// The list has one row both before and after the command, so the count cannot tell the states
// apart; the item, b1 or a1, does. Undo must also bring back the quantity, the two mark ids and
// the area footer flag.
TEST_F(KvReactorsTest, UndoOfACommandRestoresRowsAndLayout) {
  gEdited = lista;
  acedRegCmds->addCommand(L"KV_TESTE_UNDO", L"KVEDITROWS", L"KVEDITROWS", ACRX_CMD_MODAL,
                          &editRows);
  ASSERT_EQ(acedCommand(RTSTR, L"KVEDITROWS", RTNONE), RTNORM);
  {
    KvMaterialList* list = nullptr;
    ASSERT_EQ(acdbOpenObject(list, lista, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(list->NumLinhas(), 1);
    list->close();
  }
  Linha edited = row();
  EXPECT_STREQ(edited.Item(), L"b1");
  ASSERT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"1", RTNONE), RTNORM);
  Linha back = row();
  EXPECT_STREQ(back.Item(), L"a1");
  EXPECT_EQ(back.Quantidade(), 2);
  EXPECT_EQ(back.marcas().length(), 2);
  KvMaterialList* list = nullptr;
  ASSERT_EQ(acdbOpenObject(list, lista, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(list->NumLinhas(), 1);
  ConfigListaMat c;
  list->Config(c);
  EXPECT_EQ(c.m_rodapeArea, 1);
  list->close();
  // Takes the command out again so that it does not stay registered for the tests that follow.
  acedRegCmds->removeGroup(L"KV_TESTE_UNDO");
}
