// The libraries depend one way, as the graph below declares: every
// #include "dir/..." of a source under src/ names its own folder or one the
// graph lets it use, and every library's target_link_libraries in
// CMakeLists.txt names only libraries the graph lets it use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each layer (a folder of src/ and its library lm_<folder>) and the layers it
// may include and link. The toolkit (ui) and the season's records, database,
// engines and reports are apart: neither side uses the other; the screens and
// the shell bring them together, and the command-line front ends (cli) use
// the engines and reports without the toolkit.
const std::map<std::string, std::set<std::string>> kMayUse = {
    {"common", {}},
    {"platform", {"common"}},
    {"ui", {"common", "platform"}},
    {"records", {"common", "platform"}},
    {"database", {"common", "platform", "records"}},
    {"picks", {"common", "platform", "records", "database"}},
    {"reports", {"common", "platform", "records", "database", "picks"}},
    {"screens", {"common", "platform", "ui", "records", "database", "picks", "reports"}},
    {"shell", {"common", "platform", "ui", "records", "database", "picks", "reports", "screens"}},
    {"cli", {"common", "platform", "records", "database", "picks", "reports"}},
};

// Why `from` may not use `to`, or "" when it may.
std::string Refusal(const std::string& from, const std::string& to) {
  const auto f = kMayUse.find(from);
  if (f == kMayUse.end()) return "a folder without a layer: " + from;
  if (kMayUse.find(to) == kMayUse.end()) return from + " uses a folder without a layer: " + to;
  if (from == to || f->second.count(to) != 0) return "";
  return from + " may not use " + to;
}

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

// Why the include breaks the graph, or "" when it keeps it.
std::string Violation(const Include& inc) {
  if (inc.file.find('/') == std::string::npos) return "";  // main.cpp sits above every library
  return Refusal(inc.file.substr(0, inc.file.find('/')), inc.target);
}

struct Link {
  std::string library;  // the layer linking, without lm_
  std::string target;   // the layer linked, without lm_
};

// The links between the layers' libraries in a CMakeLists.txt text: every
// lm_<layer> named by a target_link_libraries of an lm_<layer>. Other targets
// (the program, the system's libraries) are left out.
std::vector<Link> LayerLinks(const std::string& cmake) {
  std::vector<Link> out;
  const std::regex call(R"(target_link_libraries\s*\(\s*lm_([a-z_]+)([^)]*)\))");
  const std::regex word(R"(\blm_([a-z_]+)\b)");
  for (auto it = std::sregex_iterator(cmake.begin(), cmake.end(), call); it != std::sregex_iterator(); ++it) {
    const std::string library = (*it)[1];
    const std::string args = (*it)[2];
    for (auto w = std::sregex_iterator(args.begin(), args.end(), word); w != std::sregex_iterator(); ++w)
      out.push_back({library, (*w)[1]});
  }
  return out;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(IncludeLayers, EveryIncludeKeepsToTheGraph) {
  const std::vector<Include> includes = ProjectIncludes(fs::path(LM_SOURCE_DIR) / "src");
  ASSERT_GT(includes.size(), 100u);  // the sources were found
  for (const Include& inc : includes) {
    const std::string why = Violation(inc);
    EXPECT_EQ(why, "") << inc.file << ":" << inc.line;
  }
}

TEST(IncludeLayers, EveryLibraryLinksWhatTheGraphAllows) {
  const std::string cmake = ReadFile(fs::path(LM_SOURCE_DIR) / "CMakeLists.txt");
  const std::vector<Link> links = LayerLinks(cmake);
  ASSERT_GT(links.size(), 10u);  // the links were found
  for (const Link& link : links) EXPECT_EQ(Refusal(link.library, link.target), "") << "lm_" + link.library;
  // Every layer is a library, and every library a layer.
  const std::regex module(R"(lm_module\s*\(\s*lm_([a-z_]+)\s+([a-z_]+))");
  std::set<std::string> libraries;
  for (auto it = std::sregex_iterator(cmake.begin(), cmake.end(), module); it != std::sregex_iterator(); ++it) {
    EXPECT_EQ((*it)[1], (*it)[2]) << "lm_" << (*it)[1] << " is not made from its own folder";
    libraries.insert((*it)[1]);
  }
  std::set<std::string> layers;
  for (const auto& [layer, uses] : kMayUse) layers.insert(layer);
  EXPECT_EQ(libraries, layers);
}

TEST(IncludeLayers, EveryLinkIsUsedAndEveryIncludeLinked) {
  const std::vector<Link> links = LayerLinks(ReadFile(fs::path(LM_SOURCE_DIR) / "CMakeLists.txt"));
  std::map<std::string, std::set<std::string>> linked, included;
  for (const Link& link : links) linked[link.library].insert(link.target);
  for (const Include& inc : ProjectIncludes(fs::path(LM_SOURCE_DIR) / "src")) {
    const std::string from = inc.file.substr(0, inc.file.find('/'));
    if (inc.file.find('/') != std::string::npos && from != inc.target) included[from].insert(inc.target);
  }
  // A library links only layers its sources include...
  for (const auto& [library, targets] : linked)
    for (const std::string& target : targets)
      EXPECT_EQ(included[library].count(target), 1u) << "lm_" << library << " links lm_" << target << " unused";
  // ...and reaches every layer they include, itself or through the
  // libraries it links (their links are public).
  for (const auto& [layer, targets] : included) {
    std::set<std::string> reached;
    std::vector<std::string> todo(linked[layer].begin(), linked[layer].end());
    while (!todo.empty()) {
      const std::string next = todo.back();
      todo.pop_back();
      if (!reached.insert(next).second) continue;
      todo.insert(todo.end(), linked[next].begin(), linked[next].end());
    }
    for (const std::string& target : targets)
      EXPECT_EQ(reached.count(target), 1u) << layer << " includes " << target << " without linking lm_" << target;
  }
}

TEST(IncludeLayers, TheGraphIsClosed) {
  // A layer that may use another may use all that one uses (its headers
  // bring their includes along), and no layer may use itself through another.
  for (const auto& [layer, uses] : kMayUse)
    for (const std::string& used : uses) {
      ASSERT_TRUE(kMayUse.count(used)) << layer << " uses " << used;
      EXPECT_EQ(kMayUse.at(used).count(layer), 0u) << layer << " and " << used << " use each other";
      for (const std::string& below : kMayUse.at(used))
        EXPECT_EQ(uses.count(below), 1u) << layer << " uses " << used << " but not " << below;
    }
}

TEST(IncludeLayers, TheCheckTellsAnIncludeTheGraphRefuses) {
  struct Case {
    Include inc;
    bool allowed;
  } cases[] = {
      {{"screens/data/data_entry.cpp", 1, "shell"}, false},
      {{"ui/pick_list.cpp", 1, "picks"}, false},
      {{"ui/pick_list.cpp", 1, "records"}, false},
      {{"records/season_files.cpp", 1, "ui"}, false},
      {{"database/grading.cpp", 1, "ui"}, false},
      {{"picks/plays.cpp", 1, "ui"}, false},
      {{"records/season_files.cpp", 1, "database"}, false},
      {{"picks/week_card.cpp", 1, "reports"}, false},
      {{"reports/report_lines.cpp", 1, "screens"}, false},
      {{"reports/report_lines.cpp", 1, "picks"}, true},
      {{"database/grading.cpp", 1, "records"}, true},
      {{"shell/main_loop.cpp", 1, "cli"}, false},
      {{"cli/rate_command.cpp", 1, "shell"}, false},
      {{"cli/rate_command.cpp", 1, "ui"}, false},
      {{"database/grading.cpp", 1, "database"}, true},
      {{"screens/data/data_entry.cpp", 1, "ui"}, true},
      {{"screens/reports/reports_command.cpp", 1, "reports"}, true},
      {{"cli/rate_command.cpp", 1, "picks"}, true},
      {{"main.cpp", 1, "shell"}, true},
      {{"newfolder/x.cpp", 1, "common"}, false},
      {{"common/numbers.cpp", 1, "newfolder"}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Violation(c.inc).empty(), c.allowed) << c.inc.file << " -> " << c.inc.target;
  }
}

TEST(IncludeLayers, TheCheckTellsALinkTheGraphRefuses) {
  const std::vector<Link> links = LayerLinks(
      "lm_module(lm_picks picks)\n"
      "target_link_libraries(lm_picks PUBLIC lm_common lm_ui\n  lm_database)\n"
      "target_link_libraries(lm_platform PUBLIC lm_common ${CURSES_LIBRARIES} Threads::Threads)\n"
      "target_link_libraries(linemaker PRIVATE lm_cli lm_shell)\n");
  ASSERT_EQ(links.size(), 4u);  // the program's links are not a layer's
  std::vector<std::string> refused;
  for (const Link& link : links)
    if (!Refusal(link.library, link.target).empty()) refused.push_back(link.library + " -> " + link.target);
  EXPECT_EQ(refused, std::vector<std::string>{"picks -> ui"});
}

}  // namespace
