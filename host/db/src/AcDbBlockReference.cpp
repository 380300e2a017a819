/*
 * Implements block references, single and in a grid. A reference holds a block id and a placement;
 * blockTransform turns the placement into a matrix, and drawing, measuring and exploding walk the
 * block's entities under it. WalkGuard keeps a per-thread record of the blocks being walked, which
 * stops cycles and very deep nesting. While an ExtentsSession lives on the thread, references
 * placed alike apart from their position share a BlockPlan, so the block need not be measured from
 * scratch for each. The grid form repeats the single one at the offsets given by cellOffset.
 */
#include "db/AcDbBlockReference.h"
#include "db/AcDbMInsertBlock.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "EntityCommon.h"
#include "db/AcDbAttribute.h"
#include "db/AcDbArc.h"
#include "db/AcDbAttributeDefinition.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "gi/AcGi.h"
#include "rx/AcRxClass.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbBlockReference, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent,
                        0, INSERT, AcDb)
// The format names both kinds INSERT; the record's marker (or its grid) tells them apart.
ACRX_DXF_DEFINE_MEMBERS(AcDbMInsertBlock, AcDbBlockReference, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, INSERT, AcDb)

namespace {
// A zero factor would flatten the block, and setBlockTransform could not take such a matrix back.
// NaN passes the test against zero but not isfinite. The target keeps its value on failure.
Acad::ErrorStatus takeFactor(double& target, double value) {
  if (value == 0 || !std::isfinite(value)) return Acad::eInvalidInput;
  target = value;
  return Acad::eOk;
}
}  // namespace

// The list is a function of the subclass marker so that MInsertFields can take the same groups
// under another one.
struct BlockReferenceFields {
  using T = AcDbBlockReference;
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(L"AcDbBlockReference", list(L"AcDbBlockReference"));
    return fields;
  }
  // The groups of a reference, under the subclass marker of its kind (a MINSERT has its own).
  static std::vector<kvdb::Field<T>> list(const ACHAR* kSub) {
    // The normal has to stay the last entry: MInsertFields::list takes it off the end and puts it
    // back behind the grid.
    return {
        // Whether attributes follow: told, never taken (the attributes are objects of their own).
        kvdb::Field<T>{kSub, 66,
                       [](const T& e, kvdb::GroupList& o) {
                         o.push_back(kvdb::DxfGroup::ofInt(66, e.m_attributes.isEmpty() ? 0 : 1));
                       },
                       nullptr, kvdb::DxfGroup::ofInt(66, 0)},
        kvdb::Field<T>{kSub, 2,
                       [](const T& e, kvdb::GroupList& o) {
                         // The block is filed by name, not by id; a reference without a block
                         // writes an empty name.
                         o.push_back(kvdb::DxfGroup::ofText(
                             2, e.m_block.isNull() ? L"" : kvdb::recordName(e.m_block).kwszPtr()));
                       },
                       [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                         // A name means something only within a database, so a reference that has
                         // none to ask cannot read this group.
                         AcDbDatabase* db = kvdb::namesDatabase(&e);
                         if (!db) return Acad::eNoDatabase;
                         const AcDbObjectId id =
                             kvdb::recordIdByName(db, kvdb::TableKind::kBlock, g.text.c_str());
                         // An unknown block name fails the read, and m_block is left as it was.
                         if (id.isNull()) return Acad::eInvalidInput;
                         e.m_block = id;
                         return Acad::eOk;
                       },
                       kvdb::DxfGroup{}, true},
        KVF_POINT(kSub, 10, m_position, true),
        kvdb::Field<T>{kSub, 41,
                       [](const T& e, kvdb::GroupList& o) {
                         o.push_back(kvdb::DxfGroup::ofReal(41, e.m_scale.sx));
                       },
                       [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                         // Reading goes through takeFactor, so a zero or non-finite factor in the
                         // record fails the read.
                         return takeFactor(e.m_scale.sx, g.real);
                       },
                       kvdb::DxfGroup::ofReal(41, 1.0)},
        kvdb::Field<T>{kSub, 42,
                       [](const T& e, kvdb::GroupList& o) {
                         o.push_back(kvdb::DxfGroup::ofReal(42, e.m_scale.sy));
                       },
                       [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                         return takeFactor(e.m_scale.sy, g.real);
                       },
                       kvdb::DxfGroup::ofReal(42, 1.0)},
        kvdb::Field<T>{kSub, 43,
                       [](const T& e, kvdb::GroupList& o) {
                         o.push_back(kvdb::DxfGroup::ofReal(43, e.m_scale.sz));
                       },
                       [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                         return takeFactor(e.m_scale.sz, g.real);
                       },
                       kvdb::DxfGroup::ofReal(43, 1.0)},
        KVF_ANGLE_OMIT(kSub, 50, m_rotation),
        KVF_NORMAL(kSub, m_normal),
    };
  }
};

// The casts to M hold only for objects that really are MINSERTs, so this table must be used from
// AcDbMInsertBlock's filers alone.
struct MInsertFields {
  // The reference's table type: the grid's fields reach the MINSERT's own members.
  using T = AcDbBlockReference;
  using M = AcDbMInsertBlock;
  static constexpr const ACHAR* kSub = L"AcDbMInsertBlock";
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(kSub, list());
    return fields;
  }
  static std::vector<kvdb::Field<T>> list() {
    // The reference's own groups, then the grid before the normal, as the format orders them.
    std::vector<kvdb::Field<T>> out = BlockReferenceFields::list(kSub);
    const kvdb::Field<T> normal = out.back();
    out.pop_back();
    out.push_back({kSub, 70,
                   [](const T& e, kvdb::GroupList& o) {
                     o.push_back(kvdb::DxfGroup::ofInt(70, static_cast<const M&>(e).m_columns));
                   },
                   [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                     // The range is checked before the value is narrowed: 65537 would otherwise
                     // shrink to 1 and pass. A value out of range becomes 0, which setColumns
                     // refuses.
                     return static_cast<M&>(e).setColumns(
                         g.integer > 0 && g.integer <= 32767 ? static_cast<Adesk::UInt16>(g.integer)
                                                             : 0);
                   },
                   kvdb::DxfGroup::ofInt(70, 1)});
    out.push_back({kSub, 71,
                   [](const T& e, kvdb::GroupList& o) {
                     o.push_back(kvdb::DxfGroup::ofInt(71, static_cast<const M&>(e).m_rows));
                   },
                   [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                     // The same mapping as for columns: a count outside 1 to 32767 becomes 0 and
                     // is refused by setRows.
                     return static_cast<M&>(e).setRows(g.integer > 0 && g.integer <= 32767
                                                           ? static_cast<Adesk::UInt16>(g.integer)
                                                           : 0);
                   },
                   kvdb::DxfGroup::ofInt(71, 1)});
    out.push_back({kSub, 44,
                   [](const T& e, kvdb::GroupList& o) {
                     o.push_back(
                         kvdb::DxfGroup::ofReal(44, static_cast<const M&>(e).m_columnSpacing));
                   },
                   [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                     return static_cast<M&>(e).setColumnSpacing(g.real);
                   },
                   kvdb::DxfGroup::ofReal(44, 0.0)});
    out.push_back({kSub, 45,
                   [](const T& e, kvdb::GroupList& o) {
                     o.push_back(kvdb::DxfGroup::ofReal(45, static_cast<const M&>(e).m_rowSpacing));
                   },
                   [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                     return static_cast<M&>(e).setRowSpacing(g.real);
                   },
                   kvdb::DxfGroup::ofReal(45, 0.0)});
    out.push_back(normal);
    return out;
  }
};

namespace {
const auto& kBlockReferenceTable = BlockReferenceFields::table();
const auto& kMInsertTable = MInsertFields::table();

// The blocks being walked (drawn or measured) on this thread. A block that holds a reference
// to itself, directly or further down, is not entered again; nor is one nested deeper than
// kMaxNesting, since each level takes room on the stack. Either is told once for each block.
constexpr std::size_t kMaxNesting = 1000;
// The stack gives the depth and the order of leaving; entered holds the same blocks for a quick
// lookup, so the two must change together. One told set serves both messages, so a block reported
// for one reason is not reported again for the other.
struct Walking {
  std::vector<AcDbObjectId> stack;
  std::unordered_set<const kvdb::ObjectStub*> entered;
  std::unordered_set<const kvdb::ObjectStub*> told;
};
// Per thread, because a block being walked on one thread is no cycle for another.
thread_local Walking t_walking;

std::wstring blockName(AcDbObjectId block) {
  AcDbBlockTableRecord* record = nullptr;
  // The name is only wanted for a message, so a block that cannot be opened still gets a
  // placeholder.
  if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return L"?";
  std::wstring name = record->name();
  record->close();
  return name;
}

// Marks a block as being walked for the life of the guard. Callers must test entered and leave the
// block alone when it is false.
struct WalkGuard {
  explicit WalkGuard(AcDbObjectId block) {
    Walking& w = t_walking;
    // If A holds B and B holds A, the guards for A and B enter, and the third finds A in the set
    // and refuses.
    const bool cycle = w.entered.count(block.stub()) > 0;
    entered = !cycle && w.stack.size() < kMaxNesting;
    if (entered) {
      w.stack.push_back(block);
      w.entered.insert(block.stub());
    } else if (w.told.insert(block.stub()).second) {
      const std::wstring name = blockName(block);
      kvrx::message(cycle ? L"Block \"" + name + L"\" contains itself: it is not entered again."
                          : L"Block \"" + name + L"\" is nested more than " +
                                std::to_wstring(kMaxNesting) +
                                L" deep: it and the blocks in it are left out.");
    }
  }
  ~WalkGuard() {
    // A guard that was refused added nothing, so popping here would remove the entry of an outer
    // guard.
    if (!entered) return;
    t_walking.entered.erase(t_walking.stack.back().stub());
    t_walking.stack.pop_back();
  }
  // A copy would pop the stack a second time.
  WalkGuard(const WalkGuard&) = delete;
  WalkGuard& operator=(const WalkGuard&) = delete;
  bool entered = false;
};

// A definition asks for the value of each reference: only constant ones show as they are.
bool shownInReferences(const AcDbEntity* entity) {
  // The cast gives null for other kinds of entity, and those are shown.
  const AcDbAttributeDefinition* definition = AcDbAttributeDefinition::cast(entity);
  return !definition || definition->isConstant();
}

// Calls visit with each entity of the block, open for read; stops when visit says false.
template <class Visit>
Acad::ErrorStatus forEachEntity(AcDbObjectId block, Visit visit) {
  AcDbBlockTableRecord* record = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(record, block, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbBlockTableRecordIterator* it = nullptr;
  es = record->newIterator(it);
  // The record is open by now, so this early exit has to close it.
  if (es != Acad::eOk) {
    record->close();
    return es;
  }
  for (; !it->done(); it->step()) {
    AcDbEntity* entity = nullptr;
    // An entity that cannot be opened is passed over and does not fail the walk.
    if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
    es = visit(entity);
    // Closed as soon as visit returns, so visit must not keep the pointer; planBlock keeps the id
    // for this reason.
    entity->close();
    // The first status other than eOk ends the walk and becomes the result, after the iterator and
    // the record are released below.
    if (es != Acad::eOk) break;
  }
  delete it;
  record->close();
  return es;
}
}  // namespace

AcDbBlockReference::AcDbBlockReference() = default;
AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord)
    : m_block(blockTableRecord), m_position(position) {}
AcDbBlockReference::~AcDbBlockReference() = default;

AcDbObjectId AcDbBlockReference::blockTableRecord() const {
  assertReadEnabled();
  return m_block;
}
Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId blockTableRecord) {
  assertWriteEnabled();
  m_block = blockTableRecord;
  return Acad::eOk;
}
AcGePoint3d AcDbBlockReference::position() const {
  assertReadEnabled();
  return m_position;
}
Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
  return Acad::eOk;
}
AcGeScale3d AcDbBlockReference::scaleFactors() const {
  assertReadEnabled();
  return m_scale;
}
Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale) {
  // All three factors are tested before anything is written. Negative factors are allowed and
  // mirror the block.
  for (unsigned int i = 0; i < 3; ++i)
    if (scale[i] == 0 || !std::isfinite(scale[i])) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_scale = scale;
  return Acad::eOk;
}
double AcDbBlockReference::rotation() const {
  assertReadEnabled();
  return m_rotation;
}
Acad::ErrorStatus AcDbBlockReference::setRotation(double rotation) {
  assertWriteEnabled();
  m_rotation = kvdb::normalizedAngle(rotation);
  return Acad::eOk;
}
AcGeVector3d AcDbBlockReference::normal() const {
  assertReadEnabled();
  return m_normal;
}
Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& normal) {
  if (normal.length() < 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_normal = normal.normal();
  return Acad::eOk;
}

AcGePoint3d AcDbBlockReference::blockOrigin() const {
  AcDbBlockTableRecord* record = nullptr;
  // A missing or unreadable block counts as having its base at the origin, so blockTransform still
  // gives a matrix.
  if (m_block.isNull() || acdbOpenObject(record, m_block, AcDb::kForRead) != Acad::eOk)
    return AcGePoint3d::kOrigin;
  const AcGePoint3d origin = record->origin();
  record->close();
  return origin;
}

// Read from right to left: base point to the origin, scale, rotation, the plane of the normal,
// then the position. With base (1,0,0), scale 2, rotation 90 degrees, normal +Z and position
// (10,0,0), the block's point (3,0,0) goes to (2,0,0), (4,0,0), (0,4,0) and lands on (10,4,0).
AcGeMatrix3d AcDbBlockReference::blockTransform() const {
  assertReadEnabled();
  AcGeMatrix3d scale;
  m_scale.getMatrix(scale);
  return AcGeMatrix3d::translation(m_position.asVector()) * AcGeMatrix3d::planeToWorld(m_normal) *
         AcGeMatrix3d::rotation(m_rotation, AcGeVector3d::kZAxis) * scale *
         AcGeMatrix3d::translation(-blockOrigin().asVector());
}

// Takes a matrix apart into the fields that blockTransform would build it from. A matrix these
// fields cannot express is refused before the object is opened for write.
Acad::ErrorStatus AcDbBlockReference::setBlockTransform(const AcGeMatrix3d& xform) {
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  xform.getCoordSystem(origin, x, y, z);
  // Lengths are positive, so a mirror has to show up in the normal and the Z factor. Mirroring X
  // gives x = (-1,0,0) and y = (0,1,0), hence the normal (0,0,-1), and z = (0,0,1) then gives sz =
  // -1.
  const double sx = x.length(), sy = y.length();
  if (sx < 1e-12 || sy < 1e-12) return Acad::eInvalidInput;
  const AcGeVector3d n = x.crossProduct(y);
  // The X and Y axes must be perpendicular: three factors and a rotation cannot describe a skew.
  // The tolerance is relative to the lengths of the axes.
  if (n.length() < 1e-12 || std::fabs(x.dotProduct(y)) > 1e-9 * sx * sy) return Acad::eInvalidInput;
  const AcGeVector3d normal = n.normal();
  const double sz = z.dotProduct(normal);
  // Likewise z must run along the normal; what is left after taking its part along the normal has
  // to be negligible.
  if (std::fabs(sz) < 1e-12 || (z - normal * sz).length() > 1e-9 * std::fabs(sz))
    return Acad::eInvalidInput;
  const AcGePoint3d base = blockOrigin();
  assertWriteEnabled();
  m_normal = normal;
  m_scale = AcGeScale3d(sx, sy, sz);
  // The rotation is the angle from the X axis belonging to the new normal to the moved X axis,
  // turning about that normal.
  m_rotation = kvdb::normalizedAngle(kvdb::ecsX(normal).angleTo(x, normal));
  // blockTransform carries the base point to the position, so the position is wherever the matrix
  // sends the base point, not the matrix's own translation.
  m_position = xform * base;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::subTransformBy(const AcGeMatrix3d& xform) {
  // The new transform goes on the left because it acts after the present placement. An uneven
  // scale of a rotated reference can give a skew, which fails here before any attribute is moved.
  const Acad::ErrorStatus es = setBlockTransform(xform * blockTransform());
  if (es != Acad::eOk) return es;
  // Attributes are stored in world coordinates, so moving the reference's own fields does not
  // carry them along.
  for (int i = 0; i < m_attributes.length(); ++i) {
    AcDbEntity* attribute = nullptr;
    if (acdbOpenAcDbEntity(attribute, m_attributes[i], AcDb::kForWrite) != Acad::eOk) continue;
    // A copy (an exploded or measured one) names its original's attributes: those stay put.
    if (attribute->ownerId() == objectId()) attribute->transformBy(xform);
    attribute->close();
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbAttribute* attribute) {
  AcDbObjectId id;
  return appendAttribute(id, attribute);
}

// The reference must already be in a database and the attribute must not be. The attribute is not
// closed here, unlike the sequence end, which this method creates itself.
Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& attributeId,
                                                      AcDbAttribute* attribute) {
  if (!attribute) return Acad::eNullObjectPointer;
  if (!attribute->objectId().isNull()) return Acad::eAlreadyInDb;
  AcDbDatabase* db = database();
  if (!db || objectId().isNull()) return Acad::eNoDatabase;
  assertWriteEnabled();
  // The owner is what subTransformBy later compares to tell its own attributes from those of an
  // original.
  attribute->setOwnerId(objectId());
  const Acad::ErrorStatus es = db->addAcDbObject(attributeId, attribute);
  if (es != Acad::eOk) return es;
  m_attributes.append(attributeId);
  // One sequence end is made, with the first attribute. If adding it fails, the attribute still
  // counts as appended and the next call tries again.
  if (m_seqEnd.isNull()) {
    auto* end = new AcDbSequenceEnd;
    end->setOwnerId(objectId());
    end->setPropertiesFrom(this);
    AcDbObjectId endId;
    if (db->addAcDbObject(endId, end) == Acad::eOk) {
      end->close();
      m_seqEnd = endId;
    } else {
      // Not taken by the database, so it still belongs to this method.
      delete end;
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::openSequenceEnd(AcDbSequenceEnd*& seqEnd,
                                                      AcDb::OpenMode mode) {
  seqEnd = nullptr;
  // There is no sequence end until an attribute has been appended or one has been read from a
  // file.
  if (m_seqEnd.isNull()) return Acad::eNotInDatabase;
  return acdbOpenObject(seqEnd, m_seqEnd, mode);
}

AcDbObjectIterator* AcDbBlockReference::attributeIterator() const {
  assertReadEnabled();
  // The iterator is newly allocated and is the caller's to delete.
  return new AcDbObjectIterator(m_attributes);
}

// Erases the attributes with the reference and brings back only those. If B of A, B and C was
// erased earlier, erasing records A and C, and undoing the erase restores A and C while B stays
// erased.
Acad::ErrorStatus AcDbBlockReference::subErase(Adesk::Boolean erasing) {
  AcDbObjectIdArray ids;
  if (erasing) {
    for (int i = 0; i < m_attributes.length(); ++i)
      if (!m_attributes[i].isErased()) ids.append(m_attributes[i]);
    m_erasedWith = ids;
  } else {
    ids = m_erasedWith;
    // The list has served its purpose; the next erase builds a new one.
    m_erasedWith.setLogicalLength(0);
  }
  // The sequence end joins only when its state differs from the one wanted.
  if (!m_seqEnd.isNull() && (erasing != 0) != m_seqEnd.isErased()) ids.append(m_seqEnd);
  for (int i = 0; i < ids.length(); ++i) {
    AcDbObject* object = nullptr;
    // The last argument lets erased objects be opened, without which nothing could be unerased.
    if (acdbOpenObject(object, ids[i], AcDb::kForWrite, true) != Acad::eOk) continue;
    object->erase(erasing);
    object->close();
  }
  return AcDbEntity::subErase(erasing);
}

namespace {
// Adds the box of an entity where a reference draws it. The common kinds are rebuilt from the
// geometry their box depends on and moved there, which is what a transformed copy gives without
// copying every field through a filer (measuring a drawing's extents does this for every entity
// of every insert). Other kinds (nested inserts among them), and subclasses, are copied.
[[gnu::noinline]] void placedExtents(const AcDbEntity* entity, const AcGeMatrix3d& xform,
                                     AcDbExtents& found) {
  // Takes ownership of the shape. If the transform or the measuring fails, the entity adds nothing
  // to the box.
  auto measure = [&](std::unique_ptr<AcDbEntity> shape) {
    AcDbExtents own;
    if (shape->transformBy(xform) == Acad::eOk && shape->getGeomExtents(own) == Acad::eOk)
      found.addExt(own);
  };
  // isA gives the exact class, so a subclass with geometry of its own matches none of the tests
  // below.
  const AcRxClass* kind = entity->isA();
  if (kind == AcDbLine::desc()) {
    const auto* line = static_cast<const AcDbLine*>(entity);
    if (line->thickness() == 0) {
      // Its box is its two ends, where the reference puts them.
      AcGePoint3d start = line->startPoint(), end = line->endPoint();
      AcGeVector3d n = line->normal();
      n.transformBy(xform);
      // A normal that becomes non-finite rules out the short way; the line is then rebuilt and
      // asked for its own box.
      if (std::isfinite(n.length())) {
        start.transformBy(xform);
        end.transformBy(xform);
        AcDbExtents own;
        own.addPoint(start);
        own.addPoint(end);
        found.addExt(own);
        return;
      }
    }
    auto shape = std::make_unique<AcDbLine>(line->startPoint(), line->endPoint());
    shape->setNormal(line->normal());
    // A thickness extends the line along its normal, so the rebuilt line needs both before it is
    // measured.
    shape->setThickness(line->thickness());
    return measure(std::move(shape));
  }
  // Circles and arcs: the piece the entity makes, moved as its transformBy moves it, and
  // measured as a new entity of the moved values measures itself.
  auto unitNormal = [](const AcGeVector3d& n) {
    // The same fallback to +Z that the AcDbArc constructor uses for a normal too short to
    // normalise.
    return n.length() > 1e-12 ? n.normal() : AcGeVector3d(0, 0, 1);
  };
  auto measurePiece = [&](const kvdb::CurvePiece& piece, bool closed) {
    kvdb::CurvePath path;
    path.pieces.push_back(piece);
    path.closed = closed;
    AcDbExtents own;
    if (kvdb::pathExtents(path, own) == Acad::eOk) found.addExt(own);
  };
  // A transform that does not keep circles falls through to the copy at the end, which may change
  // the entity's class, as an arc's copy does.
  if (kind == AcDbCircle::desc() && kvdb::keepsCircles(xform)) {
    const auto* circle = static_cast<const AcDbCircle*>(entity);
    const double radius = circle->radius() > 0 ? circle->radius() : 1.0;
    kvdb::CurvePiece piece =
        kvdb::CurvePiece::circle(circle->center(), unitNormal(circle->normal()), radius);
    piece.transformBy(xform);
    return measurePiece(kvdb::CurvePiece::circle(piece.center, piece.normal, piece.radius), true);
  }
  if (kind == AcDbArc::desc() && kvdb::keepsCircles(xform)) {
    const auto* arc = static_cast<const AcDbArc*>(entity);
    const double radius = arc->radius() > 0 ? arc->radius() : 1.0;
    kvdb::CurvePiece piece = kvdb::CurvePiece::arc(arc->center(), unitNormal(arc->normal()), radius,
                                                   kvdb::normalizedAngle(arc->startAngle()),
                                                   kvdb::normalizedAngle(arc->endAngle()));
    // As in AcDbArc::subTransformBy, the moved piece gives a start and a sweep, from which the end
    // angle is rebuilt.
    piece.transformBy(xform);
    return measurePiece(
        kvdb::CurvePiece::arc(piece.center, piece.normal, piece.radius,
                              kvdb::normalizedAngle(piece.startAngle),
                              kvdb::normalizedAngle(piece.startAngle + piece.sweep)),
        false);
  }
  AcDbEntity* placed = nullptr;
  if (entity->getTransformedCopy(xform, placed) != Acad::eOk || !placed) return;
  AcDbExtents own;
  if (placed->getGeomExtents(own) == Acad::eOk) found.addExt(own);
  // The copy is in no database, so it is deleted here whether or not it could be measured.
  delete placed;
}
}  // namespace

namespace kvdb {

// What a block's entity gives the box of a reference, for one transform less its move.
struct PlacedPart {
  // The kind decides which members count: kEnds uses a and b, kCircle uses a with first and count,
  // kOther uses id. The points are in block coordinates, before the transform.
  enum Kind { kEnds, kCircle, kOther };
  Kind kind = kOther;
  AcGePoint3d a, b;          // a line's ends; a circle's centre in a
  // Positions in BlockPlan::offsets, not pointers, because that vector still grows while the plan
  // is being made.
  int first = 0, count = 0;  // a circle's offsets
  AcDbObjectId id;           // measured afresh each time
};

// What was learnt about one block under one rotation and scale. Lines and circles are read from
// the block only when the plan is made, so a later change to them does not reach it.
struct BlockPlan {
  // Made at the second reference placed alike: a block placed once is measured directly.
  bool made = false;
  std::vector<PlacedPart> parts;
  // Of the circles: the extreme points less the moved centre, in the order extents takes them.
  std::vector<AcGeVector3d> offsets;
  // For a transform that only moves (the most common placement), what the box is made of on
  // each axis: the nearest and farthest line end, and for each extreme offset of circles the
  // nearest (farthest) centre with that offset. A moved value is then one sum, rounded once:
  // the sums grow with the values, so the extreme ones are the sums of the extreme values.
  struct Axis {
    // Tells whether lineLo and lineHi hold a value yet.
    bool lines = false;
    double lineLo = 0, lineHi = 0;
    std::vector<std::pair<double, double>> circleLo, circleHi;  // (offset, centre)
  };
  // Set at the very end of planMoves; while it is false the axes may be half filled and must not
  // be read.
  bool movesOnly = false;
  Axis axes[3];
};

// A block and a transform's entries other than its move, bit for bit.
struct PlanKey {
  AcDbObjectId block;
  // A 4 by 4 matrix less the three entries of its move: 16 - 3 = 13.
  double entries[13];
  bool operator==(const PlanKey& other) const {
    // Bits are compared, not values: 0.0 and -0.0 count as different, which costs at most a second
    // plan, and a NaN matches itself.
    return block == other.block && std::memcmp(entries, other.entries, sizeof entries) == 0;
  }
};
struct PlanKeyHash {
  size_t operator()(const PlanKey& key) const {
    std::uint64_t h = 1469598103934665603ull ^ std::hash<const void*>()(key.block.stub());
    for (double d : key.entries) {
      std::uint64_t bits;
      // The hash works on the bits because equality does; keys that compare equal therefore hash
      // alike.
      std::memcpy(&bits, &d, sizeof bits);
      h = (h ^ bits) * 1099511628211ull;
    }
    // Folds the upper half into the lower, so that the choice of a bucket depends on both.
    return static_cast<size_t>(h ^ (h >> 32));
  }
};

// Follows PlanKey's rule: two keys are equal when their bits are.
bool SessionCurveKey::operator==(const SessionCurveKey& other) const {
  return std::memcmp(values, other.values, sizeof values) == 0;
}

size_t SessionCurveKeyHash::operator()(const SessionCurveKey& key) const {
  std::uint64_t h = 1469598103934665603ull;
  for (double d : key.values) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  }
  return static_cast<size_t>(h ^ (h >> 32));
}

// The caches of one session, dropped together with it.
struct ExtentsSession::Plans {
  // A pointer to a plan is held while nested references add plans of their own. unordered_map
  // keeps its elements in place when it rehashes; a container that moves them would break
  // subGetGeomExtents.
  std::unordered_map<PlanKey, BlockPlan, PlanKeyHash> byKey;
  std::unordered_map<std::wstring, SessionTextBox> texts;
  std::unordered_map<SessionCurveKey, SessionCurveOffsets, SessionCurveKeyHash> curves;
};

namespace {
// Null while no session is alive on this thread, which turns the caches off.
thread_local ExtentsSession::Plans* t_plans = nullptr;
}  // namespace

// Gives null outside a session, so callers must test the result before using it.
std::unordered_map<std::wstring, SessionTextBox>* sessionTextBoxes() {
  return t_plans ? &t_plans->texts : nullptr;
}

std::unordered_map<SessionCurveKey, SessionCurveOffsets, SessionCurveKeyHash>*
sessionCurveOffsets() {
  return t_plans ? &t_plans->curves : nullptr;
}

namespace {

PlanKey planKey(AcDbObjectId block, const AcGeMatrix3d& xform) {
  PlanKey key;
  key.block = block;
  int n = 0;
  // Skips column 3 of the first three rows, which holds the move. Two references that differ only
  // in position therefore get the same key.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (j != 3 || i == 3) key.entries[n++] = xform.entry[i][j];
  return key;
}

// A point where the transform puts it, as AcGePoint3d::transformBy computes it (inline: a
// drawing's extents place every point of every insert).
inline AcGePoint3d placedPoint(const AcGeMatrix3d& m, const AcGePoint3d& p) {
  const auto& e = m.entry;
  double x = e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3];
  double y = e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3];
  double z = e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3];
  const double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
  // An affine matrix gives w = 1 and skips the division; w = 0 is left undivided.
  if (w != 1.0 && w != 0.0) {
    x /= w;
    y /= w;
    z /= w;
  }
  return {x, y, z};
}

// A box being grown as AcDbExtents grows one, kept in registers: a part's own box (lo, hi)
// joins it as addExt joins an extents, skipped when empty.
struct PlainBox {
  double lo[3], hi[3];
  // The box starts inside out, so empty() is true and the first point replaces both bounds. The
  // lower start is -max(), since min() of a double is a small positive number.
  PlainBox() {
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::numeric_limits<double>::max();
      hi[i] = -std::numeric_limits<double>::max();
    }
  }
  void add(const double* p) {
    for (int i = 0; i < 3; ++i) {
      // The order of the arguments matters: std::min and std::max return the first when the second
      // is NaN, so a NaN coordinate leaves the bound as it was.
      lo[i] = std::min(lo[i], p[i]);
      hi[i] = std::max(hi[i], p[i]);
    }
  }
  // The very values an extents holds (a fresh one when none were added).
  explicit PlainBox(const AcDbExtents& extents) {
    const AcGePoint3d a = extents.minPoint(), b = extents.maxPoint();
    for (int i = 0; i < 3; ++i) {
      lo[i] = a[i];
      hi[i] = b[i];
    }
  }
  void into(AcDbExtents& extents) const {
    // An empty box leaves the target untouched instead of writing inverted bounds into it.
    if (!empty()) extents.set({lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]});
  }
  void add(const AcGePoint3d& p) {
    const double values[3] = {p.x, p.y, p.z};
    add(values);
  }
  // One inverted axis is enough, as when a coordinate was NaN in each point added.
  bool empty() const { return lo[0] > hi[0] || lo[1] > hi[1] || lo[2] > hi[2]; }
  void addBox(const PlainBox& own) {
    if (own.empty()) return;
    add(own.lo);
    add(own.hi);
  }
};

// Measured as placedExtents measures it, from the parts of the plan, into a fresh found.
void measurePlanned(const BlockPlan& plan, const AcGeMatrix3d& xform, AcDbExtents& found) {
  PlainBox all;
  for (const PlacedPart& part : plan.parts) {
    switch (part.kind) {
      case PlacedPart::kEnds: {
        const AcGePoint3d start = placedPoint(xform, part.a), end = placedPoint(xform, part.b);
        // Each line gets a box of its own first, so a line that is empty on one axis is dropped
        // whole and does not widen the other two.
        PlainBox own;
        own.add(start);
        own.add(end);
        all.addBox(own);
        break;
      }
      case PlacedPart::kCircle: {
        // The centre is moved now, while the offsets already include the rotation and scale, which
        // are the same for each use of this plan.
        const AcGePoint3d center = placedPoint(xform, part.a);
        const AcGeVector3d* offset = plan.offsets.data() + part.first;
        double lo[3], hi[3];
        // The first offset sets both bounds and the loop starts at the second, so a circle's part
        // needs at least one offset.
        for (int i = 0; i < 3; ++i) lo[i] = hi[i] = center[i] + (*offset)[i];
        for (int k = 1; k < part.count; ++k) {
          ++offset;
          for (int i = 0; i < 3; ++i) {
            const double v = center[i] + (*offset)[i];
            lo[i] = std::min(lo[i], v);
            hi[i] = std::max(hi[i], v);
          }
        }
        PlainBox own;
        own.add(lo);
        own.add(hi);
        all.addBox(own);
        break;
      }
      case PlacedPart::kOther: {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, part.id, AcDb::kForRead) != Acad::eOk) break;
        AcDbExtents other;
        // placedExtents adds to an extents, so the box so far is handed over and taken back with
        // the entity included.
        all.into(other);
        placedExtents(entity, xform, other);
        entity->close();
        all = PlainBox(other);
        break;
      }
    }
  }
  all.into(found);
}

// Whether the transform's entries other than its move are those of the identity: a point
// then moves by one sum on each axis (the products by zero add nothing but a zero's sign).
bool onlyMoves(const AcGeMatrix3d& xform) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j)
      if (xform.entry[i][j] != (i == j ? 1.0 : 0.0)) return false;
  // The loop stops before column 3, whose first three entries are the move; this last entry still
  // has to be checked.
  return xform.entry[3][3] == 1.0;
}

// Keeps one entry for each distinct offset, with the centre that matters. Circles of radius 5
// centred at x = 10 and x = 40 share the low offset -5, which keeps 10, and the high offset 5,
// which keeps 40.
void keepExtreme(std::vector<std::pair<double, double>>& kept, double offset, double centre,
                 bool low) {
  for (auto& [o, c] : kept) {
    if (std::memcmp(&o, &offset, sizeof o) != 0) continue;
    c = low ? std::min(c, centre) : std::max(c, centre);
    return;
  }
  kept.emplace_back(offset, centre);
}

// The axes of a plan made for a transform that only moves, when its parts are lines and
// circles of finite values.
void planMoves(const AcGeMatrix3d& xform, BlockPlan& plan) {
  if (!onlyMoves(xform)) return;
  for (const PlacedPart& part : plan.parts) {
    // One part of another kind rules the shortcut out for the whole plan, as its box is not known
    // from points.
    if (part.kind == PlacedPart::kOther) return;
    for (int i = 0; i < 3; ++i) {
      BlockPlan::Axis& axis = plan.axes[i];
      if (!std::isfinite(part.a[i]) ||
          (part.kind == PlacedPart::kEnds && !std::isfinite(part.b[i])))
        return;
      if (part.kind == PlacedPart::kEnds) {
        const double lo = std::min(part.a[i], part.b[i]), hi = std::max(part.a[i], part.b[i]);
        axis.lineLo = axis.lines ? std::min(axis.lineLo, lo) : lo;
        axis.lineHi = axis.lines ? std::max(axis.lineHi, hi) : hi;
        axis.lines = true;
        continue;
      }
      // Only the smallest and largest offset on this axis can reach the edge of the box.
      double lo = plan.offsets[part.first][i], hi = lo;
      for (int k = 1; k < part.count; ++k) {
        lo = std::min(lo, plan.offsets[part.first + k][i]);
        hi = std::max(hi, plan.offsets[part.first + k][i]);
      }
      if (!std::isfinite(lo) || !std::isfinite(hi)) return;
      keepExtreme(axis.circleLo, lo, part.a[i], true);
      keepExtreme(axis.circleHi, hi, part.a[i], false);
    }
  }
  // A plan without parts stays off the shortcut, because measureMoved would have no value to give
  // for its bounds.
  plan.movesOnly = !plan.parts.empty();
}

// The box of a plan that only moves, for a move that keeps every sum from being a negative
// zero (a move of no negative zero); false where it cannot tell (an infinite sum).
bool measureMoved(const BlockPlan& plan, const AcGeMatrix3d& xform, AcDbExtents& found) {
  double lo[3], hi[3];
  for (int i = 0; i < 3; ++i) {
    const double t = xform.entry[i][3];
    // Returning false is no error: the caller then measures the plan part by part.
    if (!std::isfinite(t) || (t == 0 && std::signbit(t))) return false;
    const BlockPlan::Axis& axis = plan.axes[i];
    bool any = axis.lines;
    if (any) {
      lo[i] = axis.lineLo + t;
      hi[i] = axis.lineHi + t;
    }
    for (const auto& [offset, centre] : axis.circleLo) {
      // The move is added to the centre first and the offset second, as measurePlanned does;
      // another order could round differently. With centre 40, move 100 and offset 5 the sums are
      // 140 and 145.
      const double moved = centre + t;
      const double v = moved + offset;
      lo[i] = any ? std::min(lo[i], v) : v;
      any = true;
    }
    // Reset for the upper bound, which so far has only what the lines gave it.
    any = axis.lines;
    for (const auto& [offset, centre] : axis.circleHi) {
      const double moved = centre + t;
      const double v = moved + offset;
      hi[i] = any ? std::max(hi[i], v) : v;
      any = true;
    }
    // Finite values can still overflow when summed, and such a box is left to measurePlanned.
    if (!std::isfinite(lo[i]) || !std::isfinite(hi[i])) return false;
  }
  found.set({lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]});
  return true;
}

// What each shown entity of the block gives under the transform, its move aside: the kinds
// placedExtents rebuilds whose box only moves with the move (lines, circles) as points,
// the others by id.
Acad::ErrorStatus planBlock(AcDbObjectId block, const AcGeMatrix3d& xform, BlockPlan& plan) {
  const bool circles = keepsCircles(xform);
  const Acad::ErrorStatus es = forEachEntity(block, [&](AcDbEntity* entity) {
    if (!shownInReferences(entity)) return Acad::eOk;
    PlacedPart part;
    // The part starts as kOther, so with the id set an entity matched by no case below is opened
    // and measured at each use.
    part.id = entity->objectId();
    const AcRxClass* kind = entity->isA();
    if (kind == AcDbLine::desc()) {
      const auto* line = static_cast<const AcDbLine*>(entity);
      AcGeVector3d n = line->normal();
      n.transformBy(xform);
      // The conditions repeat those of placedExtents. They must stay in step, or planned and
      // direct measuring would give different boxes.
      if (line->thickness() == 0 && std::isfinite(n.length())) {
        part.kind = PlacedPart::kEnds;
        part.a = line->startPoint();
        part.b = line->endPoint();
      }
    } else if (kind == AcDbCircle::desc() && circles) {
      const auto* circle = static_cast<const AcDbCircle*>(entity);
      const double radius = circle->radius() > 0 ? circle->radius() : 1.0;
      const AcGeVector3d normal = circle->normal();
      CurvePiece piece = CurvePiece::circle(
          circle->center(), normal.length() > 1e-12 ? normal.normal() : AcGeVector3d(0, 0, 1),
          radius);
      piece.transformBy(xform);
      // A circle's extreme points lie at fixed offsets from its centre whatever the move, so they
      // are worked out once from the transformed circle.
      const CurvePiece placed = CurvePiece::circle(piece.center, piece.normal, piece.radius);
      double params[CurvePiece::kExtremeParams];
      const int count = placed.extremeParams(params);
      part.kind = PlacedPart::kCircle;
      part.a = circle->center();
      // Taken before the offsets are pushed, so it is the index of the first of them.
      part.first = static_cast<int>(plan.offsets.size());
      part.count = count;
      for (int k = 0; k < count; ++k) plan.offsets.push_back(placed.offsetAt(params[k]));
    }
    plan.parts.push_back(part);
    return Acad::eOk;
  });
  // The per-axis summary needs the complete list of parts, so it is made only after a full walk.
  if (es == Acad::eOk) planMoves(xform, plan);
  return es;
}
}  // namespace

// Only the outermost session on a thread creates the caches; one opened inside it finds them in
// place and keeps m_plans null.
ExtentsSession::ExtentsSession() {
  if (!t_plans) {
    m_plans = std::make_unique<Plans>();
    t_plans = m_plans.get();
  }
}

ExtentsSession::~ExtentsSession() {
  // An inner session owns nothing and leaves the caches to the outer one. As t_plans belongs to a
  // thread, a session must end on the thread it began on.
  if (m_plans) t_plans = nullptr;
}

}  // namespace kvdb

Acad::ErrorStatus AcDbBlockReference::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  // Besides stopping cycles, this keeps a plan from being used again while it is still being
  // filled, since a nested reference to the same block is turned away before the lookup.
  WalkGuard walk(m_block);
  if (!walk.entered) return Acad::eInvalidExtents;
  const AcGeMatrix3d xform = blockTransform();
  AcDbExtents found;
  Acad::ErrorStatus es = Acad::eOk;
  kvdb::BlockPlan* plan = nullptr;
  if (kvdb::t_plans) {
    // try_emplace says whether the key was new. Of three references placed alike, the first only
    // leaves the key and is measured directly, the second makes the plan and uses it, and the
    // third just uses it.
    const auto [at, first] = kvdb::t_plans->byKey.try_emplace(kvdb::planKey(m_block, xform));
    if (!first) plan = &at->second;
  }
  if (plan) {
    if (!plan->made) {
      es = kvdb::planBlock(m_block, xform, *plan);
      if (es != Acad::eOk) return es;
      plan->made = true;
    }
    // The shortcut is tried first, and its refusal falls back to the parts.
    if (!plan->movesOnly || !kvdb::measureMoved(*plan, xform, found))
      kvdb::measurePlanned(*plan, xform, found);
  } else {
    es = forEachEntity(m_block, [&](AcDbEntity* entity) {
      // Each entity measured where it is drawn: a box of the block's box would grow under
      // rotation.
      if (!shownInReferences(entity)) return Acad::eOk;
      placedExtents(entity, xform, found);
      return Acad::eOk;
    });
  }
  if (es != Acad::eOk) return es;
  // A block with nothing to measure still gives the reference a box, made of its insertion point
  // alone.
  if (found.isEmpty()) {
    extents.addPoint(m_position);
    return Acad::eOk;
  }
  extents.addExt(found);
  return Acad::eOk;
}

// Opens one level: a nested reference is copied as an entity and not taken apart. Attribute
// definitions are copied whether constant or not, as shownInReferences is not asked here.
Acad::ErrorStatus AcDbBlockReference::subExplode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  const AcGeMatrix3d xform = blockTransform();
  AcDbVoidPtrArray made;
  const Acad::ErrorStatus es = forEachEntity(m_block, [&](AcDbEntity* entity) {
    AcDbEntity* placed = nullptr;
    const Acad::ErrorStatus copied = entity->getTransformedCopy(xform, placed);
    // Any copy that fails ends the walk, and the copies made so far are deleted below.
    if (copied != Acad::eOk) return copied;
    made.append(placed);
    return Acad::eOk;
  });
  if (es != Acad::eOk) {
    // All or nothing: the caller gets no half of a block.
    for (int i = 0; i < made.length(); ++i) delete static_cast<AcDbEntity*>(made[i]);
    return es;
  }
  // Handed over only when the walk has succeeded; from here the caller owns the copies.
  for (int i = 0; i < made.length(); ++i) entitySet.append(made[i]);
  return Acad::eOk;
}

KVDB_GEOMETRY_BY_PATH(AcDbBlockReference)

Adesk::Boolean AcDbBlockReference::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  WalkGuard walk(m_block);
  // A refused block is reported as drawn, so the rest of the drawing goes on without it.
  if (!walk.entered) return Adesk::kTrue;
  draw->geometry().pushModelTransform(blockTransform());
  // The status is not used: whatever was drawn stays, and the transform pushed above is popped in
  // either case.
  forEachEntity(m_block, [&](AcDbEntity* entity) {
    if (shownInReferences(entity)) draw->geometry().draw(entity);
    return Acad::eOk;
  });
  draw->geometry().popModelTransform();
  // The attributes are placed in world coordinates already.
  for (int i = 0; i < m_attributes.length(); ++i) {
    if (m_attributes[i].isErased()) continue;
    AcDbEntity* attribute = nullptr;
    if (acdbOpenAcDbEntity(attribute, m_attributes[i], AcDb::kForRead) != Acad::eOk) continue;
    draw->geometry().draw(attribute);
    attribute->close();
  }
  return Adesk::kTrue;
}

// The attributes follow the fields in the DWG form, as owned ids (copied with the reference).
Acad::ErrorStatus AcDbBlockReference::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es == Acad::eOk) es = kvdb::dwgOutByTable(kBlockReferenceTable, this, filer);
  // The count goes ahead of the ids so that dwgInFields knows how many to read.
  if (es == Acad::eOk) es = filer->writeInt32(m_attributes.length());
  for (int i = 0; es == Acad::eOk && i < m_attributes.length(); ++i)
    es = filer->writeHardOwnershipId(AcDbHardOwnershipId(m_attributes[i]));
  // Written even when null, so the reader can count on exactly one id after the attributes.
  if (es == Acad::eOk) es = filer->writeHardOwnershipId(AcDbHardOwnershipId(m_seqEnd));
  return es;
}
Acad::ErrorStatus AcDbBlockReference::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es == Acad::eOk) es = kvdb::dwgInByTable(kBlockReferenceTable, this, filer);
  Adesk::Int32 count = 0;
  if (es == Acad::eOk) es = filer->readInt32(&count);
  if (es != Acad::eOk) return es;
  // A negative count would pass silently as an empty list in the loop below.
  if (count < 0) return Acad::eInvalidInput;
  // The ids are gathered aside and stored once the last read has succeeded, so a stream that
  // breaks off leaves the old list in place.
  AcDbObjectIdArray ids;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    AcDbHardOwnershipId id;
    es = filer->readHardOwnershipId(&id);
    if (es != Acad::eOk) return es;
    // Null ids are dropped, so the list may end up shorter than the count.
    if (!id.isNull()) ids.append(id);
  }
  AcDbHardOwnershipId end;
  es = filer->readHardOwnershipId(&end);
  if (es != Acad::eOk) return es;
  m_attributes = ids;
  m_seqEnd = end;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockReference::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  return kBlockReferenceTable.dxfOut(this, filer);
}
Acad::ErrorStatus AcDbBlockReference::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  return kBlockReferenceTable.dxfIn(this, filer);
}
// In DXF its attributes are records of their own: its groups are its table's alone.
[[maybe_unused]] static const bool kBlockReferenceInByTable =
    kvdb::markDxfInByTable(&kBlockReferenceTable);

AcDbMInsertBlock::AcDbMInsertBlock() = default;
AcDbMInsertBlock::AcDbMInsertBlock(const AcGePoint3d& position, AcDbObjectId blockTableRecord,
                                   Adesk::UInt16 columns, Adesk::UInt16 rows, double columnSpacing,
                                   double rowSpacing)
    : AcDbBlockReference(position, blockTableRecord) {
  // The setters' checks apply here as well; a refused value leaves the member at its default.
  setColumns(columns);
  setRows(rows);
  setColumnSpacing(columnSpacing);
  setRowSpacing(rowSpacing);
}

Adesk::UInt16 AcDbMInsertBlock::columns() const {
  assertReadEnabled();
  return m_columns;
}
Acad::ErrorStatus AcDbMInsertBlock::setColumns(Adesk::UInt16 columns) {
  // A grid has at least one column. The upper limit is that of a signed 16-bit integer, the form
  // DXF gives group 70.
  if (columns == 0 || columns > 32767) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_columns = columns;
  return Acad::eOk;
}
Adesk::UInt16 AcDbMInsertBlock::rows() const {
  assertReadEnabled();
  return m_rows;
}
Acad::ErrorStatus AcDbMInsertBlock::setRows(Adesk::UInt16 rows) {
  if (rows == 0 || rows > 32767) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_rows = rows;
  return Acad::eOk;
}
double AcDbMInsertBlock::columnSpacing() const {
  assertReadEnabled();
  return m_columnSpacing;
}
Acad::ErrorStatus AcDbMInsertBlock::setColumnSpacing(double spacing) {
  // Zero and negative spacings are allowed; a negative one runs the grid the other way.
  if (!std::isfinite(spacing)) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_columnSpacing = spacing;
  return Acad::eOk;
}
double AcDbMInsertBlock::rowSpacing() const {
  assertReadEnabled();
  return m_rowSpacing;
}
Acad::ErrorStatus AcDbMInsertBlock::setRowSpacing(double spacing) {
  if (!std::isfinite(spacing)) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_rowSpacing = spacing;
  return Acad::eOk;
}

// The grid turns with the reference but is not scaled by its factors. With normal +Z, rotation 90
// degrees, column spacing 10 and row spacing 5, column 2 of row 1 lies at (0,20,0) + (-5,0,0) =
// (-5,20,0).
AcGeVector3d AcDbMInsertBlock::cellOffset(int column, int row) const {
  const AcGeVector3d n = normal();
  const AcGeVector3d ex = kvdb::ecsX(n), ey = kvdb::ecsY(n);
  const double c = std::cos(rotation()), s = std::sin(rotation());
  const AcGeVector3d along = ex * c + ey * s, across = ey * c - ex * s;
  return along * (column * m_columnSpacing) + across * (row * m_rowSpacing);
}

Acad::ErrorStatus AcDbMInsertBlock::subGetGeomExtents(AcDbExtents& extents) const {
  AcDbExtents one;
  const Acad::ErrorStatus es = AcDbBlockReference::subGetGeomExtents(one);
  if (es != Acad::eOk) return es;
  // The cells are moved copies: the corner cells bound them all.
  AcDbExtents all;
  // With a single column or row both ends are cell 0, which is then added twice without effect on
  // the box.
  for (int column : {0, m_columns - 1})
    for (int row : {0, m_rows - 1}) {
      AcDbExtents cell = one;
      cell.transformBy(AcGeMatrix3d::translation(cellOffset(column, row)));
      all.addExt(cell);
    }
  extents = all;
  return Acad::eOk;
}

Adesk::Boolean AcDbMInsertBlock::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  for (int row = 0; row < m_rows; ++row)
    for (int column = 0; column < m_columns; ++column) {
      draw->geometry().pushModelTransform(AcGeMatrix3d::translation(cellOffset(column, row)));
      // The base pushes its block transform inside the cell's, so the cell offset applies last, in
      // world directions, and to the attributes too. Its WalkGuard ends with each call, which lets
      // the next cell enter the block again.
      AcDbBlockReference::subWorldDraw(draw);
      draw->geometry().popModelTransform();
    }
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbMInsertBlock::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  // The reference's whole record comes first and the grid's four values follow; dwgInFields
  // depends on this order.
  Acad::ErrorStatus es = AcDbBlockReference::dwgOutFields(filer);
  if (es == Acad::eOk) es = filer->writeUInt16(m_columns);
  if (es == Acad::eOk) es = filer->writeUInt16(m_rows);
  if (es == Acad::eOk) es = filer->writeDouble(m_columnSpacing);
  if (es == Acad::eOk) es = filer->writeDouble(m_rowSpacing);
  return es;
}
Acad::ErrorStatus AcDbMInsertBlock::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbBlockReference::dwgInFields(filer);
  // Read into locals and stored through the setters, so that the ranges are checked for stored
  // data too.
  Adesk::UInt16 columns = 0, rows = 0;
  double columnSpacing = 0, rowSpacing = 0;
  if (es == Acad::eOk) es = filer->readUInt16(&columns);
  if (es == Acad::eOk) es = filer->readUInt16(&rows);
  if (es == Acad::eOk) es = filer->readDouble(&columnSpacing);
  if (es == Acad::eOk) es = filer->readDouble(&rowSpacing);
  if (es != Acad::eOk) return es;
  // The setters run in order and stop at the first value refused; by then the reference's own part
  // has already been read in.
  if (setColumns(columns) != Acad::eOk || setRows(rows) != Acad::eOk ||
      setColumnSpacing(columnSpacing) != Acad::eOk || setRowSpacing(rowSpacing) != Acad::eOk)
    return Acad::eInvalidInput;
  return Acad::eOk;
}
// The DXF record has the reference's groups under a marker of its own.
Acad::ErrorStatus AcDbMInsertBlock::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  // Starts from AcDbEntity because kMInsertTable already lists the reference's groups; calling
  // AcDbBlockReference would write them twice.
  const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  return kMInsertTable.dxfOut(this, filer);
}
Acad::ErrorStatus AcDbMInsertBlock::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  // Reads through the same table, whose entries for the counts and spacings call the setters, so a
  // bad grid fails the read.
  return kMInsertTable.dxfIn(this, filer);
}
