#pragma once
// What the member tests share: a small rectangular member class and a session with its
// classes registered.
#include <gtest/gtest.h>

#include <cmath>

#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "object/KvObject.h"
#include "object/KvObjectExtension.h"
#include "rx/AcRxClass.h"

constexpr double kTestPi = 3.14159265358979323846;

// A rectangular bar: w across, h high. Its outline is built by hand for a view, as the member
// classes do; the area and perimeter can be set apart from the outline.
class KvTestRect : public KvObject {
 public:
  ACRX_DECLARE_MEMBERS(KvTestRect);
  KvTestRect() = default;
  KvTestRect(double w, double h) : m_w(w), m_h(h), m_area(w * h), m_perimeter(2.0 * (w + h)) {}

  double getArea() const override { return m_area; }
  double getPerimetro() const override { return m_perimeter; }
  void setMeasures(double area, double perimeter) {
    m_area = area;
    m_perimeter = perimeter;
  }

  // The section outline: the rectangle about its centre, reference origin at the centre.
  void buildGeratriz() {
    assertWriteEnabled();
    m_geratriz->Clear();
    m_geratriz->Add(AcGeVector3d(-m_w / 2, -m_h / 2, 0), 0);
    m_geratriz->Add(AcGeVector3d(m_w / 2, -m_h / 2, 0), 0);
    m_geratriz->Add(AcGeVector3d(m_w / 2, m_h / 2, 0), 0);
    m_geratriz->Add(AcGeVector3d(-m_w / 2, m_h / 2, 0), 0);
    m_geratriz->Add(AcGeVector3d(-m_w / 2, -m_h / 2, 0), 0);
    m_geratriz->Add(AcGeVector3d(0, 0, 0), 5000);
  }

  // A side view from start along angle, len long and h high, centred on its axis: four
  // outline edges, the member axis and the bar axis.
  void buildSide(KvVistas view, const AcGePoint3d& start, double angle, double len) {
    assertWriteEnabled();
    m_vista = view;
    m_startPoint = start;
    m_angleVista = angle;
    m_comprimento = len;
    const AcGeVector3d u(std::cos(angle), std::sin(angle), 0);
    const AcGeVector3d n(-u.y, u.x, 0);
    m_endPoint = start + len * u;
    const AcGePoint3d c0 = start - (m_h / 2) * n, c1 = m_endPoint - (m_h / 2) * n;
    const AcGePoint3d c2 = m_endPoint + (m_h / 2) * n, c3 = start + (m_h / 2) * n;
    ClearVertexes(view);
    addEdge(view, c0, c1);
    addEdge(view, c1, c2);
    addEdge(view, c2, c3);
    addEdge(view, c3, c0);
    AddVertex(KvVector(start, m_endPoint, kKvAxisLine), view);
    AddVertex(KvVector(start, m_endPoint, kKvBarAxis), view);
  }

  void addEdge(KvVistas view, const AcGePoint3d& a, const AcGePoint3d& b) {
    KvVector v(a, b, kKvVisibleEdge);
    v.setVectorFlag(kKvOutlineEdge);
    AddVertex(v, view);
  }

  using KvObject::getVectorEixo;
  using KvObject::hasEixo;
  KvObjectArray<KvVector>* list(KvVistas v) { return vertexList(v); }
  KvObjectRecorteArray& recortes(int i) { return m_recortes[i]; }
  KvObjectSplitList& splits() { return m_splits; }
  int dataOnly() const { return m_dataOnly; }
  const AcGeVector3d& normal() const { return m_normal; }
  unsigned short material() const { return m_material; }
  double projetoFactor() const { return m_projetoFactor; }
  double visualRepStart() const { return m_visualRepStart; }
  double visualRepEnd() const { return m_visualRepEnd; }
  double visualRepScale() const { return m_visualRepScale; }
  int numCropping() const { return m_croppingIds.length(); }
  const AcArray<int>& croppingModes() const { return m_croppingModes; }
  const AcArray<int>& croppingMarks() const { return m_croppingMarks; }
  void setProjeto(int p) { m_projeto = p; }
  void setProjetoFactor(double f) { m_projetoFactor = f; }
  void setVisualRep(double start, double end, double scale) {
    m_visualRepStart = start;
    m_visualRepEnd = end;
    m_visualRepScale = scale;
  }
  DclFuracao& furacao() { return *m_dclFuracao; }
  KvGeratriz& geratriz() { return *m_geratriz; }
  KvFuro& furos() { return *m_furos; }
  KvPlanoCorte& planos() { return *m_planosCorte; }

  double m_w = 100.0;
  double m_h = 10.0;
  double m_area = 1000.0;
  double m_perimeter = 220.0;
};

class KvObjectTest : public kvtest::Session {
 protected:
  static void SetUpTestSuite() {
    KvObject::rxInit();
    KvObjectExtension::rxInit();
    KvTestRect::rxInit();
    acrxBuildClassHierarchy();
  }
};

inline void expectPoint(const AcGePoint3d& got, double x, double y, double z = 0.0,
                        double tol = 1e-9) {
  EXPECT_NEAR(got.x, x, tol);
  EXPECT_NEAR(got.y, y, tol);
  EXPECT_NEAR(got.z, z, tol);
}
