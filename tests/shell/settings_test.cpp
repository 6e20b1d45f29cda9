// The Settings menu and the Misc desk accessories in the whole program: the
// week labels, the week choice with its effects on the menus, the vig lists,
// the home-field value written to the schedule, the games used, the two
// options, "Current Settings", the colour schemes and their redraw, and the
// settings kept across a restart.
#include <gtest/gtest.h>

#include "support/classic_season.h"
#include "support/file_size_limit.h"

#include <filesystem>

#include "program_fixture.h"
#include "screens/settings/colour_choice.h"
#include "screens/settings/settings_commands.h"
#include "ui/screen.h"

namespace lm::test {
namespace {

// 251 does not fit a signed char, so the cast makes the byte as a plain char. It then compares
// equal to a label's last character on platforms where char is signed as well.
constexpr char kCheck = static_cast<char>(251);

// Keys from the start of the main loop to the Settings item (1..8) and Enter.
void Settings(ScriptedConsole& con, int item) {
  // The count starts from the first menu, so a call belongs before any other menu key of a script.
  // Item 1 needs no Down and item 3 needs two. The keys are only queued here and are played when
  // the test calls Loop(). To open the same command again, a test queues a plain Enter, because
  // the menu stays open on that item.
  for (int i = 0; i < 4; ++i) con.Named("Right");
  for (int i = 1; i < item; ++i) con.Named("Down");
  con.Named("Enter");
}

// Queues the named keys in order. Tests chain several calls, each starting on the screen where the
// one before left off.
void Keys(ScriptedConsole& con, std::initializer_list<const char*> names) {
  for (const char* n : names) con.Named(n);
}

// An option's mark is the last character of its menu label: kCheck when on, '\0' when off. The
// label must not be empty, since back() has no meaning then.
char Mark(const ProgramState& state, MenuItem option) { return EntryOf(state.ui.MenuLabels, option).back(); }

// ---- Week labels ----

TEST(WeekLabels, InTheListAndInCurrentSettings) {
  // The label functions take just the season's shape, the dates and a week, so a bare state is
  // enough and no Program is started.
  ScriptedConsole con;
  ProgramState state(con);
  state.season.WeekDates = FixtureWeekDates();
  // A date of 0 means the week has none. Weeks 19 and 21 lose theirs while 18 and 20 keep them, so
  // the table below sees playoff weeks of both kinds.
  state.season.WeekDates[19] = 0;
  state.season.WeekDates[21] = 0;
  struct Case {
    int week;
    const char* list;
    const char* current;
  };
  // The two labels differ in the playoffs. The list names the round even when the week is dated,
  // while Current Settings prefers the date and falls back to a name: week 18 gives "Wild Cd." in
  // the one and "12/28/96" in the other.
  const Case cases[] = {
      {1, "09/01/96", "09/01/96"},  {17, "12/22/96", "12/22/96"}, {18, "Wild Cd.", "12/28/96"},
      {19, "Div. Ch.", "Div. Ch."}, {20, "Con. Ch.", "01/12/97"}, {21, "Super B.", "Super Bowl"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameDateListLabel(state.season.Shape, state.season.WeekDates, c.week), c.list) << c.week;
    EXPECT_EQ(CurrentSettingsWeekLabel(state.season.Shape, state.season.WeekDates, c.week), c.current) << c.week;
  }
  // With these two dates gone as well, the remaining fallback names show. They are longer than the
  // eight characters the list has for a label.
  state.season.WeekDates[18] = 0;
  state.season.WeekDates[20] = 0;
  EXPECT_EQ(CurrentSettingsWeekLabel(state.season.Shape, state.season.WeekDates, 18), "Wild Card");
  EXPECT_EQ(CurrentSettingsWeekLabel(state.season.Shape, state.season.WeekDates, 20), "Conf. Ch.");
  // A regular week without a date keeps the pieces of " 0".
  state.season.WeekDates[5] = 0;
  EXPECT_EQ(GameDateListLabel(state.season.Shape, state.season.WeekDates, 5), "//0");
  EXPECT_EQ(CurrentSettingsWeekLabel(state.season.Shape, state.season.WeekDates, 5), "//0");
  // Dates of 2000-2009 have fewer digits as numbers and still read as dates.
  EXPECT_EQ(DateLabel(10105), "01/05/01");
  // The number reads as year, month, day: 960901 is 96, 09, 01. In the one above, 10105 is 010105
  // without its leading zero, hence 01/05/01.
  EXPECT_EQ(DateLabel(960901), "09/01/96");
}

// ---- Date Of Games ----

TEST(DateOfGames, TheListShowsTheWeeksWithTheCurrentOneHighlighted) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  Settings(p.con, 1);
  // The snapshot has to come before Esc, which takes the list off the screen.
  p.con.Snap().Named("Esc");
  p.Loop();
  ASSERT_EQ(p.shots.size(), 1u);
  const Shot& s = p.shots[0];
  // The list at row 13, column 45: 8 of the 21 weeks above row 22.
  EXPECT_EQ(s.Text(14, 47, 8), "09/01/96");
  // Week w stands on row 13 + w as long as the list is not scrolled, so row 15 is week 2 and row
  // 21 is week 8, the last one in view.
  EXPECT_EQ(s.Text(15, 47, 8), "09/08/96");
  EXPECT_EQ(s.Text(21, 47, 8), "10/20/96");
  EXPECT_EQ(s.At(16, 47).attr, p.state.display.ColourSet.highlightAttr);  // week 3, the first on or after today
  EXPECT_EQ(s.At(15, 47).attr, p.state.display.ColourSet.textAttr);
  EXPECT_EQ(p.state.season.CurrentWeek, 3);
}

// Choosing a week has two side effects on the menus: weeks 19 and 21 dim "Missing Data" where week
// 18 enables it again, and an early week such as 2 switches last year's stats on. A later week
// does not switch them off again, and Esc has neither effect.
TEST(DateOfGames, TheWeekDimsMissingDataAndSwitchesLastYearOn) {
  struct Case {
    const char* name;
    int startWeek;
    bool lastYearBefore;
    std::vector<const char*> keys;  // in the list, ending with Enter or Esc
    int week;
    // -1 stands for dimmed and 0 for enabled; the check below only asks whether it is non-zero.
    int16_t missingDataDisabled;
    bool lastYear;
  };
  // The keys count from the highlighted week. End goes to week 21, so two Ups give 19 and eleven
  // give 10. "Week18DoesNot" opens on week 19, and a single Up reaches 18.
  const Case cases[] = {
      {"Week19Dims", 10, false, {"End", "Up", "Up", "Enter"}, 19, -1, false},
      {"Week21Dims", 10, false, {"End", "Enter"}, 21, -1, false},
      {"Week18DoesNot", 19, false, {"Up", "Enter"}, 18, 0, false},
      {"Week2SwitchesLastYearOn", 10, false, {"Home", "Down", "Enter"}, 2, 0, true},
      {"Week4LeavesItOff", 10, false, {"Home", "Down", "Down", "Down", "Enter"}, 4, 0, false},
      {"Week10LeavesItOn",
       2,
       true,
       {"Home", "End", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Enter"},
       10,
       0,
       true},
      {"EscChangesNothing", 10, false, {"End", "Esc"}, 10, 0, false},
  };
  for (const Case& c : cases) {
    SeasonDir season;
    Program p(season.path());
    ASSERT_TRUE(p.Start());
    // Set after Start(), which chooses a week of its own from today's date.
    p.state.season.CurrentWeek = static_cast<int16_t>(c.startWeek);
    p.state.season.UseLastYearStats = c.lastYearBefore;
    // Writing the state directly bypasses the menu commands, so the mark and the dimming are
    // brought in line by hand. Otherwise the cases that change nothing would be checked against
    // labels that never matched their starting state.
    SetOptionMark(EntryOf(p.state.ui.MenuLabels, MenuItem::LastYearStats), c.lastYearBefore);
    EntryOf(p.state.ui.MenuDisabled, MenuItem::MissingData) = c.startWeek > 18;
    Settings(p.con, 1);
    for (const char* k : c.keys) p.con.Named(k);
    p.Loop();
    EXPECT_EQ(p.state.season.CurrentWeek, c.week) << c.name;
    EXPECT_EQ(EntryOf(p.state.ui.MenuDisabled, MenuItem::MissingData), c.missingDataDisabled != 0) << c.name;
    EXPECT_EQ(p.state.season.UseLastYearStats, c.lastYear) << c.name;
    EXPECT_EQ(Mark(p.state, MenuItem::LastYearStats), c.lastYear ? kCheck : '\0') << c.name;
  }
}

// ---- Vigorish ----

TEST(Vigorish, TheRateListOpensOnTheRateInUse) {
  // Rates are in tenths of a percent, so 100 is 10% and 50 is 5%. The list runs down from 10% to
  // 5% in whole percents and then ends with 0%, which puts 5% on row 19 and 0% right below it on
  // row 20.
  struct Case {
    int16_t rate;
    int row;  // of the highlight, the list's first entry on row 14
    const char* label;
  };
  for (const Case& c : {Case{100, 14, "10%"}, Case{50, 19, " 5%"}, Case{0, 20, " 0%"}, Case{80, 16, " 8%"}}) {
    SeasonDir season;
    Program p(season.path());
    ASSERT_TRUE(p.Start());
    p.state.settings.VigRate = c.rate;
    Settings(p.con, 2);
    Keys(p.con, {"Enter"});  // "Auto Vig"
    p.con.Snap();
    // Takes the entry the list opened on. The rate must therefore come out unchanged, while
    // choosing it still turns the auto vig on.
    Keys(p.con, {"Enter"});
    p.Loop();
    ASSERT_EQ(p.shots.size(), 1u);
    const Shot& s = p.shots[0];
    EXPECT_EQ(s.Text(c.row, 66, 3), c.label) << c.rate;
    EXPECT_EQ(s.At(c.row, 66).attr, p.state.display.ColourSet.highlightAttr) << c.rate;
    EXPECT_EQ(s.Text(14, 47, 8), "Auto Vig") << c.rate;  // the first list stays beside it
    EXPECT_EQ(p.state.settings.VigRate, c.rate);
    EXPECT_TRUE(p.state.settings.AutoVig);
  }
}

// The auto vig takes effect only once a rate is chosen. Esc in the rate list returns to the first
// list with nothing changed, and "Manual Vig" switches the mode but keeps the rate for later.
TEST(Vigorish, ChoicesAndEscapes) {
  struct Case {
    const char* name;
    bool autoVig;
    int16_t rate;
    std::vector<const char*> keys;  // after the command opened
    bool wantAuto;
    int16_t wantRate;
  };
  // The first list opens on "Auto Vig" whatever the mode, so Enter leads to the rates and Down,
  // Enter picks manual. From 10%, three Downs reach 7%, stored as 70. "EscInTheRateListGoesBack"
  // needs two Escs, one for each list.
  const Case cases[] = {
      {"AutoAtZero", false, 100, {"Enter", "End", "Enter"}, true, 0},
      {"AutoAtSeven", false, 100, {"Enter", "Down", "Down", "Down", "Enter"}, true, 70},
      {"ManualKeepsTheRate", true, 60, {"Down", "Enter"}, false, 60},
      {"EscInTheRateListGoesBack", false, 100, {"Enter", "End", "Esc", "Esc"}, false, 100},
      {"BackThenManual", true, 90, {"Enter", "Esc", "Down", "Enter"}, false, 90},
      {"EscChangesNothing", true, 50, {"Down", "Esc"}, true, 50},
  };
  for (const Case& c : cases) {
    SeasonDir season;
    Program p(season.path());
    ASSERT_TRUE(p.Start());
    p.state.settings.AutoVig = c.autoVig;
    p.state.settings.VigRate = c.rate;
    // Taken before the menu opens, to compare with the second shot once both lists are closed
    // again.
    p.con.Snap();  // the desk before
    Settings(p.con, 2);
    for (const char* k : c.keys) p.con.Named(k);
    p.con.Snap();
    p.Loop();
    EXPECT_EQ(p.state.settings.AutoVig, c.wantAuto) << c.name;
    EXPECT_EQ(p.state.settings.VigRate, c.wantRate) << c.name;
    ASSERT_EQ(p.shots.size(), 2u);
    // Rows 13..17 from column 45 are as they were (the Settings box reaches
    // down to row 10 only).
    for (int r = 13; r <= 17; ++r) EXPECT_EQ(p.shots[1].Text(r, 45, 36), p.shots[0].Text(r, 45, 36)) << c.name;
  }
}

// The mark and the highlight are independent. The mark follows the setting, while the highlight
// starts on the first entry and then stays where it was left, even after an Esc that chose
// nothing.
TEST(Vigorish, TheMarksAndTheRememberedHighlight) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  p.state.settings.AutoVig = false;
  Settings(p.con, 2);
  p.con.Snap();
  Keys(p.con, {"Down", "Esc"});  // leaves the highlight on "Manual Vig"
  // The Settings menu is still open on this item after Esc, so one Enter is enough.
  Keys(p.con, {"Enter"});        // the command again
  p.con.Snap();
  p.con.Named("Esc");
  p.Loop();
  ASSERT_EQ(p.shots.size(), 2u);
  // Eleven characters of label and then the mark's cell. The '\0' is appended as a char because a
  // string literal would end at it and the comparison would be one cell short.
  EXPECT_EQ(p.shots[0].Text(14, 47, 12), std::string("Auto Vig   ") + '\0');
  EXPECT_EQ(p.shots[0].Text(15, 47, 12), std::string("Manual Vig ") + kCheck);
  EXPECT_EQ(p.shots[0].At(14, 47).attr, p.state.display.ColourSet.highlightAttr);
  EXPECT_EQ(p.shots[1].At(15, 47).attr, p.state.display.ColourSet.highlightAttr);
}

// ---- Home Field Advantage ----

int16_t HomeFieldInFile(const SeasonDir& season, int team) {
  // The schedule begins with one 16-bit value per team, low byte first: team 3 is at bytes 4 and
  // 5. Going through uint8_t keeps a byte above 127 from being sign-extended into the other half.
  const std::string bytes = season.dir.Read("SCHED96P.DAT");
  const auto at = static_cast<size_t>(2 * (team - 1));
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// Esc means different things in the two lists. In the value list it stores the highlighted value
// just as Enter does; in the team list it leaves before anything is written.
TEST(HomeField, TheHighlightedValueIsStoredAlsoOnEsc) {
  struct Case {
    const char* name;
    std::vector<const char*> keys;  // from the team list on
    int team;
    int16_t value;
  };
  // The team list starts on team 1 and the value list on the stored value, here 0. Two Downs reach
  // team 3 and seven more the value 7; End twice gives team 30 and 9. In the last case team 2
  // keeps the 4 written below.
  const Case cases[] = {
      {"EscStoresTheHighlight",
       {"Down", "Down", "Enter", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Esc"},
       3,
       7},
      {"Enter", {"End", "Enter", "End", "Enter"}, 30, 9},
      {"EscInTheTeamListWritesNothing", {"Down", "Esc"}, 2, 4},
  };
  for (const Case& c : cases) {
    SeasonDir season;
    std::string sched = season.dir.Read("SCHED96P.DAT");
    // Offset 2 is the low byte of team 2's value. It must be written before the program starts on
    // this season.
    sched[2] = 4;  // team 2 has 4 points
    season.dir.Write("SCHED96P.DAT", sched);
    Program p(season.path());
    ASSERT_TRUE(p.Start());
    p.con.Snap();
    Settings(p.con, 3);
    for (const char* k : c.keys) p.con.Named(k);
    p.con.Snap();
    p.Loop();
    EXPECT_EQ(HomeFieldInFile(season, c.team), c.value) << c.name;
    // The other 29 teams must keep their values, which shows that a save changes one team's entry
    // and not its neighbours.
    for (int t = 1; t <= 30; ++t) {
      if (t == c.team) continue;
      EXPECT_EQ(HomeFieldInFile(season, t), t == 2 ? 4 : 0) << c.name << " team " << t;
    }
    ASSERT_EQ(p.shots.size(), 2u);
    // Under the lists (the Settings menu box starts at column 34).
    for (int r = 3; r <= 22; ++r) EXPECT_EQ(p.shots[1].Text(r, 1, 33), p.shots[0].Text(r, 1, 33)) << c.name << r;
  }
}

TEST(HomeField, TheValueListOpensOnTheStoredValue) {
  SeasonDir season;
  std::string sched = season.dir.Read("SCHED96P.DAT");
  // Offset 8 is the low byte of team 5's value, 2 * (5 - 1).
  sched[2 * 4] = 6;  // team 5
  season.dir.Write("SCHED96P.DAT", sched);
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  // The team list opens on the selected team, so no key is needed to reach team 5. With team 1 on
  // row 4 it stands on row 8.
  p.state.ui.SelectedTeam = 5;
  Settings(p.con, 3);
  // The last Enter saves the value the list opened on, so the 6 in the schedule must survive being
  // written again.
  p.con.Snap().Named("Enter").Snap().Named("Enter");
  p.Loop();
  ASSERT_EQ(p.shots.size(), 2u);
  EXPECT_EQ(p.shots[0].At(8, 6).attr, p.state.display.ColourSet.highlightAttr);  // the team list on team 5
  EXPECT_EQ(p.shots[0].Text(8, 6, 13), FixtureTeamName(5));
  EXPECT_EQ(p.shots[1].Text(14, 28, 1), "6");  // the value list from row 8: "0" .. "9"
  EXPECT_EQ(p.shots[1].At(14, 28).attr, p.state.display.ColourSet.highlightAttr);
  EXPECT_EQ(HomeFieldInFile(season, 5), 6);
}

// The selected team follows the highlight even when the list is left with Esc, so the next use of
// the command begins there.
TEST(HomeField, TheTeamListKeepsTheHighlightedTeamAlsoOnEsc) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  p.state.ui.SelectedTeam = 2;
  Settings(p.con, 3);
  Keys(p.con, {"Down", "Down", "Esc"});  // team 4 highlighted, then Esc
  p.con.Named("Enter");                  // the command again
  p.con.Snap().Named("Esc");
  p.Loop();
  EXPECT_EQ(p.state.ui.SelectedTeam, 4);
  ASSERT_EQ(p.shots.size(), 1u);
  // The list from row 4 opens on team 4 (row 7).
  EXPECT_EQ(p.shots[0].Text(7, 6, 13), FixtureTeamName(4));
  EXPECT_EQ(p.shots[0].At(7, 6).attr, p.state.display.ColourSet.highlightAttr);
  // Row 5 is team 2, the selection before the keys; it must have lost the highlight.
  EXPECT_EQ(p.shots[0].At(5, 6).attr, p.state.display.ColourSet.textAttr);
}

TEST(HomeField, AFailedWriteIsShown) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  Settings(p.con, 3);
  // Team 1, then the value 1, so there is a real change to save.
  Keys(p.con, {"Enter", "Down", "Enter"});
  p.con.Snap().Type("x").Snap();
  {
    // The limit lasts as long as this object. The block keeps it around the loop alone: Start()
    // has already run without it, and it is lifted before the checks.
    const test::FileSizeLimit noRoom(0);  // as on a full disk, no byte can be written
    p.Loop();
  }
  ASSERT_EQ(p.shots.size(), 2u);
  // The box is centred on the message, whose reason is the system's text.
  const std::string row = p.shots[0].Text(12, 1, 80);
  // The failure names the journal, so the save stops there. "File too large" is the system's text
  // for a write beyond the size limit; a disk that is really full would give another reason.
  const size_t at = row.find("Home Field Not Saved: Cannot write LMK.JNL: File too large");
  ASSERT_NE(at, std::string::npos) << row;
  // find() counts from 0 and screen columns from 1, hence the + 1.
  EXPECT_EQ(p.shots[0].At(12, static_cast<int>(at) + 1).attr, p.state.display.ColourSet.alertAttr);
  EXPECT_FALSE(p.con.speaker.empty());
  EXPECT_NE(p.shots[1].Text(12, 4, 10), "Home Field");  // gone after the key
}

// ---- Previous Games Used and the two options ----

TEST(PreviousGamesUsed, EnterSetsEscDiscards) {
  // The list holds 4 to 11. Home goes to 4, so two Downs give 6, and End goes to 11.
  struct Case {
    int16_t before;
    std::vector<const char*> keys;
    int16_t after;
  };
  for (const Case& c : {Case{11, {"Home", "Down", "Down", "Enter"}, 6}, Case{11, {"Home", "Esc"}, 11},
                        Case{4, {"End", "Enter"}, 11}, Case{7, {"Enter"}, 7}}) {
    SeasonDir season;
    Program p(season.path());
    ASSERT_TRUE(p.Start());
    p.state.settings.PreviousGamesUsed = c.before;
    Settings(p.con, 4);
    p.con.Snap();
    for (const char* k : c.keys) p.con.Named(k);
    p.Loop();
    EXPECT_EQ(p.state.settings.PreviousGamesUsed, c.after);
    // The list at row 6, column 67 opens on the value in use.
    const int row = 7 + c.before - 4;
    // The value 4 is on row 7 and each further game one row lower, so 11 is on row 14. The shot
    // was taken before the keys, while the highlight still showed the value in use.
    EXPECT_EQ(p.shots.at(0).At(row, 69).attr, p.state.display.ColourSet.highlightAttr) << c.before;
  }
}

// Each press toggles the option, but in weeks 2 and 3 last year's stats stay on however often it
// is pressed. From week 4 an odd number of presses turns them off and an even number turns them on
// again.
TEST(Options, LastYearsStatsStaysOnInTheFirstWeeksAndDeleteImportFileToggles) {
  struct Case {
    int week;
    int presses;
    bool lastYear;
  };
  for (const Case& c : {Case{2, 1, true}, Case{3, 2, true}, Case{4, 1, false}, Case{4, 2, true}, Case{10, 3, false}}) {
    SeasonDir season;
    Program p(season.path());
    ASSERT_TRUE(p.Start());
    p.state.season.CurrentWeek = static_cast<int16_t>(c.week);
    p.state.season.UseLastYearStats = true;
    SetOptionMark(EntryOf(p.state.ui.MenuLabels, MenuItem::LastYearStats), true);
    Settings(p.con, 5);
    // Settings() already made the first press, so the count starts at 1. The menu stays open on
    // the item, and each further Enter presses it again.
    for (int i = 1; i < c.presses; ++i) p.con.Named("Enter");
    p.Loop();
    EXPECT_EQ(p.state.season.UseLastYearStats, c.lastYear) << c.week << " " << c.presses;
    EXPECT_EQ(Mark(p.state, MenuItem::LastYearStats), c.lastYear ? kCheck : '\0');
    // Only the mark after these 20 characters may change; the text and its padding have to stay.
    EXPECT_EQ(EntryOf(p.state.ui.MenuLabels, MenuItem::LastYearStats).substr(0, 20), "Last Year's Stats   ");
  }
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  Settings(p.con, 6);
  // The first press came from Settings(), so the first shot shows the option on and the second,
  // after another Enter, shows it off.
  p.con.Snap().Named("Enter").Snap();
  p.Loop();
  EXPECT_FALSE(p.state.settings.DeleteImportFile);
  EXPECT_EQ(Mark(p.state, MenuItem::DeleteImportFile), '\0');
  ASSERT_EQ(p.shots.size(), 2u);
  // The open menu shows the mark: on after the first press, off after the second.
  EXPECT_EQ(p.shots[0].Text(8, 37, 21), std::string("Delete Import File  ") + kCheck);
  EXPECT_EQ(p.shots[1].Text(8, 37, 21), std::string("Delete Import File  ") + '\0');
}

// ---- Current Settings ----

TEST(CurrentSettings, ShowsTheFourSettings) {
  struct Case {
    int week;
    bool autoVig;
    int16_t rate, games;
    std::vector<std::string> rows;
  };
  // The rate is shown only with the auto vig: the last case has 90 set but reads just "Manual".
  // Its week is undated, so the round's name takes the place of the date.
  const Case cases[] = {
      {5,
       true,
       100,
       11,
       {"Date Of Games...09/29/96", "Week Number... 5", "Vigorish...Auto  (10%)", "Previous Games Used... 11"}},
      {2,
       true,
       0,
       4,
       {"Date Of Games...09/08/96", "Week Number... 2", "Vigorish...Auto  (0%)", "Previous Games Used... 4"}},
      {21,
       false,
       90,
       8,
       {"Date Of Games...Super Bowl", "Week Number... 21", "Vigorish...Manual", "Previous Games Used... 8"}},
  };
  for (const Case& c : cases) {
    SeasonDir season;
    // The date is cleared in the schedule on disk before the program is made, so the program reads
    // it from there like any other season.
    season.weekDates[21] = 0;
    season.WriteSchedule();
    Program p(season.path());
    ASSERT_TRUE(p.Start());
    p.state.season.CurrentWeek = static_cast<int16_t>(c.week);
    p.state.settings.AutoVig = c.autoVig;
    p.state.settings.VigRate = c.rate;
    p.state.settings.PreviousGamesUsed = c.games;
    // Three shots: the desk before, the box, and the desk after a key has closed it. The last must
    // match the first wherever the box stood.
    p.con.Snap();
    Settings(p.con, 8);
    p.con.Snap().Type("x").Snap();
    p.Loop();
    ASSERT_EQ(p.shots.size(), 3u);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const int row = 15 + static_cast<int>(i);
      EXPECT_EQ(p.shots[1].Text(row, 42, static_cast<int>(c.rows[i].size())), c.rows[i]) << c.week;
      const int after = 42 + static_cast<int>(c.rows[i].size());
      // What follows the text up to column 67 must be blank. "Week Number... 5" is 16 long and
      // leaves 10 cells from column 58; "Date Of Games...Super Bowl" is 26 long and ends at the
      // edge, where the test for 68 yields an empty rest.
      const std::string rest = after < 68 ? p.shots[1].Text(row, after, 68 - after) : "";
      EXPECT_EQ(rest, std::string(rest.size(), ' ')) << c.week;
    }
    EXPECT_EQ(p.shots[1].Text(14, 40, 3), "\xC9\xCD\xCD");
    EXPECT_EQ(p.shots[1].At(15, 42).attr, p.state.display.ColourSet.textAttr);
    for (int r = 14; r <= 20; ++r) EXPECT_EQ(p.shots[2].Text(r, 40, 31), p.shots[0].Text(r, 40, 31));
  }
}

// ---- Screen Colors ----

TEST(ScreenColors, EnterAppliesEscRestoresAndTheDeskIsRedrawn) {
  struct Case {
    const char* name;
    int16_t scheme;
    std::vector<const char*> keys;
    int16_t want;
    bool applied;
  };
  // Schemes run from 1 to 7. A configured 0 or 8 opens the list on the first entry, but only Enter
  // replaces the number; Esc leaves even an invalid one as it was.
  const Case cases[] = {
      {"EnterOnWhiteNavy", 3, {"Down", "Enter"}, 4, true},   {"EscAfterMoving", 3, {"Down", "Down", "Esc"}, 3, false},
      {"EnterOnTheSchemeInUse", 6, {"Enter"}, 6, true},      {"OutOfRangeStartsOnTheFirst", 8, {"Enter"}, 1, true},
      {"OutOfRangeKeptOnEsc", 0, {"Down", "Esc"}, 0, false},
  };
  for (const Case& c : cases) {
    SeasonDir season;
    // The values are the colour scheme, the vig rate, the auto vig, the games used and Delete
    // Import File. They must be on disk before Start().
    season.dir.Write("CONFIG.DAT", ConfigBytes({c.scheme, 100, 0, 11, 0}));
    Program p(season.path());
    ASSERT_TRUE(p.Start());
    // A copy of the colours in force before the list opens. After Esc the screen has to be back to
    // exactly these.
    const lm::ColourSet before = p.state.display.ColourSet;
    Settings(p.con, 7);
    for (const char* k : c.keys) p.con.Named(k);
    p.con.Snap();
    p.Loop();
    EXPECT_EQ(p.state.settings.ColourScheme, c.want) << c.name;
    lm::ColourSet want = before;
    // The scheme is applied over the earlier colours, as the expected result of Enter. For a case
    // left with Esc, the copy itself is what is expected.
    if (c.applied) ApplyColourScheme(want, c.want);
    EXPECT_EQ(p.state.display.ColourSet.barAttr, want.barAttr) << c.name;
    EXPECT_EQ(p.state.display.ColourSet.deskAttr, want.deskAttr) << c.name;
    EXPECT_EQ(p.state.display.ColourSet.highlightAttr, want.highlightAttr) << c.name;
    ASSERT_EQ(p.shots.size(), 1u);
    // Redrawn: the bar afresh, the desk and the status row in the colours in force.
    const Shot& s = p.shots[0];
    EXPECT_EQ(s.At(25, 1).attr, want.barAttr) << c.name;
    EXPECT_EQ(s.At(12, 70).attr, want.deskAttr) << c.name;
    EXPECT_EQ(s.At(1, 5).attr, want.barAttr) << c.name;
    EXPECT_EQ(s.Text(25, 1, 10), " Linemaker") << c.name;
  }
}

// Scheme n stands on row 13 + n, so 5 is on row 18.
TEST(ScreenColors, TheListOpensOnTheSchemeInUse) {
  SeasonDir season;
  season.dir.Write("CONFIG.DAT", ConfigBytes({5, 100, 0, 11, 0}));
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  Settings(p.con, 7);
  p.con.Snap().Named("Esc");
  p.Loop();
  ASSERT_EQ(p.shots.size(), 1u);
  EXPECT_EQ(p.shots[0].Text(14, 47, 10), "Monochrome");
  EXPECT_EQ(p.shots[0].Text(18, 47, 10), "Gray / Red");
  EXPECT_EQ(p.shots[0].At(18, 47).attr, p.state.display.ColourSet.highlightAttr);
}

// ---- Kept across a restart ----

TEST(Settings, SurviveARestartThroughConfigDat) {
  SeasonDir season;
  {
    // The block ends the first program before the second one starts, so the settings can pass
    // between them only through the disk.
    Program p(season.path());
    ASSERT_TRUE(p.Start());
    Settings(p.con, 2);
    // One menu walk: each line starts on the item the line before left highlighted, so the Downs
    // are relative. Items 2, 4, 6 and 7 are visited in turn, and changing the order or adding a
    // key shifts all that follow.
    Keys(p.con, {"Enter", "Down", "Enter"});                  // auto vig at 9%
    Keys(p.con, {"Down", "Down", "Enter", "Home", "Enter"});  // 4 games
    Keys(p.con, {"Down", "Down", "Enter"});                   // Delete Import File on
    Keys(p.con, {"Down", "Enter", "End", "Enter"});           // Yellow / Green
    Keys(p.con, {"Right", "Right", "Enter"});                 // "F10=Quit"
    EXPECT_EQ(p.Loop(), 0);
    EXPECT_TRUE(p.state.exited);
  }
  // In this file -1 is on and 0 is off: scheme 7, rate 90, auto vig on, 4 games, Delete Import
  // File on.
  EXPECT_EQ(season.dir.Read("CONFIG.DAT"), ConfigBytes({7, 90, -1, 4, -1}));
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  EXPECT_EQ(p.state.settings.ColourScheme, 7);
  EXPECT_EQ(p.state.settings.VigRate, 90);
  EXPECT_TRUE(p.state.settings.AutoVig);
  EXPECT_EQ(p.state.settings.PreviousGamesUsed, 4);
  // The mark is not a setting itself, so a new program has to put it into the label from the value
  // it loaded.
  EXPECT_EQ(Mark(p.state, MenuItem::DeleteImportFile), kCheck);
}

// ---- The Misc menu ----

TEST(Misc, TheCalculatorRunsAndTheCalendarShowsTheDateSeen) {
  SeasonDir season;
  Program p(season.path());
  // The date is set before Start() so that the calendar opens on a known month and day.
  p.SetToday(2026, 12, 22);
  ASSERT_TRUE(p.Start());
  // Replaces what a Snap does for this test: each one stores the screen that Now() returns, so the
  // shots still come in script order.
  p.con.onSnap = [&](ScriptedConsole& c) {
    p.shots.push_back(p.Now());
    (void)c;
  };
  Keys(p.con, {"Left", "Left", "Enter"});  // "Calculator"
  p.con.Type("12+5=").Wait(1).Snap().Named("Esc");
  // Esc left the Misc menu open on "Calculator", and "Calendar" is the next item down.
  Keys(p.con, {"Down", "Enter"});  // "Calendar"
  p.con.Snap().Named("Esc");
  p.Loop();
  ASSERT_EQ(p.shots.size(), 2u);
  EXPECT_EQ(p.shots[0].Text(8, 19, 15), "=         17.00");
  EXPECT_EQ(p.shots[1].Text(5, 19, 20), " December   2026    ");
  // Today, Tuesday the 22nd, highlighted: row 12, the fourth week.
  EXPECT_EQ(p.shots[1].Text(12, 24, 2), "22");
  EXPECT_EQ(p.shots[1].At(12, 24).attr, p.state.display.ColourSet.highlightAttr);
}

}  // namespace
}  // namespace lm::test
