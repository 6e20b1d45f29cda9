// The vertical pick list.
#include "ui/pick_list.h"

#include <algorithm>
#include <cctype>

#include "ui/cp437_chars.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"
#include "ui/timer_sound.h"
#include "ui/windows.h"

namespace lm {

// Entries count from 1, so items[0] is not looked at. Blanks inside the list are kept and only
// trailing ones are cut: with entries "A", "", "B", "" the result is 3. An empty vector or one
// with nothing but blanks gives 0.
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

}  // namespace

// An entry as shown: "-" is the separator line.
const std::string& PickList::Entry(int e) const {
  const std::string& item = (*items_)[static_cast<size_t>(e)];
  return item == "-" ? separator_ : item;
}

// Goes by the first character shown, so an entry that itself begins with the line character counts
// as a separator too. Numbers outside 1..rows are not separators, which lets callers pass a row's
// entry unchecked.
bool PickList::IsSeparator(int e) const {
  return e >= 1 && e <= win_.rows && !Entry(e).empty() && Entry(e)[0] == kLine;
}

void PickList::FreePointer() { MouseLimitRect(*kit_, 1, 1, screenRows_, kScreenCols); }

// The cursor marks the top left corner of the frame, and the entries start one row below it. The
// items are held by pointer and read again on each redraw, so they must outlive the open list; the
// colours are copied.
void PickList::Open(Kit& kit, const std::vector<std::string>& items, const PickListOptions& options,
                    const ColourSet& colours) {
  kit_ = &kit;
  items_ = &items;
  colours_ = colours;
  key_.clear();
  win_.highlight = options.highlight;
  width_ = options.width;
  lowestRow_ = options.lowestRow;
  const int rows = GetVideoInfo(kit).rows;
  screenRows_ = rows;
  FreePointer();
  // lowestRow_ is the lowest row the bottom border may take. It stops one short of the screen's
  // last row, which leaves that row for the shadow.
  if (lowestRow_ == 0 || lowestRow_ > rows - 1) lowestRow_ = rows - 1;

  // Swaps foreground and background, dropping the foreground's bright bit so that it fits the
  // background: 0x1E becomes 0x61.
  inverseAttr_ = ((colours_.boxAttr % 16) % 8) * 16 + colours_.boxAttr / 16;
  win_.rows = items.empty() ? 0 : LastUsed(items, static_cast<int>(items.size()) - 1);
  top_ = CursorRow(kit) + 1;
  left_ = CursorCol(kit);
  // Between the borders lie a blank, width_ cells of text and another blank: left_ 5 and width_ 10
  // put the text in columns 7 to 16 and the right border in 18.
  right_ = left_ + width_ + 3;
  bottom_ = top_ + win_.rows - 1;
  // With top_ 6, 30 entries and lowestRow_ 24, the last entry would fall on row 35, so the list
  // scrolls, bottom_ becomes 23 and 18 entries are visible.
  scrolls_ = bottom_ >= lowestRow_;
  if (scrolls_) bottom_ = lowestRow_ - 1;
  win_.visible = bottom_ - top_ + 1;

  // Three rows more than the entries: the two borders and the shadow's row. The shadow also takes
  // two columns on the right. Close must restore exactly this rectangle.
  save_.assign(static_cast<size_t>(std::max(win_.visible + 3, 0)) * static_cast<size_t>(right_ - left_ + 3), 0);
  SaveRect(kit, top_ - 1, left_, bottom_ + 2, right_ + 2, save_);
  open_ = true;

  win_.wraps = !scrolls_;
  if (win_.highlight < 1 || win_.highlight > win_.rows) win_.highlight = 1;
  win_.offset = 0;
  win_.BringIntoView(win_.highlight);

  separator_.assign(static_cast<size_t>(std::max(width_, 0)), kLine);

  MouseHide(kit);
  DrawBox(kit, top_ - 1, left_, bottom_ + 1, right_, kFrameStyle, colours_.boxAttr);
  for (int r = top_; r <= bottom_; ++r) {
    const int e = win_.offset + r - top_ + 1;
    std::string text = e <= win_.rows ? Entry(e) : std::string();
    // One cell more than width_, so that the blank before the right border is written as well.
    text.resize(static_cast<size_t>(std::max(width_ + 1, 0)), ' ');
    PrintAt(kit, " ", r, left_ + 1, colours_.boxAttr);
    PrintAt(kit, text, r, left_ + 2, colours_.textAttr);
    // A list that scrolls has its scroll bar in the right border.
    if (!scrolls_) continue;
    const uint8_t bar = r == top_ ? cp437::kArrowUp : r == bottom_ ? cp437::kArrowDown : cp437::kDarkShade;
    PrintAt(kit, Chars(bar, 1), r, right_, inverseAttr_);
  }
  DrawShadow(kit, top_ - 1, left_, bottom_ + 1, right_);
  MouseShow(kit);

  // Row 0 stands for nothing drawn yet: Highlight then has no old row to repaint and draws the
  // scroll marker afresh.
  highlightRow_ = 0;
  markerRow_ = 0;
  pressed_ = trackPress_ = markerDrag_ = false;
  prevRow_ = prevCol_ = 0;
  clickRecorded_ = false;
  Highlight();
  SetCursorVisible(kit, false);
}

void PickList::Close() {
  if (!open_) return;
  RestoreRect(*kit_, top_ - 1, left_, bottom_ + 2, right_ + 2, save_);
  save_.clear();
  save_.shrink_to_fit();
  open_ = false;
  // A button still held inside the list keeps the pointer confined to it;
  // the screen under the list belongs to the caller again.
  if (pressed_) {
    pressed_ = trackPress_ = markerDrag_ = false;
    FreePointer();
  }
}

// Takes up a list that is still open after the caller has acted on a choice. The highlight is used
// as given, so it must be a valid entry number.
void PickList::Resume(int highlight) {
  if (!open_) return;
  win_.highlight = highlight;
  SetCursorVisible(*kit_, false);
  Redraw();
  Highlight();
}

// Spreads the entries over the scroll bar between its two arrows. With top_ 5, 10 visible rows and
// 40 entries, entry 1 gives row 6, entry 20 row 9 and entry 40 row 13, just above the arrow on row
// 14. The lower bound on span avoids a division by zero for a single entry.
int PickList::MarkerRow() const {
  const int span = std::max(win_.rows - 1, 1);
  return top_ + 1 + ((win_.visible - 3) * win_.highlight) / span;
}

// Moves the highlight bar and the scroll marker from where they were last drawn. The row depends
// on win_.offset, so when the list may have to scroll, Redraw must run first.
void PickList::Highlight() {
  Kit& kit = *kit_;
  const int row = top_ + win_.highlight - win_.offset - 1;
  if (highlightRow_ != 0 && highlightRow_ != row)
    PaintRect(kit, highlightRow_, left_ + 1, highlightRow_, left_ + width_ + 2, colours_.textAttr);
  PaintRect(kit, row, left_ + 1, row, left_ + width_ + 2, colours_.highlightAttr);
  highlightRow_ = row;
  if (scrolls_) {
    const int m = MarkerRow();
    if (m != markerRow_) {
      if (markerRow_ != 0) PrintAt(kit, Chars(cp437::kDarkShade, 1), markerRow_, right_, inverseAttr_);
      PrintAt(kit, Chars(cp437::kInverseBullet, 1), m, right_, colours_.boxAttr);
      markerRow_ = m;
    }
  }
  LocateCursor(kit, row, left_ + 2);
}

// Scrolls so that the highlighted entry is visible and rewrites the
// visible entries.
void PickList::Redraw() {
  win_.BringIntoView(win_.highlight);
  LocateCursor(*kit_, top_, left_ + 2);
  std::vector<std::string> shown(static_cast<size_t>(std::max(win_.visible, 0)));
  for (int i = 0; i < win_.visible; ++i) {
    const int e = win_.offset + 1 + i;
    // Rows past the end of the items stay empty strings.
    if (e >= 0 && e < static_cast<int>(items_->size())) shown[static_cast<size_t>(i)] = Entry(e);
  }
  PrintListWindow(*kit_, shown, 0, win_.visible, 1, width_, kCharsOnly, -1);
}

// Auto-repeat of a held scroll arrow (or border row): one step at once on
// the press, the next a few ticks later, then one every two ticks.
bool PickList::RepeatDue(bool newPress) {
  const uint32_t now = GetTicks(*kit_);
  // After a press at tick 100 repeatTime_ is 104, so the next steps fall on 106 and 108. The
  // signed difference is negative while repeatTime_ lies ahead, and it stays right when the tick
  // counter wraps.
  if (!newPress && static_cast<int32_t>(now - repeatTime_) <= 1) return false;
  repeatTime_ = newPress ? now + 4 : now;
  kit_->con.WakeAt(repeatTime_ + 2);
  return true;
}

// Turns the mouse state into a new highlight or into a key in key_, which Keys then handles as if
// typed. pressed_ means that the current press began inside the list; without it, left-button
// movement and release are ignored.
void PickList::Mouse() {
  Kit& kit = *kit_;
  const ButtonPresses look = LookAtMouse(kit);
  const int row = look.row, col = look.col, status = look.buttons;
  const bool held = (status & kMouseLeft) != 0;
  const bool newPress = look.count != 0;

  if (newPress) {
    // The right border counts as part of the list only when it holds the scroll bar.
    const int rightLimit = scrolls_ ? right_ + 1 : right_;
    pressed_ = row >= top_ - 1 && row <= bottom_ + 1 && col > left_ && col < rightLimit;
    trackPress_ = markerDrag_ = false;
    // Keeps the pointer within the list while the button is down; Released or Close lifts this.
    if (pressed_) MouseLimitRect(kit, top_ - 1, left_ + 1, bottom_ + 1, scrolls_ ? right_ : right_ - 1);
  }

  if (status & kMouseRight) {
    key_ = keys::Esc;
  } else if (pressed_) {
    if (newPress && scrolls_ && col == right_ && row > top_ && row < bottom_) {
      trackPress_ = true;
      if (row == markerRow_) {
        markerDrag_ = true;
        MouseLimitRect(kit, top_ + 1, right_, bottom_ - 1, right_);
      }
    }
    if (!held) {
      Released(row, col);
    } else if (markerDrag_) {
      // The press itself counts as a change of row (no button was held
      // before it), so grabbing the marker moves the list to its place.
      if (row != prevRow_ && win_.visible > 3) {
        const int r = std::clamp(row, top_ + 1, bottom_ - 1);
        // Reverses MarkerRow: with top_ 5, 10 visible rows and 40 entries, row 6 gives entry 1,
        // row 9 entry 17 and row 13 entry 40. The offset is capped at 30 there, so the window ends
        // with the last entry.
        win_.highlight = (r - top_ - 1) * (win_.rows - 1) / (win_.visible - 3) + 1;
        win_.offset = std::min(win_.highlight - 1, win_.rows - win_.visible);
        Redraw();
        Highlight();
      }
    } else if (scrolls_ && col == right_) {
      if ((row == top_ || row == bottom_) && RepeatDue(newPress)) {
        if (row == top_) {
          // Puts the highlight next to the top visible entry, so that the Up key set below lands
          // on that entry and later steps scroll. With offset 10, entry 15 first becomes 12. The
          // bottom arrow does the same with the last visible entry.
          if (win_.highlight > win_.offset + 1) win_.highlight = win_.offset + 2;
          key_ = Key::Extended(scan::Up);
        } else {
          if (win_.highlight < win_.offset + win_.visible - 1) win_.highlight = win_.offset + win_.visible - 1;
          key_ = Key::Extended(scan::Down);
        }
      }
    } else if (scrolls_ && (row == top_ - 1 || row == bottom_ + 1)) {
      // Holding the pointer on the top or bottom border scrolls as well, so a drag can go past the
      // visible entries.
      if (RepeatDue(newPress)) key_ = Key::Extended(row == top_ - 1 ? scan::Up : scan::Down);
    } else if (newPress || row != prevRow_ || col != prevCol_) {
      if (row >= top_ && row <= bottom_) {
        const int e = win_.offset + row - top_ + 1;
        if (!IsSeparator(e)) win_.highlight = e;
      }
      Highlight();
    }
  }
  // A press outside the list is dropped.

  prevRow_ = held ? row : 0;
  // 0 is no screen cell, so the next press counts as a change of position.
  prevCol_ = held ? col : 0;
}

void PickList::Released(int row, int col) {
  // A click on the bar pages towards the pointer; one released on the marker's own row sets no
  // key.
  if (trackPress_) {
    if (markerRow_ < row)
      key_ = Key::Extended(scan::PgDn);
    else if (markerRow_ > row)
      key_ = Key::Extended(scan::PgUp);
    trackPress_ = markerDrag_ = false;
  }
  if (row >= top_ && row <= bottom_ && col > left_ && col < right_) {
    const uint32_t now = GetTicks(*kit_);
    // The time runs from one release to the next. Unsigned subtraction keeps it right when the
    // tick counter wraps.
    if (clickRecorded_ && now - clickTime_ < kDoubleClickTicks) {
      if (!IsSeparator(clickEntry_)) {
        // The list may have moved since the first click: the entry
        // chosen is brought back into view and highlighted.
        win_.highlight = clickEntry_;
        key_ = keys::Enter;
        Redraw();
        Highlight();
      }
      // The pair is used up, so a third click starts a new one.
      clickRecorded_ = false;
    } else {
      clickRecorded_ = true;
      clickTime_ = now;
      clickEntry_ = win_.highlight;
    }
  }
  pressed_ = false;
  FreePointer();
}

// Looks from the entry after the highlight to the end, then from the first entry up to the
// highlight. With Apple, Bear, Axe and Cat and the highlight on Cat, "a" goes to Apple and a
// second "a" to Axe. Without a match nothing moves.
void PickList::LetterSearch(char typed) {
  const int k = std::toupper(static_cast<unsigned char>(typed));
  auto starts = [&](int e) {
    const std::string& s = Entry(e);
    return !s.empty() && std::toupper(static_cast<unsigned char>(s[0])) == k;
  };
  int found = 0;
  for (int e = win_.highlight + 1; e <= win_.rows && found == 0; ++e)
    if (starts(e)) found = e;
  if (found == 0 && win_.highlight > 1)
    for (int e = 1; e <= win_.highlight && found == 0; ++e)
      if (starts(e)) found = e;
  if (found == 0) return;
  win_.highlight = found;
  Redraw();
}

ListOutcome PickList::Keys() {
  if (key_.empty()) return ListOutcome::Nothing;
  if (key_ == keys::Enter || key_ == keys::Esc) {
    // The list stays on the screen after Enter or Esc; only the cursor comes back. The caller then
    // calls Resume or Close.
    SetCursorVisible(*kit_, true);
    return key_ == keys::Enter ? ListOutcome::Chosen : ListOutcome::Cancelled;
  }
  if (key_.IsChar()) {
    const auto c = static_cast<unsigned char>(key_.ch());
    // From "!" to "z"; a blank and control characters do not search.
    if (c >= 33 && c <= 122) {
      LetterSearch(key_.ch());
      Highlight();
    }
    return ListOutcome::Nothing;
  }
  if (!key_.IsExtended()) return ListOutcome::Nothing;
  // Only the single-line moves are given the separator test; paging, Home and End go without it.
  const ScrollWindow::Skip separator = [this](int e) { return IsSeparator(e); };
  switch (key_.scan()) {
    case scan::Up: win_.LineUp(separator); break;
    case scan::Down: win_.LineDown(separator); break;
    case scan::PgUp: win_.PageUp(); break;
    case scan::PgDn: win_.PageDown(); break;
    case scan::Home: win_.Home(); break;
    case scan::End: win_.End(); break;
    default: return ListOutcome::Nothing;
  }
  Redraw();
  Highlight();
  return ListOutcome::Nothing;
}

ListOutcome PickList::Handle(const Event& event) {
  if (!open_) return ListOutcome::Nothing;
  const int before = win_.highlight;
  key_ = event.key();
  OfferHotKeys(*kit_, key_);
  // Must come between taking the key and Keys, since a mouse action replaces the event's key with
  // its own.
  Mouse();
  const ListOutcome outcome = Keys();
  if (outcome == ListOutcome::Nothing && win_.highlight != before) return ListOutcome::Moved;
  return outcome;
}

// Opens the list but does not close it: on return it is still drawn, and the caller must call
// Close. spec.items must not be null.
ListAnswer ChooseFromList(Kit& kit, PickList& list, const ListSpec& spec, const ColourSet& colours) {
  list.Open(kit, *spec.items, {spec.width, spec.lowestRow, spec.highlight}, colours);
  for (;;) {
    const ListOutcome outcome = list.Handle(ReadEvent(kit));
    const int choice = list.Highlighted();
    // Runs after every event, even when the highlight has not moved, and before the outcome is
    // looked at.
    if (spec.onMove) spec.onMove(choice);
    if (outcome == ListOutcome::Cancelled) return ListAnswer{std::nullopt, choice};
    if (outcome != ListOutcome::Chosen) continue;
    if (!spec.accepts || spec.accepts(choice)) return ListAnswer{choice, choice};
    // Refused: the list stays open.
  }
}

// The list must already be open: on a closed one Handle reports nothing and the loop would not
// end.
std::optional<int> RunPickList(Kit& kit, PickList& list) {
  for (;;) {
    switch (list.Handle(ReadEvent(kit))) {
      case ListOutcome::Chosen: return list.Highlighted();
      case ListOutcome::Cancelled: return std::nullopt;
      default: break;
    }
  }
}

void ClosePickList(PickList& list) { list.Close(); }

}  // namespace lm
