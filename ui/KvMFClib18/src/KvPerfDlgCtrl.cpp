// The picker's coordinator: kind, order list, locks and the bound record.
#include "KV_MorIX/KvPerfDataTable.h"
#include "KV_MorIX/KvString.h"
#include "KvMFClib18/KvPerfDlgCtrl.h"

namespace {
constexpr int kKinds = 36;
// Lies just past the ordinary kinds and is accepted only while m_studBolt is set.
constexpr int kStudBolt = 37;
}  // namespace

CKvPerfDlgCtrl::CKvPerfDlgCtrl() = default;
CKvPerfDlgCtrl::CKvPerfDlgCtrl(const CKvPerfDlgCtrl& other) = default;
CKvPerfDlgCtrl& CKvPerfDlgCtrl::operator=(const CKvPerfDlgCtrl& other) = default;
CKvPerfDlgCtrl::~CKvPerfDlgCtrl() = default;

// Zero stands for no kind chosen, and the caller says whether that will do.
int CKvPerfDlgCtrl::isValid(int kind, int zeroAllowed) const {
  if (kind == 0) return zeroAllowed;
  return (kind >= 1 && kind <= kKinds) || (kind == kStudBolt && m_studBolt);
}

// Answers -1 both when the kind is absent and when no order is set.
int CKvPerfDlgCtrl::indexFromPerfil(int kind, unsigned start) const {
  if (!m_hasOrder) return -1;
  for (std::size_t i = start; i < m_order.size(); ++i)
    if (m_order[i] == kind) return static_cast<int>(i);
  return -1;
}

// The common end of a kind change. When the kind equals the earlier one the controls are not
// refreshed, even if m_index has moved.
void CKvPerfDlgCtrl::changeStep(int before) {
  if (m_kind == before) return;
  // An edit lock belongs to the kind it was set for, so a new kind starts unlocked. The dimensions
  // are cleared before the controls and the notified window hear of the change.
  m_editLock = 0;
  ClearIfNotEdt();
  reflectPerfChange();
}

// Without an order, kind 5 gets index 4 and kind 0 gets -1, which leaves the combo box without a
// selection. With an order the kind must be in it; zero is then refused, because setPerfOrder
// admits no zero entries.
int CKvPerfDlgCtrl::setPerfil(int kind) {
  if (m_kindLock || !isValid(kind, 1)) return 0;
  const int before = m_kind;
  if (m_hasOrder) {
    const int at = indexFromPerfil(kind, 0);
    if (at < 0) return 0;
    m_kind = kind;
    m_index = at;
  } else {
    m_kind = kind;
    m_index = kind - 1;
  }
  changeStep(before);
  return 1;
}

// Without an order, index 4 means kind 5, and index 36 means the stud bolt if it is enabled.
int CKvPerfDlgCtrl::setIndex(int index) {
  if (m_kindLock) return 0;
  const int before = m_kind;
  if (m_hasOrder) {
    if (index < 0 || index >= static_cast<int>(m_order.size())) return 0;
    m_kind = m_order[static_cast<std::size_t>(index)];
  } else {
    const int kind = index + 1;
    if (!(kind >= 1 && kind <= kKinds) && !(kind == kStudBolt && m_studBolt)) return 0;
    m_kind = kind;
  }
  m_index = index;
  changeStep(before);
  return 1;
}

void CKvPerfDlgCtrl::next() {
  if (m_kindLock) return;
  const int before = m_kind;
  if (m_hasOrder) {
    if (m_order.empty()) return;
    // With three entries, index 2 wraps to 0; an index of -1, for a kind outside the order, also
    // goes to 0.
    m_index = m_index + 1 >= static_cast<int>(m_order.size()) || m_index < 0 ? 0 : m_index + 1;
    m_kind = m_order[static_cast<std::size_t>(m_index)];
  } else {
    // Stepping never reaches the stud bolt.
    m_kind = m_kind + 1 > kKinds ? 1 : m_kind + 1;
    m_index = m_kind - 1;
  }
  changeStep(before);
}

void CKvPerfDlgCtrl::prev() {
  if (m_kindLock) return;
  const int before = m_kind;
  if (m_hasOrder) {
    if (m_order.empty()) return;
    const int last = static_cast<int>(m_order.size()) - 1;
    // The first entry, an index of -1 and an index past the end lead to the last entry.
    m_index = m_index - 1 < 0 || m_index > last ? last : m_index - 1;
    m_kind = m_order[static_cast<std::size_t>(m_index)];
  } else {
    // Both 1 and 0 step back to 36, and the stud bolt steps back to 36 as well.
    m_kind = m_kind - 1 <= 0 ? kKinds : m_kind - 1;
    m_index = m_kind - 1;
  }
  changeStep(before);
}

// The whole list is checked before anything changes, so a refused order leaves the old one
// working. Null drops the order and returns to the plain list of kinds.
int CKvPerfDlgCtrl::setPerfOrder(int* kinds, unsigned count) {
  if (m_kindLock) return 0;
  if (kinds)
    for (unsigned i = 0; i < count; ++i)
      if (!isValid(kinds[i], 0)) return 0;
  const int before = m_kind;
  m_order.clear();
  if (!kinds) {
    m_hasOrder = false;
    if (m_combo) {
      m_combo->LoadListEx(nullptr, 0);
      m_combo->SetCurSel(m_kind - 1);
    }
    // The kind stays the same here; the call is for recomputing m_index without an order.
    setPerfil(m_kind);
  } else {
    m_hasOrder = true;
    m_order.assign(kinds, kinds + count);
    // The current kind is kept if the new order has it; otherwise the first entry is chosen.
    m_index = indexFromPerfil(m_kind, 0);
    // LoadList would come straight back to this method, so the Ex form is used.
    if (m_combo) m_combo->LoadListEx(m_order.data(), count);
    if (m_index < 0)
      setIndex(0);
    else if (m_combo)
      m_combo->SetCurSel(m_index);
  }
  if (m_kind != before) {
    m_editLock = 0;
    ClearIfNotEdt();
  }
  return 1;
}

// Zeroes the bound record's dimensions when the kind names no editable field; a single non-empty
// name is enough to keep them.
void CKvPerfDlgCtrl::ClearIfNotEdt() {
  if (!m_client) return;
  // Asked with stud bolts off: the stud bolt has no editable dimension here.
  KvStringList flags;
  KvString(GetCamposEdit(m_kind, 0)).SeparateNoRepeat(flags, L"\t");
  for (unsigned long i = 0; i < flags.length(); ++i)
    if (flags[i].length() > 0) return;
  for (double& d : m_client->dim) d = 0;
  if (m_edit) m_edit->UpdateData(FALSE);
}

// Brings the attached controls, the bound record and the notified window into line with the
// current state. The controls are reached through SetPerfilEx and a plain message, neither of
// which reports a choice back here. The window handles are tested because a control may be
// attached before its window exists.
void CKvPerfDlgCtrl::reflectPerfChange() {
  if (m_edit) {
    m_edit->SetPerfilEx(m_kind);
    if (m_edit->m_hWnd) m_edit->EnableWindow(!m_editLock);
  }
  if (m_combo && m_combo->m_hWnd) {
    m_combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(m_index));
    m_combo->EnableWindow(!m_kindLock);
  }
  if (m_slide) m_slide->SetPerfilEx(m_kind);
  if (m_favList) {
    m_favList->SetPerfilEx(m_kind, 0);
    if (m_favList->m_hWnd) m_favList->EnableWindow(!m_editLock);
  }
  // Written before the notification, so the handler finds the new kind in the record.
  if (m_client) m_client->tipoPerfil = m_kind;
  notify(1);
}

// Sent synchronously, with no sender window, so the receiver has to recognise it by the id. Code 1
// follows a refresh of the controls, code 2 a load through UpdateData.
void CKvPerfDlgCtrl::notify(UINT code) {
  if (!m_notifyWnd) return;
  NMHDR header{};
  header.hwndFrom = nullptr;
  header.idFrom = m_notifyId;
  header.code = code;
  ::SendMessage(m_notifyWnd, WM_NOTIFY, m_notifyId, reinterpret_cast<LPARAM>(&header));
}

// A record with a valid kind sets the picker; one with an invalid kind is given the picker's. Null
// unbinds the current record from the edit control as well.
void CKvPerfDlgCtrl::setGBClient(tagKV_GBARRA* record) {
  if (record) {
    if (isValid(record->tipoPerfil, 1)) {
      // Dropped first, so that the change of kind writes nothing into the old record.
      m_client = nullptr;
      setPerfil(record->tipoPerfil);
    } else {
      record->tipoPerfil = m_kind;
    }
  }
  if (m_edit) {
    m_edit->SetDlgClient(record);
    m_edit->UpdateData(FALSE);
  }
  m_client = record;
}

// The refresh also sends notification 1, although the kind has not changed.
void CKvPerfDlgCtrl::lockEditing(int on) {
  m_editLock = on;
  reflectPerfChange();
}

void CKvPerfDlgCtrl::lockPerfil(int on) {
  m_kindLock = on;
  reflectPerfChange();
}

// Keeps the window's handle, so the window must already be created; null turns the notifications
// off.
void CKvPerfDlgCtrl::setNotificationData(unsigned id, CWnd* window) {
  m_notifyId = id;
  m_notifyWnd = window ? window->m_hWnd : nullptr;
}

int CKvPerfDlgCtrl::UpdateData(int save) {
  if (!m_client) return 1;
  if (save) {
    m_client->tipoPerfil = m_kind;
    if (m_edit) m_edit->UpdateData(TRUE);
    return 1;
  }
  // The record's kind may have been changed from outside, so the picker is matched to it first.
  if (m_client->tipoPerfil != m_kind) setGBClient(m_client);
  // Comes before the edits are loaded, so that changes the handler makes to the record are shown.
  notify(2);
  if (m_edit) m_edit->UpdateData(FALSE);
  return 1;
}

// Attaching links both sides. It is refused when this place is taken or the control already has a
// coordinator, so an existing link is not overwritten.
int CKvPerfDlgCtrl::SetPerfCBoxCtrl(CKvPerfComboBox* control) {
  if (!control || m_combo || control->m_coord) return 0;
  m_combo = control;
  control->m_coord = this;
  if (m_hasOrder)
    control->LoadListEx(m_order.data(), static_cast<unsigned>(m_order.size()));
  else
    control->LoadListEx(nullptr, 0);
  control->SetCurSel(m_index);
  return 1;
}

int CKvPerfDlgCtrl::SetPerfEditCtrl(CKvPerfEditCtrl* control) {
  if (!control || m_edit || control->m_coord) return 0;
  m_edit = control;
  control->m_coord = this;
  if (m_client) control->SetDlgClient(m_client);
  control->m_kind = m_kind;
  control->layoutRows(m_kind, m_studBolt);
  return 1;
}

int CKvPerfDlgCtrl::SetPerfSlideCtrl(CKvPerfSlideCtrl* control) {
  if (!control || m_slide || control->m_coord) return 0;
  m_slide = control;
  control->m_coord = this;
  control->SetPerfilEx(m_kind);
  return 1;
}

int CKvPerfDlgCtrl::SetPerfFListCtrl(CKvPerfFavListCtrl* control) {
  if (!control || m_favList || control->m_coord) return 0;
  m_favList = control;
  control->m_coord = this;
  // The stud-bolt flag serves as the force argument here.
  control->SetPerfilEx(m_kind, m_studBolt);
  return 1;
}

// Undoes both directions of the links, after which the controls work on their own. The destructor
// does not do this, so it must be called first if the controls outlive the coordinator.
void CKvPerfDlgCtrl::ResetControls() {
  if (m_combo) m_combo->m_coord = nullptr;
  if (m_edit) m_edit->m_coord = nullptr;
  if (m_slide) m_slide->m_coord = nullptr;
  if (m_favList) m_favList->m_coord = nullptr;
  m_combo = nullptr;
  m_edit = nullptr;
  m_slide = nullptr;
  m_favList = nullptr;
}

void CKvPerfDlgCtrl::MarkDimFavList(tagKV_GBARRA& record) {
  if (!m_favList) return;
  // A record without a kind stands for the bound record, if there is one.
  if (record.tipoPerfil == 0 && m_client)
    m_favList->SetDimSelected(*m_client);
  else
    m_favList->SetDimSelected(record);
}
