// The CSV import on any input: the games file, a NUL byte, then the teams
// file (the sample teams file when there is no NUL). A season the import
// builds must be one that `linemaker check` finds sound.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "database/import.h"
#include "database/season_check.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string games = lm::fuzz::SampleData("games-1995-1996.csv");
  const std::string teams = lm::fuzz::SampleData("teams-1996.csv");
  lm::fuzz::WriteSeedsIfAsked({games + std::string(1, '\0') + teams, games});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string sampleTeams = lm::fuzz::SampleData("teams-1996.csv");
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  lm::ImportInput in;
  in.gamesName = "games.csv";
  in.teamsName = "teams.csv";
  in.gamesText = input.substr(0, nul);
  in.teamsText = nul == std::string::npos ? sampleTeams : input.substr(nul + 1);
  in.resultsThrough = size % 18;
  std::vector<lm::OutputFile> files;
  std::string error;
  if (!lm::BuildImportedSeason(in, &files, &error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  lm::SeasonBytes season;
  for (const lm::OutputFile& f : files) season.files[f.name] = f.bytes;
  season.files["BETS96P.DAT"] = std::nullopt;
  season.files["PICKS96P.DAT"] = std::nullopt;
  if (!lm::CheckSeason(season).empty()) std::abort();
  return 0;
}
