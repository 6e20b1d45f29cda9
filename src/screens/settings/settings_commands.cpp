// The commands of the Settings menu (all but "Screen Colors...").
#include "screens/settings/settings_commands.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "records/season_files.h"
#include "screens/menu_marks.h"
#include "screens/settings/settings_model.h"
#include "ui/screen.h"
#include "ui/timer_sound.h"
#include "ui/windows.h"

namespace lm {
namespace {

// Runs a pick list, opened at the cursor, until Enter or Esc; true for Enter.
// The list stays on the screen; CloseList takes it down.
// choice: in, the entry highlighted first; out, the one highlighted when
// the list was left.
bool RunList(ScreenTools& tools, PickList& list, const std::vector<std::string>& items, int& choice, int width,
             int lowest) {
  const ListAnswer answer = ChooseFromList(tools.kit, list, {&items, width, lowest, choice, {}, {}}, tools.colours);
  // Set after Esc too: the vigorish and home field commands rely on getting the highlight back
  // even when nothing was chosen.
  choice = answer.highlighted;
  return answer.chosen.has_value();
}

void CloseList(ScreenTools&, PickList& list, const std::vector<std::string>&) {
  ClosePickList(list);
}

// A problem the user must see: a box in the warning colours with two warning
// tones, until a key.
void ShowProblem(ScreenTools& tools, std::string text) {
  Kit& kit = tools.kit;
  const ColourSet& colours = tools.colours;
  constexpr size_t kWidest = 72;  // the box and its shadow still fit the screen
  // A longer text, such as one ending in a file error, loses its end here.
  if (text.size() > kWidest) text.resize(kWidest);
  // The box is placed by moving the cursor, so the caller's position is kept and put back at the
  // end.
  const int row = CursorRow(kit), col = CursorCol(kit);
  // A copy, because the shared colours must not change for the other screens.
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

}  // namespace

// The list's entry number is the week number. Esc is passed on as 0, which keeps the week but
// still applies the early-week rule: leaving the list with Esc in week 2 switches last year's
// statistics on.
void ChooseGameDate(ScreenTools& tools, SeasonState& season, MenuFlag& missingDataDisabled,
                    std::string& lastYearStatsLabel) {
  const std::vector<std::string> labels = SettingsModel::GameDateLabels(season);
  LocateCursor(tools.kit, 13, 45);
  SetCursorVisible(tools.kit, false);
  int choice = season.CurrentWeek;
  const bool chosen = RunList(tools, tools.lists, labels, choice, 8, 22);
  CloseList(tools, tools.lists, labels);

  const SettingsModel::WeekChange change = SettingsModel::ChooseWeek(season, chosen ? choice : 0);
  // Without a change of week the dimmed value is just its default false, and storing it would
  // enable the menu item in a late week.
  if (change.weekChanged) missingDataDisabled = change.missingDataDimmed;
  // The mark is only ever set here. Going from week 2 to week 10 leaves the option and its mark on
  // until the user switches them.
  if (change.lastYearStatsOn) SetOptionMark(lastYearStatsLabel, true);
}

// Runs two nested lists, the mode and then, for automatic vig, the rate. The settings change only
// after both are answered, so Esc at any point before that leaves them untouched.
void ChooseVigorish(ScreenTools& tools, Settings& settings, int& vigListChoice) {
  Kit& kit = tools.kit;
  SettingsModel model(settings);
  const std::vector<std::string> modes = model.VigModeLabels();
  const std::vector<std::string> rates = SettingsModel::VigRateLabels();
  RectBuffer save;
  SaveRect(kit, 13, 45, 17, 80, save);
  // Set outside the loop, so a user who backs out of the rates and returns finds the same rate
  // highlighted.
  int position = model.VigRatePosition();

  bool chosen = false;
  int mode = vigListChoice;
  for (;;) {
    LocateCursor(kit, 13, 45);
    SetCursorVisible(kit, false);
    chosen = RunList(tools, tools.lists, modes, mode, 12, 16);
    vigListChoice = mode;
    // Esc and Manual Vig end here; only Auto Vig (entry 1) goes on to ask for a rate.
    if (!chosen || mode != 1) break;
    LocateCursor(kit, 13, 64);
    SetCursorVisible(kit, false);
    // A list of its own, because the shared one still holds the mode list open beside it.
    PickList rateList;
    const bool rateChosen = RunList(tools, rateList, rates, position, 3, 24);
    CloseList(tools, rateList, rates);
    if (rateChosen) break;
    // Esc in the rates goes back one step: the mode list is taken down and the loop opens it again
    // on Auto Vig.
    CloseList(tools, tools.lists, modes);
  }
  // Both breaks leave the loop with the mode list still open, so it is closed once, here.
  CloseList(tools, tools.lists, modes);

  if (chosen) model.ChooseVig(mode, position);
  RestoreRect(kit, 13, 45, 17, 80, save);
}

// Keeps the team list open while the value is chosen beside it. Every way out must therefore close
// that list and restore the area saved under it, including the early returns for Esc and for a
// schedule file that does not open.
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
  if (!schedule.Open(season.dataDir, shape.ScheduleFile(), true)) {
    ShowProblem(tools, "Home Field Not Saved: " + schedule.error());
    CloseList(tools, tools.lists, season.TeamList);
    RestoreRect(kit, 3, 4, 22, 23, teamSave);
    return;
  }
  ByTeam<int16_t> stored{};
  // The values are indexed by team number, which is also the entry number in the team list.
  for (int t = 1; t <= shape.teams; ++t) stored[t] = schedule.ReadInt(shape.HomeFieldRecord(t));

  const std::vector<std::string> values = SettingsModel::HomeFieldLabels();
  LocateCursor(kit, 7, 26);
  RectBuffer valueSave;
  SaveRect(kit, 7, 26, 19, 32, valueSave);
  // Value 0 is entry 1, so a stored 3 opens the list on entry 4.
  int choice = SettingsModel::HomeFieldEntry(stored[team]);
  PickList valueList;
  RunList(tools, valueList, values, choice, 1, 18);
  CloseList(tools, valueList, values);
  // Esc as well as Enter keeps the value under the highlight.
  const int16_t value = SettingsModel::HomeFieldOf(choice);
  // Leaving the highlight where it opened starts no transaction and writes nothing.
  if (value != stored[team]) {
    Transaction tx(season.dataDir, season.diskFaults);
    // Stays so when joining or writing fails, and the user is then told that the value was not
    // saved.
    CommitResult saved = CommitResult::kNotSaved;
    std::string error;
    // The file joins the transaction before the write, so that the write belongs to it. If joining
    // fails, nothing is written.
    if (schedule.Join(tx) && schedule.WriteInt(shape.HomeFieldRecord(team), value)) {
      saved = tx.Commit();
      error = tx.error();
    } else {
      // The commit was never tried, so the reason comes from the file and not from the
      // transaction.
      error = schedule.error();
    }
    tx.Abandon();
    // An empty text means the value was saved, and no box is shown.
    const std::string problem = SettingsModel::HomeFieldSaveText(saved, error);
    if (!problem.empty()) ShowProblem(tools, problem);
  }

  CloseList(tools, tools.lists, season.TeamList);
  // The two saved areas, columns 4..23 and 26..32, do not overlap, so the order of restoring them
  // does not matter.
  RestoreRect(kit, 3, 4, 22, 23, teamSave);
  RestoreRect(kit, 7, 26, 19, 32, valueSave);
  schedule.Close();
}

void ChoosePreviousGamesUsed(ScreenTools& tools, Settings& settings) {
  SettingsModel model(settings);
  const std::vector<std::string> counts = SettingsModel::GamesUsedLabels();
  LocateCursor(tools.kit, 6, 67);
  SetCursorVisible(tools.kit, false);
  int choice = model.GamesUsedEntry();
  // Here Esc drops the highlighted entry, unlike in the home field list, where it is kept.
  if (RunList(tools, tools.lists, counts, choice, 2, 18)) model.ChooseGamesUsed(choice);
  CloseList(tools, tools.lists, counts);
}

void ToggleLastYearStats(SeasonState& season, std::string& label) {
  // When the switch is refused, the mark is left alone as well.
  if (!SettingsModel::ToggleLastYearStats(season)) return;
  SetOptionMark(label, season.UseLastYearStats);
}

void ToggleDeleteImportFile(Settings& settings, std::string& label) {
  // The temporary model works on the caller's settings by reference, so the change outlives it.
  SetOptionMark(label, SettingsModel(settings).ToggleDeleteImportFile());
}

void ShowCurrentSettings(ScreenTools& tools, const SeasonState& season, const Settings& settings) {
  Kit& kit = tools.kit;
  const lm::ColourSet& colours = tools.colours;
  FramedWindow(kit, 14, 40, 19, 68, colours, 1);
  const int attr = colours.textAttr;
  const std::array<std::string, 4> lines = SettingsModel::CurrentSettingsLines(season, settings);
  // The four lines fill rows 15..18, just inside the frame on rows 14 and 19; a fifth would
  // overwrite its lower edge.
  for (size_t i = 0; i < lines.size(); ++i) PrintAt(kit, lines[i], 15 + static_cast<int>(i), 42, attr);
  WaitForKey(kit, colours);
  FramedWindow(kit, 14, 40, 19, 68, colours, 0);
}

}  // namespace lm
