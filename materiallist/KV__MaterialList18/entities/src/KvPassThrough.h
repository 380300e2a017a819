/*
 * Generates the bodies of overrides that add an open-state check to the base class behaviour.
 * Three small macros each write one method, for reading, writing or notification, and a large one
 * takes a class name and strings them together into the full set. Methods that do not fit a small
 * macro are spelled out there, such as audit and saveAs, which check for read but are not const.
 * Highlighting passes false to the base whatever the caller asked, and subDeepClone forwards with
 * no check. The class must declare every method generated, and the set belongs in one source file
 * per class, since the bodies are not inline.
 */
#pragma once
// The overrides the library's entities share: each checks the open state the operation needs
// and hands the call to the entity or object base unchanged. One definition serves every
// entity class of the library, so they cannot drift apart.
#include "db/AcDbEntity.h"

// Writes one const method that needs the entity open for read. PARAMS and ARGS carry their own
// parentheses, so that the commas inside them do not split the macro's arguments; they are pasted
// in directly as the parameter list and the call. With xData, (const ACHAR* app) and (app), the
// result is a method xData(const ACHAR* app) const that returns AcDbEntity::xData(app). The
// explicit AcDbEntity:: matters: an unqualified call would come back to the same override and
// recurse without end. ARGS must list the parameters in the order of the base method, which is not
// always visible from the names alone.
#define KV_PASS_READ(CLASS, RET, NAME, PARAMS, ARGS) \
  RET CLASS::NAME PARAMS const {                     \
    assertReadEnabled();                             \
    return AcDbEntity::NAME ARGS;                    \
  }
// Writes one method that changes the entity, so it is not const and needs the entity open for
// write. The check comes first because assertWriteEnabled, with its default arguments, also has
// the state recorded for undo and marks the object as modified; after the base call it would
// record the changed state. The status of the base is returned as it is, so a refused layer or
// linetype reaches the caller. Overloads such as the two forms of setLayer, by name and by id,
// need one use each, and their PARAMS must match the declarations exactly, default values left
// out.
#define KV_PASS_WRITE(CLASS, RET, NAME, PARAMS, ARGS) \
  RET CLASS::NAME PARAMS {                            \
    assertWriteEnabled();                             \
    return AcDbEntity::NAME ARGS;                     \
  }
// Writes one reactor callback, called when another object this entity watches reports an event.
// The entity is then open for notify, not for read or write, so the check differs from the other
// two, and replacing it with one of them would fail during ordinary notifications. There is no RET
// because these callbacks return nothing. The arguments are objects owned elsewhere and are passed
// on without being kept. In this macro, as in the others, each line but the last must end in its
// backslash, and a line comment inside would swallow the rest of the body.
#define KV_PASS_NOTIFY(CLASS, NAME, PARAMS, ARGS) \
  void CLASS::NAME PARAMS {                       \
    assertNotifyEnabled();                        \
    AcDbEntity::NAME ARGS;                        \
  }

// Every pass-through but erased and the extents, which each class answers itself.
#define KV_DEFINE_PASS_THROUGHS(CLASS)                                                             \
  Acad::ErrorStatus CLASS::audit(AcDbAuditInfo* info) {                                            \
    assertReadEnabled();                                                                           \
    return AcDbEntity::audit(info);                                                                \
  }                                                                                                \
  KV_PASS_READ(CLASS, resbuf*, xData, (const ACHAR* app), (app))                                   \
  Acad::ErrorStatus CLASS::decomposeForSave(AcDb::AcDbDwgVersion ver, AcDbObject*& replaceObj,     \
                                            AcDbObjectId& replaceId, Adesk::Boolean& exchange) {   \
    assertReadEnabled();                                                                           \
    return AcDbEntity::decomposeForSave(ver, replaceObj, replaceId, exchange);                     \
  }                                                                                                \
  Acad::ErrorStatus CLASS::saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) {                        \
    assertReadEnabled();                                                                           \
    return AcDbEntity::saveAs(mode, st);                                                           \
  }                                                                                                \
  KV_PASS_READ(CLASS, Acad::ErrorStatus, subGetStretchPoints, (AcGePoint3dArray & points),         \
               (points))                                                                           \
  KV_PASS_READ(CLASS, Acad::ErrorStatus, subGetSubentPathsAtGsMarker,                              \
               (AcDb::SubentType type, Adesk::GsMarker mark, const AcGePoint3d& pick,              \
                const AcGeMatrix3d& view, int& count, AcDbFullSubentPath*& paths, int inserts,     \
                AcDbObjectId* stack),                                                              \
               (type, mark, pick, view, count, paths, inserts, stack))                             \
  KV_PASS_READ(CLASS, AcDbEntity*, subSubentPtr, (const AcDbFullSubentPath& path), (path))         \
  KV_PASS_READ(CLASS, Acad::ErrorStatus, subIntersectWith,                                         \
               (const AcDbEntity* other, AcDb::Intersect kind, AcGePoint3dArray& points,           \
                Adesk::GsMarker mine, Adesk::GsMarker theirs),                                     \
               (other, kind, points, mine, theirs))                                                \
  KV_PASS_READ(CLASS, Acad::ErrorStatus, subIntersectWith,                                         \
               (const AcDbEntity* other, AcDb::Intersect kind, const AcGePlane& plane,             \
                AcGePoint3dArray& points, Adesk::GsMarker mine, Adesk::GsMarker theirs),           \
               (other, kind, plane, points, mine, theirs))                                         \
  Acad::ErrorStatus CLASS::subHighlight(const AcDbFullSubentPath& path, const Adesk::Boolean)      \
      const {                                                                                      \
    assertReadEnabled();                                                                           \
    return AcDbEntity::subHighlight(path, Adesk::kFalse);                                          \
  }                                                                                                \
  Acad::ErrorStatus CLASS::subUnhighlight(const AcDbFullSubentPath& path, const Adesk::Boolean)    \
      const {                                                                                      \
    assertReadEnabled();                                                                           \
    return AcDbEntity::subUnhighlight(path, Adesk::kFalse);                                        \
  }                                                                                                \
  void CLASS::subViewportDraw(AcGiViewportDraw* vd) {                                              \
    assertReadEnabled();                                                                           \
    AcDbEntity::subViewportDraw(vd);                                                               \
  }                                                                                                \
  KV_PASS_WRITE(CLASS, Acad::ErrorStatus, setXData, (const resbuf* xdata), (xdata))                \
  void CLASS::addPersistentReactor(AcDbObjectId id) {                                              \
    assertWriteEnabled();                                                                          \
    AcDbEntity::addPersistentReactor(id);                                                          \
  }                                                                                                \
  KV_PASS_WRITE(CLASS, Acad::ErrorStatus, removePersistentReactor, (AcDbObjectId id), (id))        \
  KV_PASS_WRITE(CLASS, Acad::ErrorStatus, setColor, (const AcCmColor& c, Adesk::Boolean subents),  \
                (c, subents))                                                                      \
  KV_PASS_WRITE(CLASS, Acad::ErrorStatus, setColorIndex,                                           \
                (Adesk::UInt16 c, Adesk::Boolean subents), (c, subents))                           \
  KV_PASS_WRITE(CLASS, Acad::ErrorStatus, setLinetype, (AcDbObjectId id, Adesk::Boolean subents),  \
                (id, subents))                                                                     \
  KV_PASS_WRITE(CLASS, Acad::ErrorStatus, setLinetype,                                             \
                (const ACHAR* name, Adesk::Boolean subents), (name, subents))                      \
  KV_PASS_WRITE(CLASS, Acad::ErrorStatus, setLinetypeScale, (double s, Adesk::Boolean subents),    \
                (s, subents))                                                                      \
  KV_PASS_WRITE(CLASS, Acad::ErrorStatus, subMoveStretchPointsAt,                                  \
                (const AcDbIntArray& indices, const AcGeVector3d& offset), (indices, offset))      \
  KV_PASS_WRITE(CLASS, Acad::ErrorStatus, setLayer,                                                \
                (const ACHAR* name, Adesk::Boolean subents, bool hidden), (name, subents, hidden)) \
  KV_PASS_WRITE(CLASS, Acad::ErrorStatus, setLayer,                                                \
                (AcDbObjectId id, Adesk::Boolean subents, bool hidden), (id, subents, hidden))     \
  KV_PASS_NOTIFY(CLASS, cancelled, (const AcDbObject* o), (o))                                     \
  KV_PASS_NOTIFY(CLASS, copied, (const AcDbObject* o, const AcDbObject* n), (o, n))                \
  KV_PASS_NOTIFY(CLASS, goodbye, (const AcDbObject* o), (o))                                       \
  KV_PASS_NOTIFY(CLASS, openedForModify, (const AcDbObject* o), (o))                               \
  KV_PASS_NOTIFY(CLASS, modified, (const AcDbObject* o), (o))                                      \
  KV_PASS_NOTIFY(CLASS, subObjModified, (const AcDbObject* o, const AcDbObject* s), (o, s))        \
  KV_PASS_NOTIFY(CLASS, modifyUndone, (const AcDbObject* o), (o))                                  \
  KV_PASS_NOTIFY(CLASS, modifiedXData, (const AcDbObject* o), (o))                                 \
  KV_PASS_NOTIFY(CLASS, unappended, (const AcDbObject* o), (o))                                    \
  KV_PASS_NOTIFY(CLASS, reappended, (const AcDbObject* o), (o))                                    \
  KV_PASS_NOTIFY(CLASS, objectClosed, (const AcDbObjectId id), (id))                               \
  Acad::ErrorStatus CLASS::subDeepClone(AcDbObject* owner, AcDbObject*& clone,                     \
                                        AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const {    \
    return AcDbEntity::subDeepClone(owner, clone, idMap, isPrimary);                               \
  }
