#pragma once
// The host's main window as the plug-ins see it: the frame (the parent of their dialogs), its
// docked command line whose first child reads "Command: ", and the application object.
#include "mfc/afxwin.h"
#include "win/Process.h"

class KVMFC_API CFrameWnd : public CWnd {};
class KVMFC_API CMDIFrameWnd : public CFrameWnd {};
class KVMFC_API CView : public CWnd {};

// The main window, made when first asked for; the same window every time.
KVMFC_API HWND adsw_acadMainWnd();
// Asked of a modeless dialog beside a prompt: nonzero keeps the focus in the dialog.
constexpr UINT WM_ACAD_KEEPFOCUS = 0x7101;
KVMFC_API CMDIFrameWnd* acedGetAcadFrame();
// The docked command line: a child of the main window.
KVMFC_API CWnd* acedGetAcadDockCmdLine();
// The drawing's view: a child of the main window, where the mouse acts.
KVMFC_API CView* acedGetAcadDwgView();

// The application object of a module. One that needs no window answers FALSE from
// InitInstance; running it then ends at once with ExitInstance's code.
class KVMFC_API CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(LPCWSTR appName = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  virtual BOOL InitInstance() { return TRUE; }
  virtual int ExitInstance() { return 0; }
  // Without a main window there is no message loop to run: it ends at once.
  virtual int Run() { return ExitInstance(); }
  CWnd* m_pMainWnd = nullptr;
  LPCWSTR m_pszAppName = nullptr;
  // The command line's arguments (GetCommandLineW without the program), set before
  // InitInstance runs.
  LPWSTR m_lpCmdLine = nullptr;

 private:
  std::wstring name_;
  std::wstring arguments_;
  friend int kvmfcRunApplication(CWinApp* app);
};

// The module's application object; null when it has none.
KVMFC_API CWinApp* AfxGetApp();

namespace kvmfc {
// Starts the application as the platform does: m_lpCmdLine from the command line, InitInstance,
// then Run when it succeeds; answers the exit code (InitInstance FALSE: ExitInstance's). -1 with
// no application.
KVMFC_API int runApplication();
}  // namespace kvmfc
