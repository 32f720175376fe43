#include "hosts/headless/PlayModule.h"

#include <dlfcn.h>

#include <cstdio>

#include "hosts/headless/Cli.h"
#include "hosts/headless/SharedFiles.h"

namespace quavelle {
namespace {

struct Loaded {
  const PlayModule* module = nullptr;
  std::string error;
};

Loaded load() {
  const std::string path = playModulePath().string();
  // Every symbol is bound now, so a module built against another executable fails here, not mid-game.
  // It stays loaded to the end: SDL keeps handlers and threads that outlive any one call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return {nullptr, "cannot load the window module " + path + ": " + dlerror()};
  const auto* module = static_cast<const PlayModule*>(dlsym(handle, kPlayModuleSymbol));
  if (!module || !module->main || !module->helpFooter)
    return {nullptr, path + " is not the window module (it has no " + kPlayModuleSymbol + ")"};
  return {module, ""};
}

}  // namespace

std::filesystem::path playModulePath() { return installPrefix() / QV_PLAY_MODULE; }

const PlayModule* loadPlayModule(std::string& error) {
  static const Loaded loaded = load();
  error = loaded.error;
  return loaded.module;
}

int playMain(const Arguments& args) {
  std::string error;
  const PlayModule* module = loadPlayModule(error);
  if (!module) {
    std::fprintf(stderr, "quavelle play: %s\n", error.c_str());
    return 1;
  }
  return module->main(args);
}

std::string playHelpFooter() {
  std::string error;
  const PlayModule* module = loadPlayModule(error);
  return module ? module->helpFooter() : "The keys are listed by the window module, and " + error + ".";
}

}  // namespace quavelle
