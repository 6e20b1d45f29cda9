/*
 * Puts the results of a save into the season's files. The writers that take an open SeasonFile ask
 * CheckWritable first, and those that change a stored game then clear the file's error, so that an
 * error found after the read belongs to that read. StoreTotalsLineIn hands its line to the
 * transaction instead. OpenPicksForSave comes before StorePick in a save, since it settles whether
 * the picks file is joined, made by the commit or only readable.
 */
#include "picks/season_writes.h"

#include <sys/stat.h>

#include <filesystem>

#include <cerrno>
#include <cstring>

#include "database/totals_lines.h"

namespace lm {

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
  struct stat st {};
  if (::stat(file.path().c_str(), &st) != 0) return fail("Cannot write " + name + ": " + std::strerror(errno));
  // Refuses a file only when owner, group and others all lack the write bit: mode 0444 fails, 0644
  // passes. No system call has failed here, so the text comes from EACCES and not from errno.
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

bool StoreSpread(SeasonFile& schedule, const SeasonShape& shape, const WeekGame& game, int week, int16_t homeSpread,
                 std::string* error) {
  if (!CheckWritable(schedule, error)) return false;
  schedule.ClearError();
  if (shape.IsPlayoffWeek(week)) {
    const int rec = shape.PlayoffGameRecord(week, game.playoffGame);
    GameRecord g = schedule.ReadGame(rec);
    if (!ReadFine(schedule, error)) return false;
    g.homeSpread = homeSpread;
    return Write(schedule, rec, g, error);
  }
  std::vector<int> recs;
  // The visitor's copy is written first. A side whose team or slot is out of range is left out,
  // which keeps GameRecordNumber within the team blocks.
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
  // The slot may have held another pairing, whose spread must not pass to the new teams.
  g.homeSpread = kNoLineSpread;
  return Write(schedule, rec, g, error);
}

bool StorePick(SeasonFile& picks, const PickPlacement& placement, std::string* error) {
  // Tested before CheckWritable, so a picks file that is only readable is no failure when there is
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

bool OpenPicksForSave(Transaction& tx, const SeasonShape& shape, SeasonFile& picks, std::string* cannotWrite,
                      std::string* error) {
  const std::string& dir = tx.dir();
  const std::string kPicksFile = shape.PicksFile();
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // fail returns false, so a Join that succeeds gives true, and one that fails stores its reason
  // and gives false.
  if (picks.Open(dir, kPicksFile, true)) return picks.Join(tx) || fail(picks.error());
  if (!std::filesystem::exists(JoinPath(dir, kPicksFile)))
    return picks.OpenMadeBy(tx, dir, kPicksFile) || fail(picks.error());
  // Copied before the second Open, so that both *cannotWrite and a failure of that opening tell
  // why writing was refused.
  const std::string why = picks.error();
  if (cannotWrite) *cannotWrite = why;
  return picks.Open(dir, kPicksFile, false) || fail(why);
}

}  // namespace lm
