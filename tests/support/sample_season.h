// The sample seasons of data/ imported as a test's season: 1995 as last
// season, 1996 as this one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "database/import.h"

namespace lm::test {

#ifdef LM_SAMPLE_DATA_DIR
// The sample data's two CSV files: the games of 1995 and 1996, the teams.
inline const std::string kGamesCsv = std::string(LM_SAMPLE_DATA_DIR) + "/games-1995-1996.csv";
inline const std::string kTeamsCsv = std::string(LM_SAMPLE_DATA_DIR) + "/teams-1996.csv";

// Both files are beside the checkout.
inline bool HasRealData() { return std::filesystem::exists(kGamesCsv) && std::filesystem::exists(kTeamsCsv); }

// Imports the sample seasons into dir (made; it must not hold a season) with
// this season's results through week resultsThrough (0: none); a failure
// carries the import's message.
inline ::testing::AssertionResult ImportSampleSeason(const std::string& dir, int resultsThrough) {
  const std::string data = LM_SAMPLE_DATA_DIR;
  std::string error;
  if (ImportSeason(data + "/games-1995-1996.csv", data + "/teams-1996.csv", dir, resultsThrough, false, &error))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << error;
}
#endif

}  // namespace lm::test
