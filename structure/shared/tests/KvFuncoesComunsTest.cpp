// The variable guard, the views sent as host commands, the DCL tile helpers and the filters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "dcl/DclModel.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "shared/KvFuncoesComuns.h"
#include "shared/TempVarOverride.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

// What CMDECHO and OSMODE were as each host command started.
struct Watcher : AcEditorReactor {
  std::vector<std::wstring> seen;
  void commandWillStart(const ACHAR* name) override {
    // One entry per command: its name, CMDECHO, then OSMODE, such as "ZOOM 0 0".
    seen.push_back(std::wstring(name) + L" " + std::to_wstring(kved::intVariable(L"CMDECHO")) +
                   L" " + std::to_wstring(kved::intVariable(L"OSMODE")));
  }
};

class SharedFunctionsTest : public kvtest::Session {
 protected:
  // The layer is set before append, which closes the entity, or deletes it if it could not be
  // added; e must not be used after this call.
  AcDbObjectId add(AcDbEntity* e, const wchar_t* layer = nullptr) {
    if (layer) e->setLayer(layer);
    return append(e);
  }
};

TEST_F(SharedFunctionsTest, TempVarOverrideRestoresIntegersRealsAndTexts) {
  kved::setHostVariable(L"OSMODE", 33);
  kved::setHostVariable(L"LTSCALE", 2.5);
  kved::setHostVariable(L"CLAYER", L"0");
  AcDbLayerTable* t = nullptr;
  ASSERT_EQ(db->getLayerTable(t, AcDb::kForWrite), Acad::eOk);
  // EIXO has to be in the layer table, and the table closed, before CLAYER can be set to it below.
  auto* rec = new AcDbLayerTableRecord;
  rec->setName(L"EIXO");
  t->add(rec);
  rec->close();
  t->close();
  {
    resbuf zero{};
    zero.restype = RTSHORT;
    zero.resval.rint = 0;
    TempVarOverride osmode(L"OSMODE", &zero);
    // An integer for a real variable is taken as that real.
    resbuf four{};
    four.restype = RTSHORT;
    four.resval.rint = 4;
    TempVarOverride ltscale(L"LTSCALE", &four);
    resbuf layer{};
    layer.restype = RTSTR;
    // The cast only fits the buffer's non-const field; the text is a literal and must not be
    // written to.
    layer.resval.rstring = const_cast<wchar_t*>(L"EIXO");
    TempVarOverride clayer(L"CLAYER", &layer);
    EXPECT_EQ(kved::intVariable(L"OSMODE"), 0);
    EXPECT_DOUBLE_EQ(kved::realVariable(L"LTSCALE"), 4.0);
    EXPECT_EQ(kved::stringVariable(L"CLAYER"), L"EIXO");
    // A variable that does not exist is neither set nor restored.
    TempVarOverride unknown(L"NOSUCHVAR", &zero);
  }
  // The end of the block destroyed the guards, the last one first, and each wrote its own saved
  // value back.
  EXPECT_EQ(kved::intVariable(L"OSMODE"), 33);
  EXPECT_DOUBLE_EQ(kved::realVariable(L"LTSCALE"), 2.5);
  EXPECT_EQ(kved::stringVariable(L"CLAYER"), L"0");
}

TEST_F(SharedFunctionsTest, ViewsRunWithEchoAndSnapsOffAndPutThemBack) {
  // Neither variable starts at 0 (CMDECHO is 1 at the end too), so the zeros the watcher records
  // can only come from the functions under test.
  kved::setHostVariable(L"OSMODE", 35);
  Watcher watcher;
  acedEditor->addReactor(&watcher);
  ads_point a = {10, 20, 0}, b = {30, 60, 0};
  ZoomJanela(a, b);
  PontoDeVista(L"-1,-1,1");
  // Removed before an ASSERT can leave the test, because the editor holds a pointer to this local.
  acedEditor->removeReactor(&watcher);
  // Both values must be off already when the command starts, not merely while it runs.
  EXPECT_EQ(watcher.seen, (std::vector<std::wstring>{L"ZOOM 0 0", L"VPOINT 0 0"}));
  ads_point ctr, dir;
  ASSERT_TRUE(kved::pointVariable(L"VIEWCTR", ctr));
  // The window runs from 10 to 30 and from 20 to 60: its centre is (10 + 30) / 2 = 20 and (20 +
  // 60) / 2 = 40, and its height 60 - 20 = 40 becomes VIEWSIZE.
  EXPECT_DOUBLE_EQ(ctr[0], 20.0);
  EXPECT_DOUBLE_EQ(ctr[1], 40.0);
  EXPECT_DOUBLE_EQ(kved::realVariable(L"VIEWSIZE"), 40.0);
  ASSERT_TRUE(kved::pointVariable(L"VIEWDIR", dir));
  EXPECT_DOUBLE_EQ(dir[0], -1.0);
  EXPECT_DOUBLE_EQ(dir[2], 1.0);
  EXPECT_EQ(kved::intVariable(L"CMDECHO"), 1);
  EXPECT_EQ(kved::intVariable(L"OSMODE"), 35);
  // Echo was off: the commands said nothing.
  EXPECT_EQ(kved::transcript().find(L"Command:"), std::wstring::npos);
}

TEST_F(SharedFunctionsTest, ImageAndListTiles) {
  const std::wstring dcl = (fs::path(kvwin::stateDir()) / "tiles.dcl").wstring();
  // The stream is a temporary, closed at the end of this statement, so the file is complete when
  // ads_load_dialog reads it.
  std::ofstream(fs::path(dcl)) << "tiles : dialog {\n"
                                  "  : image { key = \"img\"; width = 12; height = 4; }\n"
                                  "  : popup_list { key = \"perfis\"; }\n"
                                  "  ok_only;\n}\n";
  kved::resetDialogSession();
  int id = 0;
  ads_hdlg h = nullptr;
  ASSERT_EQ(ads_load_dialog(dcl.c_str(), &id), RTNORM);
  ASSERT_EQ(ads_new_dialog(L"tiles", id, NULLCB, &h), RTNORM);

  // The 1 asks for the fill in colour -2; 0.5 and 0.75 scale the slide's width and height but not
  // the fill.
  EXPECT_EQ(DesenhaSlideImagem(L"rezuvid(seta)", h, L"img", 1, 0.5, 0.75, -2), RTNORM);
  kvdcl::TileState img;
  ASSERT_TRUE(kvdcl::tileState(h, L"img", img));
  // The order matters: a fill recorded after the slide would cover it.
  ASSERT_EQ(img.image.size(), 2u);
  EXPECT_EQ(img.image[0].kind, kvdcl::ImageCall::Fill);
  EXPECT_EQ(img.image[0].x2, 96);  // the whole tile: 12 x 4 cells
  EXPECT_EQ(img.image[0].y2, 64);
  EXPECT_EQ(img.image[0].color, -2);
  EXPECT_EQ(img.image[1].kind, kvdcl::ImageCall::Slide);
  // Half of the tile's 96 and three quarters of its 64 both come to 48.
  EXPECT_EQ(img.image[1].x2, 48);
  EXPECT_EQ(img.image[1].y2, 48);
  EXPECT_EQ(img.image[1].slide, L"rezuvid(seta)");
  // Without the fill flag only the slide is drawn; a tile that is no image fails.
  EXPECT_EQ(DesenhaSlideImagem(L"seta.sld", h, L"img", 0, 1.0, 1.0, 0), RTNORM);
  ASSERT_TRUE(kvdcl::tileState(h, L"img", img));
  // Calls add up in the tile: the two from before plus this one slide.
  EXPECT_EQ(img.image.size(), 3u);
  EXPECT_EQ(DesenhaSlideImagem(L"seta.sld", h, L"perfis", 1, 1.0, 1.0, 0), RTERROR);

  const wchar_t* const perfis[] = {L"L 2x1/8", L"U 4x5.4"};
  // The count is passed because the array has no end marker.
  EXPECT_EQ(PreencheListaDcl(h, L"perfis", perfis, 2), RTNORM);
  kvdcl::TileState list;
  ASSERT_TRUE(kvdcl::tileState(h, L"perfis", list));
  EXPECT_EQ(list.list, (std::vector<std::wstring>{L"L 2x1/8", L"U 4x5.4"}));
  EXPECT_EQ(PreencheListaDcl(h, L"no_such_tile", perfis, 2), RTERROR);
  // The dialog is ended before its definition is unloaded.
  ads_term_dialog();
  ads_unload_dialog(id);
}

TEST_F(SharedFunctionsTest, ClassFilterReadsLockedLayersAndDropsWhatCannotBeOpened) {
  AcDbLayerTable* t = nullptr;
  ASSERT_EQ(db->getLayerTable(t, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbLayerTableRecord;
  rec->setName(L"FECHADO");
  // Locked before anything is drawn on it; the filter must still be able to read the line placed
  // there.
  rec->setIsLocked(true);
  t->add(rec);
  rec->close();
  t->close();
  AcDbObjectId line = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  AcDbObjectId circle = add(new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 1));
  AcDbObjectId locked = add(new AcDbLine(AcGePoint3d(0, 2, 0), AcGePoint3d(1, 2, 0)), L"FECHADO");
  AcDbObjectId erased = add(new AcDbLine(AcGePoint3d(0, 4, 0), AcGePoint3d(1, 4, 0)));
  ads_name ss = {0, 0};
  for (AcDbObjectId id : {line, circle, locked, erased}) {
    ads_name n;
    acdbGetAdsName(n, id);
    // The first pass has no set yet, so a null one is passed and acedSSAdd creates it in ss; later
    // passes find ss[0] filled and add to the same set.
    ASSERT_EQ(acedSSAdd(n, ss[0] ? ss : nullptr, ss), RTNORM);
  }
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, erased, AcDb::kForWrite), Acad::eOk);
  // Erased only after it joined the set, so the filter meets a name that no longer opens.
  e->erase();
  e->close();

  // The class list has no count: the closing null ends it and must not be left out.
  FiltraSelecaoPorClasse(ss, AcDbLine::desc(), nullptr);
  Adesk::Int32 n = 0;
  acedSSLength(ss, &n);
  std::vector<AcDbObjectId> kept;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name ent;
    AcDbObjectId id;
    acedSSName(ss, i, ent);
    acdbGetObjectId(id, ent);
    kept.push_back(id);
  }
  // The circle goes for its class and the erased line because it cannot be opened; the two lines
  // left keep the order in which they were added.
  EXPECT_EQ(kept, (std::vector<AcDbObjectId>{line, locked}));
  // Several classes: the set keeps what is of any of them.
  FiltraSelecaoPorClasse(ss, AcDbCircle::desc(), AcDbLine::desc(), nullptr);
  acedSSLength(ss, &n);
  // The circle was dropped by the first filter and naming its class does not bring it back, so the
  // same two lines remain.
  EXPECT_EQ(n, 2);
  acedSSFree(ss);
}

TEST_F(SharedFunctionsTest, CommonIdsKeepTheListsOrder) {
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < 5; ++i)
    ids.push_back(add(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0))));
  auto id = [&](int n) { return ids[static_cast<std::size_t>(n)]; };
  struct Case {
    std::vector<int> list, other, kept;
  };
  // The numbers index ids. Order and repeats come from the first list alone: {1, 2, 3, 4} with {4,
  // 2} gives {2, 4}, not {4, 2}, and {1, 1, 2} with {1} keeps both 1s. If either side is empty,
  // nothing is left.
  const Case cases[] = {
      {{1, 2, 3, 4}, {4, 2}, {2, 4}},
      {{1, 1, 2}, {1}, {1, 1}},
      {{1, 2}, {}, {}},
      {{}, {1, 2}, {}},
      {{3, 1, 2}, {1, 2, 3}, {3, 1, 2}},
  };
  for (const Case& c : cases) {
    AcArray<AcDbObjectId> list, other;
    for (int n : c.list) list.append(id(n));
    for (int n : c.other) other.append(id(n));
    // The first list is cut down in place; the second only says what may stay.
    FiltraIdsComuns(list, other);
    std::vector<AcDbObjectId> got(list.asArrayPtr(), list.asArrayPtr() + list.length());
    std::vector<AcDbObjectId> want;
    for (int n : c.kept) want.push_back(id(n));
    EXPECT_EQ(got, want);
  }
}

}  // namespace
