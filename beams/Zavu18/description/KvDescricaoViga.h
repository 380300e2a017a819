#pragma once
#include <string>
// Typed readers over the beam description list: each finds item n with rbNthItem only after
// rbCountItems has shown the list has it, so no reader runs on into the enclosing list, and
// answers false when the item is missing or of another type.
#include <vector>

#include "Zavu18/ZavuExport.h"
#include "ge/AcGePoint3d.h"
#include "lisp/AdsLisp.h"

// Item n of a list that starts with its list-begin marker; null when the list has no item n.
ZAVU18_API resbuf* ItemViga(resbuf* list, int n);

// A real (an integer in its place is refused).
ZAVU18_API bool LerReal(resbuf* list, int n, double& value);
// A 16-bit integer.
ZAVU18_API bool LerInteiro(resbuf* list, int n, int& value);
// A text; value points into the list.
ZAVU18_API bool LerTexto(resbuf* list, int n, const wchar_t*& value);
// The text of item n, empty when it is not a text.
ZAVU18_API std::wstring TextoDoItem(resbuf* list, int n);
// A text converted as the platform converts: blanks skipped, the longest number prefix, 0 for
// none.
ZAVU18_API bool LerTextoReal(resbuf* list, int n, double& value);
ZAVU18_API bool LerTextoInteiro(resbuf* list, int n, int& value);
// A point (2D or 3D point, all three coordinates), or a nested list of two or three reals.
ZAVU18_API bool LerPonto(resbuf* list, int n, AcGePoint3d& value);
// A nested list: its list-begin marker; nil (an empty list as AutoLISP passes it) gives null.
ZAVU18_API bool LerLista(resbuf* list, int n, resbuf*& value);
// A list of reals: a nested list of reals, nil for none, or a point, as AutoLISP passes a list of
// two or three reals.
ZAVU18_API bool LerReais(resbuf* list, int n, std::vector<double>& values);

// The same without the check, for the drawers that run after the validator: 0 when missing.
ZAVU18_API double TextoReal(resbuf* list, int n);
ZAVU18_API int TextoInteiro(resbuf* list, int n);
ZAVU18_API double Real(resbuf* list, int n);
ZAVU18_API int Inteiro(resbuf* list, int n);
// A nested list, or null.
ZAVU18_API resbuf* Lista(resbuf* list, int n);
