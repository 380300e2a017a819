#pragma once
// The check a beam description passes before anything is drawn: its shape, the profile kind,
// the divisors, and every item the sheet reads present with its type.
#include "Zavu18/ZavuExport.h"
#include "lisp/AdsLisp.h"

// The longest beam name (the mark) the sheet prints.
constexpr int kvNomeVigaMax = 26;

// True when the description can be drawn; otherwise prints one message naming the list and
// the item refused and answers false.
ZAVU18_API bool ValidateBeamDescription(resbuf* description);
