// Start-up: the opening screen and greeting, the current week, the refusals,
// the display switches, CONFIG.DAT and the help index.
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>

#include "database/shipped_season.h"
#include "program_fixture.h"

namespace lm::test {
namespace {

// Run comes back with the greeting still open, so the checks below read the screen exactly as a
// waiting user would see it. Rows and columns count from 1, row first.
TEST(StartUp, ShowsTheOpeningScreenAndGreetingWindowUntilAKey) {
  SeasonDir season;
  Program p(season.path());
  EXPECT_EQ(p.Run(), 0);  // the script ends in the greeting's key wait
  const ScriptedConsole& con = p.con;

  // The frame of the greeting window, in boxAttr of scheme 3.
  EXPECT_EQ(con.At(7, 13).ch, 201);
  EXPECT_EQ(con.At(7, 68).ch, 187);
  EXPECT_EQ(con.At(15, 13).ch, 200);
  EXPECT_EQ(con.At(15, 68).ch, 188);
  // Rows 13 and 14 are left out of the frame check because they hold the two texts, which carry
  // their own attribute and are checked further down.
  EXPECT_TRUE(AttrsAre(con, 7, 13, 12, 68, 0x31));
  EXPECT_TRUE(AttrsAre(con, 15, 13, 15, 68, 0x31));
  EXPECT_EQ(con.At(10, 40), (Cell{' ', 0x31}));
  EXPECT_TEXT_AT(con, 13, 16, {"We Hope You Enjoy Using Linemaker!"});
  EXPECT_TEXT_AT(con, 14, 16, {"         \u2666  Press Any Key To Continue  \u2666"});
  // The diamond is stored in the cell as character 4. Nine blanks fill columns 16 to 24, which
  // puts it in column 25.
  EXPECT_EQ(con.At(14, 25).ch, 4);
  // Only the text's own width takes textAttr: the 34 characters of the first line fill columns 16
  // to 49, so column 50 is back in boxAttr.
  EXPECT_TRUE(AttrsAre(con, 13, 16, 13, 49, 0x30));  // the texts in textAttr
  EXPECT_TRUE(AttrsAre(con, 14, 16, 14, 55, 0x30));
  EXPECT_EQ(con.At(13, 50).attr, 0x31);

  // The shadow: two columns at the right, one row below.
  EXPECT_TRUE(AttrsAre(con, 8, 69, 16, 70, 0x08));
  // The bottom shadow starts two columns in from the window's left edge at column 13, so column 14
  // still shows the desk colour.
  EXPECT_TRUE(AttrsAre(con, 16, 15, 16, 70, 0x08));
  EXPECT_EQ(con.At(16, 14).attr, 0x27);

  // The opening image around it: the desk in deskAttr, row 25 in barAttr,
  // rows 1..5 as stored; the title box still there.
  EXPECT_EQ(con.At(20, 5).ch, static_cast<uint8_t>(ImageChar(20, 5)));
  EXPECT_TRUE(AttrsAre(con, 6, 1, 6, 80, 0x27));
  // The desk check starts at row 17 because row 16 belongs partly to the shadow.
  EXPECT_TRUE(AttrsAre(con, 17, 1, 23, 80, 0x27));
  EXPECT_TRUE(AttrsAre(con, 25, 1, 25, 80, 0x30));
  EXPECT_EQ(con.At(25, 1).ch, static_cast<uint8_t>(ImageChar(25, 1)));
  EXPECT_TRUE(AttrsAre(con, 1, 1, 5, 80, kImageAttr));
  // This cell lies inside the title box, in the area that the next test expects to be blank once
  // the greeting is closed.
  EXPECT_EQ(con.At(3, 30).ch, '#');
}

TEST(StartUp, TheKeyClosesTheGreetingAndClearsTheTitleBox) {
  SeasonDir season;
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  const ScriptedConsole& con = p.con;
  // The cleared box is rows 2 to 4, columns 24 to 55, with both ends included. Its cells get
  // attribute 0, not the image's, and column 23 just outside must still hold the image.
  for (int r = 2; r <= 4; ++r)
    for (int c = 24; c <= 55; ++c) {
      ASSERT_EQ(con.At(r, c).ch, ' ') << r << "," << c;
      ASSERT_EQ(con.At(r, c).attr, 0) << r << "," << c;
    }
  EXPECT_EQ(con.At(3, 23).ch, static_cast<uint8_t>(ImageChar(3, 23)));
  // Rows 7..16, columns 13..70 are the image again, in deskAttr.
  for (int r = 7; r <= 16; ++r)
    for (int c = 13; c <= 70; ++c) {
      // The area spans the window (rows 7 to 15, columns 13 to 68) and its shadow (down to row 16,
      // across to column 70), so a shadow left on the desk fails here too.
      ASSERT_EQ(con.At(r, c).ch, static_cast<uint8_t>(ImageChar(r, c))) << r << "," << c;
      ASSERT_EQ(con.At(r, c).attr, 0x27) << r << "," << c;
    }
  EXPECT_FALSE(p.state.menuBar.Active());  // the first turn of the main loop starts the bar
  EXPECT_EQ(p.state.ui.MenuChoice.menu, 0);
  EXPECT_EQ(p.state.ui.MenuChoice.item, 1);
  EXPECT_EQ(p.state.season.TeamNames[1], FixtureTeamName(1));
  EXPECT_EQ(p.state.season.TeamNames[30], FixtureTeamName(30));
  // Week dates are whole numbers in the form yymmdd: 970126 is 26 January 1997. Slot 0 is not part
  // of the rising order of weeks, since it holds a later date than week 1.
  EXPECT_EQ(p.state.season.WeekDates[0], 960910);
  EXPECT_EQ(p.state.season.WeekDates[1], 960901);
  EXPECT_EQ(p.state.season.WeekDates[21], 970126);
  // The write test of the disk makes this file during start-up, and it must be gone again
  // afterwards.
  EXPECT_FALSE(season.Exists("LIKE-WOW.MAN"));
}

TEST(StartUp, F1AndF10ServeDuringTheGreetingWait) {
  SeasonDir season;
  Program p(season.path());
  // The four pictures are taken with help open, after Esc closes it, with the exit question open,
  // and after "n" declines it. The script then runs out in the greeting's key wait, so Run returns
  // 0 and the program has not exited.
  p.con.Named("F1").Snap().Press(keys::Esc).Snap().Named("F10").Snap().Type("n").Snap();
  EXPECT_EQ(p.Run(), 0);
  ASSERT_EQ(p.shots.size(), 4u);
  EXPECT_EQ(p.shots[0].Text(9, 6, 15), TopicLine(10, 1));  // help on the general topic
  EXPECT_EQ(p.shots[1].Text(13, 16, 34), "We Hope You Enjoy Using Linemaker!");
  EXPECT_EQ(p.shots[2].Text(16, 31, 19), "Exit Program? (Y/N)");
  // Whole screens are compared, characters and attributes, so closing the exit question must put
  // back everything it covered.
  EXPECT_EQ(p.shots[3].cells, p.shots[1].cells);
  EXPECT_FALSE(p.state.exited);
}

// The last two fields are the results expected for the date: the current week, and whether last
// year's statistics are in use.
struct WeekCase {
  const char* name;
  DateTime today;
  bool noPlayoffDates;
  int week;
  bool lastYear;
};
// Test names and failure messages show the case by its name.
void PrintTo(const WeekCase& c, std::ostream* os) { *os << c.name; }

class CurrentWeek : public ::testing::TestWithParam<WeekCase> {};

TEST_P(CurrentWeek, ComesFromTodayAndTheWeekDates) {
  const WeekCase& c = GetParam();
  SeasonDir season;
  // The dates of weeks 18 to 21 are zeroed and the schedule written again before the program
  // starts, because start-up takes the week dates from the season's files.
  if (c.noPlayoffDates) {
    for (int w = 18; w <= 21; ++w) season.weekDates[static_cast<size_t>(w)] = 0;
    season.WriteSchedule();
  }
  Program p(season.path());
  p.state.options.today = c.today;
  ASSERT_TRUE(p.Start()) << p.state.startupError;
  EXPECT_EQ(p.state.season.CurrentWeek, c.week);
  EXPECT_EQ(p.state.season.UseLastYearStats, c.lastYear);
  // The check mark of "Last Year's Stats" follows it.
  const std::string& label = EntryOf(p.state.ui.MenuLabels, MenuItem::LastYearStats);
  // The label is 20 characters of text plus one for the mark: 251 when last year's statistics are
  // on, 0 when off. The cast is needed because a plain char may be signed, and 251 would then
  // compare as a negative number.
  ASSERT_EQ(label.size(), 21u);
  EXPECT_EQ(label.substr(0, 20), "Last Year's Stats   ");
  EXPECT_EQ(static_cast<uint8_t>(label[20]), c.lastYear ? 251 : 0);
}

// Within the season the answer is the first week dated today or later: 1 September is week 1's own
// date and gives 1, while 2 September gives 2. Last year's statistics serve up to week 5 and stop
// at week 6. A day outside the season does not follow that rule: 21 April 1995 lies before all the
// week dates, yet gives 18 and not 1.
INSTANTIATE_TEST_SUITE_P(Dates, CurrentWeek,
                         ::testing::Values(WeekCase{"EqualToWeek1", {1996, 9, 1}, false, 1, true},
                                           WeekCase{"DayAfterWeek1", {1996, 9, 2}, false, 2, true},
                                           WeekCase{"Week5", {1996, 9, 29}, false, 5, true},
                                           WeekCase{"Week6", {1996, 9, 30}, false, 6, false},
                                           WeekCase{"EqualToWeek17", {1996, 12, 22}, false, 17, false},
                                           WeekCase{"OnTheFinal", {1997, 1, 26}, false, 21, false},
                                           // Outside the season: the first week without results
                                           // (the fixture's regular season has all its results).
                                           WeekCase{"AllDatesEarlier", {1997, 2, 1}, false, 18, false},
                                           WeekCase{"NoPlayoffDatesAfterWeek17", {1996, 12, 23}, true, 18, false},
                                           WeekCase{"TodayIn2026", {2026, 3, 1}, false, 18, false},
                                           WeekCase{"FirstDayAccepted", {1995, 4, 21}, false, 18, false},
                                           WeekCase{"Year2000", {2000, 1, 1}, false, 18, false}),
                         [](const ::testing::TestParamInfo<WeekCase>& i) { return std::string(i.param.name); });

// The message is held without the "ERROR:  " that the box puts in front of it. Several causes may
// be set in one case, to show which of them is reported.
struct RefusalCase {
  const char* name;
  std::vector<std::string> missing;
  bool diskReadOnly;
  DateTime today;
  std::string message;
};
// Test names and failure messages show the case by its name.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, ShowsItsMessageAndStops) {
  const RefusalCase& c = GetParam();
  SeasonDir season;
  // The season is spoiled before the Program is made, so that start-up meets the fault on its
  // first look.
  for (const std::string& f : c.missing) season.Remove(f);
  // The disk test creates LIKE-WOW.MAN; a directory of that name makes it
  // fail whoever runs the test.
  if (c.diskReadOnly) std::filesystem::create_directory(season.File("LIKE-WOW.MAN"));
  Program p(season.path());
  p.state.options.today = c.today;
  // One key is put in the queue so that the count at the end can tell whether the refusal waited
  // for it.
  p.con.Type("x");
  // A refused start returns 1, where a script that runs out in the greeting returns 0.
  EXPECT_EQ(p.Run(), 1);
  EXPECT_EQ(p.state.startupError, c.message);
  const ScriptedConsole& con = p.con;
  EXPECT_EQ(con.At(16, 12).ch, 201);
  EXPECT_EQ(con.At(16, 67).ch, 187);
  EXPECT_EQ(con.At(18, 12).ch, 200);
  EXPECT_EQ(con.At(18, 67).ch, 188);
  EXPECT_TRUE(AttrsAre(con, 16, 12, 18, 67, 0x70));
  // The longest message here, the write protection one, has 44 characters. With the 8 of the
  // prefix it fills columns 14 to 65, which leaves one blank before the frame at column 67.
  EXPECT_TEXT_AT(con, 17, 14, {"ERROR:  " + c.message});
  EXPECT_EQ(con.cursorRow, 24);
  EXPECT_EQ(con.cursorCol, 1);
  // Nothing else was drawn and nothing written.
  EXPECT_EQ(con.At(1, 1), (Cell{' ', 0x07}));
  // A blank in attribute 0x07 is the untouched console, so the opening image must not be drawn
  // before the checks have passed.
  EXPECT_EQ(con.At(10, 40), (Cell{' ', 0x07}));
  EXPECT_FALSE(season.Exists("CONFIG.DAT"));
  EXPECT_EQ(p.con.PendingEvents(), 1u);  // no key was read
}

const DateTime kGoodDay{1996, 9, 10};
// This is the last day refused: 21 April 1995, a day later, is accepted in the current week cases.
const DateTime kBadDay{1995, 4, 20};

// The cases with two causes fix the order of the checks: missing files come first, then the disk,
// then the date. Among the files, the schedule is reported before last season's statistics, and
// the help index before the teams.
INSTANTIATE_TEST_SUITE_P(
    Messages, Refusal,
    ::testing::Values(
        RefusalCase{
            "MissingLastSeason", {"STATS95P.DAT"}, false, kGoodDay, "File < STATS95P.DAT > Is Not Found On Disk!"},
        RefusalCase{"BothSeasonsMissingNamesTheSchedule",
                    {"STATS95P.DAT", "SCHED96P.DAT"},
                    false,
                    kGoodDay,
                    "File < SCHED96P.DAT > Is Not Found On Disk!"},
        RefusalCase{
            "MissingHelpIndex", {"LMK.IDX", "TEAMS96P.DAT"}, false, kGoodDay, "File < LMK.IDX > Is Not Found On Disk!"},
        RefusalCase{
            "MissingOpeningScreen", {"LMK_OPN.DAT"}, false, kGoodDay, "File < LMK_OPN.DAT > Is Not Found On Disk!"},
        RefusalCase{"MissingTeams", {"TEAMS96P.DAT"}, false, kGoodDay, "File < TEAMS96P.DAT > Is Not Found On Disk!"},
        RefusalCase{"DayBeforeTheFirst", {}, false, kBadDay, "Please Correct DOS System Date & Restart LMK"},
        RefusalCase{"Year1980", {}, false, {1980, 6, 1}, "Please Correct DOS System Date & Restart LMK"},
        RefusalCase{"DiskBeatsDate", {}, true, kBadDay, "Disk Is Write Protected.  Please Correct ..."},
        RefusalCase{
            "MissingFileBeatsDisk", {"TEAMS96P.DAT"}, true, kGoodDay, "File < TEAMS96P.DAT > Is Not Found On Disk!"},
        RefusalCase{
            "MissingFileBeatsDate", {"LMK_OPN.DAT"}, false, kBadDay, "File < LMK_OPN.DAT > Is Not Found On Disk!"}),
    [](const ::testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });

// A directory holding the files of two seasons: refused in the same box,
// naming both years, whichever file of the other year is there.
TEST(StartUp, TheFilesOfTwoSeasonsAreRefusedNamingTheYears) {
  // The files field lists what the hint must name, apart from TEAMS96P.DAT, which stands last in
  // each case and is added in the check.
  struct Case {
    std::vector<std::string> extra;
    std::string message, files;
  };
  // A statistics file counts for the season after the year in its name: STATS95P.DAT belongs to
  // 1996, so STATS99P.DAT stands for 2000. The years are listed in rising order and the files by
  // name.
  const Case cases[] = {
      {{"SCHED23P.DAT"}, "Seasons < 1996, 2023 > In One Directory", "SCHED23P.DAT, SCHED96P.DAT, STATS95P.DAT"},
      {{"BETS23P.DAT"}, "Seasons < 1996, 2023 > In One Directory", "BETS23P.DAT, SCHED96P.DAT, STATS95P.DAT"},
      {{"STATS99P.DAT", "PICKS01P.DAT"}, "Seasons < 1996, 2000, 2001 > In One Directory",
       "PICKS01P.DAT, SCHED96P.DAT, STATS95P.DAT, STATS99P.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    SeasonDir season;
    // The extra files are empty, so the name alone must mark the second season, and this refusal
    // must come before any complaint about a file's length.
    for (const std::string& name : c.extra) season.dir.Write(name, "");
    Program p(season.path());
    p.con.Type("x");
    EXPECT_EQ(p.Run(), 1);
    EXPECT_EQ(p.state.startupError, c.message);
    EXPECT_TEXT_AT(p.con, 17, 14, {"ERROR:  " + c.message});
    EXPECT_NE(p.state.startupHint.find("(" + c.files + ", TEAMS96P.DAT)"), std::string::npos) << p.state.startupHint;
    EXPECT_FALSE(season.Exists("CONFIG.DAT"));
  }
}

struct SwitchCase {
  const char* name;
  std::vector<std::string> args;
  int adapter;
  bool isColour;
  int scheme;
  uint8_t barAttr;  // after the scheme was applied
};
// Test names and failure messages show the case by its name.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class DisplaySwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(DisplaySwitches, ChooseDisplayAndScheme) {
  const SwitchCase& c = GetParam();
  SeasonDir season;
  Program p(season.path());
  // The arguments go through the real parser, but only the two display switches are copied over,
  // so the Program keeps the fixture's other options.
  const CommandLine cl = ParseCommandLine(c.args);
  ASSERT_TRUE(cl.error.empty()) << cl.error;
  p.state.options.monochromeDisplay = cl.options.monochromeDisplay;
  p.state.options.monochromeScheme = cl.options.monochromeScheme;
  p.con.adapterCode = c.adapter;
  ASSERT_TRUE(p.Start());
  EXPECT_EQ(p.state.display.IsColour, c.isColour);
  // Without colour the screen colours entry of the menu is disabled.
  EXPECT_EQ(EntryOf(p.state.ui.MenuDisabled, MenuItem::ScreenColors), !c.isColour);
  EXPECT_EQ(p.state.settings.ColourScheme, c.scheme);
  EXPECT_EQ(p.state.display.ColourSet.barAttr, c.barAttr);
  EXPECT_EQ(p.state.display.ColourSet.adapter, c.adapter);
}

// A switch counts in either case and anywhere inside a word, as in "xx/bq". The b switch turns
// colour off but leaves scheme 3, while the m switch picks scheme 1 and leaves colour on. The path
// in the last case contains both "/b" and "/m", and must be ignored because it is the value of
// --data.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, DisplaySwitches,
    ::testing::Values(SwitchCase{"None", {}, 7, true, 3, 0x30}, SwitchCase{"UpperB", {"/B"}, 7, false, 3, 0x30},
                      SwitchCase{"LowerBInsideAWord", {"xx/bq"}, 7, false, 3, 0x30},
                      SwitchCase{"LowerM", {"/m"}, 7, true, 1, 0x70},
                      SwitchCase{"BothInOneWord", {"/M/b"}, 7, false, 1, 0x70},
                      SwitchCase{"MonochromeAdapter", {}, 1, false, 3, 0x30},
                      SwitchCase{"OptionValuesAreNotSwitches", {"--data", "/home/bob/music"}, 7, true, 3, 0x30}),
    [](const ::testing::TestParamInfo<SwitchCase>& i) { return std::string(i.param.name); });

struct ConfigCase {
  const char* name;
  std::optional<std::string> bytes;  // unset: no CONFIG.DAT
  std::array<int16_t, 5> settings;   // scheme, vig rate, auto vig, games used, delete import
};
// Test names and failure messages show the case by its name.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class ConfigRead : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigRead, KeepsDefaultsForWhatTheFileLacks) {
  const ConfigCase& c = GetParam();
  SeasonDir season;
  // A missing file and an empty one are separate cases: an unset value writes nothing, an empty
  // string writes a file of 0 bytes.
  if (c.bytes) season.dir.Write("CONFIG.DAT", *c.bytes);
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  const Settings& s = p.state.settings;
  // The flags as the file holds them: -1 on, 0 off.
  EXPECT_EQ((std::array<int16_t, 5>{s.ColourScheme, s.VigRate, static_cast<int16_t>(s.AutoVig ? -1 : 0),
                                    s.PreviousGamesUsed, static_cast<int16_t>(s.DeleteImportFile ? -1 : 0)}),
            c.settings);
  ASSERT_TRUE(season.Exists("CONFIG.DAT"));
  // Start-up creates a missing file with no content and leaves the size of an existing one alone,
  // so defaults are not written back at this point.
  EXPECT_EQ(std::filesystem::file_size(season.File("CONFIG.DAT")), c.bytes ? c.bytes->size() : 0u);
}

// Records are taken in order and a setting without a whole record keeps its default, so the single
// byte after two records changes nothing, and a sixth record is ignored. Each value is judged by
// itself: in {9, 123, 5, 2, 7} the rate becomes 100, the games used 11 and both flags off, while
// scheme 9 stays. A flag is on only as -1, so 1 reads as off.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfigRead,
    ::testing::Values(ConfigCase{"Missing", std::nullopt, {3, 100, 0, 11, 0}},
                      ConfigCase{"Empty", std::string(), {3, 100, 0, 11, 0}},
                      ConfigCase{"TwoRecords", ConfigBytes({5, 90}), {5, 90, 0, 11, 0}},
                      ConfigCase{"PartialThirdRecord", ConfigBytes({5, 90}) + "\xFF", {5, 90, 0, 11, 0}},
                      ConfigCase{"Full", ConfigBytes({4, 80, -1, 6, -1}), {4, 80, -1, 6, -1}},
                      ConfigCase{"Longer", ConfigBytes({6, 0, -1, 4, 0, 77}), {6, 0, -1, 4, 0}},
                      // A damaged file cannot switch the ratings off: values outside their
                      // ranges take their defaults; the scheme number is kept as it stands.
                      ConfigCase{"OutOfRangeTakeTheirDefaults", ConfigBytes({9, 123, 5, 2, 7}), {9, 100, 0, 11, 0}},
                      ConfigCase{"JustOutsideTheRanges", ConfigBytes({0, 40, 1, 12, -2}), {0, 100, 0, 11, 0}},
                      ConfigCase{"RangeEnds", ConfigBytes({8, 0, -1, 4, -1}), {8, 0, -1, 4, -1}},
                      ConfigCase{"EveryVigRate", ConfigBytes({3, 50, 0, 10, 0}), {3, 50, 0, 10, 0}}),
    [](const ::testing::TestParamInfo<ConfigCase>& i) { return std::string(i.param.name); });

TEST(StartUp, SchemeOutsideTheTableKeepsTheStartAttributes) {
  SeasonDir season;
  season.dir.Write("CONFIG.DAT", ConfigBytes({0, 100, 0, 11, 0}));
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  const lm::ColourSet& cs = p.state.display.ColourSet;
  EXPECT_EQ(cs.barAttr, 0x30);
  EXPECT_EQ(cs.boxAttr, 0x31);
  EXPECT_EQ(cs.textAttr, 0x30);
  EXPECT_EQ(cs.dimAttr, 0x34);
  EXPECT_EQ(cs.highlightAttr, 0x1F);
  EXPECT_EQ(cs.alertAttr, 0x40);
  // The desk tells the start attributes from scheme 3, whose desk is 0x27; the bar, box and text
  // values are the same in both.
  EXPECT_EQ(cs.deskAttr, 0x1E);
}

TEST(StartUp, HelpIndexTakesWholeRecordsOnly) {
  SeasonDir season;
  // The length must be given because the data holds zero bytes, and a plain C string would end at
  // the first. The 13 bytes are two records of 6, each a 4-byte offset and a 2-byte topic with the
  // low byte first, plus one stray byte that must be dropped.
  const std::string idx(
      "\x10\x00\x00\x00\x0A\x00"
      "\x00\x01\x02\x00\x69\x00"
      "\x7F",
      13);
  season.dir.Write("LMK.IDX", idx);
  Program p(season.path());
  ASSERT_TRUE(p.Start());
  // Entries count from 1, so slot 0 is there but unused and two records make a size of 3.
  ASSERT_EQ(p.state.ui.HelpIndex.size(), 3u);  // entries 1 and 2
  EXPECT_EQ(p.state.ui.HelpIndex[1].offset, 16);
  EXPECT_EQ(p.state.ui.HelpIndex[1].topic, 10);
  EXPECT_EQ(p.state.ui.HelpIndex[2].offset, 0x20100);
  EXPECT_EQ(p.state.ui.HelpIndex[2].topic, 105);
}

TEST(StartUp, ApplyColourSchemeSetsAllSevenAttributesOrNone) {
  lm::ColourSet cs;
  ApplyColourScheme(cs, 5);
  EXPECT_EQ((std::array<int, 7>{cs.barAttr, cs.boxAttr, cs.textAttr, cs.dimAttr, cs.highlightAttr, cs.alertAttr,
                                cs.deskAttr}),
            (std::array<int, 7>{0x48, 0x48, 0x48, 0x43, 0x0C, 0x5E, 0x57}));
  ApplyColourScheme(cs, 8);
  EXPECT_EQ(cs.deskAttr, 0x57);
  // The same set is used throughout, so scheme 0, which is not in the table, must leave the bar at
  // the 0x48 it already had.
  ApplyColourScheme(cs, 0);
  EXPECT_EQ(cs.barAttr, 0x48);
}

}  // namespace
}  // namespace lm::test

namespace lm::test {
namespace {

// This runs on the season data that ships with the program instead of the fixture's, so it checks
// the form and order of the data, not particular names or dates.
TEST(StartUp, RunsOnTheShippedSeason) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteShippedSeason(dir.File("season"), &error)) << error;
  Program p(dir.File("season"));
  p.SetToday(1996, 10, 1);
  ASSERT_TRUE(p.Start()) << p.state.startupError;
  const SeasonState& s = p.state.season;
  for (int t = 1; t <= 30; ++t) {
    // Team names keep their padding to 13 characters, so the length alone would pass a blank name;
    // the next check rules that out.
    EXPECT_EQ(s.TeamNames[t].size(), 13u);
    EXPECT_NE(s.TeamNames[t].find_first_not_of(' '), std::string::npos) << "team " << t;
  }
  // A week left without a date would be 0 and fail here.
  for (int w = 1; w <= 17; ++w) EXPECT_GT(s.WeekDates[static_cast<size_t>(w)], 960000) << "week " << w;
  // The first week on or after today.
  const int w = s.CurrentWeek;
  // This has to stop the test when it fails, because the check below reads week w - 1, and slot 0
  // is not a week.
  ASSERT_GE(w, 2);
  // The pair pins the week down from both sides: its date is 1 October 1996 or later, and the week
  // before it is earlier.
  EXPECT_GE(s.WeekDates[static_cast<size_t>(w)], 961001);
  EXPECT_LT(s.WeekDates[static_cast<size_t>(w - 1)], 961001);
  EXPECT_GT(p.state.ui.HelpIndex.size(), 35u);
}

}  // namespace
}  // namespace lm::test
