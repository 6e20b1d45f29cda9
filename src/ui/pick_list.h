// The vertical pick list: a framed list of strings under the cursor, with a
// highlight bar moved by the keyboard or the mouse, scrolling with a scroll
// bar in its right border when it does not fit above the lowest row.
//
// Polled like the menu bar (action codes in ui/poll_action.h): set action
// kPollStart and put the cursor on the frame's top-left corner; call until
// action comes back kPollDone (Enter or Esc, key says which; choice is the
// highlighted entry); then call with kPollClose to remove the list.
// kPollResume rewrites the visible entries and goes on; kPollModal polls
// until Enter or Esc and removes the list itself. Every key read is offered
// to kit.checkHotKeys first.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/kit.h"
#include "ui/poll_action.h"
#include "ui/scroll_window.h"

namespace lm {

// Everything the pick list keeps between calls (one list open at a time).
struct PickListState {
  bool open = false;
  RectBuffer save;  // rows top - 1 .. bottom + 2, columns left .. right + 2

  // Placement.
  int top = 0, left = 0, bottom = 0, right = 0;  // entry rows top..bottom, border columns left and right
  int width = 0;                                 // item width
  std::string separator;                         // how an entry "-" is shown: a line of the item width
  // The entries shown (rows 1..rows), the visible rows, the entries scrolled
  // off the top; the highlighted entry is the caller's choice, copied in and
  // out by every call.
  ScrollWindow window;
  bool scrolls = false;  // a scroll bar in the right border; a short list wraps instead
  int screenRows = 25;

  int highlightRow = 0;  // 0: none yet
  int markerRow = 0;     // 0: none yet
  int inverseAttr = 0;   // scroll bar track and arrows

  // Mouse.
  bool pressed = false;          // a left press inside the list, until its release
  bool trackPress = false;       // the press was on the scroll bar track
  bool markerDrag = false;       // ... on the marker itself
  int prevRow = 0, prevCol = 0;  // 0: no button held at the previous poll
  uint32_t repeatTime = 0;       // auto-repeat of the scroll arrows
  bool clickRecorded = false;    // a click waits for a possible second one
  uint32_t clickTime = 0;
  int clickEntry = 0;
};

// The entries a list of items shows: the highest index 1..count of items
// (index 0 unused) holding a non-empty string, 0 when none does.
int LastUsed(const std::vector<std::string>& items, int count);

// items is indexed from 1 (entry 0 unused); the list shows entries up to the
// last non-empty one. An entry "-" is shown as a line of itemWidth
// characters 196 (a separator, never highlighted). lowestRow 0 means the
// screen's last row but one; a larger value than that is lowered to it.
void PickList(Kit& kit, PickListState& st, const std::vector<std::string>& items, int& choice, int itemWidth,
              int& lowestRow, Key& key, int& action, const ColourSet& colours);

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
  // Called after every poll with the highlighted entry (unset: nothing).
  std::function<void(int entry)> onMove;
};

// What the user did with a list.
struct ListAnswer {
  std::optional<int> chosen;  // the entry chosen with Enter; unset after Esc
  int highlighted = 0;        // the entry highlighted when the list was left (after Esc too)
};

// Opens the list at the cursor and runs it until Enter on an entry it
// accepts, or Esc. The list stays on the screen: ClosePickList takes it down.
ListAnswer ChooseFromList(Kit& kit, PickListState& st, const ListSpec& spec, const ColourSet& colours);
// Puts back what the open list covered.
void ClosePickList(Kit& kit, PickListState& st, const std::vector<std::string>& items, const ColourSet& colours);

}  // namespace lm
