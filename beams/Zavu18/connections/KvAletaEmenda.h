#pragma once
// Connection types 3 and 4: the splice plate between the beam's web and the fin plate, the fin
// plate welded to the supporting beam's web, their sizes, rows and bolt lengths.
#include "Zavu18/ZavuExport.h"
#include "lisp/AdsLisp.h"

// The splice plate of an end sub-list (type 3). Integer counts divide as integers.
struct KvEmenda {
  double t = 0;                // thickness, item 13
  double e0 = 0;               // supporting flange overhang + 5
  double a = 0, b = 0;         // beam-side and fin-side parts of the length
  double W = 0, Hp = 0;        // length and width
  double GA = 0, GB = 0;       // heights the two bolt groups need
  int oA = 0, cA = 0, nA = 0;  // beam side: one column, two columns, bolts
  int oB = 0, cB = 0, nB = 0;  // fin side
  int dA = 0, dB = 0;          // bolt diameters
  double eA = 0, pA = 0, eB = 0, pB = 0;
  bool soldada = false;  // welded to the web, no beam-side bolts
  int filasA() const { return nA / (2 - oA); }
  int filasB() const { return nB / (2 - oB); }
};
ZAVU18_API KvEmenda SplicePlateSizes(resbuf* endList);

// The fin plate of an end sub-list for the connection type (3 or 4); false for another type.
struct KvAleta {
  double Hf = 0, Lf = 0, l0 = 0, t = 0;
  double e = 0, p = 0;
  int n = 0, o = 0, c2 = 0, d = 0;
  int filas() const { return n / (2 - o); }
};
ZAVU18_API bool FinPlateSizes(resbuf* endList, resbuf* beamData, KvAleta& sizes);

// The web term of the bolt lengths: tw, or 2 tw + c for the two folded U; false for the boxes
// and for a kind outside 1 to 9, which have no rule.
ZAVU18_API bool WebBoltTerm(resbuf* profile, int kind, double& m);
// Bolt lengths, each the next multiple of 10 strictly above its sum: through the two splice
// plates and the beam's web (end A), through the two splice plates only (end B), through the
// fin plate and the beam's web without the diameter (type 4).
ZAVU18_API double SpliceBoltLengthA(double t, double d, double m);
ZAVU18_API double SpliceBoltLengthB(double t, double d);
ZAVU18_API double WebBoltLength(double t, double m);
// The fillet size of a plate welded to a web: the smaller of the two thicknesses, truncated.
ZAVU18_API int FinWeldSize(double tws, double t);
