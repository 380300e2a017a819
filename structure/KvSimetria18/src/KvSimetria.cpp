// The symmetry-axis entity: its symbol, its editing protocol and its records.
#include "KvSimetria18/KvSimetria.h"

#include <cmath>

#include "KvObjects18/utils/KvDimScale.h"
#include "KvSimetria18/src/KvSimetriaModule.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "gi/AcGi.h"
#include "gi/AcGiTextStyle.h"
#include "giscene/GiScene.h"

// KVSIMERIA is the DXF record name and is spelled differently from the class. DXF files carry this
// name, so changing it would cut the class off from records already written.
ACRX_DXF_DEFINE_MEMBERS(KvSimetria, AcDbEntity, 29, 1, 0, KVSIMERIA, KvSimetria)

namespace {

constexpr double kPi = 3.14159265358979323846;
// The turns in CalculaPontos are made about the world Z, so the symbol is laid out for an axis in
// the XY plane.
const AcGeVector3d kZ(0.0, 0.0, 1.0);
// dxfOutFields writes this marker and dxfInFields stops at a record without it, so both must use
// the same text.
constexpr const wchar_t* kSubclass = L"KvSimetria";
constexpr const wchar_t* kDxfError = L"\nKV_Simetria erro ao ler DXF.";

// The text style the label is drawn in; a missing style gives the host's default.
AcDbObjectId reguaStyle() {
  AcDbObjectId id;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbTextStyleTable* table = nullptr;
  if (db == nullptr || db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return id;
  // A failed lookup sets the id back to null, so the result does not depend on what getAt left in
  // it.
  if (table->getAt(L"REGUA80", id) != Acad::eOk) id = AcDbObjectId::kNull;
  table->close();
  return id;
}

}  // namespace

KvSimetria::KvSimetria() = default;

// Only a negative scale is looked up, but every scale passes through kvAdjustDimScale at the end,
// also one given by the caller.
KvSimetria::KvSimetria(AcGePoint3d base, double scale) : m_base(base) {
  m_scale = scale;
  if (scale < 0.0) {
    resbuf rb;
    // The fallback of 1.0 matters because a negative scale left in place would turn the arrows
    // round.
    m_scale = curDimScale(&rb) == RTNORM ? rb.resval.rreal : 1.0;
  }
  m_scale = kvAdjustDimScale(m_scale);
}

KvSimetria::~KvSimetria() = default;

AcArray<AcDbObjectId> KvSimetria::NotMirror() const {
  assertReadEnabled();
  return m_naoEspelhar;
}

// Neither form of appendMirror looks for null or repeated ids, so the list holds them as often as
// they are given.
void KvSimetria::appendMirror(AcDbObjectId id) {
  assertWriteEnabled();
  m_naoEspelhar.append(id);
}

void KvSimetria::appendMirror(const AcArray<AcDbObjectId>& ids) {
  assertWriteEnabled();
  for (int i = 0; i < ids.length(); ++i) m_naoEspelhar.append(ids[i]);
}

AcGePoint3d KvSimetria::basePoint() const {
  assertReadEnabled();
  return m_base;
}

AcGeVector3d KvSimetria::axis() const {
  assertReadEnabled();
  return m_axis;
}

double KvSimetria::scale() const {
  assertReadEnabled();
  return m_scale;
}

Adesk::Int16 KvSimetria::version() const {
  assertReadEnabled();
  return m_version;
}

// The caller's array must hold eight points. One vector is turned step by step, each turn starting
// where the last one ended, so a turn cannot be dropped or moved on its own. With the axis (0, 1,
// 0), the base at the origin and scale 1, p0 is (-2.5, -4.33), p1 (3.5, 6.06), p2 (9.16, 0.41) and
// p3 (2, 3.46). p4 to p7 are the same points mirrored about the axis, with x negated.
void KvSimetria::CalculaPontos(AcGePoint3d* p) const {
  const double s = m_scale;
  AcGeVector3d v = m_axis;
  // The axis (0, 1, 0) becomes (1, 0, 0), the cross direction from which the angles below are
  // counted.
  v.rotateBy(-kPi / 2.0, kZ);
  // A transformation may change the length of the axis. With a unit vector the size of the symbol
  // depends on the scale alone.
  v.normalize();
  v.rotateBy(kPi / 3.0, kZ);
  // The arm is 12 * s long, 5 behind the base point and 7 beyond it. p3 lies on the same line at
  // 4, so the head ends on its own arm.
  p[0] = m_base - 5.0 * s * v;
  p[1] = m_base + 7.0 * s * v;
  p[3] = m_base + 4.0 * s * v;
  // This goes back to the cross direction, and the next turn points 45 degrees below it for the
  // side of the head.
  v.rotateBy(-kPi / 3.0, kZ);
  v.rotateBy(-kPi / 4.0, kZ);
  p[2] = p[1] + 8.0 * s * v;
  v.rotateBy(kPi / 4.0, kZ);
  // The second arm stands at 120 degrees, the mirror image of the first at 60.
  v.rotateBy(2.0 * kPi / 3.0, kZ);
  p[4] = m_base - 5.0 * s * v;
  p[5] = m_base + 7.0 * s * v;
  p[7] = m_base + 4.0 * s * v;
  v.rotateBy(-2.0 * kPi / 3.0, kZ);
  // 225 degrees is the mirror image of the -45 used for p2.
  v.rotateBy(5.0 * kPi / 4.0, kZ);
  p[6] = p[5] + 8.0 * s * v;
}

// ---- Drawing ---------------------------------------------------------------------------

Adesk::Boolean KvSimetria::subWorldDraw(AcGiWorldDraw* wd) {
  assertReadEnabled();
  if (wd == nullptr) return Adesk::kTrue;
  AcGePoint3d p[8];
  CalculaPontos(p);
  AcGiSubEntityTraits& traits = wd->subEntityTraits();
  Adesk::LongPtr marker = 1;
  // The filled heads are left out while dragging, and the outlines then get the markers 1 and 2
  // instead of 3 and 4.
  if (!wd->isDragging()) {
    traits.setSelectionMarker(marker++);
    traits.setFillType(kAcGiFillAlways);
    traits.setColor(1);
    wd->geometry().polygon(3, &p[1]);
    traits.setSelectionMarker(marker++);
    wd->geometry().polygon(3, &p[5]);
  }
  // The traits stay in force until changed, so the fill of the heads has to be switched off before
  // the outlines.
  traits.setFillType(kAcGiFillNever);
  traits.setColor(5);
  traits.setSelectionMarker(marker++);
  // The line runs through p0, p1, p2 and p3. As p3 lies on the arm, the head looks closed without
  // a fifth point.
  wd->geometry().polyline(4, &p[0], nullptr, -1);
  traits.setSelectionMarker(marker++);
  wd->geometry().polyline(4, &p[4], nullptr, -1);

  AcGiTextStyle style;
  fromAcDbTextStyle(style, reguaStyle());
  // The size is set after the style is loaded, because loading would overwrite it.
  style.setTextSize(2.0 * m_scale);
  // p4 - p0 runs across the axis, so the label starts at the foot of the second arm and reads away
  // from the symbol.
  wd->geometry().text(p[4], kZ, p[4] - p[0], L"KV_", -1, Adesk::kTrue, style);
  // kTrue tells the host that this drawing serves for all views, so it need not ask for
  // subViewportDraw.
  return Adesk::kTrue;
}

void KvSimetria::subViewportDraw(AcGiViewportDraw* vd) {
  assertReadEnabled();
  AcDbEntity::subViewportDraw(vd);
}

// The caller owns the new lines, which are in no database yet. The filled heads and the label are
// not carried over.
Acad::ErrorStatus KvSimetria::subExplode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  AcGePoint3d p[8];
  CalculaPontos(p);
  // No pair joins 3 and 4, because they belong to different arrows.
  const int ends[6][2] = {{0, 1}, {1, 2}, {2, 3}, {4, 5}, {5, 6}, {6, 7}};
  for (const auto& e : ends) {
    auto* line = new AcDbLine(p[e[0]], p[e[1]]);
    line->setColorIndex(5, Adesk::kTrue);
    entitySet.append(line);
  }
  return Acad::eOk;
}

void KvSimetria::subList() const {
  assertReadEnabled();
  AcDbEntity::subList();
}

// ---- Editing ---------------------------------------------------------------------------

Acad::ErrorStatus KvSimetria::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                const AcGePoint3d&, const AcGePoint3d&,
                                                const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray&) const {
  assertReadEnabled();
  // Both snap modes give the base point, whichever part of the symbol was picked; other modes add
  // nothing.
  if ((mode == AcDb::kOsModeMid || mode == AcDb::kOsModeCen) && marker >= 1 && marker <= 6)
    snapPoints.append(m_base);
  return Acad::eOk;
}

// m_scale is left alone. A scaling matrix moves the base and changes the length of the axis, which
// CalculaPontos normalizes, so the symbol keeps its size.
Acad::ErrorStatus KvSimetria::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  m_base.transformBy(xform);
  m_axis.transformBy(xform);
  return Acad::eOk;
}

Acad::ErrorStatus KvSimetria::subGetTransformedCopy(const AcGeMatrix3d& xform,
                                                    AcDbEntity*& pEnt) const {
  assertReadEnabled();
  return AcDbEntity::subGetTransformedCopy(xform, pEnt);
}

Acad::ErrorStatus KvSimetria::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&,
                                               AcDbIntArray&) const {
  assertReadEnabled();
  gripPoints.append(m_base);
  return Acad::eOk;
}

// The base point is the only grip, so the indices are not needed. The axis keeps its direction.
Acad::ErrorStatus KvSimetria::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d& offset) {
  assertWriteEnabled();
  m_base += offset;
  return Acad::eOk;
}

Acad::ErrorStatus KvSimetria::subGetGeomExtents(AcDbExtents&) const {
  assertReadEnabled();
  return Acad::eOk;
}

Acad::ErrorStatus KvSimetria::subGetSubentPathsAtGsMarker(AcDb::SubentType type,
                                                          Adesk::GsMarker marker,
                                                          const AcGePoint3d&, const AcGeMatrix3d&,
                                                          int& numPaths, AcDbFullSubentPath*& paths,
                                                          int, AcDbObjectId*) const {
  assertReadEnabled();
  // The outputs are cleared before the checks, so an early return leaves the caller without an
  // array to free.
  numPaths = 0;
  paths = nullptr;
  if (marker == 0) return Acad::eInvalidInput;
  if (marker < 0) return Acad::eOk;
  const AcDbObjectId id = objectId();
  if (type == AcDb::kEdgeSubentType) {
    // The array passes to the caller, who has to release it. Markers count from 1 and edges from
    // 0: marker 3 gives edge 2, or the vertices 2 and 3 in the branch below.
    paths = new AcDbFullSubentPath[1];
    paths[0] = AcDbFullSubentPath(id, AcDb::kEdgeSubentType, marker - 1);
    numPaths = 1;
  } else if (type == AcDb::kVertexSubentType) {
    paths = new AcDbFullSubentPath[2];
    paths[0] = AcDbFullSubentPath(id, AcDb::kVertexSubentType, marker - 1);
    paths[1] = AcDbFullSubentPath(id, AcDb::kVertexSubentType, marker);
    numPaths = 2;
  }
  return Acad::eOk;
}

AcDbEntity* KvSimetria::subSubentPtr(const AcDbFullSubentPath&) const {
  assertReadEnabled();
  return nullptr;
}

Acad::ErrorStatus KvSimetria::subIntersectWith(const AcDbEntity*, AcDb::Intersect,
                                               AcGePoint3dArray&, Adesk::GsMarker,
                                               Adesk::GsMarker) const {
  assertReadEnabled();
  return Acad::eOk;
}

Acad::ErrorStatus KvSimetria::subIntersectWith(const AcDbEntity*, AcDb::Intersect, const AcGePlane&,
                                               AcGePoint3dArray&, Adesk::GsMarker,
                                               Adesk::GsMarker) const {
  assertReadEnabled();
  return Acad::eOk;
}

// ---- Object protocol -------------------------------------------------------------------

Acad::ErrorStatus KvSimetria::audit(AcDbAuditInfo* pAuditInfo) {
  assertReadEnabled();
  return AcDbEntity::audit(pAuditInfo);
}

Acad::ErrorStatus KvSimetria::applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) {
  // Undo recording and the modified mark are both switched off, since playing back an undo must
  // not record a new one.
  assertWriteEnabled(Adesk::kFalse, Adesk::kFalse);
  return AcDbEntity::applyPartialUndo(undoFiler, classObj);
}

Acad::ErrorStatus KvSimetria::decomposeForSave(AcDb::AcDbDwgVersion ver, AcDbObject*& replaceObj,
                                               AcDbObjectId& replaceId,
                                               Adesk::Boolean& exchangeXData) {
  assertReadEnabled();
  return AcDbEntity::decomposeForSave(ver, replaceObj, replaceId, exchangeXData);
}

Acad::ErrorStatus KvSimetria::saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) {
  assertReadEnabled();
  return AcDbEntity::saveAs(mode, st);
}

Acad::ErrorStatus KvSimetria::subClose() {
  const Acad::ErrorStatus es = AcDbEntity::subClose();
  // An axis in no database, such as a temporary copy, is left out, and so is one whose base close
  // failed.
  if (es == Acad::eOk && database() != nullptr) kvSimetriaHeldByDrawing();
  return es;
}

Acad::ErrorStatus KvSimetria::subDeepClone(AcDbObject* pOwnerObject, AcDbObject*& pClonedObject,
                                           AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const {
  assertReadEnabled();
  AcDbIdPair known(objectId(), AcDbObjectId(), false);
  // An axis already cloned under this map is not cloned again; the call succeeds and leaves
  // pClonedObject as it was.
  if (idMap.compute(known) && !known.value().isNull()) return Acad::eOk;

  // Creating through isA gives the clone the runtime class of this object.
  auto* clone = KvSimetria::cast(isA()->create());
  if (clone == nullptr) return Acad::eOutOfMemory;
  // An owner that is no block still gets the clone into its drawing, so that it is not lost.
  Acad::ErrorStatus es = Acad::eOk;
  if (auto* block = AcDbBlockTableRecord::cast(pOwnerObject)) {
    // The clone joins the drawing before its data is copied, so it has an id by the time the map
    // needs one.
    es = block->appendAcDbEntity(clone);
  } else {
    AcDbDatabase* db = pOwnerObject != nullptr ? pOwnerObject->database() : nullptr;
    // With no owner or an owner outside a database, the map names the drawing to clone into.
    if (db == nullptr) idMap.destDb(db);
    es = db != nullptr ? db->addAcDbObject(clone) : Acad::eNoDatabase;
    if (es == Acad::eOk && pOwnerObject != nullptr) clone->setOwnerId(pOwnerObject->objectId());
  }
  if (es != Acad::eOk) {
    // The clone is in no database when adding it fails, so it can still be deleted directly.
    delete clone;
    return es;
  }
  const AcDbObjectId cloneOwner = clone->ownerId();
  // The copy is a record written by this axis and read by the clone. The filer is not of the file
  // type, so dwgInFields skips its call to kvSimetriaHeldByDrawing.
  AcDbDwgFiler* filer = acdbCreateMemoryFiler(AcDb::kDeepCloneFiler);
  dwgOut(filer);
  // The filer stands at the end after writing and must be rewound, or the clone would read
  // nothing.
  filer->seek(0, AcDb::kSeekFromStart);
  clone->dwgIn(filer);
  delete filer;
  // The record carries this axis's owner; the clone keeps the one it was given.
  clone->setOwnerId(cloneOwner);
  AcDbObjectIdArray inFlux;
  inFlux.append(clone->objectId());
  // The clone's ids still name the source objects until the cloning operation translates them, and
  // the mark tells the host so.
  acdbSetObjectIdsInFlux(inFlux);
  // This entry lets the ids be translated later and makes the check at the top find the clone on a
  // second call.
  idMap.assign(AcDbIdPair(objectId(), clone->objectId(), true, isPrimary != 0, true));
  pClonedObject = clone;
  return Acad::eOk;
}

Acad::ErrorStatus KvSimetria::subWblockClone(AcRxObject* pOwnerObject, AcDbObject*& pClonedObject,
                                             AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const {
  assertReadEnabled();
  return AcDbEntity::subWblockClone(pOwnerObject, pClonedObject, idMap, isPrimary);
}

// ---- Filing ----------------------------------------------------------------------------

Acad::ErrorStatus KvSimetria::dwgOutFields(AcDbDwgFiler* filer) const {
  // dwgInFields reads these values back in the same order, and the record has no keys to tell them
  // apart. A change of layout therefore needs a new kVersion. The list goes out as hard pointers,
  // which keep the listed objects from being purged.
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeInt16(m_version);
  filer->writePoint3d(m_base);
  filer->writeVector3d(m_axis);
  filer->writeDouble(m_scale);
  filer->writeInt32(static_cast<Adesk::Int32>(m_naoEspelhar.length()));
  for (int i = 0; i < m_naoEspelhar.length(); ++i)
    filer->writeHardPointerId(AcDbHardPointerId(m_naoEspelhar[i]));
  return filer->filerStatus();
}

Acad::ErrorStatus KvSimetria::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
  if (filer->filerType() == AcDb::kFileFiler && database() != nullptr) kvSimetriaHeldByDrawing();
  filer->readInt16(&m_version);
  // The version comes first so that a newer record, say 2 against 1, stops here before its unknown
  // layout is read. The host then keeps it as a proxy.
  if (m_version > kVersion) return Acad::eMakeMeProxy;
  filer->readPoint3d(&m_base);
  filer->readVector3d(&m_axis);
  filer->readDouble(&m_scale);
  // The count starts at 0, so a read that fails gives an empty list.
  Adesk::Int32 count = 0;
  filer->readInt32(&count);
  // Undo and clones read a record into an axis that holds a list already.
  m_naoEspelhar.setLogicalLength(0);
  // A record cut short ends the list where its ids end.
  for (Adesk::Int32 i = 0; i < count; ++i) {
    AcDbHardPointerId id;
    // The break keeps the ids read so far, and filerStatus at the end still reports the failed
    // read.
    if (filer->readHardPointerId(&id) != Acad::eOk) break;
    m_naoEspelhar.append(id);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KvSimetria::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, kSubclass);
  // Group 170 is used twice, for the version here and for the count below. Only their order tells
  // them apart, so it must match dxfInFields.
  filer->writeInt16(static_cast<AcDb::DxfCode>(170), m_version);
  filer->writePoint3d(static_cast<AcDb::DxfCode>(10), m_base, 16);
  // The axis goes under a point group of its own: a 3D value under group 20 would read as
  // the coordinates of the base point.
  filer->writeVector3d(static_cast<AcDb::DxfCode>(11), m_axis, 16);
  filer->writeDouble(static_cast<AcDb::DxfCode>(40), m_scale);
  filer->writeInt16(static_cast<AcDb::DxfCode>(170),
                    static_cast<Adesk::Int16>(m_naoEspelhar.length()));
  for (int i = 0; i < m_naoEspelhar.length(); ++i)
    filer->writeObjectId(static_cast<AcDb::DxfCode>(340), m_naoEspelhar[i]);
  return filer->filerStatus();
}

Acad::ErrorStatus KvSimetria::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (AcDbEntity::dxfInFields(filer) != Acad::eOk || !filer->atSubclassData(kSubclass))
    return filer->filerStatus();
  resbuf rb;
  // The next item, which must carry the group given.
  auto next = [&](int code) {
    if (filer->readItem(&rb) == Acad::eOk && rb.restype == code) return true;
    filer->setError(Acad::eInvalidDxfCode, kDxfError);
    return false;
  };
  auto point = [&rb] {
    return AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  };
  if (!next(170)) return filer->filerStatus();
  m_version = rb.resval.rint;
  if (!next(10)) return filer->filerStatus();
  m_base = point();
  if (!next(11)) return filer->filerStatus();
  m_axis = point().asVector();
  if (!next(40)) return filer->filerStatus();
  m_scale = rb.resval.rreal;
  if (!next(170)) return filer->filerStatus();
  const int count = rb.resval.rint;
  // The axis may hold a list already, and without this the ids read would be added to it.
  m_naoEspelhar.setLogicalLength(0);
  for (int i = 0; i < count; ++i) {
    // Unlike the DWG reader, a list shorter than its count is an error here; the ids read before
    // it stay in the list.
    if (!next(340)) return filer->filerStatus();
    AcDbObjectId id;
    // The group value arrives as an entity name and must be turned into an object id before it is
    // stored.
    acdbGetObjectId(id, rb.resval.rlname);
    m_naoEspelhar.append(id);
  }
  return filer->filerStatus();
}
