#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dcl/AdsDcl.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "mfc/afxcmn.h"
#include "mfc/HostWindows.h"
#include "mfc/afxwin.h"
#include "win/Modules.h"
#include "win/Codepage.h"
#include "win/Paths.h"
#include "win/TextFiles.h"
#include "DialogScript.h"

namespace {

constexpr int kDialog = 100, kDigits = 1001, kReal = 1002, kTri = 1003, kCombo = 1004, kName = 1005,
              kEnd = 1006, kSpin = 1007, kTab = 1008;

// A subclass of the name edit that records what reaches it.
class RecordingEdit : public CEdit {
 public:
  std::vector<std::wstring> seen;
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == WM_CHAR) seen.push_back(std::wstring(L"char ") + static_cast<wchar_t>(w));
    if (msg == WM_SETTEXT) seen.push_back(L"settext " + std::wstring(reinterpret_cast<LPCWSTR>(l)));
    return CEdit::WindowProc(msg, w, l);
  }
};

class TestDialog : public CDialog {
 public:
  TestDialog() : CDialog(kDialog) {}
  int digits = 0;
  double real = 0.25;
  int tri = 0;
  CString name;
  CComboBox combo;
  RecordingEdit nameEdit;
  int missingId = 0;
  std::vector<int> clicks;
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, kCombo, combo);
    DDX_Control(dx, kName, nameEdit);
    if (missingId) DDX_Control(dx, missingId, other);
    DDX_Text(dx, kDigits, digits);
    DDV_MinMaxInt(dx, digits, 0, 999);
    DDX_Text(dx, kReal, real);
    DDX_Check(dx, kTri, tri);
    DDX_Text(dx, kName, name);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    for (const wchar_t* s : {L"SIM", L"NÃO", L"AMBOS"}) combo.AddString(s);
    return TRUE;
  }
  void OnTri() { clicks.push_back(static_cast<int>(SendDlgItemCheck())); }
  void OnEnd() { EndDialog(30); }
  int SendDlgItemCheck() {
    return static_cast<int>(::SendMessageW(::GetDlgItem(m_hWnd, kTri), BM_GETCHECK, 0, 0));
  }
  CWnd other;
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
ON_BN_CLICKED(kTri, OnTri)
ON_BN_CLICKED(kEnd, OnEnd)
END_MESSAGE_MAP()

TEST(Dialog, PlaysFiltersChecksAndCombosThenExchanges) {
  script({L"{dialog set 1001 12a3}", L"{dialog set Tri 2}", L"{dialog pick 1004 \"não\"}",
          L"{dialog set 1005 dois nomes}", L"{dialog ok}"});
  TestDialog d;
  kved::clearTranscript();
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(d.digits, 123);  // the digits-only edit dropped "a"
  EXPECT_EQ(d.tri, 2);
  EXPECT_EQ((std::vector<int>{1, 2}), d.clicks);  // the 3-state check cycled 0, 1, 2
  EXPECT_EQ(d.name, L"dois nomes");
  EXPECT_EQ(kved::refusedDialogActions(), 0);
  // The subclass saw the initial text, then each typed character.
  ASSERT_GE(d.nameEdit.seen.size(), 3u);
  EXPECT_EQ(d.nameEdit.seen.front(), L"settext ");
  EXPECT_EQ(d.nameEdit.seen[2], L"char d");
  EXPECT_NE(kved::transcript().find(L"caption \"Teste\""), std::wstring::npos);
  EXPECT_NE(kved::transcript().find(L"Dialog IDD_100 ends with status 1."), std::wstring::npos);
}

TEST(Dialog, SortedComboFindsCaseBlind) {
  script({L"{dialog pick 1004 \"não\"}", L"{dialog ok}"});
  struct Probe : TestDialog {
    int found = -2, count = 0;
    CString first;
    void OnOK() override {
      found = combo.FindStringExact(-1, L"não");
      count = combo.GetCount();
      combo.GetLBText(0, first);
      TestDialog::OnOK();
    }
  } d;
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(d.count, 3);
  EXPECT_EQ(d.first, L"AMBOS");
  EXPECT_EQ(d.found, 1);
  EXPECT_EQ(d.combo.GetCurSel(), 0);  // the window is gone: messages to it answer 0
}

TEST(Dialog, FailedExchangeKeepsTheDialogOpenWithFocusOnTheField) {
  script({L"{dialog set 1002 1,5}", L"{dialog ok}", L"{dialog set 1002 1.5}", L"{dialog ok}"});
  struct Probe : TestDialog {
    std::vector<int> focus;
    void OnOK() override {
      TestDialog::OnOK();
      focus.push_back(::GetDlgCtrlID(::GetFocus()));
    }
  } d;
  kved::clearTranscript();
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(d.real, 1.5);
  EXPECT_EQ(d.focus.front(), kReal);
  EXPECT_NE(kved::transcript().find(L"Enter a number."), std::wstring::npos);
}

TEST(Dialog, EndingsAndFaults) {
  struct Case {
    std::vector<const wchar_t*> lines;
    int missing;
    INT_PTR result;
  };
  std::vector<Case> cases = {
      {{L"{dialog press Fim}"}, 0, 30},  // EndDialog's own result
      {{}, 0, IDCANCEL},                 // no answers: cancelled
      {{L"{dialog cancel}"}, 0, IDCANCEL},
      {{L"{dialog close}"}, 0, IDCANCEL},                      // the close box is Cancel
      {{L"{dialog ok}", L"{dialog cancel}"}, 4242, IDCANCEL},  // a missing control fails OK
  };
  for (const Case& c : cases) {
    kved::clearInput();
    for (const wchar_t* l : c.lines) kved::pushInput(l);
    TestDialog d;
    d.missingId = c.missing;
    kved::clearTranscript();
    EXPECT_EQ(d.DoModal(), c.result);
    if (c.missing) {
      EXPECT_NE(kved::transcript().find(L"control 4242 is missing"), std::wstring::npos);
    }
  }
  CDialog none(4711);
  kved::clearTranscript();
  EXPECT_EQ(none.DoModal(), -1);
  EXPECT_NE(kved::transcript().find(L"template 4711 is missing"), std::wstring::npos);
}

TEST(Dialog, DisabledControlRefusesItsAction) {
  script({L"{dialog press Fim}", L"{dialog ok}"});
  struct Probe : TestDialog {
    BOOL OnInitDialog() override {
      TestDialog::OnInitDialog();
      GetDlgItem(kEnd)->EnableWindow(FALSE);
      return TRUE;
    }
  } d;
  kved::clearTranscript();
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_NE(kved::transcript().find(L"** refused: control Fim is disabled **"), std::wstring::npos);
}

// Refuses a change of tab away from the first page.
class SpinTabDialog : public TestDialog {
 public:
  CSpinButtonCtrl spin;
  CTabCtrl tab;
  std::vector<int> deltas;
  BOOL OnInitDialog() override {
    TestDialog::OnInitDialog();
    spin.SubclassDlgItem(kSpin, this);
    tab.SubclassDlgItem(kTab, this);
    spin.SetRange32(1, 100);
    spin.SetPos32(100);
    tab.InsertItem(0, L"Geral");
    tab.InsertItem(1, L"Furos");
    return TRUE;
  }
  void OnDelta(NMHDR* h, LRESULT* r) {
    deltas.push_back(reinterpret_cast<NMUPDOWN*>(h)->iDelta);
    *r = 0;
  }
  void OnChanging(NMHDR*, LRESULT* r) { *r = TRUE; }
  int spinAtOk = 0, tabAtOk = -1;
  std::wstring labelAtOk;
  void OnOK() override {
    spinAtOk = spin.GetPos32();
    tabAtOk = tab.GetCurSel();
    wchar_t buf[4] = L"";  // a label longer than the buffer is cut to it
    TCITEMW item{};
    item.mask = TCIF_TEXT, item.pszText = buf, item.cchTextMax = 4;
    if (tab.GetItem(1, &item)) labelAtOk = buf;
    TestDialog::OnOK();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SpinTabDialog, TestDialog)
ON_NOTIFY(UDN_DELTAPOS, kSpin, OnDelta)
ON_NOTIFY(TCN_SELCHANGING, kTab, OnChanging)
END_MESSAGE_MAP()

TEST(Dialog, UpDownWrapsAndARefusedTabChangeStays) {
  script({L"{dialog spin 1007 up}", L"{dialog pick 1008 1}", L"{dialog ok}"});
  SpinTabDialog d;
  kved::clearTranscript();
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(d.spinAtOk, 1);  // 100 with wrap goes to 1
  EXPECT_EQ(d.deltas, std::vector<int>{1});
  EXPECT_EQ(d.tabAtOk, 0);
  EXPECT_EQ(d.labelAtOk, L"Fur");
  EXPECT_NE(kved::transcript().find(L"** refused: the tab stays **"), std::wstring::npos);
}

TEST(Strings, ResourceStringAndFormatting) {
  CString s;
  EXPECT_TRUE(s.LoadString(102));
  EXPECT_EQ(s, L"Configurador");
  s.Format(L"%s %d %.2f", L"a", 7, 1.5);
  EXPECT_EQ(s, L"a 7 1.50");
  EXPECT_EQ(CString(L"  x y ").Trim(), L"x y");
  EXPECT_EQ(CString(L"Não").CompareNoCase(L"NÃO"), 0);
}

}  // namespace

namespace {

TEST(HostWindows, MainWindowCommandLineAndAnApplicationWithoutAWindow) {
  // A command ended puts the command line back at rest, whatever an earlier prompt showed.
  kved::runCommandLine(L"NOSUCHCOMMAND");
  HWND main = adsw_acadMainWnd();
  ASSERT_TRUE(IsWindow(main));
  EXPECT_EQ(acedGetAcadFrame()->m_hWnd, main);
  EXPECT_EQ(adsw_acadMainWnd(), main);  // the same window every time
  CWnd* dock = acedGetAcadDockCmdLine();
  ASSERT_EQ(::GetParent(dock->m_hWnd), main);
  HWND first = ::GetWindow(dock->m_hWnd, GW_CHILD);
  EXPECT_EQ(kvwin::windowText(first), L"Command: ");

  struct Configurator : CWinApp {
    Configurator() : CWinApp(L"Configurador") {}
    int exits = 0;
    std::wstring arguments;
    BOOL InitInstance() override {
      arguments = m_lpCmdLine;
      AfxMessageBox(L"Pronto.");
      return FALSE;
    }
    int ExitInstance() override { return ++exits, 3; }
  };
  EXPECT_EQ(kvmfc::runApplication(), -1);  // no application
  {
    Configurator app;
    EXPECT_EQ(AfxGetApp(), &app);
    kvwin::setCommandLine(L"\"C:\\Arquivos de Programas\\Conf.exe\"   /silent -x");
    kved::clearTranscript();
    EXPECT_EQ(kvmfc::runApplication(), 3);
    EXPECT_EQ(app.exits, 1);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.arguments, L"/silent -x");
    // The framework's boxes carry the program's name.
    EXPECT_NE(kved::transcript().find(L"[Configurador] Pronto."), std::wstring::npos);
    kvwin::setCommandLine(L"Conf.exe");
    EXPECT_EQ(kvmfc::runApplication(), 3);
    EXPECT_EQ(app.arguments, L"");
  }
  EXPECT_EQ(AfxGetApp(), nullptr);
}

}  // namespace

namespace {

TEST(Modeless, ChangedBetweenThreePointPromptsThenLeavesTheStack) {
  script({L"{dialog set 1005 um}", L"1,2", L"{dialog set 1005 dois}", L"{dialog set 1001 7}",
          L"3,4", L"{dialog press Fim}", L"5,6", L"{dialog set 1005 tres}"});
  kved::clearTranscript();
  TestDialog d;
  ASSERT_TRUE(d.Create(kDialog));
  d.ShowWindow(SW_SHOW);  // its template does not show it
  std::vector<std::wstring> names;
  ads_point p{};
  for (int k = 0; k < 3; ++k) {
    ASSERT_EQ(acedGetPoint(nullptr, L"\nPoint: ", p), RTNORM);
    names.push_back(d.m_hWnd ? kvwin::windowText(::GetDlgItem(d.m_hWnd, kName)) : L"(closed)");
  }
  EXPECT_EQ((std::vector<std::wstring>{L"um", L"dois", L"(closed)"}), names);
  EXPECT_DOUBLE_EQ(p[0], 5);
  // Destroyed by its own button, the dialog takes no more actions: the prompt that follows
  // reads the line as an answer of its own.
  EXPECT_NE(acedGetPoint(nullptr, L"\nPoint: ", p), RTNORM);
  EXPECT_NE(kved::transcript().find(L"{dialog set 1005 dois} (IDD_100)"), std::wstring::npos);
  EXPECT_EQ(kved::transcript().find(L"{dialog set 1005 tres} (IDD_100)"), std::wstring::npos);
}

}  // namespace

namespace {

std::wstring captionOf(HINSTANCE module, int id) {
  const auto* t = static_cast<const kvwin::DialogTemplate*>(
      static_cast<void*>(FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG)));
  return t ? t->caption : L"(none)";
}

// The test module is an extension module: mapped, it joins the chain (its DllMain), so its
// dialog, string and bitmap are found before the program's; unmapped, it leaves the chain.
TEST(Resources, AnExtensionModuleJoinsTheChainWhileItIsMapped) {
  const HINSTANCE program = AfxGetInstanceHandle();
  ASSERT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(3300), RT_DIALOG), program);
  HMODULE module =
      LoadLibraryW(kvwin::fromUtf8(KV_TEST_MODULE_DIR "/KvHostTestModule.arx").c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(3300), RT_DIALOG), module);
  EXPECT_EQ(captionOf(AfxFindResourceHandle(MAKEINTRESOURCEW(3300), RT_DIALOG), 3300),
            L"Teste MFC");
  CString s;
  EXPECT_TRUE(s.LoadString(3330));
  EXPECT_EQ(s, L"Perfis do módulo de teste");
  EXPECT_TRUE(s.LoadString(102));  // the program's own, after the chain
  EXPECT_EQ(s, L"Configurador");
  EXPECT_FALSE(s.LoadString(3331));
  // A bitmap's size by its name, case-blind.
  HBITMAP b = LoadBitmapW(module, L"kvb_teste");
  ASSERT_NE(b, nullptr);
  BITMAP info{};
  GetObjectW(b, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 48);
  EXPECT_EQ(info.bmHeight, 15);
  // The current resource module comes before the chain; the document manager's push sets it
  // and its pop gives back what was current.
  acDocManager->pushResourceHandle(program);
  EXPECT_EQ(AfxGetResourceHandle(), program);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(3300), RT_DIALOG), program);
  acDocManager->popResourceHandle();
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(3300), RT_DIALOG), module);
  // A scoped override clears the module state's handles and puts them back.
  AFX_MODULE_STATE* state = AfxGetModuleState();
  const HINSTANCE instance = state->m_hCurrentInstanceHandle;
  const HINSTANCE resource = state->m_hCurrentResourceHandle;
  acDocManager->pushResourceHandle(program);
  EXPECT_EQ(state->m_hCurrentResourceHandle, program);
  state->m_hCurrentInstanceHandle = nullptr;
  state->m_hCurrentResourceHandle = nullptr;
  EXPECT_EQ(AfxGetResourceHandle(), nullptr);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(3300), RT_DIALOG), module);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(100), RT_DIALOG), program);
  state->m_hCurrentInstanceHandle = instance;
  state->m_hCurrentResourceHandle = program;
  EXPECT_EQ(AfxGetInstanceHandle(), program);
  acDocManager->popResourceHandle();
  EXPECT_EQ(state->m_hCurrentResourceHandle, resource);
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(3300), RT_DIALOG), program);
  EXPECT_FALSE(s.LoadString(3330));
}

// A chain of two libraries of one module: initialised once, both leave as it ends.
TEST(Resources, AnExtensionModuleEndsWithAllItsLibraries) {
  AFX_EXTENSION_MODULE state = {FALSE, nullptr, nullptr};
  const HINSTANCE program = AfxGetInstanceHandle();
  ASSERT_TRUE(AfxInitExtensionModule(state, program));
  ASSERT_TRUE(AfxInitExtensionModule(state, nullptr));  // once: the first handle stays
  EXPECT_EQ(state.hModule, program);
  new CDynLinkLibrary(state);
  new CDynLinkLibrary(state);
  AfxTermExtensionModule(state);
  EXPECT_FALSE(state.bInitialized);
  AfxTermExtensionModule(state);  // ending twice is harmless
}

// A DCL dialog whose button opens an MFC dialog: the modal takes the actions that follow, then
// the DCL dialog takes its own again.
struct NestedRun {
  INT_PTR result = 0;
  int digits = 0;
} gNested;

void openMfcFromDcl(ads_callback_packet*) {
  TestDialog d;
  gNested.result = d.DoModal();
  gNested.digits = d.digits;
}

TEST(Dialog, AModalInADclCallback) {
  const std::string dcl = kvwin::stateDir() + "/nested.dcl";
  ASSERT_TRUE(kvwin::writeFileAtomic(dcl,
                                     "pai : dialog { label = \"Pai\";\r\n"
                                     "  : button { key = \"mfc\"; label = \"MFC...\"; }\r\n"
                                     "  ok_cancel;\r\n}\r\n"));
  int id = 0;
  ASSERT_EQ(ads_load_dialog(kvwin::fromUtf8(dcl).c_str(), &id), RTNORM);
  struct Case {
    std::vector<const wchar_t*> lines;
    int status;
    INT_PTR result;
    int digits;
  } cases[] = {
      {{L"{dialog press mfc}", L"{dialog set 1001 42}", L"{dialog ok}", L"{dialog ok}"},
       1,
       IDOK,
       42},
      // The modal cancelled, then the DCL dialog.
      {{L"{dialog press mfc}", L"{dialog cancel}", L"{dialog cancel}"}, 0, IDCANCEL, 0},
  };
  for (const Case& c : cases) {
    kved::resetDialogSession();
    kved::clearInput();
    for (const wchar_t* l : c.lines) kved::pushInput(l);
    gNested = {};
    ads_hdlg h = nullptr;
    ASSERT_EQ(ads_new_dialog(L"pai", id, NULLCB, &h), RTNORM);
    ASSERT_EQ(ads_action_tile(h, L"mfc", &openMfcFromDcl), RTNORM);
    int status = -1;
    ASSERT_EQ(ads_start_dialog(h, &status), RTNORM);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(gNested.result, c.result);
    EXPECT_EQ(gNested.digits, c.digits);
    EXPECT_EQ(kved::pendingInput(), 0u);
  }
  ads_unload_dialog(id);
}

}  // namespace

namespace {

class SliderDialog : public CDialog {
 public:
  SliderDialog() : CDialog(120) {}
  CSliderCtrl slider;
  CProgressCtrl bar;
  std::vector<int> moves;
  int atOk = -1, barAtOk = -1;
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1201, slider);
    DDX_Control(dx, 1202, bar);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    slider.SetRange(0, 10);
    slider.SetPos(4);
    bar.SetRange32(0, 10);
    return TRUE;
  }
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == WM_HSCROLL && LOWORD(w) == TB_THUMBPOSITION) {
      moves.push_back(HIWORD(w));
      bar.SetPos(HIWORD(w));
    }
    return CDialog::WindowProc(msg, w, l);
  }
  void OnOK() override {
    atOk = slider.GetPos();
    barAtOk = bar.GetPos();
    CDialog::OnOK();
  }
};

TEST(Dialog, SliderSetTellsItsParentAndRefusesOutsideItsRange) {
  script({L"{dialog set 1201 11}", L"{dialog set 1201 x}", L"{dialog set 1201 7}", L"{dialog ok}"});
  kved::clearTranscript();
  SliderDialog d;
  EXPECT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(d.atOk, 7);
  EXPECT_EQ(d.barAtOk, 7);
  EXPECT_EQ(d.moves, std::vector<int>{7});
  EXPECT_EQ(kved::refusedDialogActions(), 2);
  const std::wstring& t = kved::transcript();
  EXPECT_NE(t.find(L"1201 msctls_trackbar32 \"\" position 4"), std::wstring::npos);
  EXPECT_NE(t.find(L"1202 msctls_progress32 \"\" position 0"), std::wstring::npos);
  EXPECT_NE(t.find(L"the slider takes 0 to 10"), std::wstring::npos);
}

}  // namespace

TEST(Dialog, AnEditTellsWhereItsSelectionStarts) {
  CEdit e;
  ASSERT_TRUE(e.CreateEx(0, L"Edit", L"", WS_CHILD, CRect(0, 0, 60, 12), nullptr, 0));
  DWORD start = 9, end = 9;
  e.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  e.SetWindowText(L"12");
  e.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);  // the caret follows the text
  e.SetSel(0, -1);
  EXPECT_EQ(e.SendMessage(EM_GETSEL), MAKELONG(0, 2));
}

namespace {

// The panel counts the changes of its edit that reach it.
class Panel : public CDialog {
 public:
  CString text = L"dado";
  int changes = 0;
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 1311, text); }
  void OnChange() { ++changes; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Panel, CDialog)
ON_EN_CHANGE(1311, OnChange)
END_MESSAGE_MAP()

class PanelHost : public CDialog {
 public:
  PanelHost() : CDialog(130) {}
  Panel panel;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    panel.Create(131, this);
    return TRUE;
  }
};

// The panel sits inside its parent: the parent's player reaches its controls and lists them,
// and the panel is not put beside the prompts. While its data exchange gives the edit its text
// the edit's notifications are not dispatched; typed, they are.
TEST(ChildDialog, PlayedInsideItsParentAndQuietDuringItsExchange) {
  script({L"{dialog set 1311 novo}", L"{dialog ok}"});
  kved::clearTranscript();
  PanelHost d;
  ASSERT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(d.panel.changes, 5);  // the erase, then one per letter typed
  EXPECT_EQ(kved::transcript().find(L"modeless"), std::wstring::npos);
  EXPECT_NE(kved::transcript().find(L"1311 Edit \"dado\""), std::wstring::npos);
  EXPECT_NE(kved::transcript().find(L"text \"novo\""), std::wstring::npos);
}

}  // namespace
