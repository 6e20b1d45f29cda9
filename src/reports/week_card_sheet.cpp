/*
 * Makes the card of one week from a season directory: it reads the stored season, opens the
 * schedule, collects the week's games, rates each into a row and splits the finished text into
 * lines. Each step that can fail sets *error and returns false before the caller's lines are
 * touched.
 */
#include "reports/week_card_sheet.h"

#include "picks/stored_season.h"
#include "picks/team_statistics.h"
#include "picks/week_card.h"
#include "picks/week_card_games.h"
#include "records/season_files.h"
#include "reports/week_card_text.h"

namespace lm {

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
  // A read error inside WeekCardGames shows up in the schedule's error text, so it is checked
  // before the empty list; otherwise a failed read would be reported as a week without games.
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
  // weekDates is indexed without a check, so week must be one the stored season has an entry for.
  const CardHeading heading{week, stored.weekDates[static_cast<size_t>(week)], previousGamesUsed, useLastYearStats};
  const std::string text = CardText(heading, rows, stored.teamNames);
  lines->clear();
  // Blank lines inside the text become empty strings, while the final line end adds no extra
  // entry.
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    lines->push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return true;
}

}  // namespace lm
