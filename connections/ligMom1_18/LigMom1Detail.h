#pragma once
// The fabrication detail of the lighter moment connection, drawn beside the model from the
// point the user picked: the end plate, the front view, the plate details and the member
// views. The model is never changed by it.
#include "LigMom1.h"
#include "common/members/KvConnInsertion.h"
#include "ge/AcArray.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

// plates: [0], [1] the stiffeners, then with nervura [2], [3] the reinforcements.
LIGMOM1_18_API void DrawMom1Detail(AcGePoint3d P, const MemberSectionData* beam,
                                   const MemberSectionData* column, AcDbObjectId endPlate,
                                   AcArray<AcDbObjectId> plates);
