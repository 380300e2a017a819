#pragma once
// Routines that the structure and profile plug-ins each used to carry a copy of: the last
// point, DCL list tiles over arrays ended by "NEOGDLEND", the key of a bar role's button and
// aligned dimensions in a named style.
#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "dcl/AdsDcl.h"
#include "ge/AcGePoint3d.h"
#include "shared/KvCotas.h"

constexpr const wchar_t* kvListaFim = L"NEOGDLEND";
// FillDclListTile's answer when none of the first 1000 entries is the end marker.
constexpr int kvListaSemFim = 301;

// LASTPOINT = p.
void SetLastPoint(const ads_point p);
// A new list on the tile with the entries before the end marker (compared case-blind); the
// start's result, or 301 without a marker (nothing is filled).
int FillDclListTile(ads_hdlg dialog, const wchar_t* key, wchar_t** items);
// The key of the button of bar role 0-9 in the bar-type dialogs; "" for a role without a
// button or outside 0-9.
const wchar_t* GetTipoBarraKey(int tipo);
// An aligned dimension from (x1,y1,z1) to (x2,y2,z2) with its line through (xd,yd,zd), in the
// style named (null: current) and with the text given (null: measured), appended to the
// current space; id is null and the dimension deleted when the drawing refuses it.
Acad::ErrorStatus AddAlignedDim(double x1, double y1, double z1, double x2, double y2, double z2,
                                double xd, double yd, double zd, AcDbObjectId& id,
                                const wchar_t* style, const wchar_t* text);
