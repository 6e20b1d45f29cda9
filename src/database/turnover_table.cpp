/*
 * Reads a team's schedule slots into turnover sums and turns those sums into fixed-width text.
 * CountTurnovers makes the totals, and TurnoverRow lays them out, leaving the signed difference
 * and the two averages to DifferenceText and AverageText. Nothing is kept between calls.
 */
#include "database/turnover_table.h"

#include "common/numbers.h"
#include "common/text.h"
#include "database/grading.h"
#include "database/schedule_view.h"

namespace lm {

TurnoverTotals CountTurnovers(const TeamBlock& slots, int team, int currentWeek) {
  TurnoverTotals t;
  for (const GameRecord& g : slots) {
    if (!IsTeamGame(g, team) || g.week > currentWeek || !HasResults(g)) continue;
    const TeamGameView v = TeamView(g, team);
    t.giveaways += v.ownTurnovers;
    t.takeaways += v.oppTurnovers;
    ++t.games;
  }
  return t;
}

std::string AverageText(int sum, int games) {
  if (sum == 0 || games == 0) return " 0.0";
  const double tenths = static_cast<double>(sum) / static_cast<double>(games) * 10.0;
  // Rounding happens in tenths before the number becomes text: 1 over 4 games is 2.5 tenths, which
  // goes to the even 2 and gives " 0.2". The steps below supply what number text omits, a ".0"
  // after a whole number and the 0 before a leading point.
  std::string text = NumberText(static_cast<float>(RoundHalfEven(tenths)) / 10.0f);
  const size_t point = text.find('.');
  if (point == std::string::npos)
    text += ".0";
  else if (point == 1)
    text.insert(1, "0");
  return text;
}

std::string DifferenceText(int difference) {
  std::string text = NumberText(static_cast<int32_t>(difference));
  if (difference > 0) text[0] = '+';
  return text;
}

std::string TurnoverRow(const std::string& name, const TurnoverTotals& t) {
  std::string own = name;
  own.resize(13, ' ');
  auto num = [](int v) { return NumberText(static_cast<int32_t>(v)); };
  return own + RightAligned(num(t.giveaways), 5) + RightAligned(num(t.takeaways), 4) + "  " +
         RightAligned(DifferenceText(t.takeaways - t.giveaways), 4) + RightAligned(num(t.games), 5) + "    " +
         AverageText(t.giveaways, t.games) + "     " + AverageText(t.takeaways, t.games);
}

}  // namespace lm
