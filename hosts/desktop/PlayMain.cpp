// `quavelle play`: the window module's entry.
#include <cstdio>
#include <string>

#include "engine/base/FileUtils.h"
#include "hosts/desktop/DesktopPlayer.h"
#include "hosts/desktop/KeyBindings.h"
#include "hosts/headless/Cli.h"
#include "hosts/headless/PlayModule.h"

namespace quavelle {
namespace {

// Named apart from the executable's playMain and playHelpFooter, which load this module: its own
// references must not bind to those.
std::string helpFooter() {
  std::string text =
      "The window can be resized; the game keeps its shape, with bars where the window is wider or taller.\n"
      "Mouse: one finger. Drag with Ctrl held: two fingers, the second mirrored about where the drag began\n"
      "(a pinch or a twist). Minimising the window or leaving it sends the game to the background.\n"
      "Without a display, play exits with status " +
      std::to_string(DesktopPlayer::kNoDisplayStatus) + ".\nKeys:\n";
  char line[160];
  for (const KeyBinding& b : keyBindings()) {
    std::snprintf(line, sizeof line, "  %-10s %s\n", b.keyName, b.meaning);
    text += line;
  }
  return text;
}

int play(const Arguments& args) {
  DesktopPlayer player(gameHooks());
  PlayOptions options;
  options.run = args.run;
  options.record = args.record;
  if (auto failed = player.open(options)) return *failed;
  // Only once there is a window: where there is none, the demo that plays instead keeps the log.
  startLogFile(args, qv::files::writablePath());
  return player.run();
}

}  // namespace
}  // namespace quavelle

extern "C" [[gnu::visibility("default")]] const quavelle::PlayModule quavelle_play_module = {quavelle::play,
                                                                                             quavelle::helpFooter};
