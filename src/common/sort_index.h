// Sorting through an index: the keys stay in place and the index is reordered.
#pragma once

#include <cstdint>

namespace lm {

// index[i] = start + i for i in 0..count-1.
void FillSequence(int16_t* table, int start, int count);
// Reorders index[0..count-1] so that keys[index[i]] ascend (or descend). The
// order of equal keys is that of the quicksort the lists have always used.
void SortIndex(const int16_t* keys, int16_t* index, int count, int descending);

}  // namespace lm
