// The committed hidden-objects script, run by the real executable: level 4
// from the splash, all 38 objects found as the strip asks, a hint on the way,
// and the popup over the unfolded panel.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/DumpJson.h"
#include "support/ScriptRun.h"

namespace {

using nlohmann::json;

class HiddenScriptTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new qvtest::ScriptRun("hidden.qvs"); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }

  static json dump(const std::string& name) { return run_->dump("hidden-" + name + ".json"); }
  static json node(const std::string& dumpName, const std::string& name) {
    return qvtest::findNode(dump(dumpName)["scene"], "name", name);
  }
  // Bubbles marked found (opacity 253).
  static int foundIn(const std::string& dumpName) {
    int found = 0;
    for (int i = 0; i < 38; ++i) found += node(dumpName, "bubbles" + std::to_string(i))["opacity"] == 253;
    return found;
  }

  static inline qvtest::ScriptRun* run_ = nullptr;
};

TEST_F(HiddenScriptTest, RunsToTheEnd) { EXPECT_EQ(run_->status(), 0) << run_->output(); }

TEST_F(HiddenScriptTest, FindsEveryObjectWithAHintOnTheWay) {
  for (const char* name : {"1-start", "2-hint", "3-complete", "4-popup"})
    EXPECT_EQ(qvtest::screenClass(dump(name)), "phase_1_hidden_objects") << name;
  EXPECT_EQ(foundIn("1-start"), 0);
  EXPECT_EQ(foundIn("2-hint"), 12);
  EXPECT_EQ(node("2-hint", "hintLabel")["visible"], true);
  EXPECT_FALSE(node("2-hint", "hintParticle").is_null());
  EXPECT_EQ(foundIn("3-complete"), 38);
  EXPECT_EQ(node("3-complete", "hintButton")["enabled"], false);
}

TEST_F(HiddenScriptTest, EndsWithThePopupOverTheUnfoldedPanel) {
  const json popup = node("4-popup", "completeLayer");
  ASSERT_FALSE(popup.is_null());
  EXPECT_EQ(popup["scale"], json::array({1.0, 1.0}));
  EXPECT_EQ(node("4-popup", "greatJobLabel")["text"], "Great Job");
  // The column stands unfolded, Menu pulsing between 0.9 and 1.0.
  for (const char* item : {"menu_item", "sound_item", "mic_item", "share_item"})
    EXPECT_GE(node("4-popup", item)["scale"][0].get<double>(), 0.9) << item;
  EXPECT_EQ(dump("4-popup")["globals"]["which_level"], 4);
}

}  // namespace
