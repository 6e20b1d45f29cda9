// What the fuzz targets share: a season directory to work in, reset to the
// shipped season for every input, and a whole program run from a key script
// on the scripted console.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lm::fuzz {

// A scratch season directory for this process, holding the shipped season
// after every Reset (the files any earlier input changed are put back).
const std::string& SeasonDirectory();
void ResetSeason();
void WriteFile(const std::string& name, std::string_view bytes);

// Runs the program on the season directory from a key script in the --keys
// format (waits are capped so that no input runs for long). An input that
// is not a script is simply not run.
void RunProgramScript(std::string_view script);

// The bytes of a shipped file, and of a file of the sample data.
std::string Shipped(const char* name);
std::string SampleData(const char* name);

// When LM_FUZZ_WRITE_SEEDS names a directory, writes the seeds into it and
// ends the process; called from each target's LLVMFuzzerInitialize.
void WriteSeedsIfAsked(const std::vector<std::string>& seeds);

}  // namespace lm::fuzz
