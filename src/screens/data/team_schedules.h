// "Team Schedules...": a team's schedule for this season or the last, with
// its records.
#pragma once

#include <cstdint>
#include <vector>

#include "screens/screen_state.h"
#include "screens/screen_tools.h"

namespace lm {

// "Team Schedules...": the season choice, then team after team.
void TeamSchedulesCommand(ScreenTools& tools, const SeasonState& season, Interaction& ui);
// One team's schedule (a team of the season; anything else shows nothing): whichSeason 1
// this season, 2 last season. Waits for a key and puts the screen back.
void ShowTeamSchedule(ScreenTools& tools, const SeasonState& season, int selectedTeam, int whichSeason);

// The team list under row 3, column 34 with ui.SelectedTeam highlighted,
// taken down again after Enter or Esc; ui.SelectedTeam is then the
// highlighted team. False after Esc.
bool ChooseTeam(ScreenTools& tools, const SeasonState& season, Interaction& ui);

// The row of a team's first game in the schedule and database windows: 8
// below the headings and their underline, or 7 for a season of 17 games,
// whose games take the underline's row so that all fit above the frame.
int GameRowsStart(int slots);

// This season's week dates, indexed by week (0 is today).
std::vector<int32_t> ThisSeasonDates(const SeasonState& season);

}  // namespace lm
