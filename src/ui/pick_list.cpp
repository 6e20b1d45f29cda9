// The vertical pick list.
#include "ui/pick_list.h"

#include <algorithm>
#include <cctype>

#include "ui/cp437_chars.h"
#include "ui/screen.h"
#include "ui/scroll_window.h"

namespace lm {

int LastUsed(const std::vector<std::string>& items, int count) {
  for (int n = std::min(count, static_cast<int>(items.size()) - 1); n >= 1; --n)
    if (!items[static_cast<size_t>(n)].empty()) return n;
  return 0;
}

namespace {

constexpr int kFrameStyle = kBoxDouble;
// A separator entry becomes a line of this character (the single frame's
// horizontal line).
constexpr char kLine = static_cast<char>(cp437::kSingleHorizontal);
constexpr uint32_t kDoubleClickTicks = 10;

std::string Chars(int code, int count) {
  return std::string(static_cast<size_t>(std::max(count, 0)), static_cast<char>(code));
}

struct List {
  Kit& kit;
  PickListState& st;
  const std::vector<std::string>& items;
  ScrollWindow& win;  // win.highlight is the caller's choice while a call runs
  int& action;
  Key& key;
  const ColourSet& colours;

  // An entry as shown: "-" is the separator line.
  const std::string& Entry(int e) const {
    const std::string& item = items[static_cast<size_t>(e)];
    return item == "-" ? st.separator : item;
  }
  bool IsSeparator(int e) const { return e >= 1 && e <= win.rows && !Entry(e).empty() && Entry(e)[0] == kLine; }

  void FreePointer() { MouseLimitRect(kit, 1, 1, st.screenRows, kScreenCols); }

  void Start(int itemWidth, int& lowestRow) {
    int mode = 0, page = 0, pageSize = 0, rows = kScreenRows, columns = kScreenCols;
    GetVideoInfo(kit, mode, page, pageSize, rows, columns);
    st.screenRows = rows;
    FreePointer();
    if (lowestRow == 0 || lowestRow > rows - 1) lowestRow = rows - 1;

    st.inverseAttr = ((colours.boxAttr % 16) % 8) * 16 + colours.boxAttr / 16;
    win.rows = items.empty() ? 0 : LastUsed(items, static_cast<int>(items.size()) - 1);
    st.width = itemWidth;
    st.top = CursorRow(kit) + 1;
    st.left = CursorCol(kit);
    st.right = st.left + itemWidth + 3;
    st.bottom = st.top + win.rows - 1;
    st.scrolls = st.bottom >= lowestRow;
    if (st.scrolls) st.bottom = lowestRow - 1;
    win.visible = st.bottom - st.top + 1;

    st.save.assign(static_cast<size_t>(std::max(win.visible + 3, 0)) * static_cast<size_t>(st.right - st.left + 3), 0);
    SaveRect(kit, st.top - 1, st.left, st.bottom + 2, st.right + 2, st.save);
    st.open = true;

    win.wraps = !st.scrolls;
    if (win.highlight < 1 || win.highlight > win.rows) win.highlight = 1;
    win.offset = 0;
    win.BringIntoView(win.highlight);

    st.separator.assign(static_cast<size_t>(std::max(itemWidth, 0)), kLine);

    MouseHide(kit);
    DrawBox(kit, st.top - 1, st.left, st.bottom + 1, st.right, kFrameStyle, colours.boxAttr);
    for (int r = st.top; r <= st.bottom; ++r) {
      const int e = win.offset + r - st.top + 1;
      std::string text = e <= win.rows ? Entry(e) : std::string();
      text.resize(static_cast<size_t>(std::max(itemWidth + 1, 0)), ' ');
      PrintAt(kit, " ", r, st.left + 1, colours.boxAttr);
      PrintAt(kit, text, r, st.left + 2, colours.textAttr);
      // A list that scrolls has its scroll bar in the right border.
      if (!st.scrolls) continue;
      const uint8_t bar = r == st.top ? cp437::kArrowUp : r == st.bottom ? cp437::kArrowDown : cp437::kDarkShade;
      PrintAt(kit, Chars(bar, 1), r, st.right, st.inverseAttr);
    }
    DrawShadow(kit, st.top - 1, st.left, st.bottom + 1, st.right);
    MouseShow(kit);

    st.highlightRow = 0;
    st.markerRow = 0;
    st.pressed = st.trackPress = st.markerDrag = false;
    st.prevRow = st.prevCol = 0;
    st.clickRecorded = false;
    Highlight();
  }

  void Close() {
    if (!st.open) return;
    RestoreRect(kit, st.top - 1, st.left, st.bottom + 2, st.right + 2, st.save);
    st.save.clear();
    st.save.shrink_to_fit();
    st.open = false;
    // A button still held inside the list keeps the pointer confined to it;
    // the screen under the list belongs to the caller again.
    if (st.pressed) {
      st.pressed = st.trackPress = st.markerDrag = false;
      FreePointer();
    }
  }

  int MarkerRow() const {
    const int span = std::max(win.rows - 1, 1);
    return st.top + 1 + ((win.visible - 3) * win.highlight) / span;
  }

  void Highlight() {
    const int row = st.top + win.highlight - win.offset - 1;
    if (st.highlightRow != 0 && st.highlightRow != row)
      PaintRect(kit, st.highlightRow, st.left + 1, st.highlightRow, st.left + st.width + 2, colours.textAttr);
    PaintRect(kit, row, st.left + 1, row, st.left + st.width + 2, colours.highlightAttr);
    st.highlightRow = row;
    if (st.scrolls) {
      const int m = MarkerRow();
      if (m != st.markerRow) {
        if (st.markerRow != 0) PrintAt(kit, Chars(cp437::kDarkShade, 1), st.markerRow, st.right, st.inverseAttr);
        PrintAt(kit, Chars(cp437::kInverseBullet, 1), m, st.right, colours.boxAttr);
        st.markerRow = m;
      }
    }
    LocateCursor(kit, row, st.left + 2);
  }

  // Scrolls so that the highlighted entry is visible and rewrites the
  // visible entries.
  void Redraw() {
    win.BringIntoView(win.highlight);
    LocateCursor(kit, st.top, st.left + 2);
    std::vector<std::string> shown(static_cast<size_t>(std::max(win.visible, 0)));
    for (int i = 0; i < win.visible; ++i) {
      const int e = win.offset + 1 + i;
      if (e >= 0 && e < static_cast<int>(items.size())) shown[static_cast<size_t>(i)] = Entry(e);
    }
    PrintListWindow(kit, shown, 0, win.visible, 1, st.width, kCharsOnly, -1);
  }

  // Auto-repeat of a held scroll arrow (or border row): one step at once on
  // the press, the next a few ticks later, then one every two ticks.
  bool RepeatDue(bool newPress) {
    const uint32_t now = GetTicks(kit);
    if (!newPress && static_cast<int32_t>(now - st.repeatTime) <= 1) return false;
    st.repeatTime = newPress ? now + 4 : now;
    kit.con.WakeAt(st.repeatTime + 2);
    return true;
  }

  void Mouse() {
    const ButtonPresses look = LookAtMouse(kit);
    const int row = look.row, col = look.col, status = look.buttons, count = look.count;
    const bool held = (status & kMouseLeft) != 0;
    const bool newPress = count != 0;

    if (newPress) {
      const int rightLimit = st.scrolls ? st.right + 1 : st.right;
      st.pressed = row >= st.top - 1 && row <= st.bottom + 1 && col > st.left && col < rightLimit;
      st.trackPress = st.markerDrag = false;
      if (st.pressed) MouseLimitRect(kit, st.top - 1, st.left + 1, st.bottom + 1, st.scrolls ? st.right : st.right - 1);
    }

    if (status & kMouseRight) {
      key = keys::Esc;
    } else if (st.pressed) {
      if (newPress && st.scrolls && col == st.right && row > st.top && row < st.bottom) {
        st.trackPress = true;
        if (row == st.markerRow) {
          st.markerDrag = true;
          MouseLimitRect(kit, st.top + 1, st.right, st.bottom - 1, st.right);
        }
      }
      if (!held) {
        Released(row, col);
      } else if (st.markerDrag) {
        // The press itself counts as a change of row (no button was held
        // before it), so grabbing the marker moves the list to its place.
        if (row != st.prevRow && win.visible > 3) {
          const int r = std::clamp(row, st.top + 1, st.bottom - 1);
          win.highlight = (r - st.top - 1) * (win.rows - 1) / (win.visible - 3) + 1;
          win.offset = std::min(win.highlight - 1, win.rows - win.visible);
          Redraw();
          Highlight();
        }
      } else if (st.scrolls && col == st.right) {
        if ((row == st.top || row == st.bottom) && RepeatDue(newPress)) {
          if (row == st.top) {
            if (win.highlight > win.offset + 1) win.highlight = win.offset + 2;
            key = Key::Extended(scan::Up);
          } else {
            if (win.highlight < win.offset + win.visible - 1) win.highlight = win.offset + win.visible - 1;
            key = Key::Extended(scan::Down);
          }
        }
      } else if (st.scrolls && (row == st.top - 1 || row == st.bottom + 1)) {
        if (RepeatDue(newPress)) key = Key::Extended(row == st.top - 1 ? scan::Up : scan::Down);
      } else if (newPress || row != st.prevRow || col != st.prevCol) {
        if (row >= st.top && row <= st.bottom) {
          const int e = win.offset + row - st.top + 1;
          if (!IsSeparator(e)) win.highlight = e;
        }
        Highlight();
      }
    }
    // A press outside the list is dropped.

    st.prevRow = held ? row : 0;
    st.prevCol = held ? col : 0;
  }

  void Released(int row, int col) {
    if (st.trackPress) {
      if (st.markerRow < row)
        key = Key::Extended(scan::PgDn);
      else if (st.markerRow > row)
        key = Key::Extended(scan::PgUp);
      st.trackPress = st.markerDrag = false;
    }
    if (row >= st.top && row <= st.bottom && col > st.left && col < st.right) {
      const uint32_t now = GetTicks(kit);
      if (st.clickRecorded && now - st.clickTime < kDoubleClickTicks) {
        if (!IsSeparator(st.clickEntry)) {
          // The list may have moved since the first click: the entry
          // chosen is brought back into view and highlighted.
          win.highlight = st.clickEntry;
          key = keys::Enter;
          Redraw();
          Highlight();
        }
        st.clickRecorded = false;
      } else {
        st.clickRecorded = true;
        st.clickTime = now;
        st.clickEntry = win.highlight;
      }
    }
    st.pressed = false;
    FreePointer();
  }

  void LetterSearch(char typed) {
    const int k = std::toupper(static_cast<unsigned char>(typed));
    auto starts = [&](int e) {
      const std::string& s = Entry(e);
      return !s.empty() && std::toupper(static_cast<unsigned char>(s[0])) == k;
    };
    int found = 0;
    for (int e = win.highlight + 1; e <= win.rows && found == 0; ++e)
      if (starts(e)) found = e;
    if (found == 0 && win.highlight > 1)
      for (int e = 1; e <= win.highlight && found == 0; ++e)
        if (starts(e)) found = e;
    if (found == 0) return;
    win.highlight = found;
    Redraw();
  }

  // Returns true on Enter or Esc.
  bool Keys() {
    if (key.empty()) return false;
    if (key == keys::Enter || key == keys::Esc) {
      if (action == kPollModal)
        Close();
      else
        action = kPollDone;
      SetCursorVisible(kit, true);
      return true;
    }
    if (key.IsChar()) {
      const auto c = static_cast<unsigned char>(key.ch());
      if (c >= 33 && c <= 122) {
        LetterSearch(key.ch());
        Highlight();
      }
      return false;
    }
    if (!key.IsExtended()) return false;
    const ScrollWindow::Skip separator = [this](int e) { return IsSeparator(e); };
    switch (key.scan()) {
      case scan::Up: win.LineUp(separator); break;
      case scan::Down: win.LineDown(separator); break;
      case scan::PgUp: win.PageUp(); break;
      case scan::PgDn: win.PageDown(); break;
      case scan::Home: win.Home(); break;
      case scan::End: win.End(); break;
      default: return false;
    }
    Redraw();
    Highlight();
    return false;
  }

  // One poll. Returns true on Enter or Esc.
  bool Poll() {
    key = ReadKey(kit);
    if (kit.checkHotKeys) kit.checkHotKeys(key);
    Mouse();
    return Keys();
  }

  // One call of PickList for action.
  void Call(int itemWidth, int& lowestRow) {
    if (action == kPollDone) action = kPollStart;
    if (action == kPollClose) {
      Close();
      return;
    }
    if (action == kPollModal || action == kPollStart) {
      Start(itemWidth, lowestRow);
      SetCursorVisible(kit, false);
      if (action == kPollStart) action = kPollActive;
    } else if (action == kPollResume) {
      if (!st.open) return;
      SetCursorVisible(kit, false);
      Redraw();
      Highlight();
      action = kPollActive;
    }
    if (action != kPollModal && action != kPollActive) return;
    if (!st.open) return;
    do {
      if (Poll()) return;
    } while (action == kPollModal);
  }
};

}  // namespace

void PickList(Kit& kit, PickListState& st, const std::vector<std::string>& items, int& choice, int itemWidth,
              int& lowestRow, Key& key, int& action, const ColourSet& colours) {
  st.window.highlight = choice;
  List list{kit, st, items, st.window, action, key, colours};
  list.Call(itemWidth, lowestRow);
  choice = st.window.highlight;
}

ListAnswer ChooseFromList(Kit& kit, PickListState& st, const ListSpec& spec, const ColourSet& colours) {
  int choice = spec.highlight;
  int lowest = spec.lowestRow;
  int action = kPollStart;
  Key key;
  for (;;) {
    PickList(kit, st, *spec.items, choice, spec.width, lowest, key, action, colours);
    if (spec.onMove) spec.onMove(choice);
    if (action != kPollDone) continue;
    if (key == keys::Esc) return ListAnswer{std::nullopt, choice};
    if (!spec.accepts || spec.accepts(choice)) return ListAnswer{choice, choice};
    action = kPollActive;  // refused: the list stays open
  }
}

void ClosePickList(Kit& kit, PickListState& st, const std::vector<std::string>& items, const ColourSet& colours) {
  int choice = 1, lowest = 0, action = kPollClose;
  Key key;
  PickList(kit, st, items, choice, 1, lowest, key, action, colours);
}

}  // namespace lm
