#pragma once
// The entity-list interface: entities as result-buffer lists of DXF groups (-1 name, 0
// type, 5 handle, 8 layer, 10 ... 210, -3 and the xdata of the asked applications), entity
// names (ads_name) and their object ids. Names and lists are those of the working
// database; the list functions answer RTNORM, or RTERROR with nothing changed.
#include "db/AcDbEntity.h"

// An entity name holds the object id in its first element; the second is 0.
KVDB_API Acad::ErrorStatus acdbGetAdsName(ads_name& objName, AcDbObjectId objId);
KVDB_API Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName);

// The entity's list (without xdata); the caller frees it with acutRelRb. Null when the
// name is not an entity's.
KVDB_API resbuf* acdbEntGet(const ads_name ent);
// With the xdata of the applications named in the RTSTR list ("*": all of them).
KVDB_API resbuf* acdbEntGetX(const ads_name ent, const resbuf* apps);
// Changes the entity named by the list's -1 group to the groups the list gives; groups left
// out keep their values, and a -3 part replaces the xdata of the applications in it. An
// invalid group (or a locked layer) changes nothing.
KVDB_API int acdbEntMod(const resbuf* ent);
// A new entity of the list's type (group 0) in the current space of the working database,
// with the database's current properties for the groups the list leaves out. A missing
// layer is created. A POLYLINE (or an INSERT with 66 = 1) is held until its VERTEX (or
// ATTRIB) lists and a SEQEND list, which adds the whole entity; a list of another type
// meanwhile drops the held one, and it and a part without a held head answer RTREJ.
KVDB_API int acdbEntMake(const resbuf* ent);
// Erases the entity, or brings it back when it is erased.
KVDB_API int acdbEntDel(const ads_name ent);
// The drawing's last entity not erased (model and paper space).
KVDB_API int acdbEntLast(ads_name result);
// The entity after ent (the first one for a null or zero name), in creation order; after
// a polyline or an insert with attributes come its parts not erased, then its SEQEND.
KVDB_API int acdbEntNext(const ads_name ent, ads_name result);
// The entity of a handle (hexadecimal text), erased ones included.
KVDB_API int acdbHandEnt(const ACHAR* handle, ads_name entres);
// The platform redraws the entity; the host only checks the name.
KVDB_API int acdbEntUpd(const ads_name ent);

namespace kvdb {

// The list form of an open entity: its common groups, its class's fields and (for a
// non-null apps) its xdata. What acdbEntGetX builds; the caller frees it.
KVDB_API resbuf* entityToList(const AcDbEntity* entity, const resbuf* apps);
// Applies a list to an entity open for write, as acdbEntMod does (nothing of a failed list
// stays: the caller cancels the open). -1, 0, 5 and 330 groups are ignored.
KVDB_API Acad::ErrorStatus applyList(AcDbEntity* entity, const resbuf* list, bool requireAll);

}  // namespace kvdb
