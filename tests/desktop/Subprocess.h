#pragma once
// Runs the real `quavelle` executable (QUAVELLE_BIN) as a user would, capturing its output.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace qvtest {

struct Finished {
  int status = -1;
  std::string output;  // stdout and stderr together
};

inline Finished runQuavelleCommand(const std::string& arguments, const std::string& environment = "") {
  const char* bin = std::getenv("QUAVELLE_BIN");
  if (!bin) return {-1, "QUAVELLE_BIN not set"};
  const std::string command = environment + " " + bin + " " + arguments + " 2>&1";
  Finished result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.output.append(buffer, n);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

}  // namespace qvtest
