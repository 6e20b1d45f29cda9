// The many-season backtest's table, CSV and chart.
#include "reports/multi_season_output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/text.h"
#include "picks/play_edges.h"
#include "reports/backtest_output.h"
#include "reports/backtest_table.h"
#include "reports/record_columns.h"
#include "reports/win_rate_text.h"

namespace lm {
namespace {

// snprintf never writes past buf: text longer than 47 characters would be cut, not overrun.
// Fixed(4.76, 1) gives "4.8".
std::string Fixed(double v, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// A comma goes before digit i when the digits still to come are a multiple of three: for 12345, at
// i = 2 three are left, giving "12,345". The i > 0 test keeps 123 from becoming ",123". It is
// meant for counts of zero or more, since a minus sign would be counted as a digit.
std::string WithCommas(int n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// W-L-P, "100.0% (88.4-99.9)" with the column's blank, units: 46 columns.
constexpr RecordColumns kColumns{14, 17, 12};

// Binds the tally cells to kColumns, the widths that the headings and rules below also take, so
// rows and headings stay in line.
std::string Record(const PlayTally& t) { return RecordCells(t, kColumns); }

// Builds the line that tells the reader which options made the figures. Equal first and last games
// used print as one number, otherwise as a range such as "4-8".
std::string SettingsText(const BacktestOptions& o) {
  std::string t = "Games used ";
  t += o.firstGamesUsed == o.lastGamesUsed ? std::to_string(o.firstGamesUsed)
                                           : std::to_string(o.firstGamesUsed) + "-" + std::to_string(o.lastGamesUsed);
  switch (o.lastYear) {
    case LastYearMode::kAuto: t += ", last year's stats in weeks 1-5 (auto)"; break;
    case LastYearMode::kOn: t += ", last year's stats on"; break;
    case LastYearMode::kOff: t += ", last year's stats off from week 4"; break;
  }
  // The vig is held in tenths of a percent, so 45 prints as "4.5 %".
  t += ", vig " + Fixed(o.vig / 10.0, 1) + " %";
  // With a minimum edge of zero nothing is filtered by edge, so the phrase is left out.
  if (o.minEdgeTenths > 0) t += ", plays with an edge of " + PointsText(o.minEdgeTenths) + " or more";
  return t;
}

}  // namespace

// Index i means the same setting in result.pooled and in each season's settings. The tables pair
// the two by that index and nothing else, so both must be kept in the same order.
std::string MultiSeasonTable(const MultiSeasonResult& result, const BacktestOptions& o) {
  std::string t;
  if (result.seasons.empty()) return "No season replayed.\n";
  // front() and back() need at least one season, which the return above ensures. They are printed
  // as the range of years, so the seasons must come in year order.
  const int first = result.seasons.front().season.thisYear, last = result.seasons.back().season.thisYear;
  t += "Backtest of " + std::to_string(first) + "-" + std::to_string(last) + ", " +
       std::to_string(result.seasons.size()) + " seasons each rated from its earlier weeks: " +
       WithCommas(result.games) + " games\n";
  t += SettingsText(o) + "\n";

  // A row is 60 columns wide: 6 for the label, 46 for the record cells, a blank and 7 for the
  // no-play count. The heading, the underline and the row lambda each spell out these widths, so a
  // change to one needs the same change in the others.
  const std::string heading = "Season" + RecordHeading(kColumns) + " No play\n";
  const std::string underline = "------" + RecordRule(kColumns) + " -------\n";
  auto row = [](const std::string& label, const PlayTally& tally) {
    return RightAligned(label, 6) + Record(tally) + " " + RightAligned(std::to_string(tally.noPlay), 7) + "\n";
  };
  for (size_t i = 0; i < result.pooled.size(); ++i) {
    const PooledSetting& p = result.pooled[i];
    // Runs twice per setting, true for the sides and false for the totals, so that both tables
    // share one layout.
    for (const bool side : {true, false}) {
      t += "\nGames used " + std::to_string(p.gamesUsed) + ": " +
           (side ? "side plays against the closing spread" : "totals plays against the closing line") + "\n";
      t += heading + underline;
      for (const SeasonResult& s : result.seasons) {
        // The index is not checked here, so each season must hold at least as many settings as
        // result.pooled.
        const SettingSummary& ss = s.result.settings[i];
        t += row(std::to_string(s.season.thisYear), side ? ss.side : ss.totals);
      }
      // The pooled row takes the tally already summed in result.pooled; the season rows above are
      // not added up again here.
      t += underline + row("Pooled", side ? p.side : p.totals);
    }
  }

  t += "\nThe naive rules on the same games, pooled over the seasons:\n";
  t += NaiveRulesTable(result.naive, kColumns);

  t += "\nHow close the projections and the closing lines come, pooled: the mean\n";
  t += "absolute error in points against the real home margin and the real total.\n";
  t += "            ----------- Home margin -----------   ---------- Total ----------\n";
  t += "Games used   Games   Pts/Yd  Sum/Avg   Closing      Games  Projected  Closing\n";
  t += "----------  ------  -------  -------  --------    -------  ---------  -------\n";
  for (const PooledSetting& p : result.pooled) {
    // The means are taken once per setting and feed both halves of the row. The margin and the
    // total have separate game counts, marginGames and totalGames.
    const ProjectionErrors m = p.errors.Means();
    // The widths 10, 6, 7, 7, 8 and 7, 9, 7 follow the dashes of the literal underline above, with
    // two blanks between columns and four between the margin half and the total half. Change them
    // together with those heading strings.
    t += RightAligned(std::to_string(p.gamesUsed), 10) + "  " + RightAligned(WithCommas(m.marginGames), 6) + "  " +
         RightAligned(Fixed(m.ptsYdMargin, 2), 7) + "  " + RightAligned(Fixed(m.sumAvgMargin, 2), 7) + "  " +
         RightAligned(Fixed(m.spreadMargin, 2), 8) + "    " + RightAligned(WithCommas(m.totalGames), 7) + "  " +
         RightAligned(Fixed(m.projectedTotal, 2), 9) + "  " + RightAligned(Fixed(m.closingTotal, 2), 7) + "\n";
  }

  if (o.byEdge) {
    t += "\nBy edge (points between the model and the line), pooled over the seasons:\n";
    for (const PooledSetting& p : result.pooled)
      for (const bool side : {true, false}) {
        t += "Games used " + std::to_string(p.gamesUsed) + (side ? ", side plays" : ", totals plays") + "\n";
        t += " Edge" + RecordHeading(kColumns) + "\n";
        t += "-----" + RecordRule(kColumns) + "\n";
        // The label's width of 5 matches the " Edge" heading. Each bucket gets its row even when
        // its tally is empty, so the tables of the settings line up bucket by bucket.
        for (int b = 0; b < kEdgeBuckets; ++b)
          t += RightAligned(EdgeBucketLabel(b), 5) +
               Record(side ? p.sideByEdge[static_cast<size_t>(b)] : p.totalsByEdge[static_cast<size_t>(b)]) + "\n";
      }
  }
  t += "\nWin rates leave pushes out; the interval is the 95 % Wilson score interval.\n";
  // 1000 + vig is the loss in thousandths of a unit: a vig of 100 (10 %) makes 1100, or 1.1 units.
  // substr(1) drops the first character of UnitsText's result, its sign, because the sentence
  // already has a minus of its own.
  t += "A win counts +1 unit, a loss -" + UnitsText(1000 + o.vig).substr(1) + ", a push 0. Break-even at " +
       Fixed(o.vig / 10.0, 1) + " % vig: " + Fixed(BreakEvenPercent(o.vig), 1) + " %\n";
  return t;
}

// Joins the one-season CSVs by cutting each into its header and its rows and putting the year
// before each row. With no seasons the result is an empty string, without a header.
std::string MultiSeasonCsv(const MultiSeasonResult& result) {
  std::string csv;
  for (const SeasonResult& s : result.seasons) {
    const std::string one = BacktestCsv(s.season, s.result);
    // The cut relies on BacktestCsv ending its header with a carriage return and line feed; the
    // rows begin two characters after headerEnd.
    const size_t headerEnd = one.find("\r\n");
    // csv is empty only at the first season, so the header is written once and the later seasons'
    // headers are dropped.
    if (csv.empty()) csv = "season," + one.substr(0, headerEnd + 2);
    const std::string year = std::to_string(s.season.thisYear) + ",";
    for (size_t at = headerEnd + 2; at < one.size();) {
      const size_t end = one.find("\r\n", at);
      // next is the start of the following row, so the copied piece keeps its own line end. A last
      // row without one is taken up to the end of the text, which also ends the loop.
      const size_t next = end == std::string::npos ? one.size() : end + 2;
      csv += year + one.substr(at, next - at);
      at = next;
    }
  }
  return csv;
}

// Works in three steps: running sums per setting, a value range rounded to gridlines, then the SVG
// text. Later elements are painted over earlier ones, so the background, frame and grid must be
// written before the lines.
std::string MultiSeasonChartSvg(const MultiSeasonResult& result, const BacktestOptions& o) {
  constexpr double kWidth = 1100, kHeight = 560, kLeft = 80, kRight = 900, kTop = 70, kBottom = 470;
  // The colours are reused from the start when there are more than eight settings.
  static constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e",
                                             "#9467bd", "#8c564b", "#e377c2", "#17becf"};
  auto px = [](double v) { return Fixed(v, 1); };
  // Cumulative units at each season's end, per setting (sides and totals
  // together), and the naive "always underdog" (its sides).
  const size_t n = result.seasons.size();
  // Each line starts with a point at 0, before the first season, so n seasons give n + 1 points
  // and point i stands at the end of season i.
  std::vector<std::vector<double>> lines(result.pooled.size(), std::vector<double>{0});
  std::vector<double> underdog{0};
  for (const SeasonResult& s : result.seasons) {
    // The second bound lets a season with fewer settings than result.pooled pass; its missing
    // settings get no point.
    for (size_t i = 0; i < lines.size() && i < s.result.settings.size(); ++i) {
      const SettingSummary& ss = s.result.settings[i];
      // Adds the season's result to the line's last value. The tallies are in thousandths of a
      // unit: sides of 1500 and totals of -2300 move the line by -0.8.
      lines[i].push_back(lines[i].back() + static_cast<double>(ss.side.milliUnits + ss.totals.milliUnits) / 1000);
    }
    underdog.push_back(underdog.back() +
                       static_cast<double>(s.result.naive[static_cast<size_t>(NaiveRule::kUnderdog)].milliUnits) /
                           1000);
  }
  // Both limits start at 0, so the zero line is on the chart even when all values lie on one side
  // of it.
  double lo = 0, hi = 0;
  for (const auto& l : lines)
    for (double v : l) lo = std::min(lo, v), hi = std::max(hi, v);
  for (double v : underdog) lo = std::min(lo, v), hi = std::max(hi, v);
  // Gridlines every step units, a step of 1, 2 or 5 times a power of ten.
  const double span = std::max(hi - lo, 1.0);
  // Aims at about six steps over the span. The span is at least 1, so log10 never sees zero. For
  // values from -13 to 27 the span is 40, raw is 6.67 and power is 1.
  const double raw = span / 6, power = std::pow(10.0, std::floor(std::log10(raw)));
  // Rounds raw to a neat step by its ratio to power. A ratio of 6.67 is under 7.5 and gives 5; a
  // span of 130 has raw 21.7, power 10 and ratio 2.17, and gives 20.
  const double step = raw / power < 1.5 ? power : raw / power < 3.5 ? 2 * power : raw / power < 7.5 ? 5 * power : 10 * power;
  // Widens the range outward to whole steps, so that the frame's edges are gridlines: -13 to 27
  // with a step of 5 becomes -15 to 30.
  lo = std::floor(lo / step) * step;
  hi = std::ceil(hi / step) * step;
  // When all values are 0 the limits are still equal here, and y() would divide by zero. One step
  // of height prevents that.
  if (hi <= lo) hi = lo + step;
  // Takes the index of a season's end, 0 to n, with 0 on the left edge. Four seasons share 820
  // units of width, so x(1) is 285. The max keeps the division valid with no seasons.
  auto x = [&](size_t i) { return kLeft + (kRight - kLeft) * static_cast<double>(i) / static_cast<double>(std::max<size_t>(n, 1)); };
  // SVG's y grows downward, so the value is subtracted from the bottom: lo lands on 470 and hi on
  // 70.
  auto y = [&](double v) { return kBottom - (kBottom - kTop) * (v - lo) / (hi - lo); };

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + px(kWidth) + "\" height=\"" + px(kHeight) +
         "\" viewBox=\"0 0 " + px(kWidth) + " " + px(kHeight) + "\" font-family=\"sans-serif\" font-size=\"13\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  // front() and back() are evaluated only when n is not 0, so a result without seasons still gives
  // a complete chart with its own title.
  const std::string title = n == 0 ? std::string("Backtest: no season")
                                   : "Backtest " + std::to_string(result.seasons.front().season.thisYear) + "-" +
                                         std::to_string(result.seasons.back().season.thisYear) +
                                         ": cumulative units, sides and totals (vig " + Fixed(o.vig / 10.0, 1) + " %)";
  svg += "<text x=\"" + px(kWidth / 2) + "\" y=\"36\" text-anchor=\"middle\" font-size=\"18\" font-weight=\"bold\">" +
         title + "</text>\n";
  svg += "<rect x=\"" + px(kLeft) + "\" y=\"" + px(kTop) + "\" width=\"" + px(kRight - kLeft) + "\" height=\"" +
         px(kBottom - kTop) + "\" fill=\"#fafafa\" stroke=\"#999999\"/>\n";
  // Repeated adding of step gathers rounding error, so v may end slightly above hi. The half step
  // of slack keeps the top gridline from being lost.
  for (double v = lo; v <= hi + step / 2; v += step) {
    // For the same reason zero may come out as a tiny number. Anything within half a step counts
    // as zero, gets the dark line and is printed from an exact 0.0, without a sign.
    const bool zero = std::fabs(v) < step / 2;
    svg += "<line x1=\"" + px(kLeft) + "\" y1=\"" + px(y(v)) + "\" x2=\"" + px(kRight) + "\" y2=\"" + px(y(v)) +
           "\" stroke=\"" + (zero ? "#333333" : "#e0e0e0") + "\"" + (zero ? " stroke-width=\"1.5\"" : "") + "/>\n";
    // With a span of at least 1 the smallest step is 0.2, so one decimal is enough below a step of
    // 1 and none is needed from there on.
    svg += "<text x=\"" + px(kLeft - 8) + "\" y=\"" + px(y(v) + 4) + "\" text-anchor=\"end\">" +
           (v > step / 2 ? "+" : "") + Fixed(zero ? 0.0 : v, step < 1 ? 1 : 0) + "</text>\n";
  }
  // The seasons: a line at each season's end, its year under its span.
  for (size_t i = 0; i < n; ++i) {
    svg += "<line x1=\"" + px(x(i + 1)) + "\" y1=\"" + px(kTop) + "\" x2=\"" + px(x(i + 1)) + "\" y2=\"" +
           px(kBottom) + "\" stroke=\"#eeeeee\"/>\n";
    // The year stands midway between the season's start x(i) and its end x(i + 1), while the
    // vertical line marks the end.
    const double mid = (x(i) + x(i + 1)) / 2;
    svg += "<text x=\"" + px(mid) + "\" y=\"" + px(kBottom + 18) + "\" text-anchor=\"middle\" font-size=\"11\">" +
           std::to_string(result.seasons[i].season.thisYear) + "</text>\n";
  }
  svg += "<text x=\"24\" y=\"" + px((kTop + kBottom) / 2) + "\" text-anchor=\"middle\" transform=\"rotate(-90 24 " +
         px((kTop + kBottom) / 2) + ")\">units</text>\n";
  svg += "<text x=\"" + px((kLeft + kRight) / 2) + "\" y=\"" + px(kBottom + 42) +
         "\" text-anchor=\"middle\">season (each line ends a season)</text>\n";
  // Turns running sums into one SVG line, using the index as the season's end. An empty dash
  // string leaves the dash attribute out and gives a solid line.
  auto polyline = [&](const std::vector<double>& v, const char* colour, const char* dash) {
    std::string points;
    for (size_t i = 0; i < v.size(); ++i) points += (i ? " " : "") + px(x(i)) + "," + px(y(v[i]));
    return "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"2\"" +
           (dash[0] ? " stroke-dasharray=\"" + std::string(dash) + "\"" : std::string()) + " points=\"" + points +
           "\"/>\n";
  };
  // The legend stands right of the frame, which ends at 900, and moves down 20 for each entry.
  // legendY is carried on to the underdog's entry after the loop.
  double legendY = kTop + 10;
  for (size_t i = 0; i < lines.size(); ++i) {
    const char* colour = kColours[i % std::size(kColours)];
    svg += polyline(lines[i], colour, "");
    svg += "<line x1=\"920\" y1=\"" + px(legendY) + "\" x2=\"950\" y2=\"" + px(legendY) + "\" stroke=\"" + colour +
           "\" stroke-width=\"2\"/>\n";
    // lines was sized from result.pooled, so pooled[i] exists and names the setting of this line.
    svg += "<text x=\"958\" y=\"" + px(legendY + 4) + "\">" + std::to_string(result.pooled[i].gamesUsed) +
           " games used</text>\n";
    legendY += 20;
  }
  // Drawn last, so it lies over the settings' lines; the grey and the dashes set it apart, and its
  // legend entry repeats both.
  svg += polyline(underdog, "#555555", "6,4");
  svg += "<line x1=\"920\" y1=\"" + px(legendY) + "\" x2=\"950\" y2=\"" + px(legendY) +
         "\" stroke=\"#555555\" stroke-width=\"2\" stroke-dasharray=\"6,4\"/>\n";
  svg += "<text x=\"958\" y=\"" + px(legendY + 4) + "\">always underdog</text>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace lm
