// The libraries depend one way. Every #include "dir/..." of a source under
// src/ names its own folder or one of a lower library:
// common < platform < ui < records < database < picks < reports < screens <
// shell, cli.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The rank of each library's folder; a folder may include its own and lower
// ranks. shell and cli share a rank but neither includes the other.
const std::map<std::string, int> kRank = {
    {"common", 0}, {"platform", 1}, {"ui", 2},    {"records", 3}, {"database", 4},
    {"picks", 5},  {"reports", 6},  {"screens", 7}, {"shell", 8}, {"cli", 8},
};

struct Include {
  std::string file;  // relative to src/
  int line;
  std::string target;  // the include's folder
};

// The project includes ("dir/name.h") of every source under root.
std::vector<Include> ProjectIncludes(const fs::path& root) {
  std::vector<Include> out;
  const std::regex include(R"(^\s*#\s*include\s+"([a-z_]+)/)");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
      ++n;
      std::smatch m;
      if (std::regex_search(text, m, include)) out.push_back({fs::relative(entry.path(), root).string(), n, m[1]});
    }
  }
  return out;
}

// Why the include breaks the order, or "" when it keeps it.
std::string Violation(const Include& inc) {
  const std::string from = inc.file.substr(0, inc.file.find('/'));
  if (inc.file.find('/') == std::string::npos) return "";  // main.cpp sits above every library
  const auto f = kRank.find(from);
  const auto t = kRank.find(inc.target);
  if (f == kRank.end()) return "a folder without a layer: " + from;
  if (t == kRank.end()) return "includes a folder without a layer: " + inc.target;
  if (from == inc.target) return "";
  if (t->second >= f->second) return from + " may not include " + inc.target;
  return "";
}

TEST(IncludeLayers, EveryIncludeRunsDownward) {
  const std::vector<Include> includes = ProjectIncludes(fs::path(LM_SOURCE_DIR) / "src");
  ASSERT_GT(includes.size(), 100u);  // the sources were found
  for (const Include& inc : includes) {
    const std::string why = Violation(inc);
    EXPECT_EQ(why, "") << inc.file << ":" << inc.line;
  }
}

TEST(IncludeLayers, TheCheckTellsAnUpwardInclude) {
  struct Case {
    Include inc;
    bool allowed;
  } cases[] = {
      {{"screens/data/data_entry.cpp", 1, "shell"}, false},
      {{"ui/pick_list.cpp", 1, "picks"}, false},
      {{"records/season_files.cpp", 1, "database"}, false},
      {{"database/grading.cpp", 1, "records"}, true},
      {{"shell/main_loop.cpp", 1, "cli"}, false},
      {{"cli/rate_command.cpp", 1, "shell"}, false},
      {{"database/grading.cpp", 1, "database"}, true},
      {{"screens/data/data_entry.cpp", 1, "ui"}, true},
      {{"cli/rate_command.cpp", 1, "picks"}, true},
      {{"main.cpp", 1, "shell"}, true},
      {{"newfolder/x.cpp", 1, "common"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Violation(c.inc).empty(), c.allowed) << c.inc.file << " -> " << c.inc.target;
  }
}

}  // namespace
