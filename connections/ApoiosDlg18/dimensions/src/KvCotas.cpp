// The dimension entries: the plate and member collectors, adding, counting, finding and
// removing entries by side, row and kind, drawing them; the extreme points of an outline along
// a direction.
#include "ApoiosDlg18/dimensions/KvCotas.h"

#include <algorithm>
#include <cmath>

#include "ApoiosDlg18/member/ApoiosMember.h"
#include "ApoiosDlg18/member/CPerfis.h"
#include "ApoiosDlg18/member/CViga_Pilar.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbSymbolTable.h"

using apoios::kPi;
using apoios::kTol;

// Collects dimension entries for plates and members and draws them as rotated or ordinate
// dimensions. An entry is one index across parallel arrays of points, orientation, row and kind,
// so the arrays must grow and shrink together; the order of its two points decides the side it
// stands on. Plate outlines are turned into a local frame by m_angulo about m_base before they are
// measured, and Desenha turns their points back. The collectors also widen the shared limits, from
// which the rows are offset. Set the angle and the leader sides before adding anything, since
// stored entries are not recomputed, and draw last, because drawing first thins out the entries.
KvCotas::KvCotas()
    : m_pontosB(0, 8),
      m_pontosA(0, 8),
      m_orientacoes(0, 8),
      m_grupos(0, 8),
      m_tipos(0, 8),
      m_origens(0, 8),
      m_estilo(EstiloCorrente()) {
  // Both corners at the origin mean "no limits yet"; AmpliaLimites tests for exactly this state.
  setLimites(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin);
}

int KvCotas::setAngulo(double a) {
  if (a < 0.0 || a > kPi) return 0;
  m_angulo = a;
  return 1;
}

// The sides are 0 left, 1 right, 2 above and 3 below, the same codes that Lado returns. Here they
// steer the leaders made by AdicionaPerfil; plates choose their sides by counting entries.
int KvCotas::setLados(int vertical, int horizontal) {
  if ((vertical != 0 && vertical != 1) || (horizontal != 2 && horizontal != 3)) return 0;
  m_ladoVertical = vertical;
  m_ladoHorizontal = horizontal;
  return 1;
}

int KvCotas::setEstilo(const wchar_t* nome) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr || nome == nullptr || nome[0] == L'\0') return 0;
  AcDbDimStyleTable* tabela = nullptr;
  if (db->getDimStyleTable(tabela, AcDb::kForRead) != Acad::eOk) return 0;
  AcDbObjectId id;
  const Acad::ErrorStatus es = tabela->getAt(nome, id);
  // Closed before the status is looked at, so the table is released on the failing path too. A
  // name that is not found leaves m_estilo as it was.
  tabela->close();
  if (es != Acad::eOk || id.isNull()) return 0;
  m_estilo = id;
  return 1;
}

int KvCotas::AdicionaLista(const AcDbObjectIdArray& ids) {
  bool primeiro = true;
  for (int i = 0; i < ids.length(); ++i) {
    bool chapa = false;
    {
      apoios::Aberto<> m(ids[i], AcDb::kForRead);
      if (!m) continue;
      if (primeiro) {
        // The first entity that opens supplies the pivot for ParaLocal and ParaGlobal, so it has
        // to be set before any plate of the list is measured.
        m->StartPoint(m_base);
        primeiro = false;
      }
      chapa = m->isKindOf(KvChapa::desc());
    }
    // The inner block has ended by now, so the entity is closed again before the collectors open
    // it for themselves.
    if (chapa)
      AdicionaChapa(ids[i]);
    else
      AdicionaPerfil(ids[i]);
  }
  return 1;
}

namespace {

// Whether two segments meet, their ends included.
bool cruzam(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c,
            const AcGePoint3d& d) {
  const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
  // Solves a + t(b - a) = c + u(d - c) by cross products. For (0,0)-(10,0) against (5,-5)-(5,5),
  // den is 100 and t and u are both 0.5, so they meet halfway along each.
  const double den = rx * sy - ry * sx;
  const double qx = c.x - a.x, qy = c.y - a.y;
  if (std::fabs(den) < 1e-12) {
    // Parallel: they meet only when collinear and overlapping.
    if (std::fabs(qx * ry - qy * rx) > 1e-9 * std::max(1.0, std::hypot(rx, ry))) return false;
    const double l = rx * rx + ry * ry;
    // A first segment without length has no direction to project on, and dividing by l would fail.
    if (l < 1e-18) return false;
    const double t0 = (qx * rx + qy * ry) / l, t1 = ((d.x - a.x) * rx + (d.y - a.y) * ry) / l;
    return std::max(t0, t1) >= -kTol && std::min(t0, t1) <= 1.0 + kTol;
  }
  const double t = (qx * sy - qy * sx) / den, u = (qx * ry - qy * rx) / den;
  // t and u are fractions of a length, so the distance tolerance is divided by that length; the
  // floor of 1 keeps it from growing on very short segments.
  const double tt = kTol / std::max(1.0, std::hypot(rx, ry));
  const double tu = kTol / std::max(1.0, std::hypot(sx, sy));
  return t >= -tt && t <= 1.0 + tt && u >= -tu && u <= 1.0 + tu;
}

bool mesmo(double a, double b) { return std::fabs(a - b) < kTol; }

}  // namespace

// Gives each sloping or partial edge its own height or width in row 0, then adds the two overall
// sizes, and last lets the holes split the chains. That order matters: the overall sizes pick
// their side and row from the partial entries already there, and AdicionaCadeia divides what both
// steps left.
int KvCotas::AdicionaChapa(AcDbObjectId id) {
  const AcGePoint3dArray furos = ParaLocal(CentrosFuros(id));
  const AcGePoint3dArray arestas = ParaLocal(PontosArestas(id));
  if (arestas.length() < 2) return 0;
  AcGePoint3d pMax, pMin;
  LimitesPontos(arestas, pMax, pMin);
  AmpliaLimites(pMax, pMin);
  const int nArestas = arestas.length() / 2;
  for (int k = 0; k < nArestas; ++k) {
    const AcGePoint3d s = arestas[2 * k], e = arestas[2 * k + 1];
    const double a = AnguloDirecao(e - s, 1);
    const bool horizontal = a < kTol || std::fabs(a - kPi) < kTol;
    const bool vertical = std::fabs(a - kPi / 2.0) < kTol;
    // Covered when the plate lies to the left of s -> e.
    const AcGePoint3d meio = s + (e - s) / 2.0;
    // A long ray from the middle of the edge, at a right angle to its left. If it hits another
    // edge, material lies on that side.
    const AcGePoint3d longe =
        meio + apoios::girado(AcGeVector3d(100000.0, 0.0, 0.0), AnguloDirecao(e - s, 0) + kPi / 2);
    bool coberta = false;
    for (int j = 0; j < nArestas && !coberta; ++j)
      if (j != k) coberta = cruzam(meio, longe, arestas[2 * j], arestas[2 * j + 1]);
    // An edge that spans the full height or width would repeat the overall size, so it gets no
    // entry of its own. A plain rectangle therefore yields none here.
    const auto ocupa = [&](double u, double v, double mn, double mx) {
      return mesmo(std::min(u, v), mn) && mesmo(std::max(u, v), mx);
    };
    const auto cota = [&](int orientacao) {
      AcGePoint3d p = s, q = e;
      // Swapping makes the side independent of how the edge was stored. The bottom edge
      // (0,0)-(300,0) is covered from above and stays; stored as (300,0)-(0,0) its ray goes down,
      // hits nothing, and the swap restores the same order, which reads as below.
      if (!coberta) std::swap(p, q);
      AjustaExtremos(p, q, arestas, orientacao);
      AdicionaCota(p, q, orientacao, 0, 0);
    };
    if (!horizontal && !ocupa(s.y, e.y, pMin.y, pMax.y)) cota(0);
    if (!vertical && !ocupa(s.x, e.x, pMin.x, pMax.x)) cota(1);
  }
  // The overall sizes go to the side that already holds more, right and below on ties.
  const auto livre = [&](int lado) {
    // Finds the first row without entries on that side, so an overall size lands outside partial
    // sizes that fill the rows before it.
    int g = 0;
    while (ContaCotas(lado, g, -1) > 0) ++g;
    return g;
  };
  AcGePoint3d pA, pB;
  if (ContaCotas(1, -1, -1) >= ContaCotas(0, -1, -1)) {
    ExtremosDirecao(1, arestas, pA, pB);
    AdicionaCota(pA, pB, 0, livre(1), 0);
  } else {
    ExtremosDirecao(0, arestas, pA, pB);
    // The points go in reversed compared with the right-hand case: the second one is now the
    // lower, which is what places the entry on the left.
    AdicionaCota(pB, pA, 0, livre(0), 0);
  }
  if (ContaCotas(3, -1, -1) >= ContaCotas(2, -1, -1)) {
    ExtremosDirecao(3, arestas, pA, pB);
    AdicionaCota(pA, pB, 1, livre(3), 0);
  } else {
    ExtremosDirecao(2, arestas, pA, pB);
    AdicionaCota(pB, pA, 1, livre(2), 0);
  }
  AdicionaCadeia(furos, arestas);
  return 1;
}

// Slides each end of a dimension along the neighbouring edge towards the side where the dimension
// will stand, so it starts from the outer corner. Only an edge at right angles to the measured
// direction is followed, so the measured size stays the same. On the right side, for instance, an
// end moves along a horizontal edge to its larger x.
void KvCotas::AjustaExtremos(AcGePoint3d& s, AcGePoint3d& e, const AcGePoint3dArray& arestas,
                             int orientacao) const {
  const int estado = orientacao == 0 ? (e.y > s.y ? 1 : 0) : (e.x > s.x ? 3 : 2);
  // Copies of both ends are kept because the second call must still recognise the edge itself by
  // its original start, even if the first call has moved it.
  const AcGePoint3d s0 = s, e0 = e;
  const auto ajusta = [&](AcGePoint3d& p, const AcGePoint3d& outro) {
    const AcGePoint3d P = p;
    for (int j = 0; j + 1 < arestas.length(); j += 2) {
      AcGePoint3d q;
      if (arestas[j].isEqualTo(P) && !arestas[j + 1].isEqualTo(outro))
        q = arestas[j + 1];
      else if (arestas[j + 1].isEqualTo(P) && !arestas[j].isEqualTo(outro))
        q = arestas[j];
      else
        continue;
      if (std::fabs(P.x - q.x) < kTol) {
        if ((estado == 2 && P.y < q.y) || (estado == 3 && P.y > q.y)) p = q;
      } else if (std::fabs(P.y - q.y) < kTol) {
        if ((estado == 0 && P.x > q.x) || (estado == 1 && P.x < q.x)) p = q;
      }
      // The first neighbouring edge found settles the matter, whether or not it moved the point.
      return;
    }
  };
  ajusta(s, e0);
  ajusta(e, s0);
}

// Splits the row 0 entries wherever a hole row or column falls strictly between their ends. With
// holes at x 50 and 250 on a 300 wide plate, the 300 first becomes 50 + 250 and moves to row 1;
// the 250 is then replaced by 200 + 50. Returns 0 without holes.
int KvCotas::AdicionaCadeia(const AcGePoint3dArray& furos, const AcGePoint3dArray& arestas) {
  if (furos.length() == 0) return 0;
  // The overall size just added went to the fuller side, so counting again here picks that same
  // side.
  const int ladoV = ContaCotas(1, -1, -1) >= ContaCotas(0, -1, -1) ? 1 : 0;
  const int ladoH = ContaCotas(3, -1, -1) < ContaCotas(2, -1, -1) ? 2 : 3;
  // One hole stands for each row (by y) and each column (by x): the one nearest the chain.
  AcGePoint3dArray linhas, colunas;
  for (int i = 0; i < furos.length(); ++i) {
    const AcGePoint3d& h = furos[i];
    int r = 0;
    while (r < linhas.length() && !mesmo(linhas[r].y, h.y)) ++r;
    if (r == linhas.length())
      linhas.append(h);
    else if (ladoV == 1 ? h.x > linhas[r].x : h.x < linhas[r].x)
      linhas[r] = h;
    int c = 0;
    while (c < colunas.length() && !mesmo(colunas[c].x, h.x)) ++c;
    if (c == colunas.length())
      colunas.append(h);
    else if (ladoH == 2 ? h.y > colunas[c].y : h.y < colunas[c].y)
      colunas[c] = h;
  }
  // The outline's ends are worked out again so that divide can tell the overall size, which is
  // kept, from a partial one, which is replaced.
  AcGePoint3d vA, vB, hA, hB;
  ExtremosDirecao(ladoV == 1 ? 1 : 0, arestas, vA, vB);
  ExtremosDirecao(ladoH == 2 ? 2 : 3, arestas, hA, hB);
  const auto divide = [&](const AcGePoint3dArray& reps, int lado, int orientacao) {
    for (int r = 0; r < reps.length(); ++r) {
      const AcGePoint3d h = reps[r];
      int i = 0;
      for (int inicio = 0; ProcuraCota(i, inicio, lado, 0, -1); inicio = i + 1) {
        // Points are copied, as is the row below, because removing or appending entries changes
        // the arrays under index i.
        const AcGePoint3d b = m_pontosB[i], a = m_pontosA[i];
        bool dentro = false, total = false;
        switch (lado) {
          case 1:
            dentro = b.y < h.y && h.y < a.y;
            total = mesmo(b.y, vA.y) && mesmo(a.y, vB.y);
            break;
          case 0:
            dentro = a.y < h.y && h.y < b.y;
            total = mesmo(b.y, vB.y) && mesmo(a.y, vA.y);
            break;
          case 2:
            dentro = a.x < h.x && h.x < b.x;
            total = mesmo(b.x, hB.x) && mesmo(a.x, hA.x);
            break;
          default:
            dentro = b.x < h.x && h.x < a.x;
            total = mesmo(b.x, hA.x) && mesmo(a.x, hB.x);
            break;
        }
        if (!dentro) continue;
        const int grupo = m_grupos[i];
        // The overall size moves one row out to make room for its parts. A partial size would
        // merely repeat the sum of its two parts, so it goes.
        if (total)
          m_grupos[i] = grupo + 1;
        else
          RemoveCota(i);
        AdicionaCota(b, h, orientacao, grupo, 0);
        AdicionaCota(h, a, orientacao, grupo, 0);
        // One entry is split per hole; the next hole searches from the start and so also finds the
        // parts just appended.
        break;
      }
    }
  };
  divide(linhas, ladoV, 0);
  divide(colunas, ladoH, 1);
  return 1;
}

// Refuses points closer than 1.0, negative rows and unknown kinds, leaving the arrays untouched.
// The distance is between the points, not along the measured axis. p1 and p2 must come in the
// order that names the side: p2 higher than p1 is right, p2 to the right of p1 is below.
int KvCotas::AdicionaCota(AcGePoint3d p1, AcGePoint3d p2, int orientacao, int grupo, int tipo) {
  if (p1.distanceTo(p2) < 1.0 || grupo < 0 || (tipo != 0 && tipo != 1)) return 0;
  m_pontosB.append(p1);
  m_pontosA.append(p2);
  m_orientacoes.append(orientacao);
  m_grupos.append(grupo);
  m_tipos.append(tipo);
  return 1;
}

int KvCotas::Lado(int i) const {
  const AcGePoint3d& b = m_pontosB[i];
  const AcGePoint3d& a = m_pontosA[i];
  // For an ordinate entry the second point shows where the leader heads, so the side follows that
  // direction instead of the orientation.
  if (m_tipos[i] == 1) {
    const AcGeVector3d d = a - b;
    if (d.x > 0.0) return 1;
    if (d.x < 0.0) return 0;
    return d.y > 0.0 ? 2 : 3;
  }
  if (m_orientacoes[i] == 0) return a.y <= b.y ? 0 : 1;
  return a.x <= b.x ? 2 : 3;
}

// Side 4, row -1 and kind -1 each stand for no restriction.
int KvCotas::ContaCotas(int lado, int grupo, int tipo) const {
  int n = 0;
  for (int i = 0; i < NumCotas(); ++i)
    if ((lado == 4 || Lado(i) == lado) && (grupo == -1 || m_grupos[i] == grupo) &&
        (tipo == -1 || m_tipos[i] == tipo))
      ++n;
  return n;
}

// Writes i only on success, so a caller's index survives a failed search. A negative start begins
// at 0; to go on after a hit, pass i + 1.
int KvCotas::ProcuraCota(int& i, int inicio, int lado, int grupo, int tipo) const {
  for (int k = inicio < 0 ? 0 : inicio; k < NumCotas(); ++k) {
    if ((grupo != -1 && m_grupos[k] != grupo) || (tipo != -1 && m_tipos[k] != tipo)) continue;
    if (m_orientacoes[k] != (lado <= 1 ? 0 : 1)) continue;
    const AcGePoint3d& b = m_pontosB[k];
    const AcGePoint3d& a = m_pontosA[k];
    // The comparisons are strict, so an entry whose ends are level matches neither side. This
    // passes over the leaders from AdicionaPerfil, which ContaCotas does count, and keeps hole
    // chains from splitting them.
    const bool ok = (lado == 0 && a.y < b.y) || (lado == 1 && b.y < a.y) ||
                    (lado == 2 && a.x < b.x) || (lado == 3 && b.x < a.x);
    if (ok) {
      i = k;
      return 1;
    }
  }
  return 0;
}

double KvCotas::ComprimentoCota(int i) const {
  if (i < 0 || i >= NumCotas()) return 0.0;
  const AcGeVector3d d = m_pontosB[i] - m_pontosA[i];
  // The measured size is the part along one axis, not the distance: (50,60) to (300,0) with
  // orientation 1 gives 250.
  return m_orientacoes[i] == 0 ? std::fabs(d.y) : std::fabs(d.x);
}

// Later entries move down by one, so indices held by a caller past i are out of date. m_origens
// may be shorter than the other arrays and is therefore checked separately.
int KvCotas::RemoveCota(int i) {
  if (i < 0 || i >= NumCotas()) return 0;
  m_pontosB.removeAt(i);
  m_pontosA.removeAt(i);
  m_orientacoes.removeAt(i);
  m_grupos.removeAt(i);
  m_tipos.removeAt(i);
  if (i < m_origens.length()) m_origens.removeAt(i);
  return 1;
}

// Makes one ordinate for each distinct x of a lying member, or each distinct y of a standing one,
// from its edge ends and hole centres. The points stay in drawing coordinates and are not turned
// by ParaLocal. Returns 0 if the entity yields no edges.
int KvCotas::AdicionaPerfil(AcDbObjectId id) {
  const AcGePoint3dArray arestas = PontosArestasObjeto(id);
  if (arestas.length() == 0) return 0;
  AcGePoint3dArray pts = CentrosFurosObjeto(id);
  for (int i = 0; i < arestas.length(); ++i) pts.append(arestas[i]);
  AcGePoint3d max, min;
  LimitesPontos(arestas, max, min);
  AmpliaLimites(max, min);
  const double a = AnguloEixoObjeto(id);
  // Up to 45 degrees either way from the x axis counts as lying: 30 degrees gets x ordinates, 60
  // gets y.
  const bool deitado = a <= kPi / 4.0 || a >= 3.0 * kPi / 4.0;
  AcGePoint3d origem, outro;
  AcGeVector3d d;
  int orientacao = 0;
  if (deitado) {
    ExtremosDirecao(3, arestas, origem, outro);
    // Just the direction of this unit step counts; Desenha works out the real leader end from the
    // limits.
    d = AcGeVector3d(0.0, m_ladoHorizontal == 2 ? 1.0 : -1.0, 0.0);
    orientacao = 1;
  } else {
    ExtremosDirecao(1, arestas, origem, outro);
    d = AcGeVector3d(m_ladoVertical != 0 ? 1.0 : -1.0, 0.0, 0.0);
  }
  while (m_origens.length() < NumCotas()) m_origens.append(AcGePoint3d::kOrigin);
  while (pts.length() > 0) {
    AcGePoint3d r = pts[0];
    pts.removeAt(0);
    // Points level with r are merged into it and removed, so the index advances only past points
    // that stay for a later group.
    for (int i = 0; i < pts.length();) {
      const AcGePoint3d q = pts[i];
      if (std::fabs(deitado ? q.x - r.x : q.y - r.y) >= kTol) {
        ++i;
        continue;
      }
      // The point farthest from the leader side represents the group.
      const double dq = deitado ? q.y - r.y : q.x - r.x;
      const double rumo = deitado ? d.y : d.x;
      const bool antesMelhor =
          rumo > 0.0 ? (deitado ? dq <= 0.0 : dq < 0.0) : (deitado ? dq > 0.0 : dq >= 0.0);
      if (antesMelhor) r = q;
      pts.removeAt(i);
    }
    const int antes = NumCotas();
    // The origins were padded to the entry count before the loop, so this one lands on the index
    // of its new entry.
    if (AdicionaCota(r, r + d, orientacao, 0, 1) && NumCotas() > antes) m_origens.append(origem);
  }
  return 1;
}

void KvCotas::OrganizaCotas() {
  for (int lado = 0; lado < 4; ++lado) {
    // Applies when a side holds exactly two linear entries, whatever their rows: the longer goes,
    // and on equal lengths the later one. The survivor keeps its row number.
    if (ContaCotas(lado, -1, 0) != 2) continue;
    int i = 0, j = 0;
    if (!ProcuraCota(i, 0, lado, -1, 0)) return;
    if (!ProcuraCota(j, i + 1, lado, -1, 0)) continue;
    RemoveCota(ComprimentoCota(i) > ComprimentoCota(j) ? i : j);
  }
}

double KvCotas::EscalaCotas() const {
  AcDbDimStyleTableRecord* estilo = nullptr;
  // Without a usable style the scale is 0, which makes every offset in Desenha 0.
  if (m_estilo.isNull() || acdbOpenObject(estilo, m_estilo, AcDb::kForRead) != Acad::eOk)
    return 0.0;
  const double escala = estilo->dimscale();
  estilo->close();
  return kvAdjustDimScale(escala);
}

// Works on its own copy of the points. ParaGlobal undoes this turn as long as angle and base are
// unchanged in between.
AcGePoint3dArray KvCotas::ParaLocal(AcGePoint3dArray pontos) const {
  GiraPontos(pontos, -m_angulo, m_base);
  return pontos;
}

AcGePoint3d KvCotas::ParaGlobal(AcGePoint3d ponto) const {
  GiraPonto(ponto, m_angulo, m_base);
  return ponto;
}

void KvCotas::AmpliaLimites(AcGePoint3d max, AcGePoint3d min) {
  // The first box replaces the unset limits instead of joining them; otherwise a plate from x 1000
  // to 1300 would get a box reaching back to 0.
  if (m_limiteMax == AcGePoint3d::kOrigin && m_limiteMin == AcGePoint3d::kOrigin) {
    setLimites(max, min);
    return;
  }
  m_limiteMax.x = std::max(m_limiteMax.x, max.x);
  m_limiteMax.y = std::max(m_limiteMax.y, max.y);
  m_limiteMin.x = std::min(m_limiteMin.x, min.x);
  m_limiteMin.y = std::min(m_limiteMin.y, min.y);
}

int KvCotas::LimitesPontos(AcGePoint3dArray pontos, AcGePoint3d& max, AcGePoint3d& min) {
  if (pontos.length() == 0) return 0;
  max = min = pontos[0];
  for (int i = 1; i < pontos.length(); ++i) {
    max.x = std::max(max.x, pontos[i].x);
    max.y = std::max(max.y, pontos[i].y);
    min.x = std::min(min.x, pontos[i].x);
    min.y = std::min(min.y, pontos[i].y);
  }
  return 1;
}

void KvCotas::Desenha() {
  OrganizaCotas();
  const double s = EscalaCotas();
  for (int i = 0; i < NumCotas(); ++i) {
    // Row 0 stands 7 scaled units outside the limits, and each further row 5 more, so row 1 is at
    // 12.
    const double afastamento = s * 7.0 + s * 5.0 * m_grupos[i];
    const AcGePoint3d b = m_pontosB[i], a = m_pontosA[i];
    AcDbDimension* cota = nullptr;
    if (m_tipos[i] == 0) {
      AcGePoint3d posicao;
      double angulo = 0.0;
      if (m_orientacoes[i] == 0) {
        const bool esquerda = a.y <= b.y;
        // The lower corner serves left and below, the upper corner right and above. The angle
        // points away from the box, and the dimension line runs at a right angle to it.
        posicao = ParaGlobal(esquerda ? m_limiteMin : m_limiteMax);
        angulo = esquerda ? kPi : 0.0;
      } else {
        const bool acima = a.x <= b.x;
        posicao = ParaGlobal(acima ? m_limiteMax : m_limiteMin);
        angulo = acima ? kPi / 2.0 : 3.0 * kPi / 2.0;
      }
      angulo += m_angulo;
      posicao += apoios::girado(AcGeVector3d(afastamento, 0.0, 0.0), angulo);
      cota = new AcDbRotatedDimension(angulo - kPi / 2.0, ParaGlobal(b), ParaGlobal(a), posicao,
                                      L"", m_estilo);
    } else {
      const AcGeVector3d d = a - b;
      AcGePoint3d posicao;
      if (m_orientacoes[i] == 0) {
        const AcGePoint3d& canto = d.x <= 0.0 ? m_limiteMin : m_limiteMax;
        // The leader end takes the box side it heads for but keeps the point's own y, so the
        // leader runs straight.
        posicao = AcGePoint3d(canto.x, b.y, canto.z);
      } else {
        const AcGePoint3d& canto = d.y <= 0.0 ? m_limiteMin : m_limiteMax;
        posicao = AcGePoint3d(b.x, canto.y, canto.z);
      }
      posicao += apoios::girado(AcGeVector3d(afastamento, 0.0, 0.0), std::atan2(d.y, d.x));
      auto* ordenada = new AcDbOrdinateDimension(m_orientacoes[i] == 1, b, posicao);
      if (i < m_origens.length()) ordenada->setOrigin(m_origens[i]);
      cota = ordenada;
    }
    // An entity that could not be appended still belongs to this function and must be deleted,
    // while an appended one is only closed.
    if (append(cota))
      cota->close();
    else
      delete cota;
  }
}

int KvCotas::setLimites(AcGePoint3d max, AcGePoint3d min) {
  m_limiteMax = max;
  m_limiteMin = min;
  return 1;
}

int KvCotas::getLimites(AcGePoint3d& max, AcGePoint3d& min) const {
  max = m_limiteMax;
  min = m_limiteMin;
  return 1;
}

namespace {

constexpr double kTolAngulo = 1e-6;

// Within [de, ate] of the full turn, the boundaries included.
bool entre(double a, double de, double ate) {
  if (de <= ate) {
    const auto dentro = [&](double x) { return x >= de - kTolAngulo && x <= ate + kTolAngulo; };
    // An angle of 0 must also count as a full turn, or a range ending at 2 pi would miss the
    // direction straight to the right.
    return dentro(a) || dentro(a + 2.0 * kPi);
  }
  return a >= de - kTolAngulo || a <= ate + kTolAngulo;
}

bool igual(double a, double b) {
  const double d = std::fabs(a - b);
  return d < kTolAngulo || std::fabs(d - 2.0 * kPi) < kTolAngulo;
}

}  // namespace

// Walks the points once and moves pB or pA whenever the next point lies in its half-plane. Modes 0
// and 1 find the lowest (pA) and highest (pB) points, modes 2 and 3 the leftmost and rightmost.
// The excluded direction settles ties: mode 0 prefers left, 1 right, 2 up and 3 down. Fewer than
// two points or an unknown mode returns 0 and leaves pA and pB alone.
int ExtremosDirecao(int modo, AcGePoint3dArray pts, AcGePoint3d& pA, AcGePoint3d& pB) {
  if (pts.length() < 2 || modo < 0 || modo > 3) return 0;
  // The half-planes of pB and pA, and the direction each leaves out.
  static const struct {
    double deB, ateB, deA, ateA, fora;
  } kModos[] = {
      {0.0, kPi, kPi, 2.0 * kPi, 0.0},
      {0.0, kPi, kPi, 2.0 * kPi, kPi},
      {3.0 * kPi / 2.0, kPi / 2.0, kPi / 2.0, 3.0 * kPi / 2.0, 3.0 * kPi / 2.0},
      {3.0 * kPi / 2.0, kPi / 2.0, kPi / 2.0, 3.0 * kPi / 2.0, kPi / 2.0},
  };
  const auto& m = kModos[modo];
  const auto direcao = [](const AcGePoint3d& de, const AcGePoint3d& para) {
    const double a = std::atan2(para.y - de.y, para.x - de.x);
    return a < 0.0 ? a + 2.0 * kPi : a;
  };
  pA = pB = pts[0];
  for (int i = 1; i < pts.length(); ++i) {
    const AcGePoint3d q = pts[i];
    if (!q.isEqualTo(pB)) {
      const double a = direcao(pB, q);
      if (entre(a, m.deB, m.ateB) && !igual(a, m.fora)) pB = q;
    }
    if (!q.isEqualTo(pA)) {
      const double a = direcao(pA, q);
      if (entre(a, m.deA, m.ateA) && !igual(a, m.fora)) pA = q;
    }
  }
  return 1;
}

namespace {

// The vectors of a structural member's own view; empty for any other entity.
template <class F>
void vetores(const AcDbObjectId& id, F&& cada) {
  apoios::Aberto<> m(id, AcDb::kForRead);
  if (!m) return;
  for (int i = 0; i < m->GetNumVertex(KvObject::VistaIndefinida); ++i) {
    KvVector v;
    if (m->GetVector(KvObject::VistaIndefinida, i, v)) cada(v);
  }
}

}  // namespace

// Each visible edge adds its start and then its end, so indices 2k and 2k + 1 form one edge.
// AdicionaChapa and AjustaExtremos depend on this pairing.
AcGePoint3dArray PontosArestas(AcDbObjectId id) {
  AcGePoint3dArray p(0, 16);
  vetores(id, [&](const KvVector& v) {
    if (v.type() != kKvVisibleEdge) return;
    p.append(v.startPoint());
    p.append(v.endPoint());
  });
  return p;
}

AcGePoint3dArray PontosArestasObjeto(AcDbObjectId id) { return PontosArestas(id); }

AcGePoint3dArray CentrosFuros(AcDbObjectId id) {
  AcGePoint3dArray p(0, 16);
  vetores(id, [&](const KvVector& v) {
    if (v.type() == kKvHoleFace) p.append(v.midPoint());
  });
  return p;
}

AcGePoint3dArray CentrosFurosObjeto(AcDbObjectId id) { return CentrosFuros(id); }

double AnguloEixoObjeto(AcDbObjectId id) {
  apoios::Aberto<> m(id, AcDb::kForRead);
  // The -1 for an entity that does not open lies outside the angles AdicionaPerfil compares, and
  // would read there as lying.
  if (!m) return -1.0;
  AcGePoint3d s, e;
  m->GetPointsOfEixo(s, e);
  return AnguloDirecao(e - s, 1);
}

void LimitesFaces(AcDbObjectId id, AcGePoint3d& inferior, AcGePoint3d& superior) {
  apoios::Aberto<> m(id, AcDb::kForRead);
  if (!m) return;
  AcGePoint3d p1, p2, p3, p4;
  m->GetLimitPointsOfFaces(p1, p2, p3, p4);
  // The corners are taken as p1 upper left, p2 lower left, p3 upper right and p4 lower right, and
  // z is dropped to 0. If the entity does not open, both outputs keep their values.
  inferior = AcGePoint3d(std::min(p1.x, p2.x), std::min(p2.y, p4.y), 0.0);
  superior = AcGePoint3d(std::max(p3.x, p4.x), std::max(p1.y, p3.y), 0.0);
}

AcDbObjectId EstiloCorrente() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  return db != nullptr ? db->dimstyle() : AcDbObjectId::kNull;
}
