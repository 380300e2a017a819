#pragma once
// Rows and group names as the list tests build them.
#include "KV__MaterialList18/Linha.h"

// A row of q pieces of the item at a unit weight (the total is q times it) and an area.
inline Linha row(const wchar_t* item, int q = 1, double unit = 0, double area = 0) {
  return Linha(item, q, nullptr, nullptr, nullptr, 0, unit, q * unit, area, nullptr);
}

// The list calls take a group's name as a writable text they only read.
inline wchar_t* name(const wchar_t* text) { return const_cast<wchar_t*>(text); }
