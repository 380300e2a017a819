/*
 * Gathers command line output from formatted prints, alerts and entity listings into one growing
 * text, and copies it as UTF-8 to a mirror stream if one is set.
 */
#include "ed/Transcript.h"

#include "db/StandardEntities.h"

#include "win/Codepage.h"
#include "win/Crt.h"

namespace {

struct State {
  std::wstring text;
  bool atLineStart = true;  // kept across clearTranscript: the user's screen is not cleared
  FILE* mirror = nullptr;
};

State& state() {
  static State* s = new State();
  return *s;
}

void printListLine(const ACHAR* line) { kved::writeTranscriptLine(line); }

// Entity listings (AcDbEntity::list) are read on the command line, as everything else.
const bool kListingsToTranscript = (kvdb::setListPrinter(&printListLine), true);

}  // namespace

namespace kved {

const std::wstring& transcript() { return state().text; }

void clearTranscript() { state().text.clear(); }

void writeTranscript(const std::wstring& text) {
  if (text.empty()) return;
  State& s = state();
  s.text += text;
  // Only the last character matters here; the two line functions below read this flag to avoid
  // blank lines.
  s.atLineStart = text.back() == L'\n';
  if (s.mirror) {
    std::string bytes = kvwin::toUtf8(text);
    fwrite(bytes.data(), 1, bytes.size(), s.mirror);
    fflush(s.mirror);
  }
}

// Begins on a fresh line but leaves it open, so a caller follows it with endTranscriptLine to
// close it.
void writeTranscriptLine(const std::wstring& text) {
  writeTranscript(state().atLineStart ? text : L"\n" + text);
}

void endTranscriptLine() {
  if (!state().atLineStart) writeTranscript(L"\n");
}

// The stream stays the caller's: it is not closed here, and null stops the mirroring.
void setTranscriptMirror(FILE* stream) { state().mirror = stream; }

}  // namespace kved

int acutPrintf(const ACHAR* format, ...) {
  if (!format) return 0;
  va_list args;
  va_start(args, format);
  std::wstring text = kvwin::vformatW(format, args);
  va_end(args);
  kved::writeTranscript(text);
  // Counts wide characters, not the UTF-8 bytes sent to the mirror.
  return static_cast<int>(text.size());
}

int acedAlert(const ACHAR* text) {
  kved::writeTranscriptLine(L"Alert: " + std::wstring(text ? text : L""));
  kved::endTranscriptLine();
  return RTNORM;
}
