// The bracing of one facade (modules chosen by rule or picked, X panels from the floor to the
// top purlin) and its dimensions.
#include <cmath>

#include "Desenho.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDbSolid.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "shared/RegraContravento.h"

namespace fch {

namespace {

// Chooses the modules of a facade to brace, keeps their left and right x in the shared state,
// draws the X panels from there, and in a separate step dimensions the facade. Picks and rule fill
// the same table, so the panels are drawn alike for both. While picking, a module is marked by a
// temporary solid whose id doubles as the "chosen" flag; these solids are erased before any
// bracing is drawn. Each diagonal is reported to the collection by the handle of the line just
// drawn.
void apaga(AcDbObjectId& id) {
  AcDbEntity* ent = nullptr;
  if (!id.isNull() && acdbOpenObject(ent, id, AcDb::kForWrite) == Acad::eOk) {
    ent->erase();
    ent->close();
  }
  id = AcDbObjectId::kNull;
}

AcDbObjectId realce(const Facade& f, int i) {
  const double y0 = f.P[1];
  // AcDbSolid takes its corners in zigzag order, both bottom ones and then both top ones from the
  // left; going round the rectangle instead would fill a bow tie.
  auto* solido = new AcDbSolid(AcGePoint3d(f.x[i], y0, 0), AcGePoint3d(f.x[i + 1], y0, 0),
                               AcGePoint3d(f.x[i], f.Yt, 0), AcGePoint3d(f.x[i + 1], f.Yt, 0));
  solido->setColorIndex(7);
  AcDbObjectId id;
  // A solid that was not appended still belongs to this code and must be deleted; an appended one
  // is only closed, so that apaga can open it again.
  if (append(solido, id) == 0) {
    delete solido;
    return AcDbObjectId::kNull;
  }
  solido->close();
  return id;
}

// The picked modules, left to right; none after a cancel.
void escolhePorPicks(const Facade& f) {
  EstadoFachada& e = Fachada();
  const double a[3] = {f.P[0] - 2000, f.P[1] - 2000, 0}, b[3] = {f.x[f.n] + 2000, f.Yt + 2000, 0};
  acedCommand(RTSTR, L"_.ZOOM", RTSTR, L"_W", RT3DPOINT, a, RT3DPOINT, b, RTNONE);
  acedAlert(L"Selecione Modulos \na Contraventar\ne tecle <ENTER>");
  acutPrintf(L"\nprimeiro pick -> Adiciona / segundo pick -> Remove");
  AcDbObjectId realces[kMaxInter];
  int escolhidos = 0;
  int rc;
  ads_point p;
  while ((rc = acedGetPoint(nullptr, nullptr, p)) == RTNORM) {
    int i = -1;
    // Only x counts, and a module includes its right column but not its left: with columns at 0,
    // 6000 and 12000, a pick at 6000 takes module 0 and one at 0 takes none.
    for (int m = 0; m < f.n; ++m)
      if (f.x[m] < p[0] && p[0] <= f.x[m + 1]) i = m;
    if (i < 0) continue;
    // Removal is tested before the limit, so a module can still be taken out when the maximum is
    // reached.
    if (!realces[i].isNull()) {
      apaga(realces[i]);
      --escolhidos;
    } else if (escolhidos >= kMaxContraventados) {
      acutPrintf(L"\nNo more than %d modules can be braced.", kMaxContraventados);
    } else {
      realces[i] = realce(f, i);
      if (!realces[i].isNull()) ++escolhidos;
    }
  }
  for (int i = 0; i < f.n; ++i) {
    if (realces[i].isNull()) continue;
    apaga(realces[i]);
    // After a cancel the loop goes on only to erase the remaining highlights.
    if (rc == RTCAN) continue;
    e.contraventados[e.qtdContraventados][0] = f.x[i];
    e.contraventados[e.qtdContraventados][1] = f.x[i + 1];
    ++e.qtdContraventados;
  }
}

void diagonal(const double a[3], const double b[3], const std::wstring& altura) {
  linha(a, b);
  const std::wstring h = ultimoHandle();
  const std::wstring largura = texto(static_cast<long long>(std::fabs(a[0] - b[0])));
  invoca(acutBuildList(RTSTR, L"agrega_ctv", RTSTR, largura.c_str(), RTSTR, altura.c_str(), RTSTR,
                       h.c_str(), 0));
}

void paineis(const Facade& f, double xa, double xb, int passo) {
  const Adesk::Int32* s = Fachada().inter;
  double A[3] = {xa, f.P[1], 0}, B[3] = {xb, f.P[1], 0};
  double C[3] = {xb, f.P[1], 0}, D[3] = {xa, f.P[1], 0};
  int m = 0;
  for (int r = f.k - 1; r >= 0; --r) {
    ++m;
    // The lowest interval also covers the distance from the floor to the lowest purlin, so the
    // first panel starts at the floor; the height text below sums the spacings alone.
    const double sobe = s[r] + (r == f.k - 1 ? f.a2 : 0);
    C[1] += sobe;
    D[1] += sobe;
    // A panel closes after passo intervals or at the top one, whichever comes first: 5 intervals
    // with passo 2 give panels of 2, 2 and 1. With passo 0 one panel spans them all.
    if (m != passo && r != 0) continue;
    long long altura = 0;
    for (int i = r; i < r + m; ++i) altura += s[i];
    camada(L"VS-CONTRAV");
    diagonal(A, C, texto(altura));
    diagonal(B, D, texto(altura));
    m = 0;
    A[1] = D[1];
    B[1] = C[1];
  }
}

void cota(const wchar_t* tipo, const double a[3], const double b[3], const double linha[3]) {
  acedCommand(RTSTR, L"_.DIM", RTSTR, tipo, RT3DPOINT, a, RT3DPOINT, b, RT3DPOINT, linha, RTSTR,
              L"", RTSTR, L"E", RTNONE);
}

}  // namespace

void desenhaContraventamento(const Facade& f) {
  EstadoFachada& e = Fachada();
  // escolhePorPicks appends at this count, so it must start from zero for each facade.
  e.qtdContraventados = 0;
  if (inteiro(e.manual_tg) == 1) {
    escolhePorPicks(f);
  } else {
    int idx[kMaxContraventados];
    e.qtdContraventados = RegraContravento(f.n, idx);
    for (int i = 0; i < e.qtdContraventados; ++i) {
      e.contraventados[i][0] = f.x[idx[i]];
      e.contraventados[i][1] = f.x[idx[i] + 1];
    }
  }
  const int passo = inteiro(e.edit_passo);
  for (int i = 0; i < e.qtdContraventados; ++i)
    paineis(f, e.contraventados[i][0], e.contraventados[i][1], passo);
}

void desenhaCotas(const Facade& f) {
  EstadoFachada& e = Fachada();
  acedCommand(RTSTR, L"._DIMSTYLE", RTSTR, L"RESTORE", RTSTR, L"1-100", RTNONE);
  camada(L"DIM-100");
  const double y0 = f.P[1];
  for (int i = 0; i < f.n; ++i) {
    const double a[3] = {f.x[i], y0, 0}, b[3] = {f.x[i + 1], y0, 0}, l[3] = {f.x[i], y0 - 1500, 0};
    cota(L"HOR", a, b, l);
  }
  const double a[3] = {f.x[0], y0, 0}, b[3] = {f.x[f.n], y0, 0}, l[3] = {f.x[0], y0 - 2500, 0};
  cota(L"HOR", a, b, l);

  const double xl = f.x[0] - 1500;
  if (inteiro(e.cotar_inter_tg) == 1) {
    double y = y0;
    // y is captured by reference, so each call starts where the last ended: 200, then spacings
    // adding up to 5750, then 50 leave y 6000 above the floor for the overall dimension.
    auto trecho = [&](double altura) {
      const double p1[3] = {f.x[0], y, 0}, p2[3] = {f.x[0], y + altura, 0}, pl[3] = {xl, y, 0};
      cota(L"VER", p1, p2, pl);
      y += altura;
    };
    trecho(f.a2);
    for (int r = f.k - 1; r >= 0; --r) trecho(e.inter[r]);
    trecho(f.a1);
    const double p2[3] = {f.x[0], y, 0}, pl[3] = {f.x[0] - 2500, y0, 0};
    cota(L"VER", f.P, p2, pl);
  } else {
    const double p2[3] = {f.P[0], f.Yt, 0}, pl[3] = {xl, y0, 0};
    cota(L"VER", f.P, p2, pl);
  }
}

}  // namespace fch
