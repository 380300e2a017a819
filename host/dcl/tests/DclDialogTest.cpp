// The dialog functions on the fixture, and dialogs played by the scripted user.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dcl/AdsDcl.h"
#include "dcl/DclModel.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Transcript.h"
#include "gi/Slide.h"
#include "win/Codepage.h"

namespace {

// Ends in a slash, so the tests append the bare file name.
const std::wstring kDclData = kvwin::fromUtf8(KV_TEST_SOURCE_DIR "/tests/data/");

// Each test starts with fixture.dcl loaded and its dialog open but not started. A test that ends
// or drops the dialog sets h to null.
class DclDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The input queue, the transcript and the dialog session are shared by the whole program, so
    // what an earlier test left there must go first.
    kved::clearInput();
    kved::clearTranscript();
    kved::resetDialogSession();
    // A failed ASSERT here keeps the test body from running with an id or a handle that was never
    // set.
    ASSERT_EQ(ads_load_dialog((kDclData + L"fixture.dcl").c_str(), &id), RTNORM);
    ASSERT_EQ(ads_new_dialog(L"fixture", id, NULLCB, &h), RTNORM);
  }
  void TearDown() override {
    // Dialogs are ended before their file is unloaded, because unloading fails while one of them
    // is running.
    ads_term_dialog();
    ads_unload_dialog(id);
    kved::clearInput();
  }
  // A failing call gives the text "<error>", so a comparison in a test shows it like any wrong
  // value.
  std::wstring get(const wchar_t* key, int len = 100) {
    std::vector<wchar_t> buf(static_cast<std::size_t>(len) + 4, L'#');
    if (ads_get_tile(h, key, buf.data(), len) != RTNORM) return L"<error>";
    return buf.data();
  }
  // The key is printed on failure, since several tiles are asked for from the same test.
  kvdcl::TileState state(const wchar_t* key) {
    kvdcl::TileState s;
    EXPECT_TRUE(kvdcl::tileState(h, key, s)) << key;
    return s;
  }
  int id = -1;
  ads_hdlg h = nullptr;
};

TEST_F(DclDialogTest, GetTileKeepsToTheBufferAndMissingKeysChangeNothing) {
  // The length includes the closing null: 9 leaves room for 8 of the 12 characters, 13 just fits
  // them all, and 1 holds only the null.
  struct Case {
    int len;
    const wchar_t* value;
  } cases[] = {{9, L"12345678"}, {13, L"123456789012"}, {1, L""}, {511, L"123456789012"}};
  for (const Case& c : cases) {
    std::vector<wchar_t> buf(600, L'#');
    ASSERT_EQ(ads_get_tile(h, L"name", buf.data(), c.len), RTNORM);
    EXPECT_STREQ(buf.data(), c.value);
    EXPECT_EQ(buf[static_cast<std::size_t>(c.len)], L'#');  // nothing written past the length
  }
  wchar_t buf[20] = L"old";
  EXPECT_EQ(ads_get_tile(h, L"nokey", buf, 20), RTERROR);
  // A missing key still empties the buffer, so the old text cannot be taken for a value.
  EXPECT_STREQ(buf, L"");
  EXPECT_EQ(ads_set_tile(h, L"nokey", L"x"), RTERROR);
  EXPECT_EQ(ads_mode_tile(h, L"nokey", MODE_DISABLE), RTERROR);
  EXPECT_EQ(ads_action_tile(h, L"nokey", NULLCB), RTERROR);
  EXPECT_EQ(ads_get_tile(h, L"NAME", buf, 20), RTERROR);  // keys are case-sensitive
  // Starts as a non-null handle, so that the null written by the failing call can be seen.
  ads_hdlg none = reinterpret_cast<ads_hdlg>(0x10);
  EXPECT_EQ(ads_new_dialog(L"nothing_like_it", id, NULLCB, &none), RTERROR);
  EXPECT_EQ(none, nullptr);
  // Dialog names are compared by exact case, like keys.
  EXPECT_EQ(ads_new_dialog(L"FIXTURE", id, NULLCB, &none), RTERROR);
}

TEST_F(DclDialogTest, ModesRadiosListsImagesAndClientDataReadBack) {
  EXPECT_EQ(ads_mode_tile(h, L"pick", MODE_DISABLE), RTNORM);
  EXPECT_TRUE(state(L"pick").disabled);
  EXPECT_EQ(ads_mode_tile(h, L"pick", MODE_SETFOCUS), RTNORM);
  EXPECT_EQ(state(L"pick").mode, MODE_SETFOCUS);
  EXPECT_EQ(ads_mode_tile(h, L"pick", MODE_FLIP), RTNORM);
  EXPECT_FALSE(state(L"pick").disabled);
  // A number that is no mode is refused.
  EXPECT_EQ(ads_mode_tile(h, L"pick", 9), RTERROR);

  // The cluster's value is the key of the button that is on. The lines below change it once
  // through the button and once through the cluster, and each must show in the other.
  EXPECT_EQ(get(L"side"), L"left");
  ads_set_tile(h, L"right", L"1");
  EXPECT_EQ(get(L"side"), L"right");
  EXPECT_EQ(get(L"left"), L"0");
  ads_set_tile(h, L"side", L"left");
  EXPECT_EQ(get(L"right"), L"0");

  // New, append, change; the value kept while it names an entry.
  ASSERT_EQ(ads_start_list(h, L"lst", LIST_NEW, 0), RTNORM);
  for (const wchar_t* e : {L"W 200", L"W 250", L"HP 310"}) ads_add_list(e);
  ads_end_list();
  // Values of a list are indexes from 0, so this picks "HP 310". It must still be picked after the
  // append below, which moves no entry.
  ads_set_tile(h, L"lst", L"2");
  ads_start_list(h, L"lst", LIST_APPEND, 0);
  ads_add_list(L"U 100");
  ads_end_list();
  EXPECT_EQ(get(L"lst"), L"2");
  // Replaces the one entry at index 1, so "W 250" becomes "W 260" and the list keeps its four
  // entries.
  ads_start_list(h, L"lst", LIST_CHANGE, 1);
  ads_add_list(L"W 260");
  ads_end_list();
  EXPECT_EQ(state(L"lst").list,
            (std::vector<std::wstring>{L"W 200", L"W 260", L"HP 310", L"U 100"}));
  ads_start_list(h, L"lst", LIST_NEW, 0);
  ads_add_list(L"only");
  ads_end_list();
  EXPECT_EQ(get(L"lst"), L"");  // 2 names no entry now
  ads_start_list(h, L"pop", LIST_NEW, 0);
  ads_end_list();
  // An emptied popup list reads "0", unlike the list box above, which reads as empty.
  EXPECT_EQ(get(L"pop"), L"0");
  // The list has one entry at this point, so index 5 is refused.
  EXPECT_EQ(ads_start_list(h, L"lst", LIST_CHANGE, 5), RTERROR);
  EXPECT_EQ(ads_start_list(h, L"name", LIST_NEW, 0), RTERROR);
  EXPECT_EQ(ads_add_list(L"nowhere"), RTERROR);  // no list open

  short cx = 0, cy = 0;
  ASSERT_EQ(ads_dimensions_tile(h, L"img", &cx, &cy), RTNORM);
  EXPECT_EQ(cx, 96);
  EXPECT_EQ(cy, 64);
  ASSERT_EQ(ads_start_image(h, L"img"), RTNORM);
  EXPECT_EQ(ads_fill_image(0, 0, cx, cy, -2), RTNORM);
  EXPECT_EQ(ads_vector_image(0, 0, 200, 10, 1), RTNORM);                  // beyond the tile: kept
  EXPECT_EQ(ads_slide_image(85, -5, cx, -15, L"rezuvid(seta)"), RTNORM);  // negative size: kept
  EXPECT_EQ(ads_fill_image(0, 0, 1, 1, 300), RTERROR);                    // not a colour
  EXPECT_EQ(ads_end_image(), RTNORM);
  std::vector<kvdcl::ImageCall> calls = state(L"img").image;
  // Four calls were made, but the one with the refused colour leaves no record.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].x2, 200);
  EXPECT_EQ(calls[2].slide, L"rezuvid(seta)");
  EXPECT_EQ(calls[2].y2, -15);
  EXPECT_EQ(ads_start_image(h, L"lst"), RTERROR);

  int bar = 42;
  EXPECT_EQ(ads_client_data_tile(h, L"nest", &bar), RTNORM);
  // The address itself comes back, not a copy of the number behind it.
  EXPECT_EQ(state(L"nest").clientData, &bar);
}

// Callbacks of the played test: each records its packet.
struct Seen {
  std::wstring key, value;
  int reason = 0;
  void* data = nullptr;
  long x = 0, y = 0;
};
// The callbacks are plain functions and can capture nothing, so they share their results with the
// tests through these variables.
std::vector<Seen> seen;
// Starts at a value no test expects, so an inner dialog that never ran is noticed.
int innerStatus = -99;
int dialogFile = -1;

// The packet names the tile by handle only, so the key is read from the tile's attributes.
void record(ads_callback_packet* p) {
  wchar_t key[40];
  ads_get_attr_string(p->tile, L"key", key, 40);
  seen.push_back({key, p->value, p->reason, p->client_data, p->x, p->y});
}
// Records first, then runs a second dialog to its end inside the callback. The next scripted lines
// go to that inner dialog until it closes.
void nested(ads_callback_packet* p) {
  record(p);
  ads_hdlg inner = nullptr;
  ads_new_dialog(L"inner", dialogFile, NULLCB, &inner);
  ads_start_dialog(inner, &innerStatus);
}
// Ends the dialog with a status of its own and records nothing, so its press is missing from seen.
void pickPoint(ads_callback_packet* p) { ads_done_dialog(p->dialog, 4); }

TEST_F(DclDialogTest, ScriptPlaysTheDialogAndItsCallbacks) {
  // The list outlives a test, and the count below needs it to start empty.
  seen.clear();
  dialogFile = id;
  int bar = 7;
  for (const wchar_t* k : {L"name", L"flag", L"right", L"lst", L"pop", L"ib"})
    ads_action_tile(h, k, record);
  ads_action_tile(h, L"nest", nested);
  ads_action_tile(h, L"pick", pickPoint);
  ads_client_data_tile(h, L"ib", &bar);
  ads_start_list(h, L"lst", LIST_NEW, 0);
  for (const wchar_t* e : {L"W 200", L"W 250"}) ads_add_list(e);
  ads_end_list();
  ads_start_list(h, L"pop", LIST_NEW, 0);
  for (const wchar_t* e : {L"A36", L"A572"}) ads_add_list(e);
  ads_end_list();
  ads_mode_tile(h, L"sl", MODE_DISABLE);
  // The first seven lines each cause one recorded callback. The "{dialog ok}" after them closes
  // the inner dialog, not the outer one. The next two are refused, one writes the picture, and the
  // last ends the outer dialog with 4.
  for (const wchar_t* l :
       {L"{dialog set name Viga 1}", L"{dialog press flag}", L"{dialog set side right}",
        L"{dialog pick lst 1 double}", L"{dialog pick pop \"A572\"}", L"{dialog press ib 12,30}",
        L"{dialog press nest}", L"{dialog ok}", L"{dialog set sl 3}", L"{dialog press nokey}",
        L"{dialog picture " KV_TEST_BIN_DIR "/../test-state/dcl-fixture.png}",
        L"{dialog press pick}"})
    kved::pushInput(l);
  int status = -1;
  ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
  EXPECT_EQ(status, 4);
  EXPECT_EQ(innerStatus, DLGOK);
  ASSERT_EQ(seen.size(), 7u) << kvwin::toUtf8(kved::transcript());
  EXPECT_EQ(seen[0].value, L"Viga 1");
  // Text set by the script is reported the way an edit box reports it when the user leaves it.
  EXPECT_EQ(seen[0].reason, CBR_LOST_FOCUS);
  EXPECT_EQ(seen[1].value, L"0");  // the toggle was on
  // The script set the cluster "side", which has no action here. The callback that runs is the one
  // of the button turned on.
  EXPECT_EQ(seen[2].key, L"right");
  EXPECT_EQ(seen[3].value, L"1");
  EXPECT_EQ(seen[3].reason, CBR_DOUBLE_CLICK);
  // The script picked the entry by its text "A572", while the callback gets its index, 1.
  EXPECT_EQ(seen[4].value, L"1");
  EXPECT_EQ(seen[5].data, &bar);
  EXPECT_EQ(seen[5].x, 12);
  EXPECT_EQ(seen[5].y, 30);
  EXPECT_EQ(kved::refusedDialogActions(), 2);  // the disabled slider and the missing key
  // The handle is released once the dialog has ended.
  EXPECT_EQ(ads_set_tile(h, L"name", L"x"), RTERROR);
  // An ended dialog cannot be ended a second time.
  EXPECT_EQ(ads_done_dialog(h, 1), RTERROR);
  const std::wstring& t = kved::transcript();
  EXPECT_NE(t.find(L"Dialog fixture:"), std::wstring::npos);
  // The listing shows the value the dialog opened with, not the "Viga 1" that the script sets
  // later.
  EXPECT_NE(t.find(L"edit_box name \"Name:\" = \"123456789012\""), std::wstring::npos);
  EXPECT_NE(t.find(L"Dialog fixture ends with status 4."), std::wstring::npos);
  EXPECT_TRUE(std::filesystem::file_size(KV_TEST_BIN_DIR "/../test-state/dcl-fixture.png") > 0);
  h = nullptr;
}

TEST_F(DclDialogTest, EmptyQueueCancelsAndButtonsWithoutActionsEnd) {
  int status = -1;
  // Nothing was pushed, so the dialog must cancel itself instead of waiting for input.
  ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
  EXPECT_EQ(status, DLGCANCEL);
  struct Case {
    const wchar_t* line;
    int status;
  } cases[] = {{L"{dialog ok}", DLGOK},
               {L"{dialog press accept}", DLGOK},
               {L"{dialog press cancel}", DLGCANCEL},
               {L"{esc}", DLGCANCEL}};
  for (const Case& c : cases) {
    ads_hdlg d = nullptr;
    // A handle is used up when its dialog ends, so each case opens a dialog of its own.
    ASSERT_EQ(ads_new_dialog(L"fixture", id, NULLCB, &d), RTNORM);
    kved::pushInput(c.line);
    ads_start_dialog(d, &status);
    EXPECT_EQ(status, c.status) << c.line;
  }
  h = nullptr;
}

TEST_F(DclDialogTest, ADialogNeverStartedIsReleasedAndStaleCallsFail) {
  // h is never started; another dialog of the file runs undisturbed.
  ads_hdlg other = nullptr;
  ASSERT_EQ(ads_new_dialog(L"inner", id, NULLCB, &other), RTNORM);
  // Counts h from SetUp and the one just opened. Starting the second brings it down to 1, and
  // unloading the file releases h and makes it 0.
  EXPECT_EQ(kvdcl::dialogsNeverStarted(), 2);
  kved::pushInput(L"{dialog ok}");
  int status = -1;
  ads_start_dialog(other, &status);
  EXPECT_EQ(status, DLGOK);
  EXPECT_EQ(ads_done_dialog(h, 1), RTERROR);             // not running
  EXPECT_EQ(ads_start_dialog(other, &status), RTERROR);  // stale
  EXPECT_EQ(kvdcl::dialogsNeverStarted(), 1);
  EXPECT_EQ(ads_unload_dialog(id), RTNORM);
  EXPECT_EQ(kvdcl::dialogsNeverStarted(), 0);
  EXPECT_EQ(ads_set_tile(h, L"name", L"x"), RTERROR);
  // The id is used up by the first unload.
  EXPECT_EQ(ads_unload_dialog(id), RTERROR);
  // Loaded again so that TearDown has a valid id to unload.
  ASSERT_EQ(ads_load_dialog((kDclData + L"fixture.dcl").c_str(), &id), RTNORM);
  h = nullptr;
}

int unloadAnswer = 0;
void unloadInside(ads_callback_packet* p) {
  // Runs while its own dialog is on, which is the case under test. The answer goes to a global
  // because the callback returns nothing.
  unloadAnswer = ads_unload_dialog(dialogFile);
  ads_done_dialog(p->dialog, 1);
}

TEST_F(DclDialogTest, UnloadingTheFileOfARunningDialogFails) {
  dialogFile = id;
  // "{dialog ok}" goes through the accept button's action when it has one, so the callback runs
  // and must end the dialog itself.
  ads_action_tile(h, L"accept", unloadInside);
  kved::pushInput(L"{dialog ok}");
  int status = -1;
  ads_start_dialog(h, &status);
  EXPECT_EQ(unloadAnswer, RTERROR);
  EXPECT_EQ(status, DLGOK);
  // The refused unload must leave the file loaded.
  EXPECT_EQ(kvdcl::loadedDclFiles() >= 1, true);
  h = nullptr;
}

}  // namespace

// A slide image is read when the picture is drawn: a slide that cannot be read draws nothing,
// a real one draws its vectors into the tile.
TEST_F(DclDialogTest, SlideImagesAreDrawnFromTheirFile) {
  const std::string dir = KV_TEST_BIN_DIR "/../test-state/dcl-slide";
  std::filesystem::create_directories(dir);
  kvgi::Slide slide;
  slide.highX = 100, slide.highY = 100, slide.aspect = 1.0;
  using K = kvgi::SlideRecord::Kind;
  // One colour record and one line from corner to corner of the 100 by 100 slide, enough to change
  // the picture.
  slide.records = {{K::kColor, {1, 0, 0, 0}}, {K::kVector, {0, 0, 100, 100}}};
  const std::wstring sld = kvwin::fromUtf8(dir + "/cross.sld");
  ASSERT_TRUE(kvgi::writeSlide(sld, slide));

  // Plays a new dialog with the slide in its image tile and returns the bytes of the picture file.
  // EXPECT is used because ASSERT cannot stand in a function that returns a value.
  auto picture = [&](const std::wstring& slideName, const char* file) {
    ads_hdlg d = nullptr;
    EXPECT_EQ(ads_new_dialog(L"fixture", id, NULLCB, &d), RTNORM);
    EXPECT_EQ(ads_start_image(d, L"img"), RTNORM);
    if (!slideName.empty()) {
      EXPECT_EQ(ads_slide_image(0, 0, 96, 64, slideName.c_str()), RTNORM);
    }
    ads_end_image();
    const std::string png = dir + "/" + file;
    kved::pushInput(L"{dialog picture " + kvwin::fromUtf8(png) + L"}");
    int status = -1;
    // After the picture line the queue is empty, so the dialog cancels itself and the file can be
    // read.
    ads_start_dialog(d, &status);
    std::ifstream in(png, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string none = picture(L"", "none.png");
  // Without this check, pictures that were never written would compare as equal, empty against
  // empty.
  ASSERT_FALSE(none.empty());
  // Compared byte by byte: a slide that is not there must give the same picture as no slide call
  // at all.
  EXPECT_EQ(picture(kvwin::fromUtf8(dir + "/missing.sld"), "missing.png"), none);
  EXPECT_NE(picture(sld, "slide.png"), none);
  ads_term_dialog();
  h = nullptr;
}

// The dialog's key names its title: set and read back, shown, and told when an action changes it.
TEST_F(DclDialogTest, TheDialogKeyRetitlesIt) {
  // A second file with its own id. It is unloaded at the end of the test, while TearDown takes
  // care of the fixture.
  int tid = -1;
  ASSERT_EQ(ads_load_dialog((kDclData + L"titled.dcl").c_str(), &tid), RTNORM);
  ads_hdlg d = nullptr;
  ASSERT_EQ(ads_new_dialog(L"titled", tid, NULLCB, &d), RTNORM);
  wchar_t buf[40] = L"";
  ASSERT_EQ(ads_get_tile(d, L"titulo", buf, 40), RTNORM);
  EXPECT_STREQ(buf, L"Pavimentos");
  EXPECT_EQ(ads_set_tile(d, L"titulo", L"Pavimento : 1"), RTNORM);
  // A lambda without captures converts to the plain function pointer a callback needs, so the
  // dialog is reached through the packet.
  ads_action_tile(d, L"next", [](ads_callback_packet* cb) {
    ads_set_tile(cb->dialog, L"titulo", L"Pavimento : 2");
  });
  kved::pushInput(L"{dialog press next}");
  kved::pushInput(L"{dialog picture " KV_TEST_BIN_DIR "/../test-state/dcl-titled.png}");
  kved::pushInput(L"{dialog ok}");
  int status = -1;
  ASSERT_EQ(ads_start_dialog(d, &status), RTNORM);
  EXPECT_EQ(status, DLGOK);
  const std::wstring& t = kved::transcript();
  // The first title is the one set before the start, which replaced the one from the file.
  EXPECT_NE(t.find(L"title \"Pavimento : 1\""), std::wstring::npos) << kvwin::toUtf8(t);
  // The new title must stand directly under the command whose action changed it.
  EXPECT_NE(t.find(L"{dialog press next}\n  title = \"Pavimento : 2\""), std::wstring::npos);
  EXPECT_TRUE(std::filesystem::file_size(KV_TEST_BIN_DIR "/../test-state/dcl-titled.png") > 0);
  ads_unload_dialog(tid);
}

// A list entry's fields, separated by tabs, stand at the tile's tab stops.
TEST(DclListTabs, FieldsMoveToTheNextTabStop) {
  // In the second case the first field ends at cell 7, past stop 6, so "x" goes to 12. It ends at
  // 13 with no stops left, so multiples of 8 follow: the empty field stands at 16 and "y" at 24.
  struct Case {
    const wchar_t* entry;
    const wchar_t* tabs;
    std::vector<int> columns;
  } cases[] = {
      {L"100\t40\t2", L"6 12", {0, 6, 12}},
      {L"1234567\tx\t\ty", L"6 12", {0, 12, 16, 24}},  // past the stops: every 8 cells
      {L"a\tb", L"", {0, 8}},
      {L"plain", L"6", {0}},
  };
  for (const Case& c : cases) {
    std::vector<int> columns;
    std::wstring joined;
    for (const kvdcl::TabField& f : kvdcl::tabFields(c.entry, c.tabs)) {
      columns.push_back(f.column);
      joined += f.text;
    }
    EXPECT_EQ(columns, c.columns) << kvwin::toUtf8(c.entry);
    // Tabs only separate fields and must not be left in their texts.
    EXPECT_EQ(joined.find(L'\t'), std::wstring::npos);
  }
}
