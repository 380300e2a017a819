/*
 * Sets the last point, fills list tiles, maps bar roles to button keys and adds aligned dimensions
 * from plain coordinates. The pieces share no state; AddAlignedDim relies on GetDimStyleId for its
 * style.
 */
#include "shared/KvRotinasComuns.h"

#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbSymbolTable.h"
#include "ed/SystemVariables.h"
#include "win/Crt.h"

namespace {

// Bounds the search in an array that lacks the marker; the last index looked at is 999.
constexpr int kMaxEntries = 1000;
// Indexed by bar role, so the order is fixed; roles 7 and 8 have no button.
const wchar_t* const kChavesTipo[10] = {L"bt_barra", L"bt_mt",    L"bt_di", L"bt_bi", L"bt_bs",
                                        L"bt_viga",  L"bt_pilar", L"",      L"",      L"bt_terca"};

}  // namespace

void SetLastPoint(const ads_point p) {
  resbuf rb;
  rb.rbnext = nullptr;
  rb.restype = RT3DPOINT;
  rb.resval.rpoint[0] = p[0];
  rb.resval.rpoint[1] = p[1];
  rb.resval.rpoint[2] = p[2];
  acedSetVar(L"LASTPOINT", &rb);
}

int FillDclListTile(ads_hdlg dialog, const wchar_t* key, wchar_t** items) {
  int n = -1;
  // The marker is found before the tile is touched, so a failed search leaves the old list
  // showing. A null entry also ends the search. For {"A", "B", "neogdlend"} n is 2; a marker in
  // first place gives an empty list.
  for (int i = 0; items != nullptr && i < kMaxEntries && items[i] != nullptr; ++i)
    if (_wcsicmp(items[i], kvListaFim) == 0) {
      n = i;
      break;
    }
  if (n < 0) return kvListaSemFim;
  const int rc = ads_start_list(dialog, key, LIST_NEW, 0);
  for (int i = 0; i < n; ++i) ads_add_list(items[i]);
  ads_end_list();
  return rc;
}

const wchar_t* GetTipoBarraKey(int tipo) {
  return tipo >= 0 && tipo <= 9 ? kChavesTipo[tipo] : L"";
}

Acad::ErrorStatus AddAlignedDim(double x1, double y1, double z1, double x2, double y2, double z2,
                                double xd, double yd, double zd, AcDbObjectId& id,
                                const wchar_t* style, const wchar_t* text) {
  AcDbObjectId styleId;
  GetDimStyleId(style, styleId);
  auto* dim = new AcDbAlignedDimension(AcGePoint3d(x1, y1, z1), AcGePoint3d(x2, y2, z2),
                                       AcGePoint3d(xd, yd, zd), text, styleId);
  // Cleared before append and again on refusal, so the caller never keeps an id from an earlier
  // dimension.
  id = AcDbObjectId::kNull;
  if (!append(dim, id)) {
    delete dim;
    id = AcDbObjectId::kNull;
    return Acad::eInvalidInput;
  }
  dim->close();
  return Acad::eOk;
}
