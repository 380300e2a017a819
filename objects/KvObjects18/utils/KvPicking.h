#pragma once
// Prompts for points, yes-or-no answers and entities. Points come back in world
// coordinates whatever the current UCS; entity picks come back with the graphics marker of
// the picked subentity, which tells which edge or face of a member was picked.
#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "db/AcDbObjectIdArray.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"

// What kvObjectSel asks with and answers.
struct kvEntSelArgs {
  int status = RTNORM;                // the host's entity selection result
  AcDbObjectId id;                    // the picked entity, on success
  int marker = 0;                     // graphics marker of the picked subentity, on success
  ads_point point = {0.0, 0.0, 0.0};  // the picked point, in the current UCS
  const wchar_t* prompt = nullptr;    // null: the host's default prompt
  int flags = 0;                      // acedInitGet flags
  const wchar_t* keywords = nullptr;  // acedInitGet keywords, null for none
  wchar_t* keyword = nullptr;         // receives a typed keyword (the host's input length)
};

// 1 with the point in world coordinates; 0 for any other answer (Esc, Enter, a keyword).
KVOBJECTS18_API int getWCSpoint(AcGePoint3d& pt, wchar_t* prompt);
// The same with a rubber band from base, given in world coordinates.
KVOBJECTS18_API int getWCSpointWithParam(AcGePoint3d& pt, wchar_t* prompt, double base[3]);
// The same answering the prompt's result: RTNORM, or the code that ended it (RTCAN, RTNONE
// ...). A null base asks without a rubber band.
KVOBJECTS18_API int IntgetWCSpointWithParam(AcGePoint3d& pt, wchar_t* prompt, double base[3]);

// Asks for "Sim" or "Não": 1 for "Sim", else 0. Esc sets cancelled; an empty answer (or an
// error) sets both cancelled and noAnswer.
KVOBJECTS18_API int getYesOrNo(wchar_t* prompt, int& cancelled, int& noAnswer);
KVOBJECTS18_API int getYesOrNo(wchar_t* prompt, int& cancelled);

// One entity and its marker. eOk for a pick and for a keyword (stored in args.keyword when
// given); eUserBreak (180) for Esc; eNoSelection (31) for a pick of an empty spot;
// eInvalidInput for another failure; eAmbiguousOutput when the pick's details are missing.
KVOBJECTS18_API Acad::ErrorStatus kvObjectSel(kvEntSelArgs& args);
// kvObjectSel with that prompt and no keywords; pt is the picked point in the current UCS.
KVOBJECTS18_API Acad::ErrorStatus getObjectAndGsMarkerAndPoint(AcDbObjectId& id, int& marker,
                                                               AcGePoint3d& pt,
                                                               const wchar_t* prompt);
KVOBJECTS18_API Acad::ErrorStatus getObjectAndGsMarker(AcDbObjectId& id, int& marker,
                                                       const wchar_t* prompt);
KVOBJECTS18_API Acad::ErrorStatus kvGetObject(AcDbObjectId& id, const wchar_t* prompt);

// A selection of entities, each with its marker, appended in selection order. Entities
// selected without geometry (last, previous, all) are taken only when takeAll is 1.
// prompts holds the select and remove prompts. eNoSelection (31) when the selection did not
// end normally (nothing appended), eAmbiguousOutput when its details are missing.
KVOBJECTS18_API Acad::ErrorStatus getObjectsAndGsMarkers(AcDbObjectIdArray& ids,
                                                         AcArray<int>& markers,
                                                         const wchar_t* keywords,
                                                         const wchar_t** prompts, int takeAll);
KVOBJECTS18_API Acad::ErrorStatus getObjectsAndGsMarkers(AcDbObjectIdArray& ids,
                                                         AcArray<int>& markers, int takeAll);

// 1 when the entity's class is exactly AcDbLine; "\nNão foi possível abrir entidade." and 0
// when it cannot be opened. Opens for read, so it answers on locked layers too.
KVOBJECTS18_API int IsLine(AcDbObjectId& id);
KVOBJECTS18_API int IsLine(ads_name ename);
