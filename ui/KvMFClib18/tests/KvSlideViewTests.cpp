/*
 * Builds slide files and slide libraries byte by byte and checks what KvAcSlide reads from them
 * and what the slide view shows. Most tests take one path: builder helpers give bytes, the fixture
 * writes them to disk, the reader or LoadSlide takes the path, and the result code, the bitmap or
 * the painted pixels are compared. Pixel checks need UpdateWindow before them, because they look
 * at the window and not at the bitmap. Other tests send mouse messages or scripted dialog clicks
 * and count the steps, or load slides from the module's resources and from a library on disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../src/KvAcSlide.h"
#include "DamagedFiles/DamagedFiles.h"
#include "KvMFClib18/KvSlideView.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Prompts.h"
#include "win/Codepage.h"
#include "win/Paths.h"

namespace {

// Slide bytes written by hand: header, then records.
struct Bytes {
  std::string b;
  // The comma makes each call return the object itself, so that calls chain. Only the low eight
  // bits are kept, which lets negative values through.
  Bytes& u8(int v) { return b += static_cast<char>(v & 0xFF), *this; }
  // Low byte first: 400 (0x0190) becomes 90 01, and -1 becomes FF FF.
  Bytes& u16(int v) { return u8(v).u8(v >> 8); }
  Bytes& u32(std::uint32_t v) {
    return u16(static_cast<int>(v & 0xFFFF)).u16(static_cast<int>(v >> 16));
  }
  Bytes& text(const std::string& s) { return b += s, *this; }
};

// Gives a header of 31 bytes: 17 of identification with its closing zero, then type, level, the
// two sizes, the aspect ratio, one more word and two test bytes. The defaults form a header the
// reader accepts, and a test spoils one argument at a time. The length 16 is passed explicitly,
// and the zero is added apart so that a case can put another byte there.
Bytes header(int highX, int highY, int level = 2, int testLow = 0x34, int testHigh = 0x12,
             const std::string& id = std::string("AutoCAD Slide\r\n\x1a", 16) + '\0') {
  Bytes h;
  // The ratio is stored as a whole number: 13333333 is read back as 1.3333333, so the factor is
  // ten million.
  h.text(id).u8('V').u8(level).u16(highX).u16(highY).u32(13333333).u16(0);
  h.u8(testLow).u8(testHigh);
  return h;
}
Bytes& vec(Bytes& b, int fx, int fy, int tx, int ty) { return b.u16(fx).u16(fy).u16(tx).u16(ty); }
// The marker is the high byte of a little-endian word, as in fill and eof, so the colour number
// goes first.
Bytes& colour(Bytes& b, int c) { return b.u8(c).u8(0xFF); }
// Each corner is a record of its own. A record whose y is negative as a 16-bit number opens or
// closes the polygon, and its x carries a count instead of a position.
Bytes& fill(Bytes& b, int x, int y) { return b.u16(0xFD00).u16(x).u16(y); }
Bytes& eof(Bytes& b) { return b.u16(0xFC00); }

// Lays out 32 bytes of identification, one 36-byte entry per slide (name padded with zeros to 32,
// then the offset), an entry of zeros that ends the directory, and the slides. A name may have at
// most 32 characters, or the padding length wraps around.
std::string library(const std::vector<std::pair<std::string, std::string>>& slides) {
  Bytes lib;
  lib.text(std::string("AutoCAD Slide Library 1.0\r\n\x1a") + std::string(4, '\0'));
  // Offsets count from the start of the library, and the +1 is the closing entry: with two slides
  // the first one starts at 32 + 36 * 3 = 140.
  std::uint32_t at = 32 + 36 * static_cast<std::uint32_t>(slides.size() + 1);
  for (const auto& [name, bytes] : slides) {
    lib.text(name + std::string(32 - name.size(), '\0')).u32(at);
    at += static_cast<std::uint32_t>(bytes.size());
  }
  lib.text(std::string(36, '\0'));
  for (const auto& s : slides) lib.text(s.second);
  return lib.b;
}

// Gives each test an empty-handed start: the directory is made before it and removed with all its
// files after it.
class Files : public ::testing::Test {
 protected:
  std::filesystem::path dir = std::filesystem::path(kvwin::stateDir()) / "slides";
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::wstring write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is handed out. Writing a name again replaces the earlier contents.
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).wstring();
  }
};

TEST_F(Files, RefusedSlidesAndLibraryLookups) {
  Bytes good = header(100, 100);
  vec(good, 1, 2, 3, 4);
  Bytes lastVectorCut = header(100, 100);
  lastVectorCut.u16(5).u16(6).u16(7);  // two data bytes missing
  Bytes noEnd = good;
  Bytes reserved = header(100, 100);
  reserved.u16(0x8000);
  colour(reserved, 3);
  eof(reserved);
  vec(reserved, 9, 9, 9, 9);  // after the end: not read
  struct Case {
    const char* what;
    std::string bytes;
    int result;
    std::size_t components;
  } cases[] = {
      {"level 1", header(100, 100, 1).b, KvAcSlide::kNotASlide, 0},
      {"other byte order", header(100, 100, 2, 0x12, 0x34).b, KvAcSlide::kNotASlide, 0},
      {"wrong identification",
       header(100, 100, 2, 0x34, 0x12, std::string("AutoCAD Slide\r\n\x1a", 16) + 'x').b,
       KvAcSlide::kNotASlide, 0},
      {"cut inside the header", header(100, 100).b.substr(0, 25), KvAcSlide::kNotASlide, 0},
      {"last vector without its data", lastVectorCut.b, KvAcSlide::kTruncated, 0},
      {"no end record", noEnd.b, KvAcSlide::kOk, 1},
      {"reserved records skipped, reading stops at the end", reserved.b, KvAcSlide::kOk, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KvAcSlide s;
    EXPECT_EQ(s.read(write("one.sld", c.bytes).c_str()), c.result);
    EXPECT_EQ(s.components.size(), c.components);
  }

  Bytes small = header(400, 200);
  eof(small);
  const std::wstring lib = write("Lib.slb", library({{"pvi_secao", small.b}, {"other", good.b}}));
  // A slide in a library is addressed as the library's path without ".slb", followed by the
  // slide's name in parentheses.
  const std::wstring stem = lib.substr(0, lib.size() - 4);
  KvAcSlide s;
  // The entry is stored as "pvi_secao", so this also shows that case does not matter in the
  // lookup.
  EXPECT_EQ(s.read((stem + L"(PVI_Secao)").c_str()), KvAcSlide::kOk);
  EXPECT_EQ(s.highX, 400);
  EXPECT_EQ(s.highY, 200);
  EXPECT_NEAR(s.aspect, 1.3333333, 1e-9);
  EXPECT_EQ(s.read((stem + L"(other)").c_str()), KvAcSlide::kOk);
  EXPECT_EQ(s.components.size(), 1u);
  EXPECT_EQ(s.read((stem + L"(missing)").c_str()), KvAcSlide::kNotInLibrary);
  EXPECT_EQ(s.read((dir / L"none(x)").wstring().c_str()), KvAcSlide::kCannotOpen);
  // Without an opening parenthesis there is no library part, and the text fails like a file that
  // does not exist.
  EXPECT_EQ(s.read(L"x)"), KvAcSlide::kCannotOpen);
  EXPECT_EQ(s.read((dir / L"none.sld").wstring().c_str()), KvAcSlide::kCannotOpen);

  // A directory that runs past the end, or an offset past it, is refused.
  std::string cut = library({{"a", good.b}}).substr(0, 50);
  write("cut.slb", cut);
  // The 50 bytes end 18 bytes into the first entry, so no whole entry is left to match.
  EXPECT_EQ(s.read((dir / L"cut(a)").wstring().c_str()), KvAcSlide::kNotInLibrary);
  std::string far = library({{"a", good.b}});
  // This is the highest byte of the first entry's offset: 32 bytes of identification, 32 of name,
  // then the fourth offset byte. The offset goes from 104 to 0x7F000068, far behind the end.
  far[32 + 32 + 3] = '\x7f';
  write("far.slb", far);
  EXPECT_EQ(s.read((dir / L"far(a)").wstring().c_str()), KvAcSlide::kNotASlide);
  std::string notLib = library({{"a", good.b}});
  // Byte 30 is one of the four zeros after the identification text, so those zeros have to match
  // too.
  notLib[30] = 'x';
  write("notlib.slb", notLib);
  EXPECT_EQ(s.read((dir / L"notlib(a)").wstring().c_str()), KvAcSlide::kNotASlide);
}

// A view that shows its bitmap to the test.
class View : public KvSlideViewButton {
 public:
  int nexts = 0, prevs = 0;
  void next() override { ++nexts; }
  void prev() override { ++prevs; }
  HBITMAP bitmap() const { return m_bitmap ? static_cast<HBITMAP>(*m_bitmap) : nullptr; }
  // Reads the window's surface, row by row from the top left. A point beyond the right or bottom
  // edge gives CLR_INVALID, which differs from every colour the tests expect.
  COLORREF at(int x, int y) const {
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    if (!kvwin::bitmapPixels(kvwin::windowSurface(m_hWnd), w, h, px) || x >= w || y >= h)
      return CLR_INVALID;
    return px[static_cast<std::size_t>(y * w + x)];
  }
};

// A failed ASSERT_TRUE leaves only this helper; the calling test is marked as failed but runs on.
void create(View& v, int w, int h) {
  ASSERT_TRUE(v.CreateEx(0, L"Static", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, w, h), nullptr, 0));
}

constexpr COLORREF kSlideBlack = RGB(0, 0, 0), kSlideWhite = RGB(255, 255, 255),
                   kSlideRed = RGB(255, 0, 0);

// The scale is the smaller of 100/400 and 100/200. Slide y grows upwards, so y 0 lands on row 75
// and y 199 on row 25, while x 399 lands on column 99. The first vector comes before any colour
// record and is expected in white.
TEST_F(Files, DrawnFittedCentredAndColoured) {
  Bytes b = header(400, 200);
  vec(b, 0, 0, 399, 199);  // corner to corner
  colour(b, 1);
  vec(b, 200, 100, 201, 100);
  colour(b, 0);  // keeps red
  vec(b, 0, 199, 1, 199);
  colour(b, 7);
  vec(b, 399, 0, 398, 0);
  View v;
  create(v, 100, 100);
  ASSERT_EQ(v.LoadSlide(write("d.sld", b.b).c_str()), 1);
  v.UpdateWindow();
  // Scale 0.25, and the 50 pixels of height sit in the middle: rows 25 to 75.
  EXPECT_EQ(v.at(0, 75), kSlideWhite);
  EXPECT_EQ(v.at(99, 25), kSlideWhite);
  // Both ends of this vector scale to the same pixel, so even a line without length must leave a
  // dot, here over the white diagonal.
  EXPECT_EQ(v.at(50, 50), kSlideRed);
  EXPECT_EQ(v.at(0, 25), kSlideRed);
  EXPECT_EQ(v.at(99, 75), kSlideWhite);
  for (int x = 0; x < 100; ++x) {
    EXPECT_EQ(v.at(x, 24), kSlideBlack);
    EXPECT_EQ(v.at(x, 76), kSlideBlack);
  }

  // A refused slide keeps the picture.
  HBITMAP before = v.bitmap();
  EXPECT_EQ(v.LoadSlide(write("bad.sld", header(400, 200, 1).b).c_str()), 0);
  EXPECT_EQ(v.bitmap(), before);
}

TEST_F(Files, TenVertexFillIsOneDecagon) {
  Bytes b = header(100, 100);
  fill(b, 10, -1);
  const int xs[] = {50, 80, 95, 95, 80, 50, 20, 5, 5, 20};
  const int ys[] = {95, 85, 65, 35, 15, 5, 15, 35, 65, 85};
  for (int k = 0; k < 10; ++k) fill(b, xs[k], ys[k]);
  fill(b, 10, -1);
  vec(b, 0, 0, 10, 0);  // read normally after the end record
  View v;
  create(v, 100, 100);
  ASSERT_EQ(v.LoadSlide(write("f.sld", b.b).c_str()), 1);
  const std::vector<std::wstring> drawn = kvwin::bitmapDrawing(v.bitmap());
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), L"Polygon 10"), 1);
  // Together with the count above, this rules out a fill split into several smaller polygons.
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                          [](const std::wstring& s) { return s.rfind(L"Polygon", 0) == 0; }),
            1);
  // Slide and view have the same size, so the scale is 1 and only y is turned over: y 0 becomes
  // 100.
  EXPECT_EQ(drawn.back(), L"LineTo 10,100");
  v.UpdateWindow();
  EXPECT_EQ(v.at(50, 50), kSlideWhite);  // filled inside
  EXPECT_EQ(v.at(2, 2), kSlideBlack);
}

TEST(KvSlideViewButton, ClicksInsideStepAndOutsideDoNothing) {
  View v;
  create(v, 100, 100);
  v.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  EXPECT_EQ(::GetCapture(), v.m_hWnd);
  // A release outside the view steps nothing but must still give the capture back.
  v.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 10));
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(v.nexts, 0);
  v.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));  // no press before it
  EXPECT_EQ(v.nexts, 0);
  // The double-click message stands in for a press, so the release after it counts as one step.
  v.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
  v.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  EXPECT_EQ(v.nexts, 1);
  v.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(99, 99));
  v.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(99, 99));
  EXPECT_EQ(v.prevs, 1);
  EXPECT_EQ(v.nexts, 1);
}

class SlideDialog : public CDialog {
 public:
  SlideDialog() : CDialog(300) {}
  View view;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The control exists only once the dialog has been created, so the view is attached here and
    // not in the constructor.
    view.SubclassDlgItem(301, this);
    return TRUE;
  }
};

TEST(KvSlideViewButton, ScriptedClicks) {
  kved::resetDialogSession();
  kved::clearInput();
  for (const wchar_t* l : {L"{dialog click 301}", L"{dialog click 301 right}",
                           L"{dialog click 301 right double}", L"{dialog ok}"})
    kved::pushInput(l);
  SlideDialog d;
  ASSERT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(d.view.nexts, 1);
  EXPECT_EQ(d.view.prevs, 3);  // a double click presses the button twice
}

TEST(KvSlideViewCtrl, SlideOfAModulesResources) {
  View v;
  create(v, 40, 30);
  HINSTANCE self = ::AfxGetInstanceHandle();
  EXPECT_EQ(v.LoadSlide(self, L"PVI", L"SLIDE"), 1);
  EXPECT_NE(v.bitmap(), nullptr);
  EXPECT_EQ(v.LoadSlide(self, L"NONE", L"SLIDE"), 0);
  KvAcSlide s;
  // LoadSlide answers only 0 or 1; the reader itself tells why a slide was refused.
  EXPECT_EQ(s.read(self, L"NONE", L"SLIDE"), KvAcSlide::kNoResource);
  EXPECT_EQ(s.read(self, L"PVI", L"SLIDE"), KvAcSlide::kOk);
  EXPECT_EQ(s.highX, 400);
}

TEST(KvSlideViewCtrl, LibrarySlidesArePictured) {
  const std::filesystem::path out = std::filesystem::path(kvwin::stateDir()) / "pictures";
  std::filesystem::create_directories(out);
  for (const wchar_t* name : {L"pvi_secao", L"prf_invalid"}) {
    SCOPED_TRACE(kvwin::toUtf8(name));
    View v;
    create(v, 200, 150);
    // The empty wide literal in front makes the joined path literal wide as well.
    const std::wstring path = std::wstring(L"" KV_TEST_ROOT) + L"\\Support\\rezuvid(" + name + L")";
    ASSERT_EQ(v.LoadSlide(path.c_str()), 1);
    v.UpdateWindow();
    const std::string png = kvmfc::windowPngBytes(v.m_hWnd);
    ASSERT_EQ(png.substr(0, 4), "\x89PNG");
    // The pictures stay on disk after the test, unlike the files of the fixture.
    std::ofstream(out / ("slide-" + kvwin::toUtf8(name) + ".png"), std::ios::binary) << png;
    int lit = 0;
    // The bounds must match the size given to create(): outside the window at() returns
    // CLR_INVALID, which would count as lit.
    for (int y = 0; y < 150; y += 2)
      for (int x = 0; x < 200; x += 2) lit += v.at(x, y) != kSlideBlack;
    EXPECT_GT(lit, 0);
  }
}

// Slide files and libraries in every damaged form, through the slide reader and the view:
// each is refused with its reason, or reads as far as it is whole; a refused one keeps
// nothing, and the view keeps the picture it showed.
TEST_F(Files, DamagedSlidesAndLibrariesLeaveTheViewAsItWas) {
  Bytes good = header(400, 200);
  vec(good, 0, 0, 399, 199);
  colour(good, 1);
  fill(good, 5, 0x8000);
  fill(fill(fill(good, 5, 5), 50, 5), 50, 50);
  fill(good, 5, 0x8000);
  eof(good);
  KvAcSlide whole;
  ASSERT_EQ(whole.read(reinterpret_cast<const std::uint8_t*>(good.b.data()), good.b.size()),
            KvAcSlide::kOk);
  const std::string kit = library({{"a", good.b}, {"b", good.b}});
  View v;
  create(v, 80, 40);
  ASSERT_EQ(v.LoadSlide(write("good.sld", good.b).c_str()), 1);
  const HBITMAP shown = v.bitmap();

  for (const bool inLibrary : {false, true}) {
    for (const kvdamage::Form& form : kvdamage::damagedForms(inLibrary ? kit : good.b)) {
      SCOPED_TRACE(std::string(inLibrary ? "library " : "slide ") + form.name);
      const std::wstring file = write(inLibrary ? "damaged.slb" : "damaged.sld", form.bytes);
      const std::wstring path = inLibrary ? file.substr(0, file.size() - 4) + L"(B)" : file;
      KvAcSlide s;
      // A marker unlike the slide's own 400, to show below that a refused read leaves the object's
      // size alone.
      s.highX = 9;
      const int result = s.read(path.c_str());
      if (form.name == "long line last") {
        EXPECT_EQ(result, KvAcSlide::kOk);  // the text follows the end record
        EXPECT_EQ(s.components.size(), whole.components.size());
      } else if (form.name == "truncated") {
        // The result depends on where the cut falls: in the header, within a record, or between
        // two records. The last reads well but may have fewer components, since the end record is
        // not required.
        EXPECT_TRUE(result == KvAcSlide::kTruncated || result == KvAcSlide::kNotASlide ||
                    (result == KvAcSlide::kOk && s.components.size() <= whole.components.size()))
            << result;
      } else {
        EXPECT_EQ(result, KvAcSlide::kNotASlide);
      }
      if (result != KvAcSlide::kOk) {
        EXPECT_EQ(s.highX, 9);
        EXPECT_EQ(v.LoadSlide(path.c_str()), 0);
        // The same handle means that no new bitmap took the old one's place.
        EXPECT_EQ(v.bitmap(), shown);
      }
    }
  }
}

}  // namespace
