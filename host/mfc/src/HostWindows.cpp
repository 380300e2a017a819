// The host's main window, its command line, and the application object.
#include "mfc/HostWindows.h"

#include "ed/WinMessages.h"

namespace {

CWinApp*& currentApp() {
  static CWinApp* app = nullptr;
  return app;
}

struct MainWindows {
  CMDIFrameWnd frame;
  CWnd commandLine;
  CView view;
  // The editor owns the windows: it types what the frame is sent and shows the prompt.
  MainWindows() {
    kvmfc::registerControlClasses();
    frame.Attach(kved::mainFrameWindow());
    commandLine.Attach(kved::commandLineWindow());
    view.Attach(kved::drawingViewWindow());
  }
};

// Kept to the end of the process: the windows outlive every plug-in's use of them.
MainWindows& mainWindows() {
  static MainWindows* w = new MainWindows;
  return *w;
}

}  // namespace

HWND adsw_acadMainWnd() { return mainWindows().frame.m_hWnd; }
CMDIFrameWnd* acedGetAcadFrame() { return &mainWindows().frame; }
CWnd* acedGetAcadDockCmdLine() { return &mainWindows().commandLine; }
CView* acedGetAcadDwgView() { return &mainWindows().view; }

CWinApp::CWinApp(LPCWSTR appName) : name_(appName ? appName : L"") {
  m_pszAppName = name_.c_str();
  currentApp() = this;
}

CWinApp::~CWinApp() {
  if (currentApp() == this) currentApp() = nullptr;
}

CWinApp* AfxGetApp() { return currentApp(); }

namespace kvmfc {

int runApplication() {
  CWinApp* app = currentApp();
  if (!app) return -1;
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}

}  // namespace kvmfc
