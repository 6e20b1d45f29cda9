/*
 * Finds the teams without results for the week before the current one and offers only those for
 * data entry. It answers true only when nobody is missing; a fault, a cancelled list or one
 * finished entry answers false.
 */
#include "screens/data/missing_data.h"

#include <array>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "database/weekly_entry.h"
#include "screens/data/data_entry.h"
#include "screens/file_fault.h"
#include "screens/team_pick.h"
#include "ui/screen.h"
#include "ui/team_list.h"
#include "ui/windows.h"

namespace lm {

bool MissingDataCommand(ScreenTools& tools, const SeasonState& season, Interaction& ui) {
  Kit& kit = tools.kit;
  const int week = season.CurrentWeek - 1;
  TeamSlots slots{};
  {
    SeasonFile schedule;
    if (!schedule.Open(season.dataDir, season.Shape.ScheduleFile(), false)) {
      ShowFileFault(tools, schedule.error());
      return false;
    }
    // Stored under the team's own number, so index 0 stays unused.
    for (int t = 1; t <= season.Shape.teams; ++t) slots[t] = ReadTeamSlots(schedule, season.Shape, t);
  }
  const std::vector<int> teams = TeamsMissingResults(slots, season.Shape.teams, week);

  if (teams.empty()) {
    const ColourSet& c = tools.colours;
    FramedWindow(kit, 16, 23, 18, 56, c, 1);
    PrintAt(kit, "All Data Entered For Week #" + NumberText(static_cast<int32_t>(week)), 17, 25, c.textAttr);
    WaitForKey(kit, c);
    FramedWindow(kit, 16, 23, 18, 56, c, 0);
    return true;
  }

  // An empty entry 0 makes the list's places count from 1.
  std::vector<std::string> names(1);
  for (int t : teams) names.push_back(season.TeamNames[t]);
  LocateCursor(kit, 3, 34);
  SetCursorVisible(kit, false);
  TeamPick(tools, ui, names);
  // Here SelectedTeam is a place in the short list, not yet a team number.
  if (ui.SelectedTeam < 1 || static_cast<size_t>(ui.SelectedTeam) > teams.size()) {
    ui.SelectedTeam = 0;
    RestoreTeamListArea(kit, ui.TeamListSave);
    return false;
  }
  // With teams 4 and 9 missing, place 2 becomes team 9; EnterWeeklyData needs the real number.
  ui.SelectedTeam = static_cast<int16_t>(teams[static_cast<size_t>(ui.SelectedTeam - 1)]);
  EnterWeeklyData(tools, season, ui);
  ui.SelectedTeam = 1;
  return false;
}

}  // namespace lm
