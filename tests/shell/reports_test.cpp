// The Reports menu in the whole program: the report list, the bets and picks
// viewer with its scrolling and the deletion of an ungraded bet, printing
// (with a printer that is not ready, retried or given up on) and the
// year-to-date results.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "support/classic_season.h"
#include "cli/card_command.h"
#include "database/import.h"
#include "platform/printer_port.h"
#include "platform/terminal_caps.h"
#include "platform/terminal_console.h"
#include "program_fixture.h"
#include "records/season_files.h"
#include "support/bet_and_pick_files.h"
#include "support/mini_terminal.h"
#include "support/records.h"
#include "support/sample_season.h"

namespace lm::test {
namespace {

const Key kEscKey = keys::Esc;
constexpr int kWeek = 2;  // the fixture's week 2 is the weekend of 09/08/96

// $110 on team 5 at home to team 10 at -3.5 in the fixture's week, at 10%,
// not graded.
const BetRecord kHomeBet = Bet({.week = kWeek,
                                .betType = BetType::kTeam,
                                .team1 = 5,
                                .team2 = 10,
                                .team1Home = Team1Home::kHome,
                                .line = -35,
                                .amount = 110,
                                .vig = 100});

// A season with the help topics of the reports, and a program started in it
// on week 2.
struct ReportsRun {
  SeasonDir season;
  // Declared after season and therefore destroyed before it, so the program goes while the object
  // for its season directory still exists.
  std::unique_ptr<Program> p;
  // Runs parallel to p->shots: entry i is the console's tick when shot i was taken. It is filled
  // by the handler set in Start, so a test that installs its own onSnap gets no ticks.
  std::vector<uint32_t> snapTicks;

  ReportsRun() {
    // The topics cover those the tests look for: 245, 250 and 255 for the entries of the report
    // list and 210 for a printer that is not ready. The help is written here, before Start creates
    // the program.
    season.topics = {{10, 3}, {33, 3}, {210, 3}, {230, 3}, {240, 3}, {245, 3}, {250, 3}, {255, 3}, {260, 3}};
    season.WriteHelp();
  }
  // What the terminal is, when not the scripted console's own.
  std::optional<DisplayTraits> traits;

  // Call this first: con() and the key helpers go through p, which is null until then. Traits must
  // be filled in before the call, as they are handed to the console ahead of the program's own
  // start. Tests write their bets and picks afterwards and still expect to see them in the
  // reports.
  bool Start() {
    p = std::make_unique<Program>(season.path());
    if (traits) p->con.terminalTraits = *traits;
    if (!p->Start()) return false;
    // Set after the program has started, so it replaces whatever week the program opened on; the
    // reports then cover kWeek.
    p->state.season.CurrentWeek = kWeek;
    // The handler holds this object's address, so a ReportsRun has to stay where it is once
    // started.
    p->con.onSnap = [this](ScriptedConsole&) {
      p->shots.push_back(p->Now());
      snapTicks.push_back(p->con.tick);
    };
    return true;
  }
  ScriptedConsole& con() { return p->con; }
  // From the bar on "F1=Help": the Reports menu, "View..." (item 1) or
  // "Print..." (item 2), and the report list open.
  ReportsRun& Highlight(int item) {
    // Keys are only queued in the console's script; they are played when Loop runs. A test
    // therefore writes down its whole session first, snapshots included, and may still replace
    // onSnap before Loop.
    for (const char* k : {"Right", "Right", "Right"}) con().Named(k);
    if (item == 2) con().Named("Down");
    return *this;
  }
  ReportsRun& OpenList(int item) {
    Highlight(item).con().Named("Enter");
    return *this;
  }
  // ... and the report of that list entry chosen.
  ReportsRun& Choose(int kind) {
    // The list opens on its first entry, so kind 1 needs no Down and kind 3 needs two. The same
    // count serves for viewing and printing, as both menu items open the same list.
    for (int i = 1; i < kind; ++i) con().Named("Down");
    con().Named("Enter");
    return *this;
  }
  const test::Shot& Shot(size_t i) const { return p->shots.at(i); }
};

// The two screens are the same; a failure names the cells that differ. The
// Reports menu's drop-down (rows 2..5, columns 25..38) is left out: the bar
// repaints it itself when it resumes.
::testing::AssertionResult SameCells(const test::Shot& got, const test::Shot& want) {
  std::string diff;
  int n = 0;
  // Rows and columns count from 1. The increment of n stands last in the condition, so a cell is
  // counted only if it lies outside the drop-down and differs; from the eleventh difference on,
  // cells are still counted but no longer described.
  for (int r = 1; r <= kScreenRows; ++r)
    for (int c = 1; c <= kScreenCols; ++c)
      if (!(r >= 2 && r <= 5 && c >= 25 && c <= 38) && !(got.At(r, c) == want.At(r, c)) && ++n <= 10)
        diff += " (" + std::to_string(r) + "," + std::to_string(c) + ") '" +
                std::string(1, static_cast<char>(got.At(r, c).ch)) + "'/" + std::to_string(got.At(r, c).attr) +
                " not '" + std::string(1, static_cast<char>(want.At(r, c).ch)) + "'/" +
                std::to_string(want.At(r, c).attr);
  if (n == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << n << " cells differ:" << diff;
}

// The six columns of an amount in the viewer (characters 7..12 of the row).
std::string AmountCell(int amount) {
  // The amount is set flush right: 7 gives four blanks and "$7", 110 gives two blanks and "$110".
  // It may have at most five digits, because 6 - s.size() is unsigned and would wrap round for a
  // longer text.
  std::string s = "$" + std::to_string(amount);
  return std::string(6 - s.size(), ' ') + s;
}

// The rows 10..23 that carry the highlight bar at column 4.
std::vector<int> HighlightRows(const Shot& s, int attr) {
  std::vector<int> rows;
  // Both ends of the bar must have the colour, so a bar painted across part of the row does not
  // count. The result is a list, which lets a comparison with one row also fail when there are two
  // bars or none. Rows above 15 are searched because the highlight can stand on the underline in
  // row 14.
  for (int r = 10; r <= 23; ++r)
    if (s.At(r, 4).attr == attr && s.At(r, 76).attr == attr) rows.push_back(r);
  return rows;
}

// ---- The report list ----

TEST(ReportList, HelpTopicFollowsTheHighlight) {
  // Entries 1 and 2 are reached through "View..." and entry 3 through "Print...", so the list is
  // tried behind both menu items.
  for (int entry = 1; entry <= 3; ++entry) {
    ReportsRun run;
    ASSERT_TRUE(run.Start());
    run.OpenList(entry == 3 ? 2 : 1);
    for (int i = 1; i < entry; ++i) run.con().Named("Down");
    // The first Esc closes the help, and the second snapshot then has to show the list with the
    // highlight still on the same entry. The last Esc leaves the list.
    run.con().Named("F1").Snap().Press(kEscKey).Snap().Press(kEscKey);
    run.p->Loop();
    ASSERT_EQ(run.p->shots.size(), 2u);
    // Entry 1 has topic 245, entry 2 has 250 and entry 3 has 255.
    const int topic = 240 + 5 * entry;
    EXPECT_EQ(run.Shot(0).Text(9, 6, static_cast<int>(TopicLine(topic, 1).size())), TopicLine(topic, 1));
    // The entries stand on rows 4, 5 and 6 from column 45, each padded to eight characters.
    EXPECT_EQ(run.Shot(1).Text(3 + entry, 45, 8), std::string(entry == 1   ? "Bets    "
                                                              : entry == 2 ? "Picks   "
                                                                           : "YTD Bets"));
    EXPECT_EQ(run.Shot(1).At(3 + entry, 45).attr, run.p->state.display.ColourSet.highlightAttr);
  }
}

TEST(ReportList, EscChoosesNoReport) {
  ReportsRun run;
  ASSERT_TRUE(run.Start());
  WriteBets(run.season.path(), {kHomeBet});
  // The three shots are the open menu, the list over it, and the menu after Esc. There is a bet on
  // file, so a report chosen by mistake would leave something in the printer's output.
  run.Highlight(2).con().Snap().Named("Enter").Snap().Press(kEscKey).Snap();
  run.p->Loop();
  ASSERT_EQ(run.p->shots.size(), 3u);
  EXPECT_EQ(run.Shot(1).Text(4, 45, 4), "Bets");
  EXPECT_TRUE(SameCells(run.Shot(2), run.Shot(0)));
  EXPECT_TRUE(run.con().printed.empty());
}

// ---- Viewing ----

TEST(BetsReport, ShowsTheWeeksBetsUnderTheHeadings) {
  ReportsRun run;
  ASSERT_TRUE(run.Start());
  // Of these four bets two may appear. The bet of week 1 is left out for its week and the under
  // for having been deleted, so the over moves up to the second row.
  WriteBets(run.season.path(),
            {
                Bet(kHomeBet, {.result = BetResult::kWon}),  // home favourite at -3.5, won
                Bet(kHomeBet, {.week = 1, .amount = 77}),    // week 1
                // over 41.5, lost; the under, deleted below
                Bet(kHomeBet, {.betType = BetType::kOver,
                               .result = BetResult::kLost,
                               .team1Home = Team1Home::kTotals,
                               .line = 415,
                               .amount = 100}),
                Bet(kHomeBet, {.betType = BetType::kUnder, .team1Home = Team1Home::kTotals, .line = 415, .amount = 55}),
            });
  {
    // The block ends the SeasonFile's life before the program plays its keys and reads the bets.
    SeasonFile f;
    ASSERT_TRUE(f.Open(run.season.path(), kBetsFile, true));
    // Records count from 1, so 4 is the under, the last bet written above. A deleted bet keeps its
    // place in the file and is marked by its type.
    BetRecord b = f.ReadBet(4);
    b.betType = BetType::kDeleted;
    ASSERT_TRUE(f.WriteBet(4, b));
  }
  run.Highlight(1).con().Snap().Named("Enter");
  run.Choose(1).con().Snap().Press(kEscKey).Snap();
  run.p->Loop();
  ASSERT_EQ(run.p->shots.size(), 3u);
  const Shot& s = run.Shot(1);
  const ColourSet& c = run.p->state.display.ColourSet;
  // 201 and 188 are the upper left and lower right double-line corners of code page 437, so the
  // window spans rows 9 to 24 and columns 3 to 77.
  EXPECT_EQ(s.At(9, 3).ch, 201);
  EXPECT_EQ(s.At(24, 77).ch, 188);
  // The home team is in capitals. A team bet has its line in the first spread column; a total has
  // "vs." there, with O and the stored 415 as +41.5 further right.
  const std::vector<std::string> rows = {
      std::string(25, ' ') + "Linemaker",
      std::string(20, ' ') + "Bets For Weekend Of 09/08/96",
      "",
      "Amount  Team Bet      Spread  Other Team    U/O  Spread  W/L/T",
      "------  ---- ---      ------  ----- ----    ---  ------  -----",
      "  $110  TEAM 5          -3.5  Team 10                      W",
      "  $100  TEAM 5           vs.  Team 10        O    +41.5    L",
      "",
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    // Padding to the full 69 columns makes leftover characters to the right of a short line fail
    // the comparison as well.
    std::string want = rows[i];
    want.resize(69, ' ');
    EXPECT_EQ(s.Text(10 + static_cast<int>(i), 6, 69), want) << "row " << 10 + i;
  }
  // The five heading lines take rows 10 to 14, so the viewer opens with the highlight on row 15,
  // the first bet, and row 16 has the plain box colour.
  EXPECT_EQ(HighlightRows(s, c.highlightAttr), std::vector<int>{15});
  EXPECT_EQ(s.At(16, 4).attr, c.boxAttr);
  EXPECT_TRUE(SameCells(run.Shot(2), run.Shot(0)));  // Esc puts back what the window covered
}

TEST(PicksReport, ShowsTheWeeksPicksWithTheirResults) {
  ReportsRun run;
  ASSERT_TRUE(run.Start());
  // The result comes from the scores and the line: 10 points and +7.0 make 17, less than the other
  // team's 21, so the report must show L. The home pick below has no scores and must show a blank.
  PickRecord visitorLost = Pick({.week = kWeek,
                                 .pickSide = PickSide::kVisitor,
                                 .pickedTeam = 10,
                                 .otherTeam = 5,
                                 .line = 70,
                                 .lastYearStats = LastYearStats::kOn,
                                 .gamesUsed = 11,
                                 .pickedScore = 10,
                                 .otherScore = 21});
  PickRecord homeUngraded = Pick({.week = kWeek,
                                  .pickSide = PickSide::kHome,
                                  .pickedTeam = 7,
                                  .otherTeam = 8,
                                  .line = -30,
                                  .lastYearStats = LastYearStats::kOn,
                                  .gamesUsed = 11});
  PickRecord withdrawn = Pick({.week = kWeek,
                               .pickSide = PickSide::kWithdrawn,
                               .pickedTeam = 3,
                               .otherTeam = 4,
                               .lastYearStats = LastYearStats::kOn,
                               .gamesUsed = 11});
  // The withdrawn pick lies between the other two in the file, so the home pick reaches row 16
  // only if the withdrawn one is skipped without leaving a gap.
  WritePicks(run.season.path(), {visitorLost, withdrawn, homeUngraded});
  run.OpenList(1).Choose(2).con().Snap().Named("Enter").Snap().Press(kEscKey);
  run.p->Loop();
  ASSERT_EQ(run.p->shots.size(), 2u);
  const Shot& s = run.Shot(0);
  EXPECT_EQ(s.Text(11, 6, 29), std::string(20, ' ') + "Picks For");
  EXPECT_EQ(s.Text(13, 6, 57), "           Pick          Spread      Other Team     W/L/T");
  EXPECT_EQ(s.Text(15, 6, 55), "           Team 10         +7.0  vs. TEAM 5           L");
  EXPECT_EQ(s.Text(16, 6, 55), "           TEAM 7          -3.0  vs. Team 8            ");
  EXPECT_EQ(s.Text(17, 6, 69), std::string(69, ' '));
  EXPECT_TRUE(SameCells(run.Shot(1), s));  // Enter on a pick does nothing
}

struct NavCase {
  // Also becomes the last part of the test's name, so it must be unique within the suite and made
  // of letters, digits and underscores.
  const char* name;
  // How many bets are written for the week. With 0 the viewer has the line for no bets on row 15.
  int rows;
  std::vector<const char*> keys;
  int firstShown;  // the amount on row 15 (the row number of the bet); 0: not checked
  // The screen row of the highlight after the keys: 15 to 23 on the rows of the report, or 14 on
  // the underline of the headings when there are no bets.
  int highlight;
};

// GoogleTest finds this function by its name and uses it to print the parameter; without it a
// failure would show the bytes of the struct.
void PrintTo(const NavCase& c, std::ostream* os) { *os << c.name; }

class ViewerKeys : public ::testing::TestWithParam<NavCase> {};

TEST_P(ViewerKeys, MoveTheHighlightAndTheRows) {
  const NavCase& c = GetParam();
  ReportsRun run;
  ASSERT_TRUE(run.Start());
  std::vector<BetRecord> bets;
  // Bet i is for $i, so the amount on a row tells which bet has been scrolled there.
  for (int i = 1; i <= c.rows; ++i) bets.push_back(Bet(kHomeBet, {.result = BetResult::kWon, .amount = i}));
  WriteBets(run.season.path(), bets);
  run.OpenList(1).Choose(1);
  for (const char* k : c.keys) run.con().Named(k);
  run.con().Snap().Press(kEscKey);
  run.p->Loop();
  ASSERT_EQ(run.p->shots.size(), 1u);
  const Shot& s = run.Shot(0);
  // With no bets row 15 has a message instead of an amount, so those cases compare the highlight
  // alone.
  if (c.firstShown != 0) {
    EXPECT_EQ(s.Text(15, 6, 6), AmountCell(c.firstShown));
    // Nine bets fit, on rows 15 to 23. With 20 bets and 12 on top, row 23 must show $20; with 5
    // bets there is no ninth, and the row must be blank.
    EXPECT_EQ(s.Text(23, 6, 6), c.rows >= c.firstShown + 8 ? AmountCell(c.firstShown + 8) : std::string(6, ' '));
  }
  EXPECT_EQ(HighlightRows(s, run.p->state.display.ColourSet.highlightAttr), std::vector<int>{c.highlight});
}

// Twenty bets make 25 lines with the five headings. End puts bets 12 to 20 on the screen, and PgUp
// from there goes back nine, to bet 3, leaving the highlight on row 23. PgDn goes from bet 1 to
// 10; a second one cannot go nine further, so it stops at 12 and drops the highlight to the last
// row. Eight Downs take the highlight from row 15 to 23, and the ninth scrolls by one.
INSTANTIATE_TEST_SUITE_P(
    Viewer, ViewerKeys,
    ::testing::Values(
        NavCase{"TwentyRowsEndShowsLines17To25", 20, {"End"}, 12, 23},
        NavCase{"TwentyRowsEndThenPgUpShowsLines8To16", 20, {"End", "PgUp"}, 3, 23},
        NavCase{"TwentyRowsPgDn", 20, {"PgDn"}, 10, 15},
        NavCase{"TwentyRowsPgDnTwiceStopsAtTheEnd", 20, {"PgDn", "PgDn"}, 12, 23},
        NavCase{"TwentyRowsPgUpAtTheTop", 20, {"Down", "PgUp"}, 1, 15},
        NavCase{"TwentyRowsPgUpFromNineKeepsTheHighlightRow", 20, {"PgDn", "Down", "Down", "Down", "PgUp"}, 1, 18},
        NavCase{"TwentyRowsDownNineTimesScrollsOne",
                20,
                {"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down"},
                2,
                23},
        NavCase{"TwentyRowsDownAtTheLastRow", 20, {"End", "Down"}, 12, 23},
        NavCase{"TwentyRowsUpNineTimesFromTheEnd",
                20,
                {"End", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up"},
                11,
                15},
        NavCase{"TwentyRowsUpAtTheTop", 20, {"Up"}, 1, 15}, NavCase{"TwentyRowsHome", 20, {"End", "Home"}, 1, 15},
        NavCase{"FiveRowsEnd", 5, {"End"}, 1, 19}, NavCase{"FiveRowsPgDn", 5, {"PgDn"}, 1, 19},
        NavCase{"FiveRowsDownStopsAtTheLast", 5, {"Down", "Down", "Down", "Down", "Down", "Down"}, 1, 19},
        NavCase{"NineRowsPgDn", 9, {"PgDn"}, 1, 23}, NavCase{"NoRowsEndHighlightsTheUnderline", 0, {"End"}, 0, 14},
        NavCase{"NoRowsPgDnHighlightsTheUnderline", 0, {"PgDn"}, 0, 14}, NavCase{"NoRowsDownStays", 0, {"Down"}, 0, 15},
        NavCase{"NoRowsEndThenHome", 0, {"End", "Home"}, 0, 15}),
    [](const ::testing::TestParamInfo<NavCase>& i) { return std::string(i.param.name); });

TEST(PicksReport, F1InTheViewerShowsTheReportsHelpAndComesBack) {
  ReportsRun run;
  ASSERT_TRUE(run.Start());
  // The first Esc closes the help and leaves the viewer open, which the third shot checks; the
  // second Esc closes the viewer.
  run.OpenList(1).Choose(2).con().Snap().Named("F1").Snap().Press(kEscKey).Snap().Press(kEscKey);
  run.p->Loop();
  ASSERT_EQ(run.p->shots.size(), 3u);
  // 250 is the topic of the "Picks" entry in the report list, so the viewer shows the help of the
  // report it was opened for.
  EXPECT_EQ(run.Shot(1).Text(9, 6, static_cast<int>(TopicLine(250, 1).size())), TopicLine(250, 1));
  EXPECT_TRUE(SameCells(run.Shot(2), run.Shot(0)));
}

TEST(BetsReport, RightButtonClosesTheViewer) {
  ReportsRun run;
  ASSERT_TRUE(run.Start());
  WriteBets(run.season.path(), {kHomeBet});
  run.Highlight(1).con().Snap().Named("Enter");
  // Row 20, column 40 is inside the viewer's window, so the right button closes it from there,
  // just as Esc does.
  run.Choose(1).con().RightClick(20, 40).Snap();
  run.p->Loop();
  ASSERT_EQ(run.p->shots.size(), 2u);
  EXPECT_TRUE(SameCells(run.Shot(1), run.Shot(0)));
}

TEST(BetsReport, DeletingTheOnlyBetBlanksItsRowAndTheReportThenHasNone) {
  ReportsRun run;
  ASSERT_TRUE(run.Start());
  const BetRecord bet = kHomeBet;
  // The bet of week 1 comes first in the file, so the report's first row is the file's second
  // record. Deleting by row number instead of record number would hit the wrong bet.
  WriteBets(run.season.path(), {Bet(kHomeBet, {.week = 1, .amount = 20}), bet});
  // Shot 0 is the viewer, shot 1 the question and shot 2 the viewer after the answer. The Esc then
  // closes the viewer.
  run.OpenList(1).Choose(1).con().Snap().Named("Enter").Snap().Type("y").Snap().Press(kEscKey);
  // The bar is back on "View...", so one Enter opens the list and the next its first entry. The
  // report is built again, this time without the deleted bet.
  run.con().Named("Enter").Named("Enter").Snap().Press(kEscKey);
  run.p->Loop();
  ASSERT_EQ(run.p->shots.size(), 4u);
  const ColourSet& c = run.p->state.display.ColourSet;

  const Shot& dialog = run.Shot(1);
  EXPECT_EQ(dialog.Text(11, 30, 21), "\xC9" + std::string(19, '\xCD') + "\xBB");
  // The blank after \xBA also ends the escape: a hexadecimal escape takes as many hex digits as
  // follow, and the D of "Delete" is one.
  EXPECT_EQ(dialog.Text(12, 30, 21), "\xBA Delete Bet? (Y/N) \xBA");
  EXPECT_EQ(dialog.Text(13, 30, 21), "\xC8" + std::string(19, '\xCD') + "\xBC");
  EXPECT_EQ(dialog.At(12, 40).attr, c.alertAttr);
  // These cells lie just outside the dialog, which spans rows 11 to 13 and columns 30 to 50. They
  // are its shadow, two columns to the right and one row below, where the text stays and the
  // colour becomes 8.
  for (auto [r, col] : {std::pair{12, 51}, {13, 52}, {14, 32}, {14, 52}})
    EXPECT_EQ(dialog.At(r, col).attr, 8) << r << "," << col;

  const Shot& after = run.Shot(2);
  EXPECT_GE(run.snapTicks[2] - run.snapTicks[1], 18u);  // "Bet Deleted..." stays about a second
  EXPECT_EQ(after.Text(15, 6, 69), std::string(69, ' '));
  for (int r = 11; r <= 14; ++r)  // the dialog is gone, the window is as before it
    EXPECT_EQ(after.Text(r, 28, 26), run.Shot(0).Text(r, 28, 26)) << r;
  EXPECT_EQ(after.At(12, 51).attr, run.Shot(0).At(12, 51).attr);

  // Deleting changes the type and nothing else. The record stays in the file, so there are still
  // two and the other keeps its place.
  BetRecord deleted = bet;
  deleted.betType = BetType::kDeleted;
  const auto bets = ReadBets(run.season.path());
  ASSERT_EQ(bets.size(), 2u);
  EXPECT_EQ(bets[0], Bet(kHomeBet, {.week = 1, .amount = 20}));
  EXPECT_EQ(bets[1], deleted);

  EXPECT_EQ(run.Shot(3).Text(15, 6, 30), "      No Bets For This Week...");
}

TEST(BetsReport, EnterDeletesNothingElse) {
  // The first two cases open the question and refuse it. The last two have no answer among their
  // keys, because Enter on a graded bet or on the line for no bets must not open the question at
  // all. In each case the screen and the file have to end as they began.
  struct Case {
    const char* name;
    BetRecord bet;
    std::vector<const char*> keys;
  } cases[] = {
      {"N answers no", kHomeBet, {"Enter", "N"}},
      {"Esc answers no", kHomeBet, {"Enter", "Esc"}},
      {"a graded bet", Bet(kHomeBet, {.result = BetResult::kLost}), {"Enter"}},
      {"the line for no bets", Bet(kHomeBet, {.week = 1}), {"Enter"}},
  };
  for (const Case& c : cases) {
    ReportsRun run;
    ASSERT_TRUE(run.Start());
    WriteBets(run.season.path(), {c.bet});
    run.OpenList(1).Choose(1).con().Snap();
    for (const char* k : c.keys) run.con().Named(k);
    run.con().Snap().Press(kEscKey);
    run.p->Loop();
    ASSERT_EQ(run.p->shots.size(), 2u) << c.name;
    EXPECT_TRUE(SameCells(run.Shot(1), run.Shot(0))) << c.name;
    EXPECT_EQ(ReadBets(run.season.path()), std::vector<BetRecord>{c.bet}) << c.name;
  }
}

TEST(BetsReport, ABetThatCannotBeWrittenIsNotShownAsDeleted) {
  ReportsRun run;
  ASSERT_TRUE(run.Start());
  WriteBets(run.season.path(), {kHomeBet});
  run.OpenList(1).Choose(1).con().Snap().Named("Enter").Type("y").Snap().Type("x").Snap().Press(kEscKey);
  // Once the report is on the screen, BETS96P.DAT can no longer be written:
  // a directory has taken its place.
  run.p->con.onSnap = [&run](ScriptedConsole& c) {
    run.p->shots.push_back(run.p->Now());
    if (run.p->shots.size() == 1) {
      run.season.Remove(kBetsFile);
      // A directory cannot be opened for writing even by root, for whom a read-only file would be
      // no obstacle.
      std::filesystem::create_directory(run.season.File(kBetsFile));
    }
    (void)c;
  };
  run.p->Loop();
  ASSERT_EQ(run.p->shots.size(), 3u);
  EXPECT_EQ(run.Shot(1).Text(12, 32, 16), "Bet Not Deleted!");
  // The alarm makes four entries in the log, a tone and its end, twice. The test of the printer
  // that is retried goes through them all; here the first tone is enough.
  ASSERT_GE(run.con().speaker.size(), 4u);
  EXPECT_EQ(run.con().speaker[0].frequency, 750);
  EXPECT_EQ(run.Shot(2).Text(15, 6, 6), AmountCell(110));  // the row stays
  EXPECT_TRUE(SameCells(run.Shot(2), run.Shot(0)));
}

TEST(BetsReport, AWeekOfMoreThan75BetsIsShownAndPrintedWhole) {
  std::vector<BetRecord> bets;
  for (int i = 1; i <= 100; ++i) bets.push_back(Bet(kHomeBet, {.amount = i}));
  ReportsRun run;
  ASSERT_TRUE(run.Start());
  WriteBets(run.season.path(), bets);
  // End puts the highlight on the hundredth bet in row 23, and "y" deletes it. This checks that a
  // row beyond the 75th still leads to its own record.
  run.OpenList(1).Choose(1).con().Named("End").Snap().Named("Enter").Type("y").Press(kEscKey);
  run.con().Named("Down").Named("Enter");  // the bar is back on the Reports menu: "Print..."
  run.Choose(1).con().Type("x");
  run.p->Loop();
  ASSERT_EQ(run.p->shots.size(), 1u);
  EXPECT_EQ(run.Shot(0).Text(23, 6, 6), AmountCell(100));
  EXPECT_EQ(run.Shot(0).Text(15, 6, 6), AmountCell(92));
  EXPECT_EQ(ReadBets(run.season.path())[99].betType, BetType::kDeleted);  // the last one was deleted from its row
  const std::string& out = run.con().printed;
  // On paper six lines stand above the bets, two of them blank after the title, and one blank line
  // follows: 6 + 99 + 1 = 106.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 104 + 2);  // 99 rows left: last line 104
  EXPECT_NE(out.find("   $99  TEAM 5"), std::string::npos);
  EXPECT_EQ(out.find("  $100  TEAM 5"), std::string::npos);
  EXPECT_EQ(out.back(), '\f');
}

// ---- What the terminal is sent ----

// The terminal as its description on this system has it.
DisplayTraits TraitsOfTerminal(const char* term) {
  TerminalCaps caps;
  std::string error;
  // EXPECT and not ASSERT, because GoogleTest's ASSERT macros cannot be used in a function that
  // returns a value. If the description cannot be loaded, the failure is recorded with its error
  // text and the test goes on.
  EXPECT_TRUE(LoadTerminalCaps(term, 1, caps, &error)) << term << ": " << error;
  return DisplayTraitsFor(caps);
}

// Bytes sent for steps in the bets viewer of 20 different bets on the
// shipped season (its opening screen is the desk): opening it, one line
// scrolled (Down with the highlight on the last row, and Up on the first),
// closing it. Under xterm's description the scroll is the terminal's (a
// scroll region) and runs of one character are repeated or erased; under
// tmux's, which has no repetition, erasure or bce, only the scroll region
// is used. After every step a terminal that follows the bytes shows the
// screen.
TEST(ReportViewerBytes, OneLineScrolledAndTheWindowsCloseUnderBothDescriptions) {
  struct Case {
    const char* term;
    bool plain;  // the description's optional sequences left unused, as before they were used
    bool repeats;
    // Upper limits in bytes for scrolling one line in either direction, for closing the viewer and
    // for drawing the whole screen again.
    size_t scrollMost, closeMost, redrawMost;
  };
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ASSERT_TRUE(ImportSampleSeason(dir, 1));
  {
    SeasonFile f;
    ASSERT_TRUE(f.Open(dir, kBetsFile, true, true));
    // The rows differ in teams, line and amount, so a scrolled screen cannot pass by looking like
    // the one before. Bet 0 is $50 at -3.5 and bet 19 is $373 at +15.5. The teams 1 + i and 30 - i
    // never coincide, as that would take an i of 14.5.
    for (int i = 0; i < 20; ++i)
      ASSERT_TRUE(f.AppendBet(Bet(kHomeBet, {.betType = i % 3 == 2 ? BetType::kOver : BetType::kTeam,
                                             .result = i % 4 == 0 ? BetResult::kWon : BetResult::kNotGraded,
                                             .team1 = 1 + i,
                                             .team2 = 30 - i,
                                             .team1Home = i % 2 ? Team1Home::kHome : Team1Home::kVisitor,
                                             .line = -35 + 10 * i,
                                             .amount = 50 + 17 * i})));
  }
  for (const Case& c :
       {Case{"xterm-256color", false, true, 200, 500, 2500}, Case{"tmux-256color", false, false, 210, 4000, 5300},
        Case{"tmux-256color", true, false, 500, 4000, 5300}}) {
    Program p(dir);
    DisplayTraits traits = TraitsOfTerminal(c.term);
    if (c.plain) {
      // Turning these off makes the third run a measure for the second: the same terminal may take
      // 500 bytes for a scrolled line instead of 210.
      traits.scrollRegion = traits.insertDeleteLines = traits.scrollLines = false;
      traits.repeatChar = traits.eraseChars = traits.backColourErase = false;
    }
    // The console and the MiniTerminal below get the same traits, so the bytes are written and
    // followed under one description. They are set before Start, which already draws.
    p.con.terminalTraits = traits;
    ASSERT_TRUE(p.Start());
    p.state.season.CurrentWeek = kWeek;
    // Byte positions in the output: marks[k] is the end of the step numbered k + 1 in the script
    // below.
    std::vector<size_t> marks;
    MiniTerminal term(traits);
    size_t fed = 0;
    p.con.onSnap = [&](ScriptedConsole& con) {
      // MiniTerminal keeps its screen from one call to the next, so it is given just the bytes
      // added since the last snapshot. Feeding it everything again would scroll its screen twice.
      term.Feed(con.terminalBytes.substr(fed));
      fed = con.terminalBytes.size();
      marks.push_back(fed);
      EXPECT_TRUE(ShowsScreen(term, con, traits.depth)) << c.term << " at mark " << marks.size();
    };
    ScriptedConsole& con = p.con;
    con.Named("Right").Named("Right").Named("Right").Named("Enter").Wait(1).Snap();  // 1: the report list
    con.Named("Enter").Wait(1).Snap();                                               // 2: the viewer open
    for (int i = 0; i < 8; ++i) con.Named("Down");
    con.Wait(1).Snap();                // 3: the highlight on the last row
    con.Named("Down").Wait(1).Snap();  // 4: one line scrolled up
    for (int i = 0; i < 8; ++i) con.Named("Up");
    con.Wait(1).Snap();                           // 5: the highlight on the first row
    con.Named("Up").Wait(1).Snap();               // 6: one line scrolled down
    con.Press(kEscKey).Wait(1).Snap();            // 7: the viewer closed
    con.Press(Key::Char('\x0c')).Wait(1).Snap();  // 8: the whole screen again (Ctrl+L)
    p.Loop();
    ASSERT_EQ(marks.size(), 8u) << c.term;
    const std::string& bytes = con.terminalBytes;
    // A step's cost is the distance between two neighbouring marks. The bytes up to marks[0] also
    // include the opening screen and are not measured.
    const size_t open = marks[1] - marks[0], down = marks[3] - marks[2], up = marks[5] - marks[4];
    const size_t close = marks[6] - marks[5], redraw = marks[7] - marks[6];
    std::cout << c.term << (c.plain ? " (plain)" : "") << ": open " << open << ", one line scrolled " << down << " / "
              << up << ", close " << close << ", full redraw " << redraw << "\n";
    // The scrolls went through the scroll region (rows 15..22 or 16..23).
    EXPECT_EQ(bytes.find("\033[15;22r", marks[2]) != std::string::npos, !c.plain) << c.term;
    EXPECT_EQ(bytes.find("\033[16;23r", marks[4]) != std::string::npos, !c.plain) << c.term;
    EXPECT_LE(down, c.scrollMost) << c.term;
    EXPECT_LE(up, c.scrollMost) << c.term;
    EXPECT_LE(close, c.closeMost) << c.term;
    EXPECT_LE(redraw, c.redrawMost) << c.term;
    if (c.repeats) {
      EXPECT_LE(close, open) << c.term;
    }
    // Repetition and erasure only where the description has them.
    bool repeated = false;
    // Looks for an escape sequence of one number and then b (repeat the last character) or X
    // (erase characters). "ESC[12X" counts; "ESC[15;22r" does not, because the digits end at the
    // semicolon, and neither does "ESC[K", which has no number.
    for (size_t at = bytes.find("\033["); at != std::string::npos && !repeated; at = bytes.find("\033[", at + 1)) {
      size_t end = at + 2;
      while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[end]))) ++end;
      repeated = end > at + 2 && end < bytes.size() && (bytes[end] == 'b' || bytes[end] == 'X');
    }
    // Compared both ways: the sequences must turn up under xterm's description and must be absent
    // in the other two runs.
    EXPECT_EQ(repeated, c.repeats) << c.term;
  }
}

// ---- Printing ----

std::string Crlf(const std::string& s) { return s + "\r\n"; }

TEST(Printing, TheBetsReportGoesToThePrinterAndTheWindowCloses) {
  ReportsRun run;
  ASSERT_TRUE(run.Start());
  WriteBets(run.season.path(), {Bet(kHomeBet, {.result = BetResult::kWon})});
  run.Highlight(2).con().Snap().Named("Enter");
  run.Choose(1).con().Snap().Type("x").Snap();
  run.p->Loop();
  ASSERT_EQ(run.p->shots.size(), 3u);
  EXPECT_EQ(run.Shot(1).Text(14, 18, 45), "Report Printed ...  Press Any Key To Continue");
  EXPECT_EQ(run.Shot(1).At(13, 16).ch, 201);
  EXPECT_EQ(run.Shot(1).At(15, 64).ch, 188);
  EXPECT_TRUE(SameCells(run.Shot(2), run.Shot(0)));
  // Paper differs from the viewer: there is a second blank line under the title, a blank line
  // after the last bet, and a form feed at the end to push the page out.
  const std::string want = Crlf(std::string(30, ' ') + "Linemaker") +
                           Crlf(std::string(26, ' ') + "Bets For Weekend Of 09/08/96") + Crlf("") + Crlf("") +
                           Crlf("      Amount  Team Bet      Spread  Other Team    U/O  Spread  W/L/T") +
                           Crlf("      ------  ---- ---      ------  ----- ----    ---  ------  -----") +
                           Crlf("        $110  TEAM 5          -3.5  Team 10                      W") + Crlf("") + "\f";
  EXPECT_EQ(run.con().printed, want);
  // The console's count is 1 while a printer is not ready, as the retry test below sees; after a
  // normal report both values must read 20.
  EXPECT_EQ(run.p->state.kit.printerTimeout, 20);
  EXPECT_EQ(run.con().printerTimeoutCount, 20);
}

// The printing window reaches the terminal before the printer is sent
// anything (a slow printer command would otherwise hide it), for each
// report printed.
TEST(Printing, ThePrintingWindowIsOnTheTerminalBeforeTheReportIsSent) {
  for (int kind = 1; kind <= 3; ++kind) {
    ReportsRun run;
    ASSERT_TRUE(run.Start());
    WriteBets(run.season.path(), {Bet(kHomeBet, {.result = BetResult::kWon})});
    std::string shownAtFirst;
    // Keeps what the terminal had received at the first character sent to the printer. If that was
    // nothing, "-" is stored, so the string is no longer empty and later calls cannot fill it with
    // output that came too late.
    run.con().onPrinterPut = [&shownAtFirst](ScriptedConsole& c) {
      if (shownAtFirst.empty()) shownAtFirst = c.terminalBytes.empty() ? std::string("-") : c.terminalBytes;
    };
    run.Highlight(2).con().Named("Enter");
    // The program has started but the queued keys have not been played, so this drops just what
    // the start sent to the terminal.
    run.con().terminalBytes.clear();
    run.Choose(kind).con().Type("x");
    run.p->Loop();
    const std::string name = kind == 1 ? "Bets" : kind == 2 ? "Picks" : "YTD Bets";
    EXPECT_NE(shownAtFirst.find("Printing " + name + " Report..."), std::string::npos) << name;
    // The terminal is sent the corner as Unicode; in the screen's cells the same character is 201.
    EXPECT_NE(shownAtFirst.find("\u2554"), std::string::npos) << name;  // the window's corner at row 13
    EXPECT_FALSE(run.con().printed.empty()) << name;
  }
}

TEST(Printing, AReportWithNoRowsPrintsTheLineForNone) {
  ReportsRun run;
  ASSERT_TRUE(run.Start());
  run.OpenList(2).Choose(2).con().Type("x");
  run.p->Loop();
  const std::string& out = run.con().printed;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 7);  // last line 5: 5 + 2
  // The form feed comes straight after this line; the blank line that ends a report with bets is
  // missing here.
  EXPECT_NE(out.find("\r\n" + std::string(12, ' ') + "No Picks For This Week...\r\n\f"), std::string::npos);
  EXPECT_EQ(out.substr(0, 39), std::string(30, ' ') + "Linemaker");
}

// A printer that stops after limit characters, then what the user does.
struct NotReady {
  ReportsRun run;
  struct Seen {
    std::string message;
    int attr = 0;
    int topic = 0;
    int timeoutCount = 0;
    size_t printedSoFar = 0;
  } seen;

  explicit NotReady(int limit) {
    // GoogleTest's ASSERT macros cannot be used in a constructor, so a program that does not start
    // just leaves the script empty.
    if (!run.Start()) return;
    std::vector<BetRecord> bets;
    for (int i = 1; i <= 12; ++i) bets.push_back(Bet(kHomeBet, {.amount = i}));
    WriteBets(run.season.path(), bets);
    // The printer takes this many characters and then is not ready; -1 sets no limit.
    run.con().printerAcceptLimit = limit;
    run.Highlight(2).con().Snap().Named("Enter");
    run.Choose(1);
    // Replaces the handler from Start and holds this object's address, so a NotReady must not be
    // moved. Shot 0 is the menu and shot 1 the message. What the tests compare is copied at shot
    // 1, since the topic, the count and the printed text have changed by the time Loop returns.
    run.con().onSnap = [this](ScriptedConsole& c) {
      run.p->shots.push_back(run.p->Now());
      if (run.p->shots.size() == 2) {
        seen.message = c.Text(14, 18, 31);
        seen.attr = c.AttrAt(14, 18);
        seen.topic = run.p->state.ui.HelpTopic;
        seen.timeoutCount = c.printerTimeoutCount;
        seen.printedSoFar = c.printed.size();
        c.printerAcceptLimit = -1;  // the printer is ready again
      }
    };
    run.con().Snap();
  }
};

std::string CleanPrintout() {
  // The same twelve bets printed without a limit give the text that the interrupted printouts are
  // compared with.
  NotReady clean(-1);
  clean.run.con().Type("x");
  clean.run.p->Loop();
  return clean.run.con().printed;
}

TEST(Printing, APrinterNotReadyIsRetriedWithOnlyWhatItDidNotTake) {
  // The first four lines take 101 characters (41, 56, 2 and 2), so a limit of 100 stops the
  // printer between the carriage return and the line feed of the second blank line. The retry has
  // to go on in the middle of a line end.
  NotReady t(100);
  // The first key retries, the snapshot then has to show the report as printed, and the second key
  // closes the window.
  t.run.con().Type("x").Snap().Type("x");
  t.run.p->Loop();
  ASSERT_EQ(t.run.p->shots.size(), 3u);
  const ColourSet& c = t.run.p->state.display.ColourSet;
  EXPECT_EQ(t.seen.message, "Printer Is Not Ready...        ");
  // Adding 128 sets the blink bit of a text-mode attribute, so the message blinks in the window's
  // own colours.
  EXPECT_EQ(t.seen.attr, c.textAttr + 128);
  EXPECT_EQ(t.seen.topic, 210);
  EXPECT_EQ(t.seen.timeoutCount, 1);
  EXPECT_EQ(t.seen.printedSoFar, 100u);
  ASSERT_GE(t.run.con().speaker.size(), 4u);
  EXPECT_EQ(t.run.con().speaker[0].frequency, 750);
  EXPECT_EQ(t.run.con().speaker[1].frequency, 0);
  EXPECT_EQ(t.run.con().speaker[2].frequency, 480);
  EXPECT_EQ(t.run.con().speaker[3].frequency, 0);
  // The first tone lasts two ticks of the console's clock before it is turned off.
  EXPECT_EQ(t.run.con().speaker[1].tick - t.run.con().speaker[0].tick, 2u);
  EXPECT_EQ(t.run.Shot(2).Text(14, 18, 45), "Report Printed ...  Press Any Key To Continue");
  EXPECT_EQ(t.run.con().printed, CleanPrintout());  // nothing lost, nothing twice
  EXPECT_EQ(t.run.p->state.kit.printerTimeout, 20);
}

TEST(Printing, GivingUpOnThePrinterLeavesTheRestUnprinted) {
  for (const char* how : {"Esc", "right button"}) {
    // 150 characters end inside the column headings, so the printout breaks off before the first
    // bet.
    NotReady t(150);
    if (std::string(how) == "Esc")
      t.run.con().Press(kEscKey);
    else
      t.run.con().RightClick(5, 5);
    t.run.con().Snap();
    t.run.p->Loop();
    ASSERT_EQ(t.run.p->shots.size(), 3u) << how;
    // The limit was already lifted when the message was up, so the printer would have taken the
    // rest. That nothing follows, not even a form feed, is due to the user's answer.
    EXPECT_EQ(t.run.con().printed, CleanPrintout().substr(0, 150)) << how;
    EXPECT_TRUE(SameCells(t.run.Shot(2), t.run.Shot(0))) << how;  // window closed, nothing more shown
    EXPECT_EQ(t.run.p->state.kit.printerTimeout, 20) << how;
  }
}

TEST(Printing, ThePrinterTargetsFailuresShowAsNotReady) {
  // Three ways to fail: the file cannot be opened, the device opens but refuses what is written,
  // and the command reads the whole report and then ends with an error, which shows only once it
  // is closed.
  for (const char* target : {"/nonexistent-directory/LPT1.PRN", "/dev/full", "|cat >/dev/null; exit 3"}) {
    ReportsRun run;
    ASSERT_TRUE(run.Start());
    // The console is given a pointer to this local object, so it has to exist for as long as Loop
    // runs.
    PrinterPort port(target);
    run.con().port = &port;
    run.OpenList(2).Choose(1).con().Snap().Press(kEscKey).Snap();
    run.p->Loop();
    ASSERT_EQ(run.p->shots.size(), 2u) << target;
    EXPECT_EQ(run.Shot(0).Text(14, 18, 23), "Printer Is Not Ready...") << target;
    EXPECT_NE(run.Shot(1).Text(14, 18, 14), "Report Printed") << target;
  }
}

// ---- Year to date ----

const std::vector<BetRecord> kSeasonSoFar = {
    Bet(kHomeBet, {.week = 1, .result = BetResult::kLost}),  // lost team bet
    Bet(kHomeBet, {.betType = BetType::kUnder,
                   .result = BetResult::kWon,
                   .team1Home = Team1Home::kTotals,
                   .line = 380,
                   .amount = 100}),  // won under bet
    Bet(kHomeBet, {.betType = BetType::kOver,
                   .result = BetResult::kPush,
                   .team1Home = Team1Home::kTotals,
                   .line = 410,
                   .amount = 300}),  // push
    // a week after the current one
    Bet(kHomeBet, {.week = 3,
                   .betType = BetType::kOver,
                   .result = BetResult::kWon,
                   .team1Home = Team1Home::kTotals,
                   .line = 410,
                   .amount = 900}),
};

TEST(YearToDateReport, ShownInAWindowUntilAKey) {
  ReportsRun run;
  ASSERT_TRUE(run.Start());
  WriteBets(run.season.path(), kSeasonSoFar);
  run.Highlight(1).con().Snap().Named("Enter");
  run.Choose(3).con().Snap().Type("x").Snap();
  run.p->Loop();
  ASSERT_EQ(run.p->shots.size(), 3u);
  const Shot& s = run.Shot(1);
  EXPECT_EQ(s.At(10, 12).ch, 201);
  EXPECT_EQ(s.At(19, 69).ch, 188);  // a row more than the money: the return on risk
  // The lost $110 costs $11.00 of vig, -$121.00 in all; the under wins $100.00, which leaves
  // -$21.00. The push moves no money, and the $900 of week 3 is left out as later than the current
  // week. The risk is each stake with its 10%, push included: 121 + 110 + 330 = $561, and -21 of
  // 561 is -3.7%.
  const std::vector<std::string> rows = {
      "            Won        Lost         Vig        Total",
      "            ---        ----         ---        -----",
      "Team         0.00      110.00       11.00     -$121.00",
      "Under      100.00        0.00        0.00     +$100.00",
      "Over         0.00        0.00        0.00       +$0.00",
      "       ----------  ----------  ----------   ----------",
      "Total     $100.00     $110.00      $11.00      -$21.00",
      "Return -3.7% Of $561.00  1-1-1  Weeks 1-2",
  };
  for (size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(s.Text(11 + static_cast<int>(i), 14, static_cast<int>(rows[i].size())), rows[i]) << i;
  EXPECT_EQ(s.At(13, 14).attr, run.p->state.display.ColourSet.textAttr);
  EXPECT_TRUE(SameCells(run.Shot(2), run.Shot(0)));
}

TEST(YearToDateReport, PrintedWithItsTitle) {
  ReportsRun run;
  ASSERT_TRUE(run.Start());
  WriteBets(run.season.path(), kSeasonSoFar);
  run.OpenList(2).Choose(3).con().Snap().Type("x");
  run.p->Loop();
  ASSERT_EQ(run.p->shots.size(), 1u);
  EXPECT_EQ(run.Shot(0).Text(14, 18, 45), "Report Printed ...  Press Any Key To Continue");
  // The rows of the window are printed behind twelve blanks. The title above them is on paper
  // only, and the form feed follows the last row without a blank line.
  const std::string b(12, ' ');
  const std::string want = Crlf(std::string(31, ' ') + "Linemaker") +
                           Crlf(std::string(26, ' ') + "Year To Date Betting Results") + Crlf("") +
                           Crlf(b + "            Won        Lost         Vig        Total") +
                           Crlf(b + "            ---        ----         ---        -----") +
                           Crlf(b + "Team         0.00      110.00       11.00     -$121.00") +
                           Crlf(b + "Under      100.00        0.00        0.00     +$100.00") +
                           Crlf(b + "Over         0.00        0.00        0.00       +$0.00") +
                           Crlf(b + "       ----------  ----------  ----------   ----------") +
                           Crlf(b + "Total     $100.00     $110.00      $11.00      -$21.00") +
                           Crlf(b + "Return -3.7% Of $561.00  1-1-1  Weeks 1-2") + "\f";
  EXPECT_EQ(run.con().printed, want);
}

// The fifth report, after the three of the list: the week's card, the
// sheet `linemaker card` prints for the current week, in a viewer of the
// whole width and to the printer line for line.
TEST(WeekCardReport, ViewedAndPrintedAsCardPrintsIt) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ASSERT_TRUE(ImportSampleSeason(dir, 6));
  std::ostringstream out, err;
  ASSERT_EQ(RunCard({"--data", dir, "--week", "7"}, out, err, 961006), 0) << err.str();
  std::vector<std::string> card;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) card.push_back(line);
  ASSERT_GT(card.size(), 22u);  // more than the viewer's 22 rows

  {
    Program p(dir);
    p.state.options.week = 7;  // as "Date Of Games..." would set it
    ASSERT_TRUE(p.Start());
    ASSERT_EQ(p.state.season.CurrentWeek, 7);
    std::vector<int16_t> topics;  // the help topic at each snapshot
    // The topic is noted along with the shot because it changes as the keys move on; after Loop
    // only the last would be left.
    p.con.onSnap = [&p, &topics](ScriptedConsole&) {
      p.shots.push_back(p.Now());
      topics.push_back(p.state.ui.HelpTopic);
    };
    for (const char* k : {"Right", "Right", "Right"}) p.con.Named(k);
    p.con.Snap().Named("Enter");                             // 0: the bar before
    p.con.Named("Down").Named("Down").Named("Down").Snap();  // 1: the list on "Week Card"
    p.con.Named("Enter").Snap();                             // 2: the card's first 22 lines
    p.con.Named("End").Snap();                               // 3: its last
    p.con.Named("Esc").Snap();                               // 4: closed
    p.Loop();
    ASSERT_EQ(p.shots.size(), 5u);
    EXPECT_NE(p.shots[1].Text(7, 1, 80).find("Week Card"), std::string::npos) << p.shots[1].Text(7, 1, 80);
    EXPECT_EQ(topics[1], 257);  // its own help, not the F10=Quit topic after the list's 255
    // The card fills rows 2 to 23 over all 80 columns. resize pads a short line with blanks and
    // cuts one that is longer, as the screen would.
    for (int r = 0; r < 22; ++r) {
      std::string want = card[static_cast<size_t>(r)];
      want.resize(80, ' ');
      EXPECT_EQ(p.shots[2].Text(2 + r, 1, 80), want) << r;
    }
    // The 20 columns are 15 characters of text, the number of lines and three blanks, so this fits
    // a card whose line count has two digits.
    EXPECT_EQ(p.shots[2].Text(24, 1, 20), " Lines 1-22 Of " + std::to_string(card.size()) + "   ");
    // The check above that the card has more than 22 lines keeps this subtraction from wrapping
    // round. For a card of 60 lines it gives 38, so row 2 must show the 39th line.
    const size_t first = card.size() - 22;
    for (int r = 0; r < 22; ++r) {
      std::string want = card[first + static_cast<size_t>(r)];
      want.resize(80, ' ');
      EXPECT_EQ(p.shots[3].Text(2 + r, 1, 80), want) << r;
    }
    EXPECT_TRUE(SameCells(p.shots[4], p.shots[0]));  // Esc puts back what the viewer covered
  }                                                  // the program ends and leaves the season to the next

  Program printing(dir);
  printing.state.options.week = 7;
  ASSERT_TRUE(printing.Start());
  printing.con.onSnap = [&printing](ScriptedConsole&) { printing.shots.push_back(printing.Now()); };
  // The first Down moves to "Print...", and the three after Enter go from the list's first entry
  // to its fourth, the week's card.
  for (const char* k : {"Right", "Right", "Right", "Down", "Enter", "Down", "Down", "Down", "Enter"})
    printing.con.Named(k);
  printing.con.Snap().Type("x");
  printing.Loop();
  ASSERT_EQ(printing.shots.size(), 1u);
  // The card goes to the printer as it is, with no title or margin added: each line ends in
  // carriage return and line feed, and one form feed ends the whole.
  std::string printed;
  for (const std::string& line : card) printed += line + "\r\n";
  EXPECT_EQ(printing.con.printed, printed + "\f");
  EXPECT_EQ(printing.shots[0].Text(14, 18, 45), "Report Printed ...  Press Any Key To Continue");
}

}  // namespace
}  // namespace lm::test
