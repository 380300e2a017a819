// The settings file ligmom1.cfg of the lighter moment connection, its defaults from the connections'
// shared apoios.cfg, and its settings dialog.
#include <cwchar>
#include <string>

#include "LigMom1.h"
#include "base/KvConnFrame.h"
#include "base/KvConnSettings.h"
#include "base/KvConnStyles.h"
#include "base/KvConnText.h"
#include "win/Crt.h"

namespace {

// Reads, writes and edits a text file in which a line's position is its meaning: 0 to 4 hold the
// multiples, 5 the clearance, 6 the style flag and 7 a style name, present only with flag 0.
// Readers go through ReadMom1Cfg and index its lines. The dialog copies them into static buffers
// shared with its callbacks, and its accept callback checks the tiles and writes the file. A
// change of line order must reach the defaults, the keys and each reader.
const KvConnPlugin& plugin() { return *KvConnFindPlugin(L"ligMom1_18"); }
std::wstring cfgPath() { return std::wstring(Mom1Prefix()) + plugin().settingsFile; }

// The default file's lines: the diameter multiples af1 to ab2, the clearance, the style flag
// and, with flag 0, the style name.
KvConnLines defaultLines() {
  KvApoiosDefaults apoios;
  ReadApoiosDefaults(Mom1Prefix(), apoios);
  // The shared file gives one af and one ab, used twice each; af3 starts at 3. Shared values af 4,
  // ab 2.5, clearance 1.5 and flag 1 give 4, 4, 3, 2.5, 2.5, 1.5, 1.
  KvConnLines lines{apoios.af,
                    apoios.af,
                    L"3",
                    apoios.ab,
                    apoios.ab,
                    apoios.folga,
                    std::to_wstring(apoios.currentStyle)};
  lines.addIf(apoios.currentStyle == 0, apoios.style);
  return lines;
}

// The settings dialog's texts: af1 to ab2 and the clearance, the style flag and name.
constexpr int kCfgCount = 6;
constexpr const ACHAR* kCfgKeys[kCfgCount] = {L"af1", L"af2", L"af3", L"ab1", L"ab2", L"folga"};
ACHAR gCfgTexts[kCfgCount][10] = {};
ACHAR gCurrent[20] = L"1";
ACHAR gStyle[kConnDimStyleNameSize] = L"";

// The zero fill leaves a terminator where wcsncpy adds none: with size 10, a longer text is cut to
// 9 characters. Size must be at least 1.
void copyTrimmed(ACHAR* into, int size, const ACHAR* text) {
  std::wmemset(into, L'\0', size);
  std::wcsncpy(into, text, size - 1);
  TrimLine(into, size - 1);
}

void fillStyleList(ads_hdlg dialog, const ACHAR* style) {
  ads_start_list(dialog, L"lista_dim", LIST_NEW, 0);
  const int index = FillDimStyleList(style);
  ads_end_list();
  if (index != 0) ads_set_tile(dialog, L"lista_dim", std::to_wstring(index).c_str());
}

// Checks all six fields before giving up, each failure overwriting the error tile, so the last bad
// field's message stays. Nothing is written unless all pass.
void AcceptMom1Config(ads_callback_packet* packet) {
  const ACHAR* messages[kCfgCount] = {
      L"Verifique o valor de Af1", L"Verifique o valor de Af2",
      L"Verifique o valor de Af3", L"Verifique o valor de Ab1",
      L"Verifique o valor de Ab2", L"Verifique o valor de Folga de Furação"};
  bool ok = true;
  for (int i = 0; i < kCfgCount; ++i) {
    std::wmemset(gCfgTexts[i], L'\0', 10);
    ads_get_tile(packet->dialog, kCfgKeys[i], gCfgTexts[i], 9);
    if (!IsValidNumber(gCfgTexts[i], 9) || _wtof(gCfgTexts[i]) <= 0.0) {
      ads_set_tile(packet->dialog, L"error", messages[i]);
      ok = false;
    }
  }
  if (!ok) return;
  ACHAR current[10] = {};
  ads_get_tile(packet->dialog, L"current", current, 9);
  const bool named = std::wcscmp(current, L"0") == 0;
  if (named) {
    ACHAR index[30] = {};
    ads_get_tile(packet->dialog, L"lista_dim", index, 29);
    // Without this a failed lookup would write the name left from the dialog's opening.
    if (!KvConnDimStyleAt(_wtoi(index), gStyle, kConnDimStyleNameSize)) gStyle[0] = L'\0';
  }
  KvConnLines lines;
  for (const auto& text : gCfgTexts) lines.add(text);
  lines.add(current);
  lines.addIf(named, gStyle);
  // A failed write leaves the dialog open with the user's values still in the tiles.
  if (!lines.write(cfgPath().c_str())) {
    ads_set_tile(packet->dialog, L"error", L"Não foi possível gravar ligmom1.cfg");
    return;
  }
  ads_done_dialog(packet->dialog, 4);
}

// Changes the tiles only: the file stays as it was until accept. af3 keeps its value, having no
// shared default.
void ResetMom1ConfigDefaults(ads_callback_packet* packet) {
  ads_hdlg dialog = packet->dialog;
  KvApoiosDefaults apoios;
  ReadApoiosDefaults(Mom1Prefix(), apoios);
  for (const ACHAR* key : {L"af1", L"af2"}) ads_set_tile(dialog, key, apoios.af);
  for (const ACHAR* key : {L"ab1", L"ab2"}) ads_set_tile(dialog, key, apoios.ab);
  ads_set_tile(dialog, L"folga", apoios.folga);
  ACHAR style[kConnDimStyleNameSize] = {};
  const int current = GetApoiosDimStyle(style, kConnDimStyleNameSize, Mom1Prefix());
  ads_set_tile(dialog, L"current", current == 1 ? L"1" : L"0");
  ads_mode_tile(dialog, L"lista_dim", current == 1 ? MODE_DISABLE : MODE_ENABLE);
  fillStyleList(dialog, style);
}

void ToggleCurrentDimStyle(ads_callback_packet* packet) {
  ACHAR current[10] = {};
  ads_get_tile(packet->dialog, L"current", current, 9);
  if (_wtoi(current) != 0) {
    ads_mode_tile(packet->dialog, L"lista_dim", MODE_DISABLE);
  } else {
    ads_mode_tile(packet->dialog, L"lista_dim", MODE_ENABLE);
    // Accept looks the style up by this tile's index, so the re-enabled list starts on its first
    // entry.
    ads_set_tile(packet->dialog, L"lista_dim", L"0");
  }
}

}  // namespace

void ReadMom1Cfg(KvConnLines& lines) {
  // The defaults are built on each call, even when the settings file exists, so apoios.cfg is
  // consulted every time.
  KvConnOpenSettings(cfgPath().c_str(), lines, defaultLines());
}

void WriteMom1DefaultCfg() { defaultLines().write(cfgPath().c_str()); }

double ReadMom1Folga() {
  KvConnLines lines;
  ReadMom1Cfg(lines);
  return _wtof(lines.at(5));
}

int ligmom1::GetPluginDimStyle(ACHAR* name, int size) {
  KvConnLines lines;
  ReadMom1Cfg(lines);
  if (lines.number(6, 1) != 0) {
    copyTrimmed(name, size, kConnCurrentDimStyle);
    return 1;
  }
  copyTrimmed(name, size, lines.at(7));
  return 0;
}

void RunMom1ConfigDialog() {
  KvConnLines lines;
  ReadMom1Cfg(lines);
  for (int i = 0; i < kCfgCount; ++i) copyTrimmed(gCfgTexts[i], 10, lines.at(i));
  copyTrimmed(gCurrent, 20, lines.at(6));
  gStyle[0] = L'\0';
  if (_wtoi(gCurrent) == 0) copyTrimmed(gStyle, kConnDimStyleNameSize, lines.at(7));
  int dcl = 0;
  const std::wstring dclPath = std::wstring(Mom1Prefix()) + plugin().settingsDcl;
  if (ads_load_dialog(dclPath.c_str(), &dcl) != RTNORM) return;
  ads_hdlg dialog = nullptr;
  if (ads_new_dialog(plugin().settingsDialog, dcl, NULLCB, &dialog) == RTNORM &&
      dialog != nullptr) {
    // The callbacks need the dialog created above and must be set before ads_start_dialog, which
    // returns only when the dialog ends.
    ads_action_tile(dialog, L"accept", &AcceptMom1Config);
    ads_action_tile(dialog, L"b_padrao", &ResetMom1ConfigDefaults);
    ads_action_tile(dialog, L"current", &ToggleCurrentDimStyle);
    for (int i = 0; i < kCfgCount; ++i) ads_set_tile(dialog, kCfgKeys[i], gCfgTexts[i]);
    ads_set_tile(dialog, L"current", gCurrent);
    fillStyleList(dialog, gStyle);
    if (_wtoi(gCurrent) != 0) ads_mode_tile(dialog, L"lista_dim", MODE_DISABLE);
    int status = 0;
    ads_start_dialog(dialog, &status);
  }
  ads_unload_dialog(dcl);
}
