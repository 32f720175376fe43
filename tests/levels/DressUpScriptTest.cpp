// The committed dress-up script, run by the real executable: level 3 from the
// splash, dressed in all five categories, the cap pinched and turned with two
// fingers, done, shared, and back to level select through the level's Menu.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/media/Image.h"
#include "support/DumpJson.h"
#include "support/ScriptRun.h"

namespace {

using nlohmann::json;

class DressUpScriptTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new qvtest::ScriptRun("dressup.qvs", "--seed 8"); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static json dump(const std::string& name) { return run_->dump("dressup-" + name + ".json"); }
  static json node(const std::string& dumpName, const std::string& name) {
    return qvtest::findNode(dump(dumpName)["scene"], "name", name);
  }

  static inline qvtest::ScriptRun* run_ = nullptr;
};

TEST_F(DressUpScriptTest, RunsToTheEnd) { EXPECT_EQ(run_->status(), 0) << run_->output(); }

TEST_F(DressUpScriptTest, DressesHerInEveryCategory) {
  EXPECT_EQ(qvtest::screenClass(dump("1-start")), "DressUp_View");
  EXPECT_EQ(node("1-start", "right_panel_layer")["pos"], json::array({132.0, 0.0}));
  const json globals = dump("2-dressed")["globals"];
  EXPECT_EQ(globals["Which_cap"], 2);
  EXPECT_EQ(globals["which_googles"], 3);
  EXPECT_EQ(globals["Phs2_Dress"], 7);
  EXPECT_EQ(globals["which_shoes"], 1);
  EXPECT_EQ(globals["Phs2_Purse"], 2);
  EXPECT_EQ(node("2-dressed", "dress_sprite")["image"], "dressup_dressuse_7.png");
  EXPECT_EQ(node("2-dressed", "done_sprite")["opacity"], 255);
}

TEST_F(DressUpScriptTest, TwoFingersSizeAndTurnTheCap) {
  const json cap = node("3-pinched", "cap_sprite");
  // Grown to its limit; the turn's rounded points keep the distance to 0.1.
  EXPECT_NEAR(cap["scale"][0].get<double>(), 1.5, 0.01);
  EXPECT_EQ(cap["scale"][0], cap["scale"][1]);
  EXPECT_NEAR(cap["rot"].get<double>(), 90, 0.5);
  EXPECT_EQ(node("3-pinched", "pinch_pointer")["visible"], false);
}

TEST_F(DressUpScriptTest, FinishesSharesAndLeavesThroughItsMenu) {
  const json shared = dump("4-shared");
  EXPECT_EQ(node("4-shared", "share_sprite")["visible"], true);
  EXPECT_EQ(node("4-shared", "done_sprite")["opacity"], 0);
  ASSERT_EQ(shared["java"].size(), 1u);
  EXPECT_EQ(shared["java"][0]["method"], "SaveImageAndroidJNI");
  EXPECT_EQ(shared["java"][0]["args"], json::array({"Image_Save.png"}));
  const auto picture = qv::image::loadPng(run_->dataFile("Image_Save.png"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 1024);
  EXPECT_EQ(picture->height, 768);
  EXPECT_EQ(qvtest::screenClass(dump("5-level-select")), "level_select");
}

}  // namespace
