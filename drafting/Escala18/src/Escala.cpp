// ESCALA: dimensions are frozen at the text they show, everything is scaled, then each
// dimension takes a scale that makes its text as much larger as the geometry.
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "Escala18/Escala.h"
#include "db/EntityLists.h"
#include "db/TableLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"

namespace {

struct Nome {
  ads_name n;
};

// The first group of that code in a list, or null.
const resbuf* grupo(const resbuf* lista, int codigo) {
  for (const resbuf* rb = lista; rb != nullptr; rb = rb->rbnext)
    if (rb->restype == codigo) return rb;
  return nullptr;
}

std::wstring texto(const resbuf* lista, int codigo) {
  const resbuf* rb = grupo(lista, codigo);
  return rb != nullptr && rb->resval.rstring != nullptr ? rb->resval.rstring : L"";
}

// The first MText of the dimension's block, as a list the caller frees. Null with
// blocoAchado false when the block is not in the table, with it true when it holds no MText.
resbuf* primeiroMText(const resbuf* dimensao, bool& blocoAchado) {
  blocoAchado = false;
  ads_name bloco;
  if (acdbTblObjName(L"BLOCK", texto(dimensao, 2).c_str(), bloco) != RTNORM) return nullptr;
  blocoAchado = true;
  resbuf* cabeca = acdbEntGet(bloco);
  const resbuf* primeiro = grupo(cabeca, -2);
  ads_name e = {0, 0};
  bool tem = primeiro != nullptr;
  if (tem) {
    e[0] = primeiro->resval.rlname[0];
    e[1] = primeiro->resval.rlname[1];
  }
  acutRelRb(cabeca);
  while (tem) {
    resbuf* lista = acdbEntGet(e);
    if (lista != nullptr && texto(lista, 0) == L"MTEXT") return lista;
    acutRelRb(lista);
    ads_name seguinte;
    tem = acdbEntNext(e, seguinte) == RTNORM;
    e[0] = seguinte[0];
    e[1] = seguinte[1];
  }
  return nullptr;
}

// The dimension shows as text what its block shows, whatever its measurement becomes.
void congela(const ads_name d) {
  resbuf* lista = acdbEntGet(d);
  if (lista == nullptr || grupo(lista, 1) == nullptr) {
    acutRelRb(lista);
    return;
  }
  bool blocoAchado = false;
  resbuf* mtext = primeiroMText(lista, blocoAchado);
  if (!blocoAchado) acutPrintf(L"\nErro com o dimensionamento.");
  if (mtext != nullptr) {
    for (resbuf* rb = lista; rb != nullptr; rb = rb->rbnext) {
      if (rb->restype != 1) continue;
      const std::wstring mostrado = texto(mtext, 1);
      free(rb->resval.rstring);
      rb->resval.rstring = static_cast<wchar_t*>(malloc((mostrado.size() + 1) * sizeof(wchar_t)));
      std::wcscpy(rb->resval.rstring, mostrado.c_str());
      break;
    }
    acdbEntMod(lista);
  }
  acutRelRb(mtext);
  acutRelRb(lista);
}

double lerReal(const wchar_t* variavel) {
  resbuf rb;
  if (acedGetVar(variavel, &rb) != RTNORM || rb.restype != RTREAL) return 0.0;
  return rb.resval.rreal;
}

// Style, then a scale that brings the shown text to its height times the factor.
void atualiza(const ads_name d, double fatorDim) {
  resbuf* lista = acdbEntGet(d);
  if (lista == nullptr) return;
  const std::wstring estilo = texto(lista, 3);
  ads_name registro;
  if (acdbTblObjName(L"DIMSTYLE", estilo.c_str(), registro) != RTNORM) {
    acedAlert(L"Nao consigo handle do DIM");
    acutRelRb(lista);
    return;
  }
  acedCommand(RTSTR, L"_.DIM", RTSTR, L"RESTORE", RTSTR, estilo.c_str(), RTSTR, L"E", RTNONE);
  bool blocoAchado = false;
  resbuf* mtext = primeiroMText(lista, blocoAchado);
  acutRelRb(lista);
  double h = 0.0;
  if (!blocoAchado) {
    acutPrintf(L"\nErro com o dimensionamento.");
  } else if (mtext == nullptr) {
    return;
  } else if (const resbuf* altura = grupo(mtext, 40)) {
    h = altura->resval.rreal;
  }
  acutRelRb(mtext);
  // A style without a text height gives no scale to work with: that dimension is left alone.
  const double dimtxt = lerReal(L"DIMTXT");
  if (dimtxt == 0.0) {
    acutPrintf(L"\nErro com o dimensionamento.");
    return;
  }
  resbuf escala;
  escala.rbnext = nullptr;
  escala.restype = RTREAL;
  escala.resval.rreal = h * fatorDim / dimtxt;
  acedSetVar(L"DIMSCALE", &escala);
  acedCommand(RTSTR, L"_.DIM", RTSTR, L"UP", RTENAME, d, RTSTR, L"", RTSTR, L"E", RTNONE);
}

}  // namespace

int KvEscala(resbuf*) {
  acutPrintf(L"\nSelecione entidades a escalar.");
  ads_name selecao;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, selecao) != RTNORM) return RTNORM;
  Adesk::Int32 n = 0;
  if (acedSSLength(selecao, &n) != RTNORM || n == 0) {
    acedSSFree(selecao);
    return RTNORM;
  }
  ads_real fator = 0.0;
  if (acedGetReal(L"\nFator: ", &fator) != RTNORM) {
    acedSSFree(selecao);
    return RTNORM;
  }
  ads_point base;
  for (;;) {
    const int rc = acedGetPoint(nullptr, L"\nPonto base: ", base);
    if (rc == RTNORM) break;
    if (rc != RTNONE) {
      acedSSFree(selecao);
      return RTNORM;
    }
  }

  std::vector<Nome> dimensoes;
  for (Adesk::Int32 i = 0; i < n; ++i) {
    Nome e;
    if (acedSSName(selecao, i, e.n) != RTNORM) continue;
    resbuf* lista = acdbEntGet(e.n);
    if (texto(lista, 0) == L"DIMENSION") dimensoes.push_back(e);
    acutRelRb(lista);
  }
  const double fatorDim = fator > 0.0 ? fator : 1.0;

  for (const Nome& d : dimensoes) congela(d.n);
  acedCommand(RTSTR, L"_.SCALE", RTPICKS, selecao, RTSTR, L"", RTPOINT, base, RTREAL, fator,
              RTNONE);
  for (const Nome& d : dimensoes) atualiza(d.n, fatorDim);

  acedSSFree(selecao);
  return RTNORM;
}
