// make_season OUTDIR: writes the shipped TEAMS96P.DAT, SCHED96P.DAT and
// STATS95P.DAT. Everything comes from a small seeded generator, so the files
// are the same on every build and every compiler.
//
// The schedule is built from rounds. Each division (five teams) plays a
// double round robin in ten rounds; in each of them one team of every division
// sits out, and those six teams either play one game among themselves or have
// their bye, which puts exactly one bye per team into weeks 3..12 (13 or 14
// games a week). The other seven weeks are full rounds: five of games against
// the paired division of the other conference and two more cross-division
// rounds. The games outside the division are given home teams along closed
// trails of their graph, which leaves every team 4 of them at home and 4 away;
// with the division games home and away that gives 8 and 8.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "records/season_files.h"
#include "records/season_image.h"

namespace {

using lm::GameRecord;
// The shipped season has the classic shape.
const lm::SeasonShape kShape = lm::ClassicShape(1996);
constexpr int kTeams = 30;

// splitmix64: small, fast and fully specified, so every build gets the same numbers.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  // Triangular noise in -a..a.
  int Noise(int a) { return Below(a + 1) + Below(a + 1) - a; }
  template <typename T>
  void Shuffle(std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(Below(static_cast<int>(i)))]);
  }

 private:
  uint64_t state_;
};

struct Team {
  const char* name;
  int division;
};

// Numbered alphabetically; divisions 1..3 American East/Central/West, 4..6 National.
const Team kTeamTable[kTeams] = {
    {"Arizona", 4},       {"Atlanta", 6},    {"Baltimore", 2},    {"Buffalo", 1},      {"Carolina", 6},
    {"Chicago", 5},       {"Cincinnati", 2}, {"Dallas", 4},       {"Denver", 3},       {"Detroit", 5},
    {"Green Bay", 5},     {"Houston", 2},    {"Indianapolis", 1}, {"Jacksonville", 2}, {"Kansas City", 3},
    {"Miami", 1},         {"Minnesota", 5},  {"N.Y. Giants", 4},  {"N.Y. Jets", 1},    {"New England", 1},
    {"New Orleans", 6},   {"Oakland", 3},    {"Philadelphia", 4}, {"Pittsburgh", 2},   {"San Diego", 3},
    {"San Francisco", 6}, {"Seattle", 3},    {"St. Louis", 6},    {"Tampa Bay", 5},    {"Washington", 4},
};

int16_t S16(int v) { return static_cast<int16_t>(v); }

// A YYMMDD date plus a number of days (dates of one or two adjacent years).
int32_t AddDays(int32_t yymmdd, int days) {
  int y = yymmdd / 10000, m = yymmdd / 100 % 100, d = yymmdd % 100;
  auto monthDays = [](int yy, int mm) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mm == 2 && yy % 4 == 0 ? 29 : kDays[mm - 1];
  };
  for (int i = 0; i < days; ++i) {
    if (++d > monthDays(y, m)) {
      d = 1;
      if (++m > 12) {
        m = 1;
        y = (y + 1) % 100;
      }
    }
  }
  return y * 10000 + m * 100 + d;
}

// The 240 games of a 17-week season, home teams set, weeks 1..17.
std::vector<GameRecord> MakeSchedule(Rng& rng) {
  // The teams of each division in a shuffled order: index 0..4.
  std::array<std::vector<int>, 7> div;
  for (int t = 1; t <= kTeams; ++t) div[static_cast<size_t>(kTeamTable[t - 1].division)].push_back(t);
  for (int d = 1; d <= 6; ++d) rng.Shuffle(div[static_cast<size_t>(d)]);
  auto team = [&](int d, int i) { return div[static_cast<size_t>(d)][static_cast<size_t>(((i % 5) + 5) % 5)]; };

  using Pair = std::pair<int, int>;           // two teams; for division games (visitor, home)
  std::vector<std::vector<Pair>> byeRounds;   // ten rounds with byes
  std::vector<std::vector<Pair>> fullRounds;  // seven full rounds
  std::vector<Pair> crossGames;               // every game outside a division, not yet given a home team

  for (int q = 0; q < 10; ++q) {
    const int cycle = q / 5, r = q % 5;
    std::vector<Pair> round;
    for (int d = 1; d <= 6; ++d) {
      for (const Pair& p : {Pair{r + 1, r + 4}, Pair{r + 2, r + 3}}) {
        const int a = team(d, p.first), b = team(d, p.second);
        round.push_back(cycle == 0 ? Pair{a, b} : Pair{b, a});
      }
    }
    // The six teams sitting out (index r of every division).
    const bool secondHalfOfDivisionsPlays = cycle == r % 2;
    if (secondHalfOfDivisionsPlays) {
      round.push_back({team(3, r), team(4, r)});
      round.push_back({team(5, r), team(6, r)});
    } else {
      round.push_back({team(1, r), team(2, r)});
    }
    byeRounds.push_back(round);
  }
  for (int k = 0; k < 5; ++k) {
    std::vector<Pair> round;
    for (const Pair& dp : {Pair{1, 4}, Pair{2, 5}, Pair{3, 6}})
      for (int i = 0; i < 5; ++i) round.push_back({team(dp.first, i), team(dp.second, i + k)});
    fullRounds.push_back(round);
  }
  {
    std::vector<Pair> a, b;
    for (int i = 0; i < 5; ++i) {
      a.push_back({team(1, i), team(3, i + 1)});
      a.push_back({team(2, i), team(6, i + 2)});
      a.push_back({team(4, i), team(5, i + 3)});
      b.push_back({team(1, i), team(5, i + 2)});
      b.push_back({team(2, i), team(3, i + 4)});
      b.push_back({team(4, i), team(6, i + 1)});
    }
    fullRounds.push_back(a);
    fullRounds.push_back(b);
  }

  // Home teams of the cross-division games: walk closed trails of unused edges.
  auto inDivision = [&](const Pair& p) {
    return kTeamTable[p.first - 1].division == kTeamTable[p.second - 1].division;
  };
  for (const auto* rounds : {&byeRounds, &fullRounds})
    for (const auto& round : *rounds)
      for (const Pair& p : round)
        if (!inDivision(p)) crossGames.push_back(p);
  lm::ByTeam<std::vector<size_t>> edgesOf;
  for (size_t e = 0; e < crossGames.size(); ++e) {
    edgesOf[crossGames[e].first].push_back(e);
    edgesOf[crossGames[e].second].push_back(e);
  }
  std::vector<bool> used(crossGames.size(), false);
  std::map<Pair, int> homeOf;  // (lower team, higher team) -> home team
  for (int start = 1; start <= kTeams; ++start) {
    int at = start;
    for (;;) {
      size_t next = crossGames.size();
      for (size_t e : edgesOf[at])
        if (!used[e]) {
          next = e;
          break;
        }
      if (next == crossGames.size()) {
        if (at == start) break;
        at = start;  // the trail closed; start another from the same team
        continue;
      }
      used[next] = true;
      const Pair& p = crossGames[next];
      const int to = p.first == at ? p.second : p.first;
      homeOf[{std::min(at, to), std::max(at, to)}] = to;
      at = to;
    }
  }

  std::vector<int> byeWeeks = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  std::vector<int> fullWeeks = {1, 2, 13, 14, 15, 16, 17};
  rng.Shuffle(byeWeeks);
  rng.Shuffle(fullWeeks);
  std::vector<GameRecord> games;
  auto add = [&](int week, const std::vector<Pair>& round) {
    for (Pair p : round) {
      if (!inDivision(p)) {
        const int home = homeOf.at({std::min(p.first, p.second), std::max(p.first, p.second)});
        p = {p.first + p.second - home, home};
      }
      GameRecord g;
      g.week = S16(week);
      g.visitor = S16(p.first);
      g.home = S16(p.second);
      games.push_back(g);
    }
  };
  for (size_t i = 0; i < byeRounds.size(); ++i) add(byeWeeks[i], byeRounds[i]);
  for (size_t i = 0; i < fullRounds.size(); ++i) add(fullWeeks[i], fullRounds[i]);
  return games;
}

// Results and a closing spread from fixed team strengths.
struct Strength {
  int rushOff, rushDef, passOff, passDef, security;
};

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void PlayGames(std::vector<GameRecord>& games, Rng& rng) {
  lm::ByTeam<Strength> st{};
  for (int t = 1; t <= kTeams; ++t)
    st[t] = {rng.Below(7) - 3, rng.Below(7) - 3, rng.Below(7) - 3, rng.Below(7) - 3, rng.Below(5) - 2};
  struct Side {
    int points, rush, pass, turnovers;
  };
  auto play = [&](const Strength& own, const Strength& opp, int home) {
    Side s{};
    s.rush = Clamp(110 + 12 * own.rushOff - 12 * opp.rushDef + 8 * home + rng.Noise(45), 30, 250);
    s.pass = Clamp(205 + 18 * own.passOff - 18 * opp.passDef + rng.Noise(90), 50, 400);
    // One draw per statement: the order of calls inside one expression is
    // up to the compiler, and the files must come out the same everywhere.
    const int baseTurnovers = rng.Below(3);
    const int extraTurnovers = rng.Below(3) == 0 ? rng.Below(4) : 0;
    s.turnovers = Clamp(baseTurnovers + extraTurnovers - (own.security > 0 ? 1 : 0), 0, 7);
    const int tdNoise = rng.Noise(1);
    const int homeTd = home * rng.Below(2);
    const int td = std::max(0, (s.rush + s.pass - 120) / 60 + tdNoise - s.turnovers / 2 + homeTd);
    const int fg = std::max(0, rng.Below(4) - (s.turnovers > 3 ? 1 : 0));
    int points = 7 * td + 3 * fg;
    if (td > 0 && rng.Below(12) == 0) points -= 1;  // a missed extra point
    s.points = Clamp(points, 0, 55);
    return s;
  };
  for (GameRecord& g : games) {
    const Strength& v = st[g.visitor];
    const Strength& h = st[g.home];
    const Side vs = play(v, h, 0), hs = play(h, v, 1);
    g.visitorPoints = S16(vs.points);
    g.visitorRushYards = S16(vs.rush);
    g.visitorPassYards = S16(vs.pass);
    g.visitorTurnovers = S16(vs.turnovers);
    g.homePoints = S16(hs.points);
    g.homeRushYards = S16(hs.rush);
    g.homePassYards = S16(hs.pass);
    g.homeTurnovers = S16(hs.turnovers);
    const int power = (h.rushOff + h.rushDef + h.passOff + h.passDef) - (v.rushOff + v.rushDef + v.passOff + v.passDef);
    int spread = -(30 + 15 * power + 5 * rng.Noise(4));  // tenths, home side
    spread = Clamp(spread / 5 * 5, -200, 200);
    g.homeSpread = S16(spread);
  }
}

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_season: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_season OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];

  lm::ByTeam<std::string> names;
  lm::ByTeam<int16_t> divisions{};
  for (int t = 1; t <= kTeams; ++t) {
    names[t] = kTeamTable[t - 1].name;
    divisions[t] = S16(kTeamTable[t - 1].division);
  }

  std::string error;
  lm::ScheduleImage sched;
  {
    Rng rng(1996);
    // This season's games are still to be played: no results and no line yet.
    std::vector<GameRecord> games = MakeSchedule(rng);
    for (GameRecord& g : games) g.homeSpread = lm::kNoLineSpread;
    if (!lm::PlaceGames(games, kShape.teams, kShape.slots, kShape.regularWeeks, sched.slots, &error)) {
      std::fprintf(stderr, "make_season: this season's schedule: %s\n", error.c_str());
      return 1;
    }
  }
  for (int t = 1; t <= kTeams; ++t) sched.homeField[t] = 3;
  for (int w = 1; w <= kShape.regularWeeks; ++w) sched.weekDates[static_cast<size_t>(w)] = AddDays(960901, 7 * (w - 1));
  sched.weekDates[18] = 961228;
  sched.weekDates[19] = 970104;
  sched.weekDates[20] = 970112;
  sched.weekDates[21] = 970126;
  sched.playoff = lm::EmptyPlayoffSlots(kShape);

  lm::LastSeasonImage last;
  {
    Rng rng(1995);
    std::vector<GameRecord> games = MakeSchedule(rng);
    PlayGames(games, rng);
    if (!lm::PlaceGames(games, kShape.teams, kShape.lastSlots, kShape.lastRegularWeeks, last.slots, &error)) {
      std::fprintf(stderr, "make_season: last season's schedule: %s\n", error.c_str());
      return 1;
    }
  }
  for (int w = 1; w <= kShape.regularWeeks; ++w) last.weekDates[static_cast<size_t>(w)] = AddDays(950903, 7 * (w - 1));

  const bool ok = Save(dir + "/" + kShape.TeamsFile(), lm::MakeTeamsFile(kShape, names, divisions)) &&
                  Save(dir + "/" + kShape.ScheduleFile(), lm::MakeScheduleFile(sched)) &&
                  Save(dir + "/" + kShape.LastSeasonFile(), lm::MakeLastSeasonFile(last));
  return ok ? 0 : 1;
}
