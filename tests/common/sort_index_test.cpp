// The index sort of the lists.
#include "common/sort_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace lm {
namespace {

// The keys stay where they are and only the index is rearranged: keys 3, 1, 2 in descending order
// give 0, 2, 1. Equal keys need not keep their order. With 2, 1, 2, 1 ascending, entry 3 comes
// before entry 1, yet 0 stays before 2, so a stable sort in its place would fail these cases.
TEST(SortIndex, FollowsItsQuicksort) {
  struct Case {
    std::vector<int16_t> keys;
    std::vector<int16_t> index;
    int descending;
    std::vector<int16_t> sorted;
  };
  const std::vector<Case> cases = {
      {{3, 1, 2}, {0, 1, 2}, 1, {0, 2, 1}},          {{3, 1, 2}, {0, 1, 2}, 0, {1, 2, 0}},
      {{5, 5, 5}, {0, 1, 2}, 0, {2, 1, 0}},  // equal keys: the order the procedure leaves
      {{2, 1, 2, 1}, {0, 1, 2, 3}, 0, {3, 1, 0, 2}}, {{7, 8}, {1, 0}, 0, {0, 1}},
  };
  for (const Case& c : cases) {
    std::vector<int16_t> index = c.index;
    SortIndex(c.keys.data(), index.data(), static_cast<int>(index.size()), c.descending);
    EXPECT_EQ(index, c.sorted);
  }
  // Count 0 or 1 leaves the table alone.
  const int16_t keys[] = {4, 3, 2};
  int16_t index[] = {2, 0, 1};
  SortIndex(keys, index, 1, 0);
  SortIndex(keys, index, 0, 0);
  EXPECT_EQ(index[0], 2);
  EXPECT_EQ(index[1], 0);

  // Any table comes out ordered, as a permutation of the entries.
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    const int n = 1 + static_cast<int>(rng() % 40);
    std::vector<int16_t> k(static_cast<size_t>(n)), idx(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      // Only nine key values, -4 to 4, for up to 40 entries, so most larger tables hold many equal
      // keys.
      k[static_cast<size_t>(i)] = static_cast<int16_t>(static_cast<int>(rng() % 9) - 4);
      idx[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    }
    const int desc = round % 2;
    SortIndex(k.data(), idx.data(), n, desc);
    for (int i = 1; i < n; ++i) {
      const int16_t a = k[static_cast<size_t>(idx[static_cast<size_t>(i - 1)])];
      const int16_t b = k[static_cast<size_t>(idx[static_cast<size_t>(i)])];
      ASSERT_TRUE(desc ? a >= b : a <= b) << "round " << round;
    }
    // Ordered keys alone would not reveal an entry lost or repeated; sorted, the index must read 0
    // to n - 1 again.
    std::vector<int16_t> check = idx;
    std::sort(check.begin(), check.end());
    for (int i = 0; i < n; ++i) ASSERT_EQ(check[static_cast<size_t>(i)], i);
  }
}

TEST(SortIndex, FillSequence) {
  std::array<int16_t, 5> seq{9, 9, 9, 9, 9};
  FillSequence(seq.data(), 1, 3);
  EXPECT_EQ(seq, (std::array<int16_t, 5>{1, 2, 3, 9, 9}));
  // The third argument is a count, not the last value: a count of 0 writes nothing, so the 1 from
  // the call before remains.
  FillSequence(seq.data(), -5, 0);
  EXPECT_EQ(seq[0], 1);
}

}  // namespace
}  // namespace lm
