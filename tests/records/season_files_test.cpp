// The season records: byte layouts, record numbers, file access and the game
// functions.
#include "support/classic_season.h"
#include "records/season_files.h"
#include "records/record_fields.h"
#include "support/records.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include "support/file_size_limit.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "support/screen_assert.h"

namespace lm {
namespace {

using test::Game;
using test::Scored;

using test::TempDir;

// A field of a record kind as this test lays it out, apart from the codec's table.
template <class R>
struct LaidField {
  // Plain function pointers let fields of different types, such as an enum bet type and an integer
  // team number, sit in one table and be compared as 16-bit codes.
  int16_t (*get)(const R&);
  void (*set)(R&, int16_t);
  // Position of the field's low byte in the encoded record, written by hand so that the expected
  // layout does not come from the codec being tested.
  int offset;
};
template <auto M>
LaidField<typename MemberOf<decltype(M)>::Record> LaidAt(int offset) {
  // The member is a template argument, so a table row needs just the field and its offset; the
  // record type is deduced from the member pointer.
  return {&StoredCode<M>, &SetStoredCode<M>, offset};
}

// Reads two bytes as a little-endian signed number without help from the codec. The bytes DD FF
// join to 0xFFDD, which the outer cast turns into -35.
int16_t At(const uint8_t* b, int offset) {
  return static_cast<int16_t>(static_cast<uint16_t>(b[offset] | (b[offset + 1] << 8)));
}

// Each field gets a distinct value whose two bytes differ, so a field in the
// wrong place or with its bytes swapped shows up.
TEST(RecordLayout, GameFieldsAtTheirOffsets) {
  GameRecord g;
  using Field = LaidField<GameRecord>;
  // Twelve fields of two bytes at offsets 0 to 22 fill the 24 bytes of a game record without a
  // gap.
  const Field fields[] = {
      LaidAt<&GameRecord::week>(0),
      LaidAt<&GameRecord::visitor>(2),
      LaidAt<&GameRecord::visitorPoints>(4),
      LaidAt<&GameRecord::visitorRushYards>(6),
      LaidAt<&GameRecord::visitorPassYards>(8),
      LaidAt<&GameRecord::visitorTurnovers>(10),
      LaidAt<&GameRecord::home>(12),
      LaidAt<&GameRecord::homePoints>(14),
      LaidAt<&GameRecord::homeRushYards>(16),
      LaidAt<&GameRecord::homePassYards>(18),
      LaidAt<&GameRecord::homeTurnovers>(20),
      LaidAt<&GameRecord::homeSpread>(22),
  };
  // Adding 0x0101 raises both bytes by one, so the fields get 0x0102, 0x0203, 0x0304 and so on,
  // and no two of them agree in either byte.
  int16_t v = 0x0102;
  // The comma keeps both steps in the one statement of the loop: the field is set first, then the
  // value moves on for the next row.
  for (const Field& f : fields) f.set(g, v), v = static_cast<int16_t>(v + 0x0101);
  g.homeSpread = -35;  // negative values: two's complement, low byte first
  const auto b = EncodeGame(g);
  // The expected value is fetched back from the record, not recomputed from the running number,
  // because homeSpread was replaced after the loop.
  for (const Field& f : fields) EXPECT_EQ(At(b.data(), f.offset), f.get(g)) << "offset " << f.offset;
  // -35 is 0xFFDD in 16 bits, so DD stands first and FF second. These literal bytes pin the byte
  // order independently of At.
  EXPECT_EQ(b[22], 0xDD);
  EXPECT_EQ(b[23], 0xFF);
  EXPECT_EQ(b[0], 0x02);
  EXPECT_EQ(b[1], 0x01);
  // Comparing whole records after decoding catches a field that is written correctly but not read
  // back.
  EXPECT_EQ(DecodeGame(b.data()), g);
}

TEST(RecordLayout, BetFieldsAtTheirOffsets) {
  BetRecord r;
  using Field = LaidField<BetRecord>;
  // Eleven two-byte fields, so a bet takes 22 bytes, two fewer than a game.
  const Field fields[] = {
      LaidAt<&BetRecord::week>(0),       LaidAt<&BetRecord::betType>(2), LaidAt<&BetRecord::result>(4),      LaidAt<&BetRecord::team1>(6),
      LaidAt<&BetRecord::team1Score>(8), LaidAt<&BetRecord::team2>(10),  LaidAt<&BetRecord::team2Score>(12), LaidAt<&BetRecord::team1Home>(14),
      LaidAt<&BetRecord::line>(16),      LaidAt<&BetRecord::amount>(18), LaidAt<&BetRecord::vig>(20),
  };
  // Starting below zero and adding 257 crosses the sign: -300, -43, 214, 471 and so on up to 2270.
  // Both bytes still change at each step, from 0xFED4 to 0xFFD5 to 0x00D6.
  int16_t v = -300;
  for (const Field& f : fields) f.set(r, v), v = static_cast<int16_t>(v + 257);
  const auto b = EncodeBet(r);
  for (const Field& f : fields) EXPECT_EQ(At(b.data(), f.offset), f.get(r)) << "offset " << f.offset;
  EXPECT_EQ(DecodeBet(b.data()), r);
}

TEST(RecordLayout, PickFieldsAtTheirOffsets) {
  PickRecord p;
  using Field = LaidField<PickRecord>;
  // Ten two-byte fields make a pick 20 bytes long. The reserved field is laid out and checked like
  // the others, so its bytes must survive a round trip too.
  const Field fields[] = {
      LaidAt<&PickRecord::week>(0),           LaidAt<&PickRecord::pickSide>(2),   LaidAt<&PickRecord::pickedTeam>(4),
      LaidAt<&PickRecord::otherTeam>(6),      LaidAt<&PickRecord::line>(8),       LaidAt<&PickRecord::reserved>(10),
      LaidAt<&PickRecord::lastYearStats>(12), LaidAt<&PickRecord::gamesUsed>(14), LaidAt<&PickRecord::pickedScore>(16),
      LaidAt<&PickRecord::otherScore>(18),
  };
  // The values fall by 0x0F03 from near the top of the 16-bit range. The ninth is 0x06E9 (1769)
  // and the tenth is -2074, so otherScore covers a negative number.
  int16_t v = 0x7F01;
  for (const Field& f : fields) f.set(p, v), v = static_cast<int16_t>(v - 0x0F03);
  const auto b = EncodePick(p);
  for (const Field& f : fields) EXPECT_EQ(At(b.data(), f.offset), f.get(p)) << "offset " << f.offset;
  EXPECT_EQ(DecodePick(b.data()), p);
}

TEST(RecordNumbers, TeamSlotsAndHeaderAreas) {
  // Record numbers start at 1 and a team has 16 slots, so the number is 13 + (team - 1) * 16 +
  // slot. Team 30 with slot 15 gives 13 + 464 + 15 = 492.
  EXPECT_EQ(GameRecordNumber(1, 0), 13);
  EXPECT_EQ(GameRecordNumber(1, 15), 28);
  EXPECT_EQ(GameRecordNumber(2, 0), 29);
  EXPECT_EQ(GameRecordNumber(30, 0), 477);
  EXPECT_EQ(GameRecordNumber(30, 15), 492);
  // The same blocks of 16 start at record 7 in last season's file, six records earlier than in the
  // schedule.
  EXPECT_EQ(LastSeasonRecordNumber(1, 0), 7);
  EXPECT_EQ(LastSeasonRecordNumber(30, 15), 486);
  // Week dates: SCHED96P.DAT bytes 60..185, STATS95P.DAT bytes 0..101.
  EXPECT_EQ((ScheduleWeekDateRecord(1) - 1) * 6, 60);
  // A record's number times its length is the byte just after it, so subtracting 1 gives its last
  // byte: date record 31 ends at 31 * 6 - 1 = 185.
  EXPECT_EQ(ScheduleWeekDateRecord(21) * 6 - 1, 185);
  EXPECT_EQ((LastSeasonWeekDateRecord(1) - 1) * 6, 0);
  EXPECT_EQ(LastSeasonWeekDateRecord(17) * 6 - 1, 101);
  // WeekDateRecord chooses between the two numberings above; its second argument set to true
  // selects last season's file, whose dates start at byte 0.
  EXPECT_EQ((WeekDateRecord(1) - 1) * 6, 60);
  EXPECT_EQ(WeekDateRecord(21) * 6 - 1, 185);
  EXPECT_EQ((WeekDateRecord(1, true) - 1) * 6, 0);
  EXPECT_EQ(WeekDateRecord(17, true) * 6 - 1, 101);
  // Last season's games start right after its unused bytes 102..143.
  EXPECT_EQ((LastSeasonRecordNumber(1, 0) - 1) * 24, 144);
  // Home field entries are two bytes long and numbered by team, so team 30 ends at byte 59,
  // directly before the first week date at byte 60.
  EXPECT_EQ(HomeFieldRecord(30), 30);
  EXPECT_EQ(DivisionRecord(7), 7);
  // Team names are 13-byte records that follow six others, so team 1 is record 7 at byte 78 and
  // team 30 is record 36, ending at byte 467.
  EXPECT_EQ((TeamNameRecord(1) - 1) * 13, 78);
  EXPECT_EQ(TeamNameRecord(30) * 13 - 1, 467);
}

TEST(RecordNumbers, PlayoffTables) {
  struct Row {
    int week, games, firstCaption, firstGame;
  };
  // The 11 captions take records 494 to 504 and the 11 games 505 to 515, so a game lies 11 records
  // after its caption. Record 493, after the last regular game, stays unused by both.
  const Row rows[] = {{18, 4, 494, 505}, {19, 4, 498, 509}, {20, 2, 502, 513}, {21, 1, 504, 515}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.week);
    EXPECT_EQ(PlayoffGames(r.week), r.games);
    // Playoff games are counted from 1 within their week, unlike team slots, which are counted
    // from 0.
    for (int g = 1; g <= r.games; ++g) {
      EXPECT_EQ(PlayoffCaptionRecord(r.week, g), r.firstCaption + g - 1);
      EXPECT_EQ(PlayoffGameRecord(r.week, g), r.firstGame + g - 1);
    }
  }
  // The weeks just before and just after the playoffs have no playoff games, which is reported as
  // 0.
  EXPECT_EQ(PlayoffGames(17), 0);
  EXPECT_EQ(PlayoffGames(22), 0);
}

TEST(SeasonFile, WritesReadBackAtTheirByteOffsets) {
  TempDir dir;
  dir.Write("SCHED96P.DAT", "");
  SeasonFile f;
  // The third argument asks for write access. Creation is a separate fourth argument, left out
  // here, so the empty file has to exist beforehand.
  ASSERT_TRUE(f.Open(dir.path(), kScheduleFile, true)) << f.error();
  GameRecord g = Game(3, 12, 30);
  g.homeSpread = -35;
  // Writing the last regular game into an empty file stretches it to 492 * 24 bytes. The two
  // smaller writes that follow land inside that range and must not change the size.
  ASSERT_TRUE(f.WriteGame(GameRecordNumber(30, 15), g)) << f.error();
  ASSERT_TRUE(f.WriteInt(HomeFieldRecord(2), 7));
  ASSERT_TRUE(f.WriteText(6, ScheduleWeekDateRecord(1), "960901"));
  EXPECT_EQ(f.Size(), 492 * 24);
  const std::string bytes = dir.Read("SCHED96P.DAT");
  // Team 2's home field entry is at bytes 2 and 3, low byte first. The explicit length keeps the
  // zero byte in the expected string.
  EXPECT_EQ(bytes.substr(2, 2), std::string("\x07\x00", 2));
  EXPECT_EQ(bytes.substr(60, 6), "960901");
  // Record 492 starts at byte 491 * 24 and opens with week 3 and visitor 12.
  EXPECT_EQ(bytes.substr(491 * 24, 4), std::string("\x03\x00\x0c\x00", 4));
  // The literal record numbers check that the helpers used for writing led to the intended places.
  EXPECT_EQ(f.ReadGame(492), g);
  EXPECT_EQ(f.ReadInt(2), 7);
  EXPECT_EQ(f.ReadText(6, 11), "960901");
}

TEST(SeasonFile, TextIsBlankPaddedAndCut) {
  TempDir dir;
  dir.Write("TEAMS96P.DAT", "");
  SeasonFile f;
  ASSERT_TRUE(f.Open(dir.path(), kTeamsFile, true));
  ASSERT_TRUE(f.WriteText(13, TeamNameRecord(1), "Arizona"));
  // This name is written after its neighbour: if it were not cut at 13 characters it would run
  // past its own record, and if it were misplaced it could damage record 7.
  ASSERT_TRUE(f.WriteText(13, TeamNameRecord(2), "A name longer than thirteen"));
  EXPECT_EQ(f.ReadText(13, 7), "Arizona      ");
  EXPECT_EQ(f.ReadText(13, 8), "A name longer");
  EXPECT_EQ(dir.Read("TEAMS96P.DAT").substr(78, 13), "Arizona      ");
}

TEST(SeasonFile, PastTheEndReadsAsZerosAndBlanks) {
  TempDir dir;
  dir.Write("SCHED96P.DAT", std::string(30, '\x05'));  // a file cut short inside record 2
  SeasonFile f;
  ASSERT_TRUE(f.Open(dir.path(), kScheduleFile, false));
  // Record 2 covers bytes 24 to 47 but the file ends after byte 29, so six real bytes are followed
  // by 18 zeros. The result keeps the full record length.
  const std::vector<uint8_t> r2 = f.ReadRecord(24, 2);
  ASSERT_EQ(r2.size(), 24u);
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(r2[i], 5) << i;
  for (size_t i = 6; i < 24; ++i) EXPECT_EQ(r2[i], 0) << i;
  EXPECT_EQ(f.ReadGame(GameRecordNumber(30, 15)), GameRecord{});
  EXPECT_EQ(f.ReadText(6, ScheduleWeekDateRecord(21)), "      ");
  // Integer record 400 would start at byte 798, far past the end, and reads as 0.
  EXPECT_EQ(f.ReadInt(400), 0);
  EXPECT_EQ(ReadTeamSlots(f, kClassicShape, 30), (TeamBlock{}));
  // Slots past the end read as week 0, so a search for week 3 finds no match and gives -1.
  EXPECT_EQ(FindGameSlot(f, kClassicShape, 1, 3), -1);
}

TEST(SeasonFile, CountsIgnoreAPartialRecordAndAppendsGoAfterDeletedOnes) {
  TempDir dir;
  SeasonFile bets, picks;
  // Write access alone does not create a file; the fourth argument in the next opens does.
  ASSERT_FALSE(bets.Open(dir.path(), kBetsFile, true)) << "must not appear without create";
  EXPECT_NE(bets.error().find("BETS96P.DAT"), std::string::npos);
  ASSERT_TRUE(bets.Open(dir.path(), kBetsFile, true, true)) << bets.error();
  ASSERT_TRUE(picks.Open(dir.path(), kPicksFile, true, true)) << picks.error();
  EXPECT_EQ(BetCount(bets), 0);
  EXPECT_EQ(PickCount(picks), 0);
  BetRecord b;
  b.week = 1;
  b.betType = BetType::kTeam;
  ASSERT_TRUE(bets.AppendBet(b));
  b.betType = BetType::kDeleted;  // a deleted bet keeps its place
  // Record 1 is overwritten in place, which leaves the count at 1. The next append therefore
  // becomes record 2 and does not reuse the deleted bet's place.
  ASSERT_TRUE(bets.WriteBet(1, b));
  b.week = 2;
  b.betType = BetType::kOver;
  ASSERT_TRUE(bets.AppendBet(b));
  EXPECT_EQ(BetCount(bets), 2);
  EXPECT_EQ(bets.ReadBet(1).betType, BetType::kDeleted);
  EXPECT_EQ(bets.ReadBet(2).week, 2);
  PickRecord p;
  p.week = 4;
  ASSERT_TRUE(picks.AppendPick(p));
  // The file is closed before its contents are replaced from outside, then opened again so that
  // the count is taken from the new bytes.
  picks.Close();
  // A torn record at the end does not count; the next append replaces it.
  dir.Write("PICKS96P.DAT", dir.Read("PICKS96P.DAT") + std::string(19, '\x01'));
  ASSERT_TRUE(picks.Open(dir.path(), kPicksFile, true, true));
  // One pick of 20 bytes plus 19 stray bytes make 39, and 39 / 20 rounds down to 1.
  EXPECT_EQ(PickCount(picks), 1);
  p.week = 5;
  ASSERT_TRUE(picks.AppendPick(p));
  EXPECT_EQ(PickCount(picks), 2);
  EXPECT_EQ(picks.ReadPick(2), p);
  // The append started at byte 20, over the torn bytes. Appending at the physical end would have
  // left 59 bytes.
  EXPECT_EQ(picks.Size(), 40);
}

TEST(SeasonFile, CreateKeepsAnExistingFile) {
  TempDir dir;
  // Two bet records of 22 bytes. Their contents are zero, yet they count, because the count comes
  // from the file's length.
  dir.Write("BETS96P.DAT", std::string(44, '\0'));
  SeasonFile f;
  ASSERT_TRUE(f.Open(dir.path(), kBetsFile, true, true));
  EXPECT_EQ(BetCount(f), 2);
}

TEST(SeasonFile, FailedWritesReportFalseWithAMessage) {
  TempDir dir;
  dir.Write("SCHED96P.DAT", std::string(24 * 515, '\0'));
  const GameRecord g = Game(1, 2, 3);
  {
    SeasonFile f;
    ASSERT_TRUE(f.Open(dir.path(), kScheduleFile, false));
    // The file was opened for reading, so the write must fail and the record must still read as
    // zeros afterwards.
    EXPECT_FALSE(f.WriteGame(13, g));
    EXPECT_NE(f.error().find("Cannot write SCHED96P.DAT"), std::string::npos) << f.error();
    EXPECT_EQ(f.ReadGame(13), GameRecord{});
  }
  {
    // A full disk, faked by a limit on the size of the files written.
    dir.Write("BETS96P.DAT", "");
    SeasonFile f;
    ASSERT_TRUE(f.Open(dir.path(), kBetsFile, true)) << f.error();
    {
      // Ten bytes are too few for a 24-byte game or a 22-byte bet. The inner block confines the
      // limit object to these writes.
      const test::FileSizeLimit limit(10);
      EXPECT_FALSE(f.WriteGame(1, g));
      // A write beyond the process's file size limit fails with EFBIG, and the message has to
      // carry the system's text for that error.
      EXPECT_EQ(f.error(), std::string("Cannot write BETS96P.DAT: ") + std::strerror(EFBIG));
      EXPECT_FALSE(f.AppendBet(BetRecord{}));
    }
    // A device is no season file: refused when opened.
    EXPECT_FALSE(f.Open("/dev", "full", true));
    // The message gives the file name without its directory.
    EXPECT_EQ(f.error(), "Cannot open full: not a regular file");
  }
  {
    SeasonFile f;
    // Writing through an object that holds no file must report failure and leave a message.
    EXPECT_FALSE(f.WriteInt(1, 1)) << "a file never opened";
    EXPECT_FALSE(f.error().empty());
  }
}

TEST(SeasonFile, AFifoOrADirectoryIsRefusedWithoutBlocking) {
  TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File(kScheduleFile).c_str(), 0644), 0);
  std::filesystem::create_directory(dir.File(kLastSeasonFile));
  ::alarm(10);  // a read-only open of a FIFO would wait for a writer for ever
  // The first name is the FIFO and the second the directory, so both kinds are tried with both
  // access modes.
  for (const char* name : {kScheduleFile, kLastSeasonFile}) {
    for (bool writable : {false, true}) {
      SeasonFile f;
      // The flag is passed twice, so the writable round also asks for creation; neither must
      // replace what is already there.
      EXPECT_FALSE(f.Open(dir.path(), name, writable, writable)) << name;
      // rfind with position 0 can match at the start alone, which makes this a test for the
      // prefix.
      EXPECT_EQ(f.error().rfind(std::string("Cannot open ") + name + ": ", 0), 0u) << f.error();
      // The exact reason is checked for reading. With write access the system call itself may
      // refuse, as it does for a directory, and then its own text follows the prefix.
      if (!writable) {
        EXPECT_EQ(f.error(), std::string("Cannot open ") + name + ": not a regular file");
      }
    }
  }
  ::alarm(0);
}

TEST(SeasonFile, AReadOnlyFileIsReadWhenOpenedForReading) {
  TempDir dir;
  // 78 zero bytes stand for the six 13-byte records before the first team name.
  dir.Write(kTeamsFile, std::string(78, '\0') + "Buffalo      ");
  ::chmod(dir.File(kTeamsFile).c_str(), 0444);
  SeasonFile f;
  ASSERT_TRUE(f.Open(dir.path(), kTeamsFile, false)) << f.error();
  EXPECT_EQ(f.ReadText(13, TeamNameRecord(1)), "Buffalo      ");
  EXPECT_FALSE(f.Open(dir.path(), kTeamsFile, true)) << "nobody may write it";
}

TEST(SeasonFile, OpeningAMissingFileFailsWithItsName) {
  TempDir dir;
  SeasonFile f;
  EXPECT_FALSE(f.Open(dir.path(), kScheduleFile, false));
  // A failed open must leave the object closed, not half open.
  EXPECT_FALSE(f.IsOpen());
  EXPECT_NE(f.error().find("SCHED96P.DAT"), std::string::npos);
}

TEST(SeasonFile, ReadTeamSlotsUsesEachFilesNumbering) {
  TempDir dir;
  dir.Write("SCHED96P.DAT", "");
  dir.Write("STATS95P.DAT", "");
  SeasonFile sched, last;
  ASSERT_TRUE(sched.Open(dir.path(), kScheduleFile, true));
  ASSERT_TRUE(last.Open(dir.path(), kLastSeasonFile, true));
  for (int s = 0; s < kSlots; ++s) {
    // Slots 0 to 7 hold weeks 1 to 8 and slots 8 to 15 hold weeks 10 to 17, so slot and week
    // differ by one before the bye and by two after it.
    const int week = s < 8 ? s + 1 : s + 2;  // bye in week 9
    // Team 7 is the visitor in this season's games and the home team in last season's, so a block
    // read from the wrong file would show up.
    ASSERT_TRUE(sched.WriteGame(GameRecordNumber(7, s), Game(week, 7, 8 + s)));
    ASSERT_TRUE(last.WriteGame(LastSeasonRecordNumber(7, s), Game(week, 9 + s, 7)));
  }
  const auto now = ReadTeamSlots(sched, kClassicShape, 7);
  // The last argument selects last season's numbering. Team 7 starts at record 103 there and at
  // 109 in the schedule, so a mix-up would shift the block by six games.
  const auto before = ReadTeamSlots(last, kClassicShape, 7, true);
  for (int s = 0; s < kSlots; ++s) {
    EXPECT_EQ(now[s].home, 8 + s);
    EXPECT_EQ(before[s].visitor, 9 + s);
  }
  // Team 6's block ends right before team 7's and must still be empty.
  EXPECT_EQ(ReadTeamSlots(sched, kClassicShape, 6)[0], GameRecord{});
  EXPECT_EQ(FindGameSlot(sched, kClassicShape, 7, 1), 0);
  // The result is a slot index, not a week: week 10 is in slot 8 because of the bye, and the bye
  // week itself gives -1.
  EXPECT_EQ(FindGameSlot(sched, kClassicShape, 7, 10), 8);
  EXPECT_EQ(FindGameSlot(sched, kClassicShape, 7, 9), -1);
  EXPECT_EQ(FindGameSlot(sched, kClassicShape, 7, 17), 15);
  // Team numbers outside 1..30 find nothing and read nothing.
  for (int bad : {0, -1, 31, 32767}) {
    EXPECT_EQ(FindGameSlot(sched, kClassicShape, bad, 1), -1) << bad;
    EXPECT_EQ(ReadTeamSlots(sched, kClassicShape, bad)[0], GameRecord{}) << bad;
  }
}

TEST(SeasonFile, MovedFileKeepsItsDescriptor) {
  TempDir dir;
  dir.Write("TEAMS96P.DAT", "\x04\x00");
  SeasonFile a;
  ASSERT_TRUE(a.Open(dir.path(), kTeamsFile, false));
  // Move construction and, further down, move assignment must both hand over the open file, so
  // reading goes on without another open.
  SeasonFile b(std::move(a));
  // NOLINTNEXTLINE(bugprone-use-after-move): the moved-from file is looked at on purpose
  EXPECT_FALSE(a.IsOpen());
  EXPECT_EQ(b.ReadInt(1), 4);
  SeasonFile c;
  c = std::move(b);
  EXPECT_EQ(c.ReadInt(1), 4);
}

TEST(GameFunctions, HasResults) {
  struct Case {
    int vp, vr, hp, hr;
    bool results;
  };
  // The visitor's points, the visitor's rushing yards and the home points are added, and a nonzero
  // sum means results. Home rushing is left out, and -5 + 5 + 0 gives 0, hence no results.
  const Case cases[] = {
      {0, 0, 0, 0, false},    // nothing entered
      {0, 0, 0, 120, false},  // 0-0 with no visitor rushing yards: treated as not entered
      {0, 45, 0, 0, true},    // 0-0 with visitor rushing
      {3, 0, 0, 0, true},    {0, 0, 7, 0, true}, {-5, 5, 0, 0, false},  // the sum is what counts
  };
  for (const Case& c : cases) {
    GameRecord g = Game(1, 1, 2);
    g.visitorPoints = static_cast<int16_t>(c.vp);
    g.visitorRushYards = static_cast<int16_t>(c.vr);
    g.homePoints = static_cast<int16_t>(c.hp);
    g.homeRushYards = static_cast<int16_t>(c.hr);
    EXPECT_EQ(HasResults(g), c.results) << c.vp << " " << c.vr << " " << c.hp << " " << c.hr;
  }
}

TEST(GameFunctions, OpponentOf) {
  const GameRecord g = Game(5, 12, 30);
  // The opponent is found from either side of the game.
  EXPECT_EQ(OpponentOf(g, 12), 30);
  EXPECT_EQ(OpponentOf(g, 30), 12);
  // Damaged records never give a number outside 1..30.
  EXPECT_EQ(OpponentOf(Game(5, 0, 0), 4), 0);
  // Team 12 did play here, but the other number, 90, is no valid team, so the answer is 0.
  EXPECT_EQ(OpponentOf(Game(5, 90, 12), 12), 0);
  // Team 1 is on neither side of this game, which also gives 0.
  EXPECT_EQ(OpponentOf(Game(5, 28, 29), 1), 0);
}

TEST(GameFunctions, TeamViewFromBothSides) {
  GameRecord g = Game(5, 12, 30);
  // The eight statistics are all different, so one taken from the wrong side or the wrong field
  // cannot pass unnoticed.
  g.visitorPoints = 17;
  g.visitorRushYards = 88;
  g.visitorPassYards = 201;
  g.visitorTurnovers = 3;
  g.homePoints = 24;
  g.homeRushYards = 140;
  g.homePassYards = 175;
  g.homeTurnovers = 1;
  g.homeSpread = -35;
  const TeamGameView h = TeamView(g, 30);
  EXPECT_EQ(h.ownPoints, 24);
  EXPECT_EQ(h.ownRush, 140);
  EXPECT_EQ(h.ownPass, 175);
  EXPECT_EQ(h.ownTurnovers, 1);
  EXPECT_EQ(h.oppPoints, 17);
  EXPECT_EQ(h.oppRush, 88);
  EXPECT_EQ(h.oppPass, 201);
  EXPECT_EQ(h.oppTurnovers, 3);
  // Spreads are stored in tenths of a point from the home side, so -35 becomes -3.5 for team 30.
  EXPECT_FLOAT_EQ(h.spread, -3.5f);
  EXPECT_FALSE(h.opponentIsHome);
  EXPECT_FLOAT_EQ(AgainstSpreadMargin(h), 3.5f);  // won by 7, gave 3.5

  const TeamGameView v = TeamView(g, 12);
  EXPECT_EQ(v.ownPoints, 17);
  EXPECT_EQ(v.ownRush, 88);
  EXPECT_EQ(v.ownPass, 201);
  EXPECT_EQ(v.ownTurnovers, 3);
  EXPECT_EQ(v.oppPoints, 24);
  EXPECT_EQ(v.oppRush, 140);
  EXPECT_EQ(v.oppPass, 175);
  EXPECT_EQ(v.oppTurnovers, 1);
  // For the visitor the sign is turned: the home team gives 3.5, the visitor gets 3.5. The margin
  // is then 17 - 24 + 3.5 = -3.5.
  EXPECT_FLOAT_EQ(v.spread, 3.5f);
  EXPECT_TRUE(v.opponentIsHome);
  EXPECT_FLOAT_EQ(AgainstSpreadMargin(v), -3.5f);
}

TEST(GameFunctions, SpecialSpreadsFromBothSides) {
  struct Case {
    int16_t stored;
    bool noLine;
    float home, visitor;
  };
  // A stored 1000 or -1000 means that there is no line, while 999 is still an ordinary spread of
  // 99.9. The sign turns for the visitor even without a line.
  const Case cases[] = {
      {1000, true, 100, -100}, {-1000, true, -100, 100},    {0, false, 0, 0},
      {70, false, 7, -7},      {999, false, 99.9f, -99.9f},
  };
  for (const Case& c : cases) {
    GameRecord g = Game(2, 1, 2);
    g.homeSpread = c.stored;
    const TeamGameView h = TeamView(g, 2), v = TeamView(g, 1);
    EXPECT_EQ(NoLine(h.spread), c.noLine) << c.stored;
    EXPECT_EQ(NoLine(v.spread), c.noLine) << c.stored;
    EXPECT_FLOAT_EQ(h.spread, c.home) << c.stored;
    EXPECT_FLOAT_EQ(v.spread, c.visitor) << c.stored;
  }
  // A pick'em is plain zero from the visitor's side too, not minus zero.
  GameRecord g = Game(2, 1, 2);
  // Negating 0.0f gives minus zero, which compares equal to zero, so the float comparisons above
  // cannot tell them apart and the sign bit is tested.
  EXPECT_FALSE(std::signbit(TeamView(g, 1).spread));
}

TEST(GameFunctions, AgainstSpreadMarginPushAndCover) {
  struct Case {
    int vp, hp;
    int16_t spread;
    float homeMargin;
  };
  // The margin is own points minus opponent's points plus spread. 13 - 10 - 3 is 0, a push; 13 -
  // 10 - 3.5 is -0.5; 20 - 21 + 2.5 is 1.5, so the loser covers.
  const Case cases[] = {{10, 13, -30, 0}, {10, 13, -35, -0.5f}, {20, 13, 70, 0}, {0, 0, 0, 0}, {21, 20, 25, 1.5f}};
  for (const Case& c : cases) {
    GameRecord g = Game(2, 1, 2);
    g.visitorPoints = static_cast<int16_t>(c.vp);
    g.homePoints = static_cast<int16_t>(c.hp);
    g.homeSpread = c.spread;
    EXPECT_FLOAT_EQ(AgainstSpreadMargin(TeamView(g, 2)), c.homeMargin);
    // One side's margin is the other's with the sign turned, so a push is a push for both.
    EXPECT_FLOAT_EQ(AgainstSpreadMargin(TeamView(g, 1)), -c.homeMargin);
  }
}

}  // namespace
}  // namespace lm
