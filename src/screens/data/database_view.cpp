/*
 * Shows a team's stored games in a window, waits for a key, and offers the team list again until
 * no team is chosen. The schedule is opened once and stays open for all rounds, but the chosen
 * team's slots are read afresh each time.
 */
#include "screens/data/database_view.h"

#include <string>
#include <vector>

#include "database/schedule_view.h"
#include "screens/data/team_schedules.h"
#include "screens/file_fault.h"
#include "screens/help_topics.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace lm {

namespace {
constexpr char kBandLeft = static_cast<char>(181), kBandRight = static_cast<char>(198);
}

void ShowTeamDatabase(ScreenTools& tools, const SeasonState& season, Interaction& ui) {
  Kit& kit = tools.kit;
  const ColourSet& c = tools.colours;
  SeasonFile schedule;
  const SeasonShape& shape = season.Shape;
  if (!schedule.Open(season.dataDir, shape.ScheduleFile(), false)) {
    ShowFileFault(tools, schedule.error());
    return;
  }
  // The dates are the season's and not a team's, so one reading before the loop serves every
  // round.
  const std::vector<int32_t> dates = ThisSeasonDates(season);
  while (ChooseTeam(tools, season, ui)) {
    ui.HelpTopic = kHelpViewDatabase;
    const int team = ValidTeam(shape, ui.SelectedTeam);
    const auto rows = BuildDatabaseRows(ReadTeamSlots(schedule, shape, team), team, dates, season.TeamNames);
    FramedWindow(kit, 5, 6, 24, 74, c, 1);
    PrintAt(kit,
            std::string(1, kBandLeft) + " Database For " + season.TeamNames[team] + " " + std::string(1, kBandRight), 5,
            25, c.boxAttr);
    PrintAt(kit, "Date    Opponent     Spread    PF-PA     Offense       Defense", 6, 9, c.textAttr);
    const int firstRow = GameRowsStart(shape.slots);
    // The dashes take row 7 only when the games start on row 8; with any other start they are left
    // out.
    if (firstRow == 8) PrintAt(kit, "----    --------     ------    -----     -------       -------", 7, 9, c.textAttr);
    // Prints one row for each slot of the season's shape, so rows must hold at least that many.
    for (int s = 0; s < shape.slots; ++s) PrintAt(kit, rows[static_cast<size_t>(s)], firstRow + s, 8, c.textAttr);
    WaitForKey(kit, c);
    FramedWindow(kit, 5, 6, 24, 74, c, 0);
  }
}

}  // namespace lm
