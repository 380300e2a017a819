/*
 * Builds a sample drawing in a database and tallies what a database holds. It also defines a
 * custom entity that stores itself through both DXF and DWG filers. Building registers the classes
 * first, then adds layers and an application name, and then the entities, blocks and dictionaries
 * that refer to them. The id of the line entity is the shared thread: it later receives extended
 * data and an extension dictionary, and the custom entity points at it. The tally walks every
 * block table record it can open and groups entities by name.
 */
#include "DxfSample.h"

#include <cmath>
#include <memory>

#include "EntityTestSupport.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbProxy.h"
#include "db/AcDbSymbolTable.h"
#include "db/StandardEntities.h"
#include "gi/AcGi.h"

ACRX_DXF_DEFINE_MEMBERS(KvDxfTestEntity, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        KV_DXFTESTENTITY, KvDbTests)

namespace {
// Written with each DXF record and also the highest value dxfInFields accepts, so raising it
// changes both sides.
constexpr Adesk::Int16 kVersion = 1;
}

// The base class data goes first, then the subclass marker that dxfInFields looks for. Numbers {7,
// -9} come out as a count of 2 followed by two 91 groups.
Acad::ErrorStatus KvDxfTestEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const auto es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(AcDb::kDxfSubclass, L"KvDxfTestEntity");
  filer->writeInt16(AcDb::kDxfInt16, kVersion);
  filer->writePoint3d(AcDb::kDxfXCoord, m_point);
  filer->writeString(AcDb::kDxfText, m_text);
  // The DXF reader lets this count fall into its default branch and rebuilds the array from the 91
  // groups alone.
  filer->writeInt32(AcDb::kDxfInt32, m_numbers.length());
  for (int i = 0; i < m_numbers.length(); ++i)
    filer->writeInt32(static_cast<AcDb::DxfCode>(91), m_numbers[i]);
  filer->writeObjectId(AcDb::kDxfSoftPointerId, m_other);
  return filer->filerStatus();
}

Acad::ErrorStatus KvDxfTestEntity::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const auto es = AcDbEntity::dxfInFields(filer); es != Acad::eOk) return es;
  // The base class read must have finished by now, leaving the filer at this class's marker;
  // otherwise the following groups can't be attributed to this class.
  if (!filer->atSubclassData(L"KvDxfTestEntity")) {
    filer->setError(Acad::eBadDxfSequence, L"\nKvDxfTestEntity: subclass marker missing.");
    return Acad::eBadDxfSequence;
  }
  // Items are appended below, so an object that already held numbers would keep the old ones in
  // front without this reset.
  m_numbers.setLogicalLength(0);
  resbuf item;
  while (!filer->atEndOfObject() && filer->readItem(&item) == Acad::eOk) {
    switch (item.restype) {
      case AcDb::kDxfInt16:
        // A record with version 2 or above is handed back to be kept as a proxy instead of being
        // read partly.
        if (item.resval.rint > kVersion) return Acad::eMakeMeProxy;
        break;
      case AcDb::kDxfXCoord:
        m_point.set(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
        break;
      case AcDb::kDxfText:
        m_text = item.resval.rstring;
        break;
      case 91:
        m_numbers.append(item.resval.rlong);
        break;
      case AcDb::kDxfSoftPointerId:
        // The result buffer carries the reference as an old-style id, which has to be converted to
        // an object id.
        m_other.setFromOldId(item.resval.rlname[0]);
        break;
      default:
        break;
    }
  }
  return filer->filerStatus();
}

// Unlike DXF, these values carry no group codes, so dwgInFields must read the same types in the
// same order, and the count is what tells it where the array ends.
Acad::ErrorStatus KvDxfTestEntity::dwgOutFields(AcDbDwgFiler* f) const {
  AcDbEntity::dwgOutFields(f);
  f->writePoint3d(m_point);
  f->writeString(m_text);
  f->writeInt32(m_numbers.length());
  for (int i = 0; i < m_numbers.length(); ++i) f->writeInt32(m_numbers[i]);
  f->writeSoftPointerId(m_other);
  return f->filerStatus();
}

Acad::ErrorStatus KvDxfTestEntity::dwgInFields(AcDbDwgFiler* f) {
  if (const auto es = AcDbEntity::dwgInFields(f); es != Acad::eOk) return es;
  f->readPoint3d(&m_point);
  f->readString(m_text);
  Adesk::Int32 n = 0;
  f->readInt32(&n);
  m_numbers.setLogicalLength(0);
  // Testing the filer status on each pass stops a damaged, huge count from appending zeros long
  // after the data has run out.
  for (int i = 0; i < n && f->filerStatus() == Acad::eOk; ++i) {
    Adesk::Int32 v = 0;
    f->readInt32(&v);
    m_numbers.append(v);
  }
  f->readSoftPointerId(&m_other);
  return f->filerStatus();
}

Adesk::Boolean KvDxfTestEntity::subWorldDraw(AcGiWorldDraw* draw) {
  const AcGePoint3d pts[2] = {m_point, m_point + AcGeVector3d(10, 0, 0)};
  draw->geometry().polyline(2, pts);
  draw->geometry().circle(m_point, 2.0, AcGeVector3d::kZAxis);
  // True says the drawing is complete, so no separate per-viewport drawing is requested.
  return Adesk::kTrue;
}

namespace dxfsample {

namespace {

// Closes the entity as well as the block, so callers must not touch their pointer afterwards and
// reopen through the returned id instead. The block must not be open when this is called, because
// it is opened for write here.
AcDbObjectId appendTo(AcDbObjectId blockId, AcDbEntity* entity) {
  AcDbBlockTableRecord* block = nullptr;
  acdbOpenObject(block, blockId, AcDb::kForWrite);
  AcDbObjectId id;
  block->appendAcDbEntity(id, entity);
  block->close();
  entity->close();
  return id;
}

AcDbObjectId addLayer(AcDbDatabase* db, const ACHAR* name, int color) {
  AcDbLayerTable* table = nullptr;
  db->getLayerTable(table, AcDb::kForWrite);
  auto* rec = new AcDbLayerTableRecord;
  rec->setName(name);
  AcCmColor c;
  c.setColorIndex(static_cast<Adesk::UInt16>(color));
  rec->setColor(c);
  rec->setLinetypeObjectId(kvdb::findRecord(db->linetypeTableId(), L"Continuous"));
  AcDbObjectId id;
  table->add(id, rec);
  rec->close();
  table->close();
  return id;
}

}  // namespace

// Base classes are registered before the custom entity derived from them, and the hierarchy is
// rebuilt last so that it includes the new class.
void init() {
  kvdb::initStandardEntities();
  KvDxfTestEntity::rxInit();
  acrxBuildClassHierarchy();
}

void build(AcDbDatabase* db) {
  init();
  addLayer(db, L"KV_PERFIL", 3);
  addLayer(db, L"KV_COTA", 1);
  kvdb::registerApp(db, L"KV_BARRA");

  AcDbObjectId lineId;
  for (const EntitySample& sample : entitySamples()) {
    AcDbEntity* e = sample.make();
    e->setLayer(L"KV_PERFIL");
    // The viewport sample goes to paper space; all other samples go to model space.
    const bool paper = std::string(sample.kind) == "viewport";
    const AcDbObjectId id = appendTo(paper ? db->paperSpaceId() : db->modelSpaceId(), e);
    if (std::string(sample.kind) == "line") lineId = id;
  }
  {
    AcDbEntity* line = nullptr;
    acdbOpenAcDbEntity(line, lineId, AcDb::kForWrite);
    ads_point p = {1.0, 2.0, 3.0};
    // The application name leads the list, the 1002 braces must pair up, and the final 0 ends the
    // arguments. 70000 exceeds the 16-bit limit of 32767, hence 1071 rather than 1070.
    resbuf* xd = acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 3, 1040, 12.5, 1071, 70000,
                               1000, L"perfil \u00e7\u00e3o", 1010, p, 1002, L"}", 0);
    line->setXData(xd);
    // The entity keeps its own copy of the data, so the list is still ours to release.
    acutRelRb(xd);
    line->close();
  }

  // Vertex polylines.
  {
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(0, 20, 0));
    pts.append(AcGePoint3d(10, 25, 0));
    pts.append(AcGePoint3d(20, 20, 0));
    AcGeDoubleArray bulges;
    // One bulge per vertex, each the tangent of a quarter of the arc's angle: 0.25 bends the first
    // segment through about 56 degrees, and 0 keeps a segment straight.
    for (double b : {0.25, 0.0, 0.0}) bulges.append(b);
    appendTo(db->modelSpaceId(),
             new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 1.5, Adesk::kFalse, 0.1, 0.2, &bulges));
    AcGePoint3dArray pts3;
    pts3.append(AcGePoint3d(0, 0, 0));
    pts3.append(AcGePoint3d(5, 5, 5));
    pts3.append(AcGePoint3d(10, 0, 10));
    appendTo(db->modelSpaceId(), new AcDb3dPolyline(AcDb::k3dSimplePoly, pts3, Adesk::kTrue));
  }

  // A block with an attribute definition, and a reference to it with its attribute.
  AcDbObjectId blockId;
  {
    AcDbBlockTable* table = nullptr;
    db->getBlockTable(table, AcDb::kForWrite);
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"KV_BLOCO");
    // The origin is the block point that lands on a reference's position. With the reference below
    // at (50, 50), scale 2 and rotation 0.5 radians, block point (1, 1) falls on (50, 50) and (0,
    // 0) on about (49.2, 47.3).
    block->setOrigin(AcGePoint3d(1, 1, 0));
    table->add(blockId, block);
    block->close();
    table->close();
    appendTo(blockId, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
    appendTo(blockId, new AcDbCircle(AcGePoint3d(2, 2, 0), AcGeVector3d::kZAxis, 1.0));
    auto* definition =
        new AcDbAttributeDefinition(AcGePoint3d(0, -2, 0), L"P1", L"POS", L"Posi\u00e7\u00e3o");
    definition->setHeight(2.5);
    appendTo(blockId, definition);
    auto* ref = new AcDbBlockReference(AcGePoint3d(50, 50, 0), blockId);
    ref->setRotation(0.5);
    ref->setScaleFactors(AcGeScale3d(2, 2, 2));
    const AcDbObjectId refId = appendTo(db->modelSpaceId(), ref);
    // appendTo closed the reference, so it is reopened for write to take its attribute.
    AcDbBlockReference* open = nullptr;
    acdbOpenObject(open, refId, AcDb::kForWrite);
    auto* attribute = new AcDbAttribute(AcGePoint3d(50, 46, 0), L"P7", L"POS");
    attribute->setHeight(2.5);
    open->appendAttribute(attribute);
    attribute->close();
    open->close();
  }

  // A dictionary in the named object dictionary, and an extension dictionary.
  {
    AcDbDictionary* nod = nullptr;
    db->getNamedObjectsDictionary(nod, AcDb::kForWrite);
    auto* dict = new AcDbDictionary;
    AcDbObjectId dictId;
    nod->setAt(L"KV__DICT", dict, dictId);
    auto* inner = new AcDbDictionary;
    AcDbObjectId innerId;
    dict->setAt(L"KV__ENTITYREATOR", inner, innerId);
    inner->close();
    dict->close();
    nod->close();
    AcDbEntity* line = nullptr;
    acdbOpenAcDbEntity(line, lineId, AcDb::kForWrite);
    line->createExtensionDictionary();
    line->close();
  }

  // The custom entity, referring to the line.
  {
    auto* custom = new KvDxfTestEntity;
    custom->m_point.set(30, 40, 0);
    custom->m_text = L"Chapa \u00e7\u00e3o \u20ac";
    custom->m_numbers.append(7);
    custom->m_numbers.append(-9);
    // A soft pointer: it refers to the line without owning it.
    custom->m_other = lineId;
    custom->setLayer(L"KV_COTA");
    appendTo(db->modelSpaceId(), custom);
  }
}

// Returns an empty map if the block table can't be opened; records or entities that fail to open
// are skipped.
std::map<std::wstring, int> entityCounts(AcDbDatabase* db) {
  std::map<std::wstring, int> counts;
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return counts;
  const AcDbObjectIdArray records = table->recordIds();
  table->close();
  for (int i = 0; i < records.length(); ++i) {
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, records[i], AcDb::kForRead) != Acad::eOk) continue;
    const AcDbObjectIdArray ids = block->entityIds();
    // A dimension's graphics block is the dimension drawn, not entities of their own.
    const bool dimensionDrawn =
        block->isAnonymous() && (block->name()[1] == L'D' || block->name()[1] == L'd');
    block->close();
    // Anonymous block names start with an asterisk, so the second character gives the kind: *D3 is
    // skipped, while *U3 is counted.
    if (dimensionDrawn) continue;
    for (int k = 0; k < ids.length(); ++k) {
      AcDbEntity* e = nullptr;
      if (acdbOpenAcDbEntity(e, ids[k], AcDb::kForRead) != Acad::eOk) continue;
      const ACHAR* name = e->isA()->dxfName();
      // A proxy stands in for an entity whose class isn't loaded, so it is counted under the class
      // it came from.
      if (const auto* p = AcDbProxyEntity::cast(e)) name = p->originalClassName();
      // Classes without a DXF name are counted under their runtime class name.
      ++counts[name ? name : e->isA()->name()];
      e->close();
    }
  }
  return counts;
}

}  // namespace dxfsample
