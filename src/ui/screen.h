// Screen, window, keyboard, mouse, timer, sound and clock services.
//
// Positions are 1-based (row 1..25, column 1..80). None of the writing
// operations moves the text cursor; text runs on into the next row and
// nothing is written past the last cell. Attribute 255 passed to a writing
// operation writes characters only. Mouse positions are cells: x is the
// column and y the row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit.h"

namespace lm {

// ---- Display ----
int DetectAdapter(Kit& kit);
void GetVideoInfo(Kit& kit, int& mode, int& page, int& pageSize, int& rows, int& columns);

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

// The shadow of a window whose frame is (top, left)-(bottom, right): a band
// two columns wide right of it from its second row down, and the row below
// it from its third column to the band's right edge. Attributes only.
void DrawShadow(Kit& kit, int top, int left, int bottom, int right);

// ---- Windows and the key wait ----
void FramedWindow(Kit& kit, int top, int left, int bottom, int right, const ColourSet& colours, int open);
void CentredBox(Kit& kit, int lines, int width, const ColourSet& colours);
void WaitForKey(Kit& kit, const ColourSet& colours);

// The centred box's one save area, taken aside so that a box can open over
// an open box of a caller (help or the exit question over a prompt) and the
// caller can still close its own afterwards. Setting aside leaves the box
// area closed; putting back makes the caller's box the open one again.
struct SavedCentredBox {
  RectBuffer cells;
  bool open = false;
  int top = 0, bottom = 0;
};
SavedCentredBox SetCentredBoxAside(Kit& kit);
void PutCentredBoxBack(Kit& kit, SavedCentredBox&& box);

// ---- Keyboard ----
// Reads the next key (an empty Key when none; waits up to one tick for input first).
// Every key read of the program goes through here; it also keeps the
// on-screen clock running.
Key ReadKey(Kit& kit);
// A key only when one has already been typed; never waits for input.
Key ReadKeyNoWait(Kit& kit);
// The same two for keys and mouse events alike: the next event, an empty
// one when none came. A mouse event is fed to kit.mouse first.
Event ReadEvent(Kit& kit);
Event ReadEventNoWait(Kit& kit);
// Reads keys, each offered to the hot keys first, until one is left over
// (a hot key consumed by the check is not returned).
Key NextKey(Kit& kit);
void FlushKeys(Kit& kit);
bool AltHeld(Kit& kit);
void NumLockOn(Kit& kit);
void NumLockOff(Kit& kit);

// ---- Mouse ----
// True when a mouse is present; then its pointer is hidden, centred and
// limited to the screen.
bool MouseReset(Kit& kit);
void MouseShow(Kit& kit);
void MouseHide(Kit& kit);
// Where the pointer is and the buttons held (all 0 without a mouse).
PointerState MousePointer(const Kit& kit);
// The presses of a button (kMouseLeft, kMouseRight, kMouseMiddle) since it
// was last asked, counted from 0 again (all 0 without a mouse).
ButtonPresses MouseTakePresses(Kit& kit, int button);
// The left button as the menu bar and the pick list look at it once a poll:
// its presses since the last look and where the last was, or with none where
// the pointer is now; buttons: those held now.
ButtonPresses LookAtMouse(Kit& kit);
void MouseMoveTo(Kit& kit, int row, int col);
void MouseLimitRect(Kit& kit, int top, int left, int bottom, int right);
void MouseSetTextPointer(Kit& kit, int fg, int bg);

// ---- Timer and sound ----
uint32_t GetTicks(Kit& kit);
void WaitTicks(Kit& kit, int n);
void Tone(Kit& kit, int frequency, int ticks);
void PlayTune(Kit& kit, int n);
// The two warning tones of a refusal or a failed write: 750 Hz, then 480 Hz.
void WarningTones(Kit& kit);

// ---- On-screen clock ----
void ScreenClock(Kit& kit, int row, int col, int attr, int onOff);
// Runs the clock's tick step once for every timer tick since it last ran
// (nothing while the clock is off). ReadKey and WaitTicks call it, so the
// clock keeps going wherever the program waits.
void ClockCatchUp(Kit& kit);
// The tick count at which a running clock writes its next second: a key
// poll with nothing to read may sleep until then.
uint32_t ClockNextTick(const Kit& kit);

}  // namespace lm
