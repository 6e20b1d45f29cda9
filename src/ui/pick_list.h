// The vertical pick list: a framed list of strings under the cursor, with a
// highlight bar moved by the keyboard or the mouse, scrolling with a scroll
// bar in its right border when it does not fit above the lowest row.
//
// A view: Open draws it with its frame's top-left corner at the cursor;
// Handle takes one event (an empty one for a poll that found nothing, which
// keeps a held scroll arrow repeating) and says what happened; Close puts
// back what it covered. Every key is offered to kit.checkHotKeys first.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/event.h"
#include "ui/kit.h"
#include "ui/scroll_window.h"

namespace lm {

// The entries a list of items shows: the highest index 1..count of items
// (index 0 unused) holding a non-empty string, 0 when none does.
int LastUsed(const std::vector<std::string>& items, int count);

// How a list is opened.
struct PickListOptions {
  int width = 1;      // item width
  int lowestRow = 0;  // the lowest row it may reach; 0 (or more) the screen's last row but one
  int highlight = 1;  // the entry highlighted first (out of range: the first)
};

// What one event did to a list.
enum class ListOutcome { Nothing, Moved, Chosen, Cancelled };

class PickList {
 public:
  // items is indexed from 1 (entry 0 unused) and must outlive the open list;
  // the list shows entries up to the last non-empty one. An entry "-" is
  // shown as a line of width characters 196 (a separator, never highlighted).
  void Open(Kit& kit, const std::vector<std::string>& items, const PickListOptions& options, const ColourSet& colours);
  // Takes one event: Chosen on Enter (the cursor shown again), Cancelled on
  // Esc or the right button, Moved when the highlight went elsewhere.
  ListOutcome Handle(const Event& event);
  // Rewrites the visible entries (the caller changed them) with the
  // highlight on entry highlight, scrolled into view.
  void Resume(int highlight);
  // Puts back what the list covered.
  void Close();

  bool IsOpen() const { return open_; }
  int Highlighted() const { return win_.highlight; }
  // Where the open list is: its last entry row, its right border column,
  // whether it has a scroll bar (in that border).
  int LastEntryRow() const { return bottom_; }
  int RightBorder() const { return right_; }
  bool Scrolls() const { return scrolls_; }
  // The lowest row as settled when the list was opened.
  int LowestRow() const { return lowestRow_; }
  // The key the last event stood for: the key typed, or what a mouse action
  // came to (a scroll arrow's Up or Down, the track's PgUp or PgDn, a double
  // click's Enter, the right button's Esc); empty when none.
  Key LastKey() const { return key_; }

 private:
  const std::string& Entry(int e) const;
  bool IsSeparator(int e) const;
  void FreePointer();
  int MarkerRow() const;
  void Highlight();
  void Redraw();
  bool RepeatDue(bool newPress);
  void Mouse();
  void Released(int row, int col);
  void LetterSearch(char typed);
  ListOutcome Keys();

  Kit* kit_ = nullptr;
  const std::vector<std::string>* items_ = nullptr;
  ColourSet colours_;
  Key key_;

  bool open_ = false;
  RectBuffer save_;  // rows top - 1 .. bottom + 2, columns left .. right + 2

  // Placement.
  int top_ = 0, left_ = 0, bottom_ = 0, right_ = 0;  // entry rows top..bottom, border columns left and right
  int width_ = 0;                                    // item width
  int lowestRow_ = 0;
  std::string separator_;  // how an entry "-" is shown: a line of the item width
  // The entries shown (rows 1..rows), the visible rows, the entries scrolled
  // off the top, the highlighted entry.
  ScrollWindow win_;
  bool scrolls_ = false;  // a scroll bar in the right border; a short list wraps instead
  int screenRows_ = 25;

  int highlightRow_ = 0;  // 0: none yet
  int markerRow_ = 0;     // 0: none yet
  int inverseAttr_ = 0;   // scroll bar track and arrows

  // Mouse.
  bool pressed_ = false;           // a left press inside the list, until its release
  bool trackPress_ = false;        // the press was on the scroll bar track
  bool markerDrag_ = false;        // ... on the marker itself
  int prevRow_ = 0, prevCol_ = 0;  // 0: no button held at the previous event
  uint32_t repeatTime_ = 0;        // auto-repeat of the scroll arrows
  bool clickRecorded_ = false;     // a click waits for a possible second one
  uint32_t clickTime_ = 0;
  int clickEntry_ = 0;
};

// ---- The modal form: one choice, asked and answered ----

// A list to choose from: its entries (indexed from 1, as for PickList), the
// item width, the lowest row it may reach, the entry highlighted first.
struct ListSpec {
  const std::vector<std::string>* items = nullptr;
  int width = 1;
  int lowestRow = 0;
  int highlight = 1;
  // Enter on an entry this refuses leaves the list open (unset: any entry).
  std::function<bool(int entry)> accepts;
  // Called after every event with the highlighted entry (unset: nothing).
  std::function<void(int entry)> onMove;
};

// What the user did with a list.
struct ListAnswer {
  std::optional<int> chosen;  // the entry chosen with Enter; unset after Esc
  int highlighted = 0;        // the entry highlighted when the list was left (after Esc too)
};

// Opens the list at the cursor and runs it until Enter on an entry it
// accepts, or Esc. The list stays on the screen: ClosePickList takes it down.
ListAnswer ChooseFromList(Kit& kit, PickList& list, const ListSpec& spec, const ColourSet& colours);
// Runs an open list until Enter or Esc: the entry chosen, unset after Esc.
std::optional<int> RunPickList(Kit& kit, PickList& list);
// Puts back what the open list covered.
void ClosePickList(PickList& list);

}  // namespace lm
