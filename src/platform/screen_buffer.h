// The 80 x 25 screen both consoles keep: the cells the program writes, the
// copy last sent to the display, and which cells are damaged (differ from
// that copy, or were never sent). A display asks for the damaged cells,
// sends them and marks them sent; it never looks at anything else.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace lm {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;
constexpr int kScreenCells = kScreenRows * kScreenCols;

// One text cell: a code page 437 character and a PC attribute
// (foreground bits 0-3, background bits 4-6, blink bit 7).
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// A run of damaged cells on one row that share one attribute.
struct CellRun {
  int row = 1;     // 1..25
  int col = 1;     // first cell, 1..80
  int length = 0;  // cells
  uint8_t attr = 0x07;
  bool operator==(const CellRun&) const = default;
};

// The text cursor's shape: the terminal's own, an underline or a full block.
enum class CursorShape { kTerminal, kUnderline, kBlock };

class ScreenBuffer {
 public:
  // ---- What the program writes ----
  std::array<Cell, kScreenCells> cells{};
  int cursorRow = 1;  // 1..25
  int cursorCol = 1;  // 1..80
  bool cursorVisible = true;
  CursorShape cursorShape = CursorShape::kTerminal;

  Cell& At(int row, int col) { return cells[static_cast<size_t>((row - 1) * kScreenCols + (col - 1))]; }
  const Cell& At(int row, int col) const { return cells[static_cast<size_t>((row - 1) * kScreenCols + (col - 1))]; }

  // ---- What the display was last sent ----
  // True when cell index (0-based) must be sent again.
  bool Damaged(int index) const;
  bool AnyDamage() const;
  // The damaged cells as runs, row by row, left to right; a run ends where
  // the damage or the attribute does.
  std::vector<CellRun> DamagedRuns() const;
  // Every cell is now shown as it is.
  void MarkAllSent();
  // Cell index (0-based) counts as shown as it is: what the display shows
  // there looks the same.
  void TakeAsSent(int index) { sent_[static_cast<size_t>(index)] = cells[static_cast<size_t>(index)]; }
  // What the display shows is unknown (a repaint was asked for, the window
  // was resized, another program used the terminal): every cell is damaged.
  void DamageAll() { sentValid_ = false; }
  const Cell& SentCell(int index) const { return sent_[static_cast<size_t>(index)]; }
  bool SentValid() const { return sentValid_; }
  // Row (1..25) of what the display was sent is known cell by cell.
  bool SentRowKnown(int row) const { return sentValid_ && sentRowKnown_[static_cast<size_t>(row - 1)]; }

  // The terminal moved rows top..bottom of what it shows by `by` rows (up
  // when positive, down when negative), as a scroll region does: the rows it
  // vacated show `fill` in every cell, or something not known when fill is
  // empty (they count as damaged until sent).
  void ShiftSent(int top, int bottom, int by, std::optional<Cell> fill);

 private:
  std::array<Cell, kScreenCells> sent_{};
  std::array<bool, kScreenRows> sentRowKnown_{};
  bool sentValid_ = false;
};

}  // namespace lm
