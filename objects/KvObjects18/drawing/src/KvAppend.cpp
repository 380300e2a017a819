/*
 * Connects the suite's own objects to the host drawing: adding and copying entities, finding
 * symbol records by name, testing and filtering object ids, and building result lists for Lisp.
 * The name lookups share one template over the working database, and the type tests share one
 * open-and-check helper. Objects opened here are closed again before the function returns, so
 * callers receive ids or copied values. The document lock around the id test is taken and released
 * through the pair of lock functions defined further down.
 */
#include "drawing/KvAppend.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/Resbuf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "db/TableLists.h"
#include "ed/AcApDocument.h"
#include "ed/HostCommands.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "frame/KvObjHelp.h"
#include "lisp/AdsLisp.h"
#include "object/KvObject.h"

namespace {

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// On failure value keeps what the caller put in it, so an initial value serves as the default;
// CloneObject relies on this. A string answer arrives as an allocated buffer, so it is freed
// before the wrong type is refused.
bool readShort(const wchar_t* name, int& value) {
  resbuf rb;
  rb.rbnext = nullptr;
  if (acedGetVar(name, &rb) != RTNORM) return false;
  if (rb.restype == RTSTR) std::free(rb.resval.rstring);
  if (rb.restype != RTSHORT) return false;
  value = rb.resval.rint;
  return true;
}

void writeShort(const wchar_t* name, int value) {
  resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(value);
  rb.rbnext = nullptr;
  acedSetVar(name, &rb);
}

// The member pointer get chooses the table, so one body serves layers, linetypes, dimension styles
// and text styles.
template <typename Table>
Acad::ErrorStatus lookUp(Acad::ErrorStatus (AcDbDatabase::*get)(Table*&, AcDb::OpenMode),
                         const wchar_t* name, AcDbObjectId& id) {
  AcDbDatabase* db = workingDb();
  if (db == nullptr) return Acad::eNoDatabase;
  Table* table = nullptr;
  Acad::ErrorStatus es = (db->*get)(table, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  // The last argument lets getAt find erased records as well, so an id returned with eOk may
  // belong to an erased record.
  es = table->getAt(name, id, true);
  // Closed whether or not the name was found; a table left open for read would block a later open
  // for write.
  table->close();
  return es;
}

// Answers 1 for a KvObject or a class derived from it. An id that cannot be opened, a null one
// included, prints the message and counts as 0.
int isKvObjectOpen(const AcDbObjectId& id) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) {
    acutPrintf(L"\nNão foi possível abrir entidade.");
    return 0;
  }
  const int result = entity->isKindOf(KvObject::desc()) ? 1 : 0;
  entity->close();
  return result;
}

}  // namespace

// A 0 from the two early exits leaves id untouched and the entity still in the caller's hands.
// Otherwise the helper procedure's own result is passed on.
int append(AcDbEntity* entity, AcDbObjectId& id) {
  int cvport = 0, tilemode = 0;
  if (!readShort(L"CVPORT", cvport) || !readShort(L"TILEMODE", tilemode)) return 0;
  // Without the helper module nothing is added; the caller deletes the entity.
  KvAppendEntityProc appendEntity = kvAppendEntityProc();
  if (appendEntity == nullptr) return 0;
  return appendEntity(entity, workingDb(), cvport, tilemode, &id);
}

int append(AcDbEntity* entity) {
  AcDbObjectId id;
  return append(entity, id);
}

// Runs the COPY command with two equal points, so the copy lies exactly on its source. Answers 1
// with the new id in copy, or 0 with copy null.
int CloneObject(AcDbObjectId& source, AcDbObjectId& copy) {
  int cmdecho = 1, osmode = 0;
  readShort(L"CMDECHO", cmdecho);
  readShort(L"OSMODE", osmode);
  writeShort(L"CMDECHO", 0);
  // A running object snap could pull the command's points onto nearby geometry, so snaps stay off
  // until the command is done.
  writeShort(L"OSMODE", 0);
  // The copy is the drawing's new last entity; an unchanged last entity means no copy was made.
  ads_name before = {0, 0}, after = {0, 0}, name = {0, 0};
  // In a drawing with no last entity there is nothing to compare with, so whatever entity is last
  // afterwards is taken as new, provided it is not the source.
  const bool hadLast = acdbEntLast(before) == RTNORM;
  int result = 0;
  copy = AcDbObjectId::kNull;
  if (acdbGetAdsName(name, source) == Acad::eOk) {
    ads_point origin = {0.0, 0.0, 0.0};
    acedCommand(RTSTR, L"_COPY", RTENAME, name, RTSTR, L"", RTPOINT, origin, RTPOINT, origin,
                RTNONE);
    if (acdbEntLast(after) == RTNORM &&
        (!hadLast || after[0] != before[0] || after[1] != before[1])) {
      AcDbObjectId last;
      if (acdbGetObjectId(last, after) == Acad::eOk && last != source) {
        copy = last;
        result = 1;
      }
    }
  }
  writeShort(L"OSMODE", osmode);
  writeShort(L"CMDECHO", cmdecho);
  return result;
}

Acad::ErrorStatus getLayerIdFromString(const wchar_t* name, AcDbObjectId& id) {
  return lookUp<AcDbLayerTable>(&AcDbDatabase::getLayerTable, name, id);
}

Acad::ErrorStatus getLinetypeIdFromString(const wchar_t* name, AcDbObjectId& id) {
  return lookUp<AcDbLinetypeTable>(&AcDbDatabase::getLinetypeTable, name, id);
}

Acad::ErrorStatus getDimStyleIdFromString(const wchar_t* name, AcDbObjectId& id) {
  return lookUp<AcDbDimStyleTable>(&AcDbDatabase::getDimStyleTable, name, id);
}

Acad::ErrorStatus getTextStyleIdFromString(const wchar_t* name, AcDbObjectId& id) {
  return lookUp<AcDbTextStyleTable>(&AcDbDatabase::getTextStyleTable, name, id);
}

// size counts characters, terminator included: with size 4 the name "Layer" arrives as "Lay". When
// the record cannot be opened, name is not written.
Acad::ErrorStatus kvGetSymbolName(const AcDbObjectId& id, wchar_t* name, std::size_t size) {
  if (name == nullptr || size == 0) return Acad::eInvalidInput;
  AcDbSymbolTableRecord* record = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(record, id, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  const ACHAR* text = nullptr;
  record->getName(text);
  std::size_t n = 0;
  // The characters are copied while the record is still open, because text points to a string the
  // record owns.
  for (; text != nullptr && text[n] != L'\0' && n + 1 < size; ++n) name[n] = text[n];
  name[n] = L'\0';
  record->close();
  return Acad::eOk;
}

// Holds the document lock only while the object is opened and tested. The ads_name overload goes
// to the same test without taking a lock.
int IsKvObject(AcDbObjectId& id) {
  KvLockDoc15();
  const int result = isKvObjectOpen(id);
  KvUnLockDoc15();
  return result;
}

int IsKvObject(ads_name ename) {
  AcDbObjectId id;
  // A name that cannot be converted becomes a null id, which then takes the path of an object that
  // cannot be opened: message and 0.
  if (ename == nullptr || acdbGetObjectId(id, ename) != Acad::eOk) id = AcDbObjectId::kNull;
  return isKvObjectOpen(id);
}

// Climbs the chain of owners to the first one of class cls; the object itself is not tested. From
// a polyline vertex, with the block record class asked for, the polyline is tested first and then
// the block. If the chain runs out, the failed open ends the loop, its status is returned and
// owner stays unchanged.
Acad::ErrorStatus KvAcDbLookForOwner(AcRxClass* cls, const AcDbObjectId& id, AcDbObjectId& owner) {
  AcDbObjectId current = id;
  for (;;) {
    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(object, current, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    // The owner's id is taken before closing, so no more than one object is open at a time.
    const AcDbObjectId ownerId = object->ownerId();
    object->close();
    AcDbObject* up = nullptr;
    es = acdbOpenObject(up, ownerId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    const bool found = up->isKindOf(cls);
    up->close();
    if (found) {
      owner = ownerId;
      return Acad::eOk;
    }
    current = ownerId;
  }
}

// Keeps the KvObjects in their order; ids that cannot be opened drop out. The result is gathered
// apart because the loop is still reading ids.
void KvAcDbFiltro(AcDbObjectIdArray& ids) {
  AcDbObjectIdArray kept;
  for (int i = 0; i < ids.length(); ++i)
    if (IsKvObject(ids[i]) == 1) kept.append(ids[i]);
  ids = kept;
}

// Locks the document that is current at the moment of the call, so KvUnLockDoc15 must run while
// the same document is current.
void KvLockDoc15() { acDocManager->lockDocument(curDoc(), AcAp::kWrite, nullptr, nullptr, true); }

void KvUnLockDoc15() { acDocManager->unlockDocument(curDoc()); }

// Wraps the chain in list brackets so that Lisp receives one list. A null chain links the opening
// bracket straight to the closing one and gives an empty list. The caller still owns its nodes
// afterwards.
int KVads_retlist(resbuf* list) {
  resbuf* begin = acutNewRb(RTLB);
  resbuf* end = acutNewRb(RTLE);
  begin->rbnext = list;
  resbuf* last = begin;
  while (last->rbnext != nullptr) last = last->rbnext;
  last->rbnext = end;
  const int rc = acedRetList(begin);
  // The host keeps a copy: the brackets go again and the caller's list is as it was.
  last->rbnext = nullptr;
  // acutRelRb frees a whole chain, so the opening bracket must be cut off from the caller's nodes
  // first.
  begin->rbnext = nullptr;
  acutRelRb(begin);
  acutRelRb(end);
  return rc;
}

// Finds the node after the bracket that closes the list rb stands in. The depth starts at 1
// because rb is taken to be inside already. For 5 ( 7 ) ) 9 starting at the 5, the depth runs 1,
// 2, 2, 1, 0 and the 9 is returned. The answer is null when nothing follows the closing bracket.
resbuf* rbOutOfThisList(resbuf* rb) {
  int depth = 1;
  for (resbuf* node = rb; node != nullptr;) {
    const short type = node->restype;
    node = node->rbnext;
    if (node == nullptr) return nullptr;
    if (type == RTLB)
      ++depth;
    else if (type == RTLE)
      --depth;
    if (depth == 0) return node;
  }
  return nullptr;
}

resbuf* kv_ads_tblnext_brics(const wchar_t* table, int rewind) {
  return acdbTblNext(table, rewind);
}

AcGePoint3d SomaPontos(AcGePoint3d a, AcGePoint3d b) {
  return AcGePoint3d(a.x + b.x, a.y + b.y, a.z + b.z);
}

// Adds to ids without clearing it. Entries that give no id are skipped and the answer is still 1;
// 0 means the length of the set could not be read.
int SelSetToIds(AcDbObjectIdArray& ids, ads_name ss) {
  Adesk::Int32 length = 0;
  if (acedSSLength(ss, &length) != RTNORM) return 0;
  for (Adesk::Int32 i = 0; i < length; ++i) {
    ads_name entity = {0, 0};
    AcDbObjectId id;
    if (acedSSName(ss, i, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk)
      ids.append(id);
  }
  return 1;
}

bool DoubleIsEqual(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

// Rounds halves away from zero and clamps to the int range: 2.5 gives 3, and -2.5 is cut to -2
// with a rest of -0.5 and gives -3. The range tests must come before the cast, which is undefined
// for values an int cannot hold; they also keep the final step of 1 from overflowing.
int RoundToInt(double x) {
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
  const int whole = static_cast<int>(x);
  const double rest = x - whole;
  if (rest >= 0.5) return whole + 1;
  if (rest <= -0.5) return whole - 1;
  return whole;
}
