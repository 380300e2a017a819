// The settings file ligchapa.cfg of the single-plate connection, with its lines that exist only
// under a flag, its defaults from the connections' shared apoios.cfg, and its settings dialog.
#include <cwchar>
#include <string>

#include "LigChapa.h"
#include "base/KvConnFrame.h"
#include "base/KvConnSettings.h"
#include "base/KvConnStyles.h"
#include "base/KvConnText.h"
#include "win/Crt.h"

namespace {

// Reads, writes and edits the connection's settings. The file has no keys: a line's meaning
// depends on its position and on the flags before it, so ChapaCfg::lines and ChapaCfgFrom must
// mirror each other exactly. ReadChapaCfg passes the default lines along when it opens the file
// and keeps no copy, so each caller gets the present state. The settings dialog works on
// gDialogCfg and writes the file only when every check has passed.
const KvConnPlugin& plugin() { return *KvConnFindPlugin(L"ligChapa18"); }
std::wstring cfgPath() { return std::wstring(ChapaPrefix()) + plugin().settingsFile; }

// A value keeps 8 characters, a style name 49; a final line feed or '.' goes.
std::wstring trimmed(const ACHAR* text, int keep) {
  // wcsncpy may leave the copy without a terminator, so keep must stay below the buffer's size;
  // the zeros then end the text.
  ACHAR buffer[kConnDimStyleNameSize] = {};
  std::wcsncpy(buffer, text, keep);
  TrimLine(buffer, keep);
  return buffer;
}

// Centred, automatic gauge, 15 mm projections; clearance, Af and the style from apoios.cfg.
ChapaCfg defaultCfg() {
  KvApoiosDefaults apoios;
  ReadApoiosDefaults(ChapaPrefix(), apoios);
  ChapaCfg cfg;
  cfg.af = trimmed(apoios.af, 8);
  cfg.folga = trimmed(apoios.folga, 8);
  cfg.current = std::to_wstring(apoios.currentStyle);
  // The name is needed only when the current style is not used, the same condition under which
  // lines() writes it.
  if (apoios.currentStyle == 0) cfg.style = trimmed(apoios.style, 49);
  return cfg;
}

// An empty or non-numeric line counts as 0, so a missing flag reads as off.
int flag(const std::wstring& line) { return _wtoi(line.c_str()); }

void setEnabled(ads_hdlg dialog, const ACHAR* key, bool enabled) {
  ads_mode_tile(dialog, key, enabled ? MODE_ENABLE : MODE_DISABLE);
}

// The callbacks receive only the packet, so the settings being edited wait here between opening
// and acceptance.
ChapaCfg gDialogCfg;

void fillStyleList(ads_hdlg dialog, const ACHAR* style) {
  ads_start_list(dialog, L"lista_dim", LIST_NEW, 0);
  // FillDimStyleList adds its entries to the list being built, so it has to run between the start
  // and the end of the list. The selection follows once the list is complete.
  const int index = FillDimStyleList(style);
  ads_end_list();
  if (index != 0) ads_set_tile(dialog, L"lista_dim", std::to_wstring(index).c_str());
}

std::wstring tile(ads_hdlg dialog, const ACHAR* key) {
  ACHAR value[kChapaTextSize] = {};
  ads_get_tile(dialog, key, value, 9);
  return value;
}

// Checks every tile that applies before deciding, so the error tile shows the last failure. Values
// that passed are by then already in gDialogCfg; this does no harm after a cancel, since
// ChapaConfigDialog reads the file again when it opens.
void AcceptChapaConfig(ads_callback_packet* packet) {
  ads_hdlg dialog = packet->dialog;
  const bool automatic = tile(dialog, L"auto") != L"0";
  const bool centred = tile(dialog, L"centrada") != L"0";
  struct Check {
    const ACHAR* key;
    bool checked;
    const ACHAR* message;
    std::wstring* into;
  };
  ChapaCfg& cfg = gDialogCfg;
  const Check checks[] = {
      {L"t_af", true, L"Verifique o valor de Af", &cfg.af},
      {L"t_af2", !automatic, L"Verifique o valor de Af2", &cfg.af2},
      {L"t_ab", !centred, L"Verifique o valor de Ab", &cfg.ab},
      {L"t_ab1", true, L"Verifique o valor de Ab1", &cfg.ab1},
      {L"t_ab2", true, L"Verifique o valor de Ab2", &cfg.ab2},
      {L"folga", true, L"Verifique o valor de Folga de Furação", &cfg.folga},
  };
  bool ok = true;
  for (const Check& c : checks) {
    // A field switched off by its toggle is not checked and keeps its old value, which lines()
    // then leaves out of the file.
    if (!c.checked) continue;
    ACHAR value[kChapaTextSize] = {};
    ads_get_tile(dialog, c.key, value, 9);
    if (!IsValidNumber(value, 9) || _wtof(value) <= 0.0) {
      ads_set_tile(dialog, L"error", c.message);
      ok = false;
    } else {
      *c.into = value;
    }
  }
  if (!ok) return;
  cfg.centrada = centred ? L"1" : L"0";
  cfg.automatico = automatic ? L"1" : L"0";
  cfg.current = tile(dialog, L"current");
  // The list gives only an index, so the name is looked up from it and stored; an index would
  // change its meaning as styles come and go.
  if (cfg.current == L"0") {
    ACHAR index[30] = {};
    ads_get_tile(dialog, L"lista_dim", index, 29);
    ACHAR style[kConnDimStyleNameSize] = {};
    KvConnDimStyleAt(_wtoi(index), style, kConnDimStyleNameSize);
    cfg.style = style;
  }
  // If the file cannot be written the dialog stays open, so the entries are not lost.
  if (!cfg.lines().write(cfgPath().c_str())) {
    ads_set_tile(dialog, L"error", L"Não foi possível gravar ligchapa.cfg");
    return;
  }
  ads_done_dialog(dialog, 4);
}

// The shared defaults replace the clearance, Af and the style choice; the rest stays.
void ResetChapaConfigDefaults(ads_callback_packet* packet) {
  // Changes the tiles only; the file keeps the old values until the dialog is accepted.
  ads_hdlg dialog = packet->dialog;
  KvApoiosDefaults apoios;
  ReadApoiosDefaults(ChapaPrefix(), apoios);
  ads_set_tile(dialog, L"folga", trimmed(apoios.folga, 8).c_str());
  ads_set_tile(dialog, L"t_af", trimmed(apoios.af, 8).c_str());
  ACHAR style[kConnDimStyleNameSize] = {};
  const int current = GetApoiosDimStyle(style, kConnDimStyleNameSize, ChapaPrefix());
  ads_set_tile(dialog, L"current", current == 1 ? L"1" : L"0");
  setEnabled(dialog, L"lista_dim", current != 1);
  fillStyleList(dialog, style);
}

// The target is enabled when the toggle goes to 0: clearing the automatic gauge opens Af2. A
// packet without a value disables it.
void onToggle(ads_callback_packet* packet, const ACHAR* target) {
  setEnabled(packet->dialog, target,
             packet->value != nullptr && std::wcscmp(packet->value, L"0") == 0);
}

void ToggleCurrentDimStyle(ads_callback_packet* packet) {
  if (_wtoi(tile(packet->dialog, L"current").c_str()) != 0) {
    setEnabled(packet->dialog, L"lista_dim", false);
  } else {
    setEnabled(packet->dialog, L"lista_dim", true);
    // Coming back from the current style selects the first entry, so that acceptance finds a valid
    // index.
    ads_set_tile(packet->dialog, L"lista_dim", L"0");
  }
}

}  // namespace

bool ChapaCfg::centred() const { return flag(centrada) != 0; }
bool ChapaCfg::automatic() const { return flag(automatico) != 0; }
bool ChapaCfg::currentStyle() const { return flag(current) != 0; }

// Gives 7 lines plus one for each of Ab, Af2 and the style that applies. Centred, automatic and
// with a named style the file has 8: 1, Af, 1, Ab1, Ab2, the clearance, 0 and the name.
KvConnLines ChapaCfg::lines() const {
  KvConnLines out{centrada};
  out.addIf(!centred(), ab);
  out.add(af);
  out.add(automatico);
  out.addIf(!automatic(), af2);
  for (const std::wstring* v : {&ab1, &ab2, &folga, &current}) out.add(*v);
  out.addIf(!currentStyle(), style);
  return out;
}

// Each flag has to be parsed before the line that depends on it. Reading a line that was not
// written, or missing one that was, would shift all the values after it.
ChapaCfg ChapaCfgFrom(const KvConnLines& lines) {
  ChapaCfg cfg;
  int i = 0;
  auto next = [&](int keep) { return trimmed(lines.at(i++), keep); };
  cfg.centrada = next(8);
  // When the line is absent, Ab keeps the value a new ChapaCfg starts with; Af2 below works the
  // same way.
  if (!cfg.centred()) cfg.ab = next(8);
  cfg.af = next(8);
  cfg.automatico = next(8);
  if (!cfg.automatic()) cfg.af2 = next(8);
  cfg.ab1 = next(8);
  cfg.ab2 = next(8);
  cfg.folga = next(8);
  cfg.current = next(8);
  // With the current style in use no name is left over from the initial values.
  cfg.style.clear();
  if (!cfg.currentStyle()) cfg.style = next(49);
  return cfg;
}

ChapaCfg ReadChapaCfg() {
  KvConnLines lines;
  KvConnOpenSettings(cfgPath().c_str(), lines, defaultCfg().lines());
  return ChapaCfgFrom(lines);
}

void WriteDefaultChapaCfg() { defaultCfg().lines().write(cfgPath().c_str()); }

double ReadChapaFolga() { return _wtof(ReadChapaCfg().folga.c_str()); }

// Returns 1 and the marker kConnCurrentDimStyle for the current style, otherwise 0 and the stored
// name. The name is cut to size - 1 characters, so the zeros written first always end it; size
// must be at least 1.
int GetPluginDimStyle(ACHAR* name, int size) {
  const ChapaCfg cfg = ReadChapaCfg();
  const bool current = cfg.currentStyle();
  std::wmemset(name, L'\0', size);
  std::wcsncpy(name, current ? kConnCurrentDimStyle : cfg.style.c_str(), size - 1);
  return current ? 1 : 0;
}

void ChapaConfigDialog() {
  // Read again at each opening, which discards whatever a cancelled dialog left behind.
  gDialogCfg = ReadChapaCfg();
  const ChapaCfg& cfg = gDialogCfg;
  int dcl = 0;
  const std::wstring dclPath = std::wstring(ChapaPrefix()) + plugin().settingsDcl;
  if (ads_load_dialog(dclPath.c_str(), &dcl) != RTNORM) return;
  ads_hdlg dialog = nullptr;
  if (ads_new_dialog(plugin().settingsDialog, dcl, NULLCB, &dialog) == RTNORM &&
      dialog != nullptr) {
    ads_action_tile(dialog, L"accept", &AcceptChapaConfig);
    ads_action_tile(dialog, L"auto", [](ads_callback_packet* p) { onToggle(p, L"t_af2"); });
    ads_action_tile(dialog, L"centrada", [](ads_callback_packet* p) { onToggle(p, L"t_ab"); });
    ads_action_tile(dialog, L"b_padrao", &ResetChapaConfigDefaults);
    ads_action_tile(dialog, L"current", &ToggleCurrentDimStyle);
    ads_set_tile(dialog, L"t_af", cfg.af.c_str());
    ads_set_tile(dialog, L"centrada", cfg.centrada.c_str());
    if (!cfg.centred()) {
      ads_set_tile(dialog, L"t_ab", cfg.ab.c_str());
      setEnabled(dialog, L"t_ab", true);
    }
    ads_set_tile(dialog, L"auto", cfg.automatico.c_str());
    if (!cfg.automatic()) {
      ads_set_tile(dialog, L"t_af2", cfg.af2.c_str());
      setEnabled(dialog, L"t_af2", true);
    }
    ads_set_tile(dialog, L"t_ab1", cfg.ab1.c_str());
    ads_set_tile(dialog, L"t_ab2", cfg.ab2.c_str());
    ads_set_tile(dialog, L"folga", cfg.folga.c_str());
    ads_set_tile(dialog, L"current", cfg.current.c_str());
    ShowChapaSlide(dialog, 3);
    fillStyleList(dialog, cfg.style.c_str());
    // Comes after the list is filled and its entry chosen; the list shows its contents but cannot
    // be changed while the current style is in use.
    if (cfg.currentStyle()) setEnabled(dialog, L"lista_dim", false);
    int status = 0;
    // Blocks until the dialog closes. The callbacks have done the saving by then, so the status is
    // not used here.
    ads_start_dialog(dialog, &status);
  }
  ads_unload_dialog(dcl);
}
