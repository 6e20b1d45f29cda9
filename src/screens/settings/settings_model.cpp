/*
 * Builds the labels of the Settings lists, converts between list entries and stored values, and
 * applies what was chosen. Each list of choices starts with an unused entry 0, so entries count
 * from 1, and the labels, the entry shown first and the conversion back must change together. Vig,
 * games used and the import option go through the settings reference given at construction, while
 * the week rules change the season passed to them. Nothing is written to disk here.
 */
#include "screens/settings/settings_model.h"

#include "common/numbers.h"
#include "ui/cp437_chars.h"

namespace lm {
namespace {

// Both tables are indexed by playoff round less one. These shorter names fit the 8 columns of the
// week list, as a date does.
constexpr std::array<const char*, 4> kPlayoffListLabels = {"Wild Cd.", "Div. Ch.", "Con. Ch.", "Super B."};
constexpr std::array<const char*, 4> kPlayoffNames = {"Wild Card", "Div. Ch.", "Conf. Ch.", "Super Bowl"};

// Characters first..first+length-1 (from 1) of text; what lies past its end
// is left out.
std::string Mid(const std::string& text, size_t first, size_t length) {
  // Needed because substr throws when its start lies past the end; here such a piece is empty.
  if (first > text.size()) return "";
  return text.substr(first - 1, length);
}

// Entry 1 gives 100 (10%) and entry 6 gives 50 (5%). Entry 7 breaks the steps of 10, as it stands
// for 0%.
int VigRateOfPosition(int position) { return position == 7 ? 0 : 110 - 10 * position; }

}  // namespace

std::string DateLabel(int32_t date) {
  // The pieces below count on a leading blank before the number, which puts the year at character
  // 2. Padding keeps that layout: 10909 becomes " 010909" and then "09/09/01".
  std::string text = NumberText(date);
  // Dates of the years 2000-2009 have fewer than six digits as numbers.
  if (date > 0 && date < 100000) text = " " + std::string(6 - std::to_string(date).size(), '0') + std::to_string(date);
  return Mid(text, 4, 2) + "/" + Mid(text, 6, 2) + "/" + Mid(text, 2, 2);
}

std::string GameDateListLabel(const SeasonShape& shape, const WeekDateTable& weekDates, int week) {
  // A playoff week shows its name here even when it has a date; in "Current Settings" the date
  // comes first.
  if (shape.IsPlayoffWeek(week)) return kPlayoffListLabels[static_cast<size_t>(shape.PlayoffRound(week) - 1)];
  return DateLabel(weekDates[static_cast<size_t>(week)]);
}

std::string CurrentSettingsWeekLabel(const SeasonShape& shape, const WeekDateTable& weekDates, int week) {
  const int32_t date = weekDates[static_cast<size_t>(week)];
  if (date == 0 && shape.IsPlayoffWeek(week)) return kPlayoffNames[static_cast<size_t>(shape.PlayoffRound(week) - 1)];
  return DateLabel(date);
}

std::vector<std::string> SettingsModel::VigModeLabels() const {
  // The unchecked mode ends in a NUL character, not in nothing, so both labels keep the same 12
  // characters.
  const char on = static_cast<char>(cp437::kCheckMark), off = '\0';
  return {"", std::string("Auto Vig   ") + (settings_.AutoVig ? on : off),
          std::string("Manual Vig ") + (!settings_.AutoVig ? on : off)};
}

std::vector<std::string> SettingsModel::VigRateLabels() { return {"", "10%", " 9%", " 8%", " 7%", " 6%", " 5%", " 0%"}; }

int SettingsModel::VigRatePosition() const {
  // A rate of 100 gives entry 1, 50 gives entry 6 and 0 gives entry 7.
  const int tenths = settings_.VigRate / 10;
  const int position = tenths == 0 ? 7 : 11 - tenths;
  return position >= 1 && position <= 7 ? position : 1;
}

void SettingsModel::ChooseVig(int mode, int position) {
  if (mode == 1) {
    settings_.AutoVig = true;
    settings_.VigRate = static_cast<int16_t>(VigRateOfPosition(position));
  } else {
    // The rate is left as it was, so the rate list opens on it when automatic vig is next chosen.
    settings_.AutoVig = false;
  }
}

std::vector<std::string> SettingsModel::GamesUsedLabels() {
  std::vector<std::string> counts(1);
  for (int n = 4; n <= 11; ++n) counts.push_back(std::to_string(n));
  return counts;
}

// 4 games is entry 1 and 11 games is entry 8, matching the labels above.
int SettingsModel::GamesUsedEntry() const { return settings_.PreviousGamesUsed - 3; }

void SettingsModel::ChooseGamesUsed(int entry) { settings_.PreviousGamesUsed = static_cast<int16_t>(entry + 3); }

bool SettingsModel::ToggleDeleteImportFile() {
  settings_.DeleteImportFile = !settings_.DeleteImportFile;
  return settings_.DeleteImportFile;
}

std::array<std::string, 4> SettingsModel::CurrentSettingsLines(const SeasonState& season, const Settings& settings) {
  const std::string vig =
      settings.AutoVig ? "Auto  (" + std::to_string(settings.VigRate / 10) + "%)" : std::string("Manual");
  return {"Date Of Games..." + CurrentSettingsWeekLabel(season.Shape, season.WeekDates, season.CurrentWeek),
          "Week Number..." + NumberText(season.CurrentWeek), "Vigorish..." + vig,
          "Previous Games Used..." + NumberText(settings.PreviousGamesUsed)};
}

std::vector<std::string> SettingsModel::GameDateLabels(const SeasonState& season) {
  std::vector<std::string> labels(1);
  // Pushed in week order from entry 1, so ChooseWeek can take the entry as the week.
  for (int w = 1; w <= season.Shape.Weeks(); ++w) labels.push_back(GameDateListLabel(season.Shape, season.WeekDates, w));
  return labels;
}

SettingsModel::WeekChange SettingsModel::ChooseWeek(SeasonState& season, int chosen) {
  WeekChange change;
  if (chosen != 0 && chosen != season.CurrentWeek) {
    season.CurrentWeek = static_cast<int16_t>(chosen);
    change.weekChanged = true;
    // With 17 regular weeks, week 18 leaves the item available and week 19 dims it.
    change.missingDataDimmed = season.CurrentWeek > season.Shape.regularWeeks + 1;
  }
  // Tests the week after any change above, and also runs when nothing was chosen.
  if (season.CurrentWeek < 4) {
    season.UseLastYearStats = true;
    change.lastYearStatsOn = true;
  }
  return change;
}

bool SettingsModel::ToggleLastYearStats(SeasonState& season) {
  // Weeks 1..3 refuse the switch, matching the rule in ChooseWeek that turns the option on there.
  if (season.CurrentWeek <= 3) return false;
  season.UseLastYearStats = !season.UseLastYearStats;
  return true;
}

std::vector<std::string> SettingsModel::HomeFieldLabels() {
  std::vector<std::string> values(1);
  for (int v = 0; v <= 9; ++v) values.push_back(std::to_string(v));
  return values;
}

std::string SettingsModel::HomeFieldSaveText(CommitResult saved, const std::string& error) {
  switch (saved) {
    case CommitResult::kSaved: return "";
    case CommitResult::kPending: return "Home Field Saved, Completed At Next Start: " + error;
    case CommitResult::kNotSaved: break;
  }
  return "Home Field Not Saved: " + error;
}

}  // namespace lm
