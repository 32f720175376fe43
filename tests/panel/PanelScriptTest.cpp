// The committed panel script, run by the real executable as the lead's runner does: level select, the
// levels one after the other through the panel, the switches, a share and Menu back to level select.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/media/Image.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kScript = fs::path(QV_TEST_DATA_DIR) / "../../hosts/headless/scripts/panel.qvs";

class PanelScriptTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new qvtest::TempDir();
    const auto run = qvtest::runQuavelleCommand("run " + fs::absolute(kScript).string() + " --data " + (*dir_ / "data"), "",
                                         dir_->path());
    status_ = run.status;
    output_ = run.output;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  static json dump(const std::string& name) {
    return json::parse(qv::files::readText(*dir_ / ("panel-" + name + ".json")).value_or("null"));
  }
  static std::string screenClass(const json& d) {
    if (d.is_null()) return "";
    const auto& children = d["scene"]["children"];
    return children.empty() ? "" : children[0].value("class", "");
  }
  static std::string dataFile(const std::string& name) { return *dir_ / ("data/" + name); }

  static inline qvtest::TempDir* dir_ = nullptr;
  static inline int status_ = -1;
  static inline std::string output_;
};

TEST_F(PanelScriptTest, RunsToTheEnd) {
  EXPECT_EQ(status_, 0) << output_;
}

TEST_F(PanelScriptTest, GoesThroughTheLevelsAndBackToLevelSelect) {
  const std::pair<const char*, const char*> steps[] = {
      {"1-spa", "Spa_View"},       {"2-makeup", "MakeUp_View"}, {"3-dressup", "DressUp_View"},
      {"4-makeup", "MakeUp_View"}, {"6-shared", "MakeUp_View"}, {"7-level-select", "level_select"},
  };
  for (const auto& [name, screen] : steps) EXPECT_EQ(screenClass(dump(name)), screen) << name;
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
  const json shared = dump("6-shared");
  for (const auto& call : shared["java"])
    if (call["method"] == "SaveImageAndroidJNI") {
      ++shares;
      EXPECT_EQ(call["args"], json::array({"Image_Save.png"}));
    }
  EXPECT_EQ(shares, 1);
}

}  // namespace
