// One program per season directory: the lock, its holder, and `init` and
// `import` refusing a directory that another process holds.
#include "database/season_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/run_command.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::RunLinemaker;
using test::TempDir;

TEST(SeasonLock, FlockHolderReadsTheKernelsTable) {
  const std::string table =
      "1: POSIX  ADVISORY  WRITE 900 fe:00:777 0 EOF\n"
      "2: FLOCK  ADVISORY  WRITE 4300 fe:00:10953763 0 EOF\n"
      "2: -> FLOCK  ADVISORY  WRITE 4400 fe:00:10953763 0 EOF\n"
      "3: FLOCK  ADVISORY  WRITE 5100 08:11:10953763 0 EOF\n";
  EXPECT_EQ(FlockHolder(table, makedev(0xfe, 0), 10953763), 4300);
  EXPECT_EQ(FlockHolder(table, makedev(8, 0x11), 10953763), 5100);
  EXPECT_EQ(FlockHolder(table, makedev(0xfe, 0), 777), 0);  // a POSIX lock is not ours
  EXPECT_EQ(FlockHolder(table, makedev(0xfe, 0), 1), 0);
  EXPECT_EQ(FlockHolder("garbage\n\n1: FLOCK\n", 1, 1), 0);
}

TEST(SeasonLock, ASecondHolderIsRefusedAndToldWhoHoldsIt) {
  TempDir dir;
  SeasonLock first, second;
  ASSERT_TRUE(first.Acquire(dir.path())) << first.error();
  EXPECT_FALSE(second.Acquire(dir.path()));
  EXPECT_EQ(second.holderPid(), static_cast<int>(::getpid()));
  EXPECT_FALSE(second.holderName().empty());
  EXPECT_EQ(second.error(), "the season directory " + std::filesystem::canonical(dir.path()).string() +
                                " is in use by process " + std::to_string(::getpid()) + " (" + second.holderName() +
                                ")");
  first.Release();
  EXPECT_TRUE(second.Acquire(dir.path())) << second.error();
  EXPECT_FALSE(first.Acquire(dir.path()));
  SeasonLock none;
  EXPECT_FALSE(none.Acquire(dir.path() + "/missing"));
  EXPECT_NE(none.error().find("cannot open the season directory"), std::string::npos) << none.error();
}

TEST(SeasonLock, InitAndImportRefuseALockedDirectory) {
  TempDir dir;
  const std::string season = dir.path() + "/season";
  std::filesystem::create_directory(season);
  SeasonLock held;
  ASSERT_TRUE(held.Acquire(season));
  const std::string pid = std::to_string(::getpid());
  std::string out;
  EXPECT_EQ(RunLinemaker("init '" + season + "'", &out), 1);
  EXPECT_NE(out.find("is in use by process " + pid), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::is_empty(season));

  const std::string data = LM_SAMPLE_DATA_DIR;
  const std::string import =
      "import '" + data + "/games-1995-1996.csv' --teams '" + data + "/teams-1996.csv' --into '" + season + "'";
  ASSERT_EQ(RunLinemaker(import + " --force", &out), 1) << out;
  EXPECT_NE(out.find("is in use by process " + pid), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::is_empty(season));

  held.Release();
  EXPECT_EQ(RunLinemaker(import + " --force", &out), 0) << out;
  EXPECT_TRUE(std::filesystem::exists(season + "/SCHED96P.DAT"));
}

TEST(SeasonLock, AFailedWriteLeavesNoNewDirectoryBehind) {
  TempDir dir;
  // The lock is held on the inner directory only once it is made; a failure
  // after that (here: the lock is taken already) takes the made ones away.
  const std::string outer = dir.path() + "/a", inner = outer + "/b";
  SeasonDirectoryForWriting w;
  std::string error;
  ASSERT_TRUE(w.Open(inner, &error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(inner));
  SeasonDirectoryForWriting again;
  EXPECT_FALSE(again.Open(inner, &error));
  EXPECT_TRUE(std::filesystem::is_directory(inner));  // not made by the second: kept
  w.Discard();
  EXPECT_FALSE(std::filesystem::exists(outer));
  // A directory that was there before is never taken away.
  std::filesystem::create_directory(outer);
  ASSERT_TRUE(w.Open(outer, &error)) << error;
  w.Discard();
  EXPECT_TRUE(std::filesystem::is_directory(outer));
}

}  // namespace
}  // namespace lm
