#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvMFClib18/KvRealEdit.h"
#include "ed/DialogStack.h"
#include "ed/CommandLine.h"
#include "ed/Prompts.h"

namespace {

void script(const std::vector<std::wstring>& lines) {
  kved::resetDialogSession();
  kved::clearInput();
  for (const std::wstring& l : lines) kved::pushInput(l.c_str());
}

std::wstring textOf(const CWnd& w) {
  CString s;
  w.GetWindowText(s);
  return s.GetString();
}

// A real edit and an integer edit, typed into by the scripted user.
class NumberDialog : public CDialog {
 public:
  NumberDialog() : CDialog(100) {}
  CKvRealEdit real;
  CKvIntEdit whole;
  int negatives = 0;
  std::wstring realText, wholeText;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    real.SubclassDlgItem(101, this);
    whole.SubclassDlgItem(102, this);
    real.AllowNegative(negatives);
    whole.AllowNegative(negatives);
    return TRUE;
  }
  void OnOK() override {
    realText = textOf(real), wholeText = textOf(whole);
    CDialog::OnOK();
  }
};

TEST(KvRealEdit, TypedKeysAreFiltered) {
  struct Case {
    int negatives;
    const wchar_t* typed;
    const wchar_t* real;
    const wchar_t* whole;
  } cases[] = {
      {0, L"1,5", L"1.5", L"15"},       // the comma becomes a point
      {0, L"1.5,2.", L"1.52", L"152"},  // a second separator is ignored
      {0, L"-3", L"3", L"3"},           // no minus without negatives
      {1, L"-1-2", L"-12", L"-12"},     // a minus only once
      {1, L"1-2", L"12", L"12"},        // and only at the start
      {0, L"a1 b2\x16", L"12", L"12"},  // letters, blanks and Ctrl+V are dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    script({std::wstring(L"{dialog set 101 ") + c.typed + L"}",
            std::wstring(L"{dialog set 102 ") + c.typed + L"}", L"{dialog ok}"});
    NumberDialog d;
    d.negatives = c.negatives;
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.realText, c.real);
    EXPECT_EQ(d.wholeText, c.whole);
  }
}

class Standalone : public ::testing::Test {
 protected:
  template <class Edit>
  void create(Edit& e) {
    ASSERT_TRUE(e.CreateEx(0, L"Edit", L"", WS_CHILD, CRect(0, 0, 60, 12), nullptr, 0));
  }
  void type(CWnd& e, const wchar_t* keys) {
    e.SetFocus();
    for (const wchar_t* k = keys; *k; ++k) e.SendMessage(WM_CHAR, *k, 1);
  }
};

TEST_F(Standalone, ValuesAndTextsSet) {
  CKvRealEdit real;
  CKvIntEdit whole;
  create(real);
  create(whole);
  struct Case {
    double v;
    const wchar_t* real;
    const wchar_t* whole;
  } cases[] = {// six digits, in the run time's three-digit exponent form
               {1234567, L"1.23457e+006", L"1234567"},
               {0.5, L"0.5", L"0"},
               {-2, L"-2", L"0"},  // the integer edit keeps showing 0 for a negative value
               {3.9, L"3.9", L"3"}};
  for (const Case& c : cases) {
    real.setValue(c.v), whole.setValue(c.v);
    EXPECT_EQ(textOf(real), c.real);
    EXPECT_EQ(textOf(whole), c.whole);
  }
  whole.AllowNegative(1);
  whole.setValue(-3.9);
  EXPECT_EQ(textOf(whole), L"-3");
  EXPECT_EQ(whole.value(), -3);

  real.SetWindowText(L"7.25");
  EXPECT_EQ(real.value(), 7.25);
  // A number followed by letters is refused, and the answer says it was not done.
  EXPECT_EQ(real.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"12ab")), 0);
  real.SetWindowText(L"ab");
  EXPECT_EQ(textOf(real), L"7.25");
  real.SetWindowText(L"12  ");
  EXPECT_EQ(textOf(real), L"12  ");
  EXPECT_FALSE(real.isNull());
  real.setToNull();
  EXPECT_TRUE(real.isNull());
  EXPECT_EQ(real.value(), 0);

  double v = 0;
  real.SetWindowText(L"  4.5x");  // refused: the text stays empty
  real.DDX_Value(TRUE, v);
  EXPECT_EQ(v, 0);
  v = 2.5;
  real.DDX_Value(FALSE, v);
  EXPECT_EQ(textOf(real), L"2.5");
}

TEST_F(Standalone, RelationsComputeOnLeavingATypedSource) {
  CKvRealEdit a, b, diff, other;
  create(a), create(b), create(diff), create(other);
  CKvEdMin min(CKvRealEditAutoComplete::ALWAYS, &a, &b);
  min.addDest(&diff);
  type(a, L"10");
  other.SetFocus();
  EXPECT_TRUE(diff.isNull());  // 10 and nothing: nothing is written
  type(b, L"4");
  other.SetFocus();
  EXPECT_EQ(textOf(diff), L"6");

  // Leaving without typing recomputes nothing.
  diff.SetWindowText(L"1");
  b.SetFocus();
  other.SetFocus();
  EXPECT_EQ(textOf(diff), L"1");

  CKvEdMul mul(CKvRealEditAutoComplete::IF_ZERO, 2.5, &a);
  mul.addDest(&other);
  EXPECT_EQ(a.removeAutoComplete(&min), 0);
  EXPECT_EQ(a.removeAutoComplete(&min), -1);
  a.ForceRecalcAC();
  EXPECT_EQ(textOf(other), L"25");
  other.SetWindowText(L"3");
  a.ForceRecalcAC();
  EXPECT_EQ(textOf(other), L"3");
}

TEST_F(Standalone, DestroyedEditsLeaveNoRelationBehind) {
  CKvRealEdit dest;
  create(dest);
  CKvEdSum sum(CKvRealEditAutoComplete::ALWAYS, nullptr, nullptr);
  {
    CKvRealEdit a, b, gone;
    create(a), create(b), create(gone);
    sum.set(CKvRealEditAutoComplete::ALWAYS, &a, &b);
    sum.addDest(&gone);
    sum.addDest(&dest);
    a.SetWindowText(L"1"), b.SetWindowText(L"2");
    sum.sourceModified();
    EXPECT_EQ(textOf(dest), L"3");
    dest.SetWindowText(L"");
  }
  // The sources are gone: the relation computes nothing and touches nothing.
  sum.sourceModified();
  EXPECT_TRUE(dest.isNull());

  // A relation that goes first unregisters from its sources.
  CKvRealEdit c;
  create(c);
  {
    CKvEdMul mul(CKvRealEditAutoComplete::ALWAYS, 2, &c);
    mul.addDest(&dest);
  }
  c.SetWindowText(L"4");
  c.ForceRecalcAC();
  EXPECT_TRUE(dest.isNull());
  EXPECT_EQ(c.removeAutoComplete(nullptr), -1);
}

// Width and gap add up into a total that is filled only while it is empty.
class SumDialog : public CDialog {
 public:
  SumDialog() : CDialog(200) {}
  CKvRealEdit width, gap, total, other;
  CKvEdSum sum{CKvRealEditAutoComplete::IF_NULL, &width, &gap};
  std::vector<std::wstring> totals;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    width.SubclassDlgItem(201, this);
    gap.SubclassDlgItem(202, this);
    total.SubclassDlgItem(203, this);
    other.SubclassDlgItem(204, this);
    sum.addDest(&total);
    return TRUE;
  }
  void OnOK() override {
    totals.push_back(textOf(total));
    CDialog::OnOK();
  }
  void OnTotal() { totals.push_back(textOf(total)); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SumDialog, CDialog)
ON_EN_CHANGE(203, OnTotal)
END_MESSAGE_MAP()

TEST(KvEdSum, IfNullStopsOnceTheUserTyped) {
  script({L"{dialog set 201 10}", L"{dialog set 202 2}", L"{dialog set 204 0}",
          L"{dialog set 203 5}", L"{dialog set 201 20}", L"{dialog set 204 1}", L"{dialog ok}"});
  SumDialog d;
  ASSERT_EQ(d.DoModal(), IDOK);
  ASSERT_FALSE(d.totals.empty());
  EXPECT_NE(std::find(d.totals.begin(), d.totals.end(), L"12"), d.totals.end());
  EXPECT_EQ(d.totals.back(), L"5");
}

TEST_F(Standalone, AnEmptyComboDoesNotDropDown) {
  CKvRealEditCBox box;
  ASSERT_TRUE(
      box.CreateEx(0, L"ComboBox", L"", WS_CHILD | CBS_DROPDOWN, CRect(0, 0, 60, 80), nullptr, 0));
  EXPECT_EQ(box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0), 1);
  box.AddString(L"12.5");
  EXPECT_EQ(box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0), 0);
}

}  // namespace
