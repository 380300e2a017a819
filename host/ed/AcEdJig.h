#pragma once
// Drags and jigs. Nothing is shown, so a drag is its final answer: the scripted user's
// point (or value) is passed through the drag's own callbacks, and what they compute from
// it is what the caller gets and builds.
#include <string>

#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "ed/EdExport.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcRxObject.h"

class AcDbEntity;
class AcDbDimData;
template <class T>
class AcArray;
using AcDbDimDataPtrArray = AcArray<AcDbDimData*>;

// Drags a selection set: asks for a point (acedInitGet applies) and calls scnf with it, as
// the cursor would; scnf may change the point. RTNORM with the point as scnf left it (the
// set itself is not moved: the caller does that), RTKWORD for a keyword or (with
// RSG_OTHER) any text, read with acedGetInput, RTNONE for Enter, RTCAN, RTERROR for a bad
// set. cursor is ignored.
KVED_API int acedDragGen(const ads_name ss, const ACHAR* pmt, int cursor,
                         int (*scnf)(ads_point pt, ads_matrix mt), ads_point p);

// A jig: drag() runs the sampler, which acquires one answer of the scripted user, then
// update() with it, so that entity() is what the user's final answer makes. Lines {drag P}
// before the answer are cursor samples: each runs the sampler and, when it answers kNormal,
// update(); a sample the sampler cancels ends the drag with that status.
class KVED_API AcEdJig : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEdJig);

  enum UserInputControls {
    kGovernedByOrthoMode = 0x000001,
    kNullResponseAccepted = 0x000002,
    kDontEchoCancelForCtrlC = 0x000004,
    kDontUpdateLastPoint = 0x000008,
    kNoDwgLimitsChecking = 0x000010,
    kNoZeroResponseAccepted = 0x000020,
    kNoNegativeResponseAccepted = 0x000040,
    kAccept3dCoordinates = 0x000080,
    kAcceptMouseUpAsPoint = 0x000100,
    kAnyBlankTerminatesInput = 0x000200,
    kInitialBlankTerminatesInput = 0x000400,
    kAcceptOtherInputString = 0x000800,
    kGovernedByUCSDetect = 0x001000,
    kNoZDirectionOrtho = 0x002000,
    kImpliedFaceForUCSChange = 0x004000,
    kUseBasePointElevation = 0x008000,
    kDisableDirectDistanceInput = 0x010000,
  };

  enum DragStatus {
    kModeless = -17,
    kNoChange = -6,
    kCancel = -4,
    kOther = -3,
    kNull = -1,
    kNormal = 0,
    kKW1 = 1,
    kKW2,
    kKW3,
    kKW4,
    kKW5,
    kKW6,
    kKW7,
    kKW8,
    kKW9,
  };

  enum CursorType {
    kNoSpecialCursor = -1,
    kCrosshair = 0,
    kRectCursor,
    kRubberBand,
    kNotRotated,
    kTargetBox,
    kRotatedCrosshair,
    kCrosshairNoRotate,
    kInvisible,
    kEntitySelect,
    kParallelogram,
    kEntitySelectNoPersp,
    kPkfirstOrGrips,
    kCrosshairDashed,
  };

  AcEdJig();
  ~AcEdJig() override;

  // One sample (the user's final answer) and, unless it was cancelled, null, other input or
  // a keyword, update(). A sample the sampler calls unchanged (kNoChange) still updates:
  // it is the answer. Answers the sampler's status (kNormal for kNoChange).
  DragStatus drag();
  virtual DragStatus sampler();
  virtual Adesk::Boolean update();
  // Adds entity() to the current space of the working database and closes it.
  AcDbObjectId append();

  const ACHAR* keywordList() const { return keywords_.c_str(); }
  void setKeywordList(const ACHAR* keywords) { keywords_ = keywords ? keywords : L""; }
  const ACHAR* dispPrompt() const { return prompt_.c_str(); }
  // The prompt, formatted as acutPrintf formats.
  void setDispPrompt(const ACHAR* prompt, ...);

  // Each takes the next answer of the scripted user. kNormal with the value, kKWn for the
  // n-th keyword, kNull for Enter (when kNullResponseAccepted), kOther for other text
  // (when kAcceptOtherInputString; acquireString gives it), kCancel for Esc or no answer.
  DragStatus acquireString(ACHAR* str);
  DragStatus acquireAngle(double& angle);
  DragStatus acquireAngle(double& angle, const AcGePoint3d& basePoint);
  DragStatus acquireDist(double& distance);
  DragStatus acquireDist(double& distance, const AcGePoint3d& basePoint);
  DragStatus acquirePoint(AcGePoint3d& point);
  DragStatus acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint);

  CursorType specialCursorType() const { return cursor_; }
  void setSpecialCursorType(CursorType type) { cursor_ = type; }
  UserInputControls userInputControls() const { return controls_; }
  void setUserInputControls(UserInputControls controls) { controls_ = controls; }

  virtual AcDbEntity* entity() const;
  virtual AcDbDimDataPtrArray* dimData(const double dimScale);
  virtual Acad::ErrorStatus setDimValue(const AcDbDimData* dimData, const double dimValue);

 private:
  DragStatus acquire(int want, const double* base, double* value, AcGePoint3d* point, ACHAR* text);

  std::wstring keywords_;
  std::wstring prompt_;
  std::wstring other_;
  CursorType cursor_ = kNoSpecialCursor;
  UserInputControls controls_ = static_cast<UserInputControls>(0);
};

// The current viewport: the active viewport record of model space, or the viewport entity
// of the current layout when paper space is current (TILEMODE 0). Null without a drawing.
KVED_API AcDbObjectId acedGetCurViewportObjectId();

// Mode 3 highlights the entity, 4 takes the highlight off; 1 and 2 show and hide it. A null
// entity redraws the whole drawing. The host keeps the highlight for pictures. RTERROR for
// a name that is not an entity's, or another mode.
KVED_API int acedRedraw(const ads_name ent, int mode);
// Nothing is shown: RTNORM.
KVED_API int acedUpdateDisplay();
