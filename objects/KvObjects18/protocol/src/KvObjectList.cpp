// Listing, explosion and audit of a member, and the host requests it leaves to the host.
#include <cmath>

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ed/Transcript.h"
#include "win/Crt.h"
#include "object/KvObject.h"
#include "protocol/src/KvProtocolGeom.h"

namespace {

// Presents a member in three ways: as printed text, as plain drawing entities and as audit
// findings. Listing and explosion only read the member, while audit asks for write access just
// before a repair. Explosion walks the vector list of the current view and turns each vector into
// zero or more new entities, whose layer and colour are settled before they reach the caller's
// array. Audit runs two checks of its own and passes on to AcDbEntity only when neither finds
// anything.
const double kPi = 3.14159265358979323846;

}  // namespace

void KvObject::subList() const {
  assertReadEnabled();
  AcDbEntity::subList();
  // The z printed here and for the end point comes from the separate fields m_zCoordIni and
  // m_zCoordEnd, not from the points' own z.
  acutPrintf(L"\n\t\tPonto Inicial: %f,%f,%f", m_startPoint.x, m_startPoint.y, m_zCoordIni);
  acutPrintf(L"\n\t\tPonto Final  : %f,%f,%f", m_endPoint.x, m_endPoint.y, m_zCoordEnd);
  acutPrintf(L"\n");
  acutPrintf(L"\n\t\t%s%s", L"Nome            ", m_userName != nullptr ? m_userName : L"");
  // One buffer serves both view names, so each is printed before the next call overwrites it, and
  // only if vistaStr reports success.
  wchar_t name[32];
  if (vistaStr(name, 32, 0)) acutPrintf(L"\nVista           : %s", name);
  if (vistaStr(name, 32, 1)) acutPrintf(L"\nVista Real      : %s", name);
  if (m_objectType == ObjetoPai)
    acutPrintf(L"\n%s: %s", L"Tipo KvObject   ", L"Objeto");
  else if (m_objectType == ObjetoVista)
    acutPrintf(L"\n%s: %s", L"Tipo KvObject   ", L"Vista");
  const wchar_t* role = tipoBarraStr();
  if (role != nullptr)
    acutPrintf(L"\n%s: %s", L"Tipo de Barra   ", role);
  else
    acutPrintf(L"\nNão foi possível determinar tipo de barra");
  acutPrintf(L"\n%s\t%f", L"Comprimento em Escala Real (1/1):", getComprimentoReal());
  // Divides the drawn distance by the scale: points 50 apart at m_xScale 0.1 are listed as 500.
  acutPrintf(L"\n%s\t%f", L"Comprimento de PT a PT (1/1):",
             m_startPoint.distanceTo(m_endPoint) / m_xScale);
  acutPrintf(L"\n%s%f", L"Comprimento no desenho (em escala):", m_comprimento);
  const double paint = getAreaPintura();
  if (paint != 0.0) acutPrintf(L"\n%s%6.4f %s", L"Área de pintura ", paint, L"m2");
  const double weight = getPeso();
  if (weight != 0.0) acutPrintf(L"\n%s%6.2f %s", L"Peso            ", weight, L"kgf");
  acutPrintf(L"\nVersão KvObject: 0x%08x", static_cast<unsigned>(m_version));
  acutPrintf(L"\n");
}

// Appends newly allocated entities to out as untyped pointers and adds them to no database, so
// they are left to the caller. A nonzero all also brings in hole axes, hole faces and hole sides.
Acad::ErrorStatus KvObject::explode(AcDbVoidPtrArray& out, int all) const {
  assertReadEnabled();
  // Comes before the loop, which reads the kv_la layer ids.
  loadLayersIds();
  const AcDbObjectId own = layerId();
  const AcCmColor colour = color();
  const int l = literalIndex(m_vista);
  // A view without a list of its own counts as empty: out stays as it was and the result is still
  // eOk.
  const int n = l < 0 ? 0 : m_vertexLists[l].length();
  for (int i = 0; i < n; ++i) {
    const KvVector& v = m_vertexLists[l][i];
    const AcGePoint3d s = v.startPoint();
    const AcGePoint3d e = v.endPoint();
    // Gathers the pieces of one vector so that the hidden layer and the colour can be applied to
    // all of them in one place below.
    AcArray<AcDbEntity*> made;
    auto line = [&](const AcDbObjectId& layer) {
      AcDbLine* ent = new AcDbLine(s, e);
      ent->setLayer(layer);
      made.append(ent);
    };
    switch (v.type()) {
      case kKvAxisLine:
        line(kv_laEixoId);
        break;
      case kKvHoleAxis:
        if (all != 0) line(kv_laEixoId);
        break;
      case kKvHiddenEdge:
        line(kv_laHiddenId);
        break;
      case kKvArc:
      case kKvHiddenArc: {
        const AcGePoint3d m = v.midPoint();
        // Three points with two of them equal do not fix a circle, so such an arc yields nothing.
        if (s.isEqualTo(m) || m.isEqualTo(e) || s.isEqualTo(e)) break;
        AcDbArc* arc = kvprotocol::arcThrough(s, m, e);
        if (arc != nullptr) {
          arc->setLayer(v.type() == kKvHiddenArc ? kv_laHiddenId : own);
          made.append(arc);
        }
        break;
      }
      case kKvCircle: {
        // As drawn: a round hole's circle keeps its circumference in the length.
        const double r = v.len() / (v.vectorFlag() == kKvRoundHole ? 2.0 * kPi : 1.0);
        // With len() at 62.83 a round hole gets a radius of about 10, while for other circles
        // len() is already the radius.
        AcDbCircle* c = new AcDbCircle(v.centerPoint(), AcGeVector3d::kZAxis, r);
        c->setLayer(own);
        made.append(c);
        break;
      }
      case kKvHoleFace: {
        if (all == 0) break;
        // Half the clearance goes on each side: radius 10 with folga 2 draws 11.
        const double r = v.radius() + v.folga() / 2.0;
        const AcGePoint3d c = v.midPoint();
        if (v.vectorFlag() == kKvRoundHole) {
          AcDbCircle* circle = new AcDbCircle(c, AcGeVector3d::kZAxis, r);
          circle->setLayer(own);
          made.append(circle);
        } else if (v.vectorFlag() == kKvLongHole) {
          const double half = v.len() / 2.0;
          const double d = v.direction();
          const AcGeVector3d u(std::cos(d), std::sin(d), 0.0);
          const AcGeVector3d w(std::cos(d + kPi / 2.0), std::sin(d + kPi / 2.0), 0.0);
          // Walks round the slot from one end of an arc to the next. For c at the origin, half 20,
          // r 11 and direction 0 the points are (-20,11), (-31,0), (-20,-11), (20,-11), (31,0),
          // (20,11) and again (-20,11), which closes the outline.
          const AcGePoint3d p[7] = {c - half * u + r * w, c - (half + r) * u, c - half * u - r * w,
                                    c + half * u - r * w, c + (half + r) * u, c + half * u + r * w,
                                    c - half * u + r * w};
          // Each pass makes one end arc and the side that follows it: points 0 to 3 first, then 3
          // to 6.
          for (int k = 0; k < 2; ++k) {
            // Through the end's far point, so the arc bulges away from the slot.
            AcDbArc* arc = kvprotocol::arcThrough(p[3 * k], p[3 * k + 1], p[3 * k + 2]);
            if (arc != nullptr) {
              arc->setLayer(own);
              made.append(arc);
            }
            AcDbLine* side = new AcDbLine(p[3 * k + 2], p[3 * k + 3]);
            side->setLayer(own);
            made.append(side);
          }
        }
        break;
      }
      case kKvHoleSide: {
        if (all == 0) break;
        AcGePoint3d band[4];
        PontosTrace(v, band);
        AcDbPolyline* pl = new AcDbPolyline;
        // A lightweight polyline holds 2D vertices, so the height is carried by its elevation,
        // taken from the first corner.
        pl->setElevation(band[0].z);
        // The fifth vertex repeats corner 0 through k % 4, which closes the outline without the
        // closed flag.
        for (unsigned k = 0; k < 5; ++k)
          pl->addVertexAt(k, AcGePoint2d(band[k % 4].x, band[k % 4].y), 0.0);
        pl->setLayer(own);
        made.append(pl);
        break;
      }
      // Needs its own empty case, or the default below would draw the bar axis as a line.
      case kKvBarAxis:
        break;
      default:
        // Visible edges, and kinds newer than this reader: a line, as drawn.
        line(v.vectorFlag() == kKvLimitEdge ? kv_laEixoId : own);
        break;
    }
    for (int k = 0; k < made.length(); ++k) {
      // Runs after the switch so that it overrides whichever layer the case chose.
      if (v.hidden()) made[k]->setLayer(kv_laHideFace);
      made[k]->setColor(colour, Adesk::kTrue);
      out.append(made[k]);
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::subExplode(AcDbVoidPtrArray& out) const { return explode(out, 1); }

Acad::ErrorStatus KvObject::audit(AcDbAuditInfo* info) {
  assertReadEnabled();
  if (info == nullptr) return Acad::eInvalidInput;
  Acad::ErrorStatus result = Acad::eOk;
  bool found = false;
  // Relies on Barra and Terca being the lowest and highest valid values of the enum.
  if (m_tipoBarra < Barra || m_tipoBarra > Terca) {
    found = true;
    info->errorsFound(1);
    wchar_t value[48];
    swprintf_s(value, L"Tipo de Barra - %d", static_cast<int>(m_tipoBarra));
    info->printError(L"Invalido", value, L"Setado para \"Barra\"", L"");
    if (info->fixErrors()) {
      assertWriteEnabled();
      m_tipoBarra = Barra;
      info->errorsFixed(1);
      result = Acad::eFixedAllErrors;
    } else {
      result = Acad::eLeftErrorsUnfixed;
    }
  }
  const AcDbVoidPtrArray* reactorList = reactors();
  // The null test is repeated on every pass because the list is fetched again after a removal.
  for (int i = 0; reactorList != nullptr && i < reactorList->length(); ++i) {
    void* r = (*reactorList)[i];
    // Transient reactors are plain object pointers with no id to extract, so they must be skipped
    // before the next call.
    if (!acdbIsPersistentReactor(r)) continue;
    const AcDbObjectId id = acdbPersistentReactorObjectId(r);
    if (!m_croppingIds.contains(id)) continue;
    found = true;
    info->errorsFound(1);
    wchar_t value[48];
    swprintf_s(value, L"id - 0x%08x", static_cast<unsigned>(id.asOldId()));
    info->printError(L"Invalid Persistent Reactor (Cropping Object)", value,
                     L"Persistent Reactor Removed", L"");
    if (info->fixErrors()) {
      assertWriteEnabled();
      removePersistentReactor(id);
      reactorList = reactors();
      // Removal shifts the later entries down: with matches at 1 and 2, the second moves to 1, and
      // stepping back makes the loop look at 1 again.
      --i;
      info->errorsFixed(1);
      result = Acad::eFixedAllErrors;
    } else {
      result = Acad::eLeftErrorsUnfixed;
    }
  }
  return found ? result : AcDbEntity::audit(info);
}
