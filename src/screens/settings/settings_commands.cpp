// The commands of the Settings menu (all but "Screen Colors...").
#include "screens/settings/settings_commands.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "records/season_files.h"
#include "screens/menu_marks.h"
#include "ui/cp437_chars.h"
#include "ui/screen.h"

namespace lm {
namespace {

constexpr std::array<const char*, 4> kPlayoffListLabels = {"Wild Cd.", "Div. Ch.", "Con. Ch.", "Super B."};
constexpr std::array<const char*, 4> kPlayoffNames = {"Wild Card", "Div. Ch.", "Conf. Ch.", "Super Bowl"};

// Characters first..first+length-1 (from 1) of text; what lies past its end
// is left out.
std::string Mid(const std::string& text, size_t first, size_t length) {
  if (first > text.size()) return "";
  return text.substr(first - 1, length);
}

// Runs a pick list, opened at the cursor, until Enter or Esc; true for Enter.
// The list stays on the screen; CloseList takes it down.
// choice: in, the entry highlighted first; out, the one highlighted when
// the list was left.
bool RunList(ScreenTools& tools, PickListState& list, const std::vector<std::string>& items, int& choice, int width,
             int lowest) {
  const ListAnswer answer = ChooseFromList(tools.kit, list, {&items, width, lowest, choice, {}, {}}, tools.colours);
  choice = answer.highlighted;
  return answer.chosen.has_value();
}

void CloseList(ScreenTools& tools, PickListState& list, const std::vector<std::string>& items) {
  ClosePickList(tools.kit, list, items, tools.colours);
}

// A problem the user must see: a box in the warning colours with two warning
// tones, until a key.
void ShowProblem(ScreenTools& tools, std::string text) {
  Kit& kit = tools.kit;
  const ColourSet& colours = tools.colours;
  constexpr size_t kWidest = 72;  // the box and its shadow still fit the screen
  if (text.size() > kWidest) text.resize(kWidest);
  const int row = CursorRow(kit), col = CursorCol(kit);
  ColourSet alert = colours;  // the box in the warning colours
  alert.boxAttr = colours.alertAttr;
  LocateCursor(kit, 11, 1);
  CentredBox(kit, 1, static_cast<int>(text.size()), alert);
  PrintAtCursor(kit, text, colours.alertAttr);
  Tone(kit, 880, 2);
  Tone(kit, 440, 2);
  WaitForKey(kit, colours);
  CentredBox(kit, 0, 0, colours);
  LocateCursor(kit, row, col);
}

int VigRatePosition(int vigRate) {
  const int tenths = vigRate / 10;
  const int position = tenths == 0 ? 7 : 11 - tenths;
  return position >= 1 && position <= 7 ? position : 1;
}

int VigRateOfPosition(int position) { return position == 7 ? 0 : 110 - 10 * position; }

}  // namespace

std::string DateLabel(int32_t date) {
  std::string text = NumberText(date);
  // Dates of the years 2000-2009 have fewer than six digits as numbers.
  if (date > 0 && date < 100000) text = " " + std::string(6 - std::to_string(date).size(), '0') + std::to_string(date);
  return Mid(text, 4, 2) + "/" + Mid(text, 6, 2) + "/" + Mid(text, 2, 2);
}

std::string GameDateListLabel(const SeasonShape& shape, const WeekDateTable& weekDates, int week) {
  if (shape.IsPlayoffWeek(week)) return kPlayoffListLabels[static_cast<size_t>(shape.PlayoffRound(week) - 1)];
  return DateLabel(weekDates[static_cast<size_t>(week)]);
}

std::string CurrentSettingsWeekLabel(const SeasonShape& shape, const WeekDateTable& weekDates, int week) {
  const int32_t date = weekDates[static_cast<size_t>(week)];
  if (date == 0 && shape.IsPlayoffWeek(week)) return kPlayoffNames[static_cast<size_t>(shape.PlayoffRound(week) - 1)];
  return DateLabel(date);
}

void ChooseGameDate(ScreenTools& tools, SeasonState& season, Interaction& ui) {
  std::vector<std::string> labels(1);
  for (int w = 1; w <= season.Shape.Weeks(); ++w) labels.push_back(GameDateListLabel(season.Shape, season.WeekDates, w));
  LocateCursor(tools.kit, 13, 45);
  SetCursorVisible(tools.kit, false);
  const int16_t before = season.CurrentWeek;
  int choice = season.CurrentWeek;
  if (RunList(tools, tools.lists, labels, choice, 8, 22)) season.CurrentWeek = static_cast<int16_t>(choice);
  CloseList(tools, tools.lists, labels);

  if (season.CurrentWeek != before) {
    ui.MenuDisabled[kMissingDataRow][kDataMenu] = season.CurrentWeek > season.Shape.regularWeeks + 1 ? -1 : 0;
  }
  if (season.CurrentWeek < 4) {
    season.UseLastYearStats = true;
    SetOptionMark(ui.MenuLabels, kLastYearStatsRow, true);
  }
}

void ChooseVigorish(ScreenTools& tools, Settings& settings, int& vigListChoice) {
  Kit& kit = tools.kit;
  const char on = static_cast<char>(cp437::kCheckMark), off = '\0';
  std::vector<std::string> modes = {"", std::string("Auto Vig   ") + (settings.AutoVig ? on : off),
                                    std::string("Manual Vig ") + (!settings.AutoVig ? on : off)};
  std::vector<std::string> rates = {"", "10%", " 9%", " 8%", " 7%", " 6%", " 5%", " 0%"};
  RectBuffer save;
  SaveRect(kit, 13, 45, 17, 80, save);
  int position = VigRatePosition(settings.VigRate);

  bool chosen = false;
  int mode = vigListChoice;
  for (;;) {
    LocateCursor(kit, 13, 45);
    SetCursorVisible(kit, false);
    chosen = RunList(tools, tools.lists, modes, mode, 12, 16);
    vigListChoice = mode;
    if (!chosen || mode != 1) break;
    LocateCursor(kit, 13, 64);
    SetCursorVisible(kit, false);
    PickListState rateList;
    const bool rateChosen = RunList(tools, rateList, rates, position, 3, 24);
    CloseList(tools, rateList, rates);
    if (rateChosen) break;
    CloseList(tools, tools.lists, modes);
  }
  CloseList(tools, tools.lists, modes);

  if (chosen) {
    if (mode == 1) {
      settings.AutoVig = true;
      settings.VigRate = static_cast<int16_t>(VigRateOfPosition(position));
    } else {
      settings.AutoVig = false;
    }
  }
  RestoreRect(kit, 13, 45, 17, 80, save);
}

void HomeFieldAdvantage(ScreenTools& tools, const SeasonState& season, int16_t& selectedTeam) {
  Kit& kit = tools.kit;
  LocateCursor(kit, 3, 4);
  SetCursorVisible(kit, false);
  RectBuffer teamSave;
  SaveRect(kit, 3, 4, 22, 23, teamSave);
  int team = selectedTeam;
  const bool chosen = RunList(tools, tools.lists, season.TeamList, team, 13, 21);
  // The selected team follows the highlight, Esc or not.
  selectedTeam = static_cast<int16_t>(team);
  if (!chosen) {
    CloseList(tools, tools.lists, season.TeamList);
    RestoreRect(kit, 3, 4, 22, 23, teamSave);
    return;
  }

  SeasonFile schedule;
  const SeasonShape& shape = season.Shape;
  if (!schedule.Open(kit.dataDir, shape.ScheduleFile(), true)) {
    ShowProblem(tools, "Home Field Not Saved: " + schedule.error());
    CloseList(tools, tools.lists, season.TeamList);
    RestoreRect(kit, 3, 4, 22, 23, teamSave);
    return;
  }
  std::array<int16_t, kMaxTeams + 1> stored{};
  for (int t = 1; t <= shape.teams; ++t) stored[static_cast<size_t>(t)] = schedule.ReadInt(shape.HomeFieldRecord(t));

  std::vector<std::string> values(1);
  for (int v = 0; v <= 9; ++v) values.push_back(std::to_string(v));
  LocateCursor(kit, 7, 26);
  RectBuffer valueSave;
  SaveRect(kit, 7, 26, 19, 32, valueSave);
  int choice = stored[static_cast<size_t>(team)] + 1;
  PickListState valueList;
  RunList(tools, valueList, values, choice, 1, 18);
  CloseList(tools, valueList, values);
  // Esc as well as Enter keeps the value under the highlight.
  const auto value = static_cast<int16_t>(choice - 1);
  if (value != stored[static_cast<size_t>(team)]) {
    Transaction tx(kit.dataDir, kit.diskFaults);
    CommitResult saved = CommitResult::kNotSaved;
    std::string error;
    if (schedule.Join(tx) && schedule.WriteInt(shape.HomeFieldRecord(team), value)) {
      saved = tx.Commit();
      error = tx.error();
    } else {
      error = schedule.error();
    }
    tx.Abandon();
    if (saved == CommitResult::kNotSaved) ShowProblem(tools, "Home Field Not Saved: " + error);
    if (saved == CommitResult::kPending) ShowProblem(tools, "Home Field Saved, Completed At Next Start: " + error);
  }

  CloseList(tools, tools.lists, season.TeamList);
  RestoreRect(kit, 3, 4, 22, 23, teamSave);
  RestoreRect(kit, 7, 26, 19, 32, valueSave);
  schedule.Close();
}

void ChoosePreviousGamesUsed(ScreenTools& tools, Settings& settings) {
  std::vector<std::string> counts(1);
  for (int n = 4; n <= 11; ++n) counts.push_back(std::to_string(n));
  LocateCursor(tools.kit, 6, 67);
  SetCursorVisible(tools.kit, false);
  int choice = settings.PreviousGamesUsed - 3;
  if (RunList(tools, tools.lists, counts, choice, 2, 18)) settings.PreviousGamesUsed = static_cast<int16_t>(choice + 3);
  CloseList(tools, tools.lists, counts);
}

void ToggleLastYearStats(SeasonState& season, MenuLabelTable& labels) {
  if (season.CurrentWeek <= 3) return;
  season.UseLastYearStats = !season.UseLastYearStats;
  SetOptionMark(labels, kLastYearStatsRow, season.UseLastYearStats);
}

void ToggleDeleteImportFile(Settings& settings, MenuLabelTable& labels) {
  settings.DeleteImportFile = !settings.DeleteImportFile;
  SetOptionMark(labels, kDeleteImportFileRow, settings.DeleteImportFile);
}

void ShowCurrentSettings(ScreenTools& tools, const SeasonState& season, const Settings& settings) {
  Kit& kit = tools.kit;
  const lm::ColourSet& colours = tools.colours;
  FramedWindow(kit, 14, 40, 19, 68, colours, 1);
  const int attr = colours.textAttr;
  PrintAt(kit, "Date Of Games..." + CurrentSettingsWeekLabel(season.Shape, season.WeekDates, season.CurrentWeek), 15, 42, attr);
  PrintAt(kit, "Week Number..." + NumberText(season.CurrentWeek), 16, 42, attr);
  const std::string vig =
      settings.AutoVig ? "Auto  (" + std::to_string(settings.VigRate / 10) + "%)" : std::string("Manual");
  PrintAt(kit, "Vigorish..." + vig, 17, 42, attr);
  PrintAt(kit, "Previous Games Used..." + NumberText(settings.PreviousGamesUsed), 18, 42, attr);
  WaitForKey(kit, colours);
  FramedWindow(kit, 14, 40, 19, 68, colours, 0);
}

}  // namespace lm
