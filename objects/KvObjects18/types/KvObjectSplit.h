#pragma once
// Splits: gaps over which a member's side views are not drawn.
#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "rx/AcRxClass.h"
#include "types/KvObjectArray.h"
#include "types/KvObjectModCData.h"

class KVOBJECTS18_API KvObjectSplit {
 public:
  KvObjectSplit() = default;
  // zPos and length, the custom data as a clone.
  KvObjectSplit(const KvObjectSplit& src);
  KvObjectSplit& operator=(const KvObjectSplit& src);
  virtual ~KvObjectSplit();

  double zPos() const { return m_zPos; }
  double length() const { return m_length; }
  void setZPos(double z) { m_zPos = z; }
  void setLength(double l) { m_length = l; }
  void zOffset(double d) { m_zPos += d; }

  KvObjectModCData* accessCData() const { return m_pCData; }
  void setCData(const KvObjectModCData* data);
  void purgeCData(AcRxClass* cls);

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // Version 0 reads nothing. A failing read, custom data included, returns its status (the
  // split keeps no custom data then).
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, Adesk::UInt16 version = 1);
  // A split has no DXF data.
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, Adesk::UInt16 version = 1);

 private:
  double m_zPos = 0.0;
  double m_length = 0.0;
  KvObjectModCData* m_pCData = nullptr;
};

extern template class KVOBJECTS18_API KvObjectArray<KvObjectSplit>;

class KVOBJECTS18_API KvObjectSplitList : public KvObjectArray<KvObjectSplit> {
 public:
  static constexpr Adesk::UInt16 kVersion = 1;

  KvObjectSplitList() = default;
  KvObjectSplitList(const KvObjectSplitList& src) : KvObjectArray<KvObjectSplit>(src) {}
  KvObjectSplitList& operator=(const KvObjectSplitList& src) {
    KvObjectArray<KvObjectSplit>::operator=(src);
    return *this;
  }
  ~KvObjectSplitList() override;

  void zOffset(double d);
  void purgeCData(AcRxClass* cls);

  // Int16 version, Int32 count, then per split zPos, length and custom data.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // 301 for a newer version, the list unchanged. A split that fails to read (its custom data
  // included) stops the read with that status; the splits read before stay.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  // Group 70 version, group 90 count: positions, lengths and custom data are not kept.
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // A missing 70 or 90 gives 51 with the group pushed back.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
};
