// Where the holes of a bar go: bolt lines parallel to the bar axis at the gauges, two rows on
// each (one from each end of the reference edge), hole symbols drawn on a bar line through the
// host's DONUT and PLINE, real holes drilled into a member, and the move that puts the bolt
// line on the bar axis.
#include <cmath>
#include <utility>
#include <vector>

#include "KvGelib18/KvGeAxes.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/KvVector.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "lisp/AdsLisp.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "zovozad18/drill/KvFuraBarra.h"
#include "zovozad18/edit/KvPreparaBarra.h"
#include "zovozad18/gusset/KvGousset.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kHandle = 17;
constexpr const wchar_t* kNaoAbre = L"\nNão foi possível abrir entidade.";

AcGeVector3d rumo(double angulo) { return AcGeVector3d(std::cos(angulo), std::sin(angulo), 0); }

// A zero-length segment has no normal, so dir() falls back to the X axis. Code that takes an angle
// from it, or divides by what it gives, still gets a unit vector.
struct Segmento {
  AcGePoint3d ini, fim;
  AcGeVector3d dir() const {
    const AcGeVector3d d = fim - ini;
    return d.isZeroLength() ? AcGeVector3d::kXAxis : d.normal();
  }
  Segmento desloca(const AcGeVector3d& v) const { return {ini + v, fim + v}; }
};

// Where the line through p along d crosses the line of s; the foot of p on it when parallel.
AcGePoint3d cruzamento(const AcGePoint3d& p, const AcGeVector3d& d, const Segmento& s) {
  const AcGeVector3d e = s.dir();
  // Both points are written as p + d*t and s.ini + e*u, and the cross product with e removes u.
  // From (30, 16.67) going (0, 1) to a line along x at y -13.33: det is -1, w is (-30, -30), t is
  // -30, which gives (30, -13.33).
  const double det = d.x * e.y - d.y * e.x;
  if (std::fabs(det) < 1e-12) {
    const double t = (p - s.ini).dotProduct(e);
    return s.ini + e * t;
  }
  const AcGeVector3d w = s.ini - p;
  const double t = (w.x * e.y - w.y * e.x) / det;
  return p + d * t;
}

// Takes the first group with the code and reads it as a point, so callers may ask for point groups
// such as 10 and 11 alone. The coordinates are copied before the list is released.
bool grupo(ads_name ent, int codigo, AcGePoint3d& p) {
  resbuf* lista = acdbEntGet(ent);
  bool achou = false;
  for (const resbuf* rb = lista; rb != nullptr; rb = rb->rbnext)
    if (rb->restype == codigo) {
      p.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
      achou = true;
      break;
    }
  acutRelRb(lista);
  return achou;
}

bool vazio(const ads_name n) { return n[0] == 0 && n[1] == 0; }

// An entity that cannot be opened also answers false, and furaBarra then handles it as a bar drawn
// with lines.
bool ehMembro(ads_name ent, AcDbObjectId& id) {
  if (acdbGetObjectId(id, ent) != Acad::eOk) return false;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
  const bool membro = e->isKindOf(KvObject::desc());
  e->close();
  return membro;
}

void ponto(const AcGePoint3d& p, ads_point out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

// The new entity of a host command, or nothing when the command made none.
bool ultimaNova(const ads_name antes, ads_name nova) {
  if (acdbEntLast(nova) != RTNORM) return false;
  return !(nova[0] == antes[0] && nova[1] == antes[1]);
}

// In an empty drawing the name becomes zero, so that ultimaNova takes whatever the command then
// draws as new.
void ultima(ads_name n) {
  if (acdbEntLast(n) != RTNORM) n[0] = n[1] = 0;
}

// A count below one still gives one hole, which also keeps the (n - 1) pitches of the row's axis
// from going negative.
int furosPorFila() { return BarraParafusada.NumParafusos > 1 ? BarraParafusada.NumParafusos : 1; }

// One bolt line: where it lies, its end distance, the sides of its symbols and its gauge.
struct LinhaFuros {
  Segmento linha;
  double e;
  // The angles are added to the readable angle of the bar: the transverse axis reaches gabarito
  // towards lado1 and the rest of the width towards lado2.
  double lado1, lado2, gabarito;
};

enum class Rotina { A, B, C };

// Reads the bar from BarraCorrente and the layout from BarraParafusada, so both must be filled
// before the call. It finds the two outer edges, places one or two bolt lines from the bar axis,
// starts a row at each end of edge r, and last of all makes the optional move.
void furaBarra(Rotina rotina, ads_name barra, double largura) {
  const CfgBarraParafusada& f = BarraParafusada;
  const double aba = BarraCorrente.dim[1];
  const AcGePoint3d s0 = BarraCorrente.startPoint, e0 = BarraCorrente.endPoint;
  AcDbObjectId membroId;
  const bool membro = ehMembro(barra, membroId);
  wchar_t handle[kHandle] = {};
  ads_name linhas = {0, 0}, novos = {0, 0};
  Segmento r, r2, x;
  AcGePoint3d a0, a1;

  if (!membro) {
    if (GetBarraHandle(barra, handle) == RTERROR) return;
    ApagaFuracaoBarra(handle);
    ApagaFechaBarra(handle);
    SelLinhasBarra(handle, linhas);
    ads_name l1 = {0, 0}, l2 = {0, 0};
    if (!vazio(linhas)) GetExtremeLines(linhas, l1, l2);
    // Groups 10 and 11 are the start and end of a LINE. The empty names are tested first, so that
    // grupo is not called on an entity that was not found.
    if (vazio(l1) || vazio(l2) || !grupo(l1, 10, r.ini) || !grupo(l1, 11, r.fim) ||
        !grupo(l2, 10, r2.ini) || !grupo(l2, 11, r2.fim)) {
      // Without its outline the bar has no edge to measure from: nothing is drilled.
      if (!vazio(linhas)) acedSSFree(linhas);
      return;
    }
    acedSSAdd(nullptr, nullptr, novos);
  } else {
    KvObject* m = nullptr;
    if (acdbOpenObject(m, membroId, AcDb::kForRead) != Acad::eOk) {
      if (rotina != Rotina::C) acutPrintf(kNaoAbre);
      return;
    }
    KvVector face1, face2;
    const int faces = m->GetFacesExternas(face1, face2, nullptr, nullptr);
    r = {face1.startPoint(), face1.endPoint()};
    r2 = {face2.startPoint(), face2.endPoint()};
    if (rotina == Rotina::A) {
      m->GetPointsOfEixoBarra(a0, a1);
      AcGePoint3d ext[4];
      m->viewExtremePoints(ext);
      x = {ext[0], ext[2]};
      // The rows step along the direction of r while the one-line holes of a member start along x.
      // The two must run the same way, or the first row would step out past its end.
      if (r.dir().dotProduct(x.dir()) <= 0) std::swap(r.ini, r.fim);
    }
    // Closed before the early return and before any drilling, because FuraFilaObjeto opens the
    // same member for write, which fails while it is still open here.
    m->close();
    if (!faces) return;
  }

  ads_point sp, ep;
  ponto(s0, sp);
  ponto(e0, ep);
  const double v = GetReadableAngle(sp, ep);
  const AcGeVector3d esquerda = rumo(v + kPi / 2), direita = rumo(v + 3 * kPi / 2);
  const Segmento eixo{s0, e0};
  // The outline lies a third of the flange on one side of the axis and two thirds on the other, so
  // a shift of a sixth reaches its middle. For a flange of 50 with edges at 16.67 and -33.33 the
  // middle is -8.33, that is 50 / 6.
  Segmento p = eixo;
  if (rotina == Rotina::A) p = eixo.desloca(direita * (aba / 6));
  if (rotina == Rotina::B) p = eixo.desloca(esquerda * (aba / 6));
  // Routines A and B drill at the flange; C at the width it is given.
  const double w = rotina == Rotina::C ? largura : aba;
  const AcGeVector3d paraGabarito = rotina == Rotina::B ? direita : esquerda;
  const AcGeVector3d paraB = rotina == Rotina::B ? esquerda : direita;
  const double ladoA = rotina == Rotina::B ? 3 * kPi / 2 : kPi / 2;
  const double ladoB = rotina == Rotina::B ? kPi / 2 : 3 * kPi / 2;

  const bool umaLinha = f.RB_1Linha == 1;
  std::vector<LinhaFuros> bolts;
  double h = w;
  if (umaLinha) {
    // Measured from the middle so that the line ends up EdtA from the edge. With w 50 and EdtA 30
    // the shift is 25 - 30 = -5, which takes the line from -8.33 to -13.33, 30 below the edge at
    // 16.67.
    bolts.push_back({p.desloca(paraGabarito * (w / 2 - f.EdtA)), static_cast<double>(f.EdtF1),
                     ladoA, ladoB, static_cast<double>(f.EdtA)});
  } else {
    // Each line owns half the width, and its first side points back to the middle. With w 50 and
    // EdtA 20 the axis runs 20 back to the middle and 25 - 20 = 5 out to the edge.
    h = w / 2;
    bolts.push_back({p.desloca(paraB * f.EdtB), static_cast<double>(f.EdtF1), ladoA, ladoB,
                     static_cast<double>(f.EdtB)});
    bolts.push_back({p.desloca(paraGabarito * f.EdtA), static_cast<double>(f.EdtF2), ladoB, ladoA,
                     static_cast<double>(f.EdtA)});
  }

  const double phi = std::atan2(r.dir().y, r.dir().x);
  const AcGeVector3d normal = rumo(phi + kPi / 2);
  for (const LinhaFuros& b : bolts) {
    AcGePoint3d primeiro[2];
    if (membro && rotina == Rotina::A && umaLinha) {
      const AcGeVector3d xd = x.dir();
      const AcGeVector3d baixo = AcGeVector3d(xd.y, -xd.x, 0);
      const AcGeLine3d linhaX(x.ini, x.fim);
      primeiro[0] = kvgeProjectPointOnLine(linhaX, a0 + xd * f.EdtF1) + baixo * f.EdtA;
      primeiro[1] = kvgeProjectPointOnLine(linhaX, a1 - xd * f.EdtF1) + baixo * f.EdtA;
    } else {
      // The end distance is measured along the edge and then carried square across to the bolt
      // line, so a bolt line that starts elsewhere than the edge does not shift the holes.
      primeiro[0] = cruzamento(r.ini + r.dir() * b.e, normal, b.linha);
      primeiro[1] = cruzamento(r.fim - r.dir() * b.e, normal, b.linha);
    }
    for (int fila = 0; fila < 2; ++fila) {
      // The second row starts at the far end and walks back towards the first, hence the half
      // turn.
      const double passo = fila == 0 ? phi : phi + kPi;
      if (membro)
        FuraFilaObjeto(membroId, passo, primeiro[fila]);
      else
        DesenhaFilaFuros(passo, v, b.lado1, b.lado2, primeiro[fila], handle, h, b.gabarito, novos);
    }
  }

  if (rotina != Rotina::C && f.EdtEixoToGrip == 1) {
    const AcGeVector3d atravessa = rumo(v + kPi / 2);
    // The distances from the bar's start to both edges tell whether the outline already sits where
    // the gauge wants it, within 1 unit. An edge 30 away with EdtA 30 moves the symbols alone; one
    // 16.67 away differs by 13.33 and takes the outline along.
    double h1 = s0.distanceTo(cruzamento(s0, atravessa, r));
    const double h2 = s0.distanceTo(cruzamento(s0, atravessa, r2));
    const double t2 = aba / 3, meio = aba / 2, a = f.EdtA;
    bool tudo = false, soFuros = true;
    if (rotina == Rotina::A && umaLinha) {
      tudo = std::fabs(h1 - a) > 1;
      soFuros = !membro;
    } else if (rotina == Rotina::A) {
      if (std::fabs(h1 - t2) > 1) h1 = h2;
      tudo = std::fabs(h1 - meio) > 1;
    } else {
      if (std::fabs(h1 - t2) > 1 && std::fabs(h1 - a) > 1) h1 = h2;
      tudo = std::fabs(h1 - (umaLinha ? a : meio)) > 1;
    }
    const AcGePoint3d t = umaLinha ? bolts[0].linha.ini : p.ini;
    ads_point base, destino;
    ponto(t, base);
    ponto(s0, destino);
    if (membro) {
      if (tudo || soFuros) {
        KvObject* m = nullptr;
        if (acdbOpenObject(m, membroId, AcDb::kForWrite) == Acad::eOk) {
          const AcGeMatrix3d desloca = AcGeMatrix3d::translation(s0 - t);
          if (tudo)
            m->transformByNoEixo(desloca);
          else
            m->transformByFuros(desloca);
          m->close();
        } else {
          acutPrintf(kNaoAbre);
        }
      }
    } else if (tudo) {
      acedCommand(RTSTR, L"_.MOVE", RTPICKS, linhas, RTPICKS, novos, RTSTR, L"", RTPOINT, base,
                  RTPOINT, destino, 0);
    } else {
      acedCommand(RTSTR, L"_.MOVE", RTPICKS, novos, RTSTR, L"", RTPOINT, base, RTPOINT, destino, 0);
    }
  }

  if (!membro) {
    // Drawn after the move, so that the closing lines meet the outline where it now lies.
    DesenhaFechaBarra(linhas);
    acedSSFree(linhas);
    acedSSFree(novos);
  }
}

}  // namespace

void FuraBarraA(ads_name barra, double* largura) {
  furaBarra(Rotina::A, barra, largura != nullptr ? *largura : BarraCorrente.dim[1]);
}

void FuraBarraB(ads_name barra, double* largura) {
  furaBarra(Rotina::B, barra, largura != nullptr ? *largura : BarraCorrente.dim[1]);
}

void FuraBarraC(ads_name barra, double* largura) {
  furaBarra(Rotina::C, barra, largura != nullptr ? *largura : BarraCorrente.dim[1]);
}

void DesenhaFilaFuros(double passo, double direcao, double lado1, double lado2, AcGePoint3d centro,
                      const wchar_t* handle, double largura, double gabarito, ads_name ss) {
  const CfgBarraParafusada& f = BarraParafusada;
  const AcGeVector3d avanco = rumo(passo);
  const AcGePoint3d inicio = centro;
  AcGePoint3d ultimo = centro;
  // Compares with the last entity noted before the command, so a command that drew nothing neither
  // tags nor collects an older entity. Each drawing command therefore needs its own call to ultima
  // just before it.
  auto guarda = [&](const ads_name antes, bool furo) {
    ads_name nova;
    if (!ultimaNova(antes, nova)) return;
    if (furo)
      SetXDataFurosBarra(nova, handle, f);
    else
      SetXDataEixoFuros(nova, handle);
    acedSSAdd(nova, ss, ss);
  };
  const int n = furosPorFila();
  for (int i = 0; i < n; ++i) {
    ads_point c, p1, p2;
    ponto(centro, c);
    ads_name antes;
    SetCurrentLayer(L"FAB-FUROS");
    ultima(antes);
    acedCommand(RTSTR, L"DONUT", RTSHORT, 0, RTSHORT, f.DiamParafuso + f.FolgaParafuso, RTPOINT, c,
                RTSTR, L"", 0);
    guarda(antes, true);
    SetCurrentLayer(L"EIXO");
    ponto(centro + rumo(direcao + lado1) * gabarito, p1);
    ponto(centro + rumo(direcao + lado2) * (largura - gabarito), p2);
    ultima(antes);
    acedCommand(RTSTR, L"PLINE", RTPOINT, p1, RTPOINT, p2, RTSTR, L"", 0);
    guarda(antes, false);
    ultimo = centro;
    centro += avanco * f.EdtC;
  }
  // The row's longitudinal axis, from well past the row back to the end of the bar.
  ads_point p1, p2;
  // With three bolts, pitch 50 and end distances 30, the last hole is at 130 and the axis runs 2 *
  // (100 + 30) = 260 further, to 390. The other end goes back 30 from the first hole, to 0.
  ponto(ultimo + avanco * (2.0 * ((n - 1) * f.EdtC + f.EdtF2)), p1);
  ponto(inicio - avanco * f.EdtF1, p2);
  ads_name antes;
  SetCurrentLayer(L"EIXO");
  ultima(antes);
  acedCommand(RTSTR, L"PLINE", RTPOINT, p1, RTPOINT, p2, RTSTR, L"", 0);
  guarda(antes, false);
}

int QuadranteFuracao(double anguloSecao, int vista) {
  // A negative angle is the same turn counted the other way: bring it into one turn first.
  double a = std::fmod(anguloSecao, 2 * kPi);
  if (a < 0) a += 2 * kPi;
  // The small addition keeps an exact quarter turn from falling into the quarter below through
  // rounding, and the remainder brings a result of 4 back to 0.
  int q = static_cast<int>(a / (kPi / 2) + 1e-9) % 4;
  switch (vista) {
    // Adding 3 is one quarter back: an angle of 0.3 gives 0 + 3 = 3, and one just past a quarter
    // turn gives 1 + 3 = 4, which is 0 again.
    case KvObject::Superior:
      q += 3;
      break;
    case KvObject::Inferior:
      q += 1;
      break;
    case KvObject::Direita:
      q += 2;
      break;
    default:
      break;
  }
  return q % 4;
}

// The centre is the caller's own point and is left on the last hole of the row, so a second row
// needs a point of its own.
void FuraFilaObjeto(AcDbObjectId membro, double passo, AcGePoint3d& centro) {
  KvObject* m = nullptr;
  if (acdbOpenObject(m, membro, AcDb::kForWrite) != Acad::eOk) {
    acutPrintf(kNaoAbre);
    return;
  }
  double minX = 0, maxX = 0, maxY = 0, minY = 0;
  m->LimitsGeratriz(minX, maxX, maxY, minY);
  KvObject::KvVistas vista = KvObject::Secao;
  m->Vista(vista, 0);
  double angulo = 0;
  m->AngleSecao(angulo);
  const int q = QuadranteFuracao(angulo, vista);
  // Even quarters drill along the section's x extent and odd ones along its y extent, so the depth
  // spans the whole section in the drilling direction.
  const double profundidade = q % 2 == 0 ? maxX - minX : maxY - minY;
  const CfgBarraParafusada& f = BarraParafusada;
  const int n = furosPorFila();
  for (int i = 0; i < n; ++i) {
    if (i > 0) centro += rumo(passo) * f.EdtC;
    m->FurarVista(centro, profundidade, f.DiamParafuso + f.FolgaParafuso, 0, 0, -1, 0);
  }
  m->close();
}
