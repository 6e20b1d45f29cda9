#include "picks/week_card_games.h"

#include "common/numbers.h"

#include "database/week_schedule.h"

namespace lm {

// The week's games in the order the Picks screen lists them, each with its
// kept totals line, its results and its ratings.
std::vector<CardGame> WeekCardGames(const StoredSeason& stored, SeasonFile& schedule, int week,
                                    const RatingInputs& inputs) {
  const BacktestSeason& s = stored.season;
  const SeasonShape& shape = s.shape;
  std::vector<CardGame> out;
  std::vector<std::pair<GameRecord, int>> games;  // the game and its totals-line record
  if (shape.IsPlayoffWeek(week)) {
    for (int g = 1; g <= shape.PlayoffGames(week); ++g) {
      const GameRecord game = schedule.ReadGame(shape.PlayoffGameRecord(week, g));
      if (IsGame(shape, game)) games.push_back({game, shape.PlayoffGameRecord(week, g)});
    }
  } else {
    for (const GameRecord& game : GamesOfWeek(schedule, shape, week)) {
      const int slot = FindGameSlot(s.thisSeason[ValidTeam(shape, game.visitor)], week);
      games.push_back({game, slot >= 0 ? TotalsLineRecord(shape, game.visitor, slot) : 0});
    }
  }
  for (const auto& [game, lineRecord] : games) {
    CardGame c;
    c.game = GradedCopy(s, game);
    c.totalLine = stored.lines.At(lineRecord);
    if (c.totalLine == 0 && shape.IsRegularWeek(week)) {  // the home team's copy, should the visitor's have none
      const int slot = FindGameSlot(s.thisSeason[ValidTeam(shape, game.home)], week);
      if (slot >= 0) c.totalLine = stored.lines.OfSlot(shape, game.home, slot);
    }
    const int home = ValidTeam(shape, game.home), visitor = ValidTeam(shape, game.visitor);
    const TeamSeasonSlots h{home, &s.thisSeason[home], &s.lastSeason[home]};
    const TeamSeasonSlots v{visitor, &s.thisSeason[visitor], &s.lastSeason[visitor]};
    c.ratings = RateSeasonSlots(h, v, s.homeField[home], inputs);
    out.push_back(c);
  }
  return out;
}

}  // namespace lm
