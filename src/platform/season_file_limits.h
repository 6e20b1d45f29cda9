// The files a save may write in a season directory, and the largest each may
// legally be. The journal of a save names only these files and changes them
// only within these sizes; readers read no file beyond them.
//
// The names: SCHEDnnP.DAT, STATSnnP.DAT, TEAMSnnP.DAT, BETSnnP.DAT,
// PICKSnnP.DAT and LINESnnP.DAT (nn: the two digits of a season's year),
// CONFIG.DAT, and the help and opening-screen files an import rewrites
// (LMK.TXT, LMK.IDX, LMK_OPN.DAT).
//
// The sizes are generous layout bounds that hold for seasons of up to 32
// teams, 17 game slots a team and 22 weeks:
//   schedule and last season   (12 + 32*17 + 1 + 13 + 13) records of 24 bytes
//   teams                      1,024 bytes (32 divisions and 32 names of 13 bytes take 480)
//   totals lines               one 2-byte line for each schedule record
//   bets, picks                1,000,000 records (22 and 20 bytes): more bets than
//                              a person places in a lifetime, and a bound that keeps
//                              a whole file readable in memory
//   settings                   256 bytes (today's five settings take 10)
//   help text                  1 MiB; help index and opening screen 64 KiB
#pragma once

#include <cstdint>
#include <string_view>

namespace lm {

inline constexpr int64_t kLargestScheduleFile = int64_t{12 + 32 * 17 + 1 + 13 + 13} * 24;
inline constexpr int64_t kLargestTeamsFile = 1024;
inline constexpr int64_t kLargestTotalsLinesFile = int64_t{12 + 32 * 17 + 1 + 13 + 13} * 2;
inline constexpr int64_t kMostBetsOrPicks = 1000000;
inline constexpr int64_t kLargestBetsFile = kMostBetsOrPicks * 22;
inline constexpr int64_t kLargestPicksFile = kMostBetsOrPicks * 20;
inline constexpr int64_t kLargestSettingsFile = 256;
inline constexpr int64_t kLargestHelpText = int64_t{1} << 20;
inline constexpr int64_t kLargestSmallFile = int64_t{64} << 10;

// The largest legal size of the season file name, or -1 when name is not a
// file a save may write.
int64_t LargestSeasonFile(std::string_view name);

}  // namespace lm
