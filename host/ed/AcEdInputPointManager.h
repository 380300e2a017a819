#pragma once
// Input-point monitors: each point the scripted user gives at a point prompt, a pick or a
// drag is shown to the monitors of the current document, with the entities under it.
#include <string>
#include <vector>

#include "core/core.h"
#include "db/AcDbObjectIdArray.h"
#include "ed/EdExport.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcRxObject.h"

class AcApDocument;
class AcGiViewportDraw;
class AcGeCurve3d;
class AcDbCustomOsnapMode;

namespace AcDb {
// Object snap modes as bits.
enum OsnapMask {
  kOsMaskEnd = 0x000001,
  kOsMaskMid = 0x000002,
  kOsMaskCen = 0x000004,
  kOsMaskNode = 0x000008,
  kOsMaskQuad = 0x000010,
  kOsMaskInt = 0x000020,
  kOsMaskIns = 0x000040,
  kOsMaskPerp = 0x000080,
  kOsMaskTan = 0x000100,
  kOsMaskNear = 0x000200,
  kOsMaskQuick = 0x000400,
  kOsMaskApint = 0x000800,
  kOsMaskImmediate = 0x010000,
  kOsMaskAllowTan = 0x020000,
  kOsMaskDisablePerp = 0x040000,
  kOsMaskRelCartesian = 0x080000,
  kOsMaskRelPolar = 0x100000,
  kOsMaskNoneOverride = 0x200000,
};
}  // namespace AcDb

// How the point was reached (bits of history).
enum AcEdInputPointHistory {
  Acad_eGripped = 0x0001,
  Acad_eCartSnapped = 0x0002,
  Acad_eOrtho = 0x0004,
  Acad_eUserInputIgnored = 0x0008,
  Acad_eDidNotPick = 0x0010,
  Acad_eUsedPickBox = 0x0020,
  Acad_eUsedOsnapBox = 0x0040,
  Acad_ePickAborted = 0x0080,
  Acad_eXPending = 0x0100,
  Acad_eYPending = 0x0200,
  Acad_eZPending = 0x0400,
  Acad_eCoordPending = 0x0700,
  Acad_eFromKeyboard = 0x0800,
  Acad_eNotInteractive = 0x1000,
  Acad_eDirectDistance = 0x2000,
  Acad_eTracking = 0x4000,
  Acad_eNoOsnap = 0x8000,
  Acad_ePolarAngle = 0x10000,
  Acad_eAligned = 0x20000,
};

// One point, in the world: raw, as computed, and the entities within the aperture with the
// graphics markers of the primitives there (nearest first).
class KVED_API AcEdInputPoint {
 public:
  AcApDocument* document() const { return document_; }
  bool pointComputed() const { return true; }
  int history() const { return history_; }
  const AcGePoint3d& lastPoint() const { return lastPoint_; }
  const AcGePoint3d& rawPoint() const { return rawPoint_; }
  const AcGePoint3d& grippedPoint() const { return rawPoint_; }
  const AcGePoint3d& cartesianSnappedPoint() const { return rawPoint_; }
  const AcGePoint3d& osnappedPoint() const { return computedPoint_; }
  AcDb::OsnapMask osnapMask() const { return AcDb::OsnapMask(0); }
  const AcArray<AcDbCustomOsnapMode*>& customOsnapModes() const { return customModes_; }
  AcDb::OsnapMask osnapOverrides() const { return AcDb::OsnapMask(0); }
  const AcArray<AcDbCustomOsnapMode*>& customOsnapOverrides() const { return customModes_; }
  const AcArray<AcDbObjectId>& pickedEntities() const { return picked_; }
  const AcArray<AcDbObjectIdArray>& nestedPickedEntities() const { return nestedPicked_; }
  const AcArray<Adesk::GsMarker>& gsSelectionMark() const { return markers_; }
  const AcArray<AcDbObjectId>& keyPointEntities() const { return keyPoint_; }
  const AcArray<AcDbObjectIdArray>& nestedKeyPointEntities() const { return nestedKeyPoint_; }
  const AcArray<Adesk::GsMarker>& keyPointGsSelectionMark() const { return keyPointMarkers_; }
  const AcArray<AcGeCurve3d*>& alignmentPaths() const { return paths_; }
  const AcGePoint3d& computedPoint() const { return computedPoint_; }
  const ACHAR* tooltipString() const { return L""; }
  AcGiViewportDraw* drawContext() const { return nullptr; }

 private:
  friend struct InputPointAccess;
  AcApDocument* document_ = nullptr;
  int history_ = 0;
  AcGePoint3d lastPoint_, rawPoint_, computedPoint_;
  AcArray<AcDbCustomOsnapMode*> customModes_;
  AcArray<AcDbObjectId> picked_;
  AcArray<AcDbObjectIdArray> nestedPicked_;
  AcArray<Adesk::GsMarker> markers_;
  AcArray<AcDbObjectId> keyPoint_;
  AcArray<AcDbObjectIdArray> nestedKeyPoint_;
  AcArray<Adesk::GsMarker> keyPointMarkers_;
  AcArray<AcGeCurve3d*> paths_;
};

// What a monitor answers: a tooltip text and whether it is appended (kept, never shown:
// there is no cursor).
class KVED_API AcEdInputPointMonitorResult {
 public:
  bool appendToTooltipStr() const { return append_; }
  void setAppendToTooltipStr(bool append) { append_ = append; }
  const ACHAR* additionalTooltipString() const { return tooltip_.c_str(); }
  void setAdditionalTooltipString(const ACHAR* text) { tooltip_ = text ? text : L""; }

 private:
  bool append_ = false;
  std::wstring tooltip_;
};

class KVED_API AcEdInputPointMonitor : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEdInputPointMonitor);
  ~AcEdInputPointMonitor() override;

  // The form the host calls; by default it calls the older form with the input's parts.
  virtual Acad::ErrorStatus monitorInputPoint(const AcEdInputPoint& input,
                                              AcEdInputPointMonitorResult& output);
  // The older form, with every part apart. eOk by default.
  virtual Acad::ErrorStatus monitorInputPoint(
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
      const ACHAR* tooltipString);
  // False by default.
  virtual bool excludeFromOsnapCalculation(const AcArray<AcDbObjectId>& nestedEntity,
                                           Adesk::GsMarker gsSelectionMark);

 protected:
  AcEdInputPointMonitor();
};

// The point monitors of one document.
class KVED_API AcEdInputPointManager {
 public:
  // Each monitor once; eInvalidInput for null, eDuplicateKey for one already there.
  Acad::ErrorStatus addPointMonitor(AcEdInputPointMonitor* monitor);
  // eNotApplicable for one not there.
  Acad::ErrorStatus removePointMonitor(AcEdInputPointMonitor* monitor);
  const std::vector<AcEdInputPointMonitor*>& monitors() const { return monitors_; }

 private:
  std::vector<AcEdInputPointMonitor*> monitors_;
};

namespace kved {
// Host side: shows a point (in the current UCS) to the current document's monitors, in the
// order they were added; fromKeyboard for a typed point.
KVED_API void monitorPoint(const AcGePoint3d& ucsPoint, bool fromKeyboard);
}  // namespace kved
