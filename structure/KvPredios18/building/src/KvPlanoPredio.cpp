// The plane of two bars, and the plane picker: a frame plane of the 3D model drawn flat and
// turned into 2D members, whose profile goes back to the model's bars.
#include <cmath>
#include <cwchar>

#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/utils/KvPicking.h"
#include "KvPredios18/KvPredios.h"
#include "db/AcDbEntity.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "core/Resbuf.h"
#include "shared/KvFuncoesComuns.h"

namespace {

// A bar lies on a plane within this distance of both its ends.
constexpr double kNoPlano = 10.0;
// Serves two tests in copiaPlano: the smallest angle, in radians, between plane normal and Z that
// calls for tipping the plane, and the smallest y of the trace direction that decides the sign of
// a turn.
constexpr double kHorizontal = 0.01;

AcGeTol tolerancia(double ponto, double vetor) {
  AcGeTol t;
  t.setEqualPoint(ponto);
  t.setEqualVector(vetor);
  return t;
}

// The point of the other bar that, with this bar, spans the plane: its start, unless that
// is an end of this bar or lies on its line.
AcGePoint3d terceiroPonto(const KvObject3d* barra, const KvObject3d* outra) {
  // For a beam from (0,0,0) to (6000,0,0) and a column from (6000,0,0) to (6000,0,3000), the
  // column's start is the beam's end and spans nothing, so (6000,0,3000) is returned. The equality
  // tests come first because a line from e to p needs two different points.
  const AcGePoint3d s = barra->startPoint();
  const AcGePoint3d e = barra->endPoint();
  const AcGePoint3d p = outra->startPoint();
  if (p.isEqualTo(s) || p.isEqualTo(e)) return outra->endPoint();
  const AcGeTol tol = tolerancia(0.001, 0.001);
  if (AcGeLine3d(s, e).isColinearTo(AcGeLine3d(e, p), tol)) return outra->endPoint();
  return p;
}

// True for a bar running along the plane's normal with at least one end within kNoPlano of it. One
// end is enough, since such a bar leaves the plane at once; a bar without length has no direction
// to compare.
bool ehOrtogonal(const AcGePlane& plano, const AcDbObjectId& id) {
  KvObject3d* barra = nullptr;
  if (acdbOpenObject(barra, id, AcDb::kForRead) != Acad::eOk) return false;
  const AcGeVector3d d = barra->direction();
  const AcGePoint3d s = barra->startPoint();
  const AcGePoint3d e = barra->endPoint();
  barra->close();
  if (d.isZeroLength() || !d.isParallelTo(plano.normal(), tolerancia(10.0, 0.017))) return false;
  return std::fabs(plano.signedDistanceTo(e)) <= kNoPlano ||
         std::fabs(plano.signedDistanceTo(s)) <= kNoPlano;
}

bool pontoMedio(const AcDbObjectId& id, AcGePoint3d& meio) {
  KvObject3d* barra = nullptr;
  if (acdbOpenObject(barra, id, AcDb::kForRead) != Acad::eOk) return false;
  meio = barra->startPoint() + barra->direction() / 2;
  barra->close();
  return true;
}

// The lower corner is measured from the upper one already moved, so the margins differ: with fator
// 0.5, a box from 0 to 100 becomes -75 to 150. With planta the heights are dropped first.
void janela(AcArray<AcDbObjectId>& barras, double fator, bool planta) {
  AcGePoint3d max, min;
  if (GetXtremePoints(max, min, barras) != Acad::eOk) return;
  if (planta) max.z = min.z = 0;
  const AcGeVector3d d = max - min;
  const AcGePoint3d max2 = max + fator * d;
  const AcGePoint3d min2 = min - fator * (max2 - min);
  const ads_point p1 = {max2.x, max2.y, max2.z};
  const ads_point p2 = {min2.x, min2.y, min2.z};
  ZoomJanela(p1, p2);
}

// The section angle offered for a copy: how its reference vector turns from the default.
double anguloOferecido(const AcDbObjectId& id) {
  KvObject3d* barra = nullptr;
  if (acdbOpenObject(barra, id, AcDb::kForRead) != Acad::eOk) return 0.0;
  const AcGeVector3d d = barra->direction();
  const AcGeVector3d r = barra->getRefVector();
  barra->close();
  // The default is Y for a vertical bar and, for a horizontal one, its direction turned a quarter
  // in plan. The angle is measured about the bar's own direction, so reversing the bar reverses
  // its sense.
  if (d.isParallelTo(AcGeVector3d::kZAxis)) {
    const AcGeVector3d sobre =
        d.isCodirectionalTo(AcGeVector3d::kZAxis) ? AcGeVector3d::kZAxis : -AcGeVector3d::kZAxis;
    return AcGeVector3d::kYAxis.angleTo(r, sobre);
  }
  if (d.isPerpendicularTo(AcGeVector3d::kZAxis)) {
    // rotateBy changes the vector it is called on, hence the temporary copy: d is still needed as
    // the axis. For d along X, w is Y, and a reference vector along Z gives a quarter turn.
    const AcGeVector3d w = AcGeVector3d(d).rotateBy(M_PI / 2, AcGeVector3d::kZAxis);
    return w.angleTo(r, d);
  }
  // A bar neither vertical nor horizontal is offered no turn.
  return 0.0;
}

// The reference vector of a 2D member carried back into the model by the inverse
// transformations of the copies.
bool vetorDeVolta(const AcDbObjectId& membro, const AcGeMatrix3d& kInv, const AcGeMatrix3d& jInv,
                  AcGeVector3d& ref) {
  // Rebuilds the member's reference vector from its view and section angle. Section views have
  // their axis along Z, whatever their points say; other views take it from start to end, with Z
  // cross axis as the zero direction, which is Y for a member along X. ref is untouched when the
  // member cannot be opened.
  KvObject* perfil = nullptr;
  if (acdbOpenObject(perfil, membro, AcDb::kForRead) != Acad::eOk) return false;
  const KvObject::KvVistas vista = perfil->Vista();
  const double angulo = perfil->angleSecao();
  const AcGePoint3d s = perfil->startPoint();
  const AcGePoint3d e = perfil->endPoint();
  perfil->close();
  AcGeVector3d eixo, base = AcGeVector3d::kYAxis;
  if (vista == KvObject::Secao) {
    eixo = AcGeVector3d::kZAxis;
  } else if (vista == KvObject::SecaoVerso) {
    eixo = -AcGeVector3d::kZAxis;
  } else {
    eixo = e - s;
    base = AcGeVector3d::kZAxis.crossProduct(eixo);
  }
  ref = base.rotateBy(-angulo, eixo);
  // The copies were turned by J and then by K, so the inverses run in the opposite order. Their
  // final shift needs no inverse, since a translation leaves a vector as it is.
  ref.transformBy(kInv);
  ref.transformBy(jInv);
  return true;
}

// What one round of the picker works on. complementa takes copias[i] for the copy of
// planoBarras[i], so a null id holds the place of an in-plane bar that gave no copy; J and K are
// kept because the way back to the model needs their inverses.
struct Passo {
  AcArray<AcDbObjectId> planoBarras;
  AcArray<AcDbObjectId> copias;
  AcArray<AcDbObjectId> secoes;
  AcGeMatrix3d J, K;
};

// The group of the first kept copy: the copies of the same misc text and code.
void monta_grupo(const AcArray<AcDbObjectId>& escolhidas, AcArray<AcDbObjectId>& grupo,
                 wchar_t* misc, int& code) {
  // The list must not be empty; complementa sees to that. Texts are compared whole, so "H=300
  // B=150" and "B=150 H=300" fall into different groups.
  getMiscStr(escolhidas[0], misc, code);
  grupo.append(escolhidas[0]);
  for (int i = 1; i < escolhidas.length(); ++i) {
    // Fresh for each copy: getMiscStr leaves both untouched when the entity cannot be opened, and
    // values from the previous copy would then match by mistake.
    wchar_t outro[kvPrediosMiscSize] = L"";
    int outroCode = 0;
    getMiscStr(escolhidas[i], outro, outroCode);
    if (outroCode == code && std::wcscmp(outro, misc) == 0) grupo.append(escolhidas[i]);
  }
}

// Each round takes the picked copies of one profile, runs the dialog on them and writes the result
// to the model's bars, until the selection ends without a set. Picked copies of another profile
// are left for a later round.
void complementa(Passo& p, AcArray<AcDbObjectId>& desenhados) {
  const AcGeMatrix3d kInv = p.K.inverse();
  const AcGeMatrix3d jInv = p.J.inverse();
  const wchar_t* prompts[2] = {L"\nSelecione as barras para complementar desenho.",
                               L"\nSelecione as barras a serem removidas da seleção."};
  resbuf* filtro = acutBuildList(RTDXF0, L"KVOBJECT3D", 0);
  for (;;) {
    ads_name ss = {0, 0};
    if (acedSSGet(L":$", prompts, nullptr, filtro, ss) != RTNORM) break;
    AcArray<AcDbObjectId> escolhidas;
    SelSetToIds(escolhidas, ss);
    acedSSFree(ss);
    // The class filter also admits the model's own bars, while the positions below only make sense
    // for ids out of copias.
    FiltraIdsComuns(escolhidas, p.copias);
    if (escolhidas.isEmpty()) continue;
    AcArray<AcDbObjectId> grupo;
    wchar_t misc[kvPrediosMiscSize] = L"";
    int code = 0;
    monta_grupo(escolhidas, grupo, misc, code);
    // Positions are looked up before the dialog, because DesenhaPerfis overwrites the ids in grupo
    // with those of the new members, which are not in copias.
    AcArray<int> posicoes;
    for (int i = 0; i < grupo.length(); ++i) {
      int pos = -1;
      if (!p.copias.find(grupo[i], pos)) pos = -1;
      posicoes.append(pos);
    }
    const AcArray<AcDbObjectId> antes = grupo;
    // The angle of the first copy is offered for the whole group.
    double angulo = anguloOferecido(grupo[0]);
    DesenhaPerfis(grupo, misc, code, angulo);
    // Only a confirmed dialog replaces copies by members.
    for (int i = 0; i < grupo.length(); ++i)
      if (grupo[i] != antes[i]) desenhados.append(grupo[i]);
    for (int i = 0; i < grupo.length(); ++i) {
      const int pos = posicoes[i];
      // An unchanged id means the copy was not replaced, by a cancelled dialog or a failed build,
      // so its bar in the model keeps its profile.
      if (grupo[i] == antes[i] || pos < 0 || pos >= p.planoBarras.length()) continue;
      AcGeVector3d ref;
      if (!vetorDeVolta(grupo[i], kInv, jInv, ref)) continue;
      KvObject3d* barra = nullptr;
      if (acdbOpenObject(barra, p.planoBarras[pos], AcDb::kForWrite) != Acad::eOk) continue;
      // The vector comes from this bar's own member, while misc and code are shared by the group
      // as the dialog left them.
      barra->setRefVector(ref);
      barra->setMiscelaneaStr(misc);
      barra->setPerfilCode(code);
      barra->close();
    }
  }
  acutRelRb(filtro);
}

// Flat copies of the plane's bars placed at the point; false when no point is given.
bool copiaPlano(Passo& p, const AcGePlane& plano) {
  const AcGeVector3d n = plano.normal();
  const double a = AcGeVector3d::kZAxis.angleTo(n);
  AcGePoint3d base;
  {
    KvObject3d* primeira = nullptr;
    if (acdbOpenObject(primeira, p.planoBarras[0], AcDb::kForRead) == Acad::eOk) {
      // The centre of both turns. Its choice drops out when the corner of the copies is found,
      // since they are then shifted by that corner.
      base = primeira->startPoint();
      primeira->close();
    }
  }
  AcGePoint3d ponto;
  wchar_t prompt[] = L"\nIndique o ponto de inserção:";
  // Asked before anything is copied, so refusing the point leaves no copies behind.
  if (!getWCSpoint(ponto, prompt)) return false;
  p.J.setToIdentity();
  p.K.setToIdentity();
  // A plane parallel to the XY plane, facing up or down, is flat already: it has no trace in
  // XY to turn about.
  AcGeLine3d traco;
  if (a > kHorizontal && !n.isParallelTo(AcGeVector3d::kZAxis) &&
      plano.intersectWith(AcGePlane::kXYPlane, traco)) {
    const AcGeVector3d u = -traco.direction();
    // J lays the plane flat by turning it about the direction of its trace in XY; K then turns
    // that direction onto the X axis.
    p.J = AcGeMatrix3d::rotation(-a, u, base);
    double t = u.angleTo(AcGeVector3d::kXAxis);
    // angleTo without a reference gives 0 to pi and tells no side, so the sign comes from u.y. For
    // u = (0,-1,0) the angle is a quarter turn, t becomes negative, and K turns by plus a quarter,
    // which brings u to (1,0,0).
    if (u.y < 0 && std::fabs(u.y) > kHorizontal) t = -t;
    p.K = AcGeMatrix3d::rotation(-t, AcGeVector3d::kZAxis, base);
  }
  for (int i = 0; i < p.planoBarras.length(); ++i) {
    KvObject3d* barra = nullptr;
    if (acdbOpenObject(barra, p.planoBarras[i], AcDb::kForWrite) != Acad::eOk) {
      p.copias.append(AcDbObjectId::kNull);
      continue;
    }
    auto* copia = KvObject3d::cast(barra->clone());
    barra->close();
    if (copia == nullptr) {
      p.copias.append(AcDbObjectId::kNull);
      continue;
    }
    // Tested before the turns, because n is the normal where the model stands. A bar along it is
    // seen end-on in the flat drawing.
    const bool secao = copia->direction().isParallelTo(n);
    if (secao) {
      copia->setShow(0);
      copia->setShowSecCirc(1);
    }
    copia->transformBy(p.J);
    copia->transformBy(p.K);
    AcDbObjectId id;
    // Once appended, the copy belongs to the database and is only closed; a refused one is still
    // owned here and deleted.
    if (!append(copia, id)) {
      delete copia;
      if (!secao) p.copias.append(AcDbObjectId::kNull);
      continue;
    }
    copia->close();
    (secao ? p.secoes : p.copias).append(id);
  }
  // Placed by the corner of the copies that were made.
  AcArray<AcDbObjectId> feitas;
  // Null ids are left out because GetXtremePoints fails on the first bar it cannot open.
  for (int i = 0; i < p.copias.length(); ++i)
    if (!p.copias[i].isNull()) feitas.append(p.copias[i]);
  AcGePoint3d max, min;
  if (GetXtremePoints(max, min, feitas) != Acad::eOk) min = AcGePoint3d::kOrigin;
  // Carries the lower corner to the picked point at height 0: a corner at (1000,2000,3000) and a
  // point at (500,0,70) give a shift of (-500,-2000,-3000).
  const AcGeMatrix3d T = AcGeMatrix3d::translation(AcGePoint3d(ponto.x, ponto.y, 0) - min);
  // Joined only after the corner is taken, so sections do not influence the placing, yet they get
  // the same shift and can be picked in complementa.
  p.copias.append(p.secoes);
  for (int i = 0; i < p.copias.length(); ++i) {
    AcDbEntity* e = nullptr;
    if (p.copias[i].isNull() || acdbOpenObject(e, p.copias[i], AcDb::kForWrite) != Acad::eOk)
      continue;
    e->transformBy(T);
    e->close();
  }
  feitas.append(p.secoes);
  janela(feitas, 0.8, true);
  return true;
}

}  // namespace

// Builds one plane from each bar and a point of the other, and compares them. One plane alone
// would miss an end: bars (0,0,0)-(6000,0,0) and (0,3000,0)-(0,3000,3000) give z = 0 and x = 0, so
// they are not coplanar although the first plane touches both.
AcDb::Planarity isCoplanar(const AcDbObjectId& bar1, const AcDbObjectId& bar2, AcGePlane* plane) {
  KvObject3d* b1 = nullptr;
  KvObject3d* b2 = nullptr;
  if (acdbOpenObject(b1, bar1, AcDb::kForRead) != Acad::eOk) return AcDb::kNonPlanar;
  if (bar2 == bar1) {
    b2 = b1;
  } else if (acdbOpenObject(b2, bar2, AcDb::kForRead) != Acad::eOk) {
    b1->close();
    return AcDb::kNonPlanar;
  }
  const AcGePoint3d p1 = terceiroPonto(b2, b1);
  const AcGePoint3d p2 = terceiroPonto(b1, b2);
  const AcGePlane a(b1->startPoint(), b1->endPoint(), p2);
  const AcGePlane b(b2->startPoint(), b2->endPoint(), p1);
  const AcGeTol tol = tolerancia(0.001, 0.001);
  AcDb::Planarity r = AcDb::kNonPlanar;
  if (a.isCoplanarTo(b, tol)) {
    r = AcDb::kPlanar;
    // Written only in the planar case, so a refused second pick in GetPlane leaves the caller's
    // plane as it was.
    if (plane != nullptr) *plane = a;
  } else if (AcGeLine3d(b2->endPoint(), b2->startPoint())
                 .isColinearTo(AcGeLine3d(b1->startPoint(), b1->endPoint()), tol)) {
    r = AcDb::kLinear;
  }
  if (b2 != b1) b2->close();
  b1->close();
  return r;
}

// Distances count on either side: ends at 4 and -9 pass, ends at 4 and 12 do not.
int isCoplanar(const AcGePlane& plane, const AcDbObjectId& bar) {
  KvObject3d* barra = nullptr;
  if (acdbOpenObject(barra, bar, AcDb::kForRead) != Acad::eOk) return 0;
  const AcGePoint3d s = barra->startPoint();
  const AcGePoint3d e = barra->endPoint();
  barra->close();
  return std::fabs(plane.signedDistanceTo(s)) <= kNoPlano &&
                 std::fabs(plane.signedDistanceTo(e)) <= kNoPlano
             ? 1
             : 0;
}

// The first bar stays fixed while the second is asked for again and again until it fits. A pick
// that hits nothing is repeated; another failure goes back to the caller, which is how the user
// leaves KvPrediosSelectPlane.
Acad::ErrorStatus GetPlane(AcGePlane& plane, const AcArray<AcDbObjectId>& bars) {
  AcDbObjectId primeira;
  int marker = 0;
  for (;;) {
    const Acad::ErrorStatus es =
        getObjectAndGsMarker(primeira, marker, L"\nSelecione uma Barra da estrutura:");
    if (es == Acad::eNoSelection) continue;
    if (es != Acad::eOk) return es;
    if (bars.contains(primeira)) break;
    acutPrintf(L"\nA barra não pertence ao desenho importado.");
  }
  for (;;) {
    AcDbObjectId segunda;
    const Acad::ErrorStatus es = getObjectAndGsMarker(
        segunda, marker, L"\nSelecione uma barra coplanar a primeira barra selecionada:");
    if (es == Acad::eNoSelection) continue;
    if (es != Acad::eOk) return es;
    if (!bars.contains(segunda)) {
      acutPrintf(L"\nA barra não pertence ao desenho importado.");
      continue;
    }
    // One bar spans no plane, so it is turned away before the geometry is tried.
    if (segunda == primeira) {
      acutPrintf(L"\nSelecione uma barra diferente da primeira.");
      continue;
    }
    if (isCoplanar(primeira, segunda, &plane) == AcDb::kPlanar) {
      acutPrintf(L"\nBarra coplanar\n.");
      return Acad::eOk;
    }
    acutPrintf(L"\nBarra não coplanar.");
  }
}

Acad::ErrorStatus KvPrediosSelectPlane(AcArray<AcDbObjectId>* bars) {
  AcArray<AcDbObjectId> modelo;
  if (bars != nullptr) {
    // A copy, so the caller's list stays as it is.
    modelo = *bars;
  } else {
    const wchar_t* prompts[2] = {L"\nSelecione as barras da estrutura: ",
                                 L"\nSelecione as barras a serem removidas da seleção: "};
    resbuf* filtro = acutBuildList(RTDXF0, L"KVOBJECT3D", 0);
    ads_name ss = {0, 0};
    const int rc = acedSSGet(L":$", prompts, nullptr, filtro, ss);
    acutRelRb(filtro);
    if (rc != RTNORM) return static_cast<Acad::ErrorStatus>(2);
    SelSetToIds(modelo, ss);
    acedSSFree(ss);
  }
  AcArray<AcDbObjectId> desenhados;
  for (;;) {
    // Members from earlier rounds are reduced while a plane is being picked; they are shown whole
    // again before the next drawing and at the end.
    SetShow(desenhados, 0);
    PontoDeVista(L"-1,-1,1");
    janela(modelo, 0.5, false);
    AcGePlane plano;
    if (GetPlane(plano, modelo) != Acad::eOk) break;
    Passo p;
    AcArray<AcDbObjectId> fora;
    for (int i = 0; i < modelo.length(); ++i) {
      if (isCoplanar(plano, modelo[i]))
        p.planoBarras.append(modelo[i]);
      else
        fora.append(modelo[i]);
    }
    // Only the bars of the chosen plane stay visible for the question; the whole model returns
    // whatever the answer, before the loop can start over.
    SetShow(fora, 0);
    int cancelado = 0, semResposta = 0;
    wchar_t confirma[] = L"\nConfirma plano selecionado?\nSim/Não/<Sim>:";
    const int sim = getYesOrNo(confirma, cancelado, semResposta);
    SetShow(modelo, 1);
    // An empty answer accepts the plane, whereas the question about sections below takes only an
    // explicit yes.
    if (!(sim == 1 || semResposta)) continue;
    if (p.planoBarras.isEmpty()) continue;

    AcArray<AcDbObjectId> ortogonais;
    for (int i = 0; i < modelo.length(); ++i)
      if (ehOrtogonal(plano, modelo[i])) ortogonais.append(modelo[i]);
    if (!ortogonais.isEmpty()) {
      wchar_t pergunta[] =
          L"\nDesenhar seção das barras ortogonais ao plano seleciondo?\nSim/Não/<Não>:";
      int c = 0, s = 0;
      if (getYesOrNo(pergunta, c, s) == 1) {
        AcDbObjectId escolhida;
        for (;;) {
          int marker = 0;
          const Acad::ErrorStatus es = getObjectAndGsMarker(
              escolhida, marker, L"\nSelecione uma Ortogonal ao plano selecionado:");
          // Breaking off gives up the sections but not the round: the plane is still drawn. Other
          // failures ask again.
          if (es == Acad::eUserBreak) {
            escolhida = AcDbObjectId::kNull;
            break;
          }
          if (es != Acad::eOk) continue;
          if (ortogonais.contains(escolhida)) break;
          acutPrintf(L"Barra inválida.");
        }
        AcGePoint3d meio;
        if (!escolhida.isNull() && pontoMedio(escolhida, meio)) {
          // Keeps the orthogonal bars on the picked bar's side of the plane by the sign of the
          // product: with s0 = 1500, a midpoint at 1500 is kept and one at -1500 is not. s0 is
          // saved first because the loop reuses meio.
          const double s0 = plano.signedDistanceTo(meio);
          for (int i = 0; i < ortogonais.length(); ++i)
            if (pontoMedio(ortogonais[i], meio) && plano.signedDistanceTo(meio) * s0 > 0)
              p.planoBarras.append(ortogonais[i]);
        }
      }
    }
    PontoDeVista(L"0,0,1");
    janela(modelo, 0.8, false);
    SetShow(desenhados, 1);
    // Without an insertion point the round is dropped and plane picking starts again.
    if (!copiaPlano(p, plano)) continue;
    complementa(p, desenhados);
    acutPrintf(L"\nPressione qualquer tecla para voltar a seleção de plano:");
    int tipo = 0;
    resbuf evento{};
    acedGrRead(0, &tipo, &evento);
  }
  // Reached when GetPlane ends without a plane; puts back the plan view and the drawn members,
  // which the top of the loop had changed.
  PontoDeVista(L"0,0,1");
  SetShow(desenhados, 1);
  return Acad::eOk;
}
