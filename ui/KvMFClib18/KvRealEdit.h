/*
 * Couples number edits with relation objects that work out one edit's value from others. An edit
 * lists the relations it takes part in, and a relation lists its source and destination edits,
 * both as bare pointers, so either side must be unhooked from the other before it goes away. A
 * derived relation supplies the arithmetic through getFinalValue, while its CONDITION says when a
 * result applies. The combo box variant carries such an edit inside it and hands its data exchange
 * on to that edit.
 */
#pragma once
// Edit controls for numbers, subclassed onto a dialog's edits and combo boxes, and the
// relations that fill destination edits from source edits once a source was typed into.
#include <vector>

#include "mfc/afxwin.h"

#include "KvMFClib18/KvMFClibExport.h"

class CKvRealEditAutoComplete;

class KVMFCLIB18_API CKvRealEdit : public CEdit {
 public:
  CKvRealEdit();
  ~CKvRealEdit() override;
  CKvRealEdit(const CKvRealEdit&) = delete;
  CKvRealEdit& operator=(const CKvRealEdit&) = delete;

  BOOL PreTranslateMessage(void* msg) override { return CEdit::PreTranslateMessage(msg); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    return CEdit::DefWindowProc(message, wParam, lParam);
  }
  // A hook for derived edits; nothing in the library calls it.
  virtual int subSetValue(double&) { return 1; }

  double value() const;
  void setValue(double v);
  // Null means no text whatsoever: an edit showing 0 or a blank is not null.
  int isNull() const { return GetWindowTextLength() == 0 ? 1 : 0; }
  void setToNull() { SetWindowText(L""); }
  void AllowNegative(int allow) { allowNegative_ = allow; }
  int getAllowNegative() const { return allowNegative_; }
  // Takes just the direction flag from the exchange object; no control id is involved.
  void DDX_Value(CDataExchange* dx, double& v) { DDX_Value(dx->m_bSaveAndValidate, v); }
  void DDX_Value(int save, double& v);

  int addAutoComplete(CKvRealEditAutoComplete* relation);
  int removeAutoComplete(CKvRealEditAutoComplete* relation);
  void ForceRecalcAC();

  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* newWnd);
  HBRUSH CtlColor(CDC*, UINT) { return nullptr; }

 protected:
  int allowNegative_ = 0;
  int modified_ = 0;
  std::vector<CKvRealEditAutoComplete*> relations_;
  DECLARE_MESSAGE_MAP()

 private:
  // Lets a relation enter itself in relations_ and writers_, and take itself out again.
  friend class CKvRealEditAutoComplete;
  // Relations that write this edit: told when it goes, so none keeps a dangling destination.
  std::vector<CKvRealEditAutoComplete*> writers_;
};

class KVMFCLIB18_API CKvIntEdit : public CKvRealEdit {
 public:
  CKvIntEdit() = default;
  ~CKvIntEdit() override = default;
  void setValue(double v);
  // Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2. It hides the base method without
  // overriding it: a call through a CKvRealEdit pointer still answers the untruncated double.
  int value() const { return static_cast<int>(CKvRealEdit::value()); }
  void OnChar(UINT ch, UINT repeat, UINT flags);

 protected:
  DECLARE_MESSAGE_MAP()
};

class KVMFCLIB18_API CKvRealEditCBox : public CComboBox {
 public:
  class KVMFCLIB18_API CKvRealEditCBox_Edit : public CKvRealEdit {
   public:
    int subSetValue(double& v) override;
  };

  CKvRealEditCBox() = default;
  ~CKvRealEditCBox() override = default;
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  virtual int subSetValue(double&) { return 1; }
  CKvRealEdit& realEditCtrl() { return edit_; }
  void DDX_Value(CDataExchange* dx, double& v) { edit_.DDX_Value(dx, v); }
  void DDX_Value(int save, double& v) { edit_.DDX_Value(save, v); }

 private:
  CKvRealEditCBox_Edit edit_;
};

class KVMFCLIB18_API CKvRealEditAutoComplete {
 public:
  enum CONDITION { NEVER = 0, ALWAYS = 1, IF_ZERO = 2, IF_NULL = 3 };

  CKvRealEditAutoComplete() = default;
  explicit CKvRealEditAutoComplete(CONDITION c) : condition_(c) {}
  // The copy takes the condition only: edits are registered by the relation that reads them.
  CKvRealEditAutoComplete(const CKvRealEditAutoComplete& o) : condition_(o.condition_) {}
  // A member-wise assignment would leave this relation pointing at edits whose own lists do not
  // name it.
  CKvRealEditAutoComplete& operator=(const CKvRealEditAutoComplete&) = delete;
  virtual ~CKvRealEditAutoComplete();
  // The base has no formula, so it answers false and leaves the argument untouched.
  virtual bool getFinalValue(double&) { return false; }

  // The three-argument set of the derived relations hides this one; on them the condition alone is
  // changed through a base reference.
  int set(CONDITION c) { return condition_ = c, 1; }
  int addDest(CKvRealEdit* edit);
  void sourceModified();

 protected:
  int addSource(CKvRealEdit* edit);
  void clearSource();
  void clearDest();
  int sources() const { return static_cast<int>(sources_.size()); }
  bool getValue(unsigned i, double& v) const;

  std::vector<CKvRealEdit*> sources_;
  std::vector<CKvRealEdit*> dests_;
  CONDITION condition_ = NEVER;

 private:
  friend class CKvRealEdit;
  // The edit is going away: it is no longer read nor written.
  void forget(CKvRealEdit* edit);
};

class KVMFCLIB18_API CKvEdMin : public CKvRealEditAutoComplete {
 public:
  CKvEdMin() = default;
  CKvEdMin(CONDITION c, CKvRealEdit* a, CKvRealEdit* b) { set(c, a, b); }
  // A copy has no sources until set is called on it, and no destinations until addDest is.
  CKvEdMin(const CKvEdMin& o) : CKvRealEditAutoComplete(o) {}
  int set(CONDITION c, CKvRealEdit* a, CKvRealEdit* b);
  bool getFinalValue(double& v) override;
};

class KVMFCLIB18_API CKvEdMul : public CKvRealEditAutoComplete {
 public:
  CKvEdMul() = default;
  CKvEdMul(CONDITION c, double factor, CKvRealEdit* source) { set(c, factor, source); }
  // The factor is copied along with the condition, but the source edit is not.
  CKvEdMul(const CKvEdMul& o) : CKvRealEditAutoComplete(o), factor_(o.factor_) {}
  int set(CONDITION c, double factor, CKvRealEdit* source);
  bool getFinalValue(double& v) override;

 private:
  double factor_ = 1.0;
};

class KVMFCLIB18_API CKvEdSum : public CKvRealEditAutoComplete {
 public:
  CKvEdSum() = default;
  CKvEdSum(CONDITION c, CKvRealEdit* a, CKvRealEdit* b) { set(c, a, b); }
  CKvEdSum(const CKvEdSum& o) : CKvRealEditAutoComplete(o) {}
  int set(CONDITION c, CKvRealEdit* a, CKvRealEdit* b);
  // Makes the protected base method public, so a sum can take more than two terms. The base's
  // result is dropped and the number of sources after the call is answered instead.
  int addSource(CKvRealEdit* edit) { return CKvRealEditAutoComplete::addSource(edit), sources(); }
  bool getFinalValue(double& v) override;
};
