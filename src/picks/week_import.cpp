// The week import: the file read and checked whole, then its lines and
// results stored through the functions of Picks and Data Entry, in one
// transaction.
#include "picks/week_import.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "common/text.h"
#include "database/games_csv.h"
#include "database/grading.h"
#include "database/import.h"
#include "database/season_check.h"
#include "database/season_dates.h"
#include "database/settings_file.h"
#include "database/team_lookup.h"
#include "database/totals_lines.h"
#include "picks/rated_line.h"
#include "picks/season_writes.h"
#include "picks/week_games.h"
#include "records/season_files.h"

namespace lm {

bool UsesLastYearStats(const WeekImportSettings& settings, int week) {
  if (settings.lastYearStats) return *settings.lastYearStats || week < 4;
  return week < 6;
}

namespace {

std::string Count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

std::vector<std::string> SummaryRows(const WeekImportSummary& s) {
  std::vector<std::string> rows = {
      Count(s.resultsStored, "game with results stored", "games with results stored"),
      Count(s.linesStored, "line stored", "lines stored"),
      Count(s.betsGraded, "bet graded", "bets graded"),
      Count(s.picksRecorded, "pick recorded", "picks recorded"),
      Count(s.picksGraded, "pick graded", "picks graded"),
      Count(s.gamesChanged, "game changed", "games changed"),
  };
  if (s.playoffResultsLeftOut > 0)
    rows.push_back(Count(s.playoffResultsLeftOut, "playoff result left out", "playoff results left out"));
  return rows;
}

std::string SummaryLine(const std::string& fileName, const WeekImportSummary& s) {
  std::string line = fileName + " imported: ";
  const std::vector<std::string> rows = SummaryRows(s);
  for (size_t i = 0; i < rows.size(); ++i) line += (i == 0 ? "" : ", ") + rows[i];
  if (s.pending) line += "; saved, the files are completed at the next start (" + s.pendingReason + ")";
  if (s.fileDeleted) line += "; " + fileName + " deleted";
  if (!s.deleteError.empty()) line += "; " + fileName + " not deleted: " + s.deleteError;
  return line;
}

namespace {

// One game of the file, checked against the schedule.
struct FileGame {
  GameRow row;
  int listIndex = 0;        // regular weeks: its place in the week's Picks list
  int playoffGame = 0;      // playoff weeks: the slot it fills or matches (1..)
  bool fillsSlot = false;   // playoff weeks: the slot's teams are to be entered
  bool hasResults = false;  // all eight results given
};

struct Season {
  SeasonShape shape;
  int year = 0;
  ByTeam<std::string> names;                   // as stored, 13 characters
  ByTeam<std::string> codes;                   // "" where none is kept
  std::map<int, std::vector<WeekGame>> weeks;  // the Picks list of each week of the file
};

// "Seattle (27)": the team's name as stored and its number.
std::string TeamText(const Season& season, int team) {
  return Trimmed(season.names[ValidTeam(team)]) + " (" + std::to_string(team) + ")";
}

// The week's games as the Picks list has them (read once a week).
const std::vector<WeekGame>& WeekOf(Season& season, SeasonFile& schedule, int week) {
  auto it = season.weeks.find(week);
  if (it == season.weeks.end()) it = season.weeks.emplace(week, WeekGameList(schedule, season.shape, season.names, week)).first;
  return it->second;
}

// The row's game in the schedule: a regular week's game of the same teams,
// or the playoff slot holding them or, failing that, the first slot whose
// teams are not entered yet, taken by the row (as Picks' team entry takes
// it: neither team may play in the week already).
bool PlaceRow(const CsvTable& t, const CsvTable::Row& csvRow, const GamesHeader& header, Season& season,
              SeasonFile& schedule, std::map<int, std::vector<GameRecord>>& playoffTaken, FileGame& fg,
              InputError& err) {
  const std::vector<size_t>& at = header.at;
  Fields f(t, csvRow, at, err);
  const GameRecord& g = fg.row.game;
  const int week = g.week, visitor = g.visitor, home = g.home;
  const std::string weekText = "week " + std::to_string(week);
  const std::string kScheduleFile = season.shape.ScheduleFile();
  if (!season.shape.IsWeek(week))
    return f.Fail(kColWeek, "expected a week 1.." + std::to_string(season.shape.Weeks()) + " of the " +
                                std::to_string(season.year) + " season");
  if (!season.shape.IsTeam(visitor) || !season.shape.IsTeam(home))
    return f.Fail(season.shape.IsTeam(visitor) ? kColHome : kColVisitor,
                  "expected a team 1.." + std::to_string(season.shape.teams) + " of the season");
  if (!season.shape.IsPlayoffWeek(week)) {
    const std::vector<WeekGame>& games = WeekOf(season, schedule, week);
    for (size_t i = 0; i < games.size(); ++i) {
      const WeekGame& w = games[i];
      if (w.visitor == visitor && w.home == home) {
        fg.listIndex = static_cast<int>(i);
        return true;
      }
    }
    for (const WeekGame& w : games) {
      if (w.visitor != visitor && w.home != visitor) continue;
      const size_t col = w.visitor == visitor ? kColHome : kColVisitor;
      return f.Fail(col, "expected a game of the schedule: " + weekText + " of " + kScheduleFile + " has " +
                             TeamText(season, w.visitor) + " at " + TeamText(season, w.home) + ", not " +
                             TeamText(season, visitor) + " at " + TeamText(season, home));
    }
    return f.Fail(kColVisitor, "expected a game of the schedule: " + TeamText(season, visitor) + " has no game in " +
                                   weekText + " of " + kScheduleFile);
  }
  // Playoff weeks: the week's slots as stored, with the teams the file has
  // entered so far.
  auto taken = playoffTaken.find(week);
  if (taken == playoffTaken.end()) taken = playoffTaken.emplace(week, PlayoffWeekGames(schedule, season.shape, week)).first;
  std::vector<GameRecord>& slots = taken->second;
  for (size_t i = 0; i < slots.size(); ++i)
    if (IsPlayoffPair(slots[i]) && slots[i].visitor == visitor && slots[i].home == home) {
      fg.playoffGame = static_cast<int>(i) + 1;
      return true;
    }
  for (size_t i = 0; i < slots.size(); ++i) {
    const GameRecord& s = slots[i];
    if (!IsPlayoffPair(s)) continue;
    for (const int team : {visitor, home})
      if (s.visitor == team || s.home == team)
        return f.Fail(team == visitor ? kColVisitor : kColHome,
                      "expected a team without a game in " + weekText + ": " + TeamText(season, team) +
                          " plays in its game " + std::to_string(i + 1) + " already (" + TeamText(season, s.visitor) +
                          " at " + TeamText(season, s.home) + ")");
  }
  if (!PlayoffPairAllowed(season.shape, visitor, home, slots))
    return f.Fail(kColHome, "expected two teams that may play in " + weekText);
  for (size_t i = 0; i < slots.size(); ++i)
    if (!IsPlayoffPair(slots[i])) {
      slots[i].visitor = static_cast<int16_t>(visitor);
      slots[i].home = static_cast<int16_t>(home);
      fg.playoffGame = static_cast<int>(i) + 1;
      fg.fillsSlot = true;
      return true;
    }
  return f.Fail(kColVisitor, "expected a game of the schedule: every game of " + weekText + " of " + kScheduleFile +
                                 " has its teams, and none is " + TeamText(season, visitor) + " at " +
                                 TeamText(season, home));
}

// Reads and checks the whole file against the season.
bool ReadFileGames(const std::string& text, Season& season, SeasonFile& schedule, std::vector<FileGame>& games,
                   InputError& err) {
  CsvTable t;
  GamesHeader header;
  if (!ParseCsv(text, t, err) || !ReadWeekFileHeader(t, season.year, header, err)) return false;
  TeamNamesOf names{[&season](int, int team) { return Trimmed(season.names[team]); }, season.shape.TeamsFile()};
  // Teams by number, by the code the teams file keeps (or the known code of
  // the name) or by the stored name.
  std::string teamWhy;
  names.team = [&season, &teamWhy](int, const std::string& field) {
    teamWhy.clear();
    return field.empty() ? 0 : FindTeam(field, season.names, season.codes, season.shape.teams, &teamWhy);
  };
  names.expected = [&season, &teamWhy](int) {
    const std::string code = TeamCode(season.names, season.codes, 1);
    return "expected a team of the season: a number 1.." + std::to_string(season.shape.teams) +
           (code.empty() ? std::string() : ", a code such as " + code) + " or a name such as " +
           Trimmed(season.names[1]) + (teamWhy.empty() ? std::string() : " (" + teamWhy + ")");
  };
  const std::string kScheduleFile = season.shape.ScheduleFile();
  std::map<std::tuple<int, int, int>, int> lineOf;  // (week, visitor, home) -> line
  std::map<int, std::vector<GameRecord>> playoffTaken;
  for (const CsvTable::Row& csvRow : t.rows) {
    FileGame fg;
    if (!ReadGameRow(t, csvRow, header, names, fg.row, err)) return false;
    Fields f(t, csvRow, header.at, err, &header.present);
    if (fg.row.season != season.year)
      return f.Fail(kColSeason, "expected a game of this season, " + std::to_string(season.year) + " (the season of " +
                                    kScheduleFile + ")");
    if (fg.row.resultsGiven != 0 && fg.row.resultsGiven != static_cast<int>(kResultColumns)) {
      // The first empty result the file has a column for, else the first given.
      size_t col = kFirstResultColumn + static_cast<size_t>(fg.row.firstGivenResult);
      for (size_t i = 0; i < kResultColumns; ++i)
        if (header.present[kFirstResultColumn + i] && f.Text(kFirstResultColumn + i).empty()) {
          col = kFirstResultColumn + i;
          break;
        }
      return f.Fail(col, "expected all eight results given (a game played) or all empty (a game still to play)");
    }
    fg.hasResults = fg.row.resultsGiven != 0;
    const GameRecord& g = fg.row.game;
    const auto key = std::make_tuple(static_cast<int>(g.week), static_cast<int>(g.visitor), static_cast<int>(g.home));
    if (const auto seen = lineOf.find(key); seen != lineOf.end())
      return f.Fail(kColHome, "expected each game once (line " + std::to_string(seen->second) + " has " +
                                  TeamText(season, g.visitor) + " at " + TeamText(season, g.home) + " in week " +
                                  std::to_string(g.week) + " already)");
    lineOf[key] = csvRow.line;
    if (!PlaceRow(t, csvRow, header, season, schedule, playoffTaken, fg, err)) return false;
    games.push_back(fg);
  }
  return true;
}

bool SameResults(const GameRecord& a, const GameRecord& b) {
  return a.visitorPoints == b.visitorPoints && a.visitorRushYards == b.visitorRushYards &&
         a.visitorPassYards == b.visitorPassYards && a.visitorTurnovers == b.visitorTurnovers &&
         a.homePoints == b.homePoints && a.homeRushYards == b.homeRushYards && a.homePassYards == b.homePassYards &&
         a.homeTurnovers == b.homeTurnovers;
}

// The writes of the import, all into tx.
class Importer {
 public:
  Importer(const WeekImportRequest& req, Season& season, Transaction& tx) : req_(req), season_(season), tx_(tx) {}

  bool Open(std::string* error) {
    const SeasonShape& shape = season_.shape;
    if (!schedule_.Open(req_.dataDir, shape.ScheduleFile(), true) || !schedule_.Join(tx_))
      return Fail(schedule_.error(), error);
    files_.sharedSchedule = &schedule_;
    // The picks file for the picks: one that is missing is made by the
    // import's own commit (so a failed or killed import leaves none behind);
    // one that cannot be written is read, and is a fault only when something
    // is to be written into it. The bets file is opened by the grading; a
    // missing one is made (empty) by the commit, as a game's save in Picks
    // makes it.
    if (!std::filesystem::exists(JoinPath(req_.dataDir, shape.BetsFile()))) tx_.Create(shape.BetsFile());
    std::string why;
    if (!OpenPicksForSave(tx_, shape, picks_, &picksCannotWrite_, &why)) return Fail(why, error);
    files_.sharedPicks = &picks_;  // the grading's too
    return true;
  }

  // The lines of games of one week: each stored, then its pick recorded.
  bool Lines(int week, const std::vector<const FileGame*>& games, WeekImportSummary& sum, std::set<int>& changed,
             std::string* error) {
    for (const FileGame* fg : games) {
      const GameRecord& g = fg->row.game;
      std::string why;
      WeekGame game;
      const SeasonShape& shape = season_.shape;
      if (shape.IsPlayoffWeek(week)) {
        game.playoffGame = fg->playoffGame;
        // The slot's two teams as Picks' team entry stores them (no line yet).
        if (fg->fillsSlot && !StorePlayoffTeams(schedule_, shape, week, fg->playoffGame, g.visitor, g.home, &why))
          return Fail(why, error);
        game.homeSpread = schedule_.ReadGame(shape.PlayoffGameRecord(week, fg->playoffGame)).homeSpread;
      } else {
        game = WeekOf(season_, schedule_, week)[static_cast<size_t>(fg->listIndex)];
      }
      if (!fg->row.spreadGiven) continue;
      if (!NoLine(static_cast<float>(game.homeSpread) / 10.0f) && game.homeSpread != g.homeSpread)
        changed.insert(Key(*fg));
      // The spread into both copies of the game and the totals line beside
      // it, as Picks stores them, then the game's pick, rated at the lines
      // with the settings of the import.
      if (!StoreSpread(schedule_, shape, game, week, g.homeSpread, &why)) return Fail(why, error);
      StoreTotalsLineIn(tx_, shape, game, week, fg->row.totalLine == 0 ? kNoTotalsLine : fg->row.totalLine);
      ++sum.linesStored;
      const bool lastYear = UsesLastYearStats(req_.settings, week);
      const RatingInputs inputs{week, req_.settings.previousGamesUsed, lastYear, shape.FinalWeek()};
      const RatedLine rated =
          RateAndRecordPick(schedule_, picks_, req_.dataDir, shape, inputs, g.home, g.visitor,
                            static_cast<double>(g.homeSpread) / 10.0, static_cast<double>(fg->row.totalLine) / 10.0);
      if (!rated.ratingError.empty()) return Fail(rated.ratingError, error);
      if (!rated.pickStored) return Fail(picksCannotWrite_.empty() ? rated.pickError : picksCannotWrite_, error);
      if (rated.pick.recordNumber != 0) ++sum.picksRecorded;
    }
    return true;
  }

  // The week's results: each team's copy as Data Entry saves it, with the
  // grading of the game's bets and picks.
  bool Results(int week, const std::vector<const FileGame*>& games, WeekImportSummary& sum, std::set<int>& changed,
               std::string* error) {
    // The import's copies share the files, each opened once; the bets and
    // picks are read again (from the transaction, no read of the disk),
    // since the lines stored meanwhile record picks.
    files_.betsRead = files_.picksRead = false;
    for (const FileGame* fg : games) {
      const SeasonShape& shape = season_.shape;
      if (shape.IsPlayoffWeek(week)) {
        ++sum.playoffResultsLeftOut;  // Data Entry takes the regular weeks only
        continue;
      }
      const GameRecord& g = fg->row.game;
      const WeekGame& game = WeekOf(season_, schedule_, week)[static_cast<size_t>(fg->listIndex)];
      for (const auto& [team, slot] :
           {std::pair{game.visitor, game.visitorSlot}, std::pair{game.home, game.homeSlot}}) {
        if (slot < 0) continue;
        const GameRecord stored = schedule_.ReadGame(shape.GameRecordNumber(team, slot));
        if (HasResults(stored) && !SameResults(stored, g)) changed.insert(Key(*fg));
        SaveOutcome out;
        if (!SaveTeamGameIn(tx_, shape, team, slot, g, out, files_)) return Fail(out.error, error);
        bets_.insert(out.betRecords.begin(), out.betRecords.end());
        picksGraded_.insert(out.pickRecords.begin(), out.pickRecords.end());
      }
      ++sum.resultsStored;
    }
    sum.betsGraded = static_cast<int>(bets_.size());
    sum.picksGraded = static_cast<int>(picksGraded_.size());
    return true;
  }

  static int Key(const FileGame& fg) { return fg.row.line; }

 private:
  static bool Fail(const std::string& why, std::string* error) {
    if (error) *error = why;
    return false;
  }

  const WeekImportRequest& req_;
  Season& season_;
  Transaction& tx_;
  SeasonFile schedule_;
  SeasonFile picks_;
  SaveFiles files_;
  std::string picksCannotWrite_;
  std::set<int> bets_, picksGraded_;
};

// Delete Import File: the file goes after an import that wrote everything.
void DeleteFile(const std::string& path, WeekImportSummary& sum) {
  if (::unlink(path.c_str()) == 0)
    sum.fileDeleted = true;
  else
    sum.deleteError = std::strerror(errno);
}

bool FailWith(const std::string& why, std::string* error) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool ImportWeekFile(const WeekImportRequest& req, WeekImportSummary* summary, std::string* error) {
  *summary = WeekImportSummary{};
  std::string why;
  // The import's one transaction. A change a killed program left in the
  // journal is the season's first: its start completes it.
  Transaction tx(req.dataDir, req.faults);
  if (!tx.startError().empty()) return FailWith(tx.startError(), error);

  std::string text;
  if (!ReadInputFile(req.path, text, &why)) {
    // The file as the user named it.
    const std::string prefix = "Cannot read " + req.path;
    if (why.compare(0, prefix.size(), prefix) == 0) why = "Cannot read " + req.fileName + why.substr(prefix.size());
    return FailWith(why, error);
  }

  // The files read before the import's writes are joined to its
  // transaction too, so that each is read from the disk once.
  Season season;
  if (!LocateSeason(req.dataDir, &season.shape, &why)) return FailWith(why, error);
  const SeasonShape& shape = season.shape;
  season.year = shape.year;
  if (const std::optional<DamagedFile> damaged = FindDamagedSeasonFile(req.dataDir, shape))
    return FailWith(damaged->reason + ": the file is damaged", error);
  {
    SeasonFile teams;
    if (!teams.Open(req.dataDir, shape.TeamsFile(), false) || !teams.Join(tx)) return FailWith(teams.error(), error);
    for (int t = 1; t <= shape.teams; ++t) season.names[t] = teams.ReadText(13, shape.TeamNameRecord(t));
    season.codes = ReadTeamCodes(teams, shape);
    if (!teams.error().empty()) return FailWith(teams.error(), error);
  }
  std::vector<FileGame> games;
  {
    SeasonFile schedule;
    if (!schedule.Open(req.dataDir, shape.ScheduleFile(), false) || !schedule.Join(tx))
      return FailWith(schedule.error(), error);
    InputError err(req.fileName);
    // A schedule that could not be read is the fault, not the games it
    // seemed to lack.
    const bool read = ReadFileGames(text, season, schedule, games, err);
    if (!schedule.error().empty()) return FailWith(schedule.error(), error);
    if (!read) return FailWith(err.message(), error);
  }

  // A header alone is most likely the wrong file (or a card saved before
  // its week had games): refused rather than reported as an import.
  if (games.empty()) return FailWith("no games in " + req.fileName, error);
  // Everything is known to be good: now the writes, into one transaction.
  Importer importer(req, season, tx);
  if (!importer.Open(error)) return false;
  season.weeks.clear();  // the lists are read again from the joined schedule
  // Each game of the file in the file's order: its line and the pick at
  // it, then its results and their grading.
  WeekImportSummary sum;
  std::set<int> changed;
  for (const FileGame& fg : games) {
    const int week = fg.row.game.week;
    std::vector<const FileGame*> lines, results;
    if (fg.row.spreadGiven || fg.fillsSlot) lines.push_back(&fg);
    if (fg.hasResults) results.push_back(&fg);
    if (!importer.Lines(week, lines, sum, changed, error) || !importer.Results(week, results, sum, changed, error)) {
      tx.Abandon();
      return false;
    }
  }
  sum.gamesChanged = static_cast<int>(changed.size());

  const CommitResult result = tx.Commit();
  if (result == CommitResult::kNotSaved) return FailWith(tx.error(), error);
  sum.pending = result == CommitResult::kPending;
  if (sum.pending) sum.pendingReason = tx.error();
  if (req.deleteFile) DeleteFile(req.path, sum);
  *summary = sum;
  return true;
}

}  // namespace lm
