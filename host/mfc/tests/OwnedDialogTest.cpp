// Modeless dialogs a modal one owns, reached by the scripted user while it runs, and modeless
// dialogs beside the prompts named by the action.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "mfc/HostWindows.h"
#include "mfc/afxwin.h"
#include "win/Codepage.h"
#include "DialogScript.h"

namespace {

constexpr int kOwner = 150, kOwnedProfiles = 151, kOwnedHoles = 152, kOwnedSettings = 153;
constexpr int kOwnedList = 1502, kOwnedSelect = 1503, kSettingsEdit = 1531;
constexpr int kOwnedShowProfiles = 32801, kOwnedShowHoles = 32802;

// A list to choose from; its close box and Cancel hide it.
class Favourites : public CDialog {
 public:
  explicit Favourites(UINT id) : id_(id) {}
  BOOL make(CWnd* parent) {
    if (!Create(id_, parent)) return FALSE;
    for (const wchar_t* s : {L"HEB 100", L"HEB 120", L"HEB 140"})
      ::SendMessageW(::GetDlgItem(m_hWnd, kOwnedList), LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(s));
    return TRUE;
  }
  void OnCancel() override { ShowWindow(SW_HIDE); }
  void OnSelect() {
    const int i =
        static_cast<int>(::SendMessageW(::GetDlgItem(m_hWnd, kOwnedList), LB_GETCURSEL, 0, 0));
    CString text;
    if (i >= 0) static_cast<CListBox*>(GetDlgItem(kOwnedList))->GetText(i, text);
    chosen.push_back(i >= 0 ? text.str() : L"(none)");
  }
  std::vector<std::wstring> chosen;
  DECLARE_MESSAGE_MAP()

 private:
  UINT id_;
};

BEGIN_MESSAGE_MAP(Favourites, CDialog)
ON_BN_CLICKED(kOwnedSelect, OnSelect)
END_MESSAGE_MAP()

class Settings : public CDialog {
 public:
  CString text;
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, kSettingsEdit, text); }
  void OnOK() override { UpdateData(TRUE); }
};

class Owner : public CDialog {
 public:
  Owner() : CDialog(kOwner) {}
  Favourites profiles{kOwnedProfiles}, holes{kOwnedHoles};
  Settings settings;
  std::vector<BOOL> shownAtStart;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    profiles.make(this);
    holes.make(this);
    settings.Create(kOwnedSettings, this);
    for (CDialog* d : {static_cast<CDialog*>(&profiles), static_cast<CDialog*>(&holes),
                       static_cast<CDialog*>(&settings)})
      shownAtStart.push_back(d->IsWindowVisible());
    return TRUE;
  }
  void toggle(CDialog& d) { d.ShowWindow(d.IsWindowVisible() ? SW_HIDE : SW_SHOW); }
  void OnProfiles() { toggle(profiles); }
  void OnHoles() { toggle(holes); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Owner, CDialog)
ON_COMMAND(kOwnedShowProfiles, OnProfiles)
ON_COMMAND(kOwnedShowHoles, OnHoles)
END_MESSAGE_MAP()

// Made hidden unless their template says WS_VISIBLE, the owned dialogs take actions named for
// them by template id, by IDD_ name or by caption only while they are shown; the two lists of
// the same ids are told apart by the dialog named.
TEST(OwnedDialog, TheScriptReachesAModelessDialogTheRunningOneOwns) {
  script({L"{dialog in 151 press Selecionar}",  // hidden: refused
          L"{dialog menu 32801}", L"{dialog in \"Favoritos - Perfis\" pick 1502 1}",
          L"{dialog in 151 picture owned-151.png}", L"{dialog in 9999 picture none.png}",
          L"{dialog in IDD_151 press Selecionar}",
          L"{dialog in 152 press 1503}",  // hidden: refused
          L"{dialog menu 32802}", L"{dialog in \"favoritos - furação\" press 1503}",
          L"{dialog in \"Config Terca\" set 1531 1200}", L"{dialog in \"CONFIG TERCA \" ok}",
          L"{dialog in 9999 ok}",  // no such dialog: refused
          L"{dialog in 151 close}",
          L"{dialog in 151 press Selecionar}",  // hidden again: refused
          L"{dialog ok}"});
  Owner d;
  ASSERT_EQ(d.DoModal(), IDOK);
  EXPECT_EQ(d.shownAtStart, (std::vector<BOOL>{FALSE, FALSE, TRUE}));
  EXPECT_EQ(d.profiles.chosen, std::vector<std::wstring>{L"HEB 120"});
  EXPECT_EQ(d.holes.chosen, std::vector<std::wstring>{L"(none)"});
  EXPECT_EQ(d.settings.text, L"1200");
  EXPECT_EQ(kved::refusedDialogActions(), 5);
  // The owned dialog's own picture, not its owner's.
  EXPECT_GT(std::filesystem::file_size("owned-151.png"), 0u);
  EXPECT_FALSE(std::filesystem::exists("none.png"));
  const std::wstring& t = kved::transcript();
  EXPECT_NE(t.find(L"Dialog IDD_151 (modeless):"), std::wstring::npos);
  EXPECT_NE(t.find(L"refused: dialog 151 is hidden"), std::wstring::npos);
  EXPECT_NE(t.find(L"refused: no dialog 9999 is open in IDD_150"), std::wstring::npos)
      << kvwin::toUtf8(t);
  // Gone with their owner: nothing is left beside the prompts.
  EXPECT_EQ(d.profiles.m_hWnd, nullptr);
  EXPECT_FALSE(kved::playModelessLine(L"{dialog press Selecionar}"));
}

// Beside the prompts a line goes to the dialog shown last, and one naming a dialog to it.
TEST(OwnedDialog, APromptLineGoesToTheModelessDialogItNames) {
  script({L"{dialog in 151 pick 1502 2}", L"{dialog in 151 press Selecionar}",
          L"{dialog press Selecionar}", L"1,2"});
  Favourites profiles{kOwnedProfiles}, holes{kOwnedHoles};
  ASSERT_TRUE(profiles.make(acedGetAcadFrame()));
  ASSERT_TRUE(holes.make(acedGetAcadFrame()));
  profiles.ShowWindow(SW_SHOW);
  holes.ShowWindow(SW_SHOW);
  ads_point p{};
  ASSERT_EQ(acedGetPoint(nullptr, L"\nPonto: ", p), RTNORM);
  EXPECT_EQ(profiles.chosen, std::vector<std::wstring>{L"HEB 140"});
  EXPECT_EQ(holes.chosen, std::vector<std::wstring>{L"(none)"});
  profiles.DestroyWindow();
  holes.DestroyWindow();
}

}  // namespace
