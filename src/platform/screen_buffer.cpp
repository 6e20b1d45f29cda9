/*
 * Compares the cells the program writes with a copy of what the display was last sent, and turns
 * the differences into runs to send. A cell is damaged when there is no valid copy, when its row's
 * sent contents are unknown, or when it differs. Once the runs are out, MarkAllSent makes the copy
 * equal to the screen. When the terminal scrolls by itself, ShiftSent moves the copy the same way.
 */
#include "platform/screen_buffer.h"

#include <algorithm>

namespace lm {

bool ScreenBuffer::Damaged(int index) const {
  const auto i = static_cast<size_t>(index);
  return !sentValid_ || !sentRowKnown_[i / kScreenCols] || cells[i] != sent_[i];
}

bool ScreenBuffer::AnyDamage() const {
  return !sentValid_ || cells != sent_ ||
         std::find(sentRowKnown_.begin(), sentRowKnown_.end(), false) != sentRowKnown_.end();
}

std::vector<CellRun> ScreenBuffer::DamagedRuns() const {
  std::vector<CellRun> runs;
  if (!AnyDamage()) return runs;
  for (int row = 0; row < kScreenRows; ++row) {
    const int base = row * kScreenCols;
    if (SentRowKnown(row + 1) &&
        std::equal(cells.begin() + base, cells.begin() + base + kScreenCols, sent_.begin() + base))
      continue;
    for (int col = 0; col < kScreenCols;) {
      if (!Damaged(base + col)) {
        ++col;
        continue;
      }
      // With columns 3 to 5 damaged and attributes 07, 07, 1F, this gives a run at 3 of length 2
      // and one at 5 of length 1.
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
  sentRowKnown_.fill(true);
  sentValid_ = true;
}

void ScreenBuffer::ShiftSent(int top, int bottom, int by, std::optional<Cell> fill) {
  if (!sentValid_ || by == 0 || top < 1 || bottom > kScreenRows || top > bottom) return;
  const int height = bottom - top + 1;
  // A shift larger than the region is capped at its height: nothing is copied and every row is
  // vacated.
  const int n = std::min(by < 0 ? -by : by, height);
  auto rowStart = [this](int row) { return sent_.begin() + (row - 1) * kScreenCols; };
  auto vacate = [&](int row) {
    const auto r = static_cast<size_t>(row - 1);
    std::fill(rowStart(row), rowStart(row) + kScreenCols, fill.value_or(Cell{}));
    sentRowKnown_[r] = fill.has_value();
  };
  if (by > 0) {
    // Goes top down so that each source row is read before it is overwritten. For rows 5 to 10
    // moved up by 2, rows 7 to 10 land on 5 to 8, and 9 and 10 are vacated.
    for (int row = top; row + n <= bottom; ++row) {
      std::copy(rowStart(row + n), rowStart(row + n) + kScreenCols, rowStart(row));
      sentRowKnown_[static_cast<size_t>(row - 1)] = sentRowKnown_[static_cast<size_t>(row + n - 1)];
    }
    for (int row = bottom - n + 1; row <= bottom; ++row) vacate(row);
  } else {
    for (int row = bottom; row - n >= top; --row) {
      std::copy(rowStart(row - n), rowStart(row - n) + kScreenCols, rowStart(row));
      sentRowKnown_[static_cast<size_t>(row - 1)] = sentRowKnown_[static_cast<size_t>(row - n - 1)];
    }
    for (int row = top; row < top + n; ++row) vacate(row);
  }
}

}  // namespace lm
