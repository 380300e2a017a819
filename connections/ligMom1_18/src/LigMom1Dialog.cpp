// The main routine of the lighter moment connection and its main dialog: the tiles and their checks,
// the distances proposed from the bolt diameter, the remembered values and the help on the
// bolt layout.
#include <cwchar>
#include <string>

#include "KV__MaterialList18/CCountMarca.h"
#include "LigMom1.h"
#include "base/KvConnFrame.h"
#include "base/KvConnSettings.h"
#include "base/KvConnText.h"
#include "win/Crt.h"

namespace {

const KvConnPlugin& plugin() { return *KvConnFindPlugin(L"ligMom1_18"); }

// These values outlive the dialog. A failed check may leave some of them new and others old, so
// they form a consistent set only after ValidateMom1Dialog has returned 1.
Mom1Parameters gParams;
// The raw texts, kept apart from the numbers, so that a reopened dialog shows exactly what was
// typed, invalid entries included.
ACHAR gTexts[kMom1TextCount][kMom1TextSize] = {};
ACHAR gPrefix[260] = L"";
int gHelpEnabled = 0;
int gGenerateList = 0;

std::wstring inFolder(const ACHAR* file) { return std::wstring(gPrefix) + file; }

// A field as the checks read it: room for 9 characters, the rest zeros so that the number
// check sees where the text ends.
struct Field {
  ACHAR text[kMom1TextSize] = {};
  Field(ads_hdlg dialog, const ACHAR* key) { ads_get_tile(dialog, key, text, 9); }
  bool positive() const { return IsValidNumber(text, 9) && _wtof(text) > 0.0; }
  // _wtoi stops at the first character that is no digit, so "16.5" passes as 16 while "0.5" counts
  // as 0 and fails.
  bool positiveInteger() const { return IsValidNumber(text, 9) && _wtoi(text) > 0; }
};

void ShowMom1Slide(ads_hdlg dialog) {
  short width = 0, height = 0;
  ads_dimensions_tile(dialog, L"img", &width, &height);
  ads_start_image(dialog, L"img");
  ads_fill_image(0, 0, width, height, 0);
  ads_slide_image(0, 0, width, height, inFolder(L"ligmom1\\ligMom1(lig_mom1)").c_str());
  ads_end_image();
}

void ShowHelpSlide(ads_hdlg dialog, const ACHAR* slide) {
  short width = 0, height = 0;
  ads_dimensions_tile(dialog, L"img", &width, &height);
  ads_start_image(dialog, L"img");
  ads_fill_image(0, 0, width, height, 0);
  ads_slide_image(0, 0, width, height, (inFolder(L"ligmom1\\") + slide).c_str());
  ads_end_image();
}

void FillHelpTextList(ads_hdlg dialog, Texto text, int isFirst) {
  // The first text starts the list anew and later ones are added to it, so the calls must come in
  // reading order. The lines of a Texto are counted from 1.
  ads_start_list(dialog, L"texto", isFirst != 0 ? LIST_NEW : LIST_APPEND, 0);
  for (int i = 1; i <= text.GetCount(); ++i) ads_add_list(text.GetLinha(i));
  ads_end_list();
}

// Nothing is saved and the dialog stays open while a check fails, so the last-values file receives
// accepted input only.
void onInsert(ads_callback_packet* packet) {
  ReadMom1Tiles(packet->dialog);
  if (ValidateMom1Dialog(packet->dialog) == 0) return;
  SaveMom1LastValues(packet->dialog);
  ads_done_dialog(packet->dialog, plugin().insertStatus);
}

void onConfig(ads_callback_packet* packet) {
  // The texts are taken before the dialog closes, as its tiles are gone afterwards; prepare puts
  // them back when it opens again. They are not checked here.
  ReadMom1Tiles(packet->dialog);
  ads_done_dialog(packet->dialog, plugin().settingsStatus);
}

void onGenerateList(ads_callback_packet* packet) {
  ACHAR value[kMom1TextSize] = {};
  ads_get_tile(packet->dialog, L"gerar_listamat", value, 9);
  ReadMom1Tiles(packet->dialog);
  // Ticking the box closes the dialog with the status for connecting a list, while clearing it
  // only drops the flag and leaves the dialog open.
  if (_wtoi(value) == 1)
    ads_done_dialog(packet->dialog, plugin().listStatus);
  else
    gGenerateList = 0;
}

void prepare(ads_hdlg dialog, bool first) {
  ads_action_tile(dialog, L"b_inserir", &onInsert);
  ads_action_tile(dialog, L"b_config", &onConfig);
  ads_action_tile(dialog, L"gerar_listamat", &onGenerateList);
  ads_action_tile(dialog, L"p_diam",
                  [](ads_callback_packet* p) { ProposeMom1Distances(p->dialog); });
  ads_action_tile(dialog, L"b_duvida", [](ads_callback_packet*) { ShowMom1Help(); });
  ShowMom1Slide(dialog);
  // The first opening starts from the last-values file. Later ones use the texts in memory,
  // because the file may not hold what the user typed since.
  if (first) {
    if (LoadMom1LastValues(dialog) != 0) SetMom1Tiles(dialog);
  } else {
    SetMom1Tiles(dialog);
  }
}

// The distances and the dialog texts are left as they are; only the flags, nervura and the list
// state start afresh.
void reset() {
  gHelpEnabled = 0;
  gGenerateList = 0;
  gParams.nervura = 0;
  ResetMom1Lista();
}

}  // namespace

// The index ties a tile to its text in gTexts and to its line in the last-values file. Changing
// the order would load existing files into the wrong tiles.
const ACHAR* const kMom1Tiles[kMom1TextCount] = {L"p_num", L"p_diam", L"af1", L"af2",    L"af3",
                                                 L"ab1",   L"ab2",    L"t",   L"nervura"};

Mom1Parameters& Mom1Params() { return gParams; }
ACHAR* Mom1Text(int i) { return gTexts[i]; }
const ACHAR* Mom1Prefix() { return gPrefix; }
int Mom1HelpEnabled() { return gHelpEnabled; }
int Mom1GenerateList() { return gGenerateList; }

int RunMom1Connection() {
  KvConnMainSteps steps;
  steps.reset = &reset;
  steps.prepare = &prepare;
  steps.insert = &InsertMom1Connection;
  steps.settings = &RunMom1ConfigDialog;
  // A list the user did not confirm leaves no list to feed.
  steps.connectList = [] {
    // A negative result is the confirmed case here, so it is the one reported as 1.
    if (ConnectToLista() < 0) return 1;
    gGenerateList = 0;
    return 0;
  };
  return KvConnRunMain(plugin(), steps, gPrefix, 260, &gGenerateList);
}

void ReadMom1Tiles(ads_hdlg dialog) {
  for (int i = 0; i < kMom1TextCount; ++i) {
    // The whole buffer is cleared first, so a shorter text leaves nothing of the previous one
    // behind.
    std::wmemset(gTexts[i], L'\0', kMom1TextSize);
    ads_get_tile(dialog, kMom1Tiles[i], gTexts[i], 9);
  }
}

void SetMom1Tiles(ads_hdlg dialog) {
  for (int i = 0; i < kMom1TextCount; ++i) ads_set_tile(dialog, kMom1Tiles[i], gTexts[i]);
}

// Every field is checked even after a failure. A later message replaces an earlier one, and
// gHelpEnabled follows the message that remains: a bad bolt count followed by a bad "t" shows the
// latter and switches the help off.
int ValidateMom1Dialog(ads_hdlg dialog) {
  int ok = 1;
  auto fail = [&](const ACHAR* message, int help) {
    ads_set_tile(dialog, L"error", message);
    gHelpEnabled = help;
    ok = 0;
  };
  gHelpEnabled = 0;
  const Field bolts(dialog, L"p_num");
  if (bolts.positiveInteger()) {
    const int count = _wtoi(bolts.text);
    bool counted = true;
    if (count < 8) {
      fail(L"Número de Parafusos insuficiente -> VER AJUDA", 1);
      counted = false;
    }
    // The remainder keeps the dividend's sign: 3 bolts are short, not invalid.
    if ((count - 4) % 4 > 0) {
      fail(L"Número de Parafusos inválido -> VER AJUDA", 1);
      counted = false;
    }
    // _wtoi would read "12.5" as 12 and let it through, so the point is looked for in the text
    // itself.
    if (std::wmemchr(bolts.text, L'.', 9) != nullptr) {
      fail(L"Número de Parafusos deve ser inteiro -> VER AJUDA", 1);
      counted = false;
    }
    if (counted) gParams.rows = (count - 4) / 4;
  } else {
    fail(L"Verifique o valor de Número de Parafusos -> VER AJUDA", 1);
  }
  const Field diameter(dialog, L"p_diam");
  if (diameter.positive())
    gParams.diametro = _wtof(diameter.text) + ReadMom1Folga();
  else
    fail(L"Verifique o valor de Diametro de Parafusos", 0);
  struct Distance {
    const ACHAR* key;
    double* into;
    const ACHAR* message;
  };
  const Distance distances[] = {{L"ab1", &gParams.ab1, L"Verifique o valor de Ab1"},
                                {L"ab2", &gParams.ab2, L"Verifique o valor de Ab2"},
                                {L"af1", &gParams.af1, L"Verifique o valor de Af1"},
                                {L"af2", &gParams.af2, L"Verifique o valor de Af2"},
                                {L"af3", &gParams.af3, L"Verifique o valor de Af3"},
                                {L"t", &gParams.t, L"Verifique o valor de t"}};
  for (const Distance& d : distances) {
    const Field field(dialog, d.key);
    if (field.positive())
      *d.into = _wtof(field.text);
    else
      fail(d.message, 0);
  }
  // No check is needed here, as an empty or non-numeric text gives 0, which means no
  // reinforcements.
  gParams.nervura = _wtoi(Field(dialog, L"nervura").text);
  ads_mode_tile(dialog, L"b_duvida", gHelpEnabled == 1 ? MODE_ENABLE : MODE_DISABLE);
  return ok;
}

void ProposeMom1Distances(ads_hdlg dialog) {
  KvConnLines cfg;
  ReadMom1Cfg(cfg);
  const Field diameter(dialog, L"p_diam");
  if (!diameter.positiveInteger()) return;
  // The order must match the first five lines of the settings file, each of which holds a multiple
  // of the bolt diameter.
  const ACHAR* keys[] = {L"af1", L"af2", L"af3", L"ab1", L"ab2"};
  for (int i = 0; i < 5; ++i) {
    // A distance already filled in is kept. Only a field whose whole part is not positive, an
    // empty one for instance, gets a proposal: a factor of 1.5 and a bolt of 16 give 24.
    if (Field(dialog, keys[i]).positiveInteger()) continue;
    ACHAR line[kMom1TextSize] = {};
    std::wcsncpy(line, cfg.at(i), 9);
    ACHAR value[32] = {};
    kvDoubleToStr(_wtof(diameter.text) * _wtof(line), 9, value);
    TrimLine(value, 31);
    ads_set_tile(dialog, keys[i], value);
  }
}

void ShowMom1Help() {
  int dcl = 0;
  if (ads_load_dialog(inFolder(plugin().helpDcl).c_str(), &dcl) != RTNORM) return;
  ads_hdlg dialog = nullptr;
  ads_new_dialog(plugin().helpDialog, dcl, NULLCB, &dialog);
  if (gHelpEnabled == 1 && dialog != nullptr) {
    ShowHelpSlide(dialog, L"ligMom1(duvida_furacao1)");
    FillHelpTextList(dialog,
                     Texto(L"    Para o apoio implementado por esse módulo a furação deve seguir o "
                           L"layout representado acima."),
                     1);
    FillHelpTextList(dialog,
                     Texto(L"    A chapa deve conter no mínimo 8 (oito) furos e os demais devem "
                           L"ser múltiplo de 4 (quatro). O valor deve ser inteiro."),
                     0);
    int status = 0;
    ads_start_dialog(dialog, &status);
  }
  ads_unload_dialog(dcl);
}

void SaveMom1LastValues(ads_hdlg dialog) {
  // The tiles are read again so that the file holds what is on the screen at this moment, one line
  // for each tile.
  ReadMom1Tiles(dialog);
  KvConnLines lines;
  for (const ACHAR* text : gTexts) lines.add(text);
  lines.write(inFolder(plugin().lastValuesFile).c_str());
}

int LoadMom1LastValues(ads_hdlg dialog) {
  KvConnLines lines;
  // Without a readable file neither the texts nor the tiles are touched, and the dialog keeps its
  // own initial values.
  if (!lines.read(inFolder(plugin().lastValuesFile).c_str())) return 0;
  for (int i = 0; i < kMom1TextCount; ++i) {
    std::wmemset(gTexts[i], L'\0', kMom1TextSize);
    // At most 8 characters go into the cleared buffer of 10, so a longer line is cut and the text
    // still ends in a zero.
    std::wcsncpy(gTexts[i], lines.at(i), 8);
  }
  SetMom1Tiles(dialog);
  return 1;
}
