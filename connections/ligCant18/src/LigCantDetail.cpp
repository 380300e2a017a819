// The fabrication detail of the angle-cleat connection.
#include "LigCant.h"

void DrawCantDetail(const AcGePoint3d&, const MemberSectionData&, const MemberSectionData&, double,
                    AcDbObjectId) {}
