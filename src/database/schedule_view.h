// The rows and tallies of a team's schedule and of its database view: one
// row per slot, the game seen from the team's side.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "records/season_files.h"

namespace lm {

// MM/DD of a YYMMDD date: cut from the number's text (characters 4 and 5,
// then the last two). A date that is not six digits (none stored) shows as
// five blanks.
std::string DateText(int32_t yymmdd);

// The number a stored six-character date field holds (leading blanks
// skipped, digits up to the first other character); 0 when none.
int32_t DateFieldValue(const std::string& field);

// The opponent's name as a row shows it: 13 characters, in capitals when
// the opponent is the home team. names is indexed by team number.
std::string OpponentName(std::span<const std::string> names, int opponent, bool opponentIsHome);

// The team's spread right-aligned in width: its number text, "Pick" for 0,
// "NL" for no line.
std::string SpreadText(int spreadTenths, int width);

// w / (w + l) as a percentage with one decimal at most, in number text
// (" 62.5"); " 0" when no game was decided.
std::string PercentText(int wins, int losses);

struct ScheduleTallies {
  int wins = 0, losses = 0, ties = 0;
  int atsWins = 0, atsLosses = 0, atsPushes = 0;
  int pointsFor = 0, pointsAgainst = 0;
};

struct ScheduleView {
  std::array<std::string, kMaxSlots> rows;  // "" for a slot holding no game
  ScheduleTallies tallies;
  std::string recordLine;  // " 5- 3- 0  (62.5%)"
  std::string atsLine;
  std::string pointsForLine;      // "Total PF: 345"
  std::string pointsAgainstLine;  // "Total PA: 301"
};

// dates[w] is week w's date (w 1..21; weeks the season lacks hold 0 and a
// game of a week outside the table shows as no game).
ScheduleView BuildSchedule(const TeamBlock& slots, int team, const std::vector<int32_t>& dates,
                           std::span<const std::string> names);

// The database view's rows: date, opponent, spread, PF-PA, offense and
// defense ("" for a slot holding no game).
std::array<std::string, kMaxSlots> BuildDatabaseRows(const TeamBlock& slots, int team,
                                                     const std::vector<int32_t>& dates,
                                                     std::span<const std::string> names);

}  // namespace lm
