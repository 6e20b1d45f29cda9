// The parts of the program-wide state that screens are given: the season,
// the display and the interaction. Each screen takes the parts it uses; none
// sees the whole ProgramState.
//
// These parts hold the program's named variables and keep those names, in
// PascalCase.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/transaction.h"
#include "records/by_team.h"
#include "records/season_shape.h"
#include "screens/help_topics.h"
#include "ui/colour_set.h"
#include "ui/kit.h"
#include "ui/menu_bar.h"

namespace lm {

// One entry of the help index LMK.IDX.
struct HelpIndexEntry {
  int32_t offset = 0;  // byte position of the topic in LMK.TXT
  int16_t topic = 0;
};

// What the menu bar shows: the menu open and its item highlighted.
struct MenuChoice {
  int menu = 0;
  int item = 1;
};

using HelpTopicTableType = std::array<std::array<int16_t, 7>, 9>;  // [item row][menu]

// The season as the screens see it: its shape (year, teams, weeks and the
// file names), the names and divisions of the teams file, the week dates of
// the schedule and the week the program works in.
struct SeasonState {
  SeasonShape Shape;
  // 1..teams, 13 characters as stored; blank past the season's teams, so
  // that any team number 0..32 a damaged record holds can index it.
  ByTeam<std::string> TeamNames;
  // The team list's entries: 1..teams of TeamNames (entry 0 unused).
  std::vector<std::string> TeamList = std::vector<std::string>(31);
  ByTeam<std::string> TeamCodes;                   // 1..teams; "" where none is kept
  ByTeam<int16_t> TeamDivisions{};                 // 1..teams
  std::array<int32_t, kMaxWeeks + 1> WeekDates{};  // 0 today, 1..weeks the weeks (YYMMDD, 0 = none)
  int16_t CurrentWeek = 1;
  bool UseLastYearStats = false;  // last season's games in the ratings (set by the week, not kept)

  // Where the files are and how they are saved, the program's plumbing (so
  // camelCase): the season directory that file names are taken from ("" =
  // the current one), and the faults a test plants in the season's
  // transactions (none: null).
  std::string dataDir;
  DiskFaults* diskFaults = nullptr;
};

// How the screen is drawn: whether the display is treated as colour, and
// the colours in use.
struct Display {
  bool IsColour = true;
  lm::ColourSet ColourSet;
};

// What the interaction keeps between commands: the help topic, the lists'
// last choices, the menu bar's tables, the team list's saved area.
struct Interaction {
  int16_t HelpTopic = kHelpGeneral;
  int16_t SelectedTeam = 0;
  int VigListChoice = 0;         // the Auto/Manual list of "Vigorish..." as last left (0 = not yet used)
  int16_t SelectedDivision = 0;  // the division list's last choice (0: none yet, shown as the first)
  Key LastKey;
  lm::MenuChoice MenuChoice;
  MenuLabelTable MenuLabels{};
  MenuFlagTable MenuDisabled{};
  HelpTopicTableType HelpTopicTable{};
  std::vector<HelpIndexEntry> HelpIndex = std::vector<HelpIndexEntry>(1);  // 1..N (entry 0 unused)
  RectBuffer TeamListSave;
};

}  // namespace lm
