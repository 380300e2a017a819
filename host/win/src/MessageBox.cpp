/*
 * Answers a message box through the callback last set or, when none is set, with the default
 * button that the type itself selects.
 */
#include "win/MessageBox.h"

#include <vector>

namespace kvwin {
namespace {

MessageBoxAnswerer& answerer() {
  static MessageBoxAnswerer a;
  return a;
}

}  // namespace

std::vector<std::wstring> messageBoxButtons(UINT type) {
  switch (type & 0xF) {
    case MB_OKCANCEL:
      return {L"ok", L"cancel"};
    case MB_ABORTRETRYIGNORE:
      return {L"abort", L"retry", L"ignore"};
    case MB_YESNOCANCEL:
      return {L"yes", L"no", L"cancel"};
    case MB_YESNO:
      return {L"yes", L"no"};
    case MB_RETRYCANCEL:
      return {L"retry", L"cancel"};
    default:
      return {L"ok"};
  }
}

// The position in names is the Windows id less one, from ok (IDOK, 1) to no (IDNO, 7), so the
// order must stay; an unknown name gives 0.
int messageBoxAnswer(const std::wstring& button) {
  static const wchar_t* names[] = {L"ok", L"cancel", L"abort", L"retry", L"ignore", L"yes", L"no"};
  for (int k = 0; k < 7; ++k)
    if (button == names[k]) return k + 1;
  return 0;
}

int messageBoxDefault(UINT type) {
  std::vector<std::wstring> buttons = messageBoxButtons(type);
  // MB_YESNO | MB_DEFBUTTON2 gives index 1, hence "no" and 7; an index past the last button falls
  // back to the first.
  std::size_t which = (type >> 8) & 0xF;
  return messageBoxAnswer(buttons[which < buttons.size() ? which : 0]);
}

void setMessageBoxAnswerer(MessageBoxAnswerer a) { answerer() = std::move(a); }

}  // namespace kvwin

int MessageBoxW(HWND, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
  const std::wstring text = lpText ? lpText : L"";
  const std::wstring caption = lpCaption ? lpCaption : L"";
  if (kvwin::answerer()) return kvwin::answerer()(text, caption, uType);
  return kvwin::messageBoxDefault(uType);
}
