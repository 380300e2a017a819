#pragma once
// Drawing a database: the entities of model space or of a layout recorded through their own
// drawing, the layer and linetype tables as the resolver of pictures and picks, and
// pictures of a database written to files.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "gi/GiPicture.h"
#include "gi/GiPick.h"

#define KVGISCENE_API KV_DLL_EXPORT

class AcDbEntity;
class AcDbExtents;
class AcDbFullSubentPath;

namespace kvgi {

// Records the entities of a block table record (model space when null) in their order.
// Invisible entities draw nothing; an entity whose drawing records nothing is drawn as the
// entities it explodes into (owned by it). eNullObjectId for a null database, the open
// error of the block otherwise.
KVGISCENE_API Acad::ErrorStatus recordBlock(AcDbDatabase* database, Record& record,
                                            const AcDbObjectId& blockId = AcDbObjectId::kNull);
// The same for a pick at a point in plan: only the entities that may draw within reach of
// it, found by the boxes the database keeps of what each entity last drew (an entity whose box
// is not kept is drawn to find it).
KVGISCENE_API Acad::ErrorStatus recordBlockNear(AcDbDatabase* database, Record& record,
                                                const AcGePoint2d& point, double reach,
                                                const AcDbObjectId& blockId = AcDbObjectId::kNull);
// Records one entity open for read; answers the number of primitives.
KVGISCENE_API size_t recordEntity(const AcDbEntity* entity, Record& record);

// The extents of an entity from its drawing: eInvalidExtents when it draws nothing.
KVGISCENE_API Acad::ErrorStatus drawnExtents(const AcDbEntity* entity, AcDbExtents& extents);

// Layer visibility (off or frozen hides), layer colours and linetype dashes of a database.
// Records are read when first asked for and kept: make a new resolver after changes.
class KVGISCENE_API DatabaseResolver : public Resolver {
 public:
  explicit DatabaseResolver(AcDbDatabase* database);
  bool isLayerVisible(const AcDbObjectId& layer) const override;
  bool isLayerFrozen(const AcDbObjectId& layer) const override;
  AcCmEntityColor layerColor(const AcDbObjectId& layer) const override;
  std::vector<double> dashes(const AcDbObjectId& linetype,
                             const AcDbObjectId& layer) const override;
  double linetypeScale() const override;

 private:
  struct Layer {
    bool visible = true;
    bool frozen = false;
    AcCmEntityColor color;
    AcDbObjectId linetype;
  };
  const Layer& layer(const AcDbObjectId& id) const;
  AcDbDatabase* m_database;
  AcDbObjectId m_byLayer, m_byBlock;
  // By stub: asked for every primitive, and most ask for the layer asked for last.
  mutable std::unordered_map<const void*, Layer> m_layers;
  mutable const void* m_lastId = nullptr;
  mutable const Layer* m_last = nullptr;
  mutable std::map<AcDbObjectId, std::vector<double>> m_linetypes;
};

// The nearest shown entity of model space (or of the block given) within the aperture of
// the point in plan, and the marker of the primitive picked (ties in drawing order); false
// when nothing is there.
KVGISCENE_API bool pickEntity(AcDbDatabase* database, const AcGePoint3d& point, double aperture,
                              AcDbObjectId& entity, Adesk::GsMarker& marker,
                              const AcDbObjectId& blockId = AcDbObjectId::kNull);
// The shown entities wholly inside a window, or touching a crossing window, in drawing order.
KVGISCENE_API std::vector<AcDbObjectId> selectEntities(
    AcDbDatabase* database, const AcGePoint3d& corner1, const AcGePoint3d& corner2, bool crossing,
    const AcDbObjectId& blockId = AcDbObjectId::kNull);

// Holds (or takes off) the highlight of a sub-entity path: what the outermost entity of the
// path draws under the markers the innermost one gives for the path (its index when it gives
// none); a path without a sub-entity is the entity whole. eInvalidInput for an empty path,
// the open error of the entity otherwise.
KVGISCENE_API Acad::ErrorStatus highlightPath(const AcDbFullSubentPath& path, bool on);

// A picture of model space (or of the block given) as the bytes of the format, empty on
// failure. The entities are painted as they are drawn, so that a large drawing is never
// recorded whole.
KVGISCENE_API std::string databasePictureBytes(AcDbDatabase* database, PictureFormat format,
                                               const PictureOptions& options,
                                               const AcDbObjectId& blockId = AcDbObjectId::kNull);
// A picture of model space (or of the block given), the format by the path's extension.
KVGISCENE_API Acad::ErrorStatus writeDatabasePicture(
    AcDbDatabase* database, const std::wstring& path, const PictureOptions& options,
    const AcDbObjectId& blockId = AcDbObjectId::kNull);

}  // namespace kvgi

class AcGiTextStyle;

// A drawing text style from a text style record, by id or by name in the working database:
// font files, size (the prior size when the record leaves the size open), width factor,
// oblique angle, backward, upside down and vertical, and the record's name. eKeyNotFound for
// an unknown name, eNoDatabase without a working database, the open error otherwise.
KVGISCENE_API Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style,
                                                  const AcDbObjectId& styleId);
KVGISCENE_API Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName);
// The reverse: writes the style into the record (by id), or into the record of that name in
// the working database, which is added when missing (by name; the style's own name when
// none is given).
KVGISCENE_API Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const AcDbObjectId styleId);
KVGISCENE_API Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName,
                                                AcDbObjectId& styleId);
KVGISCENE_API Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName);
KVGISCENE_API Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style);
