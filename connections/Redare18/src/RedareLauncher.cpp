// The command KVAPOIOS: the list of connections of apoios.lst with their slides, the defaults
// dialog, and the start of the chosen connection.
#include <cwchar>
#include <string>
#include <vector>

#include "Redare.h"
#include "base/KvConnFrame.h"
#include "base/KvConnSettings.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "win/Crt.h"

namespace {

// The launcher's state for one command: its folder, the table read for the dialog now shown,
// the row chosen and the dialog.
struct Launcher {
  ACHAR folder[260] = L"";
  std::vector<ConnectionRow> rows;
  int rowCount = 0;
  // -1 stands for no row: rowAt gives null for it and LaunchConnection then does nothing.
  int chosen = -1;
  // Null between showings, when FillConnectionList and ShowConnectionSlide return without drawing.
  ads_hdlg dialog = nullptr;
};
// The callbacks receive only the packet, so the rows and the choice pass between them and
// RunConnectionLauncher through this object.
Launcher gLauncher;

// Reads apoios.lst: the two header lines, then a row a line. False, after the alert, when
// the file cannot be opened.
bool readTable(std::vector<ConnectionRow>& rows) {
  // Cleared before the file is opened, so a failed read leaves an empty list and not the rows of
  // the showing before.
  rows.clear();
  const std::wstring path = std::wstring(gLauncher.folder) + L"apoios.lst";
  FILE* file = _wfopen(path.c_str(), L"r");
  if (file == nullptr) {
    acedAlert(L"ERRO! Arquivo \"apoios.lst\" não encontrado");
    return false;
  }
  std::wstring line;
  int number = 0;
  for (;;) {
    // Lines of any length: read in pieces until the line feed.
    line.clear();
    // Tells the end of the file from an empty line. A last line without a line feed still counts
    // as a row, a file ending in a line feed adds none, and an empty line in between gives a row
    // of empty fields.
    bool any = false;
    for (wint_t c = fgetwc(file); c != WEOF; c = fgetwc(file)) {
      any = true;
      if (c == L'\n') break;
      if (c != L'\r') line.push_back(static_cast<wchar_t>(c));
    }
    if (!any) break;
    if (++number > 2) rows.push_back(ParseConnectionRow(line));
  }
  fclose(file);
  return true;
}

// The pointer is good until the rows are read again; callers must expect null for an index outside
// the table.
const ConnectionRow* rowAt(int r) {
  if (r < 0 || r >= static_cast<int>(gLauncher.rows.size())) return nullptr;
  return &gLauncher.rows[static_cast<std::size_t>(r)];
}

int selectedRow(ads_hdlg dialog) {
  ACHAR value[30] = L"";
  ads_get_tile(dialog, L"lista", value, 30);
  return _wtoi(value);
}

void selectRow(ads_hdlg dialog, int r) {
  ACHAR text[16];
  swprintf(text, 16, L"%d", r);
  ads_set_tile(dialog, L"lista", text);
}

// Whether a module of the file name of path is loaded.
bool moduleLoaded(const std::wstring& path) {
  // Only the file name is compared, without regard to case, so a module of the same name loaded
  // from another folder counts as loaded too.
  const std::size_t slash = path.find_last_of(L"\\/");
  std::wstring file = path.substr(slash == std::wstring::npos ? 0 : slash + 1);
  if (file.size() < 4 || _wcsicmp(file.c_str() + file.size() - 4, L".arx") != 0) file += L".arx";
  bool found = false;
  resbuf* loaded = acedArxLoaded();
  for (const resbuf* rb = loaded; rb != nullptr; rb = rb->rbnext)
    if (rb->restype == RTSTR && _wcsicmp(rb->resval.rstring, file.c_str()) == 0) found = true;
  acutRelRb(loaded);
  return found;
}

}  // namespace

ConnectionRow ParseConnectionRow(const std::wstring& line) {
  ConnectionRow row;
  std::size_t pos = 0;
  // A field ends at the first tab and pos then jumps the whole run: in "B", two tabs and a name,
  // pos goes from 0 to 3. A middle field therefore cannot be left empty. With no tab left, pos
  // becomes the line's length and the remaining fields come out empty.
  auto field = [&](std::wstring& into) {
    const std::size_t tab = line.find(L'\t', pos);
    into = line.substr(pos, tab == std::wstring::npos ? std::wstring::npos : tab - pos);
    pos = tab == std::wstring::npos ? line.size() : line.find_first_not_of(L'\t', tab);
    // Tabs up to the end of the line give npos, which substr would answer with an exception.
    if (pos == std::wstring::npos) pos = line.size();
  };
  field(row.name);
  field(row.function);
  field(row.slide);
  row.module = line.substr(pos);
  return row;
}

void FillConnectionList() {
  gLauncher.rowCount = 0;
  if (gLauncher.dialog == nullptr) return;
  ads_start_list(gLauncher.dialog, L"lista", LIST_NEW, 0);
  for (const ConnectionRow& row : gLauncher.rows) {
    ads_add_list(row.name.c_str());
    ++gLauncher.rowCount;
  }
  ads_end_list();
}

void ShowConnectionSlide(int r) {
  ads_hdlg dialog = gLauncher.dialog;
  if (dialog == nullptr) return;
  short width = 0, height = 0;
  ads_dimensions_tile(dialog, L"img", &width, &height);
  ads_start_image(dialog, L"img");
  // Erases the slide drawn before, so a row without one shows an empty image.
  ads_fill_image(0, 0, width, height, 0);
  const ConnectionRow* row = rowAt(r);
  if (row != nullptr && !row->slide.empty()) {
    // AutoCAD names a slide in a library as library(slide): the slide chapa becomes Zozaze(chapa)
    // after the folder.
    const std::wstring slide = std::wstring(gLauncher.folder) + L"Zozaze(" + row->slide + L")";
    ads_slide_image(0, 0, width, height, slide.c_str());
  }
  ads_end_image();
}

void NextConnectionSlide(ads_callback_packet* packet) {
  const int i = selectedRow(packet->dialog);
  // With three rows the steps are 0, 1, 2 and 0 again; an empty table stays at 0.
  const int next = i < gLauncher.rowCount - 1 ? i + 1 : 0;
  selectRow(packet->dialog, next);
  ShowConnectionSlide(next);
}

void PreviewSelectedConnection(ads_callback_packet* packet) {
  ShowConnectionSlide(selectedRow(packet->dialog));
}

void AcceptConnection(ads_callback_packet* packet) {
  // Read before the dialog is ended, since its tiles are gone afterwards.
  gLauncher.chosen = selectedRow(packet->dialog);
  ads_done_dialog(packet->dialog, 5);
}

void OpenConnectionDefaults(ads_callback_packet* packet) { ads_done_dialog(packet->dialog, 4); }

void LaunchConnection() {
  const ConnectionRow* row = rowAt(gLauncher.chosen);
  if (row == nullptr) return;
  const std::wstring module = std::wstring(gLauncher.folder) + row->module;
  // The launcher loaded the connections at its start: one loaded already is not loaded again.
  bool started = moduleLoaded(module) || acedArxLoad(module.c_str()) == RTNORM;
  if (started) {
    resbuf* args = acutBuildList(RTSTR, row->function.c_str(), 0);
    resbuf* result = nullptr;
    // An undefined function fails here and gets the same alert as a module that does not load.
    started = acedInvoke(args, &result) == RTNORM;
    acutRelRb(args);
    acutRelRb(result);
  }
  if (!started) {
    const std::wstring message = L"Não foi possível iniciar a ligação \"" + row->name + L"\".";
    acedAlert(message.c_str());
  }
}

void RunConnectionLauncher() {
  gLauncher = Launcher();
  if (!KvConnZozazePrefix(gLauncher.folder, 260)) return;
  const std::wstring dclPath = std::wstring(gLauncher.folder) + L"apoios.dcl";
  int dcl = 0;
  if (ads_load_dialog(dclPath.c_str(), &dcl) != RTNORM) return;
  for (;;) {
    ads_hdlg dialog = nullptr;
    if (ads_new_dialog(L"apoios", dcl, NULLCB, &dialog) != RTNORM || dialog == nullptr) break;
    gLauncher.dialog = dialog;
    ads_action_tile(dialog, L"img", &NextConnectionSlide);
    ads_action_tile(dialog, L"lista", &PreviewSelectedConnection);
    ads_action_tile(dialog, L"accept", &AcceptConnection);
    ads_action_tile(dialog, L"config", &OpenConnectionDefaults);
    // The table is read once for each showing.
    readTable(gLauncher.rows);
    FillConnectionList();
    ShowConnectionSlide(0);
    ads_set_tile(dialog, L"lista", L"0");
    // Reset for each showing, because the table is read again and an old index may mean another
    // row.
    gLauncher.chosen = -1;
    int status = 0;
    ads_start_dialog(dialog, &status);
    gLauncher.dialog = nullptr;
    // The defaults dialog opens after this one has ended; the loop then shows the launcher afresh.
    if (status == 4) {
      RunApoiosConfigDialog(gLauncher.folder);
      continue;
    }
    // Started with the dialog closed, so that the connection can prompt in the drawing.
    if (status == 5) LaunchConnection();
    break;
  }
  ads_unload_dialog(dcl);
}
