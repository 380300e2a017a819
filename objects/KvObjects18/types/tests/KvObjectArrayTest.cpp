// The list template: index contract, copies, records and the member's list functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TypesTestSupport.h"
#include "types/KvObjectArray.h"
#include "types/KvVector.h"

namespace {

using List = KvObjectArray<KvVector>;

// An edge told apart by the x of its start.
KvVector edge(double x) {
  return KvVector(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 1, 0, 0), kKvVisibleEdge);
}

List listOf(std::initializer_list<double> xs) {
  List l;
  for (double x : xs) l.append(edge(x));
  return l;
}

// Walks the chain with getNode and nextNode instead of operator[], so a wrong index lookup cannot
// hide a wrong chain. Every caller also gets the node count compared with length(); that is an
// EXPECT, so the values are returned even when the two differ.
std::vector<double> xsOf(const List& l) {
  std::vector<double> xs;
  for (const Node<KvVector>* n = l.getNode(0); n != nullptr; n = l.nextNode(n))
    xs.push_back(n->element->startPoint().x);
  EXPECT_EQ(static_cast<int>(xs.size()), l.length()) << "count must match the nodes";
  return xs;
}

TEST(KvObjectArray, InsertionKeepsTheIndexContract) {
  struct Case {
    const char* name;
    std::vector<double> start;
    std::vector<double> inserted;  // one element: AddAt(element); more or none: AddAt(list)
    bool asList;
    int pos;
    std::vector<double> expected;
  };
  const Case cases[] = {
      {"element at 0 of an empty list appends", {}, {9}, false, 0, {9}},
      {"element past the end appends", {1, 2}, {9}, false, 5, {1, 2, 9}},
      {"element at the end appends", {1, 2}, {9}, false, 2, {1, 2, 9}},
      {"element at 0 becomes the head", {1, 2}, {9}, false, 0, {9, 1, 2}},
      {"element in the middle", {1, 2, 3}, {9}, false, 1, {1, 9, 2, 3}},
      {"list in the middle", {1, 2, 3}, {7, 8}, true, 1, {1, 7, 8, 2, 3}},
      {"list at 0", {1, 2, 3}, {7, 8}, true, 0, {7, 8, 1, 2, 3}},
      {"list past the end appends", {1, 2}, {7, 8}, true, 4, {1, 2, 7, 8}},
      {"list into an empty list", {}, {7, 8}, true, 0, {7, 8}},
      {"empty list at 0 changes nothing", {1, 2}, {}, true, 0, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    List l;
    for (double x : c.start) l.append(edge(x));
    List src;
    for (double x : c.inserted) src.append(edge(x));
    // inserted[0] is read only when asList is false, so a row for a single element needs a
    // non-empty inserted. AddAt is expected to answer 1 in every row, including a position past
    // the end and an empty source list.
    const int result = c.asList ? l.AddAt(src, c.pos) : l.AddAt(edge(c.inserted[0]), c.pos);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(xsOf(l), c.expected);
    EXPECT_EQ(xsOf(src), c.inserted) << "the source is left as it was";
    // The tail must be linked right: appending after an insertion lands at the end.
    l.append(edge(100));
    // Checked through last() and length() instead of a walk: a tail left on the old last node
    // would lose the inserted elements or answer the wrong element here.
    EXPECT_EQ(l.last().startPoint().x, 100);
    EXPECT_EQ(l.length(), static_cast<int>(c.expected.size()) + 1);
  }
}

// Reads by position answer the element there whatever was read before (near the head, next
// to the tail) and whatever changed the chain in between.
TEST(KvObjectArray, ReadsByPositionFollowEveryChange) {
  List l;
  std::vector<double> model;
  auto check = [&](int i) {
    // ASSERT leaves only this lambda, so the rounds go on after a mismatch and each later one is
    // reported with its position.
    ASSERT_EQ(l[i].startPoint().x, model[static_cast<size_t>(i)]) << "position " << i;
  };
  for (int round = 0; round < 60; ++round) {
    const double x = round;
    // Two appends, an insertion before the tail, an insertion after the head and a removal before
    // the tail. The first five rounds give {0}, {0, 1}, {0, 2, 1}, {0, 3, 2, 1} and {0, 3, 1}.
    // Every five rounds add three elements net, so the list ends with 36.
    switch (round % 5) {
      case 0:
      case 1:
        l.append(edge(x));
        model.push_back(x);
        break;
      case 2:
        l.AddAt(edge(x), static_cast<int>(model.size()) - 1);
        model.insert(model.end() - 1, x);
        break;
      case 3:
        l.AddAt(edge(x), 1);
        model.insert(model.begin() + std::min<size_t>(1, model.size()), x);
        break;
      default:
        // Needs at least two elements, in the list and in the model. The order of the cases
        // ensures it: the first removal comes in round 4, when four elements are present.
        l.removeAt(static_cast<int>(model.size()) - 2);
        model.erase(model.end() - 2);
        break;
    }
    const int n = static_cast<int>(model.size());
    // Starts next to the tail, where most changes happen, then jumps to the head, back, one
    // position down, and on to the tail. A remembered position that survived a change, or is used
    // for an earlier index, would give a wrong element. In round 0 n is 1, so n - 2 and n - 3 are
    // negative and 1 is too large; the range test skips them.
    for (const int i : {n - 2, 0, n - 2, n - 3, 1, n - 1, n - 2})
      if (i >= 0 && i < n) check(i);
  }
  EXPECT_EQ(xsOf(l), model);
}

TEST(KvObjectArray, RemoveAndSwap) {
  struct Case {
    const char* name;
    std::vector<double> start;
    int pos;
    std::vector<double> expected;
  };
  // Positions outside 0 to count - 1 are ignored here, unlike in AddAt, where a position past the
  // end appends and a negative one inserts at the head.
  const Case removals[] = {
      {"at count: nothing", {1, 2}, 2, {1, 2}},
      {"far past the end: nothing", {1, 2}, 40, {1, 2}},
      {"negative: nothing", {1, 2}, -1, {1, 2}},
      {"head", {1, 2}, 0, {2}},
      {"middle", {1, 2, 3}, 1, {1, 3}},
      {"tail", {1, 2, 3}, 2, {1, 2}},
      {"only element", {1}, 0, {}},
  };
  for (const Case& c : removals) {
    SCOPED_TRACE(c.name);
    List l;
    for (double x : c.start) l.append(edge(x));
    l.removeAt(c.pos);
    EXPECT_EQ(xsOf(l), c.expected);
  }

  List l = listOf({1, 2, 3});
  // swap answers 1 when both positions exist. When either is outside the list it answers 0 and
  // leaves the order alone, which the second xsOf check confirms.
  EXPECT_EQ(l.swap(0, 2), 1);
  EXPECT_EQ(xsOf(l), (std::vector<double>{3, 2, 1}));
  EXPECT_EQ(l.swap(0, 7), 0);
  EXPECT_EQ(l.swap(-1, 0), 0);
  EXPECT_EQ(xsOf(l), (std::vector<double>{3, 2, 1}));
}

TEST(KvObjectArray, CopiesOwnTheirElements) {
  List a = listOf({1, 2});
  List b(a);
  List c;
  c = a;
  // Changes one element in each copy, one made by the constructor and one by assignment. If a copy
  // shared elements with a, the change would show up in a[0] or a[1].
  b.first().setHidden(1);
  c.last().setHidden(1);
  EXPECT_EQ(a[0].hidden(), 0);
  EXPECT_EQ(a[1].hidden(), 0);
  EXPECT_EQ(b.length(), 2);
  // Assignment replaces; self-assignment keeps.
  c = listOf({5});
  // An assignment that cleared the target before copying would empty the source as well, since
  // both are the same list.
  c = c;
  EXPECT_EQ(xsOf(c), std::vector<double>{5});
  // Appending a list to a non-empty one copies its elements after the old ones.
  a.append(listOf({7, 8}));
  EXPECT_EQ(xsOf(a), (std::vector<double>{1, 2, 7, 8}));
  // Source and target are the same chain. A copy loop that ran to the end of the live chain would
  // keep meeting the nodes it had just added; the list must double exactly once, from 4 to 8.
  a.append(a);
  EXPECT_EQ(xsOf(a), (std::vector<double>{1, 2, 7, 8, 1, 2, 7, 8}));
  // All eight elements go in after the first one. Positions 1 to 8 then hold the copy, which
  // starts with 1, and position 9 holds the old second element, 2.
  a.AddAt(a, 1);
  EXPECT_EQ(a.length(), 16);
  EXPECT_EQ(a[1].startPoint().x, 1);
  EXPECT_EQ(a[9].startPoint().x, 2);
  a.Clear();
  EXPECT_EQ(a.IsEmpty(), 1);
  EXPECT_EQ(a.getNode(0), nullptr);
}

TEST(KvObjectArray, IndexPastTheEndNeverDereferencesNull) {
  List l = listOf({1, 2});
  // getNode answers null on both sides of the range and nextNode accepts null, which lets a loop
  // such as the one in xsOf run on an empty list without a separate test.
  EXPECT_EQ(l.getNode(2), nullptr);
  EXPECT_EQ(l.getNode(-1), nullptr);
  EXPECT_EQ(l.nextNode(nullptr), nullptr);
  // In a debug build the statement must stop the process with this message. With NDEBUG the macro
  // simply runs it, so the access also has to be harmless there.
  EXPECT_DEBUG_DEATH(l[2], "past the end");
  List empty;
  EXPECT_DEBUG_DEATH(empty.first(), "past the end");
  EXPECT_DEBUG_DEATH(empty.last(), "past the end");
#ifdef NDEBUG
  // A stray write lands nowhere and does not show in the next miss.
  l[5].setHidden(1);
  // The write through l[5] set hidden to 1, yet the next miss must read 0, so whatever a miss
  // answers cannot carry state over to the following one.
  EXPECT_EQ(l[6].hidden(), 0);
  EXPECT_EQ(empty.first().type(), kKvAxisLine);
  EXPECT_EQ(xsOf(l), (std::vector<double>{1, 2}));
#endif
}

TEST(KvObjectArray, DwgRecordIsTheCountThenEachElement) {
  List l = listOf({1, 2});
  kvtest::RecordingDwgFiler out;
  EXPECT_EQ(l.dwgOutFields(&out), Acad::eOk);
  std::vector<std::string> expected{"Int32"};
  kvtest::RecordingDwgFiler one;
  edge(1).dwgOutFields(&one);
  // The kinds of a single element are recorded instead of being listed by hand, so this test stays
  // valid when the element's own record changes. Only the leading count and the repetition are
  // fixed here.
  const std::vector<std::string> element = one.kinds();
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), element.begin(), element.end());
  EXPECT_EQ(out.kinds(), expected);

  out.rewind();
  // Starts with an unrelated element, so the result {1, 2} also shows that reading replaces the
  // old content instead of adding to it.
  List back = listOf({42});
  EXPECT_EQ(back.dwgInFields(&out), Acad::eOk);
  EXPECT_EQ(xsOf(back), (std::vector<double>{1, 2}));
}

TEST(KvObjectArray, DwgReaderRefusesBadCounts) {
  struct Case {
    const char* name;
    Adesk::Int32 count;
    int elementsPresent;
    int kept;
  };
  // A negative count keeps nothing. A count larger than the record keeps the elements that could
  // be read: with count 3 and two elements present, the third read fails and two stay.
  const Case cases[] = {
      {"negative count", -3, 0, 0},
      {"count beyond the record", 0x7fffffff, 1, 1},
      {"one more than present", 3, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvdb::MemoryDwgFiler f;
    f.writeInt32(c.count);
    for (int i = 0; i < c.elementsPresent; ++i) edge(i).dwgOutFields(&f);
    f.rewind();
    // The 9 must be gone even when the read fails. In the negative case kept is 0, so the old
    // content is dropped before or despite the refusal.
    List l = listOf({9});
    EXPECT_NE(l.dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(l.length(), c.kept) << "what was read stays, nothing more";
  }
}

TEST(KvObjectArray, DxfRecordAndWrongFirstGroup) {
  List l = listOf({1, 2});
  kvdb::MemoryDxfFiler out;
  EXPECT_EQ(l.dxfOutFields(&out), Acad::eOk);
  std::vector<int> codes = kvtest::dxfCodes(out);
  ASSERT_FALSE(codes.empty());
  // The count comes first, under group code 90. The reader recognises the record by it, as the
  // wrong record below shows with code 70.
  EXPECT_EQ(codes.front(), 90);
  List back;
  EXPECT_EQ(back.dxfInFields(&out), Acad::eOk);
  EXPECT_EQ(xsOf(back), (std::vector<double>{1, 2}));

  kvdb::MemoryDxfFiler wrong;
  wrong.writeInt16(AcDb::kDxfInt16, 2);
  wrong.rewind();
  // Reading empties the list even though the first group does not fit, so a caller cannot count on
  // the old content after eMissingDxfField.
  List target = listOf({5});
  EXPECT_EQ(target.dxfInFields(&wrong), Acad::eMissingDxfField);
  EXPECT_EQ(target.length(), 0);
  resbuf rb;
  // The refused group must still be the next one read, so that a caller can offer it to another
  // reader.
  ASSERT_EQ(wrong.readItem(&rb), Acad::eOk);
  EXPECT_EQ(rb.restype, 70) << "the group is pushed back";

  kvdb::MemoryDxfFiler nothing;
  EXPECT_EQ(target.dxfInFields(&nothing), Acad::eMissingDxfField);
}

TEST(KvObjectArray, IsLinkedAtBothEnds) {
  auto seg = [](double x1, double y1, double x2, double y2) {
    return KvVector(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0), kKvVisibleEdge);
  };
  struct Case {
    const char* name;
    std::vector<KvVector> vectors;
    int i;
    int expected;
  };
  // The vector at i counts as linked when its start and its end are each touched by some other
  // vector, by either end of it. One vector may serve both, as in the closed pair. The rows place
  // the tolerance between 0.005 and 0.02. In the 3D row the neighbour ends at (0, 0, 1), directly
  // above the start but 1 away, so it does not touch.
  const Case cases[] = {
      {"lone vector", {seg(0, 0, 10, 0)}, 0, 0},
      {"start and end each touch a neighbour",
       {seg(0, 0, 10, 0), seg(-5, 0, 0, 0), seg(10, 0, 10, 5)},
       0,
       1},
      {"neighbours given end first", {seg(0, 0, 10, 0), seg(0, 0, -5, 0), seg(10, 5, 10, 0)}, 0, 1},
      {"only the start touches", {seg(0, 0, 10, 0), seg(-5, 0, 0, 0)}, 0, 0},
      {"gaps of 0.005 touch",
       {seg(0, 0, 10, 0), seg(-5, 0, -0.005, 0), seg(10.005, 0, 10, 5)},
       0,
       1},
      {"a gap of 0.02 does not", {seg(0, 0, 10, 0), seg(-5, 0, -0.02, 0), seg(10, 0, 10, 5)}, 0, 0},
      {"a closed pair touches at both ends", {seg(0, 0, 10, 0), seg(10, 0, 0, 0)}, 0, 1},
      {"distances are 3D",
       {seg(0, 0, 10, 0), KvVector(AcGePoint3d(-5, 0, 0), AcGePoint3d(0, 0, 1), kKvVisibleEdge),
        seg(10, 0, 10, 5)},
       0,
       0},
      {"index past the end", {seg(0, 0, 10, 0)}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    List l;
    for (const KvVector& v : c.vectors) l.append(v);
    EXPECT_EQ(isLinkedAtBothEnds(l, c.i), c.expected);
  }
}

TEST(KvObjectArray, FreeContornosDeletesTheListsAndKeepsTheEntries) {
  AcGeVoidPointerArray contornos;
  contornos.append(new List(listOf({1, 2})));
  contornos.append(new List());
  // The lists are deleted but their pointers stay in the array, so the length remains 2.
  // Afterwards the entries must not be dereferenced or freed again.
  FreeContornos(contornos);  // the sanitizer build reports a leak or a double delete here
  EXPECT_EQ(contornos.length(), 2);
}

TEST(KvObjectArray, IdArrayRecord) {
  AcDbObjectIdArray ids;
  ids.append(AcDbObjectId::kNull);
  ids.append(AcDbObjectId::kNull);
  kvtest::RecordingDwgFiler out;
  EXPECT_EQ(dwgOutIdArray(ids, &out), Acad::eOk);
  EXPECT_EQ(out.kinds(), (std::vector<std::string>{"Int32", "SoftPointerId", "SoftPointerId"}));
  out.rewind();
  AcDbObjectIdArray back;
  // Three ids are there beforehand, so a length of 2 after reading shows that the array is
  // replaced, not extended or overwritten in part.
  back.append(AcDbObjectId::kNull);
  back.append(AcDbObjectId::kNull);
  back.append(AcDbObjectId::kNull);
  EXPECT_EQ(dwgInIdArray(back, &out), Acad::eOk);
  EXPECT_EQ(back.length(), 2);

  // A hostile count reads what is there and fails, without sizing the array from the count.
  kvdb::MemoryDwgFiler hostile;
  hostile.writeInt32(0x7fffffff);
  hostile.writeSoftPointerId(AcDbObjectId::kNull);
  hostile.rewind();
  EXPECT_EQ(dwgInIdArray(back, &hostile), kvdb::MemoryDwgFiler::kPastEnd);
  EXPECT_EQ(back.length(), 1);
  // The capacity has to follow the ids actually read. Reserving from the count would ask for
  // 0x7fffffff entries before the first read could fail.
  EXPECT_LT(back.physicalLength(), 1000);

  kvdb::MemoryDwgFiler negative;
  negative.writeInt32(-1);
  negative.rewind();
  EXPECT_EQ(dwgInIdArray(back, &negative), Acad::eInvalidInput);
}

}  // namespace

namespace {

// Reads by index, in rising order and back, as a check of the kept tail and cursor.
void expectIndexesMatch(const List& l, const std::vector<double>& model) {
  // Must be an ASSERT: the loops index model by the list's length, and a longer list would read
  // beyond the vector.
  ASSERT_EQ(l.length(), static_cast<int>(model.size()));
  for (int i = 0; i < l.length(); ++i) EXPECT_EQ(l[i].startPoint().x, model[i]) << i;
  // Falling order asks each time for the position before the last one read, which a cursor that
  // only moves forward cannot reach by stepping on.
  for (int i = l.length() - 1; i >= 0; --i) EXPECT_EQ(l[i].startPoint().x, model[i]) << i;
  // last() on an empty list stops a debug build, so it is asked only when there is an element.
  if (!model.empty()) {
    EXPECT_EQ(l.last().startPoint().x, model.back());
  }
}

}  // namespace

// Every change between indexed reads leaves reads, the tail and appends right.
TEST(KvObjectArray, ReadsByIndexStayRightThroughEveryChange) {
  List l;
  std::vector<double> model;
  // The seed is fixed, so a failure repeats at the same step. The unsigned multiplication wraps by
  // definition, and next takes the upper bits because the low bits of such a generator repeat
  // after short periods.
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int step = 0; step < 400; ++step) {
    const double x = step;
    const int size = static_cast<int>(model.size());
    // Gives -1 to size, one position outside the list on each side. With three elements, next(5)
    // answers 0 to 4 and pos is -1 to 3. An empty list uses 0.
    const int pos = size == 0 ? 0 : static_cast<int>(next(static_cast<unsigned>(size) + 2)) - 1;
    switch (next(6)) {
      case 0:
        l.append(edge(x));
        model.push_back(x);
        break;
      case 1:
        l.AddAt(edge(x), pos);
        // Mirrors the rule of AddAt: size or more appends, -1 goes to the head. With three
        // elements, pos 3 maps to end() and pos -1 to begin(). size is the count from before the
        // insertion into l.
        model.insert(pos >= size ? model.end() : model.begin() + std::max(pos, 0), x);
        break;
      case 2: {
        List two = listOf({x, x + 0.5});
        l.AddAt(two, pos);
        auto at = pos >= size ? model.end() : model.begin() + std::max(pos, 0);
        model.insert(at, {x, x + 0.5});
        break;
      }
      case 3:
        // The list would ignore a position outside the range, but erase on the model would be
        // undefined, so both are skipped.
        if (pos >= 0 && pos < size) {
          l.removeAt(pos);
          model.erase(model.begin() + pos);
        }
        break;
      case 4:
        if (size > 1) {
          l.swap(0, size - 1);
          std::swap(model.front(), model.back());
        }
        break;
      default:
        // Clearing in only one of ten of these steps lets the list grow long between clears. The
        // other nine replace the whole chain by a copy of itself, after which a kept tail or
        // cursor still pointing at an old node would fail the next check.
        if (next(10) == 0) {
          l.Clear();
          model.clear();
        } else {
          const List copy(l);
          l = copy;
        }
        break;
    }
    expectIndexesMatch(l, model);
    // The ASSERT in the helper returns only from the helper. Stopping here keeps the first bad
    // step from being buried under the steps that follow it.
    if (HasFailure()) return;
  }
  // Removing the tail, then appending, links to the new tail.
  l = listOf({1, 2, 3});
  l.removeAt(2);
  l.append(edge(4));
  expectIndexesMatch(l, {1, 2, 4});
  // A list spliced before the head of an empty list is its whole content, tail included.
  List empty;
  empty.AddAt(listOf({5, 6}), -1);
  empty.append(edge(7));
  expectIndexesMatch(empty, {5, 6, 7});
}
