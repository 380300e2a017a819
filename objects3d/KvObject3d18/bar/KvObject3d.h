#pragma once
// One bar of a three-dimensional model: a straight member from a start to an end point, the
// kind of its profile, a dimension text, the turn of the section about the bar axis (beta) and
// an optional private copy of a profile member from which a solid of the bar is built. It is
// drawn as a line (or as its solid), snaps, grips and stretches at its two ends.
#include <cstddef>

#include "KvObject3d18/KvObject3dExport.h"
#include "db/AcDbEntity.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbRegion;
class AcDb3dSolid;
class KvObject;

class KVOBJECT3D18_API KvObject3d : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(KvObject3d);

  enum Version : Adesk::Int16 { kVersion1 = 1, kVersion2 = 2 };
  // The record version written.
  static Version m_Version;

  // Asked for a region or a solid without an attached profile.
  static constexpr Acad::ErrorStatus eNoProfile = static_cast<Acad::ErrorStatus>(15);
  // The size of the buffers the callers of MiscelaneaStr(buffer) hold.
  static constexpr std::size_t kMiscBufferSize = 256;

  KvObject3d();
  KvObject3d(AcGePoint3d start, AcGePoint3d end);
  ~KvObject3d() override;
  KvObject3d(const KvObject3d&) = delete;
  KvObject3d& operator=(const KvObject3d&) = delete;

  AcGePoint3d startPoint() const;
  AcGePoint3d StartPoint() const { return startPoint(); }
  AcGePoint3d endPoint() const;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  // Each recomputes the stored length.
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& point);
  Acad::ErrorStatus setEndPoint(const AcGePoint3d& point);
  // End minus start, not normalised.
  AcGeVector3d direction() const;

  // The default local Y of the direction, and that turned by beta about the direction.
  AcGeVector3d getDefaultRefVector() const;
  AcGeVector3d getRefVector() const;
  // Beta from the part of v normal to the bar; eNotApplicable (beta kept) for a zero v or
  // one parallel to the bar.
  Acad::ErrorStatus setRefVector(const AcGeVector3d& v);
  double betaAngle() const;
  Acad::ErrorStatus setBetaAngle(double beta);

  int PerfilCode() const;
  Acad::ErrorStatus setPerfilCode(int code);

  // Copies the dimension text into the caller's buffer (untouched for a null buffer or no
  // text); a longer text is cut to the kMiscBufferSize characters such callers hold.
  Acad::ErrorStatus MiscelaneaStr(wchar_t* buffer) const;
  // The same bounded by the buffer's size (terminator included); eBufferTooSmall when the
  // text was cut.
  Acad::ErrorStatus MiscelaneaStr(wchar_t* buffer, std::size_t size) const;
  // The stored text; null when there is none.
  const wchar_t* miscelaneaStr() const;
  // Stores a copy; null leaves none.
  Acad::ErrorStatus setMiscelaneaStr(const wchar_t* text);

  Acad::ErrorStatus setShow(int show);
  int show() const;
  void setShowSecCirc(int show);
  int showSecCirc() const;

  // The attached profile (owned by the bar), or null.
  const KvObject* objectData() const;
  // Attaches a copy of p and rebuilds the region; null detaches. Answers the attached
  // profile; null when p is null or its copy cannot be made (the old one then stays).
  const KvObject* setObjectData(const KvObject* p);

  // Stored length := distance from start to end.
  Acad::ErrorStatus atualizaComprimento();
  double comprimento() const;

  // Stores the flag, then rebuilds the region.
  void setSolidDraw(int solidDraw);
  int solidDraw() const;

  // The cached section region from the attached profile: eNoProfile without one, the host's
  // status when the outline gives no region (the cache stays empty).
  Acad::ErrorStatus rebuildRegion();
  // The cached solid, the region extruded along the bar: eNoProfile without a profile,
  // eNotApplicable without a region or with solidDraw off.
  Acad::ErrorStatus rebuildSolid();
  // The caches; null when not built. Never in a database.
  const AcDbRegion* region() const;
  const AcDb3dSolid* solid() const;

  // Stretching through its exported name.
  Acad::ErrorStatus moveStretchPointsAtNo(const AcDbIntArray& indices, const AcGeVector3d& offset);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  // The same fields in DXF, the profile as its own DXF groups; a record of the host's entity
  // data alone (as once written) reads as a default bar.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  void subViewportDraw(AcGiViewportDraw* vd) override;
  Acad::ErrorStatus subClose() override;
  void subList() const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                      const AcGePoint3d& pick, const AcGePoint3d& last,
                                      const AcGeMatrix3d& view, AcGePoint3dArray& points,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& grips, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  // Its grips are its stretch points and move as they do.
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                        const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices,
                                           const AcGeVector3d& offset) override;

 private:
  void freeRegion();
  void freeSolid();

  int m_show = 1;
  int m_showSecCirc = 0;
  int m_perfilCode = 0;
  wchar_t* m_misc = nullptr;
  KvObject* m_objectData = nullptr;
  double m_comprimento = 0.0;
  double m_beta = 0.0;
  AcGePoint3d m_start;
  AcGePoint3d m_end;
  int m_solidDraw = 0;
  AcDb3dSolid* m_solid = nullptr;
  AcDbRegion* m_region = nullptr;
};
