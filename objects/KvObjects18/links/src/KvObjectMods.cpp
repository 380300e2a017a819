// Removing modifiers by kind (here and in the linked members), their custom data, the frame of
// the cut-outs and the cut-plane list as a whole.
#include <cmath>

#include "drawing/KvLayerLock.h"
#include "object/KvObject.h"

namespace {
const double kPi = 3.14159265358979323846;
}

void KvObject::RemoveMods(int kinds, int index) { RemoveMods(kinds, index, 1); }

void KvObject::RemoveAllMods() { RemoveMods(ModTodos, -1); }

// An index of -1 clears whole lists, any other removes that one entry from each kind in the mask.
// The change is made here first, because a single removal is passed on by copying the resulting
// lists.
void KvObject::RemoveMods(int kinds, int index, int propagate) {
  assertWriteEnabled();
  const bool single = index != -1;
  bool changed = false;
  if ((kinds & ModFuros) != 0 && m_furos->Qtd() > 0) {
    if (single)
      m_furos->removeAt(index);
    else
      m_furos->Clear();
    changed = true;
  }
  if ((kinds & ModCortes) != 0 && m_planosCorte->Qtd() > 0) {
    if (single)
      m_planosCorte->removeAt(static_cast<Adesk::UInt16>(index));
    else
      m_planosCorte->Clear();
    changed = true;
  }
  if ((kinds & ModRecortes) != 0 && (m_recortes[0].length() > 0 || m_recortes[1].length() > 0)) {
    if (single) {
      AcGeMatrix2d m;
      int list = 0, mirrored = 0;
      // A cut-out index counts within the list shown by the current view, so recorteXForm is asked
      // which of the two it is; the matrix itself is not used.
      if (recorteXForm(m, list, mirrored) == Acad::eOk) m_recortes[list].removeAt(index);
    } else {
      m_recortes[0].Clear();
      m_recortes[1].Clear();
    }
    changed = true;
  }
  if ((kinds & ModSplits) != 0 && m_splits.length() > 0) {
    if (single)
      m_splits.removeAt(index);
    else
      m_splits.Clear();
    changed = true;
  }
  // With propagate 0, or for a member outside a database, only the lists change: neither this
  // outline nor a linked one is regenerated, which is then up to the caller.
  if (!changed || !hasValidId() || propagate == 0) return;
  Gera_KvVector();
  // A single removal leaves the linked members with this member's lists; a full one empties
  // theirs.
  for (int i = 0; i < m_relativeObj->length(); ++i) {
    kvLockLayerHelper unlock((*m_relativeObj)[i]);
    KvObject* son = nullptr;
    if (kvOpenSon(son, i, AcDb::kForWrite, 0, 1) != Acad::eOk) continue;
    if ((kinds & ModFuros) != 0) {
      if (single)
        *son->m_furos = *m_furos;
      else
        son->m_furos->Clear();
    }
    if ((kinds & ModCortes) != 0) {
      if (single)
        *son->m_planosCorte = *m_planosCorte;
      else
        son->m_planosCorte->Clear();
    }
    if ((kinds & ModRecortes) != 0) {
      // Both lists are handled whatever view the linked member shows, so the list chosen for this
      // member's view need not match its own.
      for (int k = 0; k < 2; ++k) {
        if (single)
          son->m_recortes[k] = m_recortes[k];
        else
          son->m_recortes[k].Clear();
      }
    }
    if ((kinds & ModSplits) != 0) {
      if (single)
        son->m_splits = m_splits;
      else
        son->m_splits.Clear();
    }
    son->Gera_KvVector();
    son->close();
  }
}

// The kind must be a single value: a combination of kinds falls to the default and returns 0. The
// data is set on this member alone and not passed to the linked ones.
int KvObject::assocCDataToMod(ObjMods kind, int index, const KvObjectModCData* data) {
  assertWriteEnabled();
  switch (kind) {
    case ModFuros:
      return m_furos->setCData(index, data);
    case ModCortes:
      return m_planosCorte->setCData(index, data);
    case ModRecortes: {
      AcGeMatrix2d m;
      int list = 0, mirrored = 0;
      // A cut-out can be addressed only in a view for which recorteXForm finds a list; elsewhere
      // the answer is 0, as for an index out of range.
      if (recorteXForm(m, list, mirrored) != Acad::eOk || index < 0 ||
          index >= m_recortes[list].length())
        return 0;
      m_recortes[list][index].setCData(data);
      return 1;
    }
    case ModSplits:
      if (index < 0 || index >= m_splits.length()) return 0;
      m_splits[index].setCData(data);
      return 1;
    default:
      return 0;
  }
}

// Finds the entry by the same rules as assocCDataToMod, so an index accepted there for a cut-out
// or a split is found here; a miss gives null.
const KvObjectModCData* KvObject::accessCDataToMod(ObjMods kind, int index) const {
  assertReadEnabled();
  switch (kind) {
    case ModFuros:
      return m_furos->accessCData(index);
    case ModCortes:
      return m_planosCorte->accessCData(index);
    case ModRecortes: {
      AcGeMatrix2d m;
      int list = 0, mirrored = 0;
      if (recorteXForm(m, list, mirrored) != Acad::eOk || index < 0 ||
          index >= m_recortes[list].length())
        return nullptr;
      return m_recortes[list][index].accessCData();
    }
    case ModSplits:
      return index >= 0 && index < m_splits.length() ? m_splits[index].accessCData() : nullptr;
    default:
      return nullptr;
  }
}

void KvObject::purgeModCData(int kinds, AcRxClass* cls) {
  assertWriteEnabled();
  if ((kinds & ModFuros) != 0) m_furos->purgeCData(cls);
  if ((kinds & ModCortes) != 0) m_planosCorte->purgeCData(cls);
  if ((kinds & ModRecortes) != 0) {
    // Both lists are purged without asking the view, so this also works where recorteXForm fails.
    m_recortes[0].purgeCData(cls);
    m_recortes[1].purgeCData(cls);
  }
  if ((kinds & ModSplits) != 0) m_splits.purgeCData(cls);
}

// Gives the frame in which the view's cut-outs are placed. The caller's m is multiplied, not set:
// start with an identity, or what m already holds is applied first.
Acad::ErrorStatus KvObject::recorteXForm(AcGeMatrix2d& m, int& list, int& mirrored) const {
  assertReadEnabled();
  if (isSecao(m_vista) != 2) return Acad::eNotImplementedYet;
  int inverted = 0;
  const KvVistas real = GetVistaReal(inverted);
  if (real < Superior || real > Direita) return Acad::eNotImplementedYet;
  AcGePoint3d a, b;
  const Acad::ErrorStatus es = GetPointsOfEixo(a, b, 1);
  if (es != Acad::eOk) return es;
  // An inverted view is read from the other end, so the ends change places here and half a turn is
  // added to the angle below.
  if (inverted) std::swap(a, b);
  // Inferior and Esquerda measure from the far end, mirrored. On an axis from (0, 500) to (1000,
  // 500) at angle 0, not inverted, the frame point (50, 20) lands on (50, 520) in Superior and on
  // (950, 520) in Inferior.
  const bool atEnd = real == Inferior || real == Esquerda;
  const AcGePoint3d origin = atEnd ? b : a;
  list = real == Superior || real == Inferior ? 1 : 0;
  mirrored = atEnd ? 1 : 0;
  AcGeMatrix2d x = AcGeMatrix2d::translation(AcGeVector2d(origin.x, origin.y));
  // Multiplying on the right means a point is mirrored first, then turned, then moved to the
  // origin found above.
  x.postMultBy(AcGeMatrix2d::rotation(m_angleVista + (inverted ? kPi : 0.0)));
  if (mirrored)
    x.postMultBy(AcGeMatrix2d::mirroring(AcGeLine2d(AcGePoint2d::kOrigin, AcGeVector2d::kYAxis)));
  m.preMultBy(x);
  return Acad::eOk;
}

void KvObject::getCortes(KvPlanoCorte& out, int toView) const {
  assertReadEnabled();
  out = *m_planosCorte;
  AcGeMatrix3d m;
  // If there is no transform for this view the planes are returned in section coordinates, with no
  // sign of it to the caller.
  if (toView != 0 && secaoToVistaXForm(m) == Acad::eOk) out.transformBy(m);
}

void KvObject::addCortes(const KvPlanoCorte& in, int fromView) {
  assertWriteEnabled();
  // Working on a copy leaves the caller's planes untransformed. The planes are only stored: this
  // method neither regenerates the outline nor reaches linked members.
  KvPlanoCorte planes(in);
  AcGeMatrix3d m;
  if (fromView != 0 && vistaToSecaoXForm(m) == Acad::eOk) planes.transformBy(m);
  for (int i = 0; i < planes.Qtd(); ++i)
    m_planosCorte->Add(planes.GetNo(static_cast<Adesk::UInt16>(i)));
}

Adesk::UInt16 KvObject::numCortes() const {
  assertReadEnabled();
  return m_planosCorte != nullptr ? m_planosCorte->Qtd() : 0;
}
