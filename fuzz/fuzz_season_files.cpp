// The season files' readers on damaged files: the check, the start-up length
// test, `rate`, `card`, `bets` and the program's screens. The first byte
// chooses the file the rest replaces.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>

#include "cli/bets_command.h"
#include "cli/card_command.h"
#include "cli/rate_command.h"
#include "database/season_check.h"
#include "database/totals_lines.h"
#include "fuzz_support.h"
#include "records/season_files.h"

namespace {

// The shipped season's files, of the classic shape of 1996.
const lm::SeasonShape kShape = lm::ClassicShape(1996);
const std::string kFiles[] = {kShape.ScheduleFile(), kShape.LastSeasonFile(), kShape.TeamsFile(),
                              kShape.BetsFile(),     kShape.PicksFile(),      kShape.LinesFile()};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::vector<std::string> seeds;
  for (size_t i = 0; i < 3; ++i) seeds.push_back(std::string(1, static_cast<char>(i)) + lm::fuzz::Shipped(kFiles[i].c_str()));
  seeds.push_back(std::string(1, '\3') + std::string(44, '\1'));
  seeds.push_back(std::string(1, '\4') + std::string(40, '\2'));
  seeds.push_back(std::string(1, '\5') + std::string(1030, '\3'));
  lm::fuzz::WriteSeedsIfAsked(seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string& file = kFiles[data[0] % std::size(kFiles)];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  lm::fuzz::ResetSeason();
  lm::fuzz::WriteFile(file, bytes);
  const std::string& dir = lm::fuzz::SeasonDirectory();

  const std::vector<lm::SeasonProblem> problems = lm::CheckSeason(lm::ReadSeasonBytes(dir, kShape));
  for (const lm::SeasonProblem& p : problems) (void)lm::ProblemText(p);
  // A file too short for its layout is always among the problems.
  if (lm::FindDamagedSeasonFile(dir, kShape) && problems.empty()) std::abort();

  for (const char* week : {"1", "9", "18"}) {
    std::ostringstream out, err;
    const int status = lm::RunRate({"--data", dir, "--week", week, "--all"}, out, err, 961001);
    if (status != 0 && status != 1) std::abort();
    if (status == 1 && err.str().empty()) std::abort();  // a failure is never silent
    std::ostringstream cardOut, cardErr;
    const int card = lm::RunCard({"--data", dir, "--week", week}, cardOut, cardErr, 961001);
    if ((card != 0 && card != 1) || (card == 1 && cardErr.str().empty())) std::abort();
  }
  std::ostringstream betsOut, betsErr;
  const int bets = lm::RunBets({"--data", dir}, betsOut, betsErr);
  if ((bets != 0 && bets != 1) || (bets == 1 && betsErr.str().empty())) std::abort();
  lm::fuzz::RunProgramScript("x\nEnter\nEnter\nDown\nEnter\nEsc\nEsc\nEsc\nRight\nEnter\nEsc\nEsc\nF10\nY\n");
  return 0;
}
