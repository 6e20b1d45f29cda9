// The vertical pick list on the scripted console, with the 30 team names of
// the real 1996 season (read from the shared data folder at run time) and a
// few small lists.
#include "ui/pick_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/scripted_console.h"
#include "support/mini_terminal.h"
#include "support/screen_assert.h"
#include "ui/keyboard_mouse.h"
#include "ui/screen.h"

namespace lm {
namespace {

using test::FillDesk;
using test::SameScreen;

constexpr int kWidth = 13;

// Thirty team names 1..30 as the program stores them: 13 characters,
// blank-padded, in alphabetical order.
std::vector<std::string> TeamNames() {
  const char* const names[] = {"Arizona",       "Atlanta",    "Baltimore",    "Buffalo",      "Carolina",
                               "Chicago",       "Cincinnati", "Dallas",       "Denver",       "Detroit",
                               "Green Bay",     "Houston",    "Indianapolis", "Jacksonville", "Kansas City",
                               "Miami",         "Minnesota",  "N.Y. Giants",  "N.Y. Jets",    "New England",
                               "New Orleans",   "Oakland",    "Philadelphia", "Pittsburgh",   "San Diego",
                               "San Francisco", "Seattle",    "St. Louis",    "Tampa Bay",    "Washington"};
  std::vector<std::string> out(1);
  for (const char* n : names) {
    std::string name = n;
    name.resize(kWidth, ' ');
    out.push_back(name);
  }
  return out;
}

std::string Rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

ScriptEvent M(int row, int col, int buttons) {
  ScriptEvent e;
  e.kind = ScriptEvent::Kind::Mouse;
  e.row = row;
  e.col = col;
  e.buttons = buttons;
  return e;
}

ScriptEvent W(int ticks) {
  ScriptEvent e;
  e.kind = ScriptEvent::Kind::Wait;
  e.ticks = ticks;
  return e;
}

class PickListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    teams = TeamNames();
    items = teams;
    con.idlePollsAtEnd = 1000;
    FillDesk(con);
    desk = con.cells;
    MouseReset(kit);
    colours.boxAttr = 0x1B;
    colours.textAttr = 0x1E;
    colours.highlightAttr = 0x4F;
  }

  // One step of the list as the test drives it, by action: 1 open it at
  // the cursor and take one event, 2 rewrite it and take one, 3 take one,
  // 5 close it, 0 run it until Enter or Esc and close it. After a step,
  // action is 4 once Enter or Esc was given (3 while still open), key the
  // key the last event stood for, choice the highlighted entry.
  void Call() {
    switch (action) {
      case 0: {
        list.Open(kit, items, {width, lowest, choice}, colours);
        lowest = list.LowestRow();
        RunPickList(kit, list);
        key = list.LastKey();
        choice = list.Highlighted();
        list.Close();
        return;
      }
      case 5: list.Close(); return;
      case 1:
        list.Open(kit, items, {width, lowest, choice}, colours);
        lowest = list.LowestRow();
        break;
      case 2: list.Resume(choice); break;
      default: break;
    }
    last = list.Handle(ReadEvent(kit));
    key = list.LastKey();
    choice = list.Highlighted();
    action = last == ListOutcome::Chosen || last == ListOutcome::Cancelled ? 4 : 3;
  }

  void Run() {
    do Call();
    while (action == 3 && !con.ScriptDone());
  }

  // Opens the list with its frame's top-left corner at (row, col).
  void Open(int row, int col, int start) {
    LocateCursor(kit, row, col);
    choice = start;
    action = 1;
    Run();
  }

  void Feed(const std::vector<ScriptEvent>& events) {
    for (const ScriptEvent& e : events) {
      if (e.kind == ScriptEvent::Kind::Wait)
        con.Wait(e.ticks);
      else
        con.MouseEvent(e.row, e.col, e.buttons);
    }
  }

  // For the team list at (3, 20): entries on rows 4..bottom, text columns
  // 22..35, scroll bar on column 36.
  ::testing::AssertionResult Shows(int firstEntry, int highlightRow, int bottom = 20) {
    for (int r = 4; r <= bottom; ++r) {
      const std::string want = teams[static_cast<size_t>(firstEntry + r - 4)];
      if (con.Text(r, 22, kWidth) != want)
        return ::testing::AssertionFailure()
               << "row " << r << " shows [" << con.Text(r, 22, kWidth) << "], want [" << want << "]\n"
               << con.ScreenText();
      auto a = r == highlightRow ? test::AttrsAre(con, r, 21, r, 35, colours.highlightAttr)
                                 : test::AttrsAre(con, r, 22, r, 35, colours.textAttr);
      if (!a) return a << " (highlight wanted on row " << highlightRow << ")";
    }
    if (con.cursorRow != highlightRow || con.cursorCol != 22)
      return ::testing::AssertionFailure() << "cursor at " << con.cursorRow << "," << con.cursorCol;
    return ::testing::AssertionSuccess();
  }

  int MarkerRow() const {
    int found = 0;
    for (int r = 5; r <= 19; ++r) {
      if (con.At(r, 36).ch == 8) {
        if (found != 0 || con.AttrAt(r, 36) != colours.boxAttr) return -1;
        found = r;
      } else if (con.At(r, 36).ch != 178 || con.AttrAt(r, 36) != 0x31) {
        return -1;
      }
    }
    return found;
  }

  ScriptedConsole con;
  Kit kit{con};
  PickList list;
  ListOutcome last = ListOutcome::Nothing;
  std::vector<std::string> teams, items;
  ColourSet colours;
  std::array<Cell, kScreenCells> desk{};
  int choice = 1, width = kWidth, lowest = 21, action = 1;
  Key key;
};

struct StartCase {
  int start;
  int wantChoice, firstShown, highlightRow, markerRow;
};

TEST_F(PickListTest, ThirtyTeamsScrollUnderTheFrameWithAScrollBar) {
  const std::vector<StartCase> cases = {
      {1, 1, 1, 4, 5},     {30, 30, 14, 20, 19}, {17, 17, 1, 20, 13},
      {18, 18, 2, 20, 13}, {0, 1, 1, 4, 5},      {31, 1, 1, 4, 5},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE("start on " + std::to_string(c.start));
    Open(3, 20, c.start);
    EXPECT_EQ(action, 3);
    EXPECT_EQ(choice, c.wantChoice);
    EXPECT_TEXT_AT(con, 3, 20, {"╔" + Rep("═", kWidth + 2) + "╗"});
    EXPECT_TEXT_AT(con, 21, 20, {"╚" + Rep("═", kWidth + 2) + "╝"});
    EXPECT_TRUE(test::AttrsAre(con, 3, 20, 3, 36, colours.boxAttr));
    EXPECT_TRUE(test::AttrsAre(con, 21, 20, 21, 36, colours.boxAttr));
    for (int r = 4; r <= 20; ++r) ASSERT_EQ(con.At(r, 20), (Cell{186, 0x1B}));
    EXPECT_TRUE(Shows(c.firstShown, c.highlightRow));
    // The scroll bar: arrows at both ends and the track between them in the
    // frame's colours swapped, the marker in the frame colour.
    EXPECT_EQ(con.At(4, 36), (Cell{24, 0x31}));
    EXPECT_EQ(con.At(20, 36), (Cell{25, 0x31}));
    EXPECT_EQ(MarkerRow(), c.markerRow);
    // Shadow two columns right from row 4 and one row under from column 22.
    EXPECT_TRUE(test::AttrsAre(con, 4, 37, 21, 38, 8));
    EXPECT_TRUE(test::AttrsAre(con, 22, 22, 22, 38, 8));
    EXPECT_EQ(con.At(22, 30).ch, desk[21 * 80 + 29].ch);
    EXPECT_EQ(con.At(3, 37), desk[2 * 80 + 36]);
    EXPECT_EQ(con.At(22, 21), desk[21 * 80 + 20]);
    EXPECT_FALSE(con.cursorVisible);

    action = 5;
    Call();
    EXPECT_TRUE(SameScreen(con, desk));
    EXPECT_FALSE(list.IsOpen());
  }
}

TEST_F(PickListTest, LowestRowIsSettledAndWrittenBack) {
  const std::vector<std::array<int, 3>> cases = {{0, 24, 24}, {40, 24, 24}, {21, 21, 21}, {24, 24, 24}};
  for (const auto& [in, out, bottomBorder] : cases) {
    SCOPED_TRACE("lowest row " + std::to_string(in));
    lowest = in;
    Open(3, 20, 1);
    EXPECT_EQ(lowest, out);
    EXPECT_EQ(con.At(bottomBorder, 20).ch, 200);
    EXPECT_EQ(con.At(bottomBorder - 1, 36).ch, 25);
    EXPECT_TRUE(Shows(1, 4, bottomBorder - 1));
    action = 5;
    Call();
    EXPECT_TRUE(SameScreen(con, desk));
  }
}

TEST_F(PickListTest, ShortListDoesNotScrollAndWraps) {
  items = {"", "Buffalo", "Miami", "New England", "N.Y. Jets", "Indianapolis"};
  width = 12;
  Open(5, 10, 1);
  // right border on column 10 + 12 + 3 = 25; entries on rows 6..10
  auto row = [](std::string text) {
    text.resize(13, ' ');  // item width + 1
    return "║ " + text + "║";
  };
  EXPECT_TEXT_AT(con, 5, 10,
                 {"╔" + Rep("═", 14) + "╗", row("Buffalo"), row("Miami"), row("New England"), row("N.Y. Jets"),
                  row("Indianapolis"), "╚" + Rep("═", 14) + "╝"});
  EXPECT_TRUE(test::AttrsAre(con, 6, 25, 10, 25, colours.boxAttr));
  EXPECT_TRUE(test::AttrsAre(con, 6, 26, 11, 27, 8));
  EXPECT_TRUE(test::AttrsAre(con, 12, 12, 12, 27, 8));

  const std::vector<std::pair<int, int>> steps = {{scan::Up, 5},   {scan::Down, 1}, {scan::Down, 2}, {scan::End, 5},
                                                  {scan::Down, 1}, {scan::PgDn, 1}, {scan::Home, 1}};
  for (const auto& [code, want] : steps) {
    con.Press(Key::Extended(code));
    Run();
    EXPECT_EQ(choice, want);
    EXPECT_TRUE(test::AttrsAre(con, 5 + want, 11, 5 + want, 24, colours.highlightAttr));
  }
  for (int e = 1; e <= 5; ++e)
    if (e != choice) {
      EXPECT_TRUE(test::AttrsAre(con, 5 + e, 12, 5 + e, 24, colours.textAttr));
    }
  action = 5;
  Call();
  EXPECT_TRUE(SameScreen(con, desk));
}

struct KeyStep {
  Key key;
  int wantChoice, firstShown, highlightRow;
};

TEST_F(PickListTest, KeysMoveScrollAndPageWithoutWrapping) {
  Open(3, 20, 1);
  const std::vector<KeyStep> steps = {
      {Key::Extended(scan::Up), 1, 1, 4},      // the top of a scrolling list does not wrap
      {Key::Extended(scan::PgDn), 14, 14, 4},  // entries 14-30, highlight on the same row
      {Key::Extended(scan::PgDn), 14, 14, 4}, {Key::Extended(scan::Home), 1, 1, 4},
      {Key::Extended(scan::End), 30, 14, 20}, {Key::Extended(scan::Down), 30, 14, 20},  // nor does the bottom
      {Key::Extended(scan::PgUp), 17, 1, 20}, {Key::Extended(scan::Down), 18, 2, 20},   // scrolls by one at the bottom
      {Key::Extended(scan::Up), 17, 2, 19},   {Key::Extended(scan::PgUp), 16, 1, 19},
      {Key::Extended(scan::F3), 16, 1, 19},   {Key::Char(' '), 16, 1, 19},
  };
  for (const KeyStep& s : steps) {
    SCOPED_TRACE(KeyName(s.key) + " to " + std::to_string(s.wantChoice));
    con.Press(s.key);
    Run();
    EXPECT_EQ(action, 3);
    EXPECT_EQ(key, s.key);
    EXPECT_EQ(choice, s.wantChoice);
    EXPECT_TRUE(Shows(s.firstShown, s.highlightRow));
    EXPECT_EQ(MarkerRow(), 4 + 1 + 14 * s.wantChoice / 29);
  }
  action = 5;
  Call();
  EXPECT_TRUE(SameScreen(con, desk));
}

TEST_F(PickListTest, LetterSearchMovesThroughMatchesAndWraps) {
  Open(3, 20, 1);
  // San Diego 25, San Francisco 26, Seattle 27, St. Louis 28.
  const std::vector<KeyStep> steps = {
      {Key::Char('s'), 25, 9, 20},  // below the window: it becomes the last visible row
      {Key::Char('s'), 26, 10, 20}, {Key::Char('S'), 27, 11, 20},
      {Key::Char('s'), 28, 12, 20}, {Key::Char('s'), 25, 12, 17},  // wraps around, already visible
      {Key::Char('q'), 25, 12, 17},                                // no entry: nothing moves
      {Key::Char('a'), 1, 1, 4},                                   // above the window: it becomes the first visible row
      {Key::Char('a'), 2, 1, 5},
  };
  for (const KeyStep& s : steps) {
    SCOPED_TRACE("typed " + KeyName(s.key));
    con.Press(s.key);
    Run();
    EXPECT_EQ(choice, s.wantChoice);
    EXPECT_TRUE(Shows(s.firstShown, s.highlightRow));
  }
}

TEST_F(PickListTest, EnterAndEscReturnActionFourAndShowTheCursor) {
  for (char k : {kEnter, kEsc}) {
    Open(3, 20, 4);
    con.Press(Key::Extended(scan::Down)).Press(Key::Char(k));
    Run();
    EXPECT_EQ(action, 4);
    EXPECT_EQ(key, Key::Char(k));
    EXPECT_EQ(choice, 5);
    EXPECT_TRUE(con.cursorVisible);
    EXPECT_TRUE(Shows(1, 8));  // still on screen until closed
    action = 5;
    Call();
    EXPECT_TRUE(SameScreen(con, desk));
  }
}

struct MouseCase {
  const char* name;
  int start;
  std::vector<ScriptEvent> events;
  int wantAction, wantChoice, firstShown;
  Key wantKey;
};

TEST_F(PickListTest, MouseClicksDragsAndTheScrollBar) {
  const Key none;
  const Key enter = keys::Enter, esc = keys::Esc;
  const std::vector<MouseCase> cases = {
      {"a click highlights an entry", 1, {M(8, 25, 1), M(8, 25, 0)}, 3, 5, 1, none},
      {"a double click chooses it", 1, {M(8, 25, 1), M(8, 25, 0), W(3), M(8, 25, 1), M(8, 25, 0)}, 4, 5, 1, enter},
      {"two clicks 12 ticks apart only highlight",
       1,
       {M(8, 25, 1), M(8, 25, 0), W(12), M(8, 25, 1), M(8, 25, 0)},
       3,
       5,
       1,
       none},
      {"dragging moves the highlight", 2, {M(5, 25, 1), M(7, 30, 1), M(12, 30, 1)}, 3, 9, 1, none},
      {"the right button anywhere cancels", 3, {M(23, 70, 2)}, 4, 3, 1, esc},
      {"a press outside the list is dropped", 3, {M(23, 70, 1), M(8, 25, 1), M(8, 25, 0)}, 3, 3, 1, none},
      {"a press on the track below the marker pages down",
       1,
       {M(15, 36, 1), M(15, 36, 0)},
       3,
       14,
       14,
       Key::Extended(scan::PgDn)},
      {"a press on the track above the marker pages up",
       30,
       {M(6, 36, 1), M(6, 36, 0)},
       3,
       17,
       1,
       Key::Extended(scan::PgUp)},
      {"dragging the marker to the bottom reaches the last entry",
       1,
       {M(5, 36, 1), M(12, 36, 1), M(19, 36, 1), M(19, 36, 0)},
       3,
       30,
       14,
       none},
      {"dragging the marker part way", 1, {M(5, 36, 1), M(12, 36, 1), M(12, 36, 0)}, 3, 15, 14, none},
      // Entry 10 puts the marker on row 9; grabbing it there takes the
      // list to the marker's place at once: entry 9 at the top.
      {"a press on the marker moves to the marker's place", 10, {M(9, 36, 1), M(9, 36, 0)}, 3, 9, 9, none},
      {"holding the down arrow: a step at once, then after a pause, then every 2 ticks",
       1,
       {M(20, 36, 1), W(5)},
       3,
       17,
       1,
       none},
      {"... six ticks on", 1, {M(20, 36, 1), W(6)}, 3, 18, 2, Key::Extended(scan::Down)},
      {"... ten ticks on", 1, {M(20, 36, 1), W(10), M(20, 36, 0)}, 3, 20, 4, none},
      {"holding the up arrow jumps to the top row first", 30, {M(4, 36, 1)}, 3, 14, 14, Key::Extended(scan::Up)},
      {"holding the top border scrolls without the jump", 20, {M(3, 25, 1), W(6)}, 3, 18, 4, Key::Extended(scan::Up)},
  };
  for (const MouseCase& c : cases) {
    SCOPED_TRACE(c.name);
    list = PickList{};
    Open(3, 20, c.start);
    Feed(c.events);
    Run();
    EXPECT_TRUE(con.ScriptDone());
    EXPECT_EQ(action, c.wantAction);
    EXPECT_EQ(choice, c.wantChoice);
    EXPECT_EQ(key, c.wantKey);
    EXPECT_TRUE(Shows(c.firstShown, 4 + c.wantChoice - c.firstShown));
    EXPECT_EQ(MarkerRow(), 4 + 1 + 14 * c.wantChoice / 29);
    action = 5;
    Call();
    EXPECT_TRUE(SameScreen(con, desk));
    con.MouseEvent(1, 1, 0);  // pointer home, buttons up, for the next case
    ReadEvent(kit);
  }
}

TEST_F(PickListTest, ClosingFreesAPointerStillHeldInsideTheList) {
  // Enter typed while the left button is held on an entry, or on the
  // marker: once the list is gone the pointer reaches the whole screen.
  for (int col : {25, 36}) {
    SCOPED_TRACE("button held on column " + std::to_string(col));
    list = PickList{};
    Open(3, 20, 1);
    con.MouseEvent(5, col, kMouseLeft).Press(keys::Enter);
    Run();
    ASSERT_EQ(action, 4);
    action = 5;
    Call();
    EXPECT_TRUE(SameScreen(con, desk));
    con.MouseEvent(1, 70, 0);
    ReadEvent(kit);
    EXPECT_EQ(MousePointer(kit).row, 1);
    EXPECT_EQ(MousePointer(kit).col, 70);
  }
}

TEST_F(PickListTest, SeparatorsAreDrawnAsLinesAndSkipped) {
  items = {"", "Alpha", "-", "Beta", "-", "Gamma"};
  width = 8;
  Open(5, 10, 1);
  EXPECT_EQ(items[2], "-");  // the caller's table is left as it is
  EXPECT_EQ(items[4], "-");
  EXPECT_TEXT_AT(con, 7, 10, {"║ " + Rep("─", 8) + " ║"});

  const std::vector<std::pair<int, int>> steps = {{scan::Down, 3}, {scan::Down, 5}, {scan::Up, 3}, {scan::Up, 1}};
  for (const auto& [code, want] : steps) {
    con.Press(Key::Extended(code));
    Run();
    EXPECT_EQ(choice, want);
  }
  // A click on a line leaves the highlight where it is.
  con.Click(7, 14);
  Run();
  EXPECT_EQ(action, 3);
  EXPECT_EQ(choice, 1);
  EXPECT_TRUE(test::AttrsAre(con, 6, 11, 6, 20, colours.highlightAttr));
  EXPECT_TRUE(test::AttrsAre(con, 7, 12, 7, 19, colours.textAttr));
}

TEST_F(PickListTest, ASeparatorScrolledIntoViewIsALine) {
  items.assign(31, "");
  for (int e = 1; e <= 30; ++e) items[static_cast<size_t>(e)] = "Entry " + std::to_string(e);
  items[29] = "-";
  width = 8;
  lowest = 12;  // rows 6..11: the list scrolls
  Open(5, 10, 1);
  con.Press(Key::Extended(scan::End));
  Run();
  EXPECT_EQ(choice, 30);
  EXPECT_TEXT_AT(con, 10, 10, {"║ " + Rep("─", 8) + " "});  // entry 29, the row above the last
  EXPECT_EQ(items[29], "-");
  con.Press(Key::Extended(scan::Up));
  Run();
  EXPECT_EQ(choice, 28);  // the line is passed over
}

TEST_F(PickListTest, EveryKeyGoesThroughTheHotKeyCheckFirst) {
  std::vector<Key> seen;
  kit.checkHotKeys = [&](Key& k) {
    seen.push_back(k);
    if (k == Key::Extended(scan::F1) || k == keys::Esc) k.clear();  // served
  };
  Open(3, 20, 1);
  con.Press(Key::Extended(scan::F1)).Press(keys::Esc).Press(Key::Extended(scan::Down));
  Run();
  EXPECT_EQ(action, 3);
  EXPECT_EQ(choice, 2);
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[seen.size() - 3], Key::Extended(scan::F1));
  EXPECT_EQ(seen[seen.size() - 2], keys::Esc);
  EXPECT_EQ(seen.back(), Key::Extended(scan::Down));
}

TEST_F(PickListTest, ResumeRewritesTheVisibleEntries) {
  Open(3, 20, 3);
  con.Press(Key::Extended(scan::Down));
  Run();
  items[4] = "Changed";
  teams[4] = "Changed      ";
  action = 2;
  Run();
  EXPECT_EQ(action, 3);
  EXPECT_TRUE(Shows(1, 7));
  action = 5;
  Call();
  EXPECT_TRUE(SameScreen(con, desk));
}

TEST_F(PickListTest, OneEntryPlacedOnTheLowestRowStillAnswers) {
  // No room for any entry row: the list counts as scrolling with a single
  // entry, which must not divide by zero when it places the marker.
  items = {"", "Only"};
  width = 6;
  lowest = 21;
  Open(21, 10, 1);
  con.Press(Key::Extended(scan::Down)).Press(keys::Enter);
  Run();
  EXPECT_EQ(action, 4);
  EXPECT_EQ(choice, 1);
  action = 5;
  Call();
  EXPECT_FALSE(list.IsOpen());
}

TEST_F(PickListTest, ModalCallPollsUntilEnterAndRemovesTheList) {
  con.Press(Key::Extended(scan::Down)).Wait(2).Type("m").Press(keys::Enter);
  LocateCursor(kit, 3, 20);
  choice = 1;
  action = 0;
  Call();
  EXPECT_EQ(action, 0);
  EXPECT_EQ(choice, 16);  // Miami
  EXPECT_EQ(key, keys::Enter);
  EXPECT_TRUE(con.cursorVisible);
  EXPECT_FALSE(list.IsOpen());
  EXPECT_TRUE(SameScreen(con, desk));
}

TEST_F(PickListTest, ChooseFromListAnswersEnterAndEscAndLeavesTheListUp) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    std::optional<int> chosen;
    int highlighted;
  } cases[] = {
      {"Enter on the first highlight", {keys::Enter}, 3, 3},
      {"moved, then Enter", {Key::Extended(scan::Down), Key::Extended(scan::Down), keys::Enter}, 5, 5},
      {"moved, then Esc: nothing chosen, the highlight told", {Key::Extended(scan::Up), keys::Esc}, std::nullopt, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const Key& k : c.keys) con.Press(k);
    LocateCursor(kit, 3, 20);
    const ListAnswer answer = ChooseFromList(kit, list, {&items, kWidth, 21, 3, {}, {}}, colours);
    EXPECT_EQ(answer.chosen, c.chosen);
    EXPECT_EQ(answer.highlighted, c.highlighted);
    EXPECT_TRUE(list.IsOpen());  // still up until closed
    ClosePickList(list);
    EXPECT_FALSE(list.IsOpen());
    EXPECT_TRUE(SameScreen(con, desk));
  }
}

TEST_F(PickListTest, ChooseFromListKeepsARefusedEntryOpenAndReportsEveryMove) {
  // Enter on entry 2 is refused; the list stays and Enter on entry 3 ends it.
  con.Press(Key::Extended(scan::Down)).Press(keys::Enter).Press(Key::Extended(scan::Down)).Press(keys::Enter);
  LocateCursor(kit, 3, 20);
  std::vector<int> moves;
  ListSpec spec{&items, kWidth, 21, 1, {}, {}};
  spec.accepts = [](int entry) { return entry != 2; };
  spec.onMove = [&moves](int entry) { moves.push_back(entry); };
  const ListAnswer answer = ChooseFromList(kit, list, spec, colours);
  EXPECT_EQ(answer.chosen, 3);
  EXPECT_EQ(moves, (std::vector<int>{2, 2, 3, 3}));
  ClosePickList(list);
}

TEST_F(PickListTest, ADoubleClickAcrossAScrollShowsTheEntryItChooses) {
  // A click on entry 2, End, and a second click in time on the top row: the
  // double click chooses entry 2, and the list scrolls back to show it
  // highlighted rather than leave the highlight outside the list.
  Open(3, 20, 1);
  con.Click(5, 25).Press(Key::Extended(scan::End)).Click(4, 25);
  Run();
  EXPECT_EQ(action, 4);
  EXPECT_EQ(key, keys::Enter);
  EXPECT_EQ(choice, 2);
  EXPECT_TRUE(Shows(2, 4));
  EXPECT_EQ(MarkerRow(), 4 + 1 + 14 * 2 / 29);
  action = 5;
  Call();
  EXPECT_TRUE(SameScreen(con, desk));
}

// A double click whose second click lands on another row chooses the entry
// of the first; the scroll bar keeps its track and one marker, for that
// entry, on the screen and on the terminal too; closing puts the desk back.
TEST_F(PickListTest, ADoubleClickOnAnotherRowLeavesOneMarkerInTheScrollBar) {
  struct Case {
    int start, first, second, gap;  // the list opened on entry start; rows clicked; ticks between
  };
  const Case cases[] = {{1, 7, 9, 2}, {1, 9, 7, 0}, {15, 7, 9, 2}, {15, 7, 12, 8}, {6, 12, 7, 2}, {1, 7, 19, 0}};
  test::MiniTerminal term(con.terminalTraits);
  size_t fed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.start << ", rows " << c.first << " and " << c.second);
    con.Click(c.first, 25).Wait(c.gap).Click(c.second, 25);
    Open(3, 20, c.start);
    ASSERT_EQ(action, 4);
    EXPECT_EQ(key, keys::Enter);
    EXPECT_EQ(choice, c.first - 4 + 1);
    EXPECT_EQ(MarkerRow(), 4 + 1 + 14 * choice / 29);
    con.Flush();
    term.Feed(con.terminalBytes.substr(fed));
    fed = con.terminalBytes.size();
    EXPECT_TRUE(test::ShowsScreen(term, con, ColourDepth::Sixteen));
    action = 5;
    Call();
    EXPECT_TRUE(SameScreen(con, desk));
  }
}

TEST_F(PickListTest, AListThatGoesOnAfterARefusedDoubleClickStaysOnItsEntries) {
  // The refused entry stays highlighted in view, so a page up from there
  // reaches entry 1, not a row before the list.
  con.Click(5, 25).Press(Key::Extended(scan::End)).Click(4, 25).Press(Key::Extended(scan::PgUp)).Press(keys::Enter);
  LocateCursor(kit, 3, 20);
  ListSpec spec{&items, kWidth, 21, 1, {}, {}};
  spec.accepts = [](int entry) { return entry != 2; };
  const ListAnswer answer = ChooseFromList(kit, list, spec, colours);
  EXPECT_EQ(answer.chosen, 1);
  EXPECT_TRUE(Shows(1, 4));
  ClosePickList(list);
  EXPECT_TRUE(SameScreen(con, desk));
}

}  // namespace
}  // namespace lm

namespace lm {
namespace {

TEST_F(PickListTest, HandleSaysWhatEachEventDid) {
  items = {"", "Buffalo", "Miami", "-", "New England"};
  width = 12;
  MouseEvent right;
  right.kind = MouseEvent::Kind::Press;
  right.row = 20;
  right.col = 70;
  right.button = kMouseRight;
  struct Step {
    const char* name;
    Event event;
    ListOutcome want;
    int highlighted;
  };
  const Step steps[] = {
      {"nothing came", Event(), ListOutcome::Nothing, 1},
      {"Down moves", Event(Key::Extended(scan::Down)), ListOutcome::Moved, 2},
      {"Down passes the line", Event(Key::Extended(scan::Down)), ListOutcome::Moved, 4},
      {"a letter with no entry", Event(Key::Char('x')), ListOutcome::Nothing, 4},
      {"a key the list has no use for", Event(Key::Extended(scan::F3)), ListOutcome::Nothing, 4},
      {"a letter finds its entry", Event(Key::Char('m')), ListOutcome::Moved, 2},
      {"Enter chooses", Event(keys::Enter), ListOutcome::Chosen, 2},
      {"Esc cancels", Event(keys::Esc), ListOutcome::Cancelled, 2},
      {"the right button cancels", Event(right), ListOutcome::Cancelled, 2},
  };
  LocateCursor(kit, 5, 10);
  list.Open(kit, items, {width, 0, 1}, colours);
  for (const Step& s : steps) {
    if (s.event.IsMouse()) kit.mouse.Feed(s.event.mouse());  // as ReadEvent does
    EXPECT_EQ(list.Handle(s.event), s.want) << s.name;
    EXPECT_EQ(list.Highlighted(), s.highlighted) << s.name;
    EXPECT_TRUE(test::AttrsAre(con, 5 + s.highlighted, 11, 5 + s.highlighted, 24, colours.highlightAttr)) << s.name;
  }
  EXPECT_EQ(list.LastKey(), keys::Esc);
  list.Close();
  EXPECT_TRUE(SameScreen(con, desk));
  EXPECT_EQ(list.Handle(Event(keys::Enter)), ListOutcome::Nothing);  // a closed list takes nothing
}

}  // namespace
}  // namespace lm
