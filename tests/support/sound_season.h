// A sound season for tests to damage: the shipped files, one bet and one
// pick, in memory or written to a directory; and a word planted in a file's
// bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "support/classic_season.h"
#include "database/season_check.h"
#include "database/shipped_season.h"
#include "records/season_files.h"
#include "support/records.h"
#include "support/screen_assert.h"
#include "support/shipped.h"

namespace lm::test {

// The 16-bit little-endian word v at byte at of bytes.
inline void PutWord(std::string& bytes, size_t at, int v) {
  const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
  bytes[at] = static_cast<char>(u & 0xFF);
  bytes[at + 1] = static_cast<char>(u >> 8);
}

// A sound season written to dir: the shipped files, one bet, one pick and
// the default settings.
inline void WriteSoundSeason(const TempDir& dir) {
  dir.Write("CONFIG.DAT", std::string("\x03\x00\x64\x00\x00\x00\x0b\x00\x00\x00", 10));
  for (const char* name : {kScheduleFile, kLastSeasonFile, kHelpIndexFile, kOpeningScreenFile, kTeamsFile})
    dir.Write(name, Shipped(name));
  BetRecord bet = Bet({.week = 3,
                       .betType = BetType::kTeam,
                       .team1 = 4,
                       .team2 = 9,
                       .team1Home = Team1Home::kHome,
                       .line = -35,
                       .amount = 100,
                       .vig = 100});
  PickRecord pick = Pick({.week = 3,
                          .pickSide = PickSide::kVisitor,
                          .pickedTeam = 9,
                          .otherTeam = 4,
                          .line = 35,
                          .lastYearStats = LastYearStats::kOn,
                          .gamesUsed = 11});
  const auto b = EncodeBet(bet);
  const auto p = EncodePick(pick);
  dir.Write(kBetsFile, std::string(b.begin(), b.end()));
  dir.Write(kPicksFile, std::string(p.begin(), p.end()));
}

// A season in memory: the shipped files, one bet, one pick.
inline SeasonBytes SoundSeason() {
  SeasonBytes s;
  for (const char* name : {kScheduleFile, kLastSeasonFile, kHelpIndexFile, kOpeningScreenFile, kTeamsFile})
    s.files[name] = ShippedBytes(name);
  const auto bet = EncodeBet(Bet({.week = 3,
                                  .betType = BetType::kTeam,
                                  .team1 = 4,
                                  .team2 = 9,
                                  .team1Home = Team1Home::kHome,
                                  .line = -35,
                                  .amount = 100,
                                  .vig = 100}));
  const auto pick = EncodePick(Pick({.week = 3,
                                     .pickSide = PickSide::kVisitor,
                                     .pickedTeam = 9,
                                     .otherTeam = 4,
                                     .line = 35,
                                     .lastYearStats = LastYearStats::kOn,
                                     .gamesUsed = 11}));
  s.files[kBetsFile] = std::vector<uint8_t>(bet.begin(), bet.end());
  s.files[kPicksFile] = std::vector<uint8_t>(pick.begin(), pick.end());
  return s;
}

}  // namespace lm::test
