// The commands and collection calls every part of the facade drawing sends.
#include <cwchar>

#include "Desenho.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "lisp/AdsLisp.h"

namespace fch {

// Builds the geometry of one facade and gives the drawing parts a shared way to send it to
// AutoCAD. montaFacade turns the module widths into column positions as running sums, stopping at
// the first zero width, and takes the purlin spacings and distances from the shared state, which
// must be filled before. For a collected member the caller sets the layer with camada, sends a
// linha, reads the new entity's handle with ultimoHandle and passes it on through invoca.
Facade montaFacade(const double P[3], const Adesk::Int32* modulos) {
  EstadoFachada& e = Fachada();
  Facade f;
  for (int i = 0; i < 3; ++i) f.P[i] = P[i];
  f.modulos = modulos;
  while (f.n < kMaxInter - 1 && modulos[f.n] != 0) ++f.n;
  f.x[0] = P[0];
  for (int i = 0; i < f.n; ++i) f.x[i + 1] = f.x[i] + modulos[i];
  f.k = QtdInter();
  f.a1 = inteiro(e.edit_aft1);
  f.a2 = inteiro(e.edit_aft2);
  // With the floor at 0, a2 200, vao 5750 and a1 50, the top purlin lies at 5950 and the column
  // top at 6000.
  f.Yt = P[1] + f.a2 + e.vao;
  f.Yc = f.Yt + f.a1;
  return f;
}

double alturaTerca(const Facade& f, int j) {
  double y = f.Yt;
  for (int i = 0; i < j; ++i) y -= Fachada().inter[i];
  return y;
}

void camada(const wchar_t* logico) {
  wchar_t nome[64];
  std::wcsncpy(nome, logico, 63);
  // wcsncpy writes no terminator when the name fills all 63 characters.
  nome[63] = L'\0';
  resbuf rb;
  rb.restype = RTSTR;
  rb.resval.rstring = KvLayerToUsr(nome);
  rb.rbnext = nullptr;
  acedSetVar(L"clayer", &rb);
}

void linha(const double a[3], const double b[3]) {
  acedCommand(RTSTR, L"_.LINE", RT3DPOINT, a, RT3DPOINT, b, RTSTR, L"", RTNONE);
}

void linha(const double (*pontos)[3], int n) {
  resbuf* lista = acutBuildList(RTSTR, L"_.LINE", 0);
  resbuf* fim = lista;
  for (int i = 0; i < n; ++i) {
    fim = fim->rbnext = acutNewRb(RT3DPOINT);
    for (int j = 0; j < 3; ++j) fim->resval.rpoint[j] = pontos[i][j];
  }
  fim->rbnext = acutBuildList(RTSTR, L"", 0);
  acedCmd(lista);
  acutRelRb(lista);
}

std::wstring ultimoHandle() {
  ads_name ultimo;
  if (acdbEntLast(ultimo) != RTNORM) return L"";
  resbuf* lista = acdbEntGet(ultimo);
  std::wstring h;
  for (const resbuf* r = lista; r != nullptr; r = r->rbnext)
    if (r->restype == 5 && r->resval.rstring != nullptr) {
      h = r->resval.rstring;
      break;
    }
  acutRelRb(lista);
  return h;
}

void invoca(resbuf* args) {
  resbuf* resultado = nullptr;
  acedInvoke(args, &resultado);
  acutRelRb(args);
  acutRelRb(resultado);
}

}  // namespace fch
