// Drawing a database through the recorder, and the database as the resolver of pictures.
#include "giscene/GiScene.h"

#include <cmath>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/DrawnBoxes.h"
#include "gi/AcGiTextStyle.h"
#include "gi/GiGeometry.h"
#include "gi/GiHighlight.h"
#include "gi/GiRecorder.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

namespace kvgi {

namespace {

// Appends points and bulges in step, so that bulges[i] belongs to the segment leaving points[i].
// When a vertex cannot be read it returns false and leaves `out` partly filled.
bool readPline(const AcDbPolyline& pline, PlineVertices& out) {
  const unsigned n = pline.numVerts();
  for (unsigned i = 0; i < n; ++i) {
    AcGePoint3d p;
    // Zero is a straight segment; a bulge is the tangent of a quarter of the arc's angle, so 1 is
    // a half circle.
    double bulge = 0.0;
    if (pline.getPointAt(i, p) != Acad::eOk) return false;
    pline.getBulgeAt(i, bulge);
    out.points.push_back(p);
    out.bulges.push_back(bulge);
  }
  out.closed = pline.isClosed();
  out.normal = pline.normal();
  return true;
}

// The graphics library learns to read polylines when this library loads.
const bool plineReaderInstalled = (setPlineReader(&readPline), true);

// Looks up a record's id by name and leaves the table closed again. A table that does not open
// gives the null id.
AcDbObjectId recordId(AcDbDatabase* db, AcDbObjectId tableId, const ACHAR* name) {
  AcDbObjectId id;
  AcDbSymbolTable* table = nullptr;
  if (acdbOpenObject(table, tableId, AcDb::kForRead) == Acad::eOk) {
    table->getAt(name, id);
    table->close();
  }
  return id;
}

// Has to run before anything is drawn: it tells the recorder its database and the ids of layer 0,
// ByLayer and ByBlock. An entity outside any database brings a null one, and then the special ids
// are not set.
void prepare(Recorder& recorder, AcDbDatabase* db) {
  recorder.setDatabase(db);
  if (!db) return;
  recorder.setSpecialIds(recordId(db, db->layerTableId(), L"0"),
                         recordId(db, db->linetypeTableId(), L"ByLayer"),
                         recordId(db, db->linetypeTableId(), L"ByBlock"));
}

// Returns how much was recorded. An invisible entity gives 0 at once and is not exploded either.
size_t drawEntity(Recorder& recorder, const AcDbEntity* entity) {
  if (!entity || entity->visibility() == AcDb::kInvisible) return 0;
  AcDbEntity* drawn = const_cast<AcDbEntity*>(entity);
  size_t count = recorder.drawObject(drawn);
  if (count > 0) return count;
  // Nothing of its own: the pieces it explodes into stand for it.
  AcDbVoidPtrArray pieces;
  // The pieces are new objects that belong to this function from here on, so the loop deletes each
  // of them, the invisible ones included.
  if (entity->explode(pieces) != Acad::eOk) return 0;
  for (int i = 0; i < pieces.length(); ++i) {
    auto* piece = static_cast<AcDbEntity*>(pieces[i]);
    if (!piece) continue;
    // Recorded under the id of the entity itself, so a pick on a piece answers an entity that
    // exists in the database and not the temporary piece.
    if (piece->visibility() != AcDb::kInvisible)
      count += recorder.drawObject(piece, entity->objectId());
    delete piece;
  }
  return count;
}

// Draws the entities of a block table record (model space when null) in their order, each
// followed by a call of `done`.
Acad::ErrorStatus blockEntities(AcDbDatabase* database, const AcDbObjectId& blockId,
                                AcDbObjectIdArray& ids) {
  if (!database) return Acad::eNullObjectId;
  // A null block id stands for model space. The database was checked first because it is asked for
  // that id here.
  const AcDbObjectId id = blockId.isNull() ? database->modelSpaceId() : blockId;
  AcDbBlockTableRecord* block = nullptr;
  if (const Acad::ErrorStatus es = acdbOpenObject(block, id, AcDb::kForRead); es != Acad::eOk)
    return es;
  // The ids are copied out so that the block can be closed before its entities are opened.
  ids = block->entityIds();
  block->close();
  return Acad::eOk;
}

// Opens one entity at a time and closes it before `done` runs, so `done` works on the record
// alone. The status tells only whether the block could be listed; a single entity that does not
// open is passed over without a call of `done`.
template <class Done>
Acad::ErrorStatus drawBlock(AcDbDatabase* database, const AcDbObjectId& blockId, Recorder& recorder,
                            Done done) {
  AcDbObjectIdArray ids;
  if (const Acad::ErrorStatus es = blockEntities(database, blockId, ids); es != Acad::eOk)
    return es;
  prepare(recorder, database);
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, ids[i], AcDb::kForRead) != Acad::eOk)
      continue;  // erased or held
    // The count is not looked at: `done` also runs after an entity that drew nothing and has to
    // cope with an empty record.
    drawEntity(recorder, entity);
    entity->close();
    done();
  }
  return Acad::eOk;
}

// A picture painted as the entities are drawn, each recorded alone and then let go: a large
// drawing is never held whole. A fitted picture draws them twice, for the extents first.
Acad::ErrorStatus blockPicture(AcDbDatabase* database, PictureFormat format,
                               const PictureOptions& options, const AcDbObjectId& blockId,
                               std::string& bytes) {
  if (!database) return Acad::eNullObjectId;
  // One resolver serves both passes, so each layer and linetype is read once per picture.
  const DatabaseResolver resolver(database);
  Record record;
  Recorder recorder(record);
  Extents3d shown;
  // The scale must be known before the first stroke, so a fitted picture needs a pass that only
  // gathers the extents of what is shown. Clearing the record after each entity keeps memory down
  // to one entity in this pass as well.
  if (options.fitExtents) {
    const Acad::ErrorStatus es = drawBlock(database, blockId, recorder, [&] {
      addShownExtents(record, resolver, shown);
      record.clear();
    });
    if (es != Acad::eOk) return es;
  }
  PictureWriter writer(format, options, &resolver, shown);
  if (!writer.ok()) {
    // A block that does not open says so before a bad size or window.
    AcDbObjectIdArray ids;
    // Matters for a picture that is not fitted, whose block has not been opened so far; a fitted
    // one would have returned after its first pass.
    const Acad::ErrorStatus es = blockEntities(database, blockId, ids);
    return es != Acad::eOk ? es : Acad::eInvalidInput;
  }
  const Acad::ErrorStatus es = drawBlock(database, blockId, recorder, [&] {
    writer.paint(record);
    // Without this the next call would paint the earlier entities again, and the record would grow
    // to the whole drawing.
    record.clear();
  });
  // Returns before the writer finishes, so `bytes` keeps what the caller had in it.
  if (es != Acad::eOk) return es;
  bytes = writer.finish();
  return bytes.empty() ? Acad::eInvalidInput : Acad::eOk;
}

}  // namespace

// The empty `done` lets the primitives pile up in the record, where blockPicture clears them after
// each entity.
Acad::ErrorStatus recordBlock(AcDbDatabase* database, Record& record, const AcDbObjectId& blockId) {
  Recorder recorder(record);
  return drawBlock(database, blockId, recorder, [] {});
}

// Like recordBlock, but leaves out entities whose kept box lies beyond `reach` of the point. Boxes
// are made on demand: an entity without one is drawn once, and its box is kept for later calls.
// What remains is only a coarse choice, and pickAt still decides what is hit.
Acad::ErrorStatus recordBlockNear(AcDbDatabase* database, Record& record, const AcGePoint2d& point,
                                  double reach, const AcDbObjectId& blockId) {
  AcDbObjectIdArray ids;
  if (const Acad::ErrorStatus es = blockEntities(database, blockId, ids); es != Acad::eOk)
    return es;
  Recorder recorder(record);
  prepare(recorder, database);
  // Room for the rounding of a distance measured far from the origin.
  reach += 1e-9 * (1.0 + reach + std::fabs(point.x) + std::fabs(point.y));
  for (int i = 0; i < ids.length(); ++i) {
    kvdb::DrawnBox box;
    const bool known = kvdb::drawnBox(ids[i], box);
    // The saving lies here: a far entity is neither opened nor drawn.
    if (known && !box.near(point.x, point.y, reach)) continue;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, ids[i], AcDb::kForRead) != Acad::eOk)
      continue;  // erased or held
    // Marks where this entity's primitives begin, so that they can be measured and dropped without
    // touching earlier ones.
    const size_t first = record.primitives.size();
    drawEntity(recorder, entity);
    entity->close();
    if (known) continue;
    for (size_t k = first; k < record.primitives.size(); ++k) {
      const Primitive& p = record.primitives[k];
      // Infinite lines and rays have no finite box, so the flag has to say it for them.
      if (p.kind == PrimitiveKind::kXline || p.kind == PrimitiveKind::kRay) box.unbounded = true;
      const Extents3d e = extentsOf(p);
      if (e.empty) continue;
      box.add(e.min.x, e.min.y);
      box.add(e.max.x, e.max.y);
    }
    // Kept before the distance test, so that a far entity is also spared its drawing next time.
    kvdb::keepDrawnBox(ids[i], box);
    // Drops just what this entity added: with 12 primitives before it and 3 of its own, the record
    // goes back to 12.
    if (!box.near(point.x, point.y, reach)) record.primitives.resize(first);
  }
  return Acad::eOk;
}

size_t recordEntity(const AcDbEntity* entity, Record& record) {
  if (!entity) return 0;
  Recorder recorder(record);
  // The database may be null, as for an entity that was never appended; prepare copes with that.
  prepare(recorder, entity->database());
  return drawEntity(recorder, entity);
}

// Unites the boxes of everything the entity draws with the extents it declares. No resolver is
// asked, so an entity on a hidden layer still has extents; one that yields no box at all gives
// eInvalidExtents.
Acad::ErrorStatus drawnExtents(const AcDbEntity* entity, AcDbExtents& extents) {
  if (!entity) return Acad::eInvalidInput;
  Record record;
  recordEntity(entity, record);
  Extents3d e;
  for (const Primitive& p : record.primitives) e.add(extentsOf(p));
  for (const auto& [owner, declared] : record.declaredExtents) e.add(declared);
  if (e.empty) return Acad::eInvalidExtents;
  return extents.set(e.min, e.max);
}

// ---- resolver --------------------------------------------------------------------------

DatabaseResolver::DatabaseResolver(AcDbDatabase* database) : m_database(database) {
  // Without a database both ids stay null.
  if (database) {
    m_byLayer = recordId(database, database->linetypeTableId(), L"ByLayer");
    m_byBlock = recordId(database, database->linetypeTableId(), L"ByBlock");
  }
}

// Reads a layer on first use and answers from memory afterwards. A resolver therefore does not see
// later changes of a layer, and a new one is needed after an edit.
const DatabaseResolver::Layer& DatabaseResolver::layer(const AcDbObjectId& id) const {
  // Neighbouring primitives often share a layer, and this spares them the map lookup.
  if (m_last && id.stub() == m_lastId) return *m_last;
  auto [it, fresh] = m_layers.try_emplace(id.stub());
  m_lastId = id.stub();
  // This pointer outlives later insertions, so m_layers has to be a container that leaves its
  // elements in place when it grows.
  m_last = &it->second;
  if (!fresh) return it->second;
  Layer& l = it->second;
  // Stands for a null id or a layer that does not open.
  l.color.setColorIndex(7);
  AcDbLayerTableRecord* rec = nullptr;
  if (!id.isNull() && acdbOpenObject(rec, id, AcDb::kForRead) == Acad::eOk) {
    l.frozen = rec->isFrozen();
    // Frozen implies not visible, but the flag is also kept apart: freezing a reference's layer
    // hides all its contents, while turning it off hides only what lies on that layer.
    l.visible = !rec->isOff() && !l.frozen;
    const AcCmColor c = rec->color();
    if (c.isByColor())
      l.color.setRGB(c.red(), c.green(), c.blue());
    else
      l.color.setColorIndex(static_cast<Adesk::Int16>(c.colorIndex()));
    l.linetype = rec->linetypeObjectId();
    rec->close();
  }
  return l;
}

bool DatabaseResolver::isLayerVisible(const AcDbObjectId& id) const { return layer(id).visible; }
bool DatabaseResolver::isLayerFrozen(const AcDbObjectId& id) const { return layer(id).frozen; }

AcCmEntityColor DatabaseResolver::layerColor(const AcDbObjectId& id) const {
  return layer(id).color;
}

// Gives the pattern in drawing units, positive for a dash, negative for a gap and 0 for a dot. An
// empty list means a continuous line.
std::vector<double> DatabaseResolver::dashes(const AcDbObjectId& linetype,
                                             const AcDbObjectId& layerId) const {
  AcDbObjectId id = linetype;
  // A null linetype counts as ByLayer and is replaced by that of the layer.
  if (id.isNull() || id == m_byLayer) id = layer(layerId).linetype;
  // If the replacement gives no real linetype either, the line is drawn continuous.
  if (id.isNull() || id == m_byBlock || id == m_byLayer) return {};
  // The entry is made before the record is opened, so a linetype that does not open is remembered
  // as continuous and not tried again.
  auto [it, fresh] = m_linetypes.try_emplace(id);
  if (fresh) {
    AcDbLinetypeTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) == Acad::eOk) {
      for (int i = 0; i < rec->numDashes(); ++i) it->second.push_back(rec->dashLengthAt(i));
      rec->close();
    }
  }
  return it->second;
}

double DatabaseResolver::linetypeScale() const { return m_database ? m_database->ltscale() : 1.0; }

// Works in the xy plane and ignores the point's z. The entity and marker come from the same first
// hit and are written only when there is one; a null database or a block that does not open
// answers false.
bool pickEntity(AcDbDatabase* database, const AcGePoint3d& point, double aperture,
                AcDbObjectId& entity, Adesk::GsMarker& marker, const AcDbObjectId& blockId) {
  Record record;
  if (recordBlockNear(database, record, AcGePoint2d(point.x, point.y), aperture, blockId) !=
      Acad::eOk)
    return false;
  const DatabaseResolver resolver(database);
  const std::vector<PickHit> hits =
      pickAt(record, AcGePoint2d(point.x, point.y), aperture, &resolver);
  if (hits.empty()) return false;
  entity = hits.front().owner;
  marker = hits.front().marker;
  return true;
}

// Records the whole block, since the kept boxes serve only the search around a point. A block that
// does not open gives the same empty list as a window with nothing in it.
std::vector<AcDbObjectId> selectEntities(AcDbDatabase* database, const AcGePoint3d& corner1,
                                         const AcGePoint3d& corner2, bool crossing,
                                         const AcDbObjectId& blockId) {
  Record record;
  if (recordBlock(database, record, blockId) != Acad::eOk) return {};
  const DatabaseResolver resolver(database);
  return selectWindow(record, AcGePoint2d(corner1.x, corner1.y), AcGePoint2d(corner2.x, corner2.y),
                      crossing, &resolver);
}

Acad::ErrorStatus highlightPath(const AcDbFullSubentPath& path, bool on) {
  const AcDbObjectIdArray& ids = path.objectIds();
  if (ids.isEmpty()) return Acad::eInvalidInput;
  // The highlight is held on the outermost entity of the path, while the markers are asked of the
  // innermost one below.
  const AcDbObjectId top = ids.first();
  // A path without a sub-entity means the whole entity: marker 0 switches it on, and switching off
  // clears everything held on it.
  if (path.subentId().type() == AcDb::kNullSubentType) {
    if (on)
      setHighlight(top, 0, true);
    else
      clearHighlight(top);
    return Acad::eOk;
  }
  AcDbEntity* entity = nullptr;
  if (const Acad::ErrorStatus es = acdbOpenAcDbEntity(entity, ids.last(), AcDb::kForRead);
      es != Acad::eOk)
    return es;
  AcArray<Adesk::GsMarker> markers;
  if (entity->getGsMarkersAtSubentPath(path, markers) != Acad::eOk || markers.isEmpty()) {
    // Whatever a failed call left in the array is dropped, and the sub-entity's index serves as
    // the marker: edge 2 highlights marker 2.
    markers.setLogicalLength(0);
    markers.append(path.subentId().index());
  }
  entity->close();
  for (int i = 0; i < markers.length(); ++i) setHighlight(top, markers[i], on);
  return Acad::eOk;
}

// Folds every error into an empty string; writeDatabasePicture reports the status instead.
std::string databasePictureBytes(AcDbDatabase* database, PictureFormat format,
                                 const PictureOptions& options, const AcDbObjectId& blockId) {
  std::string bytes;
  return blockPicture(database, format, options, blockId, bytes) == Acad::eOk ? bytes
                                                                              : std::string();
}

Acad::ErrorStatus writeDatabasePicture(AcDbDatabase* database, const std::wstring& path,
                                       const PictureOptions& options, const AcDbObjectId& blockId) {
  PictureFormat format;
  // An unknown extension is refused before anything is drawn.
  if (!formatFromPath(path, format)) return Acad::eInvalidInput;
  std::string bytes;
  if (const Acad::ErrorStatus es = blockPicture(database, format, options, blockId, bytes);
      es != Acad::eOk)
    return es;
  // Reached only with the complete picture in memory, so a failed drawing leaves an existing file
  // as it was.
  return kvwin::writeFileAtomic(kvwin::hostPath(path), bytes) ? Acad::eOk : Acad::eFileAccessErr;
}

}  // namespace kvgi

// ---- text style records ----------------------------------------------------------------

namespace {

// Looks the name up in the working database. With `add` a missing style is created with default
// values, which the caller then fills in.
Acad::ErrorStatus styleIdByName(const ACHAR* name, AcDbObjectId& id, bool add) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return Acad::eNoDatabase;
  if (!name || !*name) return Acad::eInvalidInput;
  AcDbTextStyleTable* table = nullptr;
  if (const auto es = db->getTextStyleTable(table, add ? AcDb::kForWrite : AcDb::kForRead);
      es != Acad::eOk)
    return es;
  Acad::ErrorStatus es = table->getAt(name, id);
  if (es != Acad::eOk && add) {
    auto* rec = new AcDbTextStyleTableRecord;
    es = rec->setName(name);
    // Once added, the record belongs to the table and is closed; before that it is still a plain
    // object and has to be deleted.
    if (es == Acad::eOk) es = table->add(id, rec);
    if (es == Acad::eOk)
      rec->close();
    else
      delete rec;
  }
  table->close();
  // A plain lookup reports any failure as eKeyNotFound, while `add` passes on the error that
  // stopped it.
  return es == Acad::eOk ? es : (add ? es : Acad::eKeyNotFound);
}

}  // namespace

Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const AcDbObjectId& styleId) {
  AcDbTextStyleTableRecord* rec = nullptr;
  if (const auto es = acdbOpenObject(rec, styleId, AcDb::kForRead); es != Acad::eOk) return es;
  const ACHAR* text = nullptr;
  rec->fileName(text);
  style.setFileName(text);
  // Reset so that the font's file name cannot pass for the big font's.
  text = nullptr;
  rec->bigFontFileName(text);
  style.setBigFontFileName(text);
  // A size of 0 means the style fixes no height, and the last one used stands in: 0 with a prior
  // size of 2.5 gives 2.5.
  style.setTextSize(rec->textSize() > 0 ? rec->textSize() : rec->priorSize());
  style.setXScale(rec->xScale());
  style.setObliquingAngle(rec->obliquingAngle());
  // Bit 2 is backward and bit 4 upside down, so 6 is both; toAcDbTextStyle packs them the same
  // way.
  style.setBackward((rec->textGenerationFlags() & 2) != 0);
  style.setUpsideDown((rec->textGenerationFlags() & 4) != 0);
  style.setVertical(rec->isVertical());
  style.setStyleName(rec->name());
  rec->close();
  return Acad::eOk;
}

// An unknown name is an error here and creates nothing, unlike in the opposite direction.
Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName) {
  AcDbObjectId id;
  if (const auto es = styleIdByName(styleName, id, false); es != Acad::eOk) return es;
  return fromAcDbTextStyle(style, id);
}

// Overwrites the record with the values of `style`, except for its name, which stays as it is.
Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const AcDbObjectId styleId) {
  AcDbTextStyleTableRecord* rec = nullptr;
  if (const auto es = acdbOpenObject(rec, styleId, AcDb::kForWrite); es != Acad::eOk) return es;
  rec->setFileName(style.fileName());
  rec->setBigFontFileName(style.bigFontFileName());
  rec->setTextSize(style.textSize());
  rec->setXScale(style.xScale());
  rec->setObliquingAngle(style.obliquingAngle());
  rec->setTextGenerationFlags(
      static_cast<Adesk::UInt8>((style.isBackward() ? 2 : 0) | (style.isUpsideDown() ? 4 : 0)));
  rec->setIsVertical(style.isVertical());
  rec->close();
  return Acad::eOk;
}

// Creates the style when the name is missing. Its id reaches the caller even if filling the record
// fails afterwards.
Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName,
                                  AcDbObjectId& styleId) {
  if (const auto es = styleIdByName(styleName, styleId, true); es != Acad::eOk) return es;
  return toAcDbTextStyle(style, styleId);
}

Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName) {
  AcDbObjectId id;
  return toAcDbTextStyle(style, styleName, id);
}

// Uses the name the style carries; a null or empty one ends in eInvalidInput.
Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style) {
  AcDbObjectId id;
  return toAcDbTextStyle(style, style.styleName(), id);
}
