/*
 * Turns the result of a backtest into CSV text and an SVG chart, and writes finished report texts
 * to the paths they are meant for. The two builders only return strings; writing is a separate
 * step that takes pairs of path and text. The chart adds up the units of every setting before it
 * draws, because both of its panels share one vertical scale. The writer resolves and checks all
 * paths before it writes anything, then writes the regular files directory by directory, and FIFOs
 * and devices last. It stops at the first failure and gives the reason in the error text.
 */
#include "reports/backtest_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "database/file_output.h"
#include "reports/backtest_table.h"
#include "reports/win_rate_text.h"

namespace lm {
namespace {

// The format must take exactly one double. Text beyond 63 characters is cut off.
std::string Number(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

std::string Px(double v) { return Number("%.1f", v); }

// Each character of the input is looked at once, so the & of an added entity is not escaped again.
// Apostrophes stay as they are, so the result does not suit an attribute in single quotes.
std::string XmlText(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

const char* PlayText(TotalsPlay p) {
  return p == TotalsPlay::kOver ? "over" : p == TotalsPlay::kUnder ? "under" : "none";
}

// The CSV names a play only for these outcomes. A push and kNoResult count as well, so their plays
// still appear there.
bool Decided(Outcome o) {
  return o == Outcome::kWin || o == Outcome::kLoss || o == Outcome::kPush || o == Outcome::kNoResult;
}

// Sixteen colours that stay apart on white.
constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b",
                                    "#e377c2", "#17becf", "#7f7f7f", "#bcbd22", "#393b79", "#ad494a",
                                    "#637939", "#b5cf6b", "#843c39", "#3182bd"};

// Ticks for an axis from lo to hi: a step of 1, 2 or 5 times a power of ten
// giving about six intervals, and the range widened to whole steps.
struct Ticks {
  // Both ends are whole multiples of the step, and decimals is the number of digits its labels
  // need after the point.
  double lo, hi, step;
  int decimals;
};

// For -3.2 to 7.5 the raw step is 10.7 / 6 = 1.78 and the magnitude 1, so the step becomes 2 and
// the axis runs from -4 to 8.
Ticks NiceTicks(double lo, double hi) {
  // A flat range, as when no setting won or lost a unit, becomes -1 to 1. Otherwise the logarithm
  // of 0 and a division by a zero range would follow.
  if (hi - lo < 1e-9) lo -= 1, hi += 1;
  const double raw = (hi - lo) / 6;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double step = magnitude;
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    step = m * magnitude;
    if (step >= raw) break;
  }
  // The small slack keeps an end that is already on a tick from moving out a whole step through
  // rounding: 0.6 / 0.2 comes out just below 3, and floor alone would make it 2.
  Ticks t{std::floor(lo / step + 1e-9) * step, std::ceil(hi / step - 1e-9) * step, step, 0};
  // A step of 0.5 needs one decimal and 0.05 two; steps of 1 or more need none.
  t.decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
  return t;
}

// "49.3%", "-" without a graded win or loss.
std::string LegendRate(const PlayTally& t) {
  // Pushes do not enter the rate: 11-9-2 gives 55.0%.
  if (t.wins + t.losses == 0) return "-";
  return Number("%.1f%%", 100.0 * t.wins / (t.wins + t.losses));
}

}  // namespace

// Only text with a comma, a quote or a line break is put in quotes, and each quote inside is
// doubled, so that it cannot end the field early.
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// The sign is taken first because -5 / 10 is 0 and would lose it: -5 gives "-0.5", -35 gives
// "-3.5" and 70 gives "7".
std::string PointsText(int tenths) {
  const int a = std::abs(tenths);
  std::string s = tenths < 0 ? "-" : "";
  s += std::to_string(a / 10);
  if (a % 10 != 0) s += "." + std::to_string(a % 10);
  return s;
}

// Each game gives one row of 17 fields. A value that is missing leaves its field empty but keeps
// its comma, so the columns stay in line with the header; a new column must be added to both in
// the same place.
std::string BacktestCsv(const BacktestSeason& season, const BacktestResult& result) {
  std::string csv =
      "games_used,week,visitor,home,home_spread,total_line,homePtsYd,visitorPtsYd,homeSumAvg,visitorSumAvg,"
      "projectedTotal,side_play,side_result,totals_play,totals_result,side_edge,totals_edge\r\n";
  // The team number is checked before it is used as an index; a number outside the shape gives an
  // empty name.
  auto name = [&](int team) { return CsvField(season.shape.IsTeam(team) ? season.names[team] : ""); };
  for (const BacktestGame& b : result.games) {
    std::string line = std::to_string(b.gamesUsed) + "," + std::to_string(b.week) + "," + name(b.game.visitor) + "," +
                       name(b.game.home) + ",";
    // The outcome tells whether there is a spread, since a spread of 0 is a real value and is
    // written as "0". For the total line, 0 itself means there is none.
    if (b.sideOutcome != Outcome::kNoLine) line += PointsText(b.game.homeSpread);
    line += ",";
    if (b.totalLine != 0) line += PointsText(b.totalLine);
    line += ",";
    if (b.ratings) {
      const MatchupRatings& r = *b.ratings;
      for (int v : {r.homePtsYd, r.visitorPtsYd, r.homeSumAvg, r.visitorSumAvg, r.projectedTotal})
        line += std::to_string(v) + ",";
    } else {
      // Five commas stand for the five ratings, each of which would bring its own.
      line += ",,,,,";
    }
    // The side needs its play flag as well as a decided outcome; the same condition governs the
    // side edge below. A negative edge leaves its field empty.
    const bool side = Decided(b.sideOutcome) && b.side.play;
    line += std::string(side ? (b.side.home ? "home" : "visitor") : "none") + "," + OutcomeLetter(b.sideOutcome) + ",";
    line += std::string(Decided(b.totalsOutcome) ? PlayText(b.totals) : "none") + "," + OutcomeLetter(b.totalsOutcome);
    line += "," + (side && b.sideEdge >= 0 ? PointsText(b.sideEdge) : std::string()) + ",";
    if (Decided(b.totalsOutcome) && b.totalsEdge >= 0) line += PointsText(b.totalsEdge);
    csv += line + "\r\n";
  }
  return csv;
}

std::string BacktestChartSvg(const BacktestSeason& season, const BacktestOptions& o, const BacktestResult& result) {
  constexpr double kWidth = 1010;
  // Tall enough for the legend: three lines a setting.
  const double kHeight = std::max(720.0, 150.0 + 52.0 * static_cast<double>(result.settings.size()));
  constexpr double kLeft = 80, kRight = 790, kLegend = 815;
  struct Panel {
    const char* title;
    double top, bottom;
    bool side;
  };
  const Panel panels[2] = {{"Side plays against the closing spread", 80, 330, true},
                           {"Totals plays against the closing under/over line", 410, 660, false}};
  // At least 1, because x divides by it.
  const int weeks = std::max(1, o.lastWeek - o.firstWeek + 1);

  // Cumulative units after each week, per setting and kind.
  std::vector<std::vector<double>> sideUnits, totalsUnits;
  // Starting both at 0 keeps the zero line inside the panels even when every setting only wins or
  // only loses.
  double lo = 0, hi = 0;
  for (const SettingSummary& s : result.settings) {
    // The leading 0 is the point before the first week, so element i is the total after i weeks.
    // The loop runs over sideByWeek, so totalsByWeek must have at least as many entries.
    std::vector<double> side{0}, totals{0};
    // Summed in whole thousandths and converted afterwards, so no rounding error builds up from
    // week to week.
    int64_t sideSum = 0, totalsSum = 0;
    for (size_t i = 0; i < s.sideByWeek.size(); ++i) {
      sideSum += s.sideByWeek[i].milliUnits;
      totalsSum += s.totalsByWeek[i].milliUnits;
      side.push_back(static_cast<double>(sideSum) / 1000);
      totals.push_back(static_cast<double>(totalsSum) / 1000);
    }
    for (double v : side) lo = std::min(lo, v), hi = std::max(hi, v);
    for (double v : totals) lo = std::min(lo, v), hi = std::max(hi, v);
    sideUnits.push_back(std::move(side));
    totalsUnits.push_back(std::move(totals));
  }
  const Ticks ticks = NiceTicks(lo, hi);

  // With four weeks the plot's 710 units are split into steps of 177.5, and week 1 ends at 257.5.
  auto x = [&](int i) { return kLeft + (kRight - kLeft) * i / weeks; };  // i weeks done
  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Px(kWidth) + "\" height=\"" + Px(kHeight) +
         "\" viewBox=\"0 0 " + Px(kWidth) + " " + Px(kHeight) + "\" font-family=\"sans-serif\" font-size=\"13\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  const std::string weeksText = o.firstWeek == o.lastWeek
                                    ? "week " + std::to_string(o.firstWeek)
                                    : "weeks " + std::to_string(o.firstWeek) + "-" + std::to_string(o.lastWeek);
  svg += "<text x=\"" + Px(kWidth / 2) + "\" y=\"32\" text-anchor=\"middle\" font-size=\"18\" font-weight=\"bold\">" +
         XmlText("Backtest of the " + std::to_string(season.thisYear) + " season, " + weeksText +
                 ": cumulative units (vig " + Number("%.1f", o.vig / 10.0) + " %)") +
         "</text>\n";

  // SVG paints in document order, so the frame comes first, then the grid, the zero line and
  // finally the lines of the settings on top.
  for (const Panel& p : panels) {
    // SVG's y grows downwards, so the value is taken off the bottom edge. With ticks from -4 to 8,
    // zero in the upper panel lies at 330 - 250 * 4 / 12 = 246.7.
    auto y = [&](double v) { return p.bottom - (p.bottom - p.top) * (v - ticks.lo) / (ticks.hi - ticks.lo); };
    svg += "<g>\n";
    svg += "<text x=\"" + Px(kLeft) + "\" y=\"" + Px(p.top - 12) + "\" font-size=\"15\" font-weight=\"bold\">" +
           XmlText(p.title) + "</text>\n";
    svg += "<rect x=\"" + Px(kLeft) + "\" y=\"" + Px(p.top) + "\" width=\"" + Px(kRight - kLeft) + "\" height=\"" +
           Px(p.bottom - p.top) + "\" fill=\"#fafafa\" stroke=\"#999999\"/>\n";
    // Unit grid and labels.
    const int steps = static_cast<int>(std::lround((ticks.hi - ticks.lo) / ticks.step));
    // Counting in whole steps, rounded to the nearest number, keeps the last tick from being lost
    // to a rounding error.
    for (int k = 0; k <= steps; ++k) {
      const double v = ticks.lo + k * ticks.step;
      const double yy = y(v);
      // The tick at zero can come out as a tiny positive or negative number. It is then labelled
      // as a plain 0 without a sign, and its grid line is left out, as a darker one follows.
      const bool zero = std::fabs(v) < ticks.step / 2;
      if (!zero)
        svg += "<line x1=\"" + Px(kLeft) + "\" y1=\"" + Px(yy) + "\" x2=\"" + Px(kRight) + "\" y2=\"" + Px(yy) +
               "\" stroke=\"#e0e0e0\"/>\n";
      std::string label = Number(("%." + std::to_string(ticks.decimals) + "f").c_str(), zero ? 0.0 : v);
      if (v > 0 && !zero) label = "+" + label;
      svg += "<text x=\"" + Px(kLeft - 8) + "\" y=\"" + Px(yy + 4) + "\" text-anchor=\"end\">" + label + "</text>\n";
    }
    // Week grid and labels: the lines start at 0 before the first week.
    svg += "<text x=\"" + Px(x(0)) + "\" y=\"" + Px(p.bottom + 18) +
           "\" text-anchor=\"middle\" fill=\"#777777\" font-size=\"11\">start</text>\n";
    // Grid line i marks the end of the i-th week played, so its label is firstWeek + i - 1: from
    // week 5 on, the first line reads 5.
    for (int i = 1; i <= weeks; ++i) {
      svg += "<line x1=\"" + Px(x(i)) + "\" y1=\"" + Px(p.top) + "\" x2=\"" + Px(x(i)) + "\" y2=\"" + Px(p.bottom) +
             "\" stroke=\"#eeeeee\"/>\n";
      svg += "<text x=\"" + Px(x(i)) + "\" y=\"" + Px(p.bottom + 18) + "\" text-anchor=\"middle\">" +
             std::to_string(o.firstWeek + i - 1) + "</text>\n";
    }
    // The zero line.
    svg += "<line x1=\"" + Px(kLeft) + "\" y1=\"" + Px(y(0)) + "\" x2=\"" + Px(kRight) + "\" y2=\"" + Px(y(0)) +
           "\" stroke=\"#333333\" stroke-width=\"1.5\"/>\n";
    svg += "<text x=\"24\" y=\"" + Px((p.top + p.bottom) / 2) + "\" text-anchor=\"middle\" transform=\"rotate(-90 24 " +
           Px((p.top + p.bottom) / 2) + ")\">units</text>\n";
    svg += "<text x=\"" + Px((kLeft + kRight) / 2) + "\" y=\"" + Px(p.bottom + 38) +
           "\" text-anchor=\"middle\">week</text>\n";
    // One line per setting.
    for (size_t s = 0; s < result.settings.size(); ++s) {
      const std::vector<double>& units = p.side ? sideUnits[s] : totalsUnits[s];
      // From the 17th setting on the colours repeat. The legend picks them by the same index, so
      // entry and line match.
      const char* colour = kColours[s % std::size(kColours)];
      std::string points;
      for (size_t i = 0; i < units.size(); ++i)
        points += (i ? " " : "") + Px(x(static_cast<int>(i))) + "," + Px(y(units[i]));
      svg += "<polyline fill=\"none\" stroke=\"" + std::string(colour) +
             "\" stroke-width=\"2\" stroke-linejoin=\"round\" points=\"" + points + "\"/>\n";
      // The dots begin at 1, as the starting point is no week's result.
      for (size_t i = 1; i < units.size(); ++i)
        svg += "<circle cx=\"" + Px(x(static_cast<int>(i))) + "\" cy=\"" + Px(y(units[i])) + "\" r=\"2.5\" fill=\"" +
               colour + "\"/>\n";
    }
    svg += "</g>\n";
  }

  // The legend: one entry per setting with its final units.
  double ly = 90;
  svg += "<text x=\"" + Px(kLegend) + "\" y=\"" + Px(ly) + "\" font-weight=\"bold\">Games used</text>\n";
  svg += "<text x=\"" + Px(kLegend) + "\" y=\"" + Px(ly + 15) +
         "\" font-size=\"11\" fill=\"#555555\">(W-L-P, win rate, units at the end)</text>\n";
  ly += 22;
  for (size_t s = 0; s < result.settings.size(); ++s) {
    const SettingSummary& sum = result.settings[s];
    const char* colour = kColours[s % std::size(kColours)];
    // An entry moves down 22 + 15 + 15 = 52, the amount kHeight allows for each setting. A change
    // here must be made there too, or a long legend runs off the chart.
    ly += 22;
    svg += "<line x1=\"" + Px(kLegend) + "\" y1=\"" + Px(ly - 4) + "\" x2=\"" + Px(kLegend + 24) + "\" y2=\"" +
           Px(ly - 4) + "\" stroke=\"" + colour + "\" stroke-width=\"3\"/>\n";
    svg += "<text x=\"" + Px(kLegend + 32) + "\" y=\"" + Px(ly) + "\">" + std::to_string(sum.gamesUsed) +
           (sum.gamesUsed == 1 ? " game" : " games") + "</text>\n";
    for (const auto& [kind, tally] : {std::pair{"side", &sum.side}, std::pair{"totals", &sum.totals}}) {
      ly += 15;
      svg += "<text x=\"" + Px(kLegend + 32) + "\" y=\"" + Px(ly) + "\" font-size=\"11\" fill=\"#555555\">" + kind +
             " " + std::to_string(tally->wins) + "-" + std::to_string(tally->losses) + "-" +
             std::to_string(tally->pushes) + " " + LegendRate(*tally) + " " + UnitsText(tally->milliUnits) +
             "</text>\n";
    }
  }
  svg += "</svg>\n";
  return svg;
}

namespace {

// The file a path names once its links are followed (also a link to a file
// not made yet); false with the reason after too many links.
bool FollowLinks(const std::string& path, std::string* target, std::string* error) {
  std::filesystem::path p(path);
  // The limit ends a circle of links, which would otherwise be followed for ever.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    // A path that lstat cannot find also ends the search with success, so that a new file can be
    // made there. The caller checks the directory.
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = p.string();
      return true;
    }
    std::error_code ec;
    const std::filesystem::path to = std::filesystem::read_symlink(p, ec);
    if (ec) {
      *error = "Cannot write " + path + ": " + ec.message();
      return false;
    }
    // A relative link counts from the directory of the link: out/a.csv pointing to b.csv leads to
    // out/b.csv.
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  *error = "Cannot write " + path + ": " + std::strerror(ELOOP);
  return false;
}

// A FIFO or a device is written in place, as the shell's > would.
bool WriteInPlace(const std::string& shown, const std::string& path, const std::string& text, std::string* error) {
  // Without O_CREAT the target must already exist. Opening a FIFO waits here until a reader has it
  // open, and O_NOCTTY keeps a terminal from becoming the controlling one.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  int err = fd < 0 ? errno : 0;
  size_t done = 0;
  while (err == 0 && done < text.size()) {
    // A pipe may take only part of the text, so the loop goes on from where the last write ended.
    // An interrupted write is tried again, and one that takes nothing counts as a full device,
    // which ends the loop.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) err = n < 0 ? errno : ENOSPC;
    if (n > 0) done += static_cast<size_t>(n);
  }
  // The descriptor is closed after a failed write too, but an error from close is reported only
  // when there was none before.
  if (fd >= 0 && ::close(fd) != 0 && err == 0) err = errno;
  if (err == 0) return true;
  if (error) *error = "Cannot write " + shown + ": " + std::strerror(err);
  return false;
}

}  // namespace

bool WriteReportFiles(const std::vector<ReportFile>& files, std::string* error) {
  // Grouped by directory, in the order given; FIFOs and devices apart.
  std::vector<std::pair<std::string, std::vector<OutputFile>>> groups;
  // The pointers refer to the caller's list, which stays unchanged during the call. The path
  // beside each is the one to open, while messages show the one the caller gave.
  std::vector<std::pair<const ReportFile*, std::string>> inPlace;
  for (const ReportFile& f : files) {
    // A FIFO or a device, also behind a link the kernel resolves itself
    // (/dev/stdout, /proc/self/fd/N naming a pipe), is opened as named.
    struct stat named {};
    if (::stat(f.path.c_str(), &named) == 0 &&
        (S_ISFIFO(named.st_mode) || S_ISCHR(named.st_mode) || S_ISBLK(named.st_mode))) {
      inPlace.emplace_back(&f, f.path);
      continue;
    }
    std::string target;
    if (!FollowLinks(f.path, &target, error)) return false;
    const std::filesystem::path path(target);
    const std::string name = path.filename().string();
    const std::string dir = path.parent_path().string();
    // A path that ends in a slash has an empty file name here.
    if (name.empty() || name == "." || name == "..") {
      if (error) *error = "Cannot write " + f.path + ": it names a directory, not a file";
      return false;
    }
    struct stat st {};
    // A failed stat is no error at this point, as the file may be new.
    if (::stat(target.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) {
        if (error) *error = "Cannot write " + f.path + ": it names a directory, not a file";
        return false;
      }
      if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
        inPlace.emplace_back(&f, target);
        continue;
      }
      if (!S_ISREG(st.st_mode)) {
        if (error) *error = "Cannot write " + f.path + ": it is not a regular file";
        return false;
      }
    }
    if (!dir.empty()) {
      // The directory must exist already, since none is made here. 0 means it is usable as a
      // directory, ENOTDIR that something else has its name.
      const int found = ::stat(dir.c_str(), &st) == 0 ? (S_ISDIR(st.st_mode) ? 0 : ENOTDIR) : errno;
      if (found != 0) {
        if (error) *error = "Cannot write " + f.path + ": " + std::strerror(found);
        return false;
      }
    }
    // Directories are compared as text, so "out" and "./out" make two groups.
    auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& e) { return e.first == dir; });
    if (g == groups.end()) g = groups.insert(groups.end(), {dir, {}});
    g->second.push_back({name, std::vector<uint8_t>(f.text.begin(), f.text.end())});
  }
  // A failure in a later directory does not undo the groups before it. The FIFOs and devices wait
  // until all groups have succeeded, because what a reader has received cannot be taken back.
  for (const auto& [dir, group] : groups)
    if (!WriteFilesSynced(dir, group, true, error)) return false;
  for (const auto& [file, target] : inPlace)
    if (!WriteInPlace(file->path, target, file->text, error)) return false;
  return true;
}

}  // namespace lm
