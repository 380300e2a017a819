#pragma once
// The host's windows as plug-ins reach them, and the window messages they may watch: the main
// frame (WM_COPYDATA text is typed on the command line), the drawing view, and the docked
// command line, whose first child shows the prompt ("Command: " while no command runs).
// Message filters see the view's mouse messages and the messages posted to the host's windows
// before the host handles them. Mouse events come from the script: {rclick P}, {dblclick P}.
#include <string>

#include "ed/EdExport.h"
#include "ge/AcGePoint3d.h"
#include "win/Windows.h"

// A filter answers true to take the message from the host.
typedef bool (*AcedFilterWinMsgFn)(MSG* msg);
// Filters are asked in the order they were registered; one registered twice is asked once.
// False for a null filter (and, for removal, one not registered).
KVED_API bool acedRegisterFilterWinMsg(const AcedFilterWinMsgFn pfn);
KVED_API bool acedRemoveFilterWinMsg(const AcedFilterWinMsgFn pfn);

// The viewport under a pixel of the view: the current one (CVPORT).
KVED_API int acedGetWinNum(int ptx, int pty);
// Pixels of the view (client coordinates, y down) and world points: the view shows VIEWSIZE
// drawing units over SCREENSIZE's height, centred on VIEWCTR. FALSE for a viewport number
// that is not the current one.
KVED_API BOOL acedCoordFromPixelToWorld(const POINT& ptIn, AcGePoint3d& ptOut);
KVED_API BOOL acedCoordFromPixelToWorld(int windnum, POINT ptIn, AcGePoint3d& ptOut);
KVED_API BOOL acedCoordFromWorldToPixel(int windnum, const AcGePoint3d& ptIn, POINT& ptOut);

namespace kved {

// The windows, made when first asked for; the same windows every time.
KVED_API HWND mainFrameWindow();
KVED_API HWND drawingViewWindow();
KVED_API HWND commandLineWindow();
// What the command line's first child shows now.
KVED_API std::wstring commandLineText();
// Back to "Command: ", as when the host starts: a prompt asked outside any command (a test's
// direct acedGet* call) leaves its text shown.
KVED_API void resetCommandLine();

// Text typed on the command line as WM_COPYDATA (code 1) to the main frame brings it: ESC
// cancels the prompt that waits (one per running command; nothing when none runs), other
// control characters are
// passed over, and each line ended by "\n" is entered before the rest of the script.
KVED_API void typeOnCommandLine(const std::wstring& text);

// A mouse event in the view at a point (current UCS): offered to the filters, then, when none
// took it, answered by the host (its own shortcut menu, told in the transcript). True when a
// filter took it.
enum class MouseEvent { RightClick, DoubleClick };
KVED_API bool mouseClick(MouseEvent event, const AcGePoint3d& ucsPoint);

namespace detail {
// The command line shows a prompt (its last line) or, with no command running, "Command: ".
void showOnCommandLine(const std::wstring& prompt);
}  // namespace detail

}  // namespace kved
