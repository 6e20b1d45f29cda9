// The record handling behind weekly data entry: the week list, the game
// turned round to the entering team's side, and the teams still lacking a
// week's results.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "records/season_files.h"

namespace lm {

constexpr char kCheckMark = static_cast<char>(251);

// The week list of a team: entry w (1..the regular weeks) is the week number left-aligned
// in four columns and a mark: "-" for a week without a game (its bye, or a
// damaged slot), the check mark for a game with results, character 0 for one
// without. Entry 0 is unused.
struct WeekList {
  std::vector<std::string> labels = std::vector<std::string>(kMaxRegularWeeks + 1);
  std::array<int, kMaxRegularWeeks + 1> opponent{};  // 0: no game that week
  int initialWeek = 0;                            // the week of the first slot without results; 0 when all have them
};
WeekList BuildWeekList(const TeamBlock& slots, int team, int regularWeeks);

// The team's slot of the week (the first slot of that week holding a real
// game of the team), or -1.
int TeamSlotOfWeek(const TeamBlock& slots, int team, int week);

// Exchanges the visitor half (points, rushing and passing yards, turnovers)
// with the home half: a game of the team as visitor then holds the team's
// own values in its home half, and the same call turns it back.
void SwapHalves(GameRecord& g);

// The eight entry rows (rows 10..17): the prompt and the field of the game,
// seen with the team's own values in the home half.
struct EntryRow {
  const char* prompt;
  int16_t GameRecord::*field;
};
extern const std::array<EntryRow, 8> kEntryRows;

// The value's text as the entry screen shows it between the brackets: the
// number text without its leading blank.
std::string BareNumber(int value);

// Teams (in team order) whose game of the week has no results yet; teams
// without a game that week are not listed. slots[t] holds team t's slots.
std::vector<int> TeamsMissingResults(const TeamSlots& slots, int teams, int week);

}  // namespace lm
