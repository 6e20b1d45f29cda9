// `linemaker check`: a sound season and a damaged one, bad usage, and a
// save left pending or torn in the journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/classic_season.h"
#include "platform/transaction.h"
#include "records/season_files.h"
#include "support/run_command.h"
#include "support/screen_assert.h"
#include "support/sound_season.h"

namespace lm {
namespace {

using test::PutWord;
using test::RunLinemaker;
using test::TempDir;
using test::WriteSoundSeason;

TEST(SeasonCheck, TheCheckCommand) {
  TempDir dir;
  WriteSoundSeason(dir);
  std::string out;
  EXPECT_EQ(RunLinemaker("check --data '" + dir.path() + "'", &out), 0) << out;
  EXPECT_EQ(out, dir.path() + ": the season files are sound\n");

  std::string teams = dir.Read(kTeamsFile);
  PutWord(teams, 0, 0);
  dir.Write(kTeamsFile, teams);
  dir.Write(kBetsFile, "abc");
  EXPECT_EQ(RunLinemaker("check --data '" + dir.path() + "'", &out), 1) << out;
  EXPECT_EQ(out,
            "TEAMS96P.DAT: record 1 (bytes 0..1): division = 0: expected a division 1..6\n"
            "BETS96P.DAT: ends in a partial record 1 of 3 bytes (records are 22 bytes)\n" +
                dir.path() + ": 2 problems found\n");

  EXPECT_EQ(RunLinemaker("check --data", &out), 2) << out;
  EXPECT_NE(out.find("option '--data' needs a value (DIR)"), std::string::npos) << out;
  EXPECT_EQ(RunLinemaker("check --data='" + dir.path() + "' --data=.", &out), 2) << out;
  EXPECT_NE(out.find("option '--data' is given twice"), std::string::npos) << out;
  EXPECT_EQ(RunLinemaker("check extra", &out), 2) << out;
  EXPECT_NE(out.find("unexpected argument 'extra'"), std::string::npos) << out;
  EXPECT_EQ(RunLinemaker("check --data '" + dir.path() + "/none'", &out), 2) << out;
}

// A save whose journal is whole but not applied (the program died right
// after writing it): check names it, checks the season as the journal
// leaves it and changes nothing; check --repair completes it. A torn
// journal is named, and dropped by --repair.
TEST(SeasonCheck, NamesAPendingJournalAndChecksTheSeasonAsItLeavesIt) {
  TempDir dir;
  WriteSoundSeason(dir);
  const std::string bets = dir.Read(kBetsFile);
  std::string damaged = bets;
  PutWord(damaged, 2, 7);  // betType 7: no kind of bet
  DiskFaults dies;
  dies.failAt = 5;  // the journal made, written and synced; dead at its first change
  dies.die = true;
  Transaction tx(dir.path(), &dies);
  tx.Write(kBetsFile, 11, damaged.data() + 11, 11);  // the file's own bytes 0..10 stay
  tx.Write(kBetsFile, 2, damaged.data() + 2, 2);
  ASSERT_EQ(tx.Commit(), CommitResult::kPending);
  ASSERT_TRUE(std::filesystem::exists(dir.File(kJournalFile)));
  const std::string journal = dir.Read(kJournalFile);
  const std::string onDisk = dir.Read(kBetsFile);  // half a write: the death came in the middle

  std::string out;
  EXPECT_EQ(RunLinemaker("check --data '" + dir.path() + "'", &out), 1) << out;
  EXPECT_EQ(out.rfind("LMK.JNL: an unfinished save of BETS96P.DAT, checked as completed; the next start (or check "
                      "--repair) completes it\n",
                      0),
            0u)
      << out;
  EXPECT_NE(out.find("BETS96P.DAT: record 1"), std::string::npos) << out;
  EXPECT_EQ(dir.Read(kBetsFile), onDisk);  // only read
  EXPECT_EQ(dir.Read(kJournalFile), journal);

  EXPECT_EQ(RunLinemaker("check --repair --data '" + dir.path() + "'", &out), 1) << out;
  EXPECT_EQ(out.rfind("LMK.JNL: the unfinished save of BETS96P.DAT was completed\n", 0), 0u) << out;
  EXPECT_NE(out.find("BETS96P.DAT: record 1"), std::string::npos) << out;
  EXPECT_EQ(dir.Read(kBetsFile), damaged);
  EXPECT_FALSE(std::filesystem::exists(dir.File(kJournalFile)));

  // Torn: cut in the middle of the journal's own write.
  DiskFaults torn;
  torn.failAt = 2;
  torn.die = true;
  Transaction tx2(dir.path(), &torn);
  tx2.Write(kBetsFile, 0, bets.data(), bets.size());
  tx2.Commit();
  ASSERT_TRUE(std::filesystem::exists(dir.File(kJournalFile)));
  EXPECT_EQ(RunLinemaker("check --data '" + dir.path() + "'", &out), 1) << out;
  EXPECT_EQ(out.rfind("LMK.JNL: a save cut short before it changed any file; the next start (or check --repair) "
                      "drops it\n",
                      0),
            0u)
      << out;
  EXPECT_TRUE(std::filesystem::exists(dir.File(kJournalFile)));
  EXPECT_EQ(RunLinemaker("check --repair --data '" + dir.path() + "'", &out), 1) << out;
  EXPECT_EQ(out.rfind("LMK.JNL: a save cut short before it changed any file was dropped\n", 0), 0u) << out;
  EXPECT_EQ(dir.Read(kBetsFile), damaged);
  EXPECT_FALSE(std::filesystem::exists(dir.File(kJournalFile)));
}

// A journal breaking a rule is damage: listed with its reason, exit 1,
// and left alone by check and by check --repair alike; `update` refuses.
TEST(SeasonCheck, AJournalBreakingARuleIsDamage) {
  TempDir dir;
  WriteSoundSeason(dir);
  const std::vector<uint8_t> j = EncodeJournal({{"evil.sh", -1, -1, {{0, {'#', '!'}}}}});
  dir.Write(kJournalFile, std::string(j.begin(), j.end()));
  for (const char* how : {"check", "check --repair"}) {
    std::string out;
    EXPECT_EQ(RunLinemaker(std::string(how) + " --data '" + dir.path() + "'", &out), 1) << out;
    // A problem wider than 80 columns goes on over an indented line.
    std::string joined = out;
    for (size_t at; (at = joined.find("\n    ")) != std::string::npos;) joined.replace(at, 5, " ");
    EXPECT_NE(joined.find("LMK.JNL: cannot be applied: it names evil.sh, not a file of the season; move it aside"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("1 problem found"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(dir.File("evil.sh")));
    EXPECT_TRUE(std::filesystem::exists(dir.File(kJournalFile)));
  }
  dir.Write("WEEK.CSV", "");
  std::string out;
  EXPECT_EQ(RunLinemaker("update '" + dir.File("WEEK.CSV") + "' --data '" + dir.path() + "'", &out), 1) << out;
  EXPECT_NE(out.find("LMK.JNL cannot be applied: it names evil.sh"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(dir.File("evil.sh")));
}

// A file grown far beyond its layout (1 TiB, sparse) is damage that every
// command names, not an allocation of its size; so is a help index of
// 2,000 MiB (which start-up once read whole: 6 GB and 10 s), and a file of
// games too large for any is refused unread.
TEST(SeasonCheck, AHugeFileIsDamagedForEveryCommand) {
  constexpr uintmax_t kTiB = uintmax_t{1} << 40;
  const struct {
    const char* file;
    uintmax_t size;
    const char* command;
    const char* says;
  } cases[] = {
      {"TEAMS96P.DAT", kTiB, "check", "TEAMS96P.DAT: is 1099511627776 bytes long, more than its layout holds (1024)"},
      {"TEAMS96P.DAT", kTiB, "--keys /dev/null", "File < TEAMS96P.DAT > Is Damaged"},
      {"TEAMS96P.DAT", kTiB, "update", "TEAMS96P.DAT is 1099511627776 bytes long"},
      {"TEAMS96P.DAT", kTiB, "card --week 3", "TEAMS96P.DAT is 1099511627776 bytes long"},
      {"BETS96P.DAT", kTiB, "bets", "BETS96P.DAT: it is 1099511627776 bytes long, more than its layout holds (22000000)"},
      {"BETS96P.DAT", kTiB, "--keys /dev/null", "File < BETS96P.DAT > Is Damaged"},
      {"PICKS96P.DAT", kTiB, "check", "PICKS96P.DAT: is 1099511627776 bytes long"},
      {"LMK.IDX", uintmax_t{2000} << 20, "--keys /dev/null", "File < LMK.IDX > Is Damaged"},
      {"LMK.IDX", kTiB, "check", "LMK.IDX: is 1099511627776 bytes long, more than its layout holds (65536)"},
      {"WEEK.CSV", kTiB, "update",
       "WEEK.CSV: it is 1099511627776 bytes long, more than any file of games or teams (67108864)"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteSoundSeason(dir);
    dir.Write("WEEK.CSV", "");
    std::filesystem::resize_file(dir.File(c.file), c.size);
    std::string out;
    const std::string command = c.command == std::string("update") ? "update '" + dir.File("WEEK.CSV") + "'" : c.command;
    EXPECT_EQ(RunLinemaker(command + " --data '" + dir.path() + "' </dev/null", &out), 1)
        << c.command << ": " << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.command << ": " << out;
    EXPECT_EQ(out.find("bad_alloc"), std::string::npos) << out;
  }
}

// Values out of range (random bytes in a file) are damage: the readers
// refuse with a line naming the file, exit 1, instead of showing totals of
// -1277.8 or a vig of -2194.9 %.
TEST(SeasonCheck, ReadersRefuseADamagedFile) {
  const struct {
    const char* file;
    const char* command;
  } cases[] = {{"LINES96P.DAT", "card --week 3"},
               {"LINES96P.DAT", "backtest"},
               {"LINES96P.DAT", "bets"},
               {"BETS96P.DAT", "bets"}};
  for (const auto& c : cases) {
    TempDir dir;
    WriteSoundSeason(dir);
    std::string bytes(c.file == std::string("BETS96P.DAT") ? 22 * 5 : 1030, '\0');
    uint32_t seed = 7;
    for (char& b : bytes) {
      seed = seed * 1103515245u + 12345u;
      b = static_cast<char>(seed >> 16);
    }
    dir.Write(c.file, bytes);
    std::string out;
    EXPECT_EQ(RunLinemaker(std::string(c.command) + " --data '" + dir.path() + "'", &out), 1) << c.command << out;
    EXPECT_NE(out.find(std::string(c.file) + " is damaged: record "), std::string::npos) << c.command << ": " << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_EQ(RunLinemaker("check --data '" + dir.path() + "'", &out), 1) << out;
  }
}

}  // namespace
}  // namespace lm
