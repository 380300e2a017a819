#pragma once
// The moment connection with an end plate of at least eight bolts: its dialog texts and
// connection parameters, the main routine with its dialogs and settings file, the insertion,
// its bill of materials and the detail drawing. Exported for the plug-in's tests.
#include "core/Export.h"
#include "core/core.h"
#include "dcl/AdsDcl.h"

#define LIGMOM1_18_API KV_DLL_EXPORT

// What the main dialog's checks accepted, read by the insertion and the detail.
struct Mom1Parameters {
  int rows = 1;           // inner bolt-row steps: (bolts - 4) / 4
  double diametro = 0.0;  // hole diameter: bolt diameter + clearance
  double af1 = 0.0;       // flange faces to their bolt rows
  double af2 = 0.0;       // plate centre line to a bolt line (half the gauge)
  double af3 = 0.0;       // pitch of the further inner rows
  double ab1 = 0.0;       // outer rows to the plate's ends
  double ab2 = 0.0;       // least distance of a bolt line to the plate's side
  double t = 0.0;         // end-plate thickness
  int nervura = 0;        // nonzero: the drilled plates against the column flange are built
};
LIGMOM1_18_API Mom1Parameters& Mom1Params();

// The dialog texts, in the tile order that is also the last-values file's line order.
constexpr int kMom1TextCount = 9;
constexpr int kMom1TextSize = 10;
LIGMOM1_18_API extern const ACHAR* const kMom1Tiles[kMom1TextCount];
LIGMOM1_18_API ACHAR* Mom1Text(int i);

// "%RUVADID2010%\Zozaze\" as the last start of the main routine built it.
LIGMOM1_18_API const ACHAR* Mom1Prefix();
// 1 while the message in "error" is a bolt-count message.
LIGMOM1_18_API int Mom1HelpEnabled();
LIGMOM1_18_API int Mom1GenerateList();

LIGMOM1_18_API int RunMom1Connection();
void ReadMom1Tiles(ads_hdlg dialog);
void SetMom1Tiles(ads_hdlg dialog);
int ValidateMom1Dialog(ads_hdlg dialog);
void ProposeMom1Distances(ads_hdlg dialog);
void ShowMom1Help();
void SaveMom1LastValues(ads_hdlg dialog);
int LoadMom1LastValues(ads_hdlg dialog);

// The settings file, the plug-in folder's "ligmom1.cfg": a missing file is written from
// apoios.cfg first; one that can be neither read nor written gives the defaults in memory.
class KvConnLines;
void ReadMom1Cfg(KvConnLines& lines);
LIGMOM1_18_API double ReadMom1Folga();
LIGMOM1_18_API void WriteMom1DefaultCfg();
void RunMom1ConfigDialog();

// Every connection plug-in exports a reader of this name and the launcher loads them side by
// side into one global scope: the namespace keeps this plug-in's calls on its own file.
namespace ligmom1 {
LIGMOM1_18_API int GetPluginDimStyle(ACHAR* name, int size);
}

LIGMOM1_18_API int InsertMom1Connection();
// Connects the plug-in's counter to a bill of materials: -1 when the user confirmed.
int ConnectToLista();
// The list state's reset at each start of the main routine.
void ResetMom1Lista();
