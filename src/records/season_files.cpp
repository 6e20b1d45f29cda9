// The season files' records, record numbers and game functions.
#include "records/season_files.h"

#include <algorithm>

#include "common/little_endian.h"
#include "common/text.h"
#include "records/record_fields.h"

namespace lm {


// ---- Encoding ----

namespace {

// A record's bytes, field by field as its table lays them out.
template <size_t L, class R, size_t N>
std::array<uint8_t, L> EncodeFields(const R& r, const RecordField<R> (&table)[N]) {
  // The array starts as zeros, so a byte that no table entry covers is stored as 0.
  std::array<uint8_t, L> b{};
  for (const RecordField<R>& f : table) PutInt16(&b[static_cast<size_t>(f.offset)], f.get(r));
  return b;
}

// The inverse of EncodeFields, driven by the same kind of table. It takes a bare pointer and
// checks no length, so b must reach at least two bytes past the table's largest offset.
template <class R, size_t N>
R DecodeFields(const uint8_t* b, const RecordField<R> (&table)[N]) {
  R r;
  for (const RecordField<R>& f : table) f.set(r, GetInt16(b + f.offset));
  return r;
}

}  // namespace

std::array<uint8_t, kGameRecordLength> EncodeGame(const GameRecord& g) {
  return EncodeFields<kGameRecordLength>(g, kGameFields);
}
GameRecord DecodeGame(const uint8_t* b) { return DecodeFields(b, kGameFields); }
std::array<uint8_t, kBetRecordLength> EncodeBet(const BetRecord& r) {
  return EncodeFields<kBetRecordLength>(r, kBetFields);
}
BetRecord DecodeBet(const uint8_t* b) { return DecodeFields(b, kBetFields); }
std::array<uint8_t, kPickRecordLength> EncodePick(const PickRecord& p) {
  return EncodeFields<kPickRecordLength>(p, kPickFields);
}
PickRecord DecodePick(const uint8_t* b) { return DecodeFields(b, kPickFields); }

// ---- Record numbers ----

// ---- SeasonFile ----

SeasonFile::~SeasonFile() { Close(); }

// Declaring a destructor suppresses the implicit move operations, so both are defaulted
// explicitly.
SeasonFile::SeasonFile(SeasonFile&& other) noexcept = default;

SeasonFile& SeasonFile::operator=(SeasonFile&& other) noexcept = default;

// create counts only together with writable: a read-only open ignores it. name is passed a second
// time as the name used in messages.
bool SeasonFile::Open(const std::string& dir, const std::string& name, bool writable, bool create) {
  const FileAccess access = !writable ? FileAccess::kRead : create ? FileAccess::kCreate : FileAccess::kReadWrite;
  return file_.Open(JoinPath(dir, name), access, name);
}

void SeasonFile::Close() { file_.Close(); }

// Clamping a negative size to 0 keeps BetCount and PickCount, which divide this value, from going
// negative.
int64_t SeasonFile::Size() const { return std::max<int64_t>(file_.Size(), 0); }

std::vector<uint8_t> SeasonFile::ReadRecords(int len, int recNo, int count) { return file_.Read(len, recNo, count); }

std::vector<uint8_t> SeasonFile::ReadRecord(int len, int recNo) { return file_.Read(len, recNo, 1); }

bool SeasonFile::WriteRecord(int len, int recNo, const uint8_t* bytes) { return file_.Write(len, recNo, bytes); }

// GetInt16 gets no length, so this relies on a read past the end still giving two bytes. Such a
// record reads as 0.
int16_t SeasonFile::ReadInt(int recNo) { return GetInt16(ReadRecord(2, recNo).data()); }

bool SeasonFile::WriteInt(int recNo, int16_t value) {
  uint8_t b[2];
  PutInt16(b, value);
  return WriteRecord(2, recNo, b);
}

// The result keeps its full len characters, padding included. A record past the end of the file
// therefore reads as len blanks.
std::string SeasonFile::ReadText(int len, int recNo) {
  std::vector<uint8_t> b = ReadRecord(len, recNo);
  std::string s(b.begin(), b.end());
  for (char& c : s)
    if (c == '\0') c = ' ';
  return s;
}

bool SeasonFile::WriteText(int len, int recNo, const std::string& text) {
  // Cast to size_t, a negative len would become a huge number and the resize below would throw, so
  // no text is built for such a length.
  if (len <= 0) return WriteRecord(len, recNo, nullptr);
  // Longer text is cut and shorter text is padded, so exactly len bytes are written: with len 4,
  // "ABCDE" becomes "ABCD" and "AB" gets two blanks.
  std::string s = text.substr(0, static_cast<size_t>(len));
  s.resize(static_cast<size_t>(len), ' ');
  return WriteRecord(len, recNo, reinterpret_cast<const uint8_t*>(s.data()));
}

GameRecord SeasonFile::ReadGame(int recNo) { return DecodeGame(ReadRecord(kGameRecordLength, recNo).data()); }
bool SeasonFile::WriteGame(int recNo, const GameRecord& g) {
  // The temporary array from EncodeGame lives until the full expression ends, so the pointer stays
  // valid throughout WriteRecord.
  return WriteRecord(kGameRecordLength, recNo, EncodeGame(g).data());
}
BetRecord SeasonFile::ReadBet(int recNo) { return DecodeBet(ReadRecord(kBetRecordLength, recNo).data()); }
bool SeasonFile::WriteBet(int recNo, const BetRecord& b) {
  return WriteRecord(kBetRecordLength, recNo, EncodeBet(b).data());
}
// Records count from 1, so the next free one is the count plus 1: 44 bytes hold 2 bets and the new
// one is record 3. After an incomplete last record (50 bytes, say) it is still record 3, which
// starts at byte 44 and overwrites the leftover bytes.
bool SeasonFile::AppendBet(const BetRecord& b) { return WriteBet(BetCount(*this) + 1, b); }
PickRecord SeasonFile::ReadPick(int recNo) { return DecodePick(ReadRecord(kPickRecordLength, recNo).data()); }
bool SeasonFile::WritePick(int recNo, const PickRecord& p) {
  return WriteRecord(kPickRecordLength, recNo, EncodePick(p).data());
}
bool SeasonFile::AppendPick(const PickRecord& p) { return WritePick(PickCount(*this) + 1, p); }

// ---- Whole-file helpers ----

TeamBlock ReadTeamSlots(SeasonFile& f, const SeasonShape& shape, int team, bool lastSeason) {
  TeamBlock slots{};
  if (!shape.IsTeam(team)) return slots;
  const int n = lastSeason ? shape.lastSlots : shape.slots;
  // The block is fetched in one read, which relies on a team's slots having consecutive record
  // numbers from slot 0 on.
  const int first = lastSeason ? shape.LastSeasonRecordNumber(team, 0) : shape.GameRecordNumber(team, 0);
  const std::vector<uint8_t> b = f.ReadRecords(kGameRecordLength, first, n);
  // A record that is no game of this season (a damaged one naming team 31
  // of 30, say) reads as an empty slot, so that no reader takes it for one.
  for (size_t s = 0; s < static_cast<size_t>(n); ++s) {
    // A rejected record leaves its own slot empty and the later ones do not move up, so a slot's
    // index still leads to its record number.
    const GameRecord g = DecodeGame(b.data() + s * kGameRecordLength);
    if (IsGame(shape, g)) slots[s] = g;
  }
  return slots;
}

// Integer division drops an incomplete last record: 65 bytes are 2 bets of 22 bytes, with 21 left
// over.
int BetCount(const SeasonFile& bets) { return static_cast<int>(bets.Size() / kBetRecordLength); }
int PickCount(const SeasonFile& picks) { return static_cast<int>(picks.Size() / kPickRecordLength); }

ByTeam<std::string> DecodeTeamCodes(const SeasonShape& shape, const std::vector<uint8_t>& teamsFile) {
  ByTeam<std::string> codes;
  const auto at = static_cast<size_t>(shape.TeamsFileBytesWithoutCodes());
  // The codes are taken whole or not at all: 30 teams need 120 bytes from at on, and with 119
  // every code stays "".
  if (teamsFile.size() < at + 4 * static_cast<size_t>(shape.teams)) return codes;
  for (int t = 1; t <= shape.teams; ++t) {
    // Team 3's code starts at at + 8. The view is given its length of 4 because a stored code has
    // no terminating NUL.
    const auto* first = teamsFile.data() + at + 4 * static_cast<size_t>(t - 1);
    codes[t] = TrimmedStored(std::string_view(reinterpret_cast<const char*>(first), 4));
  }
  return codes;
}

ByTeam<std::string> ReadTeamCodes(SeasonFile& teams, const SeasonShape& shape) {
  const int end = shape.TeamsFileBytesWithoutCodes() + 4 * shape.teams;
  // The size is tested before reading because a read past the end is filled with zeros:
  // DecodeTeamCodes would get a buffer of full length and could not tell that the codes are
  // absent.
  if (teams.Size() < end) return {};
  // With a record length of 1, record numbers are byte positions, so this reads the first end
  // bytes.
  return DecodeTeamCodes(shape, teams.ReadRecords(1, 1, end));
}

// ---- Game functions ----

bool IsGame(const GameRecord& g) {
  // These bounds are looser than a given season's: team 31 passes here, but the overload with a
  // shape rejects it in a season of 30 teams.
  return g.week >= 1 && g.week <= kMaxWeeks && ValidTeam(g.visitor) != 0 && ValidTeam(g.home) != 0 &&
         g.visitor != g.home;
}

bool IsGame(const SeasonShape& shape, const GameRecord& g) {
  return shape.IsWeek(g.week) && shape.IsTeam(g.visitor) && shape.IsTeam(g.home) && g.visitor != g.home;
}

int FindGameSlot(const TeamBlock& slots, int week) {
  for (size_t s = 0; s < slots.size(); ++s)
    if (slots[s].week == week && IsGame(slots[s])) return static_cast<int>(s);
  return -1;
}

std::vector<BetRecord> ReadAllBets(SeasonFile& bets) {
  std::vector<BetRecord> out;
  if (!bets.WithinLimit()) return out;  // damaged: error() says so
  const int n = bets.IsOpen() ? BetCount(bets) : 0;
  if (n == 0) return out;
  out.reserve(static_cast<size_t>(n));
  // One read fetches all n records, and bet i (from 0) then starts at byte i * 22 of the buffer.
  const std::vector<uint8_t> bytes = bets.ReadRecords(kBetRecordLength, 1, n);
  for (int i = 0; i < n; ++i) out.push_back(DecodeBet(bytes.data() + static_cast<size_t>(i) * kBetRecordLength));
  return out;
}

std::vector<PickRecord> ReadAllPicks(SeasonFile& picks) {
  std::vector<PickRecord> out;
  if (!picks.WithinLimit()) return out;  // damaged: error() says so
  const int n = picks.IsOpen() ? PickCount(picks) : 0;
  if (n == 0) return out;
  out.reserve(static_cast<size_t>(n));
  const std::vector<uint8_t> bytes = picks.ReadRecords(kPickRecordLength, 1, n);
  for (int i = 0; i < n; ++i) out.push_back(DecodePick(bytes.data() + static_cast<size_t>(i) * kPickRecordLength));
  return out;
}

int FindGameSlot(SeasonFile& schedule, const SeasonShape& shape, int team, int week) {
  if (!shape.IsTeam(team)) return -1;
  // Each call reads the team's whole block from the file. To look up several weeks, read the block
  // once and use the overload that takes it.
  const TeamBlock slots = ReadTeamSlots(schedule, shape, team);
  for (size_t s = 0; s < slots.size(); ++s)
    if (slots[s].week == week && IsGame(shape, slots[s])) return static_cast<int>(s);
  return -1;
}

// The int16_t values are added as int, so the sum cannot wrap. A 0-0 game with 95 visitor rushing
// yards counts as having results.
bool HasResults(const GameRecord& g) { return IsGame(g) && g.homePoints + g.visitorPoints + g.visitorRushYards != 0; }

// With visitor 5 and home 12, team 5 gives 12. The team must be one of the two: team 3 would give
// 14, a valid number that is not in the game.
int OpponentOf(const GameRecord& g, int team) { return ValidTeam(g.visitor + g.home - team); }

TeamGameView TeamView(const GameRecord& g, int team) {
  TeamGameView v;
  if (team == g.home) {
    v.ownPoints = g.homePoints;
    v.ownRush = g.homeRushYards;
    v.ownPass = g.homePassYards;
    v.ownTurnovers = g.homeTurnovers;
    v.oppPoints = g.visitorPoints;
    v.oppRush = g.visitorRushYards;
    v.oppPass = g.visitorPassYards;
    v.oppTurnovers = g.visitorTurnovers;
    // Tenths become points: a homeSpread of -35 is -3.5 for the home team and +3.5 for the
    // visitor.
    v.spread = static_cast<float>(g.homeSpread) / 10.0f;
    v.opponentIsHome = false;
  } else {
    v.ownPoints = g.visitorPoints;
    v.ownRush = g.visitorRushYards;
    v.ownPass = g.visitorPassYards;
    v.ownTurnovers = g.visitorTurnovers;
    v.oppPoints = g.homePoints;
    v.oppRush = g.homeRushYards;
    v.oppPass = g.homePassYards;
    v.oppTurnovers = g.homeTurnovers;
    // Negated as an integer so that a pick'em is +0, never -0.
    v.spread = static_cast<float>(-g.homeSpread) / 10.0f;
    v.opponentIsHome = true;
  }
  return v;
}

// Exact float comparison works here because a stored 1000 or -1000 divided by 10 is exactly 100 or
// -100.
bool NoLine(float spreadPoints) { return spreadPoints == 100.0f || spreadPoints == -100.0f; }

// Above 0 the team beat the spread, and 0 is a push: 20 points with +3.5 against 24 give -0.5.
// NoLine is not consulted, so a missing line would count as 100 points unless the caller tests for
// it first.
float AgainstSpreadMargin(const TeamGameView& view) {
  return static_cast<float>(view.ownPoints) + view.spread - static_cast<float>(view.oppPoints);
}

}  // namespace lm
