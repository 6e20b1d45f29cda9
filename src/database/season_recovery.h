// What start-up does to a season directory under the season lock before
// anything reads its files: an unfinished save is completed from its journal
// (a torn journal dropped), and the temporary files that an earlier run cut
// short left behind are removed.
#pragma once

#include <string>
#include <vector>

#include "platform/transaction.h"

namespace lm {

struct SeasonRecovery {
  ReplayResult journal = ReplayResult::kNone;
  std::string error;               // the journal could not be completed (journal kFailed, kRefused)
  std::vector<std::string> files;  // the files a completed journal changed
  int leftoversRemoved = 0;
};

SeasonRecovery RecoverSeason(const std::string& dir, DiskFaults* faults = nullptr);

// A temporary file of the program's own in a season directory: one of its
// file names followed by a dot and six letters or digits (CONFIG.DAT.a1B2c3),
// the same with a leading dot (.SCHED96P.DAT.a1B2c3), or the disk write
// test's LIKE-WOW.MAN.
bool IsLeftoverName(const std::string& name);

}  // namespace lm
