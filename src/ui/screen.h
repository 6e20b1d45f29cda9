// Screen services: the display, the text cursor, writing text and
// rectangles of cells.
//
// Positions are 1-based (row 1..25, column 1..80). None of the writing
// operations moves the text cursor; text runs on into the next row and
// nothing is written past the last cell. Attribute 255 passed to a writing
// operation writes characters only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit.h"

namespace lm {

// ---- Display ----
int DetectAdapter(Kit& kit);
// The video mode as the PC reports it: 7 monochrome text, 3 colour text;
// one page of 4096 bytes; 25 rows of 80 columns.
struct VideoInfo {
  int mode = 3;
  int page = 0;
  int pageSize = 4096;
  int rows = 25;
  int columns = 80;
};
VideoInfo GetVideoInfo(Kit& kit);

// ---- Cursor: where the operations that write at the cursor begin ----
void LocateCursor(Kit& kit, int row, int col);
void SetCursorVisible(Kit& kit, bool visible);
// The cursor's shape by the scan lines it covers (0 top .. 7 bottom).
void SetCursorShape(Kit& kit, int firstLine, int lastLine);
// The terminal's own cursor shape again (scan lines 7-7 as recorded).
void ResetCursorShape(Kit& kit);
bool CursorVisible(const Kit& kit);
int CursorRow(const Kit& kit);
int CursorCol(const Kit& kit);

// ---- Writing text ----
void PrintAtCursor(Kit& kit, std::string_view text, int attr);
void PrintAtCursorNoMouse(Kit& kit, std::string_view text, int attr);
void PrintAt(Kit& kit, std::string_view text, int row, int col, int attr);
void PrintAtMode(Kit& kit, std::string_view text, int attr, int mode, int row, int col);
// Shows count elements of table starting at index firstElement (an index
// into table; elements past its end show as blanks), one a row from the
// cursor down, characters start..start+width-1 of each, blank-padded to width.
void PrintListWindow(Kit& kit, const std::vector<std::string>& table, int firstElement, int count, int start, int width,
                     int attr, int page);

// ---- Rectangles ----
// The shadow attribute (dark grey on black) of windows, boxes and lists.
inline constexpr int kShadowAttr = 8;
// Attribute 255 passed to a writing operation: characters only.
inline constexpr int kCharsOnly = 255;

// DrawBox's frame styles. Any other value v draws every border cell with
// character v.
enum BoxStyle : int {
  kBoxSingle = 1,
  kBoxDouble = 2,
  kBoxDoubleHorizontal = 3,  // double horizontal, single vertical
  kBoxDoubleVertical = 4,    // single horizontal, double vertical
};
// The characters of a frame style.
struct BoxChars {
  uint8_t horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight;
};
BoxChars BoxStyleChars(int style);
// One horizontal border of a frame as text: corner, inner times the
// horizontal character, corner. For frames written row by row.
std::string BoxTopEdge(int style, int inner);
std::string BoxBottomEdge(int style, int inner);

void PaintRect(Kit& kit, int top, int left, int bottom, int right, int attr);
void ClearRect(Kit& kit, int top, int left, int bottom, int right, int attr);
void DrawBox(Kit& kit, int top, int left, int bottom, int right, int style, int attr);
void SaveRect(Kit& kit, int top, int left, int bottom, int right, RectBuffer& buffer);
void RestoreRect(Kit& kit, int top, int left, int bottom, int right, const RectBuffer& buffer);
void ScrollRectUp(Kit& kit, int top, int left, int bottom, int right, int lines, int page);
void ReadScreenText(Kit& kit, int row, int col, std::string& text);

}  // namespace lm
