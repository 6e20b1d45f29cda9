// Season records built for tests, field by field as the record codecs store
// them: a game copy, its score, its eight result figures.
#pragma once

#include <cstdint>

#include "records/season_files.h"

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

}  // namespace lm::test
