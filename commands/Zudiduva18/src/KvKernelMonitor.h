/*
 * Supplies a monitor with an empty default behaviour and the reactor that remembers which monitors
 * new documents must receive. The reactor's add and remove edit only its list; documents already
 * open are handled by the functions that call them. Its two document callbacks then apply that
 * list to the document concerned.
 */
#pragma once
// The kernel list of input-point monitors: a monitor added is put on every open document and,
// through the document-manager reactor, on each document opened later.
#include <vector>

#include "ed/AcApDocument.h"
#include "ed/AcEdInputPointManager.h"

// The using-declaration keeps the base's other monitorInputPoint overloads visible, which the
// override below would otherwise hide.
class KvKernelInputPointMonitor : public AcEdInputPointMonitor {
 public:
  ~KvKernelInputPointMonitor() override = default;
  using AcEdInputPointMonitor::monitorInputPoint;
  Acad::ErrorStatus monitorInputPoint(
      bool& appendToTooltipStr, ACHAR*& additionalTooltipString, AcGiViewportDraw* drawContext,
      AcApDocument* document, bool pointComputed, int history, const AcGePoint3d& lastPoint,
      const AcGePoint3d& rawPoint, const AcGePoint3d& grippedPoint,
      const AcGePoint3d& cartesianSnappedPoint, const AcGePoint3d& osnappedPoint,
      AcDb::OsnapMask osnapMask, const AcArray<AcDbCustomOsnapMode*>& customOsnapModes,
      AcDb::OsnapMask osnapOverrides, const AcArray<AcDbCustomOsnapMode*>& customOsnapOverrides,
      const AcArray<AcDbObjectId>& apertureEntities,
      const AcArray<AcDbObjectIdArray>& nestedApertureEntities,
      const AcArray<Adesk::GsMarker>& gsSelectionMark,
      const AcArray<AcDbObjectId>& keyPointEntities,
      const AcArray<AcDbObjectIdArray>& nestedKeyPointEntities,
      const AcArray<Adesk::GsMarker>& keyPointGsSelectionMark,
      const AcArray<AcGeCurve3d*>& alignmentPaths, const AcGePoint3d& computedPoint,
      const ACHAR* tooltipString) override;
};

class KvKernelDocManagerReactor : public AcApDocManagerReactor {
 public:
  ~KvKernelDocManagerReactor() override = default;
  void documentCreated(AcApDocument* doc) override;
  void documentToBeDestroyed(AcApDocument* doc) override;

  // Ignores a monitor that is already listed.
  void add(AcEdInputPointMonitor* monitor);
  void remove(AcEdInputPointMonitor* monitor);

 private:
  // Not owned: the destructor leaves the monitors alone, and a listed one must stay alive until it
  // is removed.
  std::vector<AcEdInputPointMonitor*> m_monitors;
};

// The module's one reactor (null until made).
KvKernelDocManagerReactor*& KvKernelReactor();
