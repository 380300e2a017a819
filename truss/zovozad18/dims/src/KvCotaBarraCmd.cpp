// c:cotabarra: a bar dimensioned from a picked face through the old dimensioning mode: the
// offsets from the face ends to the working points, the face, and the working points, on two
// levels beside the face. Drilled bars hand over to the hole chains.
#include <cmath>

#include "KvGelib18/KvGeAxes.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/object/KvObject.h"
#include "KvObjects18/types/KvVector.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KvObjects18/utils/KvPicking.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Transcript.h"
#include "ge/AcGeLine3d.h"
#include "lisp/AdsLisp.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "zovozad18/dims/KvCotaBarra.h"
#include "zovozad18/dims/src/KvCotaComum.h"
#include "zovozad18/frame/RezuvidApp.h"
#include "zovozad18/gusset/KvGousset.h"
#include "zovozad18/settings/RezuvidCfg.h"
#include "zovozad18/shared/KvTrelicaUtil.h"

namespace cotas {

// Draws one dimension through the DIM mode: the subcommand, both points, the line position, an
// empty answer that accepts the measured text, and E to leave the mode. With a null linha a pause
// takes the place of the position and the user drags the line. The result is false for anything
// but RTNORM, which is how callers notice a cancelled placement.
bool Cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d* linha,
          const wchar_t* sub) {
  ads_point p = {a.x, a.y, a.z}, q = {b.x, b.y, b.z};
  int rc;
  if (linha != nullptr) {
    ads_point l = {linha->x, linha->y, linha->z};
    rc = acedCommand(RTSTR, L"_.DIM", RTSTR, sub, RT3DPOINT, p, RT3DPOINT, q, RT3DPOINT, l, RTSTR,
                     L"", RTSTR, L"E", RTNONE);
  } else {
    rc = acedCommand(RTSTR, L"_.DIM", RTSTR, sub, RT3DPOINT, p, RT3DPOINT, q, RTSTR, L"\\", RTSTR,
                     L"", RTSTR, L"E", RTNONE);
  }
  return rc == RTNORM;
}

// A given point is used without asking. CotaBarra passes the same variable as dado and lado, so
// dado must be read before lado is changed.
bool LadoDasCotas(const AcGePoint3d* dado, AcGePoint3d& lado) {
  if (dado != nullptr) {
    lado = *dado;
    return true;
  }
  ads_point p;
  int rc;
  // Only a cancel gives up; an empty answer asks again.
  while ((rc = acedGetPoint(nullptr, L"\nLado para inserir as cotas: ", p)) != RTNORM)
    if (rc == RTCAN) return false;
  lado = AcGePoint3d(p[0], p[1], p[2]);
  return true;
}

// Falls back to 1.0 when the scale cannot be read or is not a real, so the offsets are then used
// unscaled.
double EscalaCotas() {
  resbuf escala;
  return curDimScale(&escala) == RTNORM && escala.restype == RTREAL ? escala.resval.rreal : 1.0;
}

// Removes from the side point its part along the face and keeps the perpendicular rest as a unit
// vector. For a face from (0,0) to (10,0) and a side point (3,5), (3,5) less (3,0) leaves (0,5),
// giving (0,1). A side point on the face line gives a zero vector, which puts every level on the
// face itself. A face without length is taken as running along X.
AcGeVector3d DirecaoLado(const AcGePoint3d& f0, const AcGePoint3d& f1, const AcGePoint3d& lado) {
  const AcGeVector3d ao = (f1 - f0).isZeroLength() ? AcGeVector3d::kXAxis : (f1 - f0).normal();
  AcGeVector3d e = (lado - f0) - ao * (lado - f0).dotProduct(ao);
  if (!e.isZeroLength()) e.normalize();
  return e;
}

// Markers count from 1 and vectors from 0. The edge is accepted only if it is visible and parallel
// to the member's axis, which rules out its ends. abriu tells a member that did not open from an
// unsuitable edge, because the caller ends on the first and asks again on the second. f0 and f1
// are meaningful only when the result is true.
bool FaceMembro(const AcDbObjectId& id, int marcador, AcGePoint3d& f0, AcGePoint3d& f1,
                bool& abriu) {
  KvObject* m = nullptr;
  abriu = acdbOpenObject(m, id, AcDb::kForRead) == Acad::eOk;
  if (!abriu) return false;
  KvVector v;
  AcGePoint3d a0, a1;
  bool ok = m->GetVector(marcador - 1, v) && v.type() == kKvVisibleEdge &&
            m->GetPointsOfEixo(a0, a1) == Acad::eOk;
  if (ok) {
    f0 = v.startPoint();
    f1 = v.endPoint();
    ok = (f1 - f0).isParallelTo(a1 - a0);
  }
  m->close();
  return ok;
}

}  // namespace cotas

namespace {

using cotas::Cota;

const wchar_t* const kFaces = L"\nSelecione por uma das faces da barra.";

}  // namespace

// Called with arguments it takes the face, a side point and, for members, a marker, and never
// prompts for the face; without them it loops until a usable face is picked. Both routes then
// share the code that reads the face and the working points.
int CotaBarra(resbuf* args) {
  acedRetVoid();
  ads_name face = {0, 0};
  int marcador = 0;
  AcGePoint3d lado;
  bool temLado = false;
  AcGePoint3d f0, f1;
  bool membro = false;
  if (args != nullptr) {
    if (args->restype != RTENAME) {
      acutPrintf(L"\nParametro (0) invalido em CotaBarra.");
      return RTNORM;
    }
    face[0] = args->resval.rlname[0];
    face[1] = args->resval.rlname[1];
    const resbuf* p = args->rbnext;
    if (p == nullptr || (p->restype != RTPOINT && p->restype != RT3DPOINT)) {
      acutPrintf(L"\nParametro (1) invalido em CotaBarra.");
      return RTNORM;
    }
    lado = AcGePoint3d(p->resval.rpoint[0], p->resval.rpoint[1],
                       p->restype == RT3DPOINT ? p->resval.rpoint[2] : 0);
    temLado = true;
    // The marker is required only for a member, where one entity holds many edges; a line is its
    // own face.
    membro = IsKvObject(face) != 0;
    if (membro) {
      const resbuf* m = p->rbnext;
      if (m == nullptr || m->restype != RTSHORT) {
        acutPrintf(L"\nParametro (2) invalido em CotaBarra.");
        return RTNORM;
      }
      marcador = m->resval.rint;
    }
  } else {
    for (;;) {
      AcDbObjectId id;
      AcGePoint3d pt;
      const Acad::ErrorStatus es = getObjectAndGsMarkerAndPoint(id, marcador, pt, nullptr);
      if (es == Acad::eUserBreak) return RTNORM;
      if (es != Acad::eOk) {
        if (es == Acad::eNoSelection) continue;
        return RTNORM;
      }
      acdbGetAdsName(face, id);
      if (IsKvObject(face)) {
        bool abriu = false;
        if (cotas::FaceMembro(id, marcador, f0, f1, abriu)) {
          membro = true;
          break;
        }
        if (!abriu) return RTERROR;
        acutPrintf(kFaces);
        continue;
      }
      if (IsLineEnt(face)) {
        tagKV_GBARRA r = {};
        if (!GetXDataBarra(face, r)) {
          acutPrintf(L"\nEntidade nao e barra.");
          return RTNORM;
        }
        // A line that IsBarra accepts is turned back with the face prompt, so the loop ends on a
        // line that carries bar data but is not itself accepted as the bar.
        if (IsBarra(face)) {
          acutPrintf(kFaces);
          continue;
        }
        break;
      }
      acutPrintf(L"\nEntidade selecionada deve ser LINE.");
    }
  }

  AcDbObjectId idFace;
  acdbGetObjectId(idFace, face);
  AcGePoint3d a0, a1;
  // The argument route has not read the face yet, so its ends are taken from the marker here,
  // together with the working points of the axis.
  if (membro) {
    KvObject* m = nullptr;
    if (acdbOpenObject(m, idFace, AcDb::kForRead) != Acad::eOk) {
      acutPrintf(L"\nNão foi possível abrir entidade.");
      return RTNORM;
    }
    KvVector v;
    if (m->GetVector(marcador - 1, v)) {
      f0 = v.startPoint();
      f1 = v.endPoint();
    }
    m->GetPointsOfEixo(a0, a1);
    m->close();
  } else if (!GetPontosLinha(face, f0, f1)) {
    acutPrintf(L"\nNão foi possível abrir entidade.");
    return RTNORM;
  }

  wchar_t handle[32] = L"";
  GetBarraHandle(face, handle);
  CfgBarraParafusada furos;
  // A stored hole layout takes over the whole job, and none of the switches below apply. A null
  // side point lets the hole chains ask for it themselves.
  if (GetFuracaoBarra(handle, furos)) {
    CotaBarraFurada(face, furos, temLado ? &lado : nullptr, marcador);
    return RTNORM;
  }
  // A face line has no axis of its own; the working points come from the line found through the
  // bar's handle.
  if (!membro) {
    ads_name barra;
    if (acdbHandEnt(handle, barra) != RTNORM || !GetPontosLinha(barra, a0, a1)) {
      acutPrintf(L"\nEntidade nao e barra.");
      return RTNORM;
    }
  }

  AcGePoint3d nivel1 = f0, nivel2 = f0;
  if (OnPrompt == 0) {
    if (!cotas::LadoDasCotas(temLado ? &lado : nullptr, lado)) return RTNORM;
    const double ds = cotas::EscalaCotas();
    const AcGeVector3d e = cotas::DirecaoLado(f0, f1, lado);
    // The offsets are multiplied by the dimension scale and the second adds to the first: with
    // CotaAf1 10, CotaAf2 8 and scale 20, the levels lie 200 and 360 from the face.
    nivel1 = f0 + e * (CotaAf1 * ds);
    nivel2 = f0 + e * ((CotaAf1 + CotaAf2) * ds);
  }
  const bool pausa = OnPrompt != 0;
  // The line is unbounded, so the foot of a working point may fall beyond the end of the face.
  auto naLinha = [](const AcGePoint3d& p, const AcGePoint3d& s0, const AcGePoint3d& s1) {
    return AcGeLine3d(s0, s1).closestPointTo(p);
  };
  // Each face end is paired with the nearer working point, projected onto the face line. With an
  // axis from (0,0) to (1000,0) and a face from (30,40) to (960,40), the feet are (0,40) and
  // (1000,40), and the dimensions read 30 and 40.
  if (CotaC2 == 1) {
    const AcGePoint3d x0 = naLinha(PontoMaisProximo(f0, a0, a1), f0, f1);
    const AcGePoint3d x1 = naLinha(PontoMaisProximo(f1, a0, a1), f0, f1);
    const struct { AcGePoint3d f, x; } pares[] = {{f0, x0}, {f1, x1}};
    for (const auto& par : pares) {
      // When the user places the dimensions, a cancelled one ends the command. Otherwise a pair
      // that coincides is skipped, as there is no offset to measure.
      if (pausa) {
        if (!Cota(par.f, par.x, nullptr)) return RTNORM;
      } else if (!par.f.isEqualTo(par.x)) {
        const AcGePoint3d l = calcAlignedDim3rdPoint(par.f, par.x, nivel1);
        Cota(par.f, par.x, &l);
      }
    }
  }
  if (CotaC3 == 1) {
    // The computed position is used only without prompting. A failed dimension stops the command
    // only when the user was placing it; otherwise the next one is still attempted.
    const AcGePoint3d l = calcAlignedDim3rdPoint(f0, f1, nivel1);
    if (!Cota(f0, f1, pausa ? nullptr : &l) && pausa) return RTNORM;
  }
  if (CotaC1 == 1) {
    // The position comes from the face at the second level although the working points are
    // measured, which keeps this dimension outside the face dimension and parallel to it.
    const AcGePoint3d l = calcAlignedDim3rdPoint(f0, f1, nivel2);
    if (!Cota(a0, a1, pausa ? nullptr : &l) && pausa) return RTNORM;
  }
  return RTNORM;
}
