#pragma once
// The moment connection with an end plate of at least sixteen bolts: its dialog texts and
// connection parameters, the main routine with its dialogs and settings file, the insertion
// and its bill of materials. Exported for the plug-in's tests.
#include "core/Export.h"
#include "core/core.h"
#include "dcl/AdsDcl.h"

#define LIGMOM2_18_API KV_DLL_EXPORT

// What the main dialog's checks accepted, read by the insertion and the detail.
struct Mom2Parameters {
  int rows = 1;           // inner bolt-row steps: (bolts - 16) / 4 + 1
  double diametro = 0.0;  // hole diameter: bolt diameter + clearance
  double af1 = 0.0;       // flange face to its bolt row
  double af2 = 0.0;       // web centre line to an inner bolt column
  double af3 = 0.0;       // pitch of the extra inner rows
  double af4 = 0.0;       // inner to outer bolt column
  double ab1 = 0.0;       // outer rows to the plate's top and bottom edges
  double ab2 = 0.0;       // outer columns to the plate's sides
  double t = 0.0;         // end-plate thickness
  int nervura = 0;        // nonzero: the flange reinforcements are built
};
LIGMOM2_18_API Mom2Parameters& Mom2Params();

// The dialog texts, in the tile order that is also the last-values file's line order.
constexpr int kMom2TextCount = 10;
constexpr int kMom2TextSize = 10;
LIGMOM2_18_API extern const ACHAR* const kMom2Tiles[kMom2TextCount];
LIGMOM2_18_API ACHAR* Mom2Text(int i);

// "%RUVADID2010%\Zozaze\" as the last start of the main routine built it.
LIGMOM2_18_API const ACHAR* Mom2Prefix();
// 1 while the message in "error" is a bolt-count message.
LIGMOM2_18_API int Mom2HelpEnabled();
LIGMOM2_18_API int Mom2GenerateList();

LIGMOM2_18_API int RunMom2Connection();
void ReadMom2Tiles(ads_hdlg dialog);
void SetMom2Tiles(ads_hdlg dialog);
int ValidateMom2Dialog(ads_hdlg dialog);
void ProposeMom2Distances(ads_hdlg dialog);
void ShowMom2Help();
void SaveMom2LastValues(ads_hdlg dialog);
int LoadMom2LastValues(ads_hdlg dialog);

// The settings file; the path is the plug-in folder's "ligmom2.cfg".
// Its lines: a missing file is written from apoios.cfg first; one that can be neither read
// nor written gives the defaults in memory.
class KvConnLines;
void ReadMom2Cfg(KvConnLines& lines);
LIGMOM2_18_API double ReadMom2Folga();
LIGMOM2_18_API int GetPluginDimStyle(ACHAR* name, int size);
LIGMOM2_18_API void WriteMom2DefaultCfg();
void RunMom2ConfigDialog();

LIGMOM2_18_API int InsertMom2Connection();
// Connects the plug-in's counter to a bill of materials: -1 when the user confirmed.
int ConnectToLista();
// The list state's reset at each start of the main routine.
void ResetMom2Lista();
