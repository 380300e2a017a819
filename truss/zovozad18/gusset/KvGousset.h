#pragma once
// Gusset plates at a truss node drawn from the line form of its bars, and the covering plate
// drawn from outline polylines for AutoLISP callers.
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

// "c:autogousset": trims the selected bars of one node back to clear each other and draws the
// plate outline. RTNORM, or RTERROR when the node cannot be listed, oriented or drawn.
ZOVOZAD18_API int AutoGousset(resbuf* args);

// "VirorizDesenhaChapa" (selection set, thickness, margin, dimension style): the plate that
// covers the polylines and circle centres with the margin, its two dimensions with a style
// name; the selection of the new entities goes back to AutoLISP, or nil for wrong arguments.
ZOVOZAD18_API int VirorizDesenhaChapa(resbuf* args);
// The dimension scale of the named style (the database's when the style cannot be opened),
// 1.0 for 0.
ZOVOZAD18_API double EscalaCotaEstilo(const wchar_t* style);
// An aligned dimension in the current space with the named style (the current one for null).
ZOVOZAD18_API Acad::ErrorStatus AddAlignedDim(double x1, double y1, double z1, double x2, double y2,
                                              double z2, double xd, double yd, double zd,
                                              AcDbObjectId& id, const wchar_t* style,
                                              const wchar_t* text);

// The length by which the profile lines of a bar are held back per pass. A retraction gives up
// when a line would become shorter than one pass: such a bar can never be cleared.
constexpr double PassoRecuo = 1.0;

// 1 for a LINE carrying a bar record of its own (no handle item), else 0.
ZOVOZAD18_API int IsBarra(ads_name ent);

// The working list of one node: its bars in selection order, each with its profile lines.
struct BarraDoNo {
  ads_name ent;
  int externa;  // -1 for an outermost profile line
  BarraDoNo* next;
  BarraDoNo* linhas;
};
extern ZOVOZAD18_API BarraDoNo* ListaBarrasNo;
// 1, or 0 when an entry cannot be allocated.
ZOVOZAD18_API int MontaListaBarrasNo(ads_name ss);
ZOVOZAD18_API void LiberaListaBarrasNo();
// Non-zero when every bar and line starts at the node and the outer lines are flagged.
ZOVOZAD18_API int OrientaBarrasNo();
// Holds the bar back until its line starts 10 clear of the crossing line, at right angles to it.
ZOVOZAD18_API void RecuaParaFolga(BarraDoNo* linha, BarraDoNo* cruzada, BarraDoNo* barra);
// Holds the bar back pass by pass until its outer lines cross no other bar's profile lines:
// false, with the bar's lines as they were, when a line would become shorter than a pass.
ZOVOZAD18_API bool RecuaAteLivrar(BarraDoNo* barra);

// The two outermost parallel lines of a bar drawn as lines: the pair whose crossings with the
// perpendicular at the first's start lie farthest apart. Both names zero when none is found.
ZOVOZAD18_API void GetExtremeLines(ads_name ss, ads_name first, ads_name second);

// Swaps the two ends of a line in one change, so that its undo is one step too.
ZOVOZAD18_API void InverteLinha(const ads_name ent);
