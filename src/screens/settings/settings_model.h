// The Settings menu's commands without a screen: the lists they show, what
// a choice in them changes, what is refused, and the lines of "Current
// Settings". The settings kept in CONFIG.DAT are the model's; the week and
// last year's statistics belong to the season, and its rules take it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/season_dates.h"
#include "database/settings_file.h"
#include "platform/transaction.h"
#include "records/season_shape.h"
#include "screens/screen_state.h"

namespace lm {

// A week's date YYMMDD as "MM/DD/YY" (0: "//0", the pieces of its number text).
std::string DateLabel(int32_t date);
// Week w's label in the "Date Of Games..." list: the date for weeks 1..17,
// "Wild Cd.", "Div. Ch.", "Con. Ch.", "Super B." for 18..21.
std::string GameDateListLabel(const SeasonShape& shape, const WeekDateTable& weekDates, int week);
// Week w's label in "Current Settings": the date, or for a playoff week
// without one "Wild Card", "Div. Ch.", "Conf. Ch.", "Super Bowl".
std::string CurrentSettingsWeekLabel(const SeasonShape& shape, const WeekDateTable& weekDates, int week);

class SettingsModel {
 public:
  explicit SettingsModel(Settings& settings) : settings_(settings) {}

  // ---- "Vigorish..." ----
  // The Auto/Manual list, the mode in use checked, and the rates' list.
  std::vector<std::string> VigModeLabels() const;
  static std::vector<std::string> VigRateLabels();
  // The rate's entry in its list (10% first, 0% last); a rate past the
  // list's ends shows the first.
  int VigRatePosition() const;
  // A choice: Auto Vig (mode 1) at the rate of entry position, or Manual.
  void ChooseVig(int mode, int position);

  // ---- "Previous Games Used..." ----
  static std::vector<std::string> GamesUsedLabels();  // "4".."11"
  int GamesUsedEntry() const;
  void ChooseGamesUsed(int entry);

  // ---- "Delete Import File" ----
  // Switches the option; its menu mark is the returned state.
  bool ToggleDeleteImportFile();

  // ---- "Current Settings" ----
  // The four lines: date of games, week, vig, games used.
  static std::array<std::string, 4> CurrentSettingsLines(const SeasonState& season, const Settings& settings);

  // ---- The season's week ----
  // What choosing a week in "Date Of Games..." changed.
  struct WeekChange {
    bool weekChanged = false;
    bool missingDataDimmed = false;  // when weekChanged: "Missing Data..." unavailable (a week after the one after the regular season)
    bool lastYearStatsOn = false;    // an early week: last year's games switched on, the option marked
  };
  static std::vector<std::string> GameDateLabels(const SeasonState& season);
  // chosen: the list's entry, or 0 when it was left with Esc.
  static WeekChange ChooseWeek(SeasonState& season, int chosen);
  // "Last Year's Stats": switches the option, except in weeks 1..3, when
  // it stays on. Returns whether it switched.
  static bool ToggleLastYearStats(SeasonState& season);

  // ---- "Home Field Advantage..." ----
  static std::vector<std::string> HomeFieldLabels();  // "0".."9"
  static int HomeFieldEntry(int16_t value) { return value + 1; }
  static int16_t HomeFieldOf(int entry) { return static_cast<int16_t>(entry - 1); }
  // What the user is told after writing a value: nothing when it was
  // saved, else whether it is saved and why.
  static std::string HomeFieldSaveText(CommitResult saved, const std::string& error);

 private:
  Settings& settings_;
};

}  // namespace lm
