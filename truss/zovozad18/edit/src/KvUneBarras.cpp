/*
 * Joins bars that meet end to end into single longer bars, by two separate routes. JoinInRezuvid
 * takes two entity names from a Lisp call, has both bars erased through another Lisp function,
 * then redraws one bar from the global record BarraCorrente. UniBarras works on a user selection
 * of KvObject entities and feeds pairs to UneBarras, which builds the joined member from a clone
 * and can hand it the database place of an old one. On the first route BarraCorrente is shared
 * state: the comparison overwrites it, and the drawing step reads what was last put there.
 */
#include "zovozad18/edit/KvUneBarras.h"

#include <cmath>
#include <cwchar>
#include <utility>

#include "shared/KvFuncoesComuns.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "zovozad18/barra/KvDesenhaBarra.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "db/AcDbEntity.h"
#include "db/EntityLists.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/acut.h"
#include "lisp/AdsLisp.h"
#include "shared/KvPontosBarra.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAngTol = 0.0001;
constexpr int kHandleSize = 20;

double angulo(const AcGePoint3d& a, const AcGePoint3d& b) {
  const ads_point pa = {a.x, a.y, a.z}, pb = {b.x, b.y, b.z};
  return acutAngle(pa, pb);
}

// Both angles are in radians and are compared as plain numbers.
bool mesmoAngulo(double a, double b) { return std::fabs(a - b) < kAngTol; }

// The entity of the bar the entity is or belongs to.
bool entidadeDaBarra(ads_name ent, ads_name barra) {
  wchar_t handle[kHandleSize] = {};
  // An entity without a bar handle yields an empty string, which is refused here before
  // acdbHandEnt is asked to resolve it.
  if (GetBarraHandle(ent, handle) == RTERROR || handle[0] == L'\0') return false;
  return acdbHandEnt(handle, barra) == RTNORM;
}

// Opening an erased object in the normal way fails, so a failed open is taken to mean that the
// entity is gone.
bool apagada(AcDbObjectId id) {
  AcDbObject* o = nullptr;
  if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return true;
  o->close();
  return false;
}

}  // namespace

void GetFarthestEndPoints(ads_name linha1, ads_name linha2, AcGePoint3d& p1, AcGePoint3d& p2) {
  AcGePoint3d a[2], b[2];
  GetPontosLinha(linha1, a[0], a[1]);
  GetPontosLinha(linha2, b[0], b[1]);
  double maior = -1.0;
  for (const AcGePoint3d& pa : a)
    for (const AcGePoint3d& pb : b) {
      const double d = pa.distanceTo(pb);
      // An equal later distance keeps the earlier pair.
      if (d > maior) {
        maior = d;
        p1 = pa;
        p2 = pb;
      }
    }
}

// Leaves the first bar's record in BarraCorrente as a side effect, so a caller must not keep
// anything there across this call. The four dimensions are compared exactly, with no tolerance.
bool BarrasIguais(ads_name barra1, ads_name barra2) {
  tagKV_GBARRA outra = {};
  ClearBarra(outra);
  GetXDataBarra(barra1, BarraCorrente);
  GetXDataBarra(barra2, outra);
  if (BarraCorrente.tipoPerfil != outra.tipoPerfil) return false;
  for (int i = 0; i < 4; ++i)
    if (BarraCorrente.dim[i] != outra.dim[i]) return false;
  return true;
}

bool LinhasColineares(ads_name linha1, ads_name linha2) {
  AcGePoint3d a1, a2, b1, b2;
  if (!GetPontosLinha(linha1, a1, a2) || !GetPontosLinha(linha2, b1, b2)) return false;
  // The lines may be drawn in opposite senses, so the first is tried both ways round.
  const double b = angulo(b1, b2);
  if (!mesmoAngulo(angulo(a1, a2), b) && !mesmoAngulo(angulo(a2, a1), b)) return false;
  // An end of the second line on the start of the first has no direction from it: the other
  // end must then lie away from the first line.
  const AcGeTol& tol = AcGeContext::gTol;
  if (b1.isEqualTo(a1, tol)) return mesmoAngulo(angulo(a1, b2), angulo(a2, a1));
  if (b2.isEqualTo(a1, tol)) return mesmoAngulo(angulo(a1, b1), angulo(a2, a1));
  // Seen from the start of the first line, both ends of the second must lie in the same direction,
  // which rejects parallel lines set apart and a second line that straddles that start.
  return mesmoAngulo(angulo(a1, b1), angulo(a1, b2));
}

int JoinInRezuvid(resbuf* args) {
  if (args == nullptr || args->restype != RTENAME) {
    acutPrintf(L"\nErro parametro [0] em JoinInRezuvid.");
    return RTNORM;
  }
  const resbuf* segundo = args->rbnext;
  if (segundo == nullptr || segundo->restype != RTENAME) {
    acutPrintf(L"\nErro parametro [1] em JoinInRezuvid.");
    return RTNORM;
  }
  ads_name e1 = {args->resval.rlname[0], args->resval.rlname[1]};
  ads_name e2 = {segundo->resval.rlname[0], segundo->resval.rlname[1]};
  ads_name barra1, barra2;
  if (!entidadeDaBarra(e1, barra1) || !entidadeDaBarra(e2, barra2) ||
      !LinhasColineares(barra1, barra2)) {
    acutPrintf(L"\nBarras nao podem ser unidas.");
    return RTNORM;
  }
  if (!BarrasIguais(barra1, barra2)) {
    acutPrintf(L"\nBarras nao sao iguais.");
    return RTNORM;
  }
  // Starts from the first bar's whole record, so the joined bar keeps its other properties; only
  // the end points and the length are replaced.
  GetXDataBarra(barra1, BarraCorrente);
  GetFarthestEndPoints(barra1, barra2, BarraCorrente.startPoint, BarraCorrente.endPoint);
  BarraCorrente.comprimento = BarraCorrente.startPoint.distanceTo(BarraCorrente.endPoint);

  // The ids are taken while both bars still exist, because they are what the check after the erase
  // looks up.
  AcDbObjectId id1, id2;
  acdbGetObjectId(id1, barra1);
  acdbGetObjectId(id2, barra2);
  ads_name ss = {0, 0};
  // A null set name makes acedSSAdd create a new set; the next call adds to that same set, which
  // must be freed after the invoke.
  acedSSAdd(barra1, nullptr, ss);
  acedSSAdd(barra2, ss, ss);
  resbuf* chamada = acutBuildList(RTSTR, L"ERASEBARRA", RTPICKS, ss, 0);
  resbuf* resultado = nullptr;
  const int rc = acedInvoke(chamada, &resultado);
  acutRelRb(chamada);
  acutRelRb(resultado);
  acedSSFree(ss);
  // The joined bar is drawn only once both old bars are gone: drawn over a bar still there it
  // would give the truss that bar twice.
  if (rc != RTNORM || !apagada(id1) || !apagada(id2)) {
    acutPrintf(L"\nNao consigo remover barra.");
    return RTNORM;
  }
  DesenhaOuSubstituiBarra(&BarraCorrente, nullptr, 1);
  acedRetNil();
  return RTNORM;
}

// Returns 0 when the two members may be joined, 2 when they differ or are not KvObjects, and the
// error status when one can't be opened. Class, view and section angle (within 0.01) must match
// before the records are compared.
int PodemSerUnidas(AcDbObjectId id1, AcDbObjectId id2, const CmpGBarraArgs& cfg) {
  AcDbEntity* e1 = nullptr;
  AcDbEntity* e2 = nullptr;
  if (const Acad::ErrorStatus es = acdbOpenObject(e1, id1, AcDb::kForRead); es != Acad::eOk)
    return es;
  if (const Acad::ErrorStatus es = acdbOpenObject(e2, id2, AcDb::kForRead); es != Acad::eOk) {
    e1->close();
    return es;
  }
  KvObject* m1 = KvObject::cast(e1);
  KvObject* m2 = KvObject::cast(e2);
  int rc = 2;
  if (m1 != nullptr && m2 != nullptr && m1->isA() == m2->isA() && m1->Vista() == m2->Vista() &&
      DoubleIsEqual(m1->angleSecao(), m2->angleSecao(), 0.01)) {
    tagKV_GBARRA r1 = {}, r2 = {};
    if (GetXDataEntKvObject(m1, &r1) != 0 && GetXDataEntKvObject(m2, &r2) != 0 &&
        CmpGBarra(r1, r2, cfg) == 1)
      rc = 0;
  }
  e1->close();
  e2->close();
  return rc;
}

int UneBarras(AcDbObjectId id1, AcDbObjectId id2, AcDbObjectId& novo, const CmpGBarraArgs& cfg,
              int substitui, const AcGeTol& tol) {
  if (const int rc = PodemSerUnidas(id1, id2, cfg); rc != 0) return rc;
  AcGePoint3d a1, a2, b1, b2;
  if (!GetPontosBarra(id1, a1, a2) || !GetPontosBarra(id2, b1, b2)) return 2;

  KvObject* m = nullptr;
  if (acdbOpenObject(m, id1, AcDb::kForRead) != Acad::eOk) return 2;
  const int vista = m->Vista();
  m->close();
  // Decides which member counts as first: for these two views the one at the P end, for the others
  // the one at the Q end. With a from 0 to 3 and b from 3 to 5, P is 0 and Q is 5, so a is first
  // here and b is first otherwise.
  const bool L = vista == KvObject::Superior || vista == KvObject::Direita;

  // The members are named first and second along the numbering of their views.
  AcDbObjectId primeiro = id1, segundo = id2;
  AcGePoint3d P, Q;
  if (a1.isEqualTo(b2, tol)) {
    P = b1;
    Q = a2;
    if (L) std::swap(primeiro, segundo);
  } else if (a2.isEqualTo(b1, tol)) {
    P = a1;
    Q = b2;
    if (!L) std::swap(primeiro, segundo);
  } else {
    return 2;
  }
  // A member of no length gives no line to test, so it is refused before the lines are built.
  if (a1.isEqualTo(a2, tol) || b1.isEqualTo(b2, tol) ||
      !AcGeLine3d(a1, a2).isColinearTo(AcGeLine3d(b1, b2), tol))
    return 2;

  KvObject* first = nullptr;
  if (const Acad::ErrorStatus es = acdbOpenObject(first, primeiro, AcDb::kForRead); es != Acad::eOk)
    return es;
  KvObject* N = KvObject::cast(first->clone());
  first->close();
  if (N == nullptr) return 2;
  N->RemoveCortes(L ? 0 : 1, 1);

  // The second member stays open for write until the joined member holds the first one's
  // place: erased earlier, a failing hand-over would lose it.
  KvObject* second = nullptr;
  if (const Acad::ErrorStatus es =
          acdbOpenObject(second, segundo, substitui ? AcDb::kForWrite : AcDb::kForRead);
      es != Acad::eOk) {
    delete N;
    return es;
  }
  KvFuro furos;
  second->Furos(furos, 0);
  KvPlanoCorte cortes;
  // Cuts are dropped on a throwaway clone, so the second member itself stays unchanged if a later
  // step fails or if it is to be kept.
  if (KvObject* copia = KvObject::cast(second->clone())) {
    copia->RemoveCortes(L ? 1 : 0, 1);
    copia->getCortes(cortes, 0);
    delete copia;
  }

  // Must be read before AlteraComprimento: the second member's holes and cuts are shifted by the
  // first member's own length, not the joined one. If that is 3000, they move by 3000.
  const double comprimento = N->getComprimentoReal();
  KvFuro proprios;
  N->Furos(proprios, 0);
  furos.moveFuros(comprimento);
  proprios.Add(furos);
  cortes.movePlanes(comprimento);
  N->setFuros(&proprios);
  N->addCortes(cortes, 0);

  AcGePoint3d e1, e2;
  N->GetPointsOfEixoBarra(e1, e2);
  AcGeVector3d dir = N->direction();
  if (!dir.isZeroLength()) dir.normalize();
  const AcGeVector3d s = N->startPoint() - e1;
  // Keeps only the part of the start point's offset that is square to the axis. With dir (1,0,0)
  // and s (5,2,0), off is (0,2,0); moveEixo applies it again once the axis has been placed.
  const AcGeVector3d off = s - dir * s.dotProduct(dir);
  N->AlteraComprimento(P.distanceTo(Q));
  N->transformBy(AcGeMatrix3d::translation(P - e1));
  N->GetPointsOfEixoBarra(e1, e2);
  const AcGePoint3d fim = e2;
  // The axis may run away from Q after its start is put on P. With P at 0, Q at 10 and the far end
  // at -10, the distances are 10 and 20, so the far end is moved onto P instead.
  if (e1.distanceTo(Q) < e2.distanceTo(Q)) {
    N->transformBy(AcGeMatrix3d::translation(P - e2));
    N->GetPointsOfEixoBarra(e1, e2);
  }
  if (!fim.isEqualTo(Q, tol)) {
    double rumo = std::atan2(Q.y - P.y, Q.x - P.x);
    // atan2 gives negative angles for headings below the X axis; a full turn is added, so -pi/2
    // becomes 3pi/2.
    if (rumo < 0.0) rumo += 2 * kPi;
    N->transformBy(AcGeMatrix3d::rotation(rumo - N->angleVista(), AcGeVector3d::kZAxis, P));
  }
  N->moveEixo(off);

  if (!substitui) {
    second->close();
    // Until append succeeds N belongs to this function, so a failure must delete it. Both old
    // members remain in the drawing on this path.
    if (!append(N, novo)) {
      delete N;
      return 2;
    }
    N->close();
    return 0;
  }

  if (const Acad::ErrorStatus es = acdbOpenObject(first, primeiro, AcDb::kForWrite);
      es != Acad::eOk) {
    delete N;
    second->close();
    return es;
  }
  const Acad::ErrorStatus es = first->handOverTo(N, true, true);
  // eObjectToBeDeleted is the success result of handOverTo: N has taken over the id, and the old
  // object in memory is left for the caller to delete.
  if (es != Acad::eObjectToBeDeleted) {
    delete N;
    first->close();
    second->close();
    return es;
  }
  // N now carries the first member's id: dropping its links drops the first member's.
  N->UnLinkMeObj();
  delete first;
  second->erase();
  second->close();
  novo = primeiro;
  N->close();
  return 0;
}

int UniBarras(resbuf*) {
  // A copy is loosened to 0.001, so the global tolerance stays as it was.
  AcGeTol tol = AcGeContext::gTol;
  tol.setEqualPoint(0.001);
  tol.setEqualVector(0.001);
  CmpGBarraArgs cfg = {};
  if (const CmpGBarraArgs* padrao = DefaultCmpGBarraCfg()) {
    cfg = *padrao;
  } else {
    cfg.AngPrec = 0.002 * kPi;
    cfg.dimPrec = 0.05;
    cfg.compPrec = 0.5;
  }
  // Set after either source of settings, so the comparison flags are the same whether or not a
  // default configuration exists.
  cfg.cmpFlags = KvCmpGBarraPerfil | KvCmpGBarraDims;

  const wchar_t* prompts[2] = {L"\nSelecione as barras a unir:",
                               L"\nSelecione as barras a serem removidados da seleção:"};
  ads_name ss = {0, 0};
  if (const int rc = acedSSGet(L":$", prompts, nullptr, nullptr, ss); rc != RTNORM) return rc;
  FiltraSelecaoPorClasse(ss, KvObject::desc(), nullptr);
  AcDbObjectIdArray ids;
  SelSetToIds(ids, ss);
  acedSSFree(ss);
  if (ids.length() < 2) {
    acdbFail(L"Seleção inválida, selecione 2 ou mais barras (Objetos KV).\n");
    return RTERROR;
  }
  // Each join shortens the list by one and restarts the scan, so three bars in a row become one
  // over two joins. The loop ends after a full pass that joins nothing.
  for (bool unidas = true; unidas;) {
    unidas = false;
    for (int i = 0; i < ids.length() && !unidas; ++i)
      for (int j = 0; j < ids.length() && !unidas; ++j) {
        if (j == i) continue;
        AcDbObjectId novo;
        if (UneBarras(ids[i], ids[j], novo, cfg, 1, tol) != 0) continue;
        // The ids are copied first because removing one shifts the positions of the others. The
        // new id equals one of the two, so both are removed before it is inserted.
        const AcDbObjectId a = ids[i], b = ids[j];
        ids.remove(a);
        ids.remove(b);
        ids.insertAt(0, novo);
        unidas = true;
      }
  }
  return RTNORM;
}
