#pragma once
// The member used by the view-generation tests: the rectangular test bar with its placement
// set directly, and a fixture that binds the helper operations the arc handling calls.
#include <vector>

#include "KvObjectTestSupport.h"
#include "frame/KvObjHelp.h"

class GenMember : public KvTestRect {
 public:
  GenMember() : KvTestRect(100, 10) {}
  void place(KvVistas view, const AcGePoint3d& start, double angle, double len) {
    m_vista = view;
    m_startPoint = start;
    m_angleVista = angle;
    m_comprimento = len;
  }
  void setSectionAngle(double a) { m_angleSecao = a; }
  void setScales(double x, double y, double z) {
    m_xScale = x;
    m_yScale = y;
    m_zScale = z;
  }
  double xScale() const { return m_xScale; }
  // Nodes appended in order, with the reference origin last.
  void setOutline(const std::vector<std::pair<AcGeVector3d, double>>& nodes) {
    m_geratriz->Clear();
    for (const auto& n : nodes) m_geratriz->Add(n.first, n.second);
  }
};

class GenerateTest : public KvObjectTest {
 protected:
  void SetUp() override {
    KvObjectTest::SetUp();
    ASSERT_TRUE(kvBindHelperOperations());
  }
  void TearDown() override {
    kvFreeHelperOperations();
    KvObjectTest::TearDown();
  }
};

inline KvGeratriz outlineOf(const std::vector<std::pair<AcGeVector3d, double>>& nodes) {
  KvGeratriz g;
  for (const auto& n : nodes) g.Add(n.first, n.second);
  return g;
}

inline std::vector<KvVector> vectorsOf(const KvObject& m, KvObject::KvVistas view) {
  std::vector<KvVector> out;
  KvVector v;
  for (int i = 0; m.GetVector(view, i, v); ++i) out.push_back(v);
  return out;
}

inline int countOfType(const std::vector<KvVector>& list, KvVectorType type) {
  int n = 0;
  for (const KvVector& v : list) n += v.type() == type ? 1 : 0;
  return n;
}
