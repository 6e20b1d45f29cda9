// The pull-down menu bar.
#include "ui/menu_bar.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "ui/cp437_chars.h"
#include "ui/screen.h"

namespace lm {
namespace {

constexpr int kItemRows = 8;
constexpr int kBarRow = 1;
constexpr int kBoxTopRow = 2;  // the drop-down box's top border; item i is on row i + 2
// The drop-down box: a double top border over single sides and bottom.
constexpr int kBoxTopStyle = kBoxDoubleHorizontal;
constexpr int kBoxStyle = kBoxSingle;

std::string Chars(int code, int count) {
  return std::string(static_cast<size_t>(std::max(count, 0)), static_cast<char>(code));
}

std::string Char(int code) { return Chars(code, 1); }

int ItemRow(int item) { return item + kBoxTopRow; }

int TitleLength(const MenuLabelTable& labels, int m) {
  return static_cast<int>(labels[0][static_cast<size_t>(m)].size());
}

// First column of menu m's slot; the title is one column right of it and the
// highlight and mouse span run to slot + title length + 1.
int SlotStart(const MenuLabelTable& labels, int m) {
  int s = 1;
  for (int j = 0; j < m; ++j) s += TitleLength(labels, j) + 2;
  return s;
}

// The menu whose mouse span holds col, or -1.
int MenuAtColumn(const MenuLabelTable& labels, int highest, int col) {
  for (int m = 0; m <= highest; ++m) {
    const int s = SlotStart(labels, m);
    if (col >= s && col <= s + TitleLength(labels, m) + 1) return m;
  }
  return -1;
}

// Everything one call works with.
struct Bar {
  Kit& kit;
  MenuBarState& st;
  const MenuLabelTable& labels;
  const MenuFlagTable& disabled;
  int& menu;
  int& item;
  Key& key;
  int& action;
  const ColourSet& colours;

  const std::string& Label(int i) const { return labels[static_cast<size_t>(i)][static_cast<size_t>(menu)]; }
  bool Enabled(int i) const {
    return i >= 1 && i <= st.itemCount && Label(i) != "-" &&
           disabled[static_cast<size_t>(i)][static_cast<size_t>(menu)] == 0;
  }
  int FirstEnabled() const {
    for (int i = 1; i <= st.itemCount; ++i)
      if (Enabled(i)) return i;
    return 0;
  }
  int LastEnabled() const {
    for (int i = st.itemCount; i >= 1; --i)
      if (Enabled(i)) return i;
    return 0;
  }
  bool CanMove() const { return st.boxOpen && st.hasEnabled; }

  void RestoreBox() {
    if (!st.boxOpen) return;
    RestoreRect(kit, kBoxTopRow, st.savedLeft, st.savedBottom, st.savedRight, st.boxSave);
    st.boxOpen = false;
  }

  void Release() {
    RestoreRect(kit, kBarRow, 1, kBarRow, kScreenCols, st.barSave);
    RestoreBox();
    st.barSave.clear();
    st.barSave.shrink_to_fit();
    st.boxSave.clear();
    st.boxSave.shrink_to_fit();
    st.active = false;
    st.openedMenu = -1;
  }

  void SetUp() {
    st.highestMenu = static_cast<int>(labels[0].size()) - 1;
    st.barSave.assign(kScreenCols, 0);
    st.boxSave.assign(static_cast<size_t>(kItemRows + 3) * kScreenCols, 0);
    SaveRect(kit, kBarRow, 1, kBarRow, kScreenCols, st.barSave);
    DrawMenuBar(kit, labels, colours.barAttr);
    int mode = 0, page = 0, pageSize = 0, rows = kScreenRows, columns = kScreenCols;
    GetVideoInfo(kit, mode, page, pageSize, rows, columns);
    MouseLimitRect(kit, 1, 1, rows, kScreenCols);
    st.boxOpen = false;
    st.openedMenu = -1;
    st.pending = false;
    st.active = true;
  }

  void Open() {
    if (menu != st.openedMenu || action < kPollResume) {
      RestoreBox();
      if (st.openedMenu >= 0)
        PaintRect(kit, kBarRow, st.boxLeft, kBarRow, std::min(st.spanEnd, kScreenCols), colours.barAttr);
    }
    st.openedMenu = menu;
    const int slot = SlotStart(labels, menu);
    st.spanEnd = slot + TitleLength(labels, menu) + 1;
    if (slot <= kScreenCols) PaintRect(kit, kBarRow, slot, kBarRow, std::min(st.spanEnd, kScreenCols), st.titleAttr);

    if (item != 0 && (Label(item).empty() || Label(item) == "-" ||
                      (disabled[static_cast<size_t>(item)][static_cast<size_t>(menu)] & item) != 0))
      item = 0;
    int w = 0, n = 0;
    st.hasEnabled = false;
    for (int i = 1; i <= kItemRows; ++i) {
      const std::string& label = Label(i);
      if (label.empty()) break;
      n = i;
      w = std::max(w, static_cast<int>(label.size()));
      if (label != "-" && disabled[static_cast<size_t>(i)][static_cast<size_t>(menu)] == 0) {
        st.hasEnabled = true;
        if (item == 0) {
          item = i;
          st.lastItem = i;
        }
      }
    }
    st.boxWidth = w;
    st.itemCount = n;
    st.boxLeft = slot;
    if (st.boxLeft + w + 3 >= kScreenCols) st.boxLeft = kScreenCols - 3 - w;
    if (w > 0) DrawBox();
  }

  void DrawBox() {
    const int w = st.boxWidth, n = st.itemCount, left = st.boxLeft;
    const int bottom = n + 3, right = left + w + 3;
    // After a command the box is drawn again over what the command put back;
    // the area under it was saved when the menu was opened.
    if (action != kPollResume || !st.boxOpen) {
      st.savedLeft = left;
      st.savedBottom = bottom + 1;
      st.savedRight = right + 2;
      st.boxSave.assign(static_cast<size_t>(st.savedBottom - 1) * static_cast<size_t>(w + 6), 0);
      SaveRect(kit, kBoxTopRow, st.savedLeft, st.savedBottom, st.savedRight, st.boxSave);
    }
    st.boxOpen = true;

    const int mode = -colours.adapter;
    const char side = static_cast<char>(BoxStyleChars(kBoxStyle).vertical);
    MouseHide(kit);
    PrintAtMode(kit, BoxTopEdge(kBoxTopStyle, w + 2), colours.boxAttr, mode, kBoxTopRow, left);
    for (int i = 1; i <= n; ++i) {
      const std::string& label = Label(i);
      if (label == "-") {
        const std::string line =
            Char(cp437::kTeeRight) + Chars(BoxStyleChars(kBoxStyle).horizontal, w + 2) + Char(cp437::kTeeLeft);
        PrintAtMode(kit, line, colours.boxAttr, mode, ItemRow(i), left);
        continue;
      }
      std::string text = label;
      text.resize(static_cast<size_t>(w), ' ');
      const bool off = disabled[static_cast<size_t>(i)][static_cast<size_t>(menu)] != 0;
      PrintAtMode(kit, std::string(1, side) + " ", colours.boxAttr, mode, ItemRow(i), left);
      PrintAtMode(kit, text, off ? colours.dimAttr : colours.textAttr, mode, ItemRow(i), left + 2);
      PrintAtMode(kit, " " + std::string(1, side), colours.boxAttr, mode, ItemRow(i), right - 1);
    }
    PrintAtMode(kit, BoxBottomEdge(kBoxStyle, w + 2), colours.boxAttr, mode, bottom, left);
    MouseShow(kit);
    DrawShadow(kit, kBoxTopRow, left, bottom, right);
  }

  void Highlight() {
    const int w = st.boxWidth, left = st.boxLeft;
    if (st.hasEnabled && w > 0) {
      if (st.lastItem != 0)
        PaintRect(kit, ItemRow(st.lastItem), left + 1, ItemRow(st.lastItem), left + w + 2, colours.textAttr);
      if (item != 0) PaintRect(kit, ItemRow(item), left + 1, ItemRow(item), left + w + 2, colours.highlightAttr);
    }
    LocateCursor(kit, ItemRow(item), left + 1);
  }

  void RememberShown() {
    st.lastMenu = menu;
    st.lastItem = item;
  }

  // Moves to the next item starting with the typed letter: from the item
  // after the current one to the last, then from the first once more.
  void LetterSearch(char typed, bool altNow) {
    const int k = std::toupper(static_cast<unsigned char>(typed));
    const int n = st.itemCount;
    auto matches = [&](int i) { return Enabled(i) && std::toupper(static_cast<unsigned char>(Label(i)[0])) == k; };
    const int remembered = item;
    for (int pass = 0; pass < 2; ++pass) {
      item = item >= n ? 1 : item + 1;
      while (item < n && !matches(item)) ++item;
      if (item < n || matches(n)) {
        if (altNow) st.altChoice = true;
        return;
      }
    }
    item = remembered;
  }

  void Mouse() {
    const ButtonPresses look = LookAtMouse(kit);
    const int row = look.row, col = look.col, status = look.buttons, count = look.count;
    const int w = st.boxWidth, left = st.boxLeft;
    const int itemAt = row - kBoxTopRow;  // the item whose row the pointer is on
    const bool onItem = itemAt >= 1 && itemAt <= st.itemCount && col > left && col < left + w + 2;

    if (status == kMouseLeft && (count != 0 || row != st.prevRow || col != st.prevCol)) {
      if (onItem) {
        item = itemAt;
        if (!Enabled(item))
          item = st.lastItem;
        else
          st.pending = true;
      } else if (row == kBarRow) {
        const int m = MenuAtColumn(labels, st.highestMenu, col);
        item = 0;
        if (m >= 0 && m != menu) {
          menu = m;
          Open();
          item = 0;
          st.lastItem = 0;
        }
        st.pending = true;
      } else {
        item = 0;
        st.pending = true;
      }
      Highlight();
    } else if (status & kMouseRight) {
      key = keys::Esc;
      // Keys typed while the button is held are dropped: the console only
      // learns of the release by being polled.
      int buttons = status;
      while (buttons & kMouseRight) {
        ReadKey(kit);
        buttons = MousePointer(kit).buttons;
      }
    }

    if (status == 0 && st.pending) {
      st.pending = false;
      if (onItem) {
        if (item != 0) key = keys::Enter;
      } else if (row == kBarRow) {
        if (!st.boxOpen || !st.hasEnabled) {
          key = keys::Enter;
        } else {
          item = FirstEnabled();
          Highlight();
        }
      } else {
        key = keys::Esc;
      }
    }
    st.prevRow = row;
    st.prevCol = col;
  }

  // Reads this poll's key and keeps the Alt state. Returns whether Alt is
  // held now. Releasing Alt after an Alt+letter choice confirms it (Enter).
  bool ReadInput() {
    key = ReadKey(kit);
    // The console reports Alt held during the poll that delivered an Alt
    // combination, so the shift state is read after the key.
    const bool altNow = AltHeld(kit);
    if (altNow) st.altSeen = true;
    if (!altNow && st.altSeen && st.altChoice) {
      key = keys::Enter;
      st.altSeen = false;
      st.altChoice = false;
    }
    return altNow;
  }

  // Alt+letter or Alt+digit: the key becomes the letter (or digit). A letter
  // that starts a title of menus 1..5 opens that menu and is used up; any
  // other stays in key and acts as a typed letter.
  void AltKey() {
    static constexpr std::string_view kAltKeys = "1234567890     QWERTYUIOP    ASDFGHJKL     ZXCVBNM";
    int c = key.scan();
    if (c >= 120) c -= 119;  // Alt+1 .. Alt+= come as scan codes 120..131
    key = c >= 1 && c <= static_cast<int>(kAltKeys.size()) ? Key::Char(kAltKeys[static_cast<size_t>(c - 1)]) : Key();
    if (!key.IsChar() || key.ch() < 'A' || key.ch() > 'Z') return;
    for (int m = 1; m < st.highestMenu; ++m) {
      const std::string& title = labels[0][static_cast<size_t>(m)];
      if (title.empty() || std::toupper(static_cast<unsigned char>(title[0])) != key.ch()) continue;
      if (m != menu) {
        menu = m;
        item = 0;
        st.lastItem = 0;
        Open();
        Highlight();
      }
      key.clear();
      return;
    }
  }

  // The cursor keys: Up, Down, Home and End move in the open box, skipping
  // separators and disabled items; Left and Right open the next menu.
  void Move(int code) {
    switch (code) {
      case scan::Up:
      case scan::Down:
        if (CanMove()) {
          const int n = st.itemCount;
          int i = item;
          for (int tries = 0; tries < n; ++tries) {
            i = code == scan::Up ? (i <= 1 ? n : i - 1) : (i >= n ? 1 : i + 1);
            if (Enabled(i)) break;
          }
          if (Enabled(i)) item = i;
        }
        break;
      case scan::Home:
        if (CanMove()) item = FirstEnabled();
        break;
      case scan::End:
        if (CanMove()) item = LastEnabled();
        break;
      case scan::Left:
      case scan::Right:
        if (code == scan::Left)
          menu = menu <= 0 ? st.highestMenu : menu - 1;
        else
          menu = menu >= st.highestMenu ? 0 : menu + 1;
        item = 0;
        st.lastItem = 0;
        Open();
        break;
      default: break;
    }
  }

  // One look at the keyboard and the mouse. Returns true on Enter or Esc.
  bool Poll() {
    const bool altNow = ReadInput();
    if (colours.mouseFlag) Mouse();
    if (key.IsExtended() && altNow) AltKey();

    if (key.IsChar() && key != keys::Enter && key != keys::Esc) {
      if (!key.IsChar('-') && CanMove()) {
        LetterSearch(key.ch(), altNow);
        Highlight();
      }
      RememberShown();
      return false;
    }
    if (key.IsChar()) return true;  // Enter or Esc

    if (key.IsExtended()) Move(key.scan());
    Highlight();
    RememberShown();
    return false;
  }
};

}  // namespace

void DrawMenuBar(Kit& kit, const MenuLabelTable& labels, int attr) {
  std::string line(kScreenCols, ' ');
  size_t pos = 1;  // column 2
  for (const std::string& title : labels[0]) {
    if (pos >= line.size()) break;
    line.replace(pos, std::min(title.size(), line.size() - pos), title, 0, std::min(title.size(), line.size() - pos));
    pos += title.size() + 2;
  }
  const int row = CursorRow(kit), col = CursorCol(kit);
  LocateCursor(kit, 1, 1);
  PrintAtCursor(kit, line, attr);
  LocateCursor(kit, row, col);
}

void MenuBar(Kit& kit, MenuBarState& st, const MenuLabelTable& labels, const MenuFlagTable& disabled, int& menu,
             int& item, Key& key, int& action, const ColourSet& colours) {
  Bar bar{kit, st, labels, disabled, menu, item, key, action, colours};
  SetCursorVisible(kit, false);
  if (action == kPollDone) action = kPollStart;
  menu = std::clamp(menu, 0, static_cast<int>(labels[0].size()) - 1);
  item = std::clamp(item, 0, kItemRows);

  const bool modal = action == kPollModal;
  if (modal || action == kPollStart) bar.SetUp();
  if (modal || action == kPollStart || action == kPollResume) {
    st.titleAttr = colours.barAttr / 16 + 8;  // the bar's background, bright, on black
    bar.Open();
    if (!modal) action = kPollActive;
    bar.RememberShown();
    bar.Highlight();
  } else if (action == kPollActive || action == kPollClose) {
    if (item != st.lastItem) bar.Highlight();
    if (menu != st.openedMenu) bar.Open();
  }
  if (action == kPollClose) {
    bar.Release();
    return;
  }
  if (!modal && action != kPollActive) return;

  for (;;) {
    if (bar.Poll()) {
      if (modal)
        bar.Release();
      else
        action = kPollDone;
      return;
    }
    if (!modal) return;
  }
}

}  // namespace lm
