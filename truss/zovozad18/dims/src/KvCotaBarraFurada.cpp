// CotaBarraFurada: the hole chains of a drilled bar, from one of its faces. One bolt line gets
// the distances from the working points to the first holes, the pitches of each row from its
// end, the outer holes, the face, the end distances and one gauge; two bolt lines get the same
// chains along the line of the first hole and a gauge to each side.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "KvGelib18/KvGeAxes.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/KvObjectArray.h"
#include "KvObjects18/types/KvVector.h"
#include "db/EntityLists.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ge/AcGeLine3d.h"
#include "lisp/AdsLisp.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "zovozad18/dims/KvCotaBarra.h"
#include "zovozad18/dims/src/KvCotaComum.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double distanciaPlano(const AcGePoint3d& a, const AcGePoint3d& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

// Exchange order by the distance from p: each position takes every later hole strictly nearer
// than the one it holds.
void ordenaPorDistancia(std::vector<AcGePoint3d>& h, const AcGePoint3d& p) {
  for (std::size_t i = 0; i < h.size(); ++i)
    for (std::size_t j = i + 1; j < h.size(); ++j)
      if (distanciaPlano(h[j], p) < distanciaPlano(h[i], p)) std::swap(h[i], h[j]);
}

AcGePoint3d pe(const AcGePoint3d& p, const AcGePoint3d& origem, const AcGeVector3d& dir) {
  return AcGeLine3d(origem, dir).closestPointTo(p);
}

// The gauge dimensions of a kind at a position. One line: Q1 is K moved by umaDist toward
// umaLado (+1 left, -1 right) and a is measured back toward the other side. Two lines: R is K
// moved by duasDist toward duasLado, then a gauge to the left and one to the right.
enum class Medida { Nada, MeioH, T, MeioBmais2d, SextoB };
struct Gabarito {
  Medida umaDist = Medida::Nada;
  int umaLado = 1;
  bool duas = false;
  Medida duasDist = Medida::Nada;
  int duasLado = 1;
  bool bEsquerda = false;  // b to the left and a to the right
};

Gabarito gabarito(int tipo, int pos) {
  auto em = [](int t, std::initializer_list<int> ts) {
    for (int x : ts)
      if (x == t) return true;
    return false;
  };
  const Gabarito meioH{Medida::MeioH, 1, true, Medida::Nada, 1, false};
  const Gabarito tEsq{Medida::T, 1, true, Medida::SextoB, -1, false};
  const Gabarito tDir{Medida::T, -1, true, Medida::SextoB, 1, true};
  const Gabarito soDuas{Medida::Nada, 1, true, Medida::Nada, 1, false};
  const bool impar = pos == 1 || pos == 3, par = pos == 2 || pos == 4;
  if (em(tipo, {1, 9})) {
    if (impar) return meioH;
    if (pos == 2) return tEsq;
    if (pos == 4) return tDir;
  } else if (em(tipo, {2, 3, 10, 18, 19, 20, 21})) {
    if (impar) return meioH;
    if (par) return soDuas;
  } else if (em(tipo, {4, 12})) {
    if (impar) return tEsq;
    if (par) return tDir;
  } else if (em(tipo, {5, 6, 13, 14})) {
    if (pos == 1) return tEsq;
    if (par) return soDuas;
    if (pos == 3) return tDir;
  } else if (tipo == 8) {
    if (par) return {Medida::MeioBmais2d, 1, true, Medida::Nada, 1, false};
  } else if (tipo == 36) {
    // Dimensioned like the plain I with two lines, and never with one.
    if (impar) return soDuas;
  }
  return {};
}

// The bar's holes, face and working points.
struct Barra {
  std::vector<AcGePoint3d> furos;
  AcGePoint3d f0, f1, a0, a1;
  ads_name ent = {0, 0};
};

bool leMembro(ads_name face, int marcador, Barra& b) {
  AcDbObjectId id;
  acdbGetObjectId(id, face);
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(L"\nNão foi possível abrir entidade.");
    return false;
  }
  if (m->GetNumFuros() < 1) {
    m->close();
    acutPrintf(L"\nBarra nao contem furos.\n");
    return false;
  }
  KvObjectArray<KvVector> vs;
  m->getFurosBarra(vs);
  for (int i = 0; i < vs.length(); ++i) b.furos.push_back(vs[i].centerPoint());
  KvVector v;
  if (m->GetVector(marcador - 1, v)) {
    b.f0 = v.startPoint();
    b.f1 = v.endPoint();
  }
  m->GetPointsOfEixo(b.a0, b.a1);
  m->close();
  b.ent[0] = face[0];
  b.ent[1] = face[1];
  return true;
}

bool leLinha(ads_name face, Barra& b) {
  if (!GetPontosLinha(face, b.f0, b.f1)) {
    acutPrintf(L"\nNão foi possível abrir entidade.");
    return false;
  }
  wchar_t handle[32] = L"";
  GetBarraHandle(face, handle);
  ads_name ss;
  SelFurosBarra(handle, ss);
  Adesk::Int32 n = 0;
  if ((ss[0] != 0 || ss[1] != 0) && acedSSLength(ss, &n) != RTNORM) n = 0;
  if (n < 1 || n % 2 != 0) {
    if (ss[0] != 0 || ss[1] != 0) acedSSFree(ss);
    acutPrintf(L"\nNumero de furos e 0 ou impar.\n");
    return false;
  }
  for (Adesk::Int32 i = 0; i < n; ++i) {
    ads_name e;
    AcGePoint3d c;
    if (acedSSName(ss, i, e) == RTNORM && CentroDonut(e, c)) b.furos.push_back(c);
  }
  acedSSFree(ss);
  if (acdbHandEnt(handle, b.ent) != RTNORM || !GetPontosLinha(b.ent, b.a0, b.a1)) {
    acutPrintf(L"\nEntidade nao e barra.");
    return false;
  }
  if (b.furos.empty()) {
    acutPrintf(L"\nNumero de furos e 0 ou impar.\n");
    return false;
  }
  return true;
}

// The dimensions of one call: at their levels, or each placed by the user; a cancelled one
// ends the chains.
class Cotador {
 public:
  explicit Cotador(bool pausa) : pausa_(pausa) {}
  bool naLinhaDe(const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& nivel,
                 const wchar_t* sub = L"ALIGNED") const {
    return porPonto(p, q, calcAlignedDim3rdPoint(p, q, nivel), sub);
  }
  bool porPonto(const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& linha,
                const wchar_t* sub = L"ALIGNED") const {
    if (pausa_) return cotas::Cota(p, q, nullptr, sub);
    cotas::Cota(p, q, &linha, sub);
    return true;
  }
  // The pitches of a row from h[de] to h[ate], one hole after the other, forward (sentido 1)
  // or back (-1); a row that ends before it starts has none.
  bool passos(const std::vector<AcGePoint3d>& h, int de, int ate, int sentido,
              const AcGePoint3d& nivel) const {
    for (int i = de; (ate - i) * sentido > 0; i += sentido)
      if (!naLinhaDe(h[i], h[i + sentido], nivel)) return false;
    return true;
  }

 private:
  bool pausa_;
};

}  // namespace

void CotaBarraFurada(ads_name face, const CfgBarraParafusada& furos, const AcGePoint3d* ladoDado,
                     int marcador) {
  Barra b;
  if (IsKvObject(face) ? !leMembro(face, marcador, b) : !leLinha(face, b)) return;
  std::vector<AcGePoint3d>& h = b.furos;
  const AcGePoint3d f0 = b.f0, f1 = b.f1;

  // The switches and offsets are the current layout's; the holes' layout is the bar's own.
  const CfgBarraParafusada& cfg = BarraParafusada;
  auto liga = [&cfg](int c) { return cfg.CotaC[c - 1] == 1; };
  const bool pausa = cfg.Prompt == 1;
  AcGePoint3d nivel[5] = {f0, f0, f0, f0, f0};
  if (!pausa) {
    AcGePoint3d lado;
    if (!cotas::LadoDasCotas(ladoDado, lado)) return;
    const double ds = cotas::EscalaCotas();
    const AcGeVector3d e = cotas::DirecaoLado(f0, f1, lado);
    nivel[1] = f0 + e * ((liga(4) || liga(7) ? cfg.EdtAF[0] : 0) * ds);
    nivel[2] = nivel[1] + e * ((liga(6) ? cfg.EdtAF[1] : 0) * ds);
    nivel[3] = nivel[2] + e * ((liga(2) || liga(3) ? cfg.EdtAF[2] : 0) * ds);
    nivel[4] = nivel[3] + e * ((liga(1) ? cfg.EdtAF[3] : 0) * ds);
  }
  const Cotador cota(pausa);
  const AcGeVector3d eixo =
      (b.a1 - b.a0).isZeroLength() ? (f1 - f0).normal() : (b.a1 - b.a0).normal();
  const AcGeVector3d ao = (f1 - f0).isZeroLength() ? eixo : (f1 - f0).normal();

  // The end distances along the line of the outer holes: from each face end's foot to the
  // hole nearer to it.
  auto fins = [&](const AcGePoint3d& primeiro, const AcGePoint3d& ultimo) {
    const AcGeVector3d d = (ultimo - primeiro).isZeroLength() ? ao : (ultimo - primeiro).normal();
    const AcGePoint3d p0 = pe(f0, primeiro, d), p1 = pe(f1, primeiro, d);
    if (!(distanciaPlano(primeiro, f0) < distanciaPlano(primeiro, f1)))
      return cota.naLinhaDe(p1, primeiro, nivel[1], L"_ALIGNED") &&
             cota.naLinhaDe(ultimo, p0, nivel[1], L"_ALIGNED");
    return cota.naLinhaDe(p0, primeiro, nivel[1], L"_ALIGNED") &&
           cota.naLinhaDe(ultimo, p1, nivel[1], L"_ALIGNED");
  };
  auto cotaEixo = [&]() {
    return cota.porPonto(b.a0, b.a1, calcAlignedDim3rdPoint(f0, f1, nivel[4]), L"_ALIGNED");
  };

  const bool umaLinha = furos.RB_1Linha == 1;
  if (umaLinha) {
    ordenaPorDistancia(h, b.a0);
    const int n = static_cast<int>(h.size());
    if (liga(1) && !cotaEixo()) return;
    if (liga(2) && !cota.naLinhaDe(pe(b.a0, h[0], eixo), h[0], nivel[3])) return;
    if (liga(4) && !cota.passos(h, 0, n / 2 - 1, 1, nivel[1])) return;
    if (liga(3) && !cota.naLinhaDe(h[0], h[n - 1], nivel[3])) return;
    if (liga(2) && !cota.naLinhaDe(pe(b.a1, h[n - 1], eixo), h[n - 1], nivel[3])) return;
    if (liga(4) && !cota.passos(h, n - 1, n / 2, -1, nivel[1])) return;
    if (liga(6) && !cota.naLinhaDe(f0, f1, nivel[2], L"_ALIGNED")) return;
    if (liga(7) && !fins(h[0], h[n - 1])) return;
  } else {
    ordenaPorDistancia(h, f0);
    AcGePoint3d a0 = b.a0, a1 = b.a1;
    if (distanciaPlano(b.a1, h[0]) < distanciaPlano(b.a0, h[0])) std::swap(a0, a1);
    // The first hole's bolt line: only the holes found on it make its rows.
    AcGeTol tol;
    tol.setEqualPoint(0.01);
    const AcGeLine3d linha(h[0], ao);
    std::vector<AcGePoint3d> l{h[0]};
    for (std::size_t i = 1; i < h.size(); ++i)
      if (linha.isOn(h[i], tol)) l.push_back(h[i]);
    const int m = static_cast<int>(l.size()), esperados = static_cast<int>(h.size()) / 2;
    if (m != esperados)
      acutPrintf(L"\nLinha de furos com %d furos em vez de %d: cotados os %d.\n", m, esperados, m);
    if (liga(2) && !cota.naLinhaDe(pe(a0, l[0], ao), l[0], nivel[3])) return;
    if (liga(4) && !cota.passos(l, 0, m / 2 - 1, 1, nivel[1])) return;
    if (liga(3) && !cota.naLinhaDe(l[0], l[m - 1], nivel[3])) return;
    if (liga(2) && !cota.naLinhaDe(pe(a1, l[m - 1], ao), l[m - 1], nivel[3])) return;
    if (liga(4) && !cota.passos(l, m - 1, m / 2, -1, nivel[1])) return;
    if (liga(7) && !fins(l[0], l[m - 1])) return;
    if (liga(1) && !cotaEixo()) return;
    if (liga(6) && !cota.naLinhaDe(f0, f1, nivel[2], L"_ALIGNED")) return;
  }

  // The gauge station: on the axis, four times the first row's length in from the face's start.
  const double s = 4.0 * (furos.EdtF2 + (furos.NumParafusos - 1) * furos.EdtC);
  const AcGePoint3d k = AcGeLine3d(b.a0, eixo).closestPointTo(f0 + ao * s);
  tagKV_GBARRA r = {};
  if (!GetXDataBarra(b.ent, r)) {
    acutPrintf(L"\nBarra invalida.");
    return;
  }
  ads_point p0 = {b.a0.x, b.a0.y, b.a0.z}, p1 = {b.a1.x, b.a1.y, b.a1.z};
  const double v = GetReadableAngle(p0, p1);
  const AcGeVector3d esquerda(std::cos(v + kPi / 2), std::sin(v + kPi / 2), 0);
  if (!liga(5)) return;
  const Gabarito g = gabarito(r.tipoPerfil, r.posicao);
  const double hh = r.dim[0], bb = r.dim[1], d = r.dim[3];
  const double t = cfg.EdtEixoToGrip == 1 ? furos.EdtA : bb / 3;
  auto medida = [&](Medida md) {
    switch (md) {
      case Medida::MeioH:
        return hh / 2;
      case Medida::T:
        return t;
      case Medida::MeioBmais2d:
        return (bb + 2 * d) / 2;
      case Medida::SextoB:
        return bb / 6;
      case Medida::Nada:
        break;
    }
    return 0.0;
  };
  if (umaLinha) {
    if (g.umaDist == Medida::Nada) return;
    const AcGePoint3d q1 = k + esquerda * (g.umaLado * medida(g.umaDist));
    const AcGePoint3d q2 = q1 - esquerda * (g.umaLado * furos.EdtA);
    cota.porPonto(q1, q2, q1, L"_ALIGNED");
    return;
  }
  if (!g.duas) return;
  const AcGePoint3d rr = k + esquerda * (g.duasLado * medida(g.duasDist));
  const double ge = g.bEsquerda ? furos.EdtB : furos.EdtA;
  const double gd = g.bEsquerda ? furos.EdtA : furos.EdtB;
  if (!cota.porPonto(rr, rr + esquerda * ge, rr, L"_ALIGNED")) return;
  cota.porPonto(rr - esquerda * gd, rr, rr, L"_ALIGNED");
}
