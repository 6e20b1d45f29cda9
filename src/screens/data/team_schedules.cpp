/*
 * Lets the user pick a season, then shows one team's schedule after another until Esc at the team
 * list. The season choice becomes a 1 or 2 that decides the file, the week dates, the year and the
 * number of game slots together. Each schedule opens its season file afresh, has the team's slots
 * turned into finished text rows and prints them in a window that comes down after a key. The
 * chosen team lives in the shared interaction state, so the next list starts on it.
 */
#include "screens/data/team_schedules.h"

#include <string>
#include <vector>

#include "common/text.h"
#include "database/schedule_view.h"
#include "screens/file_fault.h"
#include "screens/help_topics.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace lm {
namespace {

constexpr char kBandLeft = static_cast<char>(181), kBandRight = static_cast<char>(198);

}  // namespace

// Sixteen games from row 8 end on row 23 just as seventeen from row 7 do, one above the frame's
// bottom row 24.
int GameRowsStart(int slots) { return slots > 16 ? 7 : 8; }

bool ChooseTeam(ScreenTools& tools, const SeasonState& season, Interaction& ui) {
  Kit& kit = tools.kit;
  const ColourSet& c = tools.colours;
  LocateCursor(kit, 3, 34);
  SetCursorVisible(kit, false);
  // The list keeps the command's help topic, and its highlight stays the
  // selected team after Esc too.
  const ListAnswer answer = ChooseFromList(kit, tools.lists, {&season.TeamList, 13, 21, ui.SelectedTeam, {}, {}}, c);
  ClosePickList(tools.lists);
  // The highlight is stored whatever key ended the list, so only the return value tells Enter from
  // Esc.
  ui.SelectedTeam = static_cast<int16_t>(answer.highlighted);
  return answer.chosen.has_value();
}

std::vector<int32_t> ThisSeasonDates(const SeasonState& season) {
  return std::vector<int32_t>(season.WeekDates.begin(), season.WeekDates.end());
}

void ShowTeamSchedule(ScreenTools& tools, const SeasonState& season, int selectedTeam, int whichSeason) {
  Kit& kit = tools.kit;
  const ColourSet& c = tools.colours;
  const SeasonShape& shape = season.Shape;
  const int team = ValidTeam(shape, selectedTeam);
  if (team == 0) return;
  const bool lastSeason = whichSeason == 2;
  const std::string fileName = lastSeason ? shape.LastSeasonFile() : shape.ScheduleFile();
  SeasonFile file;
  // Opened before any window is drawn, so a fault can return without having one to take down.
  if (!file.Open(season.dataDir, fileName, false)) {
    ShowFileFault(tools, file.error());
    return;
  }
  std::vector<int32_t> dates;
  if (lastSeason) {
    // One element more than there are weeks, so that week w sits at index w as it does in
    // WeekDates; element 0 stays 0.
    dates.assign(static_cast<size_t>(shape.lastRegularWeeks) + 1, 0);
    for (int w = 1; w <= shape.lastRegularWeeks; ++w)
      dates[static_cast<size_t>(w)] = DateFieldValue(file.ReadText(6, shape.LastSeasonWeekDateRecord(w)));
  } else {
    dates = ThisSeasonDates(season);
  }
  const ScheduleView view = BuildSchedule(ReadTeamSlots(file, shape, team, lastSeason), team, dates, season.TeamNames);

  FramedWindow(kit, 3, 27, 24, 75, c, 1);
  PrintAt(kit, std::string(1, kBandLeft) + std::string(34, ' ') + std::string(1, kBandRight), 3, 34, c.boxAttr);
  const int year = lastSeason ? shape.LastYear() : shape.year;
  const std::string title = std::to_string(year) + " Schedule For " + TrimmedStored(season.TeamNames[team]);
  // Centres the title on the band, which covers columns 34 to 69: a title of 24 characters starts
  // at 52 - 12 = 40 and ends at 63, five blanks from each band end.
  PrintAt(kit, title, 3, 52 - static_cast<int>(title.size()) / 2, c.boxAttr);
  PrintAt(kit, "Record:", 4, 31, c.textAttr);
  PrintAt(kit, "A.T.S.:", 5, 31, c.textAttr);
  PrintAt(kit, "Date    Opponent      PF   PA   Spread   ATS", 6, 30, c.textAttr);
  // Seventeen games fill rows 7..23: the underline row then gives way to the first game.
  const int slots = lastSeason ? shape.lastSlots : shape.slots;
  const int firstRow = GameRowsStart(slots);
  if (firstRow == 8) PrintAt(kit, "----    --------      --   --   ------   ---", 7, 30, c.textAttr);
  for (int s = 0; s < slots; ++s) PrintAt(kit, view.rows[static_cast<size_t>(s)], firstRow + s, 29, c.textAttr);
  PrintAt(kit, view.recordLine, 4, 39, c.textAttr);
  PrintAt(kit, view.atsLine, 5, 39, c.textAttr);
  PrintAt(kit, view.pointsForLine, 4, 60, c.textAttr);
  PrintAt(kit, view.pointsAgainstLine, 5, 60, c.textAttr);
  WaitForKey(kit, c);
  FramedWindow(kit, 3, 27, 24, 75, c, 0);
}

void TeamSchedulesCommand(ScreenTools& tools, const SeasonState& season, Interaction& ui) {
  Kit& kit = tools.kit;
  RectBuffer save;
  SaveRect(kit, 13, 6, 17, 25, save);
  LocateCursor(kit, 13, 6);
  SetCursorVisible(kit, false);
  // The season list stays on the screen under the team list, so it keeps
  // its own list state.
  PickList seasonList;
  // The empty entry 0 makes the list count from 1, so the highlighted number can serve directly as
  // whichSeason: 1 this season, 2 the last.
  std::vector<std::string> seasons = {"", std::to_string(season.Shape.year) + " Schedules",
                                      std::to_string(season.Shape.LastYear()) + " Schedules"};
  const ListAnswer seasonAnswer = ChooseFromList(kit, seasonList, {&seasons, 14, 16, 1, {}, {}}, tools.colours);
  const int whichSeason = seasonAnswer.highlighted;
  if (seasonAnswer.chosen) {
    for (;;) {
      if (!ChooseTeam(tools, season, ui)) break;
      ui.HelpTopic = kHelpTeamSchedules;
      ShowTeamSchedule(tools, season, ui.SelectedTeam, whichSeason);
    }
  }
  // Reached after Esc at either list; the season list has no ClosePickList of its own, so putting
  // back the saved rectangle is what removes it.
  RestoreRect(kit, 13, 6, 17, 25, save);
}

}  // namespace lm
