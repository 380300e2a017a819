#pragma once
// Putting entities into the drawing and the small object helpers every module uses: symbol
// table lookups, the KvObject test, the owner search, the document lock pair, AutoLISP list
// helpers and a few numeric helpers.
#include <cstddef>

#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectIdArray.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcRxClass.h"

// Drawing.
// Adds a new entity (open for write, in no database) to the current space of the working
// database. Non-zero: added, the caller closes it. 0: not added, the caller still owns it.
KVOBJECTS18_API int append(AcDbEntity* entity, AcDbObjectId& id);
KVOBJECTS18_API int append(AcDbEntity* entity);
// Copies an entity in place through the copy command. 1 with the copy's id; 0, with copy left
// null, when the command made no new entity.
KVOBJECTS18_API int CloneObject(AcDbObjectId& source, AcDbObjectId& copy);

// Symbol tables of the working database; erased records are found too.
KVOBJECTS18_API Acad::ErrorStatus getLayerIdFromString(const wchar_t* name, AcDbObjectId& id);
KVOBJECTS18_API Acad::ErrorStatus getLinetypeIdFromString(const wchar_t* name, AcDbObjectId& id);
KVOBJECTS18_API Acad::ErrorStatus getDimStyleIdFromString(const wchar_t* name, AcDbObjectId& id);
KVOBJECTS18_API Acad::ErrorStatus getTextStyleIdFromString(const wchar_t* name, AcDbObjectId& id);
// The platform's symbol names have at most 255 characters.
constexpr std::size_t kvSymbolNameSize = 256;
// The name of a symbol table record, cut to fit a buffer of size characters (terminator
// included).
KVOBJECTS18_API Acad::ErrorStatus kvGetSymbolName(const AcDbObjectId& id, wchar_t* name,
                                                  std::size_t size = kvSymbolNameSize);

// Objects.
// 1 when the entity is a KvObject (or of a class derived from it), else 0; "\nNão foi possível
// abrir entidade." when it cannot be opened. Locks the current document around the test.
KVOBJECTS18_API int IsKvObject(AcDbObjectId& id);
// The same from an entity name, without the document lock.
KVOBJECTS18_API int IsKvObject(ads_name ename);
// The first owner up the chain of class cls (or derived); the status of the first failed open.
KVOBJECTS18_API Acad::ErrorStatus KvAcDbLookForOwner(AcRxClass* cls, const AcDbObjectId& id,
                                                     AcDbObjectId& owner);
// Keeps only the ids of KvObjects, in order.
KVOBJECTS18_API void KvAcDbFiltro(AcDbObjectIdArray& ids);
KVOBJECTS18_API void KvLockDoc15();
KVOBJECTS18_API void KvUnLockDoc15();

// AutoLISP helpers.
// Hands the list back as one list; the caller's list stays linked between the two brackets
// added, which the caller frees with it.
KVOBJECTS18_API int KVads_retlist(resbuf* list);
// The node after the end of the list that rb lies in (null when that list ends the chain).
KVOBJECTS18_API resbuf* rbOutOfThisList(resbuf* rb);
KVOBJECTS18_API resbuf* kv_ads_tblnext_brics(const wchar_t* table, int rewind);

// Numeric and selection helpers.
KVOBJECTS18_API AcGePoint3d SomaPontos(AcGePoint3d a, AcGePoint3d b);
// Appends the id of every entity of the set; 0 when its length cannot be read.
KVOBJECTS18_API int SelSetToIds(AcDbObjectIdArray& ids, ads_name ss);
KVOBJECTS18_API bool DoubleIsEqual(double a, double b, double tol);
// Nearest integer, halves away from zero (2.5 gives 3, -2.7 gives -3).
KVOBJECTS18_API int RoundToInt(double x);
