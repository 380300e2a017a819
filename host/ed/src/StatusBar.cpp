/*
 * Reports progress as transcript lines: one shared meter is started with a label and a range,
 * moved within it and closed by the restore call, and a position sent while it is not running is
 * refused.
 */
#include "ed/StatusBar.h"

#include <string>

#include "ed/Transcript.h"

namespace {

struct Meter {
  bool running = false;
  std::wstring label;
  int min = 0;
  int max = 0;
};

Meter& meter() {
  static Meter* m = new Meter();
  return *m;
}

}  // namespace

int acedSetStatusBarProgressMeter(const ACHAR* label, int minPos, int maxPos) {
  if (maxPos < minPos) return -1;
  Meter& m = meter();
  m = {true, label ? label : L"", minPos, maxPos};
  kved::writeTranscriptLine(L"[status] " + m.label + L" " + std::to_wstring(minPos) + L".." +
                            std::to_wstring(maxPos));
  kved::endTranscriptLine();
  return 0;
}

int acedSetStatusBarProgressMeterPos(int pos) {
  Meter& m = meter();
  if (!m.running) return -1;
  // Clamps to the range, so with 0 to 100 a position of 130 is written as 100/100.
  pos = pos < m.min ? m.min : pos > m.max ? m.max : pos;
  kved::writeTranscriptLine(L"[status] " + m.label + L" " + std::to_wstring(pos) + L"/" +
                            std::to_wstring(m.max));
  kved::endTranscriptLine();
  return 0;
}

void acedRestoreStatusBar() {
  Meter& m = meter();
  if (!m.running) return;
  m.running = false;
  kved::writeTranscriptLine(L"[status] ready");
  kved::endTranscriptLine();
}
