#pragma once
// Symbol table records as result-buffer lists (the ADS table functions). Table names are
// "LAYER", "LTYPE", "STYLE", "DIMSTYLE", "BLOCK", "APPID", "UCS", "VIEW" and "VPORT", in
// either case; records come in table order, erased ones skipped. Lists are the caller's,
// freed with acutRelRb; they read the working database.
#include "db/AcDbDatabase.h"

// The next record of the table (the first with rewind); null at the end or for an unknown
// table.
KVDB_API resbuf* acdbTblNext(const ACHAR* tblname, int rewind = 0);
// The record of that name; with setnext, acdbTblNext goes on from it.
KVDB_API resbuf* acdbTblSearch(const ACHAR* tblname, const ACHAR* sym, int setnext = 0);
// The entity name of the record: RTNORM, or RTERROR when there is none.
KVDB_API int acdbTblObjName(const ACHAR* tblname, const ACHAR* sym, ads_name result);
