/*
 * Keeps one scratch directory per process and runs the program in it from a script. The directory
 * is made on first use; ResetSeason empties it and writes the shipped files back, WriteFile then
 * replaces single files, and RunProgramScript works on whatever is there, so a target resets
 * first, damages next and runs last.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/shipped_season.h"
#include "platform/scripted_console.h"
#include "shell/run_program.h"

namespace lm::fuzz {

namespace {

std::string MakeDirectory() {
  // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
  // string literal.
  char name[] = "/tmp/lm-fuzz-XXXXXX";
  if (::mkdtemp(name) == nullptr) std::abort();
  return name;
}

// The directory goes when the process ends normally.
struct Directory {
  std::string path = MakeDirectory();
  ~Directory() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

Directory& Dir() {
  // A function static is built at the first call and destroyed at normal exit; std::abort skips
  // the destructor and leaves the directory behind.
  static Directory d;
  return d;
}

// A key script with every wait:N cut to at most 50 ticks.
std::string CapWaits(std::string_view script) {
  std::string out;
  size_t pos = 0;
  // With <=, the text after the last newline is a line too, even when empty: "x\n" comes out as
  // "x\n\n", and an empty script as one newline.
  while (pos <= script.size()) {
    size_t end = script.find('\n', pos);
    if (end == std::string_view::npos) end = script.size();
    std::string line(script.substr(pos, end - pos));
    // A bare "wait:" is passed on as it stands for LoadScript to judge; with anything after the
    // colon the whole line is replaced, whatever the number.
    if (line.size() > 5 && (line.rfind("wait:", 0) == 0 || line.rfind("WAIT:", 0) == 0)) line = "wait:50";
    out += line;
    out += '\n';
    pos = end + 1;
  }
  return out;
}

}  // namespace

const std::string& SeasonDirectory() { return Dir().path; }

void WriteFile(const std::string& name, std::string_view bytes) {
  const std::string path = SeasonDirectory() + "/" + name;
  std::error_code ec;
  std::filesystem::remove_all(path, ec);  // an input may have made a directory of it
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void ResetSeason() {
  for (const auto& e : std::filesystem::directory_iterator(SeasonDirectory())) {
    std::error_code ec;
    std::filesystem::remove_all(e.path(), ec);
  }
  for (const ShippedFile& f : ShippedFiles())
    WriteFile(f.name, std::string_view(reinterpret_cast<const char*>(f.data), f.size));
}

void RunProgramScript(std::string_view script) {
  ScriptedConsole con;
  std::string error;
  if (!con.LoadScript(CapWaits(script), &error)) return;
  con.idlePollsAtEnd = 0;
  ProgramState state(con);
  state.options.dataDir = SeasonDirectory();
  // A fixed date keeps a run repeatable from its input alone.
  state.options.today = DateTime{1996, 10, 1, 10, 0, 0};
  RunProgram(state);
}

std::string Shipped(const char* name) {
  const std::vector<uint8_t> b = ShippedBytes(name);
  return std::string(b.begin(), b.end());
}

std::string SampleData(const char* name) {
  std::ifstream in(std::string(LM_SAMPLE_DATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteSeedsIfAsked(const std::vector<std::string>& seeds) {
  const char* dir = std::getenv("LM_FUZZ_WRITE_SEEDS");
  if (dir == nullptr || *dir == '\0') return;
  std::filesystem::create_directories(dir);
  for (size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream out(std::string(dir) + "/seed-" + std::to_string(i), std::ios::binary);
    out.write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
  }
  // Leaving here keeps the fuzzing from starting, and exit still runs the static destructors, so a
  // scratch directory made by now is removed.
  std::exit(0);
}

}  // namespace lm::fuzz
