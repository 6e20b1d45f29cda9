/*
 * Refreshes the divisions from the teams file, asks for one, then counts turnovers from the
 * schedule file for each team in it. The divisions stay in the shared season state, and the choice
 * in ui.SelectedDivision is where the next list opens. Esc ends before the schedule is opened.
 */
#include "screens/data/turnovers.h"

#include <string>
#include <vector>

#include "database/turnover_table.h"
#include "screens/file_fault.h"
#include "ui/screen.h"

namespace lm {

void ShowTurnoverTable(ScreenTools& tools, SeasonState& season, Interaction& ui) {
  Kit& kit = tools.kit;
  const ColourSet& c = tools.colours;
  LocateCursor(kit, 5, 34);
  SetCursorVisible(kit, false);
  {
    SeasonFile teams;
    // If the file does not open, the divisions already held are used.
    if (teams.Open(kit.dataDir, kTeamsFile, false))
      for (int t = 1; t <= kTeams; ++t) season.TeamDivisions[static_cast<size_t>(t)] = teams.ReadInt(DivisionRecord(t));
  }
  std::vector<std::string> items(kDivisionNames.begin(), kDivisionNames.end());
  const ListAnswer answer = ChooseFromList(kit, tools.lists, {&items, 16, 12, ui.SelectedDivision, {}, {}}, c);
  ClosePickList(kit, tools.lists, items, c);
  if (!answer.chosen) return;
  const int choice = *answer.chosen;
  if (choice < 1 || choice > 6) return;
  ui.SelectedDivision = static_cast<int16_t>(choice);

  SeasonFile schedule;
  if (!schedule.Open(kit.dataDir, kScheduleFile, false)) {
    ShowFileFault(tools, schedule.error());
    return;
  }
  FramedWindow(kit, 8, 12, 18, 68, c, 1);
  const std::string name = kDivisionNames[static_cast<size_t>(choice)];
  // Eleven is the length of " Conference": an 8-character name makes 19 in all and starts at
  // column 31.
  PrintAt(kit, name + " Conference", 9, 40 - (static_cast<int>(name.size()) + 11) / 2, c.textAttr);
  PrintAt(kit, "Team            GA  TA   +/-  Gms   Avg GA   Avg TA", 11, 15, c.textAttr);
  PrintAt(kit, "----            --  --   ---  ---   ------   ------", 12, 15, c.textAttr);
  int row = 13;
  // Rows 13 to 17 take five teams; the frame's bottom is row 18.
  for (int t = 1; t <= kTeams && row <= 17; ++t) {
    if (season.TeamDivisions[static_cast<size_t>(t)] != choice) continue;
    const TurnoverTotals totals = CountTurnovers(ReadTeamSlots(schedule, t), t, season.CurrentWeek);
    PrintAt(kit, TurnoverRow(season.TeamNames[static_cast<size_t>(t)], totals), row, 15, c.barAttr);
    ++row;
  }
  WaitForKey(kit, c);
  FramedWindow(kit, 8, 12, 18, 68, c, 0);
}

}  // namespace lm
