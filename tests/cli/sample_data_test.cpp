// The sample seasons found by name: which file a season or range names, in
// which directory, and the refusals.
#include "cli/sample_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/import_command.h"
#include "support/sample_season.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

// Looks up sample seasons by name, first with FindSampleSeason over two temporary directories of
// stub files, then through RunImport on the real data. The name settles which games file is
// wanted, and the directories are then tried in the order given. A lookup is judged by the paths
// it fills in or by how its error begins, an import by its exit status, its output and the files
// it leaves. Where the real data is absent the import test skips itself, so such a run checks the
// lookup alone.
TEST(SampleData, NamesTheFileOfASeasonOrRange) {
  test::TempDir installed, source;
  // The stubs hold one letter and no teams file is written: the lookup must answer without a valid
  // CSV, and gives the teams path without the file being there.
  installed.Write("games-1995-1996.csv", "x");
  source.Write("games-1995-1996.csv", "x");
  source.Write("games-2002-2023.csv", "x");
  const std::vector<std::string> dirs = {installed.path(), source.path()};
  const std::string refused = "there is no sample season '";
  struct Case {
    std::string name;
    std::string games;  // the path found, or the beginning of the error
    std::string teams;
    // Set only when one year is picked out of the file of many: "2010" gives 2010, while
    // "2005-2006" finds the same file and leaves it empty, as does "1996".
    std::optional<int> season;
  };
  // "1995" is refused although its file exists, since it serves only as last season to 1996.
  // "2001-2003" starts a year too early, and "2023-2002" runs backwards.
  const std::vector<Case> cases = {
      {"1996", installed.File("games-1995-1996.csv"), installed.File("teams-1996.csv"), std::nullopt},
      {"1995-1996", installed.File("games-1995-1996.csv"), installed.File("teams-1996.csv"), std::nullopt},
      // The first directory that holds the file.
      {"2023", source.File("games-2002-2023.csv"), source.File("teams-2002-2023.csv"), 2023},
      {"2010", source.File("games-2002-2023.csv"), source.File("teams-2002-2023.csv"), 2010},
      {"2002-2023", source.File("games-2002-2023.csv"), source.File("teams-2002-2023.csv"), std::nullopt},
      {"2005-2006", source.File("games-2002-2023.csv"), source.File("teams-2002-2023.csv"), std::nullopt},
      {"1995", refused + "1995'", "", std::nullopt},
      {"1997", refused + "1997'", "", std::nullopt},
      {"2001-2003", refused + "2001-2003'", "", std::nullopt},
      {"2023-2002", refused + "2023-2002'", "", std::nullopt},
      {"1996-", refused + "1996-'", "", std::nullopt},
      {"x", refused + "x'", "", std::nullopt},
      {"", refused + "'", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleSeason found;
    std::string error;
    const bool ok = FindSampleSeason(c.name, dirs, &found, &error);
    if (c.teams.empty()) {
      EXPECT_FALSE(ok);
      // rfind from position 0 returns 0 only if the error starts with the text, so the wording
      // after the quoted name is free to change.
      EXPECT_EQ(error.rfind(c.games, 0), 0u) << error;
      continue;
    }
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(found.games, c.games);
    EXPECT_EQ(found.teams, c.teams);
    EXPECT_EQ(found.season, c.season);
    EXPECT_EQ(found.twoSeasons, c.games.find("1995-1996") != std::string::npos);
  }
  // A file in no directory: the places looked in are named.
  std::filesystem::remove(source.File("games-2002-2023.csv"));
  SampleSeason found;
  std::string error;
  // Only the second directory held this file, so the search now runs through both, and the error
  // must name them in the order searched.
  EXPECT_FALSE(FindSampleSeason("2023", dirs, &found, &error));
  EXPECT_EQ(error, "the sample data file games-2002-2023.csv is not there (looked in " + installed.path() + ", " +
                       source.path() + "); it is installed with the program under share/linemaker/data");
}

// From a build, the source tree's data/ is found.
TEST(SampleData, ImportOfTheSampleSeasonFromTheBuild) {
  if (!test::HasRealData()) GTEST_SKIP() << "SKIP: the sample data is not beside the checkout";
  test::TempDir tmp;
  std::ostringstream out, err;
  ASSERT_EQ(RunImport({"--sample", "1996", "--into", tmp.File("season"), "--results-through=5"}, out, err), 0)
      << err.str();
  EXPECT_EQ(
      out.str().rfind("Season imported into " + tmp.File("season") + " from " + test::kGamesCsv + "\n1996 season: ", 0),
      0u)
      << out.str();
  // A season of the file of many, with the year before.
  std::ostringstream o4, e4;
  ASSERT_EQ(RunImport({"--sample", "2023", "--into", tmp.File("2023"), "--results-through", "8"}, o4, e4), 0)
      << e4.str();
  EXPECT_EQ(o4.str().rfind("Season imported into " + tmp.File("2023") + " from " + std::string(LM_SAMPLE_DATA_DIR) +
                               "/games-2002-2023.csv\n2023 season: 32 teams",
                           0),
            0u)
      << o4.str();
  EXPECT_TRUE(std::filesystem::exists(tmp.File("2023/SCHED23P.DAT")));
  std::ostringstream o5, e5;
  // The lookup accepts this range, but an import needs one season. That is a usage error, status
  // 2, where the unknown season 1997 below gives status 1.
  EXPECT_EQ(RunImport({"--sample", "2002-2023", "--into", tmp.File("range")}, o5, e5), 2);
  EXPECT_EQ(
      e5.str().rfind("linemaker import: --sample takes one season of 2002 to 2023, such as 2023, not '2002-2023'", 0),
      0u)
      << e5.str();
  std::ostringstream o6, e6;
  EXPECT_EQ(RunImport({"--sample", "2023", "--season", "2022", "--into", tmp.File("two")}, o6, e6), 2);
  EXPECT_EQ(e6.str().rfind("linemaker import: --sample 2023 and --season 2022 name different seasons", 0), 0u)
      << e6.str();
  std::ostringstream o2, e2;
  EXPECT_EQ(RunImport({"--sample", "1996", "--teams", "t.csv", "--into", tmp.File("other")}, o2, e2), 2);
  EXPECT_EQ(e2.str().rfind("linemaker import: --sample SEASON takes the place of GAMES.CSV --teams TEAMS.CSV", 0), 0u)
      << e2.str();
  std::ostringstream o3, e3;
  EXPECT_EQ(RunImport({"--sample", "1997", "--into", tmp.File("other")}, o3, e3), 1);
  EXPECT_EQ(e3.str(),
            "linemaker import: there is no sample season '1997'; the samples are 1996 (with 1995 as last season) and "
            "2002 to 2023; nothing was written\n");
  // Both refused imports above named this directory, so neither may have created it.
  EXPECT_FALSE(std::filesystem::exists(tmp.File("other")));
}

}  // namespace
}  // namespace lm
