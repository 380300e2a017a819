// The settings file cant.cfg of the angle-cleat connection, its defaults from the
// connections' shared apoios.cfg, and its settings dialog.
#include <cwchar>
#include <string>

#include "LigCant.h"
#include "base/KvConnFrame.h"
#include "base/KvConnSettings.h"
#include "base/KvConnStyles.h"
#include "base/KvConnText.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// Keeps the angle-cleat connection's settings in cant.cfg, a text file with one value per line
// whose length depends on two flags. linesOf and cfgOf are a mirrored pair that turn a CantCfg
// into those lines and back, so a change to the line order in one must be made in the other. The
// exported readers go through ReadCantCfg, which passes values from apoios.cfg as defaults, and
// they keep nothing between calls. The dialog fills its tiles from one such read; its callbacks
// change only tiles until accept checks the fields, writes the file and closes.
const KvConnPlugin& plugin() { return *KvConnFindPlugin(L"ligCant18"); }
std::wstring cfgPath() { return std::wstring(CantPrefix()) + plugin().settingsFile; }

// _wtoi also gives 0 for text without leading digits, so an empty or damaged flag counts as zero.
bool readsZero(const std::wstring& text) { return _wtoi(text.c_str()) == 0; }

// Gives 8 to 10 lines: the upper distance is present only after a centred flag of 0, the style
// name only after a current flag that reads 0. With both present the order is f1, f2, ab, af, 0,
// upper, folga, 0, style, reference.
KvConnLines linesOf(const CantCfg& cfg) {
  KvConnLines lines{cfg.f1, cfg.f2, cfg.ab, cfg.af, cfg.centred != 0 ? L"1" : L"0"};
  lines.addIf(cfg.centred == 0, cfg.upper);
  lines.add(cfg.folga);
  lines.add(cfg.current);
  lines.addIf(readsZero(cfg.current), cfg.style);
  lines.add(cfg.reference);
  return lines;
}

// The readers skip the conditional lines by the same rules the writers add them.
CantCfg cfgOf(const KvConnLines& lines) {
  CantCfg cfg;
  int i = 0;
  // Each call takes the following line, so the order of the assignments below is the file's order.
  // An absent conditional line must not call next(), or the later fields would shift by one.
  auto next = [&] { return std::wstring(lines.at(i++)); };
  cfg.f1 = next();
  cfg.f2 = next();
  cfg.ab = next();
  cfg.af = next();
  cfg.centred = readsZero(next()) ? 0 : 1;
  cfg.upper = cfg.centred == 0 ? next() : L"";
  cfg.folga = next();
  cfg.current = next();
  cfg.style = readsZero(cfg.current) ? next() : L"";
  // At 49 characters the name and its terminator fit a buffer of 50.
  if (cfg.style.size() > 49) cfg.style.resize(49);
  cfg.reference = next();
  return cfg;
}

// The default file from apoios.cfg. That file has no reference line (its dialog writes at
// most five): the picked point then takes the beam's axis.
CantCfg defaults() {
  CantCfg cfg;
  KvConnLines apoios;
  // Without a readable apoios.cfg the result is what CantCfg starts with; f1, f2 and the centring
  // keep those values in either case.
  if (!apoios.read((std::wstring(CantPrefix()) + kApoiosCfg).c_str())) return cfg;
  const KvApoiosDefaults d = ApoiosDefaultsFrom(apoios);
  cfg.ab = d.ab;
  cfg.af = d.af;
  cfg.folga = d.folga;
  cfg.current = d.currentStyle != 0 ? L"1" : L"0";
  if (d.currentStyle == 0) cfg.style = d.style;
  ACHAR reference[10] = {};
  // A named style occupies index 4 and moves the reference to 5: in 1.5, 2.5, 3, 0, B, pisup it is
  // found at 5. Copying 9 characters into the zeroed array of 10 keeps the text terminated.
  std::wcsncpy(reference, apoios.at(d.currentStyle != 0 ? 4 : 5), 9);
  TrimLine(reference, 9);
  cfg.reference = reference[0] != L'\0' ? reference : L"pieixo";
  return cfg;
}

// The rows have to be added between the start and the end of the list, so the returned index is
// selected only afterwards.
void fillStyleList(ads_hdlg dialog, const ACHAR* style) {
  ads_start_list(dialog, L"lista_dim", LIST_NEW, 0);
  const int index = FillDimStyleList(style);
  ads_end_list();
  if (index != 0) ads_set_tile(dialog, L"lista_dim", std::to_wstring(index).c_str());
}

void modes(ads_hdlg dialog, std::initializer_list<const ACHAR*> keys, bool enable) {
  for (const ACHAR* key : keys) ads_mode_tile(dialog, key, enable ? MODE_ENABLE : MODE_DISABLE);
}

bool toggleOn(ads_hdlg dialog, const ACHAR* key) {
  ACHAR value[10] = {};
  ads_get_tile(dialog, key, value, 9);
  return _wtoi(value) != 0;
}

// The upper hole distance counts only when the holes are not centred, so its tiles follow the
// opposite of the switch.
void onCentred(ads_callback_packet* p) {
  modes(p->dialog, {L"af_furo", L"t1", L"t2"}, !toggleOn(p->dialog, L"fcentrada"));
}
void onAb(ads_callback_packet* p) {
  modes(p->dialog, {L"ab", L"t3", L"t5"}, toggleOn(p->dialog, L"tab"));
}
void onAf(ads_callback_packet* p) {
  modes(p->dialog, {L"af", L"t4", L"t6"}, toggleOn(p->dialog, L"taf"));
}
void onCurrent(ads_callback_packet* p) {
  if (toggleOn(p->dialog, L"current")) {
    ads_mode_tile(p->dialog, L"lista_dim", MODE_DISABLE);
  } else {
    ads_mode_tile(p->dialog, L"lista_dim", MODE_ENABLE);
    // Unticking goes back to the first row; a style chosen earlier has to be picked again.
    ads_set_tile(p->dialog, L"lista_dim", L"0");
  }
}

// Replaces only what the tiles show: cant.cfg stays as it is until accept, and f1, f2, the
// centring and the reference are left alone.
void onDefaults(ads_callback_packet* packet) {
  ads_hdlg dialog = packet->dialog;
  KvApoiosDefaults apoios;
  ReadApoiosDefaults(CantPrefix(), apoios);
  ads_set_tile(dialog, L"folga", apoios.folga);
  ads_set_tile(dialog, L"ab", apoios.ab);
  ads_set_tile(dialog, L"af", apoios.af);
  ACHAR style[kConnDimStyleNameSize] = {};
  const int current = GetApoiosDimStyle(style, kConnDimStyleNameSize, CantPrefix());
  ads_set_tile(dialog, L"current", current == 1 ? L"1" : L"0");
  if (current == 1) ads_mode_tile(dialog, L"lista_dim", MODE_DISABLE);
  fillStyleList(dialog, style);
}

void AcceptCantConfig(ads_callback_packet* packet) {
  ads_hdlg dialog = packet->dialog;
  bool ok = true;
  // A field that must hold a number above 0; "" when it does not.
  auto positive = [&](const ACHAR* key, const ACHAR* message) {
    ACHAR text[10] = {};
    ads_get_tile(dialog, key, text, 9);
    if (IsValidNumber(text, 9) && _wtof(text) > 0.0) return std::wstring(text);
    // Failing fields share one error tile, so the last one checked wins: with f2 and folga both
    // wrong, the folga message remains.
    ads_set_tile(dialog, L"error", message);
    ok = false;
    return std::wstring();
  };
  CantCfg cfg;
  cfg.f1 = positive(L"f1", L"Verifique o valor de f1");
  cfg.f2 = positive(L"f2", L"Verifique o valor de f2");
  // A switched-off factor is stored as -1 and its field is not checked, so it may be empty.
  cfg.ab = toggleOn(dialog, L"tab") ? positive(L"ab", L"Verifique o valor de Ab") : L"-1";
  cfg.af = toggleOn(dialog, L"taf") ? positive(L"af", L"Verifique o valor de Af") : L"-1";
  cfg.centred = toggleOn(dialog, L"fcentrada") ? 1 : 0;
  if (cfg.centred == 0)
    cfg.upper = positive(L"af_furo", L"Verifique o valor de Aft superior de Furação");
  cfg.folga = positive(L"folga", L"Verifique o valor de Folga de Furação");
  // Returning without ads_done_dialog leaves the dialog open, with nothing written.
  if (!ok) return;
  ACHAR current[10] = {};
  ads_get_tile(dialog, L"current", current, 9);
  cfg.current = current;
  if (std::wcscmp(current, L"0") == 0) {
    ACHAR index[30] = {};
    ads_get_tile(dialog, L"lista_dim", index, 29);
    ACHAR style[kConnDimStyleNameSize] = {};
    if (KvConnDimStyleAt(_wtoi(index), style, kConnDimStyleNameSize)) cfg.style = style;
  }
  ACHAR reference[10] = {};
  ads_get_tile(dialog, L"ins", reference, 9);
  cfg.reference = reference;
  if (!WriteCantCfg(cfg)) {
    ads_set_tile(dialog, L"error", L"Não foi possível gravar cant.cfg");
    return;
  }
  ads_done_dialog(dialog, 1);
}

}  // namespace

// The defaults are an argument, so they are worked out on each call, even when cant.cfg exists. A
// caller that needs several values should take them from one returned CantCfg.
CantCfg ReadCantCfg() {
  KvConnLines lines;
  KvConnOpenSettings(cfgPath().c_str(), lines, linesOf(defaults()));
  return cfgOf(lines);
}

bool WriteCantCfg(const CantCfg& cfg) { return linesOf(cfg).write(cfgPath().c_str()); }

void WriteCantDefaultCfg() { WriteCantCfg(defaults()); }

double ReadCantFolga() { return _wtof(ReadCantCfg().folga.c_str()); }

// size includes the terminator and must be at least 1. Clearing the whole buffer first keeps a
// name cut at size - 1 terminated. Returns 1 for the current style and 0 for a named one.
int ReadCantDimStyle(ACHAR* name, int size) {
  const CantCfg cfg = ReadCantCfg();
  const bool current = !readsZero(cfg.current);
  std::wmemset(name, L'\0', size);
  std::wcsncpy(name, current ? kConnCurrentDimStyle : cfg.style.c_str(), size - 1);
  TrimLine(name, size - 1);
  return current ? 1 : 0;
}

// The comparison is exact; any other text, "pieixo" and an empty line included, gives 1.
int ReadCantInsertReference() {
  const std::wstring reference = ReadCantCfg().reference;
  if (reference == L"pisup") return 2;
  if (reference == L"piinf") return 3;
  return 1;
}

void ReadCantF1F2(double& f1, double& f2) {
  const CantCfg cfg = ReadCantCfg();
  f1 = _wtof(cfg.f1.c_str());
  f2 = _wtof(cfg.f2.c_str());
}

// -1 tells the caller that the holes are centred and no distance applies.
double ReadCantUpperHoleDistance() {
  const CantCfg cfg = ReadCantCfg();
  return cfg.centred != 0 ? -1.0 : _wtof(cfg.upper.c_str());
}

void RunCantConfigDialog() {
  const CantCfg cfg = ReadCantCfg();
  int dcl = 0;
  const std::wstring dclPath = std::wstring(CantPrefix()) + plugin().settingsDcl;
  if (ads_load_dialog(dclPath.c_str(), &dcl) != RTNORM) return;
  ads_hdlg dialog = nullptr;
  if (ads_new_dialog(plugin().settingsDialog, dcl, NULLCB, &dialog) == RTNORM &&
      dialog != nullptr) {
    ads_action_tile(dialog, L"accept", &AcceptCantConfig);
    ads_action_tile(dialog, L"fcentrada", &onCentred);
    ads_action_tile(dialog, L"b_padrao", &onDefaults);
    ads_action_tile(dialog, L"current", &onCurrent);
    ads_action_tile(dialog, L"tab", &onAb);
    ads_action_tile(dialog, L"taf", &onAf);
    short width = 0, height = 0;
    ads_dimensions_tile(dialog, L"img", &width, &height);
    ads_start_image(dialog, L"img");
    ads_fill_image(0, 0, width, height, 0);
    const wchar_t* root = _wgetenv(L"RUVADID2010");
    const std::wstring slide =
        std::wstring(root != nullptr ? root : L"") + L"\\VIGA\\Vigalib(folga)";
    ads_slide_image(0, -10, width, static_cast<short>(height - 10), slide.c_str());
    ads_end_image();
    if (cfg.centred != 0) {
      ads_set_tile(dialog, L"fcentrada", L"1");
      // Setting a tile from code does not run its callback, so the enabled state has to be set
      // here as well.
      modes(dialog, {L"af_furo", L"t1", L"t2"}, false);
    } else {
      ads_set_tile(dialog, L"fcentrada", L"0");
      ads_set_tile(dialog, L"af_furo", cfg.upper.c_str());
    }
    // A factor switched off ("-1") shows an empty field.
    const bool abOn = _wtof(cfg.ab.c_str()) >= 0.0, afOn = _wtof(cfg.af.c_str()) >= 0.0;
    ads_set_tile(dialog, L"tab", abOn ? L"1" : L"0");
    ads_set_tile(dialog, L"taf", afOn ? L"1" : L"0");
    modes(dialog, {L"ab", L"t3", L"t5"}, abOn);
    modes(dialog, {L"af", L"t4", L"t6"}, afOn);
    ads_set_tile(dialog, L"f1", cfg.f1.c_str());
    ads_set_tile(dialog, L"f2", cfg.f2.c_str());
    ads_set_tile(dialog, L"ab", abOn ? cfg.ab.c_str() : L"");
    ads_set_tile(dialog, L"af", afOn ? cfg.af.c_str() : L"");
    ads_set_tile(dialog, L"folga", cfg.folga.c_str());
    ads_set_tile(dialog, L"current", cfg.current.c_str());
    ads_set_tile(dialog, L"ins", cfg.reference.c_str());
    fillStyleList(dialog, cfg.style.c_str());
    if (!readsZero(cfg.current)) ads_mode_tile(dialog, L"lista_dim", MODE_DISABLE);
    int status = 0;
    // Blocks until the dialog is closed. The status is not needed, because accept has already
    // written the file.
    ads_start_dialog(dialog, &status);
  }
  ads_unload_dialog(dcl);
}
