#pragma once
// What the pairs of rolled angles share: one angle's outline and nodes where the first angle
// stands, the second angle as mirror images of the first, the two contours in one section
// generatrix, the side-view lines and the single angle that lists and measures one of the pair.
#include <initializer_list>
#include <memory>

#include "ge/AcGeLine3d.h"
#include "rolled/KvCantLaminada.h"
#include "rolled/KvRolledFrame.h"

// Appends to view 0 the seven entries of an angle whose upright leg's outer face rises from p
// to the heel at p + (0, H), the other leg running along +x.
KVOBJECTS18_API void kvAngleEntries(KvObject& m, const AcGePoint3d& p, double H, double L, double t,
                                    double r);
// Appends the eight nodes of that angle with its foot at the offset at (no reference node).
KVOBJECTS18_API void kvAngleNodes(KvGeratriz& g, const AcGeVector3d& at, double H, double L,
                                  double t, double r);
// Appends entries n-1 down to 0 of view 0, each mirrored in first and then, when given, in
// second: the second angle runs back along the first.
KVOBJECTS18_API void kvMirrorBack(KvObject& m, const AcGeLine3d& first,
                                  const AcGeLine3d* second = nullptr);
// The counted nodes of first, the last with 6000 to close its contour, then every node of
// second with its reference node.
KVOBJECTS18_API void kvAppendPair(KvGeratriz& g, const KvGeratriz& first, const KvGeratriz& second);
// Where a side view runs: from the start point along the view angle, over the stored length.
struct KvSideRun {
  AcGePoint3d P;
  double u;
  double D;
};
// A side view of one leg: the axis, the inner face at s(E - t), the outer face at sE, the toe
// at s(E - W) and the two ends.
KVOBJECTS18_API void kvLegView(KvObject& m, KvObject::KvVistas view, const KvSideRun& run, double s,
                               double E, double W, double t, KvVectorType inner);
// A side view across both angles: the axis; lines at -a, -b (kind inner) and -c; the two ends
// from -a to -c; then these five mirrored in the axis, last first, the image of the inner line
// of kind mirroredInner.
KVOBJECTS18_API void kvBandView(KvObject& m, KvObject::KvVistas view, const KvSideRun& run,
                                double a, double b, double c, KvVectorType inner,
                                KvVectorType mirroredInner);
// The single angle of the pair at the origin, in view 0, unturned and of no length.
KVOBJECTS18_API std::unique_ptr<KvCantLaminada> kvOneAngle(double H, double L, double t, double X,
                                                           double r, double kg, double area);
// The second angle as the first turned half a turn: the first mirrored about the vertical through
// its reference node, then about the horizontal through turn; appended after the first. The
// reference node goes to the centre, EixoX and EixoY its place from the first angle's foot.
KVOBJECTS18_API void kvAppendHalfTurn(KvGeratriz& g, const KvGeratriz& first,
                                      const AcGeVector3d& turn, double& EixoX, double& EixoY);
// The LIST lines of a pair: one angle's block, then the pair's.
KVOBJECTS18_API void kvListPair(std::initializer_list<double> one, double oneArea,
                                std::initializer_list<double> pair, double area);

// Two equal angles side by side with a gap, the second the mirror image of the first in the line
// through the start point. D gives where the first angle's foot stands (firstX), whether the
// second contour runs back along the first (kRunsBack), the inner lines of its side views and its
// Calcule.
template <class D>
class KvRolledAnglePair : public KvRolled<D> {
  using Base = KvRolled<D>;

 public:
  using Base::assertReadEnabled;
  using Base::assertWriteEnabled;

  KV_ROLLED_NUMBER(Altura)
  KV_ROLLED_NUMBER(Largura)
  KV_ROLLED_NUMBER(Espessura)
  KV_ROLLED_NUMBER(RaioDobra)
  KV_ROLLED_NUMBER(Afastamento)
  KV_ROLLED_NUMBER(EixoX)
  KV_ROLLED_NUMBER(EixoY)
  KV_ROLLED_NUMBER(Area)
  KV_ROLLED_NUMBER(KgMetro)

  static constexpr bool kNumbersOnlyAtVersion1 = false;
  // A record whose base part has no section generatrix gets one from the numbers.
  static constexpr bool kRebuildAfterDwg = true;

  void CalculeSecao() {
    assertWriteEnabled();
    const double saved = this->m_angleSecao;
    this->m_angleSecao = 0.0;
    this->ClearVertexes(KvObject::Secao);
    const AcGePoint3d P = this->m_startPoint;
    kvAngleEntries(*this, P + AcGeVector3d(D::firstX(m_Largura, m_Afastamento / 2.0), 0, 0),
                   m_Altura, m_Largura, m_Espessura, m_RaioDobra);
    kvMirrorBack(*this, AcGeLine3d(P, AcGeVector3d::kYAxis));
    appendSectionNodes(*this->m_geratriz);
    this->m_angleSecao = saved;
  }
  void appendSectionNodes(KvGeratriz& g) const {
    KvGeratriz first;
    kvAngleNodes(first, AcGeVector3d(D::firstX(m_Largura, m_Afastamento / 2.0), 0, 0), m_Altura,
                 m_Largura, m_Espessura, m_RaioDobra);
    first.Add(AcGeVector3d(0, 0, 0), 5000.0);
    KvGeratriz second;
    if (D::kRunsBack) {
      // Backwards, each node with the bulge of the segment that now leaves it.
      for (int k = 7; k >= 0; --k)
        second.Add(first.GetVertex(static_cast<Adesk::UInt16>(k)),
                   -first.GetBulge(static_cast<Adesk::UInt16>(k == 0 ? 7 : k - 1)));
      second.Add(AcGeVector3d(0, 0, 0), 5000.0);
    } else {
      second = first;
    }
    KvObject::Mirror_vetores(second, AcGeVector3d(0, 1, 0));
    kvAppendPair(g, first, second);
    g.Troca(AcGeVector3d(m_EixoX, m_EixoY, 0), 5000.0, g.Qtd());
  }

  void CalculeSuperior() { sideView(KvObject::Superior, {1, 1, 2, -1}); }
  void CalculeInferior() { sideView(KvObject::Inferior, {2, 1, 1, -1}); }
  void CalculeEsquerda() { sideView(KvObject::Esquerda, {1, 1, -1, 2}); }
  void CalculeDireita() { sideView(KvObject::Direita, {1, 2, -1, 1}); }

  void getDimensoes(wchar_t* text) const override {
    assertReadEnabled();
    kvJoinDimensions(text, {m_Altura, m_Largura, m_Espessura, m_Afastamento});
  }
  // Twice one angle's; the gap does not count.
  double getPerimetro() const override {
    assertReadEnabled();
    return 2.0 * kvEdgeLength(*oneAngle());
  }
  double getAltura() override { return get(&KvRolledAnglePair::Altura); }
  double getEspessura() override { return get(&KvRolledAnglePair::Espessura); }
  // The overall width.
  double getLargura() override {
    return 2.0 * get(&KvRolledAnglePair::Largura) + get(&KvRolledAnglePair::Afastamento);
  }

 protected:
  KvRolledAnglePair() = default;

  void setNumbers(double Altura, double Largura, double Espessura, double EixoX, double EixoY,
                  double RaioDobra, double Afastamento, double KgMetro, double Area) {
    m_Altura = Altura;
    m_Largura = Largura;
    m_Espessura = Espessura;
    m_EixoX = EixoX;
    m_EixoY = EixoY;
    m_RaioDobra = RaioDobra;
    m_Afastamento = Afastamento;
    m_KgMetro = KgMetro;
    m_Area = Area;
  }

  void listLines() const override {
    kvListPair({m_Altura, m_Largura, m_Espessura}, oneAngle()->getArea(),
               {m_Altura, m_Largura, m_Espessura, m_Afastamento}, this->getArea());
  }

 private:
  std::unique_ptr<KvCantLaminada> oneAngle() const {
    return kvOneAngle(m_Altura, m_Largura, m_Espessura, m_EixoX, m_RaioDobra, m_KgMetro, m_Area);
  }
  double get(Acad::ErrorStatus (KvRolledAnglePair::*getter)(double&) const) {
    double v = 0.0;
    (this->*getter)(v);
    return v;
  }
  // Per section angle 0, pi/2, pi, 3pi/2: the side of the leg seen (+1 or -1), or, where both
  // angles are seen across, the kind of their inner lines.
  void sideView(KvObject::KvVistas view, std::initializer_list<int> table) {
    assertWriteEnabled();
    this->ClearVertexes(view);
    const int k = kvRolledQuadrant(this->m_angleSecao);
    if (k < 0) return;
    const int code = table.begin()[k];
    const KvSideRun run{this->m_startPoint, this->m_angleVista, this->m_comprimento};
    const double m = m_Afastamento / 2.0, t = m_Espessura;
    if (isLeg(view, k)) {
      kvLegView(*this, view, run, code, m_EixoX, m_Altura, t, D::kLegInner);
      return;
    }
    const KvVectorType inner = static_cast<KvVectorType>(code);
    kvBandView(*this, view, run, m, m + D::bandInner(m_Largura, t), m + m_Largura, inner, inner);
  }
  // Superior and Inferior see both angles across at 0 and pi, the side views at pi/2 and 3pi/2.
  static bool isLeg(KvObject::KvVistas view, int k) {
    const bool across = view == KvObject::Superior || view == KvObject::Inferior;
    return across == (k % 2 == 1);
  }
};

// Two angles, the second the first turned half a turn, kept apart by a horizontal and a vertical
// gap. D names its two gap fields kGapH and kGapV; the overall height and width take one gap
// each, and the LIST shows both after one angle's block.
template <class D>
class KvRolledGappedPair : public KvRolled<D> {
  using Base = KvRolled<D>;

 public:
  using Base::assertReadEnabled;
  using Base::assertWriteEnabled;

  KV_ROLLED_NUMBER(Altura)
  KV_ROLLED_NUMBER(Largura)
  KV_ROLLED_NUMBER(Espessura)
  KV_ROLLED_NUMBER(RaioDobra)
  KV_ROLLED_NUMBER(EixoX)
  KV_ROLLED_NUMBER(EixoY)
  KV_ROLLED_NUMBER(Area)
  KV_ROLLED_NUMBER(KgMetro)

  static constexpr bool kNumbersOnlyAtVersion1 = false;
  static constexpr bool kRebuildAfterDwg = false;

  // Twice one angle's; the gaps do not count.
  double getPerimetro() const override {
    assertReadEnabled();
    return 2.0 * kvEdgeLength(*kvOneAngle(m_Altura, m_Largura, m_Espessura, m_EixoX, m_RaioDobra,
                                          m_KgMetro, m_Area));
  }
  double getAltura() override { return 2.0 * get(&KvRolledGappedPair::Altura) + gapV(); }
  double getEspessura() override { return get(&KvRolledGappedPair::Espessura); }
  double getLargura() override { return 2.0 * get(&KvRolledGappedPair::Largura) + gapH(); }

 protected:
  KvRolledGappedPair() = default;

  void setNumbers(double Altura, double Largura, double Espessura, double RaioDobra, double gapHor,
                  double gapVer, double KgMetro, double Area) {
    m_Altura = Altura;
    m_Largura = Largura;
    m_Espessura = Espessura;
    m_RaioDobra = RaioDobra;
    this->self().*D::kGapH = gapHor;
    this->self().*D::kGapV = gapVer;
    m_KgMetro = KgMetro;
    m_Area = Area;
  }

  void listLines() const override {
    kvListPair({m_Altura, m_Largura, m_Espessura}, m_Area,
               {m_Altura, m_Largura, m_Espessura, gapH(), gapV()}, this->getArea());
  }

 private:
  double gapH() const {
    assertReadEnabled();
    return this->self().*D::kGapH;
  }
  double gapV() const {
    assertReadEnabled();
    return this->self().*D::kGapV;
  }
  double get(Acad::ErrorStatus (KvRolledGappedPair::*getter)(double&) const) {
    double v = 0.0;
    (this->*getter)(v);
    return v;
  }
};
