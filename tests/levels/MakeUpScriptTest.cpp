// The committed make-up script, run by the real executable: every tool used
// once, the level completed, Next to the dress-up level with the look in the
// globals, and Previous back to a make-up level that shows it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/DumpJson.h"
#include "support/ScriptRun.h"

namespace {

using nlohmann::json;

// The executable runs once for the whole suite, and the tests only read the dumps it left, so they
// can run in either order or alone.
class MakeUpScriptTest : public ::testing::Test {
 protected:
  // The fixed seed gives each run the same random choices.
  static void SetUpTestSuite() { run_ = new qvtest::ScriptRun("makeup.qvs", "--seed 8"); }
  static void TearDownTestSuite() {
    // The suite owns the run, so it is deleted after the last test and not after each one.
    delete run_;
    run_ = nullptr;
  }
  // Puts together the file name, so "2-complete" reads makeup-2-complete.json. The result is null
  // when there is no such dump, which callers check before they look inside.
  static json dump(const std::string& name) { return run_->dump("makeup-" + name + ".json"); }
  static bool played(const json& d, const std::string& file) {
    for (const json& sound : d["audio"]["played"])
      if (sound == file) return true;
    return false;
  }

  static inline qvtest::ScriptRun* run_ = nullptr;
};

// What the script chose, by the globals the dress-up level reads.
const std::pair<const char*, int> kChosen[] = {{"Phs4_hair", 2},    {"Phs4_EyeBall", 3},   {"Phs4_Blush", 2},
                                               {"Phs4_EyeLash", 6}, {"Phs4_EyeShadow", 1}, {"Phs4_Lips", 3},
                                               {"Phs4_EyeBrow", 2}, {"Phs4_EarRing", 1}};

TEST_F(MakeUpScriptTest, CompletesTheLevelWithEveryTool) {
  // Checked first, with the program's output attached, since a failed run would make the later
  // failures hard to read.
  ASSERT_EQ(run_->status(), 0) << run_->output();
  const json complete = dump("2-complete");
  ASSERT_FALSE(complete.is_null()) << run_->output();
  EXPECT_EQ(qvtest::screenClass(complete), "MakeUp_View");
  for (const auto& [global, value] : kChosen) EXPECT_EQ(complete["globals"][global], value) << global;
  // The space before the extension is part of the file name, and played() compares names exactly.
  EXPECT_TRUE(played(complete, "WOW I LOOK SO PERFECT THANK YOU SO MUCH .mp3"));
  EXPECT_TRUE(played(complete, "SFX_fullScreen_Sparcle.mp3"));
  const json next = qvtest::findNode(complete["scene"], "name", "next_item");
  // Reading a key from a const null json throws, so the node has to be there before its actions
  // are read.
  ASSERT_FALSE(next.is_null());
  EXPECT_GT(next["actions"], 0);  // pulsing
}

TEST_F(MakeUpScriptTest, NextCarriesTheLookAndASecondVisitShowsIt) {
  const json dressUp = dump("3-dressup");
  ASSERT_FALSE(dressUp.is_null()) << run_->output();
  EXPECT_EQ(qvtest::screenClass(dressUp), "DressUp_View");
  // The same table as at completion: going to the next level must leave all eight values as they
  // were.
  for (const auto& [global, value] : kChosen) EXPECT_EQ(dressUp["globals"][global], value) << global;
  const json again = dump("4-again");
  ASSERT_FALSE(again.is_null()) << run_->output();
  EXPECT_EQ(qvtest::screenClass(again), "MakeUp_View");
  // The numbers in the file names are the values in kChosen, so hair 2 means Phs4_Char_Hair2.png.
  // A change to the script's choices has to be made in both tables.
  const std::pair<const char*, const char*> parts[] = {
      {"hairPart", "Phs4_Char_Hair2.png"},           {"eyeColorPart", "Phs4_Char_EyeColor3.png"},
      {"blushPart", "Phs4_Char_Blush2.png"},         {"eyeLashPart", "Phs4_Char_EyeLash6.png"},
      {"eyeShadowPart", "Phs4_Char_EyeShadow1.png"}, {"lipsPart", "Phs4_Char_Lips3.png"},
      {"eyeBrowPart", "Phs4_Char_EarBrow2.png"},     {"earRingPart", "Phs4_Char_EarRing1.png"}};
  for (const auto& [name, image] : parts) {
    const json part = qvtest::findNode(again["scene"], "name", name);
    ASSERT_FALSE(part.is_null()) << name;
    EXPECT_EQ(part["image"], image) << name;
    // Blush, eye shadow and earrings hide when their global is 0, so the right picture alone would
    // not prove that the part shows.
    EXPECT_EQ(part["visible"], true) << name;
  }
}

}  // namespace
