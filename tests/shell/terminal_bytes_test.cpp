// What a terminal is sent for the program's own screens, read from the
// scripted console, and the console's wake-up requests as the toolkit makes
// them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/scripted_console.h"
#include "shell/menu_items.h"
#include "shell/program_state.h"
#include "support/screen_assert.h"
#include "ui/keyboard_mouse.h"
#include "ui/menu_bar.h"
#include "ui/pick_list.h"
#include "ui/screen.h"
#include "ui/timer_sound.h"

namespace lm {
namespace {

// The Settings menu of the program, open on its first item, then one Down.
TEST(TerminalBytes, OneHighlightMoveInAPullDownSendsTheTwoRowsAndTheirColours) {
  ScriptedConsole con;
  con.Wait(1).Press(Key::Extended(scan::Down)).Wait(1);
  ProgramState state(con);
  BuildMenuTables(state);
  const ColourSet colours;
  MenuBar bar;
  bar.Start(state.kit, state.ui.MenuLabels, state.ui.MenuDisabled, colours, 4, 1);
  bar.Draw();
  ASSERT_EQ(bar.Handle(ReadEvent(state.kit)), MenuOutcome::Nothing);
  con.terminalBytes.clear();
  bar.Draw();
  ASSERT_EQ(bar.Handle(ReadEvent(state.kit)), MenuOutcome::Moved);
  ASSERT_EQ(bar.Item(), 2);
  con.Flush();
  // Both rows rewritten in their new colours, starting where the menu put the
  // (hidden) cursor, the second reached by a line feed and a step back, the
  // cursor put back at the start of the new highlight; no attribute reset,
  // no cells beyond the two rows.
  EXPECT_EQ(con.terminalBytes,
            "\033[30;46m Date Of Games...        \n\033[25D\033[97;44m Vigorish...             "
            "\033[25D");
  EXPECT_LE(con.terminalBytes.size(), 77u);
}

TEST(TerminalBytes, CtrlLSendsTheWholeScreenAgainAndIsNoKey) {
  ScriptedConsole con;
  con.Wait(1).Press(Key::Char('\x0c')).Type("a");
  Kit kit(con);
  PrintAt(kit, "Linemaker", 1, 1, 0x1F);
  EXPECT_TRUE(con.PollEvent().empty());
  ASSERT_NE(con.terminalBytes.find("Linemaker"), std::string::npos);
  con.terminalBytes.clear();
  EXPECT_EQ(con.PollEvent().key(), Key::Char('a'));
  EXPECT_EQ(con.terminalBytes, "");
  con.Flush();
  EXPECT_EQ(con.terminalBytes.rfind("\033[m\033[H\033[2J", 0), 0u);
  EXPECT_NE(con.terminalBytes.find("Linemaker"), std::string::npos);
  EXPECT_GE(con.terminalBytes.size(), static_cast<size_t>(kScreenCells));
}

// The on-screen clock asks to be woken at its next second, each time it is
// switched on or brought up to date; nothing else in an idle toolkit does.
TEST(WakeRequests, TheClockAsksForItsNextSecond) {
  ScriptedConsole con;
  con.Wait(5).Type("x");
  Kit kit(con);
  EXPECT_EQ(ReadKey(kit), Key());
  EXPECT_TRUE(con.wakeRequests.empty());
  ScreenClock(kit, 24, 70, 0x1F, 1);
  ASSERT_EQ(con.wakeRequests.size(), 1u);
  const uint32_t second = con.Ticks() + 18;
  EXPECT_EQ(con.wakeRequests.back(), second);
  for (int i = 0; i < 4; ++i) ReadKey(kit);
  EXPECT_EQ(con.wakeRequests.back(), second);
  ReadKey(kit);  // the key, a fifth tick later
  EXPECT_EQ(con.wakeRequests.back(), second);
  ScreenClock(kit, 24, 70, 0x1F, 0);
}

// A scroll arrow of the pick list held down repeats on its own: the list asks
// to be woken for each step (the first a few ticks after the press, then
// every second tick), since no input comes while the button is held.
TEST(WakeRequests, AHeldScrollArrowAsksForEachRepeat) {
  ScriptedConsole con;
  con.idlePollsAtEnd = 1000;
  Kit kit(con);
  MouseReset(kit);
  ColourSet colours;
  colours.mouseFlag = true;
  std::vector<std::string> items{""};
  for (int i = 1; i <= 30; ++i) items.push_back("Team " + std::to_string(i));
  PickList list;
  LocateCursor(kit, 3, 20);
  list.Open(kit, items, {14, 0, 1}, colours);
  ListOutcome outcome = list.Handle(ReadEvent(kit));
  ASSERT_TRUE(list.Scrolls());
  con.wakeRequests.clear();
  con.MouseEvent(list.LastEntryRow(), list.RightBorder(), kMouseLeft).Wait(12);
  const uint32_t pressed = con.Ticks();  // an event takes no virtual time
  for (int i = 0; i < 13 && outcome != ListOutcome::Chosen && outcome != ListOutcome::Cancelled; ++i)
    outcome = list.Handle(ReadEvent(kit));
  ASSERT_GE(con.wakeRequests.size(), 3u);
  EXPECT_EQ(con.wakeRequests[0], pressed + 4 + 2);
  for (size_t i = 1; i < con.wakeRequests.size(); ++i) EXPECT_EQ(con.wakeRequests[i], con.wakeRequests[i - 1] + 2) << i;
  EXPECT_GT(list.Highlighted(), 1);
}

}  // namespace
}  // namespace lm
