#pragma once
// What the picks, the selection sets and the drags share.
#include <unordered_set>
#include <vector>

#include "core/core.h"
#include "db/AcDbObjectIdArray.h"
#include "ge/AcGePoint3d.h"

class AcDbDatabase;

namespace kved::detail {

// One member of a set and how it was selected (the acedSSNameX description).
struct SelectedEntity {
  AcDbObjectId id;
  short method = 0;  // 0 none, 1 pick, 2 window, 3 crossing, 4 fence
  Adesk::GsMarker marker = 0;
  bool hasPoint = false;
  AcGePoint3d point;  // world: the pick, or where a fence crosses
  int polygon = 0;    // 1-based index into the selection's polygons, 0 for none
};

struct Selection {
  std::vector<SelectedEntity> members;
  std::vector<std::vector<AcGePoint3d>> polygons;  // world corners

  bool contains(const AcDbObjectId& id) const;
  // False (nothing changed) for an entity already a member.
  bool add(const SelectedEntity& entity);
  bool remove(const AcDbObjectId& id);
  AcDbObjectIdArray ids() const;

 private:
  // The members' ids, so that a set of the whole drawing is built in linear time.
  std::unordered_set<const void*> m_ids;
};

// The working database, or the current document's.
AcDbDatabase* currentDatabase();
// The current UCS, in both directions.
AcGePoint3d ucsToWorld(const AcGePoint3d& p);
AcGePoint3d worldToUcs(const AcGePoint3d& p);

struct EntityHit {
  AcDbObjectId id;        // the top entity (what a pick answers)
  AcDbObjectId drawable;  // the innermost entity that drew the primitive
  Adesk::GsMarker marker = 0;
};
// The entities of the current space within the aperture of a world point, nearest first,
// each once with the marker of its nearest primitive.
std::vector<EntityHit> entitiesAt(const AcGePoint3d& world, double aperture);
// A point on what the entity draws (the first point of its first primitive) and that
// primitive's marker; false when it draws nothing.
bool pointOnEntity(const AcDbObjectId& id, AcGePoint3d& world, Adesk::GsMarker& marker);

// Whether the entity passes a selection filter (null: every entity). A filter that does
// not parse passes nothing; isValidFilter tells it apart.
bool passesFilter(const AcDbObjectId& id, const resbuf* filter);
bool isValidFilter(const resbuf* filter);

// Keeps the pick-first set and the held highlights in step with commands and documents.
void watchEditor();

// Stores the selection as a new set; RTNORM.
int storeSelection(Selection selection, ads_name ss);

// The window and crossing polygons a live set was selected with (world corners), in the
// order they were given; empty for a name that is not a live set.
std::vector<std::vector<AcGePoint3d>> selectionWindows(const ads_name ss);

}  // namespace kved::detail
