#pragma once
// The beam drawing driver: one beam description turned into the beam's fabrication sheet, and
// what it holds for the drawers of the end connections.
#include <cstddef>

#include "KvObjects18/object/KvObject.h"
#include "Zavu18/ZavuExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePoint3dArray.h"
#include "ge/AcGeVector3d.h"
#include "lisp/AdsLisp.h"

// The sheet while its end connections are drawn.
struct KvFolhaViga {
  resbuf* F = nullptr;       // profile description
  resbuf* G = nullptr;       // beam data sub-list
  KvObject* beam = nullptr;  // the elevation body, open for write
  AcDbObjectId view2;        // null without the second view
  AcDbObjectId secao;        // the beam's dimensioned cross-section, null without it
  int flags = 0;             // bit 0: bill of materials (cleared when none could be connected)
  int kind = 0;
  double H = 0.0;
  double B = 0.0;
  double L = 0.0;
  double f = 1.0;  // axial scale
  AcGeVector3d D;  // end-B displacement ((f - 1) L, 0, 0)
  double g1 = 0.0;
  double g2 = 0.0;
  double e = 0.0;  // cope clearance, 0 when negative
  AcGePoint3d TL, BL, TR, BR;
  bool segundaVista = false;
  AcGePoint3dArray bolts{0, 8};  // bolt summary: (count, diameter, length)
};

// The connection-code modulus (beam data item 0) of the sheet drawn last, which the drawers
// read.
ZAVU18_API int ConnectionModulus();

// Draws the sheet of a description the validator accepted. false, with a message and nothing
// drawn, when the drawing refuses the beam body.
ZAVU18_API bool DrawBeamSheet(resbuf* description);

// One "Bolt" row of the open bill of materials for each entry of the summary, numbered from 1:
// the count, the diameter after the diameter sign, the length, no weights, "L min".
ZAVU18_API void ListaParafusosViga(const AcGePoint3dArray& bolts);

// The type text of the bill-of-materials row and of the profile leader by kind ("I", "U", "[]",
// "]["); empty outside 1 to 9.
ZAVU18_API const wchar_t* TipoPerfilViga(int kind);
// The dimension text of the beam's profile: the description's own texts of H and B for kinds 1
// to 7, every number re-formatted with two decimals for kinds 8 and 9. size counts the
// terminator.
ZAVU18_API void DimensaoPerfilViga(resbuf* profile, int kind, wchar_t* out, size_t size);
