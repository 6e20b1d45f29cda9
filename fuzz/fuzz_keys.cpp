// Key scripts: any input read as a --keys script and run as a whole program
// on the shipped season (the files reset for every input).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::vector<std::string> seeds;
  const std::filesystem::path dir = std::filesystem::path(LM_SOURCE_DIR) / "fuzz" / "seeds" / "keys";
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    seeds.push_back(s.str());
  }
  lm::fuzz::WriteSeedsIfAsked(seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  lm::fuzz::ResetSeason();
  lm::fuzz::RunProgramScript(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
