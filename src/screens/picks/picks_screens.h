// The stages of the Picks command for one game, shared by its screens (and
// by the benchmark of the rating stage).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/settings_file.h"
#include "reports/game_sheet.h"
#include "picks/plays.h"
#include "picks/week_games.h"
#include "records/season_files.h"
#include "screens/picks/game_window_model.h"
#include "screens/field_end.h"
#include "screens/screen_state.h"
#include "screens/screen_tools.h"

namespace lm {

// The game being entered, from the opening of its window to its end: the
// window's model and the bets file it keeps open.
struct OpenGame : GameWindowModel {
  SeasonFile bets;           // BETS96P.DAT, open while the game is
  std::string betsError;     // why it could not be opened
  bool betsMissing = false;  // not there yet: the game's first save makes it
  int betCount = 0;          // its records when the window opened
};

// What the stages of one game use: the screen tools, the season and the
// settings as read, and the help topic they set.
struct PicksParts {
  ScreenTools& tools;
  const SeasonState& season;
  const Settings& settings;
  int16_t& helpTopic;
};

// The prompt row of the game window: row 23, from column 8.
constexpr int kPromptRow = 23;
constexpr int kPromptCol = 8;

// Prints the prompt and reads keys (made capitals, offered to the hot keys)
// until Esc or one of allowed comes; returns it.
Key AskKey(ScreenTools& tools, const std::string& prompt, const std::string& allowed);

// A number field at (row, col) with the text cursor hidden; returns how it
// was left, and value (the number, 0 for an empty field, the offered one
// kept; unchanged after Esc). With offered the field opens showing it, and
// Enter keeps it.
FieldEnd NumberAt(ScreenTools& tools, int row, int col, int width, int mode, float& value,
                  const float* offered = nullptr);

// A write that failed: the reason on the game window's prompt row (or on
// the row of width cells at row, col), two tones, a key; the row is then
// blanked.
void ShowFault(ScreenTools& tools, const std::string& reason, int row = kPromptRow, int col = kPromptCol,
               int width = 66);

// The fault of a save that left nothing in the files ("Not Saved! " and the
// reason), and of one whose journal is whole but was not applied ("Saved,
// Completed At Next Start! " and the reason), fitted to width.
std::string NotSavedText(const std::string& error, size_t width = 66);
std::string PendingText(const std::string& error, size_t width = 66);

// Team entry of a playoff slot; false when it was cancelled.
bool EnterPlayoffTeams(ScreenTools& tools, const SeasonState& season, int16_t& helpTopic, SeasonFile& schedule,
                       WeekGame& game);

// The whole game: the window, the entry, the ratings and the bets. False
// when an entry was cancelled (the command ends).
bool RunGame(PicksParts& parts, SeasonFile& schedule, WeekGame& game);

// After "Information Correct?" was answered Y: the sheet's lines, the spread
// stored, the ratings shown and the pick recorded, the spread and the pick
// in one transaction. False when they could not be stored (shown to the
// user; nothing of them is in the files and the game then ends).
bool RateConfirmedGame(PicksParts& parts, SeasonFile& schedule, WeekGame& game, OpenGame& open);

// The ratings, the side and totals plays and the pick record, rated from
// the command's open schedule (RateAndRecordPick) and committed with the
// writes already in save (the spread), or alone when save is null. False
// when the commit saved nothing (shown to the user; no ratings shown).
bool ShowRatings(ScreenTools& tools, const SeasonState& season, const Settings& settings, SeasonFile& schedule,
                 OpenGame& open, Transaction* save = nullptr);

// Up to the game's number of bets.
void TakeBets(ScreenTools& tools, const SeasonState& season, OpenGame& open);

}  // namespace lm
