#pragma once
// The three low-level operations the object library binds by name from its helper module in
// the root's Support folder at start-up. Every entry point is null until bound (and again when
// the module is missing): callers test it and fail cleanly.
#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "ge/AcGePoint3d.h"

// The helper module's file name, as the start-up looks for it.
#define KV_OBJHELP_MODULE L"KvObjHelp18.dll"

typedef int (*KvAppendEntityProc)(AcDbEntity* entity, AcDbDatabase* db, int cvport, int tilemode,
                                  AcDbObjectId* id);
typedef void (*KvMidArcoProc)(const AcGePoint3d* start, const AcGePoint3d* end, double bulge,
                              AcGePoint3d& mid);
typedef int (*KvIsBulge6000Proc)(double bulge);

KVOBJECTS18_API KvAppendEntityProc kvAppendEntityProc();
KVOBJECTS18_API KvMidArcoProc kvMidArcoProc();
KVOBJECTS18_API KvIsBulge6000Proc kvIsBulge6000Proc();

// Loads the module ("%s\\Support\\%s" from RUVADID2010, the bare file name without it) and
// looks the three names up. False, with the start-up's message, when the module cannot be
// loaded; the entry points then stay null. A module bound before is freed first.
KVOBJECTS18_API bool kvBindHelperOperations();
// Forgets the entry points and frees the module.
KVOBJECTS18_API void kvFreeHelperOperations();
