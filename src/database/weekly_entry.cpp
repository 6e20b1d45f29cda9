/*
 * Prepares schedule slots for entering one team's weekly figures. BuildWeekList and TeamSlotOfWeek
 * both take the first slot of a week that holds a game of the team, so the list and the slot
 * chosen agree. SwapHalves gives the entry rows a single point of view, and TeamsMissingResults
 * goes over all the teams for one week.
 */
#include "database/weekly_entry.h"

#include <utility>

#include "common/numbers.h"
#include "database/grading.h"

namespace lm {

WeekList BuildWeekList(const TeamBlock& slots, int team, int regularWeeks) {
  WeekList list;
  std::array<char, kMaxRegularWeeks + 1> mark{};
  mark.fill('-');
  for (const GameRecord& g : slots) {
    if (!IsTeamGame(g, team) || g.week > regularWeeks) continue;
    const auto w = static_cast<size_t>(g.week);
    if (list.opponent[w] != 0) continue;  // the first slot of a week counts
    list.opponent[w] = OpponentOf(g, team);
    const bool done = HasResults(g);
    mark[w] = done ? kCheckMark : '\0';
    // This follows slot order, not week order: the first open slot met sets the week, even if a
    // later slot holds an earlier one.
    if (!done && list.initialWeek == 0) list.initialWeek = g.week;
  }
  list.labels.resize(static_cast<size_t>(regularWeeks) + 1);
  for (int w = 1; w <= regularWeeks; ++w) {
    std::string label = std::to_string(w);
    label.resize(4, ' ');
    label.push_back(mark[static_cast<size_t>(w)]);
    list.labels[static_cast<size_t>(w)] = label;
  }
  return list;
}

int TeamSlotOfWeek(const TeamBlock& slots, int team, int week) {
  for (int s = 0; s < kMaxSlots; ++s) {
    const GameRecord& g = slots[static_cast<size_t>(s)];
    if (g.week == week && IsTeamGame(g, team)) return s;
  }
  return -1;
}

// The spread, the week and the team numbers stay as they are, so a swapped record is only for
// entry and must be swapped back before it is used as a game.
void SwapHalves(GameRecord& g) {
  std::swap(g.visitorPoints, g.homePoints);
  std::swap(g.visitorRushYards, g.homeRushYards);
  std::swap(g.visitorPassYards, g.homePassYards);
  std::swap(g.visitorTurnovers, g.homeTurnovers);
}

// Defence, points against and takeaways are the opponent's figures, hence the visitor fields.
// These rows hold for a visiting team only after SwapHalves.
const std::array<EntryRow, 8> kEntryRows = {{
    {"Yards Rushing Offense [", &GameRecord::homeRushYards},
    {"Yards Passing Offense [", &GameRecord::homePassYards},
    {"Yards Rushing Defense [", &GameRecord::visitorRushYards},
    {"Yards Passing Defense [", &GameRecord::visitorPassYards},
    {"Points Scored For     [", &GameRecord::homePoints},
    {"Points Scored Against [", &GameRecord::visitorPoints},
    {"Turnovers - Giveaways [", &GameRecord::homeTurnovers},
    {"Turnovers - Takeaways [", &GameRecord::visitorTurnovers},
}};

std::string BareNumber(int value) {
  std::string text = NumberText(static_cast<int32_t>(value));
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::vector<int> TeamsMissingResults(const TeamSlots& slots, int teams, int week) {
  std::vector<int> missing;
  for (int t = 1; t <= teams; ++t) {
    const auto& own = slots[t];
    const int s = FindGameSlot(own, week);
    if (s < 0) continue;
    const GameRecord& g = own[static_cast<size_t>(s)];
    if (!IsTeamGame(g, t) || HasResults(g)) continue;
    missing.push_back(t);
  }
  return missing;
}

}  // namespace lm
