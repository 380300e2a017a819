#pragma once
// The lines drawn for each bar and the bars with hole symbols, found in one pass over the
// drawing, so that a list run does not search the whole drawing once per bar.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/core.h"

struct IndiceBarras {
  std::map<std::wstring, std::vector<std::pair<Adesk::LongPtr, Adesk::LongPtr>>> linhas;
  std::set<std::wstring> comFuros;

  void Monta();
};

// ComprimentoBarra with the lines of a bar drawn as lines taken from the index.
double ComprimentoBarra(ads_name ent, const IndiceBarras& indice);
