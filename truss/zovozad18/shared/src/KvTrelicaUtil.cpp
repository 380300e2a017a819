/*
 * Reads entity groups, switches the layer, filters ids, shares out counts, walks argument lists,
 * builds a drag matrix and checks dialog values. The functions stand alone, except that the DDV
 * checks hand a refused value to recusa. Those that read an entity fetch its group list with
 * acdbEntGet and release it before they return. The one shared state is PontoBaseDrag, which
 * DragTranslacao reads at every call.
 */
#include "zovozad18/shared/KvTrelicaUtil.h"

#include <cstdarg>
#include <cwchar>
#include <vector>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/object/KvObject.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "db/AcDbEntity.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ge/acut.h"
#include "mfc/afxwin.h"
#include "win/MessageBox.h"

AcGePoint3d PontoBaseDrag(0.0, 0.0, 0.0);

namespace {
constexpr double kPi = 3.14159265358979323846;
}

int GetDxfGroup(const ads_name ent, int code, resbuf*& result) {
  result = nullptr;
  resbuf* list = acdbEntGet(ent);
  // The group is unlinked from the entity's list, so the caller owns it alone.
  for (resbuf** p = &list; *p != nullptr; p = &(*p)->rbnext) {
    if ((*p)->restype != code) continue;
    // p addresses the link that leads to the group, so taking out the first one moves list itself
    // and the release below still frees the rest.
    result = *p;
    *p = result->rbnext;
    result->rbnext = nullptr;
    break;
  }
  acutRelRb(list);
  return result != nullptr ? 1 : 0;
}

// The whole list is read, so the last of repeated groups wins, and one point may have been set
// even when the answer is false.
bool GetPontosLinha(const ads_name ent, AcGePoint3d& start, AcGePoint3d& end) {
  resbuf* list = acdbEntGet(ent);
  bool tem10 = false, tem11 = false;
  for (const resbuf* rb = list; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == 10) {
      start.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
      tem10 = true;
    } else if (rb->restype == 11) {
      end.set(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
      tem11 = true;
    }
  }
  acutRelRb(list);
  return tem10 && tem11;
}

// Only the first type group decides; an empty list or a type without a string answers 0.
int IsLineEnt(ads_name ent) {
  resbuf* list = acdbEntGet(ent);
  int rc = 0;
  for (resbuf* rb = list; rb != nullptr; rb = rb->rbnext)
    if (rb->restype == RTDXF0 || rb->restype == 0) {
      rc = rb->resval.rstring != nullptr && std::wcscmp(rb->resval.rstring, L"LINE") == 0 ? -1 : 0;
      break;
    }
  acutRelRb(list);
  return rc;
}

// The two directions differ by half a turn, and the smaller is kept unless it passes the vertical.
// For 100 and 280 degrees the smaller is 100, beyond the limit of about 90.04, so the answer is
// 280.
double GetReadableAngle(const ads_point a, const ads_point b) {
  const double ab = acutAngle(a, b), ba = acutAngle(b, a);
  const double a3 = ab < ba ? ab : ba;
  // The factor keeps a segment exactly vertical at its own angle.
  return a3 > 1.0004 * kPi / 2 ? a3 + kPi : a3;
}

void SetCurrentLayer(const wchar_t* key) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr || key == nullptr) return;
  wchar_t nome[kvUsrLayerBufferSize];
  std::wcsncpy(nome, key, kvUsrLayerBufferSize - 1);
  // wcsncpy writes no terminator when the key fills the buffer.
  nome[kvUsrLayerBufferSize - 1] = L'\0';
  const wchar_t* usr = KvLayerToUsr(nome);
  if (usr == nullptr) return;
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return;
  AcDbObjectId id;
  const bool found = table->getAt(usr, id) == Acad::eOk;
  table->close();
  if (found) db->setClayer(id);
}

void FiltraIdsPorClasse(AcDbObjectIdArray& ids, AcRxClass* first, ...) {
  // The variable arguments can be walked once only, but every id is tested against all the
  // classes.
  std::vector<AcRxClass*> classes;
  va_list ap;
  va_start(ap, first);
  for (AcRxClass* c = first; c != nullptr; c = va_arg(ap, AcRxClass*)) classes.push_back(c);
  va_end(ap);
  // Runs from the end, so a removal does not shift the ids still to be visited.
  for (int i = ids.length() - 1; i >= 0; --i) {
    AcDbObject* o = nullptr;
    bool keep = false;
    if (acdbOpenObject(o, ids[i], AcDb::kForRead) == Acad::eOk) {
      for (AcRxClass* c : classes) keep = keep || o->isKindOf(c);
      o->close();
    }
    if (!keep) ids.removeAt(i);
  }
}

// Every slot gets the whole quotient, then the rest goes out one by one from the two ends inwards.
// For 11 over 4 the base is 2 and the rest 3, given to the first, last and second slots: 3, 3, 2,
// 3.
void DistribuiModulos(double total, int count, int* values) {
  if (count <= 0 || values == nullptr) return;
  const int inteiro = RoundToInt(total);
  const int base = inteiro / count;
  int resto = inteiro - count * base;
  for (int i = 0; i < count; ++i) values[i] = base;
  int inicio = 0, fim = count - 1;
  bool doFim = false;
  // With an odd rest and an odd count the middle slot takes one, which leaves an even rest to pair
  // up at the ends: 13 over 5 gives 3, 2, 3, 2, 3.
  if (resto % 2 != 0 && count % 2 != 0) {
    ++values[count / 2];
    --resto;
    doFim = true;
  }
  // A rest is always below count, so the two ends never cross the middle slot given above.
  for (; resto > 0; --resto, doFim = !doFim) {
    if (doFim)
      ++values[fim--];
    else
      ++values[inicio++];
  }
}

resbuf* rbNthItem(resbuf* list, int n) {
  resbuf* rb = list;
  // The list's own opening is not an item.
  if (rb != nullptr && rb->restype == RTLB) rb = rb->rbnext;
  for (int i = 0; rb != nullptr && i < n; ++i) {
    if (rb->restype == RTLB) {
      // The depth rises at each opening and falls at each closing, so the walk stops just past the
      // matching close: (2 (3) 4) runs 1, 2, 1, 0.
      int nivel = 0;
      do {
        if (rb->restype == RTLB) ++nivel;
        if (rb->restype == RTLE) --nivel;
        rb = rb->rbnext;
      } while (rb != nullptr && nivel > 0);
    } else {
      rb = rb->rbnext;
    }
  }
  return rb;
}

int DragTranslacao(ads_point point, ads_matrix matrix) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) matrix[i][j] = i == j ? 1.0 : 0.0;
  // The last column holds the shift: from base (10, 20, 30) to point (15, 18, 30) it is 5, -2, 0.
  matrix[0][3] = point[0] - PontoBaseDrag.x;
  matrix[1][3] = point[1] - PontoBaseDrag.y;
  matrix[2][3] = point[2] - PontoBaseDrag.z;
  return RTNORM;
}

namespace {

// The warning of a refused value, titled with the text of the field just exchanged.
[[noreturn]] void recusa(CDataExchange* dx, const wchar_t* text) {
  CString caption;
  if (CWnd* campo = dx->m_pDlgWnd->GetDlgItem(dx->m_idLastControl)) campo->GetWindowText(caption);
  ::MessageBoxW(dx->m_pDlgWnd->m_hWnd, text, caption, MB_ICONWARNING);
  // Fail throws CUserException, so control does not come back to the check.
  dx->Fail();
}

}  // namespace

// Call it right after the field's own exchange, since the warning's title comes from the last
// control used. The message rounds the limit to two decimals, but the comparison uses it in full.
void DDV_GreaterThan(CDataExchange* dx, double& value, double limit) {
  if (!dx->m_bSaveAndValidate || value > limit) return;
  wchar_t text[128];
  std::swprintf(text, 128, L"Digite um número maior que %.2f.", limit);
  recusa(dx, text);
}

void DDV_GreaterOrEqual(CDataExchange* dx, double& value, double limit) {
  if (!dx->m_bSaveAndValidate || value >= limit) return;
  wchar_t text[128];
  std::swprintf(text, 128, L"Digite um número maior ou iqual a %.2f.", limit);
  recusa(dx, text);
}

void DDV_IntGreaterThan(CDataExchange* dx, int& value, int limit) {
  if (!dx->m_bSaveAndValidate || value > limit) return;
  wchar_t text[128];
  std::swprintf(text, 128, L"Digite um número inteiro maior que %d.", limit);
  recusa(dx, text);
}
