#pragma once
// A bundled runner script, run once by the real executable in a fresh directory (where its dumps land),
// with its writable directory in "data/" there.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>

#include "engine/base/FileUtils.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace qvtest {

class ScriptRun {
 public:
  // `script` names a file in hosts/headless/scripts/; `flags` are passed on to `quavelle run`.
  explicit ScriptRun(const std::string& script, const std::string& flags = "") {
    const auto path =
        std::filesystem::absolute(std::filesystem::path(QV_TEST_DATA_DIR) / "../../hosts/headless/scripts" / script);
    result_ = runQuavelleCommand("run " + path.string() + " " + flags + " --data " + (dir_ / "data"), "", dir_.path());
  }

  int status() const { return result_.status; }
  const std::string& output() const { return result_.output; }
  // A dump the script wrote, or null when it wrote none of that name.
  nlohmann::json dump(const std::string& file) const {
    return nlohmann::json::parse(qv::files::readText(dir_ / file).value_or("null"), nullptr, false);
  }
  std::string dataFile(const std::string& name) const { return dir_ / ("data/" + name); }
  // Every file the script wrote to its working directory (dumps, screenshots): name to bytes.
  std::map<std::string, std::string> outputs() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      if (entry.is_regular_file()) files[entry.path().filename().string()] = readFile(entry.path().string());
    return files;
  }

 private:
  TempDir dir_;
  Finished result_;
};

}  // namespace qvtest
