#pragma once
// What the rolled sections share. Their section comes straight from catalogue numbers: the
// class builds the section outline (view 0) and the section generatrix of its KvObject part
// itself, and the base entity derives every view from that generatrix. The weight is the
// catalogue's KgMetro; the record is the version and the numbers after the base record.
//
// A class derives from KvRolled<KvFoo>, uses KV_ROLLED_DECLARE, gives its KvMemberSpec through
// spec() (no marker, geratriz = false), an appendSectionNodes(KvGeratriz&) with the node part
// of its CalculeSecao, and the fields m_KgMetro and m_Area.
#include "members/KvMemberFrame.h"

constexpr double kvRolledPi = 3.14159265358979323846;

// A direction reduced into [0, 2pi].
KVOBJECTS18_API double kvRolledDir(double angle);
// Appends a straight edge (kind 2) from p along angle to view 0; answers its end.
KVOBJECTS18_API AcGePoint3d kvRolledEdge(KvObject& m, const AcGePoint3d& p, double angle,
                                         double length);
// Appends the arc of radius r from start to end bulging toward corner to view 0; answers its end.
KVOBJECTS18_API AcGePoint3d kvRolledArc(KvObject& m, const AcGePoint3d& start,
                                        const AcGePoint3d& end, const AcGePoint3d& corner,
                                        double r);
// Appends to a side view a line parallel to the axis direction angle, over length, at a signed
// offset to the left of it; answers the vector.
KVOBJECTS18_API KvVector kvRolledLine(KvObject& m, KvObject::KvVistas view, const AcGePoint3d& p,
                                      double angle, double length, double offset,
                                      KvVectorType type);
// Appends a kind 2 line between two points to a side view.
KVOBJECTS18_API void kvRolledEnd(KvObject& m, KvObject::KvVistas view, const AcGePoint3d& a,
                                 const AcGePoint3d& b);
// Which of 0, pi/2, pi, 3pi/2 the angle is exactly; -1 for any other.
KVOBJECTS18_API int kvRolledQuadrant(double angle);
// The planar angle from a to b.
KVOBJECTS18_API double kvRolledAngleOf(const AcGePoint3d& a, const AcGePoint3d& b);
// Appends copies of entries from .. n-1 of view 0, mirrored in the line, after them.
KVOBJECTS18_API void kvRolledMirrorEntries(KvObject& m, int from, const AcGeLine3d& line);

// In the class body.
#define KV_ROLLED_DECLARE(CLASS_NAME) \
  KV_MEMBER_DECLARE(CLASS_NAME);      \
  friend class KvRolled<CLASS_NAME>

// A section number with a virtual accessor pair; a setter rebuilds nothing.
#define KV_ROLLED_NUMBER(NAME)                          \
 public:                                                \
  virtual Acad::ErrorStatus NAME(double& value) const { \
    assertReadEnabled();                                \
    value = m_##NAME;                                   \
    return Acad::eOk;                                   \
  }                                                     \
  virtual Acad::ErrorStatus set##NAME(double value) {   \
    assertWriteEnabled();                               \
    m_##NAME = value;                                   \
    return Acad::eOk;                                   \
  }                                                     \
                                                        \
 protected:                                             \
  double m_##NAME = 0.0;                                \
                                                        \
 public:

template <class D>
class KvRolled : public KvMember<D> {
  using Base = KvMember<D>;

 public:
  // The catalogue weight is always known, even when it is 0.
  int getLinearWeight(double& w) const override {
    this->assertReadEnabled();
    w = self().m_KgMetro;
    return 1;
  }
  double getArea() const override {
    this->assertReadEnabled();
    return self().m_Area;
  }
  AcGeDoubleArray GeratrizLength() override { return KvObject::GeratrizLength(); }

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
    this->assertReadEnabled();
    Acad::ErrorStatus es = KvObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeInt16(static_cast<Adesk::Int16>(this->versao));
    if (!skipsNumbers(this->versao))
      for (std::size_t i = 0; i < D::spec().numbers.size(); ++i)
        filer->writeDouble(this->number(i));
    self().dwgOutTail(filer);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
    this->assertWriteEnabled();
    Acad::ErrorStatus es = KvObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::Int16 raw = 0;
    if ((es = filer->readInt16(&raw)) != Acad::eOk) return es;
    const Adesk::UInt16 ver = static_cast<Adesk::UInt16>(raw);
    this->versao = ver;
    if (ver > D::spec().version) return Acad::eMakeMeProxy;
    if (!skipsNumbers(ver))
      for (std::size_t i = 0; i < D::spec().numbers.size(); ++i)
        if ((es = filer->readDouble(&this->number(i))) != Acad::eOk) return es;
    if (D::kRebuildAfterDwg) rebuildNodes();
    if ((es = self().dwgInTail(filer, ver)) != Acad::eOk) return es;
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override {
    this->assertReadEnabled();
    KvObject::dxfOutFields(filer);
    filer->writeString(AcDb::kDxfSubclass, D::className());
    filer->writeInt16(AcDb::kDxfXInt16, static_cast<Adesk::Int16>(this->versao));
    for (std::size_t i = 0; i < D::spec().numbers.size(); ++i)
      filer->writeDouble(AcDb::kDxfReal, this->number(i), AcDbDxfFiler::kDfltPrec);
    self().dxfOutTail(filer);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override {
    this->assertWriteEnabled();
    if (filer == nullptr) return Acad::eInvalidInput;
    Acad::ErrorStatus es = KvObject::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(D::className())) return filer->filerStatus();
    resbuf rb;
    auto fail = [&](bool pushBack) {
      if (pushBack) filer->pushBackItem();
      filer->setError(Acad::eInvalidDxfCode, kvMemberDxfError);
      return filer->filerStatus();
    };
    auto next = [&](int code) {
      const Acad::ErrorStatus read = filer->readItem(&rb);
      if (read == Acad::eOk && rb.restype == code) return true;
      if (read == Acad::eOk) filer->pushBackItem();
      filer->setError(Acad::eInvalidDxfCode, kvMemberDxfError);
      return false;
    };
    if (!next(AcDb::kDxfXInt16)) return filer->filerStatus();
    this->versao = static_cast<Adesk::UInt16>(rb.resval.rint);
    if (rb.resval.rint < 1 || rb.resval.rint > D::spec().version) return fail(true);
    for (std::size_t i = 0; i < D::spec().numbers.size(); ++i) {
      if (!next(AcDb::kDxfReal)) return filer->filerStatus();
      this->number(i) = rb.resval.rreal;
    }
    self().dxfInTail(filer);
    // The base DXF record has no section generatrix: without it the member could neither
    // regenerate nor switch views, so the nodes come back from the numbers. The lists read stay.
    rebuildNodes();
    return filer->filerStatus();
  }

 protected:
  KvRolled() = default;

  const D& self() const { return *static_cast<const D*>(this); }
  D& self() { return *static_cast<D*>(this); }

  // What a class files after its numbers; none by default.
  void dwgOutTail(AcDbDwgFiler*) const {}
  Acad::ErrorStatus dwgInTail(AcDbDwgFiler*, Adesk::UInt16) { return Acad::eOk; }
  void dxfOutTail(AcDbDxfFiler*) const {}
  void dxfInTail(AcDbDxfFiler*) {}

  static bool skipsNumbers(Adesk::Int32 ver) { return D::kNumbersOnlyAtVersion1 && ver != 1; }

  // An empty section generatrix gets the nodes of the numbers.
  void rebuildNodes() {
    if (this->m_geratriz == nullptr || this->m_geratriz->Qtd() > 0) return;
    this->m_geratriz->Clear();
    self().appendSectionNodes(*this->m_geratriz);
  }

  // The current view from the section generatrix just built.
  void regenerate() {
    KvGeratriz none;
    AcGePoint3d start = this->m_startPoint;
    this->Gera_KvVector(start, none, this->m_vista, 0.0, 1);
  }

  void copyNumbers(const D& src) {
    this->versao = src.versao;
    for (std::size_t i = 0; i < D::spec().numbers.size(); ++i) this->number(i) = src.number(i);
  }

  // Family 3: the source's data, then the numbers; any flag but 1 builds the section anew.
  void copyFlagged(D* src, int flag) {
    this->assertWriteEnabled();
    if (src == nullptr) return;
    this->CopiaDados(src, flag);
    copyNumbers(*src);
    if (flag != 1) {
      this->m_geratriz->Clear();
      self().Calcule();
    }
  }

  // The reference copy: name, view, placement, angles, numbers and an own section
  // generatrix; calcule builds the views anew, else the seven views are copied.
  void copyReference(D& src, bool calcule) {
    this->assertWriteEnabled();
    if (&src == this) return;
    this->CopiaDados(&src, 0);
    copyNumbers(src);
    if (calcule) {
      this->m_geratriz->Clear();
      self().Calcule();
      return;
    }
    for (int v = 0; v <= 6; ++v) {
      const KvObject::KvVistas view = static_cast<KvObject::KvVistas>(v);
      *this->vertexList(view) = *src.vertexList(view);
    }
  }
};
