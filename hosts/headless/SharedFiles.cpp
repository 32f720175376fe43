/*
 * Locates the program's shared folder from the running executable and points the engine at an
 * asset pack. useAssetPack picks the folder, has manifestProblem check its manifest, and changes
 * the engine's asset roots once that check has passed. A refused pack therefore leaves the roots
 * as they were.
 */
#include "hosts/headless/SharedFiles.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>

#include "engine/base/AssetManifest.h"
#include "engine/base/FileUtils.h"

namespace quavelle {
namespace {

namespace fs = std::filesystem;

// Why the pack's manifest is unusable, or "" when it is fine.
std::string manifestProblem(const fs::path& pack) {
  const fs::path manifest = pack / "manifest.json";
  std::error_code error;
  // The overload with an error code returns false for a path it cannot examine, where the other
  // would throw.
  if (!fs::is_regular_file(manifest, error)) return "there is no " + manifest.string();
  const auto text = qv::files::readText(manifest.string());
  if (!text) return "cannot read " + manifest.string();
  // With exceptions turned off, broken JSON comes back as a discarded value, tested first below.
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("images") || !json["images"].is_object())
    return manifest.string() + " is not an asset manifest (a JSON object with \"images\")";
  return "";
}

}  // namespace

fs::path installPrefix() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return fs::path();
  // The first step drops the file name, the second its folder: /opt/q/bin/quavelle gives /opt/q.
  return executable.parent_path().parent_path();
}

fs::path shareDirectory() { return installPrefix() / "share" / "quavelle"; }

fs::path bundledScript(const std::string& name) { return shareDirectory() / "scripts" / name; }

bool useAssetPack(const std::string& command) {
  const char* chosen = std::getenv(kAssetsVariable);
  // A variable set to an empty string counts as unset, so the bundled pack is used.
  const bool fromEnvironment = chosen && *chosen;
  const fs::path pack = fromEnvironment ? fs::path(chosen) : shareDirectory() / "pack";
  if (const std::string problem = manifestProblem(pack); !problem.empty()) {
    std::fprintf(
        stderr, "quavelle %s: no asset pack at %s (%s)%s\n", command.c_str(), pack.c_str(), problem.c_str(),
        fromEnvironment ? "; unset QUAVELLE_ASSETS to use the bundled pack" : "; QUAVELLE_ASSETS can name another");
    return false;
  }
  // The roots go in before the reload, so that it works with the new pack.
  qv::files::setAssetRoots({pack.string()});
  qv::manifest::reload();
  return true;
}

}  // namespace quavelle
