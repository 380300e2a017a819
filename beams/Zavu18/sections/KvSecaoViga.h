#pragma once
// Cross-sections of the beam and of its supporting member on the sheet: plain, titled as the
// supporting beam, titled and dimensioned as the beam's own section, or mirrored.
#include "Zavu18/ZavuExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "lisp/AdsLisp.h"

enum KvModoSecao : int {
  kSecaoSimples = 0,
  kSecaoApoio = 1,      // "VIGA DE APOIO"
  kSecaoCotada = 2,     // the beam's section with title, dimensions and web weld
  kSecaoEspelhada = 3,  // mirrored about the vertical through the insertion point
};

// The section of the profile description for the profile kind (1 to 9); id gets the section
// (null for a kind outside 1 to 9, which draws at most the title).
ZAVU18_API void DrawBeamSection(AcGePoint3d P, resbuf* profile, AcDbObjectId& id, int kind,
                                resbuf* beamData, int mode);
// A welded I of height H, flange width B and thicknesses tf and tw; mode 3 draws it plain.
ZAVU18_API void DrawWeldedISection(AcGePoint3d P, double H, double B, double tf, double tw,
                                   AcDbObjectId& id, int mode);
