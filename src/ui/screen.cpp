// Display facts, the cursor, writing text and the rectangle operations. All
// of them work on the console's cell model directly.
#include "ui/screen.h"

#include <algorithm>

#include "ui/keyboard_mouse.h"

namespace lm {
namespace {

// The frame styles 1..4 of DrawBox.
constexpr BoxChars kBoxStyles[4] = {
    {196, 179, 218, 191, 192, 217},  // single
    {205, 186, 201, 187, 200, 188},  // double
    {205, 179, 213, 184, 212, 190},  // double horizontal, single vertical
    {196, 186, 214, 183, 211, 189},  // single horizontal, double vertical
};

// Writes text into consecutive cells from cell index `index` (0-based,
// row-major). Cells before the first or past the last cell of the screen are
// not written. attr is used as its low byte; 255 writes characters only.
void WriteCells(Kit& kit, int index, std::string_view text, int attr) {
  const auto a = static_cast<uint8_t>(attr & 0xFF);
  for (char c : text) {
    if (index >= kScreenCells) break;
    if (index >= 0) {
      Cell& cell = kit.con.cells[static_cast<size_t>(index)];
      cell.ch = static_cast<uint8_t>(c);
      if (a != kCharsOnly) cell.attr = a;
    }
    ++index;
  }
}

int CellIndex(int row, int col) { return (row - 1) * kScreenCols + (col - 1); }

// The cell a rectangle operation addresses at (row, col). Rectangles are
// addressed in the screen's row-major order, as text is: a column past 80
// continues on the next row. Cells before the first or past the last cell
// of the screen are none.
Cell* RectCell(Kit& kit, int row, int col) {
  const int index = (row - 1) * kScreenCols + (col - 1);
  if (index < 0 || index >= kScreenCells) return nullptr;
  return &kit.con.cells[static_cast<size_t>(index)];
}

// Calls f(cell) for every on-screen cell of the rectangle.
template <typename F>
void ForEachCell(Kit& kit, int top, int left, int bottom, int right, F f) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c)
      if (Cell* cell = RectCell(kit, r, c)) f(*cell);
}

}  // namespace

// ---- Display ----

int DetectAdapter(Kit& kit) {
  if (kit.adapter == 0) kit.adapter = kit.con.AdapterCode();
  return kit.adapter;
}

VideoInfo GetVideoInfo(Kit& kit) { return {DetectAdapter(kit) == 1 ? 7 : 3, 0, 4096, kScreenRows, kScreenCols}; }

// ---- Cursor ----

void LocateCursor(Kit& kit, int row, int col) {
  kit.con.cursorRow = std::clamp(row, 1, kScreenRows);
  kit.con.cursorCol = std::clamp(col, 1, kScreenCols);
}

void SetCursorVisible(Kit& kit, bool visible) { kit.con.cursorVisible = visible; }

void SetCursorShape(Kit& kit, int firstLine, int lastLine) {
  kit.cursorFirstLine = std::clamp(firstLine, 0, 7);
  kit.cursorLastLine = std::clamp(lastLine, 0, 7);
  // A cursor from the top scan lines down is a block; a thin one at the
  // bottom an underline.
  kit.con.cursorShape = kit.cursorFirstLine <= 3 ? CursorShape::kBlock : CursorShape::kUnderline;
}

void ResetCursorShape(Kit& kit) {
  kit.cursorFirstLine = kit.cursorLastLine = 7;
  kit.con.cursorShape = CursorShape::kTerminal;
}

bool CursorVisible(const Kit& kit) { return kit.con.cursorVisible; }

int CursorRow(const Kit& kit) { return kit.con.cursorRow; }

int CursorCol(const Kit& kit) { return kit.con.cursorCol; }

// ---- Writing text ----

void PrintAtCursor(Kit& kit, std::string_view text, int attr) {
  MouseHide(kit);
  PrintAtCursorNoMouse(kit, text, attr);
  MouseShow(kit);
}

void PrintAtCursorNoMouse(Kit& kit, std::string_view text, int attr) {
  WriteCells(kit, CellIndex(kit.con.cursorRow, kit.con.cursorCol), text, attr);
}

void PrintAt(Kit& kit, std::string_view text, int row, int col, int attr) {
  WriteCells(kit, CellIndex(row, col), text, attr);
}

void PrintAtMode(Kit& kit, std::string_view text, int attr, int mode, int row, int col) {
  DetectAdapter(kit);
  if (mode < 0) {
    switch (-mode) {
      case 3: mode = 2; break;
      case 5:
      case 7:
      case 8:
      case 9:
      case 10:
      case 11: mode = 3; break;
      case 1:
      case 2:
      case 4:
      case 6: mode = 1; break;
      default: return;
    }
  }
  // One screen serves every memory kind here; an unknown mode writes nothing.
  if (mode < 1 || mode > 3) return;
  WriteCells(kit, CellIndex(row, col), text, attr);
}

void PrintListWindow(Kit& kit, const std::vector<std::string>& table, int firstElement, int count, int start, int width,
                     int attr, int page) {
  (void)page;
  if (width <= 0) return;
  const size_t from = static_cast<size_t>(std::max(start, 1) - 1);
  const int row = kit.con.cursorRow, col = kit.con.cursorCol;
  for (int i = 0; i < count; ++i) {
    const long element = static_cast<long>(firstElement) + i;
    std::string line;
    if (element >= 0 && element < static_cast<long>(table.size())) {
      const std::string& s = table[static_cast<size_t>(element)];
      if (from < s.size()) line = s.substr(from, static_cast<size_t>(width));
    }
    line.resize(static_cast<size_t>(width), ' ');
    WriteCells(kit, CellIndex(row + i, col), line, attr);
  }
}

// ---- Rectangles ----

void PaintRect(Kit& kit, int top, int left, int bottom, int right, int attr) {
  const auto a = static_cast<uint8_t>(attr & 0xFF);
  MouseHide(kit);
  ForEachCell(kit, top, left, bottom, right, [a](Cell& cell) { cell.attr = a; });
  MouseShow(kit);
}

void ClearRect(Kit& kit, int top, int left, int bottom, int right, int attr) {
  const auto a = static_cast<uint8_t>(attr & 0xFF);
  ForEachCell(kit, top, left, bottom, right, [a](Cell& cell) {
    cell.ch = ' ';
    if (a != kCharsOnly) cell.attr = a;
  });
}

BoxChars BoxStyleChars(int style) {
  const int s = style & 0xFF;
  if (s >= kBoxSingle && s <= kBoxDoubleVertical) return kBoxStyles[s - 1];
  const auto c = static_cast<uint8_t>(s);
  return BoxChars{c, c, c, c, c, c};
}

std::string BoxTopEdge(int style, int inner) {
  const BoxChars b = BoxStyleChars(style);
  return static_cast<char>(b.topLeft) +
         std::string(static_cast<size_t>(std::max(inner, 0)), static_cast<char>(b.horizontal)) +
         static_cast<char>(b.topRight);
}

std::string BoxBottomEdge(int style, int inner) {
  const BoxChars b = BoxStyleChars(style);
  return static_cast<char>(b.bottomLeft) +
         std::string(static_cast<size_t>(std::max(inner, 0)), static_cast<char>(b.horizontal)) +
         static_cast<char>(b.bottomRight);
}

void DrawBox(Kit& kit, int top, int left, int bottom, int right, int style, int attr) {
  const BoxChars b = BoxStyleChars(style);
  auto put = [&](int row, int col, uint8_t c) {
    WriteCells(kit, CellIndex(row, col), std::string(1, static_cast<char>(c)), attr);
  };
  put(top, left, b.topLeft);
  for (int c = left + 1; c < right; ++c) put(top, c, b.horizontal);
  put(top, right, b.topRight);
  for (int r = top + 1; r < bottom; ++r) {
    put(r, left, b.vertical);
    put(r, right, b.vertical);
  }
  put(bottom, left, b.bottomLeft);
  for (int c = left + 1; c < right; ++c) put(bottom, c, b.horizontal);
  put(bottom, right, b.bottomRight);
}

void SaveRect(Kit& kit, int top, int left, int bottom, int right, RectBuffer& buffer) {
  MouseHide(kit);
  buffer.clear();
  if (bottom >= top && right >= left) {
    buffer.reserve(static_cast<size_t>(bottom - top + 1) * static_cast<size_t>(right - left + 1));
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c) {
        // A cell off the screen is kept as a blank so the layout stays whole.
        const Cell* on = RectCell(kit, r, c);
        const Cell cell = on ? *on : Cell{};
        buffer.push_back(static_cast<uint16_t>(cell.ch | (cell.attr << 8)));
      }
  }
  MouseShow(kit);
}

void RestoreRect(Kit& kit, int top, int left, int bottom, int right, const RectBuffer& buffer) {
  MouseHide(kit);
  size_t i = 0;
  for (int r = top; r <= bottom && i < buffer.size(); ++r)
    for (int c = left; c <= right && i < buffer.size(); ++c, ++i) {
      Cell* cell = RectCell(kit, r, c);
      if (!cell) continue;
      cell->ch = static_cast<uint8_t>(buffer[i] & 0xFF);
      cell->attr = static_cast<uint8_t>(buffer[i] >> 8);
    }
  MouseShow(kit);
}

void ScrollRectUp(Kit& kit, int top, int left, int bottom, int right, int lines, int page) {
  (void)page;
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, kScreenRows);
  right = std::min(right, kScreenCols);
  if (lines <= 0 || bottom < top || right < left) return;
  lines = std::min(lines, bottom - top + 1);
  for (int r = top; r + lines <= bottom; ++r)
    for (int c = left; c <= right; ++c) kit.con.At(r, c) = kit.con.At(r + lines, c);
  for (int r = bottom - lines + 1; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) kit.con.At(r, c).ch = ' ';
}

void ReadScreenText(Kit& kit, int row, int col, std::string& text) {
  int index = CellIndex(row, col);
  for (char& c : text) {
    if (index >= kScreenCells) break;
    if (index >= 0) c = static_cast<char>(kit.con.cells[static_cast<size_t>(index)].ch);
    ++index;
  }
}

}  // namespace lm
