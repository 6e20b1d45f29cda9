// The whole program on the scripted console, for comparing what one build
// and another send to the terminal for the same keys.
//
//   session_recorder --keys FILE --data DIR [--today YYYY-MM-DD] [--week W]
//
// runs the program as `linemaker --keys` does (the options are the
// program's), but prints, instead of snapshots, everything the run did:
//   - the bytes a terminal was sent, with ESC as \e, other control bytes as
//     \xNN, a backslash doubled, and a line break after each "\n" sent;
//   - what went to the printer, the speaker changes, the wake-up requests,
//     the command-interpreter starts, the exit status;
//   - every file of DIR afterwards, with its size and a 64-bit FNV-1a digest.
// Printer output is recorded, not sent anywhere. Every key and mouse event
// of the script is followed by one empty poll, as a terminal's user leaves
// a moment between keys, so the screen after each one is sent and recorded.
#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/scripted_console.h"
#include "shell/command_line.h"
#include "shell/program_state.h"
#include "shell/run_program.h"

namespace {

std::string Escaped(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\033') {
      out += "\\e";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n\n";
    } else if (u < 0x20 || u == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

uint64_t Fnv1a(const std::string& bytes) {
  uint64_t h = 14695981039346656037ULL;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

std::string FileListing(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& n : names) {
    std::ifstream in(dir + "/" + n, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    char line[160];
    std::snprintf(line, sizeof line, " %zu %016llx\n", bytes.size(), static_cast<unsigned long long>(Fnv1a(bytes)));
    out += n + line;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const lm::CommandLine cl = lm::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!cl.error.empty() || cl.options.keysFile.empty() || cl.options.dataDir.empty()) {
    std::fprintf(stderr, "usage: session_recorder --keys FILE --data DIR [--today YYYY-MM-DD] [--week W]\n%s\n",
                 cl.error.c_str());
    return 2;
  }
  std::ifstream file(cl.options.keysFile, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "session_recorder: cannot read %s\n", cl.options.keysFile.c_str());
    return 2;
  }
  std::string script;
  for (std::string line; std::getline(file, line);) {
    script += line + "\n";
    const bool event = !line.empty() && line[0] != '#' && line != "snap" && line.rfind("wait:", 0) != 0;
    if (event) script += "wait:1\n";
  }
  lm::ScriptedConsole con;
  std::string error;
  if (!file.eof() || !con.LoadScript(script, &error)) {
    std::fprintf(stderr, "session_recorder: %s: %s\n", cl.options.keysFile.c_str(), error.c_str());
    return 2;
  }
  if (cl.options.today) con.startTime = *cl.options.today;
  lm::ProgramState state(con);
  state.options = cl.options;
  const int status = lm::RunProgram(state);
  con.Flush();

  std::string out = "=== terminal\n" + Escaped(con.terminalBytes) + "\n=== printer\n" + Escaped(con.printed);
  out += "\n=== speaker\n";
  for (const lm::SpeakerEvent& s : con.speaker) out += std::to_string(s.frequency) + "@" + std::to_string(s.tick) + " ";
  out += "\n=== wake\n";
  for (const uint32_t t : con.wakeRequests) out += std::to_string(t) + " ";
  out += "\n=== interpreter " + std::to_string(con.commandInterpreterRuns) + "\n=== status " + std::to_string(status);
  out += "\n=== files\n" + FileListing(cl.options.dataDir);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
