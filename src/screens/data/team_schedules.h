// "Team Schedules...": a team's schedule for this season or the last, with
// its records.
#pragma once

#include <cstdint>
#include <vector>

#include "screens/program_state.h"

namespace lm {

// "Team Schedules...": the season choice, then team after team.
void TeamSchedulesCommand(ProgramState& state);
// One team's schedule (state.ui.SelectedTeam): season 1 this season, 2 last
// season. Waits for a key and puts the screen back.
void ShowTeamSchedule(ProgramState& state, int season);

// The team list under row 3, column 34 with state.ui.SelectedTeam highlighted,
// taken down again after Enter or Esc; state.ui.SelectedTeam is then the
// highlighted team. False after Esc.
bool ChooseTeam(ProgramState& state);

// This season's week dates, indexed by week (0 is today).
std::vector<int32_t> ThisSeasonDates(const ProgramState& state);

}  // namespace lm
