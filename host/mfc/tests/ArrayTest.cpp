/*
 * Checks CArray through one running sequence of edits, whose later expectations depend on the
 * earlier ones, and through out-of-range calls that must throw and change nothing.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "mfc/afxtempl.h"

namespace {

struct MenuItem {
  int id = 0;
  CString text;
};

std::vector<int> values(const CArray<int, int>& a) {
  return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

TEST(Array, GrowsInsertsAndRemoves) {
  CArray<int, int> a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.Add(5), 0);
  EXPECT_EQ(a.Add(7), 1);
  a.InsertAt(1, 6);
  a.InsertAt(5, 9);  // past the end: the gap is filled with zeros
  EXPECT_EQ((std::vector<int>{5, 6, 7, 0, 0, 9}), values(a));
  a.RemoveAt(3, 2);
  // The two filler zeros are gone, leaving 5, 6, 7, 9, so index 4 equals the size and the array
  // grows by one.
  a.SetAtGrow(4, 1);
  EXPECT_EQ((std::vector<int>{5, 6, 7, 9, 1}), values(a));
  a[0] = 4;
  EXPECT_EQ(a.GetAt(0), 4);
  EXPECT_EQ(a.GetUpperBound(), 4);
  CArray<int, int> b;
  b.Copy(a);
  // Append answers the index of the first element added, here the old size of 5.
  EXPECT_EQ(b.Append(a), 5);
  EXPECT_EQ(b.GetCount(), 10);
  a.SetSize(2);
  EXPECT_EQ((std::vector<int>{4, 6}), values(a));

  CArray<MenuItem, MenuItem&> items;
  MenuItem m{32803, L"Colunas"};
  items.Add(m);
  EXPECT_EQ(items[0].text, L"Colunas");
}

TEST(Array, IndexOutsideThrowsAndLeavesTheArray) {
  CArray<int, int> a;
  a.Add(1);
  EXPECT_THROW(a.GetAt(1), std::out_of_range);
  EXPECT_THROW(a.SetAt(-1, 3), std::out_of_range);
  EXPECT_THROW(a.RemoveAt(0, 2), std::out_of_range);
  EXPECT_THROW(a.InsertAt(-1, 2), std::out_of_range);
  EXPECT_EQ((std::vector<int>{1}), values(a));
}

}  // namespace
