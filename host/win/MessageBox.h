#pragma once
// Message boxes. The box's text goes to whoever answers it: the editor installs the scripted
// user ({msgbox BUTTON}); with no answerer, or no answer, the default button is chosen.
#include <functional>
#include <string>
#include <vector>

#include "win/WinTypes.h"

// Buttons, icons and the default button of the type word.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_APPLMODAL = 0x0;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

KVWIN_API int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);

namespace kvwin {

// The buttons of a type word, in order ("ok", "cancel", "yes", "no", "abort", "retry",
// "ignore"), and the answer of each.
KVWIN_API std::vector<std::wstring> messageBoxButtons(UINT type);
KVWIN_API int messageBoxAnswer(const std::wstring& button);
// The default button's answer (MB_DEFBUTTON2/3 past the buttons there are: the first).
KVWIN_API int messageBoxDefault(UINT type);

// Answers a box: given text, caption and type, it answers an ID. Null restores the default.
using MessageBoxAnswerer =
    std::function<int(const std::wstring& text, const std::wstring& caption, UINT type)>;
KVWIN_API void setMessageBoxAnswerer(MessageBoxAnswerer answerer);

}  // namespace kvwin
