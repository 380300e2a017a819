#pragma once
// What the angle pairs and the cross share: one square cold-formed angle and its listing.
#include "members/KvCantoneiraDobrada.h"

// The centre line of such an angle from the origin (section and view angles 0).
KvGeratriz kvAngleOutline(double aba1, double aba2, double espessura, double raio, double ang_int,
                          double enrig);

// The perimeter of one such angle in the section view.
double kvAnglePerimeter(double aba1, double aba2, double espessura, double raio, double ang_int,
                        double enrig);

// The lines of a built-up angle member's LIST: one angle, then the composite.
void kvListBuiltUpAngles(double aba1, double aba2, double espessura, double raio, double ang_int,
                         double length, double enrig, double gap, double area);
