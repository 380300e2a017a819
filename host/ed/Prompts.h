#pragma once
// Prompts for points, distances, angles, numbers, keywords and texts, answered by the scripted
// user. Each answers RTNORM with a value, RTNONE for Enter, RTKWORD for a keyword (read it with
// acedGetInput), RTCAN for Esc or when the script has no more answers, RTERROR for a bad
// call. A wrong answer is told as the platform tells it and the prompt is asked again with the
// next answer. Points are in the current UCS.
#include <cstddef>

#include "core/core.h"
#include "ed/EdExport.h"

// Input control bits of acedInitGet.
constexpr int RSG_NONULL = 0x0001;  // Enter is refused
constexpr int RSG_NOZERO = 0x0002;
constexpr int RSG_NONEG = 0x0004;
constexpr int RSG_NOLIM = 0x0008;  // no drawing limits check
constexpr int RSG_GETZ = 0x0010;
constexpr int RSG_DASH = 0x0020;   // dashed rubber band
constexpr int RSG_2D = 0x0040;     // distances in the XY plane
constexpr int RSG_OTHER = 0x0080;  // any text is taken as a keyword
constexpr int RSG_DDISTFIRST = 0x0100;
constexpr int RSG_TRACKUCS = 0x0200;
constexpr int RSG_NOORTHOZ = 0x0400;
constexpr int RSG_NOOSNAP = 0x0800;

// Control bits and keywords for the next prompt only. Keywords are separated by blanks; a
// keyword's capitals are its abbreviation, or "KEYWORD,ABBR" gives it; a lone "_" (after a blank
// or a comma) starts the global names, matched to the local ones by position ("Sim Não _ Yes No",
// "Yes No,_ Y N"). RTNORM.
KVED_API int acedInitGet(int val, const ACHAR* kwl);

KVED_API int acedGetPoint(const ads_point pt, const ACHAR* prompt, ads_point result);
// The base point is required (RTERROR without it).
KVED_API int acedGetCorner(const ads_point pt, const ACHAR* prompt, ads_point result);
// A number, or a point whose distance from the base (asked for when there is none) is taken.
KVED_API int acedGetDist(const ads_point pt, const ACHAR* prompt, ads_real* result);
// Radians: a number in degrees, or the angle from the base to a point; measured from ANGBASE.
KVED_API int acedGetAngle(const ads_point pt, const ACHAR* prompt, ads_real* result);
// As acedGetAngle, measured from the X axis.
KVED_API int acedGetOrient(const ads_point pt, const ACHAR* prompt, ads_real* result);
// -32768 .. 32767.
KVED_API int acedGetInt(const ACHAR* prompt, int* result);
KVED_API int acedGetReal(const ACHAR* prompt, ads_real* result);
// cronly 0: the answer ends at a blank (the rest of the line is the next answer); else the
// whole line. RTINPUTTRUNCATED when it does not fit (result holds what fits). The form without
// a length takes a buffer of 133 characters.
KVED_API int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufLen);
KVED_API int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result);
// RTNORM with the keyword (its global name when the list has global names).
KVED_API int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufLen);
KVED_API int acedGetKword(const ACHAR* prompt, ACHAR* result);
// The keyword (or, with RSG_OTHER, the text) of the last RTKWORD answer; RTERROR when there is
// none.
KVED_API int acedGetInput(ACHAR* str, size_t bufLen);
KVED_API int acedGetInput(ACHAR* str);
// One input event, as the scripted user gives it: a typed line is the key of its first
// character (type 2, RTSHORT; Enter is 13), {pick P} a point picked (type 3, RT3DPOINT in the
// current UCS), {rclick P} the right button (type 25, RT3DPOINT). RTCAN for Esc or when the
// script has no more input; RTERROR without a type or result. track asks for pointer motion,
// which a script never makes.
KVED_API int acedGrRead(int track, int* type, resbuf* result);
// Writes the text to the command line. RTNORM.
KVED_API int acedPrompt(const ACHAR* str);
