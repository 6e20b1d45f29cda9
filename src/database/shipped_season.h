// The season that comes with the program: the six files made at build time
// (teams, this season's schedule, last season's results, the help text, its
// index and the opening screen), held inside the program, and the
// `linemaker init DIR` command that puts them into a new season directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lm {

struct ShippedFile {
  const char* name;  // e.g. "SCHED96P.DAT"
  const uint8_t* data;
  size_t size;
};

// Filled in by the source generated at build time.
extern const ShippedFile kShippedFiles[];
extern const size_t kShippedFileCount;

inline constexpr const char* kHelpTextFile = "LMK.TXT";
inline constexpr const char* kHelpIndexFile = "LMK.IDX";
inline constexpr const char* kOpeningScreenFile = "LMK_OPN.DAT";

std::span<const ShippedFile> ShippedFiles();
// The shipped file of that name, or nullptr.
const ShippedFile* FindShippedFile(std::string_view name);
std::vector<uint8_t> ShippedBytes(std::string_view name);

// Writes all shipped files into dir (made when missing), each synced to the
// disk. Refuses, writing nothing, when any of them exists there already.
bool WriteShippedSeason(const std::string& dir, std::string* error);

}  // namespace lm
