// Drawing of a member: the current view's vertex list segment by segment, each under the
// marker of its position plus one, then the extensions.
#include <cmath>

#include "db/AcDbSymbolTable.h"
#include "gi/AcGi.h"
#include "object/KvObject.h"
#include "object/KvObjectExtension.h"

namespace {

const double kPi = 3.14159265358979323846;

// True when the layer opens and is off or frozen; a layer that does not open is drawn.
bool layerHidden(const AcDbObjectId& id) {
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk || layer == nullptr) return false;
  const bool hidden = layer->isOff() || layer->isFrozen();
  layer->close();
  return hidden;
}

}  // namespace

// Returns kTrue on both paths, which tells the graphics system that the picture is complete and
// needs no drawing per viewport.
Adesk::Boolean KvObject::subWorldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  if (wd == nullptr) return Adesk::kTrue;
  loadLayersIds();
  const AcDbObjectId own = layerId();
  AcGiSubEntityTraits& traits = wd->subEntityTraits();
  AcGiWorldGeometry& geo = wd->geometry();
  // Color 0 is ByBlock and 256 is ByLayer. Without the switch, the layers chosen per segment below
  // would not decide the color.
  if (traits.color() == 0) traits.setColor(256);
  const bool dragging = wd->isDragging() != 0;

  int marker = 1;
  const int l = literalIndex(m_vista);
  // A view without a vertex list has a negative index. It draws no segments, but the extensions
  // still get their turn.
  const int n = l < 0 ? 0 : m_vertexLists[l].length();
  for (int i = 0; i < n; ++i) {
    const KvVector& v = m_vertexLists[l][i];
    const int kind = v.type();
    AcDbObjectId layer = own;
    // The order of the tests sets the priority: a segment marked hidden goes to the hidden face
    // layer whatever its kind, and the limit edge flag counts only for kinds not named before it.
    if (v.hidden())
      layer = kv_laHideFace;
    else if (kind == kKvAxisLine || kind == kKvHoleAxis)
      layer = kv_laEixoId;
    else if (kind == kKvHiddenEdge || kind == kKvHiddenArc)
      layer = kv_laHiddenId;
    else if (kind == kKvHoleFace || kind == kKvHoleSide)
      layer = own;
    else
      layer = v.vectorFlag() == kKvLimitEdge ? kv_laEixoId : own;
    traits.setLayer(layer);
    // The marker moves on before the layer test, so it stays tied to the list position. The
    // segment at index 4 has marker 5 even if the one at index 2 was skipped for a frozen layer.
    traits.setSelectionMarker(marker++);
    if (layerHidden(layer)) continue;

    const AcGePoint3d s = v.startPoint();
    const AcGePoint3d e = v.endPoint();
    switch (kind) {
      case kKvArc:
      case kKvHiddenArc:
        // With equal ends the three points do not fix an arc, so nothing is drawn.
        if (!s.isEqualTo(e)) geo.circularArc(s, v.midPoint(), e, kAcGiArcSimple);
        break;
      case kKvCircle:
        traits.setFillType(kAcGiFillNever);
        traits.setLayer(own);
        // For a round hole len() is the circumference and is divided by 2pi, so 62.83 gives a
        // radius of about 10. Otherwise len() is taken as the radius itself.
        geo.circle(v.centerPoint(), v.len() / (v.vectorFlag() == kKvRoundHole ? 2.0 * kPi : 1.0),
                   m_normal);
        break;
      case kKvHoleFace: {
        // While dragging, holes are drawn as outlines only.
        traits.setFillType(dragging ? kAcGiFillNever : kAcGiFillAlways);
        // folga() is spread over the diameter, so half of it goes on the radius: 9 with a folga of
        // 2 is drawn at 10.
        const double r = v.radius() + v.folga() / 2.0;
        const AcGePoint3d c = v.midPoint();
        if (v.vectorFlag() == kKvRoundHole) {
          geo.circle(c, r, m_normal);
        } else if (v.vectorFlag() == kKvLongHole) {
          // len() is the distance between the centers of the two round ends. With a length of 20,
          // r = 5 and direction 0 about the center, p0 to p5 are (-10, 5), (-15, 0), (-10, -5),
          // (10, -5), (15, 0) and (10, 5); p1 and p4 are the tips.
          const double half = v.len() / 2.0;
          const double d = v.direction();
          const AcGeVector3d u(std::cos(d), std::sin(d), 0.0);
          const AcGeVector3d w(std::cos(d + kPi / 2.0), std::sin(d + kPi / 2.0), 0.0);
          const AcGePoint3d p0 = c - half * u + r * w, p1 = c - (half + r) * u,
                            p2 = c - half * u - r * w;
          const AcGePoint3d p3 = c + half * u - r * w, p4 = c + (half + r) * u,
                            p5 = c + half * u + r * w;
          if (dragging) {
            const AcGePoint3d side1[2] = {p2, p3};
            const AcGePoint3d side2[2] = {p5, p0};
            geo.circularArc(p0, p1, p2, kAcGiArcSimple);
            geo.polyline(2, side1);
            geo.circularArc(p3, p4, p5, kAcGiArcSimple);
            geo.polyline(2, side2);
          } else {
            // The filled shape is two half discs and the rectangle between them. The corner order
            // p2, p3, p5, p0 goes round the rectangle without crossing itself.
            geo.circularArc(p0, p1, p2, kAcGiArcSector);
            geo.circularArc(p3, p4, p5, kAcGiArcSector);
            const AcGePoint3d body[4] = {p2, p3, p5, p0};
            geo.polygon(4, body);
          }
        }
        break;
      }
      case kKvHoleSide: {
        traits.setFillType(dragging ? kAcGiFillNever : kAcGiFillAlways);
        AcGePoint3d band[4];
        PontosTrace(v, band);
        geo.polygon(4, band);
        break;
      }
      // Draws nothing for this kind, though it has used up its marker.
      case kKvBarAxis:
        break;
      default: {
        const AcGePoint3d line[2] = {s, e};
        geo.polyline(2, line);
        break;
      }
    }
  }
  traits.setLayer(own);
  for (int i = 0; i < m_extensions.length(); ++i) {
    // marker goes in by reference and starts after the last segment, so an extension that uses
    // markers must advance it for the next one.
    if (m_extensions[i] != nullptr) m_extensions[i]->extensionWorldDraw(marker, wd);
  }
  return Adesk::kTrue;
}

void KvObject::subViewportDraw(AcGiViewportDraw* vd) {
  assertReadEnabled();
  AcDbEntity::subViewportDraw(vd);
}
