// The calculator desk accessory.
#include "ui/calculator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/keyboard_mouse.h"
#include "ui/screen.h"
#include "ui/timer_sound.h"
#include "ui/windows.h"

namespace lm {
namespace {

// Runs an adding machine in a framed window: numbers are typed on a scrolling tape and a running
// total is printed after each. Calculator loops over the entries; CalcEntryField edits one number
// and hands back its text with the operator that ended it, CalcValue turns the text into a number,
// and CalcFormat lays out entry and total. An operator is applied only once the number after it is
// confirmed, so evaluation runs strictly left to right.
constexpr int kTop = 4, kLeft = 16, kBottom = 21, kRight = 37;
constexpr int kFirstTapeRow = 6;  // top + 2
constexpr int kLastTapeRow = 19;  // the lowest row an entry is typed on
constexpr int kFieldColumn = 21;
constexpr int kFieldWidth = 13;
constexpr int kEntryWidth = 13;   // "##########.##"
// One cell wider than an entry but printed from column 20 instead of 21, so both end in column 33
// and the decimals line up.
constexpr int kResultWidth = 14;  // "###########.##"

// Warning notes: note 40 and note 36 of the 84-note scale, a sixteenth each.
constexpr int kWarningHigh = 311, kWarningLow = 247;
constexpr int kSixteenthTicks = 3;  // about 1/8 s

void ShowCursor(Kit& kit, int row, int col, bool insert) {
  LocateCursor(kit, row, col);
  if (insert) {
    SetCursorShape(kit, 0, 7);
  } else {
    SetCursorShape(kit, 7, 7);
  }
  SetCursorVisible(kit, true);
}

bool IsOperator(const Key& key, int& op) {
  if (!key.IsChar()) return false;
  switch (key.ch()) {
    case '+': op = kCalcPlus; return true;
    case '-': op = kCalcMinus; return true;
    case '*': op = kCalcTimes; return true;
    case '/': op = kCalcDivide; return true;
    case '=': op = kCalcEquals; return true;
    case kEnter: op = kCalcEnter; return true;
    case kEsc: op = kCalcEsc; return true;
    default: return false;
  }
}

}  // namespace

// Keeps the digits and the first point, then converts them: "1 2.5.7" gives 12.5. Skipping blanks
// matters because Backspace can leave one between digits.
double CalcValue(const std::string& text) {
  std::string number;
  bool point = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (c == '.') {
      if (point) break;
      point = true;
    } else if (c < '0' || c > '9') {
      break;
    }
    number.push_back(c);
  }
  if (number.empty() || number == ".") return 0.0;
  return std::strtod(number.c_str(), nullptr);
}

// With width 13, 9999999999.99 just fits, while 10000000000.00 has 14 characters and becomes
// 10000000000 with two leading blanks.
std::string CalcFormat(double value, int width) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  std::string text = buf;
  if (static_cast<int>(text.size()) > width) {
    std::snprintf(buf, sizeof buf, "%.0f", value);
    text = buf;
  }
  if (static_cast<int>(text.size()) > width) return std::string(static_cast<size_t>(width), '%');
  return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

void CalcWarning(Kit& kit) {
  Tone(kit, kWarningHigh, kSixteenthTicks);
  Tone(kit, kWarningLow, kSixteenthTicks);
}

void CalcEntryField(Kit& kit, const ColourSet& colours, int& op, std::string& text, int row, int& col) {
  const int s = col, e = col + kFieldWidth - 1;
  const int attr = colours.highlightAttr;
  PrintAt(kit, std::string(kFieldWidth, ' '), row, s, attr);
  bool insert = false;
  int cur = s;
  bool reread = true;
  for (;;) {
    // The screen cells hold the field: each edit below only prints, and the next pass reads the
    // cells back into text. Keys that leave the cells alone clear reread.
    if (reread) {
      text.assign(kFieldWidth, ' ');
      ReadScreenText(kit, row, s, text);
    }
    reread = true;
    // The key branches may step cur one cell outside the field. Pulled back here, it stays on the
    // last cell after 13 digits, and the next digit overwrites that cell.
    cur = std::clamp(cur, s, e);
    ShowCursor(kit, row, cur, insert);

    Key key;
    bool rightButton = false;
    for (;;) {
      key = ReadKey(kit);
      if (MousePointer(kit).buttons == kMouseRight) {
        rightButton = true;
        break;
      }
      if (kit.checkHotKeys) kit.checkHotKeys(key);
      if (!key.empty()) break;
    }

    int code = 0;
    if (rightButton) code = kCalcEsc;
    if (rightButton || IsOperator(key, code)) {
      // Every way out passes this test, Esc and the right button included. Exactly 1e10 is still
      // accepted.
      if (CalcValue(text) > kCalcEntryLimit) {
        CalcWarning(kit);
        continue;
      }
      op = code;
      col = cur;
      return;
    }

    const size_t at = static_cast<size_t>(cur - s);
    if (key.IsChar() && ((key.ch() >= '0' && key.ch() <= '9') || key.ch() == '.')) {
      if (insert && cur < e) {
        // The tail moves right by one cell and the last character drops off: at offset 2, the 10
        // characters from 2 to 11 go to 3 to 12.
        const std::string moved = text.substr(at, static_cast<size_t>(kFieldWidth) - at - 1);
        PrintAt(kit, moved, row, cur + 1, attr);
      }
      PrintAt(kit, std::string(1, key.ch()), row, cur, attr);
      ++cur;
    } else if (key == keys::Backspace) {
      // In the last cell the cursor stands either on a digit or on a blank, and it steps back only
      // from a blank. Elsewhere the cell to the left is blanked and the gap stays open.
      if (cur == e) {
        if (text[at] == ' ') --cur;
        PrintAt(kit, " ", row, cur, attr);
      } else if (cur > s) {
        --cur;
        PrintAt(kit, " ", row, cur, attr);
      }
    } else if (key.IsExtended(scan::Delete)) {
      PrintAt(kit, text.substr(at + 1) + " ", row, cur, attr);
    } else if (key.IsExtended(scan::Left)) {
      --cur;
      reread = false;
    } else if (key.IsExtended(scan::Right)) {
      ++cur;
      reread = false;
    } else if (key.IsExtended(scan::Home)) {
      cur = s;
    } else if (key.IsExtended(scan::End)) {
      const size_t last = text.find_last_not_of(' ');
      cur = last == std::string::npos ? s : std::min(s + static_cast<int>(last) + 1, e);
    } else if (key.IsExtended(scan::Insert)) {
      insert = !insert;
      reread = false;
    }
  }
}

void Calculator(Kit& kit, const ColourSet& colours) {
  const int cursorRow = CursorRow(kit), cursorCol = CursorCol(kit);
  const bool cursorVisible = kit.con.cursorVisible;
  FramedWindow(kit, kTop, kLeft, kBottom, kRight, colours, 1);
  PrintAt(kit, "\xB5 Calculator \xC6", kTop, 20, colours.boxAttr);

  for (bool another = true; another;) {
    another = false;
    double result = 0.0;
    int row = kFirstTapeRow;
    char previous = 0;  // the previous operator: 0 none, '+', '-', '*', '/', '='
    bool escaped = false;
    for (;;) {
      bool divisionByZero = false;
      int op = 0, col = kFieldColumn;
      std::string text;
      CalcEntryField(kit, colours, op, text, row, col);
      if (op == kCalcEsc) {
        escaped = true;
        break;
      }
      const double entry = CalcValue(text);
      const char opText = op == kCalcPlus     ? '+'
                          : op == kCalcMinus  ? '-'
                          : op == kCalcTimes  ? '*'
                          : op == kCalcDivide ? '/'
                                              : '=';
      PrintAt(kit, CalcFormat(entry, kEntryWidth), row, kFieldColumn, 255);
      PaintRect(kit, row, 19, row, 35, colours.boxAttr);

      const bool first = row == kFirstTapeRow;
      // For 2 + 3 * 4 = the totals are 2, 5 and 20: previous holds the operator typed before this
      // entry, op the one after it.
      char sign = '=';
      if (first) {
        result = entry;
        // Totals are printed at row + 1, so this puts the first one over its own entry on row 6.
        // After row += 2 the next entry is on row 7 and its total on row 8.
        --row;
        sign = ' ';
      } else if (previous == '+') {
        result += entry;
      } else if (previous == '-') {
        result -= entry;
      } else if (previous == '*') {
        result *= entry;
      } else if (previous == '/') {
        if (entry == 0.0) {
          result = 0.0;
          divisionByZero = true;
        } else {
          result /= entry;
        }
      }

      PrintAt(kit, std::string(1, sign), row + 1, 19, 255);
      // Only the display overflows: result keeps its value, and a later division can bring it back
      // into range.
      if (result > kCalcResultLimit) {
        CalcWarning(kit);
        PrintAt(kit, std::string(kResultWidth, '%'), row + 1, 20, 255);
      } else if (divisionByZero) {
        PrintAt(kit, std::string(kResultWidth - 1, ' ') + "\xEC", row + 1, 20, 255);
        PaintRect(kit, row + 1, 18, row + 1, 35, colours.boxAttr);
      } else {
        PrintAt(kit, CalcFormat(result, kResultWidth), row + 1, 20, 255);
        PaintRect(kit, row + 1, 18, row + 1, 35, colours.boxAttr);
      }

      if (previous == '=' || (!first && opText == '=')) break;
      row += 2;
      if (row > kLastTapeRow) {
        // The next entry would land on row 21, the bottom frame. Moving the tape up by two frees
        // row 19 for the entry and row 20 for its total.
        ScrollRectUp(kit, kFirstTapeRow, 17, 20, 36, 2, -1);
        row = kLastTapeRow;
      }
      PrintAt(kit, std::string(1, opText), row, 19, 255);
      previous = opText;
    }
    if (escaped) break;

    // The calculation is done: another one, or leave.
    PrintAt(kit, "\xB5 (A)nother Calc \xC6", kBottom, 18, colours.boxAttr);
    SetCursorVisible(kit, false);
    Key key = ReadKeyNoWait(kit);
    if (!key.empty()) break;
    for (;;) {
      key = ReadKey(kit);
      if (kit.checkHotKeys) kit.checkHotKeys(key);
      if (key == keys::Esc) break;
      if (key.IsLetter('A')) {
        ClearRect(kit, 5, 17, 20, 36, colours.boxAttr);
        another = true;
        break;
      }
    }
  }

  FramedWindow(kit, kTop, kLeft, kBottom, kRight, colours, 0);
  // The entry field may have left the block cursor of insert mode behind.
  ResetCursorShape(kit);
  LocateCursor(kit, cursorRow, cursorCol);
  SetCursorVisible(kit, cursorVisible);
}

}  // namespace lm
