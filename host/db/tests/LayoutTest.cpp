/*
 * Exercises the three-way link between a layout, its entry in the layout dictionary and its block
 * table record, and the way the current layout decides which block serves as paper space and as
 * current space. The tests make a change, mostly through the layout manager, and then look at the
 * result from another side: block names, owners, header variables, undo, a saved and reread
 * drawing, or DXF fields. They work on db from the DbTest fixture and count on it starting with
 * the layouts Model and Layout1.
 */
#include <filesystem>
#include <string>

#include <unistd.h>

#include "db/AcDbLayout.h"
#include "db/AcDbLine.h"
#include "db/AcDbViewport.h"
#include "db/MemoryDxfFiler.h"
#include "tests/DbTestSupport.h"

namespace {

class LayoutTest : public DbTest {
 protected:
  AcDbLayoutManager* lm() { return acdbHostApplicationServices()->layoutManager(); }
  AcString blockName(AcDbObjectId id) { return kvdb::recordName(id); }
  // Reads the link from the block's side. If the block does not open, the failure is recorded and
  // a null id comes back, so a caller's comparison with a real layout fails too and no null
  // pointer is followed.
  AcDbObjectId layoutIdOf(AcDbObjectId blockId) {
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
    const AcDbObjectId id = block ? block->getLayoutId() : AcDbObjectId();
    if (block) block->close();
    return id;
  }
  // Reads the rint member of the result, so it suits only header variables that are held as a
  // short.
  short shortVar(const ACHAR* name) {
    resbuf rb;
    EXPECT_EQ(kvdb::getHeaderVar(db, name, rb), Acad::eOk);
    return rb.resval.rint;
  }
  // A new paper layout; its block.
  AcDbObjectId newLayout(const ACHAR* name) {
    // Creating a layout does not make it current; a test that needs that calls setCurrentLayout
    // itself. EXPECT_EQ does not stop the test, so after a failure the caller goes on with
    // whatever id is here.
    AcDbObjectId layoutId, blockId;
    EXPECT_EQ(lm()->createLayout(name, layoutId, blockId, db), Acad::eOk);
    return blockId;
  }
};

TEST_F(LayoutTest, DefaultDrawingLinksModelAndLayout1WithTheirBlocks) {
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(db->getLayoutDictionary(dict, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(dict->numEntries(), 2u);
  dict->close();
  struct Case {
    const ACHAR* name;
    AcDbObjectId block;
    int tab;
    bool model;
  };
  for (const Case& c : {Case{L"Model", db->modelSpaceId(), 0, true},
                        Case{L"Layout1", db->paperSpaceId(), 1, false}}) {
    AcDbLayout* layout = nullptr;
    ASSERT_EQ(lm()->getLayoutNamed(c.name, layout, AcDb::kForRead, db), Acad::eOk) << c.name;
    EXPECT_EQ(layout->getBlockTableRecordId(), c.block);
    EXPECT_EQ(layout->getTabOrder(), c.tab);
    EXPECT_EQ(layout->modelType(), c.model);
    // The other half of the link: the layout named its block above, and here the block has to name
    // the same layout.
    EXPECT_EQ(layoutIdOf(c.block), layout->objectId());
    EXPECT_EQ(layout->ownerId(), db->layoutDictionaryId());
    layout->close();
  }
  EXPECT_EQ(lm()->countLayouts(db), 2);
}

TEST_F(LayoutTest, CurrentLayoutFollowsTilemodeAndDecidesTheCurrentSpace) {
  EXPECT_STREQ(lm()->findActiveLayout(true, db), L"Model");
  // Without the model, the paper layout that would be current.
  EXPECT_STREQ(lm()->findActiveLayout(false, db), L"Layout1");
  EXPECT_EQ(lm()->getActiveLayoutBTRId(db), db->modelSpaceId());

  // Names are matched without regard to case, but the stored spelling is the one reported: LAYOUT1
  // selects the layout that getActiveLayoutName() below gives as Layout1.
  ASSERT_EQ(lm()->setCurrentLayout(L"LAYOUT1", db), Acad::eOk);
  EXPECT_FALSE(db->tilemode());
  EXPECT_EQ(shortVar(L"cvport"), 1);
  AcString name;
  ASSERT_EQ(lm()->getActiveLayoutName(name, true, db), Acad::eOk);
  EXPECT_STREQ(name.kwszPtr(), L"Layout1");
  EXPECT_EQ(lm()->getActiveLayoutBTRId(db), db->paperSpaceId());
  EXPECT_EQ(db->currentSpaceId(), db->paperSpaceId());

  ASSERT_EQ(lm()->setCurrentLayout(L"model"), Acad::eOk);  // the working database
  EXPECT_TRUE(db->tilemode());
  EXPECT_EQ(db->currentSpaceId(), db->modelSpaceId());
}

TEST_F(LayoutTest, ANewLayoutBecomingCurrentTakesThePaperSpaceName) {
  const AcDbObjectId first = db->paperSpaceId();
  const AcDbObjectId second = newLayout(L"Folha 2");
  // The plain name *Paper_Space belongs to the block of the current paper layout, and the others
  // carry a number. On a switch the two blocks trade names while their ids stay the same, which is
  // why the checks below compare ids and names separately.
  EXPECT_STREQ(blockName(second).kwszPtr(), L"*Paper_Space0");
  EXPECT_EQ(lm()->countLayouts(db), 3);
  AcDbLayout* layout = nullptr;
  ASSERT_EQ(lm()->getLayoutNamed(L"folha 2", layout, AcDb::kForRead, db), Acad::eOk);
  // Model has tab 0 and Layout1 tab 1, so the new layout goes to the end.
  EXPECT_EQ(layout->getTabOrder(), 2);
  layout->close();

  ASSERT_EQ(lm()->setCurrentLayout(L"Folha 2", db), Acad::eOk);
  EXPECT_EQ(db->paperSpaceId(), second);
  EXPECT_STREQ(blockName(second).kwszPtr(), L"*Paper_Space");
  EXPECT_STREQ(blockName(first).kwszPtr(), L"*Paper_Space0");
  EXPECT_STREQ(lm()->findActiveLayout(true, db), L"Folha 2");
  // What the current space gets lands in the new layout.
  const AcDbObjectId line = [&] {
    AcDbBlockTableRecord* space = nullptr;
    // ASSERT_EQ leaves a function with a plain return, which does not compile in a lambda that
    // returns an id, so the checks in here are EXPECT_EQ.
    EXPECT_EQ(acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* l = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, l), Acad::eOk);
    l->close();
    space->close();
    return id;
  }();
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, line, AcDb::kForRead), Acad::eOk);
  // The line was added through currentSpaceId(), without naming second, so its owner shows where
  // the drawing really sends new entities.
  EXPECT_EQ(ent->ownerId(), second);
  ent->close();

  // Switching back has to undo the trade of names completely, not give the first block a new
  // number.
  ASSERT_EQ(lm()->setCurrentLayout(L"Layout1", db), Acad::eOk);
  EXPECT_EQ(db->paperSpaceId(), first);
  EXPECT_STREQ(blockName(first).kwszPtr(), L"*Paper_Space");
  EXPECT_STREQ(blockName(second).kwszPtr(), L"*Paper_Space0");
}

TEST_F(LayoutTest, RefusedLayoutOperations) {
  newLayout(L"Folha 2");
  AcDbObjectId layoutId, blockId;
  EXPECT_EQ(lm()->createLayout(L"FOLHA 2", layoutId, blockId, db), Acad::eDuplicateKey);
  // Both ids must still be null after the refusal, so that a caller cannot take them for a new
  // layout.
  EXPECT_TRUE(layoutId.isNull() && blockId.isNull());
  EXPECT_EQ(lm()->createLayout(L"a/b", layoutId, blockId, db), Acad::eInvalidInput);
  EXPECT_EQ(lm()->createLayout(L"", layoutId, blockId, db), Acad::eInvalidInput);
  EXPECT_EQ(lm()->setCurrentLayout(L"Nenhum", db), Acad::eKeyNotFound);
  EXPECT_EQ(lm()->setCurrentLayout(nullptr, db), Acad::eKeyNotFound);
  EXPECT_EQ(lm()->renameLayout(L"Model", L"Modelo", db), Acad::eInvalidInput);
  EXPECT_EQ(lm()->renameLayout(L"Layout1", L"Model", db), Acad::eDuplicateKey);
  // The clash is found although the case differs, as it was for createLayout above; otherwise the
  // dictionary could hold two names that a lookup cannot tell apart.
  EXPECT_EQ(lm()->renameLayout(L"Layout1", L"folha 2", db), Acad::eDuplicateKey);
  EXPECT_EQ(lm()->renameLayout(L"Nenhum", L"Outro", db), Acad::eKeyNotFound);
  EXPECT_EQ(lm()->deleteLayout(L"Model", db), Acad::eCannotBeErasedByCaller);
  // None of the refused calls left anything behind: Model, Layout1 and Folha 2 are still there.
  EXPECT_EQ(lm()->countLayouts(db), 3);
  ASSERT_EQ(lm()->deleteLayout(L"Folha 2", db), Acad::eOk);
  // The same call would have been allowed while Folha 2 existed. Now Layout1 is the last paper
  // layout, and a drawing has to keep one beside Model.
  EXPECT_EQ(lm()->deleteLayout(L"Layout1", db), Acad::eCannotBeErasedByCaller);
  EXPECT_EQ(lm()->countLayouts(db), 2);
}

TEST_F(LayoutTest, RenameKeepsTheDictionaryAndTheLayoutInStep) {
  // The name is held twice, as the dictionary key and inside the layout object, and a rename has
  // to change both. The old name is given in lower case to show that it too is looked up without
  // regard to case.
  ASSERT_EQ(lm()->renameLayout(L"layout1", L"Planta", db), Acad::eOk);
  EXPECT_FALSE(lm()->layoutExists(L"Layout1", db));
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(db->getLayoutDictionary(dict, AcDb::kForRead), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(dict->getAt(L"Planta", id), Acad::eOk);
  dict->close();
  AcDbLayout* layout = nullptr;
  // Opens the layout through the id found under the new key, so the name read below belongs to the
  // very object that the dictionary lists.
  ASSERT_EQ(acdbOpenObject(layout, id, AcDb::kForRead), Acad::eOk);
  AcString name;
  layout->getLayoutName(name);
  EXPECT_STREQ(name.kwszPtr(), L"Planta");
  layout->close();
  EXPECT_STREQ(lm()->findActiveLayout(false, db), L"Planta");
}

TEST_F(LayoutTest, DeletingTheCurrentLayoutErasesItsBlockAndMakesTheNextCurrent) {
  const AcDbObjectId first = db->paperSpaceId();
  const AcDbObjectId second = newLayout(L"Folha 2");
  // Leaves the model, so that findActiveLayout(true) at the end has to name a paper layout instead
  // of Model.
  lm()->setCurrentLayout(L"Layout1", db);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, first, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId line;
  auto* l = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  // Gives the block some content, to show that deleting the layout erases the entities in its
  // block as well as the block itself.
  space->appendAcDbEntity(line, l);
  l->close();
  space->close();

  ASSERT_EQ(lm()->deleteLayout(L"Layout1", db), Acad::eOk);
  // The ids can still be asked after the deletion, because the erased flag is kept in the stub and
  // not in the object.
  EXPECT_TRUE(first.isErased());
  EXPECT_TRUE(line.isErased());
  // The remaining paper layout takes over at once, block name included, so the drawing is not left
  // without a paper space.
  EXPECT_EQ(db->paperSpaceId(), second);
  EXPECT_STREQ(blockName(second).kwszPtr(), L"*Paper_Space");
  EXPECT_STREQ(lm()->findActiveLayout(true, db), L"Folha 2");
  EXPECT_FALSE(lm()->layoutExists(L"Layout1", db));
}

TEST_F(LayoutTest, UndoOfALayoutSwitchGivesThePaperSpaceBack) {
  const AcDbObjectId first = db->paperSpaceId();
  const AcDbObjectId second = newLayout(L"Folha 2");
  // The group holds the switch alone. The layout was created before it, so one undoLast() is aimed
  // at the switch and not at the creation.
  kvdb::beginUndoGroup(db);
  ASSERT_EQ(lm()->setCurrentLayout(L"Folha 2", db), Acad::eOk);
  kvdb::endUndoGroup(db);
  // Makes sure that the switch took place; without it the checks after the undo would pass even if
  // undo did nothing.
  ASSERT_EQ(db->paperSpaceId(), second);
  ASSERT_EQ(kvdb::undoLast(db), Acad::eOk);
  EXPECT_STREQ(blockName(first).kwszPtr(), L"*Paper_Space");
  EXPECT_EQ(db->paperSpaceId(), first);
}

TEST_F(LayoutTest, LayoutsSurviveTheDrawingFile) {
  const AcDbObjectId second = newLayout(L"Folha 2");
  lm()->setCurrentLayout(L"Folha 2", db);
  // The process id in the name keeps test runs that go on at the same time out of each other's
  // files.
  const auto dir =
      std::filesystem::temp_directory_path() / ("kvdb-layouts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::wstring file = (dir / "layouts.kvd").wstring();
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);
  // Passing false builds no default drawing, so the layouts counted below come from reading the
  // file.
  AcDbDatabase other(false);
  ASSERT_EQ(other.readDwgFile(file.c_str()), Acad::eOk);
  EXPECT_EQ(lm()->countLayouts(&other), 3);
  EXPECT_STREQ(lm()->findActiveLayout(true, &other), L"Folha 2");
  // An id points at a stub of one database, so ids from db and other cannot be equal. The handle
  // is what the file carries over, and it tells that this is the same block.
  EXPECT_EQ(other.paperSpaceId().handle(), second.handle());
  AcDbLayout* layout = nullptr;
  ASSERT_EQ(lm()->getLayoutNamed(L"Model", layout, AcDb::kForRead, &other), Acad::eOk);
  EXPECT_TRUE(layout->modelType());
  EXPECT_EQ(layout->getBlockTableRecordId(), other.modelSpaceId());
  layout->close();
  std::filesystem::remove_all(dir);
}

TEST_F(LayoutTest, ADrawingFileWithoutLayoutsGetsThemWhenRead) {
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(db->getLayoutDictionary(dict, AcDb::kForWrite), Acad::eOk);
  for (const ACHAR* name : {L"Model", L"Layout1"}) {
    AcDbObjectId gone;
    ASSERT_EQ(dict->remove(name, gone), Acad::eOk);
    AcDbObject* obj = nullptr;
    // remove() takes out the entry and hands back the id, but the layout object itself is still
    // there and has to be erased as a second step.
    ASSERT_EQ(acdbOpenObject(obj, gone, AcDb::kForWrite, false, nullptr), Acad::eOk);
    obj->erase();
    obj->close();
  }
  dict->close();
  const auto dir =
      std::filesystem::temp_directory_path() / ("kvdb-no-layouts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::wstring file = (dir / "old.kvd").wstring();
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);
  AcDbDatabase other(false);
  ASSERT_EQ(other.readDwgFile(file.c_str()), Acad::eOk);
  EXPECT_EQ(lm()->countLayouts(&other), 2);
  // Reading has to restore the links as well as the names: each space block must lead to the
  // layout that is found under the expected name.
  EXPECT_EQ(layoutIdOf(other.modelSpaceId()), lm()->findLayoutNamed(L"Model", &other));
  EXPECT_EQ(layoutIdOf(other.paperSpaceId()), lm()->findLayoutNamed(L"Layout1", &other));
  std::filesystem::remove_all(dir);
}

TEST_F(LayoutTest, DxfFieldsKeepEachSubclassGroupApart) {
  AcDbLayout* layout = nullptr;
  ASSERT_EQ(lm()->getLayoutNamed(L"Layout1", layout, AcDb::kForWrite, db), Acad::eOk);
  // Four different numbers, two of them negative, so that swapped corners, swapped coordinates or
  // a lost sign would show.
  layout->setLimits(AcGePoint2d(-10, -5), AcGePoint2d(594, 420));
  layout->setPlotSettingsName(L"A2");
  kvdb::MemoryDxfFiler filer;
  ASSERT_EQ(layout->dxfOutFields(&filer), Acad::eOk);
  layout->close();

  // The plot settings come first, each subclass under its marker.
  filer.rewind();
  // Group code 1 is used twice, for the plot settings name and for the layout name. With the 100
  // markers kept in the list, the order shows which subclass each text belongs to; without the
  // markers a reader could not tell A2 from Layout1.
  std::vector<std::pair<int, std::wstring>> texts;
  resbuf item;
  while (filer.readItem(&item) == Acad::eOk)
    if (item.restype == 1 || item.restype == 100)
      texts.emplace_back(item.restype, item.resval.rstring);
  const std::vector<std::pair<int, std::wstring>> expected = {
      {100, L"AcDbPlotSettings"}, {1, L"A2"}, {100, L"AcDbLayout"}, {1, L"Layout1"}};
  EXPECT_EQ(texts, expected);

  // The loop above has read to the end, so the same fields are now read a second time from the
  // start.
  filer.rewind();
  AcDbLayout copy;
  ASSERT_EQ(copy.dxfInFields(&filer), Acad::eOk);
  AcString name, settings;
  copy.getLayoutName(name);
  copy.getPlotSettingsName(settings);
  EXPECT_STREQ(name.kwszPtr(), L"Layout1");
  EXPECT_STREQ(settings.kwszPtr(), L"A2");
  EXPECT_EQ(copy.getTabOrder(), 1);
  // The copy was never added to a database, so its block id can come only from the fields it has
  // just read.
  EXPECT_EQ(copy.getBlockTableRecordId(), db->paperSpaceId());
  AcGePoint2d lo, hi;
  copy.getLimits(lo, hi);
  EXPECT_EQ(lo, AcGePoint2d(-10, -5));
  EXPECT_EQ(hi, AcGePoint2d(594, 420));
  EXPECT_FALSE(copy.modelType());
}

TEST_F(LayoutTest, EnsureLayoutsMendsAMissingOrUnlinkedLayout) {
  // Drop Layout1 from the dictionary: the paper space block is left without a layout.
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(db->getLayoutDictionary(dict, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId dropped;
  ASSERT_EQ(dict->remove(L"Layout1", dropped), Acad::eOk);
  dict->close();
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, dropped, AcDb::kForWrite, false, nullptr), Acad::eOk);
  obj->erase();
  obj->close();
  // The result counts the layouts that had to be mended: one here, for the paper space block that
  // lost its layout.
  EXPECT_EQ(kvdb::ensureLayouts(db), 1);
  EXPECT_TRUE(lm()->layoutExists(L"Layout1", db));
  EXPECT_EQ(layoutIdOf(db->paperSpaceId()), lm()->findLayoutNamed(L"Layout1", db));
  // A second call finds nothing to do, so running it again on a sound drawing is harmless.
  EXPECT_EQ(kvdb::ensureLayouts(db), 0);
}

TEST_F(LayoutTest, ViewportArrayListsTheLayoutsLiveViewportsOnly) {
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId kept, erased, line;
  for (AcDbObjectId* id : {&kept, &erased}) {
    auto* vp = new AcDbViewport;
    space->appendAcDbEntity(*id, vp);
    // Both viewports are appended in the same way; the address of the id tells which of them is to
    // be erased.
    if (id == &erased) vp->erase();
    vp->close();
  }
  // An entity of another class in the same block, so a list that took in everything that is not
  // erased would have two entries.
  auto* l = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  space->appendAcDbEntity(line, l);
  l->close();
  space->close();
  AcDbLayout* layout = nullptr;
  ASSERT_EQ(lm()->getLayoutNamed(L"Layout1", layout, AcDb::kForRead, db), Acad::eOk);
  const AcDbObjectIdArray vps = layout->getViewportArray();
  layout->close();
  // Stops here if the length is wrong, because vps[0] must not be read from an empty array.
  ASSERT_EQ(vps.length(), 1);
  EXPECT_EQ(vps[0], kept);
}

}  // namespace
