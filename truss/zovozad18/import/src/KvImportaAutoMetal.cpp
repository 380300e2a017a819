// The AutoMetal report import: no parameters dialog (the unit is the report's, the plane its x
// and y); each bar drawn with the LINE command and given the record of its section line.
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
#include "zovozad18/import/KvAutoMetalLeitor.h"
#include "zovozad18/import/KvBarrasImportadas.h"
#include "zovozad18/import/KvCypeLeitor.h"
#include "zovozad18/import/KvSeriesImportacao.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

constexpr int kNome = 4096;

}  // namespace

// Returns 0 when no file was chosen or the report could not be read, and -1 once the drawing loop
// has run, even if some bars were left out.
int LeMemoriaAutoMetal(ListaNosModelo& nos, ListaBarrasModelo& barras) {
  resbuf rb = {};
  if (acedGetFileD(L"Selecione arquivo da memoria de calculo do AutoMetal", nullptr, L"txt;*", 8,
                   &rb) != RTNORM)
    return 0;
  if (rb.restype != RTSTR || rb.resval.rstring == nullptr) return 0;
  const std::wstring relatorio = rb.resval.rstring;
  // The dialog's string is released by the caller, so it is copied into relatorio first.
  std::free(rb.resval.rstring);
  std::string bytes;
  if (!kvtarvo::LeArquivo(relatorio, bytes)) {
    acutPrintf(L"\nNão foi possível abrir o arquivo %s", relatorio.c_str());
    return 0;
  }
  std::vector<std::wstring> secoes;
  {
    const std::vector<std::wstring> linhas =
        LinhasRelatorio(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (const wchar_t* erro = LeRelatorioAutoMetal(linhas, nos, barras, secoes)) {
      acutPrintf(L"%s", erro);
      return 0;
    }
  }

  auto series = std::make_unique<AutoMetalSeries>();
  series->Load();
  SetCurrentLayer(L"0");
  ExtensaoImportacao extensao;
  tagKV_GBARRA barra = {};
  ClearBarra(barra);
  WStrList tokens;
  std::vector<wchar_t> nome(kNome);
  for (int k = 0; k < barras.GetCount(); ++k) {
    int inicio = 0, fim = 0;
    barras.Get(k, inicio, fim, nome.data(), kNome);
    AcGePoint3d a, b;
    // Both ends must be known. The lists are still walked for a bar without nodes, so its section
    // is reported or associated even though nothing is drawn.
    const bool temNos = nos.Find(inicio, a) && nos.Find(fim, b);
    a.z = b.z = 0;
    // A section number the list does not have: the bar is a plain line.
    const long numero = std::wcstol(nome.data(), nullptr, 10);
    const bool temSecao = numero >= 1 && numero <= static_cast<long>(secoes.size());
    if (!temSecao) {
      acutPrintf(L"\nBarra %d-%d sem seção.", inicio, fim);
      ads_name linha;
      if (temNos && DesenhaLinhaComando(a, b, linha) == RTNORM) {
        extensao.Inclui(a);
        extensao.Inclui(b);
      }
      continue;
    }
    tokens.Clear();
    SeparaPerfilAutoMetal(secoes[static_cast<std::size_t>(numero - 1)].c_str(), tokens);
    const wchar_t* serie = tokens.GetAt(1);
    // An answer of 1 means the association was made, and the series in memory were loaded before
    // it, so they are read again. The pointer serie stays valid because it belongs to tokens, not
    // to series.
    if (!series->HasSeries(serie, 0) && AssociaSeriesAutoMetal(serie) == 1) {
      series = std::make_unique<AutoMetalSeries>();
      series->Load();
    }
    series->BarraFromTokens(series->GetCodeOfSeries(serie), tokens, barra);
    if (!temNos) continue;
    ads_name linha;
    // The record is attached to the entity the command just made, so without a line there is
    // nothing to give it to, and the bar is left out of the extent too.
    if (DesenhaLinhaComando(a, b, linha) != RTNORM) continue;
    barra.posicao = 2;
    SetXDataBarra(linha, barra);
    extensao.Inclui(a);
    extensao.Inclui(b);
  }
  // Zooming comes before the completion loop so that the new bars are in view when the user is
  // asked to select them.
  extensao.Zoom();
  ComplementaBarras();
  return -1;
}
