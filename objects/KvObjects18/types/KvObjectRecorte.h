#pragma once
// Cut-outs (copes, notches) of a member's side view: a closed 2D polyline with one bulge per
// point and a reference point, in the cut-out frame of the member.
#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "ge/AcArray.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "rx/AcRxClass.h"
#include "types/KvObjectArray.h"
#include "types/KvObjectModCData.h"

class KVOBJECTS18_API KvObjectRecorte {
 public:
  KvObjectRecorte();
  KvObjectRecorte(const AcArray<AcGePoint2d>& points, const AcArray<double>& bulges,
                  AcGePoint2d refPoint);
  // Everything, the custom data as a clone.
  KvObjectRecorte(const KvObjectRecorte& src);
  virtual ~KvObjectRecorte();
  // The list files its elements itself: these do nothing.
  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer);
  virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer);

  // Geometry only: the target keeps its own custom data.
  KvObjectRecorte& operator=(const KvObjectRecorte& src);
  // Same points (default tolerance) and bulges (within 0.01); reference points not compared.
  int operator==(const KvObjectRecorte& other) const;

  KvObjectRecorte& xOffSet(double dx);
  KvObjectRecorte& translate(const AcGeVector2d& v);
  // Mirror of every point and the reference point about the line; bulges negated.
  KvObjectRecorte& inverteRecorte(const AcGeLine2d& line);
  // About the line through (L/2, 0) along Y.
  KvObjectRecorte& inverteRecorte(double L);
  // The pointer is an AcGeLine2d.
  KvObjectRecorte& inverteRecorte(void* line);
  // Bulges negated first when the determinant is negative.
  Acad::ErrorStatus transformBy(const AcGeMatrix2d& m);

  KvObjectModCData* accessCData() const { return m_pCData; }
  void setCData(const KvObjectModCData* data);
  void purgeCData(AcRxClass* cls);
  // Takes over data (no clone); whatever was held is deleted.
  void adoptCData(KvObjectModCData* data);

  // At least as many bulges as points.
  AcGePoint2d m_refPoint;
  AcArray<AcGePoint2d> m_points;
  AcArray<double> m_bulges;

 private:
  KvObjectModCData* m_pCData = nullptr;
};

extern template class KVOBJECTS18_API KvObjectArray<KvObjectRecorte>;

class KVOBJECTS18_API KvObjectRecorteArray : public KvObjectArray<KvObjectRecorte> {
 public:
  static const Adesk::Int32 rVersion;
  static Adesk::Int32 curVersion() { return rVersion; }

  KvObjectRecorteArray() = default;
  KvObjectRecorteArray(const KvObjectRecorteArray& src) : KvObjectArray<KvObjectRecorte>(src) {}
  KvObjectRecorteArray& operator=(const KvObjectRecorteArray& src) {
    KvObjectArray<KvObjectRecorte>::operator=(src);
    return *this;
  }
  ~KvObjectRecorteArray() override;

  // Version, count, then per cut-out: reference point, points, bulges, custom data.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // A negative version leaves the list empty. A count out of range, a failing read or custom
  // data that cannot be read stops with an error status; the cut-outs read before stay.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  // Custom data is not in the DXF record.
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // A group with another code than expected stops the read: the group is pushed back and the
  // filer's error is 50, its message naming the expected group code.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

  KvObjectRecorteArray& xOffSet(double dx);
  KvObjectRecorteArray& xOffSet(double dx, const AcArray<int>& positions);
  KvObjectRecorteArray& translate(const AcGeVector2d& v);
  KvObjectRecorteArray& translate(const AcGeVector2d& v, const AcArray<int>& positions);
  Acad::ErrorStatus transformBy(const AcGeMatrix2d& m);
  void inverteRecortes(double L);
  void purgeCData(AcRxClass* cls);
};
