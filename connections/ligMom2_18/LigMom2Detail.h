#pragma once
// The fabrication detail of the moment connection, drawn beside the model after an insertion:
// the end plate flat with its holes, axes, indicator, label and dimensions; the front view;
// the reinforcement and stiffener plates; the plan view and the elevation of the members.
// The sizes, hole points and dimension tables are worked out here as data before anything is
// drawn, so that the tests can compare them with the drawing's rules.
#include <vector>

#include "LigMom2.h"
#include "common/members/KvConnDimRows.h"
#include "common/members/KvConnInsertion.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

// The sizes of one detail: the plate, its bolt pattern from the plate's lower left corner
// (columns c across the width, rows r up the height) and where the groups stand.
struct Mom2DetailSizes {
  double s = 1.0;    // the dimension scale
  double H = 0.0;    // plate height
  double W = 0.0;    // plate width
  AcGePoint3d P;     // the picked point: the front view's lower left corner
  AcGePoint3d O1;    // the fabrication detail's lower left corner
  AcGePoint3d Q;     // the front view's centre, where the beam section stands
  double c[4] = {};  // c1 .. c4
  double r[4] = {};  // r1 .. r4 (r2 and r3 the first inner rows)
  int n = 1;         // inner row steps
  double ab1 = 0.0, af1 = 0.0, af3 = 0.0;
};
LIGMOM2_18_API Mom2DetailSizes Mom2DetailSizesFor(const AcGePoint3d& P,
                                                  const MemberSectionData& beam,
                                                  const Mom2Parameters& p, double s);

// The hole points of the fabrication plate as (u, v) offsets, in drilling order: 12 + 4 n.
LIGMOM2_18_API std::vector<AcGePoint2d> Mom2PlateHoles(const Mom2DetailSizes& d);

// The dimension tables of the fabrication detail (at O1) and of the front view (at P).
LIGMOM2_18_API KvConnDimRows Mom2FabricationDims(const Mom2DetailSizes& d);
LIGMOM2_18_API KvConnDimRows Mom2FrontViewDims(const Mom2DetailSizes& d,
                                               const MemberSectionData& beam);

// The reinforcement and stiffener plates of the detail, to the right of the fabrication one.
struct Mom2PlateDetails {
  bool reinforcement = false;  // drawn only with nervura
  double L = 0.0;              // plate length: the column flange outstand
  double hF = 0.0;             // reinforcement height
  double hR = 0.0;             // stiffener height
  double bh = 0.0;             // inner bolt line on the reinforcement, from its start
  AcGePoint3d F0, R0;          // lower left corners
};
LIGMOM2_18_API Mom2PlateDetails Mom2PlateDetailsFor(const Mom2DetailSizes& d,
                                                    const MemberSectionData& beam,
                                                    const MemberSectionData& column,
                                                    const Mom2Parameters& p);
// The reinforcement's hole points as (u, v) offsets from F0, in drilling order.
LIGMOM2_18_API std::vector<AcGePoint2d> Mom2ReinforcementHoles(const Mom2PlateDetails& pd,
                                                               const Mom2Parameters& p);
LIGMOM2_18_API KvConnDimRows Mom2ReinforcementDims(const Mom2DetailSizes& d,
                                                   const Mom2PlateDetails& pd,
                                                   const Mom2Parameters& p);
LIGMOM2_18_API KvConnDimRows Mom2StiffenerDims(const Mom2DetailSizes& d,
                                               const Mom2PlateDetails& pd);

// The whole detail at the picked point P, with the connection's parameters and the plug-in's
// dimension style. ids: [0] and [1] the stiffeners, [2] and [3] the reinforcements when
// there are any. Nothing is drawn when the drawing has neither the configured style nor
// "ISO-25". The model's members are only read and copied: the detail never changes them.
LIGMOM2_18_API void DrawMom2Detail(AcGePoint3d P, MemberSectionData* beam,
                                   MemberSectionData* column, AcDbObjectId endPlate,
                                   AcArray<AcDbObjectId> ids);

// The member views of the detail (the column stub behind the front view, the plan view and
// the elevation), drawn around the front view's centre Q.
void DrawMom2MemberViews(const Mom2DetailSizes& d, const MemberSectionData& beam,
                         const MemberSectionData& column, const AcDbObjectId& endPlate,
                         const AcArray<AcDbObjectId>& ids);
