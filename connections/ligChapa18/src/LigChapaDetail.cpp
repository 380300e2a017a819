// The detail drawing of the single-plate connection.
#include "LigChapa.h"

void DrawChapaDetail(AcGePoint3d, MemberSectionData*, MemberSectionData*, AcDbObjectId) {}
