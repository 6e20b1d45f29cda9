#include "platform/screen_buffer.h"

#include <algorithm>

namespace lm {

bool ScreenBuffer::Damaged(int index) const {
  const auto i = static_cast<size_t>(index);
  return !sentValid_ || cells[i] != sent_[i];
}

bool ScreenBuffer::AnyDamage() const { return !sentValid_ || cells != sent_; }

std::vector<CellRun> ScreenBuffer::DamagedRuns() const {
  std::vector<CellRun> runs;
  if (sentValid_ && cells == sent_) return runs;
  for (int row = 0; row < kScreenRows; ++row) {
    const int base = row * kScreenCols;
    if (sentValid_ && std::equal(cells.begin() + base, cells.begin() + base + kScreenCols, sent_.begin() + base))
      continue;
    for (int col = 0; col < kScreenCols;) {
      if (!Damaged(base + col)) {
        ++col;
        continue;
      }
      CellRun run{row + 1, col + 1, 0, cells[static_cast<size_t>(base + col)].attr};
      while (col < kScreenCols && Damaged(base + col) && cells[static_cast<size_t>(base + col)].attr == run.attr) {
        ++run.length;
        ++col;
      }
      runs.push_back(run);
    }
  }
  return runs;
}

void ScreenBuffer::MarkAllSent() {
  sent_ = cells;
  sentValid_ = true;
}

}  // namespace lm
