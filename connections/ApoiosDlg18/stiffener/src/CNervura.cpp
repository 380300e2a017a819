// The stiffener: placement by anchor, the flange contour, the diagonal edge, the weld cut-out
// at the inner corner and the list row.
#include "ApoiosDlg18/stiffener/CNervura.h"

#include <cmath>
#include <memory>
#include <vector>

#include "ApoiosDlg18/member/ApoiosMember.h"
#include "ApoiosDlg18/member/CPerfis.h"
#include "KV__MaterialList18/Linha.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/members/KvChapa.h"

using apoios::Aberto;
using apoios::girado;
using apoios::kPi;
using apoios::kTol;

// Draws a stiffener as a plate and, in the two side views, trims it to shape. The constructor
// decides once whether the sizes can be used, and Insere draws nothing otherwise. The border, weld
// cut-out and contour setters act only on later Insere calls. In a side view the cuts follow a
// fixed order: the flange contour, the diagonal, then the weld cut-out, whose corner is searched
// for on the plate itself. The first plate drawn is remembered, and the list row is read from it.
CNervura::CNervura(double largura, double comprimento, double espessura)
    : m_largura(largura), m_comprimento(comprimento), m_espessura(espessura), m_contorno(0, 8) {
  if (largura > 0.0 && comprimento > 0.0 && espessura > 0.0) m_ok = 1;
}

int CNervura::setBorda(double borda) {
  // Written as a negated comparison so that NaN is refused as well as 0 and negative values.
  if (!(borda > 0.0)) return 0;
  m_borda = borda;
  return 1;
}

int CNervura::setRecorteSolda(double recorte) {
  // While no value has been accepted the cut-out stays 0 and Insere leaves the inner corner
  // square.
  if (!(recorte > 0.0)) return 0;
  m_recorteSolda = recorte;
  return 1;
}

// An empty contour is accepted too; Insere then makes no contour cut.
int CNervura::setContorno(AcGeVector3dArray contorno) {
  m_contorno = contorno;
  return 1;
}

AcDbObjectId CNervura::Insere(AcGePoint3d ponto, KvObject::KvVistas vista, double angulo,
                              int ancora) {
  if (!m_ok) return AcDbObjectId::kNull;
  const double L = m_largura, C = m_comprimento, e = m_espessura, B = m_borda, R = m_recorteSolda;
  const bool lateral = vista == KvObject::Esquerda || vista == KvObject::Direita;
  const bool planta = vista == KvObject::Superior || vista == KvObject::Inferior;
  if (lateral)
    DeslocaAncora(ponto, L, C, ancora, angulo);
  else if (planta)
    DeslocaAncora(ponto, e, C, ancora, angulo);
  else
    DeslocaAncora(ponto, e, L, ancora, angulo);
  const AcGeVector3d v = lateral  ? AcGeVector3d(C / 2.0, L / 2.0, 0.0)
                         : planta ? AcGeVector3d(C / 2.0, 0.0, 0.0)
                                  : AcGeVector3d(L / 2.0, 0.0, 0.0);
  // Turning by an extra half turn steps back from the anchored point by half the size. With L 100,
  // C 80, angle 0 and the centre at (500, 300), P is (460, 250), the lower left corner in a side
  // view.
  AcGePoint3d P = ponto + girado(v, angulo + kPi);

  auto* chapa =
      new KvChapa(P, vista, L, e, C, 0.0, lateral || planta ? angulo : angulo - kPi / 2.0);
  wchar_t camada[] = L"CHU-CHAPA";
  chapa->setLayer(KvLayerToUsr(camada));
  AcDbObjectId id;
  if (!append(chapa, id)) {
    // A plate that was not appended has no other owner; once appended it is closed instead.
    delete chapa;
    return AcDbObjectId::kNull;
  }
  // Later insertions leave this id alone, so the row keeps describing the first plate.
  if (m_idPrimeira.isNull()) m_idPrimeira = id;

  if (lateral) {
    const bool esquerda = vista == KvObject::Esquerda;
    if (m_contorno.length() > 0) {
      // The mirroring works on a copy, since m_contorno must serve the next insertion in either
      // view.
      AcGeVector3dArray copia = m_contorno;
      AcGePoint3d inicio = P;
      if (!esquerda) {
        inicio = P + AcGeVector3d(C, 0.0, 0.0);
        EspelhaContorno(copia);
      }
      std::unique_ptr<KvObjectArray<KvVector>> cadeia(
          CortesContorno(copia, inicio, P, P + AcGeVector3d(C, L, 0.0)));
      if (cadeia->length() > 0) chapa->Corte(*cadeia, inicio);
    }
    AcGePoint3d a, b, lado;
    if (esquerda) {
      a = P + AcGeVector3d(C, B, 0.0);
      b = P + AcGeVector3d(B, L, 0.0);
      lado = P + AcGeVector3d(C, L, 0.0);
    } else {
      a = P + AcGeVector3d(0.0, B, 0.0);
      b = P + AcGeVector3d(C - B, L, 0.0);
      lado = P + AcGeVector3d(0.0, L, 0.0);
    }
    // Cuts off the corner at lado. With C 80, L 100 and B 15 the left view's line runs from (80,
    // 15) to (15, 100), and the right view's from (0, 15) to (65, 100).
    chapa->Corte(a, b, lado, 1, 0);
    // A zero leg would cut along a line of one point: the corner stays square.
    int achado = 0;
    AcGePoint3d K = PontoCanto(chapa, vista, achado);
    if (achado && R > 0.0) {
      // For R 10 in the left view, with K at (0, 0), the cut joins (0, 10) and (10, 0); in the
      // right view the second point lies to the left of K.
      AcGePoint3d k1 = K + AcGeVector3d(0.0, R, 0.0);
      AcGePoint3d k2 = K + AcGeVector3d(esquerda ? R : -R, 0.0, 0.0);
      chapa->Corte(k1, k2, K, 1, 0);
    }
  }
  chapa->hideEixo();
  chapa->close();
  return id;
}

// The caller owns the returned list, which is empty but not null when no vector ends inside the
// rectangle.
KvObjectArray<KvVector>* CNervura::CortesContorno(const AcGeVector3dArray& contorno,
                                                  AcGePoint3d& inicio, AcGePoint3d pMin,
                                                  AcGePoint3d pMax) {
  auto* lista = new KvObjectArray<KvVector>();
  const bool limites = !(pMin == AcGePoint3d::kOrigin && pMax == AcGePoint3d::kOrigin);
  const auto dentro = [&](const AcGePoint3d& q) {
    // Points on the border count as outside, so an outline that only runs along an edge makes no
    // cut.
    return pMin.x + kTol < q.x && q.x < pMax.x - kTol && pMin.y + kTol < q.y && q.y < pMax.y - kTol;
  };
  const int n = contorno.length();
  AcGePoint3d atual = inicio;
  int i = 0;
  for (; i < n; ++i) {
    if (!limites || dentro(atual + contorno[i])) break;
    atual += contorno[i];
  }
  if (i >= n) return lista;
  AcGeVector3dArray v = contorno;
  const double a = AnguloDirecao(v[i], 0);
  const AcGeVector3d d(100.0 * std::cos(a), 100.0 * std::sin(a), 0.0);
  // The first vector grows by 100 and the start goes back by the same amount, so its end does not
  // move: (30, 0) from (0, 20) now runs from (-100, 20) to (30, 20).
  v[i] += d;
  atual -= d;
  inicio -= d;
  for (; i < n; ++i) {
    const AcGePoint3d fim = atual + v[i];
    lista->append(KvVector(atual, fim, kKvVisibleEdge));
    atual = fim;
    // The segment that leaves the rectangle is kept at full length and is the last one; the rest
    // of the outline is dropped.
    if (limites && !dentro(fim)) break;
  }
  return lista;
}

void CNervura::EspelhaContorno(AcGeVector3dArray& contorno) {
  for (int i = 0; i < contorno.length(); ++i) {
    AcGeVector3d& v = contorno[i];
    // Turning by twice the distance to the vertical takes an angle a to 180 degrees minus a, so
    // (30, 0) becomes (-30, 0) and (0, 40) stays.
    v.rotateBy(2.0 * (kPi / 2.0 - AnguloDirecao(v, 1)), AcGeVector3d::kZAxis);
    // The rotation leaves tiny remainders where a component should be 0; they are cleared.
    if (std::fabs(v.x) < kTol) v.x = 0.0;
    if (std::fabs(v.y) < kTol) v.y = 0.0;
  }
}

AcGePoint3d CNervura::PontoCanto(const KvObject* nervura, KvObject::KvVistas vista, int& achado) {
  achado = 0;
  // Segment ends are stored in pairs, at 2k and 2k+1. Removal must take whole pairs while this
  // pairing is in use.
  std::vector<AcGePoint3d> p;
  const int nv = nervura->GetNumVertex(KvObject::VistaIndefinida);
  for (int i = 0; i < nv; ++i) {
    KvVector v;
    if (!nervura->GetVector(KvObject::VistaIndefinida, i, v)) continue;
    p.push_back(v.startPoint());
    p.push_back(v.endPoint());
  }
  const auto removeSegmento = [&p](std::size_t i) {
    const std::size_t s = i - i % 2;
    p.erase(p.begin() + static_cast<long>(s), p.begin() + static_cast<long>(s + 2));
  };
  // Loose ends go; three segment ends meeting mark the corner's neighbourhood.
  bool removido = false;
  std::vector<std::size_t> encontro;
  for (std::size_t i = 0; i < p.size();) {
    std::vector<std::size_t> iguais;
    for (std::size_t j = i + 1; j < p.size() && iguais.size() < 3; ++j)
      if (p[j] == p[i]) iguais.push_back(j);
    if (iguais.empty()) {
      removeSegmento(i);
      removido = true;
      // The next segment has moved into the removed pair's place, so the walk resumes at that
      // pair's first end.
      i -= i % 2;
      continue;
    }
    if (iguais.size() >= 2) {
      encontro = {i, iguais[0], iguais[1]};
      break;
    }
    ++i;
  }
  if (!removido && !encontro.empty()) {
    for (const std::size_t m : encontro) {
      // Flipping the lowest bit gives the other end of the same segment.
      const std::size_t o = m ^ 1U;
      int vezes = 0;
      for (std::size_t j = 0; j < p.size(); ++j)
        if (j != o && p[j] == p[o]) ++vezes;
      if (vezes == 0 || vezes == 2) {
        removeSegmento(m);
        // Only one segment may go, because the erase makes the remaining positions in encontro
        // stale.
        break;
      }
    }
  }
  const bool esquerda = vista == KvObject::Esquerda;
  for (std::size_t pos = 0; pos + 1 < p.size();) {
    const double dx = p[pos + 1].x - p[pos].x;
    if (std::fabs(dx) < kTol) {
      ++pos;
      continue;
    }
    const bool segundoMaior = dx > 0.0;
    // Of two neighbours with different x, the left view keeps the smaller and the right view the
    // larger, which is the side of the inner corner.
    p.erase(p.begin() + static_cast<long>(pos + (segundoMaior == esquerda ? 1 : 0)));
  }
  while (p.size() > 1) p.erase(p.begin() + (p[0].y > p[1].y ? 0 : 1));
  // The origin can also be a real corner, so callers must test achado and not the point.
  if (p.empty()) return AcGePoint3d::kOrigin;
  achado = 1;
  return p[0];
}

// The row is assigned only after the plate has been opened and read, so a return of 0 leaves linha
// as it was. The quantity is 1, so the same weight is passed twice.
int CNervura::LinhaLista(Linha& linha) const {
  if (m_idPrimeira.isNull()) return 0;
  Aberto<> nervura(m_idPrimeira, AcDb::kForRead);
  if (!nervura) return 0;
  // The member library gives no material text yet: the column stays empty.
  wchar_t perfil[256] = L"", dimensoes[256] = L"", material[256] = L"";
  nervura->getPerfilUsr(perfil);
  nervura->getDimensoes(dimensoes);
  const double peso = nervura->getPeso();
  Linha row(L"", 1, perfil, dimensoes, material, nervura->getComprimento(), peso, peso,
            nervura->getAreaPintura(), L"Nervura");
  linha = row;
  return 1;
}
