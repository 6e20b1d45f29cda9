// The shipped season: what the generators make, written into a season
// directory and read back through the record layer.
#include "support/classic_season.h"
#include "database/shipped_season.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <span>
#include <sstream>

#include "records/season_files.h"
#include "support/screen_assert.h"
#include "support/shipped.h"

namespace lm {
namespace {

using test::Shipped;
using test::TempDir;

// Runs a command line; returns its exit status and puts its standard error into *err.
int RunTool(const std::string& command, std::string* err) {
  const TempDir scratch;  // its own place for the output, as tests may run side by side
  const std::string errFile = scratch.File("stderr.txt");
  // The command goes through the shell, which sends only standard error to the file; standard
  // output is left alone.
  const int rc = std::system((command + " 2>" + errFile).c_str());
  if (err) *err = test::ReadWholeFile(errFile);
  // A tool that did not exit normally gives -1, which can't be mistaken for the 0 of success or
  // the 1 that the help compiler returns for a faulty source.
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// Writes a new shipped season for each test and opens its schedule, last season and teams files. A
// fatal failure in SetUp keeps the test body from running, so the tests may use the three files
// without checking them again.
class ShippedSeasonTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(WriteShippedSeason(dir_.path(), &error)) << error;
    ASSERT_TRUE(sched_.Open(dir_.path(), kScheduleFile, false)) << sched_.error();
    ASSERT_TRUE(last_.Open(dir_.path(), kLastSeasonFile, false)) << last_.error();
    ASSERT_TRUE(teams_.Open(dir_.path(), kTeamsFile, false)) << teams_.error();
  }
  // Declared before the files because members are destroyed in reverse order: the files go first,
  // then the directory they lie in.
  TempDir dir_;
  SeasonFile sched_, last_, teams_;
};

// The schedule rules every season file of ours keeps, for either file.
void CheckSchedule(SeasonFile& f, bool lastSeason, SeasonFile& teams) {
  // Every game should enter twice, once under each team with the same week, which lets the loop
  // after the teams compare the two copies.
  std::map<std::pair<int, int>, GameRecord> copies;  // (team, week) -> game
  std::array<int, kRegularWeeks + 1> gamesInWeek{};
  for (int t = 1; t <= kTeams; ++t) {
    SCOPED_TRACE("team " + std::to_string(t));
    const auto slots = ReadTeamSlots(f, kClassicShape, t, lastSeason);
    int home = 0, prevWeek = 0;
    std::set<int> weeks;
    std::map<int, int> rivalHome, rivalAway;
    for (const GameRecord& g : std::span(slots).first(kSlots)) {
      // The strict comparison forbids both slots out of order and two games in one week. As
      // prevWeek starts at 0, it also refuses an empty slot with week 0.
      EXPECT_GT(g.week, prevWeek) << "slots in week order, one game a week";
      EXPECT_LE(g.week, kRegularWeeks);
      prevWeek = g.week;
      weeks.insert(g.week);
      // Fatal, because the opponent looked up next has no meaning in a game the team doesn't play.
      // It leaves CheckSchedule only; the calling test goes on.
      ASSERT_TRUE(g.visitor == t || g.home == t);
      const int opp = OpponentOf(g, t);
      ASSERT_NE(opp, 0);
      ASSERT_NE(opp, t);
      if (g.home == t) ++home;
      // Only opponents of the team's own division are counted, apart for home and away, so that
      // the checks below can ask for one game of each kind.
      if (teams.ReadInt(DivisionRecord(t)) == teams.ReadInt(DivisionRecord(opp)))
        ++(g.home == t ? rivalHome : rivalAway)[opp];
      copies[{t, g.week}] = g;
      // Counts a game only from its home team's side; otherwise its two copies would count it
      // twice.
      if (g.home == t) ++gamesInWeek[static_cast<size_t>(g.week)];
    }
    EXPECT_EQ(home, 8);
    // A division has five teams, so there are four rivals. Met once at home and once away, they
    // make 8 of the 16 games.
    EXPECT_EQ(rivalHome.size(), 4u);
    EXPECT_EQ(rivalAway.size(), 4u);
    for (const auto& [opp, n] : rivalHome) EXPECT_EQ(n, 1) << opp;
    for (const auto& [opp, n] : rivalAway) EXPECT_EQ(n, 1) << opp;
    int bye = 0;
    // Sixteen different weeks out of 17 leave exactly one open, the bye. If none were open, bye
    // would stay 0 and fail the lower bound.
    for (int w = 1; w <= kRegularWeeks; ++w)
      if (!weeks.count(w)) bye = w;
    EXPECT_GE(bye, 3);
    EXPECT_LE(bye, 12);
  }
  // Both copies of every game are the same record.
  for (const auto& [key, g] : copies) {
    const int opp = OpponentOf(g, key.first);
    // Looking up the opponent under the same week also proves that the two copies agree on the
    // week, before the whole records are compared.
    auto other = copies.find({opp, key.second});
    ASSERT_NE(other, copies.end()) << key.first << " week " << key.second;
    EXPECT_EQ(other->second, g);
  }
  for (int w = 1; w <= kRegularWeeks; ++w) {
    // Thirty teams make 15 games in a full week, and two or four idle teams leave 14 or 13. The
    // 240 games less 7 * 15 leave 135 for weeks 3 to 12, so five of these weeks have 13 games and
    // five have 14.
    if (w >= 3 && w <= 12) {
      EXPECT_TRUE(gamesInWeek[static_cast<size_t>(w)] == 13 || gamesInWeek[static_cast<size_t>(w)] == 14) << w;
    } else {
      EXPECT_EQ(gamesInWeek[static_cast<size_t>(w)], 15) << w;
    }
  }
}

TEST_F(ShippedSeasonTest, ScheduleKeepsTheSeasonRules) {
  CheckSchedule(sched_, false, teams_);
  for (int t = 1; t <= kTeams; ++t) {
    const TeamBlock slots = ReadTeamSlots(sched_, kClassicShape, t);
    for (const GameRecord& g : std::span(slots).first(kSlots)) {
      EXPECT_FALSE(HasResults(g));
      EXPECT_EQ(g.homeSpread, kNoLineSpread);  // no line yet ("NL"), not a pick'em
    }
  }
}

// Holds the same schedule rules as the new season, but asks for results and a real line in every
// game. The last check packs team 1's first game of either season into one number, visitor + 100 *
// home, so 2 at 5 would be 502; the numbers must differ.
TEST_F(ShippedSeasonTest, LastSeasonKeepsTheRulesWithPlausibleResults) {
  CheckSchedule(last_, true, teams_);
  for (int t = 1; t <= kTeams; ++t) {
    const TeamBlock slots = ReadTeamSlots(last_, kClassicShape, t, true);
    for (const GameRecord& g : std::span(slots).first(kSlots)) {
      EXPECT_TRUE(HasResults(g));
      for (int p : {g.visitorPoints, g.homePoints}) EXPECT_TRUE(p >= 0 && p <= 55) << p;
      for (int r : {g.visitorRushYards, g.homeRushYards}) EXPECT_TRUE(r >= 30 && r <= 250) << r;
      for (int y : {g.visitorPassYards, g.homePassYards}) EXPECT_TRUE(y >= 50 && y <= 400) << y;
      for (int n : {g.visitorTurnovers, g.homeTurnovers}) EXPECT_TRUE(n >= 0 && n <= 7) << n;
      EXPECT_FALSE(NoLine(TeamView(g, t).spread));
    }
  }
  // Not the same season twice.
  EXPECT_NE(ReadTeamSlots(sched_, kClassicShape, 1)[0].visitor + 100 * ReadTeamSlots(sched_, kClassicShape, 1)[0].home,
            ReadTeamSlots(last_, kClassicShape, 1, true)[0].visitor + 100 * ReadTeamSlots(last_, kClassicShape, 1, true)[0].home);
}

TEST_F(ShippedSeasonTest, HeaderAreasWhereTheReadersLook) {
  // Game files are whole 24-byte records. The teams file is 60 bytes of divisions, 18 unused bytes
  // and 30 names of 13 bytes: 60 + 18 + 390 = 468.
  EXPECT_EQ(sched_.Size(), 515 * 24);
  EXPECT_EQ(last_.Size(), 486 * 24);
  EXPECT_EQ(teams_.Size(), 468);
  for (int t = 1; t <= kTeams; ++t) EXPECT_EQ(sched_.ReadInt(HomeFieldRecord(t)), 3);
  // Written out because the steps are not even: week 17 comes six days after week 16, and the
  // playoff weeks have gaps of their own.
  const int32_t dates[] = {960901, 960908, 960915, 960922, 960929, 961006, 961013, 961020, 961027, 961103, 961110,
                           961117, 961124, 961201, 961208, 961215, 961222, 961228, 970104, 970112, 970126};
  for (int w = 1; w <= kWeeks; ++w)
    EXPECT_EQ(sched_.ReadText(6, ScheduleWeekDateRecord(w)), std::to_string(dates[w - 1])) << w;
  // Last season's regular weeks are exactly seven days apart, so they can be computed: from
  // September 3 the 17th week falls on December 24, 1995, stored as 951224. Calendar days take
  // care of the ends of months.
  std::chrono::sys_days day = std::chrono::year{1995} / std::chrono::September / 3;
  for (int w = 1; w <= kRegularWeeks; ++w, day += std::chrono::days{7}) {
    const std::chrono::year_month_day ymd{day};
    const int yymmdd = static_cast<int>(ymd.year()) % 100 * 10000 +
                       static_cast<int>(static_cast<unsigned>(ymd.month())) * 100 +
                       static_cast<int>(static_cast<unsigned>(ymd.day()));
    EXPECT_EQ(std::stoi(last_.ReadText(6, LastSeasonWeekDateRecord(w))), yymmdd) << w;
  }
  // Unused areas stay empty.
  const std::string s = dir_.Read(kScheduleFile);
  // The week dates start at byte 60 and take 21 * 6 = 126 bytes, up to 186. The first team slot is
  // record 13 at byte 288, so 102 bytes between them are unused.
  EXPECT_EQ(s.substr(186, 102), std::string(102, '\0'));
  // The 480 team slots fill records 13 to 492; record 493 is the unused one right after them.
  EXPECT_EQ(sched_.ReadRecord(24, 493), std::vector<uint8_t>(24, 0));
  // Here 17 dates of 6 bytes end at 102, and the team slots start with record 7 at byte 144.
  EXPECT_EQ(dir_.Read(kLastSeasonFile).substr(102, 42), std::string(42, '\0'));
  EXPECT_EQ(dir_.Read(kTeamsFile).substr(60, 18), std::string(18, '\0'));
  // Playoff captions and empty slots.
  std::set<std::string> captions;
  for (int w = 18; w <= kWeeks; ++w)
    for (int g = 1; g <= PlayoffGames(w); ++g) {
      const std::string c = sched_.ReadText(24, PlayoffCaptionRecord(w, g));
      EXPECT_NE(c[0], ' ') << w << "/" << g;
      captions.insert(c);
      const GameRecord pg = sched_.ReadGame(PlayoffGameRecord(w, g));
      EXPECT_EQ(pg.visitor, 0);
      EXPECT_EQ(pg.home, 0);
    }
  // A set drops equal captions, so 11 entries prove that the playoff games all have different
  // ones.
  EXPECT_EQ(captions.size(), 11u);
  EXPECT_EQ(sched_.ReadText(24, PlayoffCaptionRecord(21, 1)), "Championship Game       ");
}

TEST_F(ShippedSeasonTest, TeamsAndDivisions) {
  std::array<int, 7> perDivision{};
  for (int t = 1; t <= kTeams; ++t) {
    const int d = teams_.ReadInt(DivisionRecord(t));
    // Fatal because d is the index into perDivision on the next line; entry 0 of that array stays
    // unused.
    ASSERT_TRUE(d >= 1 && d <= 6) << t;
    ++perDivision[static_cast<size_t>(d)];
  }
  for (int d = 1; d <= 6; ++d) EXPECT_EQ(perDivision[static_cast<size_t>(d)], 5) << d;
  struct Spot {
    int team;
    const char* name;
    int division;
  };
  const Spot spots[] = {{1, "Arizona      ", 4},  {3, "Baltimore    ", 2},  {18, "N.Y. Giants  ", 4},
                        {26, "San Francisco", 6}, {28, "St. Louis    ", 6}, {30, "Washington   ", 4}};
  for (const Spot& s : spots) {
    EXPECT_EQ(teams_.ReadText(13, TeamNameRecord(s.team)), s.name);
    EXPECT_EQ(teams_.ReadInt(DivisionRecord(s.team)), s.division);
  }
}

TEST_F(ShippedSeasonTest, HelpTextAndIndexAgree) {
  const std::string text = dir_.Read(kHelpTextFile), idx = dir_.Read(kHelpIndexFile);
  ASSERT_EQ(idx.size() % 6, 0u);
  std::set<int> topics;
  for (size_t i = 0; i < idx.size(); i += 6) {
    const auto* b = reinterpret_cast<const uint8_t*>(idx.data() + i);
    // Offset and topic are stored low byte first. The top byte is made unsigned before the shift,
    // as a value of 128 or more would otherwise reach the sign bit of an int.
    const uint32_t offset = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
    const int topic = static_cast<int16_t>(b[4] | b[5] << 8);
    topics.insert(topic);
    const std::string head = "@" + std::to_string(topic) + "\r\n";
    // Must come before the substr below, which throws when it starts past the end of the text.
    ASSERT_LT(offset, text.size());
    EXPECT_EQ(text.substr(offset, head.size()), head) << topic;
    // The topic ends with a "|" line, and its shown lines fit the window.
    const size_t end = text.find("\r\n|\r\n", offset);
    ASSERT_NE(end, std::string::npos) << topic;
    // The + 2 keeps the CR LF of the topic's last line and leaves out the closing "|" line.
    std::istringstream lines(text.substr(offset, end + 2 - offset));
    std::string line;
    while (std::getline(lines, line)) {
      // getline removes only the LF, so a proper line still ends in CR and even a blank one holds
      // that single character. The width check then subtracts it.
      ASSERT_FALSE(line.empty() || line.back() != '\r') << "line not ended by CR LF in topic " << topic;
      EXPECT_LE(line.size() - 1, 69u) << line;
    }
  }
  for (int t : {10,  20,  30,  33,  37,  40,  50,  60,  80,  90,  100, 105, 106, 107, 108, 109, 110, 120,
                130, 150, 160, 170, 190, 200, 210, 220, 223, 225, 227, 230, 240, 245, 250, 255, 260})
    EXPECT_TRUE(topics.count(t)) << t;
  EXPECT_EQ(text.substr(text.size() - 3), "|\r\n");
}

TEST_F(ShippedSeasonTest, OpeningScreenLayout) {
  const std::string img = dir_.Read(kOpeningScreenFile);
  // Seven bytes come before the screen, which is 25 rows of 80 cells with two bytes each, 4000 in
  // all.
  ASSERT_EQ(img.size(), 7u + 4000u);
  // Rows and columns count from 1, and only the first byte of a cell is read. Row 2, column 24 is
  // cell 80 + 23 = 103, so its byte is 7 + 206 = 213.
  auto ch = [&](int row, int col) { return static_cast<uint8_t>(img[7 + ((row - 1) * 80 + (col - 1)) * 2]); };
  auto rowText = [&](int row) {
    std::string s;
    for (int c = 1; c <= 80; ++c) s.push_back(static_cast<char>(ch(row, c)));
    return s;
  };
  // The title box fills rows 2..4, columns 24..55 and nothing beside it.
  EXPECT_EQ(ch(2, 24), 201);
  EXPECT_EQ(ch(2, 55), 187);
  EXPECT_EQ(ch(4, 24), 200);
  EXPECT_EQ(ch(4, 55), 188);
  for (int r = 2; r <= 4; ++r) {
    EXPECT_EQ(ch(r, 23), ' ');
    EXPECT_EQ(ch(r, 56), ' ');
  }
  // ASSERT stops at the first wrong cell; a misplaced background could otherwise print up to 18 *
  // 80 = 1440 failures.
  for (int r = 6; r <= 23; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(ch(r, c), 176) << r << "," << c;
  EXPECT_EQ(rowText(25).substr(0, 15), " Linemaker 8.0 ");
}

TEST(ShippedSeason, GeneratorsMakeTheSameBytesEveryRun) {
  TempDir a, b;
  const std::string tool = std::string(LM_BINARY_DIR) + "/tools/make_season";
  // Two separate processes write the two seasons, so anything that varies from run to run would
  // show as a difference. The comparison with Shipped then ties the tool's output to the season
  // the other tests use.
  ASSERT_EQ(RunTool(tool + " " + a.path(), nullptr), 0);
  ASSERT_EQ(RunTool(tool + " " + b.path(), nullptr), 0);
  for (const char* name : {kTeamsFile, kScheduleFile, kLastSeasonFile}) {
    EXPECT_EQ(a.Read(name), b.Read(name)) << name;
    EXPECT_EQ(a.Read(name), Shipped(name)) << name;
  }
}

// The help compiler refuses faulty sources with the file and line.
class HelpCompilerTest : public testing::Test {
 protected:
  static std::string Topics(const std::string& extra) {
    std::string s;
    for (int t : {10,  20,  30,  33,  37,  40,  50,  60,  80,  90,  100, 105, 106, 107, 108, 109, 110, 120,
                  130, 150, 160, 170, 190, 200, 210, 220, 223, 225, 227, 230, 240, 245, 250, 255, 260})
      s += "@" + std::to_string(t) + " Topic " + std::to_string(t) + "\nSome text.\n|\n";
    return s + extra;
  }
  static std::string Lines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\n";
    return s;
  }
  // With header, the named topics' constants go to HEADER.H too.
  int Compile(const std::string& source, std::string* err, bool header = false) {
    // Each call replaces the source and compiles to the same output names, so a test must read the
    // results it wants before it compiles again.
    dir_.Write("help.src", source);
    const std::string tool = std::string(LM_BINARY_DIR) + "/tools/make_help";
    return RunTool(tool + " " + dir_.File("help.src") + " " + dir_.File("LMK.TXT") + " " + dir_.File("LMK.IDX") +
                       (header ? " " + dir_.File("HEADER.H") : ""),
                   err);
  }
  TempDir dir_;
};

TEST_F(HelpCompilerTest, GoodSourceCompiles) {
  std::string err;
  ASSERT_EQ(Compile(Topics("\n@7 Extra\n\n" + std::string(69, 'x') + "\n|\n"), &err), 0) << err;
  // Topics of 12 and 14 lines show them all; a 13th line that is blank loses nothing.
  for (const std::string& body : {Lines(12), Lines(14), Lines(12) + "\n"})
    EXPECT_EQ(Compile(Topics("@500 Pages\n" + body + "|\n"), &err), 0) << err;
  // Compiled again because the page-length sources above went to the same LMK.TXT and LMK.IDX that
  // are read next.
  ASSERT_EQ(Compile(Topics("\n@7 Extra\n\n" + std::string(69, 'x') + "\n|\n"), &err), 0) << err;
  const std::string text = dir_.Read("LMK.TXT");
  EXPECT_EQ(text.substr(0, 25), "@10\r\nTopic 10\r\nSome text.");
  EXPECT_NE(text.find("@7\r\nExtra\r\n\r\n" + std::string(69, 'x') + "\r\n|\r\n"), std::string::npos);
  // The 35 required topics and topic 7, with six bytes of index each.
  EXPECT_EQ(dir_.Read("LMK.IDX").size(), 36u * 6);
}

// A name on the topic line becomes a constant of the header and changes
// nothing of LMK.TXT and LMK.IDX.
TEST_F(HelpCompilerTest, NamesMakeConstantsAndLeaveTheHelpFilesAsTheyWere) {
  std::string err;
  const std::string extra = "@7 Extra Topic\nx\n|\n@500 Pages\ny\n|\n";
  ASSERT_EQ(Compile(Topics(extra), &err), 0) << err;
  const std::string text = dir_.Read("LMK.TXT"), index = dir_.Read("LMK.IDX");
  // The same topics as before, with a name given to topic 7 only. The help files were read before
  // this call, as it writes them anew.
  ASSERT_EQ(Compile(Topics("@7:Extra2 Extra Topic\nx\n|\n@500 Pages\ny\n|\n"), &err, true), 0) << err;
  EXPECT_EQ(dir_.Read("LMK.TXT"), text);
  EXPECT_EQ(dir_.Read("LMK.IDX"), index);
  const std::string header = dir_.Read("HEADER.H");
  EXPECT_NE(header.find("inline constexpr int16_t kHelpExtra2 = 7;  // Extra Topic\n"), std::string::npos) << header;
  EXPECT_NE(header.find("{\"kHelpExtra2\", kHelpExtra2},"), std::string::npos) << header;
  // Searches the whole header, so neither the constants nor the table of names may mention the
  // unnamed topic's number.
  EXPECT_EQ(header.find("500"), std::string::npos) << "an unnamed topic has no constant";
  // A backslash ending a title would carry the constant's comment onto the next line.
  ASSERT_EQ(Compile(Topics("@7:Slash Ends In \\\nx\n|\n"), &err, true), 0) << err;
  EXPECT_NE(dir_.Read("HEADER.H").find("kHelpSlash = 7;  // Ends In /\n"), std::string::npos);
}

TEST_F(HelpCompilerTest, FaultsNameTheLine) {
  struct Case {
    std::string source;
    std::string message;
  };
  const Case cases[] = {
      {Topics("@500 Long\n" + std::string(70, 'y') + "\n|\n"), "help.src:107: line of 70 columns"},
      {Topics("@500 Odd\ncaf\xC3\xA9\n|\n"), "help.src:107: byte 195"},
      {Topics("@500 Tab\n\tx\n|\n"), "help.src:107: byte 9"},
      {Topics("@20 Again\nx\n|\n"), "help.src:106: topic 20 already defined at line 4"},
      {Topics("@500 Open\nx\n"), "help.src:106: topic 500 has no closing"},
      {Topics("stray text\n"), "help.src:106: expected a topic line"},
      {Topics("@x Bad\n|\n"), "help.src:106: expected a topic number"},
      {Topics("@500:lower Bad\n|\n"), "help.src:106: expected a name after \":\""},
      {Topics("@500: Bad\n|\n"), "help.src:106: expected a name after \":\""},
      {Topics("@500:Na-me Bad\n|\n"), "help.src:106: expected a name after \":\""},
      {Topics("@500:Same A\nx\n|\n@501:Same B\nx\n|\n"), "help.src:109: name Same already given at line 106"},
      {Topics("@500 Bar\n|x\n|\n"), "help.src:107: a body line may not start with \"|\""},
      {Topics("").substr(Topics("").find("@20 ")), "required topic 10 is missing"},
      // The viewer pages by 12 lines and never reaches the 13th, 25th, ...
      // line of a topic that ends there.
      {Topics("@500 Thirteen\n" + Lines(12) + "last\n|\n"), "help.src:119: topic 500 would never show its last line"},
      {Topics("@500 Long\n" + Lines(24) + "last\n|\n"), "help.src:131: topic 500 would never show its last line"},
  };
  for (const Case& c : cases) {
    std::string err;
    // Exactly 1 is expected, so a tool that crashed or couldn't be started doesn't pass as one
    // that refused the source.
    EXPECT_EQ(Compile(c.source, &err), 1) << c.message;
    EXPECT_NE(err.find(c.message), std::string::npos) << "expected: " << c.message << "\ngot: " << err;
  }
}

}  // namespace
}  // namespace lm
