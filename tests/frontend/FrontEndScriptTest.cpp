// The committed front-end script, run by the real executable as a user would: from the splash through
// the title and its popup, level select and into every level, with each screen's hit and layout.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/DumpJson.h"
#include "support/ScriptRun.h"

namespace qvtest {
namespace {

using nlohmann::json;

json findByName(const json& node, const std::string& name) { return findNode(node, "name", name); }

// Takes the value of the cd parameter from each request URL, in the order sent; requests without
// one are skipped. The 4 is the length of "&cd=", so "x?a=1&cd=Home&b=2" gives "Home". When cd
// comes last, find returns npos and the huge count is cut at the end of the string.
std::vector<std::string> hits(const json& dump) {
  std::vector<std::string> names;
  for (const auto& request : dump["http"]) {
    const std::string url = request["url"];
    if (auto at = url.find("&cd="); at != std::string::npos)
      names.push_back(url.substr(at + 4, url.find('&', at + 4) - at - 4));
  }
  return names;
}

// The script runs once for the whole suite, and the tests only read the dumps it left, so they can
// run in any order.
class FrontEndScriptTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new ScriptRun("frontend.qvs", "--seed 8 --analytics http://127.0.0.1:9"); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }

  static json dump(const std::string& name) { return run_->dump("frontend-" + name + ".json"); }
  static void expectAt(const json& scene, const std::string& name, double x, double y) {
    const json node = findByName(scene, name);
    // Stops before the missing node is indexed. The ASSERT returns from this helper only, so the
    // caller goes on to its other nodes.
    ASSERT_FALSE(node.is_null()) << name;
    EXPECT_NEAR(node["pos"][0].get<double>(), x, 0.01) << name;
    EXPECT_NEAR(node["pos"][1].get<double>(), y, 0.01) << name;
  }

  static inline ScriptRun* run_ = nullptr;
};

TEST_F(FrontEndScriptTest, RunsToTheEnd) { EXPECT_EQ(run_->status(), 0) << run_->output(); }

TEST_F(FrontEndScriptTest, ReachesTheTitleWithItsNodesAtRest) {
  const json d = dump("1-title");
  EXPECT_EQ(screenClass(d), "Main_Screen");
  // Comparing the whole list also catches a hit that was sent twice.
  EXPECT_EQ(hits(d), std::vector<std::string>{"QVLE_Main_Screen"});
  // A reference into d, which must outlive it.
  const json& scene = d["scene"];
  expectAt(scene, "playButton", 511, 157);
  expectAt(scene, "languageButton", 1082, 55);
  expectAt(scene, "effectsToggle", 977, 55);
  // Positions are in the squeezed node space, so x may lie outside 0 to 1024. By shownAt in the
  // front-end fixture, -78 is shown at 512 + 0.8 * -590 = 40.
  expectAt(scene, "musicToggle", -78, 55);
  expectAt(scene, "title", 540, 634);
  expectAt(scene, "character", 156, -10);
  EXPECT_EQ(findByName(scene, "character")["class"], "SkeletonAnimation");
  EXPECT_EQ(findByName(scene, "title")["image"], "TITLE.png");
}

TEST_F(FrontEndScriptTest, ChoosingFrenchRebuildsTheTitleInFrench) {
  const json popup = dump("2-popup");
  EXPECT_EQ(findByName(popup["scene"], "languagePopup")["tag"], 2373);
  EXPECT_EQ(popup["globals"]["isMultiLanguagePopupOpen"], true);

  const json d = dump("3-title-french");
  EXPECT_EQ(screenClass(d), "Main_Screen");
  EXPECT_EQ(findByName(d["scene"], "title")["image"], "French.png");
  EXPECT_EQ(d["globals"]["LanguageID"], 19);
  EXPECT_EQ(d["store"]["MyMultiLanguageID"], 19);
  bool handedOver = false;
  // One matching call among all of them is enough. Java receives the language as the text "19",
  // while the global and the store hold the number.
  for (const auto& call : d["java"]) handedOver |= call["method"] == "call_multilang" && call["args"] == json{"19"};
  EXPECT_TRUE(handedOver);
}

TEST_F(FrontEndScriptTest, ReachesLevelSelectWithItsNodesInPlace) {
  const json d = dump("4-level-select");
  EXPECT_EQ(screenClass(d), "level_select");
  EXPECT_EQ(hits(d), std::vector<std::string>{"QVLE_level_Screen"});
  const json& scene = d["scene"];
  expectAt(scene, "house", 147, 52);
  expectAt(scene, "title", 703, 736);
  expectAt(scene, "levelButton1", 365, 479);
  expectAt(scene, "levelButton2", 658, 482);
  expectAt(scene, "levelButton3", 365, 217);
  expectAt(scene, "levelButton4", 658, 217);
  expectAt(scene, "languageButton", 28, 710);
  expectAt(scene, "homeButton", -73, 710);
  // findByName returns a copy, so the temporary dump may go once the check is done.
  EXPECT_FALSE(findByName(dump("5-level-select-popup")["scene"], "languagePopup").is_null());
}

TEST_F(FrontEndScriptTest, StartsEveryLevelAndComesBack) {
  struct Level {
    const char* dump;
    const char* className;
    const char* hit;
  };
  // The order matters: rows are matched with which_level counting up from 1.
  const Level levels[] = {{"6-spa", "Spa_View", "QVLE_Spa_View"},
                          {"7-makeup", "MakeUp_View", "QVLE_Makeup_View"},
                          {"8-dressup", "DressUp_View", "QVLE_DressUp_View"},
                          {"9-hidden", "phase_1_hidden_objects", "QVLE_Hidden_View"}};
  int number = 1;
  for (const Level& level : levels) {
    SCOPED_TRACE(level.className);
    const json d = dump(level.dump);
    EXPECT_EQ(screenClass(d), level.className);
    EXPECT_EQ(d["globals"]["which_level"], number++);
    // Only the newest hit is compared, so earlier ones in the same dump do not matter.
    EXPECT_EQ(hits(d).back(), level.hit);
  }
  EXPECT_EQ(screenClass(dump("10-back-at-level-select")), "level_select");
}

}  // namespace
}  // namespace qvtest
