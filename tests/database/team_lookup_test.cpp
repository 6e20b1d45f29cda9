// Naming a team: by number, by code (kept in the teams file or known from
// the stored name), by stored name and by the beginning of one; ambiguous
// and unknown names refused with the candidates listed.
#include "database/team_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lm {
namespace {

// A few teams of a 2023-like file (codes kept) and of a 1996-like one (no
// codes; names padded to 13 as stored).
const std::vector<std::string> kNames2023 = {"", "Kansas City", "Las Vegas", "L.A. Chargers", "L.A. Rams",
                                             "N.Y. Giants", "N.Y. Jets", "New England", "New Orleans"};
const std::vector<std::string> kCodes2023 = {"", "KC", "LV", "LAC", "LA", "NYG", "NYJ", "NE", "NO"};
const std::vector<std::string> kNames1996 = {"", "Green Bay    ", "N.Y. Giants  ", "N.Y. Jets    ", "Oakland      ",
                                             "San Diego    ", "St. Louis    "};

TEST(TeamLookup, FindsByNumberCodeNameAndPrefix) {
  struct Case {
    const char* arg;
    bool codesKept;
    int team;
  };
  const Case cases[] = {
      {"1", true, 1},          {"08", true, 8},          {"KC", true, 1},           {"kc", true, 1},
      {"LA", true, 4},         {"LAC", true, 3},         {"Kansas City", true, 1},  {"kansas city  ", true, 1},
      {"Kan", true, 1},        {"L.A. C", true, 3},      {"New E", true, 7},        {"NO", true, 8},
      {"GB", false, 1},        {"nyg", false, 2},        {"OAK", false, 4},         {"SD", false, 5},
      {"St. Louis", false, 6}, {"N.Y. J", false, 3},     {"green", false, 1},       {"6", false, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    std::string why;
    const int found = c.codesKept ? FindTeam(c.arg, kNames2023, kCodes2023, 8, &why)
                                  : FindTeam(c.arg, kNames1996, {}, 6, &why);
    EXPECT_EQ(found, c.team) << why;
  }
}

TEST(TeamLookup, RefusesWhatNamesNoTeamOrMoreThanOne) {
  struct Case {
    const char* arg;
    bool codesKept;
    std::string why;
  };
  const Case cases[] = {
      {"N", true, "team 'N' is ambiguous: it could be N.Y. Giants (5), N.Y. Jets (6), New England (7) or New Orleans (8)"},
      {"L", true, "team 'L' is ambiguous: it could be Las Vegas (2), L.A. Chargers (3) or L.A. Rams (4)"},
      {"N.Y.", false, "team 'N.Y.' is ambiguous: it could be N.Y. Giants (2) or N.Y. Jets (3)"},
      {"0", true, "team '0' is not a team number from 1 to 8"},
      {"9", true, "team '9' is not a team number from 1 to 8"},
      {"7", false, "team '7' is not a team number from 1 to 6"},
      {"KCX", true, "team 'KCX' is neither a team number 1..8, a team's code nor the beginning of a team's name"},
      {"LV", false, "team 'LV' is neither a team number 1..6, a team's code nor the beginning of a team's name"},
      {"", true, "a team's name is empty"},
      {"  ", true, "a team's name is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    std::string why;
    const int found = c.codesKept ? FindTeam(c.arg, kNames2023, kCodes2023, 8, &why)
                                  : FindTeam(c.arg, kNames1996, {}, 6, &why);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(why, c.why);
  }
}

TEST(TeamLookup, CodesKeptOrKnownFromTheStoredName) {
  EXPECT_EQ(KnownTeamCode("Kansas City  "), "KC");
  EXPECT_EQ(KnownTeamCode("N.Y. Giants"), "NYG");
  EXPECT_EQ(KnownTeamCode("Team 5"), "");
  EXPECT_EQ(TeamCode(kNames1996, {}, 4), "OAK");
  EXPECT_EQ(TeamCode(kNames2023, kCodes2023, 4), "LA");
  // A kept code wins over the one the name is known by.
  EXPECT_EQ(TeamCode(kNames2023, std::vector<std::string>{"", "KAN"}, 1), "KAN");
  EXPECT_EQ(TeamCode(kNames2023, std::vector<std::string>{"", "    "}, 1), "KC");
  EXPECT_EQ(TeamCode(kNames2023, kCodes2023, 12), "");  // past the lists
}

}  // namespace
}  // namespace lm
