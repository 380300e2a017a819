// The lighter moment connection's fabrication detail.
#include "LigMom1Detail.h"

void DrawMom1Detail(AcGePoint3d, const MemberSectionData*, const MemberSectionData*, AcDbObjectId,
                    AcArray<AcDbObjectId>) {}
