// `quavelle play` and `quavelle demo` on the command line: help, bad flags, no display.
#include <gtest/gtest.h>

#include "hosts/desktop/DesktopPlayer.h"
#include "support/Subprocess.h"

namespace {

TEST(CommandLineTest, EveryCommandHasHelpAndRejectsUnknownFlags) {
  struct Case {
    const char* arguments;
    int status;
    std::vector<const char*> says;
  };
  const Case cases[] = {
      {"--help", 0, {"play", "demo", "run"}},
      {"play --help", 0, {"--frame WxH", "--lang CODE", "Esc", "Backspace", "F1", "ScaleMyView 89", "F2",
                          "ScaleMyView 99", "F3", "isAdColonyAdAvailable", "F4", "AdColonyVideoShown", "F5",
                          "saveShareCallback", "Ctrl"}},
      {"demo --help", 0, {"--out DIR", "contact sheet"}},
      {"play --fullscreen", 2, {"unknown option --fullscreen"}},
      {"play --frame 12", 2, {"--frame wants WxH"}},
      {"play extra", 2, {"unexpected argument extra"}},
      {"demo --frame 800x600", 2, {"unknown option --frame"}},
      {"demo --out", 2, {"--out needs a value"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const auto result = qvtest::runQuavelleCommand(c.arguments);
    EXPECT_EQ(result.status, c.status) << result.output;
    for (const char* text : c.says)
      EXPECT_NE(result.output.find(text), std::string::npos) << text << "\n" << result.output;
  }
}

TEST(CommandLineTest, PlayWithoutADisplaySaysSoAndPointsToTheDemo) {
  // SDL left to choose falls back to a driver that shows nothing; that is no display either.
  const char* environments[] = {
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
      // Probing for a server that is not there goes through D-Bus, which keeps what it allocates.
      "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:8765 LSAN_OPTIONS=suppressions=" QV_SOURCE_DIR
      "/cmake/lsan-system.supp",
      "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11",
      "env SDL_VIDEODRIVER=dummy",
  };
  for (const char* environment : environments) {
    SCOPED_TRACE(environment);
    const auto result = qvtest::runQuavelleCommand("play", environment);
    EXPECT_EQ(result.status, quavelle::DesktopPlayer::kNoDisplayStatus) << result.output;
    EXPECT_NE(result.output.find("no display"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("quavelle demo"), std::string::npos) << result.output;
  }
}

}  // namespace
