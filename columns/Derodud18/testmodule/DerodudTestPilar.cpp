// KVTESTPILAR: draws a column from lists, as the column command will hand it over:
// (kvtestpilar '(base topo altura tipo_rezuvid tipo_pilar esp_chapa_base base_af afasta_2
//   rezuviddo rev_diag) '(modulo ...) '(codigo H B t d) '(codigo H B t d) or nil), then the
// insertion point is asked. Answers T, or nil when the arguments do not fit.
#include <vector>

#include "Derodud18/drawing/DesenhaPilar.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRx.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

bool numero(const resbuf* rb, double& v) {
  if (rb->restype == RTSHORT)
    v = rb->resval.rint;
  else if (rb->restype == RTLONG)
    v = rb->resval.rlong;
  else if (rb->restype == RTREAL)
    v = rb->resval.rreal;
  else
    return false;
  return true;
}

// One list of numbers; nil gives an empty list. The argument after it, or null at a fault.
const resbuf* lista(const resbuf* rb, std::vector<double>& out, bool& ok) {
  out.clear();
  if (rb == nullptr) {
    ok = false;
    return nullptr;
  }
  if (rb->restype == RTNIL) return rb->rbnext;
  if (rb->restype != RTLB) {
    ok = false;
    return nullptr;
  }
  for (rb = rb->rbnext; rb && rb->restype != RTLE; rb = rb->rbnext) {
    double v = 0;
    if (!numero(rb, v)) {
      ok = false;
      return nullptr;
    }
    out.push_back(v);
  }
  if (rb == nullptr) {
    ok = false;
    return nullptr;
  }
  return rb->rbnext;
}

bool barra(const std::vector<double>& v, int lado, BarraPilar& b) {
  if (v.size() != 5) return false;
  b.codigo_perfil = static_cast<int>(v[0]);
  b.H = v[1];
  b.B = v[2];
  b.t = v[3];
  b.d = v[4];
  b.lado = lado;
  return true;
}

int testPilar() {
  resbuf* args = acedGetArgs();
  std::vector<double> geral, mods, c1, c2;
  bool ok = true;
  const resbuf* rb = lista(args, geral, ok);
  if (ok) rb = lista(rb, mods, ok);
  if (ok) rb = lista(rb, c1, ok);
  if (ok && rb) lista(rb, c2, ok);
  acutRelRb(args);
  BarraPilar l1, l2;
  if (!ok || geral.size() != 10 || !barra(c1, 1, l1)) {
    acutPrintf(L"\nkvtestpilar: (geral) (modulos) (lateral_1) [(lateral_2)]");
    acedRetNil();
    return RTNORM;
  }
  std::vector<int> m(mods.begin(), mods.end());
  GeomPilar g;
  const int tipo_pilar = static_cast<int>(geral[4]);
  Dados().tipo_pilar = tipo_pilar;
  if (g.Define(static_cast<int>(geral[0]), static_cast<int>(geral[1]), static_cast<int>(geral[2]),
               static_cast<int>(m.size()), m.empty() ? nullptr : m.data(),
               static_cast<int>(geral[3]), tipo_pilar) != RTNORM) {
    acedRetNil();
    return RTNORM;
  }
  g.esp_chapa_base = geral[5];
  g.base_af = geral[6];
  g.afasta_2 = geral[7];
  g.rezuviddo = static_cast<int>(geral[8]);
  g.rev_diag = static_cast<int>(geral[9]);
  g.coleta_nos = 1;
  g.SetLateral1(l1);
  if (barra(c2, 2, l2)) g.SetLateral2(l2);
  DesenhaPilar(g);
  acedRetT();
  return RTNORM;
}

}  // namespace

KV_ACRX_ENTRY_POINT(AcRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case AcRx::kInitAppMsg:
      acrxUnlockApplication(appId);
      break;
    case AcRx::kLoadDwgMsg:
      acedDefun(L"kvtestpilar", 1);
      acedRegFunc(&testPilar, 1);
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
