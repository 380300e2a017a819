// insere_bom: every group of every listed kind becomes one row of a bill of materials.
#include <cwchar>
#include <string>

#include "Estado.h"
#include "KV__MaterialList18/CCountMarca.h"
#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/Linha.h"
#include "lisp/AdsLisp.h"
#include "win/Crt.h"

namespace {

// A kind's row: how its length is corrected, and where its values are.
struct TipoLinha {
  int tipo;
  int correcao;  // setting added to the key (times sinal)
  int sinal;
  int perfil, dim, dens, area;
  const wchar_t* observacao;
};

// In the order the rows are added.
const TipoLinha kLinhas[] = {
    {kCtv, cfg::AjusteCtv, 1, cfg::PerfilCtv, cfg::DimCtv, cfg::DensCtv, cfg::AreaCtv,
     L"CONTRAVENTOS"},
    {kCorFlex, cfg::AcrescimoFlex, 1, cfg::PerfilFlex, cfg::DimFlex, cfg::DensFlex, cfg::AreaFlex,
     L"CORRENTES FLEXÍVEIS"},
    {kCorRig, cfg::FolgaRig, -1, cfg::PerfilRig, cfg::DimRig, cfg::DensRig, cfg::AreaRig,
     L"CORRENTES RÍGIDAS"},
    {kTirantes, cfg::AcrescimoTir, 1, cfg::PerfilTir, cfg::DimTir, cfg::DensTir, cfg::AreaTir,
     L"TIRANTES"},
    {kTercas, cfg::FolgaMontagem, -2, cfg::PerfilTer, cfg::DimTer, cfg::DensTer, cfg::AreaTer,
     L"TERCAS"},
};

void adicionaLinhas(const TipoLinha& k) {
  const std::vector<std::wstring>& c = ConfigMembro(k.tipo);
  const int correcao = _wtoi(c[k.correcao].c_str()) * k.sinal;
  const double dens = _wtof(c[k.dens].c_str());
  const double area = _wtof(c[k.area].c_str());
  for (const GrupoMembro& g : GruposMembro(k.tipo)) {
    // The flexible rods count once per line; the stored count stays, so that listing the
    // same collection again gives the same rows.
    const int quantidade = k.tipo == kCorFlex ? g.conta * PrumadasFlex() : g.conta;
    const double comprimento = static_cast<double>(g.chave + correcao);
    const double unitario = dens * comprimento / 1000.0;
    Linha linha(g.marca.c_str(), quantidade, c[k.perfil].c_str(), c[k.dim].c_str(), L"ACO",
                comprimento, unitario, quantidade * unitario,
                area * quantidade * comprimento / 1000.0, k.observacao);
    KvArxAddToLista(linha);  // a refused row is reported there; the others still go
  }
}

}  // namespace

int InsereBom(resbuf* args) {
  AcGePoint3d ponto;
  int quantidade = 1;
  wchar_t conjunto[128] = {};
  const resbuf* rb = args;
  if (rb != nullptr && (rb->restype == RT3DPOINT || rb->restype == RTPOINT))
    ponto.set(rb->resval.rpoint[0], rb->resval.rpoint[1],
              rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0);
  rb = rb ? rb->rbnext : nullptr;
  if (rb != nullptr && rb->restype == RTSHORT) quantidade = rb->resval.rint;
  if (rb != nullptr && rb->restype == RTLONG) quantidade = rb->resval.rlong;
  rb = rb ? rb->rbnext : nullptr;
  if (rb != nullptr && rb->restype == RTSTR && rb->resval.rstring != nullptr)
    wcsncpy(conjunto, rb->resval.rstring, 127);

  CCountMarca marca;
  int novaLista = 0, modo = 0;
  AcDbObjectId lista;
  if (KvArxConnectLista(novaLista, lista, modo, conjunto, marca, quantidade) == -1) {
    KvArxOpenLista(novaLista, lista, modo, conjunto, quantidade, marca, ponto);
    const int* toggles = TogglesAtuais();
    for (const TipoLinha& k : kLinhas)
      if (toggles[k.tipo] == 1) adicionaLinhas(k);
  }
  KvArxCloseLista();
  return RTNORM;
}
