#pragma once
// What the member-class tests share: a fixture with the classes registered, the helper
// operations bound and the names list loaded, and checks of outline nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvObjectTestSupport.h"
#include "db/MemoryDwgFiler.h"
#include "db/MemoryDxfFiler.h"
#include "frame/KvObjHelp.h"
#include "members/KvBox.h"
#include "members/KvCaixaDobrado.h"
#include "members/KvIDobrado.h"
#include "members/KvUDobrado.h"
#include "members/KvUser.h"

struct OutlineNode {
  double x, y, b;
};

// The bulge of a right bend: -127 tan(pi/8).
constexpr double kRightBend = -52.60512242138307;
// Short for it in the outline tables.
constexpr double B = kRightBend;

// Outline nodes as the folded members file them: each node's point, then its bulge.
inline void nodes(kvdb::MemoryDwgFiler& f, const std::vector<OutlineNode>& list) {
  for (const OutlineNode& n : list) {
    f.writeVector3d(AcGeVector3d(n.x, n.y, 0));
    f.writeDouble(n.b);
  }
}

inline void expectNodes(const KvGeratriz* g, const std::vector<OutlineNode>& nodes,
                        double tol = 1e-9) {
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(static_cast<size_t>(g->Qtd()) + 1, nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    SCOPED_TRACE(i);
    const Adesk::UInt16 k = static_cast<Adesk::UInt16>(i);
    EXPECT_NEAR(g->GetVertex(k).x, nodes[i].x, tol);
    EXPECT_NEAR(g->GetVertex(k).y, nodes[i].y, tol);
    EXPECT_NEAR(g->GetBulge(k), nodes[i].b, 1e-4);
  }
}

inline std::vector<OutlineNode> nodesOf(const KvGeratriz* g) {
  std::vector<OutlineNode> out;
  if (g == nullptr) return out;
  for (const NoGeratriz* n = g->head(); n != nullptr; n = n->next)
    out.push_back({n->vertex.x, n->vertex.y, n->bulge});
  return out;
}

inline void expectSameNodes(const KvGeratriz* a, const KvGeratriz* b) {
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const std::vector<OutlineNode> x = nodesOf(a), y = nodesOf(b);
  ASSERT_EQ(x.size(), y.size());
  for (size_t i = 0; i < x.size(); ++i) {
    EXPECT_EQ(x[i].x, y[i].x) << i;
    EXPECT_EQ(x[i].y, y[i].y) << i;
    EXPECT_EQ(x[i].b, y[i].b) << i;
  }
}

class MemberTest : public KvObjectTest {
 protected:
  static void SetUpTestSuite();
  void SetUp() override {
    KvObjectTest::SetUp();
    ASSERT_TRUE(kvBindHelperOperations());
  }
  void TearDown() override {
    kvFreeHelperOperations();
    KvObjectTest::TearDown();
  }
  AcGePoint3d origin{0, 0, 0};
};

// A plain channel 100 x 50 x 2, radius 2, square bends; and the same with lips of enrig.
inline KvUDobrado* channel(double enrig = 0.0, KvObject::KvVistas view = KvObject::Secao) {
  AcGePoint3d o(0, 0, 0);
  return new KvUDobrado(o, view, 100, 50, 50, 2, 2, kTestPi / 2, kTestPi / 2, 1000, 0, 0, enrig);
}
