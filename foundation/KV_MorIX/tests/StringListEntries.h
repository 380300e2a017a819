#pragma once
// The texts of a string list, to compare with an expected vector.
#include <string>
#include <vector>

#include "KV_MorIX/KvString.h"

inline std::vector<std::wstring> entries(const KvStringList& list) {
  std::vector<std::wstring> out;
  for (unsigned long i = 0; i < list.length(); ++i)
    out.emplace_back(static_cast<const wchar_t*>(list[i]));
  return out;
}
