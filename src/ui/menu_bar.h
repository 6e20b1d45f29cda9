// The pull-down menu bar: a row of titles on screen row 1 with a drop-down
// box under the current title.
//
// A view: Start saves row 1, draws the bar and opens a menu; Handle takes
// one event (an empty one for a poll that found nothing: letting go of Alt
// is seen that way) and says what happened; after Enter or Esc the caller
// runs its command and calls Resume, which draws the box again over what
// the command put back; Close puts back what the bar and the box covered.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/event.h"
#include "ui/kit.h"

namespace lm {

// [item row 0..8][menu 0..6]; row 0 holds the titles, rows 1..8 the items
// of each menu up to the first empty string; "-" is a separator line.
using MenuLabelTable = std::array<std::array<std::string, 7>, 9>;
// Same shape: true, the item is disabled (dimmed, never highlighted).
using MenuFlagTable = std::array<std::array<bool, 7>, 9>;

// What one event did to the bar.
enum class MenuOutcome { Nothing, Moved, Chosen, Cancelled };

class MenuBar {
 public:
  // The tables and colours are read while the bar is up and must outlive
  // it. menu 0..6 and item 0..8 say what is highlighted first.
  void Start(Kit& kit, const MenuLabelTable& labels, const MenuFlagTable& disabled, const ColourSet& colours, int menu,
             int item);
  // Takes one event: Chosen on Enter (a click on an item, Alt let go after
  // an Alt+letter choice), Cancelled on Esc (the right button, a click
  // away from the bar and the box), Moved when the menu or item changed.
  MenuOutcome Handle(const Event& event);
  // Draws the open menu again after the caller's command.
  void Resume();
  // Before each event is read: the cursor hidden again (a hot key may have
  // shown it), and what changed since the last event shown.
  void Draw();
  // Puts back what the bar and the box covered.
  void Close();

  // Between Start and Close.
  bool Active() const { return active_; }
  // Enter or Esc was given and the bar waits for Resume.
  bool Finished() const { return finished_; }
  int Menu() const { return menu_; }
  int Item() const { return item_; }
  // The key the last event stood for: the key typed (an Alt+letter as the
  // letter, empty once used to open a menu), or Enter or Esc for what a
  // mouse action or Alt's release came to; empty when none.
  Key LastKey() const { return key_; }

 private:
  const std::string& Label(int i) const;
  bool Disabled(int i) const;
  bool Enabled(int i) const;
  int FirstEnabled() const;
  int LastEnabled() const;
  bool CanMove() const { return boxOpen_ && hasEnabled_; }
  void Clamp();
  void RestoreBox();
  void Release();
  void SetUp();
  void Open(bool fresh, bool resuming);
  void DrawBox(bool resuming);
  void Highlight();
  void RememberShown();
  void LetterSearch(char typed, bool altNow);
  void Mouse();
  bool ReadAlt();
  void AltKey();
  void Move(int code);

  Kit* kit_ = nullptr;
  const MenuLabelTable* labels_ = nullptr;
  const MenuFlagTable* disabled_ = nullptr;
  const ColourSet* colours_ = nullptr;
  int menu_ = 0, item_ = 0;
  Key key_;
  bool finished_ = false;

  bool active_ = false;  // save buffers held (between start and close)
  RectBuffer barSave_;   // row 1 as it was before the bar was drawn
  RectBuffer boxSave_;   // the area under the open box and its shadow
  int highestMenu_ = 6;

  // The open menu.
  int openedMenu_ = -1;   // -1: none since the bar was set up
  bool boxOpen_ = false;  // a box is drawn and the area under it saved
  int boxLeft_ = 0;
  int boxWidth_ = 0;  // longest item; 0 when the menu has no items
  int itemCount_ = 0;
  bool hasEnabled_ = false;
  int spanEnd_ = 0;                                       // last column of the open title's highlight
  int savedLeft_ = 0, savedBottom_ = 0, savedRight_ = 0;  // rectangle in boxSave_ (top is row 2)

  int lastMenu_ = 0, lastItem_ = 0;  // what was shown after the last event
  int titleAttr_ = 0;                // highlight of the current title

  // Mouse.
  int prevRow_ = 0, prevCol_ = 0;
  bool pending_ = false;  // a left press waits for its release

  // Alt+letter handling.
  bool altSeen_ = false;
  bool altChoice_ = false;
};

// What a menu run came to.
struct MenuAnswer {
  bool chosen = false;  // Enter (false: Esc)
  int menu = 0, item = 0;
};

// Runs the bar from menu and item until Enter or Esc, then takes it down.
MenuAnswer RunMenu(Kit& kit, MenuBar& bar, const MenuLabelTable& labels, const MenuFlagTable& disabled,
                   const ColourSet& colours, int menu, int item);

// Writes the titles (row 0 of labels) on row 1 from column 2, two blanks
// between titles, the rest of the row blank, all in attr. The cursor stays.
void DrawMenuBar(Kit& kit, const MenuLabelTable& labels, int attr);

}  // namespace lm
