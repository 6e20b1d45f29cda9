// The pull-down menu bar on the scripted console, driven with the program's
// own menus.
#include "ui/menu_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted_console.h"
#include "support/screen_assert.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"

namespace lm {
namespace {

using test::FillDesk;
using test::SameScreen;

MenuLabelTable ProgramMenus() {
  // Default-initialised (the strings start empty): clang-tidy 14 crashes
  // evaluating the value-initialiser {} of this array of strings.
  MenuLabelTable t;
  t[0] = {"F1=Help", "Data", "Analysis", "Reports", "Settings", "Misc", "F10=Quit"};
  const std::vector<std::vector<std::string>> items = {
      {},
      {"Data Entry...", "Missing Data...", "Team Schedules...", "Turnovers...", "View Database...", "-",
       "Import Data..."},
      {"Picks..."},
      {"View...", "Print..."},
      {"Date Of Games...", "Vigorish...", "Home Field Advantage...", "Previous Games Used...",
       std::string("Last Year's Stats   ") + '\0', std::string("Delete Import File  ") + static_cast<char>(251),
       "Screen Colors...", "Current Settings"},
      {"Calculator", "Calendar", "DOS Access"},
      {},
  };
  for (size_t m = 0; m < items.size(); ++m)
    for (size_t i = 0; i < items[m].size(); ++i) t[i + 1][m] = items[m][i];
  return t;
}

std::string Rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string Pad(std::string s, size_t w) {
  s.resize(w, ' ');
  return s;
}

class MenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    con.idlePollsAtEnd = 1000;
    FillDesk(con);
    desk = con.cells;
    MouseReset(kit);
    colours.barAttr = 0x70;
    colours.boxAttr = 0x1B;
    colours.textAttr = 0x1E;
    colours.dimAttr = 0x17;
    colours.highlightAttr = 0x4F;
    colours.mouseFlag = true;
    for (auto& row : disabled) row.fill(false);
  }

  // One step of the bar as the test drives it, by action: 1 start it and
  // take one event, 2 resume it and take one, 3 take one, 5 close it, 0 run
  // it until Enter or Esc and take it down. After a step, action is 4 once
  // Enter or Esc was given (3 while still up), menu and item what is
  // highlighted, key the key the last event stood for.
  void Call() {
    switch (action) {
      case 0: {
        const MenuAnswer answer = RunMenu(kit, bar, labels, disabled, colours, menu, item);
        menu = answer.menu;
        item = answer.item;
        key = bar.LastKey();
        EXPECT_EQ(answer.chosen, key == keys::Enter);
        return;
      }
      case 5: bar.Close(); return;
      case 1: bar.Start(kit, labels, disabled, colours, menu, item); break;
      case 2: bar.Resume(); break;
      default: break;
    }
    bar.Draw();
    last = bar.Handle(ReadEvent(kit));
    menu = bar.Menu();
    item = bar.Item();
    key = bar.LastKey();
    action = last == MenuOutcome::Chosen || last == MenuOutcome::Cancelled ? 4 : 3;
  }

  // Calls the bar until it returns something other than 3 or the script is
  // used up (every call takes one input event).
  void Run() {
    do Call();
    while (action == 3 && !con.ScriptDone());
  }

  void Start(int m, int i) {
    menu = m;
    item = i;
    action = 1;
    Run();
  }

  // Exactly item `want` of the open box (left column, width, item count) is
  // painted as the highlight, from the blank after the left border to the
  // blank before the right one; the other enabled items' texts are in the
  // text colour.
  ::testing::AssertionResult Highlighted(int left, int w, int n, int want) {
    for (int i = 1; i <= n; ++i) {
      const std::string& label = labels[static_cast<size_t>(i)][static_cast<size_t>(menu)];
      if (label == "-" || disabled[static_cast<size_t>(i)][static_cast<size_t>(menu)]) continue;
      auto r = i == want ? test::AttrsAre(con, i + 2, left + 1, i + 2, left + w + 2, colours.highlightAttr)
                         : test::AttrsAre(con, i + 2, left + 2, i + 2, left + w + 1, colours.textAttr);
      if (!r) return r << " (item " << i << ", highlight wanted on " << want << ")";
    }
    return ::testing::AssertionSuccess();
  }

  ScriptedConsole con;
  Kit kit{con};
  MenuBar bar;
  MenuOutcome last = MenuOutcome::Nothing;
  MenuLabelTable labels = ProgramMenus();
  MenuFlagTable disabled{};
  ColourSet colours;
  std::array<Cell, kScreenCells> desk{};
  int menu = 0, item = 0, action = 1;
  Key key;
};

TEST_F(MenuBarTest, StartDrawsBarTitleHighlightBoxAndShadow) {
  Start(1, 1);
  EXPECT_EQ(action, 3);
  EXPECT_EQ(test::Row(con, 1), " F1=Help  Data  Analysis  Reports  Settings  Misc  F10=Quit");
  EXPECT_TRUE(test::AttrsAre(con, 1, 1, 1, 9, 0x70));
  EXPECT_TRUE(test::AttrsAre(con, 1, 10, 1, 15, 0x0F));  // bar background made bright, on black
  EXPECT_TRUE(test::AttrsAre(con, 1, 16, 1, 80, 0x70));

  // "Team Schedules..." is the longest item: 17 columns, box columns 10..30.
  const int w = 17;
  EXPECT_TEXT_AT(con, 2, 10,
                 {"╒" + Rep("═", w + 2) + "╕", "│ " + Pad("Data Entry...", w) + " │",
                  "│ " + Pad("Missing Data...", w) + " │", "│ " + Pad("Team Schedules...", w) + " │",
                  "│ " + Pad("Turnovers...", w) + " │", "│ " + Pad("View Database...", w) + " │",
                  "├" + Rep("─", w + 2) + "┤", "│ " + Pad("Import Data...", w) + " │", "└" + Rep("─", w + 2) + "┘"});
  EXPECT_TRUE(test::AttrsAre(con, 2, 10, 2, 30, 0x1B));
  EXPECT_TRUE(test::AttrsAre(con, 8, 10, 8, 30, 0x1B));
  EXPECT_TRUE(test::AttrsAre(con, 10, 10, 10, 30, 0x1B));
  EXPECT_TRUE(test::AttrsAre(con, 4, 10, 9, 10, 0x1B));
  EXPECT_TRUE(test::AttrsAre(con, 4, 30, 9, 30, 0x1B));
  EXPECT_TRUE(Highlighted(10, w, 7, 1));

  // Shadow: two columns right of the box from row 3, one row under it from
  // column 12; the characters under it stay.
  EXPECT_TRUE(test::AttrsAre(con, 3, 31, 11, 32, 8));
  EXPECT_TRUE(test::AttrsAre(con, 11, 12, 11, 30, 8));
  EXPECT_EQ(con.At(11, 20).ch, desk[10 * 80 + 19].ch);
  EXPECT_EQ(con.At(2, 31), desk[1 * 80 + 30]);
  EXPECT_EQ(con.At(11, 11), desk[10 * 80 + 10]);

  EXPECT_FALSE(con.cursorVisible);
  EXPECT_EQ(con.cursorRow, 3);
  EXPECT_EQ(con.cursorCol, 11);
}

TEST_F(MenuBarTest, DisabledItemIsDimmedAndSkipped) {
  disabled[7][4] = true;  // "Screen Colors..."
  Start(4, 8);
  const int w = 23;
  EXPECT_TRUE(test::AttrsAre(con, 9, 37, 9, 59, colours.dimAttr));
  EXPECT_TRUE(Highlighted(35, w, 8, 8));

  con.Press(Key::Extended(scan::Up));
  Run();
  EXPECT_EQ(item, 6);
  EXPECT_TRUE(Highlighted(35, w, 8, 6));
  EXPECT_TRUE(test::AttrsAre(con, 9, 37, 9, 59, colours.dimAttr));

  con.Press(Key::Extended(scan::End));
  Run();
  EXPECT_EQ(item, 8);
  EXPECT_TRUE(Highlighted(35, w, 8, 8));

  // Neither the keys nor the mouse can land on it.
  con.Click(9, 40);
  Run();
  EXPECT_EQ(action, 3);
  EXPECT_EQ(item, 8);
}

struct KeyCase {
  const char* name;
  int menu, item;
  std::vector<int> scans;
  int wantMenu, wantItem;
};

TEST_F(MenuBarTest, CursorKeysMoveAndWrap) {
  const std::vector<KeyCase> cases = {
      {"Down from the last Data item wraps to the first", 1, 7, {scan::Down}, 1, 1},
      {"Down from View Database skips the separator", 1, 5, {scan::Down}, 1, 7},
      {"Up from Import Data skips the separator", 1, 7, {scan::Up}, 1, 5},
      {"Up from the first item wraps to the last", 1, 1, {scan::Up}, 1, 7},
      {"Home and End", 1, 4, {scan::Home}, 1, 1},
      {"End", 1, 2, {scan::End}, 1, 7},
      {"a one-item menu stays", 2, 1, {scan::Down, scan::Up}, 2, 1},
      {"Right from Misc opens F10=Quit", 5, 2, {scan::Right}, 6, 0},
      {"Right from F10=Quit wraps to F1=Help", 6, 0, {scan::Right}, 0, 0},
      {"Left from F1=Help wraps to F10=Quit", 0, 0, {scan::Left}, 6, 0},
      {"Left and Right open a menu on its first item", 1, 4, {scan::Right, scan::Right, scan::Left}, 2, 1},
      {"keys without an action do nothing", 3, 2, {scan::PgDn, scan::F2, scan::Insert}, 3, 2},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    bar = MenuBar{};
    Start(c.menu, c.item);
    for (int s : c.scans) con.Press(Key::Extended(s));
    Run();
    EXPECT_EQ(action, 3);
    EXPECT_EQ(menu, c.wantMenu);
    EXPECT_EQ(item, c.wantItem);
    if (c.wantMenu == 1) {
      EXPECT_TRUE(Highlighted(10, 17, 7, c.wantItem));
    }
    action = 5;
    Call();
    EXPECT_TRUE(SameScreen(con, desk));
  }
}

TEST_F(MenuBarTest, RightFromMiscReachesQuitThenWrapsToHelp) {
  Start(5, 1);
  con.Press(Key::Extended(scan::Right));
  Run();
  EXPECT_EQ(menu, 6);
  EXPECT_EQ(item, 0);
  // The Misc box is gone and its title no longer highlighted.
  for (int r = 2; r <= 7; ++r)
    for (int c = 45; c <= 62; ++c) ASSERT_EQ(con.At(r, c), desk[static_cast<size_t>((r - 1) * 80 + c - 1)]);
  EXPECT_TRUE(test::AttrsAre(con, 1, 45, 1, 50, 0x70));
  EXPECT_TRUE(test::AttrsAre(con, 1, 51, 1, 60, 0x0F));

  con.Press(keys::Enter);
  Run();
  EXPECT_EQ(action, 4);
  EXPECT_EQ(menu, 6);
  EXPECT_EQ(item, 0);
  EXPECT_EQ(key, keys::Enter);

  action = 2;
  con.Press(Key::Extended(scan::Right));
  Run();
  EXPECT_EQ(action, 3);
  EXPECT_EQ(menu, 0);
  EXPECT_EQ(item, 0);
  EXPECT_TRUE(test::AttrsAre(con, 1, 1, 1, 9, 0x0F));
  EXPECT_TRUE(test::AttrsAre(con, 1, 51, 1, 60, 0x70));
}

TEST_F(MenuBarTest, EscReturnsActionFourWithTheHighlightedItem) {
  Start(3, 2);
  con.Press(keys::Esc);
  Run();
  EXPECT_EQ(action, 4);
  EXPECT_EQ(menu, 3);
  EXPECT_EQ(item, 2);
  EXPECT_EQ(key, keys::Esc);
}

TEST_F(MenuBarTest, TypedLetterSearchesFromTheNextItemAndWraps) {
  Start(1, 1);
  const std::vector<std::pair<char, int>> steps = {{'t', 3}, {'t', 4}, {'T', 3}, {'x', 3}, {'d', 1}, {'-', 1}};
  for (const auto& [letter, want] : steps) {
    SCOPED_TRACE(std::string("typed ") + letter);
    con.Type(std::string(1, letter));
    Run();
    EXPECT_EQ(action, 3);
    EXPECT_EQ(item, want);
    EXPECT_EQ(key, Key::Char(letter));
    EXPECT_TRUE(Highlighted(10, 17, 7, want));
  }
}

TEST_F(MenuBarTest, AltLetterOpensTitlesChoosesItemsAndConfirmsOnRelease) {
  Start(1, 1);
  con.Alt('s');
  Run();
  EXPECT_EQ(menu, 4);
  EXPECT_EQ(item, 1);
  EXPECT_EQ(key, Key());
  EXPECT_TRUE(test::AttrsAre(con, 1, 35, 1, 44, 0x0F));

  // Alt+S again leaves Settings as it is; releasing Alt chooses nothing.
  con.Press(Key::Extended(scan::Down)).Alt('s').Wait(1);
  Run();
  EXPECT_EQ(action, 3);
  EXPECT_EQ(menu, 4);
  EXPECT_EQ(item, 2);

  // A letter typed without Alt only moves the highlight.
  con.Type("h").Wait(1);
  Run();
  EXPECT_EQ(action, 3);
  EXPECT_EQ(item, 3);

  // Alt+V with Data open: no title starts with V, its item does; Alt's
  // release then confirms it.
  con.Press(Key::Extended(scan::Left)).Press(Key::Extended(scan::Left)).Press(Key::Extended(scan::Left)).Alt('v');
  Run();
  EXPECT_EQ(action, 3);
  EXPECT_EQ(menu, 1);
  EXPECT_EQ(item, 5);
  EXPECT_TRUE(Highlighted(10, 17, 7, 5));
  con.Wait(1);
  Run();
  EXPECT_EQ(action, 4);
  EXPECT_EQ(menu, 1);
  EXPECT_EQ(item, 5);
  EXPECT_EQ(key, keys::Enter);

  // Alt+Q: no such title or item.
  action = 2;
  con.Alt('q').Wait(2);
  Run();
  EXPECT_EQ(action, 3);
  EXPECT_EQ(menu, 1);
  EXPECT_EQ(item, 5);
}

struct BoxCase {
  const char* name;
  int menu;
  int longest;       // length of the longest item; 0 keeps the program's items
  int left, border;  // expected first and last column of the box
  bool rightShadow;
};

TEST_F(MenuBarTest, BoxPlacementAndRightEdge) {
  const std::vector<BoxCase> cases = {
      {"Settings, 23 columns", 4, 0, 35, 61, true},
      {"Misc widened to 30 columns, shadow on 79-80", 5, 30, 45, 78, true},
      {"Misc widened to 31 columns: border on 79, no room for a shadow", 5, 31, 45, 79, false},
      {"a right-hand menu shifted so its border is on column 80", 6, 30, 47, 80, false},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    labels = ProgramMenus();
    if (c.longest > 0) labels[1][static_cast<size_t>(c.menu)] = std::string(static_cast<size_t>(c.longest), 'L');
    int n = 0;
    while (n < 8 && !labels[static_cast<size_t>(n + 1)][static_cast<size_t>(c.menu)].empty()) ++n;
    bar = MenuBar{};
    Start(c.menu, 0);
    EXPECT_EQ(item, 1);
    EXPECT_EQ(test::Row(con, 1), " F1=Help  Data  Analysis  Reports  Settings  Misc  F10=Quit");
    EXPECT_EQ(con.At(2, c.left).ch, 213);
    EXPECT_EQ(con.At(2, c.border).ch, 184);
    EXPECT_EQ(con.At(n + 3, c.left).ch, 192);
    EXPECT_EQ(con.At(n + 3, c.border).ch, 217);
    EXPECT_TRUE(test::AttrsAre(con, n + 4, c.left + 2, n + 4, c.border, 8));
    if (c.border < 80) {
      EXPECT_EQ(con.At(3, c.border + 1).attr == 8, c.rightShadow);
    }
    if (c.rightShadow) {
      EXPECT_TRUE(test::AttrsAre(con, 3, c.border + 1, n + 4, c.border + 2, 8));
    }
    // Nothing spills into the first columns of the rows below.
    for (int r = 2; r <= n + 5; ++r)
      for (int col = 1; col <= 2; ++col) EXPECT_EQ(con.At(r, col), desk[static_cast<size_t>((r - 1) * 80 + col - 1)]);
    action = 5;
    Call();
    EXPECT_TRUE(SameScreen(con, desk));
  }
}

struct MouseCase {
  const char* name;
  int menu, item;
  std::vector<ScriptEvent> events;
  int wantAction, wantMenu, wantItem;
  char wantKey;  // 0: no key
  bool mouseOn = true;
};

ScriptEvent M(int row, int col, int buttons) {
  ScriptEvent e;
  e.kind = ScriptEvent::Kind::Mouse;
  e.row = row;
  e.col = col;
  e.buttons = buttons;
  return e;
}

TEST_F(MenuBarTest, MousePressDragAndRelease) {
  const std::vector<MouseCase> cases = {
      {"click right of the titles with Data open highlights its first item",
       1,
       3,
       {M(1, 70, 1), M(1, 70, 0)},
       3,
       1,
       1,
       0},
      {"the same click with F10=Quit current chooses it", 6, 0, {M(1, 70, 1), M(1, 70, 0)}, 4, 6, 0, kEnter},
      {"a click on the separator does nothing", 1, 1, {M(8, 15, 1), M(8, 15, 0)}, 3, 1, 1, 0},
      {"a click on an item chooses it", 1, 1, {M(5, 15, 1), M(5, 15, 0)}, 4, 1, 3, kEnter},
      {"a click on a title with items opens it on its first item", 1, 4, {M(1, 27, 1), M(1, 27, 0)}, 3, 3, 1, 0},
      {"a click on F1=Help chooses it", 1, 1, {M(1, 5, 1), M(1, 5, 0)}, 4, 0, 0, kEnter},
      {"press on a title, drag down its items, release on one",
       1,
       1,
       {M(1, 38, 1), M(3, 40, 1), M(4, 40, 1), M(5, 40, 1), M(5, 40, 0)},
       4,
       4,
       3,
       kEnter},
      {"dragging over the separator keeps the item before it", 1, 5, {M(7, 15, 1), M(8, 15, 1)}, 3, 1, 5, 0},
      {"release away from the bar and the box cancels", 1, 1, {M(20, 5, 1), M(20, 5, 0)}, 4, 1, 0, kEsc},
      {"the right button cancels", 1, 2, {M(20, 5, 2), M(20, 5, 0)}, 4, 1, 2, kEsc},
      {"with the mouse flag off clicks are not looked at", 1, 1, {M(5, 15, 1), M(5, 15, 0)}, 3, 1, 1, 0, false},
  };
  for (const MouseCase& c : cases) {
    SCOPED_TRACE(c.name);
    bar = MenuBar{};
    colours.mouseFlag = c.mouseOn;
    Start(c.menu, c.item);
    for (const ScriptEvent& e : c.events) con.MouseEvent(e.row, e.col, e.buttons);
    Run();
    EXPECT_TRUE(con.ScriptDone());
    EXPECT_EQ(action, c.wantAction);
    EXPECT_EQ(menu, c.wantMenu);
    EXPECT_EQ(item, c.wantItem);
    EXPECT_EQ(key, c.wantKey ? Key::Char(c.wantKey) : Key());
    if (c.wantAction == 3 && c.wantMenu == 1) {
      EXPECT_TRUE(Highlighted(10, 17, 7, c.wantItem));
    }
    action = 5;
    Call();
    EXPECT_TRUE(SameScreen(con, desk));
    con.MouseEvent(1, 1, 0);  // pointer back home, no button, for the next case
    ReadEvent(kit);
  }
}

TEST_F(MenuBarTest, ResumeRedrawsWithoutSavingAgainAndCloseRestoresEverything) {
  Start(1, 1);
  con.Press(Key::Extended(scan::Down)).Press(keys::Enter);
  Run();
  ASSERT_EQ(action, 4);
  ASSERT_EQ(item, 2);

  // A command works over the box and puts back what it covered (here it
  // leaves its own blank area, which the box is then drawn over).
  ClearRect(kit, 2, 1, 24, 80, 0x07);
  action = 2;
  Run();
  EXPECT_EQ(action, 3);
  EXPECT_EQ(con.At(2, 10).ch, 213);
  EXPECT_TRUE(Highlighted(10, 17, 7, 2));
  EXPECT_TRUE(test::AttrsAre(con, 1, 10, 1, 15, 0x0F));

  // Moving to another menu puts back the area under the Data box as it was
  // when Data was opened.
  con.Press(Key::Extended(scan::Right));
  Run();
  EXPECT_EQ(menu, 2);
  EXPECT_EQ(con.At(3, 30).ch, desk[2 * 80 + 29].ch);

  // Closing puts back row 1 and the area under the box as they were before
  // the bar; the rest stays as the command left it.
  action = 5;
  Call();
  for (int r = 1; r <= 11; ++r)
    for (int c = r == 1 ? 1 : 10; c <= (r == 1 ? 80 : 32); ++c)
      ASSERT_EQ(con.At(r, c), desk[static_cast<size_t>((r - 1) * 80 + c - 1)]) << "row " << r << " col " << c;
  EXPECT_EQ(con.At(12, 20), (Cell{' ', 0x07}));
  EXPECT_EQ(con.At(5, 33), (Cell{' ', 0x07}));
}

TEST_F(MenuBarTest, CloseAfterMovingAboutLeavesTheScreenAsItWas) {
  Start(1, 1);
  con.Press(Key::Extended(scan::Right)).Press(Key::Extended(scan::Right)).Press(Key::Extended(scan::Right));
  con.Press(Key::Extended(scan::Down)).MouseEvent(1, 12, 1).MouseEvent(1, 12, 0);
  Run();
  EXPECT_EQ(menu, 1);
  action = 5;
  Call();
  EXPECT_TRUE(SameScreen(con, desk));
}

TEST_F(MenuBarTest, ModalCallPollsUntilEnterAndRemovesTheBar) {
  con.Press(Key::Extended(scan::Down)).Wait(3).Press(Key::Extended(scan::Down)).Press(keys::Enter);
  menu = 1;
  item = 1;
  action = 0;
  Call();
  EXPECT_EQ(action, 0);
  EXPECT_EQ(item, 3);
  EXPECT_EQ(key, keys::Enter);
  EXPECT_TRUE(con.ScriptDone());
  EXPECT_TRUE(SameScreen(con, desk));
}

TEST_F(MenuBarTest, HandleSaysWhatEachEventDidAndFinishesOnEnterOrEsc) {
  struct Step {
    const char* name;
    Event event;
    MenuOutcome want;
    int menu, item;
  };
  const Step steps[] = {
      {"nothing came", Event(), MenuOutcome::Nothing, 1, 1},
      {"Down moves", Event(Key::Extended(scan::Down)), MenuOutcome::Moved, 1, 2},
      {"a key with no use", Event(Key::Extended(scan::F2)), MenuOutcome::Nothing, 1, 2},
      {"a letter with no item", Event(Key::Char('x')), MenuOutcome::Nothing, 1, 2},
      {"Right opens the next menu", Event(Key::Extended(scan::Right)), MenuOutcome::Moved, 2, 1},
      {"Enter chooses", Event(keys::Enter), MenuOutcome::Chosen, 2, 1},
  };
  bar.Start(kit, labels, disabled, colours, 1, 1);
  for (const Step& s : steps) {
    EXPECT_FALSE(bar.Finished()) << s.name;
    bar.Draw();
    EXPECT_EQ(bar.Handle(s.event), s.want) << s.name;
    EXPECT_EQ(bar.Menu(), s.menu) << s.name;
    EXPECT_EQ(bar.Item(), s.item) << s.name;
  }
  EXPECT_TRUE(bar.Finished());
  bar.Resume();
  EXPECT_FALSE(bar.Finished());
  EXPECT_EQ(bar.Handle(Event(keys::Esc)), MenuOutcome::Cancelled);
  EXPECT_TRUE(bar.Finished());
  EXPECT_TRUE(bar.Active());
  bar.Close();
  EXPECT_FALSE(bar.Active());
  EXPECT_TRUE(SameScreen(con, desk));
}

TEST_F(MenuBarTest, DrawHidesTheCursorAHotKeyLeftShownAndKeepsTheHighlight) {
  bar.Start(kit, labels, disabled, colours, 1, 3);
  ASSERT_FALSE(con.cursorVisible);
  // A hot key's window (help, the exit question) came and went between two
  // events, showing the cursor and moving it.
  SetCursorVisible(kit, true);
  LocateCursor(kit, 20, 60);
  const auto shown = con.cells;
  bar.Draw();
  EXPECT_FALSE(con.cursorVisible);
  EXPECT_TRUE(SameScreen(con, shown));  // nothing changed since the last event: nothing drawn
  menu = bar.Menu();
  EXPECT_TRUE(Highlighted(10, 17, 7, 3));
}

TEST_F(MenuBarTest, RunMenuAnswersWhatWasChosenOrThatNothingWas) {
  con.Press(Key::Extended(scan::Down)).Press(keys::Enter);
  MenuAnswer answer = RunMenu(kit, bar, labels, disabled, colours, 4, 1);
  EXPECT_TRUE(answer.chosen);
  EXPECT_EQ(answer.menu, 4);
  EXPECT_EQ(answer.item, 2);
  EXPECT_FALSE(bar.Active());
  EXPECT_TRUE(SameScreen(con, desk));
  con.Press(Key::Extended(scan::Left)).Press(keys::Esc);
  answer = RunMenu(kit, bar, labels, disabled, colours, 4, 1);
  EXPECT_FALSE(answer.chosen);
  EXPECT_EQ(answer.menu, 3);
  EXPECT_TRUE(SameScreen(con, desk));
}

TEST(DrawMenuBar, TitlesFromColumnTwoCutAtTheEdgeCursorKept) {
  ScriptedConsole con;
  Kit kit{con};
  MenuLabelTable labels;  // the strings start empty
  labels[0] = {"One", "Two", std::string(30, 'x'), std::string(33, 'y'), "Gone", "Past", ""};
  LocateCursor(kit, 7, 9);
  DrawMenuBar(kit, labels, 0x2F);
  EXPECT_EQ(con.RowText(1), " One  Two  " + std::string(30, 'x') + "  " + std::string(33, 'y') + "  Go");
  EXPECT_EQ(con.RowText(2), std::string(80, ' '));
  EXPECT_TRUE(test::AttrsAre(con, 1, 1, 1, 80, 0x2F));
  EXPECT_EQ(con.cursorRow, 7);
  EXPECT_EQ(con.cursorCol, 9);
}

}  // namespace
}  // namespace lm
