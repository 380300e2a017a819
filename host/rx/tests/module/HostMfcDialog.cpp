// HOSTMFC: the test module's MFC dialog, from its resource script, with the controls a person
// would try: a digits-only edit, a real number field, a 3-state check, a sorted combo box, a
// disabled button, a list of profiles whose rows have a popup menu, tabs, an up-down, a slider,
// a progress bar, a grid, the file and font dialogs, and a menu bar with a check mark.
#include "ed/AcApDocument.h"
#include "ed/Transcript.h"
#include "hostmfc.h"
#include "mfc/afxcmn.h"
#include "mfc/afxdlgs.h"
#include "mfc/afxwin.h"
#include "win/Modules.h"

namespace {

// The module joins the resource chain as it is mapped, as an extension module does.
AFX_EXTENSION_MODULE gExtension = {FALSE, nullptr, nullptr};
HINSTANCE gInstance = nullptr;

class HostMfcDialog : public CDialog {
 public:
  HostMfcDialog() : CDialog(IDD_HOSTMFC) {}
  int count = 3;
  double factor = 1.0;
  int mode = 0;
  CComboBox side;
  CListCtrl profiles;
  CTabCtrl pages;
  CSpinButtonCtrl spin;
  CSliderCtrl width;
  CProgressCtrl progress;
  CGridCtrl grid;
  CString sideText, gridText, file, font, copied, first;
  int rows = 0, page = 0, spinAt = 0, widthAt = 0, fontSize = 0;
  bool profilesShown = false;

  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, IDC_SIDE, side);
    DDX_Control(dx, IDC_PROFILES, profiles);
    DDX_Control(dx, IDC_PAGES, pages);
    DDX_Control(dx, IDC_SPIN, spin);
    DDX_Control(dx, IDC_WIDTH, width);
    DDX_Control(dx, IDC_PROGRESS, progress);
    DDX_Control(dx, IDC_GRID, grid);
    DDX_Text(dx, IDC_COUNT, count);
    DDV_MinMaxInt(dx, count, 1, 100);
    DDX_Text(dx, IDC_FACTOR, factor);
    DDX_Check(dx, IDC_MODE, mode);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    for (const wchar_t* s : {L"SIM", L"NÃO", L"AMBOS"}) side.AddString(s);
    profiles.InsertColumn(0, L"Perfil");
    profiles.InsertColumn(1, L"Peso");
    for (const wchar_t* s : {L"W 310", L"C 100", L"L 50"})
      profiles.InsertItem(profiles.GetItemCount(), s);
    pages.InsertItem(0, L"Geral");
    pages.InsertItem(1, L"Furos");
    spin.SetRange32(1, 100);
    spin.SetPos32(100);
    width.SetRange(0, 10);
    width.SetPos(4);
    progress.SetRange32(0, 10);
    progress.SetPos(3);
    grid.SetRowCount(3);
    grid.SetColumnCount(2);
    grid.SetFixedRowCount(1);
    grid.SetItemText(0, 0, L"Marca");
    grid.SetItemText(0, 1, L"Qtd");
    return TRUE;
  }
  void OnShowProfiles() {
    HMENU bar = ::GetMenu(m_hWnd);
    profilesShown = !(GetMenuState(bar, ID_SHOW_PROFILES, MF_BYCOMMAND) & MF_CHECKED);
    CheckMenuItem(bar, ID_SHOW_PROFILES,
                  MF_BYCOMMAND | (profilesShown ? MF_CHECKED : MF_UNCHECKED));
  }
  // A right click on a row offers its popup menu.
  void OnProfileRight(NMHDR* h, LRESULT*) {
    int row = reinterpret_cast<NMITEMACTIVATE*>(h)->iItem;
    if (row < 0) return;
    HMENU menu = ::LoadMenuW(gInstance, MAKEINTRESOURCEW(IDR_ROW));
    int chosen = TrackPopupMenu(GetSubMenu(menu, 0), TPM_RETURNCMD | TPM_RIGHTBUTTON, 0, 0, 0,
                                m_hWnd, nullptr);
    ::DestroyMenu(menu);
    if (chosen == ID_ROW_DELETE) profiles.DeleteItem(row);
    if (chosen == ID_ROW_COPY) copied = profiles.GetItemText(row, 0);
  }
  // A row's new label is kept.
  void OnProfileLabel(NMHDR*, LRESULT* result) { *result = TRUE; }
  void OnFile() {
    CFileDialog f(FALSE, L"kvi", nullptr, OFN_OVERWRITEPROMPT, L"Dados (*.kvi)|*.kvi||", this);
    if (f.DoModal() == IDOK) file = f.GetFileName();
    ::SetDlgItemTextW(m_hWnd, IDC_CHOSEN, file);
  }
  void OnFont() {
    CFontDialog f(nullptr, CF_EFFECTS | CF_SCREENFONTS, nullptr, this);
    if (f.DoModal() != IDOK) return;
    font = f.GetFaceName();
    fontSize = f.GetSize();
  }
  void OnOK() override {
    if (side.GetCurSel() >= 0) side.GetLBText(side.GetCurSel(), sideText);
    rows = profiles.GetItemCount();
    first = profiles.GetItemText(0, 0);
    page = pages.GetCurSel();
    spinAt = spin.GetPos32();
    widthAt = width.GetPos();
    gridText = grid.GetItemText(1, 1);
    CDialog::OnOK();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HostMfcDialog, CDialog)
ON_COMMAND(ID_SHOW_PROFILES, OnShowProfiles)
ON_NOTIFY(NM_RCLICK, IDC_PROFILES, OnProfileRight)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_PROFILES, OnProfileLabel)
ON_BN_CLICKED(IDC_FILE, OnFile)
ON_BN_CLICKED(IDC_FONT, OnFont)
END_MESSAGE_MAP()

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(gExtension, instance)) return FALSE;
    new CDynLinkLibrary(gExtension);
    gInstance = instance;
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(gExtension);
  }
  return TRUE;
}

void hostMfc() {
  // The module's own resources for its dialog and strings.
  acDocManager->pushResourceHandle(gInstance);
  CString title;
  title.LoadString(IDS_HOSTMFC);
  BITMAP picture{};
  if (HBITMAP b = LoadBitmapW(gInstance, L"KVB_TESTE")) {
    GetObjectW(b, sizeof picture, &picture);
    DeleteObject(b);
  }
  acutPrintf(L"\nHOSTMFC: %s, bitmap KVB_TESTE %d x %d\n", static_cast<const wchar_t*>(title),
             static_cast<int>(picture.bmWidth), static_cast<int>(picture.bmHeight));
  HostMfcDialog d;
  INT_PTR r = d.DoModal();
  acDocManager->popResourceHandle();
  if (r == IDOK) {
    acutPrintf(L"\nHOSTMFC: count %d factor %g mode %d side \"%s\"\n", d.count, d.factor, d.mode,
               static_cast<const wchar_t*>(d.sideText));
    acutPrintf(
        L"HOSTMFC: rows %d first \"%s\" copied \"%s\" tab %d spin %d slider %d grid \"%s\" "
        L"profiles %s\n",
        d.rows, static_cast<const wchar_t*>(d.first), static_cast<const wchar_t*>(d.copied), d.page,
        d.spinAt, d.widthAt, static_cast<const wchar_t*>(d.gridText),
        d.profilesShown ? L"shown" : L"hidden");
    acutPrintf(L"HOSTMFC: file \"%s\" font \"%s\" %d\n", static_cast<const wchar_t*>(d.file),
               static_cast<const wchar_t*>(d.font), d.fontSize);
  } else {
    acutPrintf(L"\nHOSTMFC cancelled (%d).\n", static_cast<int>(r));
  }
}
