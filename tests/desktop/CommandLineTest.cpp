// `quavelle play` and `quavelle demo` on the command line: help, bad flags, no display.
#include <gtest/gtest.h>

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
  const auto result = qvtest::runQuavelleCommand("play", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find("quavelle demo"), std::string::npos) << result.output;
}

}  // namespace
