#pragma once
// The section-profile picker: a coordinator and the four controls a host dialog places on its
// template (kinds with their icons, the dimension rows, the slide of the kind and its
// favourites). Every change of kind goes through the coordinator, which updates the attached
// controls, writes the kind into the bound bar record and tells the host window: WM_NOTIFY
// code 1 after a change of kind or lock, code 2 after the record was loaded, and message
// 0x8064 from the dimension rows after each edit.
#include <vector>

#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"

#include "KvGBarraApp18/KvGBarra.h"
#include "KvMFClib18/KvMFClibExport.h"
#include "KvMFClib18/KvRealEdit.h"
#include "KvMFClib18/KvSlideView.h"

class CKvPerfComboBox;
class CKvPerfEditCtrl;
class CKvPerfSlideCtrl;
class CKvPerfFavListCtrl;

// Sent by the dimension rows to the host dialog after each edit.
constexpr UINT KV_WM_PERFDIMCHANGED = WM_APP + 100;

class KVMFCLIB18_API CKvPerfDlgCtrl {
 public:
  CKvPerfDlgCtrl();
  // A copy owns a list of its own; the controls keep pointing at the original.
  CKvPerfDlgCtrl(const CKvPerfDlgCtrl& other);
  CKvPerfDlgCtrl& operator=(const CKvPerfDlgCtrl& other);
  virtual ~CKvPerfDlgCtrl();

  // 0 when refused (kind lock, a kind that is not valid, or one missing from the order list).
  int setPerfil(int kind);
  int getPerfil() const { return m_kind; }
  int setIndex(int index);
  void next();
  void prev();
  // The selectable kinds in display order; null for the default 1 to 36.
  int setPerfOrder(int* kinds, unsigned count);
  // -1 when absent or without an order list.
  int indexFromPerfil(int kind, unsigned start = 0) const;
  void enableStudBolt(int on) { m_studBolt = on; }
  int isStudBoltEnabled() const { return m_studBolt; }
  void setGBClient(tagKV_GBARRA* record);
  tagKV_GBARRA* getGBClient() const { return m_client; }
  void lockEditing(int on);
  void lockPerfil(int on);
  void setClearFlag(int on) { m_clearFlag = on; }
  void setNotificationData(unsigned id, CWnd* window);
  // Always 1.
  int UpdateData(int save);

  // 0 when this coordinator has a control of that class already, or the control a coordinator.
  int SetPerfCBoxCtrl(CKvPerfComboBox* control);
  int SetPerfEditCtrl(CKvPerfEditCtrl* control);
  int SetPerfSlideCtrl(CKvPerfSlideCtrl* control);
  int SetPerfFListCtrl(CKvPerfFavListCtrl* control);
  void ResetControls();
  void MarkDimFavList(tagKV_GBARRA& record);

 protected:
  // 1-36, or 37 with stud bolts; zero too where a record or setPerfil allows it.
  int isValid(int kind, int zeroAllowed) const;
  void changeStep(int before);
  void ClearIfNotEdt();
  void reflectPerfChange();
  void notify(UINT code);

 private:
  int m_kind = 1;
  int m_index = 0;
  bool m_hasOrder = false;
  std::vector<int> m_order;
  int m_editLock = 0;
  int m_kindLock = 0;
  int m_clearFlag = 1;
  int m_studBolt = 0;
  HWND m_notifyWnd = nullptr;
  unsigned m_notifyId = 0;
  tagKV_GBARRA* m_client = nullptr;
  CKvPerfComboBox* m_combo = nullptr;
  CKvPerfEditCtrl* m_edit = nullptr;
  CKvPerfSlideCtrl* m_slide = nullptr;
  CKvPerfFavListCtrl* m_favList = nullptr;
  friend class CKvPerfComboBox;
  friend class CKvPerfEditCtrl;
  friend class CKvPerfSlideCtrl;
  friend class CKvPerfFavListCtrl;
};

class KVMFCLIB18_API CKvPerfComboBox : public CComboBoxEx {
 public:
  CKvPerfComboBox();
  ~CKvPerfComboBox() override;
  CKvPerfComboBox(const CKvPerfComboBox&) = delete;
  CKvPerfComboBox& operator=(const CKvPerfComboBox&) = delete;
  void PreSubclassWindow() override { CComboBoxEx::PreSubclassWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    return CComboBoxEx::WindowProc(message, wParam, lParam);
  }

  // With a coordinator the list becomes its order list; alone it fills the box.
  void LoadList(int* kinds, unsigned count);
  void LoadListEx(const int* kinds, unsigned count);
  void OnSelchange();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  friend class CKvPerfDlgCtrl;
  HMODULE m_morix = nullptr;
  CImageList m_images;
  CKvPerfDlgCtrl* m_coord = nullptr;
};

// Dialog 1007: six labelled rows of a number edit and its unit, bound to a bar record.
class KVMFCLIB18_API CKvPerfEditDlg : public CDialog {
 public:
  enum { IDD = 1007 };
  CKvPerfEditDlg();
  ~CKvPerfEditDlg() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
  void OnOK() override;
  void OnCancel() override;
  void OnEditChange();
  void SetClient(tagKV_GBARRA* record) { m_client = record; }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  CKvRealEdit m_edits[6];
  tagKV_GBARRA* m_client = nullptr;
};

// A placeholder on the host's template: the dimension dialog takes its place.
class KVMFCLIB18_API CKvPerfEditCtrl : public CWnd {
 public:
  CKvPerfEditCtrl();
  ~CKvPerfEditCtrl() override;
  CKvPerfEditCtrl(const CKvPerfEditCtrl&) = delete;
  CKvPerfEditCtrl& operator=(const CKvPerfEditCtrl&) = delete;
  void PreSubclassWindow() override;
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    return CWnd::WindowProc(message, wParam, lParam);
  }

  void ShowDlg(int kind);
  int SetPerfil(int kind);
  void SetPerfilEx(int kind);
  void SetGBClient(tagKV_GBARRA* record);
  void SetDlgClient(tagKV_GBARRA* record);
  void MakeDimPerf(tagKV_GBARRA& record);
  void OnDestroy();
  void OnEnable(BOOL enable);
  // The hosted dialog of the rows.
  CKvPerfEditDlg& dialog() const { return *m_dlg; }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  friend class CKvPerfDlgCtrl;
  // Labels, read-only state and visibility of the six rows for a kind.
  void layoutRows(int kind, int studBolt);
  CKvPerfEditDlg* m_dlg;
  CKvPerfDlgCtrl* m_coord = nullptr;
  int m_kind = 1;
  tagKV_GBARRA* m_client = nullptr;
};

class KVMFCLIB18_API CKvPerfSlideCtrl : public KvSlideViewButton {
 public:
  CKvPerfSlideCtrl() = default;
  ~CKvPerfSlideCtrl() override = default;
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    return KvSlideViewButton::WindowProc(message, wParam, lParam);
  }
  void prev() override;
  void next() override;

  int SetPerfil(int kind);
  void SetPerfilEx(int kind);
  // LoadSlide's result; 0 without the installation root.
  int SetSlide(int kind);
  int GetPerfil() const { return m_kind; }
  void OnPaint() { KvSlideViewCtrl::OnPaint(); }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  friend class CKvPerfDlgCtrl;
  CKvPerfDlgCtrl* m_coord = nullptr;
  int m_kind = 1;
};

class KVMFCLIB18_API CKvPerfFavListCtrl : public CListCtrl {
 public:
  CKvPerfFavListCtrl() = default;
  ~CKvPerfFavListCtrl() override = default;
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    return CListCtrl::WindowProc(message, wParam, lParam);
  }

  int SelectedIndex() const;
  int SetPerfil(int kind);
  void ForceReload();
  void SetPerfilEx(int kind, int force);
  void SetGBClient(tagKV_GBARRA* record);
  void ItemSelected(int item);
  void SetDimSelected(tagKV_GBARRA& record);
  void OnItemchanged(NMHDR* header, LRESULT* result);
  void OnClick(NMHDR* header, LRESULT* result);

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  friend class CKvPerfDlgCtrl;
  int studBolt() const;
  CKvPerfDlgCtrl* m_coord = nullptr;
  tagKV_GBARRA* m_client = nullptr;
  int m_kind = 0;
};
