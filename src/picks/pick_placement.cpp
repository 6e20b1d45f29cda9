/*
 * Finds the record that a game's pick belongs in and fills in that record, without touching a
 * file.
 */
#include "picks/pick_placement.h"

namespace lm {

PickPlacement PlacePick(const std::vector<PickRecord>& picks, int week, int home, int visitor, const SidePlay& side,
                        LastYearStats lastYearStats, int16_t gamesUsed) {
  const int picked = side.play && !side.home ? visitor : home;
  const int other = picked == home ? visitor : home;
  int found = 0;
  for (size_t i = 0; i < picks.size(); ++i) {
    const PickRecord& p = picks[i];
    // The stored pick may have been on the opponent, so the key team is looked for on both sides.
    if (p.week == week && (p.pickedTeam == picked || p.otherTeam == picked)) {
      found = static_cast<int>(i) + 1;
      break;
    }
  }
  PickPlacement out;
  PickRecord& r = out.record;
  r.week = static_cast<int16_t>(week);
  r.pickSide = side.play ? side.pickSide : PickSide::kWithdrawn;
  r.pickedTeam = static_cast<int16_t>(picked);
  r.otherTeam = static_cast<int16_t>(other);
  r.line = side.line;
  r.reserved = 0;
  r.lastYearStats = lastYearStats;
  r.gamesUsed = gamesUsed;
  r.pickedScore = 0;
  r.otherScore = 0;
  // Record numbers start at 1: with 10 picks stored, a new play goes to record 11. No match and no
  // play leaves 0.
  if (found != 0)
    out.recordNumber = found;
  else if (side.play)
    out.recordNumber = static_cast<int>(picks.size()) + 1;
  return out;
}

}  // namespace lm
