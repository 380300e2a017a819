#pragma once
// Where the moment connection's plates and holes go, worked out from the connection point,
// the column angle, the side and the two members' records before anything is built.
#include <vector>

#include "LigMom2.h"
#include "common/members/KvConnInsertion.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"

using Mom2Hole = KvConnHole;

// A plate in section view: its constructor's arguments and its holes.
struct Mom2Plate {
  AcGePoint3d start;
  double largura = 0.0, espessura = 0.0, length = 0.0, viewAngle = 0.0;
  std::vector<Mom2Hole> holes;
};

struct Mom2Layout {
  double H = 0.0;  // plate height
  Mom2Plate endPlate;
  std::vector<Mom2Plate> reinforcements;  // none without nervura
  Mom2Plate stiffeners[2];
  AcGePoint3d stiffenerAnchor;
  // The holes through the column: at base + (x, 0, z), all in one direction.
  std::vector<Mom2Hole> columnHoles;
};

// The bolt pattern from the plate's centre: (across the beam flange, along the column).
LIGMOM2_18_API std::vector<AcGeVector2d> Mom2BoltPattern(const Mom2Parameters& p, double H,
                                                         double beamTf);
LIGMOM2_18_API Mom2Layout LayoutMom2(const AcGePoint3d& P, double A, int K,
                                     const MemberSectionData& column, const MemberSectionData& beam,
                                     const Mom2Parameters& p);
using Mom2BeamFit = KvConnBeamFit;
// The common beam fit (KvConnFitBeam), kept under the plug-in's name.
LIGMOM2_18_API Mom2BeamFit FitMom2Beam(const AcGePoint3d& P, int K, int automatic, double e,
                                       const MemberSectionData& column,
                                       const MemberSectionData& beam);

// The mark end points of the three rows (end plate, stiffeners, reinforcements).
LIGMOM2_18_API AcGePoint3d Mom2MarkEnd(int row, int K, const AcGePoint3d& anchor, double S);
