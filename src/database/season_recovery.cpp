/*
 * Brings a season directory into order at start-up. RecoverSeason first replays the journal, then
 * walks the directory and deletes the files whose names IsLeftoverName accepts. Matching is by
 * name alone, so the caller must hold the season lock, or a running program's temporary files
 * could be deleted.
 */
#include "database/season_recovery.h"

#include <dirent.h>
#include <unistd.h>

#include <cctype>

#include "platform/record_file.h"

namespace lm {

namespace {

constexpr const char* kOwnFiles[] = {"SCHED96P.DAT", "STATS95P.DAT", "TEAMS96P.DAT", "BETS96P.DAT", "PICKS96P.DAT",
                                     "CONFIG.DAT",   "LMK.IDX",      "LMK_OPN.DAT",  "LMK.TXT"};

}  // namespace

bool IsLeftoverName(const std::string& name) {
  if (name == "LIKE-WOW.MAN") return true;
  const std::string bare = !name.empty() && name[0] == '.' ? name.substr(1) : name;
  // Eight is the shortest possible match: one character, a dot and six more. The test also keeps
  // the subtractions below from wrapping around.
  if (bare.size() < 8) return false;
  const std::string suffix = bare.substr(bare.size() - 6);
  for (char c : suffix)
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) return false;
  // CONFIG.DAT.a1B2c3 has 17 characters: the stem is the first 10, the dot stands at index 10 and
  // the suffix is the last 6.
  const std::string stem = bare.substr(0, bare.size() - 7);
  if (bare[bare.size() - 7] != '.') return false;
  for (const char* own : kOwnFiles)
    if (stem == own) return true;
  return false;
}

SeasonRecovery RecoverSeason(const std::string& dir, DiskFaults* faults) {
  SeasonRecovery out;
  out.journal = ReplayJournal(dir, faults, &out.error, &out.files);
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return out;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (IsLeftoverName(name) && ::unlink(JoinPath(dir, name).c_str()) == 0) ++out.leftoversRemoved;
  }
  ::closedir(d);
  return out;
}

}  // namespace lm
