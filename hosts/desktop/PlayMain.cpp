// `quavelle play`.
#include <cstdio>

#include "engine/base/FileUtils.h"
#include "hosts/desktop/DesktopPlayer.h"
#include "hosts/desktop/KeyBindings.h"
#include "hosts/headless/Cli.h"
#include "hosts/headless/Options.h"

namespace quavelle {
namespace {

void printHelp() {
  std::printf(
      "usage: quavelle play [--frame WxH] [--lang CODE] [--data DIR]\n"
      "Plays the game in a window. The window can be resized; the canvas always fills it.\n"
      "  --frame WxH   the window's size at start, which the game is given as its screen (default 1024x768)\n"
      "  --lang CODE   the device language, such as fr (default en)\n"
      "  --data DIR    where the game keeps what it stores and its screenshot (default %s)\n"
      "Mouse: one finger. Drag with Ctrl held: two fingers, the second mirrored about where the drag began\n"
      "(a pinch or a twist). Minimising the window or leaving it sends the game to the background.\n"
      "Keys:\n",
      qv::files::defaultWritablePath().c_str());
  for (const KeyBinding& b : keyBindings()) std::printf("  %-10s %s\n", b.keyName, b.meaning);
}

}  // namespace

int playMain(const std::vector<std::string>& args) {
  auto parsed = parseArgs(args, {"frame", "lang", "data"}, "play");
  if (!parsed) return 2;
  if (parsed->help) {
    printHelp();
    return 0;
  }
  if (!parsed->positional.empty()) {
    std::fprintf(stderr, "quavelle play: unexpected argument %s (see --help)\n", parsed->positional[0].c_str());
    return 2;
  }
  DesktopPlayer player(gameHooks());
  if (auto failed = player.open({parsed->run})) return *failed;
  return player.run();
}

}  // namespace quavelle
