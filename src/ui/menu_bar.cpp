// The pull-down menu bar.
#include "ui/menu_bar.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "ui/cp437_chars.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"
#include "ui/windows.h"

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

}  // namespace

const std::string& MenuBar::Label(int i) const {
  return (*labels_)[static_cast<size_t>(i)][static_cast<size_t>(menu_)];
}

bool MenuBar::Disabled(int i) const { return (*disabled_)[static_cast<size_t>(i)][static_cast<size_t>(menu_)]; }

bool MenuBar::Enabled(int i) const { return i >= 1 && i <= itemCount_ && Label(i) != "-" && !Disabled(i); }

int MenuBar::FirstEnabled() const {
  for (int i = 1; i <= itemCount_; ++i)
    if (Enabled(i)) return i;
  return 0;
}

int MenuBar::LastEnabled() const {
  for (int i = itemCount_; i >= 1; --i)
    if (Enabled(i)) return i;
  return 0;
}

void MenuBar::RestoreBox() {
  if (!boxOpen_) return;
  RestoreRect(*kit_, kBoxTopRow, savedLeft_, savedBottom_, savedRight_, boxSave_);
  boxOpen_ = false;
}

void MenuBar::Release() {
  RestoreRect(*kit_, kBarRow, 1, kBarRow, kScreenCols, barSave_);
  RestoreBox();
  barSave_.clear();
  barSave_.shrink_to_fit();
  boxSave_.clear();
  boxSave_.shrink_to_fit();
  active_ = false;
  finished_ = false;
  openedMenu_ = -1;
}

void MenuBar::SetUp() {
  Kit& kit = *kit_;
  highestMenu_ = static_cast<int>((*labels_)[0].size()) - 1;
  barSave_.assign(kScreenCols, 0);
  boxSave_.assign(static_cast<size_t>(kItemRows + 3) * kScreenCols, 0);
  SaveRect(kit, kBarRow, 1, kBarRow, kScreenCols, barSave_);
  DrawMenuBar(kit, *labels_, colours_->barAttr);
  MouseLimitRect(kit, 1, 1, GetVideoInfo(kit).rows, kScreenCols);
  boxOpen_ = false;
  openedMenu_ = -1;
  pending_ = false;
  active_ = true;
}

// Opens menu_: its title highlighted and its box drawn. fresh: the bar was
// just set up, so whatever box is open goes even for the same menu;
// resuming: after a command, the box is drawn again over the area saved
// when it was opened.
void MenuBar::Open(bool fresh, bool resuming) {
  Kit& kit = *kit_;
  if (menu_ != openedMenu_ || fresh) {
    RestoreBox();
    if (openedMenu_ >= 0)
      PaintRect(kit, kBarRow, boxLeft_, kBarRow, std::min(spanEnd_, kScreenCols), colours_->barAttr);
  }
  openedMenu_ = menu_;
  const int slot = SlotStart(*labels_, menu_);
  spanEnd_ = slot + TitleLength(*labels_, menu_) + 1;
  if (slot <= kScreenCols) PaintRect(kit, kBarRow, slot, kBarRow, std::min(spanEnd_, kScreenCols), titleAttr_);

  if (item_ != 0 && (Label(item_).empty() || Label(item_) == "-" || Disabled(item_))) item_ = 0;
  int w = 0, n = 0;
  hasEnabled_ = false;
  for (int i = 1; i <= kItemRows; ++i) {
    const std::string& label = Label(i);
    if (label.empty()) break;
    n = i;
    w = std::max(w, static_cast<int>(label.size()));
    if (label != "-" && !Disabled(i)) {
      hasEnabled_ = true;
      if (item_ == 0) {
        item_ = i;
        lastItem_ = i;
      }
    }
  }
  boxWidth_ = w;
  itemCount_ = n;
  boxLeft_ = slot;
  if (boxLeft_ + w + 3 >= kScreenCols) boxLeft_ = kScreenCols - 3 - w;
  if (w > 0) DrawBox(resuming);
}

void MenuBar::DrawBox(bool resuming) {
  Kit& kit = *kit_;
  const ColourSet& colours = *colours_;
  const int w = boxWidth_, n = itemCount_, left = boxLeft_;
  const int bottom = n + 3, right = left + w + 3;
  // After a command the box is drawn again over what the command put back;
  // the area under it was saved when the menu was opened.
  if (!resuming || !boxOpen_) {
    savedLeft_ = left;
    savedBottom_ = bottom + 1;
    savedRight_ = right + 2;
    boxSave_.assign(static_cast<size_t>(savedBottom_ - 1) * static_cast<size_t>(w + 6), 0);
    SaveRect(kit, kBoxTopRow, savedLeft_, savedBottom_, savedRight_, boxSave_);
  }
  boxOpen_ = true;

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
    const bool off = Disabled(i);
    PrintAtMode(kit, std::string(1, side) + " ", colours.boxAttr, mode, ItemRow(i), left);
    PrintAtMode(kit, text, off ? colours.dimAttr : colours.textAttr, mode, ItemRow(i), left + 2);
    PrintAtMode(kit, " " + std::string(1, side), colours.boxAttr, mode, ItemRow(i), right - 1);
  }
  PrintAtMode(kit, BoxBottomEdge(kBoxStyle, w + 2), colours.boxAttr, mode, bottom, left);
  MouseShow(kit);
  DrawShadow(kit, kBoxTopRow, left, bottom, right);
}

void MenuBar::Highlight() {
  Kit& kit = *kit_;
  const int w = boxWidth_, left = boxLeft_;
  if (hasEnabled_ && w > 0) {
    if (lastItem_ != 0)
      PaintRect(kit, ItemRow(lastItem_), left + 1, ItemRow(lastItem_), left + w + 2, colours_->textAttr);
    if (item_ != 0) PaintRect(kit, ItemRow(item_), left + 1, ItemRow(item_), left + w + 2, colours_->highlightAttr);
  }
  LocateCursor(kit, ItemRow(item_), left + 1);
}

void MenuBar::RememberShown() {
  lastMenu_ = menu_;
  lastItem_ = item_;
}

// Moves to the next item starting with the typed letter: from the item
// after the current one to the last, then from the first once more.
void MenuBar::LetterSearch(char typed, bool altNow) {
  const int k = std::toupper(static_cast<unsigned char>(typed));
  const int n = itemCount_;
  auto matches = [&](int i) { return Enabled(i) && std::toupper(static_cast<unsigned char>(Label(i)[0])) == k; };
  const int remembered = item_;
  for (int pass = 0; pass < 2; ++pass) {
    item_ = item_ >= n ? 1 : item_ + 1;
    while (item_ < n && !matches(item_)) ++item_;
    if (item_ < n || matches(n)) {
      if (altNow) altChoice_ = true;
      return;
    }
  }
  item_ = remembered;
}

void MenuBar::Mouse() {
  Kit& kit = *kit_;
  const ButtonPresses look = LookAtMouse(kit);
  const int row = look.row, col = look.col, status = look.buttons, count = look.count;
  const int w = boxWidth_, left = boxLeft_;
  const int itemAt = row - kBoxTopRow;  // the item whose row the pointer is on
  const bool onItem = itemAt >= 1 && itemAt <= itemCount_ && col > left && col < left + w + 2;

  if (status == kMouseLeft && (count != 0 || row != prevRow_ || col != prevCol_)) {
    if (onItem) {
      item_ = itemAt;
      if (!Enabled(item_))
        item_ = lastItem_;
      else
        pending_ = true;
    } else if (row == kBarRow) {
      const int m = MenuAtColumn(*labels_, highestMenu_, col);
      item_ = 0;
      if (m >= 0 && m != menu_) {
        menu_ = m;
        Open(false, false);
        item_ = 0;
        lastItem_ = 0;
      }
      pending_ = true;
    } else {
      item_ = 0;
      pending_ = true;
    }
    Highlight();
  } else if (status & kMouseRight) {
    key_ = keys::Esc;
    // Keys typed while the button is held are dropped: the console only
    // learns of the release by being polled.
    int buttons = status;
    while (buttons & kMouseRight) {
      ReadKey(kit);
      buttons = MousePointer(kit).buttons;
    }
  }

  if (status == 0 && pending_) {
    pending_ = false;
    if (onItem) {
      if (item_ != 0) key_ = keys::Enter;
    } else if (row == kBarRow) {
      if (!boxOpen_ || !hasEnabled_) {
        key_ = keys::Enter;
      } else {
        item_ = FirstEnabled();
        Highlight();
      }
    } else {
      key_ = keys::Esc;
    }
  }
  prevRow_ = row;
  prevCol_ = col;
}

// Keeps the Alt state for the key just taken. Returns whether Alt is held
// now. Releasing Alt after an Alt+letter choice confirms it (Enter).
bool MenuBar::ReadAlt() {
  // A terminal reports Alt held only with the key of an Alt combination.
  const bool altNow = key_.alt();
  if (altNow) altSeen_ = true;
  if (!altNow && altSeen_ && altChoice_) {
    key_ = keys::Enter;
    altSeen_ = false;
    altChoice_ = false;
  }
  return altNow;
}

// Alt+letter or Alt+digit: the key becomes the letter (or digit). A letter
// that starts a title of menus 1..5 opens that menu and is used up; any
// other stays in key and acts as a typed letter.
void MenuBar::AltKey() {
  static constexpr std::string_view kAltKeys = "1234567890     QWERTYUIOP    ASDFGHJKL     ZXCVBNM";
  int c = key_.scan();
  if (c >= 120) c -= 119;  // Alt+1 .. Alt+= come as scan codes 120..131
  key_ = c >= 1 && c <= static_cast<int>(kAltKeys.size()) ? Key::Char(kAltKeys[static_cast<size_t>(c - 1)]) : Key();
  if (!key_.IsChar() || key_.ch() < 'A' || key_.ch() > 'Z') return;
  for (int m = 1; m < highestMenu_; ++m) {
    const std::string& title = (*labels_)[0][static_cast<size_t>(m)];
    if (title.empty() || std::toupper(static_cast<unsigned char>(title[0])) != key_.ch()) continue;
    if (m != menu_) {
      menu_ = m;
      item_ = 0;
      lastItem_ = 0;
      Open(false, false);
      Highlight();
    }
    key_.clear();
    return;
  }
}

// The cursor keys: Up, Down, Home and End move in the open box, skipping
// separators and disabled items; Left and Right open the next menu.
void MenuBar::Move(int code) {
  switch (code) {
    case scan::Up:
    case scan::Down:
      if (CanMove()) {
        const int n = itemCount_;
        int i = item_;
        for (int tries = 0; tries < n; ++tries) {
          i = code == scan::Up ? (i <= 1 ? n : i - 1) : (i >= n ? 1 : i + 1);
          if (Enabled(i)) break;
        }
        if (Enabled(i)) item_ = i;
      }
      break;
    case scan::Home:
      if (CanMove()) item_ = FirstEnabled();
      break;
    case scan::End:
      if (CanMove()) item_ = LastEnabled();
      break;
    case scan::Left:
    case scan::Right:
      if (code == scan::Left)
        menu_ = menu_ <= 0 ? highestMenu_ : menu_ - 1;
      else
        menu_ = menu_ >= highestMenu_ ? 0 : menu_ + 1;
      item_ = 0;
      lastItem_ = 0;
      Open(false, false);
      break;
    default: break;
  }
}

void MenuBar::Clamp() {
  menu_ = std::clamp(menu_, 0, static_cast<int>((*labels_)[0].size()) - 1);
  item_ = std::clamp(item_, 0, kItemRows);
}

void MenuBar::Start(Kit& kit, const MenuLabelTable& labels, const MenuFlagTable& disabled, const ColourSet& colours,
                    int menu, int item) {
  kit_ = &kit;
  labels_ = &labels;
  disabled_ = &disabled;
  colours_ = &colours;
  menu_ = menu;
  item_ = item;
  key_.clear();
  finished_ = false;
  SetCursorVisible(kit, false);
  Clamp();
  SetUp();
  titleAttr_ = colours.barAttr / 16 + 8;  // the bar's background, bright, on black
  Open(true, false);
  RememberShown();
  Highlight();
}

void MenuBar::Resume() {
  if (kit_ == nullptr) return;
  finished_ = false;
  SetCursorVisible(*kit_, false);
  Clamp();
  titleAttr_ = colours_->barAttr / 16 + 8;
  Open(false, true);
  RememberShown();
  Highlight();
}

void MenuBar::Draw() {
  if (kit_ == nullptr) return;
  SetCursorVisible(*kit_, false);
  if (item_ != lastItem_) Highlight();
  if (menu_ != openedMenu_) Open(false, false);
}

void MenuBar::Close() {
  if (kit_ == nullptr) return;
  Draw();
  Release();
}

MenuOutcome MenuBar::Handle(const Event& event) {
  if (kit_ == nullptr) return MenuOutcome::Nothing;
  const int menuBefore = menu_, itemBefore = item_;
  key_ = event.key();
  const bool altNow = ReadAlt();
  if (colours_->mouseFlag) Mouse();
  if (key_.IsExtended() && altNow) AltKey();

  if (key_.IsChar() && key_ != keys::Enter && key_ != keys::Esc) {
    if (!key_.IsChar('-') && CanMove()) {
      LetterSearch(key_.ch(), altNow);
      Highlight();
    }
    RememberShown();
  } else if (key_.IsChar()) {  // Enter or Esc
    finished_ = true;
    return key_ == keys::Enter ? MenuOutcome::Chosen : MenuOutcome::Cancelled;
  } else {
    if (key_.IsExtended()) Move(key_.scan());
    Highlight();
    RememberShown();
  }
  return menu_ != menuBefore || item_ != itemBefore ? MenuOutcome::Moved : MenuOutcome::Nothing;
}

MenuAnswer RunMenu(Kit& kit, MenuBar& bar, const MenuLabelTable& labels, const MenuFlagTable& disabled,
                   const ColourSet& colours, int menu, int item) {
  bar.Start(kit, labels, disabled, colours, menu, item);
  for (;;) {
    bar.Draw();
    const MenuOutcome outcome = bar.Handle(ReadEvent(kit));
    if (outcome != MenuOutcome::Chosen && outcome != MenuOutcome::Cancelled) continue;
    const MenuAnswer answer{outcome == MenuOutcome::Chosen, bar.Menu(), bar.Item()};
    bar.Close();
    return answer;
  }
}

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

}  // namespace lm
