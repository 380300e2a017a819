#pragma once
// Lengths and counts as the texts the plug-ins write into dimensions, labels, lists and
// dialogs, and the horizontal placing of a text in a field.
#include <cstddef>

#include "KvObjects18/KvObjectsExport.h"

class AcGiTextStyle;

// The three forms share one buffer of 128 characters: each call overwrites it and answers
// a pointer to it, so a caller that needs two results at once copies the first one.
// A whole number is written without decimals, any other with 2; 0 gives the empty text.
KVOBJECTS18_API wchar_t* FormatInString(double x);
KVOBJECTS18_API wchar_t* FormatInString(double* x);  // null: the empty text
KVOBJECTS18_API wchar_t* FormatInString(int n);

// The longest text FormatInInches writes, terminator included.
constexpr std::size_t kvInchTextSize = 32;

// A length in millimetres as inches rounded to the nearest 1/32, the fraction in lowest
// terms ("1 1/2", "1/4", "3"), with a leading "-" for a negative length and the inch mark
// when mark is non-zero. Lengths beyond 10^15 inches, and values that are not numbers,
// give the empty text. out holds at least kvInchTextSize characters; the sized form writes
// at most size characters, terminator included.
KVOBJECTS18_API void FormatInInches(double mm, wchar_t* out, int mark);
KVOBJECTS18_API void FormatInInches(double mm, wchar_t* out, int mark, std::size_t size);

// whole + num / den, in the unit of the input; a zero denominator gives the whole part.
KVOBJECTS18_API double InchToMM(int whole, int num, int den);

// The offset from the left of a field at which the text starts when centred.
KVOBJECTS18_API double CenterTextHor(AcGiTextStyle* style, wchar_t* text, double& width);
KVOBJECTS18_API double CenterTextHor(AcGiTextStyle* style, wchar_t* text, int width);
// The width of one "X": the margin kept at the left of a field.
KVOBJECTS18_API double LeftTextHor(AcGiTextStyle* style);
// The offset at which the text starts when right-aligned with a margin of one "X".
KVOBJECTS18_API double RigthTextHor(AcGiTextStyle* style, const wchar_t* text, double& width);
KVOBJECTS18_API double RigthTextHor(AcGiTextStyle* style, const wchar_t* text, int width);
