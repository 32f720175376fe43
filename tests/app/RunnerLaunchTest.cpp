// A scripted run through the host entry points: the launch, the splash, the Java callbacks.
#include <nlohmann/json.hpp>

#include <fstream>

#include "hosts/headless/Runner.h"
#include "support/GameFixture.h"

namespace {

using nlohmann::json;

// Plays short scripts through the runner's own hooks and judges the game by the JSON dump written
// at the end. run() adds the dump command to the script, executes it and parses the file, so the
// tests read scene, globals, store and log as plain data. The command is appended directly, so
// every script must end with a newline.
class RunnerLaunchTest : public qvtest::GameTest {
 protected:
  static quavelle::GameHooks hooks() { return quavelle::gameHooks(); }
  json run(const std::string& script, const quavelle::RunOptions& options) {
    const std::string dumpFile = dataDir() / "dump.json";
    auto parsed = quavelle::parseScript(script + "dump " + dumpFile + "\n");
    // A script that does not parse makes std::get throw, which fails the test before anything
    // runs.
    EXPECT_EQ(quavelle::runCommands(std::get<std::vector<quavelle::Command>>(parsed), options, hooks()), 0);
    return json::parse(std::ifstream(dumpFile));
  }
  quavelle::RunOptions options(int width, int height) const {
    quavelle::RunOptions o;
    o.frameWidth = width;
    o.frameHeight = height;
    o.dataDir = dataDir().path();
    return o;
  }
};

TEST_F(RunnerLaunchTest, RunStartsOnTheSplashWithItsImagesInPlace) {
  const json dump = run("frames 1\n", options(1136, 640));
  const json& layer = dump["scene"]["children"][0];
  EXPECT_EQ(layer["class"], "SplashActivity");
  EXPECT_EQ(layer["children"][0]["image"], "splash_vornakit_landscape.png");
  EXPECT_EQ(layer["children"][0]["pos"], json({512, 384}));
  EXPECT_EQ(layer["children"][1]["image"], "play_portrait.png");
  EXPECT_EQ(layer["children"][1]["pos"], json({538, 203}));
  EXPECT_EQ(dump["globals"]["isIphone5"], true);
  EXPECT_EQ(dump["globals"]["My_ScreenSize"], json({1024, 768}));
  EXPECT_EQ(dump["store"]["Scale_Ratio"], 1.0);
}

TEST_F(RunnerLaunchTest, PlayTapLeavesTheSplashAndJavaScaleCarriesOver) {
  // The tap lands on the play image's position, 538, 203.
  const json dump = run("tap 538 203\nframes 1\njava ScaleMyView 89\nwait 0.5\n", options(1024, 768));
  EXPECT_EQ(dump["scene"]["children"][0]["class"], "Main_Screen");
  EXPECT_EQ(dump["globals"]["issplashscreen"], 1);
  // The value 89 ends up as a vertical scale of 0.9, not 0.89. The tolerance of 1e-6 tells those
  // two apart but allows for a float 0.9 widened to double.
  EXPECT_NEAR(dump["scene"]["scale"][1].get<double>(), 0.9, 1e-6);
  EXPECT_NEAR(dump["store"]["Scale_Ratio"].get<double>(), 0.9, 1e-6);
  const auto& log = dump["log"];
  EXPECT_NE(std::find(log.begin(), log.end(), "method called"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "89 View Scale"), log.end());
}

}  // namespace
