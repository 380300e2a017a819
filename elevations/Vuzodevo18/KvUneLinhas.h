#pragma once
// Joining two collinear lines of a single-line elevation (plain lines in place, equal bars
// redrawn as one) and breaking a plain line at a point.
#include "lisp/AdsLisp.h"

// -1 when both ends of q are seen from p's start in p's direction (or the opposite), else 0.
int LinhasColineares(const ads_name p, const ads_name q);
// -1 when the two bars have the same kind and dim[0..3]; p's record stays in BarraAtual.
int BarrasIguais(const ads_name p, const ads_name q);
// Of the four end pairs of two lines, the two ends farthest apart (the first pair on ties).
void GetFarthestEndPoints(const ads_name p, const ads_name q, ads_point a, ads_point b);

int JoinLines(resbuf* args);
int BreakLines(resbuf* args);
