// COPY, MOVE, ERASE, ROTATE, SCALE, MIRROR and EXPLODE: the platform's prompts, acting on the
// database through each entity's own transformBy, deepClone and explode, so custom entities
// take part as they define.
#include <cmath>
#include <map>

#include "db/AcDbDatabase.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbSymbolTable.h"
#include "ed/Prompts.h"
#include "ed/SystemVariables.h"
#include "ed/src/HostCommandTable.h"
#include "ed/src/HostInput.h"
#include "ge/AcGePlane.h"

namespace kved::host {

namespace {

// Puts the number before the matching wording: 1 gives "1 was on a locked layer.", 3 gives "3 were
// on a locked layer."
std::wstring count(int n, const wchar_t* one, const wchar_t* many) {
  return std::to_wstring(n) + L" " + (n == 1 ? one : many);
}

// An entity that cannot be opened counts as locked, so it is left out of the edit. A layer that
// cannot be opened counts as unlocked.
bool onLockedLayer(const AcDbObjectId& id) {
  AcDbEntity* ent = nullptr;
  if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return true;
  AcDbObjectId layerId = ent->layerId();
  ent->close();
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk) return false;
  bool locked = layer->isLocked();
  layer->close();
  return locked;
}

// The objects to edit: those on locked layers are left out, as the platform tells.
AcDbObjectIdArray selectEditable(bool single = false) {
  // A cancelled selection throws out of askObjects, so the commands need only test for an empty
  // result.
  AcDbObjectIdArray ids = askObjects(nullptr, single);
  AcDbObjectIdArray editable;
  int locked = 0;
  for (int i_id = 0; i_id < (ids).length(); ++i_id) {
    const AcDbObjectId& id = (ids)[i_id];
    if (onLockedLayer(id))
      ++locked;
    else
      editable.append(id);
  }
  if (locked) say(count(locked, L"was on a locked layer.", L"were on a locked layer."));
  return editable;
}

// Applies the transform (in the world) to each entity. One whose transformBy refuses it is
// replaced by its getTransformedCopy, as the platform does (ids then names the new entity).
int transformEach(AcDbObjectIdArray& ids, const AcGeMatrix3d& xform) {
  int done = 0;
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* ent = nullptr;
    // Objects skipped here are not counted in done, so they appear in the failure message at the
    // end.
    if (acdbOpenObject(ent, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
    if (ent->transformBy(xform) == Acad::eOk) {
      ++done;
      ent->close();
      continue;
    }
    AcDbEntity* copy = nullptr;
    AcDbBlockTableRecord* owner = nullptr;
    // The owner is opened only once there is a copy to put in it. If either step fails, the
    // original stays in the drawing unchanged.
    if (ent->getTransformedCopy(xform, copy) == Acad::eOk && copy &&
        acdbOpenObject(owner, ent->ownerId(), AcDb::kForWrite) == Acad::eOk) {
      AcDbObjectId id;
      if (owner->appendAcDbEntity(id, copy) == Acad::eOk) {
        copy->close();
        // The original is erased only after its replacement is in the drawing, so a failed append
        // loses nothing.
        ent->erase();
        ids[i] = id;
        ++done;
        // The database owns the copy now; clearing the pointer turns the delete below into a no-op
        // for it, while a copy that was not appended is still freed.
        copy = nullptr;
      }
      owner->close();
    }
    delete copy;
    ent->close();
  }
  int failed = ids.length() - done;
  if (failed)
    say(count(failed, L"object could not be transformed.", L"objects could not be transformed."));
  return done;
}

// Lets a temporary list, such as the result of cloneEach, be passed directly, as it cannot bind to
// the non-const reference above. Inside, ids is a named lvalue, so the call goes to that overload
// and not back to this one.
int transformEach(AcDbObjectIdArray&& ids, const AcGeMatrix3d& xform) {
  return transformEach(ids, xform);
}

// Gives a null id when the object cannot be opened, which cloneEach takes as a reason to skip it.
AcDbObjectId ownerOf(const AcDbObjectId& id) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  AcDbObjectId owner = obj->ownerId();
  obj->close();
  return owner;
}

// Deep clones of the objects, each into its own owner, in the order given (the last is the
// drawing's last entity).
AcDbObjectIdArray cloneEach(const AcDbObjectIdArray& ids) {
  AcDbObjectIdArray copies;
  AcDbDatabase* db = drawing();
  for (int i_id = 0; i_id < (ids).length(); ++i_id) {
    const AcDbObjectId& id = (ids)[i_id];
    AcDbObjectId owner = ownerOf(id);
    if (owner.isNull()) continue;
    AcDbObjectIdArray one;
    // deepCloneObjects takes one owner for its whole list, so each object is cloned in a call of
    // its own, with its own owner and mapping. Objects that fail are skipped, and the result can
    // be shorter than ids.
    one.append(id);
    AcDbIdMapping map;
    if (db->deepCloneObjects(one, owner, map) != Acad::eOk) continue;
    AcDbIdPair pair(id, AcDbObjectId(), false);
    // compute looks up the source id and fills in the id of its clone. Only a pair marked as
    // cloned, with a real id, is a new object.
    if (map.compute(pair) && pair.isCloned() && !pair.value().isNull()) copies.append(pair.value());
  }
  return copies;
}

// The Z axis of the current UCS as a unit vector in the world: the axis for ROTATE, and the
// direction the mirror plane of MIRROR holds.
AcGeVector3d ucsZ() {
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  ucsToWorld().getCoordSystem(origin, x, y, z);
  return z.normal();
}

// Base and second point in the UCS; the displacement in the world. False for Enter at the
// base (no displacement given).
AcGeVector3d askDisplacement() {
  std::wstring kw;
  AcGePoint3d base, second;
  Got got = askPoint(L"\nSpecify base point or [Displacement] <Displacement>: ", nullptr,
                     L"Displacement", base, kw);
  // Enter and the Displacement keyword both lead to the second prompt, as Displacement is the
  // default.
  if (got != Got::Value) {
    AcGePoint3d d;
    Got g = askPoint(L"\nSpecify displacement <0.0000, 0.0000, 0.0000>: ", nullptr, nullptr, d, kw);
    if (g == Got::Enter) d.set(0, 0, 0);
    // Converted as a vector, so only the UCS axes count and not its origin. With the origin at
    // (10,0,0) and world axes, a displacement of (5,0,0) stays (5,0,0), where a point would become
    // (15,0,0).
    return toWorld(d.asVector());
  }
  got = askPoint(L"\nSpecify second point or <use first point as displacement>: ", &base, nullptr,
                 second, kw, RSG_DASH);
  // Enter makes the base point itself the displacement: a base of (2,3,0) moves the objects by 2
  // and 3 along the UCS axes.
  if (got == Got::Enter) return toWorld(base.asVector());
  // Both points carry the UCS origin, which cancels out in the difference: (1,1,0) to (4,5,0) is a
  // shift of 3 and 4 along the UCS axes.
  return toWorld(second) - toWorld(base);
}

}  // namespace

// Clones the originals in place and then transforms the clones, so the selected objects themselves
// are never moved.
void copyCommand() {
  AcDbObjectIdArray ids = selectEditable();
  if (ids.isEmpty()) return;
  say(L"Current settings:  Copy mode = Multiple");
  std::wstring kw;
  AcGePoint3d base, second;
  Got got = askPoint(L"\nSpecify base point or [Displacement/mOde] <Displacement>: ", nullptr,
                     L"Displacement mOde", base, kw);
  if (got != Got::Value) {
    AcGePoint3d d;
    if (askPoint(L"\nSpecify displacement <0.0000, 0.0000, 0.0000>: ", nullptr, nullptr, d, kw) ==
        Got::Enter)
      d.set(0, 0, 0);
    transformEach(cloneEach(ids), AcGeMatrix3d::translation(toWorld(d.asVector())));
    return;
  }
  got = askPoint(L"\nSpecify second point or [Array] <use first point as displacement>: ", &base,
                 L"Array", second, kw, RSG_DASH);
  if (got == Got::Keyword) throw HostRefused{};  // arrays along a path are not offered
  AcGeVector3d shift =
      got == Got::Enter ? toWorld(base.asVector()) : toWorld(second) - toWorld(base);
  transformEach(cloneEach(ids), AcGeMatrix3d::translation(shift));
  // With the base point used as displacement there is no second point to vary, so one copy ends
  // the command.
  if (got == Got::Enter) return;
  // More copies while the user goes on; arguments that stop here end the command.
  for (;;) {
    // Tested before asking, because a prompt whose arguments have run out would wait for more or
    // turn to the user.
    if (fromArguments() && !argumentsWaiting()) return;
    got = askPoint(L"\nSpecify second point or [Array/Exit/Undo] <Exit>: ", &base,
                   L"Array Exit Undo", second, kw, RSG_DASH);
    if (got == Got::Enter || (got == Got::Keyword && kw == L"Exit")) return;
    if (got == Got::Keyword) throw HostRefused{};
    // Each further copy is made from the originals and measured from the base, not from the copy
    // before it. With base (0,0), the points (5,0) and (10,0) put copies 5 and 10 away.
    transformEach(cloneEach(ids), AcGeMatrix3d::translation(toWorld(second) - toWorld(base)));
  }
}

void moveCommand() {
  AcDbObjectIdArray ids = selectEditable();
  if (ids.isEmpty()) return;
  // The displacement is asked before any object is opened, so a cancel at either prompt changes
  // nothing.
  transformEach(ids, AcGeMatrix3d::translation(askDisplacement()));
}

// Objects that cannot be opened for write are passed over without a message.
void eraseCommand() {
  AcDbObjectIdArray ids = selectEditable();
  for (int i_id = 0; i_id < (ids).length(); ++i_id) {
    const AcDbObjectId& id = (ids)[i_id];
    AcDbObject* obj = nullptr;
    if (acdbOpenObject(obj, id, AcDb::kForWrite) != Acad::eOk) continue;
    obj->erase();
    obj->close();
  }
}

void rotateCommand() {
  say(std::wstring(L"Current positive angle in UCS:  ANGDIR=") +
      (intVariable(L"ANGDIR") ? L"clockwise" : L"counterclockwise") + L"  ANGBASE=0");
  AcDbObjectIdArray ids = selectEditable();
  if (ids.isEmpty()) return;
  std::wstring kw;
  AcGePoint3d base;
  askPoint(L"\nSpecify base point: ", nullptr, nullptr, base, kw, RSG_NONULL);
  bool copy = false;
  double angle = 0.0;
  for (;;) {
    Got got = askAngle(L"\nSpecify rotation angle or [Copy/Reference] <0>: ", &base,
                       L"Copy Reference", angle, kw);
    if (got == Got::Enter) angle = 0.0;
    if (got != Got::Keyword) break;
    if (kw == L"Copy") {
      // Copy only sets the flag and asks for the angle again; the cloning waits until the angle is
      // known, so a cancel leaves no stray copies.
      copy = true;
      say(L"Rotating a copy of the selected objects.");
      continue;
    }
    double from = 0.0, to = 0.0;
    if (askAngle(L"\nSpecify the reference angle <0>: ", nullptr, nullptr, from, kw) == Got::Enter)
      from = 0.0;
    if (askAngle(L"\nSpecify the new angle or [Points] <0>: ", &base, L"Points", to, kw) !=
        Got::Value)
      to = 0.0;
    // The reference form turns by the difference: from 30 to 90 degrees rotates by 60.
    angle = to - from;
    break;
  }
  if (intVariable(L"ANGDIR") == 1) angle = -angle;
  AcGeMatrix3d xform = AcGeMatrix3d::rotation(angle, ucsZ(), toWorld(base));
  // The conditional yields a temporary list in both cases, so the rvalue overload is called and
  // ids here does not receive any replacement ids.
  transformEach(copy ? cloneEach(ids) : ids, xform);
}

// SCALE about a base point; a factor of 0 or less is refused (the user is asked again).
void scaleCommand() {
  AcDbObjectIdArray ids = selectEditable();
  if (ids.isEmpty()) return;
  std::wstring kw;
  AcGePoint3d base;
  askPoint(L"\nSpecify base point: ", nullptr, nullptr, base, kw, RSG_NONULL);
  double factor = 1.0;
  // The factor is asked as a distance so that a point can answer too: with base (0,0), an argument
  // point of (3,4) gives factor 5. An argument of zero or less ends the command through checkSign.
  const Got got = askDistance(L"\nSpecify scale factor or [Copy/Reference] <1.0000>: ", &base,
                              L"Copy Reference", factor, kw, RSG_NOZERO | RSG_NONEG);
  if (got == Got::Keyword) {
    say(L"The host scales the selected objects themselves by a factor.");
    throw HostRefused{};
  }
  // askDistance does not set the value on Enter, so the default shown in the prompt is applied
  // here.
  if (got == Got::Enter) factor = 1.0;
  transformEach(ids, AcGeMatrix3d::scaling(factor, toWorld(base)));
}

void mirrorCommand() {
  AcDbObjectIdArray ids = selectEditable();
  if (ids.isEmpty()) return;
  std::wstring kw;
  AcGePoint3d p1, p2;
  askPoint(L"\nSpecify first point of mirror line: ", nullptr, nullptr, p1, kw, RSG_NONULL);
  for (;;) {
    askPoint(L"\nSpecify second point of mirror line: ", &p1, nullptr, p2, kw, RSG_NONULL);
    if (!p1.isEqualTo(p2)) break;
    // Equal points give no mirror plane. A user can pick again, but a command driven by arguments
    // is refused rather than taking a later argument as the point.
    if (fromArguments()) throw HostRefused{};
    say(L"Mirror line is of zero length.");
  }
  Got got = askKeyword(L"\nErase source objects? [Yes/No] <N>: ", L"Yes No", kw);
  // Enter, like No, keeps the source objects.
  bool erase = got == Got::Keyword && kw == L"Yes";
  // The mirror plane holds the line and the UCS Z axis.
  AcGePoint3d a = toWorld(p1), b = toWorld(p2);
  // The cross product is perpendicular to both the line and the Z axis. A line along X gives
  // (1,0,0) x (0,0,1) = (0,-1,0), so with the line through the origin (2,3) is mirrored to (2,-3).
  // Its sign does not matter for a mirror.
  AcGeVector3d normal = (b - a).crossProduct(ucsZ());
  AcGeMatrix3d xform = AcGeMatrix3d::mirroring(AcGePlane(a, normal.normal()));
  if (erase) {
    transformEach(ids, xform);
    return;
  }
  transformEach(cloneEach(ids), xform);
}

void explodeCommand() {
  // Sent by a module, EXPLODE takes one selection and goes (no Enter needed).
  AcDbObjectIdArray ids = selectEditable(fromArguments());
  int refused = 0;
  for (int i_id = 0; i_id < (ids).length(); ++i_id) {
    const AcDbObjectId& id = (ids)[i_id];
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForWrite) != Acad::eOk) continue;
    AcDbVoidPtrArray parts;
    AcDbObjectId owner = ent->ownerId();
    // The parts are new entities outside the database and belong to this code until they are
    // appended. So they are deleted here even when explode reports failure, and an empty result
    // counts as a refusal.
    if (ent->explode(parts) != Acad::eOk || parts.isEmpty()) {
      for (int k = 0; k < parts.length(); ++k) delete static_cast<AcDbEntity*>(parts[k]);
      ent->close();
      ++refused;
      continue;
    }
    AcDbBlockTableRecord* block = nullptr;
    // The parts go into the space or block that holds the original. If it cannot be opened, the
    // parts are freed and the original is kept.
    if (acdbOpenObject(block, owner, AcDb::kForWrite) != Acad::eOk) {
      for (int k = 0; k < parts.length(); ++k) delete static_cast<AcDbEntity*>(parts[k]);
      ent->close();
      ++refused;
      continue;
    }
    for (int k = 0; k < parts.length(); ++k) {
      auto* part = static_cast<AcDbEntity*>(parts[k]);
      if (block->appendAcDbEntity(part) == Acad::eOk)
        part->close();
      else
        delete part;
    }
    block->close();
    // The original is erased after its parts have been added to its owner; the earlier exits skip
    // this step and leave it in place.
    ent->erase();
    ent->close();
  }
  if (refused)
    say(count(refused, L"was not able to be exploded.", L"were not able to be exploded."));
}

}  // namespace kved::host
