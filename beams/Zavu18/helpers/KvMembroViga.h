#pragma once
// The member of one profile kind of the beam sheet, built the same way for the elevation, the
// view from below and the cross-sections.
#include "KvObjects18/object/KvObject.h"
#include "Zavu18/ZavuExport.h"
#include "ge/AcGePoint3d.h"
#include "lisp/AdsLisp.h"

// Sizes of the beam's section as the profile description gives them; lip counts only for the
// lipped kinds 4 and 6.
struct KvSecaoPerfil {
  double H = 0.0;
  double B = 0.0;
  double tf = 0.0;
  double t = 0.0;
  double c = 0.0;    // gap between the two folded channels of kinds 3 to 6
  double lip = 0.0;  // lip of kinds 4 and 6
};

// H, B, tf, t, the gap and the lip: profile items 2 to 5, 20 and 21, texts read as reals.
ZAVU18_API KvSecaoPerfil SecaoDoPerfil(resbuf* profile, int kind);

// A new member of the kind (1 to 9) at P, not yet in the drawing; null for any other kind.
// sectionAngle turns the channels of kinds 2 and 7 only, as the sheet turns them.
ZAVU18_API KvObject* MakeBeamMember(int kind, AcGePoint3d P, KvObject::KvVistas view,
                                    const KvSecaoPerfil& s, double length, double sectionAngle,
                                    double viewAngle);
