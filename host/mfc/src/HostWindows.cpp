// The host's main window, its command line, and the application object.
#include "mfc/HostWindows.h"

#include <algorithm>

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

int runApplication() { return kvmfcRunApplication(currentApp()); }

}  // namespace kvmfc

int kvmfcRunApplication(CWinApp* app) {
  if (!app) return -1;
  // The program's name, quoted or up to the first blank, then the blanks after it.
  const std::wstring line = GetCommandLineW();
  std::size_t i = 0;
  if (!line.empty() && line[0] == L'"') {
    i = line.find(L'"', 1);
    i = i == std::wstring::npos ? line.size() : i + 1;
  } else {
    i = std::min(line.find_first_of(L" \t"), line.size());
  }
  while (i < line.size() && (line[i] == L' ' || line[i] == L'\t')) ++i;
  app->arguments_ = line.substr(i);
  app->m_lpCmdLine = app->arguments_.data();
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
