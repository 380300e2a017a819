#pragma once
// The beam plug-in's AutoLISP entry and the list measure its drawers bound their loops with.
#include "Zavu18/ZavuExport.h"
#include "lisp/AdsLisp.h"

// Items of a list that starts with its list-begin marker, a nested list counting as one; 0
// when the chain does not start with a list-begin marker.
ZAVU18_API int rbCountItems(const resbuf* list);

int DefineLispFunctions();
int InvokeLispFunction();
