// linemaker import: a season directory made from a real season's CSV files.
#include "cli/import_command.h"

#include <exception>
#include <iostream>
#include <optional>

#include "cli/sample_data.h"
#include "common/whole_number.h"
#include "database/import.h"
#include "records/season_files.h"

namespace lm {

namespace {

constexpr OptionSpec kImportOptions[] = {
    {"--teams", "TEAMS.CSV", "the teams file: numbers, names and divisions"},
    {"--sample", "SEASON",
     "instead of the two files, a sample season shipped with the program: 1996 (with 1995 as last season) or one "
     "of 2002 to 2023 (with the year before)"},
    {"--into", "DIR", "the season directory to make"},
    {"--season", "YEAR",
     "the season to import from a file of many (default: its latest), with the year before as "
     "last season"},
    {"--results-through", "W",
     "fill in this season's results, closing spreads and totals lines up to week W (0 to 18), to start mid-season"},
    {"--force", nullptr, "replace the season files already in DIR"},
};

}  // namespace

const CommandSyntax kImportSyntax{
    "import",
    "(GAMES.CSV --teams TEAMS.CSV | --sample SEASON) --into DIR [--season YEAR] [--results-through W] [--force]",
    "make a season directory from a real season's CSV files",
    "Make a season directory from a real season's CSV files, one row a game: the\n"
    "season asked for (the file's latest unless --season says) becomes this\n"
    "season's schedule, the year before it last season.",
    kImportOptions};

// Gathers the arguments into games, teams, dir, through and season, then makes one call to
// ImportSeason. --sample only fills in games and teams, and the season where needed, so both ways
// of naming the input share the checks and the import that follow. Each usage check comes before
// that call, so refused arguments leave the target directory untouched.
int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ParsedArgs parsed = ParseArgs(kImportSyntax, args);
  if (int status = 0; HelpOrUsageError(kImportSyntax, parsed, out, err, &status)) return status;
  auto usage = [&](const std::string& why) { return UsageError(kImportSyntax, why, err); };
  std::string games, teams, dir;
  std::optional<int> through, season;
  const bool force = parsed.Has("--force");
  if (const std::string* v = parsed.Value("--teams")) teams = *v;
  if (const std::string* v = parsed.Value("--into")) dir = *v;
  if (const std::string* w = parsed.Value("--results-through")) {
    // Week 0 is valid and means no results filled in; it reaches ImportSeason as the same 0 that
    // an absent option gives. The optional is needed to tell a refused value from that 0.
    through = ParseWholeNumber(*w, 0, kMaxRegularWeeks);
    if (!through) return usage("--results-through takes a week from 0 to 18, not '" + *w + "'");
  }
  if (const std::string* y = parsed.Value("--season")) {
    // 0 lies outside the accepted years, so it can stand for "not given" when the season is passed
    // to ImportSeason.
    season = ParseWholeNumber(*y, 1995, 2094);
    if (!season) return usage("--season takes a year from 1995 to 2094, not '" + *y + "'");
  }
  for (const std::string& a : parsed.operands) {
    // An empty name is refused on the next line, so a games name that is not empty means that one
    // operand has been taken and this is a second.
    if (!games.empty()) return usage("unexpected argument '" + a + "' (the games file is " + games + ")");
    if (a.empty()) return usage("the games file's name is empty");
    games = a;
  }
  if (const std::string* sample = parsed.Value("--sample")) {
    // Either of the two files is enough to clash with --sample; otherwise the sample's paths would
    // silently replace what was typed.
    if (!games.empty() || !teams.empty())
      return usage("--sample SEASON takes the place of GAMES.CSV --teams TEAMS.CSV; give one of the two");
    SampleSeason found;
    std::string error;
    if (!FindSampleSeason(*sample, SampleDataDirectories(), &found, &error)) {
      err << "linemaker import: " << error << "; nothing was written\n";
      return 1;
    }
    // A file of many seasons gives the one asked for (and the year before).
    if (!found.twoSeasons) {
      // The sample's name has to settle the season here. --sample 2023 sets 2023, and --season
      // 2023 beside it is accepted, but --season 2022 is refused. A sample holding just two
      // seasons skips this and leaves --season as given.
      if (!found.season) return usage("--sample takes one season of 2002 to 2023, such as 2023, not '" + *sample + "'");
      if (season && *season != *found.season)
        return usage("--sample " + *sample + " and --season " + std::to_string(*season) + " name different seasons");
      season = found.season;
    }
    games = found.games;
    teams = found.teams;
  }
  // These tests come after --sample has been resolved, since it supplies the first two names. Only
  // the first one missing is reported.
  if (games.empty()) return usage("the games file (GAMES.CSV) or --sample SEASON is missing");
  if (teams.empty()) return usage("--teams TEAMS.CSV is missing");
  if (dir.empty()) return usage("--into DIR is missing");
  std::string error;
  // Stays false unless ImportSeason finds that the save will still be completed; the failure
  // message then must not say that nothing was written.
  bool pending = false;
  ImportedSeason made;
  if (!ImportSeason(games, teams, dir, through.value_or(0), force, &error, &pending, season.value_or(0), &made)) {
    // Nothing is written, or (a fault after the journal was whole) all of it.
    err << "linemaker import: " << error << (pending ? "" : "; nothing was written") << '\n';
    return 1;
  }
  // The summary is taken from the shape of the season made, not from the arguments, so it names
  // the year chosen even when --season was left out.
  const SeasonShape& s = made.shape;
  out << "Season imported into " << dir;
  // With --sample the user never typed the games file's name, so it is shown here.
  if (parsed.Has("--sample")) out << " from " << games;
  out << '\n';
  out << s.year << " season: " << s.teams << " teams in " << s.divisions << " divisions, " << s.slots
      << " games a team in " << s.regularWeeks << " weeks, " << s.wildCardGames
      << " wild-card games; results through week " << through.value_or(0) << "; files " << s.ScheduleFile() << " ...\n";
  // A file without the year before is no failure: the season is made all the same, the user is
  // told, and the status stays 0.
  if (!s.lastSeasonHasGames)
    out << s.LastYear() << " (last season): none of its games are in " << games << ", so last season has no games\n";
  return 0;
}

int ImportCommand(const std::vector<std::string>& args) {
  try {
    return RunImport(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    // Nothing the command does is meant to throw; should something (memory)
    // run out, it is still an orderly failure.
    std::cerr << "linemaker import: " << e.what() << "; nothing was written\n";
    return 1;
  }
}

}  // namespace lm
