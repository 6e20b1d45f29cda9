// A small season directory built in memory: SCHED96P.DAT and STATS95P.DAT
// with the layouts the program reads, byte by byte, so a test does not lean
// on the record layer it is checking against.
#pragma once

#include <cstdint>
#include <string>

#include "support/screen_assert.h"

namespace lm::test {

struct FixtureGame {
  int week = 0;
  int visitor = 0, visitorPoints = 0, visitorRush = 0, visitorPass = 0, visitorTurnovers = 0;
  int home = 0, homePoints = 0, homeRush = 0, homePass = 0, homeTurnovers = 0;
  int homeSpread = 0;
};

class SeasonFixture {
 public:
  SeasonFixture() : schedule_(515 * 24, '\0'), lastSeason_(486 * 24, '\0') {}

  // Team t's slot s (0..15) of this season: record 16t - 3 + s of 24 bytes.
  void Game(int team, int slot, const FixtureGame& g) { Put(schedule_, (16 * team - 3 + slot - 1) * 24, g); }
  // Team t's slot s of last season, after 144 bytes of dates and spare room:
  // team 1 holds records 7..22 of 24 bytes, team 30 records 471..486.
  void LastSeasonGame(int team, int slot, const FixtureGame& g) {
    Put(lastSeason_, 144 + (16 * (team - 1) + slot) * 24, g);
  }
  // Playoff game g of week w (18..21).
  void PlayoffGame(int week, int game, const FixtureGame& g) {
    static constexpr int kOffset[] = {0, 4, 8, 10};
    Put(schedule_, (504 + kOffset[week - 18] + game - 1) * 24, g);
  }
  void HomeField(int team, int points) { Word(schedule_, (team - 1) * 2, points); }
  // Week w's date: six characters at bytes 60 + 6(w-1).
  void WeekDate(int week, const std::string& six) { schedule_.replace(static_cast<size_t>(60 + 6 * (week - 1)), 6, six); }

  void WriteTo(const TempDir& dir, bool withLastSeason = true) const {
    dir.Write("SCHED96P.DAT", schedule_);
    if (withLastSeason) dir.Write("STATS95P.DAT", lastSeason_);
  }

 private:
  static void Word(std::string& bytes, int at, int v) {
    const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
    bytes[static_cast<size_t>(at)] = static_cast<char>(u & 0xFF);
    bytes[static_cast<size_t>(at) + 1] = static_cast<char>(u >> 8);
  }
  static void Put(std::string& bytes, int at, const FixtureGame& g) {
    const int fields[12] = {g.week, g.visitor, g.visitorPoints, g.visitorRush, g.visitorPass, g.visitorTurnovers,
                            g.home, g.homePoints, g.homeRush, g.homePass, g.homeTurnovers, g.homeSpread};
    for (int i = 0; i < 12; ++i) Word(bytes, at + 2 * i, fields[i]);
  }

  std::string schedule_;
  std::string lastSeason_;
};

}  // namespace lm::test
