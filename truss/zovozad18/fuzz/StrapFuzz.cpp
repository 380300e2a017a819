// libFuzzer target for the STRAP readers: the input holds a report and a profile table,
// separated by a "|@|" line. Any bytes must read without a crash or a hang; what the readings
// keep never outgrows the lines that hold it, and a section found has its 37 fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "zovozad18/import/KvStrapLeitor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string entrada(reinterpret_cast<const char*>(data), size);
  const std::string separador = "\n|@|\n";
  const std::size_t corte = entrada.find(separador);
  const std::vector<std::wstring> relatorio = StrapLinhas(entrada.substr(0, corte));
  const std::vector<std::wstring> tabela = StrapLinhas(
      corte == std::string::npos ? std::string() : entrada.substr(corte + separador.size()));
  const std::size_t n = relatorio.size();

  StrapNosIniciais inicio;
  inicio.Le(relatorio);
  if (inicio.nos.size() > n || (!inicio.valido && !inicio.nos.empty())) std::abort();

  for (int versao : {72, 90}) {
    StrapModelo2D m;
    m.Le(relatorio, versao, 0, 1, 1000);
    if (m.nos.size() > n || m.propriedades.size() > n || m.barras.size() > n) std::abort();
    for (std::size_t k = 0; k < m.barras.size() && k < 8; ++k) {
      const StrapBarra& b = m.barras[k];
      if (!b.comSecao) continue;
      std::wstring cabecalho, tamanho, descricao;
      if (StrapDescricao2D(tabela, b.secao, cabecalho, tamanho, descricao) == StrapEncontrado &&
          descricao.compare(0, cabecalho.size(), cabecalho) != 0)
        std::abort();
    }
  }

  StrapModelo3D m;
  m.Le(relatorio);
  if (m.descricoes.size() > n || m.barras.size() > n || m.versao < 0 || m.versao > 2) std::abort();
  std::vector<std::wstring> campos;
  for (std::size_t k = 0; k < m.descricoes.size() && k < 8; ++k) {
    const std::vector<std::wstring> p = StrapSepara(m.descricoes[k], L" \"\n", false);
    if (p.size() < 2) continue;
    const int r = StrapProcuraPerfil(tabela, p.front(), p.back(), campos);
    if ((r == 0) != (campos.size() == 37) || (r != 0 && r != 5 && r != 6)) std::abort();
  }
  for (const std::wstring& l : relatorio)
    if (StrapCampos(l).empty()) std::abort();
  return 0;
}
