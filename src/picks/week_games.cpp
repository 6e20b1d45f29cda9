#include "picks/week_games.h"

#include "common/format_number.h"
#include "common/numbers.h"
#include "common/sort_index.h"
#include "common/text.h"
#include "records/by_team.h"

namespace lm {

std::string SpreadItemText(int16_t homeSpread) {
  const float points = static_cast<float>(homeSpread) / 10.0f;
  if (NoLine(points)) return "  NL";
  if (homeSpread == 0) return "  Pick";
  return FormatNumber(NumberText(points), "+###.#");
}

namespace {

std::string Name13(const std::string& name) {
  std::string s = name.substr(0, 13);
  s.resize(13, ' ');
  return s;
}

const std::string& NameOf(std::span<const std::string> names, int team) {
  static const std::string kNone(13, ' ');
  return ValidTeam(team) && static_cast<size_t>(team) < names.size() ? names[static_cast<size_t>(team)] : kNone;
}

}  // namespace

std::string GameItemText(const std::string& visitorName, const std::string& homeName, int16_t homeSpread,
                         bool withSpread) {
  std::string s = Name13(visitorName) + " vs. " + Capitals(Name13(homeName));
  if (withSpread) s += " " + SpreadItemText(homeSpread);
  return s;
}

std::string EnteredItemText(const std::string& itemText, int16_t homeSpread) {
  // A playoff game's item from its team entry has no spread yet and is one
  // character short: padded, its spread stands where it does when the list
  // is built with the spread already stored, as in every other item.
  std::string s = itemText.substr(0, 32);
  s.resize(32, ' ');
  // The spread as typed, even one of 100 points.
  const float points = static_cast<float>(homeSpread) / 10.0f;
  return s + (homeSpread == 0 ? std::string("  Pick") : FormatNumber(NumberText(points), "+###.#"));
}

bool IsPlayoffPair(const GameRecord& g) {
  return ValidTeam(g.visitor) != 0 && ValidTeam(g.home) != 0 && g.visitor != g.home;
}

std::vector<GameRecord> PlayoffWeekGames(SeasonFile& schedule, const SeasonShape& shape, int week) {
  std::vector<GameRecord> games;
  if (!shape.IsPlayoffWeek(week)) return games;
  for (int g = 1; g <= shape.PlayoffGames(week); ++g)
    games.push_back(schedule.ReadGame(shape.PlayoffGameRecord(week, g)));
  return games;
}

std::vector<WeekGame> WeekGameList(SeasonFile& schedule, const SeasonShape& shape,
                                   std::span<const std::string> teamNames, int week) {
  std::vector<WeekGame> list;
  if (!shape.IsWeek(week)) return list;
  if (shape.IsPlayoffWeek(week)) {
    const std::vector<GameRecord> games = PlayoffWeekGames(schedule, shape, week);
    for (int g = 1; g <= static_cast<int>(games.size()); ++g) {
      const GameRecord& r = games[static_cast<size_t>(g - 1)];
      WeekGame e;
      e.playoffGame = g;
      e.caption = Trimmed(schedule.ReadText(kGameRecordLength, shape.PlayoffCaptionRecord(week, g)));
      // A slot without a caption still needs a line of its own in the list.
      if (e.caption.empty()) e.caption = "Playoff Game " + std::to_string(g);
      // A damaged pairing (not two different teams 1..30) is asked for
      // again like an empty slot.
      e.teamsUnset = !IsPlayoffPair(r) || !shape.IsTeam(r.visitor) || !shape.IsTeam(r.home);
      if (e.teamsUnset) {
        e.itemText = e.caption;
      } else {
        e.visitor = r.visitor;
        e.home = r.home;
        e.homeSpread = r.homeSpread;
        e.itemText = GameItemText(NameOf(teamNames, r.visitor), NameOf(teamNames, r.home), r.homeSpread);
      }
      list.push_back(e);
    }
    return list;
  }

  // Each game is found twice, once in each team's block.
  struct Found {
    GameRecord game;
    int team = 0;
    int slot = 0;
  };
  std::vector<Found> found;
  ByTeam<int> slotOf{};
  slotOf.fill(-1);
  for (int t = 1; t <= shape.teams; ++t) {
    const TeamBlock slots = ReadTeamSlots(schedule, shape, t);
    const int s = FindGameSlot(slots, week);
    slotOf[t] = s;
    if (s >= 0) found.push_back({slots[static_cast<size_t>(s)], t, s});
  }
  std::vector<int16_t> keys(found.size()), index(found.size());
  for (size_t i = 0; i < found.size(); ++i) keys[i] = found[i].game.visitor;
  FillSequence(index.data(), 0, static_cast<int>(index.size()));
  SortIndex(keys.data(), index.data(), static_cast<int>(index.size()), 0);
  for (size_t i = 0; i < index.size() && list.size() < kMaxWeekGames; i += 2) {
    const Found& f = found[static_cast<size_t>(index[i])];
    WeekGame e;
    e.visitor = f.game.visitor;
    e.home = f.game.home;
    e.homeSpread = f.game.homeSpread;
    e.itemText = GameItemText(NameOf(teamNames, e.visitor), NameOf(teamNames, e.home), e.homeSpread);
    // The slots of both copies: this one's, and the opponent's own slot of the week.
    const int other = OpponentOf(f.game, f.team);
    const int otherSlot = other != 0 ? slotOf[other] : -1;
    e.visitorSlot = f.team == e.visitor ? f.slot : otherSlot;
    e.homeSlot = f.team == e.home ? f.slot : otherSlot;
    list.push_back(e);
  }
  return list;
}

bool PlayoffPairAllowed(const SeasonShape& shape, int visitor, int home, const std::vector<GameRecord>& weekGames) {
  if (!shape.IsTeam(visitor) || !shape.IsTeam(home) || visitor == home) return false;
  for (const GameRecord& g : weekGames) {
    if (!IsPlayoffPair(g)) continue;
    if (g.visitor == visitor || g.home == visitor || g.visitor == home || g.home == home) return false;
  }
  return true;
}

}  // namespace lm
