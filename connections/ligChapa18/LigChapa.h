#pragma once
// The single-plate connection: its dialog texts and connection parameters, the main routine
// with its dialogs and settings file, the insertion with its bill of materials, and the
// detail drawing. Exported for the plug-in's tests.
#include <string>
#include <vector>

#include "common/members/KvConnDimRows.h"
#include "common/members/KvConnInsertion.h"
#include "core/Export.h"
#include "core/core.h"
#include "dcl/AdsDcl.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"

#define LIGCHAPA18_API KV_DLL_EXPORT

class KvConnLines;

// What the main dialog's checks accepted, read by the insertion and the detail.
struct ChapaParameters {
  int rows = 2;           // bolt rows, two bolts each
  double diametro = 0.0;  // hole diameter: bolt diameter + clearance
  double ab = 0.0;        // plate end to the first row, when not centred
  double af1 = 0.0;       // row pitch
  double af2 = 0.0;       // plate centre line to a bolt line, without the automatic gauge
  double t = 0.0;         // plate thickness
  int centrada = 1;       // the bolt group centred on the plate height
  int automatico = 1;     // each bolt line a quarter of the beam flange from the centre line
};
LIGCHAPA18_API ChapaParameters& ChapaParams();

// The remembered tile texts; the last six are the last-values file's lines, in order.
constexpr int kChapaTextCount = 8;
constexpr int kChapaTextSize = 10;
LIGCHAPA18_API extern const ACHAR* const kChapaTiles[kChapaTextCount];
LIGCHAPA18_API ACHAR* ChapaText(int i);

// "%RUVADID2010%\Zozaze\" as the last start of the main routine built it.
LIGCHAPA18_API const ACHAR* ChapaPrefix();
LIGCHAPA18_API int ChapaHelpEnabled();
LIGCHAPA18_API int ChapaGenerateList();

LIGCHAPA18_API int RunChapaConnection();
void SaveChapaTiles(ads_hdlg dialog);
void RestoreChapaTiles(ads_hdlg dialog);
int LoadChapaLastValues(ads_hdlg dialog);
void SaveChapaLastValues(ads_hdlg dialog);
int ValidateChapaDialog(ads_hdlg dialog);
void FillChapaMultiples(ads_hdlg dialog);
void ShowChapaSlide(ads_hdlg dialog, int kind);
void ShowChapaHelp();

// ligchapa.cfg: line 1 the centred flag, [Ab multiple], Af multiple, the automatic flag,
// [Af2 multiple], t_ab1, t_ab2, clearance, the current-style flag, [style name]; the lines in
// brackets only when the flag before them is 0.
struct LIGCHAPA18_API ChapaCfg {
  std::wstring centrada = L"1", ab, af = L"2", automatico = L"1", af2, ab1 = L"15", ab2 = L"15",
               folga = L"2", current = L"1", style;
  bool centred() const;
  bool automatic() const;
  bool currentStyle() const;
  KvConnLines lines() const;
};
// The values of the file's lines, the conditional ones found by their flags.
LIGCHAPA18_API ChapaCfg ChapaCfgFrom(const KvConnLines& lines);
// The settings file: a missing one is written from apoios.cfg first; one that can be neither
// read nor written gives the defaults in memory.
LIGCHAPA18_API ChapaCfg ReadChapaCfg();
LIGCHAPA18_API void WriteDefaultChapaCfg();
LIGCHAPA18_API double ReadChapaFolga();
LIGCHAPA18_API int GetPluginDimStyle(ACHAR* name, int size);
void ChapaConfigDialog();

// Where the plate and the holes go, worked out before anything is built.
using ChapaHole = KvConnHole;
struct ChapaLayout {
  double H = 0.0, W = 0.0;
  double g = 0.0;        // plate side edge to a bolt line
  double gColumn = 0.0;  // column centre line to a bolt line
  double y0 = 0.0;       // plate end to the first row
  AcGePoint3d start;     // the plate's constructor point
  double viewAngle = 0.0;
  std::vector<ChapaHole> plateHoles, columnHoles;
};
// P the point on the column face, A the column's direction angle, K the side.
LIGCHAPA18_API ChapaLayout LayoutChapa(const AcGePoint3d& P, double A, int K,
                                       const MemberSectionData& column,
                                       const MemberSectionData& beam, const ChapaParameters& p,
                                       double ab1, double ab2);

LIGCHAPA18_API int InsertChapaConnection();
// Connects the plug-in's counter to a bill of materials: -1 when the user confirmed.
int ConnectToLista();
void ResetChapaLista();

// The plate of the detail as drawn face-on: sizes, the bolt lines' distance g from the side
// edges, the first row's height y0 above the lower edge, and c0, that height when centred.
struct ChapaDetailPlate {
  double H = 0.0, W = 0.0, g = 0.0, y0 = 0.0, c0 = 0.0, af1 = 0.0;
  int rows = 2;
};
LIGCHAPA18_API ChapaDetailPlate ChapaDetailPlateOf(const ChapaParameters& p,
                                                   const MemberSectionData& beam, double ab1,
                                                   double ab2);
// The dimensions of the fabrication drawing at O and of the end view at P0, s the scale.
LIGCHAPA18_API KvConnDimRows ChapaFabricationDims(const AcGePoint3d& O, const ChapaDetailPlate& d,
                                                  double s);
LIGCHAPA18_API KvConnDimRows ChapaEndViewDims(const AcGePoint3d& P0, const ChapaDetailPlate& d,
                                              double s);

// The detail: the fabrication drawing of the plate 3000 to the right of P0, the end view at P0,
// the plan and the elevation copy. Nothing when no dimension style can be found.
LIGCHAPA18_API void DrawChapaDetail(AcGePoint3d P0, MemberSectionData* beam,
                                    MemberSectionData* column, AcDbObjectId plate);
