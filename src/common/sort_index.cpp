// The index sort of the pick lists and the game list.
#include "common/sort_index.h"

#include <utility>

namespace lm {

namespace {

// Quicksort that partitions from both ends. Both scans stop at keys equal to the pivot and may
// swap them, so equal keys can change their order.
void SortRange(const int16_t* keys, int16_t* index, int lo, int hi, bool descending) {
  if (lo == hi) return;
  auto key = [&](int i) { return keys[index[i]]; };
  // The pivot is held as a key value, since the swaps may move its index entry.
  const int16_t pivot = key((lo + hi) / 2);
  int i = lo, j = hi;
  do {
    if (descending) {
      while (key(i) > pivot && i < hi) ++i;
      while (key(j) < pivot && j > lo) --j;
    } else {
      while (key(i) < pivot && i < hi) ++i;
      while (key(j) > pivot && j > lo) --j;
    }
    if (i < j) std::swap(index[i], index[j]);
    if (i <= j) {
      ++i;
      --j;
    }
  } while (i <= j);
  if (lo < j) SortRange(keys, index, lo, j, descending);
  if (i < hi) SortRange(keys, index, i, hi, descending);
}

}  // namespace

void FillSequence(int16_t* table, int start, int count) {
  for (int i = 0; i < count; ++i) table[i] = static_cast<int16_t>(start + i);
}

void SortIndex(const int16_t* keys, int16_t* index, int count, int descending) {
  // With a count of 0 the range would end at -1 and index[0] would still be read.
  if (count <= 1) return;
  SortRange(keys, index, 0, count - 1, descending != 0);
}

}  // namespace lm
