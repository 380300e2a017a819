/*
 * Draws four primitives through the world draw it is given, setting each marker before the
 * primitive it tags, because traits apply to what is drawn after them.
 */
#include "gi/tests/support/MarkedDrawing.h"

namespace kvtest {

void drawMarked(AcGiWorldDraw* wd) {
  AcGiSubEntityTraits& t = wd->subEntityTraits();
  AcGiWorldGeometry& g = wd->geometry();
  t.setSelectionMarker(1);
  const AcGePoint3d line[3] = {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}};
  g.polyline(3, line);
  t.setSelectionMarker(2);
  g.circularArc(AcGePoint3d(20, 0, 0), AcGePoint3d(25, 5, 0), AcGePoint3d(30, 0, 0),
                kAcGiArcSector);
  t.setSelectionMarker(3);
  t.setFillType(kAcGiFillAlways);
  t.setColor(5);
  const AcGePoint3d square[4] = {{40, 0, 0}, {44, 0, 0}, {44, 4, 0}, {40, 4, 0}};
  g.polygon(4, square);
  t.setSelectionMarker(4);
  // Takes the fill off again; colour 5 still holds for the text.
  t.setFillType(kAcGiFillNever);
  g.text(AcGePoint3d(50, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.5, 1.0, 0.0, L"A1");
}

}  // namespace kvtest
