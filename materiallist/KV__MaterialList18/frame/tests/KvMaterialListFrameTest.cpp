// The module in the host: its command group, its AutoLISP functions, the entity reactor's
// dictionary and the list's right-click menu, and what unloading takes away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KV__MaterialList18/KvReactors.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "ed/WinMessages.h"
#include "gi/GiRecorder.h"
#include "lisp/AdsLisp.h"
#include "lisp/Evaluator.h"
#include "rx/AcRxDynamicLinker.h"
#include "lisp/ArxLoad.h"
#include "win/Codepage.h"
#include "win/Modules.h"
#include "win/Resources.h"

namespace {

// Looked up by global name before and after the unload, so a command the module adds or renames
// has to be entered here too.
const wchar_t* kCommands[] = {L"ddcfglista", L"addconjunto",   L"addtolista", L"addtoconjunto",
                              L"ddcfgmarca", L"ddcfgmarcaloc", L"ddeditlista"};
// Each of these is called without arguments below; that the call evaluates at all shows the
// function is defined, whatever it answers.
const wchar_t* kFunctions[] = {
    L"KV__CONNECTLISTA", L"KV__OPENLISTA", L"KV__CLOSELISTA", L"KV__GETMARCA",
    L"KV__GETNEXTMARCA", L"KV__ADDMARCA",  L"KV__ADDTOLISTA", L"TRE"};

// The texts of the popup menu shown; the host's own menu is taken when none is shown.
std::vector<std::wstring> gMenu;
// Goes depth first and appends to gMenu: the texts of a submenu come before the text of the item
// that opens it. The answer is 0 whatever the menu holds, so the tests read a menu without picking
// an item from it.
int walk(HMENU menu) {
  for (int k = 0, n = GetMenuItemCount(menu); k < n; ++k) {
    wchar_t text[256] = L"";
    GetMenuStringW(menu, static_cast<UINT>(k), text, 256, MF_BYPOSITION);
    if (HMENU sub = GetSubMenu(menu, k)) walk(sub);
    // Items without text, such as separators, are left out, so a test can compare gMenu with the
    // plain list of captions.
    if (text[0] != 0) gMenu.push_back(text);
  }
  return 0;
}

class MaterialListFrameTest : public kvtest::Session {
 protected:
  MaterialListFrameTest() : Session({L"KvObjects18", L"Zudiduva18", L"KV__MaterialList18"}, true) {}
  // gMenu outlives a single test and walk only appends, so it is emptied here before the popup
  // hook is set.
  void SetUp() override {
    Session::SetUp();
    gMenu.clear();
    kvwin::setPopupMenuAnswer([](HMENU menu) { return walk(menu); });
  }

  // Makes a list with one row, whose Item is a1 and quantity 2, and hands it to the database
  // through append. The row goes in first, while the list is still a plain object in memory that
  // needs no opening.
  AcDbObjectId addList(AcGePoint3d at) {
    ConfigListaMat layout;
    layout.m_usaEscalaCota = 0;
    auto* list = new KvMaterialList(at, layout);
    Linha row(L"a1", 2, L"W8", L"200x10", L"A36", 1000.0, 4.0, 8.0, 3.0, nullptr);
    list->InsertLinhaAt(row, -1);
    return append(list);
  }
  // Follows the named objects dictionary to KV__DICT and from there to KV__ENTITYREATOR. The id
  // stays null when a step fails: without KV__DICT, dictId is null and the open fails. Both
  // dictionaries are closed again, so a test can open them for write afterwards.
  AcDbObjectId reactorEntry() {
    AcDbDictionary* named = nullptr;
    AcDbObjectId dictId, id;
    if (db->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk) return id;
    named->getAt(L"KV__DICT", dictId);
    named->close();
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk) return id;
    dict->getAt(L"KV__ENTITYREATOR", id);
    dict->close();
    return id;
  }
  // False means either that the reactor is not attached or that the object could not be opened, so
  // only a true answer is conclusive.
  static bool hasReactor(const AcDbObjectId& id, const AcDbObjectId& reactor) {
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool has = o->hasPersistentReactor(reactor);
    o->close();
    return has;
  }
  // The middle of the first line the list draws.
  AcGePoint3d onFrame(const AcDbObjectId& id) {
    // The list is drawn into a record in memory, which gives its real geometry without the test
    // having to repeat the layout sums.
    kvgi::Record record;
    kvgi::Recorder recorder(record);
    recorder.setDatabase(db);
    KvMaterialList* list = nullptr;
    if (acdbOpenObject(list, id, AcDb::kForRead) != Acad::eOk) return AcGePoint3d();
    recorder.drawObject(list, id);
    list->close();
    // Only a polyline of exactly two points counts as a line. Its middle is the first point plus
    // half the way to the second: from (0,0) to (100,0) that is (50,0), a point lying on the list
    // itself, where a click can hit it.
    for (const kvgi::Primitive& p : record.primitives)
      if (p.kind == kvgi::PrimitiveKind::kPolyline && p.points.size() == 2)
        return p.points[0] + (p.points[1] - p.points[0]) / 2;
    // The origin is the answer when the list drew no such line, just as when it could not be
    // opened.
    return AcGePoint3d();
  }
  // The click may only queue work for the command loop, so the queue is run here; callers can look
  // at gMenu as soon as this returns.
  static void rightClick(const AcGePoint3d& at) {
    kved::mouseClick(kved::MouseEvent::RightClick, at);
    kved::runQueuedCommands();
  }
};

}  // namespace

// Checks the group and flags of each command while the module is loaded, then that the same names
// are no longer found once it is unloaded.
TEST_F(MaterialListFrameTest, TheSevenCommandsJoinTheirGroupAndLeaveWithTheModule) {
  for (const wchar_t* name : kCommands) {
    AcEdCommand* c = acedRegCmds->lookupGlobalCmd(name);
    ASSERT_NE(c, nullptr) << kvwin::toUtf8(name);
    EXPECT_STREQ(c->groupName(), L"KVCFGLISTA");
    // Comparing with the flag's exact state works both ways: ddcfgmarcaloc must have
    // ACRX_CMD_USEPICKSET and the other six must not.
    const bool pickFirst = std::wstring(name) == L"ddcfgmarcaloc";
    EXPECT_EQ((c->commandFlags() & ACRX_CMD_USEPICKSET) != 0, pickFirst) << kvwin::toUtf8(name);
  }
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"KV__MaterialList18"));
  for (const wchar_t* name : kCommands)
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(name), nullptr) << kvwin::toUtf8(name);
}

TEST_F(MaterialListFrameTest, TheEightFunctionsAreDefinedInEachDrawingUntilTheModuleUnloads) {
  // This drawing is opened after the module was loaded, so the calls below show that the
  // definitions are not tied to the drawings present at load time.
  acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  for (const wchar_t* f : kFunctions)
    EXPECT_TRUE(kvlisp::evaluate(std::wstring(L"(") + f + L")")) << kvwin::toUtf8(f);
  // Told outside any call, the module has no function code to run.
  using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);
  // The empty wide literal in front makes the joined path wide, narrow root included. The entry
  // point is then fetched by name to be called directly, without the host in between.
  HMODULE m = LoadLibraryW(L"" KV_TEST_ROOT "/Support/KV__MaterialList18.arx");
  auto entry = m ? reinterpret_cast<EntryPoint>(GetProcAddress(m, "acrxEntryPoint")) : nullptr;
  ASSERT_NE(entry, nullptr);
  // With the transcript emptied first, the comparison below covers only what the direct call
  // prints.
  kved::clearTranscript();
  EXPECT_EQ(entry(AcRx::kInvkSubrMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(kved::transcript(), L"");
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"KV__MaterialList18"));
  // Here evaluate itself must fail: the function is undefined, which differs from a defined one
  // that answers nil.
  EXPECT_FALSE(kvlisp::evaluate(L"(KV__OPENLISTA)"));
}

TEST_F(MaterialListFrameTest, OneEntityReactorServesTheDrawingAndALostEntryIsMadeAgain) {
  const AcDbObjectId a = addList(AcGePoint3d(0, 0, 0));
  const AcDbObjectId b = addList(AcGePoint3d(500, 0, 0));
  // Adding lists to the drawing makes no entry yet; the first AddPersistentReactorToEnt does.
  EXPECT_TRUE(reactorEntry().isNull());
  AddPersistentReactorToEnt(a);
  const AcDbObjectId reactor = reactorEntry();
  ASSERT_FALSE(reactor.isNull());
  AddPersistentReactorToEnt(b);
  // The second call for the same list must neither fail nor replace the entry; the id compared
  // next is still the one made for the first list.
  AddPersistentReactorToEnt(b);
  EXPECT_EQ(reactorEntry(), reactor);
  EXPECT_TRUE(hasReactor(a, reactor));
  EXPECT_TRUE(hasReactor(b, reactor));

  AcDbDictionary* named = nullptr;
  AcDbObjectId dictId;
  ASSERT_EQ(db->getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
  named->getAt(L"KV__DICT", dictId);
  named->close();
  AcDbDictionary* dict = nullptr;
  // Removing an entry changes the dictionary, hence the open for write, and it is closed before
  // AddPersistentReactorToEnt needs it again.
  ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(dict->remove(L"KV__ENTITYREATOR"), Acad::eOk);
  dict->close();
  const AcDbObjectId c = addList(AcGePoint3d(1000, 0, 0));
  AddPersistentReactorToEnt(c);
  const AcDbObjectId again = reactorEntry();
  ASSERT_FALSE(again.isNull());
  // The entry is made anew with another object rather than the removed one put back, so the ids
  // differ, and the new list carries the new reactor.
  EXPECT_NE(again, reactor);
  EXPECT_TRUE(hasReactor(c, again));
}

TEST_F(MaterialListFrameTest, AListsRightClickOffersEditAndPropertiesUntilTheModuleUnloads) {
  const AcDbObjectId list = addList(AcGePoint3d(0, 0, 0));
  // The point is taken while the module can still draw the list, then used for both clicks, so
  // only the unload differs between them.
  const AcGePoint3d at = onFrame(list);
  rightClick(at);
  // The comparison is exact: these two captions in this order and nothing of the host's own menu.
  EXPECT_EQ(gMenu, (std::vector<std::wstring>{L"&Editar", L"&Propriedades"}));
  // Until the list commands arrive, choosing an item does nothing at all.
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"KV__MaterialList18"));
  // walk appends, so without this the captions of the first click would still be here and fail the
  // loop below.
  gMenu.clear();
  rightClick(at);
  // After the unload the host may show a menu of its own or none, so only the absence of the two
  // captions is checked; an empty gMenu passes.
  for (const std::wstring& item : gMenu) {
    EXPECT_NE(item, L"&Editar");
    EXPECT_NE(item, L"&Propriedades");
  }
}

TEST_F(MaterialListFrameTest, MarksComeFromTheOpenListsCounterAndClosingForgetsIt) {
  std::wstring value;
  // With no list open the call succeeds and answers nil, so the result is read from value and not
  // from the return of evaluate.
  ASSERT_TRUE(kvlisp::evaluate(L"(KV__GETNEXTMARCA)", &value));
  EXPECT_EQ(value, L"nil");
  AcDbObjectId none;
  CCountMarca counter;
  counter.SetStartCount(const_cast<wchar_t*>(L"a"));
  AcGePoint3d at;
  // The counter starts at "a". KV__GETNEXTMARCA hands out "a" and moves on, so KV__GETMARCA after
  // it sees "b".
  KvArxOpenLista(1, none, 0, L"", 1, counter, at);
  ASSERT_TRUE(kvlisp::evaluate(L"(KV__GETNEXTMARCA)", &value));
  EXPECT_EQ(value, L"\"a\"");
  ASSERT_TRUE(kvlisp::evaluate(L"(KV__GETMARCA)", &value));
  EXPECT_EQ(value, L"\"b\"");
  // Closing answers an empty text, not nil; the nil comes from the next KV__GETMARCA, which no
  // longer has a counter to read.
  ASSERT_TRUE(kvlisp::evaluate(L"(KV__CLOSELISTA)", &value));
  EXPECT_EQ(value, L"");
  ASSERT_TRUE(kvlisp::evaluate(L"(KV__GETMARCA)", &value));
  EXPECT_EQ(value, L"nil");
}

// Each refusal answers nil. A call with no arguments is silent, while a wrong or missing argument
// is named by its place, counted from one.
TEST_F(MaterialListFrameTest, AMarkFromAutoLispNeedsTwoPointsAndAShortText) {
  struct Case {
    const wchar_t* call;
    const wchar_t* message;
  };
  // The last row's text has 16 characters and is refused; the accepted call further down uses 15,
  // so the two pin the limit from both sides.
  const Case cases[] = {
      {L"(KV__ADDMARCA)", L""},
      {L"(KV__ADDMARCA 1.0 '(5.0 5.0) \"a\")", L"\nParametro [1] invalido."},
      {L"(KV__ADDMARCA '(0.0 0.0))", L"\nParametro [2] invalido."},
      {L"(KV__ADDMARCA '(0.0 0.0) '(5.0 5.0) 7)", L"\nParametro [3] invalido."},
      {L"(KV__ADDMARCA '(0.0 0.0) '(5.0 5.0) \"abcdefghijklmnop\")", L"\nParametro [3] invalido."},
  };
  for (const Case& c : cases) {
    kved::clearTranscript();
    std::wstring value;
    kvlisp::evaluate(c.call, &value);
    EXPECT_EQ(value, L"nil") << kvwin::toUtf8(c.call);
    EXPECT_EQ(kved::transcript(), c.message) << kvwin::toUtf8(c.call);
  }
  std::wstring value;
  ASSERT_TRUE(
      kvlisp::evaluate(L"(KV__ADDMARCA '(0.0 0.0 0.0) '(5.0 5.0) \"abcdefghijklmno\")", &value));
  // rfind with start 0 can only match at the beginning, so this is a starts-with test; the entity
  // name itself varies.
  EXPECT_EQ(value.rfind(L"<Entity name", 0), 0u) << kvwin::toUtf8(value);
}

namespace {

// An empty message means the call is refused without a word, and expectRefused checks that too.
struct LispCase {
  const wchar_t* call;
  const wchar_t* message;
};

// The transcript is emptied first because it is compared whole: an extra message fails the case as
// much as a missing one.
void expectRefused(const LispCase& c) {
  kved::clearTranscript();
  std::wstring value;
  kvlisp::evaluate(c.call, &value);
  EXPECT_EQ(value, L"nil") << kvwin::toUtf8(c.call);
  EXPECT_EQ(kved::transcript(), c.message) << kvwin::toUtf8(c.call);
}

}  // namespace

TEST_F(MaterialListFrameTest, OpeningAListFromAutoLispChecksEachArgumentInTurn) {
  // Without arguments nothing is looked at: an open list stays open.
  AcDbObjectId none;
  // No start count is set here, and the mark read below is "a", which is where a fresh counter
  // stands.
  CCountMarca counter;
  AcGePoint3d at;
  KvArxOpenLista(1, none, 0, L"", 1, counter, at);
  expectRefused({L"(KV__OPENLISTA)", L""});
  std::wstring open;
  kvlisp::evaluate(L"(KV__GETMARCA)", &open);
  EXPECT_EQ(open, L"\"a\"");
  // The number in the message is not simply the argument's place: a 1.0 in fourth place gives [3],
  // but with nothing there it is [2], and a number in sixth place gives [5]. With one or two
  // arguments the refusal is silent.
  const LispCase cases[] = {
      {L"(KV__OPENLISTA 0)", L""},
      {L"(KV__OPENLISTA 0 1)", L""},
      {L"(KV__OPENLISTA 0 T)", L"\nParametro [1] invalido."},
      {L"(KV__OPENLISTA 0 nil 5)", L"\nParametro [2] invalido."},
      {L"(KV__OPENLISTA 0 T nil)", L"\nParametro [2] invalido."},
      {L"(KV__OPENLISTA 0 T nil 1.0)", L"\nParametro [3] invalido."},
      {L"(KV__OPENLISTA 0 T nil 0)", L"\nParametro [4] invalido."},
      {L"(KV__OPENLISTA 0 T nil 3 \"\")", L"\nParametro [4] invalido."},
      {L"(KV__OPENLISTA 0 T nil 1 5 \"a\" T 1 '(0.0 0.0))", L"\nParametro [4] invalido."},
      {L"(KV__OPENLISTA 0 T nil 0 nil)", L"\nParametro [5] invalido."},
      {L"(KV__OPENLISTA 0 T nil 0 nil 7 T 1 '(0.0 0.0))", L"\nParametro [5] invalido."},
      {L"(KV__OPENLISTA 0 T nil 0 nil \"abcdefghijklmnop\" T 1 '(0.0 0.0))",
       L"\nParametro [5] invalido."},
      {L"(KV__OPENLISTA 0 T nil 0 nil \"a\" 1)", L"\nParametro [6] invalido."},
      {L"(KV__OPENLISTA 0 T nil 0 nil \"a\" T 1.5)", L"\nParametro [7] invalido."},
      {L"(KV__OPENLISTA 0 T nil 0 nil \"a\" T 1)", L"\nParametro [8] invalido."},
      {L"(KV__OPENLISTA 0 T nil 0 nil \"a\" T nil \"p\")", L"\nParametro [8] invalido."},
  };
  for (const LispCase& c : cases) {
    // An open list is closed even when the arguments then prove wrong.
    KvArxOpenLista(1, none, 0, L"", 1, counter, at);
    expectRefused(c);
    // A nil mark shows that the list opened just before is closed, since with it open the mark
    // would be "a".
    std::wstring mark;
    kvlisp::evaluate(L"(KV__GETMARCA)", &mark);
    EXPECT_EQ(mark, L"nil") << kvwin::toUtf8(c.call);
  }
  struct Opened {
    const wchar_t* call;
    const wchar_t* marks;  // the next two
  };
  // Shows how the start text steers the counter: "12" goes on to "13", "0" gives "1" first, and in
  // "a2" the letter moves while the digit stays, giving "b2". There is no close between rows, so
  // each opening has to replace the marks of the one before.
  const Opened opened[] = {
      {L"(KV__OPENLISTA 0 T nil 0 nil \"b\" T 2 '(100.0 200.0))", L"\"b\"\"c\""},
      {L"(KV__OPENLISTA \"x\" T 5 2 \"V1\" \"12\" nil nil '(0.0 0.0 0.0))", L"\"12\"\"13\""},
      {L"(KV__OPENLISTA 0 T nil 0 nil \"0\" nil 1 '(0.0 0.0))", L"\"1\"\"2\""},
      {L"(KV__OPENLISTA 0 T nil 0 nil \"a2\" T 1 '(0.0 0.0))", L"\"a2\"\"b2\""},
  };
  for (const Opened& o : opened) {
    std::wstring value, a, b;
    ASSERT_TRUE(kvlisp::evaluate(o.call, &value));
    EXPECT_EQ(value, L"T") << kvwin::toUtf8(o.call);
    kvlisp::evaluate(L"(KV__GETNEXTMARCA)", &a);
    kvlisp::evaluate(L"(KV__GETNEXTMARCA)", &b);
    EXPECT_EQ(a + b, o.marks) << kvwin::toUtf8(o.call);
  }
  kvlisp::evaluate(L"(KV__CLOSELISTA)");
}

TEST_F(MaterialListFrameTest, RowsFromAutoLispAreCheckedThenAddedWithTheirMarks) {
  // The arguments are all valid, so the only reason for the refusal is that no list is open.
  expectRefused({L"(KV__ADDTOLISTA \"a\" 1 \"W8\" \"d\" \"A36\" 1.0 1.0 1.0 1.0 \"\" nil)",
                 L"\nPrimeiro abra uma lista depois adicione linhas a ela."});
  ASSERT_TRUE(kvlisp::evaluate(L"(KV__OPENLISTA 0 T nil 0 nil \"a\" T 5 '(10.0 20.0))"));
  // Rows one to eight of the places are numbered as they stand, but a wrong tenth argument is
  // reported as [9] and a missing eleventh as [10]. The measures must be reals: the integer 3000
  // is refused.
  const LispCase cases[] = {
      {L"(KV__ADDTOLISTA)", L""},
      {L"(KV__ADDTOLISTA 1 1 \"W8\" \"d\" \"A36\" 1.0 1.0 1.0 1.0 \"\" nil)",
       L"\nParametro [1] invalido."},
      {L"(KV__ADDTOLISTA \"a\" 1.0 \"W8\" \"d\" \"A36\" 1.0 1.0 1.0 1.0 \"\" nil)",
       L"\nParametro [2] invalido."},
      {L"(KV__ADDTOLISTA \"a\" 1 nil \"d\" \"A36\" 1.0 1.0 1.0 1.0 \"\" nil)",
       L"\nParametro [3] invalido."},
      {L"(KV__ADDTOLISTA \"a\" 1 \"W8\" 3.0 \"A36\" 1.0 1.0 1.0 1.0 \"\" nil)",
       L"\nParametro [4] invalido."},
      {L"(KV__ADDTOLISTA \"a\" 1 \"W8\" \"d\" 5 1.0 1.0 1.0 1.0 \"\" nil)",
       L"\nParametro [5] invalido."},
      {L"(KV__ADDTOLISTA \"a\" 1 \"W8\" \"d\" \"A36\" 3000 1.0 1.0 1.0 \"\" nil)",
       L"\nParametro [6] invalido."},
      {L"(KV__ADDTOLISTA \"a\" 1 \"W8\" \"d\" \"A36\" 1.0 1 1.0 1.0 \"\" nil)",
       L"\nParametro [7] invalido."},
      {L"(KV__ADDTOLISTA \"a\" 1 \"W8\" \"d\" \"A36\" 1.0 1.0 \"x\" 1.0 \"\" nil)",
       L"\nParametro [8] invalido."},
      {L"(KV__ADDTOLISTA \"a\" 1 \"W8\" \"d\" \"A36\" 1.0 1.0 1.0)", L"\nParametro [8] invalido."},
      {L"(KV__ADDTOLISTA \"a\" 1 \"W8\" \"d\" \"A36\" 1.0 1.0 1.0 1.0 2 nil)",
       L"\nParametro [9] invalido."},
      {L"(KV__ADDTOLISTA \"a\" 1 \"W8\" \"d\" \"A36\" 1.0 1.0 1.0 1.0 \"\")",
       L"\nParametro [10] invalido."},
  };
  for (const LispCase& c : cases) expectRefused(c);
  // Opening alone puts no list in the drawing; the entity comes with the first accepted row, so
  // its id is still null here.
  AcDbObjectId list;
  KvArxGetListId(list);
  EXPECT_TRUE(list.isNull());  // nothing made by the refused rows

  // A set of three marks links all three; the row is not multiplied by the quantity.
  ASSERT_TRUE(
      kvlisp::evaluate(L"(setq s (ssadd)) (foreach p '((0.0 0.0) (50.0 0.0) (100.0 0.0))"
                       L" (ssadd (KV__ADDMARCA p (list (+ (car p) 5.0) 8.0) \"a\") s))"));
  std::wstring value;
  ASSERT_TRUE(kvlisp::evaluate(
      L"(KV__ADDTOLISTA \"a\" 3 \"W8\" \"200x10\" \"A36\" 3000.0 2.0 0.0 1.5 \"obs\" s)", &value));
  EXPECT_EQ(value, L"");
  KvArxGetListId(list);
  ASSERT_FALSE(list.isNull());
  KvMaterialList* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, list, AcDb::kForRead), Acad::eOk);
  Linha stored;
  EXPECT_EQ(l->GetLineOfTable(0, stored, 1), 0);
  l->close();
  // The 5 given when the list was opened does not touch the row: its quantity stays 3, and the
  // total weight is 3 times 2.0, or 6.0.
  EXPECT_EQ(stored.Quantidade(), 3);
  EXPECT_DOUBLE_EQ(stored.PesoTotal(), 6.0);
  ASSERT_EQ(stored.marcas().length(), 3);
  for (int i = 0; i < 3; ++i) {
    KvMarca* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, stored.marcas()[i], AcDb::kForRead), Acad::eOk);
    // The link runs both ways: the row holds the ids of its marks, and each mark gives back the id
    // of the list.
    EXPECT_EQ(m->listaDeMaterial(), list);
    m->close();
  }
  // A row the list refuses (its Item taken) answers nil and leaves its mark free.
  ASSERT_TRUE(
      kvlisp::evaluate(L"(setq m (KV__ADDMARCA '(0.0 50.0) '(5.0 55.0) \"A\"))"
                       L"(KV__ADDTOLISTA \"A\" 1 \"W8\" \"d\" \"A36\" 1.0 1.0 1.0 1.0 \"\" m)",
                       &value));
  // "A" is refused although the row in the list is "a", so an Item counts as taken whatever its
  // case.
  EXPECT_EQ(value, L"nil");
  // The refused row added no entity, so the last one in the drawing is the mark just made; opening
  // it as a KvMarca confirms that.
  ads_name last;
  AcDbObjectId free;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  ASSERT_EQ(acdbGetObjectId(free, last), Acad::eOk);
  KvMarca* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, free, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(m->listaDeMaterial().isNull());
  m->close();
  kvlisp::evaluate(L"(KV__CLOSELISTA)");
}

TEST_F(MaterialListFrameTest, TheInsertionDialogAnswersAutoLispWithSevenElements) {
  struct Case {
    std::vector<const wchar_t*> lines;
    const wchar_t* call;
    const wchar_t* value;
  };
  // The last element is the quantity passed in, and it is still 3 after &Linha is pressed. The
  // third is 2 with the assembly name in fourth place, and 0 with nil there for plain rows.
  // Cancelling gives a bare nil.
  const Case cases[] = {
      {{L"{dialog ok}"}, L"(KV__CONNECTLISTA 3 \"V1\")", L"(T nil 2 \"V1\" \"\" nil 3)"},
      {{L"{dialog press \"&Linha\"}", L"{dialog ok}"},
       L"(KV__CONNECTLISTA 3)",
       L"(T nil 0 nil \"\" nil 3)"},
      {{L"{dialog cancel}"}, L"(KV__CONNECTLISTA)", L"nil"},
  };
  for (const Case& c : cases) {
    // Drops script lines a former case left unread, which would otherwise answer this case's
    // dialog.
    kved::clearInput();
    for (const wchar_t* l : c.lines) kved::pushInput(l);
    std::wstring value;
    ASSERT_TRUE(kvlisp::evaluate(c.call, &value));
    EXPECT_EQ(value, c.value) << kvwin::toUtf8(c.call);
  }
}
