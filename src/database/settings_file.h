// CONFIG.DAT's layout: the five settings as 2-byte little-endian records, 10
// bytes in all, in the order colour scheme, vig rate, auto vig, previous
// games used, delete import file. Shared by the program, which keeps the file
// open for its run, and by `rate`, which only reads it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace lm {

inline constexpr const char* kConfigFile = "CONFIG.DAT";

constexpr int kSettingsRecordCount = 5;
constexpr int kSettingsFileBytes = 2 * kSettingsRecordCount;

// The settings kept in CONFIG.DAT, as the program holds them. The two flags
// are -1 (on) and 0 (off) in the file only.
struct Settings {
  int16_t ColourScheme = 3;
  int16_t VigRate = 100;           // tenths of a percent
  bool AutoVig = false;            // automatic (else manual) vig
  int16_t PreviousGamesUsed = 11;  // 4..11
  bool DeleteImportFile = false;   // the week import's file is deleted after an import that wrote everything
  bool operator==(const Settings&) const = default;
};

// The settings that size bytes of CONFIG.DAT hold: each record wholly
// present replaces the one in base; a value outside its range takes its
// default, so a damaged file cannot switch a feature off (games used
// outside 4..11, a vig rate not in the list 100, 90, ..., 50, 0, flags other
// than -1 and 0). The colour scheme is taken as it stands: a number outside
// the scheme table keeps the start colours.
Settings DecodeSettings(const uint8_t* bytes, size_t size, Settings base = {});
std::array<uint8_t, kSettingsFileBytes> EncodeSettings(const Settings& s);

// Reads dir/CONFIG.DAT without writing it (a read-only file works). A
// missing or empty file gives the defaults and true. False, with *error
// naming the file and the reason, when it is there but cannot be read (a
// directory, a FIFO, a read error); settings then holds the defaults.
bool ReadSettingsFile(const std::string& dir, Settings& settings, std::string* error);

}  // namespace lm
