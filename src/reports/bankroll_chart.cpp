/*
 * Draws a season's weekly bankroll as the text of one SVG picture. It first finds the lowest and
 * highest value over all the series and rounds them outwards to a grid step; from these come two
 * functions that turn a week's index and a dollar amount into coordinates. SVG paints later
 * elements over earlier ones, so the background, plot area and grid are written before the bars,
 * and the bars before the cumulative lines. The weeks are drawn in the order given and evenly
 * spaced, whatever their numbers.
 */
#include "reports/bankroll_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace lm {
namespace {

std::string Px(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Whole dollars with a sign. Amounts that round to zero come out of the format as "+0" or "-0",
// and both are shown as "0".
std::string Dollars(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%+.0f", v);
  return std::string(buf) == "-0" ? "0" : std::string(buf) == "+0" ? "0" : buf;
}

// A step of 1, 2 or 5 times a power of ten giving about five grid lines.
double Step(double span) {
  // A span of zero has no logarithm to work with, so it gets a step of 1.
  if (span <= 0) return 1;
  const double raw = span / 5;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  // Takes the first multiple that reaches raw. A span of 880 gives raw 176 and power 100; 100 is
  // too small, so the step is 200.
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= raw) return m * power;
  // Reached when raw is more than 5 times the power: a span of 3500 gives raw 700 and a step of
  // 1000.
  return 10 * power;
}

}  // namespace

std::string BankrollChartSvg(const std::vector<BankrollWeek>& weeks, int year) {
  constexpr double kWidth = 900, kHeight = 480, kLeft = 80, kRight = 700, kTop = 60, kBottom = 420, kLegend = 720;
  // Both start at 0, so the zero line lies within the chart even when all values are on one side
  // of it.
  double lo = 0, hi = 0;
  for (const BankrollWeek& w : weeks)
    for (double v : {w.Net(), w.Cumulative(), w.cumulativeSides, w.cumulativeTotals})
      lo = std::min(lo, v), hi = std::max(hi, v);
  const double step = Step(hi - lo);
  // Widens the range to whole steps, so that grid lines fall on both edges: -150 to 730 with a
  // step of 200 becomes -200 to 800.
  lo = std::floor(lo / step) * step;
  hi = std::ceil(hi / step) * step;
  // With no weeks, or nothing but zeros, lo and hi are still equal here; y() would divide by zero.
  if (hi - lo < step) hi = lo + step;
  const size_t n = std::max<size_t>(1, weeks.size());
  const double slot = (kRight - kLeft) / static_cast<double>(n);
  // The middle of week i's slot. Ten weeks give slots of 62, the first centred at 111.
  auto x = [&](size_t i) { return kLeft + slot * (static_cast<double>(i) + 0.5); };
  // SVG's y grows downwards, so lo maps to kBottom and hi to kTop.
  auto y = [&](double v) { return kBottom - (kBottom - kTop) * (v - lo) / (hi - lo); };

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Px(kWidth) + "\" height=\"" + Px(kHeight) +
         "\" viewBox=\"0 0 " + Px(kWidth) + " " + Px(kHeight) + "\" font-family=\"sans-serif\" font-size=\"13\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  svg += "<text x=\"" + Px(kWidth / 2) + "\" y=\"32\" text-anchor=\"middle\" font-size=\"18\" font-weight=\"bold\">" +
         "Your bets of the " + std::to_string(year) + " season: net dollars by week and in all</text>\n";
  svg += "<rect x=\"" + Px(kLeft) + "\" y=\"" + Px(kTop) + "\" width=\"" + Px(kRight - kLeft) + "\" height=\"" +
         Px(kBottom - kTop) + "\" fill=\"#fafafa\" stroke=\"#999999\"/>\n";
  // v is built up by adding, so it can end slightly above hi; the half step of tolerance keeps the
  // top line. For the same reason a v within half a step of zero is taken as the zero line below.
  for (double v = lo; v <= hi + step / 2; v += step) {
    svg += "<line x1=\"" + Px(kLeft) + "\" y1=\"" + Px(y(v)) + "\" x2=\"" + Px(kRight) + "\" y2=\"" + Px(y(v)) +
           "\" stroke=\"" + (std::fabs(v) < step / 2 ? "#333333" : "#e0e0e0") + "\"/>\n";
    svg += "<text x=\"" + Px(kLeft - 8) + "\" y=\"" + Px(y(v) + 4) + "\" text-anchor=\"end\">" +
           Dollars(std::fabs(v) < step / 2 ? 0 : v) + "</text>\n";
  }
  for (size_t i = 0; i < weeks.size(); ++i) {
    const double net = weeks[i].Net();
    // The bar runs between zero and the net. Clamping each end at zero keeps top above bottom, so
    // the height is not negative for a losing week.
    const double top = y(std::max(net, 0.0)), bottom = y(std::min(net, 0.0));
    svg += "<rect class=\"week\" x=\"" + Px(x(i) - slot * 0.3) + "\" y=\"" + Px(top) + "\" width=\"" + Px(slot * 0.6) +
           "\" height=\"" + Px(bottom - top) + "\" fill=\"" + (net < 0 ? "#e8b0b0" : "#b0d8b0") + "\"/>\n";
    svg += "<text x=\"" + Px(x(i)) + "\" y=\"" + Px(kBottom + 18) + "\" text-anchor=\"middle\">" +
           std::to_string(weeks[i].week) + "</text>\n";
  }
  svg += "<text x=\"" + Px((kLeft + kRight) / 2) + "\" y=\"" + Px(kBottom + 40) +
         "\" text-anchor=\"middle\">week</text>\n";
  // One cumulative series: its legend name, its colour and how to read its value from a week. The
  // lambdas capture nothing, which lets them convert to plain function pointers.
  struct Line {
    const char* name;
    const char* colour;
    double (*value)(const BankrollWeek&);
  };
  const Line lines[3] = {
      {"all bets", "#1f4e9a", [](const BankrollWeek& w) { return w.Cumulative(); }},
      {"side bets", "#d9822b", [](const BankrollWeek& w) { return w.cumulativeSides; }},
      {"totals bets", "#2b9a6b", [](const BankrollWeek& w) { return w.cumulativeTotals; }},
  };
  for (size_t k = 0; k < 3; ++k) {
    const Line& l = lines[k];
    std::string points;
    for (size_t i = 0; i < weeks.size(); ++i) points += (i ? " " : "") + Px(x(i)) + "," + Px(y(l.value(weeks[i])));
    svg += "<polyline class=\"cumulative\" fill=\"none\" stroke=\"" + std::string(l.colour) +
           "\" stroke-width=\"2\" points=\"" + points + "\"/>\n";
    // Legend rows stand 22 apart, at 80, 102 and 124; the note on the bars follows at 150.
    const double ly = kTop + 20 + 22 * static_cast<double>(k);
    svg += "<line x1=\"" + Px(kLegend) + "\" y1=\"" + Px(ly) + "\" x2=\"" + Px(kLegend + 24) + "\" y2=\"" + Px(ly) +
           "\" stroke=\"" + l.colour + "\" stroke-width=\"2\"/>\n";
    svg += "<text x=\"" + Px(kLegend + 30) + "\" y=\"" + Px(ly + 4) + "\">" + l.name + ", in all</text>\n";
  }
  svg += "<text x=\"" + Px(kLegend) + "\" y=\"" + Px(kTop + 90) + "\">bars: the week's net</text>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace lm
