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

constexpr int kFirstPlayoffWeek = 18;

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
bool RunList(ProgramState& state, PickListState& list, std::vector<std::string>& items, int& choice, int width,
             int lowest) {
  const ListAnswer answer = ChooseFromList(state.kit, list, {&items, width, lowest, choice, {}, {}}, state.display.ColourSet);
  choice = answer.highlighted;
  return answer.chosen.has_value();
}

void CloseList(ProgramState& state, PickListState& list, std::vector<std::string>& items) {
  ClosePickList(state.kit, list, items, state.display.ColourSet);
}

// A problem the user must see: a box in the warning colours with two warning
// tones, until a key.
void ShowProblem(ProgramState& state, std::string text) {
  Kit& kit = state.kit;
  lm::ColourSet& colours = state.display.ColourSet;
  constexpr size_t kWidest = 72;  // the box and its shadow still fit the screen
  if (text.size() > kWidest) text.resize(kWidest);
  const int row = CursorRow(kit), col = CursorCol(kit);
  const uint8_t box = colours.boxAttr;
  colours.boxAttr = colours.alertAttr;
  LocateCursor(kit, 11, 1);
  CentredBox(kit, 1, static_cast<int>(text.size()), colours);
  colours.boxAttr = box;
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

std::string GameDateListLabel(const ProgramState& state, int week) {
  if (week >= kFirstPlayoffWeek) return kPlayoffListLabels[static_cast<size_t>(week - kFirstPlayoffWeek)];
  return DateLabel(state.season.WeekDates[static_cast<size_t>(week)]);
}

std::string CurrentSettingsWeekLabel(const ProgramState& state, int week) {
  const int32_t date = state.season.WeekDates[static_cast<size_t>(week)];
  if (date == 0 && week >= kFirstPlayoffWeek) return kPlayoffNames[static_cast<size_t>(week - kFirstPlayoffWeek)];
  return DateLabel(date);
}

void ChooseGameDate(ProgramState& state) {
  std::vector<std::string> labels(1);
  for (int w = 1; w <= kWeeks; ++w) labels.push_back(GameDateListLabel(state, w));
  LocateCursor(state.kit, 13, 45);
  SetCursorVisible(state.kit, false);
  const int16_t before = state.season.CurrentWeek;
  int choice = state.season.CurrentWeek;
  if (RunList(state, state.pickList, labels, choice, 8, 22)) state.season.CurrentWeek = static_cast<int16_t>(choice);
  CloseList(state, state.pickList, labels);

  if (state.season.CurrentWeek != before) {
    state.ui.MenuDisabled[kMissingDataRow][kDataMenu] = state.season.CurrentWeek > 18 ? -1 : 0;
  }
  if (state.season.CurrentWeek < 4) {
    state.season.UseLastYearStats = true;
    SetOptionMark(state.ui.MenuLabels, kLastYearStatsRow, true);
  }
}

void ChooseVigorish(ProgramState& state) {
  Kit& kit = state.kit;
  const char on = static_cast<char>(cp437::kCheckMark), off = '\0';
  std::vector<std::string> modes = {"", std::string("Auto Vig   ") + (state.settings.AutoVig ? on : off),
                                    std::string("Manual Vig ") + (!state.settings.AutoVig ? on : off)};
  std::vector<std::string> rates = {"", "10%", " 9%", " 8%", " 7%", " 6%", " 5%", " 0%"};
  RectBuffer save;
  SaveRect(kit, 13, 45, 17, 80, save);
  int position = VigRatePosition(state.settings.VigRate);

  bool chosen = false;
  int mode = state.ui.VigListChoice;
  for (;;) {
    LocateCursor(kit, 13, 45);
    SetCursorVisible(kit, false);
    chosen = RunList(state, state.pickList, modes, mode, 12, 16);
    state.ui.VigListChoice = mode;
    if (!chosen || mode != 1) break;
    LocateCursor(kit, 13, 64);
    SetCursorVisible(kit, false);
    PickListState rateList;
    const bool rateChosen = RunList(state, rateList, rates, position, 3, 24);
    CloseList(state, rateList, rates);
    if (rateChosen) break;
    CloseList(state, state.pickList, modes);
  }
  CloseList(state, state.pickList, modes);

  if (chosen) {
    if (mode == 1) {
      state.settings.AutoVig = true;
      state.settings.VigRate = static_cast<int16_t>(VigRateOfPosition(position));
    } else {
      state.settings.AutoVig = false;
    }
  }
  RestoreRect(kit, 13, 45, 17, 80, save);
}

void HomeFieldAdvantage(ProgramState& state) {
  Kit& kit = state.kit;
  LocateCursor(kit, 3, 4);
  SetCursorVisible(kit, false);
  RectBuffer teamSave;
  SaveRect(kit, 3, 4, 22, 23, teamSave);
  int team = state.ui.SelectedTeam;
  const bool chosen = RunList(state, state.pickList, state.season.TeamNames, team, 13, 21);
  // The selected team follows the highlight, Esc or not.
  state.ui.SelectedTeam = static_cast<int16_t>(team);
  if (!chosen) {
    CloseList(state, state.pickList, state.season.TeamNames);
    RestoreRect(kit, 3, 4, 22, 23, teamSave);
    return;
  }

  SeasonFile schedule;
  if (!schedule.Open(kit.dataDir, kScheduleFile, true)) {
    ShowProblem(state, "Home Field Not Saved: " + schedule.error());
    CloseList(state, state.pickList, state.season.TeamNames);
    RestoreRect(kit, 3, 4, 22, 23, teamSave);
    return;
  }
  std::array<int16_t, kTeams + 1> stored{};
  for (int t = 1; t <= kTeams; ++t) stored[static_cast<size_t>(t)] = schedule.ReadInt(HomeFieldRecord(t));

  std::vector<std::string> values(1);
  for (int v = 0; v <= 9; ++v) values.push_back(std::to_string(v));
  LocateCursor(kit, 7, 26);
  RectBuffer valueSave;
  SaveRect(kit, 7, 26, 19, 32, valueSave);
  int choice = stored[static_cast<size_t>(team)] + 1;
  PickListState valueList;
  RunList(state, valueList, values, choice, 1, 18);
  CloseList(state, valueList, values);
  // Esc as well as Enter keeps the value under the highlight.
  const auto value = static_cast<int16_t>(choice - 1);
  if (value != stored[static_cast<size_t>(team)]) {
    Transaction tx(kit.dataDir, kit.diskFaults);
    CommitResult saved = CommitResult::kNotSaved;
    std::string error;
    if (schedule.Join(tx) && schedule.WriteInt(HomeFieldRecord(team), value)) {
      saved = tx.Commit();
      error = tx.error();
    } else {
      error = schedule.error();
    }
    tx.Abandon();
    if (saved == CommitResult::kNotSaved) ShowProblem(state, "Home Field Not Saved: " + error);
    if (saved == CommitResult::kPending) ShowProblem(state, "Home Field Saved, Completed At Next Start: " + error);
  }

  CloseList(state, state.pickList, state.season.TeamNames);
  RestoreRect(kit, 3, 4, 22, 23, teamSave);
  RestoreRect(kit, 7, 26, 19, 32, valueSave);
  schedule.Close();
}

void ChoosePreviousGamesUsed(ProgramState& state) {
  std::vector<std::string> counts(1);
  for (int n = 4; n <= 11; ++n) counts.push_back(std::to_string(n));
  LocateCursor(state.kit, 6, 67);
  SetCursorVisible(state.kit, false);
  int choice = state.settings.PreviousGamesUsed - 3;
  if (RunList(state, state.pickList, counts, choice, 2, 18))
    state.settings.PreviousGamesUsed = static_cast<int16_t>(choice + 3);
  CloseList(state, state.pickList, counts);
}

void ToggleLastYearStats(ProgramState& state) {
  if (state.season.CurrentWeek <= 3) return;
  state.season.UseLastYearStats = !state.season.UseLastYearStats;
  SetOptionMark(state.ui.MenuLabels, kLastYearStatsRow, state.season.UseLastYearStats);
}

void ToggleDeleteImportFile(ProgramState& state) {
  state.settings.DeleteImportFile = !state.settings.DeleteImportFile;
  SetOptionMark(state.ui.MenuLabels, kDeleteImportFileRow, state.settings.DeleteImportFile);
}

void ShowCurrentSettings(ProgramState& state) {
  Kit& kit = state.kit;
  const lm::ColourSet& colours = state.display.ColourSet;
  FramedWindow(kit, 14, 40, 19, 68, colours, 1);
  const int attr = colours.textAttr;
  PrintAt(kit, "Date Of Games..." + CurrentSettingsWeekLabel(state, state.season.CurrentWeek), 15, 42, attr);
  PrintAt(kit, "Week Number..." + NumberText(state.season.CurrentWeek), 16, 42, attr);
  const std::string vig =
      state.settings.AutoVig ? "Auto  (" + std::to_string(state.settings.VigRate / 10) + "%)" : std::string("Manual");
  PrintAt(kit, "Vigorish..." + vig, 17, 42, attr);
  PrintAt(kit, "Previous Games Used..." + NumberText(state.settings.PreviousGamesUsed), 18, 42, attr);
  WaitForKey(kit, colours);
  FramedWindow(kit, 14, 40, 19, 68, colours, 0);
}

}  // namespace lm
