/*
 * Exercises a profile picker, first alone and then wired to the combo box, dimension rows, slide
 * and favourites list of a host dialog. The picker holds the current kind and works on a record
 * owned by the host; loading copies the record to the controls, saving copies the rows back. The
 * tests change the kind, the record or a control and then compare the other parts and the
 * notification codes the host received. In these tests code 1 follows a kind or lock change and
 * code 2 a load of the record. The last test runs the slide and the list without a picker.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KvMFClib18/KvPerfDlgCtrl.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Transcript.h"
#include "win/Environment.h"
#include "win/Paths.h"

namespace {

// A window that keeps what the picker tells it.
class Listener : public CWnd {
 public:
  std::vector<UINT> codes;
  int dimChanges = 0;
  // Messages can arrive only through a window handle, so the listener creates a real, invisible
  // window.
  Listener() { CreateEx(0, L"Static", L"", WS_CHILD, CRect(0, 0, 10, 10), nullptr, 0); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NOTIFY) codes.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
    if (message == KV_WM_PERFDIMCHANGED) ++dimChanges;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Values not listed keep what ClearBarra gave them. The list must not be longer than the record's
// dim array, as nothing checks it here.
tagKV_GBARRA record(int kind, std::initializer_list<double> dims = {}) {
  tagKV_GBARRA r{};
  ClearBarra(r);
  r.tipoPerfil = kind;
  int i = 0;
  for (double d : dims) r.dim[i++] = d;
  return r;
}

TEST(CKvPerfDlgCtrl, StepsThroughTheDefaultAndTheOrderedLists) {
  CKvPerfDlgCtrl c;
  EXPECT_EQ(c.getPerfil(), 1);
  // Stepping wraps at both ends of 1 to 36: back from 1 gives 36, and forward from 36 gives 1.
  c.prev();
  EXPECT_EQ(c.getPerfil(), 36);
  c.next();
  EXPECT_EQ(c.getPerfil(), 1);
  ASSERT_EQ(c.setPerfil(36), 1);
  c.next();
  EXPECT_EQ(c.getPerfil(), 1);
  EXPECT_EQ(c.setPerfil(37), 0);  // stud bolts are off
  c.enableStudBolt(1);
  ASSERT_EQ(c.setPerfil(37), 1);
  c.next();
  EXPECT_EQ(c.getPerfil(), 1);  // stepping never stays on the stud bolt
  // Without an order list the index is the kind less one, so index 36 means kind 37 and is refused
  // again once stud bolts are off.
  EXPECT_EQ(c.setIndex(36), 1);
  EXPECT_EQ(c.getPerfil(), 37);
  c.enableStudBolt(0);
  EXPECT_EQ(c.setIndex(36), 0);
  EXPECT_EQ(c.setPerfil(0), 1);
  EXPECT_EQ(c.getPerfil(), 0);
  EXPECT_EQ(c.indexFromPerfil(0), -1);  // no order list

  int order[] = {5, 2, 9};
  // Kind 2 is in the list, so applying the list keeps it, now at index 1. From there the steps go
  // to 9, wrap to 5 and go back to 9.
  ASSERT_EQ(c.setPerfil(2), 1);
  ASSERT_EQ(c.setPerfOrder(order, 3), 1);
  EXPECT_EQ(c.getPerfil(), 2);
  EXPECT_EQ(c.indexFromPerfil(9), 2);
  c.next();
  EXPECT_EQ(c.getPerfil(), 9);
  c.next();
  EXPECT_EQ(c.getPerfil(), 5);
  c.prev();
  EXPECT_EQ(c.getPerfil(), 9);
  EXPECT_EQ(c.setPerfil(4), 0);  // not in the list
  EXPECT_EQ(c.setIndex(3), 0);

  // Copies own their list.
  {
    // The copy steps from 9 to 5 while the original stays at 9. The original steps only after the
    // copy is destroyed, so a shared list would show up as a wrong kind or a bad access.
    CKvPerfDlgCtrl copy(c);
    copy.next();
    EXPECT_EQ(copy.getPerfil(), 5);
  }
  c.next();
  EXPECT_EQ(c.getPerfil(), 5);

  // A null list returns to the default order and keeps the kind, so the step after 5 is 6 and not
  // the list's 2.
  ASSERT_EQ(c.setPerfOrder(nullptr, 0), 1);
  EXPECT_EQ(c.getPerfil(), 5);
  c.next();
  EXPECT_EQ(c.getPerfil(), 6);
}

TEST(CKvPerfDlgCtrl, OrderListsAndLocksRefuseWhatTheyMust) {
  Listener l;
  CKvPerfDlgCtrl c;
  c.setNotificationData(7, &l);
  ASSERT_EQ(c.setPerfil(3), 1);
  EXPECT_EQ(l.codes, std::vector<UINT>{1});

  int withStud[] = {4, 37};
  // One kind that is not allowed rejects the whole list; 37 needs stud bolts enabled.
  EXPECT_EQ(c.setPerfOrder(withStud, 2), 0);
  EXPECT_EQ(c.getPerfil(), 3);
  EXPECT_EQ(c.indexFromPerfil(4), -1);  // nothing changed

  l.codes.clear();
  int other[] = {8, 10};
  ASSERT_EQ(c.setPerfOrder(other, 2), 1);
  // Kind 3 is not in the new list, so its first entry, 8, becomes the kind and the listener is
  // told once.
  EXPECT_EQ(c.getPerfil(), 8);
  EXPECT_EQ(l.codes, std::vector<UINT>{1});

  int none[] = {0};
  // Unlike null, a list of length zero is a list in force: stepping finds no entry and stays on 8.
  EXPECT_EQ(c.setPerfOrder(none, 0), 1);  // an empty list keeps the kind
  EXPECT_EQ(c.getPerfil(), 8);
  c.next();
  EXPECT_EQ(c.getPerfil(), 8);

  ASSERT_EQ(c.setPerfOrder(nullptr, 0), 1);
  l.codes.clear();
  c.lockPerfil(1);
  EXPECT_EQ(l.codes, std::vector<UINT>{1});  // the lock is applied and told
  EXPECT_EQ(c.setPerfil(2), 0);
  EXPECT_EQ(c.setIndex(2), 0);
  // The kind lock also refuses a change of the order list, even its removal.
  EXPECT_EQ(c.setPerfOrder(nullptr, 0), 0);
  c.next();
  c.prev();
  EXPECT_EQ(c.getPerfil(), 8);
  tagKV_GBARRA r = record(12);
  c.setGBClient(&r);
  EXPECT_EQ(r.tipoPerfil, 12);  // the record keeps its own kind
  EXPECT_EQ(c.getPerfil(), 8);
  // Kind 40 is outside the valid range, so here the record is given the picker's kind instead of
  // keeping its own.
  tagKV_GBARRA bad = record(40);
  c.setGBClient(&bad);
  EXPECT_EQ(bad.tipoPerfil, 8);
}

// The host dialog as the truss plug-in lays it out.
class PickerDialog : public CDialog {
 public:
  PickerDialog() : CDialog(400) {}
  CKvPerfDlgCtrl picker;
  CKvPerfComboBox combo;
  CKvPerfEditCtrl edit;
  CKvPerfSlideCtrl slide;
  CKvPerfFavListCtrl favourites;
  tagKV_GBARRA bar = record(4, {50, 50, 3});
  std::vector<UINT> codes;
  int dimChanges = 0;
  int order[3] = {0, 0, 0};
  unsigned orderCount = 0;

  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 401, combo);
    DDX_Control(dx, 402, edit);
    DDX_Control(dx, 403, slide);
    DDX_Control(dx, 404, favourites);
  }
  BOOL OnInitDialog() override {
    // The record is attached before the base class runs, but the controls only after it: they get
    // their windows from DDX_Control during CDialog::OnInitDialog. The order list is applied
    // before the final load, so the combo box selects within that list.
    picker.ResetControls();
    picker.setGBClient(&bar);
    CDialog::OnInitDialog();
    picker.SetPerfCBoxCtrl(&combo);
    picker.SetPerfFListCtrl(&favourites);
    picker.SetPerfSlideCtrl(&slide);
    picker.SetPerfEditCtrl(&edit);
    picker.setNotificationData(40, this);
    if (orderCount) picker.setPerfOrder(order, orderCount);
    picker.UpdateData(0);
    favourites.SetDimSelected(bar);
    return TRUE;
  }
  void OnOK() override {
    // The rows are written to the record while their windows still exist; the base call ends the
    // dialog.
    picker.UpdateData(1);
    CDialog::OnOK();
  }
  void OnKind(NMHDR*, LRESULT*) { codes.push_back(1); }
  void OnLoaded(NMHDR*, LRESULT*) { codes.push_back(2); }
  LRESULT OnDim(WPARAM, LPARAM) {
    ++dimChanges;
    favourites.SetDimSelected(bar);
    return 0;
  }
  // Row controls are numbered in steps of three: the label of row r is 1000 + 3r and its edit box
  // 1001 + 3r, so row 2 is typed into 1007.
  HWND row(int r) const { return ::GetDlgItem(edit.dialog().m_hWnd, 1001 + 3 * r); }
  std::wstring text(int r) const { return kvwin::windowText(row(r)); }
  std::wstring label(int r) const {
    return kvwin::windowText(::GetDlgItem(edit.dialog().m_hWnd, 1000 + 3 * r));
  }
  bool shown(int r) const { return kvwin::windowStyle(row(r)) & WS_VISIBLE; }
  bool readOnly(int r) const { return kvwin::windowStyle(row(r)) & ES_READONLY; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PickerDialog, CDialog)
ON_NOTIFY(1, 40, OnKind)
ON_NOTIFY(2, 40, OnLoaded)
ON_MESSAGE(KV_WM_PERFDIMCHANGED, OnDim)
END_MESSAGE_MAP()

class Picker : public ::testing::Test {
 protected:
  // The dialog session and its queued input outlive a test, so both are cleared first. The
  // environment variable leads to the slides; without it SetSlide fails, as the last test shows.
  void SetUp() override {
    kved::resetDialogSession();
    kved::clearInput();
    SetEnvironmentVariable(L"RUVADID2010", L"" KV_TEST_ROOT);
  }
  void open(PickerDialog& d) {
    ASSERT_TRUE(d.Create(400));
    // Notifications sent during initialisation are dropped, so a test counts only what it causes.
    // A failed assertion above leaves this helper but not the calling test.
    d.codes.clear();
  }
};

TEST_F(Picker, AttachedControlsShowTheRecord) {
  PickerDialog d;
  open(d);
  EXPECT_EQ(d.combo.GetCount(), 36);
  // The record is of kind 4, which is entry 3 of the box counted from zero.
  EXPECT_EQ(d.combo.GetCurSel(), 3);
  EXPECT_EQ(d.combo.GetImageList()->GetImageCount(), 36);
  EXPECT_EQ(d.combo.GetImageList()->GetBkColor(), CLR_NONE);
  COMBOBOXEXITEMW item{};
  wchar_t buffer[32] = L"";
  item.mask = CBEIF_TEXT | CBEIF_IMAGE;
  item.iItem = 3;
  item.pszText = buffer;
  item.cchTextMax = 32;
  ASSERT_TRUE(d.combo.GetItem(&item));
  EXPECT_STREQ(buffer, L"L");
  EXPECT_EQ(item.iImage, 3);

  EXPECT_EQ(d.favourites.GetItemCount(), 13);
  EXPECT_EQ(d.favourites.GetItemText(4, 0), L"50");
  EXPECT_EQ(d.favourites.GetItemText(4, 2), L"3");
  EXPECT_EQ(d.favourites.SelectedIndex(), 4);  // 50 x 50 x 3
  EXPECT_NE(d.slide.m_hWnd, nullptr);
  EXPECT_EQ(d.slide.GetPerfil(), 4);

  // Three rows for the angle, typed by the user; the unit and label follow.
  EXPECT_EQ(d.label(0), L"H");
  EXPECT_EQ(d.label(2), L"t");
  EXPECT_TRUE(d.shown(2));
  EXPECT_FALSE(d.shown(3));
  EXPECT_FALSE(d.readOnly(0));
  EXPECT_EQ(d.text(0), L"50");
  EXPECT_EQ(d.text(2), L"3");
  // The rows took the placeholder's place.
  EXPECT_FALSE(kvwin::windowStyle(d.edit.m_hWnd) & WS_VISIBLE);
  EXPECT_EQ(::GetParent(d.edit.dialog().m_hWnd), d.m_hWnd);
  // The row dialog sits directly behind the placeholder in Z order and so keeps its place in the
  // host's tab order.
  EXPECT_EQ(::GetWindow(d.edit.m_hWnd, GW_HWNDNEXT), d.edit.dialog().m_hWnd);
  d.DestroyWindow();
}

TEST_F(Picker, LoadingAdoptsTheKindAndShowsValues) {
  PickerDialog d;
  open(d);
  // The four values cover the ways of showing a dimension: a whole number, -1 for no value, a true
  // zero and a fraction.
  d.bar = record(10, {200, -1, 0, 4.75});
  d.picker.UpdateData(0);
  EXPECT_EQ((std::vector<UINT>{1, 2}), d.codes);
  EXPECT_EQ(d.picker.getPerfil(), 10);
  EXPECT_EQ(d.combo.GetCurSel(), 9);
  EXPECT_EQ(d.label(2), L"tf");
  EXPECT_EQ(d.text(0), L"200");
  EXPECT_EQ(d.text(1), L"");  // no value
  EXPECT_EQ(d.text(2), L"0");
  EXPECT_EQ(d.text(3), L"4.75");
  EXPECT_EQ(d.bar.dim[1], -1);  // showing the record changes none of it

  // A record of no kind: no selection, six unnamed rows shown empty, the list as it was.
  d.bar = record(0, {200, 100});
  d.picker.UpdateData(0);
  EXPECT_EQ(d.picker.getPerfil(), 0);
  EXPECT_EQ(d.combo.GetCurSel(), -1);
  EXPECT_EQ(d.label(5), L"?");
  EXPECT_TRUE(d.shown(5));
  EXPECT_TRUE(d.readOnly(0));
  EXPECT_EQ(d.text(0), L"");
  EXPECT_EQ(d.favourites.GetItemCount(), 10);
  EXPECT_EQ(d.bar.dim[0], 200);
  d.DestroyWindow();
}

TEST_F(Picker, SavedRowsHiddenGiveZeroAndEmptyGiveNoValue) {
  PickerDialog d;
  d.bar = record(10, {200, 100, 8, 6.3, 7, 9});
  open(d);
  // Going from kind 10 to 4 leaves three rows in use. Row 0 is read without its blanks as 75, the
  // emptied row 1 becomes -1, the untouched row 2 stays 8, and the hidden rows lose 6.3, 7 and 9.
  ASSERT_EQ(d.picker.setPerfil(4), 1);
  ::SetWindowText(d.row(1), L"");
  ::SetWindowText(d.row(0), L" 75 ");
  d.picker.UpdateData(1);
  EXPECT_EQ(d.bar.tipoPerfil, 4);
  EXPECT_EQ(d.bar.dim[0], 75);
  EXPECT_EQ(d.bar.dim[1], -1);
  EXPECT_EQ(d.bar.dim[2], 8);
  for (int i : {3, 4, 5}) EXPECT_EQ(d.bar.dim[i], 0) << i;
  d.DestroyWindow();
}

TEST_F(Picker, KindsWithoutTypedDimensionsZeroTheRecord) {
  PickerDialog d;
  open(d);
  // The seventh value has no row to type it in; it is set to show that the zeroing covers the
  // whole record.
  d.bar.dim[6] = 2.5;
  ASSERT_EQ(d.picker.setPerfil(12), 1);  // rolled angles come from the catalogue only
  for (double v : d.bar.dim) EXPECT_EQ(v, 0);
  EXPECT_TRUE(d.readOnly(0));
  EXPECT_EQ(d.text(0), L"0");
  EXPECT_EQ(d.bar.tipoPerfil, 12);

  // A value is put back so that the zero found after choosing kind 37 cannot be left over from
  // kind 12.
  d.bar.dim[0] = 9;
  d.picker.enableStudBolt(1);
  ASSERT_EQ(d.picker.setPerfil(37), 1);
  EXPECT_EQ(d.bar.dim[0], 0);
  EXPECT_EQ(d.label(1), L"D");
  d.DestroyWindow();
}

TEST_F(Picker, FavouritesFillTheRecord) {
  PickerDialog d;
  open(d);
  d.favourites.ItemSelected(3);
  EXPECT_EQ((std::vector<UINT>{2}), d.codes);
  EXPECT_EQ(d.bar.dim[0], 50);
  EXPECT_EQ(d.bar.dim[2], 2);
  EXPECT_EQ(d.text(2), L"2");

  // A click on another item: once for the selection, once for the click.
  d.codes.clear();
  ASSERT_TRUE(kvmfc::clickListItem(d.favourites.m_hWnd, 8, NM_CLICK));
  EXPECT_EQ((std::vector<UINT>{2, 2}), d.codes);
  EXPECT_EQ(d.bar.dim[0], 75);
  EXPECT_EQ(d.bar.dim[2], 3);

  // Beside the items: nothing is filled, the record is shown again all the same.
  d.codes.clear();
  // A click beside the items has no item to aim at, so the notification is built by hand with item
  // -1 and sent to the host.
  NMITEMACTIVATE beside{};
  beside.hdr.hwndFrom = d.favourites.m_hWnd;
  beside.hdr.idFrom = 404;
  beside.hdr.code = NM_CLICK;
  beside.iItem = -1;
  d.SendMessage(WM_NOTIFY, 404, reinterpret_cast<LPARAM>(&beside));
  EXPECT_EQ((std::vector<UINT>{2}), d.codes);
  EXPECT_EQ(d.bar.dim[0], 75);
  d.DestroyWindow();
}

TEST_F(Picker, CatalogueMatchIgnoresTheMassPerMetre) {
  PickerDialog d;
  open(d);
  ASSERT_EQ(d.picker.setPerfil(22), 1);
  // The 99 in the seventh value is there to show that the match does not depend on it.
  tagKV_GBARRA channel = record(22, {152.4, 51.7, 7.98, 0, 0, 0, 99});
  d.favourites.SetDimSelected(channel);
  EXPECT_EQ(d.favourites.SelectedIndex(), 5);
  EXPECT_EQ(channel.dim[6], 99);  // the caller's record is left alone

  // A double channel pairs two of the list's profiles.
  ASSERT_EQ(d.picker.setPerfil(24), 1);
  tagKV_GBARRA pair = record(24, {101.6, 40.1, 4.57, 12, 3, 0, 15.9});
  d.picker.MarkDimFavList(pair);
  EXPECT_EQ(d.favourites.SelectedIndex(), 2);
  d.DestroyWindow();
}

TEST_F(Picker, TypedDimensionsReachTheRecordAndTheHost) {
  // DoModal does not return before the dialog closes, so the input is queued first. Control 1001
  // is the edit box of row 0.
  kved::pushInput(L"{dialog set 1001 60}");
  kved::pushInput(L"{dialog ok}");
  PickerDialog d;
  ASSERT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(d.bar.dim[0], 60);
  EXPECT_EQ(d.bar.dim[2], 3);
  EXPECT_GE(d.dimChanges, 1);
}

TEST_F(Picker, EnterInTheRowsActsOnTheHost) {
  PickerDialog d;
  open(d);
  d.edit.dialog().OnCancel();
  EXPECT_EQ(d.m_hWnd, nullptr);  // the modeless host was cancelled, and closed
}

TEST_F(Picker, LocksDisableTheirControls) {
  PickerDialog d;
  open(d);
  d.picker.lockEditing(1);
  // The editing lock is told with the same code as a change of kind.
  EXPECT_EQ(d.codes, std::vector<UINT>{1});
  EXPECT_FALSE(d.favourites.IsWindowEnabled());
  EXPECT_TRUE(d.readOnly(0));
  EXPECT_TRUE(d.combo.IsWindowEnabled());
  ASSERT_EQ(d.picker.setPerfil(10), 1);  // a change of kind clears the editing lock
  EXPECT_TRUE(d.favourites.IsWindowEnabled());
  EXPECT_FALSE(d.readOnly(0));
  d.picker.lockPerfil(1);
  EXPECT_FALSE(d.combo.IsWindowEnabled());
  d.DestroyWindow();
}

TEST_F(Picker, AnOrderListWithTheStudBoltShowsItWithoutIcon) {
  PickerDialog d;
  // Must come before the dialog opens: OnInitDialog applies the order list, which is refused with
  // kind 37 in it while stud bolts are off.
  d.picker.enableStudBolt(1);
  d.order[0] = 10, d.order[1] = 37, d.order[2] = 4;
  d.orderCount = 3;
  open(d);
  EXPECT_EQ(d.combo.GetCount(), 3);
  // The record's kind 4 is the third entry of the list, so the box selects index 2.
  EXPECT_EQ(d.combo.GetCurSel(), 2);
  CString text;
  d.combo.GetLBText(1, text);
  EXPECT_EQ(text, L"Invalido/Multiplo");
  COMBOBOXEXITEMW item{};
  item.mask = CBEIF_IMAGE;
  item.iItem = 1;
  ASSERT_TRUE(d.combo.GetItem(&item));
  // An image index at or past the end of the image list leaves the entry without an icon.
  EXPECT_GE(item.iImage, d.combo.GetImageList()->GetImageCount());
  // The user's choice in the box goes through the order list.
  d.combo.SetCurSel(0);
  // Setting the selection from code sends no CBN_SELCHANGE, so the test sends it to the host
  // itself. Entry 0 then means order[0], kind 10.
  d.SendMessage(WM_COMMAND, MAKEWPARAM(401, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(d.combo.m_hWnd));
  EXPECT_EQ(d.picker.getPerfil(), 10);
  d.DestroyWindow();
}

TEST(CKvPerfControls, StandAloneControlsKeepTheirOwnKind) {
  SetEnvironmentVariable(L"RUVADID2010", L"" KV_TEST_ROOT);
  CKvPerfSlideCtrl slide;
  ASSERT_TRUE(slide.CreateEx(0, L"Static", L"", WS_CHILD, CRect(0, 0, 80, 60), nullptr, 0));
  EXPECT_EQ(slide.SetPerfil(37), 0);
  EXPECT_EQ(slide.SetPerfil(36), 1);
  slide.next();
  EXPECT_EQ(slide.GetPerfil(), 1);
  slide.prev();
  EXPECT_EQ(slide.GetPerfil(), 36);
  EXPECT_EQ(slide.SetSlide(10), 1);
  // The variable belongs to the whole process, so it is set again right after the failing call.
  SetEnvironmentVariable(L"RUVADID2010", nullptr);
  EXPECT_EQ(slide.SetSlide(10), 0);
  SetEnvironmentVariable(L"RUVADID2010", L"" KV_TEST_ROOT);

  CKvPerfFavListCtrl list;
  // The style for editing labels is asked for on purpose, to see the control remove it and add its
  // own styles.
  ASSERT_TRUE(list.CreateEx(0, L"SysListView32", L"", WS_CHILD | LVS_EDITLABELS,
                            CRect(0, 0, 100, 100), nullptr, 0));
  EXPECT_FALSE(list.GetStyle() & LVS_EDITLABELS);
  EXPECT_TRUE(list.GetStyle() & LVS_SINGLESEL);
  EXPECT_TRUE(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT);
  tagKV_GBARRA r = record(36);
  list.SetGBClient(&r);
  EXPECT_EQ(list.GetItemCount(), 11);
  EXPECT_EQ(list.GetItemText(2, 0), L"W200x15.0");
  EXPECT_EQ(list.GetItemText(2, 1), L"15");
  // Choosing the row fills the whole record, including the 15 of the second column, which goes
  // into the seventh value.
  list.ItemSelected(2);
  EXPECT_EQ(r.dim[0], 200);
  EXPECT_EQ(r.dim[3], 4.3);
  EXPECT_EQ(r.dim[6], 15);
  EXPECT_EQ(list.SetPerfil(37), 0);
  tagKV_GBARRA stud = record(37);
  CKvPerfFavListCtrl other;
  other.SetGBClient(&stud);
  EXPECT_EQ(stud.tipoPerfil, 0);  // refused: the list's own kind, none yet
}

}  // namespace
