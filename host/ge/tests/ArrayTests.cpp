/*
 * Tests the growable array: how its allocation grows, what each editing call leaves behind, and
 * whether copies are independent. The logical length counts the elements and the physical length
 * the allocated slots, and several tests follow both. Editing results are turned into a
 * std::vector by contents(), so that a failure shows whole sequences.
 */
#include <string>
#include <vector>

#include "GeTestUtil.h"

namespace {

// An empty array can have a null buffer; adding 0 to a null pointer is valid in C++, so the range
// is simply empty.
std::vector<int> contents(const AcArray<int>& a) {
  return std::vector<int>(a.asArrayPtr(), a.asArrayPtr() + a.length());
}

AcArray<int> arrayOf(std::initializer_list<int> values) {
  AcArray<int> a;
  for (int v : values) a.append(v);
  return a;
}

TEST(AcArrayGrowth, StartsEmptyAndGrowsByTheGrowLength) {
  AcGeIntArray a;
  EXPECT_EQ(a.physicalLength(), 0);
  EXPECT_EQ(a.asArrayPtr(), nullptr);  // nothing allocated
  EXPECT_EQ(a.growLength(), 8);
  EXPECT_TRUE(a.isEmpty());
  struct Step {
    int appended, physical;
  } steps[] = {{1, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 24}};
  // Carries on from step to step, so one array grows through all the sizes and each new block of 8
  // is seen at 9 and 17 elements.
  int count = 0;
  for (const Step& s : steps) {
    for (; count < s.appended; ++count) EXPECT_EQ(a.append(count * 10), count);  // the new index
    EXPECT_EQ(a.logicalLength(), s.appended);
    EXPECT_EQ(a.physicalLength(), s.physical) << "after " << s.appended;
  }
  // Removing keeps the allocation.
  a.removeAll();
  EXPECT_EQ(a.length(), 0);
  EXPECT_EQ(a.physicalLength(), 24);

  // A step that is too small still makes room for what is appended.
  AcArray<int> b(0, 3);
  b.append(1);
  EXPECT_EQ(b.physicalLength(), 3);
  AcArray<int> many;
  for (int i = 0; i < 20; ++i) many.append(i);
  // One step of 3 would give 6 slots, too few for 1 + 20 elements, so the allocation is expected
  // to be exactly 21.
  b.append(many);
  EXPECT_EQ(b.length(), 21);
  EXPECT_EQ(b.physicalLength(), 21);
  EXPECT_EQ(b[20], 19);
}

TEST(AcArrayEdit, InsertRemoveAndFind) {
  struct Case {
    const char* what;
    std::vector<int> expected;
    // The lambdas capture nothing, so they convert to a plain function pointer. They return by
    // value, which copies the edited array before the temporary it came from is gone.
    AcArray<int> (*edit)();
  } cases[] = {
      {"insert at 0",
       {9, 1, 2, 3},
       [] {
         return arrayOf({1, 2, 3}).insertAt(0, 9);
       }},
      {"insert at 1",
       {1, 9, 2, 3},
       [] {
         return arrayOf({1, 2, 3}).insertAt(1, 9);
       }},
      {"insert at end",
       {1, 2, 3, 9},
       [] {
         // An index equal to the length is still valid and appends; the next two cases show that 4
         // and -1 change nothing.
         return arrayOf({1, 2, 3}).insertAt(3, 9);
       }},
      {"insert past end",
       {1, 2, 3},
       [] {
         return arrayOf({1, 2, 3}).insertAt(4, 9);
       }},
      {"insert negative",
       {1, 2, 3},
       [] {
         return arrayOf({1, 2, 3}).insertAt(-1, 9);
       }},
      {"remove at 1",
       {1, 3},
       [] {
         return arrayOf({1, 2, 3}).removeAt(1);
       }},
      {"remove past end",
       {1, 2, 3},
       [] {
         return arrayOf({1, 2, 3}).removeAt(3);
       }},
      {"remove first",
       {2, 3},
       [] {
         return arrayOf({1, 2, 3}).removeFirst();
       }},
      {"remove last",
       {1, 2},
       [] {
         return arrayOf({1, 2, 3}).removeLast();
       }},
      {"remove first of empty", {}, [] { return arrayOf({}).removeFirst().removeLast(); }},
      {"sub array",
       {1, 5},
       [] {
         return arrayOf({1, 2, 3, 4, 5}).removeSubArray(1, 3);
       }},
      {"reverse",
       {3, 2, 1},
       [] {
         return arrayOf({1, 2, 3}).reverse();
       }},
      {"reverse even",
       {4, 3, 2, 1},
       [] {
         return arrayOf({1, 2, 3, 4}).reverse();
       }},
      {"swap",
       {3, 2, 1},
       [] {
         return arrayOf({1, 2, 3}).swap(0, 2);
       }},
      {"set all",
       {7, 7, 7},
       [] {
         return arrayOf({1, 2, 3}).setAll(7);
       }},
      {"set at",
       {1, 8, 3},
       [] {
         return arrayOf({1, 2, 3}).setAt(1, 8);
       }},
      {"append self",
       {1, 2, 1, 2},
       [] {
         AcArray<int> a = arrayOf({1, 2});
         // Leaves no spare slot, so the append has to reallocate while its source is the very
         // buffer being replaced.
         a.setPhysicalLength(2);
         return a.append(a);
       }},
  };
  for (const Case& c : cases) EXPECT_EQ(contents(c.edit()), c.expected) << c.what;

  AcArray<int> a = arrayOf({4, 5, 4, 6});
  int at = -1;
  EXPECT_TRUE(a.find(4, at));
  EXPECT_EQ(at, 0);
  // The third argument is the index where the search begins, so the 4 at index 0 is passed over.
  EXPECT_TRUE(a.find(4, at, 1));
  EXPECT_EQ(at, 2);
  EXPECT_FALSE(a.find(7, at));
  EXPECT_EQ(at, 2);  // untouched when not found
  EXPECT_TRUE(a.contains(6));
  EXPECT_FALSE(a.contains(5, 2));
  // Starts at index 1 and so removes the second 4; the first one stays.
  EXPECT_TRUE(a.remove(4, 1));
  EXPECT_EQ(contents(a), (std::vector<int>{4, 5, 6}));
  EXPECT_FALSE(a.remove(9));
  EXPECT_EQ(a.first(), 4);
  EXPECT_EQ(a.last(), 6);
  EXPECT_EQ(a.at(1), 5);
}

TEST(AcArrayLengths, LogicalAndPhysical) {
  AcGeDoubleArray a;
  a.setLogicalLength(3);
  EXPECT_EQ(a.physicalLength(), 3);
  EXPECT_EQ(a[2], 0.0);  // fresh slots are zero
  a.append(4.5);
  // The full 3 slots grow by the default step of 8.
  EXPECT_EQ(a.physicalLength(), 11);
  a.setPhysicalLength(2);  // drops what does not fit
  EXPECT_EQ(a.length(), 2);
  EXPECT_EQ(a.physicalLength(), 2);
  a.setPhysicalLength(0);
  EXPECT_EQ(a.length(), 0);
  EXPECT_EQ(a.asArrayPtr(), nullptr);
  a.setGrowLength(0);  // ignored: a step must be positive
  EXPECT_EQ(a.growLength(), 8);
}

TEST(AcArrayCopy, CopiesAreIndependentValues) {
  AcArray<std::string> original;
  original.append("a");
  original.append("b");
  AcArray<std::string> copy(original);
  copy[0] = "changed";
  copy.append("c");
  EXPECT_EQ(original.length(), 2);
  EXPECT_EQ(original[0], "a");
  AcArray<std::string> assigned;
  assigned.append("x");
  assigned = original;
  // Changed only after the assignment, so a shared buffer would show up in assigned[1].
  original[1] = "changed";
  EXPECT_EQ(assigned.length(), 2);
  EXPECT_EQ(assigned[1], "b");
  EXPECT_TRUE(assigned != original);
  assigned = assigned;  // self-assignment keeps the elements
  EXPECT_EQ(assigned[0], "a");

  AcGePoint3dArray points;
  points.append(AcGePoint3d(1, 2, 3));
  // Repeats the check with a point type, whose members are changed through the element reference.
  AcGePoint3dArray pointsCopy = points;
  pointsCopy[0].x = 9;
  EXPECT_EQ(points[0].x, 1.0);
  EXPECT_TRUE(points.contains(AcGePoint3d(1, 2, 3)));

  AcGeVoidPointerArray pointers;
  int target = 0;
  pointers.append(&target);
  EXPECT_EQ(pointers[0], &target);
}

}  // namespace
