#pragma once
// The angle-cleat connection: two angles on the beam web bolted to the column and, on request,
// to the beam. Its dialog texts, the built-in angle table, the connection parameters, the main
// routine with its settings file cant.cfg, and the insertion. Exported for the plug-in's tests.
#include <string>
#include <vector>

#include "core/Export.h"
#include "core/core.h"
#include "dcl/AdsDcl.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

#define LIGCANT18_API KV_DLL_EXPORT

struct MemberSectionData;

// One row of the inch angle table: equal legs.
struct CantAngleSize {
  const ACHAR* text;  // as canton.lst lists it
  double leg;         // a = b (mm)
  double t;           // thickness (mm)
  double kgMetro;
};
constexpr int kCantAngleCount = 11;
LIGCANT18_API extern const CantAngleSize kCantAngles[kCantAngleCount];

// What the main dialog's checks accepted, read by the insertion and the detail.
struct CantParameters {
  int rows = 0;             // hole rows along each angle: bolts / 2
  double diametro = 0.0;    // hole diameter: bolt diameter + clearance
  double ab = 0.0;          // angle end to the nearest row
  double af = 0.0;          // row spacing
  int dobrada = 0;          // 1 folded, 0 rolled
  int tabela = 1;           // 1 a table size, 0 the user's
  double a = 0.0, b = 0.0;  // legs: on the column, on the beam web
  double t = 0.0;
  double kgMetro = 0.0;     // table sizes
  ACHAR perfil[100] = L"";  // the table size's text
};
LIGCANT18_API CantParameters& CantParams();
// 1 when the angles are also bolted to the beam web.
LIGCANT18_API int& CantBeamBolting();
LIGCANT18_API int CantGenerateList();
LIGCANT18_API int CantListQuantity();

// The dialog texts, in the last-values file's line order; the bolting flag is line 11.
constexpr int kCantTextCount = 10;
constexpr int kCantTextSize = 10;
LIGCANT18_API extern const ACHAR* const kCantTiles[kCantTextCount];
LIGCANT18_API ACHAR* CantText(int i);

// "%RUVADID2010%\Zozaze\" as the last start of the main routine built it.
LIGCANT18_API const ACHAR* CantPrefix();
LIGCANT18_API int RunCantConnection();
void ReadCantTiles(ads_hdlg dialog);
void SetCantTiles(ads_hdlg dialog);
LIGCANT18_API int ValidateCantDialog(ads_hdlg dialog);
void ProposeCantDistances(ads_hdlg dialog);
void FillCantonList(ads_hdlg dialog);
void ShowCantSlides(ads_hdlg dialog);
void SaveCantLastValues(ads_hdlg dialog);
int LoadCantLastValues(ads_hdlg dialog);
// The entries of canton.lst as the size list shows them (a blank for the line feed).
LIGCANT18_API std::vector<std::wstring> ReadCantonList();

// cant.cfg: f1, f2, Ab, Af, the centred flag (with 0 the upper hole distance follows), folga,
// the current-style flag (with 0 the style name follows), the insertion reference. Every
// reader first rebuilds a missing file from apoios.cfg.
struct CantCfg {
  std::wstring f1 = L"5", f2 = L"5", ab = L"2", af = L"2";
  int centred = 1;
  std::wstring upper;
  std::wstring folga = L"2";
  std::wstring current = L"1";
  std::wstring style;
  std::wstring reference = L"pieixo";
};
LIGCANT18_API CantCfg ReadCantCfg();
LIGCANT18_API bool WriteCantCfg(const CantCfg& cfg);
LIGCANT18_API void WriteCantDefaultCfg();
LIGCANT18_API double ReadCantFolga();
// 0 with the style name, 1 with "DIMSTYLE" for the drawing's current settings.
LIGCANT18_API int ReadCantDimStyle(ACHAR* name, int size);
// 1 "pieixo", 2 "pisup", 3 "piinf"; any other text is taken as the beam axis (1).
LIGCANT18_API int ReadCantInsertReference();
LIGCANT18_API void ReadCantF1F2(double& f1, double& f2);
// -1 for a hole group centred on the beam, else the upper hole distance.
LIGCANT18_API double ReadCantUpperHoleDistance();
void RunCantConfigDialog();

// The insertion: 0 shows the dialog again, 1 ends the run.
LIGCANT18_API int InsertCantConnection();
// Connects the plug-in's counter to a bill of materials: -1 when the user confirmed.
int ConnectToLista();
void ResetCantLista();

// The detail drawing at D.
LIGCANT18_API void DrawCantDetail(const AcGePoint3d& D, const MemberSectionData& beam,
                                  const MemberSectionData& column, double offset,
                                  AcDbObjectId angle);
