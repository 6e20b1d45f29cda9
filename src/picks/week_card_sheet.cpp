/*
 * Gathers a week's games from the season data and the open schedule, rates them and renders them
 * as the card's lines of text. WeekCardSheet loads the season and opens the schedule for reading,
 * WeekCardGames pairs each game with its totals line, results and ratings, and MakeCardRow and
 * CardText turn those into the sheet. Read faults in the schedule surface through its error text
 * rather than a return value, so that is checked after the games are collected.
 */
#include "picks/week_card_sheet.h"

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
      // Slots that IsGame refuses are left out, so a playoff week can come back with no games at
      // all.
      if (IsGame(shape, game)) games.push_back({game, shape.PlayoffGameRecord(week, g)});
    }
  } else {
    for (const GameRecord& game : GamesOfWeek(schedule, shape, week)) {
      // Totals lines are kept by team and slot, so the visitor's slot of the week must be found
      // first; record 0 stands for no slot.
      const int slot = FindGameSlot(s.thisSeason[static_cast<size_t>(ValidTeam(shape, game.visitor))], week);
      games.push_back({game, slot >= 0 ? TotalsLineRecord(shape, game.visitor, slot) : 0});
    }
  }
  for (const auto& [game, lineRecord] : games) {
    CardGame c;
    c.game = GradedCopy(s, game);
    c.totalLine = stored.lines.At(lineRecord);
    if (c.totalLine == 0 && shape.IsRegularWeek(week)) {  // the home team's copy, should the visitor's have none
      const int slot = FindGameSlot(s.thisSeason[static_cast<size_t>(ValidTeam(shape, game.home))], week);
      if (slot >= 0) c.totalLine = stored.lines.OfSlot(shape, game.home, slot);
    }
    const int home = ValidTeam(shape, game.home), visitor = ValidTeam(shape, game.visitor);
    // These point into stored without copying, so it must outlive the rating call.
    const TeamSeasonSlots h{home, &s.thisSeason[static_cast<size_t>(home)], &s.lastSeason[static_cast<size_t>(home)]};
    const TeamSeasonSlots v{visitor, &s.thisSeason[static_cast<size_t>(visitor)],
                            &s.lastSeason[static_cast<size_t>(visitor)]};
    c.ratings = RateSeasonSlots(h, v, s.homeField[static_cast<size_t>(home)], inputs);
    out.push_back(c);
  }
  return out;
}

bool WeekCardSheet(const std::string& dir, int week, int previousGamesUsed, bool useLastYearStats,
                   std::vector<std::string>* lines, std::string* error) {
  StoredSeason stored;
  if (!ReadStoredSeason(dir, &stored, error)) return false;
  const SeasonShape& shape = stored.season.shape;
  SeasonFile schedule;
  if (!schedule.Open(dir, shape.ScheduleFile(), false)) {
    *error = "Cannot read " + shape.ScheduleFile() + ": " + schedule.error();
    return false;
  }
  const RatingInputs inputs{week, previousGamesUsed, useLastYearStats, shape.FinalWeek()};
  const std::vector<CardGame> games = WeekCardGames(stored, schedule, week, inputs);
  // Tested before the empty list, or a failed read could be reported as a week without games.
  if (!schedule.error().empty()) {
    *error = schedule.error();
    return false;
  }
  if (games.empty()) {
    *error = "Week " + std::to_string(week) + " Has No Games" +
             (shape.IsPlayoffWeek(week) ? std::string(" (Its Teams Are Not Entered)") : std::string());
    return false;
  }
  std::vector<CardRow> rows;
  for (const CardGame& g : games) rows.push_back(MakeCardRow(week, g));
  const CardHeading heading{week, stored.weekDates[static_cast<size_t>(week)], previousGamesUsed, useLastYearStats};
  const std::string text = CardText(heading, rows, stored.teamNames);
  // Cleared only once nothing can fail any more, so a false return leaves the caller's lines as
  // they were.
  lines->clear();
  // Splits at each line end: "a\n\nb\n" gives "a", an empty line and "b", with no extra empty line
  // after the last break.
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines->push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return true;
}

}  // namespace lm
