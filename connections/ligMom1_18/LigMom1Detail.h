#pragma once
// The fabrication detail of the lighter moment connection, drawn beside the model from the
// point the user picked: the end plate, the front view, the plate details and the member
// views. The model is never changed by it.
#include <vector>

#include "LigMom1.h"
#include "common/members/KvConnDimRows.h"
#include "common/members/KvConnInsertion.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// The sizes of the detail, from the connection values, the two members and the annotation
// scale S. Rows are measured from the plate's lower edge, bolt lines from its left edge.
struct Mom1DetailSizes {
  double S = 1.0;
  double ab1 = 0.0, af1 = 0.0;
  double altura = 0.0, tf = 0.0, mesa = 0.0;  // the beam's
  double H = 0.0, B = 0.0;                    // end plate
  double xL = 0.0, xR = 0.0;                  // bolt lines
  std::vector<double> L, U;   // the inner rows below and above the beam's centre, outwards in
  double G = 0.0;             // spacing of the plate details
  double w = 0.0;             // width of the stiffeners and reinforcements
  double hr = 0.0, zh = 0.0;  // reinforcement height and its holes' position across it
  double hn = 0.0;            // stiffener height
  AcGeVector3d reinforcementAt, stiffenerAt;  // their details' lower-left corners from O
};
LIGMOM1_18_API Mom1DetailSizes Mom1DetailSizesFor(const Mom1Parameters& p,
                                                  const MemberSectionData& beam,
                                                  const MemberSectionData& column, double S);

// The dimension tables: of the end plate's detail at O, of the front view at P (with the
// beam's flanges), of the reinforcement at R and of the stiffener at N.
LIGMOM1_18_API KvConnDimRows Mom1PlateDimRows(const Mom1DetailSizes& d, const AcGePoint3d& O);
LIGMOM1_18_API KvConnDimRows Mom1FrontDimRows(const Mom1DetailSizes& d, const AcGePoint3d& P);
LIGMOM1_18_API KvConnDimRows Mom1ReinforcementDimRows(const Mom1DetailSizes& d,
                                                      const AcGePoint3d& R);
LIGMOM1_18_API KvConnDimRows Mom1StiffenerDimRows(const Mom1DetailSizes& d, const AcGePoint3d& N);

// The turn of the end plate in the plan view, from the beam's bar-axis start less the plate's
// with its x dropped: pi/2 when it points up or is zero, 3 pi/2 when down.
LIGMOM1_18_API double Mom1PlanPlateAngle(const AcGeVector3d& u);

// plates: [0], [1] the stiffeners, then with nervura [2], [3] the reinforcements.
LIGMOM1_18_API void DrawMom1Detail(AcGePoint3d P, const MemberSectionData* beam,
                                   const MemberSectionData* column, AcDbObjectId endPlate,
                                   AcArray<AcDbObjectId> plates);
