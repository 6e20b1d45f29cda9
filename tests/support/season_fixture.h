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
  SeasonFixture() : schedule_(515 * 24, '\0'), lastSeason_(486 * 24, '\0'), teams_(468, ' ') {}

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
  void WeekDate(int week, const std::string& six) {
    schedule_.replace(static_cast<size_t>(60 + 6 * (week - 1)), 6, six);
  }

  // Team t's name: 13 blank-padded characters at bytes 78 + 13(t-1) of TEAMS96P.DAT.
  void TeamName(int team, const std::string& name) {
    teams_.replace(static_cast<size_t>(78 + 13 * (team - 1)), 13, (name + std::string(13, ' ')).substr(0, 13));
  }

  void WriteTo(const TempDir& dir, bool withLastSeason = true) const {
    dir.Write("SCHED96P.DAT", schedule_);
    dir.Write("TEAMS96P.DAT", teams_);
    if (withLastSeason) dir.Write("STATS95P.DAT", lastSeason_);
  }

 private:
  static void Word(std::string& bytes, int at, int v) {
    const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
    bytes[static_cast<size_t>(at)] = static_cast<char>(u & 0xFF);
    bytes[static_cast<size_t>(at) + 1] = static_cast<char>(u >> 8);
  }
  static void Put(std::string& bytes, int at, const FixtureGame& g) {
    const int fields[12] = {g.week, g.visitor,    g.visitorPoints, g.visitorRush, g.visitorPass,   g.visitorTurnovers,
                            g.home, g.homePoints, g.homeRush,      g.homePass,    g.homeTurnovers, g.homeSpread};
    for (int i = 0; i < 12; ++i) Word(bytes, at + 2 * i, fields[i]);
  }

  std::string schedule_;
  std::string lastSeason_;
  std::string teams_;
};

// One game seen from team's side: own figures, then the opponent's.
inline FixtureGame Played(int week, int team, int opponent, bool teamAtHome, int ownPts, int ownRush, int ownPass,
                          int ownTo, int oppPts, int oppRush, int oppPass, int oppTo) {
  FixtureGame g;
  g.week = week;
  if (teamAtHome) {
    g.home = team, g.homePoints = ownPts, g.homeRush = ownRush, g.homePass = ownPass, g.homeTurnovers = ownTo;
    g.visitor = opponent, g.visitorPoints = oppPts, g.visitorRush = oppRush, g.visitorPass = oppPass,
    g.visitorTurnovers = oppTo;
  } else {
    g.visitor = team, g.visitorPoints = ownPts, g.visitorRush = ownRush, g.visitorPass = ownPass,
    g.visitorTurnovers = ownTo;
    g.home = opponent, g.homePoints = oppPts, g.homeRush = oppRush, g.homePass = oppPass, g.homeTurnovers = oppTo;
  }
  return g;
}

// A game whose figures would spoil any rating that wrongly took it in.
inline FixtureGame Spoiler(int week, int team, int opponent) {
  return Played(week, team, opponent, true, 600, 900, 900, 40, 0, 1, 1, 0);
}

// The worked example: home team 5 (home-field 3) and visitor team 10, both
// with four games in weeks 1..4. Home totals: points 100, rushing 500,
// passing 800, turnovers 6; allowed 70, 400, 700, takeaways 12. Visitor
// totals: 80, 450, 750, 9; allowed 90, 480, 820, takeaways 7. The games mix
// home and away so both halves of a record are used. The current week's
// game and the later weeks carry spoiler figures.
inline SeasonFixture WorkedExample() {
  SeasonFixture f;
  f.HomeField(5, 3);
  f.HomeField(10, 7);
  f.Game(5, 0, Played(1, 5, 20, true, 25, 125, 200, 1, 17, 100, 175, 3));
  f.Game(5, 1, Played(2, 5, 21, false, 25, 125, 200, 1, 17, 100, 175, 3));
  f.Game(5, 2, Played(3, 5, 22, true, 25, 125, 200, 2, 18, 100, 175, 3));
  f.Game(5, 3, Played(4, 5, 23, false, 25, 125, 200, 2, 18, 100, 175, 3));
  f.Game(10, 0, Played(1, 10, 24, true, 20, 112, 187, 2, 22, 120, 205, 2));
  f.Game(10, 1, Played(2, 10, 25, false, 20, 113, 188, 2, 23, 120, 205, 2));
  f.Game(10, 2, Played(3, 10, 26, false, 20, 112, 187, 2, 22, 120, 205, 2));
  f.Game(10, 3, Played(4, 10, 27, true, 20, 113, 188, 3, 23, 120, 205, 1));
  FixtureGame thisWeek = Spoiler(5, 5, 10);
  f.Game(5, 4, thisWeek);
  f.Game(10, 4, thisWeek);
  for (int s = 5; s < 16; ++s) {
    f.Game(5, s, Spoiler(s + 2, 5, 28));
    f.Game(10, s, Spoiler(s + 2, 10, 29));
  }
  for (int s = 0; s < 16; ++s) {
    f.LastSeasonGame(5, s, Spoiler(s + 1, 5, 1));
    f.LastSeasonGame(10, s, Spoiler(s + 1, 10, 1));
  }
  return f;
}

}  // namespace lm::test
