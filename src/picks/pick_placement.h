// Where the game's pick goes in PICKS96P.DAT and what it says.
#pragma once

#include <cstdint>
#include <vector>

#include "picks/plays.h"
#include "records/season_files.h"

namespace lm {

struct PickPlacement {
  int recordNumber = 0;  // where to write it (1..), 0: nothing is written
  PickRecord record;
};

// The game's pick: the week's first record naming the key team (the picked
// team, or the home team without a play) as picked or other team is
// replaced; without one a new record follows the last, but only when there
// is a play. A record replaced without a play is withdrawn (PickSide::kWithdrawn,
// home team and visitor, the home side's line).
PickPlacement PlacePick(const std::vector<PickRecord>& picks, int week, int home, int visitor, const SidePlay& side,
                        LastYearStats lastYearStats, int16_t gamesUsed);

}  // namespace lm
