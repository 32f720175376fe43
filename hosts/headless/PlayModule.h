#pragma once
// `quavelle play` lives in a module of its own, loaded only when a window is wanted. The window and the
// sound card come through SDL, whose libraries (and the hundred they pull in) would otherwise be mapped,
// and cost memory, in every headless run. The executable exports the game and the engine, which the
// module uses from it; the module holds only the desktop host and the SDL sound backend.
//
// It is found as the pack is, from where the executable is: `<prefix>/bin/quavelle` loads
// `<prefix>/lib/quavelle/quavelle-play.so`, and the build tree has the same shape.

#include <filesystem>
#include <string>

#include "hosts/headless/Options.h"

namespace quavelle {

// What the module gives the executable, as one table under the C name kPlayModuleSymbol.
struct PlayModule {
  int (*main)(const Arguments& args);
  std::string (*helpFooter)();  // the mouse and the keys, for `quavelle play --help`
};
inline constexpr const char* kPlayModuleSymbol = "quavelle_play_module";

std::filesystem::path playModulePath();
// Loads the module the first time; null when it is missing or broken, with the reason in `error`.
const PlayModule* loadPlayModule(std::string& error);

}  // namespace quavelle
