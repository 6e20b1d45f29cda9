#include "database/grading.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace lm {

bool IsTeamGame(const GameRecord& g, int team) { return IsGame(g) && (team == g.visitor || team == g.home); }

bool BetOnGame(const BetRecord& bet, int week, int team) {
  return bet.betType != BetType::kDeleted && bet.week == week && (bet.team1 == team || bet.team2 == team);
}

bool GradeBet(BetRecord& bet, const GameRecord& game) {
  const int home = game.homePoints, visitor = game.visitorPoints;
  int margin = 0;  // tenths of a point
  if (bet.betType == BetType::kTeam) {
    margin = Team1IsHome(bet) ? 10 * home + bet.line - 10 * visitor : 10 * visitor + bet.line - 10 * home;
  } else if (IsTotalsBet(bet.betType)) {
    const int excess = 10 * (visitor + home) - bet.line;
    margin = bet.betType == BetType::kOver ? excess : -excess;  // an under bet wins below the line
  } else {
    return false;
  }
  bet.team1Score = game.homePoints;
  bet.team2Score = game.visitorPoints;
  if (bet.betType == BetType::kTeam && !Team1IsHome(bet)) {
    bet.team1Score = game.visitorPoints;
    bet.team2Score = game.homePoints;
  }
  bet.result = margin > 0 ? BetResult::kWon : margin == 0 ? BetResult::kPush : BetResult::kLost;
  return true;
}

bool PickOnGame(const PickRecord& pick, int week, int team) {
  return pick.pickSide != PickSide::kWithdrawn && pick.week == week &&
         (pick.pickedTeam == team || pick.otherTeam == team);
}

void GradePick(PickRecord& pick, const GameRecord& game) {
  pick.pickedScore = game.homePoints;
  pick.otherScore = game.visitorPoints;
  if (pick.pickSide == PickSide::kVisitor) {
    pick.pickedScore = game.visitorPoints;
    pick.otherScore = game.homePoints;
  }
}

namespace {

// Reads all whole records of the file at once; false when the read failed.
bool ReadAll(SeasonFile& f, int len, int count, std::vector<uint8_t>* bytes, std::string* error) {
  const std::string before = f.error();
  if (!f.WithinLimit()) {  // a huge file is damage, not an allocation of its size
    *error = f.error();
    return false;
  }
  *bytes = f.ReadRecords(len, 1, count);
  if (f.error() != before) {
    *error = f.error();
    return false;
  }
  return true;
}

}  // namespace

namespace {

// Grades the bets of bytes (the whole records of the file) on the game,
// each change written to bets and into bytes.
bool GradeBetBytes(SeasonFile& bets, std::vector<uint8_t>& bytes, const GameRecord& game, int week, int team,
                   int* graded, std::string* error, std::vector<int>* records) {
  const int count = static_cast<int>(bytes.size() / kBetRecordLength);
  for (int n = 1; n <= count; ++n) {
    uint8_t* at = bytes.data() + static_cast<size_t>(n - 1) * kBetRecordLength;
    BetRecord bet = DecodeBet(at);
    if (!BetOnGame(bet, week, team) || !GradeBet(bet, game)) continue;
    if (!bets.WriteBet(n, bet)) {
      *error = bets.error();
      return false;
    }
    const auto rec = EncodeBet(bet);
    std::copy(rec.begin(), rec.end(), at);
    if (records) records->push_back(n);
    ++*graded;
  }
  return true;
}

bool GradePickBytes(SeasonFile& picks, std::vector<uint8_t>& bytes, const GameRecord& game, int week, int team,
                    int* graded, std::string* error, std::vector<int>* records) {
  const int count = static_cast<int>(bytes.size() / kPickRecordLength);
  for (int n = 1; n <= count; ++n) {
    uint8_t* at = bytes.data() + static_cast<size_t>(n - 1) * kPickRecordLength;
    PickRecord pick = DecodePick(at);
    if (!PickOnGame(pick, week, team)) continue;
    GradePick(pick, game);
    if (!picks.WritePick(n, pick)) {
      *error = picks.error();
      return false;
    }
    const auto rec = EncodePick(pick);
    std::copy(rec.begin(), rec.end(), at);
    if (records) records->push_back(n);
    ++*graded;
  }
  return true;
}

}  // namespace

bool GradeBetsFile(SeasonFile& bets, const GameRecord& game, int week, int team, int* graded, std::string* error,
                   std::vector<int>* records) {
  *graded = 0;
  const int count = BetCount(bets);
  std::vector<uint8_t> bytes;
  if (count == 0) return true;
  if (!ReadAll(bets, kBetRecordLength, count, &bytes, error)) return false;
  return GradeBetBytes(bets, bytes, game, week, team, graded, error, records);
}

bool GradePicksFile(SeasonFile& picks, const GameRecord& game, int week, int team, int* graded, std::string* error,
                    std::vector<int>* records) {
  *graded = 0;
  const int count = PickCount(picks);
  std::vector<uint8_t> bytes;
  if (count == 0) return true;
  if (!ReadAll(picks, kPickRecordLength, count, &bytes, error)) return false;
  return GradePickBytes(picks, bytes, game, week, team, graded, error, records);
}

namespace {

// A file that nobody may write is kept as it is, even for a user (root) the
// system would let write it anyway.
bool MarkedReadOnly(const std::string& dir, const std::string& name, std::string* error) {
  const std::string path = dir.empty() ? name : dir + "/" + name;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0222) != 0) return false;
  *error = std::string("Cannot write ") + name + ": the file is read-only";
  return true;
}

// Opens the bets or the picks file for grading. A missing file holds
// nothing to grade (opened is then false, with no fault); the save makes it
// (empty) with the rest. A file marked read-only is opened for reading: it
// is a fault only when something in it is graded. One that cannot be opened
// at all is a fault.
bool OpenForGrading(SeasonFile& f, Transaction& tx, const std::string& dir, const std::string& name, bool* opened,
                    std::string* error) {
  *opened = false;
  // Opened for writing first: only a file that will not open so is looked
  // at to see whether it is marked read-only.
  std::string readOnly;
  if (f.Open(dir, name, true) || (MarkedReadOnly(dir, name, &readOnly) && f.Open(dir, name, false))) {
    *opened = true;
    return true;
  }
  struct stat st {};
  if (::stat(JoinPath(dir, name).c_str(), &st) != 0 && errno == ENOENT) {
    // Not there: no bets or picks, unless the save itself makes the file
    // (a week's import records its picks before grading them).
    if (tx.Writes(name)) {
      *opened = f.OpenMadeBy(tx, dir, name);
      if (!*opened) *error = f.error();
      return *opened;
    }
    tx.Create(name);
    return true;
  }
  // There but not to be opened (an I/O error, not a regular file): its bets
  // cannot be graded, so nothing of the save is.
  *error = f.error();
  return false;
}

}  // namespace

bool SaveTeamGameIn(Transaction& tx, const SeasonShape& shape, int team, int slot, const GameRecord& game,
                    SaveOutcome& out) {
  SaveFiles files;
  return SaveTeamGameIn(tx, shape, team, slot, game, out, files);
}

bool SaveTeamGameIn(Transaction& tx, const SeasonShape& shape, int team, int slot, const GameRecord& game,
                    SaveOutcome& out, SaveFiles& files) {
  const std::string& dir = tx.dir();
  const std::string scheduleName = shape.ScheduleFile();
  if (!shape.IsTeam(team) || slot < 0 || slot >= shape.slots) {
    out.error = "Cannot write " + scheduleName + ": no such game";
    return false;
  }
  SeasonFile& schedule = files.sharedSchedule != nullptr ? *files.sharedSchedule : files.schedule;
  if (!files.open && files.sharedSchedule == nullptr) {
    if (!schedule.Open(dir, scheduleName, true) || !schedule.Join(tx)) {
      if (!MarkedReadOnly(dir, scheduleName, &out.error)) out.error = schedule.error();
      schedule.Close();
      return false;
    }
  }
  const int recNo = shape.GameRecordNumber(team, slot);
  GameRecord stored = schedule.ReadGame(recNo);
  if (!schedule.error().empty()) {
    out.error = schedule.error();
    return false;
  }
  stored.visitorPoints = game.visitorPoints;
  stored.visitorRushYards = game.visitorRushYards;
  stored.visitorPassYards = game.visitorPassYards;
  stored.visitorTurnovers = game.visitorTurnovers;
  stored.homePoints = game.homePoints;
  stored.homeRushYards = game.homeRushYards;
  stored.homePassYards = game.homePassYards;
  stored.homeTurnovers = game.homeTurnovers;
  if (!schedule.WriteGame(recNo, stored)) {
    out.error = schedule.error();
    return false;
  }

  // Grades one file into the transaction; false with out.error on a fault.
  // The file is opened and read the first time only.
  const int week = stored.week;
  auto grade = [&](const std::string& name, SeasonFile& own, SeasonFile* shared, bool& opened, bool& read,
                   std::vector<uint8_t>& bytes, int recordLength, auto gradeBytes, int* graded,
                   std::vector<int>* records) {
    std::string error;
    bool ok = true;
    SeasonFile& file = shared != nullptr ? *shared : own;
    if (!files.open && shared != nullptr) {
      opened = shared->IsOpen();
    } else if (!files.open) {
      ok = OpenForGrading(file, tx, dir, name, &opened, &error);
      if (ok && opened && file.writable()) ok = file.Join(tx);
    }
    if (ok && opened && !read) {
      const int64_t count = file.Size() / recordLength;
      if (count > 0) ok = ReadAll(file, recordLength, static_cast<int>(count), &bytes, &error);
      read = ok;
    }
    *graded = 0;
    if (ok && opened) ok = gradeBytes(file, bytes, stored, week, team, graded, &error, records);
    if (!ok && !file.writable() && opened) MarkedReadOnly(dir, name, &error);
    if (!ok) out.error = error.empty() ? file.error() : error;
    return ok;
  };
  const bool graded =
      grade(shape.BetsFile(), files.bets, nullptr, files.betsOpened, files.betsRead, files.betBytes,
            kBetRecordLength, GradeBetBytes, &out.betsGraded, &out.betRecords) &&
      grade(shape.PicksFile(), files.picks, files.sharedPicks, files.picksOpened, files.picksRead, files.pickBytes,
            kPickRecordLength, GradePickBytes, &out.picksGraded, &out.pickRecords);
  files.open = true;
  if (!graded) {
    out.betsGraded = out.picksGraded = 0;
    out.betRecords.clear();
    out.pickRecords.clear();
    return false;
  }
  return true;
}

SaveOutcome SaveTeamGame(const std::string& dir, const SeasonShape& shape, int team, int slot, const GameRecord& game,
                         DiskFaults* faults) {
  SaveOutcome out;
  Transaction tx(dir, faults);
  if (!SaveTeamGameIn(tx, shape, team, slot, game, out)) return out;
  const CommitResult result = tx.Commit();
  if (result == CommitResult::kNotSaved) {
    out.error = tx.error();
    out.betsGraded = out.picksGraded = 0;
    out.betRecords.clear();
    out.pickRecords.clear();
    return out;
  }
  out.saved = out.graded = true;
  out.pending = result == CommitResult::kPending;
  if (out.pending) out.error = tx.error();
  return out;
}

}  // namespace lm
