#pragma once
// `quavelle run SCRIPT`: a fresh launch, then the script's commands, headless and deterministic.

#include <functional>
#include <string>
#include <vector>

#include "engine/media/Texture.h"
#include "hosts/headless/GameHooks.h"
#include "hosts/headless/Script.h"

namespace quavelle {

struct RunOptions {
  int frameWidth = 1024, frameHeight = 768;
  std::string language = "en";
  std::string dataDir;  // the writable directory; for runCommands, a scratch one removed at the end when empty
  bool seeded = false;
  unsigned long long seed = 0;
  std::string analyticsUrl;  // empty: the game's setting
  int renderThreads = 0;     // threads that draw a screenshot; 0: from the cores
  // Sees the canvas of every screenshot, in script order, before it is written.
  std::function<void(const qv::Texture& canvas)> screenshotTaken;
};

// Runs parsed commands; returns the process exit status (0, or 1 when a command failed or there is no
// place for the run's data).
int runCommands(const std::vector<Command>& commands, const RunOptions& options, const GameHooks& hooks);

// Prepares the engine for a headless run: the writable directory, the seed, the recording audio backend
// and the host's answers to Java calls; then launches the game through the hooks. An empty data directory
// means the user's own.
void startHeadless(const RunOptions& options, const GameHooks& hooks);

}  // namespace quavelle
