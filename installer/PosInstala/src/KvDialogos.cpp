/*
 * Finds the open AutoCAD windows and runs the two dialogs that come before any change. The search
 * fills two parallel lists, which the first dialog borrows from its caller, shows, and fills again
 * on each OK until no window is left. The second dialog takes m_instalado from its caller before
 * DoModal and hands the choice back in m_marcado. Both route Cancel through the same Yes/No
 * question, so a No keeps them open.
 */
#include "KvDialogos.h"

#include <cwchar>

#include "../resource.h"

namespace {

struct Procura {
  KvTitulos* titles;
  KvJanelas* handles;
};

// Both tests are case-sensitive prefix tests. "AutoCAD 2011 - [Drawing1.dwg]" passes; "AutoCAD
// Text Window - Drawing1.dwg" passes the first and is dropped by the second.
BOOL ProcuraJanela(HWND wnd, LPARAM param) {
  wchar_t title[512] = L"";
  GetWindowTextW(wnd, title, 512);
  static const wchar_t kAcad[] = L"AutoCAD", kTexto[] = L"AutoCAD Text Window";
  if (std::wcsncmp(title, kAcad, std::wcslen(kAcad)) == 0 &&
      std::wcsncmp(title, kTexto, std::wcslen(kTexto)) != 0) {
    auto* p = reinterpret_cast<Procura*>(param);
    // Title and handle are added together, so the same index in both lists means the same window;
    // Preenche relies on it.
    p->titles->Add(title);
    p->handles->Add(wnd);
  }
  // TRUE keeps EnumWindows going; FALSE would stop it at the first window.
  return TRUE;
}

HICON IconeDoPrograma() {
  LPCWSTR name = MAKEINTRESOURCEW(IDR_MAINFRAME);
  return LoadIconW(AfxFindResourceHandle(name, RT_ICON), name);
}

}  // namespace

void KvProcuraJanelasAcad(KvTitulos& titles, KvJanelas& handles) {
  titles.RemoveAll();
  handles.RemoveAll();
  Procura p{&titles, &handles};
  EnumWindows(&ProcuraJanela, reinterpret_cast<LPARAM>(&p));
}

bool KvConfirmaCancelamento(CWnd*) {
  return AfxMessageBox(IDS_CANCELAR, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(KvAskToCloseAcadDlg, CDialog)
ON_BN_CLICKED(IDC_IGNORAR, OnIgnorar)
END_MESSAGE_MAP()

KvAskToCloseAcadDlg::KvAskToCloseAcadDlg(KvTitulos* titles, KvJanelas* handles, CWnd* parent)
    : CDialog(IDD_KVASKTOCLOSEACAD, parent),
      m_titles(titles),
      m_handles(handles),
      m_hIcon(IconeDoPrograma()) {}

BOOL KvAskToCloseAcadDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  // Preenche dereferences both lists, so the dialog ends as cancelled before it is reached.
  if (!m_titles || !m_handles) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  Preenche();
  return TRUE;
}

void KvAskToCloseAcadDlg::Preenche() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_LIST_ACAD));
  list->ResetContent();
  for (INT_PTR i = 0; i < m_titles->GetSize(); ++i) {
    CString line;
    line.Format(L"%s, Handle: 0x%08x", m_titles->GetAt(i).GetString(),
                static_cast<unsigned>(reinterpret_cast<UINT_PTR>(m_handles->GetAt(i))));
    list->AddString(line);
  }
}

// The windows are searched again instead of trusting the list on show: the dialog closes only when
// the new search finds none.
void KvAskToCloseAcadDlg::OnOK() {
  KvProcuraJanelasAcad(*m_titles, *m_handles);
  if (m_titles->GetSize() > 0) {
    Preenche();
    MessageBeep(MB_ICONINFORMATION);
    FlashWindow(TRUE);
    return;
  }
  CDialog::OnOK();
}

// Ends with the same IDOK as an empty search, so the caller goes on although AutoCAD may still be
// open.
void KvAskToCloseAcadDlg::OnIgnorar() { EndDialog(IDOK); }

void KvAskToCloseAcadDlg::OnCancel() {
  if (KvConfirmaCancelamento(this)) CDialog::OnCancel();
}

// ---------------------------------------------------------------------------------------------

namespace {
const int kCaixas[3] = {IDC_CHECK_ACAD2010, IDC_CHECK_ACAD2011, IDC_CHECK_ACAD2012};
const wchar_t* const kTextos[3] = {L"AutoCAD 2010", L"AutoCAD 2011", L"AutoCAD 2012"};
}  // namespace

CKvInstallAcadSelectDlg::CKvInstallAcadSelectDlg(CWnd* parent)
    : CDialog(IDD_KVINSTALLACADSELECT, parent), m_hIcon(IconeDoPrograma()) {}

void CKvInstallAcadSelectDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  for (int i = 0; i < 3; ++i) DDX_Check(dx, kCaixas[i], m_marcado[i]);
}

BOOL CKvInstallAcadSelectDlg::OnInitDialog() {
  // Must come before the base call, whose UpdateData(FALSE) copies m_marcado into the boxes
  // through DoDataExchange.
  for (int i = 0; i < 3; ++i) m_marcado[i] = m_instalado[i] ? BST_CHECKED : BST_UNCHECKED;
  CDialog::OnInitDialog();
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  for (int i = 0; i < 3; ++i) {
    CWnd* box = GetDlgItem(kCaixas[i]);
    box->SetWindowText(kTextos[i]);
    box->EnableWindow(m_instalado[i]);
    box->ShowWindow(SW_SHOW);
  }
  return TRUE;
}

void CKvInstallAcadSelectDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  bool any = false;
  for (int i = 0; i < 3; ++i) {
    // A release that is not installed can never count as a choice, whatever its box says.
    if (!m_instalado[i]) m_marcado[i] = BST_UNCHECKED;
    any = any || m_marcado[i] == BST_CHECKED;
  }
  if (!any) {
    MessageBox(L"Você deve selecionar pelo menos uma instalação do AutoCAD", L"KV_MorIX",
               MB_OK | MB_ICONWARNING);
    return;
  }
  EndDialog(IDOK);
}

void CKvInstallAcadSelectDlg::OnCancel() {
  if (KvConfirmaCancelamento(this)) CDialog::OnCancel();
}
