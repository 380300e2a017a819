// The text label a member carries: placement on the outline box, reading direction,
// justification, drawing, its grip and its record.
#include "object/KvObjectTextExtension.h"

#include <cmath>
#include <cstring>
#include <cwchar>

#include "ge/AcGeContext.h"
#include "gi/AcGi.h"
#include "gi/AcGiTextStyle.h"
#include "giscene/GiScene.h"
#include "object/KvObject.h"

// Keeps one text label for a member and works out where and how it is drawn. Drawing adds three
// parts: an anchor on the member's outline box, the stored offset turned by the member's angles,
// and a justification shift measured from the text. The direction is computed first for the
// justification, because a reversed text swaps its sides. The grip shares the anchor and the
// offset, so dragging it edits the offset. The label owns its text buffer, and the record methods
// must keep the same field order.
ACRX_DEFINE_MEMBERS(KvObjectTextExtension)
KVRX_DEFINE_PSEUDO_CONSTRUCTOR(KvObjectTextExtension)
KVRX_DEFINE_RXINIT(KvObjectTextExtension, KvObjectExtension, 0, 0, 0,
                   &kvrxMakeKvObjectTextExtension, nullptr, nullptr)

namespace {

const Adesk::UInt32 kLabelRecordVersion = 1;
// Slightly under half a turn, so that a member running straight down is still reversed when
// rounding brings its angle just below pi.
const double kReverseLimit = 3.14159265358979323846 * 0.99999;

// The copy comes from new[] and belongs to the caller, who frees it with delete[]; null stays
// null.
wchar_t* copyOf(const wchar_t* text) {
  if (text == nullptr) return nullptr;
  const size_t n = std::wcslen(text);
  wchar_t* out = new wchar_t[n + 1];
  std::memcpy(out, text, (n + 1) * sizeof(wchar_t));
  return out;
}

// A vector too short to have a direction becomes zero instead of being divided by its length, so a
// collapsed box simply adds no shift.
AcGeVector3d unitOf(const AcGeVector3d& v) {
  const double len = v.length();
  return len <= AcGeContext::gTol.equalPoint() ? AcGeVector3d(0, 0, 0) : v / len;
}

AcGeVector3d turned(AcGeVector3d v, double angle) {
  return v.rotateBy(angle, AcGeVector3d::kZAxis);
}

bool isSectionView(const KvObject* m) {
  const KvObject::KvVistas v = m->Vista();
  return v == KvObject::Secao || v == KvObject::SecaoVerso;
}

// The angle by which the member's outline box is turned into the drawing: the view angle
// with the section angle in section views, the member axis in side views.
double boxFrameAngle(const KvObject* m) {
  if (m->Vista() == KvObject::Secao) return m->angleVista() + m->angleSecao();
  // The section angle counts the other way in this view; KvObject::subTransformBy likewise
  // subtracts a rotation from it here.
  if (m->Vista() == KvObject::SecaoVerso) return m->angleVista() - m->angleSecao();
  AcGePoint3d a, b;
  m->GetPointsOfEixo(a, b, 0);
  const AcGeVector3d axis = b - a;
  return axis.isZeroLength() ? 0.0 : AcGeVector3d::kXAxis.angleTo(axis, AcGeVector3d::kZAxis);
}

}  // namespace

// By default the label sits at the top of the box and follows the member. Height 0 means that the
// text style's own size is used.
KvObjectTextExtension::KvObjectTextExtension()
    : m_text(nullptr),
      m_optionFlags(kRelativeOriented | kAtTop),
      m_vecOffset(0, 0, 0),
      m_textHeight(0.0),
      m_textAngle(0.0) {}

KvObjectTextExtension::KvObjectTextExtension(const KvObjectTextExtension& other)
    : KvObjectExtension(other), m_text(nullptr) {
  // m_text must already be null here, because copyFields frees the old buffer.
  copyFields(other);
}

KvObjectTextExtension& KvObjectTextExtension::operator=(const KvObjectTextExtension& other) {
  if (this != &other) {
    KvObjectExtension::operator=(other);
    copyFields(other);
  }
  return *this;
}

KvObjectTextExtension::~KvObjectTextExtension() { delete[] m_text; }

void KvObjectTextExtension::copyFields(const KvObjectTextExtension& other) {
  // Copied before the old buffer is freed, so a failed allocation leaves the present text in
  // place.
  wchar_t* text = copyOf(other.m_text);
  delete[] m_text;
  m_text = text;
  m_optionFlags = other.m_optionFlags;
  m_vecOffset = other.m_vecOffset;
  m_textStyleId = other.m_textStyleId;
  m_layerId = other.m_layerId;
  m_textHeight = other.m_textHeight;
  m_textAngle = other.m_textAngle;
}

void KvObjectTextExtension::setText(const wchar_t* text) {
  assertWriteEnabled(1, 1);
  // Copying first also makes it possible to pass the label's own text() pointer.
  wchar_t* copy = copyOf(text);
  delete[] m_text;
  m_text = copy;
}

void KvObjectTextExtension::setTextStyle(const AcDbObjectId& id) {
  assertWriteEnabled(1, 1);
  m_textStyleId = id;
}

void KvObjectTextExtension::setLayer(const AcDbObjectId& id) {
  assertWriteEnabled(1, 1);
  m_layerId = id;
}

void KvObjectTextExtension::setTextHeight(double h) {
  assertWriteEnabled(1, 1);
  m_textHeight = h;
}

void KvObjectTextExtension::setTextAngle(double a) {
  assertWriteEnabled(1, 1);
  m_textAngle = a;
}

void KvObjectTextExtension::setVecOffset(const AcGeVector3d& v) {
  assertWriteEnabled(1, 1);
  m_vecOffset = v;
}

void KvObjectTextExtension::setIsRelativeOriented(int on) {
  assertWriteEnabled(1, 1);
  if (on != 0)
    m_optionFlags |= kRelativeOriented;
  else
    m_optionFlags &= ~static_cast<Adesk::UInt32>(kRelativeOriented);
}

void KvObjectTextExtension::modifyOptionFlags(Adesk::UInt32 clearMask, Adesk::UInt32 setMask) {
  assertWriteEnabled(1, 1);
  // Clearing comes before setting, so a bit in both masks ends up set: flags 6, clearMask 2 and
  // setMask 1 give 5.
  m_optionFlags = (m_optionFlags & ~clearMask) | setMask;
}

const wchar_t* KvObjectTextExtension::text() const {
  assertReadEnabled();
  // This is the label's own buffer, possibly null; it stays valid until the text is replaced or
  // the label destroyed.
  return m_text;
}

AcDbObjectId KvObjectTextExtension::textStyleId() const {
  assertReadEnabled();
  return m_textStyleId;
}

AcDbObjectId KvObjectTextExtension::layerId() const {
  assertReadEnabled();
  return m_layerId;
}

double KvObjectTextExtension::textHeight() const {
  assertReadEnabled();
  return m_textHeight;
}

double KvObjectTextExtension::textAngle() const {
  assertReadEnabled();
  return m_textAngle;
}

AcGeVector3d KvObjectTextExtension::vecOffset() const {
  assertReadEnabled();
  return m_vecOffset;
}

Adesk::UInt32 KvObjectTextExtension::optionFlags() const {
  assertReadEnabled();
  return m_optionFlags;
}

int KvObjectTextExtension::isRelativeOriented() const {
  assertReadEnabled();
  return (m_optionFlags & kRelativeOriented) != 0 ? 1 : 0;
}

void KvObjectTextExtension::calcTextPoint(AcGePoint3d& p) const {
  p = AcGePoint3d::kOrigin;
  const KvObject* m = curExtendedObj();
  if (m == nullptr) return;
  AcGePoint3d p0, p1, p2, p3;
  m->GetExtremePoints(p0, p1, p2, p3, 0, 0);
  const AcGePoint3d o = AcGePoint3d::kOrigin;
  // Four corners at the origin mean there is no outline; the turn about the start point is then
  // skipped, and the anchor stays at the origin.
  const bool hasBox = !(p0 == o && p1 == o && p2 == o && p3 == o);
  AcGePoint3d t = p1 + (p2 - p1) * 0.5;
  const AcGeVector3d up = unitOf(p0 - p1);
  const AcGeVector3d halfUp = up * (p2 - t).dotProduct(up);
  const AcGeVector3d along = unitOf(p3 - p1);
  const AcGeVector3d halfAlong = along * (p2 - t).dotProduct(along);
  // Opposite flags cancel out, and no flags leave the middle. With p0 (0,10), p1 (0,0), p2
  // (100,10) and p3 (100,0), t starts at (50,5), and kAtTop moves it to (50,10).
  if ((m_optionFlags & kAtTop) != 0) t += halfUp;
  if ((m_optionFlags & kAtBottom) != 0) t -= halfUp;
  if ((m_optionFlags & kAtEnd) != 0) t += halfAlong;
  if ((m_optionFlags & kAtStart) != 0) t -= halfAlong;
  // The box lies in the member's turned frame, about its start point: back into the drawing.
  if (hasBox) t.rotateBy(boxFrameAngle(m), AcGeVector3d::kZAxis, m->startPoint());
  p = t;
}

void KvObjectTextExtension::calcTextDirection(AcGeVector3d& d, int* turnedFlag) const {
  assertReadEnabled();
  int turn = 0;
  const KvObject* m = curExtendedObj();
  const bool relative = (m_optionFlags & kRelativeOriented) != 0;
  if (m != nullptr && isSectionView(m)) {
    d = turned(AcGeVector3d::kXAxis,
               m_textAngle + (relative ? m->angleSecao() + m->angleVista() : 0.0));
  } else if (m != nullptr && relative) {
    d = turned(m->direction(), m_textAngle);
    // Read left to right, or upwards on a vertical member.
    if (!d.isZeroLength() &&
        d.angleTo(AcGeVector3d::kYAxis, AcGeVector3d::kZAxis) > kReverseLimit) {
      // A member running at 180 degrees measures 270 degrees to the Y axis, so its text is turned
      // round to read at 0.
      d.negate();
      turn = 1;
    }
  } else {
    d = turned(AcGeVector3d::kXAxis, m_textAngle);
  }
  if (turnedFlag != nullptr) *turnedFlag = turn;
}

void KvObjectTextExtension::calcTextJustifyOffset(const AcGiTextStyle& style,
                                                  AcGeVector3d& offset) const {
  // offset is left as passed in, so the caller has to initialise it.
  if (m_text == nullptr || curExtendedObj() == nullptr) return;
  AcGeVector3d d;
  int turn = 0;
  calcTextDirection(d, &turn);
  // After a reversal the text's up and forward point the opposite way along the member; the sign
  // keeps above, below, before and after on the member's own sides.
  const double s = turn != 0 ? -1.0 : 1.0;
  const AcGePoint2d ext = style.extents(m_text, Adesk::kTrue, -1, Adesk::kFalse, nullptr);
  const AcGeVector3d u = unitOf(d);
  const AcGeVector3d halfD = u * (ext.x / 2.0);
  const AcGeVector3d halfP = AcGeVector3d::kZAxis.crossProduct(u) * (ext.y / 2.0);
  // Centres the text on the anchor, taking its insertion point as the lower left corner. An extent
  // of 40 x 10 along X gives (-20,-5); kTextAbove then makes it (-20,0), or (-20,-10) when
  // reversed.
  offset = -(halfD + halfP);
  if ((m_optionFlags & kTextBelow) != 0) offset -= s * halfP;
  if ((m_optionFlags & kTextAbove) != 0) offset += s * halfP;
  if ((m_optionFlags & kTextBefore) != 0) offset -= s * halfD;
  if ((m_optionFlags & kTextAfter) != 0) offset += s * halfD;
}

int KvObjectTextExtension::extensionWorldDraw(int&, AcGiWorldDraw* wd) {
  const KvObject* m = curExtendedObj();
  if (m_text == nullptr || wd == nullptr || m == nullptr) return 1;
  AcGiTextStyle style(nullptr);
  fromAcDbTextStyle(style, m_textStyleId);
  // A height of about zero keeps the size from the text style. This must precede the
  // justification, which measures the text with this style.
  if (std::fabs(m_textHeight) >= AcGeContext::gTol.equalPoint()) style.setTextSize(m_textHeight);
  wd->subEntityTraits().setLayer(m_layerId.isNull() ? m->layerId() : m_layerId);
  const AcGeVector3d off =
      turned(m_vecOffset, m->angleVista() + (isSectionView(m) ? m->angleSecao() : 0.0));
  AcGePoint3d t;
  calcTextPoint(t);
  AcGeVector3d d;
  calcTextDirection(d, nullptr);
  AcGeVector3d j(0, 0, 0);
  calcTextJustifyOffset(style, j);
  wd->geometry().text(t + off + j, AcGeVector3d::kZAxis, d, m_text, -1, Adesk::kTrue, style);
  return 1;
}

Acad::ErrorStatus KvObjectTextExtension::getExtensionGripPoints(AcGePoint3dArray& gripPoints,
                                                                AcGeIntArray&,
                                                                AcGeIntArray&) const {
  const KvObject* m = curExtendedObj();
  AcGePoint3d t;
  calcTextPoint(t);
  // The justification shift is left out, so the grip does not move when the text's length changes.
  gripPoints.append(t + turned(m_vecOffset, m != nullptr ? m->angleVista() : 0.0));
  return Acad::eOk;
}

Acad::ErrorStatus KvObjectTextExtension::moveExtensionGripPointsAt(const AcGeIntArray& indices,
                                                                   const AcGeVector3d& offset,
                                                                   int firstIndex) {
  const KvObject* m = curExtendedObj();
  // The drag is turned back by the view angle because the offset is stored without it: at 90
  // degrees, a drag of (0,5) is stored as (5,0).
  const AcGeVector3d local = turned(offset, m != nullptr ? -m->angleVista() : 0.0);
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] == firstIndex) m_vecOffset += local;
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvObjectTextExtension::dwgOutFieldsExtension(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  const Acad::ErrorStatus es = KvObjectExtension::dwgOutFieldsExtension(filer);
  if (es != Acad::eOk) return es;
  // The version precedes the fields so that the reader can decide before touching them. A change
  // to the fields or their order needs a new version and a matching branch in
  // dwgInFieldsExtension.
  filer->writeUInt32(kLabelRecordVersion);
  filer->writeString(m_text);
  filer->writeUInt32(m_optionFlags);
  filer->writeVector3d(m_vecOffset);
  // Hard pointers keep the referenced style and layer from being purged while the label uses them.
  filer->writeHardPointerId(m_textStyleId);
  filer->writeHardPointerId(m_layerId);
  filer->writeDouble(m_textHeight);
  filer->writeDouble(m_textAngle);
  return Acad::eOk;
}

Acad::ErrorStatus KvObjectTextExtension::dwgInFieldsExtension(AcDbDwgFiler* filer) {
  assertWriteEnabled(1, 1);
  Acad::ErrorStatus es = KvObjectExtension::dwgInFieldsExtension(filer);
  if (es != Acad::eOk) return es;
  Adesk::UInt32 version = 0;
  if ((es = filer->readUInt32(&version)) != Acad::eOk) return es;
  // A newer record is refused, since its layout is unknown here; version 0 carries no fields and
  // leaves the label unchanged.
  if (version > kLabelRecordVersion) return Acad::eNotApplicable;
  if (version == 0) return Acad::eOk;
  // Read into locals so that a truncated record leaves the label as it was.
  wchar_t* text = nullptr;
  Adesk::UInt32 flags = 0;
  AcGeVector3d offset;
  AcDbHardPointerId style, layer;
  double height = 0.0, angle = 0.0;
  // The chain stops at the first failed read, with es holding that status for the final return.
  if ((es = filer->readString(&text)) == Acad::eOk &&
      (es = filer->readUInt32(&flags)) == Acad::eOk &&
      (es = filer->readVector3d(&offset)) == Acad::eOk &&
      (es = filer->readHardPointerId(&style)) == Acad::eOk &&
      (es = filer->readHardPointerId(&layer)) == Acad::eOk &&
      (es = filer->readDouble(&height)) == Acad::eOk &&
      (es = filer->readDouble(&angle)) == Acad::eOk) {
    delete[] m_text;
    // The record writes no text as an empty one.
    m_text = text != nullptr && text[0] != L'\0' ? text : nullptr;
    // An empty string is not kept, so its buffer is freed here; otherwise ownership has passed to
    // m_text.
    if (m_text == nullptr) delete[] text;
    m_optionFlags = flags;
    m_vecOffset = offset;
    m_textStyleId = style;
    m_layerId = layer;
    m_textHeight = height;
    m_textAngle = angle;
    return Acad::eOk;
  }
  // Reached only when a read failed: the text may already have been allocated, and no member has
  // taken it over.
  delete[] text;
  return es;
}
