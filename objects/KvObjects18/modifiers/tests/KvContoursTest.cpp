// Closed loops of cut edges and the points outside and inside their outlines.
#include "modifiers/KvContours.h"

#include "tests/KvObjectTestSupport.h"

TEST(KvContours, AListWithoutCutEdgesHasNoContour) {
  KvObjectArray<KvVector> list;
  list.append(KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), kKvVisibleEdge));
  AcArray<void*> out;
  EXPECT_EQ(Contornos(list, out), 0);
  EXPECT_EQ(out.length(), 0);
}
