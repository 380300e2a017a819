#pragma once
// The status bar's progress meter. With no screen, each change is told in the transcript.
#include "core/core.h"
#include "ed/EdExport.h"

// Starts a meter with a label and a range. 0, or -1 when the range is empty (maxPos < minPos).
KVED_API int acedSetStatusBarProgressMeter(const ACHAR* label, int minPos, int maxPos);
// Moves the meter (clamped to its range). 0, or -1 when no meter runs.
KVED_API int acedSetStatusBarProgressMeterPos(int pos);
// Ends the meter: the status bar shows its usual text again.
KVED_API void acedRestoreStatusBar();
