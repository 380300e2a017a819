#pragma once
// What the two dimensionings of a bar share: one aligned dimension of the old dimensioning
// mode, the side of the dimensions and the dimension scale.
#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

namespace cotas {

// One aligned dimension; without a line point the user places it. False when cancelled.
bool Cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d* linha,
          const wchar_t* sub = L"ALIGNED");
// The given side point, else asked until a point is given; false when cancelled.
bool LadoDasCotas(const AcGePoint3d* dado, AcGePoint3d& lado);
// The drawing's dimension scale, 1 without one.
double EscalaCotas();
// The unit direction from F0 across the face toward the side point (zero on the face line).
AcGeVector3d DirecaoLado(const AcGePoint3d& f0, const AcGePoint3d& f1, const AcGePoint3d& lado);
// The member's face of the marker when it is a straight edge along the axis; abriu tells
// whether the member could be opened.
bool FaceMembro(const AcDbObjectId& id, int marcador, AcGePoint3d& f0, AcGePoint3d& f1,
                bool& abriu);

}  // namespace cotas
