// The main routine of the splice-plate connection and its main dialog: the tiles of the two
// bolt groups and their checks, the distances proposed from the bolt diameters, the pictures
// and the remembered values.
#include <cwchar>
#include <string>

#include "LigTala.h"
#include "base/KvConnFrame.h"
#include "base/KvConnSettings.h"
#include "base/KvConnText.h"
#include "win/Crt.h"

namespace {

const KvConnPlugin& plugin() { return *KvConnFindPlugin(L"ligTala18"); }

// Filled by ValidateTalaDialog and handed out through TalaParams, so the insertion and the detail
// work from the same values.
TalaParameters gParams;
// The raw tile texts. They outlive the dialog, which is how its entries survive a detour through
// the settings or the list.
ACHAR gTexts[kTalaTextCount][kTalaTextSize] = {};
ACHAR gPrefix[260] = L"";
int gGenerateList = 0;
// Which picture img1 shows next: set draws "bico2", clear "bico1"; each drawing flips it.
bool gPictureFlag = true;
std::wstring gImg1Slides;

// The values index gTexts and kTalaTiles alike, so the order here must match that table. The two
// tiles that need separate handling, kSolda and kTravar, come first, so that loops can start at
// kRadio1.
enum Text {
  kSolda,
  kTravar,
  kRadio1,
  kRadio2,
  kNum1,
  kNum2,
  kDiam1,
  kDiam2,
  kAb1,
  kAb2,
  kAf1,
  kAf2,
  kEsp
};

std::wstring inFolder(const ACHAR* file) { return std::wstring(gPrefix) + file; }

// A tile as the checks read it: room for 9 characters, the rest zeros so that the number
// check sees where the text ends.
struct Field {
  ACHAR text[kTalaTextSize] = {};
  Field(ads_hdlg dialog, const ACHAR* key) { ads_get_tile(dialog, key, text, 9); }
  double value() const { return _wtof(text); }
  bool positive() const { return IsValidNumber(text, 9) && value() > 0.0; }
};

// The background is filled before the slide because the flipped picture is drawn over the one
// already in the tile. All image calls must stand between the start and the end call.
void drawSlide(ads_hdlg dialog, const ACHAR* tile, const ACHAR* slide) {
  short width = 0, height = 0;
  ads_dimensions_tile(dialog, tile, &width, &height);
  ads_start_image(dialog, tile);
  ads_fill_image(0, 0, width, height, 0);
  ads_slide_image(0, 0, width, height, inFolder(slide).c_str());
  ads_end_image();
}

// The bolt lines of a group's radio cluster; a cluster with no choice (a group emptied by a
// welded connection's last values) counts one line rather than dividing by none.
int boltLines(ads_hdlg dialog, const ACHAR* key) {
  const int lines = _wtoi(Field(dialog, key).text);
  return lines >= 1 ? lines : 1;
}

// The bolt count of a group: the checks of both groups, each message replacing the last.
// lines > 0 gives the bolts per line into perLine when every check passed.
bool checkBoltCount(ads_hdlg dialog, const ACHAR* key, int lines, int& perLine,
                    void (*fail)(ads_hdlg, const ACHAR*)) {
  const Field bolts(dialog, key);
  if (!IsValidNumber(bolts.text, 9) || _wtoi(bolts.text) <= 0) {
    fail(dialog, L"Verifique o valor de Número de Parafusos");
    return false;
  }
  const int count = _wtoi(bolts.text);
  // From here on a failure does not return, so several messages can follow one another. A count of
  // 1 is both odd and too small, and the second message is the one left standing.
  bool counted = true;
  if (count % 2 != 0) {
    fail(dialog, L"Número de Parafusos deve ser par");
    counted = false;
  }
  if (count < 2) {
    fail(dialog, L"Número de Parafusos insuficiente");
    counted = false;
  }
  // The integer conversion stops at the dot: "4.5" reads as 4 and passes the checks above, so the
  // dot itself is looked for.
  if (std::wmemchr(bolts.text, L'.', 9) != nullptr) {
    fail(dialog, L"Número de Parafusos deve ser inteiro");
    counted = false;
  }
  // Six bolts in two lines give 3 per line. After a failure perLine keeps its old value.
  if (counted) perLine = count / lines;
  return counted;
}

int gValid = 1;
void failCheck(ads_hdlg dialog, const ACHAR* message) {
  ads_set_tile(dialog, L"error", message);
  gValid = 0;
}

void onSolda(ads_callback_packet* packet) {
  if (_wtoi(Field(packet->dialog, L"solda").text) != 0)
    DisableTalaGroup1(packet->dialog);
  else
    EnableTalaGroup1(packet->dialog);
}

// The tiles can be read only while the dialog is open, so the values are saved before it is
// closed. A failed check leaves it open with its message.
void onInsert(ads_callback_packet* packet) {
  if (ValidateTalaDialog(packet->dialog) == 0) return;
  SaveTalaLastValues(packet->dialog);
  ads_done_dialog(packet->dialog, plugin().insertStatus);
}

// The tiles are stored first so that prepare can put them back when the dialog is shown again.
void onConfig(ads_callback_packet* packet) {
  ReadTalaTiles(packet->dialog);
  ads_done_dialog(packet->dialog, plugin().settingsStatus);
}

// Switching the toggle on closes the dialog with the list status; switching it off only clears the
// flag and leaves the dialog open.
void onGenerateList(ads_callback_packet* packet) {
  const Field toggle(packet->dialog, L"gerar_listamat");
  ReadTalaTiles(packet->dialog);
  if (_wtoi(toggle.text) == 1)
    ads_done_dialog(packet->dialog, plugin().listStatus);
  else
    gGenerateList = 0;
}

void prepare(ads_hdlg dialog, bool first) {
  ads_action_tile(dialog, L"solda", &onSolda);
  ads_action_tile(dialog, L"img1", [](ads_callback_packet* p) { ShowTalaSlide(p->dialog, 1); });
  ads_action_tile(dialog, L"b_config", &onConfig);
  ads_action_tile(dialog, L"p_diam1",
                  [](ads_callback_packet* p) { ProposeTalaDistances(p->dialog, 1); });
  ads_action_tile(dialog, L"p_diam2",
                  [](ads_callback_packet* p) { ProposeTalaDistances(p->dialog, 2); });
  ads_action_tile(dialog, L"b_inserir", &onInsert);
  ads_action_tile(dialog, L"gerar_listamat", &onGenerateList);
  // The remembered file is read only at the first showing. Later showings restore the texts kept
  // in gTexts, which may be newer than the file.
  if (first) {
    const ACHAR* loaded = LoadTalaLastValues(dialog);
    ads_set_tile(dialog, L"travar", loaded);
    if (std::wcscmp(loaded, L"0") == 0) DisableTalaGroup1(dialog);
  } else {
    SetTalaTiles(dialog);
    // The drawing below flips the flag back: the picture stays the one last shown.
    gPictureFlag = !gPictureFlag;
  }
  ShowTalaSlide(dialog, 1);
  ShowTalaSlide(dialog, 2);
}

// These variables outlive a run of the command, so each run has to start them afresh.
void reset() {
  gPictureFlag = true;
  gImg1Slides.clear();
  gGenerateList = 0;
  ResetTalaLista();
}

}  // namespace

const ACHAR* const kTalaTiles[kTalaTextCount] = {
    L"solda",   L"travar", L"radio1", L"radio2", L"p_num1", L"p_num2", L"p_diam1",
    L"p_diam2", L"ab1",    L"ab2",    L"af1",    L"af2",    L"esp"};

TalaParameters& TalaParams() { return gParams; }
ACHAR* TalaText(int i) { return gTexts[i]; }
const ACHAR* TalaPrefix() { return gPrefix; }
int TalaGenerateList() { return gGenerateList; }
std::wstring TalaImg1Slides() { return gImg1Slides; }

int RunTalaConnection() {
  KvConnMainSteps steps;
  steps.reset = &reset;
  steps.prepare = &prepare;
  steps.insert = &InsertTalaConnection;
  steps.insertEnds = true;
  steps.settings = &RunTalaConfigDialog;
  steps.connectList = [] {
    if (ConnectToLista() < 0) return 1;
    gGenerateList = 0;
    return 0;
  };
  // gPrefix is handed over as a buffer with its size and is written nowhere else in this code.
  // Every path built from it depends on this call.
  return KvConnRunMain(plugin(), steps, gPrefix, 260, &gGenerateList);
}

void ReadTalaTiles(ads_hdlg dialog) {
  for (int i = 0; i < kTalaTextCount; ++i) {
    // Clearing the whole buffer first keeps the tail of a longer earlier text from remaining
    // behind a shorter one.
    std::wmemset(gTexts[i], L'\0', kTalaTextSize);
    ads_get_tile(dialog, kTalaTiles[i], gTexts[i], 9);
  }
}

void SetTalaTiles(ads_hdlg dialog) {
  // The weld flag goes in first and is read back, so that group 1 is enabled or disabled before
  // its values are set.
  ads_set_tile(dialog, L"solda", gTexts[kSolda]);
  if (_wtoi(Field(dialog, L"solda").text) != 0)
    DisableTalaGroup1(dialog);
  else
    EnableTalaGroup1(dialog);
  for (int i = kRadio1; i < kTalaTextCount; ++i) ads_set_tile(dialog, kTalaTiles[i], gTexts[i]);
  ads_set_tile(dialog, L"travar", gTexts[kTravar]);
}

namespace {
// Only group 1 tiles and their t1 to t8 companions are listed; group 2 stays usable with a welded
// beam.
void setGroup1Mode(ads_hdlg dialog, int mode) {
  for (const ACHAR* key : {L"t1", L"t2", L"t3", L"t4", L"t5", L"t6", L"t7", L"t8", L"radio1",
                           L"p_num1", L"p_diam1", L"ab1", L"af1"})
    ads_mode_tile(dialog, key, mode);
}
}  // namespace

void DisableTalaGroup1(ads_hdlg dialog) { setGroup1Mode(dialog, MODE_DISABLE); }
void EnableTalaGroup1(ads_hdlg dialog) { setGroup1Mode(dialog, MODE_ENABLE); }

void ShowTalaSlide(ads_hdlg dialog, int which) {
  if (which == 1) {
    const bool second = gPictureFlag;
    // Each drawing flips the flag, so a click on the image shows the other picture. After a reset
    // two drawings leave "bico2 bico1" in gImg1Slides.
    gPictureFlag = !gPictureFlag;
    const ACHAR* slide = second ? L"ligTala\\ligTala(bico2)" : L"ligTala\\ligTala(bico1)";
    drawSlide(dialog, L"img1", slide);
    gImg1Slides += (gImg1Slides.empty() ? L"" : L" ") + std::wstring(second ? L"bico2" : L"bico1");
  } else if (which == 2) {
    drawSlide(dialog, L"img2", L"ligTala\\ligTala(ch_bico)");
  }
}

// The diameter of the group that was edited is used for both groups, but only tiles reading zero
// are filled. With a diameter of 20 and Ab = 2, an empty ab tile gets 40 and one holding 35 keeps
// it.
void ProposeTalaDistances(ads_hdlg dialog, int group) {
  const TalaCfg cfg = ReadTalaCfg();
  const Field solda(dialog, L"solda");
  const Field diameter(dialog, group == 1 ? L"p_diam1" : L"p_diam2");
  if (!diameter.positive()) return;
  const double d = diameter.value();
  auto propose = [&](const ACHAR* key, double value) {
    // Empty or non-numeric text also converts to 0, so it counts as unfilled.
    if (Field(dialog, key).value() != 0.0) return;
    ACHAR text[32] = {};
    kvDoubleToStr(value, 9, text);
    TrimLine(text, 31);
    ads_set_tile(dialog, key, text);
  };
  if (_wtoi(solda.text) == 0) {
    propose(L"p_diam1", d);
    propose(L"ab1", d * cfg.Ab);
    propose(L"af1", d * cfg.Af);
  }
  propose(L"p_diam2", d);
  propose(L"ab2", d * cfg.Ab);
  propose(L"af2", d * cfg.Af);
}

// All checks run even after one has failed, and each passing value goes straight into gParams. The
// parameters are therefore complete only when the result is 1.
int ValidateTalaDialog(ads_hdlg dialog) {
  gValid = 1;
  const TalaCfg cfg = ReadTalaCfg();
  gParams.centrada = cfg.centrada;
  gParams.distancia = cfg.distancia;
  struct Distance {
    const ACHAR* key;
    double* into;
    const ACHAR* message;
  };
  auto distance = [&](const Distance& d) {
    const Field field(dialog, d.key);
    if (field.positive())
      *d.into = field.value();
    else
      failCheck(dialog, d.message);
  };
  // The stored diameter is that of the hole: a bolt of 20 with a clearance of 1.5 gives 21.5.
  auto diameter = [&](const ACHAR* key, double& into) {
    const Field field(dialog, key);
    if (field.positive())
      into = field.value() + ReadTalaFolga();
    else
      failCheck(dialog, L"Verifique o valor de Diametro de Parafusos");
  };

  gParams.solda = _wtoi(Field(dialog, L"solda").text) != 0 ? 1 : 0;
  // Zeroing group 1 removes values left from an earlier bolted run; with N1 and R1 at 0, loops
  // over its bolts do nothing.
  if (gParams.solda != 0) {
    gParams.ab1 = gParams.af1 = gParams.D1 = 0.0;
    gParams.R1 = gParams.N1 = 0;
  } else {
    gParams.R1 = boltLines(dialog, L"radio1");
    checkBoltCount(dialog, L"p_num1", gParams.R1, gParams.N1, &failCheck);
    diameter(L"p_diam1", gParams.D1);
    distance({L"ab1", &gParams.ab1, L"Verifique o valor de Ab1"});
    distance({L"af1", &gParams.af1, L"Verifique o valor de Af1"});
  }
  gParams.R2 = boltLines(dialog, L"radio2");
  checkBoltCount(dialog, L"p_num2", gParams.R2, gParams.N2, &failCheck);
  diameter(L"p_diam2", gParams.D2);
  distance({L"ab2", &gParams.ab2, L"Verifique o valor de Ab2"});
  distance({L"af2", &gParams.af2, L"Verifique o valor de Af2"});
  distance({L"esp", &gParams.t, L"Verifique o valor de Espessura da Chapa"});
  return gValid;
}

// The file holds a leading "1", the weld flag, five lines for group 1 if bolted, and six for group
// 2: 13 lines bolted, 8 welded. LoadTalaLastValues must read them in this same order.
void SaveTalaLastValues(ads_hdlg dialog) {
  ReadTalaTiles(dialog);
  KvConnLines lines{L"1", gTexts[kSolda]};
  if (_wtoi(gTexts[kSolda]) == 0)
    for (int i : {kRadio1, kNum1, kDiam1, kAb1, kAf1}) lines.add(gTexts[i]);
  for (int i : {kRadio2, kNum2, kDiam2, kAb2, kAf2, kEsp}) lines.add(gTexts[i]);
  lines.write(inFolder(plugin().lastValuesFile).c_str());
}

// The result is the text for the "travar" tile: "0" when there is no usable file, with the tiles
// left untouched, and "1" once they are filled.
const ACHAR* LoadTalaLastValues(ads_hdlg dialog) {
  KvConnLines lines;
  if (!lines.read(inFolder(plugin().lastValuesFile).c_str()) || _wtoi(lines.at(0)) == 0)
    return L"0";
  int next = 1;
  // Each call consumes one line, so the order of the calls is the file format. The copy stops at 8
  // characters and the cleared buffer supplies the terminator.
  auto take = [&](int text) {
    std::wmemset(gTexts[text], L'\0', kTalaTextSize);
    std::wcsncpy(gTexts[text], lines.at(next++), 8);
    TrimLine(gTexts[text], 8);
  };
  take(kSolda);
  // A welded file has no group 1 lines, so these texts are cleared without advancing; taking them
  // would shift group 2 by five lines.
  if (_wtoi(gTexts[kSolda]) != 0) {
    for (int i : {kRadio1, kNum1, kDiam1, kAb1, kAf1})
      std::wmemset(gTexts[i], L'\0', kTalaTextSize);
  } else {
    for (int i : {kRadio1, kNum1, kDiam1, kAb1, kAf1}) take(i);
  }
  for (int i : {kRadio2, kNum2, kDiam2, kAb2, kAf2, kEsp}) take(i);
  SetTalaTiles(dialog);
  return L"1";
}
