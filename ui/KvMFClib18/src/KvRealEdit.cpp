/*
 * Edit fields that accept only numbers, and relations that compute one field from others. Typing
 * marks a field as modified; when it loses focus it calls the relations that read it, and each
 * computes a value and writes it to its destinations if its condition allows. Links are kept on
 * both sides, so an edit or a relation can be destroyed first and the other side forgets it. A
 * value written by a relation does not mark the field as modified, so it does not set off further
 * relations by itself.
 */
#include "KvMFClib18/KvRealEdit.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>

#include "win/Crt.h"

namespace {

// Drops every occurrence, since the same pointer may have been added more than once.
template <class T>
void eraseAll(std::vector<T*>& v, T* p) {
  v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

// Only blanks may follow the number for a text to be accepted.
bool isNumberText(const wchar_t* text) {
  // Empty text counts as a number, so that a field can be cleared.
  if (!text || !*text) return true;
  wchar_t* end = nullptr;
  // Afterwards end points at the first character not read: "12 " passes and "12a" fails. Exponents
  // pass too, which setValue needs because %g writes 10000000 as 1e+07.
  std::wcstod(text, &end);
  for (; *end; ++end)
    if (!std::iswspace(*end)) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CKvRealEdit

BEGIN_MESSAGE_MAP(CKvRealEdit, CEdit)
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CKvRealEdit::CKvRealEdit() = default;

CKvRealEdit::~CKvRealEdit() {
  // Relations may outlive the edits they read or write; they must forget this one.
  std::vector<CKvRealEditAutoComplete*> all = relations_;
  // A relation that both reads and writes this edit appears twice here; the second forget finds
  // nothing left to do.
  all.insert(all.end(), writers_.begin(), writers_.end());
  for (CKvRealEditAutoComplete* r : all) r->forget(this);
  relations_.clear();
  writers_.clear();
}

LRESULT CKvRealEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A text that is not a number is refused, and the answer says so: the old text stays.
  if (message == WM_SETTEXT && !isNumberText(reinterpret_cast<LPCWSTR>(lParam))) return 0;
  return CEdit::WindowProc(message, wParam, lParam);
}

// Empty text reads as 0, so the value alone cannot tell an empty field from a zero.
double CKvRealEdit::value() const {
  CString text;
  GetWindowText(text);
  return _wtof(text);
}

// %g keeps six significant digits: 1234.567 is shown as 1234.57, and value() then reads that back.
void CKvRealEdit::setValue(double v) {
  CString text;
  text.Format(L"%g", v);
  SetWindowText(text);
}

// A nonzero save moves the field into v, zero moves v into the field.
void CKvRealEdit::DDX_Value(int save, double& v) {
  if (save)
    v = value();
  else
    setValue(v);
}

// Duplicates are not checked: a relation added twice is called twice and has to be removed twice.
int CKvRealEdit::addAutoComplete(CKvRealEditAutoComplete* relation) {
  relations_.push_back(relation);
  return static_cast<int>(relations_.size()) - 1;
}

// Removes the first match only, which balances one addAutoComplete. Returns the position it had,
// or -1 if it was not registered.
int CKvRealEdit::removeAutoComplete(CKvRealEditAutoComplete* relation) {
  auto it = std::find(relations_.begin(), relations_.end(), relation);
  if (it == relations_.end()) return -1;
  int index = static_cast<int>(it - relations_.begin());
  relations_.erase(it);
  return index;
}

void CKvRealEdit::ForceRecalcAC() {
  // A copy: a relation may unregister while it computes.
  std::vector<CKvRealEditAutoComplete*> now = relations_;
  for (CKvRealEditAutoComplete* r : now) r->sourceModified();
}

// Characters reach the control only through the cases that call CEdit::OnChar; all others are
// dropped.
void CKvRealEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
  CString text;
  GetWindowText(text);
  switch (ch) {
    case L'0':
    case L'1':
    case L'2':
    case L'3':
    case L'4':
    case L'5':
    case L'6':
    case L'7':
    case L'8':
    case L'9':
    case L'\b':
      modified_ = 1;
      CEdit::OnChar(ch, repeat, flags);
      return;
    case L',':
      modified_ = 1;
      // Sent again as a dot rather than inserted directly, so that the rule of one dot per text
      // applies to it as well.
      SendMessage(WM_CHAR, L'.', MAKELPARAM(repeat, flags));
      return;
    case L'.':
      if (text.Find(L'.') >= 0) return;
      modified_ = 1;
      CEdit::OnChar(ch, repeat, flags);
      return;
    case L'-': {
      if (text.Find(L'-') >= 0 || !allowNegative_) return;
      DWORD start = 0;
      // The minus is taken only at the very start: in "12" it gives "-12" with the caret before
      // the 1 and is dropped after it.
      SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
      if (start != 0) return;
      modified_ = 1;
      CEdit::OnChar(ch, repeat, flags);
      return;
    }
    default:
      return;
  }
}

void CKvRealEdit::OnKillFocus(CWnd* newWnd) {
  // Relations run once when typing is finished, not at each key, so they do not see half-typed
  // numbers. Leaving an untouched field computes nothing.
  if (modified_) {
    ForceRecalcAC();
    modified_ = 0;
  }
  CEdit::OnKillFocus(newWnd);
}

// ---------------------------------------------------------------------------------------------
// CKvIntEdit

BEGIN_MESSAGE_MAP(CKvIntEdit, CKvRealEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

void CKvIntEdit::setValue(double v) {
  // Cuts towards zero: 3.9 gives 3 and -2.7 gives -2, or 0 where negatives are not allowed.
  int n = static_cast<int>(std::trunc(v));
  if (n < 0 && !allowNegative_) n = 0;
  CString text;
  text.Format(L"%d", n);
  SetWindowText(text);
}

void CKvIntEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
  // The comma must be stopped here as well, because the base class would turn it into a dot.
  if (ch == L'.' || ch == L',') return;
  CKvRealEdit::OnChar(ch, repeat, flags);
}

// ---------------------------------------------------------------------------------------------
// CKvRealEditCBox

int CKvRealEditCBox::CKvRealEditCBox_Edit::subSetValue(double& v) {
  HWND parent = ::GetParent(m_hWnd);
  // Only a wrapper that already exists is looked up; if the parent is not such a combo box, the
  // result is 0.
  auto* box = dynamic_cast<CKvRealEditCBox*>(CWnd::FromHandlePermanent(parent));
  return box ? box->subSetValue(v) : 0;
}

// A combo box attached from a dialog already has its edit child. One that is just being created
// does not, and WindowProc picks the child up later.
void CKvRealEditCBox::PreSubclassWindow() {
  if (GetStyle() & CBS_DROPDOWN) {
    HWND child = ::GetWindow(m_hWnd, GW_CHILD);
    if (child) edit_.SubclassWindow(child);
  }
  CComboBox::PreSubclassWindow();
}

LRESULT CKvRealEditCBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLOREDIT:
      // lParam is the handle of the edit about to be painted. The m_hWnd test keeps it from being
      // subclassed twice.
      if (!edit_.m_hWnd && lParam) edit_.SubclassWindow(reinterpret_cast<HWND>(lParam));
      break;
    case WM_DESTROY:
      // The parent gets WM_DESTROY before its children, so the edit is still alive and can be
      // detached cleanly.
      if (edit_.m_hWnd) edit_.UnsubclassWindow();
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // An empty list is not dropped down.
      if (GetCount() == 0) return 1;
      break;
    default:
      break;
  }
  return CComboBox::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// Relations

CKvRealEditAutoComplete::~CKvRealEditAutoComplete() {
  clearSource();
  clearDest();
}

int CKvRealEditAutoComplete::addDest(CKvRealEdit* edit) {
  dests_.push_back(edit);
  // This back link lets the edit's destructor tell the relation that it is gone.
  if (edit) edit->writers_.push_back(this);
  return static_cast<int>(dests_.size()) - 1;
}

// A null edit still takes a slot, so the indexes used by getValue keep their meaning.
int CKvRealEditAutoComplete::addSource(CKvRealEdit* edit) {
  if (edit) edit->addAutoComplete(this);
  sources_.push_back(edit);
  return static_cast<int>(sources_.size()) - 1;
}

void CKvRealEditAutoComplete::clearSource() {
  for (CKvRealEdit* e : sources_)
    if (e) e->removeAutoComplete(this);
  sources_.clear();
}

void CKvRealEditAutoComplete::clearDest() {
  for (CKvRealEdit* e : dests_)
    if (e) eraseAll(e->writers_, this);
  dests_.clear();
}

// Sources keep their positions because the order matters in a difference; destinations have no
// such order and are simply removed.
void CKvRealEditAutoComplete::forget(CKvRealEdit* edit) {
  // A gone source reads as empty from now on, so the relation computes nothing.
  std::replace(sources_.begin(), sources_.end(), edit, static_cast<CKvRealEdit*>(nullptr));
  eraseAll(dests_, edit);
}

bool CKvRealEditAutoComplete::getValue(unsigned i, double& v) const {
  if (i >= sources_.size() || !sources_[i] || sources_[i]->isNull()) return false;
  v = sources_[i]->value();
  return true;
}

void CKvRealEditAutoComplete::sourceModified() {
  double v = 0;
  // When no result can be computed, the destinations keep what they hold.
  if (!getFinalValue(v)) return;
  for (CKvRealEdit* d : dests_) {
    bool write = false;
    switch (condition_) {
      case ALWAYS:
        write = true;
        break;
      // An empty destination also reads as 0 and is filled here too, while IF_NULL leaves a typed
      // 0 alone.
      case IF_ZERO:
        write = d->value() == 0;
        break;
      case IF_NULL:
        write = d->isNull() != 0;
        break;
      default:
        break;
    }
    if (!write) continue;
    d->setValue(v);
    // If the user is in the field just written, its text is selected so that the next key replaces
    // it.
    if (::GetFocus() == d->m_hWnd) d->SetSel(0, -1);
  }
}

// Replaces the sources but keeps the destinations. The order counts: the result is a minus b, so
// 10 and 4 give 6.
int CKvEdMin::set(CONDITION c, CKvRealEdit* a, CKvRealEdit* b) {
  CKvRealEditAutoComplete::set(c);
  clearSource();
  addSource(a);
  addSource(b);
  return 1;
}

bool CKvEdMin::getFinalValue(double& v) {
  double a = 0, b = 0;
  if (!getValue(0, a) || !getValue(1, b)) return false;
  v = a - b;
  return true;
}

int CKvEdMul::set(CONDITION c, double factor, CKvRealEdit* source) {
  CKvRealEditAutoComplete::set(c);
  clearSource();
  addSource(source);
  factor_ = factor;
  return 1;
}

bool CKvEdMul::getFinalValue(double& v) {
  double a = 0;
  if (!getValue(0, a)) return false;
  v = a * factor_;
  return true;
}

int CKvEdSum::set(CONDITION c, CKvRealEdit* a, CKvRealEdit* b) {
  CKvRealEditAutoComplete::set(c);
  clearSource();
  CKvRealEditAutoComplete::addSource(a);
  CKvRealEditAutoComplete::addSource(b);
  return 1;
}

// Adds up however many sources are registered. One empty or destroyed source is enough to give no
// result: 2, 3 and an empty field do not make 5.
bool CKvEdSum::getFinalValue(double& v) {
  double sum = 0;
  for (unsigned i = 0; i < static_cast<unsigned>(sources()); ++i) {
    double x = 0;
    if (!getValue(i, x)) return false;
    sum += x;
  }
  v = sum;
  return true;
}
