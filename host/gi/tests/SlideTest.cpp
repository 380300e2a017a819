// Slides: the files as other tools write them (bytes built here by hand), libraries, what a
// slide draws, the fit into a picture, and slides written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DamagedFiles/DamagedFiles.h"

#include "gi/GiResolver.h"
#include "gi/Slide.h"
#include "win/Codepage.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

namespace {

using Kind = kvgi::SlideRecord::Kind;

// Low byte first, as the slide files here store their words: 0x1234 becomes the bytes 34 12. Bits
// above the sixteenth are dropped by the cast.
std::string le16(unsigned v) { return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; }

// A header: identification, type, level, high dots, aspect, fill flag, test number bytes.
std::string header(int level = 2, unsigned highX = 400, unsigned highY = 200,
                   std::string test = "\x34\x12") {
  // The explicit length takes exactly the 13 letters, CR, LF and 0x1a; the NUL that follows is
  // pushed on its own. With the default test bytes the whole header comes to 31 bytes.
  std::string h("AutoCAD Slide\r\n\x1a", 16);
  h.push_back('\0');
  h += 'V';
  h.push_back(static_cast<char>(level));
  h += le16(highX) + le16(highY);
  // The length 4 is needed because the last byte is NUL: built from the bare literal, the string
  // would stop after three bytes and shift everything behind it.
  h += std::string("\x80\x96\x98\x00", 4);  // 10,000,000: aspect 1
  h += le16(0) + test;
  return h;
}
// A vector has no tag of its own: its first word, x0, stands where other records carry theirs, so
// x0 must stay below the tag values. The write test below puts the limit at 32767.
std::string vec(unsigned x0, unsigned y0, unsigned x1, unsigned y1) {
  return le16(x0) + le16(y0) + le16(x1) + le16(y1);
}
// The colour shares the word with the tag, so n must fit in the low byte; 256 would vanish in the
// OR and come out as colour 0.
std::string color(unsigned n) { return le16(0xff00 | n); }
// One vertex of a polygon, six bytes with the tag. Negative coordinates go in as two's complement:
// -5 becomes 0xfffb and -1 becomes 0xffff.
std::string fill(int x, int y) {
  return le16(0xfd00) + le16(static_cast<unsigned>(x) & 0xffff) +
         le16(static_cast<unsigned>(y) & 0xffff);
}
const std::string kEnd = le16(0xfc00);

// Only joins the name to the state folder, so it also serves for references such as
// "perfis(viga_i)" that name no file directly. The tests share the folder, and a name used in two
// of them is the same file.
std::wstring stateFile(const std::wstring& name) {
  return kvwin::fromUtf8(kvwin::stateDir()) + L"/" + name;
}
// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper: the
// calling test is marked failed but runs on.
void writeBytes(const std::wstring& path, const std::string& bytes) {
  ASSERT_TRUE(kvwin::writeFileAtomic(kvwin::hostPath(path), bytes));
}

// A missing end record or a single stray byte after the last whole record is accepted, while a
// record that has begun must be complete: 5 of a vector's 8 bytes, or 4 of a fill's 6, count as
// truncated. The 25-byte header breaks off inside the aspect.
TEST(SlideTest, RefusesWhatIsNotANewFormatSlide) {
  struct Case {
    const char* what;
    std::string bytes;
    int result;
  } cases[] = {
      {"level 1", header(1) + kEnd, kvgi::kSlideNotASlide},
      {"other byte order", header(2, 400, 200, "\x12\x34") + kEnd, kvgi::kSlideNotASlide},
      {"no identification", "AutoCAD Slyde\r\n\x1a" + header().substr(16), kvgi::kSlideNotASlide},
      {"header cut off", header().substr(0, 25), kvgi::kSlideNotASlide},
      {"empty", "", kvgi::kSlideNotASlide},
      {"no end record", header() + vec(1, 2, 3, 4), kvgi::kSlideOk},
      {"last vector cut off", header() + vec(1, 2, 3, 4) + vec(5, 6, 7, 8).substr(0, 5),
       kvgi::kSlideTruncated},
      {"fill cut off", header() + fill(1, 2).substr(0, 4), kvgi::kSlideTruncated},
      {"odd byte after the records", header() + vec(1, 2, 3, 4) + "\x01", kvgi::kSlideOk},
  };
  for (const Case& c : cases) {
    kvgi::Slide slide;
    // A value no header here carries (they say 400), so that a refused or truncated read that
    // touched the caller's slide would show.
    slide.highX = 9;
    EXPECT_EQ(kvgi::readSlideBytes(c.bytes, slide), c.result) << c.what;
    if (c.result != kvgi::kSlideOk) {
      EXPECT_EQ(slide.highX, 9) << c.what << " keeps nothing";
    }
  }
}

TEST(SlideTest, ReadsEveryRecordKindAndStopsAtTheEnd) {
  // In the offset and common-endpoint records the low byte of the first word is already data:
  // 0xfbfe gives -2, followed by 3, 5 and -1, and 0xfe04 gives 4, followed by -4. These bytes are
  // signed.
  const std::string bytes = header() + color(1) + vec(10, 20, 30, 40) + le16(0xfb00 | 0xfe) +
                            std::string("\x03\x05\xff", 3) +                // offset
                            le16(0xfe00 | 0x04) + std::string("\xfc", 1) +  // common
                            le16(0x8123) +                                  // reserved
                            fill(-5, -1) + kEnd + vec(1, 1, 1, 1);
  kvgi::Slide slide;
  ASSERT_EQ(kvgi::readSlideBytes(bytes, slide), kvgi::kSlideOk);
  EXPECT_EQ(slide.highX, 400);
  EXPECT_EQ(slide.highY, 200);
  EXPECT_DOUBLE_EQ(slide.aspect, 1.0);
  // Five records remain: the reserved word is skipped without a trace, and the vector behind the
  // end record is not read.
  const std::vector<kvgi::SlideRecord> expected = {
      {Kind::kColor, {1, 0, 0, 0}},          {Kind::kVector, {10, 20, 30, 40}},
      {Kind::kOffsetVector, {-2, 3, 5, -1}}, {Kind::kCommonEndpoint, {4, -4, 0, 0}},
      {Kind::kFill, {-5, -1, 0, 0}},
  };
  EXPECT_EQ(slide.records, expected);

  // Offsets start at the last vector's from-point; a common endpoint continues from the end
  // of the line drawn before it.
  const std::vector<kvgi::SlideShape> shapes = kvgi::slideShapes(slide);
  // The colour record and the single fill vertex give no shape of their own.
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0].points, (std::vector<kvgi::SlidePoint>{{10, 20}, {30, 40}}));
  // Both ends are relative to (10, 20), the start of the vector before: (10 - 2, 20 + 3) is (8,
  // 23) and (10 + 5, 20 - 1) is (15, 19).
  EXPECT_EQ(shapes[1].points, (std::vector<kvgi::SlidePoint>{{8, 23}, {15, 19}}));
  EXPECT_EQ(shapes[2].points, (std::vector<kvgi::SlidePoint>{{15, 19}, {12, 19}}));
  for (const kvgi::SlideShape& s : shapes) EXPECT_EQ(s.color, 1);
}

TEST(SlideTest, ColoursAndFills) {
  // A fill record with y = -1 opens a polygon and another one closes it; the fill records between
  // them are its vertices. There is no end record, which the reader accepts.
  std::string bytes = header() + vec(0, 0, 1, 1) + color(1) + vec(0, 0, 2, 2) + color(0) +
                      vec(0, 0, 3, 3) + color(7) + fill(0, -1);
  for (int k = 0; k < 12; ++k) bytes += fill(k, k + 1);  // two past the ten a polygon takes
  bytes += fill(0, -1) + vec(9, 9, 8, 8);
  kvgi::Slide slide;
  ASSERT_EQ(kvgi::readSlideBytes(bytes, slide), kvgi::kSlideOk);
  const std::vector<kvgi::SlideShape> shapes = kvgi::slideShapes(slide);
  // Three lines, one polygon made of all the fill records, and the line after it.
  ASSERT_EQ(shapes.size(), 5u);
  EXPECT_EQ(shapes[0].color, 7);  // before any colour record
  EXPECT_EQ(shapes[1].color, 1);
  EXPECT_EQ(shapes[2].color, 1);  // colour 0 keeps it
  Adesk::UInt8 r, g, b;
  kvgi::aciToRgb(shapes[1].color, r, g, b);
  // Compared as ints so that a failure prints numbers instead of characters.
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{255, 0, 0}));
  ASSERT_TRUE(shapes[3].filled);
  EXPECT_EQ(shapes[3].color, 7);
  ASSERT_EQ(shapes[3].points.size(), 10u);
  // The tenth vertex is k = 9, that is (9, 10): vertices beyond ten are dropped, and the first ten
  // are kept.
  EXPECT_EQ(shapes[3].points.back(), (kvgi::SlidePoint{9, 10}));
  // The record after the end record is read as itself.
  EXPECT_FALSE(shapes[4].filled);
  EXPECT_EQ(shapes[4].points, (std::vector<kvgi::SlidePoint>{{9, 9}, {8, 8}}));
}

TEST(SlideTest, FitsTheSlideCentredWithOneScale) {
  kvgi::Slide slide;
  slide.highX = 400;
  slide.highY = 200;
  const kvgi::SlideFit fit = kvgi::fitSlide(slide, 100, 100);
  // The smaller of 100/400 and 100/200, so the whole slide fits. It is then 50 pixels high, which
  // leaves 25 above and 25 below.
  EXPECT_DOUBLE_EQ(fit.scale, 0.25);
  // Slide y grows upwards and pixel y downwards: the bottom edge lands at 75, and the top edge, y
  // = 200, at 25.
  EXPECT_EQ(fit.toPixel({0, 0}), (kvgi::SlidePoint{0, 75}));
  EXPECT_EQ(fit.toPixel({400, 200}), (kvgi::SlidePoint{100, 25}));
  EXPECT_EQ(fit.toPixel({200, 100}), (kvgi::SlidePoint{50, 50}));
  // A picture or a slide without width or height has no usable scale, so callers must check
  // empty() before mapping points.
  EXPECT_TRUE(kvgi::fitSlide(slide, 0, 100).empty());
  slide.highY = 0;
  EXPECT_TRUE(kvgi::fitSlide(slide, 100, 100).empty());
}

TEST(SlideTest, WritesWhatItReadsAndRefusesWhatAFileCannotHold) {
  kvgi::Slide slide;
  slide.highX = 640;
  slide.highY = 480;
  slide.aspect = 4.0 / 3.0;
  // The values sit on the edges of what each record can store: 32767 for the first coordinate of a
  // vector but 65535 for a later one, signed bytes for offsets, signed words for fills. Numbers
  // left out are zero, and the reader must leave them zero too for the comparison below to hold.
  slide.records = {{Kind::kColor, {3}},
                   {Kind::kVector, {32767, 0, 65535, 480}},
                   {Kind::kOffsetVector, {-128, 127, 0, 1}},
                   {Kind::kCommonEndpoint, {-1, 2}},
                   {Kind::kFill, {-32768, -1}},
                   {Kind::kFill, {32767, 5}},
                   {Kind::kFill, {0, -1}}};
  const std::wstring path = stateFile(L"round.sld");
  ASSERT_TRUE(kvgi::writeSlide(path, slide));
  kvgi::Slide back;
  ASSERT_EQ(kvgi::readSlide(path, back), kvgi::kSlideOk);
  EXPECT_EQ(back.highX, 640);
  EXPECT_EQ(back.highY, 480);
  // The aspect is stored as a whole number of ten-millionths, so 4/3 comes back as about 1.3333333
  // and cannot be compared exactly.
  EXPECT_NEAR(back.aspect, 4.0 / 3.0, 1e-7);
  EXPECT_EQ(back.records, slide.records);

  // Each record has one number just outside its range. Written anyway, it would wrap or be taken
  // for another kind of record, so the writer answers no bytes at all.
  const kvgi::SlideRecord bad[] = {{Kind::kVector, {32768, 0, 0, 0}},
                                   {Kind::kVector, {0, -1, 0, 0}},
                                   {Kind::kOffsetVector, {0, 128, 0, 0}},
                                   {Kind::kCommonEndpoint, {-129, 0}},
                                   {Kind::kFill, {0, 32768}},
                                   {Kind::kColor, {256}}};
  for (const kvgi::SlideRecord& r : bad) {
    kvgi::Slide s;
    s.records = {r};
    EXPECT_EQ(kvgi::slideBytes(s), "");
  }
  EXPECT_FALSE(kvgi::writeSlide(L"/no/such/folder/x.sld", slide));
}

TEST(SlideTest, FindsSlidesInALibraryWhateverTheirCase) {
  kvgi::Slide a, b;
  a.highX = b.highX = 10;
  a.highY = b.highY = 10;
  a.records = {{Kind::kVector, {1, 2, 3, 4}}};
  b.records = {{Kind::kColor, {5}}};
  // The slides go in as finished file bytes, each under its own name.
  const std::string library = kvgi::slideLibraryBytes(
      {{L"Cantoneira", kvgi::slideBytes(a)}, {L"VIGA_I", kvgi::slideBytes(b)}});
  ASSERT_FALSE(library.empty());
  writeBytes(stateFile(L"perfis.slb"), library);

  kvgi::Slide read;
  // "library(slide)" names a slide inside library.slb. Case is ignored in the slide name and, as
  // the next reference shows, in the library's file name too.
  ASSERT_EQ(kvgi::readSlide(stateFile(L"perfis(viga_i)"), read), kvgi::kSlideOk);
  EXPECT_EQ(read.records, b.records);
  ASSERT_EQ(kvgi::readSlide(stateFile(L"PERFIS(cantoneira)"), read), kvgi::kSlideOk);
  EXPECT_EQ(read.records, a.records);
  std::vector<std::wstring> names;
  ASSERT_EQ(kvgi::readSlideLibraryNames(stateFile(L"perfis.slb"), names), kvgi::kSlideOk);
  // Names are listed in directory order and in the case they were stored with, although the lookup
  // ignores case.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Cantoneira", L"VIGA_I"}));

  // A directory cut short, a header of something else, a reference with no library name.
  writeBytes(stateFile(L"short.slb"), library.substr(0, 40));
  // The new identification is as long as the 28 bytes it replaces, so the directory and slides
  // stay intact and the refusal rests on the identification alone.
  writeBytes(stateFile(L"other.slb"), "AutoCAD Slide Library 2.0\r\n\x1a" + library.substr(28));
  struct Case {
    std::wstring path;
    int result;
  } cases[] = {
      {stateFile(L"perfis(coluna)"), kvgi::kSlideNotInLibrary},
      {stateFile(L"short(VIGA_I)"), kvgi::kSlideNotInLibrary},
      {stateFile(L"other(VIGA_I)"), kvgi::kSlideNotASlide},
      {stateFile(L"missing(VIGA_I)"), kvgi::kSlideCannotOpen},
      {stateFile(L"perfis)"), kvgi::kSlideCannotOpen},
      {stateFile(L"missing.sld"), kvgi::kSlideCannotOpen},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvgi::readSlide(c.path, read), c.result) << kvwin::toUtf8(c.path);

  // Names a directory cannot hold.
  const std::string s = kvgi::slideBytes(a);
  EXPECT_EQ(kvgi::slideLibraryBytes({{L"", s}}), "");
  EXPECT_EQ(kvgi::slideLibraryBytes({{std::wstring(32, L'x'), s}}), "");
  // Lookup ignores case, so "a" and "A" would be the same entry and one of the two slides could
  // not be reached.
  EXPECT_EQ(kvgi::slideLibraryBytes({{L"a", s}, {L"A", s}}), "");
  EXPECT_EQ(kvgi::slideLibraryBytes({{L"\u4e00", s}}), "");
}

TEST(SlideTest, BundlesSlideFilesUnderTheirNames) {
  kvgi::Slide a;
  a.highX = a.highY = 10;
  a.records = {{Kind::kVector, {1, 2, 3, 4}}};
  ASSERT_TRUE(kvgi::writeSlide(stateFile(L"Chapa.sld"), a));
  writeBytes(stateFile(L"notes.txt"), "not a slide");
  std::wstring error;
  ASSERT_TRUE(kvgi::bundleSlides(stateFile(L"kit.slb"), {stateFile(L"Chapa.sld")}, error));
  kvgi::Slide read;
  ASSERT_EQ(kvgi::readSlide(stateFile(L"kit(CHAPA)"), read), kvgi::kSlideOk);
  EXPECT_EQ(read.records, a.records);

  // One bad input fails the whole bundle, even after a good one, and no library file is left
  // behind.
  EXPECT_FALSE(kvgi::bundleSlides(stateFile(L"bad.slb"),
                                  {stateFile(L"Chapa.sld"), stateFile(L"notes.txt")}, error));
  EXPECT_EQ(error, stateFile(L"notes.txt") + L": not a slide");
  EXPECT_FALSE(kvwin::readFileBytes(kvwin::hostPath(stateFile(L"bad.slb"))));
  // The message is replaced on each failure and tells a file that cannot be read from one that is
  // not a slide.
  EXPECT_FALSE(kvgi::bundleSlides(stateFile(L"bad.slb"), {stateFile(L"gone.sld")}, error));
  EXPECT_EQ(error, stateFile(L"gone.sld") + L": cannot be read");
}

// The damaged forms of a slide file and of a library (cut short, noise, NUL bytes, other
// line ends and encodings, megabytes of text before or after): each is refused with its
// reason, or reads as far as it is whole, and nothing is kept of a refused slide. A library
// is never bundled from a damaged slide, and the library already there stays.
TEST(SlideDamaged, DamagedSlidesAndLibrariesAreRefusedOrReadAsFarAsTheyAreWhole) {
  const std::string good = header() + vec(10, 20, 300, 20) + color(1) + fill(5, -1) + fill(5, 5) +
                           fill(50, 5) + fill(50, 50) + fill(5, -1) + le16(0xfb05) +
                           "\x01\x02\x03" + le16(0xfe10) + "\x20" + kEnd;
  kvgi::Slide whole;
  ASSERT_EQ(kvgi::readSlideBytes(good, whole), kvgi::kSlideOk);
  // One vector, one colour, five fills, one offset vector and one common endpoint; the end record
  // is not counted.
  ASSERT_EQ(whole.records.size(), 9u);
  // The size test must come first: std::equal is given no end for the second range and would run
  // past whole.records if s held more.
  auto isPrefix = [&](const kvgi::Slide& s) {
    return s.records.size() <= whole.records.size() &&
           std::equal(s.records.begin(), s.records.end(), whole.records.begin());
  };
  writeBytes(stateFile(L"kit.slb"), kvgi::slideLibraryBytes({{L"A", good}, {L"B", good}}));
  // Kept to compare the library with after a refused bundle, and to put it back after a successful
  // one.
  const std::string kit = *kvwin::readFileBytes(kvwin::hostPath(stateFile(L"kit.slb")));

  for (const kvdamage::Form& form : kvdamage::damagedForms(good)) {
    SCOPED_TRACE(form.name);
    writeBytes(stateFile(L"damaged.sld"), form.bytes);
    kvgi::Slide read;
    read.highX = 9;
    const int result = kvgi::readSlide(stateFile(L"damaged.sld"), read);
    if (form.name == "long line last") {
      EXPECT_EQ(result, kvgi::kSlideOk);  // the text follows the end record
      EXPECT_EQ(read.records, whole.records);
    } else if (form.name == "truncated") {
      // A cut that falls between two records reads as a shorter, valid slide; one inside a record
      // is reported as truncated.
      EXPECT_TRUE(result == kvgi::kSlideTruncated || (result == kvgi::kSlideOk && isPrefix(read)))
          << result;
    } else {
      // The identification holds CR LF, so other line ends and encodings are not slides.
      EXPECT_EQ(result, kvgi::kSlideNotASlide);
    }
    if (result != kvgi::kSlideOk) {
      EXPECT_EQ(read.highX, 9);
    }

    std::wstring error;
    // Bundling must agree with reading: a slide that reads as truncated is refused too, with the
    // same message as a file that is no slide.
    EXPECT_EQ(kvgi::bundleSlides(stateFile(L"kit.slb"), {stateFile(L"damaged.sld")}, error),
              result == kvgi::kSlideOk);
    if (result != kvgi::kSlideOk) {
      EXPECT_EQ(error, stateFile(L"damaged.sld") + L": not a slide");
      EXPECT_EQ(*kvwin::readFileBytes(kvwin::hostPath(stateFile(L"kit.slb"))), kit);
    }
    // A bundle that succeeded has replaced the library, so it is restored before the next form.
    writeBytes(stateFile(L"kit.slb"), kit);
  }

  for (const kvdamage::Form& form : kvdamage::damagedForms(kit)) {
    SCOPED_TRACE("library " + form.name);
    writeBytes(stateFile(L"damaged.slb"), form.bytes);
    // Filled beforehand so that a refused listing can be seen to leave the caller's names alone.
    std::vector<std::wstring> names{L"x"};
    const int listed = kvgi::readSlideLibraryNames(stateFile(L"damaged.slb"), names);
    kvgi::Slide read;
    // Asks for the second slide, whose bytes a cut reaches before those of the first.
    const int result = kvgi::readSlide(stateFile(L"damaged(b)"), read);
    if (form.name == "long line last") {
      EXPECT_EQ(listed, kvgi::kSlideOk);
      EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"B"}));
      EXPECT_EQ(result, kvgi::kSlideOk);
      EXPECT_EQ(read.records, whole.records);
    } else if (form.name == "truncated") {
      // The directory is whole; the second slide lies beyond the cut or is cut itself.
      EXPECT_EQ(listed, kvgi::kSlideOk);
      EXPECT_TRUE(result == kvgi::kSlideNotASlide || result == kvgi::kSlideTruncated ||
                  (result == kvgi::kSlideOk && isPrefix(read)))
          << result;
    } else {
      EXPECT_EQ(listed, kvgi::kSlideNotASlide);
      EXPECT_EQ(names, (std::vector<std::wstring>{L"x"}));
      EXPECT_EQ(result, kvgi::kSlideNotASlide);
    }
  }
}

}  // namespace
