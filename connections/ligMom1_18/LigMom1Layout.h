#pragma once
// Where the lighter moment connection's plates and holes go, worked out from the connection
// point, the column angle, the side and the two members' records before anything is built.
#include <vector>

#include "LigMom1.h"
#include "common/members/KvConnInsertion.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

using Mom1Hole = KvConnHole;

// A plate in section view: its constructor's arguments and its holes.
struct Mom1Plate {
  AcGePoint3d start;
  double largura = 0.0, espessura = 0.0, length = 0.0, viewAngle = 0.0;
  std::vector<Mom1Hole> holes;
};

struct Mom1Layout {
  double H = 0.0, W = 0.0;  // end-plate height and width
  Mom1Plate endPlate;
  std::vector<Mom1Plate> reinforcements;  // none without nervura
  Mom1Plate stiffeners[2];
  AcGePoint3d stiffenerAnchor;
  // The holes through the column: at base + (x, 0, z), all in one direction.
  std::vector<Mom1Hole> columnHoles;
};

// The end plate's bolts as (bolt line across the plate from its side, row along the column
// from its lower edge), in drilling order: the outer rows, then the inner rows pair by pair.
LIGMOM1_18_API std::vector<AcGeVector2d> Mom1PlateBolts(const Mom1Parameters& p, double H, double W,
                                                        double beamTf);
LIGMOM1_18_API Mom1Layout LayoutMom1(const AcGePoint3d& P, double A, int K,
                                     const MemberSectionData& column, const MemberSectionData& beam,
                                     const Mom1Parameters& p);

using Mom1BeamFit = KvConnBeamFit;
// The common beam fit (KvConnFitBeam), kept under the plug-in's name.
LIGMOM1_18_API Mom1BeamFit FitMom1Beam(const AcGePoint3d& P, int K, int automatic, double e,
                                       const MemberSectionData& column,
                                       const MemberSectionData& beam);

// The mark end points of the three rows (end plate, stiffeners, reinforcements).
LIGMOM1_18_API AcGePoint3d Mom1MarkEnd(int row, int K, const AcGePoint3d& anchor, double S);
