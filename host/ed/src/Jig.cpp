// Drags and jigs answered by the scripted user's cursor samples and final answer, the current viewport, highlight by redraw.
#include "ed/AcEdJig.h"

#include <cstdarg>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbViewport.h"
#include "db/EntityLists.h"
#include "ed/CommandLine.h"
#include "ed/Prompts.h"
#include "ed/Script.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/src/EditorState.h"
#include "ed/src/SelectionState.h"
#include "gi/GiHighlight.h"
#include "rx/AcRxClass.h"
#include "win/Crt.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcEdJig, AcRxObject)

int acedDragGen(const ads_name ss, const ACHAR* pmt, int, int (*scnf)(ads_point pt, ads_matrix mt),
                ads_point p) {
  if (!p || kved::selectionSetNumber(ss) == 0) {
    // A refused call still uses up the flags and keywords set by acedInitGet; otherwise they would
    // apply to the next, unrelated prompt.
    kved::detail::takeInitControl(nullptr);
    return RTERROR;
  }
  ads_point pt;
  // The whole drag is one point prompt, which takes the pending input control itself. The callback
  // then runs once, for the final point, starting from an identity matrix.
  const int rc = acedGetPoint(nullptr, pmt, pt);
  if (rc != RTNORM) return rc;
  if (scnf) {
    ads_matrix mt = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    scnf(pt, mt);
  }
  // Copied after the callback, so a change scnf makes to pt reaches the caller.
  p[0] = pt[0];
  p[1] = pt[1];
  p[2] = pt[2];
  return RTNORM;
}

AcEdJig::AcEdJig() {
  // Registers the class once, when the first jig is constructed.
  static const bool registered = [] {
    AcEdJig::rxInit();
    acrxBuildClassHierarchy();
    return true;
  }();
  (void)registered;
}

AcEdJig::~AcEdJig() = default;

AcEdJig::DragStatus AcEdJig::drag() {
  // The cursor positions the script gives before the answer: each is one sample, updated
  // unless the sampler finds it unchanged, as a moving cursor would be.
  std::wstring line;
  // Two drag lines and then an answer make three sampler calls: two in this loop and the last one
  // after it. Running out of lines also ends the loop, and the final sampler call then meets an
  // empty queue.
  while (kved::popInput(line)) {
    const kved::ScriptAnswer a = kved::parseAnswer(line);
    if (a.kind != kved::AnswerKind::Drag) {
      // This line is the real answer, or something the sampler's prompt must handle, so it goes
      // back to be read there.
      kved::pushInputFront(line);
      break;
    }
    // The sampler reads its input through an acquire call, which pops from the same queue. Putting
    // the bare position at the front makes it the very next answer.
    kved::pushInputFront(a.words[0]);
    const DragStatus sample = sampler();
    // An unchanged sample skips update() and the drag goes on. A cancel, a keyword or another
    // special status ends it at once, leaving the rest of the script queued.
    if (sample == kNormal)
      update();
    else if (sample != kNoChange)
      return sample;
  }
  DragStatus status = sampler();
  // The one sample is the user's answer, unchanged or not.
  if (status == kNoChange) status = kNormal;
  if (status == kNormal) update();
  return status;
}

// A jig that does not override this cancels on its first sample, so drag() returns without an
// update.
AcEdJig::DragStatus AcEdJig::sampler() { return kCancel; }

Adesk::Boolean AcEdJig::update() { return Adesk::kFalse; }

AcDbEntity* AcEdJig::entity() const { return nullptr; }

AcDbDimDataPtrArray* AcEdJig::dimData(const double) { return nullptr; }

Acad::ErrorStatus AcEdJig::setDimValue(const AcDbDimData*, const double) {
  return Acad::eNotImplementedYet;
}

AcDbObjectId AcEdJig::append() {
  AcDbEntity* e = entity();
  AcDbDatabase* db = kved::detail::currentDatabase();
  if (!e || !db) return AcDbObjectId::kNull;
  // An entity that already has an id is in a database; it is returned as it is and not appended
  // twice.
  if (!e->objectId().isNull()) return e->objectId();
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForWrite) != Acad::eOk)
    return AcDbObjectId::kNull;
  AcDbObjectId id;
  const Acad::ErrorStatus es = space->appendAcDbEntity(id, e);
  // The space is closed before the result is looked at, so the failing path does not leave it open
  // for write.
  space->close();
  // When the append fails the entity is not closed and still belongs to the jig.
  if (es != Acad::eOk) return AcDbObjectId::kNull;
  // After a successful append the database owns the entity, and closing it lets others open it.
  // The jig must reopen it by id before touching it again.
  e->close();
  return id;
}

// The text is formatted now, so the arguments need not outlive the call. The prompt is a
// printf-style format, in which a literal percent sign must be doubled. Null clears the prompt.
void AcEdJig::setDispPrompt(const ACHAR* prompt, ...) {
  if (!prompt) {
    prompt_.clear();
    return;
  }
  va_list args;
  va_start(args, prompt);
  prompt_ = kvwin::vformatW(prompt, args);
  va_end(args);
}

namespace {

enum Want { kPoint, kDist, kAngle, kString };

}  // namespace

// The one path behind all acquire calls: it turns the jig's control flags into acedInitGet bits,
// runs the matching prompt and translates its return code. want decides which of value, point and
// text is written; the others may be null.
AcEdJig::DragStatus AcEdJig::acquire(int want, const double* base, double* value,
                                     AcGePoint3d* point, ACHAR* text) {
  int bits = 0;
  // This flag is the reverse of the others: its absence sets a bit. With controls_ at 0, Enter is
  // refused and the prompt repeats; with kNullResponseAccepted, Enter comes back as RTNONE and so
  // as kNull.
  if (!(controls_ & kNullResponseAccepted)) bits |= RSG_NONULL;
  if (controls_ & kNoZeroResponseAccepted) bits |= RSG_NOZERO;
  if (controls_ & kNoNegativeResponseAccepted) bits |= RSG_NONEG;
  if (controls_ & kNoDwgLimitsChecking) bits |= RSG_NOLIM;
  if (controls_ & kAcceptOtherInputString) bits |= RSG_OTHER;
  ads_point last = {0, 0, 0};
  // Read before prompting, because the prompts move LASTPOINT when a point is taken. The old value
  // is put back below if the jig asked for that.
  kved::pointVariable(L"LASTPOINT", last);
  const ACHAR* prompt = prompt_.c_str();
  int rc = RTERROR;
  if (want == kString) {
    acedInitGet(bits, nullptr);
    // A zero lets a blank end the text as Enter does; either blank flag selects it.
    const int cronly =
        (controls_ & (kAnyBlankTerminatesInput | kInitialBlankTerminatesInput)) ? 0 : 1;
    // This overload assumes a buffer of 133 characters, so the string given to acquireString must
    // have that much room.
    rc = acedGetString(cronly, prompt, text);
  } else {
    acedInitGet(bits, keywords_.c_str());
    ads_point p;
    if (want == kPoint)
      rc = acedGetPoint(base, prompt, p);
    else if (want == kDist)
      rc = acedGetDist(base, prompt, value);
    else
      rc = acedGetAngle(base, prompt, value);
    // p holds a value after RTNORM alone, so it is not copied in the other cases.
    if (rc == RTNORM && point) point->set(p[0], p[1], p[2]);
  }
  if (controls_ & kDontUpdateLastPoint) kved::setHostPointVariable(L"LASTPOINT", last);
  switch (rc) {
    case RTNORM:
      return kNormal;
    case RTNONE:
      return kNull;
    case RTKWORD: {
      ACHAR typed[512] = L"";
      // On RTKWORD the prompt has left the keyword in the editor's input state, and it must be
      // fetched before another prompt clears it.
      acedGetInput(typed, 512);
      const int index = kved::detail::keywordIndex(keywords_, typed);
      // The position in the keyword list selects the status. With "Yes No", the answer No has
      // index 1 and gives kKW1 + 1. Nine positions, 0 to 8, are mapped this way; a later keyword
      // or free text goes to other_ and returns kOther.
      if (index >= 0 && index < 9) return static_cast<DragStatus>(kKW1 + index);
      other_ = typed;
      return kOther;
    }
    default:
      // Escape, the end of the script and prompt errors all end the drag as a cancel.
      return kCancel;
  }
}

AcEdJig::DragStatus AcEdJig::acquireString(ACHAR* str) {
  if (!str) return kCancel;
  return acquire(kString, nullptr, nullptr, nullptr, str);
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle) {
  return acquire(kAngle, nullptr, &angle, nullptr, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle, const AcGePoint3d& basePoint) {
  // The prompts take the base as an array of three doubles. It needs to live just for the call.
  const double base[3] = {basePoint.x, basePoint.y, basePoint.z};
  return acquire(kAngle, base, &angle, nullptr, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance) {
  return acquire(kDist, nullptr, &distance, nullptr, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance, const AcGePoint3d& basePoint) {
  const double base[3] = {basePoint.x, basePoint.y, basePoint.z};
  return acquire(kDist, base, &distance, nullptr, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point) {
  return acquire(kPoint, nullptr, nullptr, &point, nullptr);
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint) {
  const double base[3] = {basePoint.x, basePoint.y, basePoint.z};
  return acquire(kPoint, base, nullptr, &point, nullptr);
}

// With tiled viewports the answer is the active record of the viewport table; in a layout it is
// the viewport entity whose number matches CVPORT. A null id means that nothing was found.
AcDbObjectId acedGetCurViewportObjectId() {
  AcDbDatabase* db = kved::detail::currentDatabase();
  AcDbObjectId found;
  if (!db) return found;
  if (db->tilemode()) {
    AcDbViewportTable* table = nullptr;
    if (db->getSymbolTable(table, AcDb::kForRead) == Acad::eOk) {
      table->getAt(L"*Active", found);
      table->close();
    }
    return found;
  }
  // In a layout CVPORT numbers its viewport entities; 1 is the layout's own.
  const int number = kved::intVariable(L"CVPORT", 1);
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->paperSpaceId(), AcDb::kForRead) != Acad::eOk) return found;
  // The ids are copied out so that the space can be closed before its viewports are opened.
  const AcDbObjectIdArray ids = space->entityIds();
  space->close();
  for (int i = 0; i < ids.length() && found.isNull(); ++i) {
    AcDbViewport* vp = nullptr;
    // The typed open fails for entities that are not viewports, which is how they are skipped.
    if (acdbOpenObject(vp, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    if (vp->number() == number) found = ids[i];
    vp->close();
  }
  return found;
}

int acedRedraw(const ads_name ent, int mode) {
  // A null or all-zero name stands for the whole screen. Modes 0 to 4 are accepted for it and no
  // entity is touched, whereas a single entity takes modes 1 to 4.
  if (!ent || (ent[0] == 0 && ent[1] == 0)) return mode >= 0 && mode <= 4 ? RTNORM : RTERROR;
  if (mode < 1 || mode > 4) return RTERROR;
  kved::detail::watchEditor();
  AcDbObjectId id;
  if (acdbGetObjectId(id, ent) != Acad::eOk || id.isNull()) return RTERROR;
  AcDbEntity* e = nullptr;
  if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
  // The entity's own highlight method runs while it is open; the highlight record kept by id is
  // updated after it is closed. Modes 1 and 2 check that the entity opens and change nothing.
  if (mode == 3)
    e->highlight();
  else if (mode == 4)
    e->unhighlight();
  e->close();
  if (mode == 3) kvgi::setHighlight(id, 0, true);
  if (mode == 4) kvgi::clearHighlight(id);
  return RTNORM;
}

int acedUpdateDisplay() { return RTNORM; }
