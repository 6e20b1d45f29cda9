// The pull-down menu bar.
#include "ui/pulldown.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "ui/screen.h"

namespace lm {
namespace {

// Must match the item rows of the label and flag tables, because Open walks rows 1 to this number.
constexpr int kItemRows = 8;
constexpr int kShadowAttr = 8;

std::string Chars(int code, int count) {
  return std::string(static_cast<size_t>(std::max(count, 0)), static_cast<char>(code));
}

std::string Char(int code) { return Chars(code, 1); }

int TitleLength(const MenuLabelTable& labels, int m) {
  return static_cast<int>(labels[0][static_cast<size_t>(m)].size());
}

// First column of menu m's slot; the title is one column right of it and the
// highlight and mouse span run to slot + title length + 1.
int SlotStart(const MenuLabelTable& labels, int m) {
  // Uses the same spacing as DrawMenuBar and must change with it. Two titles of four letters get
  // slots 1 and 7 and stand in columns 2 and 8; the first one's span is 1 to 6, so neighbouring
  // spans touch without overlapping.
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
  // These refer to the caller's variables, so a move made here shows there at once. Anything that
  // must survive until the next call belongs in st.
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
    // The range test comes first because it keeps the table index valid. itemCount describes the
    // menu opened last, so after a change of menu Open has to run before this is asked.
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

  // Clearing boxOpen makes a second call harmless; otherwise the old cells would be written over
  // whatever was drawn since.
  void RestoreBox() {
    if (!st.boxOpen) return;
    RestoreRect(kit, 2, st.savedLeft, st.savedBottom, st.savedRight, st.boxSave);
    st.boxOpen = false;
  }

  void Release() {
    RestoreRect(kit, 1, 1, 1, kScreenCols, st.barSave);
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
    SaveRect(kit, 1, 1, 1, kScreenCols, st.barSave);
    DrawMenuBar(kit, labels, colours.barAttr);
    int mode = 0, page = 0, pageSize = 0, rows = kScreenRows, columns = kScreenCols;
    GetVideoInfo(kit, mode, page, pageSize, rows, columns);
    MouseLimitRect(kit, 1, 1, rows, kScreenCols);
    st.boxOpen = false;
    // With no opened menu and no open box, the Open that follows skips clearing an old title and
    // restoring an old box.
    st.openedMenu = -1;
    st.pending = false;
    st.active = true;
  }

  void Open() {
    // On a resume with the same menu the saved area is kept, since DrawBox will draw over it. In
    // the other cases the old box goes first, so that the new box saves the caller's screen and
    // not a piece of the old box.
    if (menu != st.openedMenu || action < 2) {
      RestoreBox();
      // boxLeft is the old slot or a column to its left, so painting from there to spanEnd covers
      // the whole old highlight.
      if (st.openedMenu >= 0) PaintRect(kit, 1, st.boxLeft, 1, std::min(st.spanEnd, kScreenCols), colours.barAttr);
    }
    st.openedMenu = menu;
    const int slot = SlotStart(labels, menu);
    st.spanEnd = slot + TitleLength(labels, menu) + 1;
    if (slot <= kScreenCols) PaintRect(kit, 1, slot, 1, std::min(st.spanEnd, kScreenCols), st.titleAttr);

    // A disabled flag of -1 has every bit set, so the bitwise test is non-zero for any item from 1
    // to 8. A refused item becomes 0, which makes the loop below pick the first enabled one.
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
          // Keeps lastItem inside the new menu, so Highlight does not repaint a row number left
          // from the previous one.
          st.lastItem = i;
        }
      }
    }
    st.boxWidth = w;
    st.itemCount = n;
    st.boxLeft = slot;
    // Moves a wide box left until its right border, at left + w + 3, falls on the last column:
    // with 80 columns, slot 60 and width 20 give column 57.
    if (st.boxLeft + w + 3 >= kScreenCols) st.boxLeft = kScreenCols - 3 - w;
    if (w > 0) DrawBox();
  }

  void DrawBox() {
    const int w = st.boxWidth, n = st.itemCount, left = st.boxLeft;
    // After a command the box is drawn again over what the command put back;
    // the area under it was saved when the menu was opened.
    if (action != 2 || !st.boxOpen) {
      // The rectangle runs from row 2 through the shadow row and two columns past the right
      // border. For 4 items of width 10 that is rows 2 to 8 and 16 columns, 112 cells. RestoreBox
      // relies on these stored edges, because boxLeft changes when another menu opens.
      st.savedLeft = left;
      st.savedBottom = n + 4;
      st.savedRight = left + w + 5;
      st.boxSave.assign(static_cast<size_t>(st.savedBottom - 1) * static_cast<size_t>(w + 6), 0);
      SaveRect(kit, 2, st.savedLeft, st.savedBottom, st.savedRight, st.boxSave);
    }
    st.boxOpen = true;

    const int mode = -colours.adapter;
    MouseHide(kit);
    PrintAtMode(kit, Char(213) + Chars(205, w + 2) + Char(184), colours.boxAttr, mode, 2, left);
    // Item i stands on row i + 2, below the titles and the top border; Highlight and Mouse use the
    // same offset.
    for (int i = 1; i <= n; ++i) {
      const std::string& label = Label(i);
      if (label == "-") {
        PrintAtMode(kit, Char(195) + Chars(196, w + 2) + Char(180), colours.boxAttr, mode, i + 2, left);
        continue;
      }
      std::string text = label;
      text.resize(static_cast<size_t>(w), ' ');
      const bool off = disabled[static_cast<size_t>(i)][static_cast<size_t>(menu)] != 0;
      PrintAtMode(kit, Char(179) + " ", colours.boxAttr, mode, i + 2, left);
      PrintAtMode(kit, text, off ? colours.dimAttr : colours.textAttr, mode, i + 2, left + 2);
      PrintAtMode(kit, " " + Char(179), colours.boxAttr, mode, i + 2, left + w + 2);
    }
    PrintAtMode(kit, Char(192) + Chars(196, w + 2) + Char(217), colours.boxAttr, mode, n + 3, left);
    MouseShow(kit);
    // The side shadow is two columns wide and is left out when both do not fit on the screen.
    if (left + w + 4 < kScreenCols) PaintRect(kit, 3, left + w + 4, n + 4, left + w + 5, kShadowAttr);
    PaintRect(kit, n + 4, left + 2, n + 4, left + w + 3, kShadowAttr);
  }

  // Clears the row of lastItem before painting item, so the bar survives when both are the same
  // row. Callers record the new item with RememberShown afterwards; doing it earlier after a move
  // would lose the row to clear. Item 0 just removes the bar.
  void Highlight() {
    const int w = st.boxWidth, left = st.boxLeft;
    if (st.hasEnabled && w > 0) {
      if (st.lastItem != 0)
        PaintRect(kit, st.lastItem + 2, left + 1, st.lastItem + 2, left + w + 2, colours.textAttr);
      if (item != 0) PaintRect(kit, item + 2, left + 1, item + 2, left + w + 2, colours.highlightAttr);
    }
    LocateCursor(kit, item + 2, left + 1);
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
    auto matches = [&](int i) {
      return Enabled(i) && std::toupper(static_cast<unsigned char>(Label(i)[0])) == k;
    };
    const int remembered = item;
    for (int pass = 0; pass < 2; ++pass) {
      item = item >= n ? 1 : item + 1;
      while (item < n && !matches(item)) ++item;
      // The inner loop stops at the last item without testing it, hence the second condition. With
      // 5 items, the highlight on 3 and a match on 2 alone, the first pass ends at 5 and the
      // second starts at 1 and stops at 2.
      if (item < n || matches(n)) {
        // Arms the choice that Poll turns into Enter once Alt is released.
        if (altNow) st.altChoice = true;
        return;
      }
    }
    item = remembered;
  }

  void Mouse() {
    int status = 0, count = 0, x = 0, y = 0;
    MouseGetPress(kit, 1, status, count, x, y);
    if (count == 0) MouseGetState(kit, x, y, status);
    const int row = y, col = x;
    const int w = st.boxWidth, left = st.boxLeft;
    const bool onItem = row - 2 >= 1 && row - 2 <= st.itemCount && col > left && col < left + w + 2;

    // A held button acts only on a fresh press or after the pointer has moved. What the press
    // means is settled at its release, further down, so the user can still drag elsewhere.
    if (status == kMouseLeft && (count != 0 || row != st.prevRow || col != st.prevCol)) {
      if (onItem) {
        item = row - 2;
        // A separator or disabled item hands the highlight back to the item shown last.
        if (!Enabled(item)) item = st.lastItem;
        else st.pending = true;
      } else if (row == 1) {
        const int m = MenuAtColumn(labels, st.highestMenu, col);
        item = 0;
        if (m >= 0 && m != menu) {
          menu = m;
          Open();
          // Open has just picked the first enabled item; it is cleared again so that no bar shows
          // while the button is down on a title.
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
      key = Key(1, kEsc);
      // Keys typed while the button is held are dropped: the console only
      // learns of the release by being polled.
      int buttons = status;
      while (buttons & kMouseRight) {
        ReadKey(kit);
        MouseGetState(kit, x, y, buttons);
      }
    }

    if (status == 0 && st.pending) {
      // The place of the release decides: an item answers Enter, a title highlights the first
      // enabled item and keeps the box open, and elsewhere answers Esc. A title with nothing to
      // pick answers Enter at once, with item 0.
      st.pending = false;
      if (onItem) {
        if (item != 0) key = Key(1, kEnter);
      } else if (row == 1) {
        if (!st.boxOpen || !st.hasEnabled) {
          key = Key(1, kEnter);
        } else {
          item = FirstEnabled();
          Highlight();
        }
      } else {
        key = Key(1, kEsc);
      }
    }
    st.prevRow = row;
    st.prevCol = col;
  }

  // One look at the keyboard and the mouse. Returns true on Enter or Esc.
  bool Poll() {
    key = ReadKey(kit);
    // The console reports Alt held during the poll that delivered an Alt
    // combination, so the shift state is read after the key.
    const bool altNow = AltHeld(kit) != 0;
    if (altNow) st.altSeen = true;
    // Holding Alt, typing an item's letter and letting go of Alt chooses that item: LetterSearch
    // set altChoice, and the release stands in for Enter.
    if (!altNow && st.altSeen && st.altChoice) {
      key = Key(1, kEnter);
      st.altSeen = false;
      st.altChoice = false;
    }

    if (colours.mouseFlag != 0) Mouse();

    if (key.size() == 2 && altNow) {
      static constexpr std::string_view kAltKeys = "1234567890     QWERTYUIOP    ASDFGHJKL     ZXCVBNM";
      // The second byte is a position in kAltKeys counted from 1, with codes from 120 folded down
      // onto the digits: 16 gives Q, and 120 becomes 1 and gives the digit 1. A code outside the
      // string leaves an empty key.
      int c = static_cast<unsigned char>(key[1]);
      if (c >= 120) c -= 119;
      key = c >= 1 && c <= static_cast<int>(kAltKeys.size()) ? Key(1, kAltKeys[static_cast<size_t>(c - 1)]) : Key();
      if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') {
        for (int m = 1; m < st.highestMenu; ++m) {
          const std::string& title = labels[0][static_cast<size_t>(m)];
          if (title.empty() || std::toupper(static_cast<unsigned char>(title[0])) != key[0]) continue;
          if (m != menu) {
            menu = m;
            item = 0;
            st.lastItem = 0;
            Open();
            Highlight();
          }
          // A letter that names a title is used up here, even when that menu is already open.
          // Without a matching title it stays in key and goes on to LetterSearch below.
          key.clear();
          break;
        }
      }
    }

    if (key.size() == 1 && key[0] != kEnter && key[0] != kEsc) {
      if (key != "-" && CanMove()) {
        LetterSearch(key[0], altNow);
        Highlight();
      }
      RememberShown();
      return false;
    }
    if (key.size() == 1) return true;  // Enter or Esc

    if (key.size() == 2) {
      switch (static_cast<unsigned char>(key[1])) {
        case scan::Up:
        case scan::Down:
          if (CanMove()) {
            const int n = st.itemCount;
            const bool up = static_cast<unsigned char>(key[1]) == scan::Up;
            int i = item;
            // Steps past separators and disabled items, wrapping at both ends. With 5 items of
            // which 4 and 5 are disabled, Down from 3 tries 4 and 5 and stops at 1. The limit of n
            // tries ends the loop in any case.
            for (int tries = 0; tries < n; ++tries) {
              i = up ? (i <= 1 ? n : i - 1) : (i >= n ? 1 : i + 1);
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
          if (static_cast<unsigned char>(key[1]) == scan::Left) menu = menu <= 0 ? st.highestMenu : menu - 1;
          else menu = menu >= st.highestMenu ? 0 : menu + 1;
          // Item 0 makes Open choose the new menu's first enabled item.
          item = 0;
          st.lastItem = 0;
          Open();
          break;
        default:
          break;
      }
    }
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
    // Replaces as many cells as it writes, so the line keeps the screen's width and a title that
    // runs over the edge is cut.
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
  if (action == 4) action = 1;
  // Both values index the tables, so they are forced into range before anything reads a label.
  menu = std::clamp(menu, 0, static_cast<int>(labels[0].size()) - 1);
  item = std::clamp(item, 0, kItemRows);

  if (action == 0 || action == 1) bar.SetUp();
  if (action == 0 || action == 1 || action == 2) {
    // Puts the bar's background colour in the foreground with the intensity bit added, on
    // background 0: 112 becomes 7 + 8 = 15.
    st.titleAttr = colours.barAttr / 16 + 8;
    bar.Open();
    // Changed after Open, because Open and DrawBox tell a start from a resume by the action code.
    if (action != 0) action = 3;
    bar.RememberShown();
    bar.Highlight();
  } else if (action == 3 || action == 5) {
    // The caller may have changed item or menu between two calls; the screen is brought into line
    // before the next poll.
    if (item != st.lastItem) bar.Highlight();
    if (menu != st.openedMenu) bar.Open();
  }
  if (action == 5) {
    bar.Release();
    return;
  }
  if (action != 0 && action != 3) return;

  for (;;) {
    if (bar.Poll()) {
      // The modal form removes the bar and leaves action at 0. A polled caller gets 4 with the bar
      // still drawn, and menu and item hold the answer until it sends the close code.
      if (action == 0) bar.Release();
      else action = 4;
      return;
    }
    if (action != 0) return;
  }
}

}  // namespace lm
