// Season files built in memory.
#include "records/season_image.h"

#include <algorithm>
#include <cstring>

#include "common/little_endian.h"

namespace lm {

namespace {

// Record 3 of length 24 covers bytes 48 to 71. Nothing is checked here: recNo must be at least 1
// and file already large enough to hold the record.
void PutRecord(std::vector<uint8_t>& file, int len, int recNo, const uint8_t* bytes) {
  std::memcpy(file.data() + static_cast<size_t>(recNo - 1) * static_cast<size_t>(len), bytes, static_cast<size_t>(len));
}

void PutText(std::vector<uint8_t>& file, int len, int recNo, const std::string& text) {
  std::string s = text.substr(0, static_cast<size_t>(len));
  s.resize(static_cast<size_t>(len), ' ');
  PutRecord(file, len, recNo, reinterpret_cast<const uint8_t*>(s.data()));
}

// Six ASCII digits; a date of 0 stays as zero bytes, which reads back as 0.
void PutDate(std::vector<uint8_t>& file, int recNo, int32_t yymmdd) {
  // Negative numbers and those of more than six digits are also left as zero bytes.
  if (yymmdd <= 0 || yymmdd > 999999) return;
  char text[7];
  // Filling from the right keeps leading zeros: 60905 is stored as "060905".
  for (int i = 5; i >= 0; --i) {
    text[i] = static_cast<char>('0' + yymmdd % 10);
    yymmdd /= 10;
  }
  PutRecord(file, 6, recNo, reinterpret_cast<const uint8_t*>(text));
}

void PutSlots(std::vector<uint8_t>& file, const SeasonShape& shape, const TeamSlots& slots, bool lastSeason) {
  const int n = lastSeason ? shape.lastSlots : shape.slots;
  for (int t = 1; t <= shape.teams; ++t)
    for (int s = 0; s < n; ++s) {
      // Teams count from 1 but slots from 0, in the record numbers as in the slots array. Empty
      // slots are written too.
      const int rec = lastSeason ? shape.LastSeasonRecordNumber(t, s) : shape.GameRecordNumber(t, s);
      PutRecord(file, kGameRecordLength, rec, EncodeGame(slots[t][static_cast<size_t>(s)]).data());
    }
}

}  // namespace

std::string PlayoffCaptionText(const SeasonShape& shape, int week, int game) {
  const int games = shape.PlayoffGames(week);
  if (game < 1 || game > games) return "";
  // The first half of a week's games is American, the rest National: of 4 games, game 3 is
  // National number 1. A single final makes half 0, which does no harm because its caption uses
  // neither conference nor number.
  const int half = games / 2;
  const bool american = game <= half;
  const std::string conference = american ? "American" : "National";
  const int inConference = american ? game : game - half;
  switch (shape.PlayoffRound(week)) {
    case 1: return conference + " Wild Card " + std::to_string(inConference);
    case 2: return conference + " Divisional " + std::to_string(inConference);
    case 3: return conference + " Championship";
    case 4: return "Championship Game";
    default: return "";
  }
}

// Both lists are built once and live until the program ends, so the returned reference stays
// valid. Entry 0 is a blank filler that lets division numbers from 1 index the list directly.
const std::vector<std::string>& DivisionNames(const SeasonShape& shape) {
  static const std::vector<std::string> kSix = {"",
                                                "American East",
                                                "American Central",
                                                "American West",
                                                "National East",
                                                "National Central",
                                                "National West"};
  static const std::vector<std::string> kEight = {
      "",           "American East", "American North", "American South", "American West",
      "National East", "National North", "National South", "National West"};
  return shape.divisions == 8 ? kEight : kSix;
}

std::vector<uint8_t> MakeTeamsFile(const SeasonShape& shape, const ByTeam<std::string>& names,
                                   const ByTeam<int16_t>& divisions, const ByTeam<std::string>& codes) {
  std::vector<uint8_t> file(static_cast<size_t>(shape.TeamsFileBytes()), 0);
  const size_t codesAt = static_cast<size_t>(shape.TeamsFileBytesWithoutCodes());
  for (int t = 1; t <= shape.teams; ++t) {
    // DivisionRecord counts 2-byte records from 1, hence the minus 1 and the times 2.
    PutInt16(file.data() + static_cast<size_t>(shape.DivisionRecord(t) - 1) * 2, divisions[t]);
    PutText(file, 13, shape.TeamNameRecord(t), names[t]);
    // When the shape's file ends where the codes would begin, there is no room for them and the
    // memcpy below would write past the buffer.
    if (file.size() > codesAt) {
      std::string code = codes[t].substr(0, 4);
      code.resize(4, ' ');
      std::memcpy(file.data() + codesAt + 4 * static_cast<size_t>(t - 1), code.data(), 4);
    }
  }
  return file;
}

std::array<GameRecord, kMaxPlayoffSlots> EmptyPlayoffSlots(const SeasonShape& shape) {
  std::array<GameRecord, kMaxPlayoffSlots> slots{};
  for (int w = shape.regularWeeks + 1; w <= shape.Weeks(); ++w)
    for (int g = 1; g <= shape.PlayoffGames(w); ++g) slots[shape.PlayoffSlot(w, g)].week = static_cast<int16_t>(w);
  return slots;
}

std::vector<uint8_t> MakeScheduleFile(const ScheduleImage& s) {
  const SeasonShape& shape = s.shape;
  // The full size is allocated first because the writers below never grow the buffer. They address
  // the same bytes in different record lengths: 2 for home fields, 6 for dates, 24 for games.
  std::vector<uint8_t> file(static_cast<size_t>(shape.ScheduleRecords()) * kGameRecordLength, 0);
  for (int t = 1; t <= shape.teams; ++t)
    PutInt16(file.data() + static_cast<size_t>(shape.HomeFieldRecord(t) - 1) * 2, s.homeField[t]);
  for (int w = 1; w <= shape.Weeks(); ++w)
    PutDate(file, shape.ScheduleWeekDateRecord(w), s.weekDates[static_cast<size_t>(w)]);
  if (!shape.IsClassic())
    PutRecord(file, kShapeRecordLength, kShapeRecordNumber, EncodeShapeRecord(shape).data());
  PutSlots(file, shape, s.slots, false);
  for (int w = shape.regularWeeks + 1; w <= shape.Weeks(); ++w)
    for (int g = 1; g <= shape.PlayoffGames(w); ++g) {
      PutText(file, kPlayoffCaptionLength, shape.PlayoffCaptionRecord(w, g), PlayoffCaptionText(shape, w, g));
      // PlayoffSlot gives the index in the memory array, while PlayoffGameRecord gives the place
      // in the file; the two are not interchangeable.
      const auto i = static_cast<size_t>(shape.PlayoffSlot(w, g));
      PutRecord(file, kGameRecordLength, shape.PlayoffGameRecord(w, g), EncodeGame(s.playoff[i]).data());
    }
  return file;
}

std::vector<uint8_t> MakeLastSeasonFile(const LastSeasonImage& s) {
  const SeasonShape& shape = s.shape;
  // The layout comes from the shape's last-season numbers, and only week dates and team slots are
  // filled in.
  std::vector<uint8_t> file(static_cast<size_t>(shape.LastSeasonRecords()) * kGameRecordLength, 0);
  for (int w = 1; w <= shape.lastRegularWeeks; ++w)
    PutDate(file, shape.LastSeasonWeekDateRecord(w), s.weekDates[static_cast<size_t>(w)]);
  PutSlots(file, shape, s.slots, true);
  return file;
}

bool PlaceGames(const std::vector<GameRecord>& games, int teams, int slots, int regularWeeks, TeamSlots& placed,
                std::string* error, int* badGame) {
  // Both output pointers may be null. Returning false lets each check report and leave in one
  // statement.
  auto fail = [&](int index, const std::string& why) {
    if (error) *error = why;
    if (badGame) *badGame = index;
    return false;
  };
  ByTeam<std::vector<GameRecord>> byTeam;
  ByTeam<std::array<bool, kMaxRegularWeeks + 1>> busy{};
  for (size_t i = 0; i < games.size(); ++i) {
    const GameRecord& g = games[i];
    const int index = static_cast<int>(i);
    // This check and the next must come before busy and byTeam are indexed with the week and team
    // numbers. regularWeeks itself must not exceed kMaxRegularWeeks, the last index busy has.
    if (g.week < 1 || g.week > regularWeeks)
      return fail(index, "week " + std::to_string(g.week) + " is not a regular-season week");
    if (g.visitor < 1 || g.visitor > teams || g.home < 1 || g.home > teams || g.visitor == g.home)
      return fail(index, "a game needs two different teams 1.." + std::to_string(teams));
    // Each game is entered twice, once for each of its teams.
    for (int t : {static_cast<int>(g.visitor), static_cast<int>(g.home)}) {
      auto& b = busy[t][static_cast<size_t>(g.week)];
      if (b) return fail(index, "team " + std::to_string(t) + " has a second game in week " + std::to_string(g.week));
      b = true;
      auto& list = byTeam[t];
      // Testing before the push keeps a list at no more than slots games, so the copy into the
      // fixed-size block below fits as long as slots is at most kMaxSlots.
      if (list.size() == static_cast<size_t>(slots))
        return fail(index, "team " + std::to_string(t) + " has more than " + std::to_string(slots) + " games");
      list.push_back(g);
    }
  }
  // A shortage shows only once all games are distributed. If a team fails here, the blocks of the
  // teams before it are already replaced, so placed is usable only when the result is true.
  for (int t = 1; t <= teams; ++t) {
    auto& list = byTeam[t];
    // 17 slots accept 16 games, but 16 slots need all 16.
    const size_t fewest = static_cast<size_t>(slots > 16 ? slots - 1 : slots);
    if (list.size() < fewest)
      return fail(-1, "team " + std::to_string(t) + " has " + std::to_string(list.size()) + " games, not " +
                          std::to_string(slots));
    // The busy check left at most one game a week for a team, so no two compare equal and the
    // order is fully determined.
    std::sort(list.begin(), list.end(), [](const GameRecord& a, const GameRecord& b) { return a.week < b.week; });
    auto& block = placed[t];
    // Clearing the block first keeps a game from an earlier use of placed out of a slot that stays
    // empty.
    block = TeamBlock{};
    std::copy(list.begin(), list.end(), block.begin());
  }
  return true;
}

}  // namespace lm
