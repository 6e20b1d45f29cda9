// The backtest: a past season replayed week by week through the program's
// own ratings and play decisions, each play graded against the closing line
// with the real score, and the plays added up in units. Pure: the season
// comes in as the texts of the two CSV files, the results go out as values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/import.h"
#include "picks/play_edges.h"
#include "picks/plays.h"
#include "picks/team_statistics.h"
#include "records/season_image.h"

namespace lm {

// A season as the backtest replays it: both seasons' team blocks exactly as
// import lays them out (every result and closing spread of this season
// filled in), the home-field values, the team names and the closing totals
// line of every game of this season.
struct BacktestSeason {
  SeasonShape shape;
  int thisYear = 0;  // the season replayed
  int lastYear = 0;
  ByTeam<std::string> names;  // index 1..teams, trailing blanks removed
  ByTeam<int16_t> homeField{};
  TeamSlots thisSeason{};
  TeamSlots lastSeason{};
  // The closing totals line of team t's slot s of this season, in tenths of
  // a point; 0 when the file gives none.
  ByTeam<std::array<int16_t, kMaxSlots>> totalLines{};
};

// Builds the season from the CSV texts with the import code and reads the
// games file's "total_line" column (empty: no totals line). False with one
// message naming the file, the line and the column, as import words it.
bool BuildBacktestSeason(const ImportInput& in, BacktestSeason* season, std::string* error);

enum class LastYearMode { kAuto, kOn, kOff };

struct BacktestOptions {
  int firstGamesUsed = 11;  // one row per number of games used, first..last
  int lastGamesUsed = 11;
  LastYearMode lastYear = LastYearMode::kAuto;
  int firstWeek = 1;  // regular-season weeks replayed
  int lastWeek = 17;  // a season of 18 regular weeks sets 18 to replay them all
  int vig = 100;  // tenths of a percent: a loss costs 1 + vig/1000 units
  bool byWeek = false;
  bool byEdge = false;  // the table adds each setting's record by edge bucket
  // A play whose edge (play_edges.h) is below this, in tenths of a point, is
  // not made: 0 makes every play.
  int minEdgeTenths = 0;
};

// Whether last season's games are used in a week: auto as start-up sets the
// option (weeks 1..5); off only from week 4 on, as the program always keeps
// the option on in weeks 1..3.
bool UsesLastYear(LastYearMode mode, int week);

// What became of one play. A game is graded only with ratings, a line and a
// result; otherwise it is counted apart by the reason.
enum class Outcome { kWin, kLoss, kPush, kNoPlay, kNoLine, kUnrated, kNoResult };

// "W", "L", "P" for a graded play, "" otherwise.
const char* OutcomeLetter(Outcome o);

// One game rated with one setting.
struct BacktestGame {
  int gamesUsed = 0;
  int week = 0;
  GameRecord game;        // with its results and closing spread
  int16_t totalLine = 0;  // tenths; 0 none
  bool lastYearStats = false;
  std::optional<MatchupRatings> ratings;
  SidePlay side;  // meaningful when sideOutcome is a win, a loss, a push or kNoResult
  TotalsPlay totals = TotalsPlay::kNone;
  Outcome sideOutcome = Outcome::kUnrated;
  Outcome totalsOutcome = Outcome::kUnrated;
  // The plays' edges in tenths of a point (play_edges.h); -1 without a play.
  int sideEdge = -1;
  int totalsEdge = -1;
};

// The plays of one kind added up.
struct PlayTally {
  int wins = 0, losses = 0, pushes = 0;
  int noPlay = 0, noLine = 0, unrated = 0, noResult = 0;
  int64_t milliUnits = 0;  // units in thousandths: a win +1000, a loss -(1000 + vig)

  void Add(Outcome o, int vig);
  PlayTally& operator+=(const PlayTally& other);  // two records as one
  bool operator==(const PlayTally&) const = default;
};

struct SettingSummary {
  int gamesUsed = 0;
  PlayTally side, totals;
  // The same, week by week: index 0 is the first week replayed.
  std::vector<PlayTally> sideByWeek, totalsByWeek;
  // The graded plays by edge bucket (EdgeBucket); they add up to side and totals.
  std::array<PlayTally, kEdgeBuckets> sideByEdge{}, totalsByEdge{};
};

// The naive rules the method is held against: the same games, graded the
// same way. A pick'em game has neither a favourite nor an underdog.
enum class NaiveRule { kHome, kVisitor, kFavourite, kUnderdog, kOver, kUnder };
constexpr int kNaiveRules = 6;
const char* NaiveRuleName(NaiveRule rule);  // "always home", ...

// What the rule's play on the game came to: a win, a loss or a push; no
// line, no result, or no play (a pick'em game for the favourite and the
// underdog). totalLine in tenths, 0 none.
Outcome NaiveOutcome(const GameRecord& game, int16_t totalLine, NaiveRule rule);

struct BacktestResult {
  std::vector<BacktestGame> games;  // by games used, then week, then visitor number
  std::vector<SettingSummary> settings;
  // The naive rules over the weeks replayed, indexed by NaiveRule (the same
  // for every setting: they use no ratings).
  std::array<PlayTally, kNaiveRules> naive{};
};

// Rates every regular-season game of the weeks asked, as the Picks command
// rates it in its week: only the games of earlier weeks count, the spread and
// the totals line are the closing ones.
BacktestResult RunBacktest(const BacktestSeason& season, const BacktestOptions& options);

// Grading from the picked side's point of view (a margin in tenths of a
// point above 0 wins, 0 pushes), for a game with results.
Outcome GradeSide(const GameRecord& game, bool homePicked);
Outcome GradeTotals(const GameRecord& game, int16_t totalLine, TotalsPlay play);

// The percentage a play must win at the vig to break even: (1 + v) / (2 + v).
double BreakEvenPercent(int vig);

}  // namespace lm
