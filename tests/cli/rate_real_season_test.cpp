// Ratings of real games: the 1995 and 1996 seasons imported with results
// through week 4 of 1996, and two games of week 5 worked out by hand from
// the CSV rows (--games 4; week 5 keeps last season's games on; the import
// gives every team 3 points of home field).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/classic_season.h"
#include "cli/rate_command.h"
#include "database/import.h"
#include "database/week_schedule.h"
#include "support/sample_season.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::ImportSampleSeason;

std::vector<std::string> RateAll(const std::string& dir, const std::vector<std::string>& extra) {
  std::vector<std::string> args = {"--data", dir, "--all"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::ostringstream out, err;
  EXPECT_EQ(RunRate(args, out, err, 960901), 0) << err.str();
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(RealSeason, WeekFiveOf1996) {
  test::TempDir tmp;
  const std::string dir = tmp.path() + "/season";
  ASSERT_TRUE(ImportSampleSeason(dir, 4));

  const std::vector<std::string> lines = RateAll(dir, {"--week", "5", "--games", "4"});

  // N.Y. Jets (19) at Washington (30); both played weeks 1..4.
  //   Washington (own pts/rush/pass/TO | allowed):
  //     wk1 v 23: 14 127  93 0 | 17 144 258 3      wk2 v 6:  10  81 168 1 |  3 148 156 2
  //     wk3 @ 18: 31 235 192 1 | 10 104 182 4      wk4 @ 28: 17 106 151 2 | 10 112 173 3
  //     sums 72 549 604 4 | 40 508 769 12
  //   Jets:
  //     wk1 @ 9:   6 116  72 4 | 31 200 167 3      wk2 v 13:  7  69 290 2 | 21  66 225 1
  //     wk3 @ 16: 27  74 304 3 | 36 194 251 2      wk4 v 18:  6  78 130 2 | 13  91 110 2
  //     sums 46 337 796 11 | 101 551 753 8
  //   Net turnovers 12 - 4 = 8 and 8 - 11 = -3. HO 3, HG 1, VO 2, VG round(2.75) = 3:
  //   edge 4 x (2 - -1) = 12, weight (9 \ 9 + 1) x 4 = 8; N 8.
  //   Jets: expected yards round(2410 / 8 = 301.25) = 301; 46 x 301 / 1133 = 12.22 + .5 -> 13.
  //   Washington: round(2457 / 8 = 307.125) = 307; 72 x 307 / 1153 = 19.17 + .5 -> 20; + 3 + 12 = 35.
  //   Jets sum/avg: r = (46/40 + 337/508 + 796/769) / 3 = .94950; 86 / 8 x r = 10.21 -> 10.
  //   Washington: r = (72/101 + 549/551 + 604/753) / 3 = .83712; 173 / 8 x r + 3 = 21.10 -> 21; + 12 = 33.
  //   Total: (12 x 8 + 3 + 46 + 101 + 72 + 40) / 8 = 44.75 -> 45.
  const std::string jetsAtWashington =
      "week=5 visitor=19 home=30 homePtsYd=35 visitorPtsYd=13 homeSumAvg=33 visitorSumAvg=10 homeGames=4 "
      "visitorGames=4 homeNetTurnovers=8 visitorNetTurnovers=-3 projectedTotal=45 homeFieldPoints=3 "
      "visitorName=N.Y._Jets homeName=Washington";

  // Denver (9) at Cincinnati (7). Cincinnati had its bye in week 4, so its
  // three games are topped up with its last game of 1995 (week 17, v Minnesota).
  //   Cincinnati:
  //     wk1 @ 28: 16  37 205 5 | 26  70 139 3      wk2 @ 25: 14  62 187 2 | 27 114 269 2
  //     wk3 v 21: 30 101 218 0 | 15  27 287 4      1995 wk17 v 17: 27 71 231 2 | 24 163 285 1
  //     sums 87 271 841 9 | 92 374 980 10
  //   Denver:
  //     wk1 v 19: 31 200 167 3 |  6 116  72 4      wk2 @ 27: 30 180 194 1 | 20  39 172 3
  //     wk3 v 29: 27 194 180 3 | 23 121 186 2      wk4 @ 15: 14 161 138 2 | 17  75 231 1
  //     sums 102 735 679 9 | 66 351 661 10
  //   Net turnovers 1 and 1. HO round(2.5) = 2, HG round(2.25) = 2, VO 2, VG 2: edge 0, weight 4.
  //   Denver: expected yards 2768 / 8 = 346; 102 x 346 / 1414 = 24.96 + .5 -> 25.
  //   Cincinnati: round(2124 / 8 = 265.5) = 266; 87 x 266 / 1112 = 20.81 + .5 -> 21; + 3 = 24.
  //   Denver sum/avg: r = (102/92 + 735/374 + 679/980) / 3 = 1.25560; 194 / 8 x r = 30.45 -> 30.
  //   Cincinnati: r = (87/66 + 271/351 + 841/661) / 3 = 1.12086; 153 / 8 x r + 3 = 24.44 -> 24.
  //   Total: (0 + 3 + 102 + 66 + 87 + 92) / 8 = 43.75 -> 44.
  const std::string denverAtCincinnati =
      "week=5 visitor=9 home=7 homePtsYd=24 visitorPtsYd=25 homeSumAvg=24 visitorSumAvg=30 homeGames=4 "
      "visitorGames=4 homeNetTurnovers=1 visitorNetTurnovers=1 projectedTotal=44 homeFieldPoints=3 "
      "visitorName=Denver homeName=Cincinnati";

  EXPECT_NE(std::find(lines.begin(), lines.end(), jetsAtWashington), lines.end()) << jetsAtWashington;
  EXPECT_NE(std::find(lines.begin(), lines.end(), denverAtCincinnati), lines.end()) << denverAtCincinnati;
  // Week 5 of 1996 had 13 games (Buffalo, Indianapolis, Miami and New England had the week off).
  EXPECT_EQ(lines.size(), 13u);
  for (const std::string& line : lines) EXPECT_EQ(line.find("ratings=none"), std::string::npos) << line;
}

// The first week without results, as scripts/run.sh starts the program in
// it: with results through week W it is week W + 1, whose games are all rated
// at once (from week 6 without last year's games).
TEST(RealSeason, WeekNextIsTheFirstWeekWithoutResults) {
  for (const auto& [through, next] : std::vector<std::pair<int, int>>{{0, 1}, {5, 6}, {16, 17}, {17, 18}}) {
    SCOPED_TRACE("results through week " + std::to_string(through));
    test::TempDir tmp;
    const std::string dir = tmp.path() + "/season";
    ASSERT_TRUE(ImportSampleSeason(dir, through));
    SeasonFile schedule;
    ASSERT_TRUE(schedule.Open(dir, kScheduleFile, false));
    EXPECT_EQ(FirstWeekWithoutResults(schedule, kClassicShape), next);
    if (next == 18) continue;  // no playoff teams are entered: nothing to rate
    const std::vector<std::string> lines = RateAll(dir, {"--week", "next"});
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
      EXPECT_EQ(line.rfind("week=" + std::to_string(next) + " ", 0), 0u) << line;
      if (through > 0) {
        EXPECT_EQ(line.find("ratings=none"), std::string::npos) << line;
      }
    }
  }
}

}  // namespace
}  // namespace lm
