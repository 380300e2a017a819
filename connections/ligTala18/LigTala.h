#pragma once
// The splice-plate connection: its dialog texts and connection parameters, the main routine
// with its dialogs, settings file and last values, the insertion, the thickness label and the
// detail. Exported for the plug-in's tests.
#include <string>

#include "core/Export.h"
#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "dcl/AdsDcl.h"
#include "ge/AcGePoint3d.h"

#define LIGTALA18_API KV_DLL_EXPORT

struct MemberSectionData;

// What the main dialog's checks accepted, read by the insertion and the detail. Group 1 is the
// splice plate on the beam web (all 0 when welded), group 2 the splice plate on the column
// plate.
struct TalaParameters {
  int solda = 0;
  int R1 = 0, N1 = 0;  // bolt lines, bolts per line
  double D1 = 0.0, ab1 = 0.0, af1 = 0.0;
  int R2 = 1, N2 = 0;
  double D2 = 0.0, ab2 = 0.0, af2 = 0.0;
  double t = 0.0;  // both plates
  // Read from the settings; the bolt lines are centred across the plates all the same.
  int centrada = 1;
  double distancia = 0.0;
};
LIGTALA18_API TalaParameters& TalaParams();

// The dialog texts, in the order the tiles are read.
constexpr int kTalaTextCount = 13;
constexpr int kTalaTextSize = 10;
LIGTALA18_API extern const ACHAR* const kTalaTiles[kTalaTextCount];
LIGTALA18_API ACHAR* TalaText(int i);

// "%RUVADID2010%\Zozaze\" as the last start of the main routine built it.
LIGTALA18_API const ACHAR* TalaPrefix();
LIGTALA18_API int TalaGenerateList();
// The slides img1 showed since the main routine last started, in order.
LIGTALA18_API std::wstring TalaImg1Slides();

LIGTALA18_API int RunTalaConnection();
void ReadTalaTiles(ads_hdlg dialog);
void SetTalaTiles(ads_hdlg dialog);
void DisableTalaGroup1(ads_hdlg dialog);
void EnableTalaGroup1(ads_hdlg dialog);
void ShowTalaSlide(ads_hdlg dialog, int which);
void ProposeTalaDistances(ads_hdlg dialog, int group);
int ValidateTalaDialog(ads_hdlg dialog);
void SaveTalaLastValues(ads_hdlg dialog);
const ACHAR* LoadTalaLastValues(ads_hdlg dialog);

// ligTala.cfg. A missing file is written from apoios.cfg first; one that can be neither read
// nor written gives the defaults in memory.
struct TalaCfg {
  int centrada = 1;
  double distancia = 0.0;
  double Ab = 2.0, Af = 2.0, f1 = 10.0, f2 = 10.0, folga = 2.0;
  int currentStyle = 1;
  ACHAR style[50] = L"DIMSTYLE";
};
LIGTALA18_API TalaCfg ReadTalaCfg();
LIGTALA18_API void WriteTalaDefaultCfg();
LIGTALA18_API double ReadTalaFolga();
LIGTALA18_API int ReadTalaDimStyle(ACHAR* name, int size);
void RunTalaConfigDialog();

// The sizes of one connection: the plates' width and lengths, the lines' first bolt offsets.
struct TalaSizes {
  double W = 0.0, Lc = 0.0, Ls = 0.0;
  double e1 = 0.0, e2 = 0.0;
};
LIGTALA18_API TalaSizes TalaSizesOf(const TalaParameters& p, double f1, double f2);

LIGTALA18_API int InsertTalaConnection();
int ConnectToLista();
void ResetTalaLista();

// The detail at P: the two plates drawn flat, then the assembly views.
LIGTALA18_API void DrawTalaDetail(AcGePoint3d P, MemberSectionData& beam, MemberSectionData& column,
                                  AcDbObjectId columnPlate, AcDbObjectId splicePlate);
void DrawTalaAssemblyViews(const AcGePoint3d& P, MemberSectionData& beam, MemberSectionData& column,
                           AcDbObjectId columnPlate, AcDbObjectId splicePlate);
