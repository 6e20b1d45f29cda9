// `linemaker init`: the shipped season put into a new directory, never over
// an existing file, and bad usage.
#include "support/classic_season.h"
#include "cli/init_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "database/shipped_season.h"
#include "records/season_files.h"
#include "support/screen_assert.h"
#include "support/shipped.h"

namespace lm {
namespace {

using test::Shipped;
using test::TempDir;

const char* const kSix[] = {kTeamsFile,    kScheduleFile,  kLastSeasonFile,
                            kHelpTextFile, kHelpIndexFile, kOpeningScreenFile};

TEST(InitCommand, MakesTheDirectoryAndRefusesToOverwrite) {
  TempDir tmp;
  const std::string dir = tmp.path() + "/new/season";
  EXPECT_EQ(InitCommand({dir}), 0);
  for (const char* name : kSix) EXPECT_EQ(tmp.Read(std::string("new/season/") + name), Shipped(name)) << name;

  // A changed file stays as it is on a second run.
  tmp.Write("new/season/SCHED96P.DAT", "mine");
  EXPECT_EQ(InitCommand({dir}), 1);
  EXPECT_EQ(tmp.Read("new/season/SCHED96P.DAT"), "mine");

  // One file of the set in the way: nothing at all is written.
  tmp.Write("LMK.IDX", "x");
  EXPECT_EQ(InitCommand({tmp.path()}), 1);
  EXPECT_EQ(tmp.Read("LMK.IDX"), "x");
  std::ifstream other(tmp.File("TEAMS96P.DAT"));
  EXPECT_FALSE(other.good());

  std::string error;
  EXPECT_FALSE(WriteShippedSeason(tmp.path(), &error));
  EXPECT_NE(error.find("LMK.IDX already exists"), std::string::npos) << error;
}

TEST(InitCommand, BadUsageAndUnwritablePlaces) {
  EXPECT_EQ(InitCommand({}), 2);
  EXPECT_EQ(InitCommand({"a", "b"}), 2);
  EXPECT_EQ(InitCommand({"--force"}), 2);
  TempDir tmp;
  tmp.Write("plain", "a file, not a directory");
  std::string error;
  EXPECT_FALSE(WriteShippedSeason(tmp.File("plain") + "/season", &error));
  EXPECT_NE(error.find("plain"), std::string::npos) << error;
  EXPECT_EQ(InitCommand({tmp.File("plain")}), 1);
}

}  // namespace
}  // namespace lm
