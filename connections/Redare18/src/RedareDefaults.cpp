// The defaults every connection starts from: the dialog "apoios_cfg" on apoios.cfg.
#include <cwchar>
#include <string>

#include "Redare.h"
#include "base/KvConnSettings.h"
#include "base/KvConnStyles.h"
#include "base/KvConnText.h"
#include "win/Crt.h"

namespace {

// Edits the shared connection defaults in a modal dialog and writes them back.
// RunApoiosConfigDialog sets gFolder, reads the settings, fills the tiles and then waits in
// ads_start_dialog. The callbacks run during that wait and take their values from the tiles, with
// gFolder as the only state handed to them. Accepting ends the dialog only after a successful
// write, so a refused field or a failed write leaves the entries on screen.
std::wstring gFolder;

// A numeric tile read as the connections read their fields: into 9 blanks, at most 8
// characters and the terminator. True when it holds a number above 0.
bool readNumber(ads_hdlg dialog, const ACHAR* key, ACHAR (&value)[10]) {
  FillBlanks(value, 9);
  value[9] = L'\0';
  ads_get_tile(dialog, key, value, 9);
  // The number is only tested here: the text in value is what goes on to the file. Zero and
  // negatives such as -1 are refused.
  return IsValidNumber(value, 9) == 1 && _wtof(value) > 0;
}

void enableStyleList(ads_hdlg dialog, const ACHAR* toggle) {
  // A toggle of "1" means the drawing's current style, so no style can be picked from the list.
  ads_mode_tile(dialog, L"lista_dim", _wtoi(toggle) != 0 ? MODE_DISABLE : MODE_ENABLE);
}

}  // namespace

void ToggleApoiosCurrentStyle(ads_callback_packet* packet) {
  ACHAR value[10] = L"";
  ads_get_tile(packet->dialog, L"dim_cur_tog", value, 10);
  enableStyleList(packet->dialog, value);
}

void AcceptApoiosConfig(ads_callback_packet* packet) {
  ads_hdlg dialog = packet->dialog;
  ACHAR ab[10], af[10], folga[10];
  bool ok = true;
  // Each failing field replaces the message of the one before.
  if (!readNumber(dialog, L"ab", ab)) {
    ads_set_tile(dialog, L"error", L"Verifique o valor de Ab");
    ok = false;
  }
  if (!readNumber(dialog, L"af", af)) {
    ads_set_tile(dialog, L"error", L"Verifique o valor de Af");
    ok = false;
  }
  if (!readNumber(dialog, L"folga", folga)) {
    ads_set_tile(dialog, L"error", L"Verifique o valor de Folga de Furação");
    ok = false;
  }
  // Nothing has been written yet, so a refused entry leaves the file as it was.
  if (!ok) return;

  ACHAR toggle[10] = L"";
  ads_get_tile(dialog, L"dim_cur_tog", toggle, 9);
  ACHAR style[kConnDimStyleNameSize] = L"";
  bool named = false;
  if (std::wcscmp(toggle, L"0") == 0) {
    ACHAR index[30] = L"";
    ads_get_tile(dialog, L"lista_dim", index, 29);
    named = KvConnDimStyleAt(_wtoi(index), style, kConnDimStyleNameSize);
  }
  KvConnLines lines{folga, ab, af, toggle};
  lines.addIf(_wtoi(toggle) == 0 && named, style);
  const std::wstring path = gFolder + kApoiosCfg;
  if (!lines.write(path.c_str())) {
    ads_set_tile(dialog, L"error", L"Não foi possível gravar apoios.cfg");
    return;
  }
  ads_done_dialog(dialog, 4);
}

void RunApoiosConfigDialog(const ACHAR* folder) {
  gFolder = folder;
  const std::wstring path = gFolder + kApoiosCfg;
  // A missing file is written with the defaults; one that cannot be written leaves them in
  // memory.
  KvConnLines lines;
  KvConnOpenSettings(path.c_str(), lines, DefaultApoiosCfgLines());
  const KvApoiosDefaults values = ApoiosDefaultsFrom(lines);
  const ACHAR* flag = values.currentStyle != 0 ? L"1" : L"0";
  const ACHAR* style = values.currentStyle != 0 ? L"" : values.style;

  const std::wstring dclPath = gFolder + L"apoios_cfg.dcl";
  int dcl = 0;
  if (ads_load_dialog(dclPath.c_str(), &dcl) != RTNORM) return;
  ads_hdlg dialog = nullptr;
  if (ads_new_dialog(L"apoios_cfg", dcl, NULLCB, &dialog) != RTNORM || dialog == nullptr) {
    ads_unload_dialog(dcl);
    return;
  }
  ads_action_tile(dialog, L"accept", &AcceptApoiosConfig);
  ads_action_tile(dialog, L"dim_cur_tog", &ToggleApoiosCurrentStyle);
  ads_set_tile(dialog, L"folga", values.folga);
  ads_set_tile(dialog, L"ab", values.ab);
  ads_set_tile(dialog, L"af", values.af);
  ads_set_tile(dialog, L"dim_cur_tog", flag);
  ads_start_list(dialog, L"lista_dim", LIST_NEW, 0);
  const int index = FillDimStyleList(style);
  ads_end_list();
  // The toggle's callback answers the user's clicks, so the opening state of the list is set here
  // from the same flag.
  enableStyleList(dialog, flag);
  if (index != 0) {
    ACHAR text[16];
    swprintf(text, 16, L"%d", index);
    ads_set_tile(dialog, L"lista_dim", text);
  }
  int status = 0;
  ads_start_dialog(dialog, &status);
  ads_unload_dialog(dcl);
}
