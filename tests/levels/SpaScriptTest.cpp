// The bundled spa script, run by the real executable: the whole treatment from
// level select to completion, as the dumps show it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/DumpJson.h"
#include "support/ScriptRun.h"

namespace {

using nlohmann::json;

// Runs the spa script once for the whole suite and checks the JSON dumps it leaves behind. The
// suite setup makes the run, each test then picks nodes by name out of the scene of a named dump,
// and the teardown frees the run. The tests share that one run and just read from it, so their
// order does not matter.
class SpaScriptTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new qvtest::ScriptRun("spa.qvs"); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static json node(const std::string& dump, const std::string& name) {
    return qvtest::findNode(run_->dump(dump)["scene"], "name", name);
  }
  static inline qvtest::ScriptRun* run_ = nullptr;
};

TEST_F(SpaScriptTest, RunsToTheEnd) {
  // A failure prints the output of the run beside its status, which tells where the script
  // stopped.
  EXPECT_EQ(run_->status(), 0) << run_->output();
  EXPECT_EQ(qvtest::screenClass(run_->dump("spa-complete.json")), "Spa_View");
}

TEST_F(SpaScriptTest, TheRedMaskIsPaintedHalfThenRinsedAndTheFaceDried) {
  const json half = node("spa-red-half.json", "firstMask");
  EXPECT_EQ(half["tag"], 10);
  EXPECT_EQ(half["visible"], true);
  EXPECT_EQ(node("spa-red-half.json", "maskCanvas")["tag"], 2);
  const json red = node("spa-red.json", "firstMask");
  EXPECT_EQ(red["opacity"], 0);
  EXPECT_EQ(red["visible"], false);
  EXPECT_EQ(node("spa-red.json", "panelItems4")["opacity"], 150);
  // The names run from waterDrops0 to waterDrops27; the streamed index tells which drop failed.
  for (int i = 0; i < 28; ++i) {
    const json drop = node("spa-red.json", "waterDrops" + std::to_string(i));
    EXPECT_EQ(drop["tag"], 0) << i;
    EXPECT_EQ(drop["visible"], false) << i;
  }
}

TEST_F(SpaScriptTest, TheGreenMaskTakesTheDarkCirclesAndTheOverlay) {
  EXPECT_EQ(node("spa-green.json", "secondMask")["opacity"], 0);
  EXPECT_EQ(node("spa-green.json", "panelItems8")["opacity"], 150);
  for (const char* gone : {"darkCircleLeft", "darkCircleRight", "skinOverlay"})
    EXPECT_EQ(node("spa-green.json", gone)["opacity"], 0) << gone;
  const json played = run_->dump("spa-green.json")["audio"]["played"];
  // The comparison is exact, so the space before the extension is part of the file name.
  EXPECT_NE(std::find(played.begin(), played.end(), "FEELING REFRESHED .mp3"), played.end());
}

TEST_F(SpaScriptTest, TheFaceDetailsAreDoneAndTheLevelCompletes) {
  for (const char* done : {"pimpleDots0", "pimpleMarks0", "browHairs0"})
    EXPECT_EQ(node("spa-complete.json", done)["tag"], 20) << done;
  // These two tags are read from the cucumber dump, not from the completion dump used around them.
  EXPECT_EQ(node("spa-cucumbers.json", "dragSprites10")["tag"], 0);
  EXPECT_EQ(node("spa-cucumbers.json", "eyeSpotLeft")["tag"], 10);
  EXPECT_EQ(node("spa-complete.json", "panelItems17")["opacity"], 150);
  EXPECT_EQ(node("spa-complete.json", "noseDust")["visible"], false);
  const json complete = run_->dump("spa-complete.json");
  const json played = complete["audio"]["played"];
  EXPECT_NE(std::find(played.begin(), played.end(), "WOW THE FACE IS GLOWING THANK YOU SO MUCH .mp3"), played.end());
  // Next must have an action running by now; the pulse that effects_next starts is one.
  EXPECT_GT(node("spa-complete.json", "next_item")["actions"], 0);
}

}  // namespace
