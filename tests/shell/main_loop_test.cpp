// The main loop: help topics in step with the highlight, Esc, the exit
// paths with the settings written, the Screen Colors item and DOS Access.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>

#include "program_fixture.h"
#include "ui/screen.h"

namespace lm::test {
namespace {

const Key kEscKey = keys::Esc;

// Keys from the start of the main loop (the bar on "F1=Help").
ScriptedConsole& Go(ScriptedConsole& con, std::initializer_list<const char*> names) {
  for (const char* n : names) con.Named(n);
  return con;
}

struct TopicCase {
  const char* name;
  std::vector<const char*> keys;  // ending with F1 or Enter
  int topic;
};

void PrintTo(const TopicCase& c, std::ostream* os) { *os << c.name; }

class HelpTopics : public ::testing::TestWithParam<TopicCase> {};

TEST_P(HelpTopics, FollowTheHighlight) {
  const TopicCase& c = GetParam();
  SeasonDir season;
  season.topics = {{10, 3}, {20, 3}, {105, 3}, {150, 3}, {260, 3}, {33, 3}};
  season.WriteHelp();
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  for (const char* k : c.keys) p.con.Named(k);
  p.con.Snap().Press(kEscKey);
  p.Loop();
  ASSERT_EQ(p.shots.size(), 1u);
  EXPECT_EQ(p.shots[0].Text(9, 6, static_cast<int>(TopicLine(c.topic, 1).size())), TopicLine(c.topic, 1));
  EXPECT_FALSE(p.state.exited);
}

INSTANTIATE_TEST_SUITE_P(Items, HelpTopics,
                         ::testing::Values(TopicCase{"F1OnTheHelpTitle", {"F1"}, 10},
                                           TopicCase{"EnterOnF1Help", {"Enter"}, 10},
                                           TopicCase{"F1OnDataEntry", {"Right", "F1"}, 20},
                                           TopicCase{"F1OnPreviousGamesUsed",
                                                     {"Right", "Right", "Right", "Right", "Down", "Down", "Down", "F1"},
                                                     105},
                                           TopicCase{"F1OnImportData", {"Right", "End", "F1"}, 150},
                                           TopicCase{"F1OnF10Quit", {"Left", "F1"}, 260}),
                         [](const ::testing::TestParamInfo<TopicCase>& i) { return std::string(i.param.name); });

TEST(MainLoop, EscDispatchesNothingAndEnterDoes) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  int runsAfterEsc = -1;
  p.con.onSnap = [&](ScriptedConsole& c) { runsAfterEsc = c.commandInterpreterRuns; };
  // Misc, down to "DOS Access": Esc first, then Enter.
  Go(p.con, {"Left", "Left", "Down", "Down", "Esc"}).Snap().Named("Enter");
  p.Loop();
  EXPECT_EQ(runsAfterEsc, 0);
  EXPECT_EQ(p.con.commandInterpreterRuns, 1);
  EXPECT_EQ(p.state.ui.MenuChoice.menu, 5);
  EXPECT_EQ(p.state.ui.MenuChoice.item, 3);
  // The bar resumed after the command.
  EXPECT_TRUE(p.state.menuBar.Active());
  EXPECT_FALSE(p.state.menuBar.Finished());
}

TEST(MainLoop, F10AnsweredNoCarriesOnWithTheScreenAsItWas) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  p.con.Named("Right").Snap().Named("F10").Snap().Type("N").Snap().Named("Down").Snap();
  EXPECT_EQ(p.Loop(), 0);
  EXPECT_FALSE(p.state.exited);
  ASSERT_EQ(p.shots.size(), 4u);
  EXPECT_EQ(p.shots[1].Text(16, 31, 19), "Exit Program? (Y/N)");
  EXPECT_EQ(p.shots[2].cells, p.shots[0].cells);
  EXPECT_EQ(p.shots[2].cursorRow, p.shots[0].cursorRow);
  EXPECT_EQ(p.shots[2].cursorCol, p.shots[0].cursorCol);
  EXPECT_NE(p.shots[3].cells, p.shots[2].cells);                         // the bar still answers
  EXPECT_EQ(std::filesystem::file_size(season.File("CONFIG.DAT")), 0u);  // written only at exit
}

TEST(MainLoop, F10AnsweredYesWritesTheSettingsAndShowsTheOpeningScreen) {
  SeasonDir season;
  // A longer file with scheme 4; "/M" forces scheme 1 for the run.
  season.dir.Write("CONFIG.DAT", ConfigBytes({4, 80, -1, 6, -1, 1234, 99}));
  Program p(season.path());
  p.state.options.monochromeScheme = true;
  ASSERT_TRUE(p.Start());
  p.con.Named("Right").Named("F10").Type("y");
  EXPECT_EQ(p.Loop(), 0);
  EXPECT_TRUE(p.state.exited);
  EXPECT_EQ(season.dir.Read("CONFIG.DAT"), ConfigBytes({1, 80, -1, 6, -1}));
  const ScriptedConsole& con = p.con;
  EXPECT_EQ(con.At(3, 30).ch, '#');  // the title box of the image is back
  EXPECT_EQ(con.At(1, 12).ch, static_cast<uint8_t>(ImageChar(1, 12)));
  EXPECT_TRUE(AttrsAre(con, 6, 1, 23, 80, 0x07));   // deskAttr of scheme 1
  EXPECT_TRUE(AttrsAre(con, 25, 1, 25, 80, 0x70));  // barAttr of scheme 1
  EXPECT_TRUE(AttrsAre(con, 1, 1, 5, 80, kImageAttr));
  EXPECT_EQ(con.cursorRow, 23);
  EXPECT_EQ(con.cursorCol, 1);
}

TEST(MainLoop, F10QuitEndsWithoutTheQuestion) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  p.con.Named("Left").Named("Enter");
  EXPECT_EQ(p.Loop(), 0);
  EXPECT_TRUE(p.state.exited);
  EXPECT_EQ(season.dir.Read("CONFIG.DAT"), ConfigBytes({3, 100, 0, 11, 0}));
}

TEST(MainLoop, SettingsThatCannotBeWrittenAreReported) {
  SeasonDir season;
  std::filesystem::create_directory(season.File("CONFIG.DAT"));
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  p.con.Named("Left").Named("Enter");
  EXPECT_EQ(p.Loop(), 1);
  EXPECT_TRUE(p.state.exited);
  EXPECT_FALSE(p.state.saveError.empty());
  EXPECT_NE(p.con.ScreenText().find("ERROR:  Settings Not Saved, CONFIG.DAT Not Written"), std::string::npos)
      << p.con.ScreenText();
}

TEST(MainLoop, AReadOnlyConfigFileGivesItsSettingsAndIsNeverWritten) {
  SeasonDir season;
  const std::string stored = ConfigBytes({5, 80, -1, 6, 0});
  season.dir.Write("CONFIG.DAT", stored);
  ::chmod(season.File("CONFIG.DAT").c_str(), 0444);
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  EXPECT_EQ(p.state.settings.ColourScheme, 5);
  EXPECT_EQ(p.state.settings.VigRate, 80);
  EXPECT_TRUE(p.state.settings.AutoVig);
  EXPECT_EQ(p.state.settings.PreviousGamesUsed, 6);
  // Said on the prompt row at start-up.
  EXPECT_EQ(p.con.RowText(24).substr(0, 56), " Settings Will Not Be Saved:  CONFIG.DAT Is Read-Only   ");
  EXPECT_EQ(p.con.AttrAt(24, 1), p.state.display.ColourSet.alertAttr);
  // And again at exit, leaving the file as it was.
  p.con.Named("Left").Named("Enter");
  EXPECT_EQ(p.Loop(), 1);
  EXPECT_NE(p.con.ScreenText().find("ERROR:  Settings Not Saved, CONFIG.DAT Not Written"), std::string::npos);
  EXPECT_EQ(p.state.saveError, "Cannot write CONFIG.DAT: the file is read-only");
  EXPECT_EQ(season.dir.Read("CONFIG.DAT"), stored);
}

TEST(MainLoop, AWritableConfigFileIsNotReportedAtStartUp) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  const std::string row = p.con.RowText(24);
  ShowSettingsRefusal(p.state);
  EXPECT_EQ(p.con.RowText(24), row);
}

TEST(MainLoop, ADiskFullAtExitLeavesTheOldSettingsWhole) {
  SeasonDir season;
  const std::string stored = ConfigBytes({4, 90, 0, 8, 0});
  season.dir.Write("CONFIG.DAT", stored);
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  p.state.settings.ColourScheme = 6;
  p.con.Named("Left").Named("Enter");
  int status = 0;
  {
    // Room for four bytes only: the ten new ones cannot all be written.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    const sighandler_t handler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit lim = old;
    lim.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &lim);
    status = p.Loop();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, handler);
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(season.dir.Read("CONFIG.DAT"), stored);
  for (const auto& e : std::filesystem::directory_iterator(season.path()))
    EXPECT_EQ(e.path().filename().string().find("CONFIG.DAT."), std::string::npos) << "left behind: " << e.path();
}

TEST(MainLoop, MonochromeDisplayDimsScreenColors) {
  SeasonDir season;
  Program p(season.path());
  p.state.options.monochromeDisplay = true;
  ASSERT_TRUE(p.Start());
  // Settings; Up from "Date Of Games..." wraps to "Current Settings" and Up
  // again passes over the disabled "Screen Colors...".
  p.con.Named("Right").Named("Right").Named("Right").Named("Right").Snap().Named("Up").Named("Up").Snap();
  p.con.Named("Enter");
  p.Loop();
  ASSERT_EQ(p.shots.size(), 2u);
  const Shot& s = p.shots[0];
  EXPECT_EQ(s.Text(9, 37, 16), "Screen Colors...");
  EXPECT_EQ(s.At(9, 37).attr, p.state.display.ColourSet.dimAttr);
  EXPECT_TRUE(EntryOf(p.state.ui.MenuDisabled, MenuItem::ScreenColors));
  EXPECT_EQ(p.state.ui.MenuChoice.item, 6);
  // Enter on "Delete Import File" dispatched nothing that redraws the bar.
  EXPECT_TRUE(p.state.menuBar.Active());
  EXPECT_FALSE(p.state.menuBar.Finished());
  // Dispatching the disabled item directly does nothing either.
  const Shot before = p.Now();
  RunMenuItem(p.state, MenuItem::ScreenColors);
  EXPECT_EQ(p.Now().cells, before.cells);
  EXPECT_TRUE(p.state.menuBar.Active());
  EXPECT_FALSE(p.state.menuBar.Finished());
}

TEST(MainLoop, ScreenColorsRedrawsDeskStatusRowAndRestartsTheBar) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  p.con.Named("Right").Named("Right").Named("Right").Named("Right").Named("Up").Named("Up").Snap();
  p.con.Named("Enter").Named("Esc");  // the scheme list left as it was: the redraw comes all the same
  std::string highlighted;
  p.con.onSnap = [&](ScriptedConsole& c) {
    highlighted = c.Text(9, 37, 16);
    // Spoil the desk and the status row: the redraw must make them anew.
    for (int r = 6; r <= 25; ++r)
      for (int col = 1; col <= 80; ++col) c.At(r, col) = Cell{'?', 0x11};
  };
  p.Loop();
  EXPECT_EQ(highlighted, "Screen Colors...");
  const ScriptedConsole& con = p.con;
  EXPECT_TEXT_AT(con, 25, 1, {Identification(1996)});
  EXPECT_TRUE(AttrsAre(con, 25, 1, 25, 80, 0x30));
  // The desk repainted (the Settings box and its shadow open again over rows 2..12).
  EXPECT_TRUE(AttrsAre(con, 13, 1, 23, 80, 0x27)) << con.ScreenText();
  EXPECT_TRUE(AttrsAre(con, 6, 1, 12, 34, 0x27));
  // The next turn started the bar afresh, bar on row 1.
  EXPECT_TRUE(p.state.menuBar.Active());
  EXPECT_FALSE(p.state.menuBar.Finished());
  EXPECT_TEXT_AT(con, 1, 2, {"F1=Help"});
}

// A console whose command interpreter looks at the screen it was left.
class ShellConsole : public ScriptedConsole {
 public:
  int RunCommandInterpreter(const std::string& dir) override {
    seen = ScreenText();
    messageAttr = AttrAt(25, 1);
    cursor = {cursorRow, cursorCol};
    return ScriptedConsole::RunCommandInterpreter(dir);
  }
  std::string seen;
  int messageAttr = 0;
  std::pair<int, int> cursor;
};

TEST(DosAccess, RunsTheInterpreterOnAClearScreenAndPutsItBack) {
  SeasonDir season;
  ShellConsole con;
  ProgramState state(con);
  state.options.dataDir = season.path();
  state.options.today = DateTime{1996, 9, 10};
  con.Type("x");
  ASSERT_TRUE(StartUp(state));
  LocateCursor(state.kit, 7, 9);
  const auto before = con.cells;
  DosAccess(state.tools, state.season.dataDir);
  EXPECT_EQ(con.commandInterpreterRuns, 1);
  EXPECT_EQ(con.commandInterpreterDir, season.path());
  std::string want(24 * 81, ' ');
  for (int r = 0; r < 24; ++r) want[static_cast<size_t>(r * 81 + 80)] = '\n';
  want += "Type exit to return to Linemaker..." + std::string(45, ' ');
  EXPECT_EQ(con.seen, want);
  EXPECT_EQ(con.messageAttr, 2);
  EXPECT_EQ(con.cursor, (std::pair<int, int>{25, 1}));
  EXPECT_EQ(con.cells, before);
  EXPECT_EQ(con.cursorRow, 7);
  EXPECT_EQ(con.cursorCol, 9);
}

TEST(DosAccess, SaysSoWhenTheInterpreterCannotStart) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  p.con.commandInterpreterStatus = -1;
  const auto before = p.con.cells;
  p.con.Snap().Type("x");
  DosAccess(p.state.tools, p.state.season.dataDir);
  ASSERT_EQ(p.shots.size(), 1u);
  std::string all;
  for (int r = 1; r <= 25; ++r) all += p.shots[0].Text(r, 1, 80);
  EXPECT_NE(all.find("The Command Interpreter Could Not Be Started"), std::string::npos);
  EXPECT_EQ(p.con.cells, before);
}

}  // namespace
}  // namespace lm::test
