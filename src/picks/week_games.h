// The games of the current week as the Picks command lists them, and the
// texts of their list items.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "records/season_files.h"

namespace lm {

constexpr int kMaxWeekGames = 50;

// One game of the week's list.
struct WeekGame {
  std::string itemText;  // the line shown in the pick list
  int visitor = 0;       // 0: a playoff game whose teams are not entered
  int home = 0;
  int16_t homeSpread = 0;   // tenths, home side
  bool teamsUnset = false;  // a playoff slot without its teams (visitor 0, or a damaged pair)
  std::string caption;      // playoff weeks: the slot's caption, trailing blanks removed
                            // ("Playoff Game N" for a slot stored without one)
  // Where the game is stored: regular season, the two teams' slots (0..15);
  // playoffs, the game's number in its week (1..4).
  int visitorSlot = -1;
  int homeSlot = -1;
  int playoffGame = 0;
};

// The six characters after a game's teams: "  NL" without a line, "  Pick"
// for a pick'em game, else the home spread in points as "+###.#".
std::string SpreadItemText(int16_t homeSpread);

// visitor's name as stored + " vs. " + the home team's name in capitals; with
// the spread text unless withSpread is false (a playoff pairing just entered).
std::string GameItemText(const std::string& visitorName, const std::string& homeName, int16_t homeSpread,
                         bool withSpread = true);

// The item after a game was entered: its first 32 characters (the teams)
// and the new spread ("  Pick" for 0).
std::string EnteredItemText(const std::string& itemText, int16_t homeSpread);

// The week's games from the schedule. Regular weeks: each team's first slot
// of the week, ordered by visitor number, one of each game's two copies
// kept. Playoff weeks: every slot of the week, with or without its teams.
// teamNames is indexed 1..teams (13 characters each).
std::vector<WeekGame> WeekGameList(SeasonFile& schedule, const SeasonShape& shape,
                                   std::span<const std::string> teamNames, int week);

// True when a playoff pairing may be entered: two different teams 1..30,
// neither of them already the visitor or home team of a game of the week
// (weekGames: the week's playoff game records).
bool PlayoffPairAllowed(const SeasonShape& shape, int visitor, int home, const std::vector<GameRecord>& weekGames);

// True when a playoff slot holds its two teams: two different teams 1..30.
// A slot without them (visitor 0, or a damaged pairing) has its teams asked for.
bool IsPlayoffPair(const GameRecord& g);

// The week's playoff game records, game 1 first.
std::vector<GameRecord> PlayoffWeekGames(SeasonFile& schedule, const SeasonShape& shape, int week);

}  // namespace lm
