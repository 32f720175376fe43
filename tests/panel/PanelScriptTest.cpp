// The committed panel script, run by the real executable as the lead's runner does: level select, the
// levels one after the other through the panel, the switches, a share and Menu back to level select.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/media/Image.h"
#include "support/DumpJson.h"
#include "support/ScriptRun.h"

namespace {

using nlohmann::json;

// The suite plays panel.qvs once, before its first test, and shares that run through run_ until
// the last test is done. The tests drive nothing themselves: they read the exit status, the JSON
// dumps and the data files the run left. One step going wrong in the script can therefore fail
// several tests, and RunsToTheEnd prints the run's output.
class PanelScriptTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new qvtest::ScriptRun("panel.qvs"); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }

  static json dump(const std::string& name) { return run_->dump("panel-" + name + ".json"); }
  static std::string dataFile(const std::string& name) { return run_->dataFile(name); }

  static inline qvtest::ScriptRun* run_ = nullptr;
};

TEST_F(PanelScriptTest, RunsToTheEnd) { EXPECT_EQ(run_->status(), 0) << run_->output(); }

TEST_F(PanelScriptTest, GoesThroughTheLevelsAndBackToLevelSelect) {
  const std::pair<const char*, const char*> steps[] = {
      {"1-spa", "Spa_View"},       {"2-makeup", "MakeUp_View"}, {"3-dressup", "DressUp_View"},
      {"4-makeup", "MakeUp_View"}, {"6-shared", "MakeUp_View"}, {"7-level-select", "level_select"},
  };
  for (const auto& [name, screen] : steps) EXPECT_EQ(qvtest::screenClass(dump(name)), screen) << name;
  // The script has been on level 3 by now, and steps 2 and 4 show the same class, so the number
  // confirms that the panel went back a level.
  EXPECT_EQ(dump("4-makeup")["globals"]["which_level"], 2);
}

TEST_F(PanelScriptTest, SwitchesActOnTheVolumesOnly) {
  const json off = dump("5-switched-off");
  EXPECT_EQ(off["globals"]["music"], 0);
  EXPECT_EQ(off["globals"]["effects"], 0);
  EXPECT_EQ(off["audio"]["music"]["volume"], 0.0);
  EXPECT_EQ(off["audio"]["effectsVolume"], 0.0);
  const json on = dump("6-shared");
  EXPECT_EQ(on["globals"]["music"], 1);
  EXPECT_EQ(on["audio"]["music"]["volume"], 1.0);
  EXPECT_EQ(on["audio"]["effectsVolume"], 1.0);
  // The switches must not reach the saved store: no key may even contain either word.
  for (const auto& [key, value] : on["store"].items()) {
    EXPECT_EQ(key.find("music"), std::string::npos) << key;
    EXPECT_EQ(key.find("effects"), std::string::npos) << key;
  }
}

TEST_F(PanelScriptTest, SharesA1024By768Picture) {
  const auto picture = qv::image::loadPng(dataFile("Image_Save.png"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 1024);
  EXPECT_EQ(picture->height, 768);
  int shares = 0;
  // Kept in a local because the loop walks a reference into it; before C++23 a temporary dump
  // would be gone before the first pass.
  const json shared = dump("6-shared");
  for (const auto& call : shared["java"])
    if (call["method"] == "SaveImageAndroidJNI") {
      ++shares;
      EXPECT_EQ(call["args"], json::array({"Image_Save.png"}));
    }
  EXPECT_EQ(shares, 1);
}

}  // namespace
