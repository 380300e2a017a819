#pragma once
// One drawn piece of a member's outline in one view: an edge, an axis, a three-point arc, a
// circle or a hole symbol. A plain value: copyable, no virtual operations, owns nothing.
#include "KvObjects18/KvObjectsExport.h"
#include "core/core.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector3d.h"
#include "types/KvObjectArray.h"

class AcDbEntity;

// Kind of piece. Values read from a record may lie outside the names.
enum KvVectorType : Adesk::Int32 {
  kKvAxisLine = 0,  // member axis; the first of a view is the member axis
  kKvHiddenEdge = 1,
  kKvVisibleEdge = 2,
  kKvArc = 3,       // through start, mid and end point
  kKvCircle = 4,    // centre = mid point
  kKvHoleFace = 5,  // hole seen face-on, centre = mid point
  kKvHoleAxis = 6,  // hole seen from the side: its axis
  kKvHoleSide = 7,  // hole seen from the side: its outline
  kKvBarAxis = 8,   // not drawn
  kKvHiddenArc = 9,
};

// Variant of the kind.
enum KvVectorFlag : Adesk::Int32 {
  kKvRoundHole = 0,
  kKvLongHole = 1,
  kKvOutlineEdge = 2,
  kKvDefaultFlag = 3,
  kKvLimitEdge = 4,  // a limit of the visual representation
};

// The modifier a piece was generated from; IndexFur is its position in that list (a cut-out:
// list index * 65536 + position).
enum KvVectorTypeEx : Adesk::Int32 {
  kKvNoModifier = 0,
  kKvFromHole = 1,
  kKvFromCutPlane = 2,
  kKvFromCutOut = 3,
};

class KVOBJECTS18_API KvVector {
 public:
  // The record version every construction and every read leaves.
  static constexpr Adesk::UInt16 kCurrentVersion = 3;
  // Marks the versioned DWG and DXF records; an unmarked DWG record is the oldest layout.
  static constexpr double kRecordMarker = 1.7976931348623157e308;

  KvVector();
  KvVector(const AcGePoint3d& start, const AcGePoint3d& end, KvVectorType type);
  KvVector(const AcGePoint3d& start, double angle, double length, KvVectorType type);
  KvVector(const AcGePoint3d& start, const AcGePoint3d& mid, const AcGePoint3d& end,
           KvVectorType type);
  // An arc (kind 3) from start to end with that radius, bulging towards the side point. The
  // result is undefined when the chord is longer than twice the radius.
  KvVector(const AcGePoint3d& start, const AcGePoint3d& end, const AcGePoint3d& side,
           double radius);
  // A circle: kind 4, mid = centre, radius and length = radius.
  KvVector(const AcGePoint3d& centre, double radius);
  // The last integer is not used.
  KvVector(const AcGePoint3d& centre, double radius, double folga, double value3, KvVectorType type,
           KvVectorFlag flag, int unused);
  // An elongated hole of slot length `length` along `angle`.
  KvVector(const AcGePoint3d& centre, double radius, double folga, double value3, KvVectorType type,
           KvVectorFlag flag, double angle, double length, int unused);

  // Each set form clears hidden and IndexFur and zeroes folga and the third number unless it
  // sets them; flag, typeEx and version keep their values unless set.
  void set(const AcGePoint3d& start, const AcGePoint3d& end);
  void set(const AcGePoint3d& start, const AcGePoint3d& end, KvVectorType type);
  void set(const AcGePoint3d& start, double angle, double length, KvVectorType type);
  void set(const AcGePoint3d& start, const AcGePoint3d& mid, const AcGePoint3d& end,
           KvVectorType type);
  // Angle and length are kept.
  void set(const AcGePoint3d& start, const AcGePoint3d& end, const AcGePoint3d& side,
           double radius);
  void set(const AcGePoint3d& centre, double radius);
  // A hole face-on: the type becomes 5 whatever is passed.
  void set(const AcGePoint3d& centre, double radius, double folga, double value3, KvVectorType type,
           KvVectorFlag flag);

  const AcGePoint3d& startPoint() const { return m_startPoint; }
  const AcGePoint3d& midPoint() const { return m_midPoint; }
  const AcGePoint3d& endPoint() const { return m_endPoint; }
  KvVector& operator()() { return *this; }
  const KvVector& operator()() const { return *this; }
  // end - start
  operator AcGeVector3d() const { return m_endPoint - m_startPoint; }
  // The stored angle from start to end in the XY plane.
  double direction() const { return m_angle; }

  KvVectorType type() const { return m_type; }
  void setType(KvVectorType type) { m_type = type; }
  KvVectorTypeEx typeEx() const { return m_typeEx; }
  void setTypeEx(KvVectorTypeEx typeEx) { m_typeEx = typeEx; }
  KvVectorFlag vectorFlag() const { return m_flag; }
  void setVectorFlag(KvVectorFlag flag) { m_flag = flag; }
  KvVectorFlag tipo() const { return m_flag; }
  void setTipo(KvVectorFlag flag) { m_flag = flag; }
  int hidden() const { return m_hidden; }
  void setHidden(int hidden) { m_hidden = hidden; }
  int IndexFur() const { return m_indexFur; }
  void setIndexFur(int index) { m_indexFur = index; }
  Adesk::UInt16 version() const { return m_version; }

  double radius() const { return m_radius; }
  double folga() const { return m_folga; }
  // The drawn hole diameter.
  double diametro() const { return 2.0 * m_radius + m_folga; }
  // Radius r, clearance 0.
  void setRaio(double r) {
    m_radius = r;
    m_folga = 0.0;
  }
  void setMidPoint(const AcGePoint3d& p) { m_midPoint = p; }

  static int isFuro(KvVectorType type) { return type == 5 || type == 6 || type == 7 ? 1 : 0; }
  int isFuro() const { return isFuro(m_type); }

  // Move one end; length, angle and mid point follow.
  void setStartPoint(const AcGePoint3d& p);
  void setEndPoint(const AcGePoint3d& p);

  // Arc length for kind 3 (0 when its ends coincide), the circumference for kinds 4 and 5
  // with flag 0, else the stored length.
  double len() const;
  // Kind 3: centre of the circle through the three points; otherwise the mid point.
  AcGePoint3d centerPoint() const;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& m);
  // Kinds 0, 1, 2, 6 and 8 only: the end (keepStart non-zero) or the start moves to make the
  // piece x long; angle, stored length and mid point are left. 0 when not done.
  int setLength(double x, int keepStart);
  // Exchanges start and end point only.
  void invert();
  int isConnectedTo(const KvVector& other, const AcGeTol& tol) const;
  // The box round a round hole (flag 0), Z 0; the origin four times otherwise.
  void GetLimitsFuro(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3, AcGePoint3d& p4) const;
  // A new entity owned by the caller: a line for kinds 0-2, an arc for 3, a circle for 4;
  // null otherwise or when the arc cannot be converted.
  AcDbEntity* getAcDbEntity() const;

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // Reads the unmarked layout and versions 1 to 3; a failing read returns its status.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  // A group out of order or a version outside 1..3: the group is pushed back and the filer's
  // error is 50 with the library's DXF message.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);

 private:
  void setLine(const AcGePoint3d& start, const AcGePoint3d& end, KvVectorType type);
  void setArc(const AcGePoint3d& start, const AcGePoint3d& end, const AcGePoint3d& side,
              double radius);
  void clearSetFields();

  AcGePoint3d m_startPoint;
  AcGePoint3d m_midPoint;
  AcGePoint3d m_endPoint;
  double m_angle = 0.0;
  double m_length = 0.0;
  KvVectorType m_type = kKvAxisLine;
  double m_radius = 0.0;
  double m_folga = 0.0;
  // Stored, copied and filed; nothing here reads it.
  double m_value3 = 0.0;
  KvVectorFlag m_flag = kKvDefaultFlag;
  int m_hidden = 0;
  Adesk::UInt16 m_version = kCurrentVersion;
  int m_indexFur = -1;
  KvVectorTypeEx m_typeEx = kKvNoModifier;
};

extern template class KVOBJECTS18_API KvObjectArray<KvVector>;
