/*
 * Keeps one cope, an outline and its angle, and files it as a 16-bit point count, the points and
 * then the angle. Reader and writer must keep that same order. The DXF methods and the reader
 * without a version transfer nothing and report success.
 */
#include "KvObject3d18/solid/KvObjectRecortePlane.h"

template class KvObjectArray<KvObjectRecortePlane>;

KvObjectRecortePlane::KvObjectRecortePlane() : points(0, 8) {}

KvObjectRecortePlane::KvObjectRecortePlane(const KvObjectRecortePlane& src)
    : points(src.points), angle(src.angle) {}

KvObjectRecortePlane& KvObjectRecortePlane::operator=(const KvObjectRecortePlane& src) {
  points = src.points;
  angle = src.angle;
  return *this;
}

KvObjectRecortePlane::~KvObjectRecortePlane() = default;

Acad::ErrorStatus KvObjectRecortePlane::dwgOutFields(AcDbDwgFiler* filer) const {
  filer->writeInt16(static_cast<Adesk::Int16>(points.length()));
  for (int i = 0; i < points.length(); ++i) filer->writePoint2d(points[i]);
  filer->writeDouble(angle);
  return Acad::eOk;
}

Acad::ErrorStatus KvObjectRecortePlane::dwgInFields(AcDbDwgFiler* filer, unsigned short version) {
  // Version 0 reads nothing from the filer and leaves the cope as it was.
  if (version == 0) return Acad::eOk;
  Adesk::Int16 count = 0;
  Acad::ErrorStatus es = filer->readInt16(&count);
  if (es != Acad::eOk) return es;
  // A damaged count must not size the array.
  if (count < 0) return Acad::eInvalidInput;
  points.setLogicalLength(count);
  // Stops at the first failed read; the array already has its full length by then, and the angle
  // is not read.
  for (int i = 0; i < count; ++i)
    if ((es = filer->readPoint2d(&points[i])) != Acad::eOk) return es;
  return filer->readDouble(&angle);
}

Acad::ErrorStatus KvObjectRecortePlane::dwgInFields(AcDbDwgFiler*) { return Acad::eOk; }

Acad::ErrorStatus KvObjectRecortePlane::dxfOutFields(AcDbDxfFiler*) const { return Acad::eOk; }

Acad::ErrorStatus KvObjectRecortePlane::dxfInFields(AcDbDxfFiler*) { return Acad::eOk; }
