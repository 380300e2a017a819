// The host's main window, its command line, and the application object.
#include "mfc/HostWindows.h"

namespace {

CWinApp*& currentApp() {
  static CWinApp* app = nullptr;
  return app;
}

struct MainWindows {
  CMDIFrameWnd frame;
  CWnd commandLine;
  MainWindows() {
    kvmfc::registerControlClasses();
    HWND main = CreateWindowExW(0, L"#32770", L"", WS_CAPTION | WS_VISIBLE, 0, 0, 1024, 768,
                                nullptr, nullptr, nullptr, nullptr);
    frame.Attach(main);
    HWND dock = CreateWindowExW(0, L"#32770", L"", WS_CHILD | WS_VISIBLE, 0, 708, 1024, 60, main,
                                nullptr, nullptr, nullptr);
    CreateWindowExW(0, L"Static", L"Command: ", WS_CHILD | WS_VISIBLE, 0, 0, 1024, 20, dock,
                    nullptr, nullptr, nullptr);
    commandLine.Attach(dock);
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
