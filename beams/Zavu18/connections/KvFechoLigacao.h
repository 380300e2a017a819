#pragma once
// What the end-connection step does with the pieces the drawers return: plates scaled along the
// beam axis and linked to the beam, end-B pieces moved by the end-B displacement.
#include "KvObjects18/object/KvObject.h"
#include "Zavu18/ZavuExport.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeVector3d.h"

// The connection type of an end sub-list: item 12 modulo the connection-code modulus (a
// negative code gives a negative type, which draws nothing).
ZAVU18_API int EndConnectionType(resbuf* endList, int modulus);
// Opens the piece, scales it by (f, 1, 1), closes it and links it to the beam; a null id or a
// piece that does not open is left alone.
ZAVU18_API void ScaleAndLink(KvObject* beam, AcDbObjectId id, double f);
// Moves the entity by D; a null id or one that does not open is left alone.
ZAVU18_API void TranslateBy(AcDbObjectId id, const AcGeVector3d& D);

#include "Zavu18/sheet/KvFolhaViga.h"

// Where the end-connection step puts the beam's section: right of the elevation (end B side)
// or left of it (end A side).
ZAVU18_API AcGePoint3d BeamSectionRight(const KvFolhaViga& s);
ZAVU18_API AcGePoint3d BeamSectionLeft(const KvFolhaViga& s);
// Where the supporting member's section of the sub-list goes at end A (QA) or end B (QB).
ZAVU18_API AcGePoint3d SupportSectionPoint(const KvFolhaViga& s, resbuf* endList, bool endB);
