/*
 * Resolves what a user typed to a team number. FindTeam tries a number first, then compares the
 * text with every team's code and name, taking codes through TeamCode, which falls back on the
 * built-in table by way of KnownTeamCode. Names and codes are compared trimmed, and FindTeam
 * lowers both sides as well.
 */
#include "database/team_lookup.h"

#include <span>
#include <utility>

#include "common/text.h"
#include "common/whole_number.h"

namespace lm {

namespace {

// The stored names of the seasons the program ships and their codes.
constexpr std::pair<const char*, const char*> kKnownCodes[] = {
    {"Arizona", "ARI"},       {"Atlanta", "ATL"},        {"Baltimore", "BAL"},     {"Buffalo", "BUF"},
    {"Carolina", "CAR"},      {"Chicago", "CHI"},        {"Cincinnati", "CIN"},    {"Cleveland", "CLE"},
    {"Dallas", "DAL"},        {"Denver", "DEN"},         {"Detroit", "DET"},       {"Green Bay", "GB"},
    {"Houston", "HOU"},       {"Indianapolis", "IND"},   {"Jacksonville", "JAX"},  {"Kansas City", "KC"},
    {"L.A. Rams", "LA"},      {"L.A. Chargers", "LAC"},  {"Las Vegas", "LV"},      {"Miami", "MIA"},
    {"Minnesota", "MIN"},     {"New England", "NE"},     {"New Orleans", "NO"},    {"N.Y. Giants", "NYG"},
    {"N.Y. Jets", "NYJ"},     {"Oakland", "OAK"},        {"Philadelphia", "PHI"},  {"Pittsburgh", "PIT"},
    {"San Diego", "SD"},      {"San Francisco", "SF"},   {"Seattle", "SEA"},       {"St. Louis", "STL"},
    {"Tampa Bay", "TB"},      {"Tennessee", "TEN"},      {"Washington", "WAS"},
};

// Lets the lists be shorter than the number of teams: an index outside the list reads as an empty
// string, which the callers treat as no name or no code.
std::string At(std::span<const std::string> list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : std::string();
}

}  // namespace

std::string KnownTeamCode(const std::string& storedName) {
  const std::string name = TrimmedStored(storedName);
  for (const auto& [known, code] : kKnownCodes)
    if (name == known) return code;
  return "";
}

std::string TeamCode(std::span<const std::string> names, std::span<const std::string> codes, int team) {
  const std::string kept = TrimmedStored(At(codes, team));
  return kept.empty() ? KnownTeamCode(At(names, team)) : kept;
}

int FindTeam(const std::string& arg, std::span<const std::string> names, std::span<const std::string> codes, int teams,
             std::string* why) {
  const std::string range = "1.." + std::to_string(teams);
  // A number outside 1..teams is refused at once and never tried as a name: with 30 teams, "31"
  // ends here. Zero is let through the parser so that it gets the same message.
  if (auto n = ParseWholeNumber(arg, 0, 999999)) {
    if (*n >= 1 && *n <= teams) return *n;
    *why = "team '" + arg + "' is not a team number from 1 to " + std::to_string(teams);
    return 0;
  }
  const std::string want = Lowered(TrimmedStored(arg));
  // An empty text would count as the beginning of every stored name, so it is refused before the
  // search.
  if (want.empty()) {
    *why = "a team's name is empty";
    return 0;
  }
  std::vector<int> exact, prefix;
  for (int t = 1; t <= teams; ++t) {
    const std::string name = Lowered(TrimmedStored(At(names, t)));
    const std::string code = Lowered(TeamCode(names, codes, t));
    // A code must match whole; only names may be shortened. Each team lands in at most one of the
    // two lists, so no candidate is named twice.
    if (name == want || (!code.empty() && code == want)) {
      exact.push_back(t);
    } else if (!name.empty() && name.compare(0, want.size(), want) == 0) {
      prefix.push_back(t);
    }
  }
  // Whole matches win over beginnings. If both L.A. Rams (code LA) and Las Vegas are in the
  // season, "la" is the Rams' code and only the beginning of the other name, so the Rams are
  // found. Two whole matches are still ambiguous.
  const std::vector<int>& found = exact.empty() ? prefix : exact;
  if (found.size() == 1) return found[0];
  if (found.empty()) {
    *why = "team '" + arg + "' is neither a team number " + range +
           ", a team's code nor the beginning of a team's name";
  } else {
    *why = "team '" + arg + "' is ambiguous: it could be";
    // Three candidates read " A (1), B (2) or C (3)": a blank before the first, " or " before the
    // last, commas between.
    for (size_t i = 0; i < found.size(); ++i)
      *why += (i == 0 ? " " : (i + 1 == found.size() ? " or " : ", ")) + TrimmedStored(At(names, found[i])) + " (" +
              std::to_string(found[i]) + ")";
  }
  return 0;
}

}  // namespace lm
