/*
 * Shows how the teams of one division stand in turnovers up to the current week. It first
 * refreshes each team's division number from the teams file, since both the window's height and
 * the choice of rows depend on it. The user then picks a division, and every team with that number
 * has its schedule slots read and totalled into one printed row.
 */
#include "screens/data/turnovers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "database/turnover_table.h"
#include "records/season_image.h"
#include "screens/file_fault.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace lm {

void ShowTurnoverTable(ScreenTools& tools, SeasonState& season, Interaction& ui) {
  Kit& kit = tools.kit;
  const ColourSet& c = tools.colours;
  LocateCursor(kit, 5, 34);
  SetCursorVisible(kit, false);
  const SeasonShape& shape = season.Shape;
  {
    SeasonFile teams;
    // When the file cannot be opened the divisions already in season stay in use.
    if (teams.Open(season.dataDir, shape.TeamsFile(), false))
      for (int t = 1; t <= shape.teams; ++t) season.TeamDivisions[t] = teams.ReadInt(shape.DivisionRecord(t));
  }
  const std::vector<std::string>& divisions = DivisionNames(shape);
  std::vector<std::string> items(divisions.begin(), divisions.end());
  // The list reaches one row below its last division: row 12 for six, 14 for eight.
  const int lowestRow = 6 + shape.divisions;
  const ListAnswer answer = ChooseFromList(kit, tools.lists, {&items, 16, lowestRow, ui.SelectedDivision, {}, {}}, c);
  ClosePickList(tools.lists);
  if (!answer.chosen) return;
  const int choice = *answer.chosen;
  // The choice indexes the division names below, which count from 1, so 0 and anything past the
  // last division end here.
  if (choice < 1 || choice > shape.divisions) return;
  ui.SelectedDivision = static_cast<int16_t>(choice);

  SeasonFile schedule;
  if (!schedule.Open(season.dataDir, shape.ScheduleFile(), false)) {
    ShowFileFault(tools, schedule.error());
    return;
  }
  int members = 0;
  // Members are counted before drawing because the window's bottom row depends on them: seven
  // teams give 18 + 2 = 20, and their rows fill 13 to 19.
  for (int t = 1; t <= shape.teams; ++t) members += season.TeamDivisions[t] == choice ? 1 : 0;
  // Five teams fill rows 13..17; a larger division takes the window down a row a team.
  const int bottom = 18 + std::max(0, members - 5);
  FramedWindow(kit, 8, 12, bottom, 68, c, 1);
  const std::string name = divisions[static_cast<size_t>(choice)];
  // The 11 is the length of " Conference": a name of 8 letters makes 19 characters, which start at
  // 40 - 9 = 31 and centre on column 40.
  PrintAt(kit, name + " Conference", 9, 40 - (static_cast<int>(name.size()) + 11) / 2, c.textAttr);
  PrintAt(kit, "Team            GA  TA   +/-  Gms   Avg GA   Avg TA", 11, 15, c.textAttr);
  PrintAt(kit, "----            --  --   ---  ---   ------   ------", 12, 15, c.textAttr);
  int row = 13;
  for (int t = 1; t <= shape.teams && row < bottom; ++t) {
    if (season.TeamDivisions[t] != choice) continue;
    const TurnoverTotals totals = CountTurnovers(ReadTeamSlots(schedule, shape, t), t, season.CurrentWeek);
    PrintAt(kit, TurnoverRow(season.TeamNames[t], totals), row, 15, c.barAttr);
    ++row;
  }
  WaitForKey(kit, c);
  FramedWindow(kit, 8, 12, bottom, 68, c, 0);
}

}  // namespace lm
