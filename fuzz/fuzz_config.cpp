// CONFIG.DAT as it may be found: any bytes. The program reads it at start-up,
// uses the settings and writes them back at exit.
#include <cstdint>
#include <string>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lm::fuzz::WriteSeedsIfAsked({std::string("\x03\x00\x64\x00\x00\x00\x0b\x00\x00\x00", 10),
                               std::string("\x07\x00\x32\x00\xff\xff\x04\x00\xff\xff", 10), std::string("\x01", 1)});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lm::fuzz::ResetSeason();
  lm::fuzz::WriteFile("CONFIG.DAT", std::string(reinterpret_cast<const char*>(data), size));
  lm::fuzz::RunProgramScript("x\nAlt+S\nDown\nDown\nDown\nEnter\nEsc\nEsc\nEsc\nF10\nY\n");
  return 0;
}
