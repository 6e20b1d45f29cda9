// Season shapes: the record numbers, file sizes, playoff slots, captions and
// file names of each shape the program keeps, the shape record, the shapes
// refused, the two-digit years and finding the season in its directory.
#include "records/season_shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/season_image.h"
#include "support/screen_assert.h"

namespace lm {
namespace {

using test::TempDir;

// Builds a shape from its numbers in one line. Eight integers in a row are easy to swap: the last
// two describe the season before. The lastSeasonHasGames flag keeps its default.
SeasonShape Shape(int year, int teams, int divisions, int slots, int weeks, int wildCard, int lastSlots,
                  int lastWeeks) {
  SeasonShape s;
  s.year = year;
  s.teams = teams;
  s.divisions = divisions;
  s.slots = slots;
  s.regularWeeks = weeks;
  s.wildCardGames = wildCard;
  s.lastSlots = lastSlots;
  s.lastRegularWeeks = lastWeeks;
  return s;
}

// The figures of each shape, worked out by hand from the layout: 12 header
// records, the teams' game blocks, a spare record, the playoff captions and
// then the playoff games (all of length 24); the week dates (length 6) after
// the two bytes of home field a team.
struct ShapeCase {
  const char* name;
  SeasonShape shape;
  // Whether the shape is the classic one, which is stored without a shape record.
  bool classic;
  // Twelve records plus the teams' blocks: 12 + 30 * 16 = 492, or 12 + 32 * 17 = 556.
  int lastGameRecord;      // GameRecordNumber(teams, slots - 1)
  // Six records plus last season's blocks, which depend on lastSlots and not on slots. In the 2021
  // row this is 6 + 32 * 16 = 518, though the schedule already has 17 games a team.
  int lastLastSeason;      // LastSeasonRecordNumber(teams, lastSlots - 1)
  // The first two sizes count 24-byte records; the teams file is given in bytes because its parts
  // have different lengths.
  int scheduleRecords, lastSeasonRecords, teamsBytes;
  int wildCardWeek;        // the first playoff week
  int firstCaption, firstPlayoffGame, finalCaption, finalGame;
  // The home field bytes rounded up to a whole number of six-byte date records: 60 for 30 teams,
  // but 62 or 64 bytes become 66 for 31 or 32 teams.
  int firstDateByte;       // byte offset of week 1's date
  // In the order of FileNames: schedule, last season, teams, bets, picks, lines. The second
  // carries the year before the season, so 2000 goes with STATS99P.DAT.
  std::vector<std::string> files;
};

const std::vector<ShapeCase>& Cases() {
  // The 2023 row traced: games end at 12 + 544 = 556, 557 is spare, 13 captions take 558 to 570
  // and 13 games 571 to 583. The teams file has 38 names of 13 bytes and 32 codes of 4 bytes, 622
  // in total; the classic one has no codes.
  static const std::vector<ShapeCase> cases = {
      {"1996: 30 teams, 16 games in 17 weeks, 4 wild-card games",
       Shape(1996, 30, 6, 16, 17, 4, 16, 17), true, 492, 486, 515, 486, 468, 18, 494, 505, 504, 515, 60,
       {"SCHED96P.DAT", "STATS95P.DAT", "TEAMS96P.DAT", "BETS96P.DAT", "PICKS96P.DAT", "LINES96P.DAT"}},
      {"2000: 31 teams in uneven divisions",
       Shape(2000, 31, 6, 16, 17, 4, 16, 17), false, 508, 502, 531, 502, 13 * 37 + 4 * 31, 18, 510, 521, 520, 531,
       66, {"SCHED00P.DAT", "STATS99P.DAT", "TEAMS00P.DAT", "BETS00P.DAT", "PICKS00P.DAT", "LINES00P.DAT"}},
      {"2010: 32 teams, 16 games in 17 weeks",
       Shape(2010, 32, 8, 16, 17, 4, 16, 17), false, 524, 518, 547, 518, 13 * 38 + 4 * 32, 18, 526, 537, 536, 547,
       66, {"SCHED10P.DAT", "STATS09P.DAT", "TEAMS10P.DAT", "BETS10P.DAT", "PICKS10P.DAT", "LINES10P.DAT"}},
      {"2021: 32 teams, 17 games in 18 weeks, 6 wild-card games, last season 16 in 17",
       Shape(2021, 32, 8, 17, 18, 6, 16, 17), false, 556, 518, 583, 518, 622, 19, 558, 571, 570, 583, 66,
       {"SCHED21P.DAT", "STATS20P.DAT", "TEAMS21P.DAT", "BETS21P.DAT", "PICKS21P.DAT", "LINES21P.DAT"}},
      {"2023: 32 teams, 17 games in 18 weeks, 6 wild-card games",
       Shape(2023, 32, 8, 17, 18, 6, 17, 18), false, 556, 550, 583, 550, 622, 19, 558, 571, 570, 583, 66,
       {"SCHED23P.DAT", "STATS22P.DAT", "TEAMS23P.DAT", "BETS23P.DAT", "PICKS23P.DAT", "LINES23P.DAT"}},
  };
  return cases;
}

TEST(SeasonShape, RecordNumbersAndFileSizesOfEveryShape) {
  for (const ShapeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const SeasonShape& s = c.shape;
    std::string why;
    EXPECT_TRUE(IsKeptShape(s, &why)) << why;
    EXPECT_EQ(s.IsClassic(), c.classic);
    // The playoffs add four weeks, whatever the number of wild-card games.
    EXPECT_EQ(s.Weeks(), s.regularWeeks + 4);
    EXPECT_EQ(s.GameRecordNumber(1, 0), 13);
    // The second team's block starts one full block later, so its position follows the shape's
    // slot count and not a fixed 16.
    EXPECT_EQ(s.GameRecordNumber(2, 0), 13 + s.slots);
    EXPECT_EQ(s.GameRecordNumber(s.teams, s.slots - 1), c.lastGameRecord);
    EXPECT_EQ(s.LastSeasonRecordNumber(1, 0), 7);
    EXPECT_EQ(s.LastSeasonRecordNumber(s.teams, s.lastSlots - 1), c.lastLastSeason);
    EXPECT_EQ(s.ScheduleRecords(), c.scheduleRecords);
    EXPECT_EQ(s.LastSeasonRecords(), c.lastSeasonRecords);
    EXPECT_EQ(s.TeamsFileBytes(), c.teamsBytes);
    // Six name records precede the teams' names, and the eight-division shapes use the same six.
    EXPECT_EQ(s.TeamsFileBytesWithoutCodes(), 13 * (6 + s.teams));
    EXPECT_EQ(s.PlayoffCaptionRecord(c.wildCardWeek, 1), c.firstCaption);
    EXPECT_EQ(s.PlayoffGameRecord(c.wildCardWeek, 1), c.firstPlayoffGame);
    EXPECT_EQ(s.PlayoffCaptionRecord(s.FinalWeek(), 1), c.finalCaption);
    EXPECT_EQ(s.PlayoffGameRecord(s.FinalWeek(), 1), c.finalGame);
    EXPECT_EQ(s.PlayoffGameRecord(s.FinalWeek(), 1), s.ScheduleRecords());  // the final is the last record
    EXPECT_EQ(s.PlayoffCaptionRecord(c.wildCardWeek, 1), c.lastGameRecord + 2);  // after the spare record
    // The header's areas do not overlap: home field, then the week dates,
    // then the shape record at bytes 264..287.
    EXPECT_EQ((s.ScheduleWeekDateRecord(1) - 1) * 6, c.firstDateByte);
    EXPECT_GE(c.firstDateByte, 2 * s.teams);
    // The dates must stop before byte 264. With 32 teams and 22 weeks they end at 66 + 22 * 6 =
    // 198.
    EXPECT_LE(s.ScheduleWeekDateRecord(s.Weeks()) * 6, (kShapeRecordNumber - 1) * kShapeRecordLength);
    EXPECT_EQ(s.LastSeasonWeekDateRecord(s.lastRegularWeeks) * 6, 6 * s.lastRegularWeeks);
    // Last season's games start at record 7, which is byte 144; 18 dates end at byte 108.
    EXPECT_LE(s.LastSeasonWeekDateRecord(s.lastRegularWeeks) * 6, 6 * 24);  // before last season's games
    EXPECT_EQ(s.TeamNameRecord(1), 7);
    EXPECT_EQ(s.FileNames(), c.files);
    EXPECT_EQ(s.ScheduleFile(), c.files[0]);
    EXPECT_EQ(s.LastSeasonFile(), c.files[1]);

    // The files built for the shape have those sizes.
    ScheduleImage sched;
    sched.shape = s;
    // The images carry a shape and no games, yet the files must come out at full length, since the
    // layout depends on the shape alone.
    EXPECT_EQ(MakeScheduleFile(sched).size(), static_cast<size_t>(c.scheduleRecords) * 24);
    LastSeasonImage last;
    last.shape = s;
    EXPECT_EQ(MakeLastSeasonFile(last).size(), static_cast<size_t>(c.lastSeasonRecords) * 24);
    EXPECT_EQ(MakeTeamsFile(s, {}, {}).size(), static_cast<size_t>(c.teamsBytes));
  }
}

TEST(SeasonShape, PlayoffWeeksSlotsAndCaptions) {
  struct Week {
    // Index of the week's first game among the playoff slots, counted from 0 through the whole
    // postseason.
    int week, games, firstSlot;
    std::vector<std::string> captions;
  };
  struct Case {
    SeasonShape shape;
    std::vector<Week> weeks;
  };
  // Three shapes separate the two things that vary: the 2020 shape has six wild-card games like
  // 2023 but starts its playoffs in week 18 like 1996.
  const Case cases[] = {
      {Shape(1996, 30, 6, 16, 17, 4, 16, 17),
       {{18, 4, 0, {"American Wild Card 1", "American Wild Card 2", "National Wild Card 1", "National Wild Card 2"}},
        {19, 4, 4, {"American Divisional 1", "American Divisional 2", "National Divisional 1", "National Divisional 2"}},
        {20, 2, 8, {"American Championship", "National Championship"}},
        {21, 1, 10, {"Championship Game"}}}},
      {Shape(2023, 32, 8, 17, 18, 6, 17, 18),
       {{19, 6, 0,
         {"American Wild Card 1", "American Wild Card 2", "American Wild Card 3", "National Wild Card 1",
          "National Wild Card 2", "National Wild Card 3"}},
        {20, 4, 6, {"American Divisional 1", "American Divisional 2", "National Divisional 1", "National Divisional 2"}},
        {21, 2, 10, {"American Championship", "National Championship"}},
        {22, 1, 12, {"Championship Game"}}}},
      // 6 wild-card games after 17 weeks (2020).
      {Shape(2020, 32, 8, 16, 17, 6, 16, 17),
       {{18, 6, 0,
         {"American Wild Card 1", "American Wild Card 2", "American Wild Card 3", "National Wild Card 1",
          "National Wild Card 2", "National Wild Card 3"}},
        {19, 4, 6, {"American Divisional 1", "American Divisional 2", "National Divisional 1", "National Divisional 2"}},
        {20, 2, 10, {"American Championship", "National Championship"}},
        {21, 1, 12, {"Championship Game"}}}},
  };
  for (const Case& c : cases) {
    const SeasonShape& s = c.shape;
    SCOPED_TRACE(s.year);
    // Apart from the wild-card games there are 4 + 2 + 1 = 7 games, which gives 11 or 13 slots.
    EXPECT_EQ(s.PlayoffSlots(), s.wildCardGames + 7);
    // The last regular week and the week after the final are the nearest values outside the
    // playoffs, where games and round must be 0 and the caption empty.
    EXPECT_EQ(s.PlayoffGames(s.regularWeeks), 0);
    EXPECT_EQ(s.PlayoffGames(s.Weeks() + 1), 0);
    EXPECT_EQ(s.PlayoffRound(s.regularWeeks), 0);
    EXPECT_FALSE(s.IsPlayoffWeek(s.regularWeeks));
    EXPECT_FALSE(s.IsWeek(s.Weeks() + 1));
    EXPECT_EQ(PlayoffCaptionText(s, s.regularWeeks, 1), "");
    // Both counters run on across the weeks, so the rounds must be numbered 1 to 4 and the slots
    // must continue from one week to the next.
    int slot = 0, round = 0;
    for (const Week& w : c.weeks) {
      SCOPED_TRACE(w.week);
      EXPECT_TRUE(s.IsPlayoffWeek(w.week));
      EXPECT_EQ(s.PlayoffRound(w.week), ++round);
      EXPECT_EQ(s.PlayoffGames(w.week), w.games);
      ASSERT_EQ(w.captions.size(), static_cast<size_t>(w.games));
      for (int g = 1; g <= w.games; ++g) {
        // The slot is checked twice, against the table's first slot for the week and against the
        // running counter.
        EXPECT_EQ(s.PlayoffSlot(w.week, g), w.firstSlot + g - 1);
        EXPECT_EQ(s.PlayoffSlot(w.week, g), slot++);  // the slots run on without a gap
        EXPECT_EQ(PlayoffCaptionText(s, w.week, g), w.captions[static_cast<size_t>(g - 1)]);
      }
      // A game number past the week's last one has an empty caption.
      EXPECT_EQ(PlayoffCaptionText(s, w.week, w.games + 1), "");
    }
    EXPECT_EQ(slot, s.PlayoffSlots());
    // The empty playoff area carries each slot's week.
    const auto empty = EmptyPlayoffSlots(s);
    for (const Week& w : c.weeks)
      for (int g = 1; g <= w.games; ++g)
        EXPECT_EQ(empty[static_cast<size_t>(s.PlayoffSlot(w.week, g))].week, w.week);
    // The schedule file holds the captions at their records.
    ScheduleImage sched;
    sched.shape = s;
    const std::vector<uint8_t> file = MakeScheduleFile(sched);
    for (const Week& w : c.weeks)
      for (int g = 1; g <= w.games; ++g) {
        std::string caption = w.captions[static_cast<size_t>(g - 1)];
        // Captions fill a whole 24-byte record, so the expected text is padded with blanks before
        // the comparison.
        caption.resize(24, ' ');
        // Record numbers count from 1, so the number is lowered by one before it becomes a byte
        // offset: record 558 starts at byte 557 * 24 = 13368.
        const auto at = static_cast<size_t>(s.PlayoffCaptionRecord(w.week, g) - 1) * 24;
        EXPECT_EQ(std::string(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + 24)),
                  caption);
      }
  }
}

TEST(SeasonShape, TheShapeRecordRoundTripsAndTheClassicShapeHasNone) {
  for (const ShapeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Both values of the flag are tried because it is part of the shape record: a 1996 season
    // without last season's games is no longer classic and needs a record.
    for (const bool hasGames : {true, false}) {
      SeasonShape s = c.shape;
      s.lastSeasonHasGames = hasGames;
      const std::vector<uint8_t> b = EncodeShapeRecord(s);
      ASSERT_EQ(b.size(), static_cast<size_t>(kShapeRecordLength));
      const bool none = s.IsClassic();
      EXPECT_EQ(none, c.classic && hasGames);
      // The classic shape encodes to zero bytes, and zero bytes come out for no other shape in the
      // table.
      EXPECT_EQ(b == std::vector<uint8_t>(kShapeRecordLength, 0), none);
      if (!none) {
        // A real shape record opens with this eight-character mark, by which it can be told from
        // other bytes.
        EXPECT_EQ(std::string(b.begin(), b.begin() + 8), "LMSHAPE1");
      }
      SeasonShape back;
      std::string error;
      // The year is handed in from outside. A record of zero bytes decodes to the classic shape,
      // so that case must round trip as well.
      ASSERT_TRUE(DecodeShapeRecord(b.data(), b.size(), s.year, &back, &error)) << error;
      EXPECT_EQ(back, s);
      // The schedule file carries it at bytes 264..287, or zero bytes there.
      ScheduleImage sched;
      sched.shape = s;
      const std::vector<uint8_t> file = MakeScheduleFile(sched);
      EXPECT_EQ(std::vector<uint8_t>(file.begin() + 264, file.begin() + 288), b);
    }
  }
  // No bytes at all (a short file): the classic shape of the year.
  SeasonShape s;
  std::string error;
  // A null pointer is accepted together with a length of 0.
  ASSERT_TRUE(DecodeShapeRecord(nullptr, 0, 1997, &s, &error));
  EXPECT_EQ(s, ClassicShape(1997));
  EXPECT_EQ(ClassicShape(1997).ScheduleFile(), "SCHED97P.DAT");
}

TEST(SeasonShape, ShapesTheProgramDoesNotKeepAreRefused) {
  const SeasonShape good = Shape(2023, 32, 8, 17, 18, 6, 17, 18);
  struct Case {
    // Changes one number of the good shape, so that the refusal has a single cause.
    void (*change)(SeasonShape&);
    std::string why;
  };
  // The limits are tried from just outside, then the pairs: 17 games in 17 weeks leaves no bye,
  // though both numbers are allowed by themselves. Last season's numbers are held to the same
  // rules and give the same texts.
  const Case cases[] = {
      {[](SeasonShape& s) { s.teams = 27; }, "27 teams, not 28 to 32"},
      {[](SeasonShape& s) { s.teams = 33; }, "33 teams, not 28 to 32"},
      {[](SeasonShape& s) { s.divisions = 7; }, "7 divisions, not 6 or 8"},
      {[](SeasonShape& s) { s.slots = 15; }, "15 games a team, not 16 or 17"},
      {[](SeasonShape& s) { s.slots = 18; }, "18 games a team, not 16 or 17"},
      {[](SeasonShape& s) { s.regularWeeks = 16; }, "16 regular weeks, not 17 or 18"},
      {[](SeasonShape& s) { s.regularWeeks = 19; }, "19 regular weeks, not 17 or 18"},
      {[](SeasonShape& s) { s.regularWeeks = 17; }, "17 games in 17 weeks"},
      {[](SeasonShape& s) { s.lastSlots = 18; }, "18 games a team, not 16 or 17"},
      {[](SeasonShape& s) { s.lastRegularWeeks = 17; }, "17 games in 17 weeks"},
      {[](SeasonShape& s) { s.wildCardGames = 5; }, "5 wild-card games, not 4 or 6"},
  };
  std::string why;
  ASSERT_TRUE(IsKeptShape(good, &why)) << why;
  // 28 teams is the lower limit and still accepted. The pointer for the reason may be left out.
  EXPECT_TRUE(IsKeptShape(Shape(1999, 28, 6, 16, 17, 4, 16, 17)));
  for (const Case& c : cases) {
    SeasonShape s = good;
    c.change(s);
    // Emptied so that a reason left from the previous case cannot satisfy the comparison.
    why.clear();
    EXPECT_FALSE(IsKeptShape(s, &why)) << c.why;
    EXPECT_EQ(why, c.why);
    // A shape record with those numbers is damaged, and says why.
    std::vector<uint8_t> b = EncodeShapeRecord(s);
    SeasonShape back;
    std::string error;
    EXPECT_FALSE(DecodeShapeRecord(b.data(), b.size(), 2023, &back, &error)) << c.why;
    EXPECT_EQ(error, "its shape record is damaged (" + c.why + ")");
  }
  // Bytes that are neither zero nor a shape record; a last-season flag
  // other than 0 or 1.
  std::vector<uint8_t> junk(kShapeRecordLength, 0);
  // One nonzero byte is enough: the record no longer stands for the classic shape and lacks the
  // mark as well. The message then has no reason in parentheses.
  junk[3] = 'x';
  SeasonShape back;
  std::string error;
  EXPECT_FALSE(DecodeShapeRecord(junk.data(), junk.size(), 2023, &back, &error));
  EXPECT_EQ(error, "its shape record is damaged");
  std::vector<uint8_t> flag = EncodeShapeRecord(good);
  // The flag is at byte 22. The rest of the record stays valid, so this byte alone must cause the
  // refusal.
  flag[22] = 2;
  EXPECT_FALSE(DecodeShapeRecord(flag.data(), flag.size(), 2023, &back, &error));
}

TEST(SeasonShape, TwoDigitYears) {
  // 95 to 99 belong to the 1900s and 0 to 94 to the 2000s, so 94 becomes 2094 while 95 becomes
  // 1995.
  const std::pair<int, int> years[] = {{95, 1995}, {96, 1996}, {99, 1999}, {0, 2000}, {1, 2001}, {23, 2023}, {94, 2094}};
  for (const auto& [yy, full] : years) EXPECT_EQ(FullYear(yy), full) << yy;

  struct Name {
    const char* name;
    // A STATS file belongs to the season after its own year: 22 gives 23, and 99 wraps round to 0.
    int season;  // the two-digit year of the season the file belongs to; -1 none
  };
  // The rejected names each miss the pattern in some way: a letter in the year, another letter
  // before the dot, three digits, a cut extension, text after the extension, or no such prefix.
  const Name names[] = {
      {"SCHED23P.DAT", 23}, {"STATS22P.DAT", 23}, {"TEAMS23P.DAT", 23}, {"BETS96P.DAT", 96},
      {"PICKS00P.DAT", 0},  {"LINES05P.DAT", 5},  {"STATS99P.DAT", 0},  {"STATS95P.DAT", 96},
      {"SCHED9XP.DAT", -1}, {"SCHED96Q.DAT", -1}, {"SCHED096P.DAT", -1}, {"SCHED96P.DA", -1},
      {"CONFIG.DAT", -1},   {"LMK.TXT", -1},      {"STATS96P.DAT.tmp", -1}, {"", -1},
  };
  for (const Name& n : names) {
    EXPECT_EQ(SeasonYearOfFileName(n.name), n.season) << n.name;
    // Zero is a real season, 2000, so the test is for at least 0 and not for above it.
    EXPECT_EQ(IsSeasonFileName(n.name), n.season >= 0) << n.name;
  }
}

TEST(SeasonShape, LocateSeasonFindsTheOneSeasonOfADirectory) {
  // The file builders return bytes while the directory helper is given strings.
  auto bytes = [](const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); };
  const SeasonShape shape2023 = Shape(2023, 32, 8, 17, 18, 6, 17, 18);
  ScheduleImage sched;
  sched.shape = shape2023;
  ScheduleImage classic;

  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    bool found;
    SeasonShape shape;
    // A text that starts with a blank continues the directory's path, which is not known until the
    // case runs.
    std::string error;  // for a directory of dir.path()
  };
  const std::string shapeOf2023 = bytes(MakeScheduleFile(sched));
  // STATS22P.DAT counts for 2023 and causes no conflict, and CONFIG.DAT is ignored. A schedule of
  // two bytes has no shape record and so is classic for the year in its name. The damaged file has
  // the right mark at byte 264 but unusable numbers after it. Conflicting names are listed in
  // alphabetical order.
  const Case cases[] = {
      {"a 2023 season", {{"SCHED23P.DAT", shapeOf2023}, {"STATS22P.DAT", ""}, {"CONFIG.DAT", "x"}}, true, shape2023,
       ""},
      {"the classic 1996 season", {{"SCHED96P.DAT", bytes(MakeScheduleFile(classic))}, {"STATS95P.DAT", ""}}, true,
       ClassicShape(1996), ""},
      {"a short schedule", {{"SCHED99P.DAT", "12"}}, true, ClassicShape(1999), ""},
      {"no schedule", {{"TEAMS23P.DAT", ""}, {"LMK.TXT", ""}}, false, {}, " holds no season (no SCHEDyyP.DAT)"},
      {"two years",
       {{"SCHED23P.DAT", shapeOf2023}, {"BETS96P.DAT", ""}},
       false,
       {},
       " holds the files of more than one season (BETS96P.DAT, SCHED23P.DAT); keep one season a directory"},
      {"two schedules",
       {{"SCHED23P.DAT", shapeOf2023}, {"SCHED22P.DAT", ""}},
       false,
       {},
       " holds the files of more than one season (SCHED22P.DAT, SCHED23P.DAT); keep one season a directory"},
      {"a damaged shape record",
       {{"SCHED23P.DAT", std::string(264, '\0') + "LMSHAPE1" + std::string(16, '\x7f')}},
       false,
       {},
       "SCHED23P.DAT is damaged: its shape record is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case, since files left from an earlier one would count as a second
    // season.
    TempDir dir;
    for (const auto& [name, content] : c.files) dir.Write(name, content);
    SeasonShape got;
    std::string error;
    EXPECT_EQ(LocateSeason(dir.path(), &got, &error), c.found) << error;
    if (c.found) {
      EXPECT_EQ(got, c.shape);
      EXPECT_EQ(error, "");
    } else {
      // Completes the messages that begin with the path; the damaged-record message starts with
      // the file name and is compared as it stands.
      const std::string want = c.error[0] == ' ' ? dir.path() + c.error : c.error;
      EXPECT_EQ(error, want);
    }
  }
}

}  // namespace
}  // namespace lm
