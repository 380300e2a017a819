#pragma once
// The building generator's services: profile members built from the bars of a 3D model, the
// bar-profile dialog, the plane functions and the plane picker.
#include <cstddef>

#include "KV_MorIX/KvString.h"
#include "KvObjects18/object/KvObject.h"
#include "KvPredios18/KvPrediosExport.h"
#include "db/AcDbEntity.h"
#include "ge/AcArray.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"

struct tagKV_GBARRA;

// The misc texts the module keeps: 255 characters and the terminator.
constexpr std::size_t kvPrediosMiscSize = 256;
// Dimensions beyond this size are refused: they are no section, and printed with "%f" they
// would no longer fit a misc text.
constexpr double kvPrediosMaxValue = 1e9;

// ---- profile factory and bar services ---------------------------------------------------

// The member of profile code 1..36 between the points, dimensioned by the misc text
// ("H=... B=... ANG=..."); angle, when given, replaces ANG. A new member in no database
// (the caller owns it), or null for another code.
KVPREDIOS18_API KvObject* MontaPerfil(AcGePoint3d start, AcGePoint3d end, KvObject::KvVistas view,
                                      const wchar_t* misc, int code, KvObject::TipoBarra tipo,
                                      double* angle = nullptr);
// Replaces the 3D bar by its flat member in the current space; bar then names the member.
// Nothing is built (the bar stays) when it cannot be opened, the code gives no member or the
// misc text is longer than a misc text may be.
KVPREDIOS18_API void CriaPerfil(AcDbObjectId& bar, wchar_t* misc, int code,
                                KvObject::TipoBarra tipo);
// Runs the bar-profile dialog on the misc text, code and angle, and on OK replaces every bar
// of the list by its member. misc holds kvPrediosMiscSize characters.
KVPREDIOS18_API void DesenhaPerfis(AcArray<AcDbObjectId>& bars, wchar_t* misc, int& code,
                                   double& angle);
// The corners of the box of the bars' end points: 0, or 2 (corners untouched) when a bar
// cannot be opened. An empty list leaves the corners as they were.
KVPREDIOS18_API Acad::ErrorStatus GetXtremePoints(AcGePoint3d& max, AcGePoint3d& min,
                                                  AcArray<AcDbObjectId>& bars);
// A bar's misc text and profile code; another entity gives an empty text and code 0, one
// that cannot be opened leaves both untouched. size counts the terminator; a text that does
// not fit is refused like another entity's.
KVPREDIOS18_API wchar_t* getMiscStr(const AcDbObjectId& bar, wchar_t* buffer, int& code,
                                    std::size_t size = kvPrediosMiscSize);
// Members shown whole (1) or down to their axis (other flags); bars shown or hidden.
KVPREDIOS18_API void SetShow(const AcArray<AcDbObjectId>& ids, int flag);
// The dimensions H, B, T, D, A, E and P of the misc text into the record; keys not found,
// values too long and numbers beyond kvPrediosMaxValue leave their dimension as it was.
KVPREDIOS18_API void kvPrediosSetGBarraFromMiscStr(const wchar_t* misc, tagKV_GBARRA& barra);

// ---- bar-profile dialog -----------------------------------------------------------------

// Edits kind, dimensions, bar type and section angle (snapped to a quarter turn) of a misc
// text in the dialog; the text is rewritten whatever the answer. 1 OK, 0 cancelled, -5001
// when the dialog cannot be started. size counts the terminator.
KVPREDIOS18_API int EditaMiscStr(int& kind, wchar_t* misc, int& tipo, double& angle,
                                 std::size_t size = kvPrediosMiscSize);
// The dialog on kind (1..36), position (1..4), nine values (H, B, T, D, A, E, P and two
// carried along) and bar type: 1 OK (values back), 0 cancelled, -5001 no dialog.
KVPREDIOS18_API int DialogoDadosBarra(int& kind, int& position, double* values, int& tipo);
// The key of the bar-type radio button (empty for gusset and plate, which have none).
KVPREDIOS18_API KvString GetTipoBarraKey(int tipo);

// ---- plane functions and plane picker ---------------------------------------------------

// 1 when the bars lie in one plane (plane, when given, receives it), 2 when they lie on one
// line, 0 otherwise or when one of them is no bar.
KVPREDIOS18_API AcDb::Planarity isCoplanar(const AcDbObjectId& bar1, const AcDbObjectId& bar2,
                                           AcGePlane* plane);
// 1 when both ends of the bar lie within 10 of the plane.
KVPREDIOS18_API int isCoplanar(const AcGePlane& plane, const AcDbObjectId& bar);
// The plane of two bars the user picks among the given ones: 0, or the pick's failure.
KVPREDIOS18_API Acad::ErrorStatus GetPlane(AcGePlane& plane, const AcArray<AcDbObjectId>& bars);
// The plane picker over the given bars (null: the user selects them): 0, or 2 when the
// selection is not made.
KVPREDIOS18_API Acad::ErrorStatus KvPrediosSelectPlane(AcArray<AcDbObjectId>* bars);
