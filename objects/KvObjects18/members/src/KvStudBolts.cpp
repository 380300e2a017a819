// The stud bolt: its outline corners, drawing, grip, stretch cases and record.
#include "members/KvStudBolts.h"

#include <cmath>
#include <new>

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbLine.h"
#include "drawing/KvAppend.h"
#include "drawing/KvUsrLayer.h"
#include "gi/AcGi.h"
#include "ge/AcGeMatrix3d.h"
#include "members/KvMemberFrame.h"

// Draws and edits a headed stud held as two axis points, four sizes and a view number. The base is
// laid out forward from the start and the head backward from the end, so they meet only while the
// distance between the points equals base height plus head thickness. The grip and stretch code
// recalculates one size whenever it moves a point, to keep that sum true; the plain setters change
// one field each and leave the rest to the caller. Views 0 and 1 show circles, view 2 the side
// outline, the one view that offers stretch points.
ACRX_DXF_DEFINE_MEMBERS(KvStudBolts, AcDbEntity, 29, 6, 0, KVSTUDBOLTS, SAMP2)

namespace {
// How far from the axis direction a changed point may turn and still count as on it.
constexpr double kAngleTol = 0.001;
const wchar_t* const kHiddenLayer = L"L-HIDDEN";
const wchar_t* const kAxisLayer = L"EIXO";

AcGeVector3d unit(const AcGeVector3d& v) { return v.normal(AcGeContext::gTol); }

// The drawing's layer for a standard name, if it exists; never made here.
bool existingLayer(const wchar_t* standard, AcDbObjectId& id) {
  wchar_t name[kvUsrLayerBufferSize];
  // Drawing only looks the layer up, as both layers have gone through ensureLayer in the default
  // constructor. If the name or the layer is not found, the caller keeps the current layer.
  if (!KvUsrLayerName(standard, name)) return false;
  return getLayerIdFromString(name, id) == Acad::eOk && !id.isNull();
}

void ensureLayer(const wchar_t* standard) {
  wchar_t name[kvUsrLayerBufferSize];
  kvCopyMemberText(name, standard);
  KvLayerToUsr(name);
}
}  // namespace

KvStudBolts::KvStudBolts() {
  ensureLayer(kHiddenLayer);
  ensureLayer(kAxisLayer);
}

KvStudBolts::KvStudBolts(AcGePoint3d start, KvVista vista, double baseHeight, double baseDiameter,
                         double headDiameter, double headThickness, double angle)
    : KvStudBolts() {
  m_vista = vista;
  m_baseHeight = baseHeight;
  m_baseDiameter = baseDiameter;
  m_headDiameter = headDiameter;
  m_headThickness = headThickness;
  m_startPoint = start;
  // The end keeps the start's height.
  m_endPoint = AcGePoint3d(start.x + baseHeight + headThickness, start.y, start.z);
  // Turns the end about the start in the drawing plane. Height 90, head 10 and a right angle put
  // the end 100 above the start in y.
  m_endPoint.rotateBy(angle, AcGeVector3d::kZAxis, start);
}

KvStudBolts::~KvStudBolts() = default;

// The entity part is newly constructed and the assignment then copies the stud's fields alone, so
// layer, colour and other entity properties do not come from the source.
KvStudBolts::KvStudBolts(const KvStudBolts& src) : AcDbEntity() { *this = src; }

KvStudBolts& KvStudBolts::operator=(const KvStudBolts& src) {
  if (this == &src) return *this;
  // All seven fields are listed by hand; a new field must be added here or copies will lose it.
  m_baseHeight = src.m_baseHeight;
  m_baseDiameter = src.m_baseDiameter;
  m_headDiameter = src.m_headDiameter;
  m_headThickness = src.m_headThickness;
  m_startPoint = src.m_startPoint;
  m_endPoint = src.m_endPoint;
  m_vista = src.m_vista;
  return *this;
}

// ---- accessors -------------------------------------------------------------------------

void KvStudBolts::setStartPoint(AcGePoint3d p) {
  assertWriteEnabled();
  m_startPoint = p;
}
void KvStudBolts::setEndPoint(AcGePoint3d p) {
  assertWriteEnabled();
  m_endPoint = p;
}
void KvStudBolts::setBaseHeight(double v) {
  assertWriteEnabled();
  m_baseHeight = v;
}
void KvStudBolts::setBaseDiameter(double v) {
  assertWriteEnabled();
  m_baseDiameter = v;
}
void KvStudBolts::setHeadDiameter(double v) {
  assertWriteEnabled();
  m_headDiameter = v;
}
void KvStudBolts::setHeadThickness(double v) {
  assertWriteEnabled();
  m_headThickness = v;
}
void KvStudBolts::setVista(KvVista v) {
  assertWriteEnabled();
  m_vista = v;
}
AcGePoint3d KvStudBolts::startPoint() const {
  assertReadEnabled();
  return m_startPoint;
}
AcGePoint3d KvStudBolts::endPoint() const {
  assertReadEnabled();
  return m_endPoint;
}
KvStudBolts::KvVista KvStudBolts::vista() const {
  assertReadEnabled();
  return m_vista;
}
AcGeVector3d KvStudBolts::direction() const {
  assertReadEnabled();
  // Not normalised: its length is that of the whole stud, head included.
  return m_endPoint - m_startPoint;
}
double KvStudBolts::getAngle() const {
  assertReadEnabled();
  // Measured from the X axis about Z, from 0 up to a full turn, so a stud pointing the other way
  // gets a different angle.
  return AcGeVector3d::kXAxis.angleTo(m_endPoint - m_startPoint, AcGeVector3d::kZAxis);
}
void KvStudBolts::getDimensoes(double& baseHeight, double& baseDiameter, double& headDiameter,
                               double& headThickness) const {
  assertReadEnabled();
  baseHeight = m_baseHeight;
  baseDiameter = m_baseDiameter;
  headDiameter = m_headDiameter;
  headThickness = m_headThickness;
}

// ---- outline ---------------------------------------------------------------------------

void KvStudBolts::pointsBase(AcGePoint3d* p) const {
  assertReadEnabled();
  const AcGePoint3d& s = m_startPoint;
  const double r = m_baseDiameter / 2.0;
  p[0].set(s.x, s.y + r, s.z);
  p[1].set(s.x, s.y - r, s.z);
  p[2].set(s.x + m_baseHeight, s.y - r, s.z);
  p[3].set(s.x + m_baseHeight, s.y + r, s.z);
  p[4] = p[0];
  const double a = getAngle();
  for (int i = 0; i < 5; ++i) p[i].rotateBy(a, AcGeVector3d::kZAxis, s);
}

void KvStudBolts::pointsHead(AcGePoint3d* p) const {
  assertReadEnabled();
  const AcGePoint3d& e = m_endPoint;
  const double r = m_headDiameter / 2.0;
  // Points 0 and 1 lie on the outer face and 2 and 3 on the face towards the base. The first point
  // is on the minus side here but on the plus side in pointsBase, which matters for the signs in
  // the diameter moves.
  p[0].set(e.x, e.y - r, e.z);
  p[1].set(e.x, e.y + r, e.z);
  p[2].set(e.x - m_headThickness, e.y + r, e.z);
  p[3].set(e.x - m_headThickness, e.y - r, e.z);
  p[4] = p[0];
  const double a = getAngle();
  for (int i = 0; i < 5; ++i) p[i].rotateBy(a, AcGeVector3d::kZAxis, e);
}

// Numbers the corners for the stretch code: 0 and 1 at the start, 2 and 3 at the far end of the
// base, 4 and 5 on the outer face of the head, 6 and 7 on its inner face. The closing points are
// left out.
void KvStudBolts::corners(AcGePoint3d* c) const {
  AcGePoint3d b[5], h[5];
  pointsBase(b);
  pointsHead(h);
  for (int i = 0; i < 4; ++i) {
    c[i] = b[i];
    c[i + 4] = h[i];
  }
}

// ---- drawing ---------------------------------------------------------------------------

Adesk::Boolean KvStudBolts::subWorldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  if (wd == nullptr) return Adesk::kTrue;
  AcGiWorldGeometry& g = wd->geometry();
  AcGiSubEntityTraits& traits = wd->subEntityTraits();
  AcDbObjectId layer;
  switch (m_vista) {
    case 0:
      g.circle(m_startPoint, m_headDiameter / 2.0, AcGeVector3d::kZAxis);
      // A trait applies to what is drawn after it, so the head's circle keeps the entity's layer
      // and only the base's circle goes to the hidden layer.
      if (existingLayer(kHiddenLayer, layer)) traits.setLayer(layer);
      g.circle(m_startPoint, m_baseDiameter / 2.0, AcGeVector3d::kZAxis);
      break;
    case 1:
      traits.setColor(1);
      g.circle(m_startPoint, m_headDiameter / 2.0, AcGeVector3d::kZAxis);
      g.circle(m_startPoint, m_baseDiameter / 2.0, AcGeVector3d::kZAxis);
      break;
    case 2: {
      AcGePoint3d b[5], h[5];
      pointsBase(b);
      pointsHead(h);
      g.polyline(5, b);
      g.polyline(5, h);
      if (existingLayer(kAxisLayer, layer)) traits.setLayer(layer);
      // Colour 256 means by layer, so the axis takes the colour of the layer chosen just before.
      // The outlines come first and are not affected.
      traits.setColor(256);
      const AcGePoint3d axis[2] = {m_startPoint, m_endPoint};
      g.polyline(2, axis);
      break;
    }
    default:
      break;
  }
  // Returning true tells the graphics system that no drawing per viewport is needed.
  return Adesk::kTrue;
}

Acad::ErrorStatus KvStudBolts::subClose() {
  AcDbEntity::subClose();
  return Acad::eOk;
}

Acad::ErrorStatus KvStudBolts::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  // Only the points change. The direction is worked out from them, so a move or a turn needs
  // nothing more, and the sizes stay as stored.
  m_startPoint.transformBy(xform);
  m_endPoint.transformBy(xform);
  return Acad::eOk;
}

Acad::ErrorStatus KvStudBolts::subExplode(AcDbVoidPtrArray& out) const {
  assertReadEnabled();
  AcGePoint3d b[5], h[5];
  pointsBase(b);
  pointsHead(h);
  // The lines come from the side outline whatever the view is, four for the head and then four for
  // the base. They are new objects that pass to the caller through the array.
  for (const AcGePoint3d* p : {h, b})
    for (int i = 0; i < 4; ++i) {
      auto* line = new (std::nothrow) AcDbLine(p[i], p[i + 1]);
      if (line == nullptr) continue;
      // The lines stand where the stud did, with its layer, colour and linetype.
      line->setPropertiesFrom(this);
      out.append(line);
    }
  return Acad::eOk;
}

// ---- grip and stretch ------------------------------------------------------------------

Acad::ErrorStatus KvStudBolts::subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray&,
                                                AcDbIntArray&) const {
  assertReadEnabled();
  grips.append(m_startPoint);
  return Acad::eOk;
}

void KvStudBolts::moveStart(const AcGeVector3d& offset) {
  m_startPoint += offset;
  // The end stays and the base takes up the difference. With the end 100 away and a head of 10,
  // moving the start 20 further out along the axis raises the height from 90 to 110. An offset
  // across the axis also turns the stud.
  m_baseHeight = (m_endPoint - m_startPoint).length() - m_headThickness;
}

Acad::ErrorStatus KvStudBolts::subMoveGripPointsAt(const AcDbIntArray&,
                                                   const AcGeVector3d& offset) {
  assertWriteEnabled();
  // The start is the only grip offered, so the indices need no check.
  moveStart(offset);
  return Acad::eOk;
}

Acad::ErrorStatus KvStudBolts::subGetStretchPoints(AcGePoint3dArray& points) const {
  assertReadEnabled();
  if (m_vista != 2) return Acad::eOk;
  AcGePoint3d c[8];
  corners(c);
  for (const AcGePoint3d& p : c) {
    bool seen = false;
    for (int i = 0; i < points.length() && !seen; ++i)
      seen = points[i].isEqualTo(p, AcGeContext::gTol);
    // Coinciding corners are offered once. When base and head have equal diameters the base's far
    // corners fall on the head's inner ones, leaving six points out of eight.
    if (!seen) points.append(p);
  }
  return Acad::eOk;
}

// Translates the picked points into corners and then chooses one edit by which corners are held.
// The tests run from the widest selection to the narrowest, so their order matters.
Acad::ErrorStatus KvStudBolts::subMoveStretchPointsAt(const AcDbIntArray& indices,
                                                      const AcGeVector3d& offset) {
  assertWriteEnabled();
  AcGePoint3dArray offered;
  // Builds the list again to learn which point each index meant. It must run before anything
  // moves, and a bad index is refused while the stud is still unchanged. Outside view 2 the list
  // is empty, so each index is refused.
  subGetStretchPoints(offered);
  for (int i = 0; i < indices.length(); ++i)
    if (indices[i] < 0 || indices[i] >= offered.length()) return Acad::eInvalidInput;
  // Each offered point stands for every corner on it; the cases work on corners.
  AcGePoint3d c[8];
  corners(c);
  bool has[8] = {false};
  int order[8];
  int n = 0;
  for (int i = 0; i < indices.length(); ++i)
    for (int k = 0; k < 8; ++k)
      if (!has[k] && c[k].isEqualTo(offered[indices[i]], AcGeContext::gTol)) {
        has[k] = true;
        // Keeps the sequence in which corners were found, since the last two cases go by the first
        // of them.
        order[n++] = k;
      }
  if (n == 0) return Acad::eOk;
  const AcGeVector3d u = unit(m_endPoint - m_startPoint);
  const AcGeVector3d axial = (offset.dotProduct(u)) * u;
  const int head = has[4] ? 4 : (has[5] ? 5 : -1);
  const int base = has[0] ? 0 : (has[1] ? 1 : -1);
  if (n == 8) {
    m_startPoint += offset;
    m_endPoint += offset;
  } else if (has[4] && has[5] && has[6] && has[7]) {
    // With the whole head held, only the part of the offset along the axis is used: on a stud
    // along X, an offset of (15, 5) lengthens the base by 15 and leaves the direction alone.
    m_endPoint += axial;
    m_baseHeight = (m_endPoint - m_startPoint).length() - m_headThickness;
  } else if (head >= 0 && base >= 0) {
    // The head goes first, because the base's new diameter is then checked against the head's new
    // one.
    moveHeadDiameterStud(offset, head);
    moveBaseDiameterStud(offset, base);
  } else if (order[0] == 4 || order[0] == 5) {
    // A first corner at the start or the outer face drives these last cases. A selection that
    // begins on corner 2, 3, 6 or 7 and met no earlier case changes nothing.
    moveHeadDiameterStud(offset, order[0]);
    moveHeadThicknessStud(offset);
  } else if (order[0] == 0 || order[0] == 1) {
    moveStart(axial);
    moveBaseDiameterStud(offset, order[0]);
  }
  return Acad::eOk;
}

void KvStudBolts::moveHeadDiameterStud(AcGeVector3d offset, int corner) {
  assertWriteEnabled();
  AcGePoint3d h[5];
  pointsHead(h);
  const AcGeVector3d w = h[1] - h[0];
  const AcGeVector3d m = offset.dotProduct(unit(w)) * unit(w);
  AcGeVector3d d;
  bool refused;
  if (corner == 5) {
    // Corner 5 lies at the tip of w, so the moved point must still lie in that direction from the
    // axis; for corner 4 the test is reversed. A drag across the axis is refused in both.
    const AcGePoint3d p = h[1] + m;
    d = p - h[0];
    refused = w.angleTo(p - m_endPoint) >= kAngleTol;
  } else {
    const AcGePoint3d p = h[0] + m;
    d = p - h[1];
    refused = w.angleTo(p - m_endPoint) <= kAngleTol;
  }
  // Adding the move a second time shifts the opposite corner as well and keeps the head centred. A
  // head of 40 dragged outward by 5 becomes 50.
  d += m;
  // The head may shrink to the base's diameter but not below: with a base of 20, a head of 40
  // dragged inward by 10 gives 20, and by 12 it stays at 40.
  if (!refused && d.length() >= m_baseDiameter) m_headDiameter = d.length();
}

void KvStudBolts::moveBaseDiameterStud(AcGeVector3d offset, int corner) {
  assertWriteEnabled();
  AcGePoint3d b[5];
  pointsBase(b);
  const AcGeVector3d w = b[1] - b[0];
  const AcGeVector3d m = offset.dotProduct(unit(w)) * unit(w);
  AcGeVector3d d;
  bool refused;
  if (corner == 1) {
    const AcGePoint3d p = b[1] + m;
    d = p - b[0];
    refused = w.angleTo(p - m_startPoint) >= kAngleTol;
  } else {
    const AcGePoint3d p = b[0] + m;
    d = p - b[1];
    refused = w.angleTo(p - m_startPoint) <= kAngleTol;
  }
  d += m;
  // The base must stay strictly narrower than the head. With a head of 40, a base of 20 dragged
  // out by 5 becomes 30, while 10 would make it 40 and is refused.
  if (!refused && d.length() < m_headDiameter) m_baseDiameter = d.length();
}

void KvStudBolts::moveHeadThicknessStud(AcGeVector3d offset) {
  assertWriteEnabled();
  const AcGeVector3d u = unit(m_endPoint - m_startPoint);
  const AcGePoint3d e = m_endPoint + offset.dotProduct(u) * u;
  const AcGeVector3d along = e - m_startPoint;
  // The head can be pressed down to zero thickness but not into the base. With height 90 and head
  // 10, a move of -10 gives 0 and one of -12 is refused.
  if (along.length() >= m_baseHeight && u.angleTo(along) <= kAngleTol) {
    m_headThickness = along.length() - m_baseHeight;
    m_endPoint = e;
  }
}

// ---- records ---------------------------------------------------------------------------

Acad::ErrorStatus KvStudBolts::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // The record carries no version number, so dwgInFields depends on exactly this order of fields.
  filer->writeDouble(m_baseHeight);
  filer->writeDouble(m_baseDiameter);
  filer->writeDouble(m_headDiameter);
  filer->writeDouble(m_headThickness);
  filer->writeUInt16(static_cast<Adesk::UInt16>(m_vista));
  filer->writePoint3d(m_startPoint);
  filer->writePoint3d(m_endPoint);
  return filer->filerStatus();
}

Acad::ErrorStatus KvStudBolts::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  // Everything is read into locals first, so a record that breaks off leaves the stud's own fields
  // as they were.
  double v[4];
  Adesk::UInt16 vista = 0;
  AcGePoint3d s, e;
  for (double& x : v)
    if ((es = filer->readDouble(&x)) != Acad::eOk) return es;
  if ((es = filer->readUInt16(&vista)) != Acad::eOk || (es = filer->readPoint3d(&s)) != Acad::eOk ||
      (es = filer->readPoint3d(&e)) != Acad::eOk)
    return es;
  m_baseHeight = v[0];
  m_baseDiameter = v[1];
  m_headDiameter = v[2];
  m_headThickness = v[3];
  m_vista = vista;
  m_startPoint = s;
  m_endPoint = e;
  return filer->filerStatus();
}

Acad::ErrorStatus KvStudBolts::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"KvStudBolts");
  // The four sizes share one group code and are told apart only by their order.
  for (double v : {m_baseHeight, m_baseDiameter, m_headDiameter, m_headThickness})
    filer->writeDouble(AcDb::kDxfReal, v, AcDbDxfFiler::kMaxPrec);
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_vista));
  filer->writePoint3d(AcDb::kDxfXCoord, m_startPoint, AcDbDxfFiler::kMaxPrec);
  filer->writePoint3d(static_cast<AcDb::DxfCode>(AcDb::kDxfXCoord + 1), m_endPoint,
                      AcDbDxfFiler::kMaxPrec);
  return filer->filerStatus();
}

// A record without the stud's groups leaves the defaults.
Acad::ErrorStatus KvStudBolts::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (filer == nullptr) return Acad::eInvalidInput;
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk || !filer->atSubclassData(L"KvStudBolts")) return filer->filerStatus();
  resbuf rb;
  // Demands exactly the given group next; a failed read or another code marks the filer with an
  // error, and the caller returns it.
  auto next = [&](int code) {
    if (filer->readItem(&rb) == Acad::eOk && rb.restype == code) return true;
    filer->setError(Acad::eInvalidDxfCode, kvMemberDxfError);
    return false;
  };
  double v[4];
  for (double& x : v) {
    if (!next(AcDb::kDxfReal)) return filer->filerStatus();
    x = rb.resval.rreal;
  }
  if (!next(AcDb::kDxfInt16)) return filer->filerStatus();
  const int vista = rb.resval.rint;
  if (!next(AcDb::kDxfXCoord)) return filer->filerStatus();
  // Copied out at once, because reading the end point reuses rb. The end itself can be taken from
  // rb below, as nothing is read after it.
  const AcGePoint3d s(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  if (!next(AcDb::kDxfXCoord + 1)) return filer->filerStatus();
  m_baseHeight = v[0];
  m_baseDiameter = v[1];
  m_headDiameter = v[2];
  m_headThickness = v[3];
  m_vista = vista;
  m_startPoint = s;
  m_endPoint.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  return filer->filerStatus();
}
