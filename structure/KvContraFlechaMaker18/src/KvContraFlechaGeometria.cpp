// The geometry of a camber: the largest camber the chords allow, the two arcs and the lift of
// every node, and the web members re-attached to the moved chords.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "KvContraFlecha.h"
#include "KvObjects18/object/KvObject.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

const AcGeVector3d kVertical(0.0, 1.0, 0.0);

struct Barra {
  AcDbObjectId id;
  AcGePoint3d inicio;
  AcGePoint3d fim;
};

// The bars that can be read, in list order.
std::vector<Barra> leBarras(const AcDbObjectIdArray& ids) {
  std::vector<Barra> barras;
  for (int i = 0; i < ids.length(); ++i) {
    Barra b{ids[i], {}, {}};
    if (LePontosBarra(b.id, b.inicio, b.fim)) barras.push_back(b);
  }
  return barras;
}

// Where the vertical through p meets the bar; false when it does not (or runs along it).
bool verticalNaBarra(const AcGePoint3d& p, const Barra& b, AcGePoint3d& ponto) {
  return AcGeLine3d(p, kVertical).intersectWith(AcGeLineSeg3d(b.inicio, b.fim), ponto) != 0;
}

// The circle through the extreme node and the apex whose centre lies under the apex: the
// perpendicular bisector of the two met with the line from the chord point to the apex.
// Refused when the extreme node has no run to the apex (the slope would divide by zero) or
// lies level with it (the bisector runs parallel to that line).
bool arcoAteApice(const AcGePoint3d& extremo, const AcGePoint3d& q, const AcGePoint3d& apice,
                  AcGeCircArc3d& arco) {
  const double corrida = apice.x - extremo.x;
  if (std::fabs(corrida) <= AcGeContext::gTol.equalPoint()) return false;
  const double angulo = std::atan((apice.y - extremo.y) / corrida) + std::numbers::pi / 2.0;
  const AcGePoint3d meio = extremo + (apice - extremo) * 0.5;
  const AcGePoint3d ponta = meio + AcGeVector3d(std::cos(angulo), std::sin(angulo), 0.0) * 100.0;
  AcGePoint3d centro;
  if (!AcGeLine3d(meio, ponta).intersectWith(AcGeLine3d(q, apice), centro)) return false;
  arco.set(centro, AcGeVector3d::kZAxis, centro.distanceTo(apice));
  return true;
}

struct Curva {
  AcDbPolyline banzo;  // the bottom chord as it was, through its nodes by X
  AcGeCircArc3d esquerdo;
  AcGeCircArc3d direito;
  double xApice = 0.0;
};

// How far the node rises: from the old bottom chord to the arc on its side, along its vertical.
// Zero when the vertical misses either.
AcGeVector3d elevacao(const Curva& curva, const AcGePoint3d& no) {
  AcDbLine vertical(no, no + kVertical);
  AcGePoint3dArray noBanzo;
  curva.banzo.intersectWith(&vertical, AcDb::kExtendArg, noBanzo);
  if (noBanzo.isEmpty()) return AcGeVector3d();
  const AcGeCircArc3d& arco = curva.xApice >= no.x ? curva.esquerdo : curva.direito;
  int total = 0;
  AcGePoint3d k1, k2;
  if (!arco.intersectWith(AcGeLine3d(no, kVertical), total, k1, k2) || total == 0)
    return AcGeVector3d();
  const AcGePoint3d& k = total == 1 || k1.y > k2.y ? k1 : k2;
  return k - noBanzo[0];
}

void moveBanzo(const Curva& curva, const std::vector<Barra>& banzo) {
  for (const Barra& b : banzo)
    GravaPontosBarra(b.id, b.inicio + elevacao(curva, b.inicio), b.fim + elevacao(curva, b.fim));
}

// The web end follows the first chord bar, in list order, whose X range holds it.
AcGePoint3d reatacha(const AcGePoint3d& ponta, const std::vector<Barra>& banzo) {
  for (const Barra& b : banzo) {
    const double menor = std::fmin(b.inicio.x, b.fim.x), maior = std::fmax(b.inicio.x, b.fim.x);
    if (ponta.x < menor || ponta.x > maior) continue;
    AcGePoint3d nova;
    return verticalNaBarra(ponta, b, nova) ? nova : ponta;
  }
  return ponta;
}

}  // namespace

bool LePontosBarra(const AcDbObjectId& id, AcGePoint3d& inicio, AcGePoint3d& fim) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
  bool lido = true;
  if (AcDbLine* linha = AcDbLine::cast(e)) {
    inicio = linha->startPoint();
    fim = linha->endPoint();
  } else if (KvObject* membro = KvObject::cast(e)) {
    lido = membro->GetPointsOfEixoBarra(inicio, fim) == Acad::eOk;
  } else {
    lido = false;
  }
  e->close();
  return lido;
}

bool GravaPontosBarra(const AcDbObjectId& id, const AcGePoint3d& inicio, const AcGePoint3d& fim) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return false;
  bool gravado = true;
  if (AcDbLine* linha = AcDbLine::cast(e)) {
    linha->setStartPoint(inicio);
    linha->setEndPoint(fim);
  } else if (KvObject* membro = KvObject::cast(e)) {
    gravado = membro->SetPointsOfEixoBarra(inicio, fim) == Acad::eOk;
  } else {
    gravado = false;
  }
  e->close();
  return gravado;
}

bool ContraFlechaMaxima(const AcDbObjectIdArray& inferior, const AcDbObjectIdArray& superior,
                        double& maximo) {
  const std::vector<Barra> baixo = leBarras(inferior);
  bool achou = false;
  for (const Barra& t : leBarras(superior)) {
    for (const AcGePoint3d& no : {t.inicio, t.fim}) {
      for (const Barra& b : baixo) {
        AcGePoint3d ponto;
        if (!verticalNaBarra(no, b, ponto)) continue;
        const double d = no.distanceTo(ponto);
        if (!achou || d < maximo) maximo = d;
        achou = true;
      }
    }
  }
  return achou;
}

bool AplicaContraFlecha(const AcDbObjectIdArray& inferior, const AcDbObjectIdArray& superior,
                        const AcDbObjectIdArray& estrutura, const AcGePoint3d& ponto, int opcao,
                        double c) {
  const std::vector<Barra> baixo = leBarras(inferior);
  if (baixo.empty()) return false;

  // The extreme nodes; the first found wins a tie.
  AcGePoint3d l = baixo[0].inicio, r = baixo[0].inicio;
  for (const Barra& b : baixo) {
    for (const AcGePoint3d& p : {b.inicio, b.fim}) {
      if (p.x < l.x) l = p;
      if (p.x > r.x) r = p;
    }
  }

  AcGePoint3d q;
  bool achou = false;
  for (const Barra& b : baixo)
    if ((achou = verticalNaBarra(ponto, b, q))) break;
  if (!achou) return false;
  const AcGePoint3d apice = q + AcGeVector3d(0.0, c, 0.0);

  Curva curva;
  curva.xApice = ponto.x;
  if (!arcoAteApice(l, q, apice, curva.esquerdo) || !arcoAteApice(r, q, apice, curva.direito))
    return false;

  // The chord's nodes once each, by X; equal X keep their list order.
  std::vector<AcGePoint3d> nos;
  for (const Barra& b : baixo) {
    for (const AcGePoint3d& p : {b.inicio, b.fim}) {
      bool repetido = false;
      for (const AcGePoint3d& n : nos) repetido = repetido || n.isEqualTo(p);
      if (!repetido) nos.push_back(p);
    }
  }
  std::stable_sort(nos.begin(), nos.end(),
                   [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x < b.x; });
  for (unsigned int i = 0; i < nos.size(); ++i)
    curva.banzo.addVertexAt(i, AcGePoint2d(nos[i].x, nos[i].y));

  AcDbObjectIdArray web;
  for (int i = 0; i < estrutura.length(); ++i)
    if (!inferior.contains(estrutura[i]) && !superior.contains(estrutura[i]))
      web.append(estrutura[i]);

  moveBanzo(curva, baixo);
  // The top chord rises as the bottom chord does under it.
  if (opcao == 1) moveBanzo(curva, leBarras(superior));

  const std::vector<Barra> novoBaixo = leBarras(inferior);
  const std::vector<Barra> novoAlto = leBarras(superior);
  for (const Barra& w : leBarras(web)) {
    const bool inicioEmBaixo = w.fim.y >= w.inicio.y;
    const AcGePoint3d inicio = reatacha(w.inicio, inicioEmBaixo ? novoBaixo : novoAlto);
    const AcGePoint3d fim = reatacha(w.fim, inicioEmBaixo ? novoAlto : novoBaixo);
    GravaPontosBarra(w.id, inicio, fim);
  }
  return true;
}
