// BETS96P.DAT and PICKS96P.DAT of a season directory written and read whole,
// a record at a time, so a test sets up and checks the files without the
// whole-file readers the program itself uses.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/classic_season.h"
#include "records/season_files.h"

namespace lm::test {

// Appends the records to the file, made when missing.
inline void WriteBets(const std::string& dir, const std::vector<BetRecord>& bets) {
  SeasonFile f;
  ASSERT_TRUE(f.Open(dir, kBetsFile, true, true)) << f.error();
  for (const BetRecord& b : bets) ASSERT_TRUE(f.AppendBet(b)) << f.error();
}

inline void WritePicks(const std::string& dir, const std::vector<PickRecord>& picks) {
  SeasonFile f;
  ASSERT_TRUE(f.Open(dir, kPicksFile, true, true)) << f.error();
  for (const PickRecord& p : picks) ASSERT_TRUE(f.AppendPick(p)) << f.error();
}

// Every record in file order: none when the file is not there, a failure
// when it is there and does not open.
inline std::vector<BetRecord> ReadBets(const std::string& dir) {
  std::vector<BetRecord> all;
  if (!std::filesystem::exists(std::filesystem::path(dir) / kBetsFile)) return all;
  SeasonFile f;
  EXPECT_TRUE(f.Open(dir, kBetsFile, false)) << f.error();
  for (int n = 1; n <= BetCount(f); ++n) all.push_back(f.ReadBet(n));
  return all;
}

inline std::vector<PickRecord> ReadPicks(const std::string& dir) {
  std::vector<PickRecord> all;
  if (!std::filesystem::exists(std::filesystem::path(dir) / kPicksFile)) return all;
  SeasonFile f;
  EXPECT_TRUE(f.Open(dir, kPicksFile, false)) << f.error();
  for (int n = 1; n <= PickCount(f); ++n) all.push_back(f.ReadPick(n));
  return all;
}

}  // namespace lm::test
