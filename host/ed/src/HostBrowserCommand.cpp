// BROWSER: there is no web browser to open, so the command says which address it was given.
#include "ed/HostCommands.h"
#include "ed/Transcript.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostInput.h"

namespace kved::host {

void browserCommand() {
  const std::wstring address = askText(L"\nEnter Web location (URL): ");
  writeTranscriptLine(L"Browser: " + address);
  endTranscriptLine();
}

}  // namespace kved::host
