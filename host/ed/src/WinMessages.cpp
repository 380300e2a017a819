// The host's main frame, drawing view and command line windows, the plug-ins' message
// filters and the scripted mouse.
#include "ed/WinMessages.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "ed/src/EditorState.h"
#include "ed/src/SelectionState.h"

namespace {

struct State {
  std::vector<AcedFilterWinMsgFn> filters;
  HWND frame = nullptr;
  HWND view = nullptr;
  HWND dock = nullptr;
  HWND prompt = nullptr;  // the command line's first child
  std::wstring shown = L"Command: ";
};

State& state() {
  static State* s = new State();
  return *s;
}

// Every filter is asked until one takes the message; a filter may remove itself meanwhile.
bool filtered(MSG* msg) {
  // The loop runs over a copy because a filter that registers or removes one would invalidate
  // iterators into the live list. The lookup below skips a filter removed meanwhile; one added
  // meanwhile waits for the next message.
  const std::vector<AcedFilterWinMsgFn> copy = state().filters;
  for (AcedFilterWinMsgFn f : copy) {
    const auto& now = state().filters;
    if (std::find(now.begin(), now.end(), f) == now.end()) continue;
    if (f(msg)) return true;
  }
  return false;
}

LRESULT frameProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (!data || data->dwData != 1 || !data->lpData) return FALSE;
    const auto* text = static_cast<const wchar_t*>(data->lpData);
    // cbData counts bytes, so 6 bytes are 3 characters. The text ends at the first zero among
    // them, or after all of them when the sender included no terminator.
    std::size_t n = data->cbData / sizeof(wchar_t);
    n = std::find(text, text + n, L'\0') - text;
    kved::typeOnCommandLine(std::wstring(text, n));
    return TRUE;
  }
  return DefWindowProcW(wnd, msg, wParam, lParam);
}

void makeWindows() {
  State& s = state();
  // The windows are made once, on first demand. The dock needs the frame as its parent and the
  // prompt needs the dock, so the order of creation below matters.
  if (s.frame) return;
  WNDCLASSW wc{};
  wc.lpfnWndProc = &frameProc;
  wc.lpszClassName = L"KvHostFrame";
  RegisterClassW(&wc);
  wc.lpfnWndProc = &DefWindowProcW;
  wc.lpszClassName = L"KvHostWindow";
  RegisterClassW(&wc);
  s.frame = CreateWindowExW(0, L"KvHostFrame", L"", WS_CAPTION | WS_VISIBLE, 0, 0, 1024, 768,
                            nullptr, nullptr, nullptr, nullptr);
  s.dock = CreateWindowExW(0, L"KvHostWindow", L"", WS_CHILD | WS_VISIBLE, 0, 708, 1024, 60,
                           s.frame, nullptr, nullptr, nullptr);
  s.prompt = CreateWindowExW(0, L"KvHostWindow", s.shown.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 1024,
                             20, s.dock, nullptr, nullptr, nullptr);
  s.view = CreateWindowExW(0, L"KvHostWindow", L"", WS_CHILD | WS_VISIBLE, 0, 0, 1024, 708, s.frame,
                           nullptr, nullptr, nullptr);
}

struct ViewMapping {
  double unitsPerPixel;
  double cx, cy;  // the view's centre, in pixels
  AcGePoint3d centre;
};

// Pixels are those of SCREENSIZE, and the centre is in UCS coordinates, as VIEWCTR reports it.
// With the default values a pixel covers 297 / 720 = 0.4125 units and the centre lies at pixel
// (640,360). The presets hold when a variable cannot be read.
ViewMapping mapping() {
  ads_point screen = {1280, 720, 0};
  kved::pointVariable(L"SCREENSIZE", screen);
  ads_point ctr = {0, 0, 0};
  kved::pointVariable(L"VIEWCTR", ctr);
  const double height = screen[1] > 0 ? screen[1] : 720.0;
  return {kved::realVariable(L"VIEWSIZE", 297.0) / height, screen[0] / 2.0, height / 2.0,
          AcGePoint3d(ctr[0], ctr[1], ctr[2])};
}

// The posted messages go through the plug-ins' filters, as the host's message loop does.
const bool kLoopFiltered = [] {
  kvwin::setMessageLoopFilter(&filtered);
  return true;
}();

}  // namespace

bool acedRegisterFilterWinMsg(const AcedFilterWinMsgFn pfn) {
  if (!pfn) return false;
  // Registering the same filter again keeps a single entry, so one removal is enough.
  auto& f = state().filters;
  if (std::find(f.begin(), f.end(), pfn) == f.end()) f.push_back(pfn);
  return true;
}

bool acedRemoveFilterWinMsg(const AcedFilterWinMsgFn pfn) {
  auto& f = state().filters;
  auto it = std::find(f.begin(), f.end(), pfn);
  if (!pfn || it == f.end()) return false;
  f.erase(it);
  return true;
}

int acedGetWinNum(int, int) { return kved::intVariable(L"CVPORT", 2); }

BOOL acedCoordFromPixelToWorld(const POINT& ptIn, AcGePoint3d& ptOut) {
  const ViewMapping m = mapping();
  // Pixel y grows downwards and UCS y upwards, hence the minus: at 0.4125 units per pixel around a
  // centre of (0,0), pixel (740,260) gives (41.25,41.25).
  const AcGePoint3d ucs(m.centre.x + (ptIn.x - m.cx) * m.unitsPerPixel,
                        m.centre.y - (ptIn.y - m.cy) * m.unitsPerPixel, m.centre.z);
  ptOut = kved::detail::ucsToWorld(ucs);
  return TRUE;
}

BOOL acedCoordFromPixelToWorld(int windnum, POINT ptIn, AcGePoint3d& ptOut) {
  // The only number accepted is the one held in CVPORT; for another the call fails and ptOut keeps
  // its old value.
  if (windnum != acedGetWinNum(ptIn.x, ptIn.y)) return FALSE;
  return acedCoordFromPixelToWorld(ptIn, ptOut);
}

BOOL acedCoordFromWorldToPixel(int windnum, const AcGePoint3d& ptIn, POINT& ptOut) {
  if (windnum != acedGetWinNum(0, 0)) return FALSE;
  const ViewMapping m = mapping();
  const AcGePoint3d ucs = kved::detail::worldToUcs(ptIn);
  // Rounds to the nearest pixel, where a bare cast would cut towards zero and shift points by up
  // to a pixel.
  ptOut.x = static_cast<LONG>(std::lround(m.cx + (ucs.x - m.centre.x) / m.unitsPerPixel));
  ptOut.y = static_cast<LONG>(std::lround(m.cy - (ucs.y - m.centre.y) / m.unitsPerPixel));
  return TRUE;
}

namespace kved {

HWND mainFrameWindow() {
  makeWindows();
  return state().frame;
}

HWND drawingViewWindow() {
  makeWindows();
  return state().view;
}

HWND commandLineWindow() {
  makeWindows();
  return state().dock;
}

std::wstring commandLineText() { return state().shown; }

void resetCommandLine() { detail::showOnCommandLine(L"Command: "); }

// Splits the text into separate inputs: LINE (+ 1 2) and a newline give LINE and then (+ 1 2), as
// the blanks at depth 1 are kept. An escape also drops the word typed so far.
void typeOnCommandLine(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::wstring typed;
  // One escape cancels the prompt of each running command; more do nothing, as at the prompt.
  std::size_t escapes = detail::activeCommandDepth();
  int depth = 0;
  for (wchar_t c : text) {
    if (c == L'\x1b') {
      if (escapes > 0) {
        lines.push_back(L"{esc}");
        --escapes;
      }
      typed.clear();
    } else if (c == L'\n' || c == L'\r' || (c == L' ' && depth == 0)) {
      // As at the command line, a blank ends a word, except inside an AutoLISP expression.
      if (!typed.empty()) lines.push_back(typed);
      typed.clear();
    } else if (c >= L' ') {
      if (c == L'(') ++depth;
      if (c == L')' && depth > 0) --depth;
      typed += c;
    }
  }
  // Each push goes to the front of the queue, so the last input is pushed first and the first one
  // typed is read first.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) pushInputFront(*it);
}

// Hands the click straight to the filters without posting it, and returns true when one took it;
// otherwise the host's own reaction is only written to the transcript.
bool mouseClick(MouseEvent event, const AcGePoint3d& ucsPoint) {
  HWND view = drawingViewWindow();
  POINT px{0, 0};
  acedCoordFromWorldToPixel(acedGetWinNum(0, 0), detail::ucsToWorld(ucsPoint), px);
  const bool right = event == MouseEvent::RightClick;
  // Client coordinates travel as two signed 16-bit halves.
  MSG msg{view,
          right ? WM_RBUTTONDOWN : WM_LBUTTONDBLCLK,
          right ? MK_RBUTTON : MK_LBUTTON,
          MAKELPARAM(static_cast<WORD>(px.x), static_cast<WORD>(px.y)),
          0,
          px};
  if (filtered(&msg)) return true;
  writeTranscriptLine(right ? L"Right click: the host's shortcut menu."
                            : L"Double click: the host's properties.");
  endTranscriptLine();
  return false;
}

namespace detail {

// Keeps what follows the last newline, so a prompt of two lines shows the second. The text is
// remembered even without a window, for makeWindows to use as the prompt's first title.
void showOnCommandLine(const std::wstring& prompt) {
  std::wstring p = prompt;
  const std::size_t nl = p.find_last_of(L'\n');
  if (nl != std::wstring::npos) p = p.substr(nl + 1);
  State& s = state();
  s.shown = p;
  if (s.prompt) SetWindowTextW(s.prompt, p.c_str());
}

}  // namespace detail

}  // namespace kved
