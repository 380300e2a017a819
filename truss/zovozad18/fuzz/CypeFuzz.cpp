// libFuzzer target for the CYPE report and profile-table readers. The input is a report, a line
// "|@|" and a profile table. Any bytes must read without a crash or a hang; the bars read never
// outnumber the report's lines, the guess is always a plane and a known unit, and the table
// read once finds for each bar the line a scan from its top finds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "zovozad18/import/KvCypeLeitor.h"
#include "zovozad18/import/KvSeriesImportacao.h"

// The parameters live beside their dialog in the module; the readers only need the data.
ParametrosImportacaoDados ParametrosImportacao;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t corte = bytes.find("\n|@|");
  const std::string relatorio = bytes.substr(0, corte);
  const std::string tabela =
      corte == std::string::npos ? std::string() : bytes.substr(corte + std::strlen("\n|@|"));
  const auto* r = reinterpret_cast<const unsigned char*>(relatorio.data());
  const auto* t = reinterpret_cast<const unsigned char*>(tabela.data());

  ParametrosImportacao = ParametrosImportacaoDados{};
  ParametrosImportacao.fatorUnidade = 1;
  const std::vector<std::wstring> linhas = LinhasRelatorio(r, relatorio.size());
  ListaNosModelo nos;
  ListaBarrasModelo barras;
  LeRelatorioCype(linhas, nos, barras);
  if (static_cast<std::size_t>(barras.GetCount()) > linhas.size()) std::abort();
  AdivinhaPlanoCype(nos, ParametrosImportacao);
  const ParametrosImportacaoDados& p = ParametrosImportacao;
  if (p.colunaX + p.colunaY + p.colunaZ != 3 || p.colunaX == p.colunaY || p.colunaY == p.colunaZ)
    std::abort();
  if (p.fatorUnidade != 1 && p.fatorUnidade != 10 && p.fatorUnidade != 1000) std::abort();
  nos.ApplyAxes();

  std::vector<std::wstring> linhasTabela = LinhasRelatorio(t, tabela.size());
  CypeCadSeries series;
  tagKV_GBARRA barra;
  std::memset(static_cast<void*>(&barra), 0, sizeof barra);
  for (std::size_t k = 0; k < linhasTabela.size(); ++k)
    series.BarraFromDescription(static_cast<int>(k % 38), linhasTabela[k].c_str(), barra);
  TabelaPerfisCype perfis(linhasTabela);
  std::vector<wchar_t> nome(4096);
  for (int k = 0; k < barras.GetCount(); ++k) {
    int a = 0, b = 0;
    barras.Get(k, a, b, nome.data(), static_cast<int>(nome.size()));
    // The table read once finds what a scan of it from the top for every bar would.
    const std::wstring* esperada = nullptr;
    for (const std::wstring& l : linhasTabela)
      if (l.find(nome.data()) != std::wstring::npos) {
        esperada = &l;
        break;
      }
    const wchar_t* d = perfis.Procura(nome.data());
    if ((d == nullptr) != (esperada == nullptr)) std::abort();
    if (d != nullptr && std::wmemcmp(d, esperada->c_str(), esperada->size() + 1) != 0) std::abort();
  }
  return 0;
}
