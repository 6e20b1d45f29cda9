/*
 * Replays a season held in memory and grades the plays the ratings would have made.
 * BuildBacktestSeason runs the import, decodes the files it produced and fills a BacktestSeason,
 * which RunBacktest then only reads. For each setting, week and game, RunBacktest rates the two
 * teams, decides a side and a totals play, grades both and adds the outcomes to tallies. GradeSide
 * and GradeTotals serve the naive rules as well, so both are measured the same way.
 */
#include "picks/backtest.h"

#include <algorithm>
#include <cstdlib>

#include "common/little_endian.h"
#include "common/numbers.h"
#include "common/text.h"
#include "database/season_dates.h"
#include "database/totals_lines.h"

namespace lm {
namespace {

// The pointer reaches into the vector, so files must stay unchanged for as long as the result is
// used.
const OutputFile* FindFile(const std::vector<OutputFile>& files, const std::string& name) {
  for (const OutputFile& f : files)
    if (f.name == name) return &f;
  return nullptr;
}

int16_t WordAt(const std::vector<uint8_t>& bytes, size_t at) {
  if (at + 2 > bytes.size()) return 0;
  return GetInt16(bytes.data() + at);
}

// Record numbers start at 1, so record 3 begins two record lengths into the bytes. A number below
// 1 or a record cut off by the end gives an empty game.
GameRecord GameAt(const std::vector<uint8_t>& bytes, int recNo) {
  const size_t at = static_cast<size_t>(recNo - 1) * kGameRecordLength;
  if (recNo < 1 || at + kGameRecordLength > bytes.size()) return GameRecord{};
  return DecodeGame(bytes.data() + at);
}

bool Graded(Outcome o) { return o == Outcome::kWin || o == Outcome::kLoss || o == Outcome::kPush; }

// The game as graded: its results from the visitor's copy, or from the home
// team's copy when only that one has them (each team's figures are entered
// into its own copy).
GameRecord WithResultsOf(const GameRecord& game, const TeamBlock& homeSlots, int week) {
  if (HasResults(game)) return game;
  const int slot = FindGameSlot(homeSlots, week);
  if (slot < 0) return game;
  const GameRecord& copy = homeSlots[static_cast<size_t>(slot)];
  // The home team's slot may hold a different game that week, so its figures are taken only when
  // both team numbers match.
  if (copy.visitor != game.visitor || copy.home != game.home || !HasResults(copy)) return game;
  GameRecord g = copy;
  // The visitor's copy supplies the spread the play is decided on, so grading has to use that same
  // one.
  g.homeSpread = game.homeSpread;
  return g;
}

}  // namespace

bool BuildBacktestSeason(const ImportInput& input, BacktestSeason* season, std::string* error) {
  ImportInput in = input;
  in.everyResult = true;  // every result and closing spread
  std::vector<OutputFile> files;
  ImportedSeason made;
  if (!BuildImportedSeason(in, &files, error, &made)) return false;
  const SeasonShape& shape = made.shape;
  const OutputFile* schedule = FindFile(files, shape.ScheduleFile());
  const OutputFile* last = FindFile(files, shape.LastSeasonFile());
  const OutputFile* teams = FindFile(files, shape.TeamsFile());
  if (!schedule || !last || !teams) {
    if (error) *error = "the season could not be built in memory";
    return false;
  }

  BacktestSeason& s = *season;
  // From here on the caller's season is overwritten, so it can be partly or fully filled even when
  // the total_line check below returns false.
  s = BacktestSeason{};
  s.shape = shape;
  for (int t = 1; t <= shape.teams; ++t) {
    s.homeField[t] = WordAt(schedule->bytes, static_cast<size_t>(shape.HomeFieldRecord(t) - 1) * 2);
    // Names are 13-byte records numbered from 1. A name reaching past the end of the file is left
    // empty.
    const size_t nameAt = static_cast<size_t>(shape.TeamNameRecord(t) - 1) * 13;
    if (nameAt + 13 <= teams->bytes.size())
      s.names[t] = Trimmed(std::string(teams->bytes.begin() + static_cast<std::ptrdiff_t>(nameAt),
                                       teams->bytes.begin() + static_cast<std::ptrdiff_t>(nameAt + 13)));
    for (int slot = 0; slot < shape.slots; ++slot)
      s.thisSeason[t][static_cast<size_t>(slot)] = GameAt(schedule->bytes, shape.GameRecordNumber(t, slot));
    for (int slot = 0; slot < shape.lastSlots; ++slot)
      s.lastSeason[t][static_cast<size_t>(slot)] = GameAt(last->bytes, shape.LastSeasonRecordNumber(t, slot));
  }

  // The closing totals lines, as import keeps them beside the schedule.
  const OutputFile* lines = FindFile(files, shape.LinesFile());
  const TotalsLines kept = lines ? DecodeTotalsLines(lines->bytes) : TotalsLines();
  for (int t = 1; t <= shape.teams; ++t)
    for (int slot = 0; slot < shape.slots; ++slot)
      s.totalLines[t][static_cast<size_t>(slot)] = kept.OfSlot(shape, t, slot);
  s.thisYear = shape.year;
  s.lastYear = shape.LastYear();
  // The games file must give the totals lines (import takes them as optional).
  const std::string header = in.gamesText.substr(0, in.gamesText.find('\n'));
  // Only the header line is parsed, since the column's presence is all that matters here. A text
  // without a line break is taken whole.
  CsvTable table;
  if (!ParseCsvTable(in.gamesName, header, &table, error)) return false;
  if (std::find(table.columns.begin(), table.columns.end(), "total_line") == table.columns.end()) {
    if (error)
      *error = InputFaultMessage(in.gamesName, 1, 0, "", "expected a column named \"total_line\" in the header");
    return false;
  }
  return true;
}

bool UsesLastYear(LastYearMode mode, int week) {
  switch (mode) {
    case LastYearMode::kAuto: return week < 6;
    case LastYearMode::kOn: return true;
    case LastYearMode::kOff: break;
  }
  return week < 4;
}

const char* OutcomeLetter(Outcome o) {
  switch (o) {
    case Outcome::kWin: return "W";
    case Outcome::kLoss: return "L";
    case Outcome::kPush: return "P";
    default: return "";
  }
}

// Whole thousandths keep long sums exact. At a vig of 100 a win adds 1000 and a loss takes 1100,
// so one of each leaves -100; the other outcomes only count.
void PlayTally::Add(Outcome o, int vig) {
  switch (o) {
    case Outcome::kWin:
      ++wins;
      milliUnits += 1000;
      break;
    case Outcome::kLoss:
      ++losses;
      milliUnits -= 1000 + vig;
      break;
    case Outcome::kPush: ++pushes; break;
    case Outcome::kNoPlay: ++noPlay; break;
    case Outcome::kNoLine: ++noLine; break;
    case Outcome::kUnrated: ++unrated; break;
    case Outcome::kNoResult: ++noResult; break;
  }
}

// A counter added to PlayTally must be added here too, or merged records will lose it.
PlayTally& PlayTally::operator+=(const PlayTally& o) {
  wins += o.wins;
  losses += o.losses;
  pushes += o.pushes;
  noPlay += o.noPlay;
  noLine += o.noLine;
  unrated += o.unrated;
  noResult += o.noResult;
  milliUnits += o.milliUnits;
  return *this;
}

Outcome GradeSide(const GameRecord& game, bool homePicked) {
  const float margin = AgainstSpreadMargin(TeamView(game, homePicked ? game.home : game.visitor));
  return margin > 0 ? Outcome::kWin : margin < 0 ? Outcome::kLoss : Outcome::kPush;
}

const char* NaiveRuleName(NaiveRule rule) {
  switch (rule) {
    case NaiveRule::kHome: return "always home";
    case NaiveRule::kVisitor: return "always visitor";
    case NaiveRule::kFavourite: return "always favourite";
    case NaiveRule::kUnderdog: return "always underdog";
    case NaiveRule::kOver: return "always over";
    case NaiveRule::kUnder: break;
  }
  return "always under";
}

Outcome NaiveOutcome(const GameRecord& game, int16_t totalLine, NaiveRule rule) {
  if (rule == NaiveRule::kOver || rule == NaiveRule::kUnder) {
    // The line is rounded to whole points just for this test: 5 tenths rounds to 0 and counts as
    // no line, while 6 rounds to 1 and is graded at its exact value.
    if (RoundHalfEven(totalLine / 10.0) == 0) return Outcome::kNoLine;
    if (!HasResults(game)) return Outcome::kNoResult;
    return GradeTotals(game, totalLine, rule == NaiveRule::kOver ? TotalsPlay::kOver : TotalsPlay::kUnder);
  }
  if (NoLine(static_cast<float>(game.homeSpread) / 10.0f)) return Outcome::kNoLine;
  if (!HasResults(game)) return Outcome::kNoResult;
  bool home = rule == NaiveRule::kHome;
  if (rule == NaiveRule::kFavourite || rule == NaiveRule::kUnderdog) {
    if (game.homeSpread == 0) return Outcome::kNoPlay;  // a pick'em: no favourite
    // A negative home spread makes the home team the favourite. At -35 the favourite rule picks
    // home and the underdog rule the visitor; at +35 both turn round.
    home = (game.homeSpread < 0) == (rule == NaiveRule::kFavourite);
  }
  return GradeSide(game, home);
}

Outcome GradeTotals(const GameRecord& game, int16_t totalLine, TotalsPlay play) {
  // Points are scaled to tenths to match the line: 24 and 20 against 435 give 440 - 435 = 5, a win
  // for the over and, with the sign turned, a loss for the under.
  int margin = (game.homePoints + game.visitorPoints) * 10 - totalLine;  // for the over
  if (play == TotalsPlay::kUnder) margin = -margin;
  return margin > 0 ? Outcome::kWin : margin < 0 ? Outcome::kLoss : Outcome::kPush;
}

BacktestResult RunBacktest(const BacktestSeason& season, const BacktestOptions& o) {
  BacktestResult result;
  // A last week before the first gives 0 here, so the weekly tables are empty and the week loop
  // does not run.
  const int weeks = std::max(0, o.lastWeek - o.firstWeek + 1);
  const int teams = season.shape.teams;
  for (int used = o.firstGamesUsed; used <= o.lastGamesUsed; ++used) {
    SettingSummary sum;
    sum.gamesUsed = used;
    sum.sideByWeek.resize(static_cast<size_t>(weeks));
    sum.totalsByWeek.resize(static_cast<size_t>(weeks));
    for (int week = o.firstWeek; week <= o.lastWeek; ++week) {
      const RatingInputs inputs{week, used, UsesLastYear(o.lastYear, week)};
      // Each game once, from its visitor's block, in visitor order.
      for (int visitor = 1; visitor <= teams; ++visitor) {
        const auto& visitorSlots = season.thisSeason[visitor];
        const int slot = FindGameSlot(visitorSlots, week);
        if (slot < 0) continue;
        const GameRecord& game = visitorSlots[static_cast<size_t>(slot)];
        const int home = ValidTeam(game.home);
        // Both teams hold a copy of the game, so it is accepted only from the block of the team
        // named as its visitor. The home number must also be valid before it indexes the season's
        // tables below.
        if (game.visitor != visitor || home == 0 || home == visitor) continue;

        BacktestGame b;
        b.gamesUsed = used;
        b.week = week;
        // Results may come from the home copy, but the ratings below still read the team blocks as
        // they stand.
        b.game = WithResultsOf(game, season.thisSeason[home], week);
        b.totalLine = season.totalLines[visitor][static_cast<size_t>(slot)];
        b.lastYearStats = inputs.useLastYearStats;
        const TeamSeasonSlots h{home, &season.thisSeason[home], &season.lastSeason[home]};
        const TeamSeasonSlots v{visitor, &visitorSlots, &season.lastSeason[visitor]};
        b.ratings = RateSeasonSlots(h, v, season.homeField[home], inputs);

        const bool results = HasResults(b.game);
        if (NoLine(static_cast<float>(game.homeSpread) / 10.0f)) {
          b.sideOutcome = Outcome::kNoLine;
        } else if (!b.ratings) {
          b.sideOutcome = Outcome::kUnrated;
        } else {
          b.side = DecideSide(*b.ratings, game.homeSpread / 10.0);
          b.sideEdge = SideEdgeTenths(*b.ratings, game.homeSpread);
          // A play under the minimum edge is withdrawn and its edge set back to -1, so it counts
          // as no play and stays out of the edge buckets.
          if (b.side.play && b.sideEdge < o.minEdgeTenths) b.side.play = false, b.sideEdge = -1;
          // A missing result is tested first, so a game without a score is counted as no result
          // even when no play was made on it.
          b.sideOutcome = !results       ? Outcome::kNoResult
                          : !b.side.play ? Outcome::kNoPlay
                                         : GradeSide(b.game, b.side.home);
        }
        if (RoundHalfEven(b.totalLine / 10.0) == 0) {
          // The line is cleared as well, so the naive rules and the stored game also see no line.
          b.totalLine = 0;
          b.totalsOutcome = Outcome::kNoLine;
        } else if (!b.ratings) {
          b.totalsOutcome = Outcome::kUnrated;
        } else {
          b.totals = DecideTotals(*b.ratings, b.totalLine / 10.0);
          b.totalsEdge = TotalsEdgeTenths(*b.ratings, b.totalLine);
          if (b.totals != TotalsPlay::kNone && b.totalsEdge < o.minEdgeTenths)
            b.totals = TotalsPlay::kNone, b.totalsEdge = -1;
          b.totalsOutcome = !results                        ? Outcome::kNoResult
                            : b.totals == TotalsPlay::kNone ? Outcome::kNoPlay
                                                            : GradeTotals(b.game, b.totalLine, b.totals);
        }
        const auto wi = static_cast<size_t>(week - o.firstWeek);
        sum.side.Add(b.sideOutcome, o.vig);
        sum.totals.Add(b.totalsOutcome, o.vig);
        sum.sideByWeek[wi].Add(b.sideOutcome, o.vig);
        sum.totalsByWeek[wi].Add(b.totalsOutcome, o.vig);
        // Only wins, losses and pushes have a bucket, because a game without a play has no edge to
        // sort by.
        if (Graded(b.sideOutcome))
          sum.sideByEdge[static_cast<size_t>(EdgeBucket(b.sideEdge))].Add(b.sideOutcome, o.vig);
        if (Graded(b.totalsOutcome))
          sum.totalsByEdge[static_cast<size_t>(EdgeBucket(b.totalsEdge))].Add(b.totalsOutcome, o.vig);
        // The naive rules do not depend on the games used, so they are tallied in the first
        // setting alone. With settings 11 to 13 each game would otherwise count three times.
        if (used == o.firstGamesUsed)
          for (int rule = 0; rule < kNaiveRules; ++rule)
            result.naive[static_cast<size_t>(rule)].Add(NaiveOutcome(b.game, b.totalLine, static_cast<NaiveRule>(rule)),
                                                        o.vig);
        result.games.push_back(b);
      }
    }
    result.settings.push_back(std::move(sum));
  }
  return result;
}

// At break-even the wins pay for the losses: p * 1000 = (1 - p) * (1000 + vig). A vig of 100 gives
// 1100 / 2100, about 52.38 percent.
double BreakEvenPercent(int vig) { return 100.0 * (1000.0 + vig) / (2000.0 + vig); }

}  // namespace lm
