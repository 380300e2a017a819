#pragma once
// What every member class shares: the class record version, the owned centre-line outline,
// the DWG and DXF record frames, the profile texts, the LIST frame and the queries answered
// through a temporary member.
//
// A new class:
//
//   // KvFoo.h
//   class KVOBJECTS18_API KvFoo : public KvMember<KvFoo> {
//    public:
//     KV_MEMBER_DECLARE(KvFoo);
//     KV_MEMBER_NUMBER(altura)            // double m_altura = 0, altura(double&), setaltura(double)
//     KV_MEMBER_NUMBER(espessura)
//     KvFoo() = default;
//     KvFoo(AcGePoint3d& start, KvVistas view, double altura, double espessura, double length,
//           double angleSecao, double angleVista) {
//       m_altura = altura; m_espessura = espessura;
//       placeFromStart(start, view, length, angleSecao, angleVista);  // family 1
//       buildOutline(start);                 // Define_geratriz, then the chosen view
//     }
//     KvFoo(KvFoo* source, int flag) { copyMember(source, flag); }      // family 3
//     static const KvMemberSpec<KvFoo>& spec();
//     void getDimensoes(wchar_t* text) const override;     // kvJoinDimensions(text, {...})
//     double getPerimetro() const override;  // KvFoo tmp(origin, Secao, ...); kvEdgeLength(tmp)
//     ...
//    private:
//     void Define_geratriz(KvGeratriz& g) override;  // appends the nodes and the reference node
//   };
//
//   // KvFoo.cpp
//   KV_MEMBER_DEFINE(KvFoo, 2, 3071, KVFOO)   // maintenance version = versao, proxy flags, DXF name
//   const KvMemberSpec<KvFoo>& KvFoo::spec() {
//     static const KvMemberSpec<KvFoo> s{L"Foo", 2, true, 2, false,
//                                        {&KvFoo::m_espessura, &KvFoo::m_altura}, &KvFoo::m_espessura};
//     return s;
//   }
//
// and one line, KV_CLASS(KvFoo), at its place in frame/src/KvClassTable.cpp.
//
// The frame gives: registration (rxInit, desc, cast, isA, pseudo-constructor), destructor,
// copy construction and assignment (own outline), no array new, the DWG record (marker,
// versao, the numbers in filing order, the outline with its reference node; older records
// without the marker, records before the reference node was filed, refused newer versions,
// damaged counts), the DXF record (100 class name, 40 marker, 170 versao, 40 numbers, 90
// count, 210/40 per node, then 211/41 the reference node), an outline and a section outline
// after every read, getPerfil, getArea, GeratrizLength and the LIST frame. A class with
// another shape overrides the virtual it needs and may still call the frame's pieces.
//
// Also: listLines() prints the class lines of LIST (kvListDimensionLine, kvListAreaLine);
// copyMemberRef(source, flag) is the reference copy (families 4 and 6); placeFromPoints is
// family 2; the class's KvMemberSpec says which record form it has (tag, version, marker,
// first version filing the reference node, 301 for newer versions, filing order, thickness,
// and geratriz = false for classes whose Calcule fills the section outline directly: they
// override Define_geratriz not at all and rebuild their view themselves).
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cwchar>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

#include "db/Conversions.h"
#include "ed/Transcript.h"
#include "ge/acut.h"
#include "object/KvObject.h"
#include "utils/KvFormat.h"

// The size of every profile, dimension and user-name text of a member, terminator included:
// callers pass buffers of at least this many characters, and longer texts are cut.
constexpr std::size_t kvMemberTextSize = 256;

// The largest double: the first item of a versioned class record.
constexpr double kvMemberMarker = DBL_MAX;

// The message of a DXF record that is not what the class writes.
KVOBJECTS18_API extern const wchar_t* const kvMemberDxfError;

// Copies src into dst of kvMemberTextSize characters, cut to fit.
KVOBJECTS18_API void kvCopyMemberText(wchar_t* dst, const wchar_t* src);
// The FormatInString texts of the values joined by "x" (empty texts included), cut to
// kvMemberTextSize.
KVOBJECTS18_API void kvJoinDimensions(wchar_t* text, std::initializer_list<double> values);
// The values in the drawing's linear units and precision, joined by "x".
KVOBJECTS18_API std::wstring kvListNumbers(std::initializer_list<double> values);
// The two LIST lines of the frame: "Dimensões" with the text, "Área da seção" with the area.
KVOBJECTS18_API void kvListDimensionLine(const std::wstring& dims);
KVOBJECTS18_API void kvListAreaLine(double area);
// The summed lengths of the straight edges and arcs (kinds 2 and 3) of a member's current view.
KVOBJECTS18_API double kvEdgeLength(const KvObject& m);
// A 16-bit count read from a record: negative or past what an outline holds is refused.
inline bool kvValidNodeCount(Adesk::Int32 n) { return n >= 0 && n <= 0xFFFE; }

template <class D>
struct KvMemberSpec {
  const wchar_t* tag;                // profile tag written before the names-list entry; null: none
  Adesk::UInt16 version;             // current versao, the maintenance version of the registration
  bool marker;                       // records start with kvMemberMarker
  Adesk::UInt16 refNodeFrom;         // first versao whose DWG record files the reference node
  bool refuseNewer;                  // a newer versao is refused with eMakeMeProxy (301)
  std::vector<double D::*> numbers;  // the section numbers in filing order
  double D::*thickness;              // the wall thickness of the outline; null: none
  bool geratriz = true;              // a centre-line outline of its own (false: Calcule classes)
};

// In the class body: the runtime class members and the class name.
#define KV_MEMBER_DECLARE(CLASS_NAME)                           \
  ACRX_DECLARE_MEMBERS(CLASS_NAME);                             \
  static const wchar_t* className() { return L## #CLASS_NAME; } \
  friend class KvMember<CLASS_NAME>

// In the .cpp: registration under parent KvObject, DWG version 29, the class name as
// application name.
#define KV_MEMBER_DEFINE(CLASS_NAME, MAINT_VERSION, PROXY_FLAGS, DXF_NAME)                \
  ACRX_DXF_DEFINE_MEMBERS(CLASS_NAME, KvObject, 29, MAINT_VERSION, PROXY_FLAGS, DXF_NAME, \
                          CLASS_NAME)

// A section number and its accessor pair; a setter rebuilds nothing.
#define KV_MEMBER_NUMBER(NAME)                  \
 public:                                        \
  Acad::ErrorStatus NAME(double& value) const { \
    assertReadEnabled();                        \
    value = m_##NAME;                           \
    return Acad::eOk;                           \
  }                                             \
  Acad::ErrorStatus set##NAME(double value) {   \
    assertWriteEnabled();                       \
    m_##NAME = value;                           \
    return Acad::eOk;                           \
  }                                             \
                                                \
 protected:                                     \
  double m_##NAME = 0.0;                        \
                                                \
 public:

template <class D>
class KvMember : public KvObject {
 public:
  ~KvMember() override {
    delete geratriz;
    geratriz = nullptr;
  }

  // Members are never made as arrays.
  static void* operator new[](std::size_t) = delete;
  static void operator delete[](void*) = delete;

  Adesk::Int32 Versao() const { return versao; }
  // The centre-line outline; null when the member has none.
  const KvGeratriz* Geratriz() const { return geratriz; }

  // ---- texts -------------------------------------------------------------------------
  // The tag, then the names-list entry over it; without an entry the tag stands.
  void getPerfil(wchar_t* text) const override {
    assertReadEnabled();
    if (text == nullptr) return;
    kvCopyMemberText(text, D::spec().tag != nullptr ? D::spec().tag : L"");
    wchar_t entry[kvMemberTextSize];
    getPerfilUsr(entry);
    entry[kvMemberTextSize - 1] = L'\0';
    if (entry[0] != L'\0' || D::spec().tag == nullptr) kvCopyMemberText(text, entry);
  }

  // ---- measures ----------------------------------------------------------------------
  double getArea() const override {
    assertReadEnabled();
    if (geratriz == nullptr || geratriz->Qtd() == 0) return 0.0;
    return Calcula_AreaGeratriz(*geratriz, thickness());
  }
  // (thickness, developed length) per part of the outline; empty without an outline.
  AcGeDoubleArray GeratrizLength() override {
    assertReadEnabled();
    AcGeDoubleArray out;
    if (geratriz == nullptr) return out;
    const AcArray<double> lengths = Calcula_LengthGeratriz(*geratriz);
    for (int i = 0; i < lengths.length(); ++i) {
      out.append(thickness());
      out.append(lengths[i]);
    }
    return out;
  }

  // ---- records -----------------------------------------------------------------------
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
    assertReadEnabled();
    Acad::ErrorStatus es = KvObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    return dwgOutClass(filer);
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
    assertWriteEnabled();
    Acad::ErrorStatus es = KvObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    return dwgInClass(filer);
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override {
    assertReadEnabled();
    Acad::ErrorStatus es = KvObject::dxfOutFields(filer);
    if (es != Acad::eOk) return es;
    return dxfOutClass(filer);
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override {
    assertWriteEnabled();
    if (filer == nullptr) return Acad::eInvalidInput;
    Acad::ErrorStatus es = KvObject::dxfInFields(filer);
    if (es != Acad::eOk) return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : es;
    // A record of the base data alone is a member of default sizes; one that goes on without
    // the class's own marker is not this class's and is refused.
    if (!filer->atSubclassData(D::className())) {
      if (filer->atEOF() || filer->atEndOfObject())
        finishRead();
      else
        filer->setError(Acad::eInvalidDxfCode, kvMemberDxfError);
      return filer->filerStatus();
    }
    return dxfInClass(filer);
  }

 protected:
  KvMember() : versao(D::spec().version) {}
  KvMember(const KvMember& src)
      : KvObject(src),
        versao(src.versao),
        geratriz(src.geratriz ? new KvGeratriz(*src.geratriz) : nullptr) {}
  KvMember& operator=(const KvMember& src) {
    if (this == &src) return *this;
    KvObject::operator=(src);
    versao = src.versao;
    if (src.geratriz == nullptr) {
      if (geratriz != nullptr) geratriz->Clear();
    } else {
      if (geratriz == nullptr) geratriz = new KvGeratriz;
      *geratriz = *src.geratriz;
    }
    return *this;
  }

  // The centre line of the section; the frame calls it when a member needs its outline.
  virtual void Define_geratriz(KvGeratriz&) {}
  // The class lines of LIST, after the base lines.
  virtual void listLines() const {}

  void subList() const override {
    assertReadEnabled();
    KvObject::subList();
    listLines();
  }

  double thickness() const {
    const double D::*t = D::spec().thickness;
    return t != nullptr ? static_cast<const D*>(this)->*t : 0.0;
  }
  double& number(std::size_t i) { return static_cast<D*>(this)->*(D::spec().numbers[i]); }
  double number(std::size_t i) const {
    return static_cast<const D*>(this)->*(D::spec().numbers[i]);
  }

  // Family 1: placement from a start point along the view angle.
  void placeFromStart(const AcGePoint3d& start, KvVistas view, double length, double angleSecao,
                      double angleVista) {
    assertWriteEnabled();
    versao = D::spec().version;
    m_comprimento = length;
    m_vista = view;
    m_angleSecao = angleSecao;
    m_angleVista = angleVista;
    m_startPoint = start;
    m_endPoint = start + length * AcGeVector3d(std::cos(angleVista), std::sin(angleVista), 0.0);
  }
  // Family 2: placement between two points.
  void placeFromPoints(const AcGePoint3d& start, const AcGePoint3d& end, KvVistas view,
                       double angleSecao) {
    assertWriteEnabled();
    versao = D::spec().version;
    m_comprimento = start.distanceTo(end);
    m_vista = view;
    m_angleSecao = angleSecao;
    ads_point a = {start.x, start.y, start.z}, b = {end.x, end.y, end.z};
    m_angleVista = acutAngle(a, b);
    m_startPoint = start;
    m_endPoint = end;
  }
  // A new outline from the numbers, then the section outline and the chosen view.
  void buildOutline(AcGePoint3d& start) {
    delete geratriz;
    geratriz = new KvGeratriz;
    Define_geratriz(*geratriz);
    Gera_KvVector(start, *geratriz, m_vista, thickness(), 0);
  }
  // The current view again from the outline.
  void rebuildView() {
    if (geratriz == nullptr) return;
    AcGePoint3d start = m_startPoint;
    Gera_KvVector(start, *geratriz, m_vista, thickness(), 0);
  }

  // Family 3: CopiaDados, versao, numbers and an own outline; flag 1 keeps the copied views,
  // any other flag rebuilds the current one.
  void copyMember(D* src, int flag) {
    assertWriteEnabled();
    if (src == nullptr) return;
    CopiaDados(src, flag);
    copyClassPart(*src);
    if (flag != 1) rebuildView();
  }
  // Families 4 and 6: what CopiaDados copies without the flag (the section outline
  // included), versao, numbers and an own outline; flag 1 also copies the seven views.
  void copyMemberRef(D& src, int flag) {
    assertWriteEnabled();
    if (&src == this) return;
    CopiaDados(&src, 0);
    copyClassPart(src);
    if (flag == 1) {
      for (int v = 0; v <= 6; ++v) {
        const KvVistas view = static_cast<KvVistas>(v);
        *vertexList(view) = *src.vertexList(view);
      }
    } else {
      rebuildView();
    }
  }
  void copyClassPart(const D& src) {
    versao = src.versao;
    for (std::size_t i = 0; i < D::spec().numbers.size(); ++i) number(i) = src.number(i);
    delete geratriz;
    geratriz = src.geratriz != nullptr ? new KvGeratriz(*src.geratriz) : nullptr;
  }

  // After any read: an outline (from the numbers when the record gave none), a section
  // outline when the base record carried none, and the current class version.
  void finishRead() {
    if (D::spec().geratriz) {
      if (geratriz == nullptr || geratriz->isEmpty()) {
        auto* built = new KvGeratriz;
        Define_geratriz(*built);
        if (built->isEmpty()) {
          delete built;  // a class without an outline of its own (KvUser) keeps none
        } else {
          delete geratriz;
          geratriz = built;
        }
      }
      if (geratriz != nullptr && m_geratriz->Qtd() == 0 && geratriz->Qtd() > 0)
        gera_Secao(*geratriz, *m_geratriz, thickness());
    }
    versao = D::spec().version;
  }

  Acad::ErrorStatus dwgOutClass(AcDbDwgFiler* filer) const {
    const KvMemberSpec<D>& s = D::spec();
    if (s.marker) filer->writeDouble(kvMemberMarker);
    filer->writeUInt16(static_cast<Adesk::UInt16>(versao));
    for (std::size_t i = 0; i < s.numbers.size(); ++i) filer->writeDouble(number(i));
    if (s.geratriz) {
      const Adesk::UInt16 q = geratriz != nullptr ? geratriz->Qtd() : 0;
      filer->writeInt32(q);
      for (Adesk::UInt16 i = 0; i < q; ++i) {
        filer->writeVector3d(geratriz->GetVertex(i));
        filer->writeDouble(geratriz->GetBulge(i));
      }
      AcGeVector3d ref;
      double bulge = 5000.0;
      refNode(ref, bulge);
      filer->writeVector3d(ref);
      filer->writeDouble(bulge);
    }
    return filer->filerStatus();
  }

  Acad::ErrorStatus dwgInClass(AcDbDwgFiler* filer) {
    const KvMemberSpec<D>& s = D::spec();
    Acad::ErrorStatus es = Acad::eOk;
#define KV_MEMBER_READ(call)                   \
  do {                                         \
    if ((es = (call)) != Acad::eOk) return es; \
  } while (0)
    std::size_t from = 0;
    Adesk::UInt16 ver = s.version;
    bool older = false;
    if (s.marker) {
      double first = 0.0;
      KV_MEMBER_READ(filer->readDouble(&first));
      if (first != kvMemberMarker) {
        // A record from before the class had a version: the numbers only.
        older = true;
        if (!s.numbers.empty()) number(0) = first;
        from = 1;
      }
    }
    if (!older) {
      KV_MEMBER_READ(filer->readUInt16(&ver));
      if (s.refuseNewer && ver > s.version) return Acad::eMakeMeProxy;
    }
    for (std::size_t i = from; i < s.numbers.size(); ++i)
      KV_MEMBER_READ(filer->readDouble(&number(i)));
    if (!older && s.geratriz) {
      Adesk::Int32 n = 0;
      KV_MEMBER_READ(filer->readInt32(&n));
      if (!kvValidNodeCount(n)) return Acad::eInvalidInput;
      KvGeratriz* g = new KvGeratriz;
      const Adesk::Int32 nodes = ver >= s.refNodeFrom ? n + 1 : n;
      for (Adesk::Int32 i = 0; i < nodes; ++i) {
        AcGeVector3d v;
        double b = 0.0;
        if ((es = filer->readVector3d(&v)) != Acad::eOk ||
            (es = filer->readDouble(&b)) != Acad::eOk) {
          delete g;
          return es;
        }
        g->Add(v, b);
      }
      if (ver < s.refNodeFrom) g->Add(AcGeVector3d(0, 0, 0), 5000.0);
      delete geratriz;
      geratriz = g;
    }
#undef KV_MEMBER_READ
    finishRead();
    return filer->filerStatus();
  }

  Acad::ErrorStatus dxfOutClass(AcDbDxfFiler* filer) const {
    const KvMemberSpec<D>& s = D::spec();
    filer->writeString(AcDb::kDxfSubclass, D::className());
    if (s.marker) filer->writeDouble(AcDb::kDxfReal, kvMemberMarker, AcDbDxfFiler::kMaxPrec);
    filer->writeInt16(AcDb::kDxfXInt16, static_cast<Adesk::Int16>(versao));
    for (std::size_t i = 0; i < s.numbers.size(); ++i)
      filer->writeDouble(AcDb::kDxfReal, number(i), AcDbDxfFiler::kMaxPrec);
    if (s.geratriz) {
      const Adesk::UInt16 q = geratriz != nullptr ? geratriz->Qtd() : 0;
      filer->writeInt32(AcDb::kDxfInt32, q);
      for (Adesk::UInt16 i = 0; i < q; ++i) {
        filer->writeVector3d(AcDb::kDxfNormalX, geratriz->GetVertex(i), AcDbDxfFiler::kMaxPrec);
        filer->writeDouble(AcDb::kDxfReal, geratriz->GetBulge(i), AcDbDxfFiler::kMaxPrec);
      }
      // Only with nodes: a record of no node keeps the outline the member had.
      if (q > 0) {
        AcGeVector3d ref;
        double bulge = 5000.0;
        refNode(ref, bulge);
        filer->writeVector3d(static_cast<AcDb::DxfCode>(kDxfRefVertex), ref,
                             AcDbDxfFiler::kMaxPrec);
        filer->writeDouble(static_cast<AcDb::DxfCode>(kDxfRefBulge), bulge, AcDbDxfFiler::kMaxPrec);
      }
    }
    return filer->filerStatus();
  }

  Acad::ErrorStatus dxfInClass(AcDbDxfFiler* filer) {
    const KvMemberSpec<D>& s = D::spec();
    resbuf rb;
    // The next group, required to carry that code; another one ends the record.
    auto next = [&](int code) {
      const Acad::ErrorStatus read = filer->readItem(&rb);
      if (read == Acad::eOk && rb.restype == code) return true;
      if (read == Acad::eOk) filer->pushBackItem();
      filer->setError(Acad::eInvalidDxfCode, kvMemberDxfError);
      return false;
    };
    if (s.marker && !next(AcDb::kDxfReal)) return filer->filerStatus();
    if (!next(AcDb::kDxfXInt16)) return filer->filerStatus();
    if (!D::dxfVersionKnown(rb.resval.rint)) {
      filer->setError(Acad::eInvalidDxfCode, kvMemberDxfError);
      return filer->filerStatus();
    }
    versao = rb.resval.rint;
    for (std::size_t i = 0; i < s.numbers.size(); ++i) {
      if (!next(AcDb::kDxfReal)) return filer->filerStatus();
      number(i) = rb.resval.rreal;
    }
    if (s.geratriz) {
      if (!next(AcDb::kDxfInt32)) return filer->filerStatus();
      const Adesk::Int32 n = rb.resval.rlong;
      if (!kvValidNodeCount(n)) {
        filer->setError(Acad::eInvalidInput, kvMemberDxfError);
        return filer->filerStatus();
      }
      KvGeratriz g;
      for (Adesk::Int32 i = 0; i < n; ++i) {
        if (!next(AcDb::kDxfNormalX)) return filer->filerStatus();
        const AcGeVector3d v(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
        if (!next(AcDb::kDxfReal)) return filer->filerStatus();
        g.Add(v, rb.resval.rreal);
      }
      // The reference node, when the record has it; else the origin.
      AcGeVector3d ref(0, 0, 0);
      double bulge = 5000.0;
      if (filer->readItem(&rb) == Acad::eOk) {
        if (rb.restype == kDxfRefVertex) {
          ref.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
          if (!next(kDxfRefBulge)) return filer->filerStatus();
          if (std::fabs(rb.resval.rreal) == 5000.0) bulge = rb.resval.rreal;
        } else {
          filer->pushBackItem();
        }
      }
      if (n > 0) {
        g.Add(ref, bulge);
        if (geratriz == nullptr) geratriz = new KvGeratriz;
        *geratriz = g;
      }
    }
    finishRead();
    return filer->filerStatus();
  }

  // The versions a DXF record may carry: every one up to the class's; a class that wrote only
  // some of them hides this with its own.
  static bool dxfVersionKnown(int v) { return v >= 1 && v <= D::spec().version; }

  static constexpr int kDxfRefVertex = 211;
  static constexpr int kDxfRefBulge = 41;

  Adesk::Int32 versao;
  KvGeratriz* geratriz = nullptr;

 private:
  // The node after the counted ones, or the origin when the outline has none.
  void refNode(AcGeVector3d& v, double& bulge) const {
    v.set(0, 0, 0);
    bulge = 5000.0;
    if (geratriz == nullptr) return;
    const Adesk::UInt16 q = geratriz->Qtd();
    if (std::fabs(geratriz->GetBulge(q)) == 5000.0) {
      v = geratriz->GetVertex(q);
      bulge = geratriz->GetBulge(q);
    }
  }
};
