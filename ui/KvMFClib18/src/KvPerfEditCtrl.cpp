// The picker's dimension rows: dialog 1007 hosted in place of a placeholder control.
#include <cwchar>

#include "KV_MorIX/KvPerfDataTable.h"
#include "KV_MorIX/KvString.h"
#include "KvMFClib18/KvPerfDlgCtrl.h"
#include "KvTemporaryResourceOverride.h"
#include "win/Crt.h"

namespace {
constexpr int kKinds = 36;
// Accepted by layoutRows only when its studBolt argument is non-zero.
constexpr int kStudBolt = 37;
constexpr int kRows = 6;
constexpr int kRowLength = 7;  // characters an edit accepts
// Stored for a visible row left empty. On the way back DoDataExchange shows it as an empty edit,
// while a stored 0 shows as a number unless the kind is 0.
constexpr double kNoValue = -1.0;

// The dialog's controls are numbered in threes: row 0 has 1000, 1001 and 1002, row 5 has 1015,
// 1016 and 1017. The edit ids in the message map must follow this, or typing in a row goes
// unnoticed.
int labelId(int row) { return 1000 + 3 * row; }
int editId(int row) { return 1001 + 3 * row; }
int unitId(int row) { return 1002 + 3 * row; }
}  // namespace

// ---- Dialog 1007 ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKvPerfEditDlg, CDialog)
ON_EN_CHANGE(1001, OnEditChange)
ON_EN_CHANGE(1004, OnEditChange)
ON_EN_CHANGE(1007, OnEditChange)
ON_EN_CHANGE(1010, OnEditChange)
ON_EN_CHANGE(1013, OnEditChange)
ON_EN_CHANGE(1016, OnEditChange)
END_MESSAGE_MAP()

CKvPerfEditDlg::CKvPerfEditDlg() = default;
CKvPerfEditDlg::~CKvPerfEditDlg() = default;

BOOL CKvPerfEditDlg::Create(UINT templateId, CWnd* parent) {
  return CDialog::Create(templateId, parent);
}

void CKvPerfEditDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // The edits are attached even without a client, and before the save pass, which asks them for
  // their style.
  for (int r = 0; r < kRows; ++r) DDX_Control(dx, editId(r), m_edits[r]);
  if (!m_client) return;
  const bool save = dx->m_bSaveAndValidate != FALSE;
  for (int r = 0; r < kRows; ++r) {
    double& value = m_client->dim[r];
    // WS_VISIBLE is the edit's own style bit, as layoutRows leaves it, so a hidden parent does not
    // make a used row count as unused.
    if (save) {
      // A row the kind does not use stays 0, as the record requires of unused entries; only a
      // visible row left empty means "no value".
      if (!(m_edits[r].GetStyle() & WS_VISIBLE)) {
        value = 0;
        continue;
      }
      CString text;
      DDX_Text(dx, editId(r), text);
      text.Trim();
      // _wtof stops at the first character it cannot read: "12x" gives 12, and "abc" gives 0, not
      // kNoValue.
      value = text.IsEmpty() ? kNoValue : _wtof(text);
    } else if (m_client->tipoPerfil == 0 || value < -1e-6) {
      CString empty;
      DDX_Text(dx, editId(r), empty);
    } else {
      DDX_Text(dx, editId(r), value);
    }
  }
}

void CKvPerfEditDlg::OnEditChange() {
  // The record is brought up to date before the message goes out, so a handler that reads it finds
  // the new value.
  UpdateData(TRUE);
  if (CWnd* parent = GetParent()) parent->SendMessage(KV_WM_PERFDIMCHANGED, 0, 0);
}

// Enter and Escape act on the host dialog.
void CKvPerfEditDlg::OnOK() {
  // The base handler is left out on purpose: it would end the dialog, which for a modeless one
  // means hiding it, and the rows would disappear.
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void CKvPerfEditDlg::OnCancel() {
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

// ---- The placeholder --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKvPerfEditCtrl, CWnd)
ON_WM_DESTROY()
ON_WM_ENABLE()
END_MESSAGE_MAP()

CKvPerfEditCtrl::CKvPerfEditCtrl() : m_dlg(new CKvPerfEditDlg) {}

CKvPerfEditCtrl::~CKvPerfEditCtrl() { delete m_dlg; }

void CKvPerfEditCtrl::PreSubclassWindow() {
  ShowDlg(1);
  CWnd::PreSubclassWindow();
}

void CKvPerfEditCtrl::DoDataExchange(CDataExchange* dx) {
  if (m_dlg->m_hWnd) m_dlg->UpdateData(dx->m_bSaveAndValidate);
}

void CKvPerfEditCtrl::ShowDlg(int kind) {
  // Creation and placement happen once; later calls show the dialog again and lay out its rows. If
  // Create fails, m_kind keeps its old value.
  if (m_dlg->m_hWnd) {
    m_dlg->ShowWindow(SW_SHOW);
  } else {
    CWnd* parent = GetParent();
    {
      CTemporaryResourceOverride resources;
      if (!m_dlg->Create(CKvPerfEditDlg::IDD, parent)) return;
    }
    m_dlg->ShowWindow(SW_SHOW);
    // Onto the placeholder's place, in the parent's client coordinates.
    CRect r;
    GetClientRect(&r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    for (POINT& p : corners) {
      ClientToScreen(&p);
      if (parent) parent->ScreenToClient(&p);
    }
    ShowWindow(SW_HIDE);
    // Right after the placeholder, so the rows keep its place in the tab order.
    m_dlg->SetWindowPos(this, corners[0].x, corners[0].y, corners[1].x - corners[0].x,
                        corners[1].y - corners[0].y, 0);
  }
  m_kind = kind;
  layoutRows(kind, 0);
}

void CKvPerfEditCtrl::layoutRows(int kind, int studBolt) {
  if (!m_dlg->m_hWnd) return;
  if (!((kind >= 0 && kind <= kKinds) || (kind == kStudBolt && studBolt))) return;
  CTemporaryResourceOverride resources;
  KvStringList names;
  GetCamposText(kind, names, studBolt);
  const std::wstring flags = GetCamposEdit(kind, studBolt);
  const int count = static_cast<int>(names.length());
  // The number of names decides how many rows are in use: with three names rows 0 to 2 show and
  // rows 3 to 5 hide, and DoDataExchange then saves the hidden ones as 0. A row past the end of
  // flags is read-only.
  for (int r = 0; r < kRows; ++r) {
    HWND label = ::GetDlgItem(m_dlg->m_hWnd, labelId(r));
    HWND edit = ::GetDlgItem(m_dlg->m_hWnd, editId(r));
    HWND unit = ::GetDlgItem(m_dlg->m_hWnd, unitId(r));
    const int show = r < count ? SW_SHOW : SW_HIDE;
    for (HWND w : {label, edit, unit})
      if (w) ::ShowWindow(w, show);
    if (r >= count) continue;
    if (label) ::SetWindowText(label, static_cast<const wchar_t*>(names[r]));
    if (edit) {
      const bool editable = static_cast<std::size_t>(r) < flags.size() && flags[r] != 0;
      ::SendMessage(edit, EM_SETREADONLY, editable ? FALSE : TRUE, 0);
      ::SendMessage(edit, EM_LIMITTEXT, kRowLength, 0);
    }
  }
}

int CKvPerfEditCtrl::SetPerfil(int kind) {
  if (m_coord) return m_coord->setPerfil(kind);
  if (kind < 0 || kind > kKinds) return 0;
  SetPerfilEx(kind);
  return 1;
}

void CKvPerfEditCtrl::SetPerfilEx(int kind) {
  if (kind == m_kind) return;
  m_kind = kind;
  layoutRows(kind, m_coord ? m_coord->isStudBoltEnabled() : 0);
}

void CKvPerfEditCtrl::SetGBClient(tagKV_GBARRA* record) {
  if (m_coord || !record) return;
  // The kind is settled before the record is taken over. A refused one, say 40 while m_kind is 1,
  // is replaced in the record by 1, so that record and rows agree.
  if (!SetPerfil(record->tipoPerfil)) record->tipoPerfil = m_kind;
  m_client = record;
  SetDlgClient(record);
}

void CKvPerfEditCtrl::SetDlgClient(tagKV_GBARRA* record) { m_dlg->SetClient(record); }

void CKvPerfEditCtrl::MakeDimPerf(tagKV_GBARRA& record) {
  if (m_coord) m_coord->MarkDimFavList(record);
}

void CKvPerfEditCtrl::OnDestroy() {
  // The dialog is a child of the host and a sibling of the placeholder, so it does not go down
  // with the placeholder's window. The C++ object lives on until the destructor.
  if (m_dlg->m_hWnd) m_dlg->DestroyWindow();
  Default();
}

void CKvPerfEditCtrl::OnEnable(BOOL enable) {
  Default();
  if (!m_dlg->m_hWnd) return;
  if (enable) {
    // Disabling made the edits read-only whatever the kind, so the layout has to restore the state
    // given by the kind's flags.
    layoutRows(m_kind, 0);
    m_dlg->UpdateData(FALSE);
    return;
  }
  // Disabled, the rows stay visible and cannot be typed into.
  for (int r = 0; r < kRows; ++r)
    if (HWND edit = ::GetDlgItem(m_dlg->m_hWnd, editId(r)))
      ::SendMessage(edit, EM_SETREADONLY, TRUE, 0);
}
