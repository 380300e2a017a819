/*
 * Hands the data of one bar line to a LISP caller. It looks for a record under KV_BARRA, then
 * under KV_ELEV, and returns one list with the shorts, the section's reals and the two end points.
 * On failure the caller gets a message and nil, while the function itself still reports RTNORM.
 */
#include "Vuzodevo18/KvRetornaParaRezuvid.h"

#include <cwchar>
#include <vector>

#include "db/EntityLists.h"
#include "ed/Transcript.h"

namespace {

// Starts at zero, so dimensions the record doesn't carry are returned as 0.
struct RegistroBarra {
  short kind = 0;
  short tipoBarra = 0;
  short posicao = 0;
  double dim[7] = {};
};

// The caller must release the returned list.
resbuf* xdataDe(ads_name ent, const wchar_t* app) {
  resbuf* apps = acutBuildList(RTSTR, app, 0);
  resbuf* lista = acdbEntGetX(ent, apps);
  acutRelRb(apps);
  return lista;
}

bool ehLinha(const resbuf* lista) {
  for (const resbuf* rb = lista; rb; rb = rb->rbnext)
    if (rb->restype == 0)
      return rb->resval.rstring && std::wcscmp(rb->resval.rstring, L"LINE") == 0;
  return false;
}

// "{", the three shorts, the reals of the section, an optional handle, "}". The elevation
// lines carry five reals (d0 to d3 and d6); the truss module's records carry them in order.
bool leRegistro(const resbuf* lista, const wchar_t* app, RegistroBarra& r) {
  const resbuf* rb = lista;
  while (rb &&
         !(rb->restype == 1001 && rb->resval.rstring && std::wcscmp(rb->resval.rstring, app) == 0))
    rb = rb->rbnext;
  if (!rb || !(rb = rb->rbnext) || rb->restype != 1002) return false;
  short* curtos[] = {&r.kind, &r.tipoBarra, &r.posicao};
  // The order of the pointers is the order in the record. A wrong type stops the read with the
  // earlier fields already set, so r counts only when the result is true.
  for (short* c : curtos) {
    rb = rb->rbnext;
    if (!rb || rb->restype != 1070) return false;
    *c = rb->resval.rint;
  }
  std::vector<double> reais;
  for (rb = rb->rbnext; rb && rb->restype == 1040; rb = rb->rbnext)
    reais.push_back(rb->resval.rreal);
  // The fifth of five reals goes to dim[6]: 300, 200, 10, 6, 44 fill dim[0] to dim[3] and dim[6].
  // With another count they go in order and those past the seventh are dropped.
  if (reais.size() == 5) {
    for (int i = 0; i < 4; ++i) r.dim[i] = reais[i];
    r.dim[6] = reais[4];
  } else {
    for (std::size_t i = 0; i < reais.size() && i < 7; ++i) r.dim[i] = reais[i];
  }
  return true;
}

void pontos(const resbuf* lista, ads_point a, ads_point b) {
  for (const resbuf* rb = lista; rb; rb = rb->rbnext) {
    ads_real* p = rb->restype == 10 ? a : rb->restype == 11 ? b : nullptr;
    if (!p) continue;
    p[0] = rb->resval.rpoint[0];
    p[1] = rb->resval.rpoint[1];
    p[2] = 0.0;
  }
}

int nada(const wchar_t* mensagem) {
  acutPrintf(mensagem);
  acedRetNil();
  return RTNORM;
}

}  // namespace

int RetornaParaRezuvid(resbuf* args) {
  if (!args || args->restype != RTENAME)
    return nada(L"\nErro parametro [0] em RetornaParaRezuvid.");
  ads_name ent = {args->resval.rlname[0], args->resval.rlname[1]};
  resbuf* lista = xdataDe(ent, L"KV_BARRA");
  if (!ehLinha(lista)) {
    acutRelRb(lista);
    return nada(L"\nErro entidade deve ser linha.");
  }
  RegistroBarra r;
  bool lido = leRegistro(lista, L"KV_BARRA", r);
  if (!lido) {
    // The first list holds extended data of KV_BARRA alone, so the entity is read again for the
    // other application.
    acutRelRb(lista);
    lista = xdataDe(ent, L"KV_ELEV");
    lido = leRegistro(lista, L"KV_ELEV", r);
  }
  ads_point a = {0, 0, 0}, b = {0, 0, 0};
  // Must run before the list is released, as the points come from the same list.
  pontos(lista, a, b);
  acutRelRb(lista);
  if (!lido) return nada(L"\nOperacao nao disponivel para essa barra.");
  resbuf* resposta = acutBuildList(
      RTLB, RTSHORT, static_cast<int>(r.kind), RTSHORT, static_cast<int>(r.tipoBarra), RTSHORT,
      static_cast<int>(r.posicao), RTREAL, r.dim[0], RTREAL, r.dim[1], RTREAL, r.dim[2], RTREAL,
      r.dim[3], RTREAL, r.dim[6], RTPOINT, a, RTPOINT, b, RTLE, 0);
  if (!resposta) return nada(L"\nNao consigo exportar dados.");
  acedRetList(resposta);
  acutRelRb(resposta);
  return RTNORM;
}
