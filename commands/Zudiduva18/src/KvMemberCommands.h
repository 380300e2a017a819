#pragma once
// The member commands and the routines the member context menu calls, each on a member's id.
#include "KvObjects18/object/KvObject.h"
#include "Zudiduva18/ZudiduvaExport.h"
#include "core/core.h"
#include "mfc/afxtempl.h"

void KvUcs();
void KvHide();
void KvShow();
void KvCorte();
void KvHpBorvane();
int KvLspUcs(resbuf* args);
int KvAuditComprimento(resbuf* args);

ZUDIDUVA18_API void HideMemberFace(AcDbObjectId id, int marker);
ZUDIDUVA18_API void ShowMemberFaces(AcDbObjectId id);
ZUDIDUVA18_API void CutMemberByLine(AcDbObjectId id);
ZUDIDUVA18_API void GenerateMemberView(AcDbObjectId id, KvObject::KvVistas view);
ZUDIDUVA18_API void ApplyHolesToMembers(AcDbObjectId id);

// Replaces the in-memory copy CutMemberByLine makes (null restores it), so that a test can make
// the copy fail.
ZUDIDUVA18_API void KvSetMemberCloneHook(KvObject* (*hook)(KvObject&));

// The member's right-click menu and the dimension-link loop behind its "Link Dim".
class KvCustomMenuItem;
ZUDIDUVA18_API int FillMemberMenu(CArray<KvCustomMenuItem, KvCustomMenuItem>& items,
                                  const AcDbObjectId& entity, int marker, const AcGePoint3d& point);
ZUDIDUVA18_API void LinkDimsToMember(AcDbObjectId id);

// Holes on a member: drilling in its view (kind 0 round, 1 oblong) and editing a picked hole.
ZUDIDUVA18_API void DrillMember(AcDbObjectId id, int kind);
void DrillMemberLocked(AcDbObjectId id, int kind);
ZUDIDUVA18_API void EditHole(AcDbObjectId id, const KvVector& hole);
