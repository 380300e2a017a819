#pragma once
// The platform's own commands (LINE, COPY, MOVE, UCS, UNDO ...), typed at the command line or
// sent by a module through acedCommand / acedCmd. Both reach the same commands, with the
// same prompts.
#include <string>
#include <utility>
#include <vector>

#include "core/core.h"
#include "ed/EdExport.h"

// Sends a command and its answers: pairs of a type and a value, ended by RTNONE (or 0).
// Types: RTSTR (const ACHAR*; "" is Enter, "\\" a pause the scripted user answers), RTPOINT
// and RT3DPOINT (ads_point, in the current UCS), RTREAL (double), RTSHORT and RTLONG (int),
// RTENAME and RTPICKS (ads_name). Each argument is one answer, never split. A command still
// asking when the arguments run out waits for the next call; the user answers it once the
// command that sent it has ended. No arguments at all cancel a waiting command.
// RTNORM when every argument was taken; RTERROR for an unknown command or an argument its
// prompt refuses (the command is cancelled); RTCAN when the user cancelled at a pause.
KVED_API int acedCommand(int rtype, ...);
// The same with the arguments as a list.
KVED_API int acedCmd(const resbuf* rbp);

namespace kved {

// True while a command sent through acedCommand waits for more arguments.
KVED_API bool hostCommandWaiting();
// The scripted user answers the waiting command from now on (it runs until it ends).
KVED_API void finishWaitingCommand();
// Cancels the waiting command.
KVED_API void cancelWaitingCommand();
// What TOOLBAR was asked (name, option), in order; there are no toolbars to show.
KVED_API std::vector<std::pair<std::wstring, std::wstring>> toolbarRequests();
KVED_API void clearToolbarRequests();

// While recording, every call of acedCommand / acedCmd from a module is kept as one line of
// text: its arguments in order, strings quoted, points as x,y,z, numbers as they are, an
// entity by its handle and a selection set by the handles it holds (a cancel is an empty line).
KVED_API void recordSentCommands(bool on);
KVED_API std::vector<std::wstring> sentCommands();

}  // namespace kved
