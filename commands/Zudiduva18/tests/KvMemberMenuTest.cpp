// The member's right-click menu: which items each member gets, the checked view, and the loop
// that links dimensions to a member.
#include "../src/KvMemberCommands.h"
#include "ZudiduvaTestSupport.h"
#include "Zudiduva18/KvCustomMenu.h"
#include "db/AcDbDimension.h"
#include "ed/HostDialogs.h"
#include "ed/AcEdCommandStack.h"
#include "ed/WinMessages.h"
#include "win/Resources.h"

namespace {

// "name" per command item ("name*" when checked), "name >" and "<" around a submenu.
std::vector<std::wstring> menuOf(const AcDbObjectId& id, int marker) {
  CArray<KvCustomMenuItem, KvCustomMenuItem> items;
  std::vector<std::wstring> out;
  // A status other than 1 puts "failed" first in the list, so a failed fill can't be mistaken for
  // a menu that merely lacks items.
  if (FillMemberMenu(items, id, marker, AcGePoint3d()) != 1) out.push_back(L"failed");
  for (int i = 0; i < items.GetSize(); ++i) {
    const KvCustomMenuItem& it = items[i];
    // Type 2 opens a submenu and type 3 closes it, so the flat list still shows the nesting:
    // "&Furar >", its items, then "<".
    if (it.menuType() == 2)
      out.push_back(std::wstring(it.menuName()) + L" >");
    else if (it.menuType() == 3)
      out.push_back(L"<");
    else
      out.push_back(std::wstring(it.menuName()) + ((it.menuFlags() & MF_CHECKED) ? L"*" : L""));
  }
  return out;
}

bool has(const std::vector<std::wstring>& menu, const std::wstring& item) {
  // The match is on the whole string, mark included: an item listed as "S&uperior*" is not found
  // by asking for "S&uperior".
  for (const auto& m : menu)
    if (m == item) return true;
  return false;
}

void setView(const AcDbObjectId& id, int view) {
  KvObject* m = nullptr;
  // An ASSERT inside this helper only leaves the helper; the calling test records the failure but
  // goes on.
  ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
  m->setVista(static_cast<KvObject::KvVistas>(view));
  m->close();
}

}  // namespace

TEST_F(ZudiduvaTest, ARightClickOnAMemberOffersItsMenuAndRunsTheChosenItem) {
  const AcDbObjectId m = plate(AcGePoint3d(0, 0, 0), 1000);
  // The answer is installed before the click, so that it is in place when the menu asks which item
  // was chosen.
  kvwin::setPopupMenuAnswer([](HMENU menu) { return itemNamed(menu, L"&Hide"); });
  EXPECT_TRUE(kved::mouseClick(kved::MouseEvent::RightClick, AcGePoint3d(200, 5, 0)));
  kved::runQueuedCommands();
  kved::answerBoxesAndMenusFromScript();
  KvObject* member = nullptr;
  ASSERT_EQ(acdbOpenObject(member, m, AcDb::kForRead), Acad::eOk);
  KvVector edge;
  // The edge is read into a local object, so the member can be closed before the check.
  member->GetVector(0, edge);
  member->close();
  EXPECT_EQ(edge.hidden(), 1) << kvwin::toUtf8(said());
}

TEST_F(ZudiduvaTest, AMemberInASideViewGetsTheWholeMenuWithItsViewChecked) {
  const AcDbObjectId m = plate(AcGePoint3d(0, 0, 0), 1000);
  // The lists are compared in order with their submenu marks, so a moved, missing or additional
  // item fails as well as a wrong check.
  EXPECT_EQ(menuOf(m, 1), (std::vector<std::wstring>{
                              L"&Show", L"&Hide", L"&Cortar", L"&Furar >", L"&Redondo", L"&Oblongo",
                              L"<", L"&Gerar Vista >", L"&Secao", L"Secao &Verso", L"&Esquerda",
                              L"&Direita", L"S&uperior*", L"&Inferior", L"<", L"&Link Dim"}));
  // Something that is no member gets nothing and the open status.
  const AcDbObjectId l = line(AcGePoint3d(0, 100, 0), AcGePoint3d(10, 100, 0));
  CArray<KvCustomMenuItem, KvCustomMenuItem> items;
  EXPECT_NE(FillMemberMenu(items, l, 1, AcGePoint3d()), 1);
  EXPECT_EQ(items.GetSize(), 0);
}

TEST_F(ZudiduvaTest, OneViewItemIsCheckedForEachRealViewAndASectionCannotBeCut) {
  const AcDbObjectId m = plate(AcGePoint3d(0, 0, 0), 1000);
  // Indexed by the view number: view 1 is "S&uperior" and view 6 "Secao &Verso". View 5 has no
  // item of its own, so its entry is null and no check is expected.
  const wchar_t* names[] = {L"&Secao",   L"S&uperior", L"&Inferior",   L"&Esquerda",
                            L"&Direita", nullptr,      L"Secao &Verso"};
  for (int view : {0, 1, 2, 3, 4, 5, 6}) {
    setView(m, view);
    const std::vector<std::wstring> menu = menuOf(m, 1);
    int checked = 0;
    // Calling back() on an empty string is undefined, hence the test for emptiness first; the
    // result then adds 0 or 1.
    for (const auto& item : menu) checked += !item.empty() && item.back() == L'*';
    EXPECT_EQ(checked, names[view] ? 1 : 0) << view;
    // The count alone would accept a check on the wrong item, so the marked name is looked up too.
    if (names[view]) {
      EXPECT_TRUE(has(menu, std::wstring(names[view]) + L"*")) << view;
    }
    if (view == 0 || view == 6) {
      EXPECT_FALSE(has(menu, L"&Cortar")) << view;
    }
  }
}

TEST_F(ZudiduvaTest, HoleItemsNeedAHoleOnTheMemberOrUnderTheClick) {
  const AcDbObjectId m = plate(AcGePoint3d(0, 0, 0), 1000);
  EXPECT_FALSE(has(menuOf(m, 1), L"&Aplicar Furação"));
  EXPECT_FALSE(has(menuOf(m, 1), L"&Editar Furo..."));
  KvObject* member = nullptr;
  ASSERT_EQ(acdbOpenObject(member, m, AcDb::kForWrite), Acad::eOk);
  KvVector v;
  // The vector is read, given the hole type and written back under the same index, 1.
  member->GetVector(1, v);
  v.setType(kKvHoleSide);
  member->UpdateVector(1, v);
  member->close();
  // The hole sits at vector index 1 and is found with marker 2 but not with marker 1. Marker 99
  // doesn't offer the item either.
  EXPECT_TRUE(has(menuOf(m, 2), L"&Editar Furo..."));
  EXPECT_FALSE(has(menuOf(m, 1), L"&Editar Furo..."));
  EXPECT_FALSE(has(menuOf(m, 99), L"&Editar Furo..."));
}

TEST_F(ZudiduvaTest, LinkingDimensionsCountsTheAcceptedOnesUntilEsc) {
  // Static storage lets the captureless lambda registered below reach the id.
  static AcDbObjectId target;
  target = plate(AcGePoint3d(0, 0, 0), 1000);
  std::vector<AcDbObjectId> dims;
  for (double y : {500.0, 800.0}) {
    // The dimension line runs through y + 50, which is why the picks below are at y 550 and 850.
    auto* d = new AcDbRotatedDimension(0.0, AcGePoint3d(0, y, 0), AcGePoint3d(1000, y, 0),
                                       AcGePoint3d(500, y + 50, 0));
    AcDbObjectId id;
    ASSERT_TRUE(::append(d, id));
    d->close();
    dims.push_back(id);
  }
  line(AcGePoint3d(0, 2000, 0), AcGePoint3d(1000, 2000, 0));
  acedRegCmds->addCommand(L"KVT_MEMBER", L"KVTLINK", nullptr, 0, [] { LinkDimsToMember(target); });
  // A line is refused, the first dimension twice is linked once.
  run({L"KVTLINK", L"{pick 200,2000}", L"{pick 200,550}", L"{pick 200,550}", L"{pick 200,850}",
       L"{esc}"});
  // The group is removed ahead of the ASSERTs below, which could end the test early and leave the
  // command registered.
  acedRegCmds->removeGroup(L"KVT_MEMBER");
  const std::wstring s = said();
  // The prompt number rises only with an accepted dimension: the refused line leaves it at 1, and
  // the two dimensions bring it to 3. Prompt 4 would mean that the line or the repeated pick had
  // been counted.
  for (const wchar_t* p :
       {L"Selecione a cota 1 para", L"Selecione a cota 2 para", L"Selecione a cota 3 para"})
    EXPECT_NE(s.find(p), std::wstring::npos) << kvwin::toUtf8(p);
  EXPECT_EQ(s.find(L"Selecione a cota 4 para"), std::wstring::npos) << kvwin::toUtf8(s);
  KvObject* member = nullptr;
  ASSERT_EQ(acdbOpenObject(member, target, AcDb::kForRead), Acad::eOk);
  AcArray<AcDbObjectId> linked;
  member->RelativeDim(linked);
  member->close();
  // The length is asserted because the next two lines index the array; they also expect the order
  // of picking.
  ASSERT_EQ(linked.length(), 2);
  EXPECT_EQ(linked[0], dims[0]);
  EXPECT_EQ(linked[1], dims[1]);
}
