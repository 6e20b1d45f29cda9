/*
 * Rates a matchup by summing each team's games and projecting both scores and the total from the
 * sums. RateMatchup reads the schedule, and last season's file when a team is short of games;
 * RateSeasonSlots builds the two totals with RecentGames and TopUpFromLastSeason; RateTotals does
 * the arithmetic. Last season must come second, since it only fills the places this season leaves
 * open. Where values wrap to 16 bits and where they are rounded is part of the result, so
 * regrouping a formula can change a rating.
 */
#include "picks/team_statistics.h"

#include <cstdlib>

#include "common/numbers.h"

namespace lm {
namespace {

// Sums and results are 16-bit: they wrap as the stored fields do.
int16_t W16(int v) { return static_cast<int16_t>(v); }

// A ratio of the sum/average method: a / b, or a itself when b is 0.
double Ratio(int a, int b) { return b == 0 ? static_cast<double>(a) : static_cast<double>(a) / b; }

// Adds up to count of the slots, from slot 15 backwards; a record that is no
// game (a damaged or zeroed one) is passed over.
void AddLastSlots(TeamTotals& totals, const TeamBlock& slots, int team, int count) {
  // count falls only when a game is added, so a block with fewer games than asked for just adds
  // fewer.
  for (int s = kMaxSlots - 1; s >= 0 && count > 0; --s) {
    const GameRecord& g = slots[static_cast<size_t>(s)];
    if (!IsGame(g)) continue;
    AddGame(totals, g, team);
    --count;
  }
}

}  // namespace

void AddGame(TeamTotals& t, const GameRecord& g, int team) {
  // A team that is not the home team is taken for the visitor without a check, so callers must
  // pass only this team's games.
  const bool home = team == g.home;
  t.games = W16(t.games + 1);
  t.ownPoints = W16(t.ownPoints + (home ? g.homePoints : g.visitorPoints));
  t.ownRush = W16(t.ownRush + (home ? g.homeRushYards : g.visitorRushYards));
  t.ownPass = W16(t.ownPass + (home ? g.homePassYards : g.visitorPassYards));
  t.ownTurnovers = W16(t.ownTurnovers + (home ? g.homeTurnovers : g.visitorTurnovers));
  t.oppPoints = W16(t.oppPoints + (home ? g.visitorPoints : g.homePoints));
  t.oppRush = W16(t.oppRush + (home ? g.visitorRushYards : g.homeRushYards));
  t.oppPass = W16(t.oppPass + (home ? g.visitorPassYards : g.homePassYards));
  t.oppTurnovers = W16(t.oppTurnovers + (home ? g.visitorTurnovers : g.homeTurnovers));
}

std::optional<MatchupRatings> RateTotals(const TeamTotals& h, const TeamTotals& v, int homeFieldPoints,
                                         int previousGamesUsed) {
  // The per-game divisions below need both counts above 0.
  if (h.games <= 0 || v.games <= 0) return std::nullopt;
  MatchupRatings r;
  r.homeFieldPoints = W16(homeFieldPoints);
  r.homeGames = h.games;
  r.visitorGames = v.games;
  r.homeNetTurnovers = W16(h.oppTurnovers - h.ownTurnovers);
  r.visitorNetTurnovers = W16(v.oppTurnovers - v.ownTurnovers);

  // Turnovers per game, each rounded on its own.
  const int ho = RoundHalfEven(static_cast<double>(h.oppTurnovers) / h.games);
  const int hg = RoundHalfEven(static_cast<double>(h.ownTurnovers) / h.games);
  const int vo = RoundHalfEven(static_cast<double>(v.oppTurnovers) / v.games);
  const int vg = RoundHalfEven(static_cast<double>(v.ownTurnovers) / v.games);
  // Positive when the home team is better on turnovers. With 2 taken and 1 lost per game against
  // the visitor's 1 and 2, it is 4 * ((2 - 1) - (1 - 2)) = 8.
  const int16_t turnoverEdge = W16(4 * ((ho - hg) - (vo - vg)));
  // Used for the total only. The same four rates sum to 6, which gives a quotient of 0, so with 4
  // previous games the weight is (0 + 1) * 4 = 4.
  const int16_t turnoverWeight = W16((IntDiv(ho + hg + vo + vg, 9) + 1) * previousGamesUsed);

  const int16_t homeOwnYards = W16(h.ownRush + h.ownPass);
  const int16_t homeAllowedYards = W16(h.oppRush + h.oppPass);
  const int16_t visitorOwnYards = W16(v.ownRush + v.ownPass);
  const int16_t visitorAllowedYards = W16(v.oppRush + v.oppPass);
  const int n = h.games + v.games;

  // Points per yard: own points per own yard times the yards expected in this
  // game, with a half added before rounding.
  const int visitorExpectedYards = RoundHalfEven(static_cast<double>(homeAllowedYards + visitorOwnYards) / n);
  // If the home team allowed 1200 yards in 4 games and the visitor gained 1400 in 4, 2600 / 8 =
  // 325 are expected. A visitor with 82 points then gets 82 * 325 / 1400 = 19.04, and the added
  // half makes that 20. Zero yards cannot be a divisor, so the other branch leaves the division
  // out.
  if (visitorOwnYards != 0) {
    r.visitorPtsYd =
        W16(RoundHalfEven(static_cast<double>(v.ownPoints) * visitorExpectedYards / visitorOwnYards + 0.5));
  } else {
    r.visitorPtsYd = W16(v.ownPoints * visitorExpectedYards);
  }
  const int homeExpectedYards = RoundHalfEven(static_cast<double>(visitorAllowedYards + homeOwnYards) / n);
  int16_t homeBase;
  if (homeOwnYards != 0) {
    homeBase = W16(RoundHalfEven(static_cast<double>(h.ownPoints) * homeExpectedYards / homeOwnYards + 0.5));
  } else {
    homeBase = W16(h.ownPoints * homeExpectedYards);
  }
  // Home field and turnover edge go to the home side alone and after the rounding; the visitor's
  // projection has neither.
  r.homePtsYd = W16(homeBase + r.homeFieldPoints + turnoverEdge);

  // Sum/average: the pooled points scaled by how the team's figures compare
  // with what its opponent allows. The ratio is kept single precision.
  float ratio = static_cast<float>(Ratio(v.ownRush, h.oppRush) + Ratio(v.ownPass, h.oppPass));
  // The mean of three ratios: rushing 1.2, passing 0.9 and points 1.2 give 1.1. Each step is cut
  // to float, so a double here could tip a later rounding the other way.
  ratio = static_cast<float>((Ratio(v.ownPoints, h.oppPoints) + static_cast<double>(ratio)) / 3.0);
  // With 88 points allowed by the home team, 84 scored by the visitor and 8 games, 172 / 8 = 21.5,
  // times 1.1 is 23.65, stored as 24.
  r.visitorSumAvg = W16(RoundHalfEven(static_cast<double>(h.oppPoints + v.ownPoints) / n * static_cast<double>(ratio)));

  ratio = static_cast<float>(Ratio(h.ownRush, v.oppRush) + Ratio(h.ownPass, v.oppPass));
  ratio = static_cast<float>((Ratio(h.ownPoints, v.oppPoints) + static_cast<double>(ratio)) / 3.0);
  // Home field is added inside the rounding and the turnover edge outside it. The order matters at
  // halves: 22.5 + 3 = 25.5 rounds to 26, while rounding 22.5 first would give 22 + 3 = 25.
  r.homeSumAvg = W16(RoundHalfEven(static_cast<double>(v.oppPoints + h.ownPoints) / n * static_cast<double>(ratio) +
                                   r.homeFieldPoints) +
                     turnoverEdge);

  // Total points: a turnover mismatch either way raises it.
  const int pooled = std::abs(static_cast<int>(turnoverEdge)) * turnoverWeight + r.homeFieldPoints + v.ownPoints +
                     v.oppPoints + h.ownPoints + h.oppPoints;
  // An edge of 8 either way with weight 4 puts 32 into the pool, 4 points over 8 games. Home field
  // is in the pool as well, so 3 points of it add only 3 / 8.
  r.projectedTotal = W16(RoundHalfEven(static_cast<double>(pooled) / n));
  return r;
}

TeamTotals RecentGames(const TeamBlock& slots, int team, const RatingInputs& inputs) {
  TeamTotals totals;
  // Goes from the highest slot down and stops at previousGamesUsed games. The week test keeps the
  // rated week and later ones out, so rating a past week does not use its own result.
  for (int s = kMaxSlots - 1; s >= 0 && totals.games < inputs.previousGamesUsed; --s) {
    const GameRecord& g = slots[static_cast<size_t>(s)];
    if (g.week < inputs.currentWeek && HasResults(g)) AddGame(totals, g, team);
  }
  return totals;
}

void TopUpFromLastSeason(TeamTotals& totals, const TeamBlock& lastSlots, int team,
                         int previousGamesUsed) {
  // Only the shortfall is taken: with 4 games wanted and 3 found, one comes from last season.
  if (totals.games < previousGamesUsed) AddLastSlots(totals, lastSlots, team, previousGamesUsed - totals.games);
}

// The final week itself already gets 0, as the comparison is strict.
int HomeFieldPoints(int stored, int currentWeek, int finalWeek) { return currentWeek < finalWeek ? stored : 0; }

std::optional<MatchupRatings> RateSeasonSlots(const TeamSeasonSlots& home, const TeamSeasonSlots& visitor,
                                              int storedHomeField, const RatingInputs& inputs) {
  // Checked before the blocks are used. thisSeason must point to a block on both sides, while
  // lastSeason may be null.
  if (ValidTeam(home.team) == 0 || ValidTeam(visitor.team) == 0) return std::nullopt;
  TeamTotals totals[2] = {RecentGames(*home.thisSeason, home.team, inputs),
                          RecentGames(*visitor.thisSeason, visitor.team, inputs)};
  if (inputs.useLastYearStats) {
    const TeamSeasonSlots* sides[2] = {&home, &visitor};
    for (int i = 0; i < 2; ++i) {
      if (sides[i]->lastSeason != nullptr)
        TopUpFromLastSeason(totals[i], *sides[i]->lastSeason, sides[i]->team, inputs.previousGamesUsed);
    }
  }
  return RateTotals(totals[0], totals[1], HomeFieldPoints(storedHomeField, inputs.currentWeek, inputs.finalWeek),
                    inputs.previousGamesUsed);
}

std::optional<MatchupRatings> RateMatchup(const std::string& dataDir, const SeasonShape& shape, int home,
                                          int visitor, const RatingInputs& inputs, std::string* error) {
  // Cleared first, so that no ratings with an empty error means a team that cannot be rated, and a
  // text means a file that could not be read. RateAndRecordPick relies on the difference.
  if (error) error->clear();
  if (!shape.IsTeam(home) || !shape.IsTeam(visitor)) return std::nullopt;

  SeasonFile schedule;
  if (!schedule.Open(dataDir, shape.ScheduleFile(), false)) {
    if (error) *error = schedule.error().empty() ? "cannot open " + shape.ScheduleFile() : schedule.error();
    return std::nullopt;
  }
  return RateMatchup(schedule, dataDir, shape, home, visitor, inputs, error);
}

std::optional<MatchupRatings> RateMatchup(SeasonFile& schedule, const std::string& dataDir, const SeasonShape& shape,
                                          int home, int visitor, const RatingInputs& inputs, std::string* error) {
  if (error) error->clear();
  if (!shape.IsTeam(home) || !shape.IsTeam(visitor)) return std::nullopt;
  const int storedHomeField = schedule.ReadInt(shape.HomeFieldRecord(home));
  const TeamBlock thisSeason[2] = {ReadTeamSlots(schedule, shape, home), ReadTeamSlots(schedule, shape, visitor)};
  // A read that failed would rate the teams from zeros.
  if (!schedule.error().empty()) {
    if (error) *error = schedule.error();
    return std::nullopt;
  }

  // Last season's file is read only when a team is short of games.
  TeamBlock lastSeason[2];
  bool haveLastSeason = false;
  // Counts with the same RecentGames call that RateSeasonSlots makes later, so both agree on which
  // team is short. When neither is, a missing last-season file does no harm.
  if (inputs.useLastYearStats && (RecentGames(thisSeason[0], home, inputs).games < inputs.previousGamesUsed ||
                                  RecentGames(thisSeason[1], visitor, inputs).games < inputs.previousGamesUsed)) {
    SeasonFile last;
    if (!last.Open(dataDir, shape.LastSeasonFile(), false)) {
      if (error) *error = last.error().empty() ? "cannot open " + shape.LastSeasonFile() : last.error();
      return std::nullopt;
    }
    lastSeason[0] = ReadTeamSlots(last, shape, home, true);
    lastSeason[1] = ReadTeamSlots(last, shape, visitor, true);
    // One test after both reads covers the two blocks.
    if (!last.error().empty()) {
      if (error) *error = last.error();
      return std::nullopt;
    }
    haveLastSeason = true;
  }
  // A null lastSeason tells RateSeasonSlots to skip the top-up. The pointers lead to local arrays
  // and are good only until this function returns.
  const TeamSeasonSlots h{home, &thisSeason[0], haveLastSeason ? &lastSeason[0] : nullptr};
  const TeamSeasonSlots v{visitor, &thisSeason[1], haveLastSeason ? &lastSeason[1] : nullptr};
  return RateSeasonSlots(h, v, storedHomeField, inputs);
}

}  // namespace lm
