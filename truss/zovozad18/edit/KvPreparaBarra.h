#pragma once
// Fitting bar ends to each other: a face aligned with a base face, ends set back from reference
// faces by the clearance between bars, one end cut along a face; and the trimming and closing
// of a bar drawn as lines that these share.
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"
#include "ge/AcGePoint3d.h"

// "c:alinha": moves bars sideways until a face lies on the line of a base face. RTNORM.
ZOVOZAD18_API int Alinha(resbuf* args);
// "c:extendface": sets the ends of the picked bars back from the reference faces. RTNORM.
ZOVOZAD18_API int ExtendFace(resbuf* args);
// "c:extendchanfer" (none; a mode 0 to 3; or bar, reference and optionally a point): cuts one
// bar end along a reference face. RTNORM.
ZOVOZAD18_API int ExtendChanfer(resbuf* args);

// Trims or extends each LINE of the set to the unbounded line through p and q: the end nearer
// the crossing moves onto it, as long as the crossing lies closer to that end than the line is
// long. Lines parallel to the cut are left alone.
ZOVOZAD18_API void CortaLinhasBarra(const AcGePoint3d& p, const AcGePoint3d& q, ads_name lines);
// Erases the closing lines of the bar the outline lines belong to and draws two new ones
// between its outermost lines, pairing the ends so that they do not cross.
ZOVOZAD18_API void DesenhaFechaBarra(ads_name lines);
