#pragma once
// The planes by which a member is cut at its ends, in section coordinates, each with a side
// point on the side that is cut away. The planes' Z axis runs against the member's length: a
// shift by d along the member is a translation by (0, 0, -d).
#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "db/AcDbDwgFiler.h"
#include "ge/AcArray.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcRxClass.h"
#include "types/KvNodeList.h"
#include "types/KvObjectModCData.h"

struct KVOBJECTS18_API NoPlano {
  NoPlano() = default;
  NoPlano(const AcGePlane& p, const AcGePoint3d& s) : plane(p), side(s) {}
  // Plane and side point copied; the custom data cloned (the target's own deleted first).
  NoPlano(const NoPlano& src);
  NoPlano& operator=(const NoPlano& src);
  ~NoPlano();

  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m);

  AcGePlane plane;
  AcGePoint3d side;
  KvObjectModCData* cdata = nullptr;  // owned
  NoPlano* next = nullptr;
};

class KVOBJECTS18_API KvPlanoCorte {
 public:
  static constexpr Adesk::UInt16 kListVersion = 1;
  static constexpr Adesk::UInt16 kPlaneVersion = 1;

  KvPlanoCorte() = default;
  // As operator=: custom data is not copied.
  KvPlanoCorte(const KvPlanoCorte& src);
  ~KvPlanoCorte() = default;

  void Add(const AcGePlane& plane, const AcGePoint3d& side);
  // Custom data cloned.
  void Add(const NoPlano& node);
  // Planes and side points only.
  KvPlanoCorte& operator=(const KvPlanoCorte& src);

  Adesk::UInt16 Qtd() const { return m_nodes.count(); }
  // Callers keep i below Qtd(); past the end these answer a default plane that belongs to no
  // list.
  NoPlano& GetNo(Adesk::UInt16 i) const;
  AcGePlane& GetPlane(Adesk::UInt16 i) const { return GetNo(i).plane; }
  AcGePoint3d& GetSide(Adesk::UInt16 i) const { return GetNo(i).side; }
  NoPlano& first() const { return GetNo(0); }
  NoPlano& last() const { return GetNo(static_cast<Adesk::UInt16>(Qtd() - 1)); }
  // Custom data kept.
  void Troca(const AcGePlane& plane, const AcGePoint3d& side, Adesk::UInt16 i);
  void removeFirst();
  // Nothing when i is not below Qtd().
  void removeAt(Adesk::UInt16 i);
  // Translation by (0, 0, -d); nothing when there is no plane i.
  void movePlane(int i, double d);
  void movePlanes(double d);
  void movePlanes(const AcArray<int>& indices, double d);
  // Mirror about the plane through (0, 0, -L/2) with normal Z.
  void invertePlanos(double L);
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m);
  void Clear();

  KvObjectModCData* accessCData(int i) const { return m_nodes.accessCData(i); }
  int setCData(int i, const KvObjectModCData* data) { return m_nodes.setCData(i, data); }
  void purgeCData(AcRxClass* cls) { m_nodes.purgeCData(cls); }

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // 301 for a newer list or plane version, nothing changed; list version 0 is eOk with nothing
  // changed. A plane that fails to read stops the read with that status; earlier planes stay.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

 private:
  KvNodeList<NoPlano> m_nodes;
};
