// A test-only module: a bar dialog holding the profile picker, run by the command
// KVTESTPERFIL. It prints the record the user leaves and writes the picture of the slide.
#include <cwchar>
#include <fstream>

#include "KV_MorIX/KvPerfDataTable.h"
#include "KvMFClib18/KvPerfDlgCtrl.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "rx/AcRx.h"
#include "win/Modules.h"

namespace {

// Loading the module registers a command that fills a bar record, prints it, runs the dialog on it
// and prints it again with the counts of the notifications received. The dialog works on the
// caller's record by reference and joins four controls through one picker, which reports back to
// the dialog. OK reads the controls back and saves the slide's picture while the windows still
// exist. Unloading removes the command again.
AFX_EXTENSION_MODULE gExtension = {FALSE, nullptr, nullptr};

class BarDialog : public CDialog {
 public:
  explicit BarDialog(tagKV_GBARRA& bar) : CDialog(500), bar_(bar) {}
  int kindChanges = 0, loads = 0, dimensionEdits = 0;

  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 501, combo_);
    DDX_Control(dx, 502, edit_);
    DDX_Control(dx, 503, slide_);
    DDX_Control(dx, 504, favourites_);
  }
  BOOL OnInitDialog() override {
    picker_.ResetControls();
    picker_.setGBClient(&bar_);
    CDialog::OnInitDialog();
    // The controls are handed over only after the base OnInitDialog, because that call runs
    // DoDataExchange, which attaches them to their windows.
    picker_.SetPerfCBoxCtrl(&combo_);
    picker_.SetPerfFListCtrl(&favourites_);
    picker_.SetPerfSlideCtrl(&slide_);
    picker_.SetPerfEditCtrl(&edit_);
    picker_.setNotificationData(510, this);
    picker_.UpdateData(0);
    favourites_.SetDimSelected(bar_);
    return TRUE;
  }
  void OnOK() override {
    picker_.UpdateData(1);
    // Forces any pending paint, so that the picture shows the current slide.
    slide_.UpdateWindow();
    const std::string png = kvmfc::windowPngBytes(slide_.m_hWnd);
    std::ofstream("picker_slide.png", std::ios::binary) << png;
    acutPrintf(L"\nSlide picture written to picker_slide.png (%ls).",
               GetSlideName(picker_.getPerfil(), 0));
    CDialog::OnOK();
  }
  void OnKind(NMHDR*, LRESULT*) { ++kindChanges; }
  void OnLoaded(NMHDR*, LRESULT*) { ++loads; }
  LRESULT OnDimension(WPARAM, LPARAM) {
    ++dimensionEdits;
    favourites_.SetDimSelected(bar_);
    return 0;
  }

 private:
  // A reference, so the record must outlive the dialog.
  tagKV_GBARRA& bar_;
  CKvPerfDlgCtrl picker_;
  CKvPerfComboBox combo_;
  CKvPerfEditCtrl edit_;
  CKvPerfSlideCtrl slide_;
  CKvPerfFavListCtrl favourites_;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BarDialog, CDialog)
ON_NOTIFY(1, 510, OnKind)
ON_NOTIFY(2, 510, OnLoaded)
ON_MESSAGE(KV_WM_PERFDIMCHANGED, OnDimension)
END_MESSAGE_MAP()

void printRecord(const wchar_t* what, const tagKV_GBARRA& bar) {
  acutPrintf(L"\nKVTESTPERFIL: %ls kind %d (%ls)", what, static_cast<int>(bar.tipoPerfil),
             GetPerfText(bar.tipoPerfil));
  for (double d : bar.dim) acutPrintf(L" %g", d);
}

void testPickerCommand() {
  tagKV_GBARRA bar{};
  ClearBarra(bar);
  bar.tipoPerfil = 10;
  const double welded[] = {200, 100, 8, 6.3};
  // Only the first four dimensions are set; the others stay as ClearBarra left them.
  for (int i = 0; i < 4; ++i) bar.dim[i] = welded[i];
  printRecord(L"before", bar);
  BarDialog dialog(bar);
  const INT_PTR result = dialog.DoModal();
  printRecord(result == IDOK ? L"after OK" : L"after Cancel", bar);
  acutPrintf(L"\nKVTESTPERFIL: kind changes %d, loads %d, dimension edits %d", dialog.kindChanges,
             dialog.loads, dialog.dimensionEdits);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (!AfxInitExtensionModule(gExtension, instance)) return FALSE;
    // Not a leak: the constructor links the object into the module chain, where the dialog
    // template is found, and AfxTermExtensionModule deletes it.
    new CDynLinkLibrary(gExtension);
  } else if (reason == DLL_PROCESS_DETACH) {
    AfxTermExtensionModule(gExtension);
  }
  return TRUE;
}

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      acedRegCmds->addCommand(L"KV_TEST_PICKER", L"KVTESTPERFIL", L"KVTESTPERFIL", ACRX_CMD_MODAL,
                              &testPickerCommand);
      break;
    case AcRx::kUnloadAppMsg:
      // The command holds a pointer into this module, so it must go before the code is unloaded.
      acedRegCmds->removeGroup(L"KV_TEST_PICKER");
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
