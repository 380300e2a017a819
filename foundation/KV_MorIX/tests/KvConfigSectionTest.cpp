/*
 * Tests loading, saving and editing one named section of a text settings file. The file tests
 * write exact bytes into a scratch folder, run Load, Save or OverWrite, and compare either the
 * variables in memory or the bytes on disk, so line ends and encoding count too. The last test
 * needs no file and covers access to variables by name and by index.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KV_MorIX/KvConfigSection.h"
#include "TestFiles.h"

namespace {

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

// Turns the two parallel lists into one value that compares in a single check, so order, names and
// values are tested together. Entry i of one list belongs to entry i of the other.
Pairs pairs(const KvConfigSection& section) {
  Pairs out;
  for (unsigned long i = 0; i < section.length(); ++i)
    out.emplace_back(static_cast<const wchar_t*>(section.varNamesList()[i]),
                     static_cast<const wchar_t*>(section.varValuesList()[i]));
  return out;
}

// GoogleTest builds a new fixture for each test. folder must stay the first member, because the
// other two are initialised from it: file is the path for the test helpers, path the same file as
// the class takes it.
class KvConfigSectionFiles : public ::testing::Test {
 protected:
  kvtest::ScratchFolder folder;
  std::string file = folder.host("settings.cfg");
  std::wstring path = folder.wide("settings.cfg");
};

// Fixes the line rules: text after the header's bracket is ignored, leading = signs and a leading
// tab are dropped, but a leading blank stays in the name. A line without = gives an empty value, a
// repeated name keeps its first place with the last value, and the empty line ends the section
// before after=1.
TEST_F(KvConfigSectionFiles, LoadsTheLinesOfItsSectionOnly) {
  kvtest::writeBytes(file,
                     "free text\r\n"
                     "[Other]\r\n"
                     "x=0\r\n"
                     "\r\n"
                     "[Sec] ; a comment\r\n"
                     "a=b=c\r\n"
                     "==n=1\r\n"
                     "\tt=tab\r\n"
                     " s=blank\r\n"
                     "noequal\r\n"
                     "a=again\r\n"
                     "\r\n"
                     "after=1\r\n");
  KvConfigSection section(L"Sec");
  EXPECT_EQ(section.Load(path.c_str()), 1);
  EXPECT_EQ(
      pairs(section),
      (Pairs{
          {L"a", L"again"}, {L"n", L"1"}, {L"t", L"tab"}, {L" s", L"blank"}, {L"noequal", L""}}));
}

// The tab before the second header must not hide it.
TEST_F(KvConfigSectionFiles, TheSectionEndsAtTheNextHeader) {
  kvtest::writeBytes(file, "[Sec]\na=1\n\t[Next]\nb=2\n");  // LF alone is a line end too
  KvConfigSection section(L"Sec");
  EXPECT_EQ(section.Load(path.c_str()), 1);
  EXPECT_EQ(pairs(section), (Pairs{{L"a", L"1"}}));
}

// The second argument of Load replaces the section's own name for the search. Loading adds to the
// variables already set, and both a missing section and a missing file answer 0.
TEST_F(KvConfigSectionFiles, LoadMatchesTheHeaderWithCaseAndKeepsWhatTheFileLacks) {
  kvtest::writeBytes(file, "[sec]\r\na=1\r\n");
  KvConfigSection section(L"Sec");
  section.setVar(L"kept", L"k");
  EXPECT_EQ(section.Load(path.c_str()), 0);
  EXPECT_EQ(section.Load(path.c_str(), L"sec"), 1);
  EXPECT_EQ(pairs(section), (Pairs{{L"kept", L"k"}, {L"a", L"1"}}));
  EXPECT_EQ(section.Load(folder.wide("missing.cfg").c_str()), 0);
}

// The variable behind the long line shows that reading resumes at the right place.
TEST_F(KvConfigSectionFiles, AVeryLongLineIsOneVariable) {
  std::string value(3000, 'v');
  kvtest::writeBytes(file, "[Sec]\r\nlong=" + value + "\r\nnext=1\r\n");
  KvConfigSection section(L"Sec");
  ASSERT_EQ(section.Load(path.c_str()), 1);
  ASSERT_EQ(section.length(), 2u);
  EXPECT_EQ(section.getVar(L"long").length(), 3000u);
  EXPECT_EQ(std::wstring(section.getVar(L"next")), L"1");
}

// A section is written as header, variables and one empty line, even when it has no variables. The
// second Save leaves no trace of the first, so Save replaces the whole file.
TEST_F(KvConfigSectionFiles, SaveWritesCodePage1252WithCrLfAndReadsItBack) {
  KvConfigSection empty(L"Empty");
  EXPECT_EQ(empty.Save(path.c_str()), 1);
  EXPECT_EQ(kvtest::readBytes(file), "[Empty]\r\n\r\n");

  KvConfigSection section(L"Seção");
  section.setVar(L"preço", L"€ 5,50");
  section.setVar(L"n", L"1");
  EXPECT_EQ(section.Save(path.c_str()), 1);
  // In code page 1252 the accented letters and the euro sign take one byte each, the latter 0x80.
  EXPECT_EQ(kvtest::readBytes(file), "[Se\xe7\xe3o]\r\npre\xe7o=\x80 5,50\r\nn=1\r\n\r\n");

  KvConfigSection back(L"Seção");
  EXPECT_EQ(back.Load(path.c_str()), 1);
  EXPECT_EQ(pairs(back), pairs(section));

  EXPECT_EQ(section.Save(folder.wide("no\\such\\folder.cfg").c_str()), 0);
}

// OverWrite finds [b] for a section named B, ignoring case where Load does not, and writes the
// header in the section's own spelling. The old variables are dropped, not merged. The blanks
// after c=3 and the trailer check that other lines are copied unaltered.
TEST_F(KvConfigSectionFiles, OverWriteReplacesTheMiddleSectionAndKeepsTheRestByteForByte) {
  const std::string before = "; head\r\n[A]\r\na=1\r\n\r\n";
  const std::string after = "[C]\r\nc=3 \t\r\n\r\ntrailer";
  kvtest::writeBytes(file, before + "[b]\r\nold=1\r\ngone=2\r\n\r\n" + after + "\r\n");
  KvConfigSection section(L"B");
  section.setVar(L"new", L"x");
  EXPECT_EQ(section.OverWrite(path.c_str()), 1);
  EXPECT_EQ(kvtest::readBytes(file), before + "[B]\r\nnew=x\r\n\r\n" + after + "\r\n");
  // No helper file may stay behind after success.
  EXPECT_FALSE(kvtest::exists(file + ".kvtmp"));
  EXPECT_FALSE(kvtest::exists(file + ".kvbak"));

  // A body that runs straight into the next header leaves that header in place.
  kvtest::writeBytes(file, "[B]\r\nold=1\r\n  [C]\r\nc=3\r\n");
  EXPECT_EQ(section.OverWrite(path.c_str()), 1);
  EXPECT_EQ(kvtest::readBytes(file), "[B]\r\nnew=x\r\n\r\n  [C]\r\nc=3\r\n");
}

// A file that lacks the section gets it at the end. An empty file counts as existing and answers
// 1, unlike the missing file tested further down.
TEST_F(KvConfigSectionFiles, OverWriteAppendsOnANewLine) {
  KvConfigSection section(L"S");
  section.setVar(L"v", L"1");
  // The last line has no line end: the header must not be glued to it.
  kvtest::writeBytes(file, "[A]\r\na=1");
  EXPECT_EQ(section.OverWrite(path.c_str()), 1);
  EXPECT_EQ(kvtest::readBytes(file), "[A]\r\na=1\r\n[S]\r\nv=1\r\n\r\n");

  kvtest::writeBytes(file, "");
  EXPECT_EQ(section.OverWrite(path.c_str()), 1);
  EXPECT_EQ(kvtest::readBytes(file), "[S]\r\nv=1\r\n\r\n");
}

TEST_F(KvConfigSectionFiles, OverWriteKeepsLongLinesOfOtherSectionsWhole) {
  std::string value(2500, 'w');
  kvtest::writeBytes(file, "[A]\r\nlong=" + value + "\r\n\r\n[B]\r\nb=1\r\n\r\n");
  KvConfigSection section(L"B");
  section.setVar(L"b", L"2");
  EXPECT_EQ(section.OverWrite(path.c_str()), 1);
  EXPECT_EQ(kvtest::readBytes(file), "[A]\r\nlong=" + value + "\r\n\r\n[B]\r\nb=2\r\n\r\n");
}

// Here 0 does not mean that nothing was written: the file is there afterwards, complete.
TEST_F(KvConfigSectionFiles, OverWriteOfAMissingFileCreatesItAndAnswersZero) {
  KvConfigSection section(L"S");
  section.setVar(L"v", L"1");
  EXPECT_EQ(section.OverWrite(path.c_str()), 0);
  EXPECT_EQ(kvtest::readBytes(file), "[S]\r\nv=1\r\n\r\n");
}

// Both failures must answer 0 and leave the original bytes in place.
TEST_F(KvConfigSectionFiles, AFailedOverWriteLeavesTheFileAsItWas) {
  const std::string original = "[A]\r\na=1\r\n\r\n[S]\r\nv=old\r\n\r\n";
  kvtest::writeBytes(file, original);

  // A value the code page cannot hold makes the write fail half-way.
  KvConfigSection section(L"S");
  // This Chinese character has no place in code page 1252.
  section.setVar(L"v", L"\u4e2d");
  EXPECT_EQ(section.OverWrite(path.c_str()), 0);
  EXPECT_EQ(kvtest::readBytes(file), original);
  EXPECT_FALSE(kvtest::exists(file + ".kvtmp"));

  // The new file cannot even be started.
  std::filesystem::create_directories(file + ".kvtmp");
  section.setVar(L"v", L"new");
  EXPECT_EQ(section.OverWrite(path.c_str()), 0);
  EXPECT_EQ(kvtest::readBytes(file), original);
}

// Enough names to grow the index many times over, names that begin other names, and
// repeats far apart: each name keeps its first place and its last value.
TEST_F(KvConfigSectionFiles, ALongSectionKeepsEachNameOnceAtItsFirstPlace) {
  const int count = 5000;
  std::string text = "[Sec]\r\n";
  for (int i = 0; i < count; ++i)
    text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  // Each seventh name, from k0 on, comes a second time after all the others, so the file has 5715
  // variable lines but the section must hold 5000 entries.
  for (int i = 0; i < count; i += 7) text += "k" + std::to_string(i) + "=again\r\n";
  kvtest::writeBytes(file, text + "\r\n");
  KvConfigSection section(L"Sec");
  ASSERT_EQ(section.Load(path.c_str()), 1);
  ASSERT_EQ(section.length(), static_cast<unsigned long>(count));
  for (int i = 0; i < count; ++i) {
    const KvString name((L"k" + std::to_wstring(i)).c_str());
    unsigned long at = 0;
    ASSERT_EQ(section.findVar(name, at), 1) << i;
    EXPECT_EQ(at, static_cast<unsigned long>(i));
    EXPECT_EQ(std::wstring(section.getVar(name)), i % 7 ? std::to_wstring(i) : L"again");
  }
  unsigned long at = 0;
  // k begins many stored names and k50000 extends k5000, so a look-up that compared only part of a
  // name would fail here.
  EXPECT_EQ(section.findVar(KvString(L"k"), at), 0);
  EXPECT_EQ(section.findVar(KvString(L"k50000"), at), 0);

  // Removing moves the entries after it: look-ups follow.
  EXPECT_EQ(section.RemoveVar(KvString(L"k0")), 1);
  EXPECT_EQ(section.findVar(KvString(L"k4999"), at), 1);
  // k4999 stood at 4999 and moves down by one to 4998.
  EXPECT_EQ(at, static_cast<unsigned long>(count - 2));
  // Answer 0 means the name was new: the removed k0 does not return to its old place but goes to
  // the end, at 4999.
  EXPECT_EQ(section.setVar(L"k0", L"back"), 0);
  EXPECT_EQ(section.findVar(KvString(L"k0"), at), 1);
  EXPECT_EQ(at, static_cast<unsigned long>(count - 1));
}

// The lines are read in batches: a section that ends on either side of a batch's end, by a
// header or by the end of the file, loads its lines only, and a repeat within a batch and
// across one finds the first entry.
TEST_F(KvConfigSectionFiles, ASectionEndsWhereverItsLastLineFalls) {
  // The counts lie around multiples of 256, and the repeated k0 adds one more line, so 255 names
  // make 256 lines. The smallest count is 2 because the check of the last name expects its own
  // number, which k0 no longer holds.
  for (const int count : {2, 255, 256, 257, 512, 513}) {
    for (const bool header : {true, false}) {
      std::string text = "[Sec]\r\n";
      for (int i = 0; i < count; ++i)
        text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
      text += "k0=last\r\n";
      if (header) text += "[Next]\r\nafter=1\r\n";
      kvtest::writeBytes(file, text);
      KvConfigSection section(L"Sec");
      ASSERT_EQ(section.Load(path.c_str()), 1) << count;
      EXPECT_EQ(section.length(), static_cast<unsigned long>(count)) << count;
      EXPECT_EQ(std::wstring(section.getVar(KvString(L"k0"))), L"last") << count;
      EXPECT_EQ(std::wstring(section.getVar(KvString((L"k" + std::to_wstring(count - 1)).c_str()))),
                std::to_wstring(count - 1))
          << count;
      unsigned long at = 0;
      // Matters for the files with a second header; in the others the name does not occur.
      EXPECT_EQ(section.findVar(KvString(L"after"), at), 0) << count;
    }
  }
}

TEST(KvConfigSection, Variables) {
  KvConfigSection section(L"S");
  // setVar answers 0 when it adds a name and 1 when it replaces a value.
  EXPECT_EQ(section.setVar(L"a", L"12abc"), 0);
  EXPECT_EQ(section.setVar(L"b", L"2.5"), 0);
  EXPECT_EQ(section.setVar(L"a", L"7"), 1);
  KvString name(L"zero"), value(L"0");
  EXPECT_EQ(section.setVar(name, value), 0);
  // appendVar does not look for an existing name: it adds a second a and answers its index, 3.
  EXPECT_EQ(section.appendVar(KvString(L"a"), KvString(L"dup")), 3u);

  int i = -1;
  double d = -1;
  bool flag = true;
  KvString text(L"untouched");
  EXPECT_EQ(section.getVar(KvString(L"a"), i), 1);
  EXPECT_EQ(i, 7);  // the first entry of a name wins
  EXPECT_EQ(section.getVar(KvString(L"b"), d), 1);
  EXPECT_DOUBLE_EQ(d, 2.5);
  EXPECT_EQ(section.getVar(KvString(L"zero"), flag), 1);
  EXPECT_FALSE(flag);
  // A failed look-up must leave the caller's variable as it was, which the checks of text and i
  // below confirm.
  EXPECT_EQ(section.getVar(KvString(L"absent"), text), 0);
  EXPECT_EQ(section.getVar(KvString(L"absent"), i), 0);
  EXPECT_EQ(std::wstring(text), L"untouched");
  EXPECT_EQ(i, 7);
  EXPECT_EQ(std::wstring(section.getVar(L"absent")), L"");
  // The suffix ul selects the overload that takes an index. Four entries exist, so 3 is the last
  // valid one.
  EXPECT_EQ(section.getVar(3ul, text), 1);
  EXPECT_EQ(std::wstring(text), L"dup");
  EXPECT_EQ(section.getVar(4ul, text), 0);
  EXPECT_EQ(section.getVarName(1, text), 1);
  EXPECT_EQ(std::wstring(text), L"b");

  unsigned long index = 0;
  EXPECT_EQ(section.findVar(KvString(L"zero"), index), 1);
  EXPECT_EQ(index, 2u);
  // Removes the first a only; the appended duplicate remains and is the last pair below.
  EXPECT_EQ(section.RemoveVar(KvString(L"a")), 1);
  EXPECT_EQ(section.RemoveVar(9), 0);
  EXPECT_EQ(section.RemoveVar(KvString(L"absent")), 0);
  EXPECT_EQ(pairs(section), (Pairs{{L"b", L"2.5"}, {L"zero", L"0"}, {L"a", L"dup"}}));

  KvConfigSection copy;
  copy = section;
  EXPECT_EQ(std::wstring(copy.name()), L"S");
  EXPECT_EQ(pairs(copy), pairs(section));

  // Lists of unequal length still pair every name with one value.
  KvStringList names, values;
  names.append(L"x");
  names.append(L"y");
  values.append(L"1");
  // Replaces the three pairs copied before, and the name without a value gets an empty one.
  copy.SetLists(names, values);
  EXPECT_EQ(pairs(copy), (Pairs{{L"x", L"1"}, {L"y", L""}}));
}

}  // namespace
