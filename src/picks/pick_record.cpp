/*
 * Makes bet and pick records and writes them, with spreads, playoff teams and totals lines, into
 * the season's files. The functions that store into a SeasonFile first check that it may be
 * written; those that change only part of a record read it first and write it back whole.
 * RateAndRecordPick runs the longest path: it rates the game, decides the plays, places the pick
 * among the stored ones and stores it. Nothing here commits a transaction, so that is left to the
 * caller.
 */
#include "picks/pick_record.h"

#include <sys/stat.h>

#include <filesystem>

#include <cerrno>
#include <cstring>

#include "common/numbers.h"
#include "database/totals_lines.h"

namespace lm {

int32_t WeekBetTotal(const std::vector<BetRecord>& bets, int week) {
  int32_t total = 0;
  for (const BetRecord& b : bets)
    if (b.week == week && b.betType != 0) total += b.amount;
  return total;
}

BetRecord TeamBet(int week, int home, int visitor, bool homeSide, double homeSpread, int amount, int vig) {
  BetRecord b;
  b.week = static_cast<int16_t>(week);
  b.betType = kTeamBet;
  b.team1 = static_cast<int16_t>(homeSide ? home : visitor);
  b.team2 = static_cast<int16_t>(homeSide ? visitor : home);
  // -1 marks a bet on the home team and 0 one on the visitor; TotalsBet puts 1 here.
  b.team1Home = homeSide ? int16_t{-1} : int16_t{0};
  // The line is kept from team1's side, in tenths: a home spread of 6.5 becomes 65 for the home
  // team and -65 for the visitor.
  b.line = RoundHalfEven16(homeSide ? homeSpread * 10 : -homeSpread * 10);
  b.amount = static_cast<int16_t>(amount);
  b.vig = static_cast<int16_t>(vig);
  return b;
}

BetRecord TotalsBet(int week, int16_t betType, int home, int visitor, double totalsLine, int amount, int vig) {
  BetRecord b;
  b.week = static_cast<int16_t>(week);
  b.betType = betType;
  b.team1 = static_cast<int16_t>(home);
  b.team2 = static_cast<int16_t>(visitor);
  b.team1Home = 1;
  b.line = RoundHalfEven16(totalsLine * 10);
  b.amount = static_cast<int16_t>(amount);
  b.vig = static_cast<int16_t>(vig);
  return b;
}

// Works out the pick's record and its number without writing; StorePick does the writing. The key
// team is the picked team, or the home team when there is no play.
PickPlacement PlacePick(const std::vector<PickRecord>& picks, int week, int home, int visitor, const SidePlay& side,
                        int16_t lastYearStats, int16_t gamesUsed) {
  const int picked = side.play && !side.home ? visitor : home;
  const int other = picked == home ? visitor : home;
  int found = 0;
  for (size_t i = 0; i < picks.size(); ++i) {
    const PickRecord& p = picks[i];
    if (p.week == week && (p.pickedTeam == picked || p.otherTeam == picked)) {
      found = static_cast<int>(i) + 1;
      break;
    }
  }
  PickPlacement out;
  PickRecord& r = out.record;
  r.week = static_cast<int16_t>(week);
  // Without a play the side is 1, which overwrites an earlier pick of the game if one is found.
  r.pickSide = side.play ? side.pickSide : int16_t{1};
  r.pickedTeam = static_cast<int16_t>(picked);
  r.otherTeam = static_cast<int16_t>(other);
  r.line = side.line;
  r.reserved = 0;
  r.lastYearStats = lastYearStats;
  r.gamesUsed = gamesUsed;
  r.pickedScore = 0;
  r.otherScore = 0;
  // An earlier record is reused even without a play, but a new one is added only for a play. The
  // number counts from 1, and 0 tells StorePick to write nothing.
  if (found != 0)
    out.recordNumber = found;
  else if (side.play)
    out.recordNumber = static_cast<int>(picks.size()) + 1;
  return out;
}

bool CheckWritable(const SeasonFile& file, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path serves as
  // the name.
  const std::string name = file.path().substr(file.path().find_last_of('/') + 1);
  if (!file.IsOpen()) return fail(file.error().empty() ? "Cannot open " + name : file.error());
  if (file.madeByTransaction()) return true;  // made by the save itself
  // Opened for writing: the opening refused a file nobody may write, and the
  // season lock keeps the file as it was opened for the save.
  if (file.writable() && file.transaction() != nullptr) return true;
  // A file not opened for writing within a transaction is judged by its mode: 0444 is refused,
  // 0644 passes.
  struct stat st {};
  if (::stat(file.path().c_str(), &st) != 0) return fail("Cannot write " + name + ": " + std::strerror(errno));
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
    return fail("Cannot write " + name + ": " + std::strerror(EACCES));
  return true;
}

namespace {

bool Write(SeasonFile& f, int recNo, const GameRecord& g, std::string* error) {
  if (f.WriteGame(recNo, g)) return true;
  if (error) *error = f.error();
  return false;
}

}  // namespace

namespace {

// A record read for a rewrite must have been read: a failed read gives zeros.
bool ReadFine(SeasonFile& f, std::string* error) {
  if (f.error().empty()) return true;
  if (error) *error = f.error();
  return false;
}

}  // namespace

// A playoff game has one record, but a regular game has one under each team, and both copies must
// carry the same spread. Only the spread changes; the other fields are written back as read.
bool StoreSpread(SeasonFile& schedule, const SeasonShape& shape, const WeekGame& game, int week, int16_t homeSpread,
                 std::string* error) {
  if (!CheckWritable(schedule, error)) return false;
  // ReadFine judges a read by the file's error text alone, so an older error left there would make
  // a good read look failed.
  schedule.ClearError();
  if (shape.IsPlayoffWeek(week)) {
    const int rec = shape.PlayoffGameRecord(week, game.playoffGame);
    GameRecord g = schedule.ReadGame(rec);
    if (!ReadFine(schedule, error)) return false;
    g.homeSpread = homeSpread;
    return Write(schedule, rec, g, error);
  }
  std::vector<int> recs;
  // A side that is not a team, or whose slot is out of range, has no record to update and is
  // passed over.
  for (const auto& [team, slot] : {std::pair{game.visitor, game.visitorSlot}, std::pair{game.home, game.homeSlot}})
    if (shape.IsTeam(team) && slot >= 0 && slot < shape.slots) recs.push_back(shape.GameRecordNumber(team, slot));
  std::vector<GameRecord> before;
  for (size_t i = 0; i < recs.size(); ++i) {
    const GameRecord old = schedule.ReadGame(recs[i]);
    if (!ReadFine(schedule, error)) return false;
    GameRecord g = old;
    g.homeSpread = homeSpread;
    if (!Write(schedule, recs[i], g, error)) {
      // Leave the two copies agreeing as they did.
      for (size_t j = 0; j < before.size(); ++j) schedule.WriteGame(recs[j], before[j]);
      return false;
    }
    // Added only after its write succeeded, so before[j] belongs to recs[j]. If the second write
    // fails, just the first copy is put back.
    before.push_back(old);
  }
  return true;
}

void StoreTotalsLineIn(Transaction& tx, const SeasonShape& shape, const WeekGame& game, int week, int16_t tenths) {
  if (shape.IsPlayoffWeek(week))
    WriteTotalsLineIn(tx, shape, shape.PlayoffGameRecord(week, game.playoffGame), tenths);
  else
    WriteGameTotalsLineIn(tx, shape, game.visitor, game.visitorSlot, game.home, game.homeSlot, tenths);
}

bool StorePlayoffTeams(SeasonFile& schedule, const SeasonShape& shape, int week, int game, int visitor, int home,
                       std::string* error) {
  if (!CheckWritable(schedule, error)) return false;
  const int rec = shape.PlayoffGameRecord(week, game);
  schedule.ClearError();
  GameRecord g = schedule.ReadGame(rec);
  if (!ReadFine(schedule, error)) return false;
  g.visitor = static_cast<int16_t>(visitor);
  g.home = static_cast<int16_t>(home);
  // The spread is reset along with the teams, so a line stored for an earlier pairing is not
  // carried over to the new one.
  g.homeSpread = kNoLineSpread;
  return Write(schedule, rec, g, error);
}

bool StorePick(SeasonFile& picks, const PickPlacement& placement, std::string* error) {
  // This comes before the check for writing, so a read-only file is no failure when there is
  // nothing to write.
  if (placement.recordNumber == 0) return true;
  if (!CheckWritable(picks, error)) return false;
  // Every field of a pick is set anew (its scores back to 0 until it is
  // graded again), so the whole record is written without reading it first.
  if (picks.WritePick(placement.recordNumber, placement.record)) return true;
  if (error) *error = picks.error();
  return false;
}

bool StoreBet(SeasonFile& bets, int recordNumber, const BetRecord& bet, std::string* error) {
  if (!CheckWritable(bets, error)) return false;
  if (bets.WriteBet(recordNumber, bet)) return true;
  if (error) *error = bets.error();
  return false;
}

// Tries three ways in turn: open for writing and join the transaction, have the transaction make a
// file that does not exist, or open an existing file for reading only. The last also returns true,
// so the caller must look at cannotWrite to know that the picks cannot be saved.
bool OpenPicksForSave(Transaction& tx, const SeasonShape& shape, SeasonFile& picks, std::string* cannotWrite,
                      std::string* error) {
  const std::string& dir = tx.dir();
  const std::string kPicksFile = shape.PicksFile();
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (picks.Open(dir, kPicksFile, true)) return picks.Join(tx) || fail(picks.error());
  if (!std::filesystem::exists(JoinPath(dir, kPicksFile)))
    return picks.OpenMadeBy(tx, dir, kPicksFile) || fail(picks.error());
  // The reason is copied before the second opening, which works on the same object and could
  // replace it.
  const std::string why = picks.error();
  if (cannotWrite) *cannotWrite = why;
  return picks.Open(dir, kPicksFile, false) || fail(why);
}

RatedLine RateAndRecordPick(SeasonFile& schedule, SeasonFile& picks, const std::string& dataDir, const SeasonShape& shape,
                            const RatingInputs& inputs, int home, int visitor, double spread, double totalsLine) {
  RatedLine r;
  r.ratings = RateMatchup(schedule, dataDir, shape, home, visitor, inputs, &r.ratingError);
  r.plays = PlaysFor(r.ratings, spread, totalsLine);
  // Ratings that could not be read record nothing: the caller saves no
  // spread without its pick.
  if (!r.ratingError.empty()) {
    r.pickError = r.ratingError;
    return r;
  }
  picks.ClearError();
  // A file that is not open counts as holding no picks. A play then gets record 1 and StorePick
  // refuses it, while no play gets 0 and passes.
  const std::vector<PickRecord> all = picks.IsOpen() ? ReadAllPicks(picks) : std::vector<PickRecord>{};
  if (!picks.error().empty()) {  // a read that failed would place the pick wrongly
    r.pickError = picks.error();
    return r;
  }
  r.pick =
      PlacePick(all, inputs.currentWeek, home, visitor, r.plays.side,
                inputs.useLastYearStats ? int16_t{-1} : int16_t{0}, static_cast<int16_t>(inputs.previousGamesUsed));
  // True also when there was nothing to write, so r.pick.recordNumber tells whether a record was
  // written.
  r.pickStored = StorePick(picks, r.pick, &r.pickError);
  return r;
}

}  // namespace lm
