// The help index and text as they may be found: the first two bytes give
// the length of LMK.IDX, the rest is LMK.TXT. The help viewer then pages
// through the topic of the Settings menu's items and of the desk.
#include <cstdint>
#include <string>

#include "fuzz_support.h"

namespace {

std::string Seed(const std::string& idx, const std::string& txt) {
  const auto n = static_cast<uint16_t>(idx.size());
  return std::string(1, static_cast<char>(n & 0xFF)) + std::string(1, static_cast<char>(n >> 8)) + idx + txt;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lm::fuzz::WriteSeedsIfAsked({Seed(lm::fuzz::Shipped("LMK.IDX"), lm::fuzz::Shipped("LMK.TXT")),
                               Seed(std::string("\x00\x00\x00\x00\x0a\x00", 6), "@10\r\nTitle\r\nline\r\n|\r\n")});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t n = (data[0] | (data[1] << 8)) % (size - 1);
  const std::string idx(reinterpret_cast<const char*>(data + 2), n);
  const std::string txt(reinterpret_cast<const char*>(data + 2 + n), size - 2 - n);
  lm::fuzz::ResetSeason();
  lm::fuzz::WriteFile("LMK.IDX", idx);
  lm::fuzz::WriteFile("LMK.TXT", txt);
  lm::fuzz::RunProgramScript(
      "F1\nPgDn\nDown\nDown\nEnd\nPgUp\nHome\nEsc\nx\nAlt+S\nDown\nDown\nDown\nF1\nPgDn\nPgDn\nUp\nEsc\nEsc\nF1\nEsc\n"
      "F10\nY\n");
  return 0;
}
