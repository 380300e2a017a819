// The choice of braced modules: the table for short rows, and the longest rows a list holds.
#include <gtest/gtest.h>

#include <vector>

#include "shared/RegraContravento.h"

namespace {

std::vector<int> braced(int n) {
  int idx[kMaxContraventados];
  const int qtd = RegraContravento(n, idx);
  std::vector<int> v;
  for (int i = 0; i < qtd; ++i) v.push_back(idx[i] + 1);
  return v;
}

TEST(RegraContravento, ShortRowsFollowTheTable) {
  const std::vector<std::vector<int>> esperado = {{},
                                                  {1},
                                                  {1, 2},
                                                  {1, 3},
                                                  {1, 4},
                                                  {1, 3, 5},
                                                  {1, 3, 4, 6},
                                                  {1, 3, 5, 7},
                                                  {1, 3, 6, 8},
                                                  {1, 3, 5, 7, 9},
                                                  {1, 3, 5, 6, 8, 10}};
  for (int n = 0; n <= 10; ++n) EXPECT_EQ(braced(n), esperado[n]) << "n = " << n;
}

// Every braced module lies in the row, in order, and the count never passes the list's 50.
TEST(RegraContravento, LongRowsStayInsideTheRowAndTheList) {
  for (int n = 11; n <= 99; ++n) {
    const std::vector<int> v = braced(n);
    ASSERT_LE(v.size(), 50u) << n;
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.front(), 1);
    EXPECT_EQ(v.back(), n) << n;
    for (std::size_t i = 1; i < v.size(); ++i) EXPECT_LT(v[i - 1], v[i]) << n;
    if (n % 2 == 1) {
      EXPECT_EQ(v.size(), std::min<std::size_t>(50, (n + 1) / 2)) << n;
    }
  }
}

}  // namespace
