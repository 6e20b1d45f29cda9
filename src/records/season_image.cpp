// Season files built in memory.
#include "records/season_image.h"

#include <algorithm>
#include <cstring>

#include "common/little_endian.h"

namespace lm {

namespace {

// The vector must already reach past the end of record recNo: memcpy neither grows it nor checks
// the range. Records count from 1, so record 3 of length 24 starts at byte 48.
void PutRecord(std::vector<uint8_t>& file, int len, int recNo, const uint8_t* bytes) {
  std::memcpy(file.data() + static_cast<size_t>(recNo - 1) * static_cast<size_t>(len), bytes, static_cast<size_t>(len));
}

// Text longer than len is cut and shorter text padded with blanks, so exactly len bytes are
// replaced and the neighbouring records stay as they are.
void PutText(std::vector<uint8_t>& file, int len, int recNo, const std::string& text) {
  std::string s = text.substr(0, static_cast<size_t>(len));
  s.resize(static_cast<size_t>(len), ' ');
  PutRecord(file, len, recNo, reinterpret_cast<const uint8_t*>(s.data()));
}

// Six ASCII digits; a date of 0 stays as zero bytes, which reads back as 0.
void PutDate(std::vector<uint8_t>& file, int recNo, int32_t yymmdd) {
  // Anything outside 1..999999 is skipped, which keeps the zeros the buffer was filled with.
  if (yymmdd <= 0 || yymmdd > 999999) return;
  char text[7];
  // Digits come off the low end, so the text fills from the right: 960901 gives "960901" and 101
  // gives "000101".
  for (int i = 5; i >= 0; --i) {
    text[i] = static_cast<char>('0' + yymmdd % 10);
    yymmdd /= 10;
  }
  PutRecord(file, 6, recNo, reinterpret_cast<const uint8_t*>(text));
}

void PutSlots(std::vector<uint8_t>& file, const TeamSlots& slots, bool lastSeason) {
  for (int t = 1; t <= kTeams; ++t)
    for (int s = 0; s < kSlots; ++s) {
      // The two files number their game records differently; team 1's first slot in last season's
      // file is record 7, behind the dates.
      const int rec = lastSeason ? LastSeasonRecordNumber(t, s) : GameRecordNumber(t, s);
      PutRecord(file, kGameRecordLength, rec, EncodeGame(slots[static_cast<size_t>(t)][static_cast<size_t>(s)]).data());
    }
}

}  // namespace

// Numbering restarts for the National games: week 18, game 3 is "National Wild Card 1". A week or
// game outside the playoff ranges gives an empty string.
std::string PlayoffCaptionText(int week, int game) {
  switch (week) {
    case 18:
      if (game >= 1 && game <= 2) return "American Wild Card " + std::to_string(game);
      if (game >= 3 && game <= 4) return "National Wild Card " + std::to_string(game - 2);
      break;
    case 19:
      if (game >= 1 && game <= 2) return "American Divisional " + std::to_string(game);
      if (game >= 3 && game <= 4) return "National Divisional " + std::to_string(game - 2);
      break;
    case 20:
      if (game == 1) return "American Championship";
      if (game == 2) return "National Championship";
      break;
    case 21:
      if (game == 1) return "Championship Game";
      break;
    default: break;
  }
  return "";
}

std::vector<uint8_t> MakeTeamsFile(const std::array<std::string, kTeams + 1>& names,
                                   const std::array<int16_t, kTeams + 1>& divisions) {
  std::vector<uint8_t> file(kTeamsFileBytes, 0);
  for (int t = 1; t <= kTeams; ++t) {
    // Divisions are 2-byte records and names 13-byte records over the same buffer, so each offset
    // comes from its own record length. Entry 0 of both arrays is ignored.
    PutInt16(file.data() + static_cast<size_t>(DivisionRecord(t) - 1) * 2, divisions[static_cast<size_t>(t)]);
    PutText(file, 13, TeamNameRecord(t), names[static_cast<size_t>(t)]);
  }
  return file;
}

std::array<GameRecord, kPlayoffSlots> EmptyPlayoffSlots() {
  std::array<GameRecord, kPlayoffSlots> slots{};
  for (int w = 18; w <= kWeeks; ++w)
    for (int g = 1; g <= PlayoffGames(w); ++g)
      slots[static_cast<size_t>(PlayoffGameRecord(w, g) - PlayoffGameRecord(18, 1))].week = static_cast<int16_t>(w);
  return slots;
}

std::vector<uint8_t> MakeScheduleFile(const ScheduleImage& s) {
  // Starting from zeros matters: a date that PutDate skips and a default GameRecord both read back
  // as 0.
  std::vector<uint8_t> file(static_cast<size_t>(kScheduleRecords) * kGameRecordLength, 0);
  for (int t = 1; t <= kTeams; ++t)
    PutInt16(file.data() + static_cast<size_t>(HomeFieldRecord(t) - 1) * 2, s.homeField[static_cast<size_t>(t)]);
  for (int w = 1; w <= kWeeks; ++w) PutDate(file, ScheduleWeekDateRecord(w), s.weekDates[static_cast<size_t>(w)]);
  PutSlots(file, s.slots, false);
  for (int w = 18; w <= kWeeks; ++w)
    for (int g = 1; g <= PlayoffGames(w); ++g) {
      PutText(file, kPlayoffCaptionLength, PlayoffCaptionRecord(w, g), PlayoffCaptionText(w, g));
      const auto i = static_cast<size_t>(PlayoffGameRecord(w, g) - PlayoffGameRecord(18, 1));
      // The slot is written as the caller left it. A default ScheduleImage has week 0 here, so its
      // weeks come from EmptyPlayoffSlots or from real games.
      PutRecord(file, kGameRecordLength, PlayoffGameRecord(w, g), EncodeGame(s.playoff[i]).data());
    }
  return file;
}

std::vector<uint8_t> MakeLastSeasonFile(const LastSeasonImage& s) {
  std::vector<uint8_t> file(static_cast<size_t>(kLastSeasonRecords) * kGameRecordLength, 0);
  for (int w = 1; w <= kRegularWeeks; ++w)
    PutDate(file, LastSeasonWeekDateRecord(w), s.weekDates[static_cast<size_t>(w)]);
  PutSlots(file, s.slots, true);
  return file;
}

// The first pass checks each game and deals it to both teams; the second checks the totals, sorts
// and copies. A failure in the first pass leaves slots untouched, but a wrong total for team t is
// found after the lower-numbered teams were copied, so use slots only when this returns true.
bool PlaceGames(const std::vector<GameRecord>& games, TeamSlots& slots, std::string* error, int* badGame) {
  auto fail = [&](int index, const std::string& why) {
    if (error) *error = why;
    if (badGame) *badGame = index;
    return false;
  };
  std::array<std::vector<GameRecord>, kTeams + 1> byTeam;
  std::array<std::array<bool, kRegularWeeks + 1>, kTeams + 1> busy{};
  for (size_t i = 0; i < games.size(); ++i) {
    const GameRecord& g = games[i];
    const int index = static_cast<int>(i);
    // The week and team checks come before busy and byTeam are indexed with those numbers.
    if (g.week < 1 || g.week > kRegularWeeks)
      return fail(index, "week " + std::to_string(g.week) + " is not a regular-season week");
    if (!ValidTeam(g.visitor) || !ValidTeam(g.home) || g.visitor == g.home)
      return fail(index, "a game needs two different teams 1..30");
    for (int t : {static_cast<int>(g.visitor), static_cast<int>(g.home)}) {
      auto& b = busy[static_cast<size_t>(t)][static_cast<size_t>(g.week)];
      if (b) return fail(index, "team " + std::to_string(t) + " has a second game in week " + std::to_string(g.week));
      b = true;
      auto& list = byTeam[static_cast<size_t>(t)];
      // With 17 weeks and one game a week, a team can still reach a 17th game, and that game's
      // index is reported.
      if (list.size() == kSlots) return fail(index, "team " + std::to_string(t) + " has more than 16 games");
      list.push_back(g);
    }
  }
  for (int t = 1; t <= kTeams; ++t) {
    auto& list = byTeam[static_cast<size_t>(t)];
    if (list.size() != kSlots)
      return fail(-1, "team " + std::to_string(t) + " has " + std::to_string(list.size()) + " games, not 16");
    // No two games of a list share a week, because busy refused them, so the order is fully
    // determined.
    std::sort(list.begin(), list.end(), [](const GameRecord& a, const GameRecord& b) { return a.week < b.week; });
    std::copy(list.begin(), list.end(), slots[static_cast<size_t>(t)].begin());
  }
  return true;
}

}  // namespace lm
