#pragma once
// The pieces of the connector and diaphragm rows: a headed stud, a piece of rolled or folded
// channel, a diaphragm plate. Ids of what they add are appended to the array.
#include "KvObjects18/object/KvObject.h"
#include "Zavu18/ZavuExport.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectIdArray.h"
#include "ge/AcGePoint3d.h"

// A stud standing on P: shank of diameter d, head of 2d and 0.75d high, L overall.
ZAVU18_API void DrawStud(AcGePoint3d P, KvObject::KvVistas view, double d, double L,
                         AcDbObjectIdArray& ids);
// A rolled channel with its bottom-left corner on P, its weight from the catalogue line within
// 0.5 of h, b and t, else from its area h t + 2 b t.
ZAVU18_API void DrawRolledChannelConnector(AcGePoint3d P, double h, double b, double t, double L,
                                           KvObject::KvVistas view, AcDbObjectIdArray& ids);
ZAVU18_API void DrawFoldedChannelConnector(AcGePoint3d P, double h, double b, double t, double L,
                                           KvObject::KvVistas view, AcDbObjectIdArray& ids);
// The linear weight and area of a rolled channel h x b x t as the connectors take them.
ZAVU18_API void RolledChannelWeight(double h, double b, double t, double& kgMetro, double& area);
ZAVU18_API void DrawDiaphragmPlate(AcGePoint3d P, double e, double w, double hp, AcDbObjectId& id);
