/*
 * Checks resources from two sides: the ones reached through a null module with calls such as
 * FindResourceW, LoadMenuW and LoadStringW, and scripts written to scratch folders while a test
 * runs. The first tests compare dialogs, menus, strings, pictures and enumerated names with values
 * written out by hand, so a change to the resource script needs the same change here. The last two
 * compile faulty and sound scripts, first by calling compileResourceScript and then by starting
 * the kvrc program, and look at messages, exit status and written files.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "rc/ResourceCompiler.h"
#include "win/Gdi.h"
#include "win/Resources.h"
#include "win/ResourcePictures.h"
#include "win/Windows.h"
#include "resources/resource.h"

namespace {

// EXPECT is used because ASSERT returns without a value and cannot stand in a function that
// returns one. When the module has no table, the static empty one keeps the reference valid, so
// the test goes on to fail its own checks instead of reading through null.
const kvwin::ResourceTable& table() {
  const kvwin::ResourceTable* t = kvwin::moduleResources(nullptr);
  EXPECT_NE(t, nullptr);
  static kvwin::ResourceTable empty;
  return t ? *t : empty;
}

TEST(ResourceScript, DialogsWithTheirControlsAsTheScriptWritesThem) {
  // The handle found for a dialog is read directly as the parsed template, with no LoadResource
  // between. The two pointer types are unrelated, so the cast has to go through void*.
  const auto* d = static_cast<const kvwin::DialogTemplate*>(
      static_cast<void*>(FindResourceW(nullptr, MAKEINTRESOURCEW(IDD_PROFILES), RT_DIALOG)));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->caption, L"Perfis e ligações");  // read as 1252
  EXPECT_EQ(d->style, DS_MODALFRAME | WS_POPUP | WS_SYSMENU | WS_CAPTION);
  EXPECT_EQ(d->font, L"MS Shell Dlg");
  EXPECT_EQ(d->fontSize, 8);
  EXPECT_EQ(d->menu, IDR_VIEW);
  EXPECT_EQ(d->cx, 220);
  // Only the preview picture is made hidden, so its row spells out WS_CHILD alone and leaves this
  // constant out.
  const DWORD shown = WS_CHILD | WS_VISIBLE;
  struct Row {
    const wchar_t* statement;
    const wchar_t* className;
    const wchar_t* text;
    int id;
    DWORD style;
    int x, y, cx, cy;
  };
  // The rows follow the order of d->items, since the loop pairs the two by index. A control that
  // shows a numbered picture carries the number as text, '#' and the digits, as in #9039 for the
  // bitmap and #301 for the icon. The icon's size stays 0 by 0.
  const std::vector<Row> rows = {
      {L"LTEXT", L"Static", L"&Nome:", IDC_STATIC, shown | SS_LEFT | WS_GROUP, 7, 9, 30, 8},
      // NOT takes the default's tab stop away
      {L"EDITTEXT", L"Edit", L"", IDC_NAME, shown | ES_LEFT | WS_BORDER | ES_AUTOHSCROLL, 40, 7,
       100, 14},
      {L"LISTBOX", L"ListBox", L"", IDC_LIST,
       shown | LBS_NOTIFY | WS_BORDER | LBS_SORT | WS_VSCROLL, 7, 26, 60, 50},
      {L"CONTROL", L"MFCGridCtrl", L"", IDC_GRID, shown | WS_TABSTOP, 75, 26, 138, 80},
      {L"AUTO3STATE", L"Button", L"Marcar", IDC_FLAG, shown | BS_AUTO3STATE | WS_TABSTOP, 7, 80, 60,
       10},
      {L"CONTROL", L"Static", L"#9039", IDC_PREVIEW, WS_CHILD | SS_BITMAP, 7, 94, 20, 20},
      {L"ICON", L"Static", L"#301", IDC_NOTE, shown | SS_ICON, 30, 94, 0, 0},
      {L"DEFPUSHBUTTON", L"Button", L"OK", IDOK, shown | BS_DEFPUSHBUTTON | WS_TABSTOP, 109, 119,
       50, 14},
      {L"PUSHBUTTON", L"Button", L"Cancelar", IDCANCEL, shown | BS_PUSHBUTTON | WS_TABSTOP, 163,
       119, 50, 14}};
  // This must end the test on a mismatch: the loop takes its bound from rows and indexes d->items
  // with it, so a shorter list would be read past its end.
  ASSERT_EQ(d->items.size(), rows.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const auto& i = d->items[k];
    const Row& r = rows[k];
    // The loop checks all rows with the same lines, so the statement in the trace is what tells
    // which control failed.
    SCOPED_TRACE(r.statement);
    EXPECT_EQ(i.statement, r.statement);
    EXPECT_EQ(i.className, r.className);
    EXPECT_EQ(i.text, r.text);
    EXPECT_EQ(i.id, r.id);
    EXPECT_EQ(i.style, r.style);
    // Compared as one vector, a wrong position or size prints all four numbers together.
    EXPECT_EQ((std::vector<int>{i.x, i.y, i.cx, i.cy}), (std::vector<int>{r.x, r.y, r.cx, r.cy}));
  }
  // A dialog named rather than numbered is found by its name, case-blind.
  const auto* named = static_cast<const kvwin::DialogTemplate*>(
      static_cast<void*>(FindResourceW(nullptr, L"kvd_named", RT_DIALOG)));
  ASSERT_NE(named, nullptr);
  // The size is asserted before items[0] is read, as an empty list has no first element.
  ASSERT_EQ(named->items.size(), 1u);
  EXPECT_EQ(named->items[0].className, L"Button");
  EXPECT_EQ(named->style, WS_POPUP | WS_BORDER | WS_SYSMENU);
}

TEST(ResourceScript, MenusStringsPicturesAndFiles) {
  HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(IDR_VIEW));
  ASSERT_NE(menu, nullptr);
  // The separator counts as an item, so the three are two commands and the line at position 1 that
  // is checked below.
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 0)), 3);
  // GetMenuState answers several flags at once; the mask leaves only the one under test, so other
  // flags on the item do not matter.
  EXPECT_EQ(GetMenuState(menu, ID_SHOW_PROFILES, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(GetMenuState(menu, ID_SHOW_HOLES, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
  EXPECT_EQ(GetMenuState(GetSubMenu(menu, 0), 1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
  DestroyMenu(menu);

  wchar_t text[64];
  // The answer counts characters without the closing null: "Configurador" has 12.
  EXPECT_EQ(LoadStringW(nullptr, IDS_TITLE, text, 64), 12);
  EXPECT_STREQ(text, L"Configurador");
  LoadStringW(nullptr, IDS_QUOTED, text, 64);
  // Quotes, tab and line end must arrive as the characters themselves, not as the escapes a script
  // writes for them.
  EXPECT_STREQ(text, L"Diz \"não\"\tagora\n");

  // One picture and what its BITMAP header must say; bits is the colour depth per pixel, and icon
  // picks the call that loads it.
  struct Picture {
    LPCWSTR name;
    bool icon;
    int width, height, bits;
  };
  // The second name is in lower case although enumeration gives KVB_COLORS-16, so the lookup of
  // pictures must ignore case too.
  for (const Picture& p :
       {Picture{L"KVB_COLORS", false, 16, 15, 4}, Picture{L"kvb_colors-16", false, 16, 15, 4},
        Picture{MAKEINTRESOURCEW(IDB_STRIP), false, 48, 15, 24},
        Picture{MAKEINTRESOURCEW(IDB_PREVIEW), false, 48, 15, 24},
        Picture{MAKEINTRESOURCEW(IDI_MARK), true, 16, 16, 32}}) {
    HGDIOBJ h = p.icon ? static_cast<HGDIOBJ>(LoadIconW(nullptr, p.name))
                       : static_cast<HGDIOBJ>(LoadBitmapW(nullptr, p.name));
    ASSERT_NE(h, nullptr);
    BITMAP b{};
    // GetObjectW answers the number of bytes it filled in, so the full size shows that the whole
    // header was written. Icons are expected to answer with a BITMAP here just as bitmaps do.
    ASSERT_EQ(GetObjectW(h, sizeof b, &b), static_cast<int>(sizeof b));
    EXPECT_EQ((std::vector<int>{b.bmWidth, b.bmHeight, b.bmBitsPixel}),
              (std::vector<int>{p.width, p.height, p.bits}));
  }
  EXPECT_EQ(LoadBitmapW(nullptr, L"KVB_NONE"), nullptr);

  // A resource type of the script's own is looked up by its name, again without regard to case:
  // here it is "slide", in the enumeration test "Slide".
  HRSRC slide = FindResourceW(nullptr, L"KVS_BEAM", L"slide");
  ASSERT_NE(slide, nullptr);
  ASSERT_EQ(SizeofResource(nullptr, slide), 7u);
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, slide)));
  // Both strings are built with a length of 7 because the third byte is zero and would end a plain
  // C string after "KV". The CR LF at the end must come through unchanged, since the file is data
  // and not text.
  EXPECT_EQ(std::string(bytes, 7), std::string("KV\0\1\2\r\n", 7));
  // The table holds the two strings loaded above and no more; a string added to the script raises
  // this number.
  EXPECT_EQ(table().strings.size(), 2u);
}

// A picture's pixels come top row first, in the colours of its palette or its own; an icon
// gives one pixel a point of its first image.
TEST(ResourceScript, PicturesGiveTheirPixels) {
  int w = 0, h = 0;
  std::vector<COLORREF> px;
  ASSERT_TRUE(kvwin::picturePixels(LoadBitmapW(nullptr, L"KVB_CHECKER"), w, h, px));
  const COLORREF B = RGB(0, 0, 0), W = RGB(255, 255, 255);
  EXPECT_EQ((std::vector<int>{w, h}), (std::vector<int>{4, 2}));
  // The pixel at column x of row y is px[y * w + x]. With w = 4, px[4] is the first one of the
  // second row and is white, where the row above begins with black.
  EXPECT_EQ(px, (std::vector<COLORREF>{B, W, B, W, W, B, W, B}));
  struct Size {
    HGDIOBJ picture;
    int width, height;
  };
  for (const Size& s : {Size{LoadBitmapW(nullptr, L"KVB_COLORS"), 16, 15},
                        Size{LoadBitmapW(nullptr, MAKEINTRESOURCEW(IDB_STRIP)), 48, 15},
                        Size{LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_MARK)), 16, 16}}) {
    ASSERT_TRUE(kvwin::picturePixels(s.picture, w, h, px));
    EXPECT_EQ((std::vector<int>{w, h}), (std::vector<int>{s.width, s.height}));
    // There is one colour for each pixel and no padding at the row ends: 16 by 15 gives 240
    // entries and 48 by 15 gives 720.
    EXPECT_EQ(px.size(), static_cast<std::size_t>(s.width * s.height));
  }
  EXPECT_FALSE(kvwin::picturePixels(nullptr, w, h, px));
}

// Enumeration answers each resource of a type in script order, ids as ids and names as names,
// and stops when the callback says so.
TEST(ResourceScript, NamesOfATypeAreEnumeratedInScriptOrder) {
  // Collects the names for the callback, which gets it through the LONG_PTR parameter. The default
  // stopAfter lies above the number of names of any type tested here, so those enumerations run to
  // their end.
  struct Seen {
    std::vector<std::wstring> names;
    std::size_t stopAfter = 100;
  };
  // The lambda captures nothing, as only then does it convert to the plain function pointer the
  // call takes; its state comes in through param.
  auto collect = [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param) -> BOOL {
    auto* seen = reinterpret_cast<Seen*>(param);
    // A numbered resource has its id in the pointer value itself and must not be read as a string.
    // Id 300 is recorded as "#300".
    seen->names.push_back(IS_INTRESOURCE(name)
                              ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name))
                              : std::wstring(name));
    // The name is added before the count is compared, so stopAfter = 1 records one name, finds 1 <
    // 1 false and stops there.
    return seen->names.size() < seen->stopAfter;
  };
  Seen bitmaps;
  EXPECT_TRUE(
      EnumResourceNamesW(nullptr, RT_BITMAP, collect, reinterpret_cast<LONG_PTR>(&bitmaps)));
  EXPECT_EQ(bitmaps.names, (std::vector<std::wstring>{L"#300", L"#9039", L"KVB_COLORS",
                                                      L"KVB_COLORS-16", L"KVB_CHECKER"}));
  Seen dialogs;
  EXPECT_TRUE(
      EnumResourceNamesW(nullptr, RT_DIALOG, collect, reinterpret_cast<LONG_PTR>(&dialogs)));
  EXPECT_EQ(dialogs.names, (std::vector<std::wstring>{L"#3400", L"KVD_NAMED"}));
  Seen slides;
  EXPECT_TRUE(EnumResourceNamesW(nullptr, L"Slide", collect, reinterpret_cast<LONG_PTR>(&slides)));
  EXPECT_EQ(slides.names, (std::vector<std::wstring>{L"KVS_BEAM"}));

  Seen first;
  first.stopAfter = 1;
  // A callback that stops the enumeration makes the whole call answer FALSE, even though a name
  // was delivered.
  EXPECT_FALSE(EnumResourceNamesW(nullptr, RT_BITMAP, collect, reinterpret_cast<LONG_PTR>(&first)));
  EXPECT_EQ(first.names.size(), 1u);
  Seen none;
  // The module does have strings, but they are not listed as named resources, so RT_STRING answers
  // like a type that does not exist: FALSE, with no callback.
  EXPECT_FALSE(EnumResourceNamesW(nullptr, RT_STRING, collect, reinterpret_cast<LONG_PTR>(&none)));
  EXPECT_FALSE(EnumResourceNamesW(nullptr, L"NOTHING", collect, reinterpret_cast<LONG_PTR>(&none)));
  EXPECT_TRUE(none.names.empty());
}

// Each fault names its file and line.
TEST(ResourceScript, FaultsTellFileAndLine) {
  // The helper files are written once and shared by all cases, while bad.rc is written anew for
  // each case.
  const std::string dir = kvtest::freshDir("faults");
  kvtest::writeBytes(dir + "/text.bmp", "not a picture");
  kvtest::writeBytes(dir + "/loop.rc", "// loops\r\n#include \"loop2.rc\"\r\n");
  kvtest::writeBytes(dir + "/loop2.rc", "#include \"loop.rc\"\r\n");
  kvtest::writeBytes(dir + "/inner.rc", "1 DIALOG 0, 0, 10, 10\r\nCAPTION 7\r\n");
  // One faulty script, with the file and line the fault must name and a part of its message. The
  // file is not bad.rc when the fault sits in an included one.
  struct Case {
    const char* script;
    std::string file;
    int line;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"1 DIALOG 0,0,1,1\r\nCAPTION \"abc\r\nBEGIN\r\nEND\r\n", "bad.rc", 2, "string not closed"},
      {"1 DIALOG 0,0 1,1\r\n", "bad.rc", 1, "expected ','"},
      {"1 DIALOG 0,0,1,1\r\nBEGIN\r\n  LTEXTX \"a\",1,1,1,1,1\r\nEND\r\n", "bad.rc", 3,
       "unknown control statement 'LTEXTX'"},
      {"1 DIALOG 0,0,1,1\r\nBEGIN\r\n  LTEXT \"a\",1,1,1,1,1\r\n", "bad.rc", 3,
       "the script ends too early"},
      {"\r\n1 BITMAP \"none.bmp\"\r\n", "bad.rc", 2, "cannot find \"none.bmp\""},
      {"1 BITMAP \"text.bmp\"\r\n", "bad.rc", 1, "is not a bitmap"},
      {"#include \"nothere.h\"\r\n", "bad.rc", 1, "cannot find \"nothere.h\""},
      {"#include \"loop.rc\"\r\n", "loop2.rc", 1, "includes itself"},
      {"#include \"inner.rc\"\r\n", "inner.rc", 2, "expected a string"},
      {"#ifdef X\r\n1 BITMAP \"a.bmp\"\r\n", "bad.rc", 3, "#if without #endif"},
      {"1 MENU\r\nBEGIN\r\n MENUITEM \"a\", 1, BOLD\r\nEND\r\n", "bad.rc", 3,
       "unknown menu option 'BOLD'"},
      {"STRINGTABLE\r\nBEGIN\r\n 1 \"a\"\r\n 2\r\nEND\r\n", "bad.rc", 5, "expected a string"},
      {"1 RCDATA\r\nBEGIN 1, 2 END\r\n", "bad.rc", 2, "name a file"},
      {"1 DIALOG 0,0,1,1 BEGIN CONTROL \"a\", 1, 2, 0, 1,1,1,1 END\r\n", "bad.rc", 1,
       "expected the control's class"},
      {"#pragma code_page(932)\r\n", "bad.rc", 1, "code page 932 is not supported"},
      // A second resource of a kind and name would hide the first.
      {"1 MENU BEGIN END\r\n\r\n1 MENU BEGIN END\r\n", "bad.rc", 3,
       "menu 1 is made twice (first at " + dir + "/bad.rc:1)"},
      {"STRINGTABLE BEGIN\r\n IDS_A \"a\"\r\n IDS_A \"b\"\r\nEND\r\n", "bad.rc", 3,
       "string IDS_A is made twice"},
      {"KVB_A SLIDE \"text.bmp\"\r\nkvb_a SLIDE \"text.bmp\"\r\n", "bad.rc", 2,
       "slide \"KVB_A\" is made twice"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    kvtest::writeBytes(dir + "/bad.rc", c.script);
    kvrc::Compiled out = kvrc::compileResourceScript(dir + "/bad.rc", {});
    ASSERT_FALSE(out.ok);
    const std::string where = dir + "/" + c.file + ":" + std::to_string(c.line) + ": error: ";
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the error begins with the expected file and line.
    EXPECT_EQ(out.error.rfind(where, 0), 0u) << out.error;
    EXPECT_NE(out.error.find(c.message), std::string::npos) << out.error;
  }
}

// The compiler as the build runs it: a fault fails with status 1 and the message; a sound
// script gives the source, each statement under its script line, and the files it read.
TEST(ResourceScript, CompilerFailsTheBuildOnAFault) {
  const std::string dir = kvtest::freshDir("kvrc");
  const std::string kvrc = std::string(KV_TEST_BIN_DIR) + "/kvrc";
  kvtest::writeBytes(dir + "/bad.rc", "1 DIALOG 0,0,1,1\r\nBEGIN\r\n  LTEXT \"a\" 1\r\nEND\r\n");
  // The shell sends the program's error output to err.txt. std::system answers a wait status and
  // not the exit code, so WEXITSTATUS has to take the code out of it.
  int status = std::system(
      (kvrc + " " + dir + "/bad.rc -o " + dir + "/bad.cpp 2>" + dir + "/err.txt").c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // The whole output is compared here, so anything else the program prints to its error stream
  // also fails the test.
  EXPECT_EQ(kvtest::readBytes(dir + "/err.txt"),
            dir + "/bad.rc:3: error: expected ',' before '1'\n");

  kvtest::writeBytes(dir + "/ids.h", "#define IDS_A 7\r\n");
  kvtest::writeBytes(dir + "/good.rc",
                     "#include \"ids.h\"\r\nSTRINGTABLE\r\nBEGIN\r\n IDS_A \"a\"\r\nEND\r\n");
  status = std::system(
      (kvrc + " " + dir + "/good.rc -o " + dir + "/good.cpp --depfile " + dir + "/good.d").c_str());
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string source = kvtest::readBytes(dir + "/good.cpp");
  EXPECT_NE(source.find("#line 4 \"" + dir + "/good.rc\"\nt.strings[static_cast<int>(IDS_A)]"),
            std::string::npos);
  const std::string deps = kvtest::readBytes(dir + "/good.d");
  // The included header must be in the dependency file, or a changed id would not lead the build
  // to compile the script again.
  EXPECT_NE(deps.find(dir + "/ids.h"), std::string::npos);
}

}  // namespace
