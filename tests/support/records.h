// Season records built for tests, field by field as the record codecs store
// them: a game copy, its score, its eight result figures; a bet; a pick.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "records/season_files.h"

namespace lm {

// The flags printed by their stored codes in a failed expectation.
inline void PrintTo(BetType v, std::ostream* os) { *os << "BetType " << static_cast<int>(v); }
inline void PrintTo(BetResult v, std::ostream* os) { *os << "BetResult " << static_cast<int>(v); }
inline void PrintTo(Team1Home v, std::ostream* os) { *os << "Team1Home " << static_cast<int>(v); }
inline void PrintTo(PickSide v, std::ostream* os) { *os << "PickSide " << static_cast<int>(v); }
inline void PrintTo(LastYearStats v, std::ostream* os) { *os << "LastYearStats " << static_cast<int>(v); }

}  // namespace lm

namespace lm::test {

// One team's copy of a game of week: visitor at home, no results, the home
// spread in tenths (0 unless given).
inline GameRecord Game(int week, int visitor, int home, int homeSpread = 0) {
  GameRecord g;
  g.week = static_cast<int16_t>(week);
  g.visitor = static_cast<int16_t>(visitor);
  g.home = static_cast<int16_t>(home);
  g.homeSpread = static_cast<int16_t>(homeSpread);
  return g;
}

// The game with its two scores.
inline GameRecord Scored(GameRecord g, int visitorPoints, int homePoints) {
  g.visitorPoints = static_cast<int16_t>(visitorPoints);
  g.homePoints = static_cast<int16_t>(homePoints);
  return g;
}

// The game with all eight result figures, the visitor's first.
inline GameRecord Played(GameRecord g, int vPts, int vRush, int vPass, int vTo, int hPts, int hRush, int hPass,
                         int hTo) {
  g.visitorPoints = static_cast<int16_t>(vPts), g.visitorRushYards = static_cast<int16_t>(vRush);
  g.visitorPassYards = static_cast<int16_t>(vPass), g.visitorTurnovers = static_cast<int16_t>(vTo);
  g.homePoints = static_cast<int16_t>(hPts), g.homeRushYards = static_cast<int16_t>(hRush);
  g.homePassYards = static_cast<int16_t>(hPass), g.homeTurnovers = static_cast<int16_t>(hTo);
  return g;
}

// A bet's fields as whole numbers, in the record's order; a field not named
// keeps the base record's value (0 in a new record):
//   Bet({.week = 4, .betType = BetType::kTeam, .team1 = 7, .team2 = 3, .team1Home = Team1Home::kHome})
//   Bet(homeBet, {.week = 5})  // the same bet in week 5
struct BetFields {
  std::optional<int> week{};
  std::optional<BetType> betType{};
  std::optional<BetResult> result{};
  std::optional<int> team1{};
  std::optional<int> team1Score{};
  std::optional<int> team2{};
  std::optional<int> team2Score{};
  std::optional<Team1Home> team1Home{};
  std::optional<int> line{};       // tenths
  std::optional<int> amount{};
  std::optional<int> vig{};  // tenths of a per cent: 100 is 10%
};

inline BetRecord Bet(BetRecord base, const BetFields& f) {
  const auto set = []<class T, class V>(T& field, const std::optional<V>& value) {
    if (value) field = static_cast<T>(*value);
  };
  set(base.week, f.week), set(base.betType, f.betType), set(base.result, f.result);
  set(base.team1, f.team1), set(base.team1Score, f.team1Score);
  set(base.team2, f.team2), set(base.team2Score, f.team2Score);
  set(base.team1Home, f.team1Home), set(base.line, f.line), set(base.amount, f.amount), set(base.vig, f.vig);
  return base;
}
inline BetRecord Bet(const BetFields& f) { return Bet(BetRecord{}, f); }

// A pick's fields the same way:
//   Pick({.week = 5, .pickSide = PickSide::kHome, .pickedTeam = 5, .otherTeam = 10, .line = -30})
struct PickFields {
  std::optional<int> week{};
  std::optional<PickSide> pickSide{};
  std::optional<int> pickedTeam{};
  std::optional<int> otherTeam{};
  std::optional<int> line{};  // tenths, from the picked team's side
  std::optional<int> reserved{};
  std::optional<LastYearStats> lastYearStats{};
  std::optional<int> gamesUsed{};
  std::optional<int> pickedScore{};
  std::optional<int> otherScore{};
};

inline PickRecord Pick(PickRecord base, const PickFields& f) {
  const auto set = []<class T, class V>(T& field, const std::optional<V>& value) {
    if (value) field = static_cast<T>(*value);
  };
  set(base.week, f.week), set(base.pickSide, f.pickSide);
  set(base.pickedTeam, f.pickedTeam), set(base.otherTeam, f.otherTeam), set(base.line, f.line);
  set(base.reserved, f.reserved), set(base.lastYearStats, f.lastYearStats), set(base.gamesUsed, f.gamesUsed);
  set(base.pickedScore, f.pickedScore), set(base.otherScore, f.otherScore);
  return base;
}
inline PickRecord Pick(const PickFields& f) { return Pick(PickRecord{}, f); }

}  // namespace lm::test
