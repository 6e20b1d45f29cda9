// Commands run through the shell for their output, as the tests that run the
// built program do.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace lm::test {

// Runs command with sh and keeps its standard output whole in out; the exit
// status, or -1 when the command could not start or did not exit.
inline int RunCommand(const std::string& command, std::string* out) {
  out->clear();
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return -1;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, p)) out->append(buffer, n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#ifdef LM_BINARY_DIR
// The built linemaker run with args (quoted by the caller), its standard
// error in out as well.
inline int RunLinemaker(const std::string& args, std::string* out) {
  return RunCommand(std::string(LM_BINARY_DIR) + "/linemaker " + args + " 2>&1", out);
}
#endif

}  // namespace lm::test
