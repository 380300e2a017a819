#pragma once
#include <string>
// The small drawing steps that the detail drawers repeat: add and close an entity, put it on a
// user layer, and the dimensions, axis lines and callouts tied to the member they annotate.
#include "KvObjects18/object/KvObject.h"
#include "Zavu18/ZavuExport.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectIdArray.h"
#include "ge/AcGePoint3d.h"

// A real as the platform writes it in decimal units with that many decimals.
ZAVU18_API std::wstring RealComoTexto(double v, int decimais);
// Adds to the current space and closes; an entity the drawing refuses is deleted and the id
// is null.
ZAVU18_API AcDbObjectId AddSheetEntity(AcDbEntity* entity);
// The user's layer of the logical name.
ZAVU18_API void SetUsrLayer(AcDbEntity* entity, const wchar_t* logical);
// An aligned dimension in the current style (the measured value for a null text), linked to
// the owner with LinkDim; the owner is open for write.
ZAVU18_API AcDbObjectId AddLinkedDim(KvObject* owner, const AcGePoint3d& a, const AcGePoint3d& b,
                                     const AcGePoint3d& line, const wchar_t* text = nullptr);
// A line on the user's "EIXO" layer, linked with LinkPos.
ZAVU18_API AcDbObjectId AddLinkedAxis(KvObject* owner, const AcGePoint3d& a, const AcGePoint3d& b);
// LinkPos of every id.
ZAVU18_API void LinkAllPos(KvObject* owner, AcDbObjectIdArray& ids);
// A hole callout of the number through a and b, current style, no layer, linked with LinkPos.
ZAVU18_API void AddLinkedHoleCallout(KvObject* owner, const AcGePoint3d& a, const AcGePoint3d& b,
                                     int number);
// A leader from a to b with the text, current style, no layer, linked with LinkPos; textPoint
// gets where its text stands.
ZAVU18_API void AddLinkedLeader(KvObject* owner, const AcGePoint3d& a, const AcGePoint3d& b,
                                const wchar_t* text, AcGePoint3d* textPoint = nullptr);
