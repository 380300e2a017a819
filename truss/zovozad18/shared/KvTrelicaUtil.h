#pragma once
// Small operations the truss commands share: entity tests, text angles, the current layer, id
// filtering by class (the dimension styles and aligned dimensions are in shared/KvCotas.h), even distribution of a count,
// argument-list access and the drag transform.
#include "zovozad18/RezuvidExport.h"
#include "core/core.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectIdArray.h"
#include "ge/AcGePoint3d.h"
#include "shared/KvCotas.h"

class AcRxClass;
class CDataExchange;

// The start (group 10) and end (group 11) of an entity; false when either is missing.
ZOVOZAD18_API bool GetPontosLinha(const ads_name ent, AcGePoint3d& start, AcGePoint3d& end);
// A copy of the entity's first group of the code (the caller frees it): 1, or 0 when absent.
ZOVOZAD18_API int GetDxfGroup(const ads_name ent, int code, resbuf*& result);

// -1 for a LINE, else 0.
ZOVOZAD18_API int IsLineEnt(ads_name ent);
// The segment's direction, turned half a turn when a text along it would read upside down.
ZOVOZAD18_API double GetReadableAngle(const ads_point a, const ads_point b);
// Makes the user layer of the key current when the drawing has it.
ZOVOZAD18_API void SetCurrentLayer(const wchar_t* key);
// Keeps, in order, the ids whose objects derive from one of the classes (the list ends with
// null); ids that cannot be opened are dropped.
ZOVOZAD18_API void FiltraIdsPorClasse(AcDbObjectIdArray& ids, AcRxClass* first, ...);
// Spreads round(total) over count slots as evenly and symmetrically as possible.
ZOVOZAD18_API void DistribuiModulos(double total, int count, int* values);
// Dialog checks: while saving, a value at or below (under, for GreaterOrEqual) the limit shows
// a warning titled with the field's text and fails the exchange.
ZOVOZAD18_API void DDV_GreaterThan(CDataExchange* dx, double& value, double limit);
ZOVOZAD18_API void DDV_GreaterOrEqual(CDataExchange* dx, double& value, double limit);
ZOVOZAD18_API void DDV_IntGreaterThan(CDataExchange* dx, int& value, int limit);
// Item n (from 0) of an argument list; a nested list counts as one, answered by its opening.
ZOVOZAD18_API resbuf* rbNthItem(resbuf* list, int n);

// The base point of the drag that uses DragTranslacao, set by the command that starts it.
extern ZOVOZAD18_API AcGePoint3d PontoBaseDrag;
ZOVOZAD18_API int DragTranslacao(ads_point point, ads_matrix matrix);
