/*
 * Holds the behaviour drawing entities share: common properties such as layer, colour and
 * lineweight, their DWG and DXF filing, auditing, and public calls that check access and pass on
 * to overridable sub* functions. Layer and linetype are each kept as a record id and a name; a set
 * id decides, and the name stands in while the id is null, until EntityAccess::resolve binds the
 * entity to a database. Property setters test write access and input first, so a refused call
 * leaves the entity as it was. Bounding boxes use an inverted box to mean empty, and subentity
 * paths carry highlights to the editor by top entity and graphics marker. The curve base class
 * supplies defaults that report an operation as not implemented.
 */
#include <algorithm>
#include <limits>

#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbSymbolTable.h"
#include "gi/GiHighlight.h"
#include "src/DbInternal.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbEntity, AcDbObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbCurve, AcDbEntity)

// ---------------------------------------------------------------------------------------
AcDbExtents::AcDbExtents()
    : m_min(std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
            std::numeric_limits<double>::max()),
      m_max(-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
            -std::numeric_limits<double>::max()) {}

// Starts from the inverted empty box and adds both points, so the corners may come in either
// order: (5,0,0) and (1,2,0) give a minimum of (1,0,0) and a maximum of (5,2,0).
AcDbExtents::AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) : AcDbExtents() {
  addPoint(min);
  addPoint(max);
}

// Unlike the two-point constructor, this does not sort the corners. If one axis is reversed it
// returns eInvalidExtents and the old box stays; min equal to max is accepted, since a point is a
// valid box.
Acad::ErrorStatus AcDbExtents::set(const AcGePoint3d& min, const AcGePoint3d& max) {
  if (min.x > max.x || min.y > max.y || min.z > max.z) return Acad::eInvalidExtents;
  m_min = min;
  m_max = max;
  return Acad::eOk;
}

// The empty box has its minimum at the largest double and its maximum at the negative of that, so
// the first point replaces both corners and needs no special case.
void AcDbExtents::addPoint(const AcGePoint3d& pt) {
  m_min.set(std::min(m_min.x, pt.x), std::min(m_min.y, pt.y), std::min(m_min.z, pt.z));
  m_max.set(std::max(m_max.x, pt.x), std::max(m_max.y, pt.y), std::max(m_max.z, pt.z));
}

void AcDbExtents::addExt(const AcDbExtents& src) {
  // The corners of an empty box are huge values of opposite sign. Adding them as points would
  // stretch this box over the whole range of double, so an empty source has to be skipped.
  if (src.isEmpty()) return;
  addPoint(src.m_min);
  addPoint(src.m_max);
}

// Merges the boxes of the block's entities into this one. Entities that cannot be opened or have
// no extents are passed over and the result is still eOk, so a caller must test isEmpty to learn
// whether anything was added.
Acad::ErrorStatus AcDbExtents::addBlockExt(AcDbBlockTableRecord* pBTR) {
  if (!pBTR) return Acad::eNullObjectPointer;
  const AcDbObjectIdArray& ids = pBTR->entityIds();
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    // A fresh box for each entity keeps whatever a failed call may have written out of the total,
    // and addExt ignores it if it comes back empty.
    AcDbExtents ext;
    if (ent->getGeomExtents(ext) == Acad::eOk) addExt(ext);
    // The close stands outside the extents test because an entity opened here has to be closed
    // whether or not it gave a box.
    ent->close();
  }
  return Acad::eOk;
}

void AcDbExtents::expandBy(const AcGeVector3d& vec) {
  // An empty box has no real corners to displace, so it stays empty.
  if (isEmpty()) return;
  addPoint(m_min + vec);
  addPoint(m_max + vec);
}

// Moves the eight corners and builds a new box around them, because after a rotation a corner
// other than the old minimum or maximum may lie outermost. The result still encloses the old box
// but can be looser: a unit square turned 45 degrees about z gets a box about 1.414 wide.
void AcDbExtents::transformBy(const AcGeMatrix3d& mat) {
  if (isEmpty()) return;
  // The corners are copied first because the box is reset to empty before the loop reads them.
  const AcGePoint3d lo = m_min, hi = m_max;
  *this = AcDbExtents();
  // The three low bits of i choose high or low for x, y and z. For i = 5, binary 101, the corner
  // is hi.x, lo.y, hi.z.
  for (int i = 0; i < 8; ++i) {
    AcGePoint3d corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    addPoint(corner.transformBy(mat));
  }
}

// One reversed axis is enough to make the box empty. A box around a single point has min equal to
// max and is not empty.
bool AcDbExtents::isEmpty() const {
  return m_min.x > m_max.x || m_min.y > m_max.y || m_min.z > m_max.z;
}

// ---------------------------------------------------------------------------------------
AcDbFullSubentPath::AcDbFullSubentPath(AcDbObjectId entId, AcDb::SubentType type,
                                       Adesk::GsMarker index)
    : m_subent(type, index) {
  // With a single id the entity is the top of its own path, which is the id holdHighlight looks
  // up.
  m_ids.append(entId);
}
AcDbFullSubentPath::AcDbFullSubentPath(AcDbObjectId entId, AcDbSubentId subId) : m_subent(subId) {
  m_ids.append(entId);
}
// The ids are expected with the outermost entity first, since holdHighlight takes the first one as
// the top of the path.
AcDbFullSubentPath::AcDbFullSubentPath(const AcDbObjectIdArray& objectIds, AcDbSubentId subId)
    : m_ids(objectIds), m_subent(subId) {}
bool AcDbFullSubentPath::operator==(const AcDbFullSubentPath& other) const {
  return m_subent == other.m_subent && m_ids == other.m_ids;
}

// ---------------------------------------------------------------------------------------
AcDbEntity::AcDbEntity() = default;
AcDbEntity::~AcDbEntity() = default;

namespace {
// The object's intended database comes before the application's working one. The result can be
// null, and the callers here test for that.
AcDbDatabase* lookupDatabase(const AcDbObject* object) {
  if (AcDbDatabase* db = object->intendedDatabase()) return db;
  return acdbHostApplicationServices()->workingDatabase();
}
}  // namespace

// Fills in what is still missing when an entity joins db, and leaves ids that are already set
// alone. A kept name is looked up in the table; an empty name, or one the table lacks, gives way
// to the drawing's current layer or linetype.
void EntityAccess::resolve(AcDbEntity* ent, AcDbDatabase* db) {
  if (ent->m_layerId.isNull()) {
    // The name is dereferenced without a null test, so m_layerName has to point at a string, if
    // only an empty one, by the time this runs.
    AcDbObjectId id = !*ent->m_layerName ? AcDbObjectId()
                                         : kvdb::findRecord(db->layerTableId(), ent->m_layerName);
    if (id.isNull()) id = db->clayer();
    // Only the id is stored. The kept name may now differ from the record's, which does no harm to
    // layer(), as it reads the record once the id is set.
    ent->m_layerId = id;
  }
  if (ent->m_linetypeId.isNull()) {
    AcDbObjectId id = !*ent->m_linetypeName
                          ? AcDbObjectId()
                          : kvdb::findRecord(db->linetypeTableId(), ent->m_linetypeName);
    if (id.isNull()) id = db->celtype();
    ent->m_linetypeId = id;
  }
  // A dimension or leader of no style takes the drawing's current one as it joins it, and
  // keeps it: drawn later, under another current style, it stays as it was made.
  if (auto* dim = AcDbDimension::cast(ent); dim && dim->dimensionStyle().isNull())
    dim->setDimensionStyle(db->dimstyle());
  if (auto* leader = AcDbLeader::cast(ent); leader && leader->dimensionStyle().isNull())
    leader->setDimensionStyle(db->dimstyle());
}

AcDbObjectId AcDbEntity::blockId() const { return ownerId(); }

AcCmColor AcDbEntity::color() const {
  assertReadEnabled();
  return m_color;
}

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, Adesk::Boolean) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // In the AutoCAD colour index, 0 means ByBlock and 256 means ByLayer. A colour that claims to be
  // a plain index must therefore lie in 1 to 255, and the two special values have to come in under
  // their own colour methods.
  if (color.isByACI() && (color.colorIndex() < 1 || color.colorIndex() > 255))
    return Acad::eInvalidInput;
  // Keep this call ahead of the assignment. By the ObjectARX contract it captures the object's
  // state for undo, and a later call would capture the new colour instead of the old one. The
  // other setters follow the same order.
  assertWriteEnabled();
  m_color = color;
  recordGraphicsModified();
  return Acad::eOk;
}

Adesk::UInt16 AcDbEntity::colorIndex() const {
  assertReadEnabled();
  return m_color.colorIndex();
}

// Leaves the range check to AcCmColor and turns a refusal into eInvalidInput. The write check and
// the change itself happen in setColor.
Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents) {
  AcCmColor c;
  if (c.setColorIndex(color) != Acad::eOk) return Acad::eInvalidInput;
  return setColor(c, doSubents);
}

AcCmTransparency AcDbEntity::transparency() const {
  assertReadEnabled();
  return m_transparency;
}

Acad::ErrorStatus AcDbEntity::setTransparency(const AcCmTransparency& transparency,
                                              Adesk::Boolean) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (transparency.isInvalid()) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_transparency = transparency;
  recordGraphicsModified();
  return Acad::eOk;
}

AcString AcDbEntity::layer() const {
  assertReadEnabled();
  // A set id decides, so a renamed layer shows its present name. The kept name answers while the
  // entity has no record to point at.
  return m_layerId.isNull() ? AcString(m_layerName) : kvdb::recordName(m_layerId);
}
// By ObjectARX convention the caller owns the returned string and must free it, unlike the
// AcString that layer() gives.
ACHAR* AcDbEntity::layerName() const { return kvdb::newText(layer()); }
AcDbObjectId AcDbEntity::layerId() const {
  assertReadEnabled();
  return m_layerId;
}

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* newVal, Adesk::Boolean doSubents,
                                       bool allowHiddenLayer) {
  if (!newVal || !*newVal) return Acad::eInvalidInput;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  AcDbDatabase* db = lookupDatabase(this);
  // With no database there is no table to search, so the name is stored unchecked and the id is
  // left as it is. EntityAccess::resolve looks the name up later if the id is still null.
  if (!db) {
    assertWriteEnabled();
    m_layerName = kvdb::sharedText(newVal);
    return Acad::eOk;
  }
  const AcDbObjectId id = kvdb::findRecord(db->layerTableId(), newVal);
  // A name missing from the table is refused and not created; the entity keeps the layer it had.
  if (id.isNull()) return Acad::eKeyNotFound;
  return setLayer(id, doSubents, allowHiddenLayer);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId newVal, Adesk::Boolean, bool) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // The cast gives null both for a null id and for an id that leads to something other than a
  // layer, so the next line looks at the id to tell the two errors apart.
  const auto* rec = AcDbLayerTableRecord::cast(kvdb::peek(newVal));
  if (!rec) return newVal.isNull() ? Acad::eNullObjectId : Acad::eWrongObjectType;
  // Finding a record is no proof that it is live, so erasure is tested separately, as liveRecordOf
  // also does.
  if (newVal.isErased()) return Acad::eWasErased;
  // An id has meaning only within its own database. An entity already in one must take a layer
  // from the same one, while an entity outside a database may take an id from whichever it is
  // being prepared for.
  if (database() && newVal.database() != database()) return Acad::eWrongDatabase;
  assertWriteEnabled();
  m_layerId = newVal;
  // The kept name follows the id, because audit builds its message from this name when the record
  // can no longer be used.
  m_layerName = kvdb::sharedName(rec);
  recordGraphicsModified();
  return Acad::eOk;
}

AcString AcDbEntity::linetype() const {
  assertReadEnabled();
  return m_linetypeId.isNull() ? AcString(m_linetypeName) : kvdb::recordName(m_linetypeId);
}
ACHAR* AcDbEntity::linetypeName() const { return kvdb::newText(linetype()); }
AcDbObjectId AcDbEntity::linetypeId() const {
  assertReadEnabled();
  return m_linetypeId;
}

Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* newVal, Adesk::Boolean doSubents) {
  if (!newVal || !*newVal) return Acad::eInvalidInput;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // Handled as in setLayer by name: without a database the name is held until resolve, and with
  // one it must be found in the linetype table.
  AcDbDatabase* db = lookupDatabase(this);
  if (!db) {
    assertWriteEnabled();
    m_linetypeName = kvdb::sharedText(newVal);
    return Acad::eOk;
  }
  const AcDbObjectId id = kvdb::findRecord(db->linetypeTableId(), newVal);
  if (id.isNull()) return Acad::eKeyNotFound;
  return setLinetype(id, doSubents);
}

// The checks run in the same order as in setLayer by id: record type, erasure, then database. Id
// and kept name change together.
Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId newVal, Adesk::Boolean) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  const auto* rec = AcDbLinetypeTableRecord::cast(kvdb::peek(newVal));
  if (!rec) return newVal.isNull() ? Acad::eNullObjectId : Acad::eWrongObjectType;
  if (newVal.isErased()) return Acad::eWasErased;
  if (database() && newVal.database() != database()) return Acad::eWrongDatabase;
  assertWriteEnabled();
  m_linetypeId = newVal;
  m_linetypeName = kvdb::sharedName(rec);
  recordGraphicsModified();
  return Acad::eOk;
}

double AcDbEntity::linetypeScale() const {
  assertReadEnabled();
  return m_linetypeScale;
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double newval, Adesk::Boolean) {
  // Written as a negated comparison so that NaN is refused too; a test for newval <= 0.0 would let
  // it through.
  if (!(newval > 0.0)) return Acad::eInvalidInput;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  m_linetypeScale = newval;
  recordGraphicsModified();
  return Acad::eOk;
}

AcDb::Visibility AcDbEntity::visibility() const {
  assertReadEnabled();
  return m_visibility;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility newVal, Adesk::Boolean) {
  // The enum may come from a cast integer, so values outside the two known ones are refused here.
  if (newVal != AcDb::kVisible && newVal != AcDb::kInvisible) return Acad::eInvalidInput;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  m_visibility = newVal;
  recordGraphicsModified();
  return Acad::eOk;
}

AcDb::LineWeight AcDbEntity::lineWeight() const {
  assertReadEnabled();
  return m_lineWeight;
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight newVal, Adesk::Boolean) {
  if (!kvdb::isLineWeight(newVal)) return Acad::eInvalidInput;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  m_lineWeight = newVal;
  recordGraphicsModified();
  return Acad::eOk;
}

void AcDbEntity::setDatabaseDefaults() { setDatabaseDefaults(lookupDatabase(this)); }

// Takes the drawing's current settings for new entities. Visibility and transparency are not
// touched here, and a null database leaves the entity unchanged.
void AcDbEntity::setDatabaseDefaults(AcDbDatabase* pDb) {
  if (!pDb) return;
  assertWriteEnabled();
  // An entity not yet in a database is tied to the one whose ids it is about to receive. One that
  // already lives in a database keeps that tie.
  if (!database()) setIntendedDatabase(pDb);
  m_layerId = pDb->clayer();
  m_layerName = kvdb::sharedText(kvdb::recordName(m_layerId));
  m_linetypeId = pDb->celtype();
  m_linetypeName = kvdb::sharedText(kvdb::recordName(m_linetypeId));
  m_color = pDb->cecolor();
  m_linetypeScale = pDb->celtscale();
  m_lineWeight = pDb->celweight();
  // The hook runs last, so an override finds the common properties already set and can replace
  // them.
  subSetDatabaseDefaults(pDb);
}

void AcDbEntity::subSetDatabaseDefaults(AcDbDatabase*) {}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* pEntity, Adesk::Boolean) {
  if (!pEntity) return Acad::eNullObjectPointer;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  m_color = pEntity->m_color;
  m_layerId = pEntity->m_layerId;
  // The name is asked from layer() and not copied from the source's kept name, which can be out of
  // date once resolve has set the id or the layer was renamed.
  m_layerName = kvdb::sharedText(pEntity->layer());
  m_linetypeId = pEntity->m_linetypeId;
  m_linetypeName = kvdb::sharedText(pEntity->linetype());
  m_linetypeScale = pEntity->m_linetypeScale;
  m_visibility = pEntity->m_visibility;
  m_lineWeight = pEntity->m_lineWeight;
  m_transparency = pEntity->m_transparency;
  return Acad::eOk;
}

// ---------------------------------------------------------------------------------------
// The public protocol over the sub* functions.

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d& xform) {
  // This wrapper only tests for write access. It calls neither assertWriteEnabled nor
  // recordGraphicsModified, so an override of subTransformBy that changes fields has to do both
  // itself.
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  return subTransformBy(xform);
}
Acad::ErrorStatus AcDbEntity::getTransformedCopy(const AcGeMatrix3d& xform,
                                                 AcDbEntity*& pEnt) const {
  assertReadEnabled();
  return subGetTransformedCopy(xform, pEnt);
}
Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  return subExplode(entitySet);
}
void AcDbEntity::getEcs(AcGeMatrix3d& retVal) const {
  assertReadEnabled();
  // The identity says that the entity's coordinates are world coordinates.
  retVal.setToIdentity();
}
Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  return subGetGeomExtents(extents);
}
Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                             const AcGePoint3d& pick, const AcGePoint3d& last,
                                             const AcGeMatrix3d& view, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds) const {
  assertReadEnabled();
  return subGetOsnapPoints(mode, marker, pick, last, view, snapPoints, geomIds);
}
Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                             const AcGePoint3d& pick, const AcGePoint3d& last,
                                             const AcGeMatrix3d& view, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds,
                                             const AcGeMatrix3d& insertionMat) const {
  assertReadEnabled();
  return subGetOsnapPoints(mode, marker, pick, last, view, snapPoints, geomIds, insertionMat);
}
Acad::ErrorStatus AcDbEntity::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                            AcDbIntArray& geomIds) const {
  assertReadEnabled();
  return subGetGripPoints(gripPoints, osnapModes, geomIds);
}
Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbIntArray& indices,
                                               const AcGeVector3d& offset) {
  // As with transformBy, only the access test is made here; recording the change is up to the
  // override.
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  return subMoveGripPointsAt(indices, offset);
}
Acad::ErrorStatus AcDbEntity::getStretchPoints(AcGePoint3dArray& stretchPoints) const {
  assertReadEnabled();
  return subGetStretchPoints(stretchPoints);
}
Acad::ErrorStatus AcDbEntity::moveStretchPointsAt(const AcDbIntArray& indices,
                                                  const AcGeVector3d& offset) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  return subMoveStretchPointsAt(indices, offset);
}
Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                            AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                            Adesk::GsMarker otherGsMarker) const {
  if (!pEnt) return Acad::eNullObjectPointer;
  assertReadEnabled();
  return subIntersectWith(pEnt, intType, points, thisGsMarker, otherGsMarker);
}
Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                            const AcGePlane& projPlane, AcGePoint3dArray& points,
                                            Adesk::GsMarker thisGsMarker,
                                            Adesk::GsMarker otherGsMarker) const {
  if (!pEnt) return Acad::eNullObjectPointer;
  assertReadEnabled();
  return subIntersectWith(pEnt, intType, projPlane, points, thisGsMarker, otherGsMarker);
}
void AcDbEntity::list() const {
  assertReadEnabled();
  subList();
}
Acad::ErrorStatus AcDbEntity::getSubentPathsAtGsMarker(
    AcDb::SubentType type, Adesk::GsMarker gsMark, const AcGePoint3d& pickPoint,
    const AcGeMatrix3d& viewXform, int& numPaths, AcDbFullSubentPath*& subentPaths, int numInserts,
    AcDbObjectId* entAndInsertStack) const {
  assertReadEnabled();
  return subGetSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, numPaths, subentPaths,
                                     numInserts, entAndInsertStack);
}
Acad::ErrorStatus AcDbEntity::getGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                       AcArray<Adesk::GsMarker>& gsMarkers) const {
  assertReadEnabled();
  return subGetGsMarkersAtSubentPath(subPath, gsMarkers);
}
AcDbEntity* AcDbEntity::subentPtr(const AcDbFullSubentPath& id) const {
  assertReadEnabled();
  return subSubentPtr(id);
}
namespace {

// The editor holds highlights by the path's top entity and graphics marker, so that pictures
// show a highlighted edge or hole, not only a flag on the entity.
void holdHighlight(const AcDbEntity* entity, const AcDbFullSubentPath& path, bool on) {
  const AcDbObjectIdArray& ids = path.objectIds();
  // A path without ids means the entity itself. Otherwise the first id is used, so a highlight
  // deep inside a block reference is held under the outermost entity.
  const AcDbObjectId top = ids.isEmpty() ? entity->objectId() : ids.first();
  // An entity outside a database has no id to hold a highlight under. Its own flag is still set by
  // highlight().
  if (top.isNull()) return;
  // A null subentity type stands for the whole entity. Turning it on uses marker 0, while turning
  // it off names no marker and goes by the top entity alone.
  if (path.subentId().type() == AcDb::kNullSubentType) {
    if (on)
      kvgi::setHighlight(top, 0, true);
    else
      kvgi::clearHighlight(top);
    return;
  }
  AcArray<Adesk::GsMarker> markers;
  // One subentity can be drawn under several markers, so the entity is asked for them first. The
  // base class answers eNotApplicable, and then the subentity's own index serves as the marker.
  if (entity->getGsMarkersAtSubentPath(path, markers) != Acad::eOk || markers.isEmpty()) {
    // A call that failed may have appended some markers already; they are dropped so that the
    // index stands alone.
    markers.setLogicalLength(0);
    markers.append(path.subentId().index());
  }
  for (int i = 0; i < markers.length(); ++i) kvgi::setHighlight(top, markers[i], on);
}

}  // namespace

Acad::ErrorStatus AcDbEntity::highlight(const AcDbFullSubentPath& subId,
                                        const Adesk::Boolean highlightAll) const {
  // The override decides first. The flag and the editor's highlight change only when it returns
  // eOk, so the two stay in step after a refusal.
  const auto es = subHighlight(subId, highlightAll);
  if (es == Acad::eOk) {
    m_highlighted = true;
    holdHighlight(this, subId, true);
  }
  return es;
}
Acad::ErrorStatus AcDbEntity::unhighlight(const AcDbFullSubentPath& subId,
                                          const Adesk::Boolean highlightAll) const {
  const auto es = subUnhighlight(subId, highlightAll);
  if (es == Acad::eOk) {
    m_highlighted = false;
    holdHighlight(this, subId, false);
  }
  return es;
}
// There is one flag for the entity, so this reflects the latest successful highlight or
// unhighlight call, whatever subentity path it was given.
bool AcDbEntity::isHighlighted() const { return m_highlighted; }

// The argument is stored as given, so passing false withdraws an earlier mark instead of leaving
// it.
void AcDbEntity::recordGraphicsModified(Adesk::Boolean setModified) {
  ObjectAccess::state(this).graphicsModified = setModified != 0;
}

// Draws nothing itself; it marks the graphics as modified and leaves the redraw to the code that
// reads the mark.
Acad::ErrorStatus AcDbEntity::draw() {
  recordGraphicsModified();
  return Acad::eOk;
}

// Defaults: what an entity that does not say otherwise answers.
Acad::ErrorStatus AcDbEntity::subTransformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

// Clones the entity and transforms the clone, so this entity is unchanged. A class whose
// transformBy refuses the matrix, as the default does, passes its error on to the caller.
Acad::ErrorStatus AcDbEntity::subGetTransformedCopy(const AcGeMatrix3d& xform,
                                                    AcDbEntity*& pEnt) const {
  // Cleared at the start so that the caller holds null, not a stale pointer, on the paths that
  // fail.
  pEnt = nullptr;
  AcDbEntity* copy = AcDbEntity::cast(clone());
  if (!copy) return Acad::eNotApplicable;
  const auto es = copy->transformBy(xform);
  if (es != Acad::eOk) {
    // The clone belongs to no one yet, so it must be deleted here or it would leak.
    delete copy;
    return es;
  }
  // Ownership passes to the caller at this point.
  pEnt = copy;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }
// An entity with no extents of its own reports an error and not an empty box; addBlockExt relies
// on this status to pass it over.
Acad::ErrorStatus AcDbEntity::subGetGeomExtents(AcDbExtents&) const {
  return Acad::eInvalidExtents;
}
Acad::ErrorStatus AcDbEntity::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker,
                                                const AcGePoint3d&, const AcGePoint3d&,
                                                const AcGeMatrix3d&, AcGePoint3dArray&,
                                                AcDbIntArray&) const {
  return Acad::eOk;
}
// Falls back on the form without the insertion matrix, so a class that overrides just the shorter
// one answers both public calls.
Acad::ErrorStatus AcDbEntity::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                const AcGePoint3d& pick, const AcGePoint3d& last,
                                                const AcGeMatrix3d& view,
                                                AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds,
                                                const AcGeMatrix3d&) const {
  return subGetOsnapPoints(mode, marker, pick, last, view, snapPoints, geomIds);
}
// Success with nothing appended means that the entity has no grips, which is not an error.
Acad::ErrorStatus AcDbEntity::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&,
                                               AcDbIntArray&) const {
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEntity::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eOk;
}
// Grip points double as stretch points; the snap modes and ids that come with them are thrown
// away.
Acad::ErrorStatus AcDbEntity::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const {
  AcDbIntArray modes, ids;
  return subGetGripPoints(stretchPoints, modes, ids);
}
// The indices refer to the list from subGetStretchPoints, which by default is the grip list. A
// class that overrides one of these two must override the other, or the indices will point into a
// different list.
Acad::ErrorStatus AcDbEntity::subMoveStretchPointsAt(const AcDbIntArray& indices,
                                                     const AcGeVector3d& offset) {
  return subMoveGripPointsAt(indices, offset);
}
Acad::ErrorStatus AcDbEntity::subIntersectWith(const AcDbEntity*, AcDb::Intersect,
                                               AcGePoint3dArray&, Adesk::GsMarker,
                                               Adesk::GsMarker) const {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbEntity::subIntersectWith(const AcDbEntity*, AcDb::Intersect, const AcGePlane&,
                                               AcGePoint3dArray&, Adesk::GsMarker,
                                               Adesk::GsMarker) const {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbEntity::subGetSubentPathsAtGsMarker(AcDb::SubentType, Adesk::GsMarker,
                                                          const AcGePoint3d&, const AcGeMatrix3d&,
                                                          int& numPaths,
                                                          AcDbFullSubentPath*& subentPaths, int,
                                                          AcDbObjectId*) const {
  // Both outputs are cleared even though the call fails, so a caller that frees or counts paths
  // regardless of the status finds none.
  numPaths = 0;
  subentPaths = nullptr;
  return Acad::eNotApplicable;
}
Acad::ErrorStatus AcDbEntity::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath&,
                                                          AcArray<Adesk::GsMarker>&) const {
  return Acad::eNotApplicable;
}
AcDbEntity* AcDbEntity::subSubentPtr(const AcDbFullSubentPath&) const { return nullptr; }
// Agreeing by default lets highlight() and unhighlight() carry on to the flag and the editor for
// entities that have no drawing of their own to do.
Acad::ErrorStatus AcDbEntity::subHighlight(const AcDbFullSubentPath&, const Adesk::Boolean) const {
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEntity::subUnhighlight(const AcDbFullSubentPath&,
                                             const Adesk::Boolean) const {
  return Acad::eOk;
}

Adesk::UInt32 AcDbEntity::subSetAttributes(AcGiDrawableTraits* pTraits) {
  // Without traits the flags below are still returned, so a caller can pass null just to learn
  // whether the entity is visible.
  if (pTraits) {
    pTraits->setColor(m_color.colorIndex());
    pTraits->setLayer(m_layerId);
    pTraits->setLineType(m_linetypeId);
    pTraits->setLineTypeScale(m_linetypeScale);
    pTraits->setLineWeight(m_lineWeight);
  }
  return kDrawableIsAnEntity | (m_visibility == AcDb::kInvisible ? kDrawableIsInvisible : 0);
}

// In the ObjectARX drawing protocol, true says the entity is finished and needs no separate
// drawing for each viewport.
Adesk::Boolean AcDbEntity::subWorldDraw(AcGiWorldDraw*) { return Adesk::kTrue; }

// ---------------------------------------------------------------------------------------
// Filing: the common properties, names kept for an entity that is outside a database.

Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* pFiler) {
  if (const auto es = AcDbObject::dwgInFields(pFiler); es != Acad::eOk) return es;
  // The values are read into locals and stored after the filer status is checked, so a record that
  // breaks off midway leaves these properties as they were.
  AcDbHardPointerId layer, linetype;
  AcString layerName, linetypeName;
  Adesk::UInt16 method = 0, index = 0;
  Adesk::UInt32 rgb = 0;
  double ltscale = 1.0;
  Adesk::Int16 visibility = 0, weight = 0;
  Adesk::UInt32 transparency = 0;
  // The record carries no tags, so these reads must match the order and width of the writes in
  // dwgOutFields. A field added to one needs the same place in the other.
  pFiler->readHardPointerId(&layer);
  pFiler->readString(layerName);
  pFiler->readHardPointerId(&linetype);
  pFiler->readString(linetypeName);
  pFiler->readUInt16(&method);
  pFiler->readUInt16(&index);
  pFiler->readUInt32(&rgb);
  pFiler->readDouble(&ltscale);
  pFiler->readInt16(&visibility);
  pFiler->readInt16(&weight);
  // The transparency: in records of this version on.
  AcDb::AcDbDwgVersion version = AcDb::kDHL_CURRENT;
  AcDb::MaintenanceReleaseVersion maintenance = AcDb::kMReleaseCurrent;
  pFiler->dwgVersion(version, maintenance);
  // In older records the next bytes belong to something else, so reading here would shift the
  // fields that follow. The local then keeps its 0.
  if (version >= AcDb::kDHL_1027) pFiler->readUInt32(&transparency);
  if (pFiler->filerStatus() != Acad::eOk) return pFiler->filerStatus();
  m_layerId = layer;
  m_layerName = kvdb::sharedText(layerName);
  m_linetypeId = linetype;
  m_linetypeName = kvdb::sharedText(linetypeName);
  // The method picks which colour field counts. A true colour is packed with red highest: 0xFF8000
  // gives 255, 128, 0. Otherwise the index is used, capped at 256, which is ByLayer, so a damaged
  // 300 becomes ByLayer.
  if (method == AcCm::kByColor)
    m_color.setRGB(Adesk::UInt8(rgb >> 16), Adesk::UInt8(rgb >> 8), Adesk::UInt8(rgb));
  else
    m_color.setColorIndex(index > 256 ? 256 : index);
  m_linetypeScale = ltscale;
  // Nonzero means invisible, the reverse of what the field's name suggests.
  m_visibility = visibility ? AcDb::kInvisible : AcDb::kVisible;
  // A number that is no line weight (a damaged or foreign record) falls back to the layer's.
  m_lineWeight =
      kvdb::isLineWeight(weight) ? static_cast<AcDb::LineWeight>(weight) : AcDb::kLnWtByLayer;
  m_transparency.serializeIn(transparency);
  // Bits that make no valid transparency are replaced by a default-constructed value, so a damaged
  // record does not fail the whole entity.
  if (m_transparency.isInvalid()) m_transparency = AcCmTransparency();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* pFiler) const {
  if (const auto es = AcDbObject::dwgOutFields(pFiler); es != Acad::eOk) return es;
  // The names as layer() and linetype() give them, without a copy.
  auto nameOf = [](AcDbObjectId id, const ACHAR* unresolved) {
    // The kept name is used only for a null id. A set id whose record cannot be found gives empty
    // text, not the kept name.
    if (id.isNull()) return unresolved ? unresolved : L"";
    const auto* rec = AcDbSymbolTableRecord::cast(kvdb::peek(id));
    return rec ? rec->name() : L"";
  };
  pFiler->writeHardPointerId(m_layerId);
  pFiler->writeString(nameOf(m_layerId, m_layerName));
  pFiler->writeHardPointerId(m_linetypeId);
  pFiler->writeString(nameOf(m_linetypeId, m_linetypeName));
  // Method, index and packed colour are written for each colour, whichever applies, so the record
  // has a fixed layout and the reader chooses by the method.
  pFiler->writeUInt16(static_cast<Adesk::UInt16>(m_color.colorMethod()));
  pFiler->writeUInt16(m_color.colorIndex());
  pFiler->writeUInt32((Adesk::UInt32(m_color.red()) << 16) | (Adesk::UInt32(m_color.green()) << 8) |
                      m_color.blue());
  pFiler->writeDouble(m_linetypeScale);
  pFiler->writeInt16(m_visibility == AcDb::kInvisible ? 1 : 0);
  pFiler->writeInt16(static_cast<Adesk::Int16>(m_lineWeight));
  pFiler->writeUInt32(m_transparency.serializeOut());
  return pFiler->filerStatus();
}

// One of the groups of the entity's own part, as its DXF reading takes it; false for a code
// of another part.
bool EntityAccess::takeCommonGroup(AcDbEntity* e, const resbuf& item) {
  // Returns true for a group of this part even when the setter refuses its value. An unknown layer
  // name or a scale of 0 then leaves the property as it was, and the reading goes on with the next
  // group.
  switch (item.restype) {
    case AcDb::kDxfLayerName:
      e->setLayer(item.resval.rstring);
      return true;
    case AcDb::kDxfLinetypeName:
      e->setLinetype(item.resval.rstring);
      return true;
    case AcDb::kDxfColor:
      e->setColorIndex(static_cast<Adesk::UInt16>(item.resval.rint));
      return true;
    // The value is packed as 0xRRGGBB: 16711680, which is 0xFF0000, gives red 255 and no green or
    // blue. The later group wins, so an index colour arriving after this one would replace the
    // true colour.
    case 420:
      // A true colour, after the index colour that stands for it where none is shown.
      e->m_color.setRGB(Adesk::UInt8(item.resval.rlong >> 16), Adesk::UInt8(item.resval.rlong >> 8),
                        Adesk::UInt8(item.resval.rlong));
      return true;
    case 440: {
      AcCmTransparency transparency;
      transparency.serializeIn(static_cast<Adesk::UInt32>(item.resval.rlong));
      if (!transparency.isInvalid()) e->m_transparency = transparency;
      return true;
    }
    case AcDb::kDxfLinetypeScale:
      e->setLinetypeScale(item.resval.rreal);
      return true;
    case AcDb::kDxfVisibility:
      e->setVisibility(item.resval.rint ? AcDb::kInvisible : AcDb::kVisible);
      return true;
    case AcDb::kDxfLineWeight:
      // The cast takes any integer; setLineWeight then refuses numbers that are no lineweight.
      e->setLineWeight(static_cast<AcDb::LineWeight>(item.resval.rint));
      return true;
    default:
      return false;
  }
}

Acad::ErrorStatus AcDbEntity::dxfInFields(AcDbDxfFiler* pFiler) {
  if (const auto es = AcDbObject::dxfInFields(pFiler); es != Acad::eOk) return es;
  // Data without this subclass marker is accepted, and the properties keep their present values.
  if (!pFiler->atSubclassData(L"AcDbEntity")) return Acad::eOk;
  resbuf item;
  while (!pFiler->atEOF()) {
    if (pFiler->readItem(&item) != Acad::eOk) break;
    if (!EntityAccess::takeCommonGroup(this, item)) {
      // The first group that is not the entity's own is handed back, so the derived class can read
      // it next. Groups of this part must therefore stand together, as the loop ends at the first
      // foreign code.
      pFiler->pushBackItem();
      return pFiler->filerStatus();
    }
  }
  return pFiler->filerStatus();
}

namespace {
// The name of the record, or the one kept while there is none, as layer() and linetype()
// give it, without a copy.
const ACHAR* shownName(AcDbObjectId record, const ACHAR* kept) {
  // Empty text for a record that cannot be found makes dxfOutFields leave the linetype group out.
  if (record.isNull()) return kept ? kept : L"";
  const auto* rec = AcDbSymbolTableRecord::cast(kvdb::peek(record));
  return rec ? rec->name() : L"";
}

// Compares without regard to case and stops at the first difference, so a shorter name ends the
// loop at its own terminator. "BYLAYER" matches; "ByLayer2" fails where the pattern ends and the
// name goes on.
bool isByLayer(const ACHAR* name) {
  for (const ACHAR* b = L"bylayer";; ++name, ++b) {
    if (kvcore::foldLower1252(*name) != *b) return false;
    if (!*b) return true;
  }
}
}  // namespace

Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* pFiler) const {
  // The layer is written in each case, while the other properties are left out at their usual
  // values, such as scale 1.0 or ByLayer. Reading leaves a property alone when its group is
  // absent, so the entity being read into must start with those same values.
  if (const auto es = AcDbObject::dxfOutFields(pFiler); es != Acad::eOk) return es;
  pFiler->writeString(AcDb::kDxfSubclass, L"AcDbEntity");
  pFiler->writeString(AcDb::kDxfLayerName, shownName(m_layerId, m_layerName));
  const ACHAR* lt = shownName(m_linetypeId, m_linetypeName);
  if (*lt && !isByLayer(lt)) pFiler->writeString(AcDb::kDxfLinetypeName, lt);
  // The index colour goes out before the true colour because the reader lets the later group win.
  // Index 256 is ByLayer and is expressed by leaving the group out.
  if (m_color.colorIndex() != 256)
    pFiler->writeInt16(AcDb::kDxfColor, static_cast<Adesk::Int16>(m_color.colorIndex()));
  if (m_color.isByColor())
    pFiler->writeInt32(
        static_cast<AcDb::DxfCode>(420),
        static_cast<Adesk::Int32>((Adesk::UInt32(m_color.red()) << 16) |
                                  (Adesk::UInt32(m_color.green()) << 8) | m_color.blue()));
  if (!m_transparency.isByLayer())
    pFiler->writeInt32(static_cast<AcDb::DxfCode>(440),
                       static_cast<Adesk::Int32>(m_transparency.serializeOut()));
  if (m_linetypeScale != 1.0) pFiler->writeDouble(AcDb::kDxfLinetypeScale, m_linetypeScale);
  if (m_visibility == AcDb::kInvisible) pFiler->writeInt16(AcDb::kDxfVisibility, 1);
  if (m_lineWeight != AcDb::kLnWtByLayer)
    pFiler->writeInt16(AcDb::kDxfLineWeight, static_cast<Adesk::Int16>(m_lineWeight));
  return pFiler->filerStatus();
}

// ---------------------------------------------------------------------------------------
AcDbCurve::AcDbCurve() = default;
AcDbCurve::~AcDbCurve() = default;

Adesk::Boolean AcDbCurve::isClosed() const { return Adesk::kFalse; }
Adesk::Boolean AcDbCurve::isPeriodic() const { return Adesk::kFalse; }
Adesk::Boolean AcDbCurve::isPlanar() const { return Adesk::kFalse; }
// Planarity is set to non-planar despite the error status, so that output is defined; the plane is
// left as it came.
Acad::ErrorStatus AcDbCurve::getPlane(AcGePlane&, AcDb::Planarity& type) const {
  type = AcDb::kNonPlanar;
  return Acad::eNotImplementedYet;
}
// Here and in the curve functions below, the outputs are not written when eNotImplementedYet is
// returned. A caller has to test the status before using the parameter, point or distance it asked
// for.
Acad::ErrorStatus AcDbCurve::getStartParam(double&) const { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbCurve::getEndParam(double&) const { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d&) const { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d&) const { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbCurve::getPointAtParam(double, AcGePoint3d&) const {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d&, double&) const {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getDistAtParam(double, double&) const {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getParamAtDist(double, double&) const {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getDistAtPoint(const AcGePoint3d&, double&) const {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getPointAtDist(double, AcGePoint3d&) const {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getFirstDeriv(double, AcGeVector3d&) const {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getFirstDeriv(const AcGePoint3d&, AcGeVector3d&) const {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getSecondDeriv(double, AcGeVector3d&) const {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getSecondDeriv(const AcGePoint3d&, AcGeVector3d&) const {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d&, AcGePoint3d&,
                                               Adesk::Boolean) const {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d&, const AcGeVector3d&,
                                               AcGePoint3d&, Adesk::Boolean) const {
  return Acad::eNotImplementedYet;
}
// Nothing is appended to the array, so a caller has no new curves to free after this answer.
Acad::ErrorStatus AcDbCurve::getOffsetCurves(double, AcDbVoidPtrArray&) const {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGeDoubleArray&, AcDbVoidPtrArray&) const {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGePoint3dArray&, AcDbVoidPtrArray&) const {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::extend(double) { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbCurve::extend(Adesk::Boolean, const AcGePoint3d&) {
  return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getArea(double&) const { return Acad::eNotImplementedYet; }
Acad::ErrorStatus AcDbCurve::reverseCurve() { return Acad::eNotImplementedYet; }

// ---------------------------------------------------------------------------------------
namespace {
// A reference counts as good when the id leads to a record, the record is not erased, and it is of
// the expected class. The last test catches, for example, a layer id that points at a linetype.
bool liveRecordOf(AcDbObjectId id, const AcRxClass* cls) {
  const AcDbObject* rec = kvdb::peek(id);
  return rec && !id.isErased() && rec->isKindOf(cls);
}
}  // namespace

Acad::ErrorStatus AcDbEntity::audit(AcDbAuditInfo* pAuditInfo) {
  const Acad::ErrorStatus base = AcDbObject::audit(pAuditInfo);
  // These three statuses mean the base audit ran to its end, with or without errors. Other results
  // are real failures and stop the audit here.
  if (base != Acad::eOk && base != Acad::eFixedAllErrors && base != Acad::eLeftErrorsUnfixed)
    return base;
  AcDbDatabase* db = database();
  // Outside a database there are no tables to check the references against, and a null id is
  // normal.
  if (!db) return base;
  // The base result seeds the counts as one error at most: eFixedAllErrors gives found 1 and fixed
  // 1, eLeftErrorsUnfixed gives found 1 and fixed 0. The final status then covers both parts of
  // the audit.
  int found = base == Acad::eOk ? 0 : 1, fixed = base == Acad::eFixedAllErrors ? 1 : 0;
  kvdb::QuietReads quiet;
  if (!liveRecordOf(m_layerId, AcDbLayerTableRecord::desc())) {
    ++found;
    // The kept name is used because the record that would give the current one is missing or
    // unusable.
    const AcString value = AcString((L"Layer " + std::wstring(m_layerName)).c_str());
    const AcDbObjectId zero = kvdb::findRecord(db->layerTableId(), L"0");
    // The error is reported before the null test, so it is recorded even when the table has no
    // layer 0 to fall back on. The repair needs both a true answer from auditError and a
    // replacement record.
    if (kvdb::auditError(pAuditInfo, this, value, L"Invalid",
                         zero.isNull() ? L"Left" : L"Set to 0") &&
        !zero.isNull()) {
      assertWriteEnabled();
      m_layerId = zero;
      m_layerName = kvdb::sharedText(L"0");
      pAuditInfo->errorsFixed(1);
      ++fixed;
    }
  }
  // Follows the same steps as the layer check, with ByLayer as the replacement, so the entity
  // takes its linetype from its layer after the repair.
  if (!liveRecordOf(m_linetypeId, AcDbLinetypeTableRecord::desc())) {
    ++found;
    const AcString value = AcString((L"Linetype " + std::wstring(m_linetypeName)).c_str());
    const AcDbObjectId byLayer = kvdb::findRecord(db->linetypeTableId(), L"ByLayer");
    if (kvdb::auditError(pAuditInfo, this, value, L"Invalid",
                         byLayer.isNull() ? L"Left" : L"Set to ByLayer") &&
        !byLayer.isNull()) {
      assertWriteEnabled();
      m_linetypeId = byLayer;
      m_linetypeName = kvdb::sharedText(L"ByLayer");
      pAuditInfo->errorsFixed(1);
      ++fixed;
    }
  }
  // The status comes from comparing both counts. With a layer repaired and a linetype that could
  // not be, found is 2 and fixed is 1, so an error remains.
  return kvdb::auditResult(found, fixed);
}
