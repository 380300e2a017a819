// DCL read into tiles: a fixture of every kind, and malformed files told with file and line.
#include <gtest/gtest.h>

#include <string>

#include "dcl/AdsDcl.h"
#include "dcl/DclModel.h"
#include "ed/Transcript.h"
#include "win/Codepage.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

namespace {

// Checks the DCL reader from both ends: through the platform calls, which load a file, open a
// dialog and query its tiles by key, and directly on texts held in memory. Good input is judged by
// the attributes and kinds the tiles report, bad input by the message it leaves. Dialogs are
// opened here but not started, so unloading the file's id is what ends them.
const std::wstring kData = kvwin::fromUtf8(KV_TEST_SOURCE_DIR "/tests/data/");

// Turns a failed query into the text <error>, so that callers can tell it from an attribute that
// is merely empty.
std::wstring attr(ads_hdlg h, const wchar_t* key, const wchar_t* name) {
  wchar_t buf[200];
  // The length passed is one less than the buffer's 200, which leaves room for the terminating
  // null.
  if (ads_get_attr(h, key, name, buf, 199) != RTNORM) return L"<error>";
  return buf;
}

TEST(DclReadTest, FixtureReadsBackThroughItsAttributes) {
  int id = -1;
  ASSERT_EQ(ads_load_dialog((kData + L"fixture.dcl").c_str(), &id), RTNORM) << kved::transcript();
  ads_hdlg h = nullptr;
  ASSERT_EQ(ads_new_dialog(L"fixture", id, NULLCB, &h), RTNORM);
  struct Case {
    const wchar_t* key;
    const wchar_t* attr;
    // Numbers and flags are compared as text too, since attributes are read back as strings.
    const wchar_t* value;
  } cases[] = {
      {L"name", L"edit_limit", L"20"},     // from the prototype of the included file
      {L"name", L"label", L"Name:"},       // its own
      {L"nest", L"fixed_width", L"true"},  // a prototype's flag
      {L"accept", L"label", L"OK"},        // ok_cancel of the base definitions
      {L"cancel", L"is_cancel", L"true"}, {L"error", L"is_error_tile", L"true"},  // errtile
      {L"note", L"label", L"Tab\there"},                                          // an escape
      {L"lst", L"height", L"6"},          {L"img", L"color", L"0"},
      {L"sl", L"max_value", L"10"},       {L"side", L"label", L"Side"},
  };
  for (const Case& c : cases) EXPECT_EQ(attr(h, c.key, c.attr), c.value) << c.key << " " << c.attr;
  kvdcl::TileState s;
  const wchar_t* kinds[][2] = {
      {L"name", L"edit_box"},     {L"flag", L"toggle"},     {L"side", L"boxed_radio_row"},
      {L"left", L"radio_button"}, {L"lst", L"list_box"},    {L"pop", L"popup_list"},
      {L"img", L"image"},         {L"ib", L"image_button"}, {L"note", L"text"},
      {L"nest", L"button"},       {L"sl", L"slider"},       {L"error", L"text"}};
  for (auto& k : kinds) {
    // s is shared by all the rounds, so a failed lookup ends the test before a kind left from an
    // earlier tile could be compared.
    ASSERT_TRUE(kvdcl::tileState(h, k[0], s)) << k[0];
    EXPECT_EQ(s.kind, k[1]) << k[0];
  }
  // An attribute the tile lacks reads as empty with RTNORM; only a missing key, as on the next
  // line, is an error.
  EXPECT_EQ(attr(h, L"name", L"nothing"), L"");
  EXPECT_EQ(attr(h, L"missing", L"label"), L"<error>");
  EXPECT_EQ(ads_unload_dialog(id), RTNORM);  // releases the dialog never started
  EXPECT_EQ(kvdcl::dialogsNeverStarted(), 0);
}

// Texts a hostile or broken file could hold, made here rather than kept as files.
std::string nestedClusters(int depth) {
  std::string text = "d : dialog {\n";
  for (int k = 0; k < depth; ++k) text += ": row {\n";
  for (int k = 0; k < depth; ++k) text += "}\n";
  return text + "}\n";
}

// A length of 2 gives p0 : p1, p1 : p2, p2 : row, and a dialog holding one p0. Each prototype is
// named before it is defined, and no braces nest deeply, so only following the chain reveals its
// depth.
std::string prototypeChain(int length) {
  std::string text;
  for (int k = 0; k < length; ++k)
    text += "p" + std::to_string(k) + " : p" + std::to_string(k + 1) + " { }\n";
  return text + "p" + std::to_string(length) + " : row { }\nd : dialog { : p0 { } }\n";
}

// Each level names the next twice: 2^40 tiles from 40 lines.
std::string doublingReferences(int levels) {
  // With 2 levels, t0 holds two t1 and each t1 two t2, so four spacers. Forty levels stay below
  // both nesting limits, which leaves the tile count as the limit that must stop it.
  std::string text;
  for (int k = 0; k < levels; ++k)
    text += "t" + std::to_string(k) + " : row { t" + std::to_string(k + 1) + "; t" +
            std::to_string(k + 1) + "; }\n";
  return text + "t" + std::to_string(levels) + " : spacer { }\nd : dialog { t0; }\n";
}

TEST(DclReadTest, MalformedFilesFailWithFileAndLine) {
  struct Case {
    std::string text;
    const wchar_t* message;
  } cases[] = {
      {"d : dialog {\n ok_only;\n", L"bad.dcl, line 1: '{' is not closed"},
      {"d : dialog {\n label = \"open;\n}\n", L"bad.dcl, line 2: a string is not closed"},
      {"d : dialog {\n label = \"x\"\n ok_only;\n}\n", L"bad.dcl, line 2: ';' missing"},
      {"d : dialog {\n : wobble { key = \"w\"; }\n}\n",
       L"bad.dcl, line 2: unknown tile kind wobble"},
      {"d : dialog {\n : button { key = \"b\"; }\n : toggle { key = \"b\"; }\n}\n",
       L"bad.dcl, line 3: the key b is used twice"},
      {"@include \"nowhere.dcl\"\n",
       L"bad.dcl, line 1: the included file nowhere.dcl is not found"},
      {"@include \"loop_a.dcl\"\n", L"loop_b.dcl, line 1: the file loop_a.dcl includes itself"},
      {"/* never closed\n", L"bad.dcl, line 1: a comment is not closed"},
      // Nesting that would run the reader out of stack.
      {nestedClusters(10000), L"bad.dcl, line 101: tiles are nested deeper than 100 levels"},
      {prototypeChain(10000), L"tiles are nested deeper than 200 levels through their prototypes"},
      {"a : row { : b { } }\nb : row { a; }\nd : dialog { a; }\n",
       L"bad.dcl, line 1: the tile kind b refers to itself"},
      {doublingReferences(40), L"the dialogs come to more than 200000 tiles"},
  };
  for (const Case& c : cases) {
    kvdcl::DclFile file;
    // Fresh for each case, so that a message from the one before cannot satisfy this one.
    std::wstring error;
    EXPECT_FALSE(kvdcl::readDclText(kData + L"bad.dcl", kvwin::fromUtf8(c.text), file, error))
        << c.text.substr(0, 200);
    // A substring is enough: the expected texts leave out any folder before the file name.
    EXPECT_NE(error.find(c.message), std::wstring::npos) << kvwin::toUtf8(error);
  }
  kvdcl::DclFile file;
  std::wstring error;
  ASSERT_FALSE(kvdcl::readDclFile(kData + L"loop_a.dcl", file, error));
  EXPECT_NE(error.find(L"includes itself"), std::wstring::npos) << kvwin::toUtf8(error);
  // Through the platform call: RTERROR and the message in the transcript.
  int id = 7;
  // Emptied first, so that the line number found below can only come from this load.
  kved::clearTranscript();
  EXPECT_EQ(ads_load_dialog((kData + L"loop_a.dcl").c_str(), &id), RTERROR);
  // The id went in as 7, so -1 shows that a failed load overwrites it.
  EXPECT_EQ(id, -1);
  EXPECT_NE(kved::transcript().find(L"line 1:"), std::wstring::npos);
  EXPECT_EQ(ads_load_dialog(L"no_such_file_anywhere", &id), RTERROR);
}

TEST(DclReadTest, SameNamedFilesInSiblingFoldersStayApart) {
  const std::string base = kvwin::stateDir() + "/siblings";
  int ids[2] = {-1, -1};
  for (int k = 0; k < 2; ++k) {
    std::string dir = base + (k ? "/ligB" : "/ligA");
    kvwin::makeDirectories(dir);
    std::string text = "config : dialog { : text { key = \"which\"; label = \"" +
                       std::string(k ? "B" : "A") + "\"; } ok_only; }\r\n";
    ASSERT_TRUE(kvwin::writeFileAtomic(dir + "/config.dcl", text));
    // The name is given without its extension, yet must find config.dcl.
    ASSERT_EQ(ads_load_dialog(kvwin::fromUtf8(dir + "/config").c_str(), &ids[k]), RTNORM);
  }
  // Opened only after both files are loaded: if the second load had replaced the first, the label
  // under ids[0] would read B instead of A.
  for (int k = 0; k < 2; ++k) {
    ads_hdlg h = nullptr;
    ASSERT_EQ(ads_new_dialog(L"config", ids[k], NULLCB, &h), RTNORM);
    EXPECT_EQ(attr(h, L"which", L"label"), k ? L"B" : L"A");
    EXPECT_EQ(ads_unload_dialog(ids[k]), RTNORM);
  }
}

}  // namespace
