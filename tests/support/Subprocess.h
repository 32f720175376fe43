#pragma once
// Runs the real `quavelle` executable (QUAVELLE_BIN) as a user would, capturing its output.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace qvtest {

struct Finished {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// `environment` is prepended as "NAME=value ..." assignments; relative files land in `workdir` when given.
inline Finished runQuavelleCommand(const std::string& arguments, const std::string& environment = "",
                                   const std::string& workdir = "") {
  const char* bin = std::getenv("QUAVELLE_BIN");
  if (!bin) return {-1, "QUAVELLE_BIN not set"};
  const std::string cd = workdir.empty() ? "" : "cd '" + workdir + "' && ";
  const std::string command =
      cd + environment + " " + std::filesystem::absolute(bin).string() + " " + arguments + " 2>&1";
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
