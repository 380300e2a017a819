// The CYPE report import: the files the user chooses, the plane and unit confirmed in the
// parameters dialog, each bar a line with its record (or a green line when its section was not
// found or not understood), then the completion loop.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "KvArquivoTarvo.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "core/core.h"
#include "ed/HostDialogs.h"
#include "ed/Transcript.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "zovozad18/import/KvAssociaSeries.h"
#include "zovozad18/import/KvBarrasImportadas.h"
#include "zovozad18/import/KvCypeLeitor.h"
#include "zovozad18/import/KvSeriesImportacao.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

constexpr int kVerde = 3;
// Room for a section name: the names come from report lines.
constexpr int kNome = 4096;

// The file chosen in the host's file dialog; false when the user chose none.
bool escolhe(const wchar_t* titulo, const wchar_t* padrao, std::wstring& nome) {
  resbuf rb = {};
  if (acedGetFileD(titulo, padrao, L"txt;*", 8, &rb) != RTNORM) return false;
  const bool ok = rb.restype == RTSTR && rb.resval.rstring != nullptr;
  if (ok) nome = rb.resval.rstring;
  if (rb.restype == RTSTR) std::free(rb.resval.rstring);
  return ok;
}

bool leLinhas(const std::wstring& caminho, std::vector<std::wstring>& linhas) {
  std::string bytes;
  if (!kvtarvo::LeArquivo(caminho, bytes)) return false;
  linhas = LinhasRelatorio(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return true;
}

std::wstring pastaDe(const std::wstring& caminho) {
  const std::size_t p = caminho.find_last_of(L"\\/");
  return p == std::wstring::npos ? std::wstring() : caminho.substr(0, p + 1);
}

struct Desenho {
  ExtensaoImportacao extensao;
  bool algum = false;

  void linha(AcGePoint3d a, AcGePoint3d b, int cor, const tagKV_GBARRA* barra) {
    a.z = b.z = 0;
    if (a.isEqualTo(b)) return;
    AcDbObjectId id;
    if (DesenhaLinha(a, b, cor, id) != Acad::eOk) return;
    if (barra != nullptr) SetXDataBarra(id, *barra);
    extensao.Inclui(a);
    extensao.Inclui(b);
    algum = true;
  }
};

// The bars drawn from their table lines; the indexes of those not understood. Each bar takes
// the line its own name found, so a name that is the start of another (IPE 20, IPE 200) keeps
// its own line.
std::vector<int> desenhaBarras(const ListaNosModelo& nos, const ListaBarrasModelo& barras,
                               TabelaPerfisCype& tabela, Desenho& desenho) {
  auto series = std::make_unique<CypeCadSeries>();
  series->Load();
  SetCurrentLayer(L"0");
  tagKV_GBARRA barra = {};
  ClearBarra(barra);
  std::vector<int> falhas;
  std::vector<wchar_t> buf(kNome);
  for (int k = 0; k < barras.GetCount(); ++k) {
    int inicio = 0, fim = 0;
    barras.Get(k, inicio, fim, buf.data(), static_cast<int>(buf.size()));
    const std::wstring secao = buf.data();
    const wchar_t* descricao = tabela.Procura(secao);
    AcGePoint3d a, b;
    const bool temNos = nos.Find(inicio, a) && nos.Find(fim, b);
    if (descricao == nullptr) {
      if (temNos)
        desenho.linha(a, b, kVerde, nullptr);
      else
        acutPrintf(L"\nERRO no %d ou %d não encontrado!", inicio, fim);
      continue;
    }
    std::vector<wchar_t> serie(secao.size() + 1);
    series->GetSeriesName(secao.c_str(), serie.data(), static_cast<int>(serie.size()));
    if (!series->HasSeries(secao.c_str(), 1) && AssociaSeriesCype(serie.data()) == 1) {
      series = std::make_unique<CypeCadSeries>();
      series->Load();
    }
    const int codigo = series->GetCodeOfSeries(serie.data());
    if (series->BarraFromDescription(codigo, descricao, barra)) {
      barra.posicao = 2;
      if (temNos) desenho.linha(a, b, 256, &barra);
    } else {
      falhas.push_back(k);
      if (temNos) desenho.linha(a, b, kVerde, nullptr);
    }
  }
  return falhas;
}

}  // namespace

int LeMemoriaCype(ListaNosModelo& nos, ListaBarrasModelo& barras) {
  std::wstring relatorio;
  if (!escolhe(L"Selecione arquivo da memoria de calculo do Metalicas 3D", nullptr, relatorio))
    return 0;
  ParametrosImportacaoDados& par = ParametrosImportacao;
  par.colunaX = 0, par.colunaY = 1, par.colunaZ = 2;
  par.fatorUnidade = 1;
  std::vector<std::wstring> linhas;
  if (!leLinhas(relatorio, linhas)) {
    acutPrintf(L"\nNão foi possível abrir arquivo %s", relatorio.c_str());
    return 0;
  }
  if (const wchar_t* erro = LeRelatorioCype(linhas, nos, barras)) {
    acutPrintf(L"%s", erro);
    return 0;
  }
  linhas.clear();
  AdivinhaPlanoCype(nos, par);
  if (EditaParametrosImportacao(false) != 1) return 0;
  nos.ApplyAxes();

  std::wstring arquivoTabela;
  if (!escolhe(L"Selecione arquivo da tabela de perfis do Metalica 3D", pastaDe(relatorio).c_str(),
               arquivoTabela))
    return 0;
  std::vector<std::wstring> linhasTabela;
  if (!leLinhas(arquivoTabela, linhasTabela)) {
    acutPrintf(L"\nNão foi possível encontrar arquivo %s", arquivoTabela.c_str());
    return 0;
  }
  // Each section is looked up once; a bar whose section is missing is told.
  TabelaPerfisCype tabela(std::move(linhasTabela));
  std::vector<wchar_t> buf(kNome);
  for (int k = 0; k < barras.GetCount(); ++k) {
    int inicio = 0, fim = 0;
    barras.Get(k, inicio, fim, buf.data(), static_cast<int>(buf.size()));
    if (tabela.Procura(buf.data()) == nullptr)
      acutPrintf(L"\nNão foi possível localizar perfil %s", buf.data());
  }

  Desenho desenho;
  const std::vector<int> falhas = desenhaBarras(nos, barras, tabela, desenho);
  if (!falhas.empty()) {
    acutPrintf(L"\nErro ao criar barras: ");
    for (std::size_t k = 0; k + 1 < falhas.size(); ++k) acutPrintf(L"%d, ", falhas[k]);
    acutPrintf(L"%d.\n", falhas.back());
    if (static_cast<int>(falhas.size()) == barras.GetCount()) return 0;
  }
  desenho.extensao.Zoom();
  ComplementaBarras();
  return desenho.algum ? -1 : 0;
}
