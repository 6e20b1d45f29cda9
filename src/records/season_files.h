// The season files: fixed-length records of 16-bit little-endian integers
// and blank-padded text, no header. A file can be read with different record
// lengths; record n (from 1) of length L is bytes (n-1)*L .. n*L-1.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/record_file.h"
#include "platform/transaction.h"
#include "records/by_team.h"
#include "records/season_shape.h"

namespace lm {

constexpr int kGameRecordLength = 24;
constexpr int kBetRecordLength = 22;
constexpr int kPickRecordLength = 20;
constexpr int16_t kNoLineSpread = 1000;

// One team's copy of one game.
struct GameRecord {
  int16_t week = 0;
  int16_t visitor = 0;
  int16_t visitorPoints = 0;
  int16_t visitorRushYards = 0;
  int16_t visitorPassYards = 0;
  int16_t visitorTurnovers = 0;
  int16_t home = 0;
  int16_t homePoints = 0;
  int16_t homeRushYards = 0;
  int16_t homePassYards = 0;
  int16_t homeTurnovers = 0;
  int16_t homeSpread = 0;  // tenths of a point, home side; +-1000 no line
  bool operator==(const GameRecord&) const = default;
};

// The flags of a bet, each enumerator its stored code. A damaged file's
// other codes are held as they are (the check reports them).
enum class BetType : int16_t { kDeleted = 0, kTeam = -1, kUnder = 1, kOver = 2 };
enum class BetResult : int16_t { kNotGraded = 0, kWon = -1, kLost = 1, kPush = 2 };
// Where team1 plays: a team bet's team1 at home or visiting; a totals bet
// stores its own code (its team1 is the home team).
enum class Team1Home : int16_t { kVisitor = 0, kHome = -1, kTotals = 1 };

struct BetRecord {
  int16_t week = 0;
  BetType betType = BetType::kDeleted;
  BetResult result = BetResult::kNotGraded;
  int16_t team1 = 0;
  int16_t team1Score = 0;
  int16_t team2 = 0;
  int16_t team2Score = 0;
  Team1Home team1Home = Team1Home::kVisitor;
  int16_t line = 0;
  int16_t amount = 0;
  int16_t vig = 0;
  bool operator==(const BetRecord&) const = default;
};

// The flags of a pick, each enumerator its stored code (other codes are
// held as they are, as a bet's are).
enum class PickSide : int16_t { kHome = -1, kVisitor = 0, kWithdrawn = 1 };
// Whether the rating used last season's games.
enum class LastYearStats : int16_t { kOff = 0, kOn = -1 };

struct PickRecord {
  int16_t week = 0;
  PickSide pickSide = PickSide::kVisitor;
  int16_t pickedTeam = 0;
  int16_t otherTeam = 0;
  int16_t line = 0;
  int16_t reserved = 0;
  LastYearStats lastYearStats = LastYearStats::kOff;
  int16_t gamesUsed = 0;
  int16_t pickedScore = 0;
  int16_t otherScore = 0;
  bool operator==(const PickRecord&) const = default;
};

// A bet on the under or the over of a game's totals line.
inline bool IsTotalsBet(BetType type) { return type == BetType::kUnder || type == BetType::kOver; }
// A bet whose result is one of the grades (won, lost or push).
inline bool IsGraded(BetResult result) {
  return result == BetResult::kWon || result == BetResult::kLost || result == BetResult::kPush;
}
// team1 is the home team: any code but the visitor's (a totals bet's too).
inline bool Team1IsHome(const BetRecord& b) { return b.team1Home != Team1Home::kVisitor; }

// 24 characters naming a playoff slot.
struct PlayoffCaption {
  std::string text;  // exactly 24 bytes as stored
};

// ---- Encoding ----
std::array<uint8_t, kGameRecordLength> EncodeGame(const GameRecord& g);
GameRecord DecodeGame(const uint8_t* bytes);
std::array<uint8_t, kBetRecordLength> EncodeBet(const BetRecord& b);
BetRecord DecodeBet(const uint8_t* bytes);
std::array<uint8_t, kPickRecordLength> EncodePick(const PickRecord& p);
PickRecord DecodePick(const uint8_t* bytes);

// ---- Record numbers ----
// Every record number of the season files is a method of the season's
// shape (records/season_shape.h): GameRecordNumber, PlayoffGameRecord, ...

// ---- A season file opened for record access ----
// A RecordFile named by its file name in messages. Reading past the end
// gives zero bytes (text readers show them as blanks). A failed write sets
// error() and returns false; callers show it. Only regular files open.
class SeasonFile {
 public:
  SeasonFile() = default;
  ~SeasonFile();
  SeasonFile(const SeasonFile&) = delete;
  SeasonFile& operator=(const SeasonFile&) = delete;
  SeasonFile(SeasonFile&& other) noexcept;
  SeasonFile& operator=(SeasonFile&& other) noexcept;

  // Opens dir/name. create: make an empty file when missing. writable:
  // open for reading and writing (else read only, which works on a
  // read-only file).
  bool Open(const std::string& dir, const std::string& name, bool writable, bool create = false);
  void Close();
  bool IsOpen() const { return file_.IsOpen(); }
  bool writable() const { return file_.writable(); }
  int64_t Size() const;  // 0 when not open
  const std::string& error() const { return file_.error(); }
  void ClearError() { file_.ClearError(); }
  const std::string& path() const { return file_.path(); }
  bool WithinLimit() { return file_.WithinLimit(); }  // see RecordFile::WithinLimit
  // Joins the file to a transaction of its directory: see
  // platform/transaction.h. Writes then wait for the transaction's commit.
  bool Join(Transaction& tx) { return file_.Join(tx); }
  // Opens dir/name, which is not there yet, as the transaction tx will make
  // it: see RecordFile::OpenMadeBy.
  bool OpenMadeBy(Transaction& tx, const std::string& dir, const std::string& name) {
    return file_.OpenMadeBy(tx, JoinPath(dir, name), name);
  }
  bool madeByTransaction() const { return file_.madeByTransaction(); }
  Transaction* transaction() const { return file_.transaction(); }
  void Leave() { file_.Leave(); }

  // Raw access to record recNo of length len.
  std::vector<uint8_t> ReadRecord(int len, int recNo);
  bool WriteRecord(int len, int recNo, const uint8_t* bytes);
  // Reads count consecutive records of length len starting at recNo in one read.
  std::vector<uint8_t> ReadRecords(int len, int recNo, int count);

  int16_t ReadInt(int recNo);                                   // length 2
  bool WriteInt(int recNo, int16_t value);                      // length 2
  std::string ReadText(int len, int recNo);                     // NUL bytes become blanks
  bool WriteText(int len, int recNo, const std::string& text);  // blank-padded

  GameRecord ReadGame(int recNo);
  bool WriteGame(int recNo, const GameRecord& g);
  BetRecord ReadBet(int recNo);
  bool WriteBet(int recNo, const BetRecord& b);
  bool AppendBet(const BetRecord& b);
  PickRecord ReadPick(int recNo);
  bool WritePick(int recNo, const PickRecord& p);
  bool AppendPick(const PickRecord& p);

 private:
  RecordFile file_;
};

// ---- Whole-file helpers ----
// A team's slots of the schedule (or of last season's file when lastSeason),
// read at once; the slots past the shape's, and any record that is no game
// of the season (IsGame), are empty.
using TeamBlock = std::array<GameRecord, kMaxSlots>;
using TeamSlots = ByTeam<TeamBlock>;  // every team's block, index 1..teams
TeamBlock ReadTeamSlots(SeasonFile& f, const SeasonShape& shape, int team, bool lastSeason = false);
int BetCount(const SeasonFile& bets);
int PickCount(const SeasonFile& picks);
// Every record of BETS96P.DAT / PICKS96P.DAT in file order, read in one pass
// (none when the file is not open).
std::vector<BetRecord> ReadAllBets(SeasonFile& bets);
std::vector<PickRecord> ReadAllPicks(SeasonFile& picks);

// The codes a teams file keeps after its names (4 bytes a team, blank-
// padded), index 1..teams, "" elsewhere; every one "" for a file without
// them (a classic teams file). teamsFile: the file's bytes from its start.
ByTeam<std::string> DecodeTeamCodes(const SeasonShape& shape, const std::vector<uint8_t>& teamsFile);
// The same read from the open teams file.
ByTeam<std::string> ReadTeamCodes(SeasonFile& teams, const SeasonShape& shape);

// ---- Game functions ----
// A record is a game only when its week is one of the season's and its team
// numbers are two different teams of the season: anything else (a zeroed or
// damaged record, an empty playoff slot) is no game wherever it is read.
// Without a shape the largest season's bounds are used.
bool IsGame(const SeasonShape& shape, const GameRecord& g);
bool IsGame(const GameRecord& g);
// The slot (from 0) of the team's game of the week, or -1 for its bye (and
// for a team number outside the season). Records that are no game are passed over.
int FindGameSlot(SeasonFile& schedule, const SeasonShape& shape, int team, int week);
int FindGameSlot(const TeamBlock& slots, int week);
// Results were entered: some of the visitor's points, the home points and
// the visitor's rushing yards is not 0. Never true of a record that is no game.
bool HasResults(const GameRecord& g);
// visitor + home - team, or 0 (no team) when that is not a team number 1..32.
int OpponentOf(const GameRecord& g, int team);

struct TeamGameView {
  int ownPoints = 0, ownRush = 0, ownPass = 0, ownTurnovers = 0;
  int oppPoints = 0, oppRush = 0, oppPass = 0, oppTurnovers = 0;
  float spread = 0;  // the team's spread in points
  bool opponentIsHome = false;
};
// The game from the side of team, which is its home team or else its visitor.
TeamGameView TeamView(const GameRecord& g, int team);
bool NoLine(float spreadPoints);
float AgainstSpreadMargin(const TeamGameView& view);

// A team number usable as a table index: 1..32 (or a team of the shape), else 0 (no team).
inline int ValidTeam(int team) { return team >= 1 && team <= kMaxTeams ? team : 0; }
inline int ValidTeam(const SeasonShape& shape, int team) { return shape.IsTeam(team) ? team : 0; }

}  // namespace lm
