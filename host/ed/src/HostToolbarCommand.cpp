// TOOLBAR: there are no toolbars to show, so the command keeps what it was asked.
#include <utility>
#include <vector>

#include "ed/HostCommands.h"
#include "ed/Transcript.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostInput.h"

namespace {

std::vector<std::pair<std::wstring, std::wstring>>& requests() {
  static auto* r = new std::vector<std::pair<std::wstring, std::wstring>>();
  return *r;
}

}  // namespace

namespace kved {

std::vector<std::pair<std::wstring, std::wstring>> toolbarRequests() { return requests(); }

void clearToolbarRequests() { requests().clear(); }

namespace host {

void toolbarCommand() {
  const std::wstring name = askText(L"\nEnter toolbar name or [ALL]: ");
  const std::wstring option =
      askText(L"\nEnter an option [Show/Hide/Left/Right/Top/Bottom/Float] <Show>: ");
  requests().emplace_back(name, option);
  // What a person would see change on the screen, echo or not.
  writeTranscriptLine(L"Toolbar " + name + L": " + (option.empty() ? L"Show" : option));
  endTranscriptLine();
}

}  // namespace host

}  // namespace kved
