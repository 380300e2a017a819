// The insertion steps the connection plug-ins share that need no drawing: the perpendicularity
// of the column and the beam, whichever way their axes were drawn.
#include <gtest/gtest.h>

#include "common/members/KvConnInsertion.h"

namespace {

TEST(KvConnInsertion, PerpendicularAxesWithinTheTolerance) {
  EXPECT_EQ(ArePerpendicular(0, 0, 0, 0, 3000, 0, 400, 1500, 0, 3400, 1500, 0), -1);
  EXPECT_EQ(ArePerpendicular(0, 3000, 0, 0, 0, 0, 3400, 1500, 0, 400, 1500, 0), -1);
  EXPECT_EQ(ArePerpendicular(0, 0, 0, 0, 3000, 0, 400, 1500, 0, 3400, 1500.01, 0), 0);
}

}  // namespace
