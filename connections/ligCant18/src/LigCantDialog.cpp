// The main routine of the angle-cleat connection and its dialog: the tiles and their checks,
// the angle table and its size list, the distances proposed from the bolt diameter, the
// slides and the remembered values.
#include <cwchar>
#include <string>

#include "LigCant.h"
#include "base/KvConnFrame.h"
#include "base/KvConnSettings.h"
#include "base/KvConnText.h"
#include "win/Crt.h"
#include "win/Environment.h"

namespace {

// Runs the dialog and keeps its state in globals shared by the tile callbacks and the insertion.
// KvConnRunMain drives the steps handed to it; a callback that closes the dialog first stores the
// tiles in gTexts, and prepare writes them back when the dialog is shown again. For an insertion
// the tiles must also pass the checks, which turn them into gParams, the values the insertion
// reads through CantParams. Sizes come either from the built-in table, compared with the list
// file, or from three typed fields.
const KvConnPlugin& plugin() { return *KvConnFindPlugin(L"ligCant18"); }

CantParameters gParams;
ACHAR gTexts[kCantTextCount][kCantTextSize] = {};
ACHAR gPrefix[260] = L"";
int gBolting = 0;
// A click on the picture changes gBolting alone. SetCantTiles goes back to this copy and
// ReadCantTiles renews it.
int gSavedBolting = 0;  // the flag as the tiles were last read
int gGenerateList = 0;

// The order is that of kCantTiles and of the lines in the last-values file, so the three must
// change together. SetCantTiles also relies on kPNum to kPopup being the tiles that take their
// text as it is.
enum Text { kPNum, kPDiam, kAb, kAf, kUserA, kUserB, kUserT, kPopup, kDobr, kIguais };

// No separator is added, so a folder in the prefix has to end with its own backslash.
std::wstring inFolder(const ACHAR* file) { return std::wstring(gPrefix) + file; }

std::wstring rootPath(const ACHAR* file) {
  // Without the variable the path starts at the root of the current drive, since the names passed
  // in begin with a backslash.
  const wchar_t* root = _wgetenv(L"RUVADID2010");
  return std::wstring(root != nullptr ? root : L"") + file;
}

// A field as the checks read it: room for 9 characters, the rest zeros so that the number
// check sees where the text ends.
struct Field {
  ACHAR text[kCantTextSize] = {};
  Field(ads_hdlg dialog, const ACHAR* key) { ads_get_tile(dialog, key, text, 9); }
  bool positive() const { return IsValidNumber(text, 9) && _wtof(text) > 0.0; }
  // The number is cut at the point: "0.5" gives 0 and is refused, while "6.5" gives 6 and passes,
  // which is why the bolt count is searched for a point as well.
  bool positiveInteger() const { return IsValidNumber(text, 9) && _wtoi(text) > 0; }
};

void userSizes(ads_hdlg dialog, int mode) {
  for (const ACHAR* key : {L"user_a", L"user_b", L"user_t"}) ads_mode_tile(dialog, key, mode);
}

void onUserSizes(ads_hdlg dialog) {
  ads_mode_tile(dialog, L"popup_iguais", MODE_DISABLE);
  userSizes(dialog, MODE_ENABLE);
  // The focus comes last, because the field has to be enabled before it can take it.
  ads_mode_tile(dialog, L"user_a", MODE_SETFOCUS);
}

void onTableSizes(ads_hdlg dialog) {
  ads_mode_tile(dialog, L"popup_iguais", MODE_ENABLE);
  userSizes(dialog, MODE_DISABLE);
}

void onFolded(ads_callback_packet* packet) {
  ads_mode_tile(packet->dialog, L"abas_user", MODE_ENABLE);
  ads_set_tile(packet->dialog, L"abas_user", L"1");
  // The fields are switched here directly, so that they agree with the button just set.
  onUserSizes(packet->dialog);
}

// Rolled angles come only from the table.
void onRolled(ads_callback_packet* packet) {
  ads_mode_tile(packet->dialog, L"abas_user", MODE_DISABLE);
  userSizes(packet->dialog, MODE_DISABLE);
  ads_mode_tile(packet->dialog, L"popup_iguais", MODE_ENABLE);
  ads_set_tile(packet->dialog, L"abas_iguais", L"1");
}

void onInsert(ads_callback_packet* packet) {
  // A refused dialog stays open with the message in its error tile; nothing is saved and gParams
  // is not used.
  if (ValidateCantDialog(packet->dialog) == 0) return;
  SaveCantLastValues(packet->dialog);
  ads_done_dialog(packet->dialog, plugin().insertStatus);
}

void onConfig(ads_callback_packet* packet) {
  // The tiles have to be read while the dialog still exists; prepare puts them back when it is
  // opened again after the settings.
  ReadCantTiles(packet->dialog);
  ads_done_dialog(packet->dialog, plugin().settingsStatus);
}

// Unticked, the list is no longer fed: the next insertion makes no row. The quantity the
// list dialog gave stays for when the list is connected again.
void onGenerateList(ads_callback_packet* packet) {
  ACHAR value[kCantTextSize] = {};
  ads_get_tile(packet->dialog, L"gerar_listamat", value, 9);
  ReadCantTiles(packet->dialog);
  if (_wtoi(value) == 1)
    ads_done_dialog(packet->dialog, plugin().listStatus);
  else
    gGenerateList = 0;
}

void onPicture(ads_callback_packet* packet) {
  // gSavedBolting is left alone here, so the new state lasts past a reopening only if
  // ReadCantTiles runs before the dialog closes.
  gBolting = gBolting != 0 ? 0 : 1;
  ShowCantSlides(packet->dialog);
}

void prepare(ads_hdlg dialog, bool first) {
  ads_action_tile(dialog, L"cant_dobr", &onFolded);
  ads_action_tile(dialog, L"cant_lam", &onRolled);
  ads_action_tile(dialog, L"abas_iguais", [](ads_callback_packet* p) { onTableSizes(p->dialog); });
  ads_action_tile(dialog, L"abas_user", [](ads_callback_packet* p) { onUserSizes(p->dialog); });
  ads_action_tile(dialog, L"b_inserir", &onInsert);
  ads_action_tile(dialog, L"b_config", &onConfig);
  ads_action_tile(dialog, L"p_diam",
                  [](ads_callback_packet* p) { ProposeCantDistances(p->dialog); });
  ads_action_tile(dialog, L"gerar_listamat", &onGenerateList);
  ads_action_tile(dialog, L"img1", &onPicture);
  // The list is filled before any value is set, because the popup tile is set by index and needs
  // its entries.
  FillCantonList(dialog);
  ShowCantSlides(dialog);
  if (first) {
    // Without a last-values file the tiles keep what the dialog itself gave them.
    if (LoadCantLastValues(dialog) != 0) SetCantTiles(dialog);
  } else {
    SetCantTiles(dialog);
  }
}

// The tile texts and gParams are not cleared; only the flags and the link to the list start
// afresh.
void reset() {
  gGenerateList = 0;
  gBolting = gSavedBolting = 0;
  ResetCantLista();
}

void showSlide(ads_hdlg dialog, const ACHAR* key, short x, const std::wstring& slide) {
  short width = 0, height = 0;
  ads_dimensions_tile(dialog, key, &width, &height);
  ads_start_image(dialog, key);
  // The fill covers the previous slide, which would otherwise show behind the new one when the
  // picture is switched.
  ads_fill_image(0, 0, width, height, 0);
  // The slide is narrowed by its left margin so that it still ends at the tile's edge: x 20 in a
  // tile 200 wide leaves 180.
  ads_slide_image(x, 0, static_cast<short>(width - x), height, slide.c_str());
  ads_end_image();
}

}  // namespace

// Each row holds the text, the leg and the thickness in millimetres, and the weight per metre: 2"
// is 50.8 and 3/16" is 4.7625. The rows must stand in the order of canton.lst and with the same
// text, or ValidateCantDialog refuses the chosen size.
const CantAngleSize kCantAngles[kCantAngleCount] = {
    {L"2\" x 3/16\"", 2 * 25.4, 0.1875 * 25.4, 3.63},
    {L"2\" x 1/4\"", 2 * 25.4, 0.25 * 25.4, 4.76},
    {L"2 1/2\" x 3/16\"", 2.5 * 25.4, 0.1875 * 25.4, 4.57},
    {L"2 1/2\" x 1/4\"", 2.5 * 25.4, 0.25 * 25.4, 6.1},
    {L"2 1/2\" x 5/16\"", 2.5 * 25.4, 0.3125 * 25.4, 7.44},
    {L"3\" x 3/16\"", 3 * 25.4, 0.1875 * 25.4, 5.5},
    {L"3\" x 1/4\"", 3 * 25.4, 0.25 * 25.4, 7.29},
    {L"3\" x 5/16\"", 3 * 25.4, 0.3125 * 25.4, 9.08},
    {L"4\" x 1/4\"", 4 * 25.4, 0.25 * 25.4, 9.8},
    {L"4\" x 5/16\"", 4 * 25.4, 0.3125 * 25.4, 12.2},
    {L"4\" x 3/8\"", 4 * 25.4, 0.375 * 25.4, 14.6},
};

const ACHAR* const kCantTiles[kCantTextCount] = {
    L"p_num",  L"p_diam", L"ab",           L"af",        L"user_a",
    L"user_b", L"user_t", L"popup_iguais", L"cant_dobr", L"abas_iguais"};

// A reference to the shared values, not a copy: ValidateCantDialog fills them and the insertion
// and the layout read them later.
CantParameters& CantParams() { return gParams; }
int& CantBeamBolting() { return gBolting; }
int CantGenerateList() { return gGenerateList; }
ACHAR* CantText(int i) { return gTexts[i]; }
const ACHAR* CantPrefix() { return gPrefix; }

int RunCantConnection() {
  KvConnMainSteps steps;
  steps.reset = &reset;
  steps.prepare = &prepare;
  steps.insert = &InsertCantConnection;
  steps.settings = &RunCantConfigDialog;
  // A list the user did not confirm leaves no list to feed.
  steps.connectList = [] {
    // A negative result means the list was connected; zero or more clears the flag, so
    // InsertCantConnection adds no row.
    if (ConnectToLista() < 0) return 1;
    gGenerateList = 0;
    return 0;
  };
  return KvConnRunMain(plugin(), steps, gPrefix, 260, &gGenerateList);
}

void ReadCantTiles(ads_hdlg dialog) {
  for (int i = 0; i < kCantTextCount; ++i) {
    // The buffer is cleared first so that a shorter text leaves no tail of the longer one before
    // it.
    std::wmemset(gTexts[i], L'\0', kCantTextSize);
    ads_get_tile(dialog, kCantTiles[i], gTexts[i], 9);
  }
  gSavedBolting = gBolting;
}

void SetCantTiles(ads_hdlg dialog) {
  for (int i = kPNum; i <= kPopup; ++i) ads_set_tile(dialog, kCantTiles[i], gTexts[i]);
  // An empty text counts as 0, which selects the rolled angle here and the typed sizes below.
  if (_wtoi(gTexts[kDobr]) != 0) {
    ads_set_tile(dialog, L"cant_dobr", L"1");
  } else {
    ads_set_tile(dialog, L"cant_lam", L"1");
    ads_mode_tile(dialog, L"abas_user", MODE_DISABLE);
  }
  if (_wtoi(gTexts[kIguais]) != 0) {
    ads_set_tile(dialog, L"abas_iguais", L"1");
  } else {
    ads_set_tile(dialog, L"abas_user", L"1");
    ads_mode_tile(dialog, L"popup_iguais", MODE_DISABLE);
    userSizes(dialog, MODE_ENABLE);
  }
  gBolting = gSavedBolting;
  ShowCantSlides(dialog);
}

// Runs through all the fields even after a failure, so the error tile ends up showing the last
// message. Values that pass are written to gParams at once; after a return of 0 it may therefore
// hold a mixture and must not be used.
int ValidateCantDialog(ads_hdlg dialog) {
  int ok = 1;
  auto fail = [&](const ACHAR* message) {
    ads_set_tile(dialog, L"error", message);
    ok = 0;
  };
  const Field bolts(dialog, L"p_num");
  if (bolts.positiveInteger()) {
    const int count = _wtoi(bolts.text);
    bool counted = true;
    if (count < 4) {
      fail(L"Número de Parafusos insuficiente");
      counted = false;
    }
    if (count % 2 != 0) {
      fail(L"Número de Parafusos deve ser par");
      counted = false;
    }
    // "6.0" converts to 6 and passes the two tests above, so the point itself is looked for.
    if (std::wmemchr(bolts.text, L'.', 9) != nullptr) {
      fail(L"Número de Parafusos deve ser inteiro");
      counted = false;
    }
    // Bolts stand in pairs, one on each side of the beam: 6 bolts make 3 rows.
    if (counted) gParams.rows = count / 2;
  } else {
    fail(L"Verifique o valor de Número de Parafusos");
  }
  const Field diameter(dialog, L"p_diam");
  if (diameter.positive())
    gParams.diametro = _wtof(diameter.text) + ReadCantFolga();
  else
    fail(L"Verifique o valor de Diametro de Parafusos");
  const Field ab(dialog, L"ab");
  if (ab.positive())
    gParams.ab = _wtof(ab.text);
  else
    fail(L"Verifique o valor de Ab");
  const Field af(dialog, L"af");
  if (af.positive())
    gParams.af = _wtof(af.text);
  else
    fail(L"Verifique o valor de Af");
  gParams.dobrada = _wtoi(Field(dialog, L"cant_dobr").text);
  gParams.tabela = _wtoi(Field(dialog, L"abas_iguais").text);
  if (gParams.tabela != 0) {
    // The row is chosen by the index alone; the list must show that row's size, so that a
    // list out of step with the table never builds another angle than the one shown.
    const int index = _wtoi(Field(dialog, L"popup_iguais").text);
    const std::vector<std::wstring> list = ReadCantonList();
    // All three limits are needed, since the file may be shorter or longer than the built-in
    // table.
    bool known = index >= 0 && index < kCantAngleCount && index < static_cast<int>(list.size());
    if (known) {
      std::wstring shown = list[static_cast<std::size_t>(index)];
      while (!shown.empty() && shown.back() == L' ') shown.pop_back();
      // ReadCantonList adds a space to each entry, so the spaces at the end are dropped before
      // this exact comparison.
      known = shown == kCantAngles[index].text;
    }
    if (known) {
      const CantAngleSize& row = kCantAngles[index];
      gParams.a = gParams.b = row.leg;
      gParams.t = row.t;
      gParams.kgMetro = row.kgMetro;
      std::wcsncpy(gParams.perfil, row.text, 99);
      // wcsncpy writes no terminator when the text fills the 99 places.
      gParams.perfil[99] = L'\0';
    } else {
      fail(L"Verifique o valor de Cantoneira");
    }
  } else {
    struct Size {
      const ACHAR* key;
      double* into;
      const ACHAR* message;
    };
    // Here the two legs may differ, while a table row gives a and b the same value.
    const Size sizes[] = {{L"user_a", &gParams.a, L"Verifique o valor de \"a\""},
                          {L"user_b", &gParams.b, L"Verifique o valor de \"b\""},
                          {L"user_t", &gParams.t, L"Verifique o valor de \"t\""}};
    for (const Size& s : sizes) {
      const Field field(dialog, s.key);
      if (field.positive())
        *s.into = _wtof(field.text);
      else
        fail(s.message);
    }
  }
  return ok;
}

// The distances are multiples of the typed bolt diameter, without the hole allowance: diameter 20
// and factor 1.5 propose 30. A factor of zero or less leaves its tile as it was.
void ProposeCantDistances(ads_hdlg dialog) {
  const CantCfg cfg = ReadCantCfg();
  const double Ab = _wtof(cfg.ab.c_str());
  const double Af = _wtof(cfg.af.c_str());
  const Field diameter(dialog, L"p_diam");
  if (!diameter.positiveInteger()) return;
  auto propose = [&](const ACHAR* key, double factor) {
    ACHAR value[32] = {};
    kvDoubleToStr(_wtof(diameter.text) * factor, 9, value);
    TrimLine(value, 31);
    ads_set_tile(dialog, key, value);
  };
  if (Ab > 0.0) propose(L"ab", Ab);
  if (Af > 0.0) propose(L"af", Af);
}

// The position of a line is its index in the popup, so blank lines are kept as entries. A file
// that cannot be opened gives an empty list, and then no table size passes the checks.
std::vector<std::wstring> ReadCantonList() {
  std::vector<std::wstring> out;
  FILE* file = _wfopen(rootPath(L"\\VIGA\\canton.lst").c_str(), L"r");
  if (file == nullptr) return out;
  std::wstring line;
  for (wint_t c = fgetwc(file); c != WEOF; c = fgetwc(file)) {
    if (c != L'\n') {
      line.push_back(static_cast<ACHAR>(c));
      continue;
    }
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    // The cut comes before the space is added, so an entry has at most 40 characters.
    if (line.size() > 39) line.resize(39);
    out.push_back(line + L" ");
    line.clear();
  }
  // A last line without its line feed is not listed.
  fclose(file);
  return out;
}

void FillCantonList(ads_hdlg dialog) {
  ads_start_list(dialog, L"popup_iguais", LIST_NEW, 0);
  for (const std::wstring& entry : ReadCantonList()) ads_add_list(entry.c_str());
  ads_end_list();
}

void ShowCantSlides(ads_hdlg dialog) {
  showSlide(dialog, L"img1", 0,
            inFolder(gBolting != 0 ? L"ligCant\\lig_cant2.sld" : L"ligCant\\lig_cant.sld"));
  showSlide(dialog, L"img2", 20, rootPath(L"\\VIGA\\Vigalib(user_cant)"));
}

void SaveCantLastValues(ads_hdlg dialog) {
  // gTexts is what gets written, so it is first brought up to date with the tiles.
  ReadCantTiles(dialog);
  KvConnLines lines;
  for (const ACHAR* text : gTexts) lines.add(text);
  lines.add(std::to_wstring(gBolting));
  lines.write(inFolder(plugin().lastValuesFile).c_str());
}

int LoadCantLastValues(ads_hdlg dialog) {
  KvConnLines lines;
  if (!lines.read(inFolder(plugin().lastValuesFile).c_str())) return 0;
  for (int i = 0; i < kCantTextCount; ++i) {
    std::wmemset(gTexts[i], L'\0', kCantTextSize);
    // At most 8 characters are copied into a cleared buffer, so the text always ends with a zero.
    std::wcsncpy(gTexts[i], lines.at(i), 8);
  }
  // The saved flag is set rather than gBolting, because SetCantTiles copies it over gBolting.
  gSavedBolting = lines.number(kCantTextCount, 0) != 0 ? 1 : 0;
  SetCantTiles(dialog);
  return 1;
}
