#pragma once
// The holes drilled through a member, each stored once in section coordinates (X and Y across
// the member, Z along it); every view draws them from here.
#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "db/AcDbDwgFiler.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxClass.h"
#include "types/KvNodeList.h"
#include "types/KvObjectModCData.h"

struct KVOBJECTS18_API NoFuro {
  NoFuro() = default;
  // Geometry copied; the custom data cloned (the target's own deleted first).
  NoFuro(const NoFuro& src);
  NoFuro& operator=(const NoFuro& src);
  ~NoFuro();

  // Five fields, then the custom-data record; the version is ignored.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer, Adesk::UInt16 version) const;
  // Version 0 reads nothing. A failing read returns its status.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, Adesk::UInt16 version);

  AcGeVector3d ini;  // start of the hole's axis
  AcGeVector3d fim;  // end of the hole's axis
  double diametro = 0.0;
  double stretch = 0.0;               // slot length, 0 for a round hole
  double angle = 0.0;                 // direction of the elongation, radians
  KvObjectModCData* cdata = nullptr;  // owned
  NoFuro* next = nullptr;
};

class KVOBJECTS18_API KvFuro {
 public:
  static constexpr Adesk::UInt16 kListVersion = 1;
  static constexpr Adesk::UInt16 kHoleVersion = 1;

  KvFuro() = default;
  // As operator=: custom data is not copied.
  KvFuro(const KvFuro& src);
  ~KvFuro() = default;

  // Custom data cloned.
  void Add(const NoFuro& node);
  void Add(const AcGeVector3d& ini, const AcGeVector3d& fim, double diametro, double stretch,
           double angle);
  // Custom data cloned; an empty target takes operator= instead (and so no custom data).
  void Add(const KvFuro& list);
  // Geometry only: custom data is not copied.
  KvFuro& operator=(const KvFuro& src);

  Adesk::UInt16 Qtd() const { return m_nodes.count(); }
  // Null past the end.
  const NoFuro* getNode(int i) const { return m_nodes.at(i); }
  // Callers keep i below Qtd(); past the end these answer a default hole that belongs to no
  // list.
  AcGeVector3d& getIni(int i) const;
  AcGeVector3d& getFim(int i) const;
  double getDiametro(int i) const;
  double getStretch(int i) const;
  double getAngle(int i) const;
  // The five fields of hole i, without custom data.
  NoFuro getNo(int i) const;

  // Missing holes are ignored.
  void setIni(int i, const AcGeVector3d& v);
  void setFim(int i, const AcGeVector3d& v);
  void setDiametro(int i, double d);
  void setStretch(int i, double s);
  void setAngle(int i, double a);
  void setNode(int i, const NoFuro& node);

  // 1 when some hole has ini and fim equal to the node's.
  int contain(const NoFuro& node) const;
  void removeFirst();
  // 1 when removed; 0 for a negative position or one at or past Qtd().
  int removeAt(int i);
  void translateFuros(const AcGeVector3d& v);
  // A shift along the member.
  void moveFuros(double d);
  // About the Z axis through the origin.
  void rotateFuros(double a);
  // End for end over length L: ini.z = L - ini.z, angle = pi - angle; fim is left.
  void inverteFuros(double L);
  void Clear();

  // Null when none or when i is not below Qtd().
  KvObjectModCData* accessCData(int i) const { return m_nodes.accessCData(i); }
  // 0 when i is not below Qtd(); else hole i holds a clone of data (none for null) and 1.
  int setCData(int i, const KvObjectModCData* data) { return m_nodes.setCData(i, data); }
  // All custom data when cls is null, else only data of cls or a class derived from it.
  void purgeCData(AcRxClass* cls) { m_nodes.purgeCData(cls); }

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // 301 for a newer list or hole version, nothing changed; list version 0 is eOk with nothing
  // changed. A hole that fails to read (its custom data included) stops the read with that
  // status; the holes read before it stay.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

 private:
  // The hole, or past the end a default one that belongs to no list.
  NoFuro& nodeOrNowhere(int i) const;
  // The hole i when there is one.
  NoFuro* validNode(int i) const { return m_nodes.isValidPos(i) ? m_nodes.at(i) : nullptr; }

  KvNodeList<NoFuro> m_nodes;
};
