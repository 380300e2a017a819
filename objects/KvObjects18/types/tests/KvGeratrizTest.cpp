// Generating outline: counting, the reference origin, parts and merging of null segments.
#include <gtest/gtest.h>

#include <vector>

#include "types/KvGeratriz.h"

namespace {

// Exercises an outline kept as a list of nodes, each with a vertex and a bulge, where certain
// bulge values mark a node as something other than a segment. A bulge of 5000 or -5000 at the end
// makes the node the reference origin, which stays in the list but out of the count, and values
// such as 6001 or 6005 end a part. The tests change the list and read it again by position, so the
// count, the parts and the positions all have to follow each edit.
AcGeVector3d V(double x, double y) { return AcGeVector3d(x, y, 0); }

// Walks the links directly, so the result shows the nodes actually in the list, the uncounted
// reference origin included.
std::vector<double> xsOf(const KvGeratriz& g) {
  std::vector<double> xs;
  for (const NoGeratriz* n = g.head(); n != nullptr; n = n->next) xs.push_back(n->vertex.x);
  return xs;
}

// Three counted vertices and a reference origin at (3, -2), outside the triangle, so that a test
// can tell whether the origin took part in a result.
KvGeratriz triangle(double refBulge) {
  KvGeratriz g;
  g.Add(V(0, 0), 0);
  g.Add(V(10, 0), 0);
  g.Add(V(10, 5), 0);
  g.Add(V(3, -2), refBulge);
  return g;
}

TEST(KvGeratriz, ReferenceOriginIsNotCounted) {
  for (double ref : {5000.0, -5000.0}) {
    SCOPED_TRACE(ref);
    const KvGeratriz g = triangle(ref);
    EXPECT_EQ(g.Qtd(), 3);
    EXPECT_EQ(g.GetRefOrigin(), V(3, -2));
    // Position 3 equals Qtd, yet it is readable: the reference origin sits just past the counted
    // nodes.
    EXPECT_EQ(g.GetBulge(3), ref);
    KvGeratriz copy;
    copy = g;
    EXPECT_EQ(copy.Qtd(), 3) << "assignment recounts";
    EXPECT_EQ(xsOf(copy), xsOf(g));
    const KvGeratriz constructed(g);
    EXPECT_EQ(constructed.Qtd(), 3);
  }
  KvGeratriz g = triangle(5000);
  // Assigning a null pointer empties the outline; the cast selects the overload that takes a
  // pointer.
  g = static_cast<const KvGeratriz*>(nullptr);
  EXPECT_EQ(g.isEmpty(), 1);
  EXPECT_EQ(g.Qtd(), 0);
}

TEST(KvGeratriz, InsertionAndReplacement) {
  KvGeratriz g = triangle(5000);
  g.AddAt(0, V(-1, 0), 0);
  // The list is now -1, 0, 10, 10 and the origin. Inserting at 2 gives five counted nodes,
  // although the same bulge in Add would have marked a reference origin.
  g.AddAt(2, V(5, 0), 5000);  // counted below Qtd whatever the bulge
  EXPECT_EQ(xsOf(g), (std::vector<double>{-1, 0, 5, 10, 10, 3}));
  EXPECT_EQ(g.Qtd(), 5);
  g.AddAt(40, V(20, 0), -5000);  // at or past Qtd it is an Add
  EXPECT_EQ(g.Qtd(), 5);
  g.Troca(V(7, 7), 12.5, 1);
  EXPECT_EQ(g.GetVertex(1), V(7, 7));
  EXPECT_EQ(g.GetBulge(1), 12.5);
  EXPECT_EQ(g.Qtd(), 5);
}

TEST(KvGeratriz, PastTheLastNodeAnswersAZeroNode) {
  KvGeratriz empty;
  EXPECT_EQ(empty.GetRefOrigin(), V(0, 0));
  // GetVertex returns a reference, so this assignment compiles even with no node at 3. The next
  // read must still answer zero.
  empty.GetVertex(3) = V(9, 9);  // lands nowhere
  EXPECT_EQ(empty.GetVertex(3), V(0, 0));
  EXPECT_EQ(empty.GetBulge(1), 0.0);
  empty.Troca(V(1, 1), 1, 2);
  EXPECT_EQ(empty.isEmpty(), 1);
}

TEST(KvGeratriz, PosLimitsFindsThePartOfAPosition) {
  KvGeratriz g;
  // The marker at position 2 closes the first part, so the parts are 0 to 2 and 3 to 5, with the
  // reference origin at 6.
  for (int i = 0; i < 6; ++i) g.Add(V(i, 0), i == 2 ? 6005 : 0);
  g.Add(V(0, 0), 5000);
  struct Case {
    int pos, first, last;
  };
  // A marker belongs to the part it ends, so position 2 answers 0 to 2. A negative position falls
  // in the first part, and positions 6 and 9 answer the last part extended to the origin, 3 to 6.
  for (const Case& c : {Case{4, 3, 5}, Case{1, 0, 2}, Case{2, 0, 2}, Case{3, 3, 5}, Case{0, 0, 2},
                        Case{-1, 0, 2}, Case{6, 3, 6}, Case{9, 3, 6}}) {
    SCOPED_TRACE(c.pos);
    int first = -1, last = -1;
    g.PosLimits(c.pos, first, last);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
  int first = -1, last = -1;
  KvGeratriz().PosLimits(0, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 0);
}

TEST(KvGeratriz, RemoveNullsMergesZeroLengthStraightSegments) {
  KvGeratriz g;
  g.Add(V(0, 0), 0);
  g.Add(V(0, 0), 0);
  g.Add(V(5, 0), 0);
  g.Add(V(9, 9), 5000);
  // Index 2 points at the vertex with x = 5. Merging the two nodes at the origin moves that vertex
  // to 1, and the index passed by reference has to follow it.
  int index = 2;
  g.RemoveNulls(index);
  EXPECT_EQ(xsOf(g), (std::vector<double>{0, 5, 9}));
  EXPECT_EQ(g.Qtd(), 2);
  EXPECT_EQ(index, 1);

  struct Case {
    const char* name;
    std::vector<std::pair<AcGeVector3d, double>> nodes;
    std::vector<double> expectedXs;
    int expectedQtd;
  };
  // A node is merged into an equal neighbour only across a straight segment, and not when the next
  // one is a limit marker or the reference origin. In the last case three equal nodes leave one
  // counted node beside the origin.
  const Case cases[] = {
      {"a node equal to the reference origin stays",
       {{V(1, 1), 0}, {V(4, 0), 0}, {V(4, 0), 5000}},
       {1, 4, 4},
       2},
      {"a limit marker is not merged away",
       {{V(1, 1), 0}, {V(4, 0), 0}, {V(4, 0), 6001}, {V(0, 0), 5000}},
       {1, 4, 4, 0},
       3},
      {"an arc into its own end is kept",
       {{V(1, 1), 30}, {V(1, 1), 0}, {V(0, 0), 5000}},
       {1, 1, 0},
       2},
      {"three equal nodes become one",
       {{V(2, 2), 0}, {V(2, 2), 0}, {V(2, 2), 7}, {V(0, 0), -5000}},
       {2, 0},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvGeratriz h;
    for (const auto& [v, b] : c.nodes) h.Add(v, b);
    h.RemoveNulls();
    EXPECT_EQ(xsOf(h), c.expectedXs);
    EXPECT_EQ(h.Qtd(), c.expectedQtd);
  }
}

TEST(KvGeratriz, ExtremePointsIncludeTheReferenceOrigin) {
  const KvGeratriz g = triangle(5000);
  // The limits start inverted, so values left over from the caller would be noticed.
  AcGePoint3d mn(99, 99, 99), mx(-99, -99, -99);
  g.GetExtremePoints(mn, mx);
  // The -2 comes from the reference origin alone; the triangle itself goes no lower than 0.
  EXPECT_EQ(mn, AcGePoint3d(0, -2, 0));
  EXPECT_EQ(mx, AcGePoint3d(10, 5, 0));
  AcGePoint3d box[4];
  g.GetExtremePoints(box);
  // The four corners run top-left, bottom-left, top-right, bottom-right.
  EXPECT_EQ(box[0], AcGePoint3d(0, 5, 0));
  EXPECT_EQ(box[1], AcGePoint3d(0, -2, 0));
  EXPECT_EQ(box[2], AcGePoint3d(10, 5, 0));
  EXPECT_EQ(box[3], AcGePoint3d(10, -2, 0));

  AcGePoint3d untouched(7, 7, 7);
  AcGePoint3d alsoUntouched(8, 8, 8);
  // An empty outline has no extremes, so the caller's points must stay as they were.
  KvGeratriz().GetExtremePoints(untouched, alsoUntouched);
  EXPECT_EQ(untouched, AcGePoint3d(7, 7, 7));

  AcArray<AcGePoint3d> pts;
  AcArray<double> bulges;
  g.GetArrays(&pts, &bulges);
  // A null points array is skipped, and the bulges are appended to those already there, so two
  // calls over 4 nodes give 8.
  g.GetArrays(static_cast<AcArray<AcGeVector3d>*>(nullptr), &bulges);
  EXPECT_EQ(pts.length(), 4);
  EXPECT_EQ(bulges.length(), 8);
  EXPECT_EQ(bulges[3], 5000);
}

}  // namespace

// Reads go through an index of the nodes: an insertion or a merge moves the nodes after it,
// and what is read next is where the list now has it.
TEST(KvGeratriz, ReadsAfterAnInsertionOrAMergeSeeTheListAsItIs) {
  KvGeratriz g;
  for (int i = 0; i < 6; ++i) g.Add(AcGeVector3d(i, 0, 0), 0.0);
  // Reading before the insertion matters: it gives any index of the nodes a chance to exist and
  // then go stale.
  EXPECT_DOUBLE_EQ(g.GetVertex(4).x, 4);
  g.AddAt(1, AcGeVector3d(10, 0, 0), 0.5);
  // The list is now 0, 10, 1, 2, 3, 4, 5, so position 4 holds 3.
  EXPECT_DOUBLE_EQ(g.GetVertex(4).x, 3);
  EXPECT_DOUBLE_EQ(g.GetBulge(1), 0.5);
  EXPECT_DOUBLE_EQ(g.GetVertex(6).x, 5);
  // A copy reads its own nodes.
  KvGeratriz copy(g);
  EXPECT_DOUBLE_EQ(copy.GetVertex(6).x, 5);
  g.Clear();
  EXPECT_DOUBLE_EQ(copy.GetVertex(2).x, 1);

  KvGeratriz twice;
  for (double x : {0.0, 1.0, 1.0, 2.0, 3.0}) twice.Add(AcGeVector3d(x, 0, 0), 0.0);
  EXPECT_DOUBLE_EQ(twice.GetVertex(3).x, 2);
  // Leaves 0, 1, 2, 3: the value at position 3 changes from 2 to 3.
  twice.RemoveNulls();
  EXPECT_DOUBLE_EQ(twice.GetVertex(3).x, 3);
  twice.Add(AcGeVector3d(4, 0, 0), 0.0);
  EXPECT_DOUBLE_EQ(twice.GetVertex(4).x, 4);

  // A merge that takes the last node: the next node goes after the one now last.
  KvGeratriz tail;
  for (double x : {0.0, 1.0, 2.0, 2.0}) tail.Add(AcGeVector3d(x, 0, 0), 0.0);
  EXPECT_DOUBLE_EQ(tail.GetVertex(3).x, 2);
  tail.RemoveNulls();
  tail.Add(AcGeVector3d(3, 0, 0), 0.0);
  // Three nodes are left after the merge and one is added; had it been linked after the removed
  // node, it would be missing here.
  EXPECT_EQ(tail.Qtd(), 4);
  EXPECT_DOUBLE_EQ(tail.GetVertex(3).x, 3);
}

// The parts follow the bulges as they are now: a marker set, or nodes added, after a read.
TEST(KvGeratriz, PartsFollowChangesAfterARead) {
  KvGeratriz g;
  for (int i = 0; i < 6; ++i) g.Add(AcGeVector3d(i, 0, 0), 0.0);
  int first = -1, last = -1;
  g.PosLimits(4, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 5);
  // Turns the node at 2 into a limit marker in place, so the part of position 4 now starts at 3.
  g.Troca(AcGeVector3d(2, 0, 0), 6001, 2);
  g.PosLimits(4, first, last);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, 5);
  g.Add(AcGeVector3d(6, 0, 0), 0.0);
  g.PosLimits(4, first, last);
  EXPECT_EQ(first, 3);
  EXPECT_EQ(last, 6);
  // Inserting at the front pushes the marker from 2 to 3, so the first part now ends at 3.
  g.AddAt(0, AcGeVector3d(-1, 0, 0), 0.0);
  g.PosLimits(1, first, last);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 3);
}
