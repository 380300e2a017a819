// libFuzzer target for the AutoMetal report reader: any bytes must read without a crash or a
// hang, the tables read never outnumber the report's lines, and every section line splits
// into tokens its own characters could hold and fills a bar record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "zovozad18/import/KvAutoMetalLeitor.h"
#include "zovozad18/import/KvCypeLeitor.h"
#include "zovozad18/import/KvSeriesImportacao.h"

// The parameters live beside their dialog in the module; the readers only need the data.
ParametrosImportacaoDados ParametrosImportacao;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ParametrosImportacao = ParametrosImportacaoDados{};
  const std::vector<std::wstring> linhas = LinhasRelatorio(data, size);
  ListaNosModelo nos;
  ListaBarrasModelo barras;
  std::vector<std::wstring> secoes;
  LeRelatorioAutoMetal(linhas, nos, barras, secoes);
  if (static_cast<std::size_t>(barras.GetCount()) + secoes.size() > linhas.size()) std::abort();
  AutoMetalSeries series;
  tagKV_GBARRA barra;
  std::memset(static_cast<void*>(&barra), 0, sizeof barra);
  WStrList tokens;
  for (std::size_t k = 0; k < secoes.size(); ++k) {
    tokens.Clear();
    SeparaPerfilAutoMetal(secoes[k].c_str(), tokens);
    std::size_t total = 0;
    for (int i = 0; i < tokens.GetCount(); ++i) total += std::wcslen(tokens.GetAt(i));
    if (tokens.GetCount() == 0 || total > secoes[k].size()) std::abort();
    series.BarraFromTokens(static_cast<int>(k % 38), tokens, barra);
  }
  return 0;
}
