// The main routine of the single-plate connection and its main dialog: the tiles and their
// checks, the distances proposed from the bolt diameter, the remembered values and the help on
// the bolt layout.
#include <cwchar>
#include <string>

#include "LigChapa.h"
#include "base/KvConnFrame.h"
#include "base/KvConnSettings.h"
#include "base/KvConnText.h"
#include "win/Crt.h"

namespace {

// Drives the connection's main dialog from opening to insertion. The frame gets the steps from
// RunChapaConnection; prepare fills and wires the tiles, and the insert button has
// ValidateChapaDialog turn their texts into the numbers of gParams, which the insertion reads
// after the dialog has closed. gTexts carries the raw texts over the times the dialog closes for
// the settings or the list, while a file carries them from one command to the next. The settings
// are read afresh wherever they matter, so a change made in the settings dialog counts at once.
const KvConnPlugin& plugin() { return *KvConnFindPlugin(L"ligChapa18"); }

// Written field by field as the checks pass, so it is a complete set only after
// ValidateChapaDialog has returned 1.
ChapaParameters gParams;
// Row i belongs to the tile kChapaTiles[i]; the two arrays must keep the same order.
ACHAR gTexts[kChapaTextCount][kChapaTextSize] = {};
ACHAR gPrefix[260] = L"";
int gHelpEnabled = 0;
int gGenerateList = 0;

// The last-values file holds the texts from t_num on.
constexpr int kFirstSaved = 2;

std::wstring inFolder(const ACHAR* file) { return std::wstring(gPrefix) + file; }

// A field as the checks read it: room for 9 characters, the rest zeros so that the number
// check sees where the text ends.
struct Field {
  ACHAR text[kChapaTextSize] = {};
  Field(ads_hdlg dialog, const ACHAR* key) { ads_get_tile(dialog, key, text, 9); }
  bool valid() const { return IsValidNumber(text, 9) != 0; }
  // The validity test comes first because _wtof alone would read a text such as 12abc as 12.
  bool positive() const { return valid() && _wtof(text) > 0.0; }
};

void showSlide(ads_hdlg dialog, const ACHAR* slide) {
  short width = 0, height = 0;
  ads_dimensions_tile(dialog, L"img", &width, &height);
  ads_start_image(dialog, L"img");
  // A slide draws only its own lines, so the tile is painted over first; otherwise the slide shown
  // before would remain behind it.
  ads_fill_image(0, 0, width, height, 0);
  ads_slide_image(0, 0, width, height, (inFolder(L"ligchapa\\") + slide).c_str());
  ads_end_image();
}

// LIST_NEW empties the list box and LIST_APPEND keeps what is there, so only the first paragraph
// passes isFirst. The lines of a Texto count from 1.
void fillHelpTextList(ads_hdlg dialog, const Texto& text, bool isFirst) {
  ads_start_list(dialog, L"texto", isFirst ? LIST_NEW : LIST_APPEND, 0);
  for (int i = 1; i <= text.GetCount(); ++i) ads_add_list(text.GetLinha(i));
  ads_end_list();
}

void setEnabled(ads_hdlg dialog, const ACHAR* key, bool enabled) {
  ads_mode_tile(dialog, key, enabled ? MODE_ENABLE : MODE_DISABLE);
}

// Ab only when not centred, Af2 only without the automatic gauge.
void applySettings(ads_hdlg dialog, const ChapaCfg& cfg) {
  setEnabled(dialog, L"t_ab", !cfg.centred());
  setEnabled(dialog, L"t_af2", !cfg.automatic());
}

// A failed check leaves the dialog open with its message. The values are saved before
// ads_done_dialog, while the tiles can still be read.
void onInsert(ads_callback_packet* packet) {
  if (ValidateChapaDialog(packet->dialog) == 0) return;
  SaveChapaLastValues(packet->dialog);
  ads_done_dialog(packet->dialog, plugin().insertStatus);
}

// The texts are kept unchecked, so half-filled tiles come back as they were when prepare runs
// again after the settings.
void onConfig(ads_callback_packet* packet) {
  SaveChapaTiles(packet->dialog);
  ads_done_dialog(packet->dialog, plugin().settingsStatus);
}

// Ticking the box closes the dialog with the list status, so the texts are kept first; clearing it
// only drops the flag and the dialog stays open.
void onGenerateList(ads_callback_packet* packet) {
  ACHAR value[kChapaTextSize] = {};
  ads_get_tile(packet->dialog, L"gerar_listamat", value, 9);
  SaveChapaTiles(packet->dialog);
  if (_wtoi(value) == 1)
    ads_done_dialog(packet->dialog, plugin().listStatus);
  else
    gGenerateList = 0;
}

// The first opening takes the values from the last-values file; without that file the tiles keep
// what the dialog itself gives them. Later openings take the texts that SaveChapaTiles kept.
void prepare(ads_hdlg dialog, bool first) {
  ads_action_tile(dialog, L"b_config", &onConfig);
  ads_action_tile(dialog, L"t_diam", [](ads_callback_packet* p) { FillChapaMultiples(p->dialog); });
  ads_action_tile(dialog, L"b_inserir", &onInsert);
  ads_action_tile(dialog, L"gerar_listamat", &onGenerateList);
  ads_action_tile(dialog, L"b_duvida", [](ads_callback_packet*) { ShowChapaHelp(); });
  if (first) {
    if (LoadChapaLastValues(dialog) == 1) RestoreChapaTiles(dialog);
  } else {
    RestoreChapaTiles(dialog);
  }
  // The dialog comes back only after the settings or the list, so it reads the file each time.
  const ChapaCfg cfg = ReadChapaCfg();
  applySettings(dialog, cfg);
  ShowChapaSlide(dialog, cfg.automatic() ? 1 : 2);
}

// Clears what must not pass from one run to the next. gTexts and gParams are left alone.
void reset() {
  gHelpEnabled = 0;
  gGenerateList = 0;
  ResetChapaLista();
}

}  // namespace

const ACHAR* const kChapaTiles[kChapaTextCount] = {L"auto", L"centrada", L"t_num", L"t_diam",
                                                   L"t_ab", L"t_af1",    L"t_af2", L"t_t"};

ChapaParameters& ChapaParams() { return gParams; }
// The index is not checked; it must lie from 0 to kChapaTextCount - 1.
ACHAR* ChapaText(int i) { return gTexts[i]; }
const ACHAR* ChapaPrefix() { return gPrefix; }
int ChapaHelpEnabled() { return gHelpEnabled; }
int ChapaGenerateList() { return gGenerateList; }

int RunChapaConnection() {
  KvConnMainSteps steps;
  steps.reset = &reset;
  steps.prepare = &prepare;
  steps.insert = &InsertChapaConnection;
  steps.insertEnds = true;
  steps.settings = &ChapaConfigDialog;
  // A list the user did not confirm leaves no list to feed.
  steps.connectList = [] {
    // With a negative result the flag is dropped, so InsertChapaConnection will not add a row to a
    // list that is not connected.
    if (ConnectToLista() < 0) return 1;
    gGenerateList = 0;
    return 0;
  };
  // This file only ever clears gGenerateList; the frame gets its address and is the one that can
  // set it.
  return KvConnRunMain(plugin(), steps, gPrefix, 260, &gGenerateList);
}

void SaveChapaTiles(ads_hdlg dialog) {
  for (int i = 0; i < kChapaTextCount; ++i) {
    std::wmemset(gTexts[i], L'\0', kChapaTextSize);
    ads_get_tile(dialog, kChapaTiles[i], gTexts[i], 9);
  }
}

void RestoreChapaTiles(ads_hdlg dialog) {
  for (int i = 0; i < kChapaTextCount; ++i) ads_set_tile(dialog, kChapaTiles[i], gTexts[i]);
}

int LoadChapaLastValues(ads_hdlg dialog) {
  KvConnLines lines;
  if (!lines.read(inFolder(plugin().lastValuesFile).c_str())) return 0;
  for (int i = kFirstSaved; i < kChapaTextCount; ++i) {
    // wcsncpy writes no terminator when the line has 8 or more characters; the zeros set here end
    // the text.
    std::wmemset(gTexts[i], L'\0', kChapaTextSize);
    std::wcsncpy(gTexts[i], lines.at(i - kFirstSaved), 8);
  }
  RestoreChapaTiles(dialog);
  return 1;
}

void SaveChapaLastValues(ads_hdlg dialog) {
  SaveChapaTiles(dialog);
  KvConnLines lines;
  for (int i = kFirstSaved; i < kChapaTextCount; ++i) lines.add(gTexts[i]);
  lines.write(inFolder(plugin().lastValuesFile).c_str());
}

// Runs through all the checks instead of stopping at the first, so the error tile ends up with the
// message of the last one that failed. Whether Ab and Af2 count comes from the settings file, not
// from the tiles.
int ValidateChapaDialog(ads_hdlg dialog) {
  const ChapaCfg cfg = ReadChapaCfg();
  gParams.centrada = cfg.centred() ? 1 : 0;
  gParams.automatico = cfg.automatic() ? 1 : 0;
  int ok = 1;
  auto fail = [&](const ACHAR* message, int help) {
    ads_set_tile(dialog, L"error", message);
    gHelpEnabled = help;
    ok = 0;
  };
  const Field bolts(dialog, L"t_num");
  if (!bolts.valid() || _wtoi(bolts.text) <= 0) {
    fail(L"Verifique o valor de Número de Parafusos -> VER AJUDA", 1);
  } else {
    const int n = _wtoi(bolts.text);
    bool counted = true;
    if (n < 4) {
      fail(L"Número de Parafusos insuficiente -> VER AJUDA", 1);
      counted = false;
    }
    // Bolts come in pairs: 7 leaves 1 and is refused. For 3 the remainder is -1, so only the
    // message about too few bolts applies.
    if ((n - 4) % 2 > 0) {
      fail(L"Número de Parafusos inválido -> VER AJUDA", 1);
      counted = false;
    }
    // _wtoi stops at the point and would take 4.5 as 4, so the text itself is searched.
    if (std::wmemchr(bolts.text, L'.', 9) != nullptr) {
      fail(L"Número de Parafusos deve ser inteiro -> VER AJUDA", 1);
      counted = false;
    }
    // There are two bolts in a row: 6 bolts give 3 rows.
    if (counted) gParams.rows = n / 2;
  }
  const Field diameter(dialog, L"t_diam");
  // The parameter holds the hole's diameter, not the bolt's: a bolt of 16 with a clearance of 2
  // gives 18.
  if (diameter.positive())
    gParams.diametro = _wtof(diameter.text) + ReadChapaFolga();
  else
    fail(L"Verifique o valor de Diametro de Parafusos", 0);
  struct Distance {
    const ACHAR* key;
    bool checked;
    double* into;
    const ACHAR* message;
  };
  const Distance distances[] = {
      {L"t_ab", !cfg.centred(), &gParams.ab, L"Verifique o valor de Ab"},
      {L"t_af1", true, &gParams.af1, L"Verifique o valor de Af1"},
      {L"t_af2", !cfg.automatic(), &gParams.af2, L"Verifique o valor de Af2"},
      {L"t_t", true, &gParams.t, L"Verifique o valor de t"}};
  for (const Distance& d : distances) {
    // A distance the settings switch off is not read, and its parameter keeps the value it had.
    if (!d.checked) continue;
    const Field field(dialog, d.key);
    if (field.positive())
      *d.into = _wtof(field.text);
    else
      fail(d.message, 0);
  }
  setEnabled(dialog, L"b_duvida", gHelpEnabled == 1);
  return ok;
}

// Proposes each distance as the diameter times its multiple from the settings: 16 with a multiple
// of 2 gives 32. Without a positive diameter nothing is proposed.
void FillChapaMultiples(ads_hdlg dialog) {
  const ChapaCfg cfg = ReadChapaCfg();
  applySettings(dialog, cfg);
  const Field diameter(dialog, L"t_diam");
  if (!diameter.positive()) return;
  // The multiple is a reference into cfg, so cfg must outlive the table.
  struct Proposal {
    const ACHAR* key;
    bool used;
    const std::wstring& multiple;
  };
  const Proposal proposals[] = {{L"t_ab", !cfg.centred(), cfg.ab},
                                {L"t_af1", true, cfg.af},
                                {L"t_af2", !cfg.automatic(), cfg.af2}};
  for (const Proposal& p : proposals) {
    // Only a tile that reads as zero, an empty one included, is filled. A typed value stays, and
    // so does an earlier proposal when the diameter changes.
    if (!p.used || _wtof(Field(dialog, p.key).text) != 0.0) continue;
    ACHAR value[32] = {};
    kvDoubleToStr(_wtof(diameter.text) * _wtof(p.multiple.c_str()), 9, value);
    TrimLine(value, 31);
    ads_set_tile(dialog, p.key, value);
  }
}

// Kind 2 is the main dialog without the automatic gauge, 3 the settings dialog; other values show
// the automatic picture.
void ShowChapaSlide(ads_hdlg dialog, int kind) {
  showSlide(dialog, kind == 2   ? L"ligChapa(Lig_chapa2)"
                    : kind == 3 ? L"ligChapa(Lig_chapa_cfg)"
                                : L"ligChapa(Lig_chapa)");
}

void ShowChapaHelp() {
  int dcl = 0;
  if (ads_load_dialog(inFolder(plugin().helpDcl).c_str(), &dcl) != RTNORM) return;
  ads_hdlg dialog = nullptr;
  ads_new_dialog(plugin().helpDialog, dcl, NULLCB, &dialog);
  // The window starts only when a bolt count check has enabled the help; otherwise the dialog file
  // is just unloaded again.
  if (gHelpEnabled == 1 && dialog != nullptr) {
    showSlide(dialog, plugin().helpSlide);
    fillHelpTextList(dialog,
                     Texto(L"    Para o apoio implementado por esse módulo a furação deve seguir o "
                           L"layout representado acima."),
                     true);
    fillHelpTextList(dialog,
                     Texto(L"    A chapa deve conter no mínimo 4 (quatro) furos e os demais devem "
                           L"ser múltiplo de 2. O valor deve ser inteiro."),
                     false);
    int status = 0;
    ads_start_dialog(dialog, &status);
  }
  ads_unload_dialog(dcl);
}
