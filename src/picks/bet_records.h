// The user's bets as they are placed (not graded): the bet records' makers,
// the bet types and the week's total.
#pragma once

#include <cstdint>
#include <vector>

#include "records/season_files.h"

namespace lm {

// Dollars bet on games of the week: every bet of that week not deleted.
int32_t WeekBetTotal(const std::vector<BetRecord>& bets, int week);

// A bet on a team against the spread (homeSide: on the home team) or on the
// under or the over of the totals line, as it is placed (not graded).
BetRecord TeamBet(int week, int home, int visitor, bool homeSide, double homeSpread, int amount, int vig);
BetRecord TotalsBet(int week, BetType betType, int home, int visitor, double totalsLine, int amount, int vig);

// The game's bets not deleted, in the order stored.
std::vector<BetRecord> GameBets(const std::vector<BetRecord>& bets, int week, int home, int visitor);

}  // namespace lm
