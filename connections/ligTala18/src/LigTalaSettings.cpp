// The settings file ligTala.cfg of the splice-plate connection, its defaults from the
// connections' shared apoios.cfg, and its settings dialog.
#include <cwchar>
#include <string>

#include "LigTala.h"
#include "base/KvConnFrame.h"
#include "base/KvConnSettings.h"
#include "base/KvConnStyles.h"
#include "base/KvConnText.h"
#include "win/Crt.h"

namespace {

const KvConnPlugin& plugin() { return *KvConnFindPlugin(L"ligTala18"); }
// Built at each call, because the prefix is set only once the main routine runs.
std::wstring cfgPath() { return std::wstring(TalaPrefix()) + plugin().settingsFile; }

// The default file's lines: centred, the diameter multiples Ab and Af, f1 and f2, the
// clearance, the style flag and, with flag 0, the style name.
KvConnLines defaultLines() {
  // The centred flag is 1, so no distance line follows it. The result is 7 lines when the current
  // style is used and 8 when a style is named.
  KvApoiosDefaults apoios;
  ReadApoiosDefaults(TalaPrefix(), apoios);
  KvConnLines lines{
      L"1", apoios.ab, apoios.af, L"10", L"10", apoios.folga, std::to_wstring(apoios.currentStyle)};
  lines.addIf(apoios.currentStyle == 0, apoios.style);
  return lines;
}

void readCfg(KvConnLines& lines) { KvConnOpenSettings(cfgPath().c_str(), lines, defaultLines()); }

// The size counts the terminator. wcsncpy does not add one when the text fills the space, so the
// buffer is zeroed first and one place is held back.
void copyTrimmed(ACHAR* into, int size, const ACHAR* text) {
  std::wmemset(into, L'\0', size);
  std::wcsncpy(into, text, size - 1);
  TrimLine(into, size - 1);
}

// The file's lines by name: the distance only after a centred flag 0, the style name only
// after a style flag 0.
struct CfgLines {
  // The names up to kCurrent also index kCfgKeys, so both must keep the same order. kStyle has no
  // entry there, since the style is chosen from a list.
  enum Name { kCentrada, kDistancia, kAb, kAf, kF1, kF2, kFolga, kCurrent, kStyle, kCount };
  ACHAR text[kCount][kConnDimStyleNameSize] = {};

  explicit CfgLines(const KvConnLines& lines) {
    // The position moves only past lines that exist. With centred 1 the second line is Ab; with
    // centred 0 it is the distance and Ab moves to the third. The fields not read stay empty.
    int at = 0;
    copyTrimmed(text[kCentrada], 10, lines.at(at++));
    if (_wtoi(text[kCentrada]) == 0) copyTrimmed(text[kDistancia], 10, lines.at(at++));
    for (int n = kAb; n <= kCurrent; ++n) copyTrimmed(text[n], 10, lines.at(at++));
    if (_wtoi(text[kCurrent]) == 0)
      copyTrimmed(text[kStyle], kConnDimStyleNameSize, lines.at(at++));
  }
};

// The settings dialog's tiles, in the file's order.
constexpr const ACHAR* kCfgKeys[] = {L"centrada", L"distancia", L"ab",    L"af",
                                     L"f1",       L"f2",        L"folga", L"current"};

// The list must be closed before its selection is set. Index 0 needs no setting and leaves the
// list as it opens.
void fillStyleList(ads_hdlg dialog, const ACHAR* style) {
  ads_start_list(dialog, L"lista_dim", LIST_NEW, 0);
  const int index = FillDimStyleList(style);
  ads_end_list();
  if (index != 0) ads_set_tile(dialog, L"lista_dim", std::to_wstring(index).c_str());
}

void ShowTalaConfigSlide(ads_hdlg dialog, int which) {
  const ACHAR* tile = which == 1 ? L"img" : L"img2";
  const std::wstring slide =
      std::wstring(TalaPrefix()) +
      (which == 1 ? L"ligTala\\ligTala(ch_bico_cfg)" : L"ligTala\\ligTala(afasta)");
  short width = 0, height = 0;
  ads_dimensions_tile(dialog, tile, &width, &height);
  ads_start_image(dialog, tile);
  ads_fill_image(0, 0, width, height, 0);
  ads_slide_image(0, 0, width, height, slide.c_str());
  ads_end_image();
}

// Returns 1 only when the file has been written; the caller closes the dialog on that value alone.
// All checks run, so the last failing one supplies the message shown.
int AcceptTalaConfig(ads_hdlg dialog) {
  ACHAR texts[8][kTalaTextSize] = {};
  for (int i = 0; i < 8; ++i) ads_get_tile(dialog, kCfgKeys[i], texts[i], 9);
  const bool centred = _wtoi(texts[0]) != 0;
  bool ok = true;
  auto check = [&](int i, const ACHAR* message) {
    if (IsValidNumber(texts[i], 9) && _wtof(texts[i]) > 0.0) return;
    ads_set_tile(dialog, L"error", message);
    ok = false;
  };
  // The distance is checked only when it will be written; in the centred case its tile is disabled
  // and its line is left out.
  if (!centred) check(1, L"Verifique o valor de Ab1");
  check(2, L"Verifique o valor de Ab");
  check(3, L"Verifique o valor de Af");
  check(4, L"Verifique o valor de f1");
  check(5, L"Verifique o valor de f2");
  check(6, L"Verifique o valor de Folga de Furação");
  if (!ok) return 0;
  const bool named = std::wcscmp(texts[7], L"0") == 0;
  ACHAR style[kConnDimStyleNameSize] = L"";
  if (named) {
    ACHAR index[30] = {};
    ads_get_tile(dialog, L"lista_dim", index, 29);
    if (!KvConnDimStyleAt(_wtoi(index), style, kConnDimStyleNameSize)) style[0] = L'\0';
  }
  // The lines go out in the order CfgLines reads them: flag, optional distance, the six values
  // from Ab to the style flag, optional style name. Changing one side alone would misread the
  // file.
  KvConnLines lines{texts[0]};
  lines.addIf(!centred, texts[1]);
  for (int i = 2; i < 8; ++i) lines.add(texts[i]);
  lines.addIf(named, style);
  // A failed write keeps the dialog open, so the entries are not lost.
  if (!lines.write(cfgPath().c_str())) {
    ads_set_tile(dialog, L"error", L"Não foi possível gravar ligTala.cfg");
    return 0;
  }
  return 1;
}

void onCentrada(ads_callback_packet* packet) {
  ACHAR value[kTalaTextSize] = {};
  ads_get_tile(packet->dialog, L"centrada", value, 9);
  const int mode = _wtoi(value) != 0 ? MODE_DISABLE : MODE_ENABLE;
  ads_mode_tile(packet->dialog, L"t1", mode);
  ads_mode_tile(packet->dialog, L"distancia", mode);
}

// Enabling the list also selects its first entry, so accepting at once has a definite index to
// look up.
void onCurrent(ads_callback_packet* packet) {
  ACHAR value[kTalaTextSize] = {};
  ads_get_tile(packet->dialog, L"current", value, 9);
  if (_wtoi(value) != 0) {
    ads_mode_tile(packet->dialog, L"lista_dim", MODE_DISABLE);
  } else {
    ads_mode_tile(packet->dialog, L"lista_dim", MODE_ENABLE);
    ads_set_tile(packet->dialog, L"lista_dim", L"0");
  }
}

// Replaces only Ab, Af, the clearance and the style; the centred flag, the distance, f1 and f2
// stay as entered. Nothing reaches the file until the dialog is accepted.
void onDefaults(ads_callback_packet* packet) {
  ads_hdlg dialog = packet->dialog;
  KvApoiosDefaults apoios;
  ReadApoiosDefaults(TalaPrefix(), apoios);
  ads_set_tile(dialog, L"af", apoios.af);
  ads_set_tile(dialog, L"ab", apoios.ab);
  ads_set_tile(dialog, L"folga", apoios.folga);
  ACHAR style[kConnDimStyleNameSize] = {};
  const int current = GetApoiosDimStyle(style, kConnDimStyleNameSize, TalaPrefix());
  ads_set_tile(dialog, L"current", current == 1 ? L"1" : L"0");
  // Setting a tile from code does not run its callback, so onCurrent does not fire and the list's
  // mode is set here.
  ads_mode_tile(dialog, L"lista_dim", current == 1 ? MODE_DISABLE : MODE_ENABLE);
  fillStyleList(dialog, style);
}

}  // namespace

// The file is read again at each call, so a change made in the settings dialog holds for the next
// reader. When centred, the distance text is empty and converts to 0.
TalaCfg ReadTalaCfg() {
  KvConnLines lines;
  readCfg(lines);
  const CfgLines named(lines);
  TalaCfg cfg;
  cfg.centrada = _wtoi(named.text[CfgLines::kCentrada]);
  cfg.distancia = _wtof(named.text[CfgLines::kDistancia]);
  cfg.Ab = _wtof(named.text[CfgLines::kAb]);
  cfg.Af = _wtof(named.text[CfgLines::kAf]);
  cfg.f1 = _wtof(named.text[CfgLines::kF1]);
  cfg.f2 = _wtof(named.text[CfgLines::kF2]);
  cfg.folga = _wtof(named.text[CfgLines::kFolga]);
  cfg.currentStyle = _wtoi(named.text[CfgLines::kCurrent]) != 0 ? 1 : 0;
  if (cfg.currentStyle == 0)
    copyTrimmed(cfg.style, kConnDimStyleNameSize, named.text[CfgLines::kStyle]);
  return cfg;
}

void WriteTalaDefaultCfg() { defaultLines().write(cfgPath().c_str()); }

double ReadTalaFolga() { return ReadTalaCfg().folga; }

// Hands back kConnCurrentDimStyle in place of a style name when the drawing's own settings are to
// be used; Espessura::SetDimStyle tests for that same constant. The result is the style flag, not
// a success code.
int ReadTalaDimStyle(ACHAR* name, int size) {
  const TalaCfg cfg = ReadTalaCfg();
  copyTrimmed(name, size, cfg.currentStyle != 0 ? kConnCurrentDimStyle : cfg.style);
  return cfg.currentStyle;
}

// The values are read before the dialog opens. A dialog file that fails to load ends the routine
// quietly, with the settings unchanged.
void RunTalaConfigDialog() {
  KvConnLines lines;
  readCfg(lines);
  const CfgLines cfg(lines);
  int dcl = 0;
  const std::wstring dclPath = std::wstring(TalaPrefix()) + plugin().settingsDcl;
  if (ads_load_dialog(dclPath.c_str(), &dcl) != RTNORM) return;
  ads_hdlg dialog = nullptr;
  if (ads_new_dialog(plugin().settingsDialog, dcl, NULLCB, &dialog) == RTNORM &&
      dialog != nullptr) {
    // A refused entry leaves the dialog open with its message; only a written file closes it
    // through this button.
    ads_action_tile(dialog, L"accept", [](ads_callback_packet* p) {
      if (AcceptTalaConfig(p->dialog) == 1) ads_done_dialog(p->dialog, 4);
    });
    ads_action_tile(dialog, L"centrada", &onCentrada);
    ads_action_tile(dialog, L"b_padrao", &onDefaults);
    ads_action_tile(dialog, L"current", &onCurrent);
    ads_set_tile(dialog, L"centrada", cfg.text[CfgLines::kCentrada]);
    if (_wtoi(cfg.text[CfgLines::kCentrada]) == 0) {
      ads_set_tile(dialog, L"distancia", cfg.text[CfgLines::kDistancia]);
      ads_mode_tile(dialog, L"distancia", MODE_ENABLE);
    }
    // One index serves both arrays, and the range ends at kCurrent because the style name goes
    // through the list below.
    for (int n = CfgLines::kAb; n <= CfgLines::kCurrent; ++n)
      ads_set_tile(dialog, kCfgKeys[n], cfg.text[n]);
    ads_mode_tile(dialog, L"t1", MODE_DISABLE);
    ShowTalaConfigSlide(dialog, 1);
    ShowTalaConfigSlide(dialog, 2);
    fillStyleList(dialog, cfg.text[CfgLines::kStyle]);
    if (_wtoi(cfg.text[CfgLines::kCurrent]) != 0) ads_mode_tile(dialog, L"lista_dim", MODE_DISABLE);
    int status = 0;
    // This call returns only when the dialog ends, so every callback and starting value has to be
    // in place before it.
    ads_start_dialog(dialog, &status);
  }
  // Runs even when the dialog could not be created, so that a loaded dialog file is released on
  // both paths.
  ads_unload_dialog(dcl);
}
