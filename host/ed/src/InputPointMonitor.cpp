// Point monitors per document, shown every point the scripted user gives.
#include "ed/AcEdInputPointManager.h"

#include <algorithm>
#include <map>
#include <memory>

#include "db/AcDbDatabase.h"
#include "db/Conversions.h"
#include "ed/AcApDocument.h"
#include "ed/Selection.h"
#include "gi/GiPick.h"
#include "giscene/GiScene.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcEdInputPointMonitor, AcRxObject)

AcEdInputPointMonitor::AcEdInputPointMonitor() {
  // The initialiser of this static runs once, when the first monitor is constructed, so the class
  // is known to the runtime before a monitor is in use and later constructions skip the work.
  static const bool registered = [] {
    AcEdInputPointMonitor::rxInit();
    acrxBuildClassHierarchy();
    return true;
  }();
  (void)registered;
}

AcEdInputPointMonitor::~AcEdInputPointMonitor() = default;

// The manager's walk in monitorPoint calls this one-object form. The default unpacks the input
// into the long argument list and calls the other overload, so a subclass can override whichever
// of the two suits it.
Acad::ErrorStatus AcEdInputPointMonitor::monitorInputPoint(const AcEdInputPoint& in,
                                                           AcEdInputPointMonitorResult& out) {
  // These starting values mean "add nothing": a long-form override that leaves them alone gives no
  // tooltip text.
  bool append = false;
  ACHAR* tooltip = nullptr;
  const Acad::ErrorStatus es = monitorInputPoint(
      append, tooltip, in.drawContext(), in.document(), in.pointComputed(), in.history(),
      in.lastPoint(), in.rawPoint(), in.grippedPoint(), in.cartesianSnappedPoint(),
      in.osnappedPoint(), in.osnapMask(), in.customOsnapModes(), in.osnapOverrides(),
      in.customOsnapOverrides(), in.pickedEntities(), in.nestedPickedEntities(),
      in.gsSelectionMark(), in.keyPointEntities(), in.nestedKeyPointEntities(),
      in.keyPointGsSelectionMark(), in.alignmentPaths(), in.computedPoint(), in.tooltipString());
  out.setAppendToTooltipStr(append);
  if (tooltip) out.setAdditionalTooltipString(tooltip);
  return es;
}

Acad::ErrorStatus AcEdInputPointMonitor::monitorInputPoint(
    bool&, ACHAR*&, AcGiViewportDraw*, AcApDocument*, bool, int, const AcGePoint3d&,
    const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&, AcDb::OsnapMask,
    const AcArray<AcDbCustomOsnapMode*>&, AcDb::OsnapMask, const AcArray<AcDbCustomOsnapMode*>&,
    const AcArray<AcDbObjectId>&, const AcArray<AcDbObjectIdArray>&,
    const AcArray<Adesk::GsMarker>&, const AcArray<AcDbObjectId>&,
    const AcArray<AcDbObjectIdArray>&, const AcArray<Adesk::GsMarker>&,
    const AcArray<AcGeCurve3d*>&, const AcGePoint3d&, const ACHAR*) {
  return Acad::eOk;
}

bool AcEdInputPointMonitor::excludeFromOsnapCalculation(const AcArray<AcDbObjectId>&,
                                                        Adesk::GsMarker) {
  return false;
}

Acad::ErrorStatus AcEdInputPointManager::addPointMonitor(AcEdInputPointMonitor* monitor) {
  if (!monitor) return Acad::eInvalidInput;
  // Each monitor is listed once, so it sees a given point once. The list holds plain pointers and
  // neither add nor remove deletes a monitor, so the caller keeps ownership and must remove it
  // before destroying it.
  if (std::find(monitors_.begin(), monitors_.end(), monitor) != monitors_.end())
    return Acad::eDuplicateKey;
  monitors_.push_back(monitor);
  return Acad::eOk;
}

Acad::ErrorStatus AcEdInputPointManager::removePointMonitor(AcEdInputPointMonitor* monitor) {
  const auto it = std::find(monitors_.begin(), monitors_.end(), monitor);
  if (it == monitors_.end()) return Acad::eNotApplicable;
  monitors_.erase(it);
  return Acad::eOk;
}

struct InputPointAccess {
  // The document and the points are filled in for every input. The entity lists need a database
  // and a picked point, and stay empty otherwise.
  static void fill(AcEdInputPoint& in, AcApDocument* doc, const AcGePoint3d& wcs,
                   const AcGePoint3d& last, bool fromKeyboard) {
    in.document_ = doc;
    in.history_ = fromKeyboard ? (Acad_eFromKeyboard | Acad_eDidNotPick) : Acad_eUsedPickBox;
    // Raw and computed point are the same world point; nothing between them moves it here.
    in.rawPoint_ = in.computedPoint_ = wcs;
    in.lastPoint_ = last;
    AcDbDatabase* db = doc ? doc->database() : nullptr;
    if (!db || fromKeyboard) return;
    kvgi::Record record;
    // The current space is recorded anew for each picked point, so the hits reflect the drawing as
    // it is now. A failed recording leaves the entity lists empty.
    if (kvgi::recordBlock(db, record, db->currentSpaceId()) != Acad::eOk) return;
    const kvgi::DatabaseResolver resolver(db);
    for (const kvgi::PickHit& hit :
         kvgi::pickAt(record, AcGePoint2d(wcs.x, wcs.y), kved::pickAperture(), &resolver)) {
      // One entity can be hit through several of its parts; the first hit wins. The three arrays
      // grow together, so one index describes one entity: hits A/1, A/2, B/5 give entities A, B,
      // markers 1, 5 and paths [A], [B].
      if (in.picked_.contains(hit.owner)) continue;
      in.picked_.append(hit.owner);
      in.markers_.append(hit.marker);
      AcDbObjectIdArray path;
      path.append(hit.owner);
      in.nestedPicked_.append(path);
    }
  }
};

namespace {

// A document's manager lives until the document is gone: other reactors told of its end
// may still remove their monitors from it.
struct Managers : AcApDocManagerReactor {
  std::map<const AcApDocument*, std::unique_ptr<AcEdInputPointManager>> byDocument;
  // documentDestroyed receives a name and no pointer, so the documents announced as ending are
  // remembered here until then.
  std::vector<const AcApDocument*> ending;
  // Previous point in world coordinates, one for all documents.
  AcGePoint3d last;
  bool watching = false;
  void documentToBeDestroyed(AcApDocument* doc) override { ending.push_back(doc); }
  void documentDestroyed(const ACHAR*) override {
    // The pointers serve as map keys here and are not dereferenced, since their documents are gone
    // by now.
    for (const AcApDocument* doc : ending) byDocument.erase(doc);
    ending.clear();
  }
};

Managers& managers() {
  // Left allocated until the process ends, so it stays usable while other static objects are being
  // destroyed.
  static auto* m = new Managers();
  return *m;
}

AcGePoint3d toWorld(const AcGePoint3d& ucs) {
  ads_point p = {ucs.x, ucs.y, ucs.z}, q;
  if (!acdbUcs2Wcs(p, q, false)) return ucs;
  return AcGePoint3d(q[0], q[1], q[2]);
}

}  // namespace

AcEdInputPointManager* AcApDocument::inputPointManager() const {
  Managers& m = managers();
  // The reactor is registered once, with the first manager asked for. Without it, entries of
  // closed documents would stay in the map, and a new document at the same address would inherit
  // old monitors.
  if (!m.watching) {
    acDocManager->addReactor(&m);
    m.watching = true;
  }
  // The map owns the manager through a unique_ptr, so the returned pointer stays valid when other
  // documents are added.
  auto& slot = m.byDocument[this];
  if (!slot) slot = std::make_unique<AcEdInputPointManager>();
  return slot.get();
}

namespace kved {

void monitorPoint(const AcGePoint3d& ucsPoint, bool fromKeyboard) {
  AcApDocument* doc = curDoc();
  Managers& m = managers();
  const AcGePoint3d wcs = toWorld(ucsPoint);
  const AcGePoint3d last = m.last;
  // Stored before the early returns, so a monitor added later still gets the right previous point.
  // After points (1,0,0) and (5,0,0), the second call reports (1,0,0) as last.
  m.last = wcs;
  if (!doc) return;
  const auto found = m.byDocument.find(doc);
  // A find, not operator[], so that a document whose manager was never requested gets no entry.
  if (found == m.byDocument.end() || found->second->monitors().empty()) return;
  AcEdInputPoint in;
  InputPointAccess::fill(in, doc, wcs, last, fromKeyboard);
  // A monitor may remove itself: walk a copy, skipping those gone meanwhile.
  const std::vector<AcEdInputPointMonitor*> list = found->second->monitors();
  for (AcEdInputPointMonitor* monitor : list) {
    // The live list is read again at each turn because the previous monitor may have changed it. A
    // monitor added during the walk waits for the next point.
    const auto& now = found->second->monitors();
    if (std::find(now.begin(), now.end(), monitor) == now.end()) continue;
    AcEdInputPointMonitorResult out;
    monitor->monitorInputPoint(in, out);
  }
}

}  // namespace kved
