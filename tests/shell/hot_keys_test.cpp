// The exit question, the team list and the hot keys over a caller's box.
#include <gtest/gtest.h>

#include "program_fixture.h"
#include "screens/team_pick.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace lm::test {
namespace {

// The cursor is parked at 5,7 and the screen copied first, so the checks after the answer can tell
// a true restore from a redraw at some default position.
TEST(ExitPrompt, WaitsForYesOrNoAndPutsEverythingBack) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  LocateCursor(p.state.kit, 5, 7);
  const Shot before = p.Now();
  const lm::ColourSet colours = p.state.display.ColourSet;
  // None of the keys before the snap may answer the question. The snap falls after "x" to catch
  // the prompt still open, and only the "n" ends it.
  p.con.Press(keys::Esc).Press(keys::Enter).Named("F1").Named("F10").Type(" ").Type("x").Snap().Type("n");
  ExitPrompt(p.state);
  // A script read to its end shows that the prompt closed on "n" and not on one of the earlier
  // keys, which would have left keys over.
  EXPECT_TRUE(p.con.ScriptDone());
  ASSERT_EQ(p.shots.size(), 1u);
  const Shot& s = p.shots[0];
  // The box in black on light grey whatever the scheme; no help was shown.
  EXPECT_EQ(s.At(15, 29).ch, 201);
  EXPECT_EQ(s.At(15, 51).ch, 187);
  EXPECT_EQ(s.At(17, 29).ch, 200);
  EXPECT_EQ(s.At(17, 51).ch, 188);
  EXPECT_EQ(s.At(15, 29).attr, 0x70);
  EXPECT_EQ(s.Text(16, 31, 19), "Exit Program? (Y/N)");
  EXPECT_EQ(s.At(16, 31).attr, 0x70);
  // Cell 8,4 is the top left corner of the help viewer's box, so an unchanged cell means F1 opened
  // no viewer.
  EXPECT_EQ(s.At(8, 4), before.At(8, 4));
  // Answered N: screen, cursor and colours as before.
  EXPECT_EQ(p.Now().cells, before.cells);
  EXPECT_EQ(p.con.cursorRow, 5);
  EXPECT_EQ(p.con.cursorCol, 7);
  EXPECT_EQ(p.state.display.ColourSet.boxAttr, colours.boxAttr);
  EXPECT_EQ(p.state.display.ColourSet.textAttr, colours.textAttr);
  EXPECT_FALSE(p.state.exited);
}

TEST(ExitPrompt, YesEndsTheProgram) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  p.con.Type("Y");
  // On yes the function does not return: it leaves by the exception, with the exit flag set and
  // the settings already written, five values in 10 bytes.
  EXPECT_THROW(ExitPrompt(p.state), ProgramExit);
  EXPECT_TRUE(p.state.exited);
  EXPECT_EQ(season.dir.Read("CONFIG.DAT").size(), 10u);
}

TEST(TeamPick, EscClosesTheListAndChoosesNoTeam) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  // A nonzero team beforehand makes the later 0 proof that Esc clears the choice rather than
  // leaving it alone.
  p.state.ui.SelectedTeam = 4;
  LocateCursor(p.state.kit, 3, 34);
  const Shot before = p.Now();
  p.con.Named("Down").Snap().Named("Esc");
  TeamPick(p.state.tools, p.state.ui, {p.state.season.TeamNames.begin(), p.state.season.TeamNames.end()});
  EXPECT_EQ(p.state.ui.SelectedTeam, 0);
  // The list's own help topic stays set after it closes.
  EXPECT_EQ(p.state.ui.HelpTopic, 33);
  ASSERT_EQ(p.shots.size(), 1u);
  EXPECT_EQ(p.shots[0].At(3, 34).ch, 201);  // the list was up
  EXPECT_EQ(p.shots[0].Text(4, 36, 13), FixtureTeamName(1));
  EXPECT_EQ(p.Now().cells, before.cells);
}

TEST(TeamPick, EnterChoosesATeamAndLeavesTheListUp) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  LocateCursor(p.state.kit, 3, 34);
  RectBuffer under;
  // A separate copy of the area the list will cover, rows 3 to 22 and columns 34 to 53, taken
  // while it is still uncovered.
  SaveRect(p.state.kit, 3, 34, 22, 53, under);
  p.con.Named("Down").Named("Down").Named("Enter");
  TeamPick(p.state.tools, p.state.ui, {p.state.season.TeamNames.begin(), p.state.season.TeamNames.end()});
  // The highlight starts on team 1, so two Downs reach team 3.
  EXPECT_EQ(p.state.ui.SelectedTeam, 3);
  EXPECT_EQ(p.con.At(3, 34).ch, 201);
  EXPECT_EQ(p.state.ui.TeamListSave, under);  // what the caller restores
}

TEST(TeamPick, F1InTheListShowsTheTeamListHelp) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  LocateCursor(p.state.kit, 3, 34);
  // The first Esc closes the help viewer, the second the list beneath it.
  p.con.Named("F1").Snap().Named("Esc").Named("Esc");
  TeamPick(p.state.tools, p.state.ui, {p.state.season.TeamNames.begin(), p.state.season.TeamNames.end()});
  ASSERT_EQ(p.shots.size(), 1u);
  EXPECT_EQ(p.shots[0].Text(9, 6, static_cast<int>(TopicLine(33, 1).size())), TopicLine(33, 1));
  EXPECT_EQ(p.state.ui.SelectedTeam, 0);
}

// F1 or F10 in a prompt that has a centred box open: the caller can still
// close its own box afterwards.
class HotKeyOverABox : public ::testing::TestWithParam<std::vector<const char*>> {};

TEST_P(HotKeyOverABox, LeavesTheCallersBoxClosable) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  const Shot before = p.Now();
  LocateCursor(p.state.kit, 14, 1);
  CentredBox(p.state.kit, 3, 30, p.state.display.ColourSet);
  PrintAtCursor(p.state.kit, "A caller's prompt", p.state.display.ColourSet.textAttr);
  const Shot withBox = p.Now();
  const std::vector<const char*>& keys = GetParam();
  // The first key is passed to CheckHotKeys as if the prompt had just read it; the others are
  // scripted to close the viewer or answer the question.
  for (size_t i = 1; i < keys.size(); ++i) p.con.Named(keys[i]);
  Key key = *ParseKeyName(keys[0]);
  CheckHotKeys(p.state, key);
  // A handled key comes back empty, so the caller has nothing left to act on.
  EXPECT_TRUE(key.empty());
  EXPECT_EQ(p.Now().cells, withBox.cells);
  // A size of 0 by 0 closes the open box. The old screen returns only if the hot key's own window
  // left intact what the caller's box had saved.
  CentredBox(p.state.kit, 0, 0, p.state.display.ColourSet);
  EXPECT_EQ(p.Now().cells, before.cells);
}

INSTANTIATE_TEST_SUITE_P(Keys, HotKeyOverABox,
                         ::testing::Values(std::vector<const char*>{"F1", "Esc"},
                                           std::vector<const char*>{"F10", "n"}));

TEST(CheckHotKeys, OtherKeysPassUnchanged) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  for (const char* name : {"F2", "Enter", "Esc", "a", "Down"}) {
    Key key = *ParseKeyName(name);
    const Key was = key;
    CheckHotKeys(p.state, key);
    EXPECT_EQ(key, was) << name;
  }
}

}  // namespace
}  // namespace lm::test
